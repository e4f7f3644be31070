#pragma once
#include <QList>
#include <QWidget>
#include <optional>

#include "app/models/test_category_model.h"

// The progress and insights lines of the MCQ bank home: the progress card (a ring and two
// lines), the closed progress section's summary, today's pill, and the closed insights
// section's summary. Each draws the values it is given.
namespace home_progress_views {

// The ring at the bank's covered fraction with the questions solved and the percent covered.
QWidget* heroProgressCard(const QList<TestCategoryModel>& subjects, QWidget* parent);
// "12 / 400 solved · 3% covered".
QWidget* bankProgressSummary(const QList<TestCategoryModel>& subjects, QWidget* parent);
// Today's solved count, accuracy and streak, in the accent once anything happened today.
QWidget* todayPill(int solved, std::optional<int> accuracy, int streakDays, QWidget* parent);
// "2 active · 1 untouched · 1 done", or "Tap to view insights".
QWidget* insightsSummary(const QList<TestCategoryModel>& subjects, QWidget* parent);

}  // namespace home_progress_views
