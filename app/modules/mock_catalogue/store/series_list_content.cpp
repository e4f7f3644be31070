/*
 * Works out the texts, tones, tabs and groups of the series list from the papers, their per-test
 * records and the series bundle. One test of whether a paper is done serves the tab counts, the
 * tab filter and the group progress, so these agree with each other. A paper's record may be null,
 * and the functions that take it as a pointer then work from the paper alone. Topic and tag names
 * pass through the same blank filter and splitter before use. The functions change no shared
 * state, so they can be called in any order.
 */
#include "app/modules/mock_catalogue/store/series_list_content.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace series_list_content {

namespace {
QString idOf(const Paper& p) { return p.sId.value_or(QString()); }
// Done once an attempt was submitted: a paper carries "isAttempt" for a paused attempt too, and
// counting that as done would set the tabs and group bars against the series overview, which
// counts submitted mocks. A paper without "isCompleted" falls back to "isAttempt".
bool attempted(const Paper& p) { return p.isCompleted.value_or(p.isAttempt.value_or(false)); }
// Drops blank entries but keeps the others as they came, outer spaces included; splitMergedNames
// trims later where it is used.
QStringList nonBlank(const std::optional<QStringList>& list) {
    QStringList out;
    for (const QString& s : list.value_or(QStringList()))
        if (!s.trimmed().isEmpty()) out << s;
    return out;
}
}  // namespace

QString title(const std::optional<SeriesListBundle>& bundle) {
    if (bundle && !bundle->series.name.trimmed().isEmpty()) return bundle->series.name;
    return QStringLiteral("Choose Test");
}

QString subtitle(const std::optional<SeriesListBundle>& bundle) {
    if (!bundle) return {};
    const QString prefix = QStringLiteral("Mock Exam Series · ");
    const QString sub = bundle->series.subtitle.trimmed();
    if (!sub.isEmpty()) {
        const QString lower = sub.toLower();
        // The prefix is left off when the text already reads like one: "Mock Exam 2025" stays as
        // it is, while "Physics" becomes "Mock Exam Series · Physics".
        return lower.startsWith(QLatin1String("mock exam")) || lower.contains(QStringLiteral("series ·")) ? sub : prefix + sub;
    }
    const QStringList& books = bundle->series.books;
    if (books.isEmpty()) return {};
    // Four books A, B, C and D read "A + B +2". Three are still listed in full, so the hidden
    // count is at least 2.
    if (books.size() > 3) return prefix + books.mid(0, 2).join(QStringLiteral(" + ")) + QStringLiteral(" +%1").arg(books.size() - 2);
    return prefix + books.join(QStringLiteral(" + "));
}

TabCounts countsOf(const QList<Paper>& papers) {
    TabCounts c;
    c.all = int(papers.size());
    for (const Paper& p : papers) c.completed += attempted(p) ? 1 : 0;
    // Derived rather than counted, so the two tabs always add up to all.
    c.remaining = c.all - c.completed;
    return c;
}

QList<Paper> papersOf(const QList<Paper>& papers, Tab tab) {
    // Must come before the loop: the comparison there knows only completed or not, and would treat
    // this tab as remaining.
    if (tab == Tab::all) return papers;
    QList<Paper> out;
    for (const Paper& p : papers)
        if (attempted(p) == (tab == Tab::completed)) out << p;
    return out;
}

EmptyText unreadableTests() {
    return {QStringLiteral("These tests could not be read"), QStringLiteral("Something in the list did not come through as expected. Try again later.")};
}

EmptyText emptyFor(Tab tab) {
    switch (tab) {
    case Tab::completed: return {QStringLiteral("No completed tests yet"), QStringLiteral("Finish a mock and it'll show here for review.")};
    case Tab::remaining: return {QStringLiteral("No active tests right now"), QStringLiteral("Switch tabs to see upcoming or completed tests.")};
    case Tab::all: break;
    }
    return {QStringLiteral("No tests available yet"), QStringLiteral("Switch tabs to see upcoming or completed tests.")};
}

