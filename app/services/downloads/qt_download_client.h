#pragma once
#include "app/core/app_export.h"
#include "app/services/downloads/download_client.h"

class QNetworkAccessManager;

// The production download client: one QNetworkAccessManager of its own, replies read in chunks
// with a bounded read buffer so that a slow disk slows the socket instead of filling memory.
class APP_EXPORT QtDownloadClient : public DownloadClient {
public:
    static QtDownloadClient& instance();
    QCoro::Task<DownloadResponsePtr> open(HttpRequest request, qint64 connectTimeoutMs, qint64 idleTimeoutMs) override;

    // How much of a reply may wait in memory before the socket is held back.
    static constexpr qint64 kReadBufferBytes = 4 * 1024 * 1024;
    // The largest piece handed to the service at once.
    static constexpr qint64 kChunkBytes = 256 * 1024;

private:
    QtDownloadClient() = default;
    QNetworkAccessManager* manager();
    QNetworkAccessManager* manager_ = nullptr;
};
