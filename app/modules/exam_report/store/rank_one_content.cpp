/*
 * Compares two reports of one exam, yours and rank 1's, and turns the differences into display
 * texts, colours and tips. A single content object is passed through six builders, for the
 * headline, topics, time, behaviour, questions and strategy. Each builder fills its own fields and
 * reads none that another has set, so their order does not matter. Topics and questions are
 * matched through hashes built from rank 1's report, with your report deciding which rows appear.
 * Small helpers turn missing numbers into 0, so incomplete reports still give a result.
 */
#include "app/modules/exam_report/store/rank_one_content.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "app/modules/exam_report/store/time_behaviour_content.h"

namespace {

const QColor kRankOneGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kRankOneOrange = QColor::fromRgba(0xFFFF9800);
const QColor kRankOneRed = QColor::fromRgba(0xFFF44336);

qint64 rankOneNum(const std::optional<qint64>& v) { return v.value_or(0); }
// Non-finite input gives 0, because casting it to an integer is undefined; 62.5 becomes 63.
qint64 rankOneRounded(double v) { return std::isfinite(v) ? static_cast<qint64>(std::round(v)) : 0; }
// Drops the fraction and keeps the bar within 1 to 100: 62.9 gives 62, while 0 and NaN both give
// 1.
int rankOneBar(double v) { return std::isfinite(v) ? static_cast<int>(std::clamp(std::trunc(v), 1.0, 100.0)) : 1; }
// totalTime wins whenever it is set, even to an empty string; Time is read only when it is absent.
QString rankOneTimeText(const ExamReport& r) { return r.totalTime ? *r.totalTime : r.Time.value_or(QString()); }
qint64 rankOneTotalSeconds(const ExamReport& r) { return TimeBehaviourContent::hmsToSeconds(rankOneTimeText(r)); }

// Skipped questions do not count: 30 right and 10 wrong give 75. The test for no attempts avoids 0
// / 0, which would give NaN.
double rankOneAccuracy(qint64 correct, qint64 incorrect) {
    return correct + incorrect < 1 ? 0.0 : double(correct) / double(correct + incorrect) * 100.0;
}

// The division is in whole seconds, so 100 s over 3 records gives 33. The empty check prevents a
// division by zero.
qint64 rankOneAverageSeconds(const ExamReport& r) {
    const QList<TimeAnalytics> rows = r.timeAnalytics.value_or(QList<TimeAnalytics>());
    if (rows.isEmpty()) return 0;
    qint64 sum = 0;
    for (const TimeAnalytics& t : rows) sum += TimeBehaviourContent::hmsToSeconds(t.timePerQuestion);
    return sum / rows.size();
}

// The values fill HeroColumn by position, so their order must follow the order of its fields. A
// missing score shows as 0, missing full marks as a dash, and a rank of 0 or below as empty text.
RankOneContent::HeroColumn rankOneHeroColumn(const ExamReport& r, qint64 rank) {
    const QString time = rankOneTimeText(r);
    return {QString::number(rankOneNum(r.mymark)), QStringLiteral("/") + (r.mark ? QString::number(*r.mark) : QStringLiteral("—")),
            r.accuracyPercentage.value_or(QStringLiteral("0")) + QStringLiteral("%"), time.isEmpty() ? QStringLiteral("—") : time,
            rank > 0 ? QStringLiteral("#%1").arg(rank) : QString()};
}

// Null stands for a question that rank 1's report does not list. Correct wins if both flags are
// set.
RankOneContent::Mark rankOneMark(const TimeAnalytics* t) {
    if (!t) return RankOneContent::Mark::blank;
    if (t->correct.value_or(false)) return RankOneContent::Mark::right;
    if (t->incorrect.value_or(false)) return RankOneContent::Mark::wrong;
    return RankOneContent::Mark::blank;
}

void rankOneHero(RankOneContent& c, const ExamReport& you, const ExamReport& rank1) {
    c.youColumn = rankOneHeroColumn(you, rankOneNum(you.userRank));
    // The rank is given as 1 here, not read from the report's userRank.
    c.rankOneColumn = rankOneHeroColumn(rank1, 1);
    // Rank 1's 280 against your 250 gives a gap of 30; 280 against 290 gives -10, which is negated
    // for the text.
    const qint64 gap = rankOneNum(rank1.mymark) - rankOneNum(you.mymark);
    c.gapLine = gap >= 1   ? QStringLiteral("Gap: %1 marks behind rank 1").arg(gap)
                : gap == 0 ? QStringLiteral("Tied with rank 1")
                           : QStringLiteral("🎉 You scored %1 more marks than rank 1!").arg(-gap);
}

// Your topics drive the list: one found only in rank 1's report gets no row, and one missing there
// is compared with 0%.
void rankOneTopics(RankOneContent& c, const ExamReport& you, const ExamReport& rank1) {
    const QList<TopicReport> mine = you.topicNameReport.value_or(QList<TopicReport>());
    c.showTopics = !mine.isEmpty();
    if (!c.showTopics) return;
    QHash<QString, TopicReport> theirs;
    // insert replaces an existing key, so the last of several entries with the same name is the
    // one compared. Entries without a name share the empty key.
    for (const TopicReport& t : rank1.topicNameReport.value_or(QList<TopicReport>())) theirs.insert(t.topicName.value_or(QString()), t);
    int matched = 0;
    for (const TopicReport& t : mine) {
        const QString name = t.topicName.value_or(QString());
        const double y = rankOneAccuracy(rankOneNum(t.correctAnswers), rankOneNum(t.incorrectAnswers));
        const auto other = theirs.constFind(name);
        const double r = other == theirs.constEnd() ? 0.0 : rankOneAccuracy(rankOneNum(other->correctAnswers), rankOneNum(other->incorrectAnswers));
        const double diff = y - r;
        // Works on the unrounded accuracies: 66.7% against 67.0% is no match, although both are
        // shown as 67%.
        if (std::abs(diff) < 0.1) ++matched;
        RankOneContent::TopicRow row;
        row.name = name.isEmpty() ? QStringLiteral("Untagged") : name;
        row.yours = QStringLiteral("%1%").arg(rankOneRounded(y));
        row.theirs = QStringLiteral("%1%").arg(rankOneRounded(r));
        row.diff = RankOneContent::diffText(diff);
        // Level or ahead is green, less than 25 points behind is orange, the rest red. 50% against
        // 75% is exactly -25 and therefore red.
        row.diffColor = diff >= 0 ? kRankOneGreen : diff > -25 ? kRankOneOrange : kRankOneRed;
        row.yourBar = rankOneBar(y);
        row.theirBar = rankOneBar(r);
        c.topics << row;
    }
    c.topicsSubtitle = QStringLiteral("Matched #1 on %1 / %2 topics").arg(matched).arg(mine.size());
}

void rankOneTime(RankOneContent& c, const ExamReport& you, const ExamReport& rank1) {
    const qint64 avgYou = rankOneAverageSeconds(you), avgOne = rankOneAverageSeconds(rank1);
    c.timeRows = {{QStringLiteral("Total time"), RankOneContent::formatSeconds(rankOneTotalSeconds(you)), RankOneContent::formatSeconds(rankOneTotalSeconds(rank1))},
                  {QStringLiteral("Avg per Q"), RankOneContent::formatSeconds(avgYou), RankOneContent::formatSeconds(avgOne)}};
    // An average of 0 on your side gives a ratio of 0, which avoids the division and keeps the tip
    // away. Averages of 50 s and 90 s give 1.8 and show it; 60 s and 90 s give exactly 1.5 and do
    // not.
    const double ratio = avgYou == 0 ? 0.0 : double(avgOne) / double(avgYou);
    if (ratio > 1.5)
        c.timeTip = QStringLiteral("💡 Rank 1 spent %1× more time per Q than you. The correlation is clear: more time reading the stem = "
                                   "higher accuracy. Slow down.")
                        .arg(ratio, 0, 'f', 1);
}

void rankOneBehaviour(RankOneContent& c, const ExamReport& you, const ExamReport& rank1) {
    // Attempted is the sum of right and wrong answers: 120 right and 30 wrong of 200 read "150 /
    // 200".
    const auto attempted = [](const ExamReport& r) {
        return QStringLiteral("%1 / %2").arg(rankOneNum(r.correctAnswers) + rankOneNum(r.incorrectAnswers)).arg(rankOneNum(r.Question));
    };
    const auto num = [](const std::optional<qint64>& v) { return QString::number(rankOneNum(v)); };
    c.behaviourRows = {{QStringLiteral("Attempted"), attempted(you), attempted(rank1)},
                       {QStringLiteral("Skipped"), num(you.skippedAnswers), num(rank1.skippedAnswers)},
                       {QStringLiteral("Guessed"), num(you.guessedAnswersCount), num(rank1.guessedAnswersCount)},
                       {QStringLiteral("Right → Wrong (worsened)"), num(you.correctIncorrect), num(rank1.correctIncorrect)},
                       {QStringLiteral("Wrong → Right (saved)"), num(you.incorrectCorrect), num(rank1.incorrectCorrect)}};
    // Only rank 1's own count decides whether this tip shows; yours plays no part.
    if (rankOneNum(rank1.incorrectCorrect) > 0)
        c.behaviourTip = QStringLiteral("💡 Rank 1 saved %1 by changing wrong answers to right. Smart metacognition — review "
                                        "questions you flagged before submitting.")
                             .arg(QStringLiteral("%1 mark(s)").arg(rankOneNum(rank1.incorrectCorrect)));
}

void rankOneQuestions(RankOneContent& c, const ExamReport& you, const ExamReport& rank1) {
    const QList<TimeAnalytics> mine = you.timeAnalytics.value_or(QList<TimeAnalytics>());
    c.showQuestions = !mine.isEmpty();
    if (!c.showQuestions) return;
    QHash<qint64, TimeAnalytics> theirs;
    // Looking up by number lets the two reports list their questions in different orders. A
    // repeated number keeps the last record, and records without one share the key -1.
    for (const TimeAnalytics& t : rank1.timeAnalytics.value_or(QList<TimeAnalytics>())) theirs.insert(t.questionNumber.value_or(-1), t);
    for (const TimeAnalytics& t : mine) {
        const qint64 number = t.questionNumber.value_or(-1);
        const auto other = theirs.constFind(number);
        RankOneContent::QuestionRow row{QStringLiteral("Q%1").arg(number), t.topicName.value_or(QString()), rankOneMark(&t),
                                        rankOneMark(other == theirs.constEnd() ? nullptr : &*other)};
        if (row.topic.isEmpty()) row.topic = QStringLiteral("—");
        using M = RankOneContent::Mark;
        // Each comparison adds 0 or 1. A pair with a blank on either side enters none of the four
        // counts, so together they can stay below the number of rows.
        c.bothRight += row.you == M::right && row.rank1 == M::right;
        c.bothWrong += row.you == M::wrong && row.rank1 == M::wrong;
        c.onlyYou += row.you == M::right && row.rank1 == M::wrong;
        c.onlyRankOne += row.you == M::wrong && row.rank1 == M::right;
        c.questions << row;
    }
    // The match figure counts questions both got right: 22 of those and 5 both got wrong, out of
    // 40, read "22 / 40 match · 5 shared misses".
    c.questionsSubtitle = QStringLiteral("%1 / %2 match · %3 shared misses").arg(c.bothRight).arg(mine.size()).arg(c.bothWrong);
    if (c.bothWrong > 0)
        c.questionsTip = QStringLiteral("💡 Even rank 1 missed %1. Those are genuinely hard — focus on the %2 where only you went wrong.")
                             .arg(QStringLiteral("%1 question(s)").arg(c.bothWrong))
                             .arg(c.onlyRankOne);
}

// Each entry has its own condition and the order of the checks is the order shown; diffs stays
// empty when none applies.
void rankOneStrategy(RankOneContent& c, const ExamReport& you, const ExamReport& rank1) {
    const qint64 attYou = rankOneNum(you.correctAnswers) + rankOneNum(you.incorrectAnswers);
    const qint64 attOne = rankOneNum(rank1.correctAnswers) + rankOneNum(rank1.incorrectAnswers);
    const qint64 tYou = rankOneTotalSeconds(you);
    // Without a time on your side the ratio is a neutral 1.0, which is below the limit and adds no
    // entry.
    const double ratio = tYou == 0 ? 1.0 : double(rankOneTotalSeconds(rank1)) / double(tYou);
    qint64 rushed = 0;
    // Only wrong answers given in under 10 seconds count; one at exactly 10 does not.
    for (const TimeAnalytics& t : you.timeAnalytics.value_or(QList<TimeAnalytics>()))
        if (t.incorrect.value_or(false) && TimeBehaviourContent::hmsToSeconds(t.timePerQuestion) < 10) ++rushed;
    if (ratio > 1.5)
        c.diffs << RankOneContent::Diff{QStringLiteral("⏱"), QStringLiteral("Spent %1× more time per Q").arg(ratio, 0, 'f', 1),
                                        QStringLiteral("Read stems more carefully — accuracy beats speed.")};
    // The strict comparison keeps the printed difference at 1 or more: 150 against 180 gives
    // "Attempted 30 more Qs".
    if (attYou < attOne)
        c.diffs << RankOneContent::Diff{QStringLiteral("📝"), QStringLiteral("Attempted %1 more Qs").arg(attOne - attYou),
                                        QStringLiteral("Don't skip — even an educated guess beats a blank.")};
    if (rankOneNum(rank1.guessedAnswersCount) < rankOneNum(you.guessedAnswersCount))
        c.diffs << RankOneContent::Diff{QStringLiteral("🎲"), QStringLiteral("Guessed fewer questions"),
                                        QStringLiteral("Only answered when confident — fewer net-negative guesses.")};
    if (rankOneNum(you.incorrectCorrect) < rankOneNum(rank1.incorrectCorrect))
        c.diffs << RankOneContent::Diff{QStringLiteral("🔄"), QStringLiteral("Smarter answer changes"),
                                        QStringLiteral("Rank 1 caught more errors on review. Always re-read flagged questions.")};
    if (rushed > 0)
        c.diffs << RankOneContent::Diff{QStringLiteral("🏃"), QStringLiteral("You had %1 rushed answer(s) · #1 had 0").arg(rushed),
                                        QStringLiteral("Going fast on questions you got wrong cost marks.")};
}

}  // namespace

