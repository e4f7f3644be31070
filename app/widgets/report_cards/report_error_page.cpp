/*
 * Fills the page with one empty-state view that shows the fixed title, the caller's message and a
 * retry button, whose action is the callback passed in.
 */
#include "app/widgets/report_cards/report_error_page.h"

#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/empty_state.h"

ReportErrorPage::ReportErrorPage(QString message, std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reportErrorPage"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    // The button is made first because the empty state takes it as an argument. The callback is
    // moved into it, so `onRetry` must not be used after this.
    auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                             std::move(onRetry), 40, this);
    retry->setAccessibleName(QStringLiteral("Retry"));
    auto* state = new EmptyState(QStringLiteral("cloud_off"), title(), std::move(message), retry, this);
    state->setAccessibleName(title());
    col->addWidget(state, 1);
}
