/*
 * Draws a PanouCatalog with Qt widgets: clicks and edits call the model, the model's change
 * callback runs actualizeaza, and that rebuilds the form or the list only when its version has
 * moved. Field widgets are made from the configuration's fields and found again by key in
 * listeAlegere_ and blocuriCamp_. Those maps and mesajFormular_ point into the current form box,
 * so they are reset together whenever the box is replaced.
 */
#include "ui/backoffice/panou_catalog_view.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "ui/shell/cadru_panou_view.h"
#include "ui/shell/flux_layout_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr int kLatimeCamp = 220;

// The colour is also kept as a property, because alegeCuloare reads it back as the dialog's
// starting colour and a style sheet would have to be parsed for it.
void culoareButon(QPushButton* buton, const QString& culoare) {
    buton->setStyleSheet(QStringLiteral("background: %1;").arg(culoare));
    buton->setProperty("culoare", culoare);
}

}  // namespace

PanouCatalogView::PanouCatalogView(ConfiguratieCatalog configuratie, Executor& executor,
                                   QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouCatalog>(std::move(configuratie), executor)) {
    coloana_ = coloanaPanou(this);
    QPushButton* adauga = randAdauga(qs(model_->configuratie().textAdauga), coloana_, this);
    connect(adauga, &QPushButton::clicked, this, [this] { model_->adauga(); });

    mesajLista_ = liniaMesaj("mesaj-lista", this);
    coloana_->addWidget(mesajLista_);

    lista_ = listaRanduri(this, &randuri_);
    coloana_->addWidget(lista_);
    coloana_->addStretch(1);

    // actualizeaza uses mesajLista_, lista_ and randuri_, so the callback is set only once they
    // exist, and the load starts after it so that its result is drawn.
    model_->setLaSchimbare([this] { actualizeaza(); });
    model_->incarca();
}

PanouCatalogView::~PanouCatalogView() = default;

void PanouCatalogView::actualizeaza() {
    if (deRedesenat(versiuneFormular_, model_->versiuneFormular())) {
        construiesteFormular();
    }
    if (deRedesenat(versiuneLista_, model_->versiuneLista())) {
        construiesteLista();
        // The options may depend on the list, so the choice boxes of an open form are refilled in
        // place; rebuilding the form would lose the cursor and the focus. Visibility follows,
        // since a field marked doarCuAlegere appears when its options go from one to two.
        for (const Camp& camp : model_->configuratie().campuri) {
            if (auto gasit = listeAlegere_.find(camp.cheie); gasit != listeAlegere_.end()) {
                umpleOptiuni(gasit->second, camp);
            }
        }
        arataCampurile();
    }
    // Both labels get the same text, but at most one shows: the model wants an open form for one
    // and a closed form for the other.
    const QString mesaj = qs(model_->mesaj().value_or(""));
    mesajLista_->setText(mesaj);
    mesajLista_->setVisible(model_->mesajDeasupraListei());
    if (mesajFormular_ != nullptr) {
        mesajFormular_->setText(mesaj);
        mesajFormular_->setVisible(model_->mesajInFormular());
    }
}

