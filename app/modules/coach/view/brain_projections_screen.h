#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/coach/view/coach_screen.h"
#include "app/services/coach/brain_planner_models.h"

class BrainService;
class QStackedWidget;
class QVBoxLayout;
class QSlider;
class KitText;

// The coach's projection of the student's mastery per topic against a target the student moves:
// the runway summary, the target slider and one card per topic. Each load is numbered and only
// the newest one's reply is shown, so the list always belongs to the target on the slider.
class BrainProjectionsScreen : public CoachScreen {
    Q_OBJECT
public:
    explicit BrainProjectionsScreen(BrainService* service = nullptr, QWidget* parent = nullptr);

    double target() const { return target_; }
    bool loading() const { return loading_; }
    const std::optional<ProjectionsSnapshot>& snapshot() const { return snapshot_; }
    // Sets the slider's target and reloads (what releasing the slider does).
    void chooseTarget(double target);

protected:
    void firstShown() override;

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget* summary();
    QWidget* targetSlider();
    QWidget* projectionRow(const TopicProjection& t);

    QPointer<BrainService> service_;
    QStackedWidget* stack_ = nullptr;
    QWidget* spinner_ = nullptr;
    KitText* empty_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    bool loading_ = true;
    std::optional<ProjectionsSnapshot> snapshot_;
    double target_ = 0.90;
    int loads_ = 0;
};
