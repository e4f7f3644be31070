/*
 * Turns store records and leaderboard data into the texts, chips, filtered lists and states that
 * the screens draw. The functions keep no state and take the current time as an argument, so the
 * same input gives the same result. Small helpers carry the shared rules: fixed rounds, fmtK
 * shortens counts, instant parses times and sharePct works out percentages. A missing optional
 * value mostly reads as zero, as empty text or as the NEET SS track.
 */
#include "app/modules/leaderboard/store/leaderboard_content.h"

#include <cmath>

namespace leaderboard_content {

namespace {
namespace leaderboard_content_detail {

// "3 mocks", "1 mock".
QString counted(qint64 n, const QString& noun) { return QString::number(n) + QStringLiteral(" ") + noun + (n == 1 ? QString() : QStringLiteral("s")); }

// Missing, empty and unparsable texts all come back as nullopt, so a caller has one case to test.
// A text without a UTC offset is read as local time.
std::optional<QDateTime> instant(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    QDateTime t = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!t.isValid()) t = QDateTime::fromString(*text, Qt::ISODate);
    if (!t.isValid()) return std::nullopt;
    return t;
}

}  // namespace leaderboard_content_detail
}  // namespace

using namespace leaderboard_content_detail;

QString fixed(double value, int decimals) {
    // Must come before the scaling, since NaN and infinities would pass through std::round
    // unchanged.
    if (!std::isfinite(value)) value = 0;
    const double scale = std::pow(10.0, decimals);
    // The halves are settled here on the scaled value, and the formatting below then prints a
    // number already rounded: 2.25 at one place becomes 22.5, then 23, then "2.3".
    double rounded = std::round(value * scale) / scale;
    // A small negative such as -0.04 at one place rounds to negative zero, which equals 0 and is
    // replaced by a positive one.
    if (rounded == 0) rounded = 0;  // no "-0.0"
    return QString::number(rounded, 'f', decimals);
}

// The unit is picked from the raw count before any rounding, which is why counts just under 100000
// stay in "k". 1250 gives 1.25 and so "1.3k"; 250000 gives "2.5L". A negative count falls through
// to the plain number.
QString fmtK(qint64 n) {
    if (n >= 100000) return fixed(double(n) / 100000.0, 1) + QStringLiteral("L");
    if (n >= 1000) return fixed(double(n) / 1000.0, 1) + QStringLiteral("k");
    return QString::number(n);
}

// ---- the category screen ------------------------------------------------------------------

QStringList trackNames() { return {kAllTracks, kNeetSs, kIniSsEt}; }

QList<TestCategoryModel> applyTrackFilter(const QList<TestCategoryModel>& list, const QString& track) {
    if (track == kAllTracks) return list;
    // The choice is two-way: a track that is neither "All" nor "NEET SS" selects the series whose
    // flag is false.
    const bool wantNeet = track == kNeetSs;
    QList<TestCategoryModel> out;
    for (const TestCategoryModel& c : list)
        if (c.neetSS.value_or(true) == wantNeet) out.append(c);
    return out;
}

QList<TestCategoryModel> applyQueryFilter(const QList<TestCategoryModel>& list, const QString& query) {
    // Both sides are lower-cased, so case does not matter, and the matches keep the order of the
    // input list.
    const QString q = query.trimmed().toLower();
    if (q.isEmpty()) return list;
    QList<TestCategoryModel> out;
    for (const TestCategoryModel& c : list)
        if (c.categoryName.value_or(QString()).toLower().contains(q) || c.description.value_or(QString()).toLower().contains(q))
            out.append(c);
    return out;
}

// Decides which empty page the category screen shows, the one with a reset button or the one
// without.
bool isFiltered(const QString& query, const QString& track) { return !query.isEmpty() || track != kAllTracks; }

bool offersSearch(const QList<TestCategoryModel>& all) { return all.size() >= 5; }

