#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>

class QWidget;

// What other modules may use of the first-run onboarding.
namespace onboarding {

// Shows the theme picker once, on the first launch (the dashboard's first-run sequence).
APP_EXPORT QCoro::Task<void> showThemePickerIfFirstLaunch(QWidget* context);
// Opens the light/dark theme chooser in a dialog; completes when it closes.
APP_EXPORT QCoro::Task<void> showThemeDialog(QWidget* context);

}  // namespace onboarding
