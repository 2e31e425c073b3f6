/*
 * Draws one list of reasons and its edit form from a PanouMotive model, and passes clicks and
 * typed text back to that model. Control runs in a loop: a widget's signal calls the model, the
 * model answers through the callback set in the constructor, and actualizeaza() redraws what
 * changed. Rows and form are thrown away and rebuilt from the model, so the widgets are only a
 * picture of it. Version numbers kept beside the model's own decide which half is rebuilt.
 */
#include "ui/backoffice/panou_motive_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/shell/cadru_panou_view.h"
#include "ui/shell/flux_layout_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

PanouMotiveView::PanouMotiveView(Executor& executor, const ListaMotive& motive,
                                 const char* textExplicatie, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouMotive>(executor, motive)) {
    // "formular-motiv", "formular-motiv-casa": the form named after the list's own name.
    numeFormular_ = std::string("formular-") + motive.entitate;
    // A list named "motiv_casa" first gives "formular-motiv_casa"; the replacement turns that into
    // "formular-motiv-casa".
    std::replace(numeFormular_.begin(), numeFormular_.end(), '_', '-');
    QVBoxLayout* coloana = coloanaPanou(this);
    if (textExplicatie != nullptr) {
        coloana->addWidget(explicatie(QString::fromUtf8(textExplicatie), this));
    }
    QPushButton* adauga = randAdauga("+ Adaugă motiv", coloana, this);
    connect(adauga, &QPushButton::clicked, this, [this] { model_->adauga(); });
    mesaj_ = liniaMesaj("mesaj", this);
    coloana->addWidget(mesaj_);
    locFormular_ = locFormular(coloana, this);
    coloana->addWidget(listaRanduri(this, &randuri_));
    coloana->addStretch(1);
    // Registered only once mesaj_, locFormular_ and randuri_ are set, because actualizeaza() uses
    // all three, and before incarca(), so that the outcome of the first load is drawn.
    model_->setLaSchimbare([this] { actualizeaza(); });
    model_->incarca();
}

PanouMotiveView::~PanouMotiveView() = default;

void PanouMotiveView::actualizeaza() {
    if (deRedesenat(versiuneLista_, model_->versiuneLista())) {
        construiesteLista();
    }
    // The form has its own version because rebuilding it replaces the fields: doing so on each
    // notification would take the focus and cursor away from someone typing while the list
    // changes.
    if (deRedesenat(versiuneFormular_, model_->versiuneFormular())) {
        construiesteFormular();
    }
    arataMesaj(mesaj_, model_->mesaj());
}

void PanouMotiveView::construiesteFormular() {
    golesteLayout(locFormular_);
    const auto& formular = model_->formular();
    // With no form open the slot just stays empty; this is how a form disappears after it is saved
    // or given up.
    if (!formular) {
        return;
    }
    CutieFormular cutie = cutieFormular(formular->id ? "Editează motivul" : "Motiv nou", this);
    cutie.suport->setObjectName(QString::fromStdString(numeFormular_));
    auto* campuri = new QWidget(cutie.cutie);
    FluxLayout* flux = randCampuri(campuri);
    QLineEdit* text = campText("camp-text", qs(formular->text), Tastatura::Text, campuri);
    text->setMinimumWidth(320);
    flux->addWidget(campCuEticheta("Text", text, campuri));
    QLineEdit* pozitie = campText("camp-pozitie", qs(formular->pozitie), Tastatura::Cifre, campuri);
    flux->addWidget(campCuEticheta("Poziție", pozitie, campuri));
    cutie.coloana->addWidget(campuri);
    const auto [salveaza, renunta] =
        butoaneFormular(cutie, "Salvează", "btn-salveaza", "btn-renunta");
    // textEdited fires for the user's typing and not for text set by code, so filling the fields
    // from the model does not echo back into it.
    connect(text, &QLineEdit::textEdited, this,
            [this](const QString& valoare) { model_->seteazaText(valoare.toStdString()); });
    connect(pozitie, &QLineEdit::textEdited, this,
            [this](const QString& valoare) { model_->seteazaPozitie(valoare.toStdString()); });
    enterApasa(text, salveaza);
    enterApasa(pozitie, salveaza);
    connect(salveaza, &QPushButton::clicked, this, [this] { model_->salveaza(); });
    connect(renunta, &QPushButton::clicked, this, [this] { model_->renunta(); });
    locFormular_->addWidget(cutie.suport);
    text->setFocus(Qt::OtherFocusReason);
}

void PanouMotiveView::construiesteLista() {
    golesteLayout(randuri_);
    QWidget* lista = randuri_->parentWidget();
    for (const RandMotiv& motiv : model_->motive()) {
        const QString text = qs(motiv.text);
        QHBoxLayout* celule = nullptr;
        const auto [rand, editeaza] = randCuPozitie(motiv.id, text, motiv.pozitie, lista, &celule);
        QPushButton* comuta =
            buton(motiv.esteActiv() ? "Dezactivează" : "Activează", "btn-mic btn-mic-secundar",
                  "comuta-" + QString::number(motiv.id), rand);
        comuta->setAccessibleDescription(text);
        celule->addWidget(comuta);
        // The click comes long after the loop, when `motiv` no longer exists, so the handlers
        // capture a copy of the id and the model finds the reason by it.
        const std::int64_t id = motiv.id;
        connect(editeaza, &QPushButton::clicked, this, [this, id] { model_->editeaza(id); });
        connect(comuta, &QPushButton::clicked, this, [this, id] { model_->comuta(id); });
        // Inactive reasons stay in the list, only marked, since their row carries the button that
        // activates them again.
        setInactiv(rand, !motiv.esteActiv());
        randuri_->addWidget(rand);
    }
}

}  // namespace velmora::ui
