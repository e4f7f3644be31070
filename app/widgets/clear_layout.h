#pragma once
#include "app/core/app_export.h"

class QLayout;
class QWidget;

// When the widgets a cleared layout drops are deleted.
enum class DroppedWidgets {
    // Once control returns to the event loop: a dropped widget may be the one whose click
    // started the rebuild, and must outlive its own event handler.
    deleteLater,
    // Hidden at once and deleted as `deleteLater` says: the focus, when a dropped widget holds
    // it, moves on to the next widget in the chain, as it does from any hidden widget (for views
    // that do not hand it to the new twin of the widget that had it).
    hideThenDeleteLater,
    // At once: for a view rebuilt from outside its own widgets (a reply, a timer, its owner),
    // whose next lookups by object name must find only the new widgets.
    deleteNow,
};

// Empties `layout` for a rebuild: every item goes, nested layouts are emptied the same way, and
// their widgets leave the picture at once (the next frame shows only what replaces them) and are
// deleted as `dropped` says (by default later, out of sight but not hidden, so that the focus
// stays where it was until the rebuilt view hands it on). `keep`, when given, is taken out but neither moved nor deleted.
APP_EXPORT void clearLayout(QLayout* layout, const QWidget* keep = nullptr);
APP_EXPORT void clearLayout(QLayout* layout, DroppedWidgets dropped, const QWidget* keep = nullptr);
