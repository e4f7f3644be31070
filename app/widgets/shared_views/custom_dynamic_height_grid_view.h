#pragma once
#include "app/core/app_export.h"
#include <QScrollArea>
#include <functional>

class QVBoxLayout;

// A grid whose rows take the height of their tallest item. Rows are built as they scroll into
// view (all at once when shrink-wrapped, for a grid inside another scrolling page). The last
// row keeps the column widths of the others, with empty shares after its last item.
class APP_EXPORT CustomDynamicHeightGridView : public QScrollArea {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(QWidget* context, int index)>;

    // `rowAlignment` places each item in its row: at the top by default, or, with no alignment
    // (Qt::Alignment()), stretched to the row's height so a row of framed tiles ends level.
    CustomDynamicHeightGridView(Builder builder, int itemCount, int perRow, int columnGap, int rowGap,
                                bool shrinkWrap = false, QWidget* parent = nullptr, Qt::Alignment rowAlignment = Qt::AlignTop);

    // Rows = item count ÷ items per row, rounded up (items per row at least 1).
    static int rowCount(int itemCount, int perRow);
    int rowCount() const { return rowCount(itemCount_, perRow_); }
    // Rows built so far.
    int builtRows() const { return built_; }
    // One row: 2 × perRow − 1 children, items at even positions (an empty share past the last
    // item) and column-gap spacers between them; a top gap on every row but the first.
    QWidget* buildRow(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillViewport();

    Builder builder_;
    int itemCount_, perRow_, columnGap_, rowGap_;
    bool shrinkWrap_;
    Qt::Alignment rowAlignment_;
    QWidget* content_;
    QVBoxLayout* rows_;
    int built_ = 0;
};
