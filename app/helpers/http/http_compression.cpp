/*
 * Serialises a JSON document, gzips it when large and sends it as a single request. Both verb
 * methods funnel into `send`, which settles the headers, then the body encoding, then the method
 * check, before handing a start callback to ResilientFuture. The label is used for nothing but the
 * log line of a failed compression.
 */
#include "app/helpers/http/http_compression.h"

#include "app/helpers/http/gzip_codec.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/http_log.h"
#include "app/helpers/http/resilient_future.h"

QCoro::Task<HttpReply> HttpCompression::postJson(QString url, nlohmann::ordered_json body, HttpHeaders headers) {
    return send(QStringLiteral("POST"), std::move(url), std::move(body), std::move(headers),
                QStringLiteral("explAnnotation"));
}

QCoro::Task<HttpReply> HttpCompression::putJson(QString url, nlohmann::ordered_json body, HttpHeaders headers) {
    return send(QStringLiteral("PUT"), std::move(url), std::move(body), std::move(headers),
                QStringLiteral("solutionAnnotation"));
}

QCoro::Task<HttpReply> HttpCompression::send(QString method, QString url, nlohmann::ordered_json body,
                                             HttpHeaders headers, QString label) {
    HttpHeaders all{{"Content-Type", "application/json"}};
    // Merged second so that a caller's own Content-Type replaces the JSON default.
    all.merge(headers);
    QByteArray bytes = QByteArray::fromStdString(body.dump());
    // Strictly greater: 10240 bytes stay raw, 10241 are compressed.
    if (bytes.size() > kCompressAbove) {
        all.set("Content-Encoding", "gzip");
        if (auto compressed = GzipCodec::compress(bytes, 6)) {
            bytes = std::move(*compressed);
        } else {
            // The header was set before compressing, so it must go again or the raw body would be
            // announced as gzip.
            all.remove("Content-Encoding");
            qCDebug(lcHttp).noquote() << QStringLiteral("[%1.gzip] failed: zlib error, sending raw").arg(label);
        }
    }
    // The comparison is case-sensitive: "post" is refused.
    if (method != QLatin1String("POST") && method != QLatin1String("PUT") && method != QLatin1String("PATCH")) {
        throw HttpArgumentError(QStringLiteral("Unsupported method: ") + method);
    }
    HttpRequest request{method.toLatin1(), QUrl(url), all, bytes};
    auto start = [request]() -> HttpCall* { return HttpTransport::current().start(request); };
    auto task = ResilientFuture::sendOnce(start, 0);
    co_return co_await std::move(task);
}
