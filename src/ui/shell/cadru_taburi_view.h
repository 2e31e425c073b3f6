#pragma once

#include <QFrame>
#include <QPointer>
#include <functional>
#include <vector>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora::ui {

class BaraTitlu;

// Makes a fresh panel for a tab. The frame takes ownership and deletes the panel when another
// tab is chosen or the frame is left, so a panel's forms, typed text and message never survive.
using FabricaPanou = std::function<QWidget*()>;

// One tab of a frame: its identifier ("produse"), its button label ("Produse") and its panel.
// Without a factory the tab shows its label as a heading and nothing else.
struct TabCadru {
    QString id;
    QString eticheta;
    FabricaPanou panou;
};

// A frame with a row of tabs (style "admin-ecran"): the title bar with "← Mese", the title and the
// tab bar ("admin-taburi", the current tab's button in "tab-activ") at its right end, scrolled
// sideways by touch when it does not fit; below it a
// vertically scrolling content region ("admin-continut") with the current tab's panel. The frame
// opens on its first tab. Tab buttons are named "tab-<id>".
class CadruTaburi : public QFrame {
    Q_OBJECT

  public:
    CadruTaburi(const QString& titlu, std::vector<TabCadru> taburi, QWidget* parent = nullptr);

    // Chooses a tab: the panel left is discarded and a fresh one made. Choosing the current tab
    // changes nothing.
    void alegeTab(const QString& id);

    const QString& tabCurent() const { return curent_; }
    QWidget* panouCurent() const { return panou_; }
    QPushButton* butonTab(const QString& id) const;
    BaraTitlu* bara() const { return bara_; }
    QScrollArea* continut() const { return continut_; }

  signals:
    void inapoi();

  private:
    std::vector<TabCadru> taburi_;
    std::vector<QPushButton*> butoane_;
    BaraTitlu* bara_;
    QScrollArea* derulareTaburi_;  // the tab row, scrolled by touch when it does not fit
    QScrollArea* continut_;
    QVBoxLayout* zonaPanou_;
    QPointer<QWidget> panou_;
    QString curent_;
};

}  // namespace velmora::ui
