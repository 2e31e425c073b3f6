#include "ui/service/ecran_mese_view.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "text/formate.h"
#include "ui/service/zone_mese.h"
#include "ui/shell/bara_titlu_view.h"
#include "ui/shell/buton_compus_view.h"
#include "ui/shell/grila_auto_layout_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr int latimeMinimaMasa = 140;
constexpr int spatiuGrila = 12;

}  // namespace

EcranMese::EcranMese(Actiuni actiuni, QWidget* parent)
    : QFrame(parent), actiuni_(std::move(actiuni)) {
    setObjectName("mese-ecran");
    setStil(this, "mese-ecran");
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);

    derulare_ = new QScrollArea(this);
    derulare_->setWidgetResizable(true);
    derulare_->setFrameShape(QFrame::NoFrame);
    derulare_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    derulareTactila(derulare_);
    exterior->addWidget(derulare_);

    auto* continut = new QWidget;
    setStil(continut, "mese-ecran");
    auto* coloana = new QVBoxLayout(continut);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(0);

    auto* bara = new BaraTitlu("Velmora", continut);
    bara->setSubtitlu("Alege masa");
    auto* meniu = new QWidget;
    meniu->setObjectName("meniu-principal");
    setStil(meniu, "meniu-principal");
    auto* butoane = new QHBoxLayout(meniu);
    butoane->setContentsMargins(0, 0, 0, 0);
    butoane->setSpacing(8);
    struct Buton {
        const char* nume;
        const char* text;
        std::function<void()> Actiuni::*actiune;
    };
    for (const Buton& b : {Buton{"rapoarte", "Rapoarte", &Actiuni::onRapoarte},
                           Buton{"gestiune", "Gestiune", &Actiuni::onGestiune},
                           Buton{"administrare", "⚙ Administrare", &Actiuni::onAdmin}}) {
        QPushButton* alege = buton(QString::fromUtf8(b.text), "btn-admin", b.nume, meniu);
        connect(alege, &QPushButton::clicked, this, [this, actiune = b.actiune] {
            if (actiuni_.*actiune) {
                (actiuni_.*actiune)();
            }
        });
        butoane->addWidget(alege);
    }
    bara->adaugaDreapta(meniu);
    coloana->addWidget(bara);

    zone_ = new QWidget(continut);
    setStil(zone_, "mese-ecran");
    coloanaZone_ = new QVBoxLayout(zone_);
    coloanaZone_->setContentsMargins(0, 0, 0, 16);
    coloanaZone_->setSpacing(0);
    coloana->addWidget(zone_);
    coloana->addStretch(1);
    derulare_->setWidget(continut);
}

void EcranMese::setMese(const std::vector<RandMasa>& mese) {
    if (mese == mese_ && coloanaZone_->count() > 0) {
        return;
    }
    mese_ = mese;
    while (QLayoutItem* item = coloanaZone_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const ZonaMese& zona : grupeazaPeZone(mese_)) {
        auto* sectiune = new QWidget(zone_);
        setStil(sectiune, "zona");
        auto* coloana = new QVBoxLayout(sectiune);
        coloana->setContentsMargins(20, 8, 20, 4);
        coloana->setSpacing(0);
        QLabel* titluZona = titlu(qs(zona.nume), {}, sectiune);
        setMajuscule(titluZona);
        coloana->addWidget(titluZona);
        auto* grila = new QWidget(sectiune);
        setStil(grila, "mese-grid");
        auto* asezare = new GrilaAutoLayout(latimeMinimaMasa, spatiuGrila, grila);
        for (const RandMasa& masa : zona.mese) {
            asezare->addWidget(faTile(masa, grila));
        }
        coloana->addWidget(grila);
        coloanaZone_->addWidget(sectiune);
    }
}

QPushButton* EcranMese::faTile(const RandMasa& masa, QWidget* parent) {
    auto* tile = new ButonCompus(parent);
    tile->setObjectName(QString("masa-%1").arg(masa.id));
    tile->setAccessibleName(qs(masa.nume));
    setStil(tile, masa.ocupata() ? "masa masa-ocupata" : "masa masa-libera");
    auto* coloana = new QVBoxLayout(tile);
    coloana->setContentsMargins(12, 22, 12, 22);
    coloana->setSpacing(6);
    QLabel* nume = eticheta(qs(masa.nume), "masa-nume", tile);
    lasaSaSeIngusteze(nume);
    QLabel* detaliu = eticheta(
        masa.ocupata() ? qs(formatLei(masa.total_deschis_bani)) : QString::fromUtf8("liberă"),
        "masa-detaliu", tile);
    tile->setAccessibleDescription(detaliu->text());  // read with the name: free, or its total
    auto* estompat = new QGraphicsOpacityEffect(detaliu);
    estompat->setOpacity(0.85);
    detaliu->setGraphicsEffect(estompat);
    for (QLabel* label : {nume, detaliu}) {
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);  // the tile takes the tap
        coloana->addWidget(label);
    }
    connect(tile, &QPushButton::clicked, this, [this, masa] {
        if (actiuni_.onSelect) {
            actiuni_.onSelect(masa);
        }
    });
    return tile;
}

QPushButton* EcranMese::tile(std::int64_t id) const {
    return findChild<QPushButton*>(QString("masa-%1").arg(id));
}

std::function<QWidget*(const DateEcranMese& date)> fabricaEcranMese() {
    return [](const DateEcranMese& date) {
        auto* ecran =
            new EcranMese({date.onSelect, date.onAdmin, date.onGestiune, date.onRapoarte});
        ecran->setMese(date.mese);
        return ecran;
    };
}

}  // namespace velmora::ui
