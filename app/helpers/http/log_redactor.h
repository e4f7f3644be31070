#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QUrl>

// Keeps secrets and a student's personal details out of log lines: tokens, one-time codes,
// passwords and key material, and names, phone numbers, e-mail and postal addresses and dates of
// birth, are replaced by "<redacted>" in JSON bodies (by key), in URL queries (by parameter name)
// and wherever a value looks like a bearer token.
class APP_EXPORT LogRedactor {
public:
    static bool isSecretKey(const QString& key);
    // A field that tells who the student is or where they live (a profile's or an address's).
    static bool isPersonalKey(const QString& key);
    // A JSON body with its secret members masked and values nested past 32 levels written as
    // "<nested>"; any other body (or one nested past the JSON readers' limit) as
    // "(<n> bytes, not JSON)".
    static QString body(const QByteArray& body, bool pretty = false);
    static QString url(const QUrl& url);
};
