#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QString>
#include <any>
#include <optional>

// Keeps the branches of the lazily loaded catalogue trees (bookmarks, notes browse) in memory
// for five minutes, so a node rebuilt within that time shows its children without a request.
// One process-wide instance; nothing is written to disk and there is no size limit (branches
// are replaced, not added, when reloaded). UI thread only.
class APP_EXPORT InlineTreeCache {
public:
    static constexpr qint64 kLifetimeMs = 300'000;

    static InlineTreeCache& instance();

    // Stores `value` now under module "::" id, replacing any entry there.
    template <typename T>
    void write(const QString& module, const QString& id, T value) {
        entries_.insert(key(module, id), Entry{std::any(std::move(value)), nowUs()});
    }

    // The value when an entry exists, is at most five minutes old and holds a T. An expired
    // entry is removed by the read that finds it; an entry of another type stays.
    template <typename T>
    std::optional<T> read(const QString& module, const QString& id) {
        const QString k = key(module, id);
        auto it = entries_.find(k);
        if (it == entries_.end()) return std::nullopt;
        if (nowUs() - it->storedAtUs > kLifetimeMs * 1000) {
            entries_.erase(it);
            return std::nullopt;
        }
        if (const T* value = std::any_cast<T>(&it->value)) return *value;
        return std::nullopt;
    }

    // Removes every entry of `module` (keys beginning with module "::"), and only those.
    void invalidateModule(const QString& module);

    bool contains(const QString& module, const QString& id) const { return entries_.contains(key(module, id)); }
    int size() const { return int(entries_.size()); }
    void clear() { entries_.clear(); }

    // module "::" id (a missing id is the empty text).
    static QString key(const QString& module, const QString& id) { return module + QStringLiteral("::") + id; }

private:
    struct Entry {
        std::any value;
        qint64 storedAtUs = 0;
    };
    static qint64 nowUs();
    QHash<QString, Entry> entries_;
};
