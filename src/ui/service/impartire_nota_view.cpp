/*
 * Draws the split-bill panel: a bar with the total, the three mode tabs and the button that
 * leaves, then one view per mode, then a footer with the error and the receipt question. It keeps
 * no state of the division itself. Taps go to the ImpartireNotaModel that the order screen's model
 * holds at that moment, and actualizeaza() copies that model's state back into the widgets. The
 * model can be absent, so handlers and refresh alike ask for it anew and do nothing with a null
 * one beyond hiding the panel.
 */
#include "ui/service/impartire_nota_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "text/formate.h"
#include "ui/service/impartire_egal_view.h"
#include "ui/service/impartire_produse_view.h"
#include "ui/service/impartire_suma_view.h"
#include "ui/service/piese_impartire_view.h"
#include "ui/shell/cifra_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

using Mod = ImpartireNotaModel::Mod;

// "În 3 părți egale": the tab says how many shares it holds.
QString textEgal(int parti) {
    return "În " + QString::number(parti) + " părți egale";
}

}  // namespace

// Keeps a reference to `ecran`, which must outlive this widget. bara(), the three mode views and
// subsol() fill the pointers that actualizeaza() uses without checking, so that call has to stay
// last.
ImpartireNotaView::ImpartireNotaView(EcranComandaModel& ecran, QWidget* parent)
    : QFrame(parent), ecran_(ecran) {
    setObjectName("impartire-panou");
    setStil(this, "panou-produse");
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(0);
    coloana->addWidget(bara());
    produse_ = new ImpartireProduseView(ecran_, this);
    egalView_ = new ImpartireEgalView(ecran_, this);
    sumaView_ = new ImpartireSumaView(ecran_, this);
    // The casts give the braced list a single element type. Each view gets stretch 1, but a hidden
    // widget takes no room in the layout, so the mode on show fills the height between bar and
    // footer.
    for (QWidget* mod : {static_cast<QWidget*>(produse_), static_cast<QWidget*>(egalView_),
                         static_cast<QWidget*>(sumaView_)}) {
        coloana->addWidget(mod, 1);
    }
    coloana->addWidget(subsol());
    actualizeaza();
}

QWidget* ImpartireNotaView::bara() {
    auto* bara = new QFrame(this);
    bara->setObjectName("impartire-bara");
    setStil(bara, "impartire-bara");
    auto* rand = new QHBoxLayout(bara);
    rand->setContentsMargins(16, 10, 16, 10);
    rand->setSpacing(14);
    rand->addWidget(titlu("Împarte nota", "impartire-titlu", bara));
    total_ = cifra("Total", "impartire-total", bara);
    total_->setObjectName("impartire-total");
    rand->addWidget(total_);
    rand->addStretch(1);
    auto* moduri = new QWidget(bara);
    moduri->setObjectName("impartire-moduri");
    setStil(moduri, "admin-taburi");
    auto* taburi = new QHBoxLayout(moduri);
    taburi->setContentsMargins(0, 0, 0, 0);
    taburi->setSpacing(8);
    peProduse_ = buton("Pe produse", {}, "mod-produse", moduri);
    // The number here is a placeholder until a model exists; actualizeaza() then writes the real
    // one, so four shares read "În 4 părți egale".
    egal_ = buton(textEgal(kMinParti), {}, "mod-egal", moduri);
    suma_ = buton("O sumă", {}, "mod-suma", moduri);
    // A new mode needs its pair here and in the same list in actualizeaza(), plus its own view and
    // switch case there.
    for (auto [tab, mod] : {std::pair{peProduse_, Mod::PeProduse}, std::pair{egal_, Mod::Egal},
                            std::pair{suma_, Mod::Suma}}) {
        tab->setCheckable(true);
        // `mod = mod` makes a plain copy, since C++17 does not let a lambda capture a structured
        // binding by name.
        laAlegere(tab, this, [this, mod = mod] {
            if (ImpartireNotaModel* model = ecran_.impartire()) {
                model->alegeMod(mod);
            }
        });
        taburi->addWidget(tab);
    }
    rand->addWidget(moduri);
    renunta_ = buton("Renunță", "btn-renunta", "renunta-impartire", bara);
    renunta_->setAccessibleDescription("Înapoi la notă; împărțirea rămâne");
    connect(renunta_, &QPushButton::clicked, this, [this] {
        if (ImpartireNotaModel* model = ecran_.impartire()) {
            model->renunta();  // the model may be gone when this returns
        }
    });
    rand->addWidget(renunta_);
    return bara;
}

