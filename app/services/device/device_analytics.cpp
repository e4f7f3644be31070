/*
 * Builds a JSON record of the performance tier, screen and operating system, and posts it to the
 * analytics endpoint. collect() gathers the facts through the local helpers and still returns a
 * record when the system facts cannot be read. report() awaits that record, adds the stored token
 * when there is one, sends it and swallows every failure, so its caller needs no error handling.
 */
#include "app/services/device/device_analytics.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QWindow>
#include <optional>

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/services/device/device_log.h"
#include "app/services/device/device_performance.h"
#include "app/services/storage/preferences.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

struct OsFacts {
    QString version;
    qint64 build = 0;
    qint64 ramMb = 0;
};

// The third dotted number of the kernel version ("10.0.22631" gives 22631 on Windows).
qint64 buildNumber() {
    const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    // A version with fewer than three parts has no build number and gives 0.
    if (parts.size() < 3) return 0;
    // Only the leading digits count: "6.8.0-45-generic" has the third part "0-45-generic", which
    // gives 0.
    static const QRegularExpression digits(QStringLiteral("^\\d+"));
    const auto match = digits.match(parts.at(2));
    return match.hasMatch() ? match.captured(0).toLongLong() : 0;
}

qint64 installedMemoryMb() {
#ifdef Q_OS_WIN
    MEMORYSTATUSEX status;
    // Windows requires the structure's size to be filled in before the call; without it the call
    // fails.
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status)) throw std::runtime_error("GlobalMemoryStatusEx failed");
    // Bytes to whole MiB: 17,179,869,184 bytes give 16384.
    return static_cast<qint64>(status.ullTotalPhys / (1024 * 1024));
#else
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly)) return 0;
    static const QRegularExpression total(QStringLiteral("^MemTotal:\\s+(\\d+)\\s+kB"), QRegularExpression::MultilineOption);
    const auto match = total.match(QString::fromLatin1(meminfo.readAll()));
    // The file counts in kB, so "MemTotal: 16384000 kB" gives 16000; 0 stands for a missing line,
    // as it does for an unreadable file.
    return match.hasMatch() ? match.captured(1).toLongLong() / 1024 : 0;
#endif
}

// The display version the system's version record gives ("23H2" on Windows; empty when the
// record has none). Other systems have no such record: their product version stands in.
QString displayVersion() {
#ifdef Q_OS_WIN
    const QSettings record(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"),
                           QSettings::NativeFormat);
    return record.value(QStringLiteral("DisplayVersion")).toString();
#else
    return QSysInfo::productVersion();
#endif
}

OsFacts readOsFacts() {
    OsFacts facts;
    facts.version = displayVersion();
    facts.build = buildNumber();
    facts.ramMb = installedMemoryMb();
    return facts;
}

// Prefers a visible window, then falls back to the first one in the list, and gives null when
// there are no windows at all.
QWindow* firstView() {
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows)
        if (window->isVisible()) return window;
    return windows.isEmpty() ? nullptr : windows.first();
}

}  // namespace

QCoro::Task<Json> DeviceAnalytics::collect() {
    Json out = Json::object();
    out["tier"] = performanceTierName(DevicePerformance::tier()).toStdString();
    out["detected_tier"] = performanceTierName(DevicePerformance::detectedTier()).toStdString();
    out["override_mode"] = DevicePerformance::overrideMode().toStdString();
    // Windows exist only under a QGuiApplication; with a plain core application, or none, the cast
    // gives null and the screen fields take their fallback values.
    QWindow* view = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? firstView() : nullptr;
    if (view) {
        const double ratio = view->devicePixelRatio();
        // Qt reports sizes in device-independent pixels; a width of 1280 at a ratio of 1.5 is sent
        // as 1920 physical pixels.
        out["screen_width"] = static_cast<qint64>(qRound(view->width() * ratio));
        out["screen_height"] = static_cast<qint64>(qRound(view->height() * ratio));
        out["pixel_ratio"] = ratio;
    } else {
        // The keys stay in the record as JSON null, so its shape does not depend on a window being
        // open.
        out["screen_width"] = nullptr;
        out["screen_height"] = nullptr;
        out["pixel_ratio"] = 1.0;
    }
    try {
        // Everything is read before the first key is written, so a failed read leaves out the
        // version, build and memory instead of sending half of them.
        const OsFacts facts = readOsFacts();
        out["platform"] = "windows";
        out["os_version"] = facts.version.toStdString();
        out["build"] = facts.build;
        out["ram_mb"] = facts.ramMb;
    } catch (const std::exception& e) {
        out["platform"] = "unknown";
        qCDebug(lcDevice).noquote() << QStringLiteral("[DeviceAnalytics] collect failed: ") + QString::fromUtf8(e.what());
    }
    co_return out;
}

QCoro::Task<void> DeviceAnalytics::report() {
    try {
        auto collectTask = collect();
        const Json record = co_await std::move(collectTask);
        HttpRequest request;
        request.method = "POST";
        request.url = QUrl(EndPoints::api(QStringLiteral("/analytics/device")));
        request.headers.set("Content-Type", "application/json");
        QString token;
        // A token that cannot be read is treated like a missing one: the record is still sent,
        // without the Authorization header.
        try {
            token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        } catch (...) {
        }
        if (!token.isEmpty()) request.headers.set(QByteArray("Authorization"), token.toUtf8());
        request.body = QByteArray::fromStdString(record.dump());
        // The lambda holds its own copy of the finished request, so the request must be complete
        // before this line.
        auto send = ResilientFuture::sendOnce([request] { return HttpTransport::current().start(request); }, kTimeoutMs);
        co_await std::move(send);
    } catch (...) {
        // Analytics must never disturb the start.
    }
}
