#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

#include "sandbox/src/request_body.h"

namespace sandbox {

// One log line per request. Tokens, one-time codes and passwords never reach the log: the
// Authorization header shows only whether it was there, secret query items and JSON fields are
// masked, and the bodies of sign-in, registration and password routes are left out entirely.
class RequestLog {
public:
    static QString line(const QString& method, const QUrl& url, const QString& path, bool hasAuthorization,
                        const ParsedBody& body, int status, qint64 elapsedMs, const QString& note = {});
    static bool isAuthRoute(const QString& path);
    static QString redactedQuery(const QUrl& url);
    // The masked JSON body cut to 160 characters; any other body by its size only.
    static QString bodyPreview(const QString& path, const ParsedBody& body);
    static bool isSecretKey(const QString& key);
    static void print(const QString& line);

private:
    static void mask(Json& value);
};

}  // namespace sandbox
