/*
 * Shows the stock model as widgets and sends each tap and edit back to it. The view keeps no stock
 * data of its own: a button calls the model, the model notifies, and actualizeaza() rebuilds the
 * parts whose version moved. Both forms open inside empty slots laid out once by the constructor,
 * while the list has a layout that is emptied and refilled. The constructor has to lay out these
 * places before it registers the callback, because a refresh writes into them.
 */
#include "ui/inventory/panou_stoc_view.h"

#include <QComboBox>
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

// The model holds std::string and the widgets QString. Both directions, here and through
// toStdString(), go by UTF-8, so diacritics survive the round trip.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

PanouStocView::PanouStocView(Executor& executor, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouStoc>(executor)) {
    QVBoxLayout* coloana = coloanaPanou(this);
    QPushButton* adauga = randAdauga("+ Adaugă ingredient", coloana, this);
    connect(adauga, &QPushButton::clicked, this, [this] { model_->adauga(); });

    mesaj_ = liniaMesaj("mesaj", this);
    coloana->addWidget(mesaj_);
    // These slots stay in the column for the panel's whole life and are empty while no form is
    // open. Adding them before the list makes a form open above the rows.
    locIngredient_ = locFormular(coloana, this);
    locAjustare_ = locFormular(coloana, this);

    // The frame comes back as the result and its row layout through randuri_, which is not set
    // before this call.
    QFrame* lista = listaRanduri(this, &randuri_);
    coloana->addWidget(lista);
    coloana->addStretch(1);

    // The callback goes in before incarca(), so that no change made by the load passes unnoticed.
    model_->setLaSchimbare([this] { actualizeaza(); });
    model_->incarca();
}

// model_ is destroyed before the QFrame base deletes the child widgets, so the model, with its
// callback into this view, goes first.
PanouStocView::~PanouStocView() = default;

// Answers every notification of the model. The list and the two forms carry separate versions, so
// a change to one need not rebuild the others and lose a field's focus. The message has no version
// and is set each time.
void PanouStocView::actualizeaza() {
    if (deRedesenat(versiuneLista_, model_->versiuneLista())) {
        construiesteLista();
    }
    if (deRedesenat(versiuneIngredient_, model_->versiuneIngredient())) {
        construiesteIngredient();
    }
    if (deRedesenat(versiuneAjustare_, model_->versiuneAjustare())) {
        construiesteAjustare();
    }
    arataMesaj(mesaj_, model_->mesaj());
}

void PanouStocView::construiesteIngredient() {
    golesteLayout(locIngredient_);
    const auto& formular = model_->formularIngredient();
    // The slot is already empty here, so a form the model has closed disappears by this return
    // alone.
    if (!formular) {
        return;
    }
    CutieFormular cutie = cutieFormular(q(model_->titluIngredient()), this);
    cutie.suport->setObjectName("formular-ingredient");
    auto* campuri = new QWidget(cutie.cutie);
    FluxLayout* flux = randCampuri(campuri);
    QLineEdit* nume = campText("camp-nume", q(formular->nume), Tastatura::Text, campuri);
    flux->addWidget(campCuEticheta("Denumire", nume, campuri));
    auto* um = new QComboBox(campuri);
    um->setObjectName("camp-um");
    um->setMinimumWidth(220);
    for (const std::string& unitate : model_->optiuniUm()) {
        um->addItem(q(unitate));
    }
    // Filling the box and choosing the unit both happen before currentTextChanged is connected.
    // Connected earlier, the first added item would become current and overwrite the unit held in
    // the model.
    um->setCurrentText(q(formular->um));
    flux->addWidget(campCuEticheta("Unitate de măsură", um, campuri));
    cutie.coloana->addWidget(campuri);

    const auto [salveaza, renunta] =
        butoaneFormular(cutie, "Salvează", "btn-salveaza", "btn-renunta");

    // textEdited reports only what the user types, not text set by code.
    connect(nume, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_->seteazaNume(text.toStdString()); });
    connect(um, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { model_->seteazaUm(text.toStdString()); });
    enterApasa(nume, salveaza);
    connect(salveaza, &QPushButton::clicked, this, [this] { model_->salveaza(); });
    connect(renunta, &QPushButton::clicked, this, [this] { model_->renuntaIngredient(); });
    locIngredient_->addWidget(cutie.suport);
    nume->setFocus(Qt::OtherFocusReason);
}

