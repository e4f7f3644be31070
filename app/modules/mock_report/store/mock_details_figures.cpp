/*
 * Turns the report models and the prediction JSON into the texts and figures of the detailed
 * analytics page, keeping no state. The attempt and rank 1 run along parallel paths that end in
 * the same types: attemptMarks and rankOneMarks both fill a MarksBlock, topicFigures and
 * rankOneTopicFigures both fill a TopicFigures. What a missing value becomes differs by field and
 * by side, so a default changed on one path does not carry over to the other.
 */
#include "app/modules/mock_report/store/mock_details_figures.h"

#include <QLocale>
#include <cmath>

#include "app/modules/mock_report/store/mock_report_figures.h"

namespace mock_details_figures {

namespace {

// Missing and unreadable texts both give nothing, which leaves the default to the caller. The
// parse can succeed with NaN or infinity, so a caller that prints the value has to deal with those
// itself.
std::optional<double> percentNumber(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    bool ok = false;
    const double value = text->trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString countOr(const std::optional<qint64>& count, const QString& missing) {
    return count ? QString::number(*count) : missing;
}

// The service's value as text: numbers in their shortest form, texts as they are.
QString rankValueText(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer()) return QString::number(value.get<qint64>());
    if (value.is_number_unsigned()) return QString::number(value.get<quint64>());
    if (value.is_number_float()) return QString::number(value.get<double>(), 'g', QLocale::FloatingPointShortest);
    if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, arrays and objects end up here, and predictedRankRows drops the row for the empty
    // text.
    return QString();
}

}  // namespace

QString percentageText(const std::optional<QString>& percentage) {
    const double value = percentNumber(percentage).value_or(0);
    // NaN fails every comparison, so it needs its own test beside the one for negative values.
    if (std::isnan(value) || value < 0) return QStringLiteral("0");
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (std::isinf(value)) return QStringLiteral("0");
    // The shortest form writes 72 as "72", which gets its ".0" here. A text with an exponent, such
    // as "1e+20", is left alone because ".0" after the exponent would spoil the number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
    return text;
}

QString roundedPercentText(const std::optional<QString>& percentage) {
    return QString::number(mock_report_figures::roundHalfAway(percentNumber(percentage).value_or(0)));
}

QString predictedRankLabel(const QString& year) {
    // The rows are named by their exam year; a row reads that year by its last two digits, the
    // projected year as a projection and 2024, the year the predictor was fitted on, as its
    // prediction.
    const QString digits = year.right(4);
    const QString shortYear = digits.right(2);
    // The prefix is tested before the year, so a projected label stays a projection whatever year
    // it ends in: "Projected 2026" becomes "Projected NEET SS '26".
    if (year.startsWith(QLatin1String("Projected"))) return QStringLiteral("Projected NEET SS '") + shortYear;
    if (digits == QLatin1String("2024")) return QStringLiteral("Prediction - NEET SS '") + shortYear;
    return QStringLiteral("As Per NEET SS '") + shortYear;
}

QList<RankRow> predictedRankRows(const Json& prediction) {
    struct Year {
        const char* key;
        const char* label;
    };
    // The order of this table is the order of the rows. Each label must end in its four-digit
    // year, because predictedRankLabel reads the last four characters.
    static const Year kYears[] = {{"predicted_rank_2022", "NEET SS 2022"},
                                  {"predicted_rank_2023", "NEET SS 2023"},
                                  {"predicted_rank_2024", "NEET SS 2024"},
                                  {"predicted_rank_2025", "NEET SS 2025"},
                                  {"predicted_rank_2026", "Projected 2026"}};
    QList<RankRow> rows;
    if (!prediction.is_object()) return rows;
    for (const Year& year : kYears) {
        const auto it = prediction.find(year.key);
        if (it == prediction.end()) continue;
        const QString value = rankValueText(*it);
        // A JSON null has already become empty text; the second test catches a service that sends
        // the word as a string.
        if (value.isEmpty() || value == QStringLiteral("null")) continue;
        rows << RankRow{predictedRankLabel(QString::fromUtf8(year.label)), value};
    }
    return rows;
}

QString rankDisclaimer() {
    return QStringLiteral(
        "Disclaimer: The NEET SS Surgical Group Rank Predictor offers an estimated rank based on past data, with a possible "
        "variation of ±100-200 ranks. It is intended for guidance and may not represent the exact final rank.");
}

MarksBlock attemptMarks(const std::optional<ReportByCategoryModel>& report) {
    MarksBlock block;
    // Without a report the percentage reads "0.0" and skipped "0", while the marks, the maximum
    // and the other counts stay empty.
    if (!report) {
        block.percentage = percentageText(std::nullopt);
        block.skipped = QStringLiteral("0");
        return block;
    }
    block.marks = mock_report_figures::marksText(report->mymark);
    block.maximum = mock_report_figures::marksText(report->mark);
    block.percentage = percentageText(report->percentage);
    block.correct = countOr(report->correctAnswers, QString());
    block.skipped = countOr(report->skippedAnswers, QStringLiteral("0"));
    block.incorrect = countOr(report->incorrectAnswers, QString());
    block.total = countOr(report->Question, QString());
    return block;
}

// Unlike attemptMarks, a missing skipped count stays empty here and the percentage is not
// reformatted, so "72" remains "72" where the attempt's own block would show "72.0".
MarksBlock rankOneMarks(const ExamReport& rankOne, const std::optional<ReportByCategoryModel>& report) {
    MarksBlock block;
    block.marks = countOr(rankOne.mymark, QString());
    block.maximum = report ? mock_report_figures::marksText(report->mark) : QString();
    block.percentage = rankOne.percentage.value_or(QString());
    block.correct = countOr(rankOne.correctAnswers, QString());
    block.skipped = countOr(rankOne.skippedAnswers, QString());
    block.incorrect = countOr(rankOne.incorrectAnswers, QString());
    block.total = countOr(rankOne.Question, QString());
    return block;
}

QString countText(const std::optional<qint64>& count) { return countOr(count, QString()); }

// The parts are summed to seconds and split again, so parts above 59 carry over: "01:05:09" is
// 3909 seconds and reads "65 mins 9 secs", and "00:00:75" reads "1 mins 15 secs".
QString formatTimeString(const QString& text) {
    if (text.isEmpty() || !text.contains(QLatin1Char(':'))) return QStringLiteral("-");
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3) return QStringLiteral("-");
    qint64 values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].toLongLong(&ok);
        // Parsing is settled for all three parts before the sign is looked at, so a text with both
        // a negative and an unreadable part gives the error text, not "-".
        if (!ok) return QStringLiteral("Error parsing time");
    }
    if (values[0] < 0 || values[1] < 0 || values[2] < 0) return QStringLiteral("-");
    const qint64 total = values[0] * 3600 + values[1] * 60 + values[2];
    const qint64 minutes = total / 60;
    const qint64 seconds = total - 60 * minutes;
    if (minutes == 0) return QString::number(seconds) + QStringLiteral(" secs");
    return QString::number(minutes) + QStringLiteral(" mins ") + QString::number(seconds) + QStringLiteral(" secs");
}

