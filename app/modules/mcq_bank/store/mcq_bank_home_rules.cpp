/*
 * Supplies the MCQ bank home page with its labels, counts, route arguments and orderings, computed
 * from subject, chapter, plan and session models. Absent numbers count as 0 and absent texts as
 * empty, and a total is checked before anything is divided by it. Subjects are passed around as
 * indexes into the caller's list, so the results of strongestWeakest and untouched hold only for
 * that same list in the same order. progressStatus is shared with the chapter rules, which keeps
 * the status of chapters and topics on one rule.
 */
#include "app/modules/mcq_bank/store/mcq_bank_home_rules.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace mcq_bank_home {

namespace mcq_bank_home_rules_detail {

qint64 count(const std::optional<qint64>& value) { return value.value_or(0); }
QString text(const std::optional<QString>& value) { return value.value_or(QString()); }

}  // namespace mcq_bank_home_rules_detail

using namespace mcq_bank_home_rules_detail;

// ---- status segments and scopes -----------------------------------------------------------------

const QList<McqFilter>& allFilters() {
    // Built once and returned by reference, so callers share one list for the whole run.
    static const QList<McqFilter> filters{McqFilter::all, McqFilter::inProgress, McqFilter::completed, McqFilter::notStarted};
    return filters;
}

QString filterLabel(McqFilter filter) {
    switch (filter) {
    case McqFilter::all: return QStringLiteral("All");
    case McqFilter::inProgress: return QStringLiteral("In Progress");
    case McqFilter::completed: return QStringLiteral("Completed");
    case McqFilter::notStarted: return QStringLiteral("Not Started");
    }
    // Every enumerator returns above; this covers a value outside them.
    return QStringLiteral("All");
}

// These are the strings chapter_rules::filterFromTab reads back, not labels for display, so they
// must not be translated or restyled.
QString chapterTab(McqFilter filter) {
    switch (filter) {
    case McqFilter::all: return QStringLiteral("all");
    case McqFilter::inProgress: return QStringLiteral("in_progress");
    case McqFilter::completed: return QStringLiteral("completed");
    case McqFilter::notStarted: return QStringLiteral("not_started");
    }
    return QStringLiteral("all");
}

// loadFor compares against these exact texts. A label changed here alone would drop to its default
// result.
const QStringList& scopes() {
    static const QStringList labels{QStringLiteral("All"), QStringLiteral("NEET SS"), QStringLiteral("INI-SS-ET")};
    return labels;
}

ScopeLoad loadFor(const QString& scope) {
    if (scope == QLatin1String("NEET SS")) return {true, true, false};
    if (scope == QLatin1String("INI-SS-ET")) return {true, false, true};
    // "All" and any unknown scope take the default-constructed value.
    return {};
}

// ---- subjects and chapters ----------------------------------------------------------------------

QString subjectName(const TestCategoryModel& subject) {
    const QString name = text(subject.categoryName);
    return name.isEmpty() ? QStringLiteral("(unnamed subject)") : name;
}

// An empty result means the subject has no questions. An untouched one with 40 questions still
// reads "0 / 40 questions solved".
QString subjectSubtitle(const TestCategoryModel& subject) {
    const qint64 total = count(subject.questionCount);
    if (total < 1) return {};
    return QStringLiteral("%1 / %2 questions solved").arg(count(subject.practiceAnswersCount)).arg(total);
}

QString priorityLabel(const TestCategoryModel& subject) { return text(subject.priorityLabel).trimmed(); }

// Completed outranks the other signs, and a single practised question is enough for in progress
// even without the attempt flag.
ChapterStatus progressStatus(std::optional<bool> isAttempt, std::optional<bool> isCompleted, qint64 practised) {
    if (isCompleted.value_or(false)) return ChapterStatus::completed;
    if (isAttempt.value_or(false) || practised > 0) return ChapterStatus::inProgress;
    return ChapterStatus::notStarted;
}

ChapterStatus chapterStatus(const TestSubCategoryModel& chapter) {
    return progressStatus(chapter.isAttempt, chapter.isCompleted, count(chapter.practiceAnswersCount));
}

QString chapterStatusLabel(ChapterStatus status) {
    switch (status) {
    case ChapterStatus::completed: return QStringLiteral("Completed");
    case ChapterStatus::inProgress: return QStringLiteral("In Progress");
    // Breaks out to the return below, which also serves a value outside the enumerators.
    case ChapterStatus::notStarted: break;
    }
    return QStringLiteral("Not Started");
}

