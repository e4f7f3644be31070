/*
 * Shows a module's analytics: a summary strip and one row per past session. The constructor builds
 * the fixed header and an empty scrolling column, the first show event starts load, and load
 * stores the result and calls rebuild. rebuild redraws the whole column from loading_ and data_,
 * so a change to either becomes visible only after another call to it.
 */
#include "app/modules/custom_module_hub/view/custom_module_analytics_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_hub/view/hub_parts.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace {

// The switch has no default, so a compiler can warn when a new band is left out; the return after
// it covers a value outside the enumeration.
hub_parts::Token analyticsBand(double accuracy) {
    switch (CustomModuleAnalytics::band(accuracy)) {
    case CustomModuleAnalytics::Band::success: return &AppTokens::success;
    case CustomModuleAnalytics::Band::accent: return &AppTokens::accent;
    case CustomModuleAnalytics::Band::danger: return &AppTokens::danger;
    }
    return &AppTokens::ink;
}

// Rounds to the nearest whole number with halves away from zero, so 66.5 gives "67". The percent
// sign is left to the caller.
QString analyticsWhole(double v) { return QString::number(std::llround(v)); }

// The figure and its caption are two separate texts, so the box carries both as one accessible
// name, such as "Attempts: 3".
QWidget* analyticsStat(const QString& label, const QString& value, hub_parts::Token color, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    auto* v = styledText(value, &AppTokens::titleLg, box, 800, color);
    v->setAlignment(Qt::AlignCenter);
    col->addWidget(v);
    auto* l = styledText(label, &AppTokens::caption, box, 0, &AppTokens::muted);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    return box;
}

}  // namespace

CustomModuleAnalyticsScreen::CustomModuleAnalyticsScreen(QString moduleId, QString moduleName, QWidget* parent)
    : QWidget(parent), moduleId_(std::move(moduleId)) {
    setObjectName(QStringLiteral("customModuleAnalyticsScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), this);
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &QAbstractButton::clicked, this, [this] { kit_host::maybePop(this); });
    bar->addWidget(back);
    auto* title = styledText(moduleName, &AppTokens::titleMd, this, 800);
    title->setSingleLine();
    bar->addWidget(title, 1);
    page->addLayout(bar);
    const PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s24), Space::s8);
    body_ = scroll.body;
    column_ = scroll.column;
    page->addWidget(scroll.area, 1);
    // Needs body_ and column_, so it comes after the scroll area has been set up.
    rebuild();
}

void CustomModuleAnalyticsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again, for instance after being hidden. The
    // flag is set before the task starts, so the analytics are requested once per screen.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("CustomModuleAnalytics.load"), load());
}

QCoro::Task<void> CustomModuleAnalyticsScreen::load() {
    // The screen can be closed while the request is running. QPointer turns null when the widget
    // is destroyed, so it has to be tested after the await and before any member is touched.
    QPointer<CustomModuleAnalyticsScreen> self(this);
    auto get = CustomModuleAnalyticsApi().get(moduleId_);
    std::optional<CustomModuleAnalytics> data = co_await std::move(get);
    if (!self) co_return;
    data_ = std::move(data);
    // Cleared even when no data came, so that rebuild moves on from the spinner to the error text.
    loading_ = false;
    rebuild();
}

void CustomModuleAnalyticsScreen::rebuild() {
    using namespace hub_parts;
    // Everything below is created anew, so the old content must go first or each rebuild would add
    // a second copy. Each way out adds its own stretch, which keeps the content at the top.
    clearLayout(column_);
    if (loading_) {
        column_->addWidget(spinner(body_));
        column_->addStretch();
        return;
    }
    // No data means the load failed; a module without attempts has data with an empty session list
    // and gets its own text further down.
    if (!data_) {
        auto* none = styledText(QStringLiteral("Could not load analytics."), &AppTokens::body, body_, 0, &AppTokens::muted);
        none->setObjectName(QStringLiteral("analyticsError"));
        none->setAlignment(Qt::AlignCenter);
        column_->addWidget(none);
        column_->addStretch();
        return;
    }
    // Tests whether the count is present, not its size, so a present count of 0 still shows the
    // strip.
    if (data_->timesCompleted) {
        QVBoxLayout* col = nullptr;
        // cardFrame hands the card's inner layout back through col, which is null until this call.
        QWidget* strip = cardFrame(body_, &col, 0);
        strip->setObjectName(QStringLiteral("analyticsSummary"));
        auto* row = new QHBoxLayout;
        row->addWidget(analyticsStat(QStringLiteral("Attempts"), QString::number(*data_->timesCompleted), &AppTokens::ink, strip), 1);
        row->addWidget(analyticsStat(QStringLiteral("Best"), analyticsWhole(data_->bestAccuracy) + QLatin1Char('%'), &AppTokens::success, strip), 1);
        row->addWidget(analyticsStat(QStringLiteral("Average"), analyticsWhole(data_->averageAccuracy) + QLatin1Char('%'), &AppTokens::accent, strip), 1);
        col->addLayout(row);
        column_->addWidget(strip);
    }
    auto* caption = styledText(QStringLiteral("Session history \u00B7 %1").arg(data_->sessions.size()), &AppTokens::caption, body_, 700,
                               &AppTokens::muted);
    caption->setObjectName(QStringLiteral("sessionCaption"));
    column_->addWidget(caption);
    if (data_->sessions.isEmpty()) {
        auto* none = styledText(QStringLiteral("No attempts yet."), &AppTokens::body, body_, 0, &AppTokens::muted);
        none->setAlignment(Qt::AlignCenter);
        column_->addWidget(none);
    }
    for (const auto& s : data_->sessions) {
        // The band is chosen from the unrounded accuracy while the row shows the rounded one, so
        // 66.5 is judged as 66.5 but reads "67%".
        const Token band = analyticsBand(s.accuracy);
        QVBoxLayout* col = nullptr;
        QWidget* row = cardFrame(body_, &col, 0);
        row->setObjectName(QStringLiteral("sessionRow"));
        // The counts stand bare on the row; a screen reader names each.
        row->setAccessibleName(QStringLiteral("%1%, %2, %3 correct, %4 incorrect, %5 skipped")
                                   .arg(analyticsWhole(s.accuracy), CustomModuleAnalytics::dateLabel(s.attemptedAt))
                                   .arg(s.correct)
                                   .arg(s.incorrect)
                                   .arg(s.skipped));
        auto* line = new QHBoxLayout;
        // A narrow bar in the band's colour, which the percentage beside it repeats.
        auto* mark = new RoundedBox(band, {}, 2, row);
        mark->setFixedSize(4, 32);
        line->addWidget(mark);
        auto* names = new QVBoxLayout;
        names->addWidget(styledText(analyticsWhole(s.accuracy) + QLatin1Char('%'), &AppTokens::titleSm, row, 800, band));
        names->addWidget(styledText(CustomModuleAnalytics::dateLabel(s.attemptedAt), &AppTokens::caption, row, 0, &AppTokens::muted));
        line->addLayout(names, 1);
        // Keeps the order of the accessible name: 10 correct, 3 incorrect and 2 skipped read "10 ·
        // 3 · 2".
        line->addWidget(styledText(QStringLiteral("%1 \u00B7 %2 \u00B7 %3").arg(s.correct).arg(s.incorrect).arg(s.skipped),
                                   &AppTokens::caption, row, 700, &AppTokens::muted));
        col->addLayout(line);
        column_->addWidget(row);
    }
    column_->addStretch();
}
