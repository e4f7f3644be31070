#pragma once
#include <QString>

namespace sandbox {

// The student's daily question target: the MCQs a day of their coach's plan, 30 until the
// smart planner is given another number (the coach's own first value). The home's nudge and the
// weekly summary name this one target, so no two screens ask for a different day's work.
constexpr int kFirstDailyMcqTarget = 30;
int dailyMcqTarget(const QString& userId);

}  // namespace sandbox
