/*
 * Picks the unit by 1024-based limits before rounding, so 1536 gives "1.5 KB" and 1048575 gives
 * "1024.0 KB", not "1.0 MB"; negative counts print as plain bytes.
 */
#include "app/services/device/format_bytes.h"

QString formatBytes(qint64 bytes) {
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = 1024 * kKiB;
    constexpr qint64 kGiB = 1024 * kMiB;
    if (bytes < kKiB) return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < kMiB) return QString::number(double(bytes) / kKiB, 'f', 1) + QStringLiteral(" KB");
    if (bytes < kGiB) return QString::number(double(bytes) / kMiB, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / kGiB, 'f', 2) + QStringLiteral(" GB");
}
