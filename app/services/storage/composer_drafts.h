#pragma once
#include <QString>

#include "app/models/json_kit.h"
#include "app/services/storage/account_data_registry.h"
#include "app/services/storage/preferences.h"

// What a student typed into a composer (the tutor's question, a note on a question) and has not
// sent yet, kept on this computer so that it outlives the page: a sign-in that ended (the sign-in
// pages replace the pages below them), a closed window. Each draft is kept under the composer's
// key and the student who typed it, and given back only to that student: a page closed after
// another student signed in still writes under the one it was built for.
//
// The drafts are one preference that the sign-out holds under the leaving student and gives back
// at that student's next sign-in (the account hold's registry), so no other student finds them.
namespace composer_drafts {

inline constexpr const char* kPreferenceKey = "composer_drafts";

// The student signed in now ("user_id"); empty when none is known (nothing is kept then).
inline QString currentOwner() {
    return Preferences::instance().getString(QStringLiteral("user_id")).value_or(QString()).trimmed();
}

// Tells the account hold that the drafts are unsent work of the student (again at each new
// draft: the declaration is what lets a sign-out hold them).
inline void declare() {
    AccountData data;
    data.store = QStringLiteral("ComposerDrafts");
    data.heldPreferences = {QString::fromLatin1(kPreferenceKey)};
    AccountDataRegistry::declare(data);
}

// Two students' drafts of one composer are two entries.
inline std::string slotOf(const QString& key, const QString& owner) { return (owner + QLatin1Char('/') + key).toStdString(); }

// The draft `owner` left in the composer `key`; empty when there is none of theirs.
inline QString read(const QString& key, const QString& owner) {
    if (key.isEmpty() || owner.isEmpty()) return {};
    const Json all = Preferences::instance().value(QString::fromLatin1(kPreferenceKey)).value_or(Json::object());
    const Json& entry = json_kit::valueAt(all, slotOf(key, owner).c_str());
    if (!entry.is_object() || json_kit::valueAt(entry, "owner") != Json(owner.toStdString())) return {};
    const Json& text = json_kit::valueAt(entry, "text");
    return text.is_string() ? QString::fromStdString(text.get<std::string>()) : QString();
}

// Keeps `text` as `owner`'s draft of the composer `key`; an empty (blank) text removes it.
inline void write(const QString& key, const QString& owner, const QString& text) {
    if (key.isEmpty() || owner.isEmpty()) return;
    const QString name = QString::fromLatin1(kPreferenceKey);
    Json all = Preferences::instance().value(name).value_or(Json::object());
    if (!all.is_object()) all = Json::object();
    const std::string slot = slotOf(key, owner);
    if (text.trimmed().isEmpty()) {
        if (!all.contains(slot)) return;
        all.erase(slot);
    } else {
        if (!all.contains(slot)) declare();
        all[slot] = Json{{"owner", owner.toStdString()}, {"text", text.toStdString()}};
    }
    if (all.empty()) Preferences::instance().remove(name);
    else Preferences::instance().setValue(name, all);
}

}  // namespace composer_drafts
