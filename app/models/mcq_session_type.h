#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <optional>


// The kinds of MCQ attempt a device saves for resuming. It lives below the modules because the
// resume card of the kit and the continue-learning items tint and label by it.
enum class McqSessionType { practice, test, mock, customPractice, customTest, bookmarkPractice, errorBook, challenge, vozaza };

namespace McqSessionTypeX {
// The wire name ("custom_practice", …).
APP_EXPORT QString apiValue(McqSessionType type);
// The type whose wire name equals the text exactly; none for anything else.
APP_EXPORT std::optional<McqSessionType> tryFromApi(const std::optional<QString>& text);
// "McqSessionType.<value name>".
APP_EXPORT QString describe(McqSessionType type);
APP_EXPORT const QList<McqSessionType>& all();
// The kind a timed test kept as a practice session is shown as, from the timed exam's type it
// was sat under: a custom test ("Custom") as a custom test, a test of bookmarks ("McqBookmark",
// "MockBookmark") as the bookmarks' session, any other as a test. Its saved type stays a
// practice, which is how it resumes; the lists name it for what the student sat.
APP_EXPORT McqSessionType shownAsForTestType(const QString& examType);
}  // namespace McqSessionTypeX
