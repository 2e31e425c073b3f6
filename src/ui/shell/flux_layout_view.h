#pragma once

#include <QLayout>
#include <QList>

namespace velmora::ui {

// A row that wraps: items keep their preferred width and go on to the next line when the row is
// full (the fields of a form, style "form-randuri").
class FluxLayout : public QLayout {
  public:
    explicit FluxLayout(int spatiu, QWidget* parent = nullptr);
    ~FluxLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    int aseaza(const QRect& rect, bool doarMasoara) const;

    int spatiu_;
    QList<QLayoutItem*> items_;
};

}  // namespace velmora::ui