// Zero and negative times become a dash here, so the shared formatter only receives 1 second or
// more.
QString RankOneContent::formatSeconds(qint64 s) {
    if (s < 1) return QStringLiteral("—");
    return TimeBehaviourContent::formatSeconds(s);
}

// The sign survives rounding: 12.4 gives "+12", -12.6 gives "-13", and 0.3 and -0.3 give "+0" and
// "-0". Only an exact zero or a non-finite value gives a plain "0".
QString RankOneContent::diffText(double diff) {
    if (diff == 0.0 || !std::isfinite(diff)) return QStringLiteral("0");
    const qint64 r = static_cast<qint64>(std::round(diff));
    if (r == 0) return diff > 0 ? QStringLiteral("+0") : QStringLiteral("-0");
    // QString::number already writes the minus sign, so only the plus has to be added.
    return (diff > 0 ? QStringLiteral("+") : QString()) + QString::number(r);
}

// The arguments are not interchangeable: the first report supplies the rows and the second is only
// looked up against it. The counters are added to, so they need the fresh object made here.
RankOneContent RankOneContent::from(const ExamReport& you, const ExamReport& rank1) {
    RankOneContent c;
    rankOneHero(c, you, rank1);
    rankOneTopics(c, you, rank1);
    rankOneTime(c, you, rank1);
    rankOneBehaviour(c, you, rank1);
    rankOneQuestions(c, you, rank1);
    rankOneStrategy(c, you, rank1);
    return c;
}