QString chapterName(const TestSubCategoryModel& chapter) {
    const QString name = text(chapter.subcategory_name);
    return name.isEmpty() ? QStringLiteral("(unnamed chapter)") : name;
}

// Questions are preferred and tests are the fallback for a chapter without a question count; with
// neither the text is empty. chapterProgress chooses in the same order, so the text and the bar
// describe the same thing.
QString chapterCountText(const TestSubCategoryModel& chapter) {
    const qint64 questions = count(chapter.questionCount);
    if (questions >= 1) return QStringLiteral("%1/%2 Q").arg(count(chapter.practiceAnswersCount)).arg(questions);
    const qint64 tests = count(chapter.examCount);
    if (tests > 0) return QStringLiteral("%1/%2 tests").arg(count(chapter.userExamCount)).arg(tests);
    return {};
}

// No value means nothing to measure, which differs from 0, a chapter not begun. 3 of 12 tests
// gives 0.25, and more taken than exist stops at 1.
std::optional<double> chapterProgress(const TestSubCategoryModel& chapter) {
    double value = 0;
    if (count(chapter.questionCount) >= 1) value = double(count(chapter.practiceAnswersCount)) / double(count(chapter.questionCount));
    else if (count(chapter.examCount) >= 1) value = double(count(chapter.userExamCount)) / double(count(chapter.examCount));
    else return std::nullopt;
    return std::clamp(value, 0.0, 1.0);
}

// The raw chapter name is sent, possibly empty, and not the "(unnamed chapter)" placeholder, which
// is for display.
QVariantMap chapterArguments(const TestCategoryModel& subject, const TestSubCategoryModel& chapter, McqFilter filter) {
    return {{QStringLiteral("subcategoryId"), text(chapter.sid)},
            {QStringLiteral("subcategoryName"), text(chapter.subcategory_name)},
            {QStringLiteral("subjectName"), text(subject.categoryName)},
            {QStringLiteral("initialTab"), chapterTab(filter)}};
}

// ---- progress and insights ------------------------------------------------------------------------

BankTotals totals(const QList<TestCategoryModel>& subjects) {
    BankTotals sum;
    for (const auto& subject : subjects) {
        sum.solved += count(subject.practiceAnswersCount);
        sum.total += count(subject.questionCount);
    }
    return sum;
}

double heroFraction(const BankTotals& totals) {
    if (totals.total < 1) return 0;
    return std::clamp(double(totals.solved) / double(totals.total), 0.0, 1.0);
}

// Rounds halves up to the next whole percent: 125 of 1000 is 12.5 and gives 13.
int coveredPercent(const BankTotals& totals) {
    if (totals.total < 1) return 0;
    return int(std::lround(double(totals.solved) / double(totals.total) * 100));
}

// A subject without questions is not untouched, as there is nothing in it to begin.
bool isUntouched(const TestCategoryModel& subject) { return count(subject.questionCount) > 0 && count(subject.practiceAnswersCount) == 0; }

// Puts each subject with questions into exactly one group. Sizes of 50, 50 and 50 with 0, 20 and
// 50 practised give one untouched, one active and one done.
InsightCounts insightCounts(const QList<TestCategoryModel>& subjects) {
    InsightCounts counts;
    for (const auto& subject : subjects) {
        const qint64 total = count(subject.questionCount);
        if (total == 0) continue;
        const qint64 practised = count(subject.practiceAnswersCount);
        if (isUntouched(subject)) ++counts.untouched;
        else if (practised >= total) ++counts.done;
        else ++counts.active;
    }
    return counts;
}

namespace mcq_bank_home_rules_detail {

// The exam count must not be 0; strongestWeakest guarantees that by admitting only subjects with
// at least three tests.
double testRatio(const TestCategoryModel& subject) {
    return double(count(subject.userExamCount)) / double(count(subject.examCount));
}

// The first attempted candidate with the lowest ratio, skipping `except`.
std::optional<int> weakestOf(const QList<TestCategoryModel>& subjects, const QList<int>& candidates, std::optional<int> except) {
    std::optional<int> weakest;
    // Starts above 1, so a subject with all its tests taken can still be chosen. The strict
    // comparison below keeps the earlier of two equal ratios.
    double lowest = 2;
    for (int index : candidates) {
        // An empty `except` equals no index, so nothing is skipped for it. Subjects without a
        // submitted test are passed over: they belong to the untouched ones, not to the weak.
        if (index == except || count(subjects[index].userExamCount) <= 0) continue;
        const double ratio = testRatio(subjects[index]);
        if (ratio < lowest) {
            lowest = ratio;
            weakest = index;
        }
    }
    return weakest;
}

}  // namespace mcq_bank_home_rules_detail