// Built like the ingredient form, in its own slot. The check for an open form must stay ahead of
// the build, since the quantity is read through the same optional further down.
void PanouStocView::construiesteAjustare() {
    golesteLayout(locAjustare_);
    if (!model_->formularAjustare()) {
        return;
    }
    CutieFormular cutie = cutieFormular(q(model_->titluAjustare()), this);
    cutie.suport->setObjectName("formular-ajustare");
    QLabel* text = explicatie(q(model_->explicatieAjustare()), cutie.cutie);
    text->setObjectName("explicatie-ajustare");
    auto* randText = new QHBoxLayout;
    randText->addWidget(text, 1);
    randText->addStretch(0);
    cutie.coloana->addLayout(randText);

    auto* campuri = new QWidget(cutie.cutie);
    FluxLayout* flux = randCampuri(campuri);
    QLineEdit* cantitate = campText("camp-cantitate", q(model_->formularAjustare()->cantitate),
                                    Tastatura::Zecimal, campuri);
    flux->addWidget(campCuEticheta(q(model_->etichetaCantitate()), cantitate, campuri));
    cutie.coloana->addWidget(campuri);

    const auto [aplica, renunta] =
        butoaneFormular(cutie, "Aplică", "btn-aplica", "btn-renunta-ajustare");

    connect(cantitate, &QLineEdit::textEdited, this,
            [this](const QString& valoare) { model_->seteazaCantitate(valoare.toStdString()); });
    enterApasa(cantitate, aplica);
    connect(aplica, &QPushButton::clicked, this, [this] { model_->aplica(); });
    connect(renunta, &QPushButton::clicked, this, [this] { model_->renuntaAjustare(); });
    locAjustare_->addWidget(cutie.suport);
    cantitate->setFocus(Qt::OtherFocusReason);
}

void PanouStocView::construiesteLista() {
    golesteLayout(randuri_);
    // Only the row layout is kept as a member, so the frame that will be the parent of the rows is
    // found again through it.
    QWidget* lista = randuri_->parentWidget();
    for (const Ingredient& ingredient : model_->ingrediente()) {
        // The id keeps object names distinct between rows: ingredient 7 gives "rand-7", "stoc-7"
        // and "comuta-7".
        const QString sufix = QString::number(ingredient.id);
        const QString nume = q(ingredient.nume);
        QHBoxLayout* celule = nullptr;
        QFrame* rand = randLista("rand-" + sufix, lista, &celule);
        rand->setAccessibleName(nume);
        QLabel* eticetaNume = eticheta(nume, "rand-nume", rand);
        lasaSaSeIngusteze(eticetaNume);
        eticetaNume->setAccessibleName("Ingredient");
        eticetaNume->setAccessibleDescription(nume);
        // Only a stock below zero gets the extra style class; exactly 0 is drawn as an ordinary
        // detail.
        QLabel* stoc =
            eticheta(q(PanouStoc::textStoc(ingredient)),
                     ingredient.stoc < 0 ? "rand-detaliu stoc-negativ" : "rand-detaliu", rand);
        stoc->setObjectName("stoc-" + sufix);
        stoc->setAccessibleName("Stoc " + nume);
        stoc->setAccessibleDescription(stoc->text());
        celule->addWidget(eticetaNume, 1);
        celule->addWidget(stoc);
        QPushButton* ajusteaza = buton("Ajustează", "btn-mic", "ajusteaza-" + sufix, rand);
        QPushButton* editeaza = buton("Editează", "btn-mic", "editeaza-" + sufix, rand);
        QPushButton* comuta = buton(ingredient.esteActiv() ? "Dezactivează" : "Activează",
                                    "btn-mic btn-mic-secundar", "comuta-" + sufix, rand);
        // The button texts repeat on every row, so the ingredient's name is added as the
        // description that tells them apart to a screen reader.
        for (QPushButton* b : {ajusteaza, editeaza, comuta}) {
            b->setAccessibleDescription(nume);
            celule->addWidget(b);
        }
        // The handlers copy the id, because a reference to the loop's ingredient would depend on
        // the model's list staying unchanged until the click.
        const std::int64_t id = ingredient.id;
        connect(ajusteaza, &QPushButton::clicked, this, [this, id] { model_->ajusteaza(id); });
        connect(editeaza, &QPushButton::clicked, this, [this, id] { model_->editeaza(id); });
        connect(comuta, &QPushButton::clicked, this, [this, id] { model_->comuta(id); });
        // An inactive ingredient keeps its row and its three buttons, which is how it can be
        // activated again.
        setInactiv(rand, !ingredient.esteActiv());
        randuri_->addWidget(rand);
    }
}

}  // namespace velmora::ui
