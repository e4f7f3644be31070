#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>

class QWidget;

// What other modules may use of the what's-new intro.
namespace whats_new {

// Opens the intro once per intro version, on the first launch after an update.
APP_EXPORT QCoro::Task<void> showIfFirstLaunch(QWidget* context);
// Opens the intro now, whether or not it was seen (the drawer's "What's new").
APP_EXPORT QCoro::Task<void> show(QWidget* context);

}  // namespace whats_new
