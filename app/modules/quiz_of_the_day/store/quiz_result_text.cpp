/*
 * Formats the numbers of a quiz result as text for display. Absent values never fail: scores and
 * percentages leave their place empty, counts show 0.
 */
#include "app/modules/quiz_of_the_day/store/quiz_result_text.h"

#include <charconv>
#include <cmath>

#include "app/modules/quiz_of_the_day/store/quiz_time.h"

namespace quiz_result_text {

QString numberText(const std::optional<Json>& number) {
    if (!number || !number->is_number()) return QString();
    if (number->is_number_integer()) return QString::number(number->get<qint64>());
    const double d = number->get<double>();
    // Whole doubles keep one decimal, so 7.0 gives "7.0" while the integer 7 gives "7" above. From
    // 1e15 on they take the path below, as do infinities and NaN.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(d, 'f', 1);
    char buf[64];
    // Writes the shortest digits that read back as the same double, such as "66.67", and adds no
    // terminating zero, hence the explicit length in the return.
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

QString integerText(const std::optional<qint64>& number) { return number ? QString::number(*number) : QString(); }

QString marksText(const std::optional<QuizReportByCategoryModel>& report) {
    // A score of 8 and a total of 10.0 give "8/10.0"; without a report only the slash is left.
    return numberText(report ? report->myScore : std::nullopt) + QLatin1Char('/') + numberText(report ? report->totalMarks : std::nullopt);
}

QString percentageText(const std::optional<QuizReportByCategoryModel>& report) {
    return numberText(report ? report->percentage : std::nullopt) + QLatin1Char('%');
}

namespace {
QString countText(const std::optional<qint64>& n) { return n ? quiz_time::twoDigits(*n) : QStringLiteral("0"); }
}  // namespace

QList<CountRow> countRows(const std::optional<QuizQuestionPalleteCountModel>& counts) {
    // Takes a pointer to member so that one lambda serves each row and treats missing counts as a
    // whole like a single missing count.
    const auto get = [&counts](std::optional<qint64> QuestionPalleteCountModel::*member) {
        return counts ? countText((*counts).*member) : QStringLiteral("0");
    };
    return {
        {"attempted", QStringLiteral("Attempted"), get(&QuestionPalleteCountModel::attempted)},
        {"marked_for_review", QStringLiteral("Marked for Review"), get(&QuestionPalleteCountModel::markedForReview)},
        {"attempted_marked_for_review", QStringLiteral("Attempted and Marked for Review"),
         get(&QuestionPalleteCountModel::attemptedMarkedForReview)},
        {"skipped", QStringLiteral("Skipped"), get(&QuestionPalleteCountModel::skipped)},
        {"guess", QStringLiteral("Guess"), get(&QuestionPalleteCountModel::guess)},
        {"not_visited", QStringLiteral("Not Visited"), get(&QuestionPalleteCountModel::notVisited)},
    };
}

}  // namespace quiz_result_text
