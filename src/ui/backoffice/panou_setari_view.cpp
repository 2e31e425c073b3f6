/*
 * Builds the settings panel from three boxed sections, two switches and one save button, and ties
 * them to its model. Typing and toggling go straight into the model, and the buttons call it. The
 * model's change callback leads back to `actualizeaza`, which redraws the message and the test
 * buttons at each notice. Fields and switches are filled again only when the version of the stored
 * texts has moved, so a message or a running test ticket leaves half-typed text alone.
 */
#include "ui/backoffice/panou_setari_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "domain/setari.h"
#include "ui/shell/cadru_panou_view.h"
#include "ui/shell/flux_layout_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr int kLatimeAdresa = 320;
// Between the folder's field and the switch, as between a field and its section's buttons.
constexpr int kSpatiuComutator = 14;

}  // namespace

// The order matters: `actualizeaza` goes through the field, test button and switch arrays without
// checking for null, so all the sections and switches are built before the callback is set.
PanouSetariView::PanouSetariView(Executor& executor, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouSetari>(executor)) {
    QVBoxLayout* coloana = coloanaPanou(this);

    mesaj_ = liniaMesaj("mesaj", this);
    coloana->addWidget(mesaj_);

    coloana->addWidget(sectiune(
        "Imprimantă bucătărie",
        "Imprimantă termică de rețea (ESC/POS). Adresa e IP-ul imprimantei și portul — aproape "
        "toate modelele folosesc portul 9100.",
        "Adresă (IP:port)", "192.168.1.50:9100", PanouSetari::ImprimantaBucatarie,
        "test-bucatarie"));
    coloana->addWidget(sectiune("Imprimantă note de plată (opțional)",
                                "Imprimanta de la bar/casă pentru nota informativă dată "
                                "clientului. Dacă lipsește, notele ies pe imprimanta de bucătărie.",
                                "Adresă (IP:port)", "192.168.1.51:9100",
                                PanouSetari::ImprimantaNote, "test-note"));
    // `sectiune` sets this to the column of the fiscal box, so the switches land inside that box.
    // The empty test name gives this section no test button; `teste_` has room for indexes 0 and 1
    // only, the two printers, while `FolderBonFiscal` is 2.
    QVBoxLayout* fiscal = nullptr;
    coloana->addWidget(sectiune(
        "Casă de marcat (bon fiscal)",
        "La încasare, aplicația scrie un fișier-bon în folderul de mai jos, de unde îl preia "
        "conectorul casei de marcat (serviciul producătorului AMEF, ex. Datecs). Lasă gol dacă "
        "nu e configurat încă — încasarea merge și fără.",
        "Folder bonuri fiscale", "C:\\FiscalNet\\In", PanouSetari::FolderBonFiscal, {}, &fiscal));
    adaugaComutator(fiscal, PanouSetari::PlataMixta);
    adaugaComutator(fiscal, PanouSetari::SesiuniCasa);

    auto* butoane = new QWidget(this);
    QHBoxLayout* rand = randButoaneFormular(butoane);
    QPushButton* salveaza =
        buton("Salvează toate setările", "btn-salveaza", "btn-salveaza", butoane);
    rand->addWidget(salveaza);
    rand->addStretch(1);
    coloana->addWidget(butoane);
    coloana->addStretch(1);
    // One button saves everything: the model already holds each edit, so nothing is collected from
    // the widgets here.
    connect(salveaza, &QPushButton::clicked, this, [this] { model_->salveaza(); });

    // Set before the first read is asked for, so that its result finds a listener.
    model_->setLaSchimbare([this] { actualizeaza(); });
    model_->incarca();
}

PanouSetariView::~PanouSetariView() = default;

