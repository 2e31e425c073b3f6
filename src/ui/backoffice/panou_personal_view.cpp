/*
 * Draws the staff list, the person form, the login settings and the form that turns login off,
 * each in its own slot of one column. User input goes to the model, whose change callback runs
 * actualizeaza; that compares the version of each part with the one last drawn and rebuilds only
 * what moved. The settings also depend on whether there is staff, so a redrawn list forces them to
 * be redrawn too. A change of login is passed on to the rest of the program through the signal of
 * SesiuneView.
 */
#include "ui/backoffice/panou_personal_view.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "domain/personal/texte_personal.h"
#include "ui/shell/cadru_panou_view.h"
#include "ui/shell/flux_layout_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/sesiune_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr char kPrimaPersoana[] =
    "Prima persoană trebuie să fie administrator. După salvare, fiecare terminal cere PIN-ul.";
constexpr char kPinNou[] = "PIN nou (gol: rămâne cel vechi)";
constexpr char kOprireExplicatie[] =
    "Fără autentificare, orice terminal lucrează fără PIN. Confirmă cu PIN-ul unui administrator.";

// A PIN field: digits only, at most eight, never shown.
QLineEdit* campPin(const QString& nume, QWidget* parinte) {
    QLineEdit* camp = campText(nume, {}, Tastatura::Cifre, parinte);
    camp->setEchoMode(QLineEdit::Password);
    camp->setMaxLength(8);
    // The pattern also accepts empty and short texts, because a PIN passes through them while it
    // is typed. Whether the finished PIN is valid is decided on saving. The field owns the
    // validator, so both go together.
    camp->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,8}"), camp));
    return camp;
}

}  // namespace

PanouPersonalView::PanouPersonalView(Executor& executor, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouPersonal>(executor)) {
    QVBoxLayout* coloana = coloanaPanou(this);
    QPushButton* adauga = randAdauga("+ Adaugă persoană", coloana, this);
    connect(adauga, &QPushButton::clicked, this, [this] { model_->adauga(); });
    mesaj_ = liniaMesaj("mesaj", this);
    coloana->addWidget(mesaj_);
    locFormular_ = locFormular(coloana, this);
    coloana->addWidget(listaRanduri(this, &randuri_));
    locSetari_ = locFormular(coloana, this);
    locOprire_ = locFormular(coloana, this);
    coloana->addStretch(1);
    // Both callbacks are set before incarca, so the first results find them in place. This one
    // captures nothing of the panel and only raises the shared signal.
    model_->setLaAutentificare([] { emit SesiuneView::instanta().autentificareSchimbata(); });
    model_->setLaSchimbare([this] { actualizeaza(); });
    model_->incarca();
}

PanouPersonalView::~PanouPersonalView() = default;

void PanouPersonalView::actualizeaza() {
    // The list comes first because it resets the drawn settings version, and the settings check
    // further down must see that in the same pass.
    if (deRedesenat(versiuneLista_, model_->versiuneLista())) {
        construiesteLista();
        versiuneSetari_ = ~std::uint64_t{0};  // "Pornește" is offered only once there is staff
    }
    if (deRedesenat(versiuneFormular_, model_->versiuneFormular())) {
        construiesteFormular();
    }
    if (deRedesenat(versiuneSetari_, model_->versiuneSetari())) {
        construiesteSetari();
    }
    if (deRedesenat(versiuneOprire_, model_->versiuneOprire())) {
        construiesteOprire();
    }
    arataMesaj(mesaj_, model_->mesaj());
}

