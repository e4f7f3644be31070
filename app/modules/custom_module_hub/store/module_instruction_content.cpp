/*
 * Builds the texts the instruction page shows for a module and converts its stored questions into
 * attempt questions. The functions work from their arguments alone, so they can be called in any
 * order. stats and rules choose by the same preset names with the same fallback, so a preset added
 * to one needs its branch in the other too. ModeFacts::of takes its time text from durationLabel.
 */
#include "app/modules/custom_module_hub/store/module_instruction_content.h"

#include "app/helpers/exam_duration.h"
#include "app/modules/custom_module_hub/store/custom_practice_rules.h"

#include <cmath>

namespace module_instruction_content {

QString durationLabel(qint64 seconds) {
    return seconds < 1 ? QStringLiteral("\u2014") : ExamDuration::spanText(seconds);
}

// The chips come in a fixed order: count, duration, marking. A count of zero or less adds no chip,
// but the marking branch adds at least one, so the list is never empty.
QList<Stat> stats(qint64 questionCount, const QString& duration, const std::optional<QString>& preset) {
    QList<Stat> out;
    if (questionCount > 0) out << Stat{QStringLiteral("help_outline"), QStringLiteral("questions"), QString::number(questionCount)};
    const QString d = duration.trimmed();
    // The refusal is tested first, so a refused text never reaches the formatting branch. Among
    // accepted texts "45" becomes "45 min", "90 min" and "01:30:00" stay as they are, and
    // "00:00:00" or an empty text adds no chip.
    const QString refusal = custom_practice_rules::startRefusal(d);
    // A time no attempt can run with is named as such, never shown as if it were a limit.
    if (!refusal.isEmpty())
        out << Stat{QStringLiteral("timer"), QStringLiteral("duration"),
                    refusal == ExamDuration::kTooLongToStart ? ExamDuration::kTooLong : ExamDuration::kUnreadable};
    else if (!d.isEmpty() && d != QLatin1String("00:00:00"))
        out << Stat{QStringLiteral("timer"), QStringLiteral("duration"),
                    d.contains(QLatin1String("min")) || d.contains(QLatin1Char(':')) ? d : d + QStringLiteral(" min")};
    // A missing preset counts as "neet_ss", and an unknown name ends up the same way, because the
    // last branch takes whatever the two tests before it leave.
    const QString p = preset.value_or(QStringLiteral("neet_ss"));
    if (p == QLatin1String("no_penalty")) out << Stat{QStringLiteral("star"), QStringLiteral("per Q"), QStringLiteral("+1")};
    else if (p == QLatin1String("none")) out << Stat{QStringLiteral("balance"), QStringLiteral("marking"), QStringLiteral("off")};
    else
        out << Stat{QStringLiteral("star"), QStringLiteral("per Q"), QStringLiteral("+4")}
            << Stat{QStringLiteral("remove_circle_outline"), QStringLiteral("incorrect"), QStringLiteral("\u22121")};
    return out;
}

QList<Rule> rules(const std::optional<QString>& preset) {
    QList<Rule> out{
        {QStringLiteral("Read every question carefully before answering \u2014 you can review and change answers before you submit."), false, {}},
        {QStringLiteral("The timer runs continuously. When it hits zero the attempt is auto-submitted."), false, QStringLiteral("timer")}};
    const QString p = preset.value_or(QStringLiteral("neet_ss"));
    if (p == QLatin1String("no_penalty"))
        out << Rule{QStringLiteral("Marking scheme: +1 for each correct answer. No penalty for incorrect."), false, QStringLiteral("check_circle")};
    else if (p == QLatin1String("none"))
        out << Rule{QStringLiteral("Marking is disabled for this module."), false, QStringLiteral("check_circle")};
    else
        out << Rule{QStringLiteral("Marking scheme: +4 for correct, \u22121 for incorrect."), true, QStringLiteral("warning_amber")};
    return out;
}

// Position 2 gives "C" and 25 gives "Z"; 26 falls through to the number and gives "27".
QString optionKey(int position) {
    if (position >= 0 && position < 26) return QString(QChar(u'A' + position));
    return QString::number(position + 1);
}

QList<AttemptQuestion> attemptQuestions(const QList<test_data::TestData>& questions) {
    QList<AttemptQuestion> out;
    out.reserve(questions.size());
    for (const test_data::TestData& q : questions) {
        AttemptQuestion a;
        a.id = q.sId.value_or(QString());
        a.questionText = q.questionText.value_or(QString());
        a.questionImages = q.questionImage.value_or(QStringList());
        const auto options = q.options.value_or(QList<test_data::Options>());
        // An option with neither text nor image is still added, so the keys of the options after
        // it do not shift.
        for (int i = 0; i < options.size(); ++i)
            a.options << AttemptOption{optionKey(i), options[i].answerTitle.value_or(QString()), options[i].answerImage.value_or(QString()), std::nullopt};
        a.selectedOption = q.selectedOption;
        a.bookmarked = q.bookmarks.value_or(false);
        // Without a stored number the field keeps the default that AttemptQuestion gives it.
        if (q.questionNumber) a.number = *q.questionNumber;
        a.explanation = q.explanation.value_or(QString());
        a.explanationImages = q.explanationImage.value_or(QStringList());
        a.explanationTables = q.explanationTables.value_or(QList<Json>());
        a.mcqDisplayId = q.mcqDisplayId.value_or(QString());
        out << a;
    }
    return out;
}

ModeFacts ModeFacts::of(qint64 questionCount, qint64 totalSeconds) {
    return {QStringLiteral("Questions: %1").arg(questionCount), QStringLiteral("Time: ") + durationLabel(totalSeconds)};
}

}  // namespace module_instruction_content
