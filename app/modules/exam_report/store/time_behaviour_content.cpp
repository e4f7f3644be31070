/*
 * Derives pace, behaviour tags, a list of questions, guessing and answer changes from a report.
 * Times arrive as text, and every figure built on them goes through hmsToSeconds, which gives 0
 * for what it can't read; the averages treat 0 as no time, while the tags take it as a very short
 * one. Tags and the question list need timing rows. Guesses and changes rest on the report's own
 * counts and are filled without them.
 */
#include "app/modules/exam_report/store/time_behaviour_content.h"

#include <QStringList>
#include <cmath>

namespace {

const QColor kGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kRed = QColor::fromRgba(0xFFF44336);
const QColor kOrange = QColor::fromRgba(0xFFFF9800);

// A flag the report does not give reads as false, so it never puts a question into a group.
bool isSet(const std::optional<bool>& flag) { return flag.value_or(false); }

// Whole seconds. An average of 0 means that no answer of its kind carried a time.
struct Pace {
    qint64 total = 0, perQuestion = 0, correctAvg = 0, wrongAvg = 0;
};

// Every average here is one figure over its own rows: the seconds of the answered questions over
// how many of them carry a time. The average per question is that of the right and wrong answers
// together, so it always lies between the two tiles beside it; time on a question left blank
// counts in the total only.
Pace paceOf(const QList<TimeAnalytics>& rows) {
    Pace p;
    qint64 correctSum = 0, correctN = 0, wrongSum = 0, wrongN = 0;
    for (const TimeAnalytics& row : rows) {
        const qint64 s = TimeBehaviourContent::hmsToSeconds(row.timePerQuestion);
        p.total += s;
        // A row without a time must not enter the averages, or it would pull them down as an
        // answer given in 0 seconds.
        if (s <= 0) continue;
        if (isSet(row.correct)) correctSum += s, ++correctN;
        if (isSet(row.incorrect)) wrongSum += s, ++wrongN;
    }
    const qint64 answeredN = correctN + wrongN;
    // Right answers of 40 s and 50 s and a wrong one of 90 s give 180 / 3 = 60 per question,
    // between the averages 45 and 90. The division drops fractions, and the test on the count
    // keeps it from dividing by zero.
    p.perQuestion = answeredN ? (correctSum + wrongSum) / answeredN : 0;
    p.correctAvg = correctN ? correctSum / correctN : 0;
    p.wrongAvg = wrongN ? wrongSum / wrongN : 0;
    return p;
}

// Fills the total and the averages even for an empty list, where they read "0s". The comparison
// with rank 1 comes last because each early return drops only the tip.
void addTimeSummary(TimeBehaviourContent& c, const QList<TimeAnalytics>& rows, const std::optional<ExamReport>& rankOne, bool youAreRankOne) {
    const Pace pace = paceOf(rows);
    c.summarySubtitle = QStringLiteral("Total %1 · avg %2/Q").arg(TimeBehaviourContent::formatSeconds(pace.total),
                                                                   TimeBehaviourContent::formatSeconds(pace.perQuestion));
    c.averages = {{QStringLiteral("⚡ Correct avg"), TimeBehaviourContent::formatSeconds(pace.correctAvg), kGreen},
                  {QStringLiteral("❌ Wrong avg"), TimeBehaviourContent::formatSeconds(pace.wrongAvg), kRed}};
    c.averagePerQuestion = pace.perQuestion;
    // The student at rank 1 has nobody ahead to be compared with: the rank-1 attempt is their
    // own, and a tip on it would say they were slower than themselves.
    if (youAreRankOne) return;
    // The same function measures both sides, so blanks and untimed answers are left out of the
    // rank-1 average too.
    if (rankOne && rankOne->timeAnalytics && !rankOne->timeAnalytics->isEmpty()) c.rankOneAverage = paceOf(*rankOne->timeAnalytics).perQuestion;
    if (c.rankOneAverage <= 0) return;
    if (pace.perQuestion < c.rankOneAverage) {
        // Without a timed answer of their own the student's average is 0, and 1 stands in as the
        // divisor. 70 s against 40 s is 1.75, which rounds to "1.8×".
        const double factor = static_cast<double>(c.rankOneAverage) / static_cast<double>(pace.perQuestion > 0 ? pace.perQuestion : 1);
        c.paceTip = QStringLiteral("💡 Rank 1 spent %1× more time per Q. Slow down — accuracy needs careful reading.")
                        .arg(QString::number(std::round(factor * 10.0) / 10.0, 'f', 1));
    } else {
        c.paceTip = QStringLiteral("💡 You spent more time per Q than rank 1 — focus on confidence not speed.");
    }
}

// The tags do not cover every question: a right answer of 46 to 90 s or a wrong one of 10 to 90 s
// gets none. The edges are exact: 45 s is still confident, 10 s no longer rushed, 90 s not yet
// slow.
void addTags(TimeBehaviourContent& c, const QList<TimeAnalytics>& rows) {
    qint64 confident = 0, rushed = 0, slow = 0, gap = 0, skipped = 0;
    for (const TimeAnalytics& row : rows) {
        const qint64 s = TimeBehaviourContent::hmsToSeconds(row.timePerQuestion);
        if (isSet(row.correct) && s <= 45) ++confident;
        // The same rule as the "Rushed Only" count in reattempt::optionsFor; change both together,
        // or the two screens show different numbers.
        if (isSet(row.incorrect) && s < 10) ++rushed;
        if (isSet(row.correct) && s > 90) ++slow;
        if (isSet(row.incorrect) && s > 90) ++gap;
        if (isSet(row.skipped)) ++skipped;
    }
    c.tags = {{QStringLiteral("⚡ Confident"), confident, QStringLiteral("Fast & right"), kGreen},
              {QStringLiteral("🏃 Rushed"), rushed, QStringLiteral("Fast & wrong (<10s)"), kRed},
              {QStringLiteral("🐢 Slow Retrieval"), slow, QStringLiteral("Slow & right (>90s)"), kOrange},
              {QStringLiteral("❌ Knowledge Gap"), gap, QStringLiteral("Slow & wrong"), kRed},
              {QStringLiteral("⏵ Skipped"), skipped, QStringLiteral("Did not attempt"), std::nullopt}};
    if (rushed > 0)
        c.rushedTip = QStringLiteral("💡 %1 rushed answer(s). Spending 15s more on each might have saved 1-2 of them.").arg(rushed);
}

// Keeps one entry per row in the report's order. The total includes the time on skipped questions
// and so equals the one in the summary.
void addBreakdown(TimeBehaviourContent& c, const QList<TimeAnalytics>& rows) {
    qint64 total = 0;
    for (const TimeAnalytics& row : rows) {
        const qint64 s = TimeBehaviourContent::hmsToSeconds(row.timePerQuestion);
        total += s;
        TimeBehaviourContent::QuestionRow q;
        q.number = QStringLiteral("Q") + (row.questionNumber ? QString::number(*row.questionNumber) : QStringLiteral("?"));
        q.topic = row.topicName && !row.topicName->isEmpty() ? *row.topicName : QStringLiteral("Untagged");
        // An unknown time is left empty here, since formatSeconds would show it as "0s".
        q.time = s > 0 ? TimeBehaviourContent::formatSeconds(s) : QString();
        // Only "correct" and "skipped" are read: a row without either counts as wrong.
        if (isSet(row.correct)) q.icon = QStringLiteral("check"), q.color = kGreen;
        else if (isSet(row.skipped)) q.icon = QStringLiteral("remove"), q.color = kOrange;
        else q.icon = QStringLiteral("close"), q.color = kRed;
        c.questions.append(q);
    }
    c.breakdownSubtitle = QStringLiteral("Total %1 · %2 questions").arg(TimeBehaviourContent::formatSeconds(total)).arg(rows.size());
}

void addGuesses(TimeBehaviourContent& c, const ExamReport& r) {
    const qint64 guessed = r.guessedAnswersCount.value_or(0);
    const qint64 right = r.correctGuessCount.value_or(0);
    const qint64 wrong = r.wrongGuessCount.value_or(0);
    // With no guesses the rate is 0 and nothing is divided.
    const double rate = guessed >= 1 ? right * 100.0 / static_cast<double>(guessed) : 0.0;
    c.guessTiles = {{QStringLiteral("Guessed"), QString::number(guessed), std::nullopt},
                    {QStringLiteral("Right"), QString::number(right), kGreen},
                    {QStringLiteral("Wrong"), QString::number(wrong), kRed}};
    // At +4/-1 one right guess in five comes out even, 4 - 4 = 0, hence the 20. Exactly 20% counts
    // as paid; 3 right of 10 gives 30% and "Above".
    c.guessesPaid = rate >= 20;
    c.guessVerdict = QStringLiteral("%1 break-even (%2%)").arg(c.guessesPaid ? QStringLiteral("Above") : QStringLiteral("Below"))
                         .arg(std::isfinite(rate) ? std::lround(rate) : 0);
    c.guessNote = QStringLiteral("NEET +4/-1 break-even is 20%. %1 Only guess when you can eliminate ≥2 options.")
                      .arg(c.guessesPaid ? QStringLiteral("Your guesses helped.") : QStringLiteral("Guessing cost you marks."));
}

void addChanges(TimeBehaviourContent& c, const ExamReport& r) {
    const qint64 wrongToRight = r.incorrectCorrect.value_or(0);
    const qint64 rightToWrong = r.correctIncorrect.value_or(0);
    const qint64 wrongToWrong = r.incorrectIncorres.value_or(0);
    const qint64 changes = wrongToRight + rightToWrong + wrongToWrong;
    // Moving between a wrong answer at -1 and a right one at +4 is worth 5 marks: three gained and
    // one lost give 15 - 5 = +10. Wrong to wrong leaves the score alone and counts only as a
    // change.
    const qint64 net = 5 * wrongToRight - 5 * rightToWrong;
    c.changesGained = wrongToRight > rightToWrong;
    c.changeSubtitle = changes < 1 ? QStringLiteral("No changes — confident-first approach")
                                   : QStringLiteral("%1 change(s) · net %2%3 marks").arg(changes).arg(net >= 0 ? QStringLiteral("+") : QString()).arg(net);
    // Without a change the tiles stay empty and only the note is filled.
    if (changes != 0) {
        c.changeTiles = {{QStringLiteral("Wrong → Right"), QString::number(wrongToRight), kGreen},
                         {QStringLiteral("Right → Wrong"), QString::number(rightToWrong), kRed},
                         {QStringLiteral("Wrong → Wrong"), QString::number(wrongToWrong), std::nullopt, true}};
        c.changeNote = c.changesGained ? QStringLiteral("💡 Smart metacognition — you caught more errors than you introduced.")
                                       : QStringLiteral("⚠️ Caution — your changes cost you marks. Trust first instinct unless you spot a clear error.");
    } else {
        c.changeNote = QStringLiteral("✅ You didn't second-guess yourself. Research: first instinct is correct ~65% of the time. "
                                      "Only change if you spot a factual error.");
    }
}

}  // namespace

