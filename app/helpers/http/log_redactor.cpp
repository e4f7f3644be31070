#include "app/helpers/http/log_redactor.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;
const QString kRedacted = QStringLiteral("<redacted>");

QString redactTokensInText(QString text) {
    // JWT-shaped values and "Bearer …" credentials.
    static const QRegularExpression jwt(QStringLiteral("eyJ[A-Za-z0-9_-]{4,}\\.[A-Za-z0-9_-]{4,}\\.[A-Za-z0-9_-]+"));
    static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)[A-Za-z0-9._~+/=-]+"),
                                           QRegularExpression::CaseInsensitiveOption);
    text.replace(jwt, kRedacted);
    text.replace(bearer, QStringLiteral("\\1") + kRedacted);
    return text;
}

void redactJson(Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (LogRedactor::isSecretKey(QString::fromStdString(it.key())) && !it.value().is_structured()) {
                it.value() = kRedacted.toStdString();
            } else {
                redactJson(it.value());
            }
        }
    } else if (value.is_array()) {
        for (auto& item : value) redactJson(item);
    }
}

}  // namespace

bool LogRedactor::isSecretKey(const QString& key) {
    const QString k = key.toLower();
    static const QStringList contains{QStringLiteral("token"), QStringLiteral("password"), QStringLiteral("passwd"),
                                      QStringLiteral("secret"), QStringLiteral("signature"),
                                      QStringLiteral("authorization"), QStringLiteral("apikey"),
                                      QStringLiteral("api_key"), QStringLiteral("private")};
    for (const auto& part : contains) {
        if (k.contains(part)) return true;
    }
    return k == QLatin1String("otp") || k.endsWith(QLatin1String("otp")) || k == QLatin1String("code")
        || k.endsWith(QLatin1String("_code")) || k == QLatin1String("otpcode") || k == QLatin1String("pin")
        || k == QLatin1String("key") || k.endsWith(QLatin1String("_key"));
}

QString LogRedactor::body(const QByteArray& body, bool pretty) {
    Json parsed = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (parsed.is_discarded()) return redactTokensInText(QString::fromUtf8(body));
    redactJson(parsed);
    return redactTokensInText(QString::fromStdString(parsed.dump(pretty ? 2 : -1)));
}

QString LogRedactor::url(const QUrl& url) {
    QUrl copy = url.adjusted(QUrl::RemoveUserInfo);
    if (copy.hasQuery()) {
        QUrlQuery query(copy);
        auto items = query.queryItems(QUrl::FullyEncoded);
        for (auto& item : items) {
            if (isSecretKey(QUrl::fromPercentEncoding(item.first.toUtf8()))) item.second = kRedacted;
        }
        query.setQueryItems(items);
        copy.setQuery(query);
    }
    return redactTokensInText(copy.toString());
}
