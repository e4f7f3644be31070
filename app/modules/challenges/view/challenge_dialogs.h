#pragma once
#include <QCoroTask>
#include <QString>

class QWidget;

// The two dialogs of a run, over `context`'s window.
namespace challenge_dialogs {
// "End challenge?" (dismissible): true for "End challenge", false for "Keep going" or a dismiss.
QCoro::Task<bool> confirmEnd(QWidget* context);
// "Couldn't sync your result" (not dismissible): true for "Retry", false for "View summary".
QCoro::Task<bool> submitFailed(QWidget* context, QString message);
// The dialogs' contents (tests build them directly).
QWidget* endDialog();
QWidget* failureDialog(const QString& message);
}  // namespace challenge_dialogs
