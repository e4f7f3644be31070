/*
 * Derives what the hub shows of a module's practice, and whether an attempt can start, from the
 * analysis and the module's loose texts. Time texts pass through startRefusal before
 * parseTimeToMinutes returns a figure, so its minutes fit the exam clock. buildState picks the
 * practice record, compares its answered count with the pool and produces a PracticeState, which
 * buildRecommendation reads in turn. Apart from constant parsing tables the functions keep no
 * state between calls.
 */
#include "app/modules/custom_module_hub/store/custom_practice_rules.h"
#include "app/services/practice/answer_accuracy.h"
#include "app/helpers/exam_duration.h"

#include <QRegularExpression>
#include <algorithm>
#include <QStringList>
#include <cmath>

#include "app/modules/attempt_engine/attempt_engine.h"

namespace custom_practice_rules {

namespace {
// One field of the time as a whole number; 0 when it does not read. Counted in 64 bits, and
// longer runs of digits than any exam needs are cut to a figure still far beyond the clock, so
// a huge hour count reads as too long instead of wrapping into a small or negative one.
qint64 field(const QString& text) {
    QString t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+'))) t = t.mid(1);
    // A part with anything but digits counts as 0, and so does an empty one: "01:" is 60 minutes.
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) return 0;
    // Twelve nines times 3600 is about 3.6 × 10^15, well inside 64 bits, so the later steps to
    // minutes and seconds cannot overflow.
    const qint64 value = t.size() > 12 ? qint64(999'999'999'999) : t.toLongLong();
    return negative ? -value : value;
}

// The minutes of the time as it is written, however long or negative.
qint64 writtenMinutes(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 30;
    // "01:30:45" gives 1 × 60 + 30 = 90; the third part is not counted here.
    if (t.contains(QLatin1Char(':'))) {
        const QStringList parts = t.split(QLatin1Char(':'));
        return field(parts.value(0)) * 60 + (parts.size() > 1 ? field(parts[1]) : 0);
    }
    bool ok = false;
    t.toLongLong(&ok);
    return ok ? field(t) : 30;
}

// Each part is tested by itself because a sum can hide a sign: "1:-30" adds up to a positive 30
// minutes.
bool anyNegative(const QString& text) {
    for (const QString& part : text.trimmed().split(QLatin1Char(':')))
        if (field(part) < 0) return true;
    return false;
}
}  // namespace

// Narrowing to int relies on the refusal check running first, since that bounds the minutes by the
// clock. A plain "0" gives 0 as well, so a caller that needs to know about a refusal asks
// startRefusal.
int parseTimeToMinutes(const QString& text) {
    return startRefusal(text).isEmpty() ? int(writtenMinutes(text)) : 0;
}

QString startRefusal(const QString& text) {
    if (anyNegative(text)) return ExamDuration::kCannotStart;
    // The minutes leave out the seconds, so the whole text is put to ExamDuration too. "100:00" is
    // 6000 minutes or 360000 seconds, one second more than 99:59:59.
    if (writtenMinutes(text) * 60 > ExamDuration::kLongestSeconds || ExamDuration::tooLong(text)) return ExamDuration::kTooLongToStart;
    return {};
}

std::optional<QDateTime> parseLastPracticeDate(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (iso.isValid()) return iso.toLocalTime();
    static const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = text.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.size() <= 2) return std::nullopt;
    bool dayOk = false;
    bool yearOk = false;
    const int day = parts[0].toInt(&dayOk);
    const int month = int(months.indexOf(parts[1])) + 1;  // exact case: "may" does not read
    const int year = parts[2].toInt(&yearOk);
    const QDate date(year, month, day);
    // An unknown month name arrives here as 0, because indexOf gives -1, and QDate turns away days
    // such as 31 Feb.
    if (!dayOk || !yearOk || month < 1 || !date.isValid()) return std::nullopt;
    return QDateTime(date, QTime(0, 0));
}

bool practiceStarted(const McqExamData& data) { return !data.isPractice; }

bool testAttempted(const McqExamData& data) { return !data.isAttempt; }

// The result refers into data, so data must outlive every use of it; passing a temporary would
// leave the reference dangling.
const PracticeReport& practiceRecord(const McqExamData& data) { return data.practiceSession ? *data.practiceSession : data.practiceReport; }

int poolSize(qint64 numberOfQuestions, const McqExamData& data) {
    return int(numberOfQuestions >= 1 ? numberOfQuestions : data.totalQuestions);
}

PracticeState buildState(const McqExamData& data, int pool, const McqSessionState* pausedPractice) {
    const PracticeReport& r = practiceRecord(data);
    const int answered = int(r.attemptedQuestion);
    // A record with 0 answers reads as not started even when the flag says a session exists.
    if (!practiceStarted(data) || answered == 0) return PracticeState::notStarted();
    PracticeSessionStats s;
    s.sessionId = r.userExamId;
    // With a pool of 40, 12 answers are in progress and 40 complete it. An unknown pool (below 1)
    // stays in progress, as there is nothing to measure the answers against.
    s.status = pool < 1 || answered < pool ? PracticeStatus::inProgress : PracticeStatus::completed;
    s.totalQuestions = pool;
    s.answeredCount = answered;
    s.correctCount = int(r.correctAnswersCount);
    s.wrongCount = int(r.incorrectAnswersCount);
    s.bookmarkedCount = int(r.bookmarkCount);
    if (answered >= 1) s.accuracy = answer_accuracy::percent(s.correctCount, s.wrongCount);
    // A paused session knows its own position; without one the answered count is used, 12 in the
    // example above. A completed practice gets no resume position here.
    if (s.status == PracticeStatus::inProgress)
        s.resumeQuestionIndex = pausedPractice ? pausedPractice->resumeQuestionIndex() : answered;
    s.lastActiveAt = parseLastPracticeDate(data.lastPracticeTime);
    return PracticeState::of(s);
}

std::optional<practice_insights::PracticeRecommendation> buildRecommendation(const PracticeState& state) {
    practice_insights::PracticeRecommendation rec;
    // A state without stats is caught here as well, because the code below dereferences them.
    if (state.status == PracticeStatus::notStarted || !state.stats) {
        rec.tone = QStringLiteral("info");
        rec.headline = QStringLiteral("Start with practice");
        rec.body = QStringLiteral("Answer one question at a time with instant explanations. Save and resume anytime.");
        rec.actionKey = QStringLiteral("start");
        return rec;
    }
    if (state.status != PracticeStatus::inProgress) return std::nullopt;
    const PracticeSessionStats& s = *state.stats;
    // 3 wrong of 5 gives 60 and warns; 1 of 2 gives 50 but has too few wrong answers; 2 of 5 gives
    // 40 and stays silent. The rate is rounded before it is compared, so 99 of 200 (49.5) counts
    // as 50.
    const int rate = s.answeredCount > 0 ? int(std::lround(double(s.wrongCount) / s.answeredCount * 100.0)) : 0;
    if (rate < 50 || s.wrongCount < 2) return std::nullopt;
    rec.tone = QStringLiteral("warn");
    rec.headline = QStringLiteral("%1% error rate \u2014 pause and review").arg(rate);
    rec.body = QStringLiteral("%1 of %2 wrong. Drill those before continuing \u2014 they likely repeat concepts.")
                   .arg(s.wrongCount)
                   .arg(s.answeredCount);
    rec.actionKey = QStringLiteral("practice_wrong");
    rec.actionLabel = QStringLiteral("Drill %1 Wrong").arg(s.wrongCount);
    return rec;
}

}  // namespace custom_practice_rules
