/*
 * Shows one table as a tappable tile with two centred labels, the name and the state. The
 * constructor builds the widgets and sets the first style, then arata fills in the texts and is
 * called again for each new row. masa_ holds the last row shown and is also what the next row is
 * compared with.
 */
#include "ui/service/tile_masa_view.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QVBoxLayout>

#include "text/formate.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

QString stilPentru(const RandMasa& masa) {
    return masa.ocupata() ? "masa masa-ocupata" : "masa masa-libera";
}

}  // namespace

TileMasa::TileMasa(const RandMasa& masa, QWidget* parent) : ButonCompus(parent), masa_(masa) {
    setObjectName(QString("masa-%1").arg(masa.id));
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(12, 22, 12, 22);
    coloana->setSpacing(6);
    nume_ = eticheta({}, "masa-nume", this);
    lasaSaSeIngusteze(nume_);
    detaliu_ = eticheta({}, "masa-detaliu", this);
    auto* estompat = new QGraphicsOpacityEffect(detaliu_);
    estompat->setOpacity(0.85);
    detaliu_->setGraphicsEffect(estompat);
    for (QLabel* label : {nume_, detaliu_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);  // the tile takes the tap
        coloana->addWidget(label);
    }
    // arata restyles when the occupied state differs from masa_, which already holds this row, so
    // the first style must be set here.
    setStil(this, stilPentru(masa));
    arata(masa);
}

void TileMasa::arata(const RandMasa& masa) {
    if (masa.ocupata() != masa_.ocupata()) {
        setStil(this, stilPentru(masa));  // repolishing costs: only when the state turns
    }
    // Stored after the comparison above, which needs the previous state.
    masa_ = masa;
    const QString nume = qs(masa.nume);
    const QString detaliu =
        masa.ocupata() ? qs(formatLei(masa.total_deschis_bani)) : QString::fromUtf8("liberă");
    nume_->setText(nume);
    detaliu_->setText(detaliu);
    setAccessibleName(nume);
    setAccessibleDescription(detaliu);  // read with the name: free, or its total
}

}  // namespace velmora::ui
