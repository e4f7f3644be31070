#pragma once
// The cells of the toppers table ("Summit Scholars") of a test's detailed analytics.
#include <QString>
#include <QStringList>

#include "app/models/merit_list_model.h"

namespace merit_table_text {

// "Rank", "Marks", "Correct", "Incorrect", "Skipped".
QStringList headings();
// One entry's five cells: the rank (the student's own row then carries " (You)", see `isOwn`), the
// score as a real (12 → "12.0", 12.25 → "12.25"), the three counts; a missing value is "".
QStringList cells(const MeritListModel& entry);
bool isOwn(const MeritListModel& entry);

}  // namespace merit_table_text