void PanouPersonalView::construiesteFormular() {
    golesteLayout(locFormular_);
    const auto& formular = model_->formular();
    if (!formular) {
        return;
    }
    // The title is taken when the form is built, so it keeps the name the person had then while a
    // new one is typed.
    CutieFormular cutie = cutieFormular(qs(model_->titluFormular()), this);
    cutie.suport->setObjectName("formular-persoana");
    if (model_->primaPersoana()) {
        QLabel* text = explicatie(kPrimaPersoana, cutie.cutie);
        text->setObjectName("explicatie-prima");
        cutie.coloana->addWidget(text);
    }
    auto* campuri = new QWidget(cutie.cutie);
    FluxLayout* flux = randCampuri(campuri);
    QLineEdit* nume = campText("camp-nume", qs(formular->nume), Tastatura::Text, campuri);
    flux->addWidget(campCuEticheta("Nume", nume, campuri));
    auto* rolul = new QComboBox(campuri);
    rolul->setObjectName("camp-rol");
    rolul->setMinimumWidth(220);
    // Each entry shows the role's name and carries its code as data. The model gets the code, so
    // the shown names can change without touching what is stored.
    for (const char* cod : {rol::kOspatar, rol::kSefSala, rol::kAdministrator}) {
        rolul->addItem(qs(numeRol(cod)), QString(cod));
    }
    // Chosen before the signal is connected below, so filling in the form doesn't count as an
    // edit. A role that isn't among the entries gives index -1, which leaves the box with nothing
    // selected.
    rolul->setCurrentIndex(rolul->findData(qs(formular->rol)));
    // For the first person the box shows the fixed role but can't be changed, in step with
    // seteazaRol, which ignores changes then.
    rolul->setEnabled(!model_->primaPersoana());
    flux->addWidget(campCuEticheta("Rol", rolul, campuri));
    // The field starts empty even for an existing person, and the label tells that leaving it so
    // keeps the old PIN.
    QLineEdit* pin = campPin("camp-pin", campuri);
    flux->addWidget(campCuEticheta(formular->id ? kPinNou : "PIN (4–8 cifre)", pin, campuri));
    cutie.coloana->addWidget(campuri);
    const auto [salveaza, renunta] =
        butoaneFormular(cutie, "Salvează", "btn-salveaza", "btn-renunta");
    connect(nume, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_->seteazaNume(text.toStdString()); });
    // The signal brings only the position in the box, so the handler looks up the role code stored
    // with the current entry.
    connect(rolul, &QComboBox::currentIndexChanged, this, [this, rolul](int) {
        model_->seteazaRol(rolul->currentData().toString().toStdString());
    });
    connect(pin, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_->seteazaPin(text.toStdString()); });
    enterApasa(nume, salveaza);
    enterApasa(pin, salveaza);
    connect(salveaza, &QPushButton::clicked, this, [this] { model_->salveaza(); });
    connect(renunta, &QPushButton::clicked, this, [this] { model_->renunta(); });
    locFormular_->addWidget(cutie.suport);
    // Focus is given last, once the box is in the panel, so the user can type the name at once.
    nume->setFocus(Qt::OtherFocusReason);
}

void PanouPersonalView::construiesteLista() {
    golesteLayout(randuri_);
    QWidget* lista = randuri_->parentWidget();
    // One time serves the whole pass, so all rows are judged against the same moment. The format
    // must match that of blocat_pana, because textBlocat compares the two as text.
    const std::string acum =
        QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
    for (const RandPersoana& persoana : model_->persoane()) {
        const QString sufix = QString::number(persoana.id);
        const QString nume = qs(persoana.nume);
        QHBoxLayout* celule = nullptr;
        QFrame* rand = randLista("rand-" + sufix, lista, &celule);
        rand->setAccessibleName(nume);
        QLabel* eticetaNume = eticheta(nume, "rand-nume", rand);
        lasaSaSeIngusteze(eticetaNume);
        celule->addWidget(eticetaNume, 1);
        // The lock note is worked out when the row is built, so it stays on screen until the list
        // is drawn again, even if the lock runs out meanwhile.
        const std::string blocat = PanouPersonal::textBlocat(persoana, acum);
        if (!blocat.empty()) {
            celule->addWidget(eticheta(qs(blocat), "rand-detaliu stoc-negativ", rand));
        }
        celule->addWidget(eticheta(qs(numeRol(persoana.rol)), "rand-detaliu", rand));
        QPushButton* editeaza = buton("Editează", "btn-mic", "editeaza-" + sufix, rand);
        // The label names what a click will do, not the present state: an active person gets
        // "Dezactivează".
        QPushButton* comuta = buton(persoana.esteActiv() ? "Dezactivează" : "Activează",
                                    "btn-mic btn-mic-secundar", "comuta-" + sufix, rand);
        for (QPushButton* b : {editeaza, comuta}) {
            b->setAccessibleDescription(nume);
            celule->addWidget(b);
        }
        // A copy of the id goes into the handlers, since the row they came from belongs to a list
        // that can be replaced.
        const std::int64_t id = persoana.id;
        connect(editeaza, &QPushButton::clicked, this, [this, id] { model_->editeaza(id); });
        connect(comuta, &QPushButton::clicked, this, [this, id] { model_->comuta(id); });
        setInactiv(rand, !persoana.esteActiv());
        randuri_->addWidget(rand);
    }
}

