/*
 * Builds the widgets of one table's order screen and keeps them matching an EcranComandaModel,
 * which holds the state and decides which controls are enabled. A tap calls a model method; the
 * model reports a change through the callback set in the constructor, and actualizeaza reads
 * everything back from the model. That refresh runs often, so product tiles, bill rows and move
 * targets are remembered as last drawn and rebuilt when they differ. Widgets removed in a rebuild
 * are detached first and deleted later, because one of them may be the button whose tap is still
 * being handled.
 */
#include "ui/service/ecran_comanda_view.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "text/formate.h"
#include "ui/service/impartire_nota_view.h"
#include "ui/service/panou_anulare_view.h"
#include "ui/service/panou_mutare_bucati_view.h"
#include "ui/service/panou_nota_view.h"
#include "ui/shell/bara_titlu_view.h"
#include "ui/shell/cifra_view.h"
#include "ui/shell/grila_auto_layout_view.h"
#include "ui/shell/stare_bonuri_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr int kLatimeMaximaCategorie = 360;

// The content's object name must be set before this call: the style sheet below takes it as it is
// now, and a name given later would not match the transparent background rule. The returned area
// has no parent yet, so the caller has to put it in a layout; it owns the content from setWidget
// on.
QScrollArea* zonaDerulata(QWidget* continut, Qt::Orientation directie) {
    auto* zona = new QScrollArea;
    zona->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so wrapped labels and grids fit themselves to it.
    // Without this a vertical list could stay wider than the area, with no horizontal bar to reach
    // the rest.
    zona->setWidgetResizable(true);
    // Sideways strips scroll by touch alone; lists keep a vertical bar when they overflow.
    zona->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (directie == Qt::Horizontal) {
        zona->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    zona->setWidget(continut);
    // The area shows the panel behind it; its rows keep their own backgrounds.
    zona->setStyleSheet(QString("QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#%1 { "
                                "background: transparent; }")
                            .arg(continut->objectName()));
    derulareTactila(zona);
    return zona;
}

// A disabled secondary bill button is drawn faded as well as greyed.
void setActivEstompat(QPushButton* buton, bool activ) {
    buton->setEnabled(activ);
    if (activ) {
        // Removing the effect also deletes it, since the widget owns its effect; no pointer to it
        // may be kept elsewhere.
        buton->setGraphicsEffect(nullptr);
    } else if (buton->graphicsEffect() == nullptr) {
        // Every refresh passes here, so an effect is made only when the button has none: a button
        // that stays disabled through ten refreshes keeps its first one.
        auto* efect = new QGraphicsOpacityEffect(buton);
        efect->setOpacity(0.6);
        buton->setGraphicsEffect(efect);
    }
}

}  // namespace