// Compares subjects by tests taken over tests available. Ratios of 0.5, 0.2 and 0 make the first
// strongest and the second weakest, since the third was never attempted.
Strengths strongestWeakest(const QList<TestCategoryModel>& subjects) {
    QList<int> candidates;
    for (int i = 0; i < subjects.size(); ++i)
        if (count(subjects[i].examCount) >= 3) candidates << i;
    // With a single candidate there is nothing to compare, and both results stay empty.
    if (candidates.size() < 2) return {};
    Strengths result;
    double highest = -1;
    for (int index : candidates) {
        const double ratio = testRatio(subjects[index]);
        if (ratio > highest) {
            // The first candidate always replaces the starting -1, and a later one must be
            // strictly higher to take over.
            highest = ratio;
            result.strongest = index;
        }
    }
    result.weakest = weakestOf(subjects, candidates, std::nullopt);
    // One subject is never both: the focus goes to the next weakest attempted one.
    if (result.weakest == result.strongest) result.weakest = weakestOf(subjects, candidates, result.strongest);
    return result;
}

// A subject answered only in practice, or in a test not yet handed in, has no submitted test
// but is not untouched: the chips list the subjects the summary counts untouched, never one
// whose questions the student has answered.
QList<int> untouched(const QList<TestCategoryModel>& subjects) {
    // Returns at most six indexes in list order; the loop ends as soon as the sixth is found.
    QList<int> out;
    for (int i = 0; i < subjects.size() && out.size() < 6; ++i)
        if (isUntouched(subjects[i])) out << i;
    return out;
}

// Only the percent is clamped, while the counts are printed as they come: 3 of 8 is 37.5 and reads
// "3/8 tests · 38%", and 9 of 8 would read "9/8 tests · 100%".
QString strengthLine(const TestCategoryModel& subject) {
    const qint64 tests = count(subject.examCount);
    const qint64 taken = count(subject.userExamCount);
    const double percent = tests < 1 ? 0 : std::clamp(double(taken) / double(tests) * 100, 0.0, 100.0);
    return QStringLiteral("%1/%2 tests · %3%").arg(taken).arg(tests).arg(std::lround(percent));
}

// ---- AI plan ----------------------------------------------------------------------------------------

QString planSummary(bool loading, const std::optional<practice_plans::McqBankPlan>& plan) {
    if (loading) return QStringLiteral("AI-curated picks loading…");
    if (!plan || plan->items.isEmpty()) return QStringLiteral("AI-curated picks for today — tap to see");
    const qsizetype n = plan->items.size();
    qint64 minutes = 0;
    QSet<QString> topics;
    for (const auto& item : plan->items) {
        minutes += item.estMinutes;
        // The set counts a topic shared by several picks once, and picks without a topic not at
        // all.
        if (!item.topicSid.value_or(QString()).isEmpty()) topics.insert(*item.topicSid);
    }
    QStringList parts{QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("pick") : QStringLiteral("picks"))};
    if (minutes > 0) parts << QStringLiteral("~%1m").arg(minutes);
    if (!topics.isEmpty())
        parts << QStringLiteral("%1 %2").arg(topics.size()).arg(topics.size() == 1 ? QStringLiteral("topic") : QStringLiteral("topics"));
    return parts.join(QStringLiteral(" · "));
}

QString planBadge(const QString& kind) {
    if (kind == QLatin1String("continue")) return QStringLiteral("CONTINUE");
    if (kind == QLatin1String("topic")) return QStringLiteral("TOPIC DRILL");
    // Any other kind, known or not, is shown as a new test.
    return QStringLiteral("NEW TEST");
}

