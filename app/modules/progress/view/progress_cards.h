#pragma once
// The cards of the progress dashboard's column, built from the sections the store has loaded.
// Each builder returns a new card; the cards keep no state of their own except the topic
// mastery card's "show all" and the share card's busy flag, which live on their widgets.
#include <QWidget>
#include <functional>

#include "app/modules/progress/store/progress_math.h"
#include "app/modules/progress/store/progress_store.h"
#include "app/services/progress/progress_records.h"

class QVBoxLayout;

namespace progress {
class InsightViews;
}

namespace progress_cards {

// 46.105: the readiness hero, the AI weekly summary, "What helps you most", the action plan.
QWidget* heroReadiness(double readiness, int accuracy, int coverage, int streak, int questions,
                       const progress_records::PeerSnapshot& peers, QWidget* parent);
QWidget* weeklySummary(const progress_records::WeeklySummary& summary, bool regenerating, std::function<void()> onRegenerate,
                       QWidget* parent);
QWidget* whatHelps(const progress_records::WhatHelpsResult& result, progress::InsightViews* insights, QWidget* parent);
// `openLink` gets a step's link (non-empty and valid).
QWidget* actionPlan(const progress_records::ActionPlan& plan, std::function<void(const QUrl&)> openLink, QWidget* parent);

// 46.106: activity, the weekly chart and the four content cards; the loading skeleton and the
// error view.
QWidget* studyActivity(const progress_records::ActivitySummary& activity, QWidget* parent);
QWidget* weeklyChart(const progress_records::ActivitySummary& activity, int fallbackStreak, QWidget* parent);
QWidget* mcqBank(const progress_math::Counters& c, int accuracy, QWidget* parent);
QWidget* mockExams(const progress_math::Counters& c, int mocksAttempted, const progress_records::MockTrajectory& trajectory,
                   QWidget* parent);
QWidget* notes(const progress_math::Counters& c, const progress_records::NotesCorrelation& correlation, QWidget* parent);
QWidget* videos(const progress_math::Counters& c, QWidget* parent);
QWidget* skeleton(QWidget* parent);
QWidget* errorState(const QString& message, std::function<void()> onRetry, QWidget* parent);

// The sparkline of the mock trajectory: the points for a w × h canvas (lowest value 4 above
// the bottom, highest 4 below the top; one value sits at the left edge).
QList<QPointF> sparklinePoints(const QList<double>& values, double w, double h);

}  // namespace progress_cards

// 46.107: topic mastery. Keeps its "show all" across new summaries.
class ProgressTopicMasteryCard : public QWidget {
    Q_OBJECT
public:
    explicit ProgressTopicMasteryCard(progress::InsightViews* insights, QWidget* parent = nullptr);
    // The summary and how it stands (failed: the server did not send it; stale: the last good one).
    void setSummary(const progress_records::TopicMasterySummary& summary, ProgressStore::Health health = ProgressStore::Health::fresh);
    bool expanded() const { return expanded_; }
    // Flips "show all" (the toggle button).
    void toggle();
    // Makes the card again in the current theme's tones.
    void restyle() { rebuild(); }

private:
    void rebuild();
    progress::InsightViews* insights_;
    progress_records::TopicMasterySummary summary_;
    bool expanded_ = false;
    bool built_ = false;
    ProgressStore::Health health_ = ProgressStore::Health::fresh;
    QVBoxLayout* column_;
};