QWidget* ImpartireNotaView::subsol() {
    auto* subsol = new QWidget(this);
    subsol->setObjectName("impartire-subsol");
    auto* coloana = new QVBoxLayout(subsol);
    coloana->setContentsMargins(16, 0, 16, 10);
    coloana->setSpacing(6);
    eroare_ = eticheta({}, "form-eroare", subsol);
    eroare_->setObjectName("impartire-eroare");
    eroare_->setWordWrap(true);
    coloana->addWidget(eroare_);
    // Asked when a receipt left the folder before what it lists was closed.
    intrebare_ = new QWidget(subsol);
    intrebare_->setObjectName("impartire-intrebare");
    auto* rand = new QHBoxLayout(intrebare_);
    rand->setContentsMargins(0, 0, 0, 0);
    rand->setSpacing(8);
    textIntrebare_ = eticheta({}, "subtitlu", intrebare_);
    textIntrebare_->setObjectName("impartire-intrebare-text");
    textIntrebare_->setWordWrap(true);
    rand->addWidget(textIntrebare_, 1);
    bonTiparit_ = buton("Da", "btn-plata", "impartire-bon-tiparit", intrebare_);
    bonNetiparit_ = buton("Nu", "btn-plata", "impartire-bon-netiparit", intrebare_);
    for (auto [raspuns, tiparit] :
         {std::pair{bonTiparit_, true}, std::pair{bonNetiparit_, false}}) {
        raspuns->setMinimumWidth(120);
        connect(raspuns, &QPushButton::clicked, this, [this, tiparit = tiparit] {
            if (ImpartireNotaModel* model = ecran_.impartire()) {
                model->raspundeBon(tiparit);
            }
        });
        rand->addWidget(raspuns);
    }
    coloana->addWidget(intrebare_);
    return subsol;
}

// Can be called again at any time: everything shown is recomputed from the model. With no model
// the panel is hidden and its widgets keep their old contents until a model is back.
void ImpartireNotaView::actualizeaza() {
    const ImpartireNotaModel* model = ecran_.impartire();
    setVisible(model != nullptr);
    if (model == nullptr) {
        return;
    }
    arataCifra(total_, qs(formatLei(model->total())));
    egal_->setText(textEgal(model->cote().numar()));
    for (auto [tab, mod] : {std::pair{peProduse_, Mod::PeProduse}, std::pair{egal_, Mod::Egal},
                            std::pair{suma_, Mod::Suma}}) {
        const bool ales = model->mod() == mod;
        // setChecked() emits toggled when the state changes; blocking signals keeps this refresh
        // from being heard as a choice of mode.
        const QSignalBlocker blocare(tab);
        tab->setChecked(ales);
        // The style is switched only when it differs from the wanted one, so a refresh that leaves
        // the mode alone does not restyle the tabs.
        if (areStil(tab, "tab-activ") != ales) {
            comutaStil(tab, "tab-activ", ales);
        }
        tab->setEnabled(model->poateAlegeMod(mod));
    }
    renunta_->setEnabled(model->poateRenunta());
    produse_->setVisible(model->mod() == Mod::PeProduse);
    egalView_->setVisible(model->mod() == Mod::Egal);
    sumaView_->setVisible(model->mod() == Mod::Suma);
    // Only the visible view is refreshed. The other two may hold old data, which is replaced here
    // once their mode is chosen.
    switch (model->mod()) {
        case Mod::PeProduse:
            produse_->actualizeaza(*model);
            break;
        case Mod::Egal:
            egalView_->actualizeaza(*model);
            break;
        case Mod::Suma:
            sumaView_->actualizeaza(*model);
            break;
    }
    eroare_->setText(qs(model->eroare()));
    eroare_->setVisible(!model->eroare().empty());
    // The question stays visible while its answer is carried out (RaspunsBon), but the buttons
    // work only in IntrebareBon, so a second tap cannot send another answer.
    intrebare_->setVisible(model->intrebareBonVizibila());
    textIntrebare_->setText(qs(model->intrebareBon()));
    bonTiparit_->setEnabled(model->poateRaspundeBon());
    bonNetiparit_->setEnabled(model->poateRaspundeBon());
}

}  // namespace velmora::ui
