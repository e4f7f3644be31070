#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QVariantMap>

class AttemptEngineServices;
class QWidget;
class ResumeQuestionStore;

// What the paused-session views share to open a resumed session.
namespace resume_navigation {

// The attempt services of the scope `context` lives in (null outside any scope).
APP_EXPORT AttemptEngineServices* services(const QWidget* context);
// The app-wide test store the resume paths fill: the scope's, else the services' own.
APP_EXPORT ResumeQuestionStore* questionStore(const QWidget* context);
// Opens the route over the navigator above `context`, else over the app navigator, without
// waiting for the screen to close; false when there is no navigator to open it on.
APP_EXPORT bool open(QWidget* context, const QString& route, const QVariantMap& arguments);

}  // namespace resume_navigation