// The order of the steps matters. The model comes first, because the panels are built from it and
// the category and move lists read it while they are made. The change callback comes after all the
// widgets, so actualizeaza never meets a panel that does not exist yet.
EcranComandaView::EcranComandaView(Executor& executor, const DateEcranComanda& date,
                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName("ecran-comanda");
    setStil(this, "pos-ecran");
    // The way back is handed to the model, not to the title bar: a tap on the bar only asks the
    // model to leave, and the model calls onInapoi when it is done. The screen therefore does not
    // close under work still running.
    model_ = std::make_unique<EcranComandaModel>(executor, date.masa, date.mese, date.categorii,
                                                 date.produse, date.onInapoi);

    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(0);
    auto* bara = new BaraTitlu(qs(date.masa.nume), this);
    bara->cuInapoi();
    bara->setSubtitlu(qs(date.masa.zona));
    connect(bara, &BaraTitlu::inapoi, this, [this] { model_->inapoi(); });
    coloana->addWidget(bara);

    auto* continut = new QWidget(this);
    continut->setObjectName("pos-continut");
    setStil(continut, "pos-continut");
    // Ignored vertically, so the height of the panels inside is not asked of the window; the long
    // parts scroll instead.
    continut->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto* rand = new QHBoxLayout(continut);
    rand->setContentsMargins(0, 0, 0, 0);
    rand->setSpacing(0);
    produse_ = panouProduse();
    rand->addWidget(produse_, 1);
    // The reason panel takes the products' place while it is open.
    anulare_ = new PanouAnulareView(*model_, continut);
    rand->addWidget(anulare_, 1);
    notaLinie_ = new PanouNotaView(*model_, continut);
    rand->addWidget(notaLinie_, 1);
    mutareBucati_ = new PanouMutareBucatiView(*model_, continut);
    rand->addWidget(mutareBucati_, 1);
    // The split bill needs the width: it takes the place of the bill too.
    impartire_ = new ImpartireNotaView(*model_, continut);
    rand->addWidget(impartire_, 1);
    panouNota_ = panouNota();
    // No stretch here: the bill keeps its fixed width and whichever panel stands to its left takes
    // what remains.
    rand->addWidget(panouNota_);
    coloana->addWidget(continut, 1);

    model_->setLaSchimbare([this] { actualizeaza(); });
    // A ticket of this terminal's print worker (or any, counted again) changed state.
    connect(&StareBonuriView::instanta(), &StareBonuriView::bonuriSchimbate, this,
            [this] { model_->bonuriSchimbate(); });
    // The callback reports later changes only, so the first state, with the order perhaps still
    // opening, has to be drawn by hand.
    actualizeaza();
}

// Members are destroyed before QWidget's destructor deletes the child widgets, so model_ is
// already gone when the panels built on it are destroyed. Their destructors must not use it.
EcranComandaView::~EcranComandaView() = default;

QWidget* EcranComandaView::panouProduse() {
    auto* panou = new QWidget;
    panou->setObjectName("panou-produse");
    setStil(panou, "panou-produse");
    panou->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* coloana = new QVBoxLayout(panou);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(0);

    bandaCategorii_ = new QWidget;
    bandaCategorii_->setObjectName("categorii");
    setStil(bandaCategorii_, "categorii");
    auto* rand = new QHBoxLayout(bandaCategorii_);
    rand->setContentsMargins(16, 12, 16, 0);
    rand->setSpacing(8);
    derulareCategorii_ = zonaDerulata(bandaCategorii_, Qt::Horizontal);
    derulareCategorii_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Must follow the creation of derulareCategorii_, whose height it sets, and of the row layout,
    // which it fetches back from bandaCategorii_.
    construiesteCategorii();
    coloana->addWidget(derulareCategorii_);

    auto* grila = new QWidget;
    grila->setObjectName("produse-grid");
    setStil(grila, "produse-grid");
    grilaProduse_ = new GrilaAutoLayout(150, 10, grila);
    grilaProduse_->setContentsMargins(16, 14, 16, 14);
    coloana->addWidget(zonaDerulata(grila, Qt::Vertical), 1);
    return panou;
}

