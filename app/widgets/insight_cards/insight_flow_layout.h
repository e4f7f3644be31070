#pragma once
#include "app/core/app_export.h"
#include <QLayout>
#include <QList>

// Places its items left to right and wraps onto further lines, `hSpacing` between neighbours and
// `vSpacing` between lines, each item centred vertically in its line: the chip rows and legends
// of the insight cards.
class APP_EXPORT InsightFlowLayout : public QLayout {
public:
    InsightFlowLayout(int hSpacing, int vSpacing, QWidget* parent = nullptr);
    ~InsightFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

private:
    // Lays the items out in `rect` (moving them when `apply`); returns the height used.
    int place(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> items_;
    int hSpacing_;
    int vSpacing_;
};
