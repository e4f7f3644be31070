#pragma once
// Query strings whose values come from the server, links or the user: every key and value is
// percent-encoded as a form component ("&", "=", "+", "#" and spaces included), so a value can
// never add a parameter or end the query.
#include <QPair>
#include <QString>
#include <QUrl>
#include <QList>

namespace api_query {

using Pairs = QList<QPair<QString, QString>>;

inline QString encode(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// "?k=v&k=v" (an empty text for no pairs).
inline QString text(const Pairs& pairs) {
    QString out;
    for (const auto& [key, value] : pairs) {
        out += out.isEmpty() ? QLatin1Char('?') : QLatin1Char('&');
        out += encode(key) + QLatin1Char('=') + encode(value);
    }
    return out;
}

// The base URL text followed by the query, parsed without re-encoding the escapes.
inline QUrl url(const QString& base, const Pairs& pairs) { return QUrl(base + text(pairs)); }

inline QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace api_query