void PanouCatalogView::construiesteFormular() {
    // The old box may hold the button whose click brought us here: let it finish first.
    if (formular_) {
        formular_->hide();
        formular_->deleteLater();
    }
    // These point into the old box, so they are cleared before the early return; otherwise the
    // next actualizeaza would reach widgets already deleted.
    mesajFormular_ = nullptr;
    listeAlegere_.clear();
    blocuriCamp_.clear();
    if (!model_->formularDeschis()) {
        return;
    }
    CutieFormular formular = cutieFormular(qs(model_->titluFormular()), this);
    QFrame* suport = formular.suport;
    QFrame* cutie = formular.cutie;
    QVBoxLayout* straturi = formular.coloana;
    formular_ = suport;
    cutie->setObjectName("formular");

    mesajFormular_ = liniaMesaj("mesaj-formular", cutie);
    straturi->addWidget(mesajFormular_);

    auto* campuri = new QWidget(cutie);
    FluxLayout* flux = randCampuri(campuri);
    QWidget* primul = nullptr;
    for (const Camp& camp : model_->configuratie().campuri) {
        QWidget* intrare = construiesteCamp(camp, campuri);
        QWidget* bloc =
            campCuEticheta(qs(camp.eticheta), intrare, campuri,
                           camp.tip == TipCamp::Culoare ? Qt::AlignLeft : Qt::Alignment());
        blocuriCamp_[camp.cheie] = bloc;
        flux->addWidget(bloc);
        if (primul == nullptr) {
            primul = intrare;
        }
    }
    straturi->addWidget(campuri);
    // Runs after the loop because it finds the blocks through blocuriCamp_, which the loop fills.
    arataCampurile();

    const auto [salveaza, renunta] =
        butoaneFormular(formular, "Salvează", "btn-salveaza", "btn-renunta");
    connect(salveaza, &QPushButton::clicked, this, [this] { model_->salveaza(); });
    connect(renunta, &QPushButton::clicked, this, [this] { model_->renunta(); });

    // The form box stands between the message line and the list, 14 above the list.
    coloana_->insertWidget(coloana_->indexOf(lista_), suport);
    if (primul != nullptr) {
        primul->setFocus(Qt::OtherFocusReason);
    }
}

// at() throws for a missing key, so the form must hold an entry for each configured field. adauga
// creates them all; for editeaza the row's own form has to bring them.
QWidget* PanouCatalogView::construiesteCamp(const Camp& camp, QWidget* parinte) {
    const std::string valoare = model_->formular().at(camp.cheie);
    const std::string cheie = camp.cheie;
    QWidget* widget = nullptr;
    switch (camp.tip) {
        case TipCamp::Text:
        case TipCamp::Pret:
        case TipCamp::Pozitie: {
            auto* linie = new QLineEdit(qs(valoare), parinte);
            linie->setPlaceholderText(qs(camp.placeholder));
            // The hints only suggest a keyboard layout and reject nothing, so the model still has
            // to check the text when saving.
            if (camp.tip == TipCamp::Pret) {
                linie->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            } else if (camp.tip == TipCamp::Pozitie) {
                linie->setInputMethodHints(Qt::ImhDigitsOnly);
            }
            // textEdited fires for the user's typing and not for setText, so only real edits reach
            // the model.
            connect(linie, &QLineEdit::textEdited, this, [this, cheie](const QString& text) {
                model_->seteazaCamp(cheie, text.toStdString());
            });
            widget = linie;
            break;
        }
        case TipCamp::Alegere: {
            auto* lista = new QComboBox(parinte);
            listeAlegere_[cheie] = lista;
            umpleOptiuni(lista, camp);
            // activated fires only when the user picks an entry, so clearing and refilling the box
            // in umpleOptiuni does not write to the form.
            connect(lista, &QComboBox::activated, this, [this, lista, cheie](int index) {
                model_->seteazaCamp(cheie, lista->itemData(index).toString().toStdString());
            });
            widget = lista;
            break;
        }
        case TipCamp::Culoare: {
            auto* buton = new QPushButton(parinte);
            setStil(buton, "culoare");
            culoareButon(buton, qs(valoare));
            connect(buton, &QPushButton::clicked, this, [this, buton] { alegeCuloare(buton); });
            widget = buton;
            break;
        }
    }
    widget->setObjectName(qs("camp-" + cheie));
    widget->setAccessibleName(qs(camp.eticheta));
    if (camp.tip != TipCamp::Culoare) {
        widget->setMinimumWidth(kLatimeCamp);
    }
    return widget;
}

