#pragma once
#include <QCoroTask>

#include "app/models/continue_learning_item.h"

class QWidget;

// Reopens an unfinished item on the screen that owns it, where the student stopped.
namespace ContinueLearningRouter {

// A session saved on this device goes through the attempt engine's resume path (the staged
// session with its answers and timers, and the route of its type); every other item opens the
// route of its kind. Never fails: a failure shows its toast. Nothing happens once `context` is gone.
QCoro::Task<void> open(QWidget* context, ContinueLearningItem item);

}  // namespace ContinueLearningRouter
