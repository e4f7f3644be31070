#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QUrl>

class QWidget;

// Links in question content open outside the program, and only with the schemes that are safe
// to hand to the system: http, https, mailto and tel. Everything else (javascript:, file:,
// data:, custom schemes) does nothing.
namespace content_links {

// The link to open for `href`, or an invalid URL when it must not be opened.
APP_EXPORT QUrl openable(const QString& href);

// Hands `url` to the system's URL launcher without waiting; false when it is not openable. When
// the system cannot open it, the toast shows over `context`'s window (the active one if null).
APP_EXPORT bool open(const QString& href, QWidget* context = nullptr);

}  // namespace content_links
