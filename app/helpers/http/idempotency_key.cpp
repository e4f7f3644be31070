/*
 * Makes and attaches the random key that marks repeated sends of one write.
 */
#include "app/helpers/http/idempotency_key.h"

#include <QUuid>

QString IdempotencyKey::fresh(const QString& stem) {
    const QString random = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return stem.isEmpty() ? random : stem + QLatin1Char('#') + random;
}

HttpHeaders IdempotencyKey::on(HttpHeaders headers, const QString& key) {
    headers.set(QByteArray(kHeader), key.toUtf8());
    return headers;
}

bool IdempotencyKey::isWrite(const QByteArray& method) {
    const QByteArray upper = method.toUpper();
    // Anything else counts as a write, unknown methods included.
    return upper != "GET" && upper != "HEAD" && upper != "OPTIONS";
}

void IdempotencyKey::ensureOn(HttpRequest& request) {
    // An empty key counts as none, while a filled one stays, so a second call on the same request
    // changes nothing.
    if (!isWrite(request.method) || !request.headers.value(kHeader).isEmpty()) return;
    request.headers.set(QByteArray(kHeader), fresh().toUtf8());
}