// Walks the server's groups in order and picks their papers by id, then gathers what is left in
// the incoming order. Ids that match no paper are skipped.
QList<SeriesGroup> curatedGroups(const QList<Paper>& papers, const QList<series_list::ServerGrouping>& groupings) {
    QHash<QString, Paper> byId;
    for (const Paper& p : papers)
        if (!idOf(p).isEmpty()) byId.insert(idOf(p), p);
    // Ids already given to a group. It stops a paper from appearing twice, whether a later group
    // names it again or the same group repeats it.
    QSet<QString> placed;
    QList<SeriesGroup> groups;
    for (const auto& g : groupings) {
        SeriesGroup group;
        for (const QString& id : g.examIds) {
            if (!byId.contains(id) || placed.contains(id)) continue;
            placed.insert(id);
            group.papers << byId.value(id);
        }
        // Dropped before the key is made, so the numbered fallback key counts only kept groups: if
        // the first group is dropped, a second one without an id gets "g:0".
        if (group.papers.isEmpty()) continue;
        group.key = g.id.isEmpty() ? QStringLiteral("g:%1").arg(groups.size()) : g.id;
        group.label = g.label.isEmpty() ? QStringLiteral("Group") : g.label;
        group.blurb = g.blurb;
        group.icon = g.icon.isEmpty() ? QStringLiteral("📚") : g.icon;
        groups << group;
    }
    SeriesGroup rest{QStringLiteral("leftovers"), QStringLiteral("Other"), QStringLiteral("Tests not assigned to a curated group"),
                     QStringLiteral("🧩"), {}};
    for (const Paper& p : papers)
        if (!idOf(p).isEmpty() && !placed.contains(idOf(p))) rest.papers << p;
    if (!rest.papers.isEmpty()) groups << rest;
    return groups;
}

GroupProgress progressOf(const SeriesGroup& group) {
    GroupProgress g;
    g.total = int(group.papers.size());
    for (const Paper& p : group.papers) g.done += attempted(p) ? 1 : 0;
    // The cast avoids integer division, which would turn 3 of 4 into 0 instead of 0.75. An empty
    // group has ratio 0.
    g.ratio = g.total > 0 ? std::clamp(double(g.done) / g.total, 0.0, 1.0) : 0;
    // Both limits are inclusive: 4 of 5 is success, 2 of 5 is warning, 1 of 5 is accent.
    g.tone = g.ratio >= 0.8 ? MockTone::success : g.ratio >= 0.4 ? MockTone::warning : MockTone::accent;
    return g;
}

bool isLargeTab(qsizetype papers) { return papers > kFlatListLimit; }

SeriesGroupMode groupModeFor(std::optional<SeriesGroupMode> chosen, qsizetype papers) {
    return chosen.value_or(isLargeTab(papers) ? SeriesGroupMode::smart : SeriesGroupMode::flat);
}

// With a record, its status alone decides and the paper's own flags are not read. Any status but
// the two named gives the accent tone.
MockTone toneOf(const Paper& paper, const SeriesTest* record) {
    if (!record) return attempted(paper) ? MockTone::success : MockTone::accent;
    if (record->status == QLatin1String("completed")) return MockTone::success;
    if (record->status == QLatin1String("incomplete")) return MockTone::warning;
    return MockTone::accent;
}

// A paper without a record gets the fresh icon even when it was attempted; only its tone tells of
// that.
StatusIcon statusIconOf(const SeriesTest* record) {
    if (!record) return StatusIcon::fresh;
    if (record->status == QLatin1String("completed")) return StatusIcon::completed;
    if (record->status == QLatin1String("recommended")) return StatusIcon::recommended;
    if (record->status == QLatin1String("incomplete")) return StatusIcon::incomplete;
    return StatusIcon::fresh;
}

// Takes the first usable name: the record's display name, the paper's name, then the order number,
// which counts only above 0.
QString cardTitle(const Paper& paper, const SeriesTest* record) {
    if (record && !record->displayName.trimmed().isEmpty()) return record->displayName.trimmed();
    if (const QString name = paper.examName.value_or(QString()).trimmed(); !name.isEmpty()) return name;
    if (record && record->orderIndex > 0) return QStringLiteral("Test %1").arg(record->orderIndex);
    return QStringLiteral("Untitled Test");
}

