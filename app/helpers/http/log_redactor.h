#pragma once
#include <QString>
#include <QUrl>

// Keeps secrets out of log lines: tokens, one-time codes, passwords and key material are
// replaced by "<redacted>" in JSON bodies (by key), in URL queries (by parameter name) and
// wherever a value looks like a bearer token.
class LogRedactor {
public:
    static bool isSecretKey(const QString& key);
    static QString body(const QByteArray& body, bool pretty = false);
    static QString url(const QUrl& url);
};
