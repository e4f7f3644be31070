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
        Hang,        // never answers (the caller's time-out decides)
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

        static Answer json(int status, QByteArray body) { return Answer{status, std::move(body), {}, Fault::None, 0}; }
        static Answer fail(Fault fault) { return Answer{0, {}, {}, fault, 0}; }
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

private:
    Answer next(const HttpRequest& request);
    QHash<QString, QList<Answer>> scripts_;
    HttpTransport* previous_ = nullptr;
    Answer fallback_ = Answer::json(404, "{}");
};

}  // namespace testing_support
Q_DECLARE_METATYPE(testing_support::FakeTransport::Answer)
