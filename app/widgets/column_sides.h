#pragma once
#include "app/core/app_export.h"
#include <QMargins>
#include <QObject>
#include <optional>

class QLayout;
class QWidget;

// Keeps what a widget lays out (a bar along the bottom of a page, an empty or error state, a
// page's body that is not a PageScroll) under the page's content column on a desktop-wide
// window: the side margins of its layout grow to the room beside the column
// (PageScroll::columnSide), while the widget's own surface still runs from edge to edge. On a
// narrower window the sides stay as its layout had them (at least `least`). The widget's
// layout may be set before or after.
class APP_EXPORT ColumnSides : public QObject {
    Q_OBJECT
public:
    static void keep(QWidget* part, int least);
    // A box for a row a page lays out above or below its scroll (a search field, a chip row,
    // tabs) that keeps the row under the column: the widget, or the layout not yet placed, laid
    // out inside it. The box takes the place the row would have had.
    static QWidget* box(QWidget* row, int least = 0);
    static QWidget* box(QLayout* row, QWidget* parent, int least = 0);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ColumnSides(QWidget* part, int least);
    void place();

    QWidget* part_;
    int least_;
    std::optional<QMargins> ownSides_;  // the layout's own left and right, kept below the column's width
};