void PanouCatalogView::umpleOptiuni(QComboBox* lista, const Camp& camp) {
    const std::string valoare = model_->formular().at(camp.cheie);
    lista->clear();
    // Falls back to the first entry when no option has the form's value. With options "1", "2" and
    // "3" and the value "3", curent ends as 2.
    int curent = 0;
    for (const Optiune& optiune : model_->optiuni(camp)) {
        lista->addItem(qs(optiune.text), qs(optiune.valoare));
        const int index = lista->count() - 1;
        if (!optiune.selectabila) {
            // Single entries can be disabled only through QStandardItemModel, the model a
            // QComboBox has by default; with another model the cast gives null and the entry stays
            // selectable.
            if (auto* items = qobject_cast<QStandardItemModel*>(lista->model())) {
                items->item(index)->setEnabled(false);
            }
        }
        // Compared for disabled entries too, so a value that can no longer be picked still shows
        // as the current one.
        if (optiune.valoare == valoare) {
            curent = index;
        }
    }
    lista->setCurrentIndex(curent);
}

void PanouCatalogView::arataCampurile() {
    for (const Camp& camp : model_->configuratie().campuri) {
        if (auto gasit = blocuriCamp_.find(camp.cheie); gasit != blocuriCamp_.end()) {
            gasit->second->setVisible(model_->campVizibil(camp));
        }
    }
}

// open() returns at once, so the form may be rebuilt while the dialog is up. The QPointer turns
// null when the button is deleted, and the chosen colour is then dropped instead of landing in
// another form. The dialog deletes itself on closing.
void PanouCatalogView::alegeCuloare(QPushButton* buton) {
    auto* dialog = new QColorDialog(QColor(buton->property("culoare").toString()), this);
    dialog->setObjectName("dialog-culoare");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    QPointer<QPushButton> tinta(buton);
    connect(dialog, &QColorDialog::colorSelected, this, [this, tinta](const QColor& culoare) {
        if (tinta) {
            // The key is fixed here, so the colour field must be configured as "culoare". name()
            // gives "#rrggbb", for instance "#ff0000" for pure red.
            model_->seteazaCamp("culoare", culoare.name().toStdString());
            culoareButon(tinta, culoare.name());
        }
    });
    dialog->open();
}

void PanouCatalogView::construiesteLista() {
    golesteLayout(randuri_);
    for (const RandCatalog& rand : model_->randuri()) {
        // The click handlers outlive this loop and the model's row vector, so they capture the id
        // and not the row.
        const std::int64_t id = rand.id;
        const QString sufix = QString::number(id);
        const bool activ = rand.activ;
        QHBoxLayout* celule = nullptr;
        QFrame* linie = randLista("rand-" + sufix, lista_, &celule);
        for (const Celula& celula : rand.celule) {
            // A swatch cell is drawn from its colour alone and gets no label, hence the continue.
            if (celula.stil == "pastila-culoare") {
                auto* pastila = new QFrame(linie);
                setStil(pastila, "pastila-culoare");
                pastila->setFixedSize(22, 22);
                pastila->setStyleSheet(
                    QStringLiteral("background: %1; border-radius: 6px;").arg(qs(celula.culoare)));
                celule->addWidget(pastila);
                continue;
            }
            QLabel* text = eticheta(qs(celula.text), qs(celula.stil), linie);
            lasaSaSeIngusteze(text);
            // Only the name cell stretches, so it takes the spare width and pushes the buttons to
            // the row's end.
            celule->addWidget(text, celula.stil == "rand-nume" ? 1 : 0);
        }
        QPushButton* editeaza = buton("Editează", "btn-mic", "editeaza-" + sufix, linie);
        QPushButton* comuta = buton(activ ? "Dezactivează" : "Activează",
                                    "btn-mic btn-mic-secundar", "comuta-" + sufix, linie);
        celule->addWidget(editeaza);
        celule->addWidget(comuta);
        connect(editeaza, &QPushButton::clicked, this, [this, id] { model_->editeaza(id); });
        connect(comuta, &QPushButton::clicked, this, [this, id] { model_->comuta(id); });
        setInactiv(linie, !activ);
        randuri_->addWidget(linie);
    }
}

}  // namespace velmora::ui
