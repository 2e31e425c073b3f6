/*
 * Builds the form for the closing count and keeps it in step with EcranCasaModel. Typing and
 * clicks go to the model through the connected lambdas; actualizeaza() brings the model's state
 * back to the widgets: which way of counting is visible, the total and what is enabled. Field
 * texts come back only through umple(), with signals blocked, so they do not return to the model
 * as typed.
 */
#include "ui/service/numarare_casa_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "text/formate.h"
#include "ui/service/texte_casa.h"
#include "ui/shell/cadru_panou_view.h"
#include "ui/shell/cifra_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr int kLatimeBucati = 110;
constexpr int kLatimeSuma = 180;

// A field drawn as the back office draws its fields, without the form's wide labels around it.
QWidget* cuStil(QLineEdit* camp, QWidget* parent) {
    auto* suport = new QWidget(parent);
    setStil(suport, "form-randuri");
    auto* rand = new QHBoxLayout(suport);
    rand->setContentsMargins(0, 0, 0, 0);
    // The field arrives as a child of the box or the grid and moves under the holder here, so it
    // is shown, hidden and deleted with the holder.
    camp->setParent(suport);
    rand->addWidget(camp);
    return suport;
}

// A label and its field side by side; the field is read by the label's text.
QWidget* randCamp(const QString& text, QLineEdit* camp, QWidget* parent, QLabel** label) {
    auto* rand = new QWidget(parent);
    auto* celule = new QHBoxLayout(rand);
    celule->setContentsMargins(0, 0, 0, 0);
    // The label goes back to the caller through the pointer, because the constructor still has to
    // give the two amounts' labels one width.
    celule->setSpacing(10);
    *label = eticheta(text, {}, rand);
    celule->addWidget(*label);
    celule->addWidget(cuStil(camp, rand));
    celule->addStretch(1);
    camp->setAccessibleName(text);
    return rand;
}

QLineEdit* campSuma(const QString& nume, QWidget* parent) {
    QLineEdit* camp = campText(nume, {}, Tastatura::Zecimal, parent);
    camp->setMinimumWidth(kLatimeSuma);
    camp->setMaximumWidth(kLatimeSuma);
    // Up to nine digits, then a comma or a point with at most two decimals: "12,50" passes,
    // "12,505" does not, and an empty field is allowed. The validator limits typing only;
    // setText() goes past it, so the model still has to cope with a text it cannot read.
    camp->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}([,.][0-9]{0,2})?"), camp));
    return camp;
}

}  // namespace

