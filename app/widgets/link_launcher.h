#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QUrl>

class QWidget;

// The one road out of the program to the system's URL launcher. A link the system cannot open
// (no browser, no handler for the scheme, a launcher that is missing or fails) is never silent:
// the student gets the danger toast "Couldn't open the link." over the window they are in.
class APP_EXPORT LinkLauncher {
public:
    static QString failureText();

    // Asks the launcher to open `url`, in each of `modes` in turn until one takes it (one try with
    // the launcher's default when `modes` is empty); true when the link opened. On failure the
    // toast shows over the window of `context`, or over the active window when `context` is null
    // or gone.
    static QCoro::Task<bool> open(QPointer<QWidget> context, QUrl url, QStringList modes = {});

    // The same without waiting for the answer.
    static void start(QWidget* context, const QUrl& url, QStringList modes = {});
};
