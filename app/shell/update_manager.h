#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

// The desktop version check: asks the desktop updater (the signed installer feed) whether a
// newer version exists and offers it. Skipped during an exam and when the last check is under
// six hours old (unless forced).
class UpdateManager {
public:
    static constexpr qint64 kMinIntervalMs = 6LL * 60 * 60 * 1000;

    // The updater's answer, or nothing when skipped or unreadable.
    static QCoro::Task<std::optional<QVariantMap>> checkAndHandle(QPointer<QWidget> context, bool force = false);
    // "major.minor.patch[+build]" compared part by part as numbers; negative, 0 or positive.
    static int compareVersions(const QString& a, const QString& b);
    // Forgets the time of the last check (tests).
    static void resetForTesting();
};

// Blocks the app with "Update required" when its version is below the remote
// "force_update_min_version"; once per run.
class ForceUpdateGate {
public:
    static QCoro::Task<void> checkAndBlock(QPointer<QWidget> context);
    static void resetForTesting();
};
