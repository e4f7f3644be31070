#pragma once
#include "app/core/app_export.h"

class AppScope;
class QWidget;

namespace kit_scope {

// The scope the kit reaches the app's services through from `context`: the nearest scope above
// it, or, for a widget beside the root rather than under it (a sheet or dialog drawn over the
// window, or the window itself), the scope of the root in the same window. Null when there is none.
APP_EXPORT AppScope* of(const QWidget* context);

}  // namespace kit_scope
