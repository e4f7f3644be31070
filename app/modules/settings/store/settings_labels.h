#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/models/get_user_details_model.h"
#include "app/services/settings/stem_formatting_service.h"

// The texts the settings hub derives from the profile, the build and the stored preferences.
namespace settings_labels {

// "Full", "Simple", "Minimal" or "Off".
QString stemLevelValue(StemFormattingLevel level);
// "Set", the stream alone, or "<stream> · <first exam>".
QString trackLabel(const std::optional<GetUserDetailsModel>& profile);
// The version with " (build N)" when there is a build number.
QString versionText(const QString& version, const QString& build);
// "v<text>", or "—" while there is none.
QString versionRowValue(const QString& versionText);
// The first letter of the name past any title ("Dr. Asha" gives "A"), "U" for a blank name.
QString avatarLetter(const QString& name);

}  // namespace settings_labels

// Five taps on "App version" with gaps of at most two whole seconds flip the debug overlay; a
// slower tap starts the count again at 1.
class VersionTapCounter {
public:
    // Counts a tap at `now`; true when this tap completes the gesture (the count restarts).
    bool tap(const QDateTime& now);
    int count() const { return count_; }

private:
    int count_ = 0;
    QDateTime last_ = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
};
