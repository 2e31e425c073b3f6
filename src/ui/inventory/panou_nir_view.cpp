/*
 * Builds the goods receipt form and keeps it in step with its model. What the user types, picks or
 * presses goes to the model through Qt signals, and the model's change callback comes back through
 * actualizeaza, which copies the header fields, the button state and the message to the widgets.
 * The entry rows are rebuilt whole from the model, but only when its version has changed; typing
 * does not change it, so a field is not replaced under the user's hands. The constructor creates
 * the widgets first, then connects them, then sets the callback and starts the read.
 */
#include "ui/inventory/panou_nir_view.h"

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

// Writes the text only when it differs, because QLineEdit::setText moves the cursor to the end and
// clears the selection and the undo history even when the text is the same.
void seteazaDaca(QLineEdit* camp, const std::string& text) {
    if (camp->text() != q(text)) {
        camp->setText(q(text));
    }
}

}  // namespace

PanouNirView::PanouNirView(Executor& executor, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouNir>(executor)) {
    QVBoxLayout* coloana = coloanaPanou(this);

    CutieFormular cutie = cutieFormular("Recepție marfă (NIR)", this);
    mesaj_ = liniaMesaj("mesaj", cutie.cutie);
    cutie.coloana->addWidget(mesaj_);

    auto* antet = new QWidget(cutie.cutie);
    FluxLayout* flux = randCampuri(antet);
    numar_ = campText("camp-numar", {}, Tastatura::Text, antet);
    furnizor_ = campText("camp-furnizor", {}, Tastatura::Text, antet);
    flux->addWidget(campCuEticheta("Nr. NIR / factură", numar_, antet));
    flux->addWidget(campCuEticheta("Furnizor", furnizor_, antet));
    cutie.coloana->addWidget(antet);

    auto* randuri = new QWidget(cutie.cutie);
    // The entry rows get a container of their own, so that golesteLayout can empty it on a rebuild
    // without touching the header fields above or the buttons below.
    randuri_ = new QVBoxLayout(randuri);
    randuri_->setContentsMargins(0, 0, 0, 0);
    // No spacing here, because each row group brings its own gap as a top margin; a spacing would
    // add to it between rows but not above the first.
    randuri_->setSpacing(0);
    cutie.coloana->addWidget(randuri);

    auto* butoane = new QWidget(cutie.cutie);
    QHBoxLayout* rand = randButoaneFormular(butoane);
    QPushButton* randNou = buton("+ Rând nou", "btn-renunta", "btn-rand-nou", butoane);
    salveaza_ = buton("Salvează NIR", "btn-salveaza", "btn-salveaza-nir", butoane);
    rand->addWidget(randNou);
    rand->addWidget(salveaza_);
    rand->addStretch(1);
    cutie.coloana->addWidget(butoane);
    coloana->addWidget(cutie.suport);
    coloana->addStretch(1);

    // textEdited fires for the user's edits and not for setText, so the values that actualizeaza
    // writes into the fields are not sent back to the model as if they had been typed.
    connect(numar_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_->seteazaNumar(text.toStdString()); });
    connect(furnizor_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_->seteazaFurnizor(text.toStdString()); });
    enterApasa(numar_, salveaza_);
    enterApasa(furnizor_, salveaza_);
    connect(randNou, &QPushButton::clicked, this, [this] { model_->adaugaRand(); });
    connect(salveaza_, &QPushButton::clicked, this, [this] { model_->salveaza(); });

    // The callback is in place before the read starts, so a change the read reports reaches the
    // view. The direct call afterwards draws the form as it stands, with its one blank row,
    // without waiting for the ingredients.
    model_->setLaSchimbare([this] { actualizeaza(); });
    model_->incarca();
    actualizeaza();
}

PanouNirView::~PanouNirView() = default;

void PanouNirView::actualizeaza() {
    // versiune_ starts with all bits set, so the first call counts as a change and draws the rows.
    // Later calls rebuild them only after the panel itself has replaced the form's contents.
    if (deRedesenat(versiune_, model_->versiune())) {
        seteazaDaca(numar_, model_->numar());
        seteazaDaca(furnizor_, model_->furnizor());
        construiesteRanduri();
    }
    // Kept outside the version check: starting a save is not among the things that raise the
    // version, yet the button must go grey at once and come back when the save ends, even if it
    // failed and the rows stayed as they were.
    salveaza_->setEnabled(!model_->salvareInCurs());
    arataMesaj(mesaj_, model_->mesaj());
}

