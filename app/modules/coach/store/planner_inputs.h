#pragma once
#include <QDateTime>
#include <QList>
#include <QStringList>

#include "app/services/coach/brain_planner_models.h"

class Preferences;

// What the student tells the smart planner, restored from and saved to the "brain_planner.*"
// preferences so the form opens with the last values used.
struct PlannerInputs {
    static constexpr qint64 kDefaultExamMs = 120LL * 86'400'000;
    QDateTime examDate;
    qint64 hoursPerDay = 3;
    qint64 mcqsPerDay = 30;
    qint64 totalMocks = 12;
    qint64 studyDaysPerWeek = 6;
    QList<int> offDays{0};  // 0 Sunday … 6 Saturday, in the order chosen
    QStringList textbooks;  // selected codes, in the order chosen

    // The defaults with the exam 120 days after `now`.
    static PlannerInputs defaults(const QDateTime& now);
    // Applies the stored keys over `inputs`: lists replace whole sets, off days outside 0–6 or
    // not whole numbers are dropped, an exam date not after `now` is ignored.
    static PlannerInputs restored(PlannerInputs inputs, const Preferences& prefs, const QDateTime& now);
    // Writes every key; false at the first write that fails (those before it stay written).
    bool persist(Preferences& prefs) const;
    SmartPlanInputs toRequest() const;
    // Whole days from `now` to the exam, truncated toward zero.
    qint64 daysFromNow(const QDateTime& now) const;
    // k of "(1/kd)": the days per mock, rounded half away from zero.
    qint64 daysPerMock(const QDateTime& now) const;
    void toggleOffDay(int day);
    void toggleTextbook(const QString& code);
};

// The plan view's texts, from the server's plan.
namespace planner_view {
QString headerTitle(const SmartPlanTodayRaw& plan);
QString headerCaption(const SmartPlanTodayRaw& plan);
double progressFraction(const SmartPlanTodayRaw& plan);
// "25 min · 20 Qs  ·  description".
QString taskSubtitle(const Json& task);
QString upcomingText(const Json& day);
// The last three adaptation entries, newest first.
QList<Json> recentAdaptations(const SmartPlanTodayRaw& plan);
QString taskKey(const QString& date, int index);
// The text of a JSON value as received (37.5 stays 37.5), `otherwise` when absent.
QString asText(const Json& object, const char* key, const QString& otherwise);
}  // namespace planner_view
