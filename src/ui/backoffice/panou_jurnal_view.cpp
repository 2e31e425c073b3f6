/*
 * Shows the audit log as filters, a list of events and a pager, all fed by the model. A change in
 * a filter or a click on the pager calls the model, which reads a page and announces the result;
 * the refresh then redraws what has changed. Choices and rows have separate versions, so turning a
 * page leaves the filter boxes alone. The model's filter decides what the boxes show after they
 * are rebuilt.
 */
#include "ui/backoffice/panou_jurnal_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/shell/cadru_panou_view.h"
#include "ui/shell/flux_layout_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr char kToti[] = "Toți";
constexpr char kToate[] = "Toate";
constexpr char kNiciunEveniment[] = "Niciun eveniment pentru filtrele alese.";

QComboBox* alegere(const QString& nume, QWidget* parinte) {
    auto* lista = new QComboBox(parinte);
    lista->setObjectName(nume);
    // Gives the box a usable width before its items have arrived.
    lista->setMinimumWidth(220);
    return lista;
}

}  // namespace

PanouJurnalView::PanouJurnalView(Executor& executor, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouJurnal>(executor)) {
    QVBoxLayout* coloana = coloanaPanou(this);
    auto* filtre = new QWidget(this);
    FluxLayout* flux = randCampuri(filtre);
    zi_ = campText("camp-zi", {}, Tastatura::Text, filtre);
    zi_->setPlaceholderText("AAAA-LL-ZZ");
    flux->addWidget(campCuEticheta("Ziua", zi_, filtre));
    persoana_ = alegere("alege-persoana", filtre);
    flux->addWidget(campCuEticheta("Persoana", persoana_, filtre));
    actiune_ = alegere("alege-actiune", filtre);
    flux->addWidget(campCuEticheta("Acțiunea", actiune_, filtre));
    coloana->addWidget(filtre);
    mesaj_ = liniaMesaj("mesaj", this);
    coloana->addWidget(mesaj_);
    // listaRanduri() returns the list widget and hands out its row layout through randuri_. Only
    // the layout is kept; construiesteLista() gets the widget back from it.
    coloana->addWidget(listaRanduri(this, &randuri_));

    auto* paginare = new QWidget(this);
    auto* rand = new QHBoxLayout(paginare);
    rand->setContentsMargins(0, 12, 0, 0);
    maiNoi_ = buton("← Mai noi", "btn-mic btn-mic-secundar", "mai-noi", paginare);
    pagina_ = eticheta({}, "rand-detaliu", paginare);
    pagina_->setObjectName("pagina");
    maiVechi_ = buton("Mai vechi →", "btn-mic btn-mic-secundar", "mai-vechi", paginare);
    rand->addWidget(maiNoi_);
    rand->addStretch(1);
    rand->addWidget(pagina_);
    rand->addStretch(1);
    rand->addWidget(maiVechi_);
    coloana->addWidget(paginare);
    coloana->addStretch(1);

    // This signal comes on Enter or when the field loses focus, so a half-typed date does not
    // start a reading at each key.
    connect(zi_, &QLineEdit::editingFinished, this,
            [this] { model_->seteazaZi(zi_->text().toStdString()); });
    // The activated signal is sent for a choice made by the user, not for an index set from code,
    // so restoring a selection does not start another reading. The first item carries no data, and
    // its invalid QVariant becomes nullopt, meaning no filter on the person.
    connect(persoana_, &QComboBox::activated, this, [this](int) {
        const QVariant id = persoana_->currentData();
        model_->alegePersoana(id.isValid() ? std::optional(id.toLongLong()) : std::nullopt);
    });
    connect(actiune_, &QComboBox::activated, this, [this](int) {
        const QVariant actiune = actiune_->currentData();
        model_->alegeActiune(actiune.isValid() ? std::optional(actiune.toString().toStdString())
                                               : std::nullopt);
    });
    connect(maiNoi_, &QPushButton::clicked, this, [this] { model_->maiNoi(); });
    connect(maiVechi_, &QPushButton::clicked, this, [this] { model_->maiVechi(); });
    // Registered before the loading starts, so that no announcement is missed. All the widgets
    // that the refresh touches have been created by now.
    model_->setLaSchimbare([this] { actualizeaza(); });
    model_->incarca();
}

