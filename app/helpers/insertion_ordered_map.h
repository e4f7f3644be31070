#pragma once
#include <QList>
#include <utility>

// A small map that remembers the order its keys were first added in, for data whose order is
// part of what is sent (QMap would sort the keys). Lookups are linear: meant for a handful of
// keys, such as the documents and pages read in one sitting.
template <typename K, typename V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename QList<Entry>::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) (*this)[e.first] = e.second;
    }

    // The value under key; a key not yet present is appended with a default value.
    V& operator[](const K& key) {
        for (Entry& e : entries_)
            if (e.first == key) return e.second;
        entries_.append(Entry{key, V{}});
        return entries_.last().second;
    }
    V value(const K& key) const {
        for (const Entry& e : entries_)
            if (e.first == key) return e.second;
        return V{};
    }
    bool contains(const K& key) const {
        for (const Entry& e : entries_)
            if (e.first == key) return true;
        return false;
    }
    QList<K> keys() const {
        QList<K> out;
        for (const Entry& e : entries_) out.append(e.first);
        return out;
    }
    bool isEmpty() const { return entries_.isEmpty(); }
    qsizetype size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    const_iterator begin() const { return entries_.cbegin(); }
    const_iterator end() const { return entries_.cend(); }
    bool operator==(const InsertionOrderedMap& other) const = default;

private:
    QList<Entry> entries_;
};
