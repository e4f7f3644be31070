#pragma once
#include <QCoroTask>
#include <QString>

#include "app/core/app_export.h"

class QWidget;

// The Listen control of the question screens: reads the explanation aloud, or stops the reading
// when the same explanation is being read, and tells the student what happened (nothing to
// read, no speech engine on this machine, the engine refused).
namespace listen_action {

APP_EXPORT QCoro::Task<void> toggle(QWidget* screen, QString explanation);

// The message shown for each outcome of the read-aloud service (tests read them).
APP_EXPORT QString startedText();
APP_EXPORT QString stoppedText();
APP_EXPORT QString nothingText();
APP_EXPORT QString noEngineText();
APP_EXPORT QString failedText();

}  // namespace listen_action
