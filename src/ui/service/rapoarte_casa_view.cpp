/*
 * Lists the kept reports, each with a button to show it and one to print it again. The constructor
 * leaves the list without rows; actualizeaza compares the model's ids with those drawn, calls
 * refaLista when they differ, and then sets the empty notice and the print buttons. Taps pass only
 * the report's id to the model.
 */
#include "ui/service/rapoarte_casa_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/service/raport_casa.h"
#include "ui/service/texte_casa.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

RapoarteCasaView::RapoarteCasaView(EcranCasaModel& model, QWidget* parent)
    : QFrame(parent), model_(model) {
    setObjectName("casa-rapoarte");
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(12);
    coloana->addWidget(titlu(casa::kRapoarte, "pin-titlu", this));
    gol_ = explicatie(casa::kFaraRapoarte, this);
    coloana->addWidget(gol_);
    coloana->addWidget(listaRanduri(this, &randuri_));
    coloana->addStretch(1);
}

void RapoarteCasaView::refaLista() {
    golesteLayout(randuri_);
    // These pointers belong to the rows just cleared, so they are dropped before new ones are
    // collected.
    retiparesc_.clear();
    afisate_.clear();
    QWidget* lista = randuri_->parentWidget();
    for (const RaportPastrat& raport : model_.rapoarte()) {
        const QString id = QString::number(raport.id);
        const QString titluRand = qs(titluRaport(raport.raport));
        QHBoxLayout* celule = nullptr;
        QFrame* rand = randLista("raport-" + id, lista, &celule);
        rand->setAccessibleName(titluRand);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(2);
        texte->addWidget(eticheta(titluRand, "rand-nume", rand));
        texte->addWidget(eticheta(qs(textMoment(raport.creat_la)), "rand-detaliu", rand));
        celule->addLayout(texte, 1);
        QPushButton* arata = buton(casa::kArata, "btn-mic", "arata-" + id, rand);
        // The buttons carry the same words on every row; the description tells a screen reader
        // which report they act on.
        arata->setAccessibleDescription(titluRand);
        QPushButton* retipareste =
            buton(casa::kTiparesteDinNou, "btn-mic btn-mic-secundar", "retipareste-" + id, rand);
        retipareste->setAccessibleDescription(titluRand);
        celule->addWidget(arata);
        celule->addWidget(retipareste);
        connect(arata, &QPushButton::clicked, this,
                [this, id = raport.id] { model_.arataRaport(id); });
        connect(retipareste, &QPushButton::clicked, this,
                [this, id = raport.id] { model_.tiparesteDinNou(id); });
        randuri_->addWidget(rand);
        retiparesc_.push_back(retipareste);
        afisate_.push_back(raport.id);
    }
}

void RapoarteCasaView::actualizeaza() {
    std::vector<std::int64_t> ids;
    for (const RaportPastrat& raport : model_.rapoarte()) {
        ids.push_back(raport.id);
    }
    // The ids are compared in order, so a report added, removed or moved rebuilds the list, while
    // a change inside a report with the same id does not.
    if (ids != afisate_ || citite_ != model_.rapoarteCitite()) {
        citite_ = model_.rapoarteCitite();
        refaLista();
    }
    // An empty list means "no reports" only once they have been read; until then the notice stays
    // hidden.
    gol_->setVisible(model_.rapoarteCitite() && model_.rapoarte().empty());
    for (QPushButton* retipareste : retiparesc_) {
        // One print job holds back reprinting on every row, while showing a report stays possible.
        retipareste->setEnabled(!model_.seTipareste());
    }
}

}  // namespace velmora::ui
