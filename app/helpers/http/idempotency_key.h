#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <QString>

#include "app/helpers/http/http_message.h"

// The key that lets the server recognise a write reaching it twice. A write can reach it more
// than once without the student doing anything twice: a try the client gave up on (its time-out,
// a gateway status) may still have been carried out, and the retry or the offline queue's replay
// sends it again. Every send of one write carries the same key, so the server applies it once and
// answers the repeats as it answered the first; a new write gets a new key, so that a change
// made later (an answer changed back, a bookmark set again) is never taken for a repeat.
class APP_EXPORT IdempotencyKey {
public:
    static constexpr char kHeader[] = "X-Idempotency-Key";

    // A key of its own for one write: `stem` (what the write is about, for the logs and the queue
    // screen; may be empty) followed by a random part.
    static QString fresh(const QString& stem = QString());
    // `headers` with the key `key` (replacing one already there).
    static HttpHeaders on(HttpHeaders headers, const QString& key);
    // Gives a write that carries no key a fresh one, before its first send: the retries of the
    // request then repeat it. Reads (GET, HEAD) are left as they are.
    static void ensureOn(HttpRequest& request);
    static bool isWrite(const QByteArray& method);
};
