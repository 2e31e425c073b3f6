/*
 * Draws the copies tab and passes its clicks to the model. The constructor builds the widgets
 * once, registers for the model's changes and asks for the first listing. From then on a click
 * calls the model, the model announces a change, and one refresh method copies the whole state
 * back into the widgets. The rows alone are rebuilt, and only when the list's version has moved;
 * the other widgets stay and change their text, visibility or enabled state.
 */
#include "ui/backoffice/panou_copii_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "text/formate.h"
#include "ui/shell/cadru_panou_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

// The cells after the date keep one width each, so the columns line up row to row.
constexpr int kLatimeData = 150;
constexpr int kLatimeFel = 170;
constexpr int kLatimeMarime = 80;
constexpr int kLatimeSchema = 80;
constexpr int kLatimeVerificare = 90;

// A cell that says what it is to a screen reader and shows its value.
QLabel* celula(const std::string& text, const QString& stil, const QString& ce, int latime,
               QWidget* rand) {
    QLabel* label = eticheta(qs(text), stil, rand);
    label->setAccessibleName(ce);
    label->setAccessibleDescription(qs(text));
    // A minimum, not a fixed width: a longer text widens its own cell instead of being cut, and 0
    // sets no width of its own.
    label->setMinimumWidth(latime);
    return label;
}

// A text that wraps at its maximum width, beside a stretch so that its height is measured at
// that width rather than at the whole panel's.
QLabel* textCuRupere(const QString& nume, const QString& stil, QVBoxLayout* coloana,
                     QWidget* parinte) {
    QLabel* label = eticheta({}, stil, parinte);
    label->setObjectName(nume);
    label->setWordWrap(true);
    label->setIndent(0);
    auto* rand = new QHBoxLayout;
    rand->addWidget(label, 1);
    rand->addStretch(0);
    coloana->addLayout(rand);
    return label;
}

void arataText(QLabel* label, const std::optional<std::string>& text) {
    // Without a text the label is emptied as well as hidden, so neither the screen nor a screen
    // reader keeps the previous one.
    label->setText(qs(text.value_or("")));
    label->setAccessibleName(qs(text.value_or("")));
    label->setVisible(text.has_value());
}

}  // namespace

PanouCopiiView::PanouCopiiView(Executor& executor, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouCopii>(executor)) {
    QVBoxLayout* coloana = coloanaPanou(this);

    explicatie_ = textCuRupere("explicatie", "setari-explicatie", coloana, this);
    mesaj_ = liniaMesaj("mesaj", this);
    coloana->addWidget(mesaj_);

    CutieFormular cutie = cutieFormular({}, this);
    // The outer holder goes into the column and is the widget later shown or hidden, while the
    // object name "confirmare" is given to the inner box.
    confirmare_ = cutie.suport;
    cutie.cutie->setObjectName("confirmare");
    titluConfirmare_ = cutie.antet;
    titluConfirmare_->setObjectName("titlu-confirmare");
    textConfirmare_ =
        textCuRupere("text-confirmare", "setari-explicatie", cutie.coloana, cutie.cutie);
    // The main button starts without a text, because its label depends on the phase and is set at
    // each refresh.
    const ButoaneFormular butoane = butoaneFormular(cutie, {}, "btn-confirma", "btn-renunta");
    confirma_ = butoane.primar;
    renunta_ = butoane.renunta;
    coloana->addWidget(confirmare_);
    connect(confirma_, &QPushButton::clicked, this, [this] { model_->confirma(); });
    connect(renunta_, &QPushButton::clicked, this, [this] { model_->renunta(); });

    listaGoala_ = textCuRupere("lista-goala", "setari-explicatie", coloana, this);
    eroareLista_ = textCuRupere("eroare-lista", "form-eroare", coloana, this);
    lista_ = listaRanduri(this, &randuri_);
    coloana->addWidget(lista_);
    coloana->addStretch(1);

    // Comes after all widgets exist: incarca() announces its loading phase before it returns, so
    // the refresh already runs inside this constructor. The direct call before it draws the
    // model's initial state.
    model_->setLaSchimbare([this] { actualizeaza(); });
    actualizeaza();
    model_->incarca();
}

PanouCopiiView::~PanouCopiiView() = default;

void PanouCopiiView::setLaBazaInlocuita(std::function<void()> callback) {
    // The view keeps no copy of the callback; the model calls it after a successful restore.
    model_->setLaRestaurare(std::move(callback));
}