CohortLines cohortLines(const QList<TestCategoryModel>& all, const QString& track) {
    qint64 mocks = 0, attempts = 0;
    for (const TestCategoryModel& c : all) {
        // A series without a count adds nothing to the sum, so counts of 12, none and 1 give "13
        // mocks with declared results".
        mocks += c.examCount.value_or(0);
        attempts += c.userExamCount.value_or(0);
    }
    CohortLines lines;
    lines.first = mocks > 0 ? counted(mocks, QStringLiteral("mock")) + QStringLiteral(" with declared results")
                            : QStringLiteral("No mocks with declared results yet");
    // A series counts its attempts, one a student for each mock sat: their sum over every series
    // is no number of students (one who sat six mocks is counted six times), so the line says
    // attempts, as each series' own chip does.
    if (attempts > 0) {
        // The plural goes by the raw count and not by the shortened text, so 1 gives "1 attempt"
        // and 1500 gives "1.5k attempts".
        lines.second = fmtK(attempts) + QStringLiteral(" attempt") + (attempts == 1 ? QString() : QStringLiteral("s"));
        if (track != kAllTracks) lines.second += QStringLiteral(" in ") + track;
    }
    return lines;
}

// Uses the same default for a missing flag as applyTrackFilter; if the two differed, a tile could
// carry one track's tag and be listed under the other.
QString trackTag(const TestCategoryModel& category) { return category.neetSS.value_or(true) ? kNeetSs : kIniSsEt; }

QList<Chip> categoryChips(const TestCategoryModel& c) {
    QList<Chip> chips;
    // A chip is added for a count above zero, so a missing count and a zero both leave it out
    // instead of showing "0 mocks".
    if (const qint64 n = c.examCount.value_or(0); n > 0) chips.append({QStringLiteral("quiz"), counted(n, QStringLiteral("mock")), Tone::muted});
    if (const qint64 n = c.userExamCount.value_or(0); n > 0)
        // The chip names what it counts ("attempts"), so the word stays as it is for one too.
        chips.append({QStringLiteral("groups"), fmtK(n) + QStringLiteral(" attempts"), Tone::success});
    if (const qint64 n = c.questionCount.value_or(0); n > 0)
        chips.append({QStringLiteral("help_outline"), fmtK(n) + QStringLiteral(" Qs"), Tone::muted});
    chips.append({QStringLiteral("bolt"), QStringLiteral("Live ranks"), Tone::accent});
    return chips;
}

// ---- the exam list --------------------------------------------------------------------------

bool isLive(const TestExamPaperListModel& paper, const QDateTime& now) {
    // Both ends become points in time before they are compared, so texts with different UTC
    // offsets still compare correctly with now.
    const auto from = instant(paper.fromtime);
    const auto to = instant(paper.totime);
    if (!from || !to) return false;
    // With a window from 10:00 to 12:00, a card built at exactly 10:00 or 12:00 is not live.
    return now > *from && now < *to;
}

Pill pillFor(const TestExamPaperListModel& paper, const QDateTime& now) {
    // Tested first, so a mock the student has already taken still shows as live while its window
    // is open.
    if (isLive(paper, now)) return Pill::live;
    if (paper.isAttempt.value_or(false) || paper.isGivenTest.value_or(false)) return Pill::attempted;
    return Pill::none;
}

QList<Chip> paperChips(const TestExamPaperListModel& p) {
    QList<Chip> chips;
    if (const qint64 n = p.totalQuestions.value_or(0); n > 0) chips.append({QStringLiteral("help_outline"), QString::number(n) + QStringLiteral(" Qs"), Tone::muted});
    if (const qint64 n = p.totalMarks.value_or(0); n > 0) chips.append({QStringLiteral("grade"), QString::number(n) + QStringLiteral(" marks"), Tone::muted});
    // The duration is text in the record and is shown as it stands, with no unit added.
    if (const QString d = p.timeDuration.value_or(QString()); !d.isEmpty()) chips.append({QStringLiteral("schedule"), d, Tone::muted});
    if (const qint64 n = p.participantCount.value_or(0); n > 0)
        chips.append({QStringLiteral("groups"), fmtK(n) + QStringLiteral(" attempted"), Tone::success});
    // A top score without a rank is shown as rank 1: a highest score of 640 reads "Top 640 · #1".
    if (const qint64 top = p.highestScore.value_or(0); top > 0)
        chips.append({QStringLiteral("emoji_events"),
                      QStringLiteral("Top %1 · #%2").arg(top).arg(p.highestScoreRank.value_or(1)), Tone::warning});
    chips.append({QStringLiteral("touch_app"), QStringLiteral("Tap to view ranks"), Tone::accent});
    return chips;
}

