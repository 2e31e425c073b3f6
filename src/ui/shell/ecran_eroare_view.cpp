/*
 * Shows a message under a fixed heading, with a retry button that only emits a signal; the
 * retrying is left to whoever listens. The label itself holds the message, so setMesaj and mesaj
 * work on it directly and there is no second copy to keep in step.
 */
#include "ui/shell/ecran_eroare_view.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/stil_view.h"

namespace velmora::ui {

EcranEroare::EcranEroare(const QString& mesaj, QWidget* parent) : QFrame(parent) {
    setObjectName("ecran-eroare");
    setStil(this, "ecran-eroare");
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(40, 40, 40, 40);
    coloana->setSpacing(16);
    coloana->addWidget(titlu("Eroare la pornire", {}, this));
    mesaj_ = eticheta(mesaj, {}, this);
    mesaj_->setObjectName("mesaj");
    // Messages vary in length, so a long one wraps instead of widening the screen.
    mesaj_->setWordWrap(true);
    coloana->addWidget(mesaj_);
    QPushButton* butonReincearca = buton("Reîncearcă", {}, "reincearca", this);
    connect(butonReincearca, &QPushButton::clicked, this, &EcranEroare::reincearca);
    coloana->addWidget(butonReincearca, 0, Qt::AlignLeft);
    coloana->addStretch(1);
}

void EcranEroare::setMesaj(const QString& mesaj) {
    mesaj_->setText(mesaj);
}

QString EcranEroare::mesaj() const {
    return mesaj_->text();
}

}  // namespace velmora::ui
