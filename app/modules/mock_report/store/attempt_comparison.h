#pragma once
// The attempts of one mock side by side: which attempts count, and the table's rows with each
// later attempt's change against the attempt just before it.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/exam_attempts_model.h"

namespace attempt_comparison {

// The attempts that answered at least a fifth of what they counted, in the given order.
QList<exam_attempts_model::Attempt> filterValid(const QList<exam_attempts_model::Attempt>& attempts);

// One cell: the value and, for a non-zero change, its chip text and whether it is better.
struct Cell {
    QString value;
    QString chip;  // empty: no chip
    bool better = false;
    bool operator==(const Cell&) const = default;
};
struct Row {
    QString label;
    QList<Cell> cells;
};
struct Table {
    QStringList columns;  // "Attempt 1" … (after the "Metric" column)
    QList<Row> rows;
};

// The rows Score, Rank (not once results are declared), Accuracy, Attempted, Skipped over the
// attempts sorted by number.
Table buildTable(QList<exam_attempts_model::Attempt> valid, bool declared);

// The empty state's first line for this many valid attempts (0 or 1).
QString emptyText(int validCount);
QString emptyNote();

}  // namespace attempt_comparison
