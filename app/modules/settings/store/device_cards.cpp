/*
 * Turns the device page's raw data into display values: performance mode texts, cache figures with
 * their bar and line, and diagnostic rows. The JSON readers fall back to a default when a key is
 * missing or has the wrong type, so partial data still gives a full set of texts. diagnosticRows
 * builds on tierRowText and frameHealthText, which return a severity level beside their text;
 * diagnosticsReport instead passes the raw data on as JSON.
 */
#include "app/modules/settings/store/device_cards.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace device_cards {

const QList<Mode>& modes() {
    static const QList<Mode> all{
        {"auto", "Auto", "", "Picks the right level based on your device."},
        {"low", "Fast", "Fast", "Animations off, lower image quality, smaller cache. Best for older devices and weak networks."},
        {"medium", "Balanced", "Balanced", "Modest animations, balanced image quality + cache."},
        {"high", "Full", "Full polish", "Full animations, sharpest images, largest cache. Best on flagship phones / desktop."},
    };
    return all;
}

QString modeDescription(const QString& mode) {
    for (const Mode& m : modes())
        if (m.value == mode) return m.description;
    return {};
}

// The table supplies the confirmation wording, so "high" gives "Performance mode → Full polish".
// Auto is answered before the lookup, and an unknown mode is shown as it came.
QString modeMessage(const QString& mode) {
    if (mode == QLatin1String("auto")) return QStringLiteral("Performance mode → Auto (using detected tier)");
    for (const Mode& m : modes())
        if (m.value == mode) return QStringLiteral("Performance mode → ") + m.confirmation;
    return QStringLiteral("Performance mode → ") + mode;
}

CacheFigures cacheFigures(const QVariantMap& snapshot, const QString& activeTier) {
    CacheFigures f;
    f.currentMB = snapshot.value(QStringLiteral("currentMB"), 0.0).toDouble();
    // Used only when the snapshot has no capMB: 100 for low, 500 for high, 250 for any other tier.
    // A capMB that is present but not numeric becomes 0, which barFraction draws as an empty bar.
    const int fallback = activeTier == QLatin1String("low") ? 100 : activeTier == QLatin1String("high") ? 500 : 250;
    f.capMB = snapshot.contains(QStringLiteral("capMB")) ? snapshot.value(QStringLiteral("capMB")).toInt() : fallback;
    f.tier = snapshot.value(QStringLiteral("tier"), activeTier).toString();
    return f;
}

double barFraction(const CacheFigures& f) {
    // Keeps the division away from a zero or negative cap. With a cap of 250, 100 MB gives 0.4,
    // and 300 MB is held at 1.0.
    if (f.capMB < 1) return 0;
    return std::clamp(f.currentMB / f.capMB, 0.0, 1.0);
}

QString cacheLine(const CacheFigures& f) {
    return QString::number(f.currentMB, 'f', 1) + QStringLiteral(" MB / ") + QString::number(f.capMB) + QStringLiteral(" MB");
}

namespace {
QString textAt(const Json& j, const char* key, const QString& fallback) {
    // The key must be known to exist before it is read, because operator[] on a const object does
    // not allow a missing one; the type check keeps get from throwing.
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return fallback;
    return QString::fromStdString(j[key].get<std::string>());
}
double numberAt(const Json& j, const char* key) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_number()) return 0;
    return j[key].get<double>();
}
}  // namespace

QString tierRowText(const Json& performance, bool* overridden) {
    const QString tier = textAt(performance, "tier", QStringLiteral("?"));
    const QString mode = textAt(performance, "overrideMode", QStringLiteral("auto"));
    const QString detected = textAt(performance, "detectedTier", QStringLiteral("?"));
    // Forcing the tier that was detected anyway does not count as an override. With tier and mode
    // "low" and "high" detected, the row reads "low (overridden — auto-detected high)".
    const bool active = mode != QLatin1String("auto") && mode != detected;
    if (overridden) *overridden = active;
    return active ? tier + QStringLiteral(" (overridden — auto-detected ") + detected + QLatin1Char(')') : tier;
}

QString frameHealthText(const Json& frames, int* level) {
    // Without frames in the window a jank percentage would mean nothing, so level -1 marks the row
    // as unrated.
    if (numberAt(frames, "window_total_frames") <= 0) {
        if (level) *level = -1;
        return QStringLiteral("measuring…");
    }
    const double pct = numberAt(frames, "window_jank_pct");
    // 4.9 gives level 0, 5 gives 1 and 15 gives 2. The level uses the unrounded figure, so 4.96 is
    // shown as 5.0% but still rates 0.
    if (level) *level = pct < 5 ? 0 : pct < 15 ? 1 : 2;
    return QString::number(pct, 'f', 1) + QStringLiteral("% jank · ") + QString::number(qint64(numberAt(frames, "window_severe_jank"))) +
           QStringLiteral(" severe · max ") + QString::number(qRound64(numberAt(frames, "window_max_ms"))) + QStringLiteral("ms");
}

QList<DiagRow> diagnosticRows(const Json& performance, const std::optional<QString>& localCache, const Json& frames) {
    QList<DiagRow> rows;
    bool overridden = false;
    const QString tier = tierRowText(performance, &overridden);
    // An override is rated 1, the same middle level frameHealthText uses; plain information rows
    // carry -1.
    rows.append({QStringLiteral("Performance tier"), tier, overridden ? 1 : 0});
    rows.append({QStringLiteral("Device"), textAt(performance, "device", QStringLiteral("—")), -1});
    // value() returns a copy, and binding it to a const reference keeps that copy alive to the end
    // of the function.
    const Json& sdk = performance.is_object() ? performance.value("sdkInt", Json()) : Json();
    // The SDK and machine rows appear only when their data is usable, so the number of rows varies
    // and callers cannot rely on a fixed index.
    if (sdk.is_number() && sdk.get<double>() > 0) rows.append({QStringLiteral("Android SDK"), QString::fromStdString(sdk.dump()), -1});
    const Json& machine = performance.is_object() ? performance.value("iosMachine", Json()) : Json();
    if (machine.is_string() && !machine.get<std::string>().empty())
        rows.append({QStringLiteral("iOS machine"), QString::fromStdString(machine.get<std::string>()), -1});
    const Json& width = performance.is_object() ? performance.value("imageMemCacheWidth", Json(0)) : Json(0);
    rows.append({QStringLiteral("Image cache size"), QString::fromStdString(width.dump()) + QStringLiteral(" px"), -1});
    rows.append({QStringLiteral("Local cache"), localCache.value_or(QStringLiteral("measuring…")), -1});
    int level = -1;
    const QString health = frameHealthText(frames, &level);
    rows.append({QStringLiteral("Frame health (60s)"), health, level});
    return rows;
}

// The cache snapshot is a Qt map while the report uses another JSON type, so it is written out as
// compact text and parsed again. Without a snapshot a note takes its place, which keeps the
// "cache" key present.
QByteArray diagnosticsReport(const QDateTime& when, const Json& performance, const std::optional<QVariantMap>& cache, const Json& frames) {
    Json report = Json::object();
    // Local time to the millisecond, written without a UTC offset.
    report["when"] = when.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    report["device_performance"] = performance;
    if (cache)
        report["cache"] = Json::parse(QJsonDocument(QJsonObject::fromVariantMap(*cache)).toJson(QJsonDocument::Compact).toStdString());
    else
        report["cache"] = Json{{"note", "snapshot pending"}};
    report["frames"] = frames;
    return QByteArray::fromStdString(report.dump(2));
}

}  // namespace device_cards
