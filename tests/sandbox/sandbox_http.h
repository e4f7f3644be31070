#pragma once
#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <utility>

namespace sandbox_tests {

using Json = nlohmann::ordered_json;

// One finished exchange with the sandbox.
struct HttpResult {
    int status = 0;                     // 0 when no HTTP answer came
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    QByteArray header(const QByteArray& name) const;
    Json json() const { return Json::parse(body.constData(), body.constData() + body.size(), nullptr, false); }
};

// Small blocking client for tests: each call waits for the answer (or timeoutMs).
class SandboxHttp {
public:
    explicit SandboxHttp(QUrl base) : base_(std::move(base)) {}
    HttpResult get(const QString& path, QList<std::pair<QByteArray, QByteArray>> headers = {}, int timeoutMs = 5000);
    HttpResult send(const QByteArray& verb, const QString& path, const QByteArray& body,
                    QList<std::pair<QByteArray, QByteArray>> headers = {}, int timeoutMs = 5000);
    HttpResult head(const QString& path, int timeoutMs = 5000);
    HttpResult postJson(const QString& path, const Json& body, QList<std::pair<QByteArray, QByteArray>> headers = {});
    // A JSON body with any verb (PUT, DELETE …).
    HttpResult postJsonAs(const QByteArray& verb, const QString& path, const Json& body,
                          QList<std::pair<QByteArray, QByteArray>> headers = {});
    QUrl url(const QString& path) const;

private:
    HttpResult finish(QNetworkReply* reply, int timeoutMs);
    QUrl base_;
    QNetworkAccessManager nam_;
};

}  // namespace sandbox_tests
