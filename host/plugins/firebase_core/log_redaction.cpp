/*
 * Masks secrets in a value and turns the result into log text. logText passes its value through
 * redactForLog first, so only the masked copy is rendered. What gets masked is decided by the name
 * a value is stored under, then by the shape of a string.
 */
#include "host/plugins/firebase_core/log_redaction.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace host::plugins {

namespace {

bool isSecretName(const QString& name) {
    // The pattern is unanchored and ignores case, so accessToken and PHONE_NUMBER both match.
    static const QRegularExpression secret(
        QStringLiteral("token|password|passwd|secret|key|otp|pin|code|auth|phone|mobile|email|cookie|session"),
        QRegularExpression::CaseInsensitiveOption);
    return !name.isEmpty() && secret.match(name).hasMatch();
}

bool looksLikeToken(const QString& text) {
    // Needs three dot-separated parts, the first two at least 8 characters long, so a version text
    // such as 1.2.3 stays readable.
    static const QRegularExpression jwt(QStringLiteral("^[A-Za-z0-9_-]{8,}\\.[A-Za-z0-9_-]{8,}\\.[A-Za-z0-9_-]+$"));
    static const QRegularExpression bearer(QStringLiteral("^bearer\\s"), QRegularExpression::CaseInsensitiveOption);
    return jwt.match(text).hasMatch() || bearer.match(text).hasMatch();
}

const QString kRedacted = QStringLiteral("<redacted>");

}  // namespace

QVariant redactForLog(const QVariant& value, const QString& name) {
    // The name is tested before the type, so a map or list under a secret name is replaced whole
    // and not walked.
    if (isSecretName(name)) return kRedacted;
    if (value.typeId() == QMetaType::QVariantMap) {
        QVariantMap out;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) out.insert(it.key(), redactForLog(it.value(), it.key()));
        return out;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList out;
        for (const QVariant& item : value.toList()) out << redactForLog(item, name);
        return out;
    }
    if (value.typeId() == QMetaType::QString && looksLikeToken(value.toString())) return kRedacted;
    return value;
}

QString logText(const QVariant& value) {
    const QVariant redacted = redactForLog(value);
    // A map {id: 5, token: "abc"} comes out as {"id":5,"token":"<redacted>"}.
    if (redacted.typeId() == QMetaType::QVariantMap || redacted.typeId() == QMetaType::QVariantList)
        return QString::fromUtf8(QJsonDocument::fromVariant(redacted).toJson(QJsonDocument::Compact));
    return redacted.toString();
}

}  // namespace host::plugins
