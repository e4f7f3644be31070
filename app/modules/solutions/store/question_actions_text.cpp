/*
 * Supplies the report form's reasons and the plain texts for copying and listening. reportReason
 * searches the same list that the form shows, and the text functions depend only on the question
 * passed in.
 */
#include "app/modules/solutions/store/question_actions_text.h"

namespace question_actions_text {

const QList<ReportReason>& reportReasons() {
    static const QList<ReportReason> reasons{
        {QStringLiteral("wrong_correct"), QStringLiteral("Wrong correct option"), QStringLiteral("wrong_correct_answer")},
        {QStringLiteral("broken_stem"), QStringLiteral("Broken stem / unclear"), QStringLiteral("ambiguous")},
        {QStringLiteral("outdated_reference"), QStringLiteral("Outdated reference"), QStringLiteral("outdated")},
        {QStringLiteral("duplicate"), QStringLiteral("Duplicate of another Q"), QStringLiteral("duplicate")},
        {QStringLiteral("image_missing"), QStringLiteral("Image missing / wrong"), QStringLiteral("image_missing")},
        {QStringLiteral("other"), QStringLiteral("Other"), QStringLiteral("other")},
    };
    return reasons;
}

ReportReason reportReason(const QString& value) {
    for (const ReportReason& r : reportReasons())
        if (r.value == value) return r;
    // Relies on the list never being empty, and makes the first entry the default for unknown
    // values as well.
    return reportReasons().first();
}

QString copyText(const SolutionQuestion& q) {
    QString text;
    // Ends each line with a newline, so the copied text also ends with one.
    const auto line = [&text](const QString& l) { text += l + QLatin1Char('\n'); };
    if (!q.mcqDisplayId.isEmpty()) line(QLatin1Char('[') + q.mcqDisplayId + QLatin1Char(']'));
    line(q.questionText.trimmed());
    line(QString());
    // A correct option reads "  ✓ B. text"; the others have a space in place of the tick, which
    // keeps the keys in the same column.
    for (const SolutionOption& o : q.options)
        line(QStringLiteral("  ") + (o.isCorrect ? QStringLiteral("\u2713") : QStringLiteral(" ")) + QLatin1Char(' ') + o.key +
             QStringLiteral(". ") + o.text.trimmed());
    // Trimming before the test means that an explanation of only spaces adds no heading.
    const QString explanation = q.explanation.trimmed();
    if (!explanation.isEmpty()) {
        line(QString());
        line(QStringLiteral("\u2014 Explanation \u2014"));
        line(explanation);
    }
    return text;
}

QString listenText(const SolutionQuestion& q) { return q.explanation.isEmpty() ? q.conciseExplanation : q.explanation; }

}  // namespace question_actions_text
