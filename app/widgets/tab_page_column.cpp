/*
 * Centres a capped column in its page by setting the side margins of an outer row around one inner
 * box. `place` works those margins out afresh from the page, the width and the floating controls;
 * it runs on the column's own resize, once more from the event loop, and whenever a watched
 * control moves, resizes, shows or hides.
 */
#include "app/widgets/tab_page_column.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/helpers/responsive_helper.h"
#include "app/widgets/floating_clearance.h"

TabPageColumn::TabPageColumn(int padding, QWidget* parent) : QWidget(parent), padding_(padding), box_(new QWidget(this)) {
    setObjectName(QStringLiteral("TabPageColumn"));
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    row_->addWidget(box_);
    column_ = new QVBoxLayout(box_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

void TabPageColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
    // The floating controls are placed on the same resize, some after the column.
    QTimer::singleShot(0, this, [this] { place(); });
}

bool TabPageColumn::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide: place(); break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void TabPageColumn::place() {
    QWidget* page = parentWidget();
    if (!page) return;
    const int w = width();
    const double cap = ResponsiveHelper::contentMaxWidth(this);
    const int capped = std::isfinite(cap) ? std::min(w, int(cap)) : w;
    const int left = (w - capped) / 2;
    for (QWidget* floater : FloatingClearance::floatersOn(page))
        if (!watched_.contains(floater)) {
            watched_.insert(floater);
            floater->installEventFilter(this);
            // The pointer serves only as a key here, since the widget part is already gone.
            // Dropping it lets a later control at the same address be watched too.
            connect(floater, &QObject::destroyed, this, [this](QObject* gone) { watched_.remove(gone); });
        }
    // Measured without the extra room, so the result doesn't depend on the margins set last time.
    const QRect view(mapTo(page, QPoint(left, 0)), QSize(capped, height()));
    const QMargins room = FloatingClearance::roomIn(page, view);
    // The larger side counts for both, keeping the column centred: room of 72 with a padding of 16
    // grows each margin by 56.
    int grown = std::max(0, std::max(room.left(), room.right()) - padding_);
    // Only where the column keeps the width its parts need; else the page's scrolls keep their
    // own room beside the control.
    if (capped - 2 * grown < box_->minimumSizeHint().width()) grown = 0;
    // An odd pixel goes to the right: a width of 1001 capped at 800 leaves 100 and 101.
    const QMargins margins(left + grown, 0, w - capped - left + grown, 0);
    if (row_->contentsMargins() != margins) row_->setContentsMargins(margins);
}
