#pragma once
#include <QHash>
#include <QList>
#include <QMetaType>

#include "app/helpers/http/http_transport.h"

namespace testing_support {

// A transport for unit tests: answers by method and URL path from a script, records every
// request, and can fail a request by kind. Delays run on the app clock (use a VirtualClock).
// Installs itself as the current transport for its lifetime (and puts the previous one back).
class FakeTransport : public HttpTransport {
public:
    enum class Fault {
        None,
        Hang,        // the server takes the request and never answers (the caller's time-out decides)
        Unreachable, // the request never reaches a server, nor fails (the caller's time-out decides)
        Connection,  // connection refused
        Client,      // the HTTP client fails the request
        Other,       // an error that is not a transport failure
    };

    struct Answer {
        int status = 200;
        QByteArray body;
        HttpHeaders headers;
        Fault fault = Fault::None;
        qint64 delayMs = 0;
        // A streamed answer (startStream): the body goes out in these pieces, one every
        // `chunkIntervalMs` on the app clock (the whole body as one piece when empty). `cutOff`
        // loses the connection after the last piece instead of closing it; Fault::Hang sends
        // the pieces and then never ends.
        QList<QByteArray> chunks;
        qint64 chunkIntervalMs = 0;
        bool cutOff = false;

        static Answer json(int status, QByteArray body) {
            Answer a;
            a.status = status;
            a.body = std::move(body);
            return a;
        }
        static Answer fail(Fault fault) {
            Answer a;
            a.status = 0;
            a.fault = fault;
            return a;
        }
        static Answer stream(int status, QList<QByteArray> pieces, qint64 intervalMs = 0) {
            Answer a = json(status, {});
            a.chunks = std::move(pieces);
            a.chunkIntervalMs = intervalMs;
            return a;
        }
        Answer after(qint64 ms) const {
            Answer copy = *this;
            copy.delayMs = ms;
            return copy;
        }
    };

    FakeTransport();
    ~FakeTransport() override;

    // Answers for "METHOD path" in order; the last one repeats for later requests.
    void on(const QByteArray& method, const QString& path, QList<Answer> answers);
    void on(const QByteArray& method, const QString& path, Answer answer) { on(method, path, QList<Answer>{answer}); }
    // The answer for requests no script matches (404 with "{}" unless set).
    void setFallback(Answer answer) { fallback_ = std::move(answer); }

    QList<HttpRequest> requests;
    int count(const QByteArray& method, const QString& path) const;
    // Times (Clock::nowMs) at which requests were started.
    QList<qint64> startTimes;

    HttpCall* start(const HttpRequest& request) override;
    HttpStreamCall* startStream(const HttpRequest& request) override;
    // Streamed calls started and not yet ended or aborted.
    int openStreams() const;

private:
    Answer next(const HttpRequest& request);
    QHash<QString, QList<Answer>> scripts_;
    HttpTransport* previous_ = nullptr;
    Answer fallback_ = Answer::json(404, "{}");
    QList<QPointer<HttpStreamCall>> streams_;
};

}  // namespace testing_support
Q_DECLARE_METATYPE(testing_support::FakeTransport::Answer)
