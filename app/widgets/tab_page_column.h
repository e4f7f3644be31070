#pragma once
#include "app/core/app_export.h"
#include <QSet>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

// The column a dashboard tab page lays its heading and its body in: the page's width up to the
// content's widest (ResponsiveHelper::contentMaxWidth), centred, and kept clear of a control
// floating beside it (the tutor's Ask button) by the same room at both sides where the page has
// the width. The page's own padding (`padding`, the gap
// its parts keep from the column's edge) counts towards that room, so that the heading and the
// body move together and never part.
class APP_EXPORT TabPageColumn : public QWidget {
    Q_OBJECT
public:
    explicit TabPageColumn(int padding, QWidget* parent);
    // The column's own layout (no margins, no spacing): the page adds its parts to it.
    QVBoxLayout* column() const { return column_; }
    // The box the parts are laid out in.
    QWidget* box() const { return box_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the box for the width and the floating controls now.
    void place();

    int padding_;
    QWidget* box_;
    QHBoxLayout* row_;
    QVBoxLayout* column_;
    QSet<QObject*> watched_;  // the floating controls whose moves place the box again
};