std::optional<TopicFigures> topicFigures(const QList<std::optional<ReportByTopicNameModel>>& rows, const QString& name) {
    for (const auto& row : rows) {
        // The absent entry is ruled out before it is dereferenced. A row without a topic name
        // compares as empty text, so it matches only an empty `name`.
        if (!row || row->topicName.value_or(QString()) != name) continue;
        return TopicFigures{name, row->totalTime.value_or(QStringLiteral("00:00")), row->correctAnswers, row->incorrectAnswers,
                            row->skippedAnswers.value_or(0), row->totalQuestions};
    }
    return std::nullopt;
}

// Follows the same matching and defaults as topicFigures, so the two sides of a topic can be
// compared figure by figure.
std::optional<TopicFigures> rankOneTopicFigures(const std::optional<ExamReport>& rankOne, const QString& name) {
    if (!rankOne || !rankOne->topicNameReport) return std::nullopt;
    for (const TopicReport& row : *rankOne->topicNameReport) {
        if (row.topicName.value_or(QString()) != name) continue;
        return TopicFigures{name, row.totalTime.value_or(QStringLiteral("00:00")), row.correctAnswers, row.incorrectAnswers,
                            row.skippedAnswers.value_or(0), row.totalQuestions};
    }
    return std::nullopt;
}

bool noGuesses(const std::optional<qint64>& correctGuesses, const std::optional<qint64>& wrongGuesses) {
    // An empty optional never equals 0, so a missing count is not taken for "no guesses" and the
    // ring stays.
    return correctGuesses == 0 && wrongGuesses == 0;
}

}  // namespace mock_details_figures
