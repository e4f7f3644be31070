#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/modules/debug/store/debug_context.h"

class QWidget;

// Gathers a DebugContext. The package and device facts are read once and kept; the network,
// sign-in state and time are read anew on every collection. Missing facts never stop a report.
class APP_EXPORT DebugContextCollector {
public:
    struct PackageInfo {
        QString appName, packageName, version, buildNumber;
    };
    struct DeviceInfo {
        QString productName, computerName, displayVersion;
    };

    static DebugContextCollector& instance();

    QCoro::Task<DebugContext> collect(QWidget* context, QString filePath, QString route, QStringList trail,
                                      QString screenClass);

    // Seams for tests: where the package, device and connectivity facts come from.
    void setPackageReader(std::function<std::optional<PackageInfo>()> reader);
    void setDeviceReader(std::function<std::optional<DeviceInfo>()> reader);
    void setConnectivityQuery(std::function<QCoro::Task<QStringList>()> query);
    void resetForTests();

private:
    DebugContextCollector();
    QCoro::Task<QString> networkLabel();

    std::optional<PackageInfo> pkg_;
    std::optional<DeviceInfo> device_;
    std::function<std::optional<PackageInfo>()> readPackage_;
    std::function<std::optional<DeviceInfo>()> readDevice_;
    std::function<QCoro::Task<QStringList>()> connectivity_;
};
