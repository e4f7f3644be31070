#pragma once
#include <QList>
#include <QStringList>
#include <QWidget>

#include "app/widgets/kit_color.h"

// A row of vertical bars standing on the bottom of a strip, each a height (0..1 of the tallest
// bar), a colour and an optional label above it; marks may sit under the row, one per equal cell.
class RecallBars : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        double height;
        ColorRole color;
        QString label;
    };
    // `strip`: the row's height; `tallest`: how high a bar of height 1 stands. Labels over the
    // tallest bars get room above the strip rather than being cut.
    RecallBars(QList<Bar> bars, int strip, int tallest, QStringList marks = {}, QWidget* parent = nullptr);
    int barCount() const { return int(bars_.size()); }
    QSize sizeHint() const override { return {240, height()}; }
    // Where bar `i` and mark `i` are drawn, and how the mark sits in its cell: the first to its
    // cell's left, the last to its right, the others in the middle.
    QRectF barRect(int i) const;
    QRectF markRect(int i) const;
    Qt::Alignment markAlignment(int i) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kLabelRoom = 12;
    QList<Bar> bars_;
    int chart_;
    int tallest_;
    QStringList marks_;
};
