#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

#include "sandbox/src/response.h"

namespace sandbox {

// Remembers the answer to each write that carried an idempotency key, so a replay of the same
// write (same key, sender, method, address and body) is answered with the first result and
// applied once, whatever the route. Keys are the sender's own: another student's write with the
// same key is not theirs to be answered with.
// A key reused with a different body is a new write: the client's queue reuses one key per
// question, and a later, changed answer must not be swallowed by the earlier one.
class IdempotencyStore {
public:
    struct Stored {
        Status status;
        QByteArray mime;
        QByteArray body;
    };

    // `owner`: the signed-in user of the request (empty when none); `target`: path and query.
    static QString scope(const QString& owner, const QString& method, const QString& target, const QByteArray& key);

    // The stored answer when this is a replay of an applied write.
    std::optional<Stored> replay(const QString& scope, const QByteArray& requestBody) const;
    // Keeps an applied write's answer. Server errors are not kept, so a retry is applied again.
    void remember(const QString& scope, const QByteArray& requestBody, const Response& response);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        QByteArray bodyHash;
        Stored answer;
    };
    QHash<QString, Entry> entries_;
};

}  // namespace sandbox