// Joins the known facts, such as "90 Qs · 60 min · 3 sections", and leaves out each one that is
// missing or zero. The paper's instruction stands in only when there is no fact at all.
QString cardSummary(const Paper& paper, const SeriesTest* record) {
    QStringList parts;
    const qint64 questions = record ? record->totalQuestions : paper.totalQuestions.value_or(0);
    if (questions > 0) parts << QStringLiteral("%1 Qs").arg(questions);
    // The record's minutes win; otherwise the paper's duration text is shown as it came, without a
    // unit added.
    if (record && record->timeMinutes > 0) parts << QStringLiteral("%1 min").arg(record->timeMinutes);
    else if (const QString d = paper.timeDuration.value_or(QString()); !d.isEmpty()) parts << d;
    if (paper.isSection.value_or(false)) {
        const qsizetype sections = paper.sectiondata ? paper.sectiondata->size() : 0;
        if (sections > 0) parts << QStringLiteral("%1 sections").arg(sections);
    }
    if (record && !record->bookSource.isEmpty()) parts << record->bookSource;
    if (parts.isEmpty()) return paper.instruction.value_or(QString());
    return parts.join(QStringLiteral(" · "));
}

QStringList splitMergedNames(const QStringList& names) {
    // Cuts at a comma followed by white space and then a capital A to Z or a digit. The lookahead
    // leaves that character in the next name: "Heat, Light" gives two names, while "Work, power"
    // and "1,000" stay whole.
    static const QRegularExpression cut(QStringLiteral(",\\s+(?=[A-Z0-9])"));
    QStringList out;
    for (const QString& name : names)
        for (const QString& piece : name.split(cut))
            if (!piece.trimmed().isEmpty()) out << piece.trimmed();
    return out;
}

// Books are not split at commas, so a title such as "Heat, Light and Sound" stays one book.
QStringList booksOf(const Paper& paper) { return nonBlank(paper.bookSource); }

// The record's topics are used only when the paper names none; the two lists are never merged.
// Blank record names fall out in the split.
QStringList topicsOf(const Paper& paper, const SeriesTest* record) {
    QStringList names = nonBlank(paper.topicNames);
    if (names.isEmpty() && record)
        for (const auto& t : record->topicsCovered) names << t.name;
    return splitMergedNames(names);
}

QStringList tagsOf(const Paper& paper) { return splitMergedNames(nonBlank(paper.tags)); }

std::optional<std::pair<QString, MockTone>> difficultyOf(const Paper& paper) {
    const QString d = paper.difficulty.value_or(QString()).trimmed();
    if (d.isEmpty()) return std::nullopt;
    const QString lower = d.toLower();
    // Only the three exact words have a tone of their own: "HARD" becomes "Hard" in danger, while
    // "very hard" becomes "Very hard" in accent.
    const MockTone tone = lower == QLatin1String("easy")     ? MockTone::success
                          : lower == QLatin1String("hard")   ? MockTone::danger
                          : lower == QLatin1String("medium") ? MockTone::warning
                                                             : MockTone::accent;
    return std::make_pair(d.left(1).toUpper() + d.mid(1).toLower(), tone);
}

// Asks the cleaned lists rather than the raw fields, so a list holding nothing but blank names
// does not count.
bool hasRichMeta(const Paper& paper, const SeriesTest* record) {
    return !paper.difficulty.value_or(QString()).isEmpty() || !booksOf(paper).isEmpty() || !topicsOf(paper, record).isEmpty() ||
           !tagsOf(paper).isEmpty();
}

bool hasDetail(const SeriesTest& r) {
    // A readiness entry with neither a score nor weak topics has nothing to show and does not
    // count as detail.
    const bool readiness = r.readiness && (r.readiness->score || !r.readiness->weakTopics.isEmpty());
    return !r.attempts.isEmpty() || !r.topicsCovered.isEmpty() || r.weakTopic || r.strongTopic || !r.description.trimmed().isEmpty() ||
           readiness || (r.rankDeltaFromPrev && *r.rankDeltaFromPrev != 0);
}

// Matches by score and rank, not by identity, so two attempts equal in both are both marked best.
// Without a best attempt the answer is false.
bool isBest(const series_list::TestAttempt& a, const SeriesTest& r) { return r.best && a.score == r.best->score && a.rank == r.best->rank; }

// A total below 1 is left out: 45 of 60 reads "45/60", but 45 with a total of 0 reads "45".
QString attemptScore(const series_list::TestAttempt& a) {
    return a.total >= 1 ? QStringLiteral("%1/%2").arg(a.score).arg(a.total) : QString::number(a.score);
}

