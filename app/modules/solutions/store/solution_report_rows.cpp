/*
 * Turns the rows of a solution report into the bundle the review reads. matchesFilter() and
 * filtered() choose rows by the name of a status filter, while reportBundle() converts the rows it
 * is given, one rawQuestion() each, and hands them to BundleBuilder. The helpers for options,
 * times and highlights keep a value that is missing or unreadable apart from a real one by leaving
 * it out or returning none. Option maps and option shares are tied together by letter alone, so
 * both must be built from the same list in the same order.
 */
#include "app/modules/solutions/store/solution_report_rows.h"

#include "app/modules/solutions/store/bundle_builder.h"

namespace solution_report_rows {

namespace {
namespace solution_report_rows_detail {

// The ok flag is what tells a real "0" from text that is no number, since toLongLong() returns 0
// for both.
std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

bool isFilterAll(const QString& filter) { return filter.isEmpty() || filter == QLatin1String("View all"); }

std::optional<QString> nonEmpty(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    return text;
}

}  // namespace solution_report_rows_detail
}  // namespace

using namespace solution_report_rows_detail;

std::optional<qint64> hmsToMs(const std::optional<QString>& text) {
    const QString t = text.value_or(QString()).trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (t.contains(QLatin1Char(':'))) {
        const QStringList parts = t.split(QLatin1Char(':'));
        // An unreadable or empty part counts as 0, so "5:" is five minutes, 300 000 ms.
        auto part = [&](int i) { return wholeNumber(parts[i]).value_or(0); };
        // "00:01:30" gives (0 + 60 + 30) * 1000 = 90 000.
        if (parts.size() == 3) return (part(0) * 3600 + part(1) * 60 + part(2)) * 1000;
        if (parts.size() == 2) return (part(0) * 60 + part(1)) * 1000;
    }
    // Plain seconds arrive here, and so does a colon form with more than three parts; its colons
    // make wholeNumber() fail, so it ends as none.
    const std::optional<qint64> seconds = wholeNumber(t);
    if (!seconds) return std::nullopt;
    return *seconds * 1000;
}

QList<Json> optionMaps(const QList<AnswerOptionWithShare>& options, const QString& correctOption) {
    // The letter comes from the place in the list, 0 for "A" and 2 for "C", not from anything the
    // option carries. optionShares() uses the same formula, and the two must stay alike for shares
    // to find their options.
    auto letter = [](int i) { return QString(QChar(char16_t(u'A' + i))); };
    // A letter match wins; a value match counts only when no letter matches, and only once, so
    // a key whose letters and values overlap never marks two options.
    int correct = -1;
    // With the values "B" and "A" and the correct option "A", this loop marks the first option by
    // its letter; the second loop then never runs, so the value "A" of the other option does not
    // count.
    for (int i = 0; i < options.size() && correct < 0; ++i)
        if (letter(i) == correctOption) correct = i;
    for (int i = 0; i < options.size() && correct < 0; ++i)
        if (options[i].value.value_or(QString()) == correctOption) correct = i;
    QList<Json> maps;
    for (int i = 0; i < options.size(); ++i) {
        const AnswerOptionWithShare& o = options[i];
        // The value stands in only when there is no title at all; a title that is present but
        // empty is used as it is.
        const QString text = o.answerTitle ? *o.answerTitle : o.value.value_or(QString());
        maps << Json{{"key", letter(i).toStdString()},
                     {"text", text.toStdString()},
                     {"image", o.answerImage.value_or(QString()).toStdString()},
                     {"isCorrect", i == correct}};
    }
    return maps;
}

QHash<QString, double> optionShares(const QList<AnswerOptionWithShare>& options) {
    QHash<QString, double> shares;
    for (int i = 0; i < options.size(); ++i) {
        bool ok = false;
        const double share = options[i].percentage.value_or(QString()).trimmed().toDouble(&ok);
        // A share that does not parse gets no entry, so an unknown share is not mistaken for 0
        // percent.
        if (ok) shares.insert(QString(QChar(char16_t(u'A' + i))), share);
    }
    return shares;
}

std::optional<Json> annotationList(const std::optional<QList<Json>>& items) {
    if (!items) return std::nullopt;
    // Starting from an array makes an empty list come out as an empty array, which stays distinct
    // from the none returned above.
    Json list = Json::array();
    for (const Json& item : *items) list.push_back(item);
    return list;
}

bool matchesFilter(const Row& row, const QString& filter) {
    if (isFilterAll(filter)) return true;
    if (filter == QLatin1String("Correct")) return row.isCorrect == true;
    if (filter == QLatin1String("Incorrect")) return row.isCorrect == false;
    if (filter == QLatin1String("Skipped")) return row.skipped == true;
    if (filter == QLatin1String("Guessed")) return row.guess && !row.guess->isEmpty();
    // A filter name not listed above keeps no row, unlike the empty one, which keeps them all.
    return false;
}

QList<Row> filtered(const QList<Row>& rows, const QString& filter) {
    if (isFilterAll(filter)) return rows;
    QList<Row> kept;
    for (const Row& row : rows)
        if (matchesFilter(row, filter)) kept << row;
    return kept;
}

QString bundleTitle(const QList<Row>& rows) {
    for (const Row& row : rows)
        if (const QString topic = row.topicName.value_or(QString()).trimmed(); !topic.isEmpty()) return topic;
    return QStringLiteral("Practice Exam");
}

RawQuestion rawQuestion(const Row& row) {
    RawQuestion raw;
    raw.questionId = row.questionId.value_or(QString());
    raw.questionText = row.questionText.value_or(QString());
    raw.questionTextFormatted = row.questionTextFormatted.value_or(QString());
    raw.questionImages = row.questionImage.value_or(QStringList());
    raw.correctOption = row.correctOption.value_or(QString());
    const QList<AnswerOptionWithShare> options = row.options.value_or(QList<AnswerOptionWithShare>());
    // optionMaps() reads raw.correctOption, so that field has to be filled before this line.
    raw.options = optionMaps(options, raw.correctOption);
    raw.optionPercentages = optionShares(options);
    // An empty selection becomes none, so that it does not pass for a chosen option.
    raw.selectedOption = nonEmpty(row.selectedOption);
    raw.explanation = row.explanation.value_or(QString());
    raw.conciseExplanation = row.conciseExplanation.value_or(QString());
    raw.explanationImages = row.explanationImage.value_or(QStringList());
    raw.explanationTables = row.explanationTables.value_or(QList<Json>());
    raw.questionTables = row.questionTables.value_or(QList<Json>());
    raw.topicName = row.topicName.value_or(QString());
    raw.difficulty = row.difficulty;
    raw.calibratedDifficultyLabel = row.calibratedDifficultyLabel;
    if (row.estimatedTimeSeconds) raw.estimatedTimeSeconds = int(*row.estimatedTimeSeconds);
    // "00:00:00" is what the server sends for a question the student never spent time on: no
    // time, rather than a zero that reads as the fastest answer of all.
    raw.timeSpentMs = hmsToMs(row.timePerQuestion);
    // The test is on the converted value, so "0:00" and "0" are dropped as well. A time that is
    // already none does not equal 0 and stays none.
    if (raw.timeSpentMs == 0) raw.timeSpentMs.reset();
    raw.cohortAvgTimeMs = row.cohortAvgTimeMs;
    raw.isBookmarked = row.bookmarks.value_or(false);
    // Marked for review during the attempt, answered or not.
    raw.markedForReview = row.markedForReview == QLatin1String("true") || row.attemptedMarkedForReview == QLatin1String("true");
    raw.enrichment = row.solutionEnrichment;
    raw.mcqDisplayId = row.mcqDisplayId.value_or(QString());
    raw.textbookRefs = row.textbookRefs.value_or(QList<Json>());
    raw.annotationData = annotationList(row.annotationData);
    raw.isHighlight = row.isHighlight.value_or(false);
    return raw;
}

// No filter is applied here: the questions, the title and the exam id all come from the rows
// passed in. With no rows the exam id is empty and the title is the "Practice Exam" fallback.
SolutionReviewBundle reportBundle(const QList<Row>& rows) {
    QList<RawQuestion> raws;
    raws.reserve(rows.size());
    for (const Row& row : rows) raws << rawQuestion(row);
    const QString examId = rows.isEmpty() ? QString() : rows.first().examId.value_or(QString());
    return BundleBuilder::build(examId, bundleTitle(rows), SolutionExamType::normal, raws, QString());
}

QString emptyLine(const QString& filter) {
    if (isFilterAll(filter)) return QStringLiteral("This attempt has no questions to review yet.");
    return QStringLiteral("No questions match the \"%1\" filter for this attempt.").arg(filter);
}

}  // namespace solution_report_rows