NumarareCasaView::NumarareCasaView(EcranCasaModel& model, QWidget* parent)
    : QFrame(parent), model_(model) {
    setObjectName("casa-numarare");
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(10);
    coloana->addWidget(titlu(casa::kTitluNumarare, "pin-titlu", this));
    coloana->addWidget(explicatie(casa::kExplicatieNumarare, this));

    CutieFormular cutie = cutieFormular(casa::kCeAiNumarat, this);
    cutie.coloana->setSpacing(10);
    auto* alegere = new QWidget(cutie.cutie);
    setStil(alegere, "admin-taburi");
    auto* butoane = new QHBoxLayout(alegere);
    butoane->setContentsMargins(0, 0, 0, 0);
    butoane->setSpacing(8);
    oSuma_ = buton(casa::kOSuma, {}, "numarare-suma", alegere);
    peBancnote_ = buton(casa::kPeBancnote, {}, "numarare-bancnote", alegere);
    butoane->addWidget(oSuma_);
    butoane->addWidget(peBancnote_);
    butoane->addStretch(1);
    cutie.coloana->addWidget(alegere);
    // The click changes only the model. Which button looks chosen and which fields are visible
    // follow at the next actualizeaza().
    connect(oSuma_, &QPushButton::clicked, this, [this] { model_.seteazaPeBancnote(false); });
    connect(peBancnote_, &QPushButton::clicked, this, [this] { model_.seteazaPeBancnote(true); });

    numerar_ = campSuma("camp-numerar", cutie.cutie);
    QLabel* etichetaNumerar = nullptr;
    // The row is kept as a member, not just the field, so that the label and the field are hidden
    // together when pieces are counted.
    randNumerar_ = randCamp(casa::kCampNumerar, numerar_, cutie.cutie, &etichetaNumerar);
    cutie.coloana->addWidget(randNumerar_);
    // Changed, not only edited: text set over the accessibility bus counts as typed.
    connect(numerar_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.seteazaNumerar(text.toStdString()); });
    // bancnote() makes the grid without a parent, so it gets one here. The call also fills
    // bucati_, which the loop at the end of the constructor walks; moved after that loop, no piece
    // field would be tied to the confirm button.
    grilaBancnote_ = bancnote();
    grilaBancnote_->setParent(cutie.cutie);
    cutie.coloana->addWidget(grilaBancnote_);

    randTotal_ = new QWidget(cutie.cutie);
    auto* total = new QHBoxLayout(randTotal_);
    total->setContentsMargins(0, 4, 0, 0);
    total->setSpacing(12);
    total->addWidget(eticheta(casa::kTotalNumerar, "rand-nume", randTotal_));
    total_ = cifra(casa::kTotalNumerar, "rand-nume linie-suma", randTotal_);
    total_->setObjectName("total-numerar");
    total->addWidget(total_);
    total->addStretch(1);
    cutie.coloana->addWidget(randTotal_);

    card_ = campSuma("camp-card", cutie.cutie);
    QLabel* etichetaCard = nullptr;
    cutie.coloana->addWidget(randCamp(casa::kCampCard, card_, cutie.cutie, &etichetaCard));
    // The two amounts' fields one under the other.
    const int latime =
        std::max(etichetaNumerar->sizeHint().width(), etichetaCard->sizeHint().width());
    // Both labels take the larger of the two width hints, so both had to exist before it was
    // worked out: hints of 90 and 120 give both at least 120.
    etichetaNumerar->setMinimumWidth(latime);
    etichetaCard->setMinimumWidth(latime);
    connect(card_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.seteazaCard(text.toStdString()); });
    coloana->addWidget(cutie.suport);

    auto* randButoane = new QWidget(this);
    QHBoxLayout* actiuni = randButoaneFormular(randButoane);
    confirma_ = buton(casa::kConfirma, "btn-salveaza", "confirma-inchiderea", randButoane);
    renunta_ = buton(casa::kRenunta, "btn-renunta", "renunta-inchiderea", randButoane);
    actiuni->addWidget(confirma_);
    actiuni->addWidget(renunta_);
    actiuni->addStretch(1);
    coloana->addWidget(randButoane);
    coloana->addStretch(1);
    connect(confirma_, &QPushButton::clicked, this, [this] { model_.confirmaInchiderea(); });
    connect(renunta_, &QPushButton::clicked, this, [this] { model_.renuntaInchiderea(); });
    enterApasa(numerar_, confirma_);
    enterApasa(card_, confirma_);
    for (const auto& [valoare, camp] : bucati_) {
        enterApasa(camp, confirma_);
    }
}

