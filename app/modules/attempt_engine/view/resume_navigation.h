#pragma once
#include <QString>
#include <QVariantMap>

class AttemptEngineServices;
class QWidget;
class ResumeQuestionStore;

// What the paused-session views share to open a resumed session.
namespace resume_navigation {

// The attempt services of the scope `context` lives in (null outside any scope).
AttemptEngineServices* services(const QWidget* context);
// The app-wide test store the resume paths fill: the scope's, else the services' own.
ResumeQuestionStore* questionStore(const QWidget* context);
// Opens the route over the navigator above `context`, else over the app navigator, without
// waiting for the screen to close; false when there is no navigator to open it on.
bool open(QWidget* context, const QString& route, const QVariantMap& arguments);

}  // namespace resume_navigation
