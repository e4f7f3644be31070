/*
 * Builds the report of a skipped pass and formats reports as one line of text.
 */
#include "app/services/cleanup/cleanup_report.h"

QT_IMPL_METATYPE_EXTERN(CleanupReport)

namespace {
QString megabytes(qint64 bytes) { return QString::number(static_cast<double>(bytes) / 1024.0 / 1024.0, 'f', 1); }
}  // namespace

// Sizes and counts stay zero, so check `skipped` before reading 0 bytes scanned as an empty cache.
CleanupReport CleanupReport::skippedFor(const QString& reason) {
    CleanupReport report;
    report.skipped = true;
    report.reason = reason;
    return report;
}

QString CleanupReport::toString() const {
    return QStringLiteral("CleanupReport(skipped=%1 reason=%2 scanned=%3MB removed=%4MB (%5 files))")
        .arg(skipped ? QStringLiteral("true") : QStringLiteral("false"), reason, megabytes(scannedBytes), megabytes(removedBytes))
        .arg(removedFiles);
}
