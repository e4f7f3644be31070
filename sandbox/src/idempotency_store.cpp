/*
 * Keeps answers in memory by scope string, each beside a SHA-256 of its request body, so a lookup
 * hits only when both match.
 */
#include "sandbox/src/idempotency_store.h"

#include <QCryptographicHash>

namespace sandbox {

namespace {
QByteArray hashOf(const QByteArray& body) { return QCryptographicHash::hash(body, QCryptographicHash::Sha256); }
}  // namespace

QString IdempotencyStore::scope(const QString& owner, const QString& method, const QString& target, const QByteArray& key) {
    // With an empty owner the scope starts with a space, as in " POST /a k1".
    return owner + QLatin1Char(' ') + method + QLatin1Char(' ') + target + QLatin1Char(' ') + QString::fromUtf8(key);
}

std::optional<IdempotencyStore::Stored> IdempotencyStore::replay(const QString& scope,
                                                                 const QByteArray& requestBody) const {
    const auto it = entries_.constFind(scope);
    if (it == entries_.constEnd() || it->bodyHash != hashOf(requestBody)) return std::nullopt;
    return it->answer;
}

void IdempotencyStore::remember(const QString& scope, const QByteArray& requestBody, const Response& response) {
    // A 4xx answer is kept and replayed too: 499 is stored, 500 is not.
    if (response.isTakenOver() || response.statusCode() >= 500) return;
    // Insert replaces the scope's earlier entry, so only the latest body can be replayed.
    entries_.insert(scope, Entry{hashOf(requestBody), Stored{response.status(), response.mime(), response.body()}});
}

}  // namespace sandbox
