#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/coach/view/coach_screen.h"
#include "app/services/coach/brain_lite_models.h"

class BrainService;
class QStackedWidget;
class QVBoxLayout;

// The Lite mode's week in review ("This Week"): what was logged, the coach's summary, the topics
// that took the most time, the mix of activities and next week's suggestions. Pull to refresh.
class BrainLiteWeeklyScreen : public CoachScreen {
    Q_OBJECT
public:
    static inline const QString kLoadFailed = QStringLiteral("Could not load summary");

    explicit BrainLiteWeeklyScreen(BrainService* service = nullptr, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<BrainLiteWeekly>& weekly() const { return weekly_; }
    QCoro::Task<void> load();

protected:
    void firstShown() override;

private:
    void rebuild();
    QWidget* statsGrid(const BrainLiteWeeklyStats& stats);
    QWidget* coachCard(const BrainLiteWeekly& w);
    QWidget* topicsCard(const QList<BrainLiteWeeklyTopic>& topics);
    QWidget* mixCard(const QHash<QString, qint64>& mix);
    QWidget* focusCard(const QStringList& focus);

    QPointer<BrainService> service_;
    QStackedWidget* stack_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<BrainLiteWeekly> weekly_;
};
