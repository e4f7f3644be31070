#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "app/modules/error_book/store/error_book_models.h"

class QWidget;

// The bodies of the book's insight sections, each drawn from what the store holds; the screen
// wraps them in their folding sections and decides which have something to say.
namespace error_insight_cards {

// "Recoverable: N marks" over the wrong / changed / lucky split, on a faint warning wash.
QWidget* impactCard(const ImpactSummary& impact, QWidget* parent);
// How many graduated entries are 30+ days old, the forgetting-curve hint and "Quick retest".
QWidget* decayCard(qsizetype decayed, std::function<void()> onRetest, QWidget* parent);
// The topics the errors cluster in, each a pill (on for the filtered topic) over its bar.
QWidget* hotspotList(const QList<TopicHotspot>& hotspots, const QString& filterTopic, std::function<void(const QString&)> onTopic,
                     QWidget* parent);
// The 30-day figures line, the sparkline of active errors and its footer.
QWidget* trendCard(const QList<HeatmapDay>& days, qint64 active, qint64 graduatedThisWeek, QWidget* parent);
// "Activity (last 6 weeks)" with its legend over the heatmap.
QWidget* heatmapCard(const QList<HeatmapDay>& days, QWidget* parent);
// Up to eight concept chips, three to a row, under "Errors by concept".
QWidget* conceptClusters(const QList<ConceptErrorGroup>& groups, QWidget* parent);
// The three readings that fix the most errors, each with its "fixes N" badge.
QWidget* readingRecs(const QList<ReadingRecommendation>& recs, QWidget* parent);
// Where the student makes more errors than the top quarter: the five widest gaps.
QWidget* topperCard(const TopperGap& gap, QWidget* parent);

}  // namespace error_insight_cards
