/*
 * Measures a folder's volume through QStorageInfo, unless a test reader is installed, which then
 * answers for every folder before any check is made.
 */
#include "app/services/device/disk_space_probe.h"

#include <QDir>
#include <QStorageInfo>

namespace {

DiskSpaceProbe::Reader& testReader() {
    static DiskSpaceProbe::Reader reader;
    return reader;
}

}  // namespace

std::optional<DiskSpace> DiskSpaceProbe::measure(const QString& folder) {
    if (testReader()) return testReader()(folder);
    // QDir treats an empty path as the current directory, so it has to be refused separately.
    if (folder.isEmpty() || !QDir(folder).exists()) return std::nullopt;
    const QStorageInfo volume(folder);
    if (!volume.isValid() || !volume.isReady()) return std::nullopt;
    // Bytes this user may write (quotas and reserved blocks excluded).
    return DiskSpace{volume.bytesAvailable(), volume.bytesTotal()};
}

void DiskSpaceProbe::setReaderForTesting(Reader reader) { testReader() = std::move(reader); }
