/*
 * Shows the recipe editor and keeps it in step with its model. The user's choices and typing go to
 * the model through Qt signals, and each change it reports leads to actualizeaza. That method
 * compares two versions: one refills the product and ingredient boxes, the other redraws the
 * recipe lines, the selections and the quantity field. The boxes must be filled before the
 * selections are set, since a selection is found by looking up its id among the entries.
 */
#include "ui/inventory/panou_retete_view.h"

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

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Gives the id stored with the current entry, or none for "alege…", which is added without data,
// and for an empty box.
std::optional<std::int64_t> idAles(const QComboBox* lista) {
    const QVariant valoare = lista->currentData();
    return valoare.isValid() ? std::optional(valoare.toLongLong()) : std::nullopt;
}

// Selects the entry with this id and falls back to the first one, "alege…", both when there is no
// id and when findData answers -1 because the id is not listed, such as a product no longer among
// the active ones.
void alegeId(QComboBox* lista, const std::optional<std::int64_t>& id) {
    const int index = id ? lista->findData(QVariant::fromValue<qlonglong>(*id)) : 0;
    lista->setCurrentIndex(index < 0 ? 0 : index);
}

QComboBox* listaAlegere(const QString& nume, QWidget* parinte) {
    auto* lista = new QComboBox(parinte);
    lista->setObjectName(nume);
    lista->setMinimumWidth(220);
    // The entries arrive after the box is built and are refilled later; this policy lets the width
    // follow them, where Qt's default measures them only the first time the box is shown.
    lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return lista;
}

}  // namespace

PanouReteteView::PanouReteteView(Executor& executor, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouRetete>(executor)) {
    QVBoxLayout* coloana = coloanaPanou(this);

    CutieFormular cutie = cutieFormular("Rețeta produsului", this);
    auto* randText = new QHBoxLayout;
    randText->addWidget(
        explicatie("La fiecare vânzare, ingredientele din rețetă se scad automat din stoc "
                   "(descărcare de gestiune). Cantitățile sunt per o bucată vândută.",
                   cutie.cutie),
        1);
    randText->addStretch(0);
    cutie.coloana->addLayout(randText);
    mesaj_ = liniaMesaj("mesaj", cutie.cutie);
    cutie.coloana->addWidget(mesaj_);

    auto* campProdus = new QWidget(cutie.cutie);
    FluxLayout* fluxProdus = randCampuri(campProdus);
    produs_ = listaAlegere("camp-produs", campProdus);
    fluxProdus->addWidget(campCuEticheta("Produs", produs_, campProdus));
    cutie.coloana->addWidget(campProdus);

    // The recipe list and the add row share one parent widget, so a single setVisible call shows
    // or hides both with the product choice.
    reteta_ = new QWidget(cutie.cutie);
    auto* stivaReteta = new QVBoxLayout(reteta_);
    stivaReteta->setContentsMargins(0, 12, 0, 0);
    stivaReteta->setSpacing(12);
    // listaRanduri hands back the layout for the lines through linii_, which construiesteLinii
    // later empties and fills.
    QFrame* lista = listaRanduri(reteta_, &linii_);
    stivaReteta->addWidget(lista);

    auto* campuri = new QWidget(reteta_);
    FluxLayout* flux = randCampuri(campuri);
    ingredient_ = listaAlegere("camp-ingredient", campuri);
    flux->addWidget(campCuEticheta("Ingredient", ingredient_, campuri));
    cantitate_ = campText("camp-cantitate", {}, Tastatura::Zecimal, campuri);
    cantitate_->setPlaceholderText("0,250");
    flux->addWidget(campCuEticheta("Cantitate / buc", cantitate_, campuri));
    stivaReteta->addWidget(campuri);

    auto* butoane = new QWidget(reteta_);
    QHBoxLayout* rand = randButoaneFormular(butoane);
    rand->setContentsMargins(0, 2, 0, 0);  // 14 below the fields, with the column's 12
    QPushButton* adauga = buton("Adaugă în rețetă", "btn-salveaza", "btn-adauga-reteta", butoane);
    rand->addWidget(adauga);
    rand->addStretch(1);
    stivaReteta->addWidget(butoane);
    cutie.coloana->addWidget(reteta_);
    reteta_->hide();

    coloana->addWidget(cutie.suport);
    coloana->addStretch(1);

    // activated fires for the user's choice only. The refills and alegeId also move the current
    // entry, and with currentIndexChanged those moves would be sent to the model as choices.
    connect(produs_, &QComboBox::activated, this, [this] { model_->alegeProdus(idAles(produs_)); });
    connect(ingredient_, &QComboBox::activated, this,
            [this] { model_->alegeIngredient(idAles(ingredient_)); });
    connect(cantitate_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_->seteazaCantitate(text.toStdString()); });
    enterApasa(cantitate_, adauga);
    connect(adauga, &QPushButton::clicked, this, [this] { model_->adauga(); });

    // The callback is set before the reads start, so that their results are drawn when they
    // arrive; the last call draws the starting state in the meantime.
    model_->setLaSchimbare([this] { actualizeaza(); });
    model_->incarca();
    actualizeaza();
}

