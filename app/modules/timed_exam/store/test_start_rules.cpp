/*
 * Plain functions without shared state, each computing its result from its arguments alone, so
 * they can be called in any order. Texts build on one another: the mode chips take their time from
 * fmtDur, and the paused summary takes its elapsed part from formatElapsed. Start and end times
 * come from instruction_rules when it can read the paper's duration, otherwise from a span
 * reckoned by question count.
 */
#include "app/modules/timed_exam/store/test_start_rules.h"

#include "app/helpers/exam_duration.h"
#include "app/helpers/fmt.h"

#include <QRegularExpression>
#include <cmath>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/modules/timed_exam/store/hms_text.h"
#include "app/modules/timed_exam/store/instruction_rules.h"

namespace test_start_rules {

// Walks the list in the order given and returns at the first match, so the caller's ordering
// decides which of several fitting sessions wins.
std::optional<McqSessionState> matchPausedSession(const QList<McqSessionState>& sessions, const QString& hubId,
                                                  const QString& userExamId) {
    for (const McqSessionState& s : sessions) {
        // A section-wise attempt is continued by the page's own offer, in its sections.
        if (!exam_type_rules::isTimedSession(s) || resume_meta::isSectionWiseTest(s)) continue;
        const QString sessionUserExam = s.userExamId.value_or(QString());
        // Every string contains the empty string, so without the check on hubId an empty one would
        // match the first timed session. The check on userExamId likewise keeps an empty id from
        // matching a session that has none.
        const bool byHub = !hubId.isEmpty() && (s.mockExamId.value_or(QString()) == hubId || sessionUserExam.contains(hubId));
        const bool byUserExam = !userExamId.isEmpty() && sessionUserExam == userExamId;
        if (byHub || byUserExam) return s;
    }
    return std::nullopt;
}

QStringList instructionLines(const QString& instruction) {
    QString text = instruction;
    // A letter, "/" or "!" must directly follow the "<", so a line such as "score < 40" is not
    // taken for markup. Text without a tag skips this whole block, and its entities stay as
    // written.
    static const QRegularExpression anyTag(QStringLiteral("<[a-zA-Z/!][^>]*>"));
    if (text.contains(anyTag)) {
        static const QRegularExpression blockEnd(QStringLiteral("<\\s*(br\\s*/?|/li|/p|/div|/h[1-6]|/tr)\\s*>"), QRegularExpression::CaseInsensitiveOption);
        // Block ends must become line breaks before the remaining tags go:
        // "<li>One</li><li>Two</li>" gives two lines here, but would otherwise run together as
        // "OneTwo".
        text.replace(blockEnd, QStringLiteral("\n"));
        text.remove(anyTag);
        // Decoded only after the tags are gone, so a "&lt;b&gt;" meant as text survives as "<b>".
        // "&amp;" comes last so that "&amp;lt;" ends as "&lt;" and is not decoded twice.
        static const std::pair<const char*, const char*> entities[] = {
            {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
        for (const auto& [entity, plain] : entities) text.replace(QLatin1String(entity), QLatin1String(plain));
    }
    QStringList lines;
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    for (const QString& piece : text.split(lineBreaks)) {
        const QString line = piece.trimmed();
        if (!line.isEmpty()) lines << line;
    }
    return lines;
}

QString fmtDur(qint64 seconds) {
    return seconds < 1 ? QStringLiteral("—") : ExamDuration::spanText(seconds);
}

QString formatElapsed(qint64 seconds) {
    if (seconds < 1) return QString();
    if (seconds < 60) return ExamDuration::spanText(seconds);
    // Leftover seconds are dropped, not rounded: 3900 gives "1h 5m" and 779 gives "12m". A full
    // hour keeps its zero minutes, "1h 0m".
    const qint64 h = seconds / 3600;
    const qint64 m = (seconds % 3600) / 60;
    if (h == 0) return QStringLiteral("%1m").arg(m);
    return QStringLiteral("%1h %2m").arg(h).arg(m);
}

bool offersSectionWise(qint64 totalSeconds, int questionCount) { return totalSeconds >= 1 && questionCount >= 1; }

ModeChips modeChips(qint64 totalSeconds, int questionCount) {
    ModeChips chips;
    chips.normal = {QStringLiteral("Questions: %1").arg(questionCount), QStringLiteral("Time: ") + fmtDur(totalSeconds)};
    return chips;
}

PausedSummary pausedSummary(const McqSessionState& session) {
    PausedSummary out;
    for (const McqQuestionAnswer& a : session.answers)
        if (a.isResolved()) ++out.answered;
    out.total = session.totalQuestions;
    out.line = QStringLiteral("%1 / %2 answered").arg(out.answered).arg(out.total);
    if (session.elapsedSeconds >= 1) out.line += QStringLiteral(" · %1 elapsed").arg(formatElapsed(session.elapsedSeconds));
    // Without a total the progress stays unset, which also avoids dividing by zero. 12 of 40 gives
    // 0.3, and the clamp holds the share at 1 if more answers are resolved than the total says.
    if (out.total > 0) out.progress = std::clamp(double(out.answered) / out.total, 0.0, 1.0);
    return out;
}

QString remainingTimeOf(const McqSessionState& session) { return session.remainingTimeText(); }

StartWindow startWindow(const QDateTime& now, const QString& duration, int questionCount) {
    if (const auto window = instruction_rules::attemptWindow(now, duration)) return {window->start, window->end};
    return spanWindow(now, questionCount * exam_type_rules::kFallbackSecondsPerQuestion);
}

StartWindow spanWindow(const QDateTime& now, qint64 seconds) {
    const QString pattern = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
    const QDateTime start = now.toLocalTime();
    // The seconds are added to the date and time, not to the text, so a span over midnight moves
    // the date: 23:30 plus 3600 seconds ends at 00:30 the next day.
    return {start.toString(pattern), start.addSecs(seconds).toString(pattern)};
}

// The marks read as the paper's own, one form wherever a mark is shown: "+4", "-1", "-0.25".
QString correctMarks(const TestExamPaperListModel& paper) { return Fmt::signedMarks(double(paper.marksAwarded.value_or(0))); }

QString incorrectMarks(const TestExamPaperListModel& paper) {
    // Some papers store the deduction as a negative number; the pill carries its own sign.
    return Fmt::signedMarks(-std::abs(paper.marksDeducted.value_or(0.0)));
}

QList<AttemptQuestion> attemptQuestions(const QList<test_data::TestData>& questions) {
    static const QStringList keys{"A", "B", "C", "D", "E", "F"};
    QList<AttemptQuestion> out;
    out.reserve(questions.size());
    for (const test_data::TestData& q : questions) {
        AttemptQuestion a;
        a.id = q.sId.value_or(QString());
        a.questionText = q.questionText.value_or(QString());
        a.questionImages = q.questionImage.value_or(QStringList());
        const auto options = q.options.value_or(QList<test_data::Options>());
        for (int i = 0; i < options.size(); ++i)
            a.options << AttemptOption{keys[i % keys.size()], options[i].answerTitle.value_or(QString()), options[i].answerImage.value_or(QString()), std::nullopt};
        a.selectedOption = q.selectedOption;
        a.bookmarked = q.bookmarks.value_or(false);
        // A question without its own number keeps the default of AttemptQuestion.
        if (q.questionNumber) a.number = *q.questionNumber;
        a.explanation = q.explanation.value_or(QString());
        a.explanationImages = q.explanationImage.value_or(QStringList());
        a.explanationTables = q.explanationTables.value_or(QList<Json>());
        a.mcqDisplayId = q.mcqDisplayId.value_or(QString());
        out << a;
    }
    return out;
}

QString answerTimeText(qint64 elapsedMs) {
    // The division drops part seconds, so 59999 ms counts as 59 seconds.
    const qint64 seconds = std::clamp<qint64>(elapsedMs / 1000, 0, 86400);
    return hms_text::format(seconds);
}

}  // namespace test_start_rules
