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
class KitText;

// The Lite mode's main screen ("Vidir Lite"): exam countdown and phase, streak, readiness and
// today's tasks, with the setup wizard when the server has no setup yet; the week in review and
// the log sheets open from here. Each load is numbered
// and only the newest reply is shown.
class BrainLiteTodayScreen : public CoachScreen {
    Q_OBJECT
public:
    explicit BrainLiteTodayScreen(BrainService* service = nullptr, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<BrainLiteToday>& today() const { return today_; }
    QCoro::Task<void> load();
    void openWizard();
    void markDone(const BrainLiteTask& task);
    void openWeekly();
    void logStudy();

    // Counts the loads begun, so a test can tell that a closed sheet reloaded the screen.
    int loadsStarted() const { return loads_; }

protected:
    void firstShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* examHeader();
    QWidget* readinessCard(const BrainLiteReadiness& r);
    QWidget* taskCard(const BrainLiteTask& task);
    QCoro::Task<void> runWizard();
    QCoro::Task<void> runMarkDone(BrainLiteTask task);
    QCoro::Task<void> runTimer(BrainLiteTask task);
    QCoro::Task<void> showTaskMenu(BrainLiteTask task);
    QCoro::Task<void> runLogStudy();
    QCoro::Task<void> runQuickLog(BrainLiteTask task);
    QCoro::Task<void> runScoreLog(BrainLiteTask task);
    void placeLogButton();

    QPointer<BrainService> service_;
    QStackedWidget* stack_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* logButton_ = nullptr;
    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<BrainLiteToday> today_;
    int loads_ = 0;
    bool wizardOpen_ = false;
};