void PanouCopiiView::construiesteLista() {
    golesteLayout(randuri_);
    // These pointers belong to the rows being replaced, so they are dropped here, before a refresh
    // could go through them to enable buttons.
    restaureaza_.clear();
    for (std::size_t i = 0; i < model_->copii().size(); ++i) {
        const CopieSiguranta& copie = model_->copii()[i];
        // The position in the list serves as the suffix of the widget names, so the first copy
        // gives "copie-0" and "restaureaza-0". It is not the copy's identity: after a new listing
        // the same number may name another copy.
        const QString sufix = QString::number(i);
        QHBoxLayout* celule = nullptr;
        QFrame* linie = randLista("copie-" + sufix, lista_, &celule);
        linie->setAccessibleName(qs(PanouCopii::descriere(copie)));
        const std::string luataLa = PanouCopii::textData(copie.luataLa);
        celule->addWidget(celula(luataLa, "rand-nume", "Data", kLatimeData, linie));
        celule->addWidget(
            celula(PanouCopii::textFel(copie.fel), "rand-detaliu", "Fel", kLatimeFel, linie));
        celule->addWidget(
            celula(formatOcteti(copie.octeti), "rand-suma", "Mărime", kLatimeMarime, linie));
        celule->addWidget(
            celula(PanouCopii::textSchema(copie), "rand-detaliu", "Schema", kLatimeSchema, linie));
        // This is the one cell with a minimum width of 0. The stretch after the last cell takes
        // the spare room and keeps the button at the right edge.
        celule->addWidget(
            celula(PanouCopii::textProgram(copie), "rand-detaliu", "Program", 0, linie));
        celule->addWidget(celula(PanouCopii::textVerificare(copie), "rand-detaliu", "Verificare",
                                 kLatimeVerificare, linie));
        celule->addStretch(1);
        QPushButton* restaureaza = buton("Restaurează", "btn-mic", "restaureaza-" + sufix, linie);
        // The visible text is the same on each row, so the accessible name adds the date that
        // tells the buttons apart.
        restaureaza->setAccessibleName(qs("Restaurează copia din " + luataLa));
        celule->addWidget(restaureaza);
        connect(restaureaza, &QPushButton::clicked, this,
                [this, cale = copie.cale] { model_->cereRestaurarea(cale); });
        restaureaza_.push_back(restaureaza);
        randuri_->addWidget(linie);
    }
    lista_->setVisible(!model_->copii().empty());
}

void PanouCopiiView::actualizeaza() {
    // Rows are rebuilt first, so that the loop at the end sets the enabled state on the new
    // buttons and not only on those of an earlier list.
    if (deRedesenat(versiuneLista_, model_->versiuneLista())) {
        construiesteLista();
    }
    arataText(explicatie_, model_->explicatie());
    arataMesaj(mesaj_, model_->mesaj());

    // One model text feeds two labels: after a failed listing it goes to the error label,
    // otherwise to the plain one. The other label receives nullopt and hides, so the two are never
    // visible together.
    const std::optional<std::string> inLocul = model_->inLoculListei();
    const bool esuata = model_->faza() == PanouCopii::Faza::listaEsuata;
    arataText(listaGoala_, esuata ? std::nullopt : inLocul);
    arataText(eroareLista_, esuata ? inLocul : std::nullopt);

    confirmare_->setVisible(model_->confirmareVizibila());
    // The texts are refreshed only while the box shows, as the model returns empty ones when no
    // copy is chosen.
    if (model_->confirmareVizibila()) {
        titluConfirmare_->setText(qs(model_->titluConfirmare()));
        titluConfirmare_->setAccessibleName(titluConfirmare_->text());
        textConfirmare_->setText(qs(model_->textConfirmare()));
        textConfirmare_->setAccessibleName(textConfirmare_->text());
    }
    confirma_->setText(qs(model_->textButonConfirma()));
    confirma_->setAccessibleName(confirma_->text());
    // The box stays visible while a restore runs, but both of its buttons are off, so the restore
    // can be neither started twice nor given up midway.
    confirma_->setEnabled(model_->confirmareActiva());
    renunta_->setEnabled(model_->confirmareActiva());
    for (QPushButton* restaureaza : restaureaza_) {
        restaureaza->setEnabled(model_->randuriActive());
    }
}

}  // namespace velmora::ui
