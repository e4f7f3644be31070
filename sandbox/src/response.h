#pragma once
#include <QByteArray>
#include <QHttpServerResponder>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

using Status = QHttpServerResponder::StatusCode;

// What a route answers. Most routes fill a whole body that the server writes afterwards, so the
// server can log it, store it for idempotent replays or spoil it for fault tests. Routes that
// answer later or in parts (event streams, long polls, held connections) take the connection over.
class Response {
public:
    using Writer = std::function<void(QHttpServerResponder&&)>;

    void setJson(const Json& body, Status status = Status::Ok);
    void setBody(QByteArray body, QByteArray mime, Status status = Status::Ok);
    void addHeader(QByteArray name, QByteArray value);
    // The writer gets the responder once the route returns and answers on its own.
    void takeOver(Writer writer);
    // Runs once the whole answer went to its connection: at once for a plain answer, when its
    // body goes for a slow one, never for one a fault spoiled or replaced. A taken-over answer
    // says for itself when it answered.
    void onAnswered(std::function<void()> done) { answered_ = std::move(done); }
    const std::function<void()>& answered() const { return answered_; }

    Status status() const { return status_; }
    int statusCode() const { return static_cast<int>(status_); }
    const QByteArray& body() const { return body_; }
    const QByteArray& mime() const { return mime_; }
    const std::vector<std::pair<QByteArray, QByteArray>>& headers() const { return headers_; }
    bool isTakenOver() const { return static_cast<bool>(writer_); }
    const Writer& writer() const { return writer_; }
    bool isJson() const { return mime_.startsWith("application/json"); }

    // Writes the buffered answer, or hands the responder to the take-over writer.
    void send(QHttpServerResponder&& responder);

    // Writes one complete answer with any headers (the responder's own helpers take fixed lists).
    static void writeWhole(QHttpServerResponder& responder, Status status, const QByteArray& mime,
                           const QByteArray& body,
                           const std::vector<std::pair<QByteArray, QByteArray>>& headers = {});

private:
    Status status_ = Status::Ok;
    QByteArray body_;
    QByteArray mime_ = "application/json";
    std::vector<std::pair<QByteArray, QByteArray>> headers_;
    Writer writer_;
    std::function<void()> answered_;
};

}  // namespace sandbox
