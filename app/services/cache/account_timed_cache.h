#pragma once
#include <QHash>
#include <QString>
#include <optional>

#include "app/helpers/clock.h"

// Answers kept in memory for a fixed lifetime, per account and id. An entry is fresh while its
// stored time plus the lifetime is later than now (an entry exactly as old as the lifetime is
// stale); a stale entry stays until it is replaced. Only successful answers are put here: a
// failure must never be remembered as a result.
template <typename T>
class AccountTimedCache {
public:
    explicit AccountTimedCache(qint64 lifetimeMs) : lifetimeMs_(lifetimeMs) {}

    // The value stored for (account, id) when it is still fresh.
    std::optional<T> fresh(const QString& account, const QString& id) const {
        const auto accountIt = entries_.constFind(account);
        if (accountIt == entries_.constEnd()) return std::nullopt;
        const auto it = accountIt->constFind(id);
        if (it == accountIt->constEnd()) return std::nullopt;
        if (it->storedAtMs + lifetimeMs_ <= Clock::nowMs()) return std::nullopt;
        return it->value;
    }
    void put(const QString& account, const QString& id, T value) {
        entries_[account].insert(id, Entry{std::move(value), Clock::nowMs()});
    }
    // Drops the id's entry of every account.
    void remove(const QString& id) {
        for (auto& perAccount : entries_) perAccount.remove(id);
    }
    void clear() { entries_.clear(); }
    bool isEmpty() const {
        for (const auto& perAccount : entries_)
            if (!perAccount.isEmpty()) return false;
        return true;
    }

private:
    struct Entry {
        T value;
        qint64 storedAtMs = 0;
    };
    qint64 lifetimeMs_;
    QHash<QString, QHash<QString, Entry>> entries_;
};
