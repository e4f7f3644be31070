/*
 * Digs the server's refusal text out of a reply body.
 */
#include "app/api_service/api_refusal.h"

#include <QJsonDocument>
#include <QJsonObject>

QString ApiRefusal::reasonIn(const QByteArray& body) {
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    const QJsonValue err = reply.value(QLatin1String("err"));
    // The first non-blank string wins: {"err":{"message":" "},"message":"Full"} gives "Full". A
    // body that is not a JSON object gives nothing.
    for (const QJsonValue& text : {err.toObject().value(QLatin1String("message")), err, reply.value(QLatin1String("message")),
                                   reply.value(QLatin1String("error"))})
        if (text.isString() && !text.toString().trimmed().isEmpty()) return text.toString().trimmed();
    return {};
}
