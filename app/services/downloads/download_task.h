#pragma once
#include "app/core/app_export.h"
#include <QMetaType>
#include <QString>
#include <optional>

// Where a lecture download stands.
enum class DownloadStatus { queued, downloading, completed, failed, paused, cancelled };
// "DownloadStatus.queued", …
APP_EXPORT QString downloadStatusText(DownloadStatus status);

// One lecture download, keyed by `titleId`. The service hands out copies; the live state stays
// inside the service.
struct APP_EXPORT DownloadTask {
    QString titleId;
    QString url;
    QString quality;
    QString title;
    QString topicId;
    QString categoryId;
    QString subCategoryId;
    DownloadStatus status = DownloadStatus::queued;
    qint64 totalBytes = 0;       // 0 until the size is known
    qint64 downloadedBytes = 0;  // what the download file holds
    std::optional<QString> error;

    // 0..100, truncated; 0 while the size is unknown.
    int progressPercent() const;
    // "" while the size is unknown; "1.0 GB" from 1024 MB on, else "734 MB".
    QString fileSizeFormatted() const;
    // "12 MB".
    QString downloadedSizeFormatted() const;
};

QT_DECL_METATYPE_EXTERN(DownloadTask, APP_EXPORT)
