#pragma once
#include "app/core/app_export.h"

class QLayout;
class QWidget;

// Empties `layout` for a rebuild: every item goes, nested layouts are emptied the same way, and
// their widgets leave the picture at once (the next frame shows only what replaces them) and are
// deleted once control returns to the event loop (a widget may be the one whose click started
// the rebuild). `keep`, when given, is taken out but neither moved nor deleted.
APP_EXPORT void clearLayout(QLayout* layout, const QWidget* keep = nullptr);
