/*
 * Draws one kept shift report as cards: an optional comparison card on top, then the report's
 * sections two to a row. The constructor builds the fixed heading, the print button and an empty
 * column, continut_. arata decides whether anything has to be redrawn, and construieste rewrites
 * the heading and refills that column. The figures come ready from comparatii and sectiuniRaport,
 * so nothing is computed here beyond choosing a style. setTiparire works apart from the drawing
 * and can be called in any order with arata.
 */
#include "ui/service/raport_casa_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "text/formate.h"
#include "ui/service/raport_casa.h"
#include "ui/service/texte_casa.h"
#include "ui/shell/cifra_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

// Hands back two pointers: the frame as the result and its column through `coloana`. The layout is
// installed on the frame, which owns it, so callers only add to it and never delete it.
QFrame* card(QWidget* parent, QVBoxLayout** coloana) {
    auto* cadru = new QFrame(parent);
    setStil(cadru, "card-raport");
    *coloana = new QVBoxLayout(cadru);
    (*coloana)->setContentsMargins(16, 12, 16, 14);
    (*coloana)->setSpacing(6);
    return cadru;
}

// Gives the ending of an object name, as in "asteptat-numerar". Whatever is not exactly kNumerar
// becomes "card", so a third method would share the card's names until it gets a case here.
QString numeMetoda(const std::string& metoda) {
    return metoda == casa::kNumerar ? "numerar" : "card";
}

// Expected, counted and the difference of each method, a row each.
QFrame* comparatie(const RaportTura& raport, QWidget* parent) {
    QVBoxLayout* coloana = nullptr;
    QFrame* cadru = card(parent, &coloana);
    cadru->setObjectName("casa-comparatie");
    auto* grila = new QGridLayout;
    grila->setHorizontalSpacing(20);
    grila->setVerticalSpacing(10);
    // Both arrays are read with the same index c, as is `valori` below, so a new column needs an
    // entry at the same place in all three. The grid column is c + 1, because column 0 holds the
    // method's name.
    const std::array<const char*, 3> coloane = {casa::kAsteptat, casa::kNumarat, casa::kDiferenta};
    const std::array<const char*, 3> nume = {"asteptat-", "numarat-", "diferenta-"};
    for (std::size_t c = 0; c < coloane.size(); ++c) {
        QLabel* antet = eticheta(coloane[c], "card-eticheta", cadru);
        antet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grila->addWidget(antet, 0, static_cast<int>(c) + 1);
    }
    // Row 0 is taken by the headings, so the first method goes into row 1.
    int rand = 1;
    for (const ComparatieCasa& metoda : comparatii(raport)) {
        const QString text = qs(metoda.metoda);
        grila->addWidget(eticheta(text, "rand-nume", cadru), rand, 0);
        const std::array<QString, 3> valori = {qs(formatLei(metoda.asteptat_bani)),
                                               qs(formatLei(metoda.numarat_bani)),
                                               qs(textDiferenta(metoda.diferentaBani()))};
        for (std::size_t c = 0; c < valori.size(); ++c) {
            QLabel* valoare = cifra(text + ": " + coloane[c], "rand-nume rand-suma", cadru);
            valoare->setObjectName(nume[c] + numeMetoda(metoda.metoda));
            arataCifra(valoare, valori[c]);
            // Only a shortage is marked. With 10000 bani expected and 9500 counted the difference
            // is -500 and the style goes on; an exact count or a surplus keeps the plain one.
            if (c == 2 && metoda.diferentaBani() < 0) {
                comutaStil(valoare, "stoc-negativ", true);
            }
            grila->addWidget(valoare, rand, static_cast<int>(c) + 1);
        }
        ++rand;
    }
    grila->setColumnStretch(0, 1);
    coloana->addLayout(grila);
    return cadru;
}

