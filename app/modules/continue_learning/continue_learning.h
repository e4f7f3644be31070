#pragma once
// What other modules may use of continue learning: the resumable item and its builders, the
// paused attempt's resume card and the router that reopens an item. The library opens by the
// route "continueWatchingScreen" ({"tab": "videos" | "notes" | "mcq" | "mocks"}).
#include <QCoroTask>
#include <functional>

#include "app/modules/continue_learning/store/continue_learning_builder.h"
#include "app/models/continue_learning_item.h"

class QWidget;

namespace continue_learning {

// The resume card of one paused attempt; a tap resumes it (through `onTap` when given).
QWidget* createAttemptResumeCard(const ContinueLearningItem& item, std::function<void()> onDismiss,
                                 std::function<void()> onTap = {}, QWidget* parent = nullptr);
// Reopens an item where the student stopped.
QCoro::Task<void> openItem(QWidget* context, ContinueLearningItem item);

}  // namespace continue_learning
