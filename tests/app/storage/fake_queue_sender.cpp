/*
 * Turns the scripted answer for a request into a returned reply or a thrown failure, with no
 * network involved.
 */
#include "tests/app/storage/fake_queue_sender.h"

#include <QCoroSignal>
#include <stdexcept>

namespace storage_testing {

QCoro::Task<HttpReply> FakeQueueSender::send(HttpRequest request) {
    // Recorded before the wait, so a held send already counts in `requests`.
    requests.append(request);
    // Read once per send: clearing `hold` alone does not wake a waiting send, it still needs
    // `release()`.
    if (hold) co_await qCoro(this, &FakeQueueSender::released);
    // Asked only after the wait, so `answer` may change while a send is held.
    const FakeAnswer a = answer(request);
    switch (a.kind) {
    case FakeAnswer::Kind::TimeOut: throw TimeOutFailure(request.url, 30000);
    case FakeAnswer::Kind::Connection: throw ConnectionFailure(QStringLiteral("connection refused"), request.url);
    case FakeAnswer::Kind::Gateway: throw ClientFailure::gateway(503, request.url);
    case FakeAnswer::Kind::Other: throw std::runtime_error("bad state");
    case FakeAnswer::Kind::Reply: break;
    }
    HttpReply reply;
    reply.statusCode = a.status;
    reply.body = a.body;
    co_return reply;
}

}  // namespace storage_testing
