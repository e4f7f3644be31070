/*
 * Swaps HOME and the XDG variables for paths in a temporary folder and puts the old values back on
 * destruction. The variables are process-wide, so instances that overlap must end in the reverse
 * order of their creation.
 */
#include "tests/support/temp_app_dirs.h"

#include <QDir>

namespace testing_support {

TempAppDirs::TempAppDirs()
    : oldHome_(qgetenv("HOME")), oldXdgData_(qgetenv("XDG_DATA_HOME")),
      oldXdgConfig_(qgetenv("XDG_CONFIG_HOME")), oldXdgCache_(qgetenv("XDG_CACHE_HOME")) {
    QStandardPaths::setTestModeEnabled(true);
    const QString root = dir_.path();
    QDir().mkpath(root + QStringLiteral("/home"));
    qputenv("HOME", (root + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toLocal8Bit());
}

TempAppDirs::~TempAppDirs() {
    auto restore = [](const char* name, const QByteArray& value) {
        // A null value means the variable was not set before, an empty one that it was set to
        // nothing, so only null removes it.
        if (value.isNull()) qunsetenv(name); else qputenv(name, value);
    };
    restore("HOME", oldHome_);
    restore("XDG_DATA_HOME", oldXdgData_);
    restore("XDG_CONFIG_HOME", oldXdgConfig_);
    restore("XDG_CACHE_HOME", oldXdgCache_);
}

QString TempAppDirs::appSupport() const { return dir_.path() + QStringLiteral("/app-support"); }

QString TempAppDirs::documents() const { return dir_.path() + QStringLiteral("/documents"); }

}  // namespace testing_support
