/*
 * Stacks a badge, title, message and optional action in a centred column, and puts that column in
 * a scroll area filling the widget. The size hint comes from the column, not the scroll area, so a
 * host can learn the full height the block needs. The minimum depends on where the block sits and
 * is worked out by walking up its parents on each call.
 */
#include "app/widgets/shared_views/empty_state.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_scroll_bars.h"
#include "app/widgets/sheet_parts.h"

EmptyState::EmptyState(QString icon, QString title, QString message, QWidget* action, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), message_(std::move(message)), action_(action),
      scroll_(new QScrollArea(this)) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("emptyStateContent"));
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->setSpacing(0);
    col->addStretch(1);
    col->addWidget(new sheet_parts::IconBadge(icon, &AppTokens::muted, &AppTokens::surface2, 72, 30, 36, content), 0,
                   Qt::AlignHCenter);
    col->addSpacing(Space::s16);
    col->addWidget(sheet_parts::text(title_, &AppTokens::titleMd, content, Qt::AlignHCenter));
    col->addSpacing(Space::s6);
    col->addWidget(sheet_parts::text(message_, &AppTokens::body, content, Qt::AlignHCenter));
    if (action_) {
        col->addSpacing(Space::s16);
        col->addWidget(action_, 0, Qt::AlignHCenter);
    }
    col->addStretch(1);
    // Its lines wrap inside the page's column, not across a very wide window.
    ColumnSides::keep(content, Space::s24);

    // A transparent, frameless scroll: the host's background shows through, and the stretches
    // keep the content centred whenever the block is taller than it.
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    KitScrollBars::showWhenNeeded(scroll_);
    scroll_->setWidget(content);
    scroll_->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the content's background fill on.
    content->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
}

void EmptyState::setActionFullWidth(bool full) {
    if (!action_) return;
    // Without an alignment the layout gives the action the column's whole width; with AlignHCenter
    // it keeps to its size hint.
    scroll_->widget()->layout()->setAlignment(action_, full ? Qt::Alignment() : Qt::AlignHCenter);
}

QSize EmptyState::sizeHint() const {
    return scroll_->widget()->sizeHint();
}

// The block's own scroll area is a child, so this upward walk never meets it. The isAncestorOf
// test accepts an outer area only if the block lies inside its scrolled widget, not merely
// somewhere within the area.
QSize EmptyState::minimumSizeHint() const {
    for (const QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        const auto* area = qobject_cast<const QScrollArea*>(up);
        if (area && area->widget() && area->widget()->isAncestorOf(this)) return sizeHint();
    }
    return QWidget::minimumSizeHint();
}
