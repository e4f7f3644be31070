/*
 * Builds the words, tones and sparkline geometry of the home cards from the data passed in, and
 * keeps no state of its own. A value that is absent gives a placeholder text, a dash or no line at
 * all, so the optionals are tested before they are read. The recommendation is also turned into a
 * paper that can be opened. List order matters in the upcoming card, since nothing here sorts.
 */
#include "app/modules/mock_catalogue/store/mock_home_cards.h"

#include "app/modules/mock_catalogue/store/mock_time_text.h"

#include <algorithm>
#include <cmath>

namespace mock_home_cards {

namespace {
// Whole numbers as the cards show them: half away from zero, and never "-0".
QString whole(double value) {
    const qint64 rounded = qint64(std::llround(value));
    return QString::number(rounded);
}
// Keeps an out-of-range percentage inside the sparkline's plot: 104 draws at the top, -3 on the
// baseline.
double clampPct(double value) { return std::clamp(value, 0.0, 100.0); }
// The average of the scored mocks; "—" while none is scored (a mock handed in too thin to be
// scored is taken, but has no marks to average), as the card says of a rank it does not have.
QString averageText(const MockExamPerformance& p) { return p.avgPercent ? whole(*p.avgPercent) + QLatin1Char('%') : QStringLiteral("—"); }
}  // namespace

QString scopeWords(bool neetSs) { return neetSs ? QStringLiteral("NEET SS") : QStringLiteral("INI-SS-ET"); }

// The first entry is taken as the next mock, so the list must arrive with the soonest first. A
// single mock gets its title and time in the subtitle; from two on, the count and the next time
// are shown.
Head upcomingHead(const QList<MockExamUpcoming>& upcoming, bool neetSs) {
    const QString w = scopeWords(neetSs);
    Head head;
    head.title = upcoming.size() < 2 ? QStringLiteral("Upcoming %1 mock").arg(w)
                                     : QStringLiteral("Upcoming %1 mocks · %2 total").arg(w).arg(upcoming.size());
    if (upcoming.isEmpty()) head.subtitle = QStringLiteral("No %1 mocks scheduled").arg(w);
    else if (upcoming.size() == 1) head.subtitle = upcoming.first().title + QStringLiteral(" · ") + upcoming.first().scheduledLabel;
    else head.subtitle = QStringLiteral("%1 upcoming · next %2").arg(upcoming.size()).arg(upcoming.first().scheduledLabel);
    return head;
}

QString upcomingEmpty(bool neetSs) {
    return QStringLiteral("No live %1 mocks scheduled. Switch the scope above to see other tracks, or check back closer to the next series.")
        .arg(scopeWords(neetSs));
}

QString upcomingMeta(const MockExamUpcoming& item) {
    return QStringLiteral("%1 Qs · %2 min · %3 registered").arg(item.questionCount).arg(item.estMinutes).arg(item.registeredCount);
}

// Skips the first mock, which the head already speaks for. mid clips to the list, so a list of one
// or none gives no rows.
QList<MockExamUpcoming> nextUp(const QList<MockExamUpcoming>& upcoming) { return upcoming.mid(1, 3); }

QString moreScheduled(const QList<MockExamUpcoming>& upcoming) {
    // Counts what nextUp leaves out: six mocks less the first leave five, three of those have
    // rows, and the line reads "+2 more scheduled". The max keeps an empty list at 0 rather than
    // -1.
    const qsizetype rest = std::max<qsizetype>(0, upcoming.size() - 1);
    return rest > 3 ? QStringLiteral("+%1 more scheduled").arg(rest - 3) : QString();
}

QString performanceSubtitle(const std::optional<MockExamPerformance>& p, bool loading) {
    // `loading` matters only while there is no data, so figures already held stay up during a
    // reload.
    if (!p) return loading ? QStringLiteral("Loading…") : QStringLiteral("No mocks attempted yet");
    return QStringLiteral("%1/%2 taken · avg %3").arg(p->examsTaken).arg(p->examsTotal).arg(averageText(*p));
}

QList<StatItem> performanceStats(const MockExamPerformance& p) {
    QString rank = QStringLiteral("—");
    if (p.bestRank) {
        rank = QStringLiteral("#%1").arg(*p.bestRank);
        if (p.totalCandidates) rank += QStringLiteral(" / %1").arg(*p.totalCandidates);
    }
    StatItem trend{QStringLiteral("Trend (last 5)"), QStringLiteral("—"), MockTone::muted};
    if (p.trendPct) {
        const bool up = *p.trendPct >= 0;
        // The arrow carries the sign, so the number goes in without it: -4.6 reads "↓ 5%". Zero
        // counts as up.
        trend.value = (up ? QStringLiteral("↑ ") : QStringLiteral("↓ ")) + whole(std::abs(*p.trendPct)) + QLatin1Char('%');
        trend.tone = up ? MockTone::success : MockTone::danger;
    }
    return {{QStringLiteral("Exams taken"), QStringLiteral("%1 / %2").arg(p.examsTaken).arg(p.examsTotal), std::nullopt},
            {QStringLiteral("Average score"), averageText(p), std::nullopt},
            {QStringLiteral("Best rank"), rank, std::nullopt},
            trend};
}

QString recommendedSubtitle(const std::optional<MockExamRecommendation>& r, bool loading) {
    if (!r) return loading ? QStringLiteral("Loading…") : QStringLiteral("Pick from the list below");
    return QStringLiteral("%1 · %2 min").arg(r->title).arg(r->estMinutes);
}

QString recommendedLine(const MockExamRecommendation& r) {
    return QStringLiteral("%1 Qs · %2 min · %3 section%4").arg(r.questionCount).arg(r.estMinutes).arg(r.sectionCount).arg(r.sectionCount == 1 ? "" : "s");
}

std::optional<QString> recommendedOpensIn(const MockExamRecommendation& r, const QDateTime& now) {
    const std::optional<QDateTime> opens = r.opensAt.isEmpty() ? std::nullopt : mock_time_text::parseAttemptTime(r.opensAt);
    // A start exactly at `now` counts as open.
    if (!opens || now.msecsTo(*opens) <= 0) return std::nullopt;
    return QStringLiteral("Opens in ") + mock_time_text::scheduleCountdown(now.msecsTo(*opens));
}

TestExamPaperListModel recommendedPaper(const MockExamRecommendation& r) {
    TestExamPaperListModel paper =
        TestExamPaperListModel::named(r.examPaperId, r.title, r.categoryId.isEmpty() ? std::nullopt : std::optional(r.categoryId));
    paper.totalQuestions = r.questionCount;
    paper.remainingAttempts = r.remainingAttempts;
    paper.isSection = r.isSection;
    // An empty duration leaves the paper's own value alone.
    if (!r.timeDuration.isEmpty()) paper.timeDuration = r.timeDuration;
    // A recommended mock is started as the real, timed attempt the platform creates for it, as
    // from its series list: its paper says so, or its page would open the practice player.
    paper.isPracticeMode = false;
    return paper;
}

QString trajectorySubtitle(const std::optional<MockExamTrajectory>& t) {
    // A missing trajectory and one without points count alike, so `t` is known to be set once n is
    // above 0.
    const qsizetype n = t ? t->points.size() : 0;
    if (n == 0) return QStringLiteral("Take 3+ mocks to see your trajectory");
    return QStringLiteral("Last %1 mock%2 · target %3%").arg(n).arg(n == 1 ? "" : "s").arg(whole(t->targetPct));
}

QString targetLine(const MockExamTrajectory& t) {
    // Both values go in with one arg call, so a "%2" inside the label stays text and does not take
    // the number's place.
    return QStringLiteral("Target for %1: %2%").arg(t.targetLabel, whole(t.targetPct));
}

std::optional<DeltaLine> deltaLine(const MockExamTrajectory& t) {
    if (!t.deltaToTarget) return std::nullopt;
    // A positive delta is the gap still to close. Zero or less means the target is reached, and
    // the size is shown without its sign: -3.2 reads as 3% above.
    const double delta = *t.deltaToTarget;
    if (delta > 0) return DeltaLine{QStringLiteral("You need +%1% to hit it").arg(whole(delta)), MockTone::warning};
    return DeltaLine{QStringLiteral("You're %1% above target — keep it up.").arg(whole(std::abs(delta))), MockTone::success};
}

QString trajectoryEmpty(const QString& filterId, const QString& filterLabel) {
    if (!filterId.isEmpty())
        return QStringLiteral("No attempts yet in \"%1\". Pick another category or attempt a mock here.").arg(filterLabel);
    return QStringLiteral("Once you complete 3 mocks, this card plots your percentage trend with a target line for your goal rank.");
}

// The plot is the size less 6 units on each side, and y grows downward, so heights are taken off
// the baseline. At 112 by 62 the plot is 100 by 50 and the baseline 56; a 70% target lands at 56 -
// 35 = 21, and three points stand at x 6, 56 and 106.
Sparkline sparkline(const QList<double>& points, double targetPct, const QSizeF& size) {
    Sparkline out;
    const double w = size.width() - 12, h = size.height() - 12;
    out.baseline = h + 6;
    out.targetY = out.baseline - clampPct(targetPct) / 100 * h;
    const qsizetype k = points.size();
    // A single point would divide by zero; it gets step 0 and sits at the left margin.
    const double step = k > 1 ? w / double(k - 1) : 0;
    for (qsizetype i = 0; i < k; ++i) out.points.append({6 + double(i) * step, out.baseline - clampPct(points[i]) / 100 * h});
    // Dashes are 4 units long with gaps of 4, and the last is cut at the plot's right edge: with a
    // width of 110 it starts at 102 and ends at 104.
    for (double x = 6; x < w + 6; x += 8) out.dashes.append({x, std::min(x + 4, w + 6)});
    return out;
}

QString weakTopicsSubtitle(const QList<MockExamWeakTopic>& topics) {
    if (topics.isEmpty()) return QStringLiteral("Take 1+ mock to see weak areas");
    return QStringLiteral("%1 weak topic%2 · across all mocks").arg(topics.size()).arg(topics.size() == 1 ? "" : "s");
}

// The bounds belong to the better tone: 50 is already a warning and 70 a success.
MockTone accuracyTone(double accuracyPct) {
    if (accuracyPct < 50) return MockTone::danger;
    if (accuracyPct < 70) return MockTone::warning;
    return MockTone::success;
}

}  // namespace mock_home_cards
