#pragma once
#include "app/core/app_export.h"
#include <QScrollArea>
#include <functional>

class TableGrid;

// A content-sized grid in a sideways scroller as tall as the grid (and its scroll bar when it
// shows). The grid fits the space the scroller has: its content's width when that fits, else
// that space with its cells wrapping; only a grid whose widest words do not fit scrolls.
class APP_EXPORT TableScroller : public QScrollArea {
    Q_OBJECT
public:
    // The least width a grid of `columns` columns takes in a scroller `available` wide.
    using LeastWidth = std::function<double(int columns, int available)>;

    // Takes `grid` as its widget; without `leastWidth` the grid is never widened past its content.
    TableScroller(TableGrid* grid, LeastWidth leastWidth = {}, QWidget* parent = nullptr);
    TableGrid* grid() const { return grid_; }

    // Parent layouts that ask for heights by width get the fixed height too.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return height(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    TableGrid* grid_;
    LeastWidth leastWidth_;
};
