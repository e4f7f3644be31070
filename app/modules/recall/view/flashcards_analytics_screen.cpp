/*
 * Loads the flashcard statistics once, on first show, and draws them as a mastery list and a chart
 * of daily reviews. load() splits the reply into families_ and trend_, sets loaded_ and calls
 * redraw(), which shows a spinner until that flag is set. The rows and bars are built from the
 * stored JSON on each redraw, with the static helpers deciding label, bar height and colour.
 */
#include "app/modules/recall/view/flashcards_analytics_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/recall/view/recall_bar.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace {

// Slightly taller than the highest bar, which is kChartHigh (88), so a full bar leaves 4 pixels
// free above it.
constexpr int kBandHigh = 92;

// Keeps only the entries that are objects, so the code that draws rows and bars can look up keys
// without checking each entry again.
QList<Json> analyticsObjects(const Json& data, const char* key) {
    QList<Json> out;
    for (const Json& e : json_kit::asArray(json_kit::valueAt(data, key)))
        if (e.is_object()) out << e;
    return out;
}

int analyticsNumber(const Json& o, const char* key) { return int(json_kit::lenientInt(json_kit::valueAt(o, key))); }

KitText* analyticsHeading(const QString& t, QWidget* parent) {
    return styledText(t, &AppTokens::titleSm, parent, 800);
}

}  // namespace

QString FlashcardsAnalyticsScreen::familyLabel(const QString& key) {
    // The table is built on the first call and shared by later ones. Passing the key as its own
    // default is what lets an unlisted family appear under its raw name.
    static const QHash<QString, QString> labels{{QStringLiteral("mcq"), QStringLiteral("MCQ Bank")}, {QStringLiteral("mock"), QStringLiteral("Mock Series")},
                                                {QStringLiteral("notes"), QStringLiteral("Notes")},  {QStringLiteral("video"), QStringLiteral("Video")},
                                                {QStringLiteral("error"), QStringLiteral("Error Book")}, {QStringLiteral("ml"), QStringLiteral("AI Picks")},
                                                {QStringLiteral("custom"), QStringLiteral("Custom")}, {QStringLiteral("other"), QStringLiteral("Misc")}};
    return labels.value(key, key);
}

int FlashcardsAnalyticsScreen::barHeight(int reviews, int peak) {
    // Dividing as double keeps the fraction, and the peak is raised to at least 1 to avoid
    // dividing by zero. With a peak of 40, 10 reviews give 22 pixels; 1 review gives 2.2, cut to
    // 2; a day with none is lifted to 2 so it still shows.
    const double h = double(reviews) / std::max(peak, 1) * kChartHigh;
    return std::clamp(int(h), 2, kChartHigh);
}

QColor FlashcardsAnalyticsScreen::accuracyColor(int accuracy, const QObject* context) {
    // The limits are inclusive and tested from the top down: 80 is success, 79 is warning, 49 is
    // danger.
    if (accuracy >= 80) return AppTokens::success(context);
    if (accuracy >= 50) return AppTokens::warning(context);
    return AppTokens::danger(context);
}

FlashcardsAnalyticsScreen::FlashcardsAnalyticsScreen(FlashcardsService* service, QWidget* parent)
    : RecallPage(QStringLiteral("Analytics"), parent), service_(service) {
    setObjectName(QStringLiteral("FlashcardsAnalyticsScreen"));
    redraw();
}

void FlashcardsAnalyticsScreen::showEvent(QShowEvent* event) {
    RecallPage::showEvent(event);
    // A page can be shown many times, for instance after being hidden behind another. The flag is
    // set before the task starts, so later shows neither repeat the request nor overlap one still
    // running.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("flashcard analytics load"), load());
}

QCoro::Task<void> FlashcardsAnalyticsScreen::load() {
    QPointer<FlashcardsAnalyticsScreen> self(this);
    // Starts as an empty object so that a service that is already gone leads to an empty page, not
    // to a spinner that never ends.
    Json data = Json::object();
    if (QPointer<FlashcardsService> service = service_) {
        auto fetch = service->analytics();
        data = co_await std::move(fetch);
    }
    if (!self) co_return;
    self->families_ = analyticsObjects(data, "by_family");
    self->trend_ = analyticsObjects(data, "trend_30d");
    self->loaded_ = true;
    self->redraw();
}

