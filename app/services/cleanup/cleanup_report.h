#pragma once
#include "app/core/app_export.h"
#include <QMetaType>
#include <QString>

// What one clean-up pass did.
struct APP_EXPORT CleanupReport {
    qint64 scannedBytes = 0;  // every file found before any deletion
    qint64 removedBytes = 0;
    int removedFiles = 0;
    bool skipped = false;     // the pass did not run (cooldown or error)
    QString reason;           // "under cap", "evicted to cap", "cooldown (3m left)", "error: …"

    static CleanupReport skippedFor(const QString& reason);
    // "CleanupReport(skipped=false reason=under cap scanned=12.3MB removed=0.0MB (0 files))"
    QString toString() const;
};

QT_DECL_METATYPE_EXTERN(CleanupReport, APP_EXPORT)
