/*
 * Draws the stations panel from its model and sends clicks and keystrokes back to it. The
 * constructor lays out the lasting parts and leaves three places to be filled later: the station
 * form, the rows and the box of the limit. At each notice from the model, `actualizeaza` compares
 * three versions and rebuilds only the parts whose version moved, so a list read again does not
 * wipe a half-typed form or limit.
 */
#include "ui/backoffice/panou_statii_view.h"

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

// Only a placeholder, shown while the field is empty; it never becomes the field's value.
constexpr char kExempluAdresa[] = "192.168.1.50:9100";

}  // namespace

// The widgets come first, then the callback, then the read, since a notice touches the message
// line and all three places.
PanouStatiiView::PanouStatiiView(Executor& executor, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouStatii>(executor)) {
    QVBoxLayout* coloana = coloanaPanou(this);
    QPushButton* adauga = randAdauga("+ Adaugă stație", coloana, this);
    connect(adauga, &QPushButton::clicked, this, [this] { model_->adauga(); });
    mesaj_ = liniaMesaj("mesaj", this);
    coloana->addWidget(mesaj_);
    locFormular_ = locFormular(coloana, this);
    faraStatii_ = explicatie(kFaraStatii, this);
    faraStatii_->setObjectName("fara-statii");
    // Hidden until a list has been read, so the panel does not claim there are no stations while
    // it does not know yet.
    faraStatii_->hide();
    coloana->addWidget(faraStatii_);
    coloana->addWidget(listaRanduri(this, &randuri_));
    coloana->addSpacing(16);
    // Only the place is made here, under the list; `construiesteTermen` fills it when the limit
    // arrives.
    locTermen_ = locFormular(coloana, this);
    coloana->addStretch(1);
    model_->setLaSchimbare([this] { actualizeaza(); });
    model_->incarca();
}

PanouStatiiView::~PanouStatiiView() = default;

// `versiuneLista_` starts at the largest value, so the first notice builds the list even if the
// model still counts from 0. The other two start at 0, the same as the model's limit version, so
// the limit's box waits for a real read.
void PanouStatiiView::actualizeaza() {
    if (deRedesenat(versiuneLista_, model_->versiuneLista())) {
        construiesteLista();
    }
    if (deRedesenat(versiuneFormular_, model_->versiuneFormular())) {
        construiesteFormular();
    }
    if (deRedesenat(versiuneTermen_, model_->versiuneTermen())) {
        construiesteTermen();
    }
    arataMesaj(mesaj_, model_->mesaj());
}

// Empties the place and stops there if no form is open, which is how a form disappears after it is
// closed. Typing goes to the model without a new version, so the fields are not rebuilt under the
// cursor.
void PanouStatiiView::construiesteFormular() {
    golesteLayout(locFormular_);
    const auto& formular = model_->formular();
    if (!formular) {
        return;
    }
    CutieFormular cutie = cutieFormular(qs(model_->titluFormular()), this);
    cutie.suport->setObjectName("formular-statie");
    auto* campuri = new QWidget(cutie.cutie);
    FluxLayout* flux = randCampuri(campuri);
    QLineEdit* nume = campText("camp-nume", qs(formular->nume), Tastatura::Text, campuri);
    nume->setPlaceholderText("Bar");
    flux->addWidget(campCuEticheta("Nume", nume, campuri));
    QLineEdit* adresa = campText("camp-adresa", qs(formular->adresa), Tastatura::Text, campuri);
    adresa->setPlaceholderText(kExempluAdresa);
    flux->addWidget(campCuEticheta("Adresă imprimantă (IP:port)", adresa, campuri));
    QLineEdit* rezerva =
        campText("camp-rezerva", qs(formular->adresaRezerva), Tastatura::Text, campuri);
    flux->addWidget(campCuEticheta("Adresă de rezervă (opțional)", rezerva, campuri));
    cutie.coloana->addWidget(campuri);
    const auto [salveaza, renunta] =
        butoaneFormular(cutie, "Salvează", "btn-salveaza", "btn-renunta");
    // Pairs each field with its name in the model, so the three are wired by the same loop.
    const std::pair<QLineEdit*, PanouStatii::Camp> legaturi[] = {
        {nume, PanouStatii::Camp::Nume},
        {adresa, PanouStatii::Camp::Adresa},
        {rezerva, PanouStatii::Camp::AdresaRezerva}};
    for (const auto& [camp, care] : legaturi) {
        // `care` is captured by value because the array is gone by the time the person types.
        connect(camp, &QLineEdit::textEdited, this,
                [this, care](const QString& text) { model_->seteaza(care, text.toStdString()); });
        enterApasa(camp, salveaza);
    }
    connect(salveaza, &QPushButton::clicked, this, [this] { model_->salveaza(); });
    connect(renunta, &QPushButton::clicked, this, [this] { model_->renunta(); });
    locFormular_->addWidget(cutie.suport);
    // The form is rebuilt only when its version moves, so the focus jumps to the name then and not
    // at each notice.
    nume->setFocus(Qt::OtherFocusReason);
}