void EcranComandaView::construiesteCategorii() {
    // The cast holds only while panouProduse gives the band a QHBoxLayout; changing the layout
    // there means changing it here.
    auto* rand = static_cast<QHBoxLayout*>(bandaCategorii_->layout());
    while (QLayoutItem* item = rand->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // It may hold the sender of the tap being handled: it goes once that is done.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    // The buttons just removed are on their way to deletion. Their pointers go now, or the next
    // actualizeazaCategorii would restyle widgets that no longer exist.
    categorii_.clear();
    for (const RandCategorie& categorie : model_->categorii()) {
        auto* buton = new QPushButton(bandaCategorii_);
        setNume(buton, qs(categorie.nume));
        // The band scrolls sideways, so a button would take its whole text's width: a name
        // thousands of characters long made it too wide to paint.
        buton->setMaximumWidth(kLatimeMaximaCategorie);
        buton->setObjectName("categorie-" + QString::number(categorie.id));
        // The border takes the category's own colour; the theme gives its width and style.
        buton->setStyleSheet("border-color: " + qs(categorie.culoare) + ";");
        setStil(buton, "categorie");
        // The id is captured by value: the model's category list can be replaced by setListe while
        // a tap on this button is still being handled.
        connect(buton, &QPushButton::clicked, this,
                [this, id = categorie.id] { model_->alegeCategorie(id); });
        rand->addWidget(buton);
        categorii_[categorie.id] = buton;
    }
    rand->addStretch(1);
    // Measured after the new buttons are in. The strip has no scroll bars and a fixed height, so a
    // height kept from the old buttons could cut off the new ones.
    derulareCategorii_->setFixedHeight(bandaCategorii_->sizeHint().height());
}

// Called from panouNota, setListe and actualizeaza. It needs listaMutare_ with its QVBoxLayout
// already in place, and replaces whatever list stood there.
void EcranComandaView::construiesteMutare() {
    auto* coloana = static_cast<QVBoxLayout*>(listaMutare_->layout());
    while (QLayoutItem* item = coloana->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // It may hold the sender of the tap being handled: it goes once that is done.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    std::vector<RandMasa> libere = model_->meseLibere();
    // Stored before the early return below, so that an empty result counts as drawn too.
    // Otherwise, with tables 4 and 7 drawn and both then taken, each refresh would compare an
    // empty list with the old two and rebuild again.
    libereAfisate_ = libere;
    listaMutare_->setVisible(!libere.empty());
    if (libere.empty()) {
        return;
    }
    auto* lista = new QWidget;
    lista->setObjectName("mutare-lista");
    setStil(lista, "mutare-lista");
    auto* grila = new GrilaAutoLayout(88, 6, lista);
    for (const RandMasa& masa : libere) {
        QPushButton* tinta = buton({}, "btn-mic", "muta-" + QString::number(masa.id), lista);
        setNume(tinta, qs(masa.nume));
        lasaSaSeIngusteze(tinta);
        // The whole table is copied into the handler, since the model may replace its list of
        // tables before the tap. The copy can be out of date: if the table was taken meanwhile,
        // the move answers false and the model shows that it is occupied.
        connect(tinta, &QPushButton::clicked, this, [this, masa] { model_->mutaLa(masa); });
        grila->addWidget(tinta);
    }
    QScrollArea* derulareLista = zonaDerulata(lista, Qt::Vertical);
    // A long list of free tables scrolls inside this height and does not push the payment buttons
    // down.
    derulareLista->setMaximumHeight(180);
    coloana->addWidget(derulareLista);
}

void EcranComandaView::setListe(const std::vector<RandMasa>& mese,
                                const std::vector<RandCategorie>& categorii,
                                const std::vector<RandProdus>& produse) {
    model_->setListe(mese, categorii, produse);
    construiesteCategorii();
    construiesteMutare();
    // The category alone cannot show that the products changed: with category 3 chosen before and
    // after a reload that altered a price, the check in actualizeaza would keep the old tiles.
    // Clearing the flag forces them to be built again.
    produseConstruite_ = false;
    // Also gives the fresh category buttons their active style, which construiesteCategorii does
    // not set.
    actualizeaza();
}

QWidget* EcranComandaView::panouNota() {
    auto* panou = new QFrame;
    panou->setObjectName("panou-nota");
    setStil(panou, "panou-nota");
    panou->setFixedWidth(340);
    auto* coloana = new QVBoxLayout(panou);
    coloana->setContentsMargins(14, 14, 14, 14);
    coloana->setSpacing(10);
    coloana->addWidget(titlu("Notă de plată"));

    linii_ = new QWidget;
    linii_->setObjectName("nota-linii");
    setStil(linii_, "nota-linii");
    randuriLinii_ = new QVBoxLayout(linii_);
    randuriLinii_->setContentsMargins(0, 0, 0, 0);
    randuriLinii_->setSpacing(6);
    coloana->addWidget(zonaDerulata(linii_, Qt::Vertical), 1);

    auto* randTotal = new QFrame;
    randTotal->setObjectName("nota-total");
    setStil(randTotal, "nota-total");
    auto* rand = new QHBoxLayout(randTotal);
    rand->setContentsMargins(2, 6, 2, 6);
    rand->addWidget(eticheta("Total", {}));
    rand->addStretch(1);
    total_ = cifra("Total", "linie-suma");
    total_->setObjectName("total");
    rand->addWidget(total_);
    coloana->addWidget(randTotal);

    eroare_ = eticheta({}, "form-eroare");
    eroare_->setObjectName("eroare");
    eroare_->setWordWrap(true);
    coloana->addWidget(eroare_);

    mutare_ = new QFrame;
    mutare_->setObjectName("mutare-panou");
    setStil(mutare_, "mutare-panou");
    auto* panouMutare = new QVBoxLayout(mutare_);
    panouMutare->setContentsMargins(10, 10, 10, 10);
    panouMutare->setSpacing(8);
    QLabel* explicatie = eticheta("Alege masa pe care muți comanda:", "setari-explicatie");
    explicatie->setWordWrap(true);
    panouMutare->addWidget(explicatie);
    listaMutare_ = new QWidget(mutare_);
    listaMutare_->setObjectName("mutare-tinte");
    auto* tinte = new QVBoxLayout(listaMutare_);
    tinte->setContentsMargins(0, 0, 0, 0);
    // Has to come after the layout of listaMutare_ is set. It also records the tables drawn, which
    // actualizeaza compares with the model's.
    construiesteMutare();
    panouMutare->addWidget(listaMutare_);
    QPushButton* renuntaMutare = buton("Renunță", "btn-renunta", "renunta-mutare", mutare_);
    connect(renuntaMutare, &QPushButton::clicked, this, [this] { model_->ascundeMutare(); });
    panouMutare->addWidget(renuntaMutare);
    coloana->addWidget(mutare_);

    actiuniSecundare_ = new QWidget;
    actiuniSecundare_->setObjectName("actiuni-secundare");
    setStil(actiuniSecundare_, "actiuni-secundare");
    // Two to a row, as wide as the panel allows.
    auto* secundare = new QGridLayout(actiuniSecundare_);
    secundare->setContentsMargins(0, 0, 0, 0);
    secundare->setSpacing(8);
    tiparesteNota_ =
        buton("Tipărește nota", "btn-secundar-nota", "tipareste-nota", actiuniSecundare_);
    mutaMasa_ = buton("Mută masa", "btn-secundar-nota", "muta-masa", actiuniSecundare_);
    imparteNota_ = buton("Împarte nota", "btn-secundar-nota", "imparte-nota", actiuniSecundare_);
    connect(tiparesteNota_, &QPushButton::clicked, this, [this] { model_->tiparesteNota(); });
    connect(mutaMasa_, &QPushButton::clicked, this, [this] { model_->arataMutare(); });
    mutaProduse_ = buton("Mută produse", "btn-secundar-nota", "muta-produse", actiuniSecundare_);
    connect(imparteNota_, &QPushButton::clicked, this, [this] { model_->arataImpartire(); });
    connect(mutaProduse_, &QPushButton::clicked, this, [this] { model_->arataMutareBucati(); });
    secundare->addWidget(tiparesteNota_, 0, 0);
    secundare->addWidget(mutaMasa_, 0, 1);
    secundare->addWidget(mutaProduse_, 1, 0);
    secundare->addWidget(imparteNota_, 1, 1);
    coloana->addWidget(actiuniSecundare_);

    bucatarie_ = buton({}, "btn-bucatarie", "bucatarie", panou);
    connect(bucatarie_, &QPushButton::clicked, this, [this] { model_->trimiteLaBucatarie(); });
    coloana->addWidget(bucatarie_);
    // Where this order's kitchen tickets are: one row per ticket still on its way.
    bonuri_ = eticheta({}, "setari-explicatie", panou);
    bonuri_->setObjectName("bonuri-comanda");
    bonuri_->setWordWrap(true);
    coloana->addWidget(bonuri_);

    optiuniPlata_ = new QWidget;
    optiuniPlata_->setObjectName("plata-optiuni");
    setStil(optiuniPlata_, "plata-optiuni");
    auto* plata = new QHBoxLayout(optiuniPlata_);
    plata->setContentsMargins(0, 0, 0, 0);
    plata->setSpacing(8);
    numerar_ = buton("Numerar", "btn-plata", "numerar", optiuniPlata_);
    card_ = buton("Card", "btn-plata", "card", optiuniPlata_);
    QPushButton* renuntaPlata =
        buton("Renunță", "btn-plata-renunta", "renunta-plata", optiuniPlata_);
    connect(numerar_, &QPushButton::clicked, this,
            [this] { model_->incaseaza(ModPlata::Numerar); });
    connect(card_, &QPushButton::clicked, this, [this] { model_->incaseaza(ModPlata::Card); });
    connect(renuntaPlata, &QPushButton::clicked, this, [this] { model_->ascundePlata(); });
    for (QPushButton* optiune : {numerar_, card_, renuntaPlata}) {
        plata->addWidget(optiune, 1);
    }
    coloana->addWidget(optiuniPlata_);

    // Asked when a receipt left the folder before its order was closed.
    intrebareBon_ = new QWidget;
    intrebareBon_->setObjectName("intrebare-bon");
    auto* intrebare = new QVBoxLayout(intrebareBon_);
    intrebare->setContentsMargins(0, 0, 0, 0);
    intrebare->setSpacing(8);
    QLabel* text = eticheta(kIntrebareBonTiparit, "setari-explicatie");
    text->setWordWrap(true);
    intrebare->addWidget(text);
    auto* raspunsuri = new QHBoxLayout;
    raspunsuri->setSpacing(8);
    bonTiparit_ = buton("Da", "btn-plata", "bon-tiparit", intrebareBon_);
    bonNetiparit_ = buton("Nu", "btn-plata", "bon-netiparit", intrebareBon_);
    connect(bonTiparit_, &QPushButton::clicked, this, [this] { model_->raspundeBon(true); });
    connect(bonNetiparit_, &QPushButton::clicked, this, [this] { model_->raspundeBon(false); });
    raspunsuri->addWidget(bonTiparit_, 1);
    raspunsuri->addWidget(bonNetiparit_, 1);
    intrebare->addLayout(raspunsuri);
    coloana->addWidget(intrebareBon_);

    incaseaza_ = buton("Încasează", "btn-incaseaza", "incaseaza", panou);
    // This tap takes no payment. It asks the model for the next step, and a payment method is sent
    // only by Numerar or Card above.
    connect(incaseaza_, &QPushButton::clicked, this, [this] { model_->arataPlata(); });
    coloana->addWidget(incaseaza_);
    return panou;
}

// Safe to repeat at any time, as it only copies the model's state onto the widgets. A new control
// belongs here as well as in its builder, or it will keep its first look when the model changes.
void EcranComandaView::actualizeaza() {
    actualizeazaCategorii();
    if (!produseConstruite_ || categorieAfisata_ != model_->categorieCurenta()) {
        actualizeazaProduse();
    }
    actualizeazaLinii();
    arataCifra(total_, qs(formatLei(model_->total())));
    eroare_->setText(qs(model_->eroare()));
    eroare_->setVisible(!model_->eroare().empty());
    using Panou = EcranComandaModel::Panou;
    const Panou panou = model_->panouDeschis();
    mutare_->setVisible(panou == Panou::Mutare);
    // The reason and note panels take the products' place, the split bill the bill's too. What
    // goes is hidden before what comes is shown: the row never holds both, so its minimum width
    // never widens the window for a moment (a window made wider stays wider).
    const bool imparte = panou == Panou::Impartire;
    const bool inLoculProduselor =
        panou == Panou::Anulare || panou == Panou::Nota || panou == Panou::MutareBucati || imparte;
    if (inLoculProduselor) {
        produse_->setVisible(false);
    }
    if (imparte) {
        panouNota_->setVisible(false);
    }
    anulare_->actualizeaza();
    notaLinie_->actualizeaza();
    mutareBucati_->actualizeaza();
    impartire_->actualizeaza();
    // Shown only after the panels have updated themselves. When a note closes, for instance, its
    // panel goes first and the products return here, so the two do not share the row.
    produse_->setVisible(!inLoculProduselor);
    panouNota_->setVisible(!imparte);
    actiuniSecundare_->setVisible(panou != Panou::Mutare && !inLoculProduselor);
    setActivEstompat(tiparesteNota_, model_->poateTipariNota());
    setActivEstompat(mutaMasa_, model_->poateMuta());
    setActivEstompat(imparteNota_, model_->poateImparti());
    setActivEstompat(mutaProduse_, model_->poateMutaBucati());
    // Compares whole rows, so a renamed table or one taken since the last drawing rebuilds the
    // targets, while an unchanged list keeps its buttons and scroll position.
    if (model_->meseLibere() != libereAfisate_) {
        construiesteMutare();
    }
    bucatarie_->setText(qs(model_->etichetaBucatarie()));
    bucatarie_->setEnabled(model_->poateTrimite());
    QStringList stariBonuri;
    for (const std::string& rand : model_->stareBonuri()) {
        stariBonuri << qs(rand);
    }
    bonuri_->setText(stariBonuri.join('\n'));
    bonuri_->setVisible(!stariBonuri.isEmpty());
    optiuniPlata_->setVisible(panou == Panou::OptiuniPlata);
    numerar_->setEnabled(model_->poateAlegePlata());
    card_->setEnabled(model_->poateAlegePlata());
    intrebareBon_->setVisible(model_->intrebareBonVizibila());
    bonTiparit_->setEnabled(model_->poateRaspundeBon());
    bonNetiparit_->setEnabled(model_->poateRaspundeBon());
    // The payment choices and the receipt question each stand in this button's place, so either of
    // them hides it; being unable to cash, as with an empty order, only disables it.
    incaseaza_->setVisible(panou != Panou::OptiuniPlata && !model_->intrebareBonVizibila());
    incaseaza_->setEnabled(model_->poateIncasa());
}

void EcranComandaView::actualizeazaCategorii() {
    for (auto& [id, buton] : categorii_) {
        // The current category is optional: when none is chosen it equals no id, and every button
        // loses the active style.
        comutaStil(buton, "categorie-activa", model_->categorieCurenta() == id);
    }
}

void EcranComandaView::actualizeazaProduse() {
    produseConstruite_ = true;
    categorieAfisata_ = model_->categorieCurenta();
    grilaProduse_->goleste();
    for (const RandProdus& produs : model_->produseAfisate()) {
        auto* tigla = new QPushButton;
        tigla->setObjectName("produs-" + QString::number(produs.id));
        setStil(tigla, "produs");
        // The tile has no text of its own, as the name and price are labels laid over it, so its
        // accessible name must be given.
        tigla->setAccessibleName(qs(produs.nume));
        tigla->setMinimumHeight(92);
        auto* coloana = new QVBoxLayout(tigla);
        coloana->setContentsMargins(14, 16, 14, 16);
        coloana->setSpacing(8);
        // The calls inside the braces still mean the function eticheta, because the loop variable
        // of the same name comes into scope only in the body, where it is the label.
        for (QLabel* eticheta : {eticheta(qs(produs.nume), "produs-nume"),
                                 eticheta(qs(formatLei(produs.pret_bani)), "produs-pret")}) {
            eticheta->setWordWrap(true);
            lasaSaSeIngusteze(eticheta);
            // The labels cover most of the tile. Letting the mouse through them makes a tap on the
            // name or price reach the button beneath.
            eticheta->setAttribute(Qt::WA_TransparentForMouseEvents);
            coloana->addWidget(eticheta);
        }
        coloana->addStretch(1);
        connect(tigla, &QPushButton::clicked, this,
                [this, produs] { model_->apasaProdus(produs); });
        grilaProduse_->addWidget(tigla);
    }
}

void EcranComandaView::peLinie(std::int64_t id,
                               void (EcranComandaModel::*fapta)(const LinieComanda&)) {
    // Finds the line by id in the model's present list. If it has gone since the row was drawn,
    // the tap does nothing.
    for (const LinieComanda& linie : model_->linii()) {
        if (linie.id == id) {
            (model_.get()->*fapta)(linie);
            // Leaving at once is required: the call may change or replace the list being walked,
            // and the loop's position in it would no longer be valid.
            return;
        }
    }
}

void EcranComandaView::actualizeazaLinii() {
    // Only what a row shows: a ticket printing changes a line's sent count, not its row.
    std::vector<RandAfisat> afisate;
    for (const LinieComanda& linie : model_->linii()) {
        afisate.emplace_back(linie.id, linie.cantitate, linie.nume_produs, linie.valoare(),
                             linie.nota);
    }
    // For example, a line going from 2 to 3 pieces differs and redraws the rows, while the same
    // line sent to the kitchen compares equal and keeps them. Anything new shown in a row must be
    // added to this key, or its change will not appear.
    if (liniiAfisate_ == afisate) {
        return;
    }
    liniiAfisate_ = std::move(afisate);
    while (QLayoutItem* item = randuriLinii_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A row may hold the sender of the tap being handled: it goes once that is done,
            // and leaves the list at once.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    if (model_->linii().empty()) {
        QLabel* gol = eticheta("Nicio comandă încă.", "nota-goala", linii_);
        gol->setObjectName("nota-goala");
        randuriLinii_->addWidget(gol);
    }
    for (const LinieComanda& linie : model_->linii()) {
        auto* rand = new QFrame(linii_);
        rand->setObjectName("linie-" + QString::number(linie.id));
        setStil(rand, "nota-linie");
        auto* celule = new QHBoxLayout(rand);
        celule->setContentsMargins(10, 8, 10, 8);
        celule->setSpacing(8);
        // Each row's buttons share the same object names; only the row's own name carries the line
        // id, so a search for one line's button has to start from its row.
        QPushButton* minus = buton("−", "btn-minus", "minus", rand);
        minus->setFixedSize(34, 34);
        // The line as the model holds it at the tap, with its latest sent count.
        connect(minus, &QPushButton::clicked, this,
                [this, id = linie.id] { peLinie(id, &EcranComandaModel::apasaMinus); });
        celule->addWidget(minus, 0, Qt::AlignVCenter);
        QLabel* cantitate = eticheta(QString::number(linie.cantitate) + "×", "linie-cant");
        cantitate->setMinimumWidth(30);
        celule->addWidget(cantitate);
        QLabel* nume = eticheta(qs(linie.nume_produs), "linie-nume");
        nume->setWordWrap(true);
        lasaSaSeIngusteze(nume);
        if (linie.nota.empty()) {
            celule->addWidget(nume, 1);
        } else {
            // The note under the name, as the kitchen ticket prints it.
            auto* numeSiNota = new QVBoxLayout;
            numeSiNota->setSpacing(2);
            numeSiNota->addWidget(nume);
            QLabel* nota = eticheta(qs(linie.nota), "setari-explicatie");
            nota->setObjectName("linie-nota");
            nota->setWordWrap(true);
            lasaSaSeIngusteze(nota);
            numeSiNota->addWidget(nota);
            // The labels of this inner layout become children of the row, so removing the row
            // takes the note with it.
            celule->addLayout(numeSiNota, 1);
        }
        // A small pencil, so the name keeps its room; its accessible name says what it does.
        QPushButton* notaButon = buton("✎", "btn-secundar-nota", "nota-linie", rand);
        notaButon->setFixedSize(34, 34);
        notaButon->setAccessibleName(qs("Notă pentru " + linie.nume_produs));
        connect(notaButon, &QPushButton::clicked, this,
                [this, id = linie.id] { peLinie(id, &EcranComandaModel::deschideNota); });
        celule->addWidget(notaButon, 0, Qt::AlignVCenter);
        celule->addWidget(eticheta(qs(formatLei(linie.valoare())), "linie-suma"));
        randuriLinii_->addWidget(rand);
    }
    // Keeps a short bill at the top. The stretch is a layout item without a widget, which the
    // clearing loop above removes along with the rows.
    randuriLinii_->addStretch(1);
}

}  // namespace velmora::ui
