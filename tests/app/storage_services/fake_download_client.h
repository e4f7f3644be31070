#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/services/downloads/download_client.h"

namespace storage_services_testing {

// A download client that plays scripted replies: a status, headers and body chunks delivered
// `chunkGapMs` of clock time apart, then the end of the body, a failure, or nothing (a stalled
// transfer). Each request takes the next reply; the last one repeats.
class FakeDownloadClient : public DownloadClient {
public:
    struct Reply {
        int status = 200;
        HttpHeaders headers;
        qint64 contentLength = -1;
        QList<QByteArray> chunks;
        qint64 chunkGapMs = 10;
        std::optional<QString> failAfterChunks;  // the body fails with this text after the chunks
        bool stall = false;                      // the body never ends
        std::optional<QString> connectError;     // the request fails before any reply

        // A body served whole (200) or from `offset` (206) out of `content`.
        static Reply whole(const QByteArray& content, qint64 chunkSize = 1024);
        static Reply from(const QByteArray& content, qint64 offset, qint64 chunkSize = 1024);
        static Reply withStatus(int code);
    };

    void script(QList<Reply> replies) { replies_ = std::move(replies); next_ = 0; }
    QList<HttpRequest> requests;
    QList<qint64> openTimes;  // Clock::nowMs at each request

    QCoro::Task<DownloadResponsePtr> open(HttpRequest request, qint64 connectTimeoutMs, qint64 idleTimeoutMs) override;

private:
    QList<Reply> replies_;
    int next_ = 0;
};

}  // namespace storage_services_testing