PanouJurnalView::~PanouJurnalView() = default;

void PanouJurnalView::actualizeaza() {
    // The boxes are refilled only when people or actions have arrived; doing it at each
    // announcement would disturb a box that the user has open.
    if (deRedesenat(versiuneAlegeri_, model_->versiuneAlegeri())) {
        construiesteAlegeri();
    }
    if (deRedesenat(versiuneLista_, model_->versiuneLista())) {
        construiesteLista();
    }
    arataMesaj(mesaj_, model_->mesaj());
    // Set at every refresh because they depend on the page just read: "Mai noi" needs an earlier
    // page on the stack, and "Mai vechi" needs a next cursor.
    maiNoi_->setEnabled(model_->areMaiNoi());
    maiVechi_->setEnabled(model_->areMaiVechi());
    pagina_->setText("Pagina " + QString::number(model_->pagina()));
}

void PanouJurnalView::construiesteAlegeri() {
    // Clearing, filling and selecting would each send index signals; the blockers hold them back
    // until the method returns.
    const QSignalBlocker faraPersoana(persoana_);
    const QSignalBlocker faraActiune(actiune_);
    persoana_->clear();
    persoana_->addItem(kToti);
    for (const RandPersoana& persoana : model_->persoane()) {
        // The id is stored as qlonglong, the same type used in the search below, so findData()
        // compares like with like.
        persoana_->addItem(qs(persoana.nume), QVariant::fromValue<qlonglong>(persoana.id));
    }
    // Clearing the box lost its selection, so it is taken again from the model's filter. Without a
    // filter, the first item added stays current and shows everyone.
    if (model_->filtru().persoanaId) {
        persoana_->setCurrentIndex(
            persoana_->findData(QVariant::fromValue<qlonglong>(*model_->filtru().persoanaId)));
    }
    actiune_->clear();
    actiune_->addItem(kToate);
    for (const std::string& actiune : model_->actiuni()) {
        // The action is both the label and the data: the data is what goes into the filter, so the
        // first item, which has none, stays distinct from a real action.
        actiune_->addItem(qs(actiune), qs(actiune));
    }
    if (model_->filtru().actiune) {
        actiune_->setCurrentIndex(actiune_->findData(qs(*model_->filtru().actiune)));
    }
}

void PanouJurnalView::construiesteLista() {
    golesteLayout(randuri_);
    QWidget* lista = randuri_->parentWidget();
    // An empty page gets one line of text in the same layout, which the next rebuild removes like
    // any row.
    if (model_->randuri().empty()) {
        QLabel* gol = eticheta(kNiciunEveniment, "setari-explicatie", lista);
        gol->setObjectName("niciun-eveniment");
        randuri_->addWidget(gol);
        return;
    }
    for (const RandJurnal& eveniment : model_->randuri()) {
        QHBoxLayout* celule = nullptr;
        QFrame* rand =
            randLista("eveniment-" + QString::number(eveniment.secventa), lista, &celule);
        const QString ce = qs(PanouJurnal::textCe(eveniment));
        rand->setAccessibleName(ce);
        celule->addWidget(eticheta(qs(eveniment.moment), "rand-detaliu", rand));
        QLabel* eticetaCe = eticheta(ce, "rand-nume", rand);
        lasaSaSeIngusteze(eticetaCe);
        // With a stretch of 1, this cell takes the spare width of the row, which pushes the cells
        // after it to the right.
        celule->addWidget(eticetaCe, 1);
        // The reason is optional, and an event without one gets no cell for it, so rows may differ
        // in their number of cells.
        if (eveniment.motiv) {
            QLabel* motiv = eticheta(qs(*eveniment.motiv), "rand-detaliu", rand);
            lasaSaSeIngusteze(motiv);
            celule->addWidget(motiv);
        }
        celule->addWidget(eticheta(qs(PanouJurnal::textCine(eveniment)), "rand-detaliu", rand));
        celule->addWidget(eticheta(qs(eveniment.terminal), "rand-detaliu", rand));
        randuri_->addWidget(rand);
    }
}

}  // namespace velmora::ui