// Builds one box: explanation, labelled field, then a test button if `test` names one. `camp` is
// at once the index of the key, of the stored widget and of the text in the model, so the order of
// `kCheiSetari` has to match the `Camp` enum.
QFrame* PanouSetariView::sectiune(const QString& titluSectiune, const QString& textExplicatie,
                                  const QString& textEticheta, const QString& placeholder,
                                  PanouSetari::Camp camp, const QString& test,
                                  QVBoxLayout** coloanaCutie) {
    CutieFormular cutie = cutieFormular(titluSectiune, this);
    // The explanation wraps at its maximum width; beside a stretch its height is measured at
    // that width rather than at the whole box's.
    auto* randText = new QHBoxLayout;
    randText->addWidget(explicatie(textExplicatie, cutie.cutie), 1);
    randText->addStretch(0);
    cutie.coloana->addLayout(randText);

    auto* campuri = new QWidget(cutie.cutie);
    FluxLayout* flux = randCampuri(campuri);
    // Starts empty; the stored text arrives through `actualizeaza` after the read.
    QLineEdit* linie = campText(QString("camp-") + kCheiSetari[camp], {}, Tastatura::Text, campuri);
    linie->setPlaceholderText(placeholder);
    linie->setMinimumWidth(kLatimeAdresa);
    flux->addWidget(campCuEticheta(textEticheta, linie, campuri));
    cutie.coloana->addWidget(campuri);
    campuri_[camp] = linie;
    // `textEdited` fires for the person's typing but not for `setText`, so filling the field from
    // the store does not echo back into the model.
    connect(linie, &QLineEdit::textEdited, this, [this, camp](const QString& valoare) {
        model_->seteazaText(camp, valoare.toStdString());
    });

    if (!test.isEmpty()) {
        auto* butoane = new QWidget(cutie.cutie);
        QHBoxLayout* rand = randButoaneFormular(butoane);
        QPushButton* testeaza = buton("Bon de test", "btn-renunta", test, butoane);
        rand->addWidget(testeaza);
        rand->addStretch(1);
        cutie.coloana->addWidget(butoane);
        teste_[camp] = testeaza;
        connect(testeaza, &QPushButton::clicked, this,
                [this, camp] { model_->trimiteBonDeTest(camp); });
    }
    // Null, the default, is for sections that add nothing under their field.
    if (coloanaCutie != nullptr) {
        *coloanaCutie = cutie.coloana;
    }
    return cutie.suport;
}

// `coloana` must already belong to a widget, because the switch and its explanation take that
// widget as their parent.
void PanouSetariView::adaugaComutator(QVBoxLayout* coloana, PanouSetari::Comutator comutator) {
    const ComutatorSetare& setare = PanouSetari::kComutatoare[comutator];
    QWidget* cutie = coloana->parentWidget();
    QCheckBox* caseta = new QCheckBox(QString::fromUtf8(setare.eticheta), cutie);
    caseta->setObjectName(QString("camp-") + setare.cheie);
    coloana->addSpacing(kSpatiuComutator);
    coloana->addWidget(caseta);
    auto* randText = new QHBoxLayout;
    randText->addWidget(explicatie(QString::fromUtf8(setare.explicatie), cutie), 1);
    randText->addStretch(0);
    coloana->addLayout(randText);
    comutatoare_[comutator] = caseta;
    // Unlike `textEdited`, `toggled` fires for `setChecked` too. Filling a switch that is off with
    // a stored "on" therefore writes true over true in the model; that setter sends no notice, so
    // no loop starts.
    connect(caseta, &QCheckBox::toggled, this,
            [this, comutator](bool pornit) { model_->seteazaComutator(comutator, pornit); });
}

void PanouSetariView::actualizeaza() {
    if (deRedesenat(versiuneTexte_, model_->versiuneTexte())) {
        for (std::size_t i = 0; i < campuri_.size(); ++i) {
            // `setText` moves the cursor to the end and drops the selection, another reason not to
            // do this at each notice.
            campuri_[i]->setText(
                QString::fromStdString(model_->text(static_cast<PanouSetari::Camp>(i))));
        }
        for (std::size_t i = 0; i < comutatoare_.size(); ++i) {
            comutatoare_[i]->setChecked(model_->pornit(static_cast<PanouSetari::Comutator>(i)));
        }
    }
    const QString eticheta = QString::fromStdString(model_->textButonTest());
    // Both buttons follow the one busy flag, so a ticket sent to either printer disables the two
    // of them until it is done.
    for (QPushButton* buton : teste_) {
        buton->setText(eticheta);
        buton->setEnabled(!model_->ocupat());
    }
    arataMesaj(mesaj_, model_->mesaj());
}

}  // namespace velmora::ui
