/*
 * Turns a download's status and byte counts into text and numbers, reading only the argument or
 * the task's own fields, so it works equally on the copies the service hands out.
 */
#include "app/services/downloads/download_task.h"

#include <algorithm>

QT_IMPL_METATYPE_EXTERN(DownloadTask)

namespace {
constexpr double kMegabyte = 1024.0 * 1024.0;
}

QString downloadStatusText(DownloadStatus status) {
    switch (status) {
    case DownloadStatus::queued: return QStringLiteral("DownloadStatus.queued");
    case DownloadStatus::downloading: return QStringLiteral("DownloadStatus.downloading");
    case DownloadStatus::completed: return QStringLiteral("DownloadStatus.completed");
    case DownloadStatus::failed: return QStringLiteral("DownloadStatus.failed");
    case DownloadStatus::paused: return QStringLiteral("DownloadStatus.paused");
    case DownloadStatus::cancelled: return QStringLiteral("DownloadStatus.cancelled");
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new status lacks its text.
    return {};
}

int DownloadTask::progressPercent() const {
    if (totalBytes < 1) return 0;
    const double percent = static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes) * 100.0;
    // The cast drops the fraction, so 999 of 1000 bytes gives 99; the clamp covers a byte count
    // above the total.
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

QString DownloadTask::fileSizeFormatted() const {
    if (totalBytes < 1) return {};
    const double mb = static_cast<double>(totalBytes) / kMegabyte;
    // 1536 MB becomes "1.5 GB".
    if (mb >= 1024.0) return QString::number(mb / 1024.0, 'f', 1) + QStringLiteral(" GB");
    return QString::number(mb, 'f', 0) + QStringLiteral(" MB");
}

QString DownloadTask::downloadedSizeFormatted() const {
    return QString::number(static_cast<double>(downloadedBytes) / kMegabyte, 'f', 0) + QStringLiteral(" MB");
}
