/*
 * Formats a merit list entry as the text cells of the toppers table. `cells` builds each row
 * through the two helpers, which turn a missing value into an empty text, and its order has to
 * match `headings`.
 */
#include "app/modules/test_report/store/merit_table_text.h"

#include <QLocale>
#include <cmath>

namespace merit_table_text {

namespace {

// A missing count is blank, whereas a real zero shows as "0".
QString count(const std::optional<qint64>& value) { return value ? QString::number(*value) : QString(); }

QString score(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value)) return QString();
    QString text = QString::number(*value, 'g', QLocale::FloatingPointShortest);
    // Whole scores get ".0" to read as reals. A text with an exponent is left alone, since a
    // suffix after the exponent would break the number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
    return text;
}

}  // namespace

QStringList headings() {
    return {QStringLiteral("Rank"), QStringLiteral("Marks"), QStringLiteral("Correct"), QStringLiteral("Incorrect"),
            QStringLiteral("Skipped")};
}

// A missing flag counts as someone else's row. `cells` returns the bare rank, so the own-row mark
// has to be added by whoever calls both.
bool isOwn(const MeritListModel& entry) { return entry.isMyRank.value_or(false); }

QStringList cells(const MeritListModel& entry) {
    return {count(entry.rank), score(entry.score), count(entry.correct), count(entry.inCorrect), count(entry.skipped)};
}

}  // namespace merit_table_text
