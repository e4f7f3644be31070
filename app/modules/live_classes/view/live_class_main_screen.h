#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class MeetingStore;
class QStackedWidget;
class QTimer;
class Preferences;
class PillTab;

// The live classes: Live, Upcoming and Recordings tabs. While it is open and the program is
// active it polls the live list every minute; once after opening it hands on a pending class
// link left by a tapped reminder by opening that class's detail.
class LiveClassMainScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPollMs = 60000;
    static constexpr qint64 kPendingFreshMs = 600000;
    static constexpr const char* kPendingIdKey = "pending_live_class_id";
    static constexpr const char* kPendingAtKey = "pending_live_class_at";

    explicit LiveClassMainScreen(Preferences* preferences = nullptr, QWidget* parent = nullptr);

    int currentTab() const;
    void selectTab(int index);
    bool tickerRunning() const;
    PillTab* tabButton(int index) const { return tabs_[index]; }
    // What the application state change does (the tests drive it; Qt sends it otherwise).
    void applicationStateChanged(Qt::ApplicationState state) { onApplicationState(state); }

    // Hands on a pending class link: the class id to open, or nothing when there is none or
    // it is older than ten minutes. Both keys are removed whenever an id was found.
    static std::optional<QString> takePendingLink(Preferences& preferences, qint64 nowMs);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startLiveTicker();
    void refreshAll();
    // Both class lists reloaded together; done when both are (the Recordings tab's refresh).
    QCoro::Task<void> refreshBoth();
    QCoro::Task<void> fetchLive();
    QCoro::Task<void> fetchUpcoming();
    void updateBadges();
    void onApplicationState(Qt::ApplicationState state);
    QCoro::Task<void> consumeNotificationDeepLink();

    Preferences* preferences_;
    QPointer<MeetingStore> store_;
    QStackedWidget* pages_ = nullptr;
    PillTab* tabs_[3] = {nullptr, nullptr, nullptr};
    QTimer* ticker_ = nullptr;
    bool opened_ = false;
};