// Reads seconds, m:s or h:m:s by the number of parts: "1:02:10" is 3600 + 120 + 10 = 3730. A part
// that is not a whole number counts 0, and more than three parts give 0 altogether. Parts are not
// held below 60, so "90:00" is 5400.
qint64 TimeBehaviourContent::hmsToSeconds(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return 0;
    QList<qint64> parts;
    for (const QString& piece : text->split(QLatin1Char(':'))) {
        bool ok = false;
        const qint64 n = piece.trimmed().toLongLong(&ok);
        parts.append(ok ? n : 0);
    }
    switch (parts.size()) {
    case 1: return parts[0];
    case 2: return parts[0] * 60 + parts[1];
    case 3: return parts[0] * 3600 + parts[1] * 60 + parts[2];
    default: return 0;
    }
}

// Zero and below read "0s", where the sections tab shows a dash.
QString TimeBehaviourContent::formatSeconds(qint64 seconds) {
    if (seconds < 1) return QStringLiteral("0s");
    if (seconds < 60) return QStringLiteral("%1s").arg(seconds);
    const qint64 m = seconds / 60, r = seconds % 60;
    return r == 0 ? QStringLiteral("%1m").arg(m) : QStringLiteral("%1m %2s").arg(m).arg(r);
}

TimeBehaviourContent TimeBehaviourContent::from(const ExamReport& r, const std::optional<ExamReport>& rankOne) {
    TimeBehaviourContent c;
    const QList<TimeAnalytics> rows = r.timeAnalytics.value_or(QList<TimeAnalytics>());
    // A missing rank reads as 0 and so does not count as rank 1.
    addTimeSummary(c, rows, rankOne, r.userRank.value_or(0) == 1);
    c.hasTiming = !rows.isEmpty();
    if (c.hasTiming) {
        addTags(c, rows);
        addBreakdown(c, rows);
    }
    addGuesses(c, r);
    addChanges(c, r);
    return c;
}
