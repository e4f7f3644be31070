#include "app/services/enrichment/enrichment_http.h"

#include <QRegularExpression>
#include <QUrl>

namespace enrichment_http {

QString queryValue(const QString& value) {
    // Everything but the unreserved characters is escaped (so "+" becomes "%2B"), then the
    // escaped spaces are written the form way.
    return QString::fromLatin1(QUrl::toPercentEncoding(value)).replace(QStringLiteral("%20"), QStringLiteral("+"));
}

bool isObjectId(const QString& id) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-fA-F]{24}$"));
    return pattern.match(id).hasMatch();
}

QString keysOf(const Json& object) {
    QStringList keys;
    if (object.is_object())
        for (auto it = object.begin(); it != object.end(); ++it) keys.append(QString::fromStdString(it.key()));
    return QLatin1Char('[') + keys.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace enrichment_http
