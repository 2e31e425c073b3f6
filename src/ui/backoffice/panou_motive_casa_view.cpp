/*
 * Shows a PanouMotiveCasa as an explanation, a message line, a slot for the form and the list of
 * reasons. User actions go to the model, whose change callback runs actualizeaza; this compares
 * versions and rebuilds the list or the form only when needed. The form slot stays in the layout
 * and is emptied and refilled, so the form keeps its place above the list.
 */
#include "ui/backoffice/panou_motive_casa_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/cadru_panou_view.h"
#include "ui/shell/flux_layout_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr char kExplicatie[] =
    "Motivele din care se alege când se pun bani în casă sau se scot din ea.";

}  // namespace

PanouMotiveCasaView::PanouMotiveCasaView(Executor& executor, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouMotiveCasa>(executor)) {
    QVBoxLayout* coloana = coloanaPanou(this);
    QPushButton* adauga = randAdauga("+ Adaugă motiv", coloana, this);
    connect(adauga, &QPushButton::clicked, this, [this] { model_->adauga(); });
    coloana->addWidget(explicatie(kExplicatie, this));
    mesaj_ = liniaMesaj("mesaj", this);
    coloana->addWidget(mesaj_);
    locFormular_ = locFormular(coloana, this);
    coloana->addWidget(listaRanduri(this, &randuri_));
    coloana->addStretch(1);
    // Set after the widgets exist, because actualizeaza uses them, and before the load, so that
    // its result reaches the view.
    model_->setLaSchimbare([this] { actualizeaza(); });
    model_->incarca();
}

PanouMotiveCasaView::~PanouMotiveCasaView() = default;

void PanouMotiveCasaView::actualizeaza() {
    if (deRedesenat(versiuneLista_, model_->versiuneLista())) {
        construiesteLista();
    }
    if (deRedesenat(versiuneFormular_, model_->versiuneFormular())) {
        construiesteFormular();
    }
    // Done on each change, outside the version checks: a refused position changes the message
    // while the list and the form keep their versions.
    arataMesaj(mesaj_, model_->mesaj());
}

void PanouMotiveCasaView::construiesteFormular() {
    // The slot is emptied first, so a closed form simply leaves it empty and a replaced one never
    // stands beside its successor.
    golesteLayout(locFormular_);
    const auto& formular = model_->formular();
    if (!formular) {
        return;
    }
    // An id means an existing reason is being edited; a new one has none yet.
    CutieFormular cutie = cutieFormular(formular->id ? "Editează motivul" : "Motiv nou", this);
    cutie.suport->setObjectName("formular-motiv-casa");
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
    // textEdited reports only the user's typing. The model stores it without announcing, so the
    // fields are not rebuilt and the cursor stays where it is.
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

void PanouMotiveCasaView::construiesteLista() {
    golesteLayout(randuri_);
    QWidget* lista = randuri_->parentWidget();
    for (const RandMotivCasa& motiv : model_->motive()) {
        const QString text = qs(motiv.text);
        QHBoxLayout* celule = nullptr;
        // celule receives the layout of the new row's cells, to which the toggle is added below.
        const auto [rand, editeaza] = randCuPozitie(motiv.id, text, motiv.pozitie, lista, &celule);
        // The label names what a click will do, not the present state: an active reason offers
        // "Dezactivează".
        QPushButton* comuta =
            buton(motiv.esteActiv() ? "Dezactivează" : "Activează", "btn-mic btn-mic-secundar",
                  "comuta-" + QString::number(motiv.id), rand);
        // The toggles repeat the same two labels down the list, so the reason's text tells a
        // screen reader which row a button belongs to.
        comuta->setAccessibleDescription(text);
        celule->addWidget(comuta);
        // Copied for the handlers, since motiv refers into the model's vector, which a later read
        // may replace.
        const std::int64_t id = motiv.id;
        connect(editeaza, &QPushButton::clicked, this, [this, id] { model_->editeaza(id); });
        connect(comuta, &QPushButton::clicked, this, [this, id] { model_->comuta(id); });
        setInactiv(rand, !motiv.esteActiv());
        randuri_->addWidget(rand);
    }
}

}  // namespace velmora::ui
