/*
 * Turns a series payload into what the tab shows, once there are at least two attempts to compare.
 * Each helper fills its own group of fields in the content and reads only the payload, so none
 * depends on another having run. Attempts are numbered M1, M2 and so on by their place in the
 * list, so that order has to be the order of the mocks. Rounding goes through one function,
 * seriesWhole, except where a figure keeps one decimal.
 */
#include "app/modules/exam_report/store/series_view_content.h"

#include <QSet>
#include <algorithm>
#include <cmath>

using namespace series_analytics;

namespace {

// Shared by the accuracy bands, the trend cards and the section trends, so a change here recolours
// all three.
const QColor kSeriesGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kSeriesOrange = QColor::fromRgba(0xFFFF9800);
const QColor kSeriesRed = QColor::fromRgba(0xFFF44336);

// Rounds halves away from zero; a value that is not finite prints "0" instead of "nan" or "inf".
QString seriesWhole(double v) { return QString::number(std::isfinite(v) ? std::round(v) : 0.0, 'f', 0); }

// 40, 55.5 and 61 with the suffix "%" give "40% → 56% → 61%". An empty list gives an empty text,
// which callers can test for or simply show.
QString seriesJoined(const QList<double>& values, const QString& suffix) {
    QStringList out;
    for (double v : values) out << seriesWhole(v) + suffix;
    return out.join(QStringLiteral(" → "));
}

void seriesTrajectories(SeriesViewContent& c, const SeriesAnalyticsPayload& p) {
    c.scoreValues = p.trends.scorePctSeries;
    const double improvement = p.trends.improvementPctPerMock;
    c.scoreSubtitle = improvement > 0 ? QStringLiteral("+%1%/mock improvement").arg(improvement, 0, 'f', 1) : QStringLiteral("No upward trend yet");
    // The change is rounded on its own, not taken from the rounded ends: 40.4 to 52.6 over three
    // mocks reads "M1: 40% → M3: 53% (+12%)". One score alone has no change, so the caption stays
    // empty.
    if (c.scoreValues.size() >= 2) {
        const double first = c.scoreValues.first(), last = c.scoreValues.last();
        c.scoreCaption = QStringLiteral("M1: %1% → M%2: %3% (%4%)")
                             .arg(seriesWhole(first))
                             .arg(c.scoreValues.size())
                             .arg(seriesWhole(last), (last - first >= 0 ? QStringLiteral("+") : QString()) + seriesWhole(last - first));
    }
    // The ranks are a list of their own and may be shorter than the scores, hence a separate check
    // for two points. A smaller number is the better rank: from 120 to 45 is a climb of 75.
    const QList<qint64>& ranks = p.trends.rankSeries;
    c.showRank = ranks.size() >= 2;
    if (c.showRank) {
        for (qint64 r : ranks) c.rankValues << double(r);
        c.rankSubtitle = QStringLiteral("M1: #%1 → M%2: #%3").arg(ranks.first()).arg(ranks.size()).arg(ranks.last());
        c.climbed = ranks.last() < ranks.first();
        c.rankLine = c.climbed ? QStringLiteral("📈 Climbed %1 ranks overall.").arg(ranks.first() - ranks.last()) : QStringLiteral("Rank held steady.");
    }
}

// The best score starts from the first attempt instead of 0, so a series with only negative scores
// keeps its real best. A rank of 0 or below counts as no rank and can't win the minimum.
void seriesStats(SeriesViewContent& c, const SeriesAnalyticsPayload& p) {
    double best = 0;
    qint64 bestRank = 0, total = 0, correct = 0;
    for (int i = 0; i < p.attempts.size(); ++i) {
        const SeriesAttempt& a = p.attempts[i];
        best = i == 0 ? a.scorePct : std::max(best, a.scorePct);
        if (a.rank > 0 && (bestRank == 0 || a.rank < bestRank)) bestRank = a.rank;
        total += a.counts.total;
        correct += a.counts.correct;
    }
    // Accuracy is weighted by questions: 30 of 100 and 10 of 20 give 40 / 120, shown as 33%, where
    // the mean of the two percentages would be 40%.
    const double overall = total == 0 ? 0.0 : double(correct) / double(total) * 100.0;
    c.stats = {{QStringLiteral("Mocks taken"), QString::number(p.series.mocksTaken), QStringLiteral("of %1").arg(p.series.totalMocksAvailable)},
               {QStringLiteral("Best score"), seriesWhole(best) + QStringLiteral("%"), QString()},
               {QStringLiteral("Best rank"), bestRank > 0 ? QStringLiteral("#%1").arg(bestRank) : QStringLiteral("—"), QString()},
               {QStringLiteral("Avg improvement"), QString::number(p.trends.improvementPctPerMock, 'f', 1) + QStringLiteral("%"), QString()},
               {QStringLiteral("Total Qs"), QString::number(total), QString()},
               {QStringLiteral("Overall acc"), seriesWhole(overall) + QStringLiteral("%"), QString()}};
}

// The icon follows from words in the title, matched with their capitals: "Declin" points down,
// "Stag" is flat, anything else points up. Rewording a title can therefore change its icon.
SeriesViewContent::TrendCard seriesTrendCard(const QString& title, const QList<TopicSeries>& topics, const QColor& color, const QString& empty) {
    SeriesViewContent::TrendCard card{title,
                                      title.contains(QStringLiteral("Declin")) ? QStringLiteral("trending_down")
                                      : title.contains(QStringLiteral("Stag")) ? QStringLiteral("trending_flat")
                                                                               : QStringLiteral("trending_up"),
                                      empty, color, {}};
    for (const TopicSeries& t : topics) card.rows << SeriesViewContent::TrendRow{t.topic, seriesJoined(t.series, QStringLiteral("%")), SeriesViewContent::signedPct(t.deltaPct)};
    return card;
}

// Builds the union of the topics of all attempts, then one row per topic with exactly one cell per
// attempt, so that cells line up with the columns. The set only keeps duplicates out; the list
// holds the order.
void seriesMatrix(SeriesViewContent& c, const SeriesAnalyticsPayload& p) {
    QSet<QString> seen;
    QStringList topics;
    for (const SeriesAttempt& a : p.attempts)
        for (const SeriesTopicAcc& t : a.topicBreakdown)
            if (!seen.contains(t.topic)) seen.insert(t.topic), topics << t.topic;
    std::sort(topics.begin(), topics.end());  // code-unit order: capitals first
    // Leaves columns, subtitle and rows all empty, which is how the matrix card is switched off.
    if (topics.isEmpty()) return;
    for (int i = 0; i < p.attempts.size(); ++i) c.matrixColumns << QStringLiteral("M%1").arg(i + 1);
    c.matrixSubtitle = QStringLiteral("%1 topics across %2 mocks").arg(topics.size()).arg(p.attempts.size());
    for (const QString& topic : topics) {
        SeriesViewContent::MatrixRow row{topic, {}};
        for (const SeriesAttempt& a : p.attempts) {
            // -1 marks a topic the attempt did not have, which keeps it apart from a real 0%. If
            // an attempt lists a topic twice, its first entry counts.
            double acc = -1;
            for (const SeriesTopicAcc& t : a.topicBreakdown)
                if (t.topic == topic) {
                    acc = t.accuracyPct;
                    break;
                }
            // The finite check must come before the band, which would paint NaN red; such a cell
            // gets the dash and no valid colour instead.
            row.cells << (acc < 0 || !std::isfinite(acc) ? SeriesViewContent::Cell{QStringLiteral("—"), QColor()}
                                                           : SeriesViewContent::Cell{seriesWhole(acc) + QStringLiteral("%"), SeriesViewContent::band(acc)});
        }
        c.matrix << row;
    }
}

// Guessed and skipped counts come from the attempts, the times from a separate trend list that can
// be empty.
void seriesBehaviour(SeriesViewContent& c, const SeriesAnalyticsPayload& p) {
    if (p.attempts.isEmpty()) return;
    QList<double> guessed, skipped, times;
    for (const SeriesAttempt& a : p.attempts) guessed << double(a.counts.guessed), skipped << double(a.counts.skipped);
    for (qint64 t : p.trends.avgTimeSeries) times << double(t);
    // A row without values is left out, so the time row can be missing while the other two are
    // there.
    for (const auto& [label, values] : {std::pair{QStringLiteral("🎲 Guessed per mock"), guessed}, std::pair{QStringLiteral("⏵ Skipped per mock"), skipped},
                                        std::pair{QStringLiteral("⏱ Avg time/Q (s)"), times}})
        if (!values.isEmpty()) c.behaviour << SeriesViewContent::LabelValues{label, seriesJoined(values, QString())};
}

// The gate counts scores above 0, not attempts: scores of 0, 40, 45 give k = 2 and no projection
// yet.
void seriesPredictions(SeriesViewContent& c, const SeriesAnalyticsPayload& p) {
    const qint64 k = std::count_if(p.trends.scorePctSeries.begin(), p.trends.scorePctSeries.end(), [](double v) { return v > 0; });
    if (k >= 3) {
        c.predictionsSubtitle = QStringLiteral("Linear projection from %1 mocks").arg(p.attempts.size());
        c.predictions = {{QStringLiteral("Next mock"), QStringLiteral("~") + seriesWhole(p.trends.projectedNextScorePct) + QStringLiteral("%")},
                         {QStringLiteral("By Mock 10"), QStringLiteral("~") + seriesWhole(p.trends.projectedM10ScorePct) + QStringLiteral("%")}};
        c.predictionNote = QStringLiteral("⚠️ Predictions assume your current improvement rate holds. Rate may plateau after 75% accuracy.");
        return;
    }
    c.predictionsSubtitle = QStringLiteral("Not enough completed mocks yet");
    // k is at most 2 here, so the number asked for is at least 1: k = 1 gives "2 more mocks", k =
    // 2 gives "1 more mock".
    c.predictionNote = QStringLiteral("Take %1 more mock%2 to unlock a projection. We use a linear fit across your last few attempts, and it needs at "
                                      "least 3 non-zero scores to draw a meaningful line.")
                           .arg(3 - k)
                           .arg(k == 2 ? QString() : QStringLiteral("s"));
}

}  // namespace

