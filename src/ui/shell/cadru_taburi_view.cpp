/*
 * Shows one panel at a time under a title bar that carries a scrolling row of tab buttons. Each
 * panel change goes through alegeTab, called by the constructor for the first tab and by the
 * buttons' clicks: it discards the old panel, marks the new button and asks the tab's factory for
 * a fresh panel. The tabs and their buttons are kept in two vectors that share an index.
 */
#include "ui/shell/cadru_taburi_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/shell/bara_titlu_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

// What a tab shows until its panel exists: its own title, nothing invented.
QWidget* panouDoarTitlu(const QString& eticheta) {
    // Made without a parent; alegeTab gives it one by inserting it into the layout.
    auto* panou = new QWidget;
    setStil(panou, "admin-tab");
    auto* coloana = new QVBoxLayout(panou);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->addWidget(titlu(eticheta, {}, panou));
    return panou;
}

// The tab row's strip in the title bar: as wide as its tabs where there is room, and, where
// there is not (many tabs, a narrow window), narrower and scrolled by touch, so the title keeps
// its place and every tab stays reachable.
class DerulareTaburi : public QScrollArea {
  public:
    explicit DerulareTaburi(QWidget* rand) {
        setObjectName("admin-taburi-derulare");
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Preferred lets the strip shrink below its size hint when the bar is narrow, and Fixed
        // keeps its height.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The scroll area takes ownership of the row. Both size hints below read widget(), so it
        // has to be set here.
        setWidget(rand);
        setStyleSheet(
            "QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#admin-taburi { "
            "background: transparent; }");
        derulareTactila(this);
    }

    QSize sizeHint() const override { return widget()->sizeHint(); }
    // Width may fall to 0 but height may not, so a narrow window scrolls the tabs sideways without
    // cutting them off at the bottom.
    QSize minimumSizeHint() const override { return {0, widget()->sizeHint().height()}; }
};

}  // namespace

CadruTaburi::CadruTaburi(const QString& titlu, std::vector<TabCadru> taburi, QWidget* parent)
    : QFrame(parent), taburi_(std::move(taburi)) {
    setStil(this, "admin-ecran");
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(0);

    bara_ = new BaraTitlu(titlu, this);
    bara_->cuInapoi();
    connect(bara_, &BaraTitlu::inapoi, this, &CadruTaburi::inapoi);
    // No parent yet: DerulareTaburi adopts it once the buttons are in.
    auto* rand = new QWidget;
    setStil(rand, "admin-taburi");
    rand->setObjectName("admin-taburi");
    auto* butoane = new QHBoxLayout(rand);
    butoane->setContentsMargins(0, 0, 0, 0);
    butoane->setSpacing(8);
    for (const TabCadru& tab : taburi_) {
        QPushButton* alege = buton({}, {}, "tab-" + tab.id, rand);
        setNume(alege, tab.eticheta);
        connect(alege, &QPushButton::clicked, this, [this, id = tab.id] { alegeTab(id); });
        butoane->addWidget(alege);
        // Pushed in the order of taburi_, so butoane_[i] belongs to taburi_[i]; alegeTab and
        // butonTab rely on it.
        butoane_.push_back(alege);
    }
    derulareTaburi_ = new DerulareTaburi(rand);
    bara_->adaugaDreapta(derulareTaburi_);
    // The tabs give way, the title does not.
    bara_->titlu()->setMinimumWidth(bara_->titlu()->sizeHint().width());
    coloana->addWidget(bara_);

    continut_ = new QScrollArea(this);
    continut_->setObjectName("admin-continut");
    setStil(continut_, "admin-continut");
    continut_->setWidgetResizable(true);
    continut_->setFrameShape(QFrame::NoFrame);
    continut_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* interior = new QWidget;
    setStil(interior, "admin-continut-interior");
    zonaPanou_ = new QVBoxLayout(interior);
    zonaPanou_->setContentsMargins(20, 16, 20, 16);
    zonaPanou_->setSpacing(0);
    // Keeps a panel shorter than the region at the top. Panels are inserted at index 0, above this
    // stretch.
    zonaPanou_->addStretch(1);
    continut_->setWidget(interior);
    derulareTactila(continut_);
    coloana->addWidget(continut_, 1);

    // Comes last because alegeTab uses the buttons, the strip, the panel column and the scroll
    // area. It reads the member, since the parameter has been moved from.
    if (!taburi_.empty()) {
        alegeTab(taburi_.front().id);
    }
}

void CadruTaburi::alegeTab(const QString& id) {
    if (id == curent_) {
        return;
    }
    auto tab = std::find_if(taburi_.begin(), taburi_.end(),
                            [&id](const TabCadru& t) { return t.id == id; });
    // An unknown id is turned away before anything is touched, so the current panel stays.
    if (tab == taburi_.end()) {
        return;
    }
    // The pointer becomes null by itself if the panel was deleted elsewhere, and then there is
    // nothing to take out.
    if (panou_) {
        // Deleted later, as the screens are: nothing of the old panel may still be on the stack.
        zonaPanou_->removeWidget(panou_);
        // Leaving the layout does not end its being a child of the content widget, so without this
        // it would stay drawn until the event loop deletes it.
        panou_->hide();
        panou_->deleteLater();
    }
    curent_ = id;
    for (std::size_t i = 0; i < butoane_.size(); ++i) {
        comutaStil(butoane_[i], "tab-activ", taburi_[i].id == id);
        if (taburi_[i].id == id) {
            // Scrolls the strip just far enough to show the chosen button, which matters when the
            // tab is chosen from code while its button is out of sight.
            derulareTaburi_->ensureWidgetVisible(butoane_[i], 0, 0);
        }
    }
    QWidget* panou = tab->panou ? tab->panou() : panouDoarTitlu(tab->eticheta);
    panou_ = panou;
    // Inserting it makes the panel a child of the content widget, which then owns it.
    zonaPanou_->insertWidget(0, panou);
    // The scroll area outlives its panels, so the new one would otherwise open at the old one's
    // offset.
    continut_->verticalScrollBar()->setValue(0);
}

// Gives null for an id that no tab has.
QPushButton* CadruTaburi::butonTab(const QString& id) const {
    for (std::size_t i = 0; i < taburi_.size(); ++i) {
        if (taburi_[i].id == id) {
            return butoane_[i];
        }
    }
    return nullptr;
}

}  // namespace velmora::ui
