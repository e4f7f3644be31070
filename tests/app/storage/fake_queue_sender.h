#pragma once
#include <QMetaType>
#include <QObject>
#include <functional>

#include "app/helpers/http/http_errors.h"
#include "app/services/sync/queue_sender.h"

namespace storage_testing {

// What the fake answers one request with: a status (and body), or a failure of a kind.
struct FakeAnswer {
    enum class Kind { Reply, TimeOut, Connection, Gateway, Other };
    Kind kind = Kind::Reply;
    int status = 200;
    QByteArray body;

    static FakeAnswer reply(int status, QByteArray body = {}) { return {Kind::Reply, status, std::move(body)}; }
    static FakeAnswer failure(Kind kind) { return {kind, 0, {}}; }
};

// Records every request and answers by `answer` (default 200). With `hold` set, each send waits
// for `release()` before answering, so a test can look at the queue mid-flush.
class FakeQueueSender : public QObject, public QueueSender {
    Q_OBJECT
public:
    QList<HttpRequest> requests;
    std::function<FakeAnswer(const HttpRequest&)> answer = [](const HttpRequest&) { return FakeAnswer::reply(200); };
    bool hold = false;

    QCoro::Task<HttpReply> send(HttpRequest request) override;
    void release() { emit released(); }

signals:
    void released();
};

}  // namespace storage_testing

// Declared here, once, for every test's data table: test files build in batches, where a
// declaration in each file would register the type twice.
Q_DECLARE_METATYPE(storage_testing::FakeAnswer)
