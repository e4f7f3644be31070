/*
 * Collects one answer and writes it through Qt's responder in one go, unless a take-over writer
 * was set: send then gives that writer the responder and leaves the buffered status, body and
 * headers unused.
 */
#include "sandbox/src/response.h"

namespace sandbox {

void Response::setJson(const Json& body, Status status) {
    setBody(QByteArray::fromStdString(body.dump()), "application/json", status);
}

void Response::setBody(QByteArray body, QByteArray mime, Status status) {
    body_ = std::move(body);
    mime_ = std::move(mime);
    status_ = status;
}

void Response::addHeader(QByteArray name, QByteArray value) {
    // Appended, not replaced: a name added twice is sent twice.
    headers_.emplace_back(std::move(name), std::move(value));
}

void Response::takeOver(Writer writer) { writer_ = std::move(writer); }

void Response::send(QHttpServerResponder&& responder) {
    if (writer_) {
        // The answered_ callback is skipped here, as the writer may answer long after this
        // returns.
        writer_(std::move(responder));
        return;
    }
    writeWhole(responder, status_, mime_, body_, headers_);
    if (answered_) answered_();
}

void Response::writeWhole(QHttpServerResponder& responder, Status status, const QByteArray& mime,
                          const QByteArray& body,
                          const std::vector<std::pair<QByteArray, QByteArray>>& headers) {
    responder.writeStatusLine(status);
    // An empty mime sends no Content-Type, while an empty body still sends Content-Length 0.
    if (!mime.isEmpty()) responder.writeHeader("Content-Type", mime);
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    for (const auto& [name, value] : headers) responder.writeHeader(name, value);
    responder.writeBody(body);
}

}  // namespace sandbox
