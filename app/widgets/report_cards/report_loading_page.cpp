/*
 * Stacks a spinner and a fixed message in a column, with the spinner style picked once at
 * construction.
 */
#include "app/widgets/report_cards/report_loading_page.h"

#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tick_spinner.h"

ReportLoadingPage::ReportLoadingPage(QWidget* parent, Indicator indicator) : QWidget(parent) {
    setObjectName(QStringLiteral("reportLoading"));
    auto* col = new QVBoxLayout(this);
    col->setSpacing(Space::s16);
    // This stretch and the equal one at the end share the spare height, which keeps the pair
    // centred vertically.
    col->addStretch(1);
    // The cast gives both branches a common type, since a conditional cannot join two unrelated
    // pointer types by itself.
    QWidget* spinner = indicator == Indicator::ticks
                           ? static_cast<QWidget*>(new TickSpinner(20, 1000, &AppTokens::accent, &AppTokens::borderStrong, this))
                           : new KitSpinner(32, 3, &AppTokens::accent, this);
    spinner->setObjectName(QStringLiteral("loadingSpinner"));
    spinner->setAccessibleName(QStringLiteral("Loading report"));
    col->addWidget(spinner, 0, Qt::AlignCenter);
    auto* text = new KitText(kText, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, this);
    text->setObjectName(QStringLiteral("loadingText"));
    text->setAlignment(Qt::AlignCenter);
    col->addWidget(text);
    col->addStretch(1);
}