QColor SeriesViewContent::band(double accuracy) { return accuracy >= 70 ? kSeriesGreen : accuracy >= 50 ? kSeriesOrange : kSeriesRed; }

// The sign follows the value before rounding: 0.4 gives "+0%" and -0.4 gives "-0%", whether or not
// the digits already carry a minus. A negative number that brings its own minus gets no second
// one.
QString SeriesViewContent::signedPct(double value) {
    const QString digits = seriesWhole(value);
    if (value < 0 && !digits.startsWith(QLatin1Char('-'))) return QStringLiteral("-") + digits + QStringLiteral("%");  // "-0%"
    return (value >= 0 ? QStringLiteral("+") : QString()) + digits + QStringLiteral("%");
}

SeriesViewContent SeriesViewContent::from(const std::optional<SeriesAnalyticsPayload>& payload) {
    SeriesViewContent c;
    if (!payload) {
        c.emptyText = QStringLiteral("Could not load series analytics. Check your connection and try again.");
        return c;
    }
    const SeriesAnalyticsPayload& p = *payload;
    // The text for a single attempt names how many mocks the series has; with none it stays
    // general. The content holds nothing else in this state.
    if (p.attempts.size() < 2) {
        c.state = State::tooFew;
        c.emptyText = p.attempts.size() == 1 ? QStringLiteral("Take 1 more mock to unlock trend analytics. You've taken 1 of %1.").arg(p.series.totalMocksAvailable)
                                             : QStringLiteral("Take more mocks to see series trends.");
        return c;
    }
    c.state = State::ready;
    seriesTrajectories(c, p);
    seriesStats(c, p);
    // The titles take part in choosing the icons, and each card brings its own text for an empty
    // list, so all three cards are there even without topics.
    c.trends = {seriesTrendCard(QStringLiteral("Topics Improving"), p.topicTrends.improving, kSeriesGreen, QStringLiteral("No upward-trending topic yet.")),
                seriesTrendCard(QStringLiteral("Topics Stagnant"), p.topicTrends.stagnant, kSeriesOrange, QStringLiteral("No stagnant topic — every topic is moving.")),
                seriesTrendCard(QStringLiteral("Topics Declining"), p.topicTrends.declining, kSeriesRed, QStringLiteral("No declining topic — retention is solid."))};
    seriesMatrix(c, p);
    seriesBehaviour(c, p);
    for (const CrossMockPattern& pt : p.crossMockPatterns) c.patterns << Pattern{pt.pattern, seriesWhole(pt.avgAccuracyPct) + QStringLiteral("%"), pt.hint};
    // A trend word other than "improving" or "declining" falls to orange, the colour of the
    // stagnant topics.
    for (const SectionTrend& s : p.sectionTrends)
        c.sections << SectionRow{s.sectionName, signedPct(s.deltaPct), seriesJoined(s.series, QStringLiteral("%")),
                                 s.trend == QLatin1String("improving") ? kSeriesGreen : s.trend == QLatin1String("declining") ? kSeriesRed : kSeriesOrange};
    // Past the check above this is true; it keeps its default false in the two states that return
    // early.
    c.canCompare = p.attempts.size() >= 2;
    seriesPredictions(c, p);
    return c;
}
