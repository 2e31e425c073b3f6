#pragma once

#include <QLayout>
#include <QList>

namespace velmora::ui {

// A grid with as many equal columns as fit, each at least `latimeMinima` px wide; the columns
// share the width equally. By default the columns stay even when there are too few items to fill
// them (three tables in a wide window keep a column's width); with `restrangeColoaneGoale` the
// empty columns collapse so the items share the whole width (the report cards). Rows are packed
// at the top; a row is as high as its tallest item.
class GrilaAutoLayout : public QLayout {
  public:
    explicit GrilaAutoLayout(int latimeMinima, int spatiu, QWidget* parent = nullptr,
                             bool restrangeColoaneGoale = false);
    ~GrilaAutoLayout() override;

    // How many columns a width gives (at least one).
    int coloanePentru(int latime) const;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    // Removes and deletes every item and its widget.
    void goleste();

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    int aseaza(const QRect& rect, bool doarMasoara) const;

    int latimeMinima_;
    int spatiu_;
    bool restrangeColoaneGoale_;
    QList<QLayoutItem*> items_;
};

}  // namespace velmora::ui
