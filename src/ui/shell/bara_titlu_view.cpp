/*
 * Lays out the title bar as one horizontal row whose optional parts are made only when first
 * needed. Positions are layout indexes looked up at the moment of insertion, so the methods can be
 * called in different orders. The tickets button and the login widgets each have a lambda that
 * runs once during construction and again on a change signal from a shared view; a null pointer
 * means the part has not been made yet, and a part once made is hidden, not deleted.
 */
#include "ui/shell/bara_titlu_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/shell/sesiune_view.h"
#include "ui/shell/stare_bonuri_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

BaraTitlu::BaraTitlu(const QString& titlu, QWidget* parent) : QFrame(parent) {
    setStil(this, "bara-titlu");
    setObjectName("bara-titlu");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rand_ = new QHBoxLayout(this);
    rand_->setContentsMargins(20, 12, 20, 12);
    rand_->setSpacing(16);
    titlu_ = ui::titlu(titlu, {}, this);
    titlu_->setObjectName("titlu");
    lasaSaSeIngusteze(titlu_);
    rand_->addWidget(titlu_, 0, Qt::AlignVCenter);
    // Takes the spare width, so whatever is appended after it sits at the right end, while the
    // back button and the subtitle are inserted before it.
    rand_->addStretch(1);
    adaugaBonuri();
    adaugaSesiunea();
}

void BaraTitlu::adaugaBonuri() {
    // Made only once a kitchen ticket waits for a person: until then every bar stays as it was.
    auto urmeaza = [this] {
        const int probleme = StareBonuriView::instanta().probleme();
        // The null check keeps the bar to one button and one click connection, however often the
        // signal fires.
        if (probleme > 0 && bonuri_ == nullptr) {
            bonuri_ = buton({}, "btn-mic-secundar btn-alerta", "bonuriBucatarie", this);
            connect(bonuri_, &QPushButton::clicked, &StareBonuriView::instanta(),
                    &StareBonuriView::deschidePanoul);
            rand_->addWidget(bonuri_, 0, Qt::AlignVCenter);
        }
        // Also runs when the count drops back: at 2 the button reads "Bonuri bucătărie: 2", and at
        // 0 it is hidden but kept for the next ticket.
        if (bonuri_ != nullptr) {
            const QString text = QString("Bonuri bucătărie: %1").arg(probleme);
            bonuri_->setText(text);
            setNume(bonuri_, text);
            bonuri_->setVisible(probleme > 0);
        }
    };
    // Passing this as the context makes Qt drop the connection with the bar, so the lambda never
    // runs on a deleted one.
    connect(&StareBonuriView::instanta(), &StareBonuriView::schimbata, this, urmeaza);
    // The signal tells only of later changes, so the state already present is applied here.
    urmeaza();
}

void BaraTitlu::adaugaSesiunea() {
    // Made only once login is on, here or later: without staff every bar stays as it was.
    SesiuneView& sesiune = SesiuneView::instanta();
    auto urmeaza = [this] {
        const SesiuneView& acum = SesiuneView::instanta();
        if (acum.activa() && utilizator_ == nullptr) {
            utilizator_ = eticheta({}, "bara-utilizator", this);
            utilizator_->setObjectName("utilizator");
            lasaSaSeIngusteze(utilizator_);
            schimba_ =
                buton("Schimbă utilizatorul", "btn-mic-secundar", "schimbaUtilizatorul", this);
            connect(schimba_, &QPushButton::clicked, &SesiuneView::instanta(),
                    &SesiuneView::schimbaUtilizatorul);
            rand_->addWidget(utilizator_, 0, Qt::AlignVCenter);
            rand_->addWidget(schimba_, 0, Qt::AlignVCenter);
        }
        // Both widgets are made together, so this one check covers schimba_ as well.
        if (utilizator_ != nullptr) {
            utilizator_->setText(acum.utilizator());
            // With login on but no name to show, the label is hidden while the switch button
            // stays.
            utilizator_->setVisible(acum.activa() && !acum.utilizator().isEmpty());
            schimba_->setVisible(acum.activa());
        }
    };
    connect(&sesiune, &SesiuneView::schimbata, this, urmeaza);
    urmeaza();
}

QPushButton* BaraTitlu::cuInapoi() {
    if (inapoi_ == nullptr) {
        inapoi_ = buton("← Mese", "btn-inapoi", "inapoi", this);
        connect(inapoi_, &QPushButton::clicked, this, &BaraTitlu::inapoi);
        // Index 0 puts it left of the title even when other parts were added first.
        rand_->insertWidget(0, inapoi_, 0, Qt::AlignVCenter);
    }
    return inapoi_;
}

QLabel* BaraTitlu::setSubtitlu(const QString& text) {
    if (subtitlu_ == nullptr) {
        subtitlu_ = eticheta(text, "subtitlu", this);
        subtitlu_->setObjectName("subtitlu");
        lasaSaSeIngusteze(subtitlu_);
        // The title's index is looked up because the back button moves it from 0 to 1; the
        // subtitle then goes in at 2 instead of 1.
        rand_->insertWidget(rand_->indexOf(titlu_) + 1, subtitlu_, 0, Qt::AlignVCenter);
    }
    subtitlu_->setText(text);
    return subtitlu_;
}

void BaraTitlu::adaugaDreapta(QWidget* control) {
    control->setParent(this);
    // The screen's controls come before who is logged in, which stays at the right end.
    const int loc = utilizator_ != nullptr ? rand_->indexOf(utilizator_) : rand_->count();
    // With title 0, stretch 1, user 2 and switch button 3, the first control goes in at 2 and
    // moves the user to 3, so the next one lands at 3, after the first.
    rand_->insertWidget(loc, control, 0, Qt::AlignVCenter);
}

}  // namespace velmora::ui
