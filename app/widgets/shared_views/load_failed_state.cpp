/*
 * Builds the failed-load view out of an EmptyState, with an outlined retry button carrying onRetry
 * as its action.
 */
#include "app/widgets/shared_views/load_failed_state.h"

#include <QVBoxLayout>

#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/empty_state.h"

LoadFailedState::LoadFailedState(QString title, QString message, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent), title_(std::move(title)) {
    setObjectName(QStringLiteral("loadFailedState"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, retryText(), QStringLiteral("refresh"),
                                             std::move(onRetry), 40, this);
    retry->setObjectName(QStringLiteral("loadFailedRetry"));
    retry->setAccessibleName(retryText());
    // The button must exist before the state, which adds it to its own column; that layout then
    // reparents it, so this widget is only its first parent.
    auto* state = new EmptyState(QStringLiteral("cloud_off"), title_, std::move(message), retry, this);
    state->setAccessibleName(title_);
    col->addWidget(state, 1);
}
