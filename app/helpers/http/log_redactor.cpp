#include "app/helpers/http/log_redactor.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include "app/models/json_kit.h"

namespace {

const QString kRedacted = QStringLiteral("<redacted>");
// Values nested deeper than this are written as "<nested>". Masking and writing recurse once per
// level, so a hostile reply must not choose how deep they go; no reply worth reading in a log
// nests this far.
constexpr int kMaxLoggedDepth = 32;

QString redactTokensInText(QString text) {
    // JWT-shaped values and "Bearer …" credentials.
    static const QRegularExpression jwt(QStringLiteral("eyJ[A-Za-z0-9_-]{4,}\\.[A-Za-z0-9_-]{4,}\\.[A-Za-z0-9_-]+"));
    static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)[A-Za-z0-9._~+/=-]+"),
                                           QRegularExpression::CaseInsensitiveOption);
    text.replace(jwt, kRedacted);
    text.replace(bearer, QStringLiteral("\\1") + kRedacted);
    return text;
}

void redactJson(Json& value, int depth) {
    if (!value.is_structured()) return;
    if (depth >= kMaxLoggedDepth) {
        value = "<nested>";
        return;
    }
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            // A personal field goes whole, also when it holds an object (an address).
            const bool personal = LogRedactor::isPersonalKey(key) && !it.value().is_null();
            if (personal || (LogRedactor::isSecretKey(key) && !it.value().is_structured())) {
                it.value() = kRedacted.toStdString();
            } else {
                redactJson(it.value(), depth + 1);
            }
        }
    } else {
        for (auto& item : value) redactJson(item, depth + 1);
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

bool LogRedactor::isPersonalKey(const QString& key) {
    const QString k = key.toLower();
    static const QStringList exact{QStringLiteral("name"),          QStringLiteral("fullname"),     QStringLiteral("full_name"),
                                   QStringLiteral("first_name"),    QStringLiteral("firstname"),    QStringLiteral("last_name"),
                                   QStringLiteral("lastname"),      QStringLiteral("username"),     QStringLiteral("user_name"),
                                   QStringLiteral("nickname"),      QStringLiteral("student_name"), QStringLiteral("dob"),
                                   QStringLiteral("gender"),        QStringLiteral("pincode"),      QStringLiteral("postal_code"),
                                   QStringLiteral("zip"),           QStringLiteral("city"),         QStringLiteral("landmark"),
                                   QStringLiteral("buildingnumber")};
    static const QStringList contains{QStringLiteral("phone"), QStringLiteral("mobile"), QStringLiteral("email"),
                                      QStringLiteral("e_mail"), QStringLiteral("birth"), QStringLiteral("address"),
                                      QStringLiteral("aadhaar")};
    if (exact.contains(k)) return true;
    for (const auto& part : contains)
        if (k.contains(part)) return true;
    return false;
}

QString LogRedactor::body(const QByteArray& body, bool pretty) {
    // Parsed with the models' nesting limit. Text that is not JSON (or nests past the limit) is
    // written by its size only: a token in free text cannot be told apart from the rest of it.
    Json parsed = json_kit::parse(body);
    if (parsed.is_discarded()) return QStringLiteral("(%1 bytes, not JSON)").arg(body.size());
    redactJson(parsed, 0);
    return redactTokensInText(QString::fromStdString(parsed.dump(pretty ? 2 : -1)));
}

QString LogRedactor::url(const QUrl& url) {
    QUrl copy = url.adjusted(QUrl::RemoveUserInfo);
    if (copy.hasQuery()) {
        QUrlQuery query(copy);
        auto items = query.queryItems(QUrl::FullyEncoded);
        for (auto& item : items) {
            const QString name = QUrl::fromPercentEncoding(item.first.toUtf8());
            if (isSecretKey(name) || isPersonalKey(name)) item.second = kRedacted;
        }
        query.setQueryItems(items);
        copy.setQuery(query);
    }
    return redactTokensInText(copy.toString());
}
