#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace host::plugins {

// Reads the remote-config document: a JSON object of key -> value, or one holding such an
// object under "entries" (the fetch reply shape) or "parameters" (the template shape, each
// parameter {"defaultValue": {"value": …}}). Objects and lists become compact JSON text.
// Anything else gives nothing.
std::optional<QVariantMap> parseRemoteConfigDocument(const QByteArray& json);

// Conversions with the remote-config rules: texts "1", "true", "t", "yes", "y", "on" are true;
// numbers read from texts; anything unreadable gives false, 0 or the empty text.
QString configString(const QVariant& value);
bool configBool(const QVariant& value);
qint64 configInt(const QVariant& value);
double configDouble(const QVariant& value);

}  // namespace host::plugins