// Draws one group of fields per entry row, each tied to its row by index. The captured index stays
// right because rows are only appended or reset together with the whole form, and both raise the
// version and lead to a new rebuild. A new way to remove or reorder rows must raise it too, or the
// fields would write into the wrong row.
void PanouNirView::construiesteRanduri() {
    // The count from the previous build, kept to tell an added row from a plain redraw.
    const std::size_t inainte = randuriAfisate_;
    golesteLayout(randuri_);
    QWidget* parinte = randuri_->parentWidget();
    const std::vector<RandNir>& randuri = model_->randuri();
    QComboBox* primulNou = nullptr;
    for (std::size_t i = 0; i < randuri.size(); ++i) {
        const QString sufix = QString::number(i);
        const RandNir& valori = randuri[i];
        // Each row's group stands 10 below what precedes it.
        auto* grup = new QWidget(parinte);
        grup->setObjectName("rand-" + sufix);
        auto* margine = new QVBoxLayout(grup);
        margine->setContentsMargins(0, 10, 0, 0);
        auto* campuri = new QWidget(grup);
        FluxLayout* flux = randCampuri(campuri);
        margine->addWidget(campuri);

        auto* ingredient = new QComboBox(campuri);
        ingredient->setObjectName("ingredient-" + sufix);
        ingredient->setMinimumWidth(220);
        // This entry carries no data, so currentData() is invalid for it and the handler below
        // turns it into "no ingredient".
        ingredient->addItem("alege…");
        for (const Ingredient& rand : model_->ingrediente()) {
            // The id is stored as qlonglong, the same type findData is given below, so the two
            // compare as equal numbers.
            ingredient->addItem(q(rand.nume + " (" + rand.um + ")"),
                                QVariant::fromValue<qlonglong>(rand.id));
        }
        if (valori.ingredient_id) {
            const int index =
                ingredient->findData(QVariant::fromValue<qlonglong>(*valori.ingredient_id));
            // findData gives -1 for an id that is not in the list, for example while the
            // ingredients have not arrived; the box then shows "alege…" while the model keeps the
            // id.
            ingredient->setCurrentIndex(index < 0 ? 0 : index);
        }
        QLineEdit* cantitate =
            campText("cantitate-" + sufix, q(valori.cantitate), Tastatura::Zecimal, campuri);
        QLineEdit* pret = campText("pret-" + sufix, q(valori.pret), Tastatura::Zecimal, campuri);
        flux->addWidget(campCuEticheta("Ingredient", ingredient, campuri));
        flux->addWidget(campCuEticheta("Cantitate", cantitate, campuri));
        flux->addWidget(campCuEticheta("Preț unitar (lei, opțional)", pret, campuri));
        // Screen readers tell the rows apart.
        const QString alRandului = QString(", rândul %1").arg(i + 1);
        ingredient->setAccessibleName("Ingredient" + alRandului);
        cantitate->setAccessibleName("Cantitate" + alRandului);
        pret->setAccessibleName("Preț unitar (lei, opțional)" + alRandului);

        // activated reports only a choice made by the user, so selecting an entry from code does
        // not write to the model.
        connect(ingredient, &QComboBox::activated, this, [this, i, ingredient] {
            const QVariant id = ingredient->currentData();
            model_->alegeIngredient(i,
                                    id.isValid() ? std::optional(id.toLongLong()) : std::nullopt);
        });
        connect(cantitate, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            model_->seteazaCantitate(i, text.toStdString());
        });
        connect(pret, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { model_->seteazaPret(i, text.toStdString()); });
        enterApasa(cantitate, salveaza_);
        enterApasa(pret, salveaza_);
        randuri_->addWidget(grup);
        // Focus moves only when the count grew from at least one row. From 1 to 2 it goes to the
        // second row's ingredient; from 0 to 1 (the first draw), from 2 to 2 (the ingredients
        // arrived) and from 3 to 1 (reset after a save) it is left alone.
        if (i == randuri.size() - 1 && randuri.size() > inainte && inainte > 0) {
            primulNou = ingredient;
        }
    }
    randuriAfisate_ = randuri.size();
    if (primulNou != nullptr) {
        primulNou->setFocus(Qt::OtherFocusReason);  // "+ Rând nou" goes on to the new row
    }
}

}  // namespace velmora::ui
