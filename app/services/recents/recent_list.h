#pragma once
// A most-recent-first list of entries kept as one JSON array in a preference, capped in length
// and keyed by one text field of the entry (`Key`).
//
// Every change (recordOpen, updateFirst) reads, edits and writes the whole list in one step with
// no suspension point in between: on the one UI thread two changes can never interleave, so
// neither can overwrite the other with a stale copy. Keep it that way: an await between the load
// and the save would bring back lost updates.
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/services/recents/recents_log.h"
#include "app/services/storage/preferences.h"

template <typename Entry, QString Entry::*Key>
class RecentList {
public:
    RecentList(const char* prefsKey, const char* serviceName, int maxEntries)
        : prefsKey_(QString::fromLatin1(prefsKey)), serviceName_(QString::fromLatin1(serviceName)), maxEntries_(maxEntries) {}

    // The stored entries, in order. Text that is not a JSON array gives an empty list; an element
    // that is not an object or holds a value of the wrong type is left out on its own, so one
    // damaged entry does not cost the user the rest of the list. Each problem is logged as
    // "<service> load failed: …".
    QList<Entry> load() const {
        const auto text = Preferences::instance().getString(prefsKey_);
        if (!text || text->isEmpty()) return {};
        const Json parsed = json_kit::parse(text->toUtf8());
        if (!parsed.is_array()) {
            logLoadFailure(QStringLiteral("the stored list is not a JSON array"));
            return {};
        }
        QList<Entry> out;
        int index = 0;
        for (const Json& element : parsed) {
            try {
                out.append(Entry::fromJson(element));
            } catch (const std::exception& e) {
                logLoadFailure(QStringLiteral("element %1 dropped: ").arg(index) + QString::fromUtf8(e.what()));
            }
            ++index;
        }
        return out;
    }

    // Moves the entry to the front (dropping any other entry with the same key) with
    // `lastSeenAt` = now, and caps the list. An entry without a key is ignored. Throws when the
    // preferences file cannot be written.
    void recordOpen(Entry entry) {
        if ((entry.*Key).isEmpty()) return;
        QList<Entry> list = load();
        list.removeIf([&entry](const Entry& e) { return e.*Key == entry.*Key; });
        entry.lastSeenAt = Clock::now();
        list.prepend(std::move(entry));
        if (list.size() > maxEntries_) list.resize(maxEntries_);
        save(list);
    }

    // Replaces the first entry with this key, in place, by `change(entry)`, and saves. Gives the
    // entry as it was before, or nothing (and no write) when no entry has the key.
    std::optional<Entry> updateFirst(const QString& key, const std::function<Entry(const Entry&)>& change) {
        QList<Entry> list = load();
        for (Entry& entry : list) {
            if (entry.*Key != key) continue;
            const Entry before = entry;
            entry = change(before);
            save(list);
            return before;
        }
        return std::nullopt;
    }

private:
    void save(const QList<Entry>& entries) {
        Json array = Json::array();
        for (const Entry& entry : entries) array.push_back(entry.toJson());
        if (!Preferences::instance().setString(prefsKey_, QString::fromStdString(array.dump())))
            throw std::runtime_error("could not save " + prefsKey_.toStdString());
    }

    void logLoadFailure(const QString& why) const { qCDebug(lcRecents).noquote() << serviceName_ + QStringLiteral(" load failed: ") + why; }

    QString prefsKey_;
    QString serviceName_;
    int maxEntries_;
};
