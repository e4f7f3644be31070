#pragma once
#include <QtGlobal>

class QWidget;

// The contents of the two questions the book asks before it changes a selection in bulk; each
// closes its overlay with the answer (Overlays::close).
namespace error_bulk_dialogs {

// "Graduate N entries?" with Cancel (false) and Graduate (true).
QWidget* graduateConfirm(int count);
// "Snooze N entries" with one button per period; the answer is the number of days.
QWidget* snoozeChoices(qsizetype count);

}  // namespace error_bulk_dialogs
