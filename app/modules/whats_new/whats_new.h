#pragma once
#include <QCoroTask>

class QWidget;

// What other modules may use of the what's-new intro.
namespace whats_new {

// Opens the intro once per intro version, on the first launch after an update.
QCoro::Task<void> showIfFirstLaunch(QWidget* context);
// Opens the intro now, whether or not it was seen (the drawer's "What's new").
QCoro::Task<void> show(QWidget* context);

}  // namespace whats_new