// The rows' container and the "no stations" line take turns: exactly one of them is set visible,
// depending on whether the list is empty.
void PanouStatiiView::construiesteLista() {
    golesteLayout(randuri_);
    QWidget* lista = randuri_->parentWidget();
    lista->setVisible(!model_->statii().empty());
    faraStatii_->setVisible(model_->statii().empty());
    for (const RandStatie& statie : model_->statii()) {
        const QString sufix = QString::number(statie.id);
        const QString nume = qs(statie.nume);
        QHBoxLayout* celule = nullptr;
        QFrame* rand = randLista("rand-" + sufix, lista, &celule);
        rand->setAccessibleName(nume);
        QLabel* eticetaNume = eticheta(nume, "rand-nume", rand);
        lasaSaSeIngusteze(eticetaNume);
        // The stretch of 1 gives the name the spare width, which keeps the addresses and buttons
        // at the right end of the row.
        celule->addWidget(eticetaNume, 1);
        celule->addWidget(eticheta(qs(statie.adresa), "rand-detaliu", rand));
        celule->addWidget(eticheta(statie.adresa_rezerva.empty()
                                       ? QString("fără rezervă")
                                       : "rezervă " + qs(statie.adresa_rezerva),
                                   "rand-detaliu", rand));
        QPushButton* editeaza = buton("Editează", "btn-mic", "editeaza-" + sufix, rand);
        QPushButton* comuta = buton(statie.esteActiva() ? "Dezactivează" : "Activează",
                                    "btn-mic btn-mic-secundar", "comuta-" + sufix, rand);
        for (QPushButton* b : {editeaza, comuta}) {
            // The buttons read the same in each row, so a screen reader needs the station's name
            // to tell them apart.
            b->setAccessibleDescription(nume);
            celule->addWidget(b);
        }
        // The id is copied out because `statie` refers into the model's list, which a later read
        // may replace while the buttons still exist.
        const std::int64_t id = statie.id;
        connect(editeaza, &QPushButton::clicked, this, [this, id] { model_->editeaza(id); });
        connect(comuta, &QPushButton::clicked, this, [this, id] { model_->comuta(id); });
        // An inactive station keeps its row, since that row holds the button that turns it on
        // again.
        setInactiv(rand, !statie.esteActiva());
        randuri_->addWidget(rand);
    }
}

// Runs again for each limit read from the store, not for typing or for a save, neither of which
// moves the version.
void PanouStatiiView::construiesteTermen() {
    // A box of its own, styled as the forms are, since it is saved apart from the stations;
    // built once the limit is read, like a form, so it is laid out with the theme's sizes.
    golesteLayout(locTermen_);
    CutieFormular cutie = cutieFormular(kTitluTermen, this);
    cutie.suport->setObjectName("formular-termen");
    auto* campuri = new QWidget(cutie.cutie);
    FluxLayout* flux = randCampuri(campuri);
    // The text may be something other than a number, as the model passes on the stored value
    // unchanged; the check comes at saving.
    QLineEdit* termen = campText("camp-termen", qs(model_->termen()), Tastatura::Cifre, campuri);
    flux->addWidget(campCuEticheta(kEtichetaTermen, termen, campuri));
    cutie.coloana->addWidget(campuri);
    // One line: a wrapping label beside the wrapping fields would take their height.
    QLabel* explicatieTermen = eticheta(kExplicatieTermen, "setari-explicatie", cutie.cutie);
    explicatieTermen->setIndent(0);
    cutie.coloana->addWidget(explicatieTermen);
    auto* butoane = new QWidget(cutie.cutie);
    QHBoxLayout* rand = randButoaneFormular(butoane);
    QPushButton* salveaza = buton("Salvează", "btn-salveaza", "btn-termen", butoane);
    // The station form has a "Salvează" button too, so the description says that this one saves
    // the limit.
    salveaza->setAccessibleDescription(kEtichetaTermen);
    rand->addWidget(salveaza);
    rand->addStretch(1);
    cutie.coloana->addWidget(butoane);
    locTermen_->addWidget(cutie.suport);
    // The model is kept up to date at each edit, because `salveazaTermen` reads the text from
    // there and not from the field.
    connect(termen, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_->seteazaTermen(text.toStdString()); });
    enterApasa(termen, salveaza);
    connect(salveaza, &QPushButton::clicked, this, [this] { model_->salveazaTermen(); });
}

}  // namespace velmora::ui
