#include "app/services/cache/account_tag.h"

#include <QCryptographicHash>

QString AccountTag::usableToken(const QString& token) {
    const QString trimmed = token.trimmed();
    // "Bearer" with nothing after it is a header the server can only reject; sending it would
    // also tell the server nothing about who asks.
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("Bearer"), Qt::CaseInsensitive) == 0) return {};
    return token;
}

QString AccountTag::of(const QString& token) {
    const QString usable = usableToken(token);
    if (usable.isEmpty()) return {};
    const QByteArray digest = QCryptographicHash::hash(usable.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(16));
}
