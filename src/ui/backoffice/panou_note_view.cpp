/*
 * Shows the kitchen notes grouped under category headings, with a filter above them and a form for
 * adding, changing or removing one. User actions go to the PanouNote model, whose change callback
 * runs actualizeaza(), and that redraws from the model. List and form are redrawn when their
 * version moves, and the list also when the filter differs from the one last drawn. The filter and
 * the form's category box share the same helpers, which carry "no category" as an entry without
 * data.
 */
#include "ui/backoffice/panou_note_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/backoffice/formular_catalog.h"
#include "ui/shell/cadru_panou_view.h"
#include "ui/shell/flux_layout_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

// A category's id as a choice list keeps it; none for "no category".
QVariant valoare(std::optional<std::int64_t> categorie) {
    // The cast is needed because std::int64_t is `long` on some platforms, for which QVariant has
    // no constructor of its own. Using one type for storing and for searching also lets findData()
    // match.
    return categorie ? QVariant(static_cast<qlonglong>(*categorie)) : QVariant();
}

// The reverse of valoare(): the first entry was added without data, so it reads back as no
// category, as does a box with nothing selected.
std::optional<std::int64_t> categoriaAleasa(const QComboBox* lista) {
    const QVariant data = lista->currentData();
    return data.isValid() ? std::optional<std::int64_t>(data.toLongLong()) : std::nullopt;
}

// The categories offered, after `primul` (a choice with no category).
void umpleCategorii(QComboBox* lista, const std::vector<RandCategorie>& categorii,
                    const QString& primul, std::optional<std::int64_t> aleasa) {
    lista->clear();
    lista->addItem(primul);
    for (const RandCategorie& categorie : categorii) {
        lista->addItem(qs(categorie.nume), valoare(categorie.id));
    }
    // findData() returns -1 for an id that is not offered, and the max() below turns that into 0.
    // If category 7 is asked for but missing, the box falls back to its first entry instead of
    // showing blank.
    const int index = aleasa ? lista->findData(valoare(aleasa)) : 0;
    lista->setCurrentIndex(std::max(index, 0));
}

}  // namespace

PanouNoteView::PanouNoteView(Executor& executor, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouNote>(executor)) {
    QVBoxLayout* coloana = coloanaPanou(this);
    QPushButton* adauga = randAdauga("+ Adaugă notă", coloana, this);
    connect(adauga, &QPushButton::clicked, this, [this] { model_->adauga(); });
    auto* filtre = new QWidget(this);
    FluxLayout* flux = randCampuri(filtre);
    filtre->setContentsMargins(0, 0, 0, 14);
    filtru_ = new QComboBox(filtre);
    filtru_->setObjectName("alege-filtru");
    filtru_->setMinimumWidth(260);
    flux->addWidget(campCuEticheta("Arată categoria", filtru_, filtre));
    coloana->addWidget(filtre);
    // activated is sent only when the user picks an entry, so refilling the box in umpleFiltrul()
    // does not call filtreaza() and start another redraw.
    connect(filtru_, &QComboBox::activated, this,
            [this](int) { model_->filtreaza(categoriaAleasa(filtru_)); });
    mesaj_ = liniaMesaj("mesaj", this);
    coloana->addWidget(mesaj_);
    locFormular_ = locFormular(coloana, this);
    faraNote_ = explicatie({}, this);
    faraNote_->setObjectName("fara-note");
    // Hidden until construiesteLista() knows the list, so that "no notes" is not claimed while the
    // first load is still under way.
    faraNote_->hide();
    coloana->addWidget(faraNote_);
    coloana->addWidget(listaRanduri(this, &randuri_));
    coloana->addStretch(1);
    // The callback uses the widgets created above, so it is set after them; the load comes last,
    // so that its outcome finds the callback in place.
    model_->setLaSchimbare([this] { actualizeaza(); });
    model_->incarca();
}

PanouNoteView::~PanouNoteView() = default;

void PanouNoteView::actualizeaza() {
    // Kept in a variable because two steps depend on it: refilling the filter's categories and
    // redrawing the rows.
    const bool listaNoua = deRedesenat(versiuneLista_, model_->versiuneLista());
    if (listaNoua) {
        umpleFiltrul();
    }
    // Choosing a filter reads nothing, so the list's version cannot tell of it; the filter last
    // drawn is remembered and compared instead. Messages and form changes alone therefore leave
    // the rows untouched.
    if (listaNoua || filtruDesenat_ != model_->filtru()) {
        filtruDesenat_ = model_->filtru();
        construiesteLista();
    }
    if (deRedesenat(versiuneFormular_, model_->versiuneFormular())) {
        construiesteFormular();
    }
    arataMesaj(mesaj_, model_->mesaj());
}

void PanouNoteView::umpleFiltrul() {
    // The model's filter is passed back in because refilling clears the box and its selection with
    // it.
    umpleCategorii(filtru_, model_->categoriiDeAles(), kToateCategoriile, model_->filtru());
}

