#pragma once
#include <QString>
#include <QVariantMap>

// The rows of the replay-tutorials page, from the walkthrough service's two snapshots.
namespace tutorial_rows {

struct Row {
    QString id;
    QString label;
    QString status;    // "Not seen" or "Seen v<n>"
    QString counters;  // empty when the tour was never shown
    bool seen = false;
};

// The tour's label, or its id in title case.
QString label(const QString& id);
// "offline_mode" → "Offline Mode".
QString titleCase(const QString& id);
// One row: the stored version from `versions`, the first counters entry whose key starts with
// "<id>:v" from `counters` (in their stored order).
Row rowFor(const QString& id, const QVariantMap& versions, const QList<QPair<QString, QVariantMap>>& counters);

}  // namespace tutorial_rows