// ---- one scheduled mock's leaderboard ---------------------------------------------------------

QString mockTitle(const MockScheduleData& s) {
    QString name = s.displayName;
    if (name.isEmpty()) name = s.examMeta ? s.examMeta->examName : QStringLiteral("Mock");
    return QStringLiteral("Leaderboard - ") + name;
}

// Shows the two largest units and drops the rest. 93784 seconds are 1 day and 26 whole hours; 26 %
// 24 leaves 2, so the text is "1d 2h" and the remaining 3 minutes and 4 seconds are lost.
QString fmtDuration(qint64 seconds) {
    seconds = std::max<qint64>(0, seconds);
    const qint64 days = seconds / 86400, hours = seconds / 3600, minutes = seconds / 60;
    if (days >= 1) return QStringLiteral("%1d %2h").arg(days).arg(hours % 24);
    if (hours >= 1) return QStringLiteral("%1h %2m").arg(hours).arg(minutes % 60);
    if (minutes >= 1) return QStringLiteral("%1m %2s").arg(minutes).arg(seconds % 60);
    return QStringLiteral("%1s").arg(seconds);
}

QString notReadyLine(const std::optional<QDateTime>& declaration, const QDateTime& now) {
    if (!declaration || !declaration->isValid()) return QStringLiteral("Rankings will be declared soon.");
    // Counted in milliseconds and cut to whole seconds below, so 1500 ms left reads "1s" and the
    // last second before the declaration reads "0s". Once the moment has passed the value is
    // negative and the wording changes.
    const qint64 left = now.msecsTo(*declaration);
    if (left >= 0) return QStringLiteral("Rankings declared in ") + fmtDuration(left / 1000);
    return QStringLiteral("Rankings are being computed…");
}

// The order of the tests is the rule: loading hides an earlier error or result, and an error hides
// data that is still held. The declaration is tested before the entries, so an undeclared board
// with an empty list is not reported as having no submissions.
MockBoardView mockBoardView(bool loading, const std::optional<QString>& error, const std::optional<MockLeaderboardData>& data) {
    if (loading) return {MockBoardState::loading, {}};
    if (error) return {MockBoardState::error, *error};
    if (!data) return {MockBoardState::noData, QStringLiteral("No data")};
    if (!data->rankDeclared) return {MockBoardState::notDeclared, {}};
    if (data->top.isEmpty()) return {MockBoardState::noEntries, QStringLiteral("No submissions yet")};
    return {MockBoardState::entries, {}};
}

MockStats mockStats(const MockLeaderboardData& d) {
    // A top score of 640.4 shows as "640" and an average of 312.25 as "312.3".
    return {QString::number(d.totalSubmissions), fixed(d.topScore, 0), fixed(d.avgScore, 1)};
}

bool showsPodium(const MockLeaderboardData& d) { return d.top.size() >= 3; }

// Shares its condition with the podium, so no entry is shown twice or lost: five entries leave the
// fourth and fifth as rows, while two entries are both rows.
QList<MockLeaderboardRow> rankingRows(const MockLeaderboardData& d) { return showsPodium(d) ? d.top.mid(3) : d.top; }

// A student without a rank matches no row.
bool isOwn(const MockLeaderboardRow& row, const std::optional<qint64>& myRank) { return myRank && row.rank == *myRank; }

