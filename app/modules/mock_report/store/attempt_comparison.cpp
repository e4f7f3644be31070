/*
 * Turns a list of attempts into the table that compares them side by side. Invalid attempts are
 * filtered out first, then the rest are sorted into columns, and each metric becomes a row whose
 * cells carry their value and the change from the column before. The metrics are data, so a new
 * row needs only one more entry. buildTable does not filter for itself, so its caller has to pass
 * a list that filterValid has already reduced.
 */
#include "app/modules/mock_report/store/attempt_comparison.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/modules/mock_report/store/progress_content.h"

namespace attempt_comparison {

namespace {
namespace attempt_comparison_detail {

using exam_attempts_model::Attempt;

double accuracyOf(const Attempt& a) {
    bool ok = false;
    const double v = a.accuracyPercentage.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

// One metric: its value text, the number compared, whether higher is better, the change's unit
// and whether the change is written with one decimal.
struct Metric {
    QString label;
    std::function<QString(const Attempt&)> text;
    std::function<double(const Attempt&)> number;
    bool higherIsBetter;
    QString unit;
    bool decimal;
};

// A minus sign comes with the number, so only the plus is added: 4.5 with one decimal and "%"
// gives "+4.5%", and -40 without decimals gives "-40".
QString changeText(double change, bool decimal, const QString& unit) {
    const QString number = decimal ? QString::number(change, 'f', 1) : QString::number(qint64(std::llround(change)));
    return (change > 0 ? QStringLiteral("+") : QString()) + number + unit;
}

}  // namespace attempt_comparison_detail
}  // namespace

using namespace attempt_comparison_detail;

QList<Attempt> filterValid(const QList<Attempt>& attempts) {
    QList<Attempt> valid;
    // The same rule as the score arc's: a barely answered attempt would skew the comparison.
    for (const Attempt& a : attempts)
        if (progress_content::validAttempt(a)) valid.append(a);
    return valid;
}

// Takes its own copy of the list, so sorting leaves the caller's order alone. An empty list still
// gives the labelled rows, but without columns or cells.
Table buildTable(QList<Attempt> valid, bool declared) {
    // The sort has to come first because each change is measured against the left neighbour.
    // Attempts with equal numbers keep the order they came in.
    std::stable_sort(valid.begin(), valid.end(), [](const Attempt& a, const Attempt& b) { return a.isAttemptcount < b.isAttemptcount; });
    QList<Metric> metrics{{QStringLiteral("Score"), [](const Attempt& a) { return QStringLiteral("%1/%2").arg(a.mymark).arg(a.totalMarks); },
                           [](const Attempt& a) { return double(a.mymark); }, true, QString(), false}};
    // The Rank row is left out altogether when declared is set, so a row's position in the table
    // is not fixed.
    if (!declared)
        metrics.append({QStringLiteral("Rank"), [](const Attempt& a) { return QStringLiteral("#%1").arg(a.userRank); },
                        [](const Attempt& a) { return double(a.userRank); }, false, QString(), false});
    metrics.append({QStringLiteral("Accuracy"), [](const Attempt& a) { return a.accuracyPercentage + QStringLiteral("%"); }, &accuracyOf, true,
                    QStringLiteral("%"), true});
    metrics.append({QStringLiteral("Attempted"), [](const Attempt& a) { return QString::number(a.correctAnswers + a.incorrectAnswers); },
                    [](const Attempt& a) { return double(a.correctAnswers + a.incorrectAnswers); }, true, QString(), false});
    metrics.append({QStringLiteral("Skipped"), [](const Attempt& a) { return QString::number(a.skippedAnswers); },
                    [](const Attempt& a) { return double(a.skippedAnswers); }, false, QString(), false});

    Table table;
    for (const Attempt& a : valid) table.columns << QStringLiteral("Attempt %1").arg(a.isAttemptcount);
    for (const Metric& m : metrics) {
        Row row{m.label, {}};
        for (int i = 0; i < valid.size(); ++i) {
            Cell cell{m.text(valid[i]), QString(), false};
            if (i > 0) {
                // Against the column just before, not the first.
                const double change = m.number(valid[i]) - m.number(valid[i - 1]);
                // The first column and unchanged values keep an empty chip, and for those better
                // stays false without meaning worse.
                if (change != 0) {
                    cell.chip = changeText(change, m.decimal, m.unit);
                    // For scores of 400 and then 450 the chip is "+50" and better is true. For
                    // ranks of 120 and then 80 the change is -40, which is also better because a
                    // lower rank wins.
                    cell.better = m.higherIsBetter ? change > 0 : change < 0;
                }
            }
            row.cells << cell;
        }
        table.rows << row;
    }
    return table;
}

// Any count other than 1 gets the second text, so this is meant for counts below 2, where there is
// no comparison to show.
QString emptyText(int validCount) {
    return validCount == 1 ? QStringLiteral("Only one valid attempt so far — submit a second attempt to compare.")
                           : QStringLiteral("No valid attempts to compare yet.");
}

QString emptyNote() { return QStringLiteral("Incomplete attempts (< 20% answered) are excluded — they'd skew the comparison."); }

}  // namespace attempt_comparison
