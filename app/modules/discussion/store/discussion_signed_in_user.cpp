/*
 * Tries three spellings of a preference key in a fixed order; an empty stored value counts as
 * missing and the next is tried.
 */
#include "app/modules/discussion/store/discussion_signed_in_user.h"

#include "app/services/storage/preferences.h"

namespace discussion_signed_in_user {

QString storedId() {
    const Preferences& prefs = Preferences::instance();
    for (const char* key : {"userId", "user_id", "userid"})
        if (const QString id = prefs.getString(QLatin1String(key)).value_or(QString()); !id.isEmpty()) return id;
    return {};
}

}  // namespace discussion_signed_in_user