// Builds the card of one section, a grid row for each of its rows. A detail row differs by its
// style and by an indented label, and still takes a row of its own, so the order of `randuri` is
// what keeps it under the row it explains.
QFrame* sectiune(const SectiuneRaport& sectiune, QWidget* parent) {
    QVBoxLayout* coloana = nullptr;
    QFrame* cadru = card(parent, &coloana);
    const QString titluSectiune = qs(sectiune.titlu);
    QLabel* antet = eticheta(titluSectiune, "card-eticheta", cadru);
    setMajuscule(antet);
    coloana->addWidget(antet);
    auto* grila = new QGridLayout;
    grila->setHorizontalSpacing(12);
    grila->setVerticalSpacing(4);
    int rand = 0;
    for (const RandRaport& r : sectiune.randuri) {
        const QString text = qs(r.eticheta);
        QLabel* eticetaRand = eticheta(text, r.detaliu ? "rand-detaliu" : QString(), cadru);
        eticetaRand->setWordWrap(true);
        if (r.detaliu) {
            eticetaRand->setIndent(12);
        }
        grila->addWidget(eticetaRand, rand, 0);
        // The section's title goes before the label, so equal labels in two sections still give
        // different texts.
        QLabel* valoare = cifra(titluSectiune + ", " + text,
                                r.detaliu ? "rand-detaliu rand-suma" : "rand-suma", cadru);
        valoare->setWordWrap(true);
        arataCifra(valoare, qs(r.valoare));
        grila->addWidget(valoare, rand, 1);
        ++rand;
    }
    // Halves, so that names (who cashed) wrap only when they do not fit theirs.
    grila->setColumnStretch(0, 1);
    grila->setColumnStretch(1, 1);
    coloana->addLayout(grila);
    // Two cards side by side get the same height; the stretch takes the spare space, so the
    // shorter one keeps its rows at the top.
    coloana->addStretch(1);
    return cadru;
}

}  // namespace

RaportCasaView::RaportCasaView(QWidget* parent) : QFrame(parent) {
    setObjectName("casa-raport");
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(12);
    auto* antet = new QHBoxLayout;
    antet->setSpacing(12);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    titlu_ = titlu({}, "pin-titlu", this);
    titlu_->setObjectName("casa-raport-titlu");
    texte->addWidget(titlu_);
    perioada_ = eticheta({}, "subtitlu", this);
    perioada_->setObjectName("casa-raport-perioada");
    perioada_->setWordWrap(true);
    texte->addWidget(perioada_);
    antet->addLayout(texte, 1);
    tipareste_ = buton(casa::kTipareste, "btn-salveaza", "tipareste-raport", this);
    // The click is passed on as the view's own signal; whoever listens to it does the printing.
    connect(tipareste_, &QPushButton::clicked, this, &RaportCasaView::tipareste);
    antet->addWidget(tipareste_, 0, Qt::AlignTop);
    coloana->addLayout(antet);
    continut_ = new QVBoxLayout;
    continut_->setSpacing(12);
    coloana->addLayout(continut_);
    coloana->addStretch(1);
}

// Reports are told apart by id alone, so new contents under the same id are not redrawn. The same
// id with the other value of `cuComparatie` is, since the comparison card has to appear or go.
// Before the first call afisat_ is empty and equals no id, so that call draws.
void RaportCasaView::arata(const RaportPastrat& raport, bool cuComparatie) {
    if (afisat_ == raport.id && cuComparatie_ == cuComparatie) {
        return;
    }
    afisat_ = raport.id;
    cuComparatie_ = cuComparatie;
    construieste(raport, cuComparatie);
}

void RaportCasaView::construieste(const RaportPastrat& pastrat, bool cuComparatie) {
    const RaportTura& raport = pastrat.raport;
    titlu_->setText(qs(titluRaport(raport)));
    perioada_->setText("Terminal " + qs(raport.terminal) + " · " + qs(perioadaRaport(raport)));
    // Has to come before the first addWidget, or the new cards would be added below those of the
    // previous report.
    golesteLayout(continut_);
    if (cuComparatie) {
        continut_->addWidget(comparatie(raport, this));
    }
    auto* sectiuni = new QWidget(this);
    auto* grila = new QGridLayout(sectiuni);
    grila->setContentsMargins(0, 0, 0, 0);
    grila->setSpacing(12);
    int loc = 0;
    for (const SectiuneRaport& s : sectiuniRaport(raport)) {
        // Fills the grid left to right, two to a row: the fourth section has loc 3 and lands in
        // row 1, column 1.
        grila->addWidget(sectiune(s, sectiuni), loc / 2, loc % 2);
        ++loc;
    }
    grila->setColumnStretch(0, 1);
    grila->setColumnStretch(1, 1);
    continut_->addWidget(sectiuni);
}

void RaportCasaView::setTiparire(bool poateTipari, bool seTipareste) {
    tipareste_->setEnabled(poateTipari);
    tipareste_->setText(seTipareste ? casa::kSeTipareste : casa::kTipareste);
}

}  // namespace velmora::ui
