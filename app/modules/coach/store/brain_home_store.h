#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QHash>
#include <QSet>
#include <array>
#include <memory>
#include <optional>

#include "app/services/coach/brain_service.h"

class Preferences;

// The coach home's state: seven sections loaded in parallel, each with its own time-out, the
// plan settings the smart planner stored, the row state of today's tasks and the ask box.
// A result is applied as it arrives, but never over a newer one: each refresh is numbered, a
// section keeps the number of the refresh its value came from, and only the newest refresh
// clears a section's loading flag.
class BrainHomeStore : public QObject {
    Q_OBJECT
public:
    enum Section { readinessSection, briefingSection, nudgesSection, decisionsSection, dailyPlanSection, weeklyPlanSection, examPlanSection, sectionCount };
    static constexpr qint64 kShortTimeoutMs = 12'000;
    static constexpr qint64 kPlanTimeoutMs = 18'000;
    static constexpr qint64 kFlashMs = 220;
    static constexpr int kHistoryMax = 8;

    struct AskEntry {
        QString question;
        AskBrainResult answer;
    };

    // `service` and `preferences` are not owned; null preferences are the app's.
    explicit BrainHomeStore(BrainService* service, Preferences* preferences = nullptr, QObject* parent = nullptr);

    // ---- sections
    const std::optional<ReadinessSnapshot>& readiness() const { return readiness_; }
    const std::optional<DailyBriefing>& briefing() const { return briefing_; }
    const QList<SmartNudge>& nudges() const { return nudges_; }
    const QList<BrainDecision>& decisions() const { return decisions_; }
    const std::optional<DailyPlan>& dailyPlan() const { return dailyPlan_; }
    const std::optional<WeeklyPlanRaw>& weeklyPlan() const { return weeklyPlan_; }
    const std::optional<ExamPlanRaw>& examPlan() const { return examPlan_; }
    bool loading(Section s) const { return loading_[s]; }
    // Loading shown for the section: its flag is set and it has nothing to show yet.
    bool sectionLoading(Section s) const;
    bool hasAnyData() const;
    bool stillLoadingAll() const;

    // Reloads all seven sections; completes when every one has settled (within 18 s).
    QCoro::Task<void> refresh();
    // Starts a refresh without waiting for it.
    void startRefresh();
    // How many refreshes were started since the screen opened.
    int refreshesStarted() const { return refreshes_; }

    // ---- plan settings ("brain_planner.*" preferences)
    qint64 hoursPerDay() const { return hours_; }
    qint64 mcqsPerDay() const { return mcqs_; }
    qint64 totalMocks() const { return mocks_; }
    std::optional<QDateTime> examDate() const { return examDate_; }
    void loadPlanSettings();

    // ---- today's tasks
    bool isDone(qint64 order) const { return completed_.contains(order); }
    bool isFlashing(qint64 order) const { return flashing_.contains(order); }
    bool isExpanded(qint64 order) const { return expanded_.contains(order); }
    // A completion call for this row is waiting (taps still toggle the row at once).
    bool isSaving(qint64 order) const { return saving_.value(order) > 0; }
    void toggleExpanded(qint64 order);
    // Ticks or unticks a row; ticking a task with a server id tells the server and takes the tick
    // back when it refuses (`failed` is then emitted).
    QCoro::Task<void> toggleTaskCompletion(DailyTask task);
    // A task finished elsewhere: ticks and flashes its row.
    void flashTaskByServerId(const QString& taskId);
    // "in_progress", "deferred" (for 24 hours from now) or "skipped"; reloads on success.
    QCoro::Task<bool> setTaskStatus(DailyTask task, QString status);

    // ---- ask box
    bool asking() const { return asking_; }
    const std::optional<AskBrainResult>& lastAnswer() const { return lastAnswer_; }
    const QList<AskEntry>& history() const { return history_; }
    // Sends `question` (trimmed); ignored when empty or while another question waits.
    QCoro::Task<bool> ask(QString question);
    void clearHistory();
    QStringList suggestions() const;

    // ---- mode
    const BrainMode& mode() const { return mode_; }
    QCoro::Task<void> refreshMode();

    BrainService* service() const { return service_; }

signals:
    // Something shown changed (one rebuild).
    void changed();
    // A save the student asked for failed ("Could not save. Try again.").
    void failed(const QString& message);
    // The coach mode said "standalone".
    void standaloneMode();

public:
    struct Run;

private:
    template <typename T, typename Apply>
    void startLoader(std::shared_ptr<Run> run, Section section, const char* name, qint64 timeoutMs, QCoro::Task<std::optional<T>> (BrainService::*loader)(), Apply apply);
    // Applies a settled result of refresh `number`; false when a newer value is already shown.
    bool accept(Section section, int number);
    void settle(const std::shared_ptr<Run>& run);
    void scheduleUnflash(qint64 order);

    QPointer<BrainService> service_;
    Preferences* preferences_;
    std::optional<ReadinessSnapshot> readiness_;
    std::optional<DailyBriefing> briefing_;
    QList<SmartNudge> nudges_;
    QList<BrainDecision> decisions_;
    std::optional<DailyPlan> dailyPlan_;
    std::optional<WeeklyPlanRaw> weeklyPlan_;
    std::optional<ExamPlanRaw> examPlan_;
    std::array<bool, sectionCount> loading_{};
    std::array<int, sectionCount> shownFrom_{};  // the refresh number each section's value came from
    int refreshes_ = 0;

    qint64 hours_ = 3, mcqs_ = 30, mocks_ = 12;
    std::optional<QDateTime> examDate_;

    QSet<qint64> completed_, flashing_, expanded_;
    QHash<qint64, int> saving_;  // completion calls waiting, by row

    bool asking_ = false;
    std::optional<AskBrainResult> lastAnswer_;
    QList<AskEntry> history_;

    BrainMode mode_{QStringLiteral("integrated"), QStringLiteral("initial")};
};
