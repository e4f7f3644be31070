/*
 * Loads topic strength and calibration from the service and shows them as bars, a score line and a
 * chart. The first show calls load(), which switches to the spinner and starts loadTask(); when
 * that ends it stores the result, and refresh() rebuilds the content from the members. loading_
 * and failed_ decide which of the three views appears: spinner, error with a retry button, or
 * figures. The refresh control and the retry button go through the same load().
 */
#include "app/modules/review_queue/view/performance_trends_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/store/review_figures.h"
#include "app/modules/review_queue/view/calibration_chart.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/modules/review_queue/view/review_view_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

PerformanceTrendsScreen::PerformanceTrendsScreen(McqReviewService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("performanceTrendsScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The desktop's pull-to-refresh: a refresh control in the bar.
    auto* reload = new IconButton(QStringLiteral("refresh"), &AppTokens::ink, QStringLiteral("Refresh"), this);
    connect(reload, &IconButton::clicked, this, [this] {
        // The check sits here because load() starts a run whenever it is called. loading_ is true
        // from the start, so a click before the first load does nothing either.
        if (!loading_) load();
    });
    root->addWidget(review_view_parts::appBar(this, QStringLiteral("Performance Trends"), {reload}));
    spinner_ = new KitSpinner(32, 3, &AppTokens::accent, this);
    // The spinner and the content both have stretch 1, but refresh() shows just one of them at a
    // time, so the visible one gets the space under the bar.
    root->addWidget(spinner_, 1, Qt::AlignCenter);
    content_ = new QWidget(this);
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(0, 0, 0, 0);
    root->addWidget(content_, 1);
    content_->hide();
}

PerformanceTrendsScreen::~PerformanceTrendsScreen() = default;

// Resolves the service on first use: the one passed in, else one found through AppScope, else a
// new one owned by this screen. The QPointer turns null if the service is destroyed, and the next
// call then searches again.
McqReviewService* PerformanceTrendsScreen::service() {
    if (!service_) service_ = AppScope::find<McqReviewService>(this);
    if (!service_) service_ = new McqReviewService(nullptr, this);
    return service_;
}

void PerformanceTrendsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it reappears; the flag keeps the loaded figures instead
    // of fetching them again.
    if (started_) return;
    started_ = true;
    load();
}

void PerformanceTrendsScreen::load() {
    // The flag and the spinner come before the task, because a QCoro task runs at once up to its
    // first suspension. A task that finished early would otherwise have its result hidden again by
    // the spinner state.
    loading_ = true;
    refresh();
    startTask(QStringLiteral("performance trends load"), loadTask(this));
}

QCoro::Task<void> PerformanceTrendsScreen::loadTask(QPointer<PerformanceTrendsScreen> self) {
    // No check of `self` is needed yet: this part runs inside load(), before the first co_await,
    // so the screen is still alive.
    McqReviewService* service = self->service();
    try {
        auto topicsCall = service->topicStrength();
        QList<TopicStrength> topics = co_await std::move(topicsCall);
        // The screen may have been closed during the wait. The check follows each co_await, and
        // must come before any use of `self` or of `service`, which may be a child of the screen.
        if (!self) co_return;
        auto calibrationCall = service->calibration();
        const mcq_review::Calibration calibration = co_await std::move(calibrationCall);
        if (!self) co_return;
        // The members are set only after both reads have succeeded, so a failure in the second one
        // cannot leave new topics beside old calibration figures.
        self->topics_ = std::move(topics);
        self->buckets_ = calibration.buckets;
        self->brier_ = calibration.brierScore;
        self->failed_ = false;
    } catch (const std::exception&) {
        // An exception also arrives after a wait, so the screen can be gone here too.
        if (!self) co_return;
        self->failed_ = true;
    }
    self->loading_ = false;
    self->refresh();
    // Sent last, after success and failure alike, so a listener finds loading() false and the
    // content already rebuilt.
    emit self->settled();
}

