#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/mock_catalogue/store/schedule_card_state.h"

class CustomButton;
class KitIconView;
class KitText;
class QHBoxLayout;
class QVBoxLayout;
class MockScheduleService;

// One scheduled mock as a card: status badge, a countdown that ticks every second, the meta
// line, registration or the start and result actions, and the results panel. The host owns the
// record and says what each action does; an action the host leaves out does nothing.
class MockScheduleCard : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void(const MockScheduleData&)>;
    struct Actions {
        Action onStart;
        Action onViewResults;
        Action onOpenSolutions;
        Action onOpenDiscussions;
        Action onOpenLeaderboard;
    };

    // `service` null: the app's schedule service, found from the card's scope when it registers.
    MockScheduleCard(MockScheduleData schedule, Actions actions, MockScheduleService* service = nullptr, QWidget* parent = nullptr);

    // A newer record from the host; a registration made on the card still counts.
    void setSchedule(const MockScheduleData& schedule);
    const MockScheduleData& schedule() const { return schedule_; }
    const ScheduleCardState& state() const { return state_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tick();
    void refresh();
    void rebuildActions();
    void rebuildResults();
    void registerHere();
    void call(const Action& action);

    MockScheduleData schedule_;
    Actions actions_;
    MockScheduleService* service_;
    ScheduleCardState state_;
    bool registeredHere_;
    bool registering_ = false;
    bool ticking_ = false;
    QString actionsKey_;
    QString resultsKey_;

    KitText* overline_ = nullptr;
    KitText* title_ = nullptr;
    KitText* badge_ = nullptr;
    QWidget* badgeBox_ = nullptr;
    KitIconView* timingIcon_ = nullptr;
    KitText* headline_ = nullptr;
    KitText* subline_ = nullptr;
    KitText* meta_ = nullptr;
    QWidget* actionArea_ = nullptr;
    QWidget* results_ = nullptr;
};