QString rowLabel(const MockLeaderboardRow& row, const std::optional<qint64>& myRank) {
    return isOwn(row, myRank) ? QStringLiteral("You") : QStringLiteral("Rank ") + QString::number(row.rank);
}

// ---- the leaderboard preview card ------------------------------------------------------------

bool previewShows(const std::optional<LeaderboardPreview>& p) { return p && p->available && p->totalAttempters != 0; }

std::optional<qint64> sharePct(qint64 value, qint64 max) {
    // Also keeps the division below from dividing by zero.
    if (max < 1) return std::nullopt;
    // Multiplied before the integer division, which would otherwise give 0 for any value below
    // max: 2 of 3 is 200 / 3 = 66. A value above max gives more than 100.
    return value * 100 / max;
}

QString previewSummary(const LeaderboardPreview& p) {
    const QString sep = QStringLiteral("  ·  ");
    const QString students = QStringLiteral("%1 students").arg(p.totalAttempters);
    // A negative best counts as no best, as in positionStrip. Without a usable maximum the
    // cohort's figures are shown as well.
    if (!p.yourBest || *p.yourBest < 0 || p.maxScore < 1)
        return students + sep + QStringLiteral("Avg %1/%2").arg(p.avgScore).arg(p.maxScore) + sep +
               QStringLiteral("Top 10%: %1+").arg(p.top10Threshold);
    QString line = students + sep + QStringLiteral("Your best: %1/%2").arg(*p.yourBest).arg(p.maxScore);
    if (p.yourRank && *p.yourRank > 0) line += sep + QStringLiteral("#") + QString::number(*p.yourRank);
    return line;
}

QString medal(qint64 rank) {
    if (rank == 1) return QStringLiteral("🥇");
    if (rank == 2) return QStringLiteral("🥈");
    return QStringLiteral("🥉");
}

QString topRowName(const TopRankRow& row) { return row.name.isEmpty() ? QStringLiteral("Rank ") + QString::number(row.rank) : row.name; }

QString topRowScore(const TopRankRow& row) {
    // 150 of 200 gives "150/200 (75%)"; the last percent sign in the pattern is literal.
    return QStringLiteral("%1/%2 (%3%)").arg(row.score).arg(row.maxScore).arg(sharePct(row.score, row.maxScore).value_or(0));
}

QString statLine(qint64 value, qint64 max) {
    QString text = QStringLiteral("%1 / %2").arg(value).arg(max);
    if (const auto share = sharePct(value, max)) text += QStringLiteral(" (%1%)").arg(*share);
    return text;
}

PositionStrip positionStrip(const LeaderboardPreview& p) {
    PositionStrip strip;
    const qint64 threshold = p.top10Threshold;
    // Returns early with hasBest and inTop10 false and no second line, so the comparison with the
    // threshold below works on a real score.
    if (!p.yourBest || *p.yourBest < 0) {
        strip.first = QStringLiteral("No valid attempt yet — to break into the top 10% you'll need %1/%2 or higher.").arg(threshold).arg(p.maxScore);
        return strip;
    }
    const qint64 best = *p.yourBest;
    const qint64 rank = p.yourRank.value_or(0);
    strip.hasBest = true;
    // Reaching the threshold exactly is enough. With a threshold of 120, a best of 120 is in the
    // top 10% and a best of 112 gets "+8 marks to break into the top 10%."
    strip.inTop10 = best >= threshold;
    strip.first = QStringLiteral("Your best: %1/%2").arg(best).arg(p.maxScore);
    if (rank >= 1) strip.first += QStringLiteral(" · Rank #") + QString::number(rank);
    if (strip.inTop10) strip.second = QStringLiteral("You're already in the top 10% on this exam.");
    else if (threshold - best > 0) strip.second = QStringLiteral("+%1 marks to break into the top 10%.").arg(threshold - best);
    return strip;
}

}  // namespace leaderboard_content