void PanouPersonalView::construiesteSetari() {
    golesteLayout(locSetari_);
    // While login is off, the idle time has no field here and the only thing offered is the start
    // button. An empty staff list leaves the slot empty, since nobody could then log in.
    if (!model_->autentificareActiva()) {
        if (!model_->persoane().empty()) {
            QPushButton* porneste =
                buton("Pornește autentificarea", "btn-mic", "btn-pornire", this);
            connect(porneste, &QPushButton::clicked, this, [this] { model_->pornire(); });
            locSetari_->addWidget(porneste, 0, Qt::AlignLeft);
        }
        return;
    }
    auto* campuri = new QWidget(this);
    auto* rand = new QHBoxLayout(campuri);
    rand->setContentsMargins(0, 16, 0, 0);
    // The field starts from the model's text, which is the stored value after a read or what the
    // user typed since. A redraw caused by a list change therefore keeps unsaved typing.
    QLineEdit* secunde =
        campText("camp-inactivitate", qs(model_->inactivitate()), Tastatura::Cifre, campuri);
    rand->addWidget(
        campCuEticheta("PIN după (secunde fără atingere, 0 = niciodată)", secunde, campuri));
    QPushButton* salveaza = buton("Salvează", "btn-mic", "btn-inactivitate", campuri);
    rand->addWidget(salveaza, 0, Qt::AlignBottom);
    rand->addStretch(1);
    QPushButton* opreste =
        buton("Oprește autentificarea", "btn-mic btn-mic-secundar", "btn-oprire", campuri);
    rand->addWidget(opreste, 0, Qt::AlignBottom);
    connect(secunde, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_->seteazaInactivitate(text.toStdString()); });
    enterApasa(secunde, salveaza);
    connect(salveaza, &QPushButton::clicked, this, [this] { model_->salveazaInactivitate(); });
    // This asks the model only to open the confirmation form, which is drawn in the slot below the
    // settings.
    connect(opreste, &QPushButton::clicked, this, [this] { model_->oprire(); });
    locSetari_->addWidget(campuri);
}

void PanouPersonalView::construiesteOprire() {
    golesteLayout(locOprire_);
    const auto& formular = model_->formularOprire();
    if (!formular) {
        return;
    }
    CutieFormular cutie = cutieFormular("Oprește autentificarea", this);
    cutie.suport->setObjectName("formular-oprire");
    cutie.coloana->addWidget(explicatie(kOprireExplicatie, cutie.cutie));
    auto* campuri = new QWidget(cutie.cutie);
    FluxLayout* flux = randCampuri(campuri);
    // There is one button per active administrator, so the person confirming is picked from the
    // list and not typed.
    for (const RandPersoana& admin : model_->administratori()) {
        QPushButton* alege =
            buton({}, "btn-mic btn-mic-secundar", "admin-" + QString::number(admin.id), campuri);
        setNume(alege, qs(admin.nume));
        // The chosen id is optional, and an empty one equals no id, so no button is marked until a
        // choice is made. With administrators 3 and 8 and 8 chosen, only the second is marked.
        comutaStil(alege, "pin-aleasa", formular->administrator == admin.id);
        // The choice goes to the model, which announces it; the rebuilt form then shows the new
        // mark.
        connect(alege, &QPushButton::clicked, this,
                [this, id = admin.id] { model_->alegeAdministrator(id); });
        flux->addWidget(alege);
    }
    QLineEdit* pin = campPin("camp-pin-oprire", campuri);
    flux->addWidget(campCuEticheta("PIN", pin, campuri));
    cutie.coloana->addWidget(campuri);
    const auto [confirma, renunta] =
        butoaneFormular(cutie, "Oprește", "btn-confirma-oprire", "btn-renunta-oprire");
    connect(pin, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_->seteazaPinOprire(text.toStdString()); });
    // Enter in the PIN field works as a press of the confirm button, so both take the same path
    // through confirmaOprirea.
    enterApasa(pin, confirma);
    connect(confirma, &QPushButton::clicked, this, [this] { model_->confirmaOprirea(); });
    connect(renunta, &QPushButton::clicked, this, [this] { model_->renuntaOprire(); });
    locOprire_->addWidget(cutie.suport);
}

}  // namespace velmora::ui
