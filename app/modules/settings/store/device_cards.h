#pragma once
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/json_kit.h"

// The figures and texts of the profile page's performance, cache and diagnostics cards.
namespace device_cards {

// The four performance presets, in pill order.
struct Mode {
    QString value;
    QString pill;
    QString confirmation;
    QString description;
};
const QList<Mode>& modes();
// The description under the pills; empty for an unknown mode.
QString modeDescription(const QString& mode);
// "Performance mode → …" after a change.
QString modeMessage(const QString& mode);

// The cache snapshot's current size and cap in MB (the cap falls back to the active tier's).
struct CacheFigures {
    double currentMB = 0;
    int capMB = 0;
    QString tier;
};
CacheFigures cacheFigures(const QVariantMap& snapshot, const QString& activeTier);
// The bar's fill, 0..1 (0 for a cap below 1).
double barFraction(const CacheFigures& figures);
// "12.3 MB / 250 MB".
QString cacheLine(const CacheFigures& figures);

// The "Performance tier" row: its text and whether the override is in force.
QString tierRowText(const Json& performance, bool* overridden);
// The "Frame health (60s)" row and its level (0 green, 1 amber, 2 red; -1 while measuring).
QString frameHealthText(const Json& frames, int* level);
// One row of the diagnostics card; `level` colours the value (0 green, 1 amber, 2 red) and -1
// leaves it in ink.
struct DiagRow {
    QString label;
    QString value;
    int level = -1;
};
// The card's rows in order, from the performance snapshot, the cache line (none while it is
// measured) and the frame snapshot; the platform rows only where the platform reports them.
QList<DiagRow> diagnosticRows(const Json& performance, const std::optional<QString>& localCache, const Json& frames);

// The support report: "when", "device_performance", "cache" (or the pending note), "frames".
QByteArray diagnosticsReport(const QDateTime& when, const Json& performance, const std::optional<QVariantMap>& cache, const Json& frames);

}  // namespace device_cards
