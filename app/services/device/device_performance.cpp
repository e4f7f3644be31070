/*
 * Holds the process-wide performance tier and the user's override of it. initialize() sets the
 * detected tier and then lets a stored override replace the active one; setOverride() changes the
 * active tier later and stores the choice. The detected tier is kept apart from the active one, so
 * that "auto" can return to it. snapshot() reports this state together with the limits and
 * switches of the class.
 */
#include "app/services/device/device_performance.h"

#include <stdexcept>

#include "app/helpers/app_tokens.h"
#include "app/services/device/device_log.h"
#include "app/services/storage/preferences.h"

namespace {

bool isKnownMode(const QString& mode) {
    // The null output only asks whether the name is known; "auto" is tested separately because it
    // is a mode and not a tier.
    return mode == QLatin1String("auto") || performanceTierFromName(mode, nullptr);
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

QCoro::Task<void> DevicePerformance::initialize() {
    if (initialized_) co_return;
    try {
        // Every desktop this app supports has the headroom of the high tier.
        deviceLabel_ = QStringLiteral("Windows");
        // The design tokens drop their shadows on the low tier; they read the live tier, so an
        // override chosen later shows on the next paint.
        AppTokens::setLowTierProbe([] { return tier_ == PerformanceTier::low; });
        tier_ = PerformanceTier::high;
        detectedTier_ = PerformanceTier::high;
        // Must follow the two assignments above: it replaces only the active tier, and a later
        // assignment would overwrite the pinned one.
        applyOverrideFromPrefs();
        initialized_ = true;
        qCDebug(lcDevice).noquote() << QStringLiteral("[DevicePerformance] tier=%1 (detected=%2 override=%3) device=%4 animations=%5 "
                                             "shadows=%6 imageCache=%7px")
                                  .arg(performanceTierQualifiedName(tier_), performanceTierQualifiedName(detectedTier_),
                                       overrideMode_, deviceLabel_, boolText(enableAnimations()), boolText(enableAnimations()))
                                  .arg(imageMemCacheWidth());
    } catch (const std::exception& e) {
        qCDebug(lcDevice).noquote() << QStringLiteral("[DevicePerformance] init failed: %1 — using medium tier").arg(QString::fromUtf8(e.what()));
        tier_ = PerformanceTier::medium;
        detectedTier_ = PerformanceTier::medium;
        // Set after a failure too, so later calls keep the medium tier and do not start over.
        initialized_ = true;
    }
}

void DevicePerformance::applyOverrideFromPrefs() {
    try {
        const std::optional<QString> stored = Preferences::instance().getString(QLatin1String(kOverrideKey));
        // No stored value means "auto". The active tier is left alone here, since initialize() has
        // already set it to the detected one.
        if (!stored || *stored == QLatin1String("auto")) {
            overrideMode_ = QStringLiteral("auto");
            return;
        }
        // Read into a local, so the mode and the active tier change together and only for a known
        // name.
        PerformanceTier pinned;
        if (!performanceTierFromName(*stored, &pinned)) return;  // unknown text: nothing changes
        overrideMode_ = *stored;
        tier_ = pinned;
    } catch (const std::exception& e) {
        // Caught here so that unreadable preferences cost only the override; the exception does
        // not reach initialize(), which would fall back to medium.
        qCDebug(lcDevice).noquote() << QStringLiteral("[DevicePerformance] override load failed: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> DevicePerformance::setOverride(QString mode) {
    if (!isKnownMode(mode)) {
        // Thrown inside a coroutine, so the exception reaches whoever awaits the task, not the
        // plain call. Nothing has been changed or stored at this point.
        throw std::invalid_argument(
            QStringLiteral("mode must be one of: auto / low / medium / high (got '%1')").arg(mode).toStdString());
    }
    overrideMode_ = mode;
    auto& prefs = Preferences::instance();
    // "auto" is stored by removing the key, which applyOverrideFromPrefs() reads back as no
    // override.
    const bool written = mode == QLatin1String("auto") ? prefs.remove(QLatin1String(kOverrideKey))
                                                       : prefs.setString(QLatin1String(kOverrideKey), mode);
    // A failed write is only logged: the new tier still applies for this run but may be missing at
    // the next start.
    if (!written) qCDebug(lcDevice).noquote() << QStringLiteral("[DevicePerformance] setOverride persist failed: preferences file not written");
    // Starts from the detected tier, which "auto" keeps: with high detected and low pinned,
    // choosing "auto" makes high active again.
    PerformanceTier pinned = detectedTier_;
    if (mode != QLatin1String("auto")) performanceTierFromName(mode, &pinned);
    tier_ = pinned;
    qCDebug(lcDevice).noquote() << QStringLiteral("[DevicePerformance] override → %1 (active tier now: %2, detected was: %3)")
                              .arg(mode, performanceTierQualifiedName(tier_), performanceTierQualifiedName(detectedTier_));
    co_return;
}

Json DevicePerformance::snapshot() {
    Json out = Json::object();
    out["tier"] = performanceTierName(tier_).toStdString();
    out["detectedTier"] = performanceTierName(detectedTier_).toStdString();
    out["overrideMode"] = overrideMode_.toStdString();
    // The label is empty until initialize() has run, and is then reported as JSON null instead of
    // an empty string.
    out["device"] = deviceLabel_.isEmpty() ? Json() : Json(deviceLabel_.toStdString());
    out["sdkInt"] = nullptr;      // phones only
    out["iosMachine"] = nullptr;  // phones and tablets only
    out["enableAnimations"] = enableAnimations();
    // Shadows have no switch of their own; they follow the animations, as in the start-up log
    // line.
    out["enableShadows"] = enableAnimations();
    out["enableBlur"] = enableBlur();
    out["imageMemCacheWidth"] = imageMemCacheWidth();
    out["maxCacheSizeMB"] = maxCacheSizeMB();
    out["listPageSize"] = listPageSize();
    out["animationDurationMs"] = static_cast<qint64>(animationDuration().count());
    return out;
}

// Clearing the initialized flag lets the next initialize() run in full; a stored override stays in
// the preferences and would be applied again.
void DevicePerformance::resetForTesting() {
    tier_ = PerformanceTier::medium;
    detectedTier_ = PerformanceTier::medium;
    overrideMode_ = QStringLiteral("auto");
    deviceLabel_.clear();
    initialized_ = false;
}