PanouReteteView::~PanouReteteView() = default;

void PanouReteteView::actualizeaza() {
    // Comes before the redraw below, which looks ids up among these entries. Both boxes are
    // refilled when either list arrives, because the two share one counter.
    if (deRedesenat(versiuneListe_, model_->versiuneListe())) {
        umpleProduse();
        umpleIngrediente();
    }
    if (deRedesenat(versiune_, model_->versiune())) {
        alegeId(produs_, model_->produsAles());
        alegeId(ingredient_, model_->ingredientAles());
        construiesteLinii();
        // The field is left alone when it already shows the model's text, since setText would move
        // the cursor to the end.
        if (cantitate_->text() != q(model_->cantitate())) {
            cantitate_->setText(q(model_->cantitate()));
        }
        reteta_->setVisible(model_->produsAles().has_value());
    }
    // Outside both version checks, because a refused quantity changes the message without raising
    // either version.
    arataMesaj(mesaj_, model_->mesaj());
}

// clear() also drops the selection, so the chosen product is selected again from the model once
// the entries are back.
void PanouReteteView::umpleProduse() {
    produs_->clear();
    produs_->addItem("alege…");
    for (const RandProdus& produs : model_->produse()) {
        produs_->addItem(q(produs.nume), QVariant::fromValue<qlonglong>(produs.id));
    }
    alegeId(produs_, model_->produsAles());
}

void PanouReteteView::umpleIngrediente() {
    ingredient_->clear();
    ingredient_->addItem("alege…");
    for (const Ingredient& ingredient : model_->ingrediente()) {
        ingredient_->addItem(q(PanouRetete::textIngredient(ingredient)),
                             QVariant::fromValue<qlonglong>(ingredient.id));
    }
    alegeId(ingredient_, model_->ingredientAles());
}

// Replaces the whole list with one row per recipe line, or with a single notice when there are
// none. The notice is placed in the same layout as the rows, so the next rebuild clears it in the
// same way.
void PanouReteteView::construiesteLinii() {
    golesteLayout(linii_);
    QWidget* lista = linii_->parentWidget();
    if (model_->linii().empty()) {
        QLabel* gol = explicatie("Produsul nu are încă rețetă.", lista);
        gol->setObjectName("reteta-goala");
        linii_->addWidget(gol);
        return;
    }
    for (const LinieReteta& linie : model_->linii()) {
        // Widgets are named by ingredient id and not by position, so a line keeps its name when
        // others are added or removed.
        const QString sufix = QString::number(linie.ingredient_id);
        const QString nume = q(linie.nume_ingredient);
        QHBoxLayout* celule = nullptr;
        QFrame* rand = randLista("linie-" + sufix, lista, &celule);
        rand->setAccessibleName(nume);
        QLabel* textNume = eticheta(nume, "rand-nume", rand);
        lasaSaSeIngusteze(textNume);
        // A screen reader gets what the cell is as its name and the value as its description; the
        // button's description likewise tells which ingredient "Scoate" would remove.
        textNume->setAccessibleName("Ingredient");
        textNume->setAccessibleDescription(nume);
        QLabel* cantitate = eticheta(q(PanouRetete::textCantitate(linie)), "rand-detaliu", rand);
        cantitate->setObjectName("cantitate-" + sufix);
        cantitate->setAccessibleName("Cantitate " + nume);
        cantitate->setAccessibleDescription(cantitate->text());
        QPushButton* scoate = buton("Scoate", "btn-mic btn-mic-secundar", "scoate-" + sufix, rand);
        scoate->setAccessibleDescription(nume);
        // The stretch gives the spare width to the name, which keeps the quantity and the button
        // at the end of the row.
        celule->addWidget(textNume, 1);
        celule->addWidget(cantitate);
        celule->addWidget(scoate);
        // Copied out of the line, because linie refers into the model's list and that list is
        // replaced when the recipe is read again; the button's handler may run after that.
        const std::int64_t id = linie.ingredient_id;
        connect(scoate, &QPushButton::clicked, this, [this, id] { model_->scoate(id); });
        linii_->addWidget(rand);
    }
}

}  // namespace velmora::ui
