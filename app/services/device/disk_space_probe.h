#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <functional>
#include <optional>

// Free and total bytes of the volume that holds a folder, read from the machine (QStorageInfo).
// Tests install a fixed answer instead.
struct APP_EXPORT DiskSpace {
    qint64 freeBytes = 0;
    qint64 totalBytes = 0;
};

class APP_EXPORT DiskSpaceProbe {
public:
    using Reader = std::function<std::optional<DiskSpace>(const QString& folder)>;

    // The volume of `folder`; nothing when the folder does not exist or the volume cannot be read.
    static std::optional<DiskSpace> measure(const QString& folder);
    // Replaces the machine reading (tests); an empty function restores it.
    static void setReaderForTesting(Reader reader);
};
