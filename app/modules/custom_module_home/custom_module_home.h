#pragma once
// The custom module home: what other modules may use of it. Open the home by route
// "custommodulehome" (no arguments) and a shared module's import preview by route
// "custommoduleimport" with {"shareId": text}.
//
// Pages it opens by name, registered by the modules that own them:
//   "customModuleDetailScreen"  id, name, questionCount, duration ("HH:MM:SS") and, for the
//                               student's own modules, questionOrder, repeatPolicy, timerMode,
//                               perQuestionSeconds, negativeMarkingPreset, explanationMode
//   "bookmarkExamScreen"        type ("Custom"), id, title, questionCount, time (minutes, text),
//                               isCustom (true), isAll (false)
//   "bookmarksunified"          the bookmark hub
#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include "app/core/app_export.h"

class QWidget;

namespace custom_module_home {

inline constexpr char kHomeRoute[] = "custommodulehome";
inline constexpr char kImportRoute[] = "custommoduleimport";
inline constexpr char kBuilderPage[] = "customModuleBuilder";
inline constexpr char kModuleHubPage[] = "customModuleDetailScreen";
inline constexpr char kLauncherRoute[] = "bookmarkExamScreen";

// The launcher's arguments for a newly made module.
APP_EXPORT QVariantMap launcherArguments(const QString& moduleId, const QString& title, qint64 minutes, qint64 questions);

// The "Share module" sheet that makes a public link of a module and hands it on; resolves
// when the sheet closes.
APP_EXPORT QCoro::Task<void> showShareLinkSheet(QWidget* context, QString moduleId, QString moduleName);

}  // namespace custom_module_home
