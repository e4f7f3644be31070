#pragma once
#include <QString>

#include "app/core/app_export.h"
class QWidget;

// A modal loading box (the app's loading animation on an 84 × 84 surface box) that a tap outside
// does not close and that has no text, button or time-out: the caller closes it with
// `kit_host::close(box)` when its work is done. Answers the box.
APP_EXPORT QWidget* showLoadingDialog(QWidget* context);
// The same box, wider, with `message` under the animation: for waits whose length the student
// cannot guess (a submission to a server that may not answer), so the wait is never a bare
// spinner. The box's accessible name is the message.
APP_EXPORT QWidget* showLoadingDialog(QWidget* context, const QString& message);
