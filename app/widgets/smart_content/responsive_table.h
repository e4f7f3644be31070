#pragma once
#include "app/core/app_export.h"
#include <QStringList>
#include <QWidget>

class TableGrid;
class TableCards;

// How a parsed HTML table is chosen to look like a comparison; only `automatic` is used.
enum class TableCompareLayout { automatic };

// The rows of an HTML table (header first): a bordered grid when the width it is given is at
// least the breakpoint (600), one card per body row below it. A table that compares a few
// items by a short label in its first column gets the comparison look (label chips). Draws
// nothing without rows or with an empty header.
class APP_EXPORT ResponsiveTable : public QWidget {
    Q_OBJECT
public:
    static constexpr double kBreakpoint = 600;

    explicit ResponsiveTable(QList<QStringList> rows, TableCompareLayout layout = TableCompareLayout::automatic,
                             double breakpoint = kBreakpoint, QWidget* parent = nullptr);

    // The comparison rule: 2 to 4 header cells, at least one body row, and every body row with
    // a first cell of 1 to 30 characters after trimming.
    static bool looksLikeComparison(const QList<QStringList>& rows);

    bool isComparison() const { return comparison_; }
    // Whether the grid (not the cards) is shown at `width`.
    bool showsGridAt(double width) const { return width >= breakpoint_; }
    TableGrid* grid() const { return grid_; }
    TableCards* cards() const { return cards_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QStringList> rows_;
    double breakpoint_;
    bool comparison_ = false;
    TableGrid* grid_ = nullptr;
    TableCards* cards_ = nullptr;
};

// The narrow form of a table: one outlined card per body row, each column as a label/value line
// (header cell as the label), or, for comparisons, the first cell as a chip above the lines.
class APP_EXPORT TableCards : public QWidget {
    Q_OBJECT
public:
    TableCards(QList<QStringList> rows, bool comparison, QWidget* parent = nullptr);

    // The label/value lines of body row `index`: (header cell, cell) for each column it has.
    QList<QPair<QString, QString>> linesOf(int index) const;
    int cardCount() const { return int(rows_.size()) - 1; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double cardHeight(int index, double width) const;

    QList<QStringList> rows_;
    bool comparison_;
};