// Goes from the most specific target to the least: the exam itself, the topic's test list, then
// the chapter. An item that lacks an id for one step falls to the next, so a "continue" without an
// exam id opens its topic's list. With no usable id there is no target, and callers must handle
// the empty result.
std::optional<RouteTarget> planTarget(const practice_plans::McqBankPlanItem& item) {
    const QString examId = text(item.examId);
    const QString topicSid = text(item.topicSid);
    const QString chapterSid = text(item.subcategorySid);
    const bool continues = item.kind == QLatin1String("continue");
    // The parentheses matter: both ids are required for either kind, not just for "continue".
    if ((item.kind == QLatin1String("test") || continues) && !examId.isEmpty() && !topicSid.isEmpty())
        return RouteTarget{QStringLiteral("ShowTestScreen"),
                           {{QStringLiteral("id"), topicSid},
                            {QStringLiteral("type"), QStringLiteral("topic")},
                            {QStringLiteral("examId"), examId},
                            {QStringLiteral("resumeFromPlan"), continues}}};
    if (!topicSid.isEmpty())
        return RouteTarget{QStringLiteral("selecttestlist"),
                           {{QStringLiteral("id"), topicSid}, {QStringLiteral("type"), QStringLiteral("topic")}}};
    // The plan item's chapter is known here by id alone, so the name goes out empty. The key is
    // still sent, because the chapter page's route reads both "chapter" and "subcatId".
    if (!chapterSid.isEmpty())
        return RouteTarget{QStringLiteral("testchapterdetail"),
                           {{QStringLiteral("chapter"), QString()}, {QStringLiteral("subcatId"), chapterSid}}};
    return std::nullopt;
}

// ---- smart pick --------------------------------------------------------------------------------------

QString friendlyDifficulty(const QString& label) {
    if (label == QLatin1String("very_easy")) return QStringLiteral("very easy");
    if (label == QLatin1String("very_hard")) return QStringLiteral("very hard");
    // Other labels are already readable words and pass through unchanged.
    return label;
}

// Lists the difficulties from easiest to hardest whatever the order of the items, leaving out
// those with no items. Two easy and one very hard read "2 easy · 1 very hard". A label outside the
// fixed list is not counted.
QString difficultyLine(const QList<practice_plans::McqBankSmartPickItem>& items) {
    static const QStringList order{QStringLiteral("very_easy"), QStringLiteral("easy"), QStringLiteral("medium"),
                                   QStringLiteral("hard"), QStringLiteral("very_hard")};
    QStringList parts;
    for (const QString& label : order) {
        const auto n = std::count_if(items.begin(), items.end(), [&](const auto& item) { return item.difficultyLabel == label; });
        if (n > 0) parts << QStringLiteral("%1 %2").arg(n).arg(friendlyDifficulty(label));
    }
    return parts.join(QStringLiteral(" · "));
}

// Topics are counted by distinct name, so two topics of the same name count once and items without
// a name add none.
QString smartPickLine(const practice_plans::McqBankSmartPickResult& result) {
    QSet<QString> topics;
    for (const auto& item : result.items)
        if (!item.topicName.isEmpty()) topics.insert(item.topicName);
    const qsizetype n = result.items.size();
    if (result.isIrt()) return QStringLiteral("%1 Qs at your level · %2 topics").arg(n).arg(topics.size());
    return QStringLiteral("%1 starter Qs · %2 topics · calibrates as you practice").arg(n).arg(topics.size());
}

// The prediction is a fraction from 0 to 1, shown as a whole percent: 0.62 reads "~62% chance
// correct".
QString pickChanceLine(const practice_plans::McqBankSmartPickItem& item) {
    return QStringLiteral("%1 · ~%2% chance correct")
        .arg(friendlyDifficulty(item.difficultyLabel))
        .arg(std::lround(item.predictedPCorrect * 100));
}

// ---- continue strip -----------------------------------------------------------------------------------

QList<McqSessionState> continueSessions(QList<McqSessionState> sessions) {
    static const QList<McqSessionType> kept{McqSessionType::practice, McqSessionType::test, McqSessionType::customPractice,
                                            McqSessionType::customTest, McqSessionType::bookmarkPractice};
    // kept is static, so the lambda can use it without capturing it.
    sessions.removeIf([](const McqSessionState& session) { return !kept.contains(session.sessionType); });
    // Sessions saved at the same moment keep the order they came in.
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const McqSessionState& a, const McqSessionState& b) { return a.lastSaveTimestamp > b.lastSaveTimestamp; });
    if (sessions.size() > 5) sessions.resize(5);
    return sessions;
}

// Wide layouts get a fixed card, middle ones fit two to a row and narrow ones fit one: 1000 gives
// 380, 800 gives 370 and 400 gives 356.
int continueCardWidth(int width) {
    if (width >= 900) return 380;
    if (width >= 600) return (width - 60) / 2;
    return width - 44;
}

}  // namespace mcq_bank_home