// Makes one cell per entry of kBancnote, each with a label and a field, and remembers the field in
// bucati_ under its value in bani. That key ties a field to its text in the model, both when it is
// typed and when umple() writes it back.
QWidget* NumarareCasaView::bancnote() {
    auto* grila = new QWidget;
    auto* asezare = new QGridLayout(grila);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setHorizontalSpacing(24);
    asezare->setVerticalSpacing(8);
    constexpr int kColoane = 3;
    for (std::size_t i = 0; i < kBancnote.size(); ++i) {
        const Bancnota& bancnota = kBancnote[i];
        // The object name carries the value in bani, not the label: the field for "50 lei" is
        // "bucati-5000".
        QLineEdit* camp = campText("bucati-" + QString::number(bancnota.valoare_bani), {},
                                   Tastatura::Cifre, grila);
        camp->setMinimumWidth(kLatimeBucati);
        camp->setMaximumWidth(kLatimeBucati);
        camp->setPlaceholderText("0");
        // Six digits at most, so 999999 pieces of 500 lei come to 49999950000 bani, far below the
        // limit citesteBucati() checks. Empty is allowed and counts as no pieces, as the
        // placeholder suggests.
        camp->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), camp));
        const QString eticheta = QString::fromUtf8(bancnota.eticheta);
        auto* celula = new QWidget(grila);
        auto* rand = new QHBoxLayout(celula);
        rand->setContentsMargins(0, 0, 0, 0);
        rand->setSpacing(10);
        // The ui:: is needed because the local QString eticheta hides the function of the same
        // name.
        QLabel* text = ui::eticheta(eticheta, {}, celula);
        text->setMinimumWidth(64);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rand->addWidget(text);
        rand->addWidget(cuStil(camp, celula));
        camp->setAccessibleName("Bucăți de " + eticheta);
        // Down the columns, the largest notes first.
        const int loc = static_cast<int>(i);
        // Four rows to a column: index 5, "10 lei", lands in row 1, column 1. The 12 entries fill
        // exactly kColoane columns, so the 4 here, kColoane and the size of kBancnote have to
        // change together.
        asezare->addWidget(celula, loc % 4, loc / 4);
        // The value is copied into the lambda, which runs long after this turn of the loop, and
        // serves as the key for seteazaBucati().
        connect(camp, &QLineEdit::textChanged, this,
                [this, valoare = bancnota.valoare_bani](const QString& bucati) {
                    model_.seteazaBucati(valoare, bucati.toStdString());
                });
        bucati_[bancnota.valoare_bani] = camp;
    }
    // Columns count from 0, so this is the empty one after the last; it takes the spare width and
    // keeps the cells together on the left.
    asezare->setColumnStretch(kColoane, 1);
    return grila;
}

// The fields as the model holds them, when the count starts afresh; what is set here is not typed.
void NumarareCasaView::umple() {
    const NumarareCasa& numarare = model_.numarare();
    auto pune = [](QLineEdit* camp, const std::string& text) {
        // Without the blocker, setText() would fire textChanged and the connected lambda would
        // write the text into the model again in the middle of a redraw.
        const QSignalBlocker blocare(camp);
        camp->setText(qs(text));
    };
    pune(numerar_, numarare.numerar());
    pune(card_, numarare.card());
    // Goes over every field, not just those with a text in the model: bucati() gives an empty
    // string for a value never typed, and that clears what an earlier count left in the field.
    for (const auto& [valoare, camp] : bucati_) {
        pune(camp, numarare.bucati(valoare));
    }
}

void NumarareCasaView::actualizeaza() {
    // Texts are rewritten only when the form's version asks for it. Doing so at each call would
    // move the cursor to the end of the field while someone is typing. versiune_ starts at the
    // largest uint64 value, not at 0.
    if (deRedesenat(versiune_, model_.versiuneFormular())) {
        umple();
    }
    const NumarareCasa& numarare = model_.numarare();
    // One flag governs the whole form: when the count cannot be confirmed, the fields, the choice
    // of counting and "renunta" are disabled too.
    const bool activ = model_.poateConfirma();
    comutaStil(oSuma_, "tab-activ", !numarare.peBancnote());
    comutaStil(peBancnote_, "tab-activ", numarare.peBancnote());
    // The chosen button differs only by style on screen, so the description says it in words for
    // assistive tools.
    oSuma_->setAccessibleDescription(numarare.peBancnote() ? QString() : "ales");
    peBancnote_->setAccessibleDescription(numarare.peBancnote() ? "ales" : QString());
    // Hiding a field does not clear it: the amount and the pieces are held apart in the model, so
    // switching back finds what was typed.
    randNumerar_->setVisible(!numarare.peBancnote());
    grilaBancnote_->setVisible(numarare.peBancnote());
    randTotal_->setVisible(numarare.peBancnote());
    const std::optional<std::int64_t> total = numarare.totalNumerar();
    // The dash stands for pieces that cannot be read. With all fields empty the total is 0 and is
    // shown as an amount.
    arataCifra(total_, total ? qs(formatLei(*total)) : QString("—"));
    for (QWidget* control : std::initializer_list<QWidget*>{oSuma_, peBancnote_, numerar_, card_,
                                                            confirma_, renunta_}) {
        control->setEnabled(activ);
    }
    for (const auto& [valoare, camp] : bucati_) {
        camp->setEnabled(activ);
    }
}

}  // namespace velmora::ui
