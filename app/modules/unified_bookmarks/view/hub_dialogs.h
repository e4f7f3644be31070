#pragma once
#include <QString>

class QWidget;

// The contents of the hub's own dialogs.
namespace hub_dialogs {

// A question with Cancel (closes with false) and a danger-filled confirm (closes with true).
QWidget* confirm(const QString& name, const QString& title, const QString& text, const QString& cancel, const QString& accept);
// "Generating revision sheet…" beside a spinner, while the server writes the sheet.
QWidget* revisionProgress();

}  // namespace hub_dialogs
