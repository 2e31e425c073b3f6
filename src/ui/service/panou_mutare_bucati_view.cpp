/*
 * Draws the panel that moves pieces of an order to another table and hands its taps to the model.
 * The constructor lays out the fixed parts and ends in actualizeaza, which compares the model's
 * lines and other tables with what was last drawn, has refaLiniile or refaMesele rebuild what
 * differs, then sets counts and enabled states. The tap handlers only call the model, so what they
 * changed shows at the next actualizeaza. linii_ and the two button vectors point into the current
 * rows and tiles and are refilled with them.
 */
#include "ui/service/panou_mutare_bucati_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "text/formate.h"
#include "ui/shell/cifra_view.h"
#include "ui/shell/grila_auto_layout_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr const char* kTitlu = "Mută produse";
constexpr const char* kExplicatie = "Atinge un produs pentru câte o bucată, apoi masa.";
constexpr const char* kSpreMasa = "Mută bucățile alese la:";
constexpr const char* kUnire = "Unește: adu aici comanda mesei";
constexpr const char* kLibera = "liberă";
constexpr const char* kToate = "Toate";
constexpr const char* kRenunta = "Renunță";

// With 2 chosen of 5 this reads "2 din 5".
QString textAlese(std::int64_t alese, std::int64_t din) {
    return QString::number(alese) + " din " + QString::number(din);
}

// The content needs its object name before this call, because the transparent style rule is built
// from that name. The scroll area takes ownership of the content, and gets its own parent from the
// layout it is added to.
QScrollArea* derulare(QWidget* continut) {
    auto* zona = new QScrollArea;
    zona->setFrameShape(QFrame::NoFrame);
    zona->setWidgetResizable(true);
    zona->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zona->setWidget(continut);
    zona->setStyleSheet(QString("QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#%1 { "
                                "background: transparent; }")
                            .arg(continut->objectName()));
    derulareTactila(zona);
    return zona;
}

// takeAt(0) returns null once the layout is empty, which ends the loop. A stretch comes out as an
// item too, one without a widget.
void golesteCu(QVBoxLayout* coloana) {
    while (QLayoutItem* item = coloana->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // It may hold the sender of the tap being handled: it goes once that is done.
            widget->hide();
            // Detaching the row now, ahead of its deferred deletion, keeps it from being found
            // under an object name that its replacement reuses.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt hands the item to the caller, and deleting it does not delete the widget it
        // placed.
        delete item;
    }
}

}  // namespace

PanouMutareBucatiView::PanouMutareBucatiView(EcranComandaModel& model, QWidget* parent)
    : QFrame(parent), model_(model) {
    setObjectName("mutare-bucati-panou");
    setStil(this, "panou-produse");
    // Ignoring the width hint keeps long product names from widening the panel.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(20, 16, 20, 16);
    coloana->setSpacing(10);
    QLabel* antet = titlu(kTitlu, "pin-titlu", this);
    coloana->addWidget(antet);
    QLabel* explicatie = eticheta(kExplicatie, "subtitlu", this);
    explicatie->setWordWrap(true);
    coloana->addWidget(explicatie);

    auto* rand = new QHBoxLayout;
    rand->setSpacing(16);
    auto* linii = new QWidget;
    linii->setObjectName("mutare-bucati-linii");
    randuri_ = new QVBoxLayout(linii);
    randuri_->setContentsMargins(0, 0, 0, 0);
    randuri_->setSpacing(6);
    rand->addWidget(derulare(linii), 1);

    auto* mese = new QWidget;
    mese->setObjectName("mutare-bucati-mese");
    auto* coloanaMese = new QVBoxLayout(mese);
    coloanaMese->setContentsMargins(0, 0, 0, 0);
    coloanaMese->setSpacing(8);
    QLabel* spreMasa = eticheta(kSpreMasa, "setari-explicatie", mese);
    spreMasa->setWordWrap(true);
    coloanaMese->addWidget(spreMasa);
    auto* tinte = new QWidget(mese);
    tinte_ = new GrilaAutoLayout(96, 6, tinte);
    coloanaMese->addWidget(tinte);
    QLabel* unire = eticheta(kUnire, "setari-explicatie", mese);
    unire->setWordWrap(true);
    // Kept so that refaMesele can hide the heading when there is no table to bring an order from.
    titluUnire_ = unire;
    coloanaMese->addWidget(unire);
    auto* surse = new QWidget(mese);
    surse_ = new GrilaAutoLayout(96, 6, surse);
    coloanaMese->addWidget(surse);
    coloanaMese->addStretch(1);
    rand->addWidget(derulare(mese), 1);
    coloana->addLayout(rand, 1);

    renunta_ = buton(kRenunta, "btn-renunta", "renunta-mutare-bucati", this);
    connect(renunta_, &QPushButton::clicked, this, [this] { model_.ascundeMutareBucati(); });
    auto* butoane = new QHBoxLayout;
    butoane->addWidget(renunta_);
    butoane->addStretch(1);
    coloana->addLayout(butoane);
    // Both stored copies are still empty optionals, which differ from any vector, even an empty
    // one, so this first call builds the rows and the tiles.
    actualizeaza();
}