QWidget* FlashcardsAnalyticsScreen::familyRow(const Json& family, QWidget* parent) {
    const int total = analyticsNumber(family, "total"), mastered = analyticsNumber(family, "mastered");
    // A family without cards counts as 0, which avoids dividing by zero. With 7 of 20 mastered the
    // share is 0.35, printed as "35%".
    const double share = total < 1 ? 0.0 : double(mastered) / total;
    auto* row = recall_parts::card(parent, QStringLiteral("analyticsFamily"));
    auto* l = new QVBoxLayout(row);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(6);
    auto* line = new QHBoxLayout;
    line->addWidget(styledText(familyLabel(json_kit::textForm(json_kit::valueAt(family, "family"))), &AppTokens::body, row, 700, &AppTokens::ink), 1);
    line->addWidget(recall_parts::caption(QString::number(mastered) + QStringLiteral(" / ") + QString::number(total), row));
    line->addWidget(namedText(QString::number(std::lround(share * 100)) + QStringLiteral("%"), restyled(&AppTokens::body, 800, &AppTokens::success),
                              row, QStringLiteral("analyticsShare")));
    l->addLayout(line);
    auto* bar = new RecallBar(6, [](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.15); }, row);
    bar->setObjectName(QStringLiteral("analyticsBar"));
    // Only the bar is limited to the range 0 to 1. The text keeps the plain result, so 12 mastered
    // out of 10 would read "120%" beside a full bar.
    bar->setFraction(std::clamp(share, 0.0, 1.0), &AppTokens::success);
    l->addWidget(bar);
    return row;
}

QWidget* FlashcardsAnalyticsScreen::chart(QWidget* parent) {
    auto* box = recall_parts::card(parent, QStringLiteral("analyticsChart"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(12, 12, 12, 10);
    l->setSpacing(6);
    // Starting at 1 keeps a month of zero reviews valid as a scale. The peak must be known before
    // the first bar is built, hence the separate pass over the days.
    int peak = 1;
    for (const Json& day : trend_) peak = std::max(peak, analyticsNumber(day, "reviews"));
    auto* band = new QWidget(box);
    band->setFixedHeight(kBandHigh);
    auto* bars = new QHBoxLayout(band);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(2);
    for (const Json& day : trend_) {
        const int reviews = analyticsNumber(day, "reviews"), accuracy = analyticsNumber(day, "accuracy");
        // Read at paint time, so the bar follows a change of theme.
        auto* bar = new RoundedBox([accuracy](const QObject* c) { return accuracyColor(accuracy, c); }, {}, 2, band);
        bar->setObjectName(QStringLiteral("trendBar"));
        bar->setProperty("accuracy", accuracy);
        bar->setFixedHeight(barHeight(reviews, peak));
        bar->setToolTip(json_kit::textForm(json_kit::valueAt(day, "day")) + QStringLiteral(" · ") + QStringLiteral("%1 reviews").arg(reviews) + QStringLiteral(" · ") +
                        QString::number(accuracy) + QStringLiteral("% correct"));
        // Equal stretch shares the width among the days, so fewer days give wider bars, and the
        // bottom alignment lets the fixed heights rise from a common base line.
        bars->addWidget(bar, 1, Qt::AlignBottom);
    }
    l->addWidget(band);
    // The two end labels are fixed text and the bars are drawn in the order received, so the
    // labels fit only when the reply lists the oldest day first.
    auto* ends = new QHBoxLayout;
    ends->addWidget(recall_parts::caption(QStringLiteral("30d ago"), box));
    ends->addStretch(1);
    ends->addWidget(recall_parts::caption(QStringLiteral("Today"), box));
    l->addLayout(ends);
    return box;
}

void FlashcardsAnalyticsScreen::redraw() {
    // Being a named object, this lasts until the method returns and so also covers the early
    // return of the loading state; its work is done on leaving, after the new content has been
    // built.
    const ContentShownOnExit shown(this);
    QVBoxLayout* hl = freshContent();
    QWidget* holder = hl->parentWidget();
    if (!loaded_) {
        hl->addWidget(new KitSpinner(32, 3, &AppTokens::accent, holder), 0, Qt::AlignCenter);
        return;
    }
    PageScroll page = PageScroll::make(holder, QMargins(0, 0, 0, 16), 10);
    hl->addWidget(page.area);
    page.column->addWidget(analyticsHeading(QStringLiteral("Mastery by source"), page.body));
    for (const Json& f : families_) page.column->addWidget(familyRow(f, page.body));
    page.column->addWidget(analyticsHeading(QStringLiteral("Retention — last 30 days"), page.body));
    page.column->addWidget(recall_parts::caption(QStringLiteral("Reviews per day + % correct"), page.body));
    // An empty trend gets a sentence in place of an empty chart. The family list has no such text,
    // so without families its heading is followed directly by the next one.
    if (trend_.isEmpty()) {
        auto* none = recall_parts::caption(QStringLiteral("No reviews in the last 30 days."), page.body);
        none->setObjectName(QStringLiteral("analyticsNoTrend"));
        page.column->addWidget(none);
    } else {
        page.column->addWidget(chart(page.body));
    }
    page.column->addStretch(1);
}
