#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "app/services/mock/mock_exam_home.h"

// The open bodies of the mock home's insight cards, built from the bundle; the screen says
// what their buttons do.
namespace mock_home_card_bodies {

// A centred spinner while the first bundle loads, else `text` in the muted caption style.
QWidget* emptyOrLoading(const QString& text, bool loading, QWidget* parent);

struct UpcomingActions {
    std::function<void()> setReminder;
    std::function<void()> viewCalendar;
};
QWidget* upcoming(const QList<MockExamUpcoming>& items, bool neetSs, bool loading, const UpcomingActions& actions, QWidget* parent);
QWidget* performance(const std::optional<MockExamPerformance>& performance, bool loading, QWidget* parent);
QWidget* recommended(const std::optional<MockExamRecommendation>& recommendation, bool loading, std::function<void()> attempt,
                     QWidget* parent);

struct TrajectoryView {
    std::optional<MockExamTrajectory> trajectory;
    QString filterId;
    QString filterLabel;
    bool loading = false;        // the first bundle
    bool filterLoading = false;  // a reload for a new filter
};
// The filter chip comes first; `pickFilter` opens the sheet, `clearFilter` goes back to all.
QWidget* trajectory(const TrajectoryView& view, std::function<void()> pickFilter, std::function<void()> clearFilter, QWidget* parent);
// The first five weak topics; "Practice weak topics" under them runs `practise`.
QWidget* weakTopics(const QList<MockExamWeakTopic>& topics, bool loading, std::function<void()> practise, QWidget* parent);
// "Drill a weak topic": the first five topics; a tagged one closes the sheet with its index, an
// untagged one says it is not tagged yet and does nothing.
QWidget* weakTopicSheet(const QList<MockExamWeakTopic>& topics);

}  // namespace mock_home_card_bodies
