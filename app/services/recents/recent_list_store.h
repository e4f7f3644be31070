#pragma once
// Reading and writing a recent list kept as one JSON array in a preference.
#include <QDebug>
#include <QList>
#include <QString>
#include <stdexcept>

#include "app/models/json_kit.h"
#include "app/services/storage/preferences.h"

namespace recent_list_store {

// The entries of the stored array, in order. Text that is not a JSON array gives an empty list;
// an element that is not an object or holds a value of the wrong type is left out alone. Each
// problem is logged as "<service> load failed: …".
template <typename Entry>
QList<Entry> load(const char* key, const char* service) {
    const auto text = Preferences::instance().getString(QString::fromLatin1(key));
    if (!text || text->isEmpty()) return {};
    const Json parsed = json_kit::parse(text->toUtf8());
    if (!parsed.is_array()) {
        qDebug().noquote() << QString::fromLatin1(service) + QStringLiteral(" load failed: the stored list is not a JSON array");
        return {};
    }
    QList<Entry> out;
    int index = 0;
    for (const Json& element : parsed) {
        try {
            out.append(Entry::fromJson(element));
        } catch (const std::exception& e) {
            qDebug().noquote() << QString::fromLatin1(service) + QStringLiteral(" load failed: element %1 dropped: ").arg(index) +
                                      QString::fromUtf8(e.what());
        }
        ++index;
    }
    return out;
}

// Stores the entries as one JSON array; throws std::runtime_error when the preferences file
// cannot be written.
template <typename Entry>
void save(const char* key, const QList<Entry>& entries) {
    Json array = Json::array();
    for (const Entry& entry : entries) array.push_back(entry.toJson());
    if (!Preferences::instance().setString(QString::fromLatin1(key), QString::fromStdString(array.dump())))
        throw std::runtime_error(std::string("could not save ") + key);
}

}  // namespace recent_list_store
