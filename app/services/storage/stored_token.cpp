/*
 * Looks the token up in the preferences on every call, keeping no copy here, and adds it to
 * request headers.
 */
#include "app/services/storage/stored_token.h"

#include "app/services/storage/preferences.h"

QString StoredToken::value() { return Preferences::instance().getString(QStringLiteral("token")).value_or(QString()); }

HttpHeaders StoredToken::authorize(HttpHeaders headers) {
    const QString token = value();
    if (!token.isEmpty()) headers.set(QByteArray("Authorization"), token.toUtf8());
    return headers;
}
