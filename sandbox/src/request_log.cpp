/*
 * Composes one text line per request and prints it. Query items and JSON fields are masked by
 * their key, while the body of a route whose path holds one of the listed words is replaced whole.
 * The body comes in already parsed, so it is masked as a value and not as text.
 */
#include "sandbox/src/request_log.h"

#include <QStringList>
#include <QUrlQuery>
#include <cstdio>

namespace sandbox {

namespace {
constexpr int kPreviewChars = 160;
}  // namespace

bool RequestLog::isAuthRoute(const QString& path) {
    static const QStringList words{QStringLiteral("login"),    QStringLiteral("otp"),
                                   QStringLiteral("register"), QStringLiteral("password"),
                                   QStringLiteral("verify"),   QStringLiteral("restoreuser"),
                                   QStringLiteral("signature"), QStringLiteral("razorpaykey")};
    const QString lower = path.toLower();
    for (const QString& w : words)
        if (lower.contains(w)) return true;
    return false;
}

// Matches part of a key in any case, so "accessToken" and "otpCode" are both caught. Short words
// reach wide: "postcode" is masked too, because it contains "code".
bool RequestLog::isSecretKey(const QString& key) {
    static const QStringList words{QStringLiteral("token"), QStringLiteral("authorization"), QStringLiteral("otp"),
                                   QStringLiteral("password"), QStringLiteral("code"), QStringLiteral("secret"),
                                   QStringLiteral("jwt"), QStringLiteral("signature")};
    const QString lower = key.toLower();
    for (const QString& w : words)
        if (lower.contains(w)) return true;
    return false;
}

QString RequestLog::redactedQuery(const QUrl& url) {
    if (!url.hasQuery()) return {};
    QUrlQuery query(url);
    auto items = query.queryItems(QUrl::FullyDecoded);
    QStringList parts;
    for (const auto& [key, value] : items) parts << key + QLatin1Char('=') + (isSecretKey(key) ? QStringLiteral("***") : value);
    return QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

void RequestLog::mask(Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // The whole value goes, even an object or a list, so nothing below a secret key is
            // visited. Other values are searched at every depth.
            if (isSecretKey(QString::fromStdString(it.key()))) it.value() = "***";
            else mask(it.value());
        }
    } else if (value.is_array()) {
        for (auto& item : value) mask(item);
    }
}

QString RequestLog::bodyPreview(const QString& path, const ParsedBody& body) {
    if (body.size == 0) return {};
    // Asked before the body is looked at, so on these routes not even its size is logged.
    if (isAuthRoute(path)) return QStringLiteral("[body redacted]");
    QString text;
    if (body.json.is_discarded()) {
        text = QStringLiteral("[%1 bytes%2]").arg(body.size).arg(body.tooDeep ? QStringLiteral(", nested too deep") : QString());
    } else {
        // A copy, because the routes read the same parsed body and must not see the masks.
        Json masked = body.json;
        mask(masked);
        text = QString::fromStdString(masked.dump());
    }
    // Cut after masking, since the mask needs the whole value. A text of 200 characters becomes
    // 160 and the ellipsis.
    if (text.size() > kPreviewChars) text = text.left(kPreviewChars) + QStringLiteral("…");
    return text;
}

QString RequestLog::line(const QString& method, const QUrl& url, const QString& path, bool hasAuthorization,
                         const ParsedBody& body, int status, qint64 elapsedMs, const QString& note) {
    QString out = QStringLiteral("[request] %1 %2%3 -> %4 (%5 ms)")
                      .arg(method, path, redactedQuery(url))
                      .arg(status)
                      .arg(elapsedMs);
    if (hasAuthorization) out += QStringLiteral(" auth=present");
    if (!note.isEmpty()) out += QLatin1Char(' ') + note;
    const QString preview = bodyPreview(path, body);
    // An empty body gives an empty preview, and the line then has no "body=" part.
    if (!preview.isEmpty()) out += QStringLiteral(" body=") + preview;
    return out;
}

void RequestLog::print(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    // Output to a pipe or file is buffered in blocks; flushing makes each line appear at once and
    // keeps it if the process dies later.
    std::fflush(stdout);
}

}  // namespace sandbox
