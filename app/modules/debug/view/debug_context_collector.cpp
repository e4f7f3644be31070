/*
 * Fills a DebugContext from the window, theme, package, device, network, preferences and clock.
 * collect() reads the widget before its single suspension, the network query, so the widget may
 * disappear while that is pending. pkg_ and device_ keep the first successful read for later
 * calls, and the package, device and network sources are replaceable functions. A throw from one
 * of those three or from the preferences is swallowed, and the report carries what is left.
 */
#include "app/modules/debug/view/debug_context_collector.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSysInfo>
#include <QWidget>

#include "app/core/network/connectivity_monitor.h"
#include "app/helpers/clock.h"
#include "app/helpers/platform_brightness.h"
#include "app/helpers/theme_context.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/services/storage/preferences.h"

namespace {

std::optional<DebugContextCollector::PackageInfo> readApplicationPackage() {
    const QString version = QCoreApplication::applicationVersion();
    // The package counts as unknown only when version and name are both empty. The build number is
    // left empty in either case.
    if (version.isEmpty() && QCoreApplication::applicationName().isEmpty()) return std::nullopt;
    return DebugContextCollector::PackageInfo{QCoreApplication::applicationName(), QCoreApplication::organizationDomain(),
                                              version, QString()};
}

std::optional<DebugContextCollector::DeviceInfo> readMachine() {
    return DebugContextCollector::DeviceInfo{QSysInfo::prettyProductName(), QSysInfo::machineHostName(), QSysInfo::productVersion()};
}

}  // namespace

DebugContextCollector& DebugContextCollector::instance() {
    static DebugContextCollector collector;
    return collector;
}

// The default sources are set in resetForTests() alone, so normal start-up depends on it as much
// as the tests do.
DebugContextCollector::DebugContextCollector() { resetForTests(); }

void DebugContextCollector::resetForTests() {
    pkg_.reset();
    device_.reset();
    readPackage_ = &readApplicationPackage;
    readDevice_ = &readMachine;
    connectivity_ = [] { return ConnectivityMonitor::instance().checkConnectivity(); };
}

// A new package or device reader has no effect while its fact is kept. resetForTests() drops the
// kept facts but also restores the default readers, so it has to be called before the setters, not
// after.
void DebugContextCollector::setPackageReader(std::function<std::optional<PackageInfo>()> r) { readPackage_ = std::move(r); }
void DebugContextCollector::setDeviceReader(std::function<std::optional<DeviceInfo>()> r) { readDevice_ = std::move(r); }
void DebugContextCollector::setConnectivityQuery(std::function<QCoro::Task<QStringList>()> q) { connectivity_ = std::move(q); }

QCoro::Task<QString> DebugContextCollector::networkLabel() {
    try {
        // The call itself is inside the try, so a query that throws at once gives "unknown" just
        // like one that fails while awaited.
        auto check = connectivity_();
        const QStringList kinds = co_await std::move(check);
        co_return DebugContext::networkLabel(kinds);
    } catch (...) {
        co_return QStringLiteral("unknown");
    }
}

QCoro::Task<DebugContext> DebugContextCollector::collect(QWidget* context, QString filePath, QString route,
                                                         QStringList trail, QString screenClass) {
    DebugContext c;
    c.platform = platformId();
    const QWidget* window = context ? context->window() : nullptr;
    if (window) {
        c.size = window->size();
        c.pixelRatio = window->devicePixelRatioF();
    }
    c.dark = PlatformBrightness::instance().isDark();
    // Only a height greater than the width is portrait: 600 x 800 is, while a square 800 x 800
    // counts as landscape.
    c.orientation = c.size.height() > c.size.width() ? QStringLiteral("portrait") : QStringLiteral("landscape");
    c.textScale = context ? theme_context::textScale(context) : 1.0;

    if (!pkg_) {
        try { pkg_ = readPackage_(); } catch (...) { pkg_.reset(); }
    }
    // Without package facts this report uses a stand-in; the next one tries again.
    const PackageInfo pkg = pkg_.value_or(PackageInfo{QStringLiteral("Morventa ZQD"), {}, {}, {}});
    c.version = pkg.version;
    c.buildNumber = pkg.buildNumber;
    c.packageName = pkg.packageName;

    if (!device_) {
        try { device_ = readDevice_(); } catch (...) { device_.reset(); }
    }
    if (device_) {
        // Trimming removes the joining space when either name is empty.
        c.model = (device_->productName + QLatin1Char(' ') + device_->computerName).trimmed();
        c.osVersion = platformName() + QLatin1Char(' ') + device_->displayVersion;
    }

    auto network = networkLabel();
    c.network = co_await std::move(network);

    try {
        const Preferences& prefs = Preferences::instance();
        // For both tokens only their presence goes into the report, not their value, and the
        // device id is cut to its tail.
        c.loggedIn = !prefs.getString(QStringLiteral("token")).value_or(QString()).isEmpty();
        c.pushTokenPresent = !prefs.getString(QStringLiteral("fcmtoken")).value_or(QString()).isEmpty();
        std::optional<QString> device = prefs.getString(QStringLiteral("device_id"));
        if (!device) device = prefs.getString(QStringLiteral("deviceId"));
        c.deviceTail = DebugContext::tail(device.value_or(QString()), DebugContext::kDeviceTailLength);
    } catch (...) {
    }

    c.locale = QLocale::system().name();
    c.at = Clock::now().toLocalTime().toString(Qt::ISODateWithMs);
    c.screen = screenClass;
    c.file = filePath;
    c.route = route;
    c.trail = trail;
    co_return c;
}
