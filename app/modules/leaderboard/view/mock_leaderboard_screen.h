#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/services/mock/mock_schedule.h"
#include "app/services/mock/mock_schedule_service.h"

class QVBoxLayout;
class QTimer;
class KitText;

// The leaderboard of one scheduled mock: before the ranks are declared, when they will be; after,
// the cohort numbers, a podium of the first three, the student's own rank and the other rows.
// Entries carry no names. The data is kept only while the screen is open.
class MockLeaderboardScreen : public QWidget {
    Q_OBJECT
public:
    MockLeaderboardScreen(MockScheduleData schedule, MockScheduleService service = MockScheduleService(), QWidget* parent = nullptr);

    // Loads the leaderboard again (pull to refresh); completes when it has arrived or failed.
    QCoro::Task<void> load();
    bool loading() const { return loading_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void tick();
    QWidget* statsStrip(const MockLeaderboardData& data, QWidget* parent);
    QWidget* podium(const MockLeaderboardData& data, QWidget* parent);
    QWidget* myRankCard(qint64 rank, QWidget* parent);
    QWidget* row(const MockLeaderboardRow& entry, bool own, QWidget* parent);
    QWidget* notReady(QWidget* parent);
    QWidget* message(const QString& text, QWidget* parent);

    MockScheduleData schedule_;
    MockScheduleService service_;
    std::optional<MockLeaderboardData> data_;
    bool loading_ = true;
    std::optional<QString> error_;
    bool started_ = false;
    quint64 loadRun_ = 0;
    QTimer* ticker_ = nullptr;
    KitText* countdown_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
