#include "app/widgets/shared_views/empty_state.h"

#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/sheet_parts.h"

EmptyState::EmptyState(QString icon, QString title, QString message, QWidget* action, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), message_(std::move(message)), action_(action) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->setSpacing(0);
    col->addStretch(1);
    col->addWidget(new sheet_parts::IconBadge(icon, &AppTokens::muted, &AppTokens::surface2, 72, 30, 36, this), 0,
                   Qt::AlignHCenter);
    col->addSpacing(Space::s16);
    col->addWidget(sheet_parts::text(title_, &AppTokens::titleMd, this, Qt::AlignHCenter));
    col->addSpacing(Space::s6);
    col->addWidget(sheet_parts::text(message_, &AppTokens::body, this, Qt::AlignHCenter));
    if (action_) {
        col->addSpacing(Space::s16);
        col->addWidget(action_, 0, Qt::AlignHCenter);
    }
    col->addStretch(1);
    // Its lines wrap inside the page's column, not across a very wide window.
    ColumnSides::keep(this, Space::s24);
}