// A positive change is a climb. The arrow carries the direction, so a fall is negated for the
// text: -12 reads "↓ 12 ranks from previous test". No change gives no text.
std::optional<ToneText> rankMovement(const SeriesTest& r) {
    if (!r.rankDeltaFromPrev || *r.rankDeltaFromPrev == 0) return std::nullopt;
    const qint64 d = *r.rankDeltaFromPrev;
    if (d < 0) return ToneText{QStringLiteral("↓ %1 ranks from previous test").arg(-d), MockTone::danger};
    return ToneText{QStringLiteral("↑ %1 ranks from previous test").arg(d), MockTone::success};
}

// Both limits are inclusive: 70 is success, 69 and 50 are warning, 49 is danger.
MockTone readinessTone(qint64 score) {
    if (score >= 70) return MockTone::success;
    if (score >= 50) return MockTone::warning;
    return MockTone::danger;
}

MockTone severityTone(const QString& severity) { return severity == QLatin1String("red") ? MockTone::danger : MockTone::warning; }

// Either figure is enough; without both there is no result to show yet.
bool overviewShowsStats(const series_list::SeriesOverview& o) { return o.bestScore >= 1 || o.avgScore > 0; }

QString overviewScore(qint64 score, qint64 total) {
    return total >= 1 ? QStringLiteral("%1/%2").arg(score).arg(total) : QString::number(score);
}

QString overviewTrendLine(const series_list::SeriesOverview& o) {
    QStringList parts;
    // A negative number brings its own minus, so only the plus is added: 3 reads "+3 marks/test"
    // and -2 reads "-2 marks/test".
    if (o.trendMarksPerTest != 0)
        parts << QStringLiteral("Trend: %1%2 marks/test").arg(o.trendMarksPerTest >= 1 ? "+" : "").arg(o.trendMarksPerTest);
    // The projection is set against the best score's total, as in "~62/100", or stands alone when
    // that total is below 1.
    if (o.projectedNext)
        parts << QStringLiteral("Projected next: ~%1").arg(*o.projectedNext) +
                     (o.bestScoreTotal >= 1 ? QStringLiteral("/%1").arg(o.bestScoreTotal) : QString());
    return parts.join(QStringLiteral(" · "));
}

// A topic followed in no test yet names no test: its path is the accuracy alone.
QString crossTopicPath(const series_list::CrossTopic& t) {
    if (t.points.isEmpty()) return QStringLiteral("%1%").arg(t.lastAccuracy);
    // One point has no start to compare with, so only its test and the last accuracy appear, as in
    // "T2: 40%". Two or more give "T2: 40% → T5: 65%".
    if (t.points.size() < 2) return QStringLiteral("T%1: %2%").arg(t.points.first().testIndex).arg(t.lastAccuracy);
    return QStringLiteral("T%1: %2% → T%3: %4%")
        .arg(t.points.first().testIndex)
        .arg(t.firstAccuracy)
        .arg(t.points.last().testIndex)
        .arg(t.lastAccuracy);
}

// The change is in percentage points, 40 to 65 giving "+25%". Its tone follows the trend word and
// not the sign, so it matches the trend chip.
std::optional<ToneText> crossTopicChange(const series_list::CrossTopic& t) {
    if (t.points.size() < 2 || t.lastAccuracy == t.firstAccuracy) return std::nullopt;
    const qint64 d = t.lastAccuracy - t.firstAccuracy;
    return ToneText{d > 0 ? QStringLiteral("+%1%").arg(d) : QStringLiteral("%1%").arg(d), trendChip(t.trend).tone};
}

ToneText trendChip(const QString& trend) {
    if (trend == QLatin1String("improving")) return {QStringLiteral("↑ improving"), MockTone::success};
    if (trend == QLatin1String("mastered")) return {QStringLiteral("✓ mastered"), MockTone::success};
    if (trend == QLatin1String("regressing")) return {QStringLiteral("↓ regressing"), MockTone::danger};
    if (trend == QLatin1String("needs_work")) return {QStringLiteral("⚠ needs work"), MockTone::danger};
    // Any other word, an empty one included, reads as stagnant.
    return {QStringLiteral("— stagnant"), MockTone::warning};
}

}  // namespace series_list_content
