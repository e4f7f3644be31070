/*
 * Plays a scripted reply as a live response driven by clock timers. `open` records the request and
 * picks a reply, then after 1 ms either throws a network error or hands over a response holding
 * its own copy of that reply. Nothing is emitted until `startBody`, after which chunks follow one
 * by one until the script or the receiver ends them.
 */
#include "tests/app/storage_services/fake_download_client.h"

#include <QPointer>

#include "app/helpers/clock.h"

namespace storage_services_testing {

namespace {

class FakeResponse : public DownloadResponse {
public:
    explicit FakeResponse(FakeDownloadClient::Reply reply) : reply_(std::move(reply)) {
        status_ = reply_.status;
        headers_ = reply_.headers;
        contentLength_ = reply_.contentLength;
    }
    void startBody() override { deliver(0); }
    void close() override { ended_ = true; }
    void abort() override { ended_ = true; }

private:
    // One timer per step: with 3 chunks and a 10 ms gap, data comes at 10, 20 and 30 ms and the
    // end at 40 ms. A receiver may close or abort while handling a chunk, hence the second check
    // of `ended_`.
    void deliver(int index) {
        Clock::singleShot(reply_.chunkGapMs, this, [this, index] {
            if (ended_) return;
            if (index < reply_.chunks.size()) {
                emit dataReceived(reply_.chunks[index]);
                if (!ended_) deliver(index + 1);
                return;
            }
            if (reply_.stall) return;
            ended_ = true;
            if (reply_.failAfterChunks) emit failed(*reply_.failAfterChunks);
            else emit finished();
        });
    }

    FakeDownloadClient::Reply reply_;
    bool ended_ = false;
};

// `size` must be above zero or the loop never advances. 2500 bytes by 1024 give 1024, 1024 and
// 452; empty input gives no chunks.
QList<QByteArray> split(const QByteArray& bytes, qint64 size) {
    QList<QByteArray> out;
    for (qint64 at = 0; at < bytes.size(); at += size) out.append(bytes.mid(at, size));
    return out;
}

}  // namespace

FakeDownloadClient::Reply FakeDownloadClient::Reply::whole(const QByteArray& content, qint64 chunkSize) {
    Reply r;
    r.status = 200;
    r.contentLength = content.size();
    r.chunks = split(content, chunkSize);
    return r;
}

// Ten bytes from offset 4 give length 6 and "bytes 4-9/10".
FakeDownloadClient::Reply FakeDownloadClient::Reply::from(const QByteArray& content, qint64 offset, qint64 chunkSize) {
    Reply r;
    r.status = 206;
    r.contentLength = content.size() - offset;
    r.headers.set(QByteArray("Content-Range"), QStringLiteral("bytes %1-%2/%3").arg(offset).arg(content.size() - 1).arg(content.size()).toLatin1());
    r.chunks = split(content.mid(offset), chunkSize);
    return r;
}

FakeDownloadClient::Reply FakeDownloadClient::Reply::withStatus(int code) {
    Reply r;
    r.status = code;
    r.contentLength = 0;
    return r;
}

QCoro::Task<DownloadResponsePtr> FakeDownloadClient::open(HttpRequest request, qint64, qint64) {
    requests.append(request);
    openTimes.append(Clock::nowMs());
    // Copied before the wait, so a new script cannot change a request already under way.
    const Reply reply = replies_.isEmpty() ? Reply::withStatus(404) : replies_.at(qMin<int>(next_, int(replies_.size()) - 1));
    ++next_;
    auto pause = Clock::sleep(1);
    co_await pause;
    if (reply.connectError) throw DownloadNetworkError(reply.connectError->toStdString());
    co_return DownloadResponsePtr(new FakeResponse(reply));
}

}  // namespace storage_services_testing
