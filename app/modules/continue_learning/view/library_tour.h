#pragma once
#include <QCoroTask>
#include <QPointer>

#include "app/widgets/screen_tour.h"

class QWidget;

// The guided tour of the continue-learning library: the tab strip, then the tab pages.
namespace library_tour {

inline constexpr const char* kTabs = "home_see_all.tabs";
inline constexpr const char* kList = "home_see_all.list";

// "home_see_all", version 1.
const ScreenTour& tour();
// Asks whether the student wants the tour (until "Don't show again") and runs it on yes, over
// the controls `screen` marked. A failure is logged and otherwise ignored.
QCoro::Task<void> promptAndRun(QPointer<QWidget> screen);

}  // namespace library_tour
