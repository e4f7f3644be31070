#pragma once
#include <QString>
#include <QVariant>

namespace host::plugins {

// Values the Firebase logging layer must never write: a parameter whose name speaks of a
// secret or a personal number (token, password, secret, key, otp, pin, code, auth, phone,
// mobile, email) or whose text looks like a bearer token (a JWT) becomes "<redacted>".
// Maps and lists are redacted recursively.
QVariant redactForLog(const QVariant& value, const QString& name = {});
// One-line rendering of a redacted value for the log.
QString logText(const QVariant& value);

}  // namespace host::plugins