// Looks the line up by id at the moment of the tap and passes it to the given model method. If the
// order no longer has that line, nothing happens.
void PanouMutareBucatiView::peLinie(std::int64_t id,
                                    void (EcranComandaModel::*fapta)(const LinieComanda&)) {
    for (const LinieComanda& linie : model_.linii()) {
        if (linie.id == id) {
            (model_.*fapta)(linie);
            // Leaving right after the call matters: the method may have changed the lines this
            // loop walks through.
            return;
        }
    }
}

void PanouMutareBucatiView::refaLiniile() {
    golesteCu(randuri_);
    // These entries point to the widgets just handed over for deletion, so they must go together
    // with the rows.
    linii_.clear();
    QWidget* parinte = randuri_->parentWidget();
    for (const LinieComanda& linie : model_.linii()) {
        const QString id = QString::number(linie.id);
        const QString nume = qs(linie.nume_produs);
        auto* rand = new QFrame(parinte);
        rand->setObjectName("mutare-linie-" + id);
        setStil(rand, "nota-linie");
        auto* celule = new QHBoxLayout(rand);
        celule->setContentsMargins(10, 6, 10, 6);
        celule->setSpacing(8);
        // The whole name takes the tap that adds a piece.
        QPushButton* adauga = buton({}, "impartire-bucata", "mutare-adauga-" + id, rand);
        adauga->setAccessibleName(nume);
        adauga->setMinimumHeight(44);
        auto* inNume = new QHBoxLayout(adauga);
        inNume->setContentsMargins(4, 0, 4, 0);
        QLabel* text = eticheta(nume, "impartire-bucata-text", adauga);
        text->setWordWrap(true);
        lasaSaSeIngusteze(text);
        // Without this the label lying over the button would be the one to receive the mouse
        // events, not the button.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        inNume->addWidget(text);
        lasaSaSeIngusteze(adauga);
        celule->addWidget(adauga, 1);
        QLabel* alese = cifra("Bucăți alese din " + nume, "linie-cant", rand);
        alese->setObjectName("mutare-alese-" + id);
        alese->setAlignment(Qt::AlignCenter);
        alese->setMinimumWidth(56);
        celule->addWidget(alese);
        QPushButton* minus = buton("−", "btn-minus", "mutare-minus-" + id, rand);
        minus->setFixedSize(40, 40);
        minus->setAccessibleName("O bucată mai puțin din " + nume);
        celule->addWidget(minus);
        QPushButton* toate = buton(kToate, "btn-mic", "mutare-toate-" + id, rand);
        toate->setAccessibleName(QString(kToate) + ": " + nume);
        celule->addWidget(toate);
        // The three handlers keep the id and not the line, because a row is rebuilt only for a new
        // id, quantity or name; a copy could fall behind in its other fields.
        connect(adauga, &QPushButton::clicked, this,
                [this, id = linie.id] { peLinie(id, &EcranComandaModel::alegeBucata); });
        connect(minus, &QPushButton::clicked, this,
                [this, id = linie.id] { peLinie(id, &EcranComandaModel::scoateBucata); });
        connect(toate, &QPushButton::clicked, this,
                [this, id = linie.id] { peLinie(id, &EcranComandaModel::alegeLinia); });
        randuri_->addWidget(rand);
        linii_[linie.id] = {adauga, alese, minus, toate};
    }
    // golesteCu removed the old stretch with the rows, so each rebuild adds it again to keep the
    // rows at the top.
    randuri_->addStretch(1);
}

