#include "ui/shell/bara_titlu_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/shell/stil_view.h"

namespace velmora::ui {

BaraTitlu::BaraTitlu(const QString& titlu, QWidget* parent) : QFrame(parent) {
    setStil(this, "bara-titlu");
    setObjectName("bara-titlu");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rand_ = new QHBoxLayout(this);
    rand_->setContentsMargins(20, 12, 20, 12);
    rand_->setSpacing(16);
    titlu_ = ui::titlu(titlu, {}, this);
    titlu_->setObjectName("titlu");
    lasaSaSeIngusteze(titlu_);
    rand_->addWidget(titlu_, 0, Qt::AlignVCenter);
    rand_->addStretch(1);
}

QPushButton* BaraTitlu::cuInapoi() {
    if (inapoi_ == nullptr) {
        inapoi_ = buton("← Mese", "btn-inapoi", "inapoi", this);
        connect(inapoi_, &QPushButton::clicked, this, &BaraTitlu::inapoi);
        rand_->insertWidget(0, inapoi_, 0, Qt::AlignVCenter);
    }
    return inapoi_;
}

QLabel* BaraTitlu::setSubtitlu(const QString& text) {
    if (subtitlu_ == nullptr) {
        subtitlu_ = eticheta(text, "subtitlu", this);
        subtitlu_->setObjectName("subtitlu");
        lasaSaSeIngusteze(subtitlu_);
        rand_->insertWidget(rand_->indexOf(titlu_) + 1, subtitlu_, 0, Qt::AlignVCenter);
    }
    subtitlu_->setText(text);
    return subtitlu_;
}

void BaraTitlu::adaugaDreapta(QWidget* control) {
    control->setParent(this);
    rand_->addWidget(control, 0, Qt::AlignVCenter);
}

}  // namespace velmora::ui
