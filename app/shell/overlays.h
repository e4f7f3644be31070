#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QVariant>

class QWidget;

// Dialogs, bottom sheets and toasts drawn inside the main window over the current page. Each
// returns a task that resolves with the value the overlay was closed with (null when it was
// dismissed by Escape or a click on the backdrop). They never enter the navigator's stack.
class APP_EXPORT Overlays {
public:
    // A centred card holding `content` (the overlay takes ownership).
    static QCoro::Task<QVariant> showDialog(QWidget* context, QWidget* content, bool dismissible = true);
    // A sheet along the bottom edge holding `content`.
    static QCoro::Task<QVariant> showSheet(QWidget* context, QWidget* content, bool dismissible = true);
    // A short message near the bottom edge that lets clicks through; resolves when it is gone.
    static QCoro::Task<QVariant> showToast(QWidget* context, QString message, int durationMs = 2000);

    // Closes the overlay that holds `content` with `result` (called from inside the content).
    static bool close(QWidget* content, const QVariant& result = {});
    // Open dialogs and sheets in the window of `context`.
    static int openCount(const QWidget* context);
    // Closes the top dialog or sheet when it may be dismissed; false when none is open.
    static bool dismissTop(const QWidget* context);
};