// Every other table gets a tile to receive pieces; a taken one gets a second tile, to bring its
// order here. Three tables with one taken give three targets and one source.
void PanouMutareBucatiView::refaMesele() {
    tinte_->goleste();
    surse_->goleste();
    butoaneTinte_.clear();
    butoaneSurse_.clear();
    for (const RandMasa& masa : model_.alteMese()) {
        const QString stare = masa.ocupata() ? qs(formatLei(masa.total_deschis_bani)) : kLibera;
        const QString id = QString::number(masa.id);
        QPushButton* tinta = buton({}, "btn-mic", "mutare-bucati-" + id);
        setNume(tinta, qs(masa.nume) + "\n" + stare);
        // The table's name first, as on its tile; what it holds after it.
        tinta->setAccessibleName(qs(masa.nume));
        tinta->setAccessibleDescription(stare);
        comutaStil(tinta, "tinta-ocupata", masa.ocupata());
        lasaSaSeIngusteze(tinta);
        // The handler holds its own copy of the table. When the model's tables no longer equal the
        // ones drawn, the next actualizeaza replaces the tile and the copy with it.
        connect(tinta, &QPushButton::clicked, this, [this, masa] { model_.mutaBucatiLa(masa); });
        tinte_->addWidget(tinta);
        butoaneTinte_.push_back(tinta);
        // A free table has no order to bring over.
        if (!masa.ocupata()) {
            continue;
        }
        QPushButton* sursa = buton({}, "btn-mic tinta-ocupata", "uneste-" + id);
        setNume(sursa, qs(masa.nume) + "\n" + stare);
        sursa->setAccessibleName("Unește cu " + qs(masa.nume));
        sursa->setAccessibleDescription(stare);
        lasaSaSeIngusteze(sursa);
        connect(sursa, &QPushButton::clicked, this, [this, masa] { model_.unesteCu(masa); });
        surse_->addWidget(sursa);
        butoaneSurse_.push_back(sursa);
    }
    titluUnire_->setVisible(!butoaneSurse_.empty());
}

void PanouMutareBucatiView::actualizeaza() {
    std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> afisate;
    for (const LinieComanda& linie : model_.linii()) {
        // The number of chosen pieces is left out on purpose of the comparison: choosing one only
        // updates labels and buttons below, and the row being tapped stays in place.
        afisate.emplace_back(linie.id, linie.cantitate, linie.nume_produs);
    }
    if (liniiAfisate_ != afisate) {
        liniiAfisate_ = std::move(afisate);
        refaLiniile();
    }
    if (std::vector<RandMasa> mese = model_.alteMese(); meseAfisate_ != mese) {
        meseAfisate_ = std::move(mese);
        refaMesele();
    }
    const PanouMutareBucati* panou = model_.mutareBucati();
    // A closed panel is only hidden. The steps below still run, with 0 chosen for each line, so
    // its rows stay in step with the order.
    setVisible(panou != nullptr);
    const bool alege = model_.poateAlegeBucati();
    for (const LinieComanda& linie : model_.linii()) {
        // at() throws for an unknown id, so this loop must stay after the rebuild above, which
        // gives every line its entry.
        const RandLinie& rand = linii_.at(linie.id);
        const std::int64_t alese = panou != nullptr ? panou->alese(linie.id) : 0;
        arataCifra(rand.alese, textAlese(alese, linie.cantitate));
        comutaStil(rand.alese, "linie-aleasa", alese > 0);
        // For a line of 3, none chosen leaves only minus off, 1 chosen leaves all three on, and 3
        // chosen leaves only minus on, provided the model allows choosing.
        rand.adauga->setEnabled(alege && alese < linie.cantitate);
        rand.toate->setEnabled(alege && alese < linie.cantitate);
        rand.minus->setEnabled(alege && alese > 0);
    }
    for (QPushButton* tinta : butoaneTinte_) {
        tinta->setEnabled(model_.poateAlegeMasaTinta());
    }
    for (QPushButton* sursa : butoaneSurse_) {
        sursa->setEnabled(model_.poateUni());
    }
    // There is no backing out while the panel's work is in progress.
    renunta_->setEnabled(panou != nullptr && !panou->inLucru());
}

}  // namespace velmora::ui