void PanouNoteView::construiesteFormular() {
    golesteLayout(locFormular_);
    const auto& formular = model_->formular();
    // A closed form leaves the slot empty, the old form having been taken out just above.
    if (!formular) {
        return;
    }
    CutieFormular cutie = cutieFormular(qs(model_->titluFormular()), this);
    cutie.suport->setObjectName("formular-nota");
    auto* campuri = new QWidget(cutie.cutie);
    FluxLayout* flux = randCampuri(campuri);
    auto* categorie = new QComboBox(campuri);
    categorie->setObjectName("camp-categorie");
    categorie->setMinimumWidth(220);
    umpleCategorii(categorie, model_->categoriiDeAles(), kAlege, formular->categorie);
    // A disabled entry can still be set as current by code, so it shows while no category is
    // chosen, but the user cannot pick it: once a category is set, the form cannot go back to
    // none. The cast is checked because only the box's standard model has items to disable.
    if (auto* items = qobject_cast<QStandardItemModel*>(categorie->model())) {
        items->item(0)->setEnabled(false);  // "alege…" shows, but is not a category
    }
    flux->addWidget(campCuEticheta("Categorie", categorie, campuri));
    QLineEdit* text = campText("camp-text", qs(formular->text), Tastatura::Text, campuri);
    text->setPlaceholderText("fără ceapă");
    text->setMinimumWidth(320);
    flux->addWidget(campCuEticheta("Text", text, campuri));
    QLineEdit* pozitie = campText("camp-pozitie", qs(formular->pozitie), Tastatura::Cifre, campuri);
    flux->addWidget(campCuEticheta("Poziție", pozitie, campuri));
    cutie.coloana->addWidget(campuri);
    const auto [salveaza, renunta] =
        butoaneFormular(cutie, "Salvează", "btn-salveaza", "btn-renunta");
    // Only a saved note has an id, and sterge() does nothing without one, so a new note gets no
    // such button.
    if (formular->id) {
        // Beside the form's own buttons, apart from them: a removal is not undone.
        QPushButton* sterge = buton("Șterge", "btn-renunta", "btn-sterge", cutie.cutie);
        // The button row is reached through the save button's parent, which places the removal in
        // the same row, after the buttons already there.
        salveaza->parentWidget()->layout()->addWidget(sterge);
        connect(sterge, &QPushButton::clicked, this, [this] { model_->sterge(); });
    }
    // The box is a local pointer, so it is captured by value. The handler reads the id from the
    // entry's data and not from the index, which counts the "alege…" entry too.
    connect(categorie, &QComboBox::activated, this,
            [this, categorie](int) { model_->seteazaCategorie(categoriaAleasa(categorie)); });
    connect(text, &QLineEdit::textEdited, this,
            [this](const QString& valoare) { model_->seteazaText(valoare.toStdString()); });
    connect(pozitie, &QLineEdit::textEdited, this,
            [this](const QString& valoare) { model_->seteazaPozitie(valoare.toStdString()); });
    enterApasa(text, salveaza);
    enterApasa(pozitie, salveaza);
    connect(salveaza, &QPushButton::clicked, this, [this] { model_->salveaza(); });
    connect(renunta, &QPushButton::clicked, this, [this] { model_->renunta(); });
    // The focus goes to the first thing still to be filled in: the text when a category is already
    // set, as when adding under a filter, otherwise the category box.
    locFormular_->addWidget(cutie.suport);
    (formular->categorie ? static_cast<QWidget*>(text) : categorie)->setFocus(Qt::OtherFocusReason);
}

void PanouNoteView::construiesteLista() {
    golesteLayout(randuri_);
    QWidget* lista = randuri_->parentWidget();
    const std::vector<PanouNote::Grup> grupuri = model_->grupuri();
    // The list and the "no notes" text take turns: exactly one of them is set visible. The text
    // tells an empty category from having no notes at all.
    lista->setVisible(!grupuri.empty());
    faraNote_->setVisible(grupuri.empty());
    faraNote_->setText(model_->filtru() ? QString("Nicio notă pentru această categorie.")
                                        : QString(kFaraNote));
    // Headings and rows go into one flat layout, so the order of adding is what keeps a note under
    // its category.
    for (const PanouNote::Grup& grup : grupuri) {
        QLabel* antet = eticheta(qs(grup.categorie.nume), "rapoarte-subtitlu", lista);
        antet->setObjectName("grup-" + QString::number(grup.categorie.id));
        setMajuscule(antet);
        randuri_->addWidget(antet);
        for (const RandNotaPredefinita& nota : grup.note) {
            QHBoxLayout* celule = nullptr;
            const auto [rand, editeaza] =
                randCuPozitie(nota.id, qs(nota.text), nota.pozitie, lista, &celule);
            // `grupuri` is a local copy that ends with this method, so the click handler keeps the
            // id and no reference to the note.
            const std::int64_t id = nota.id;
            connect(editeaza, &QPushButton::clicked, this, [this, id] { model_->editeaza(id); });
            randuri_->addWidget(rand);
        }
    }
}

}  // namespace velmora::ui
