/*
 * Shows the stock movements as rows of cells under a message line. The view owns its model, starts
 * one load in the constructor and redraws on each change notification: actualizeaza() empties the
 * row layout and builds it again, so no pointer to a row or cell may be kept between calls.
 */
#include "ui/inventory/panou_miscari_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/shell/cadru_panou_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

// The kind, quantity and reference cells keep one width, so the columns line up row to row.
constexpr int kLatimeTip = 80;
constexpr int kLatimeCantitate = 130;
constexpr int kLatimeReferinta = 200;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// A cell that says what it is to a screen reader and shows its value.
QLabel* celula(const QString& text, const QString& stil, const QString& ce, QWidget* rand) {
    QLabel* label = eticheta(text, stil, rand);
    label->setAccessibleName(ce);
    label->setAccessibleDescription(text);
    return label;
}

}  // namespace

PanouMiscariView::PanouMiscariView(Executor& executor, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouMiscari>(executor)) {
    QVBoxLayout* coloana = coloanaPanou(this);
    mesaj_ = liniaMesaj("mesaj", this);
    coloana->addWidget(mesaj_);
    QFrame* lista = listaRanduri(this, &randuri_);
    coloana->addWidget(lista);
    coloana->addStretch(1);

    // The callback comes before the load, so that the outcome reaches the view, and after mesaj_
    // and randuri_ are set, because actualizeaza() uses both.
    model_->setLaSchimbare([this] { actualizeaza(); });
    model_->incarca();
}

PanouMiscariView::~PanouMiscariView() = default;

void PanouMiscariView::actualizeaza() {
    // Set before the early return below, so a failed load shows its reason above the empty text.
    arataMesaj(mesaj_, model_->mesaj());
    golesteLayout(randuri_);
    QWidget* lista = randuri_->parentWidget();
    if (model_->miscari().empty()) {
        QLabel* gol = explicatie("Nicio mișcare de stoc încă.", lista);
        gol->setObjectName("miscari-goale");
        randuri_->addWidget(gol);
        return;
    }
    for (const MiscareStoc& miscare : model_->miscari()) {
        // The movement's id tells the object names of rows and quantity cells apart, for example
        // "miscare-12" and "cantitate-12".
        const QString sufix = QString::number(miscare.id);
        QHBoxLayout* celule = nullptr;
        QFrame* rand = randLista("miscare-" + sufix, lista, &celule);
        const QString nume = q(miscare.nume_ingredient);
        const QString tip = q(PanouMiscari::eticheta(miscare));
        rand->setAccessibleName(tip + " " + nume);
        celule->addWidget(celula(q(miscare.data), "rand-detaliu", "Data", rand));
        // Only this cell has a stretch factor, so it takes the row's spare width and the columns
        // after it stay against the right side.
        celule->addWidget(celula(nume, "rand-nume", "Ingredient", rand), 1);
        QLabel* eticheta = celula(tip, "rand-detaliu", "Tip", rand);
        eticheta->setMinimumWidth(kLatimeTip);
        celule->addWidget(eticheta);
        // A negative quantity keeps the usual "rand-suma" style and adds "stoc-negativ" to it.
        QLabel* cantitate =
            celula(q(PanouMiscari::textCantitate(miscare)),
                   PanouMiscari::negativa(miscare) ? "rand-suma stoc-negativ" : "rand-suma",
                   "Cantitate", rand);
        cantitate->setObjectName("cantitate-" + sufix);
        cantitate->setMinimumWidth(kLatimeCantitate);
        celule->addWidget(cantitate);
        QLabel* referinta = celula(q(miscare.referinta), "rand-detaliu", "Referință", rand);
        referinta->setMinimumWidth(kLatimeReferinta);
        celule->addWidget(referinta);
        randuri_->addWidget(rand);
    }
}

}  // namespace velmora::ui
