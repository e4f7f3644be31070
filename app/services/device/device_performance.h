#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QVariantMap>
#include <chrono>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/device/performance_tier.h"

// The process-wide performance tier and the constants derived from it (animations, blur, image
// decode widths, cache ceiling, page size, video buffering). The desktop measures as high; the
// user may pin another tier from the settings ("perf_tier_override_v1"), applied at every start.
// Readers see the new tier on their next read; nothing is broadcast.
class APP_EXPORT DevicePerformance {
public:
    static constexpr const char* kOverrideKey = "perf_tier_override_v1";

    // Measures the machine and applies the stored override; only the first call acts. Never
    // fails: a failure leaves the medium tier.
    static QCoro::Task<void> initialize();
    // "auto", "low", "medium" or "high"; any other text throws std::invalid_argument and
    // changes nothing. "auto" removes the stored override and returns to the detected tier.
    static QCoro::Task<void> setOverride(QString mode);
    // Diagnostics, keys in display order.
    static Json snapshot();

    static PerformanceTier tier() { return tier_; }
    static PerformanceTier detectedTier() { return detectedTier_; }
    static QString overrideMode() { return overrideMode_; }
    static QString deviceLabel() { return deviceLabel_; }
    static bool isInitialized() { return initialized_; }

    static bool enableAnimations() { return pickByTier(tier_, false, true, true); }
    static bool enableBlur() { return pickByTier(tier_, false, false, true); }
    static std::chrono::milliseconds animationDuration() {
        return std::chrono::milliseconds(pickByTier(tier_, 0, 200, 300));
    }
    static int imageMemCacheWidth() { return pickByTier(tier_, 80, 150, 300); }
    static int bannerMemCacheWidth() { return pickByTier(tier_, 400, 800, 1200); }
    static int maxCacheSizeMB() { return pickByTier(tier_, 100, 250, 500); }
    static int listPageSize() { return pickByTier(tier_, 10, 20, 50); }
    static int videoMinBufferMs() { return pickByTier(tier_, 30000, 20000, 15000); }
    static int videoBufferForPlaybackMs() { return pickByTier(tier_, 10000, 5000, 3000); }
    static const QString& defaultVideoQuality() {
        static const QString low = QStringLiteral("360p");
        static const QString medium = QStringLiteral("480p");
        static const QString high = QStringLiteral("720p");
        return pickByTier(tier_, low, medium, high);
    }

    // Back to the state before `initialize` (tests).
    static void resetForTesting();

private:
    static void applyOverrideFromPrefs();

    static inline PerformanceTier tier_ = PerformanceTier::medium;
    static inline PerformanceTier detectedTier_ = PerformanceTier::medium;
    // "auto" until a stored tier name says otherwise.
    static inline QString overrideMode_ = QStringLiteral("auto");
    static inline QString deviceLabel_;
    static inline bool initialized_ = false;
};