void PerformanceTrendsScreen::refresh() {
    spinner_->setVisible(loading_);
    content_->setVisible(!loading_);
    // While loading, the old content stays built but hidden; it is replaced when the load ends.
    // That also keeps a second press of "Try again" out of reach during a run.
    if (loading_) return;
    // The content is built anew each time, so the previous scroll area has to leave the column
    // first or the two would stack up. Don't keep pointers to widgets made below.
    clearLayout(column_);
    auto scroll = PageScroll::make(content_, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), Space::s8);
    QWidget* body = scroll.body;
    if (failed_) {
        auto* line = mutedCaption(QStringLiteral("Couldn't load your trends. Check your connection."), body);
        line->setObjectName(QStringLiteral("trendsError"));
        scroll.column->addWidget(line);
        QPointer<PerformanceTrendsScreen> self(this);
        auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Try again"), QStringLiteral("refresh"),
                                                 [self] {
                                                     if (self) self->load();
                                                 },
                                                 40, body);
        retry->setAccessibleName(QStringLiteral("Try again"));
        retry->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        scroll.column->addWidget(retry, 0, Qt::AlignLeft);
        scroll.column->addStretch(1);
        column_->addWidget(scroll.area, 1);
        return;
    }
    scroll.column->addWidget(review_view_parts::sectionLabel(QStringLiteral("🎯 Topic strength"), body));
    if (topics_.isEmpty()) scroll.column->addWidget(mutedCaption(QStringLiteral("No data yet — attempt a few exams to see trends."), body));
    for (const TopicStrength& t : topics_) scroll.column->addWidget(buildTopic(t, body));
    scroll.column->addSpacing(Space::s12);
    scroll.column->addWidget(review_view_parts::sectionLabel(QStringLiteral("🧠 Calibration"), body));
    // The score is optional and independent of the buckets: without it the line is left out, while
    // the chart or its hint still appears.
    if (brier_) {
        auto* brier = mutedCaption(review_figures::brierText(*brier_), body);
        brier->setObjectName(QStringLiteral("brierLine"));
        scroll.column->addWidget(brier);
    }
    if (buckets_.isEmpty()) {
        scroll.column->addWidget(mutedCaption(QStringLiteral("Rate your confidence on more questions to build the calibration curve."), body));
    } else {
        auto* chart = new CalibrationChart(body);
        chart->setBuckets(buckets_);
        scroll.column->addWidget(chart);
    }
    scroll.column->addStretch(1);
    column_->addWidget(scroll.area, 1);
}

QWidget* PerformanceTrendsScreen::buildTopic(const TopicStrength& topic, QWidget* parent) {
    const review_figures::Tone tone = review_figures::topicTone(topic.accuracyPct);
    // Captures the tone by value, because the function is handed to widgets that outlive this
    // call.
    auto color = [tone](const QObject* c) { return review_palette::color(tone, c); };
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("topicBar"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, Space::s4, 0, Space::s4);
    col->setSpacing(Space::s4);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    auto* name = new KitText(topic.topic, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c)); }, box);
    name->setSingleLine();
    row->addWidget(name, 1);
    // Only the text is rounded. At 72.6 the label reads "73%", while the tone is chosen from 72.6
    // and the bar is filled to 0.726.
    const QString pct = QString::number(std::lround(topic.accuracyPct)) + QLatin1Char('%');
    auto* figure = new KitText(pct, [color](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c).withColor(color(c))); }, box);
    figure->setObjectName(QStringLiteral("topicPct"));
    row->addWidget(figure);
    row->addWidget(mutedCaption(QStringLiteral("(%1/%2)").arg(topic.correct).arg(topic.attempted), box));
    col->addLayout(row);
    auto* bar = new review_view_parts::LinearBar(color, 8, box);
    bar->setValue(topic.accuracyPct / 100.0);
    col->addWidget(bar);
    // Both values go into one arg() call, which fills the two places in a single pass. With
    // chained calls, a topic name containing "%2" would be taken for a placeholder.
    box->setAccessibleName(QStringLiteral("%1: %2").arg(topic.topic, pct));
    return box;
}
