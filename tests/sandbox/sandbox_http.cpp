/*
 * Turns Qt's asynchronous network calls into plain function calls that return an HttpResult. GET
 * and the JSON posts funnel through send, while head builds its own request; both end in finish,
 * which spins a local event loop until the reply is done. Other events on the thread still run
 * during that wait.
 */
#include "tests/sandbox/sandbox_http.h"

#include <QEventLoop>
#include <QTimer>

namespace sandbox_tests {

QByteArray HttpResult::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

// Plain concatenation keeps a query string in the path intact; the path must bring its own leading
// slash.
QUrl SandboxHttp::url(const QString& path) const { return QUrl(base_.toString() + path); }

HttpResult SandboxHttp::get(const QString& path, QList<std::pair<QByteArray, QByteArray>> headers, int timeoutMs) {
    return send("GET", path, {}, std::move(headers), timeoutMs);
}

HttpResult SandboxHttp::postJson(const QString& path, const Json& body, QList<std::pair<QByteArray, QByteArray>> headers) {
    return postJsonAs("POST", path, body, std::move(headers));
}

HttpResult SandboxHttp::postJsonAs(const QByteArray& verb, const QString& path, const Json& body,
                                   QList<std::pair<QByteArray, QByteArray>> headers) {
    // Appended last, so in send's setRawHeader loop it replaces a Content-Type the caller passed.
    headers.append(std::make_pair(QByteArray("Content-Type"), QByteArray("application/json")));
    return send(verb, path, QByteArray::fromStdString(body.dump()), std::move(headers));
}

HttpResult SandboxHttp::send(const QByteArray& verb, const QString& path, const QByteArray& body,
                             QList<std::pair<QByteArray, QByteArray>> headers, int timeoutMs) {
    QNetworkRequest request(url(path));
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    request.setTransferTimeout(timeoutMs);
    return finish(nam_.sendCustomRequest(request, verb, body), timeoutMs);
}

HttpResult SandboxHttp::head(const QString& path, int timeoutMs) {
    QNetworkRequest request(url(path));
    request.setTransferTimeout(timeoutMs);
    return finish(nam_.head(request), timeoutMs);
}

HttpResult SandboxHttp::finish(QNetworkReply* reply, int timeoutMs) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Backstop for a slow trickle, since the transfer timeout restarts whenever bytes move: 5000
    // ms gives up after 7000.
    QTimer::singleShot(timeoutMs + 2000, &loop, &QEventLoop::quit);
    // A reply already finished would not signal again, and the loop would sit until the timer.
    if (!reply->isFinished()) loop.exec();
    HttpResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->isFinished() ? reply->error() : QNetworkReply::TimeoutError;
    if (reply->isOpen()) result.body = reply->readAll();
    result.headers = reply->rawHeaderPairs();
    // Must follow the reads above, because abort closes the reply and drops unread data.
    reply->abort();
    reply->deleteLater();
    return result;
}

}  // namespace sandbox_tests
