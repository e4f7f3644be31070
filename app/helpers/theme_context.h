#pragma once
#include "app/core/app_export.h"
#include <QObject>

// A build context is the calling widget (any QObject in the tree works). The root and the
// gallery mark the subtree they theme with its brightness and text scale; tokens read the
// nearest mark walking up the parents, so one screen can be drawn light or dark.
namespace theme_context {

// Marks `scope` (and everything below it) as drawn dark or light.
APP_EXPORT void setDark(QObject* scope, bool dark);
// Removes the mark so that `scope` follows its parents again.
APP_EXPORT void clearDark(QObject* scope);
// The brightness in force at `context`: the nearest mark, else the app's resolved theme.
APP_EXPORT bool isDark(const QObject* context);

// Marks `scope` with a text scale factor (1.0 when none is marked anywhere above).
APP_EXPORT void setTextScale(QObject* scope, double scale);
// Marks `scope` as read at `factor` times the scale in force above it (a denser body under a
// page's bar): it follows the student's text size wherever that is set or changed later.
APP_EXPORT void setRelativeTextScale(QObject* scope, double factor);
APP_EXPORT double textScale(const QObject* context);

// The top of the context's object tree (its window when it is a widget).
APP_EXPORT const QObject* topOf(const QObject* context);
// The logical width of the view that holds the context (0 when it has none).
APP_EXPORT double viewWidth(const QObject* context);

}  // namespace theme_context
