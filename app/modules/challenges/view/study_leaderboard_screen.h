#pragma once
#include <QSet>
#include <QWidget>
#include <optional>

#include "app/services/community/leaderboard_service.h"

class QVBoxLayout;

// "Zuviv Aruzu": the study-minutes board of today or this week, over everybody or the students
// followed. The Me card (rank, minutes, streak, breakdown, today's target ring), the top rows
// and those near the student; follow and unfollow, hide and rejoin, and a silent reload every
// 60 s that keeps the board on screen when it fails. Only the newest reply for the toggles
// chosen last is applied.
class StudyLeaderboardScreen : public QWidget {
    Q_OBJECT
public:
    // `service` not owned; null: one of the app's own.
    explicit StudyLeaderboardScreen(LeaderboardService* service = nullptr, QWidget* parent = nullptr);
    static constexpr int kPollMs = 60'000;

    const std::optional<Leaderboard>& board() const { return board_; }
    bool loading() const { return loading_; }
    QString period() const { return period_; }
    QString scope() const { return scope_; }
    int dailyTarget() const { return target_; }
    void setPeriod(const QString& period);
    void setScope(const QString& scope);
    // Loads the board and the followed ids; silent keeps the board while it runs.
    void refresh(bool silent = false);
    // "How this works": the five points of the board.
    void openHowItWorks();
    // The tour over the toggles, the Me card and the board (the stops on screen now).
    void runTourNow();

    static constexpr int kTourOfferDelayMs = 1200;
    static constexpr int kTourVersion = 1;
    static QString tourId() { return QStringLiteral("study_pulse"); }
    // The tour's stops in their order.
    static QStringList tourKeys();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> load(bool silent);
    QCoro::Task<void> toggleOptOut();
    QCoro::Task<void> toggleFollow(LeaderboardEntry entry);
    void openTargetSheet();
    void offerTour();
    void markTour(const QString& key, QWidget* target);
    void poll();
    void rebuild();
    QWidget* meCard(QWidget* parent);
    QWidget* breakdown(const LeaderboardSelf& me, QWidget* parent);
    QWidget* sectionHeader(const QString& icon, const QString& title, const QString& name);
    QWidget* emptyBoard(bool day);
    QWidget* row(const LeaderboardEntry& e, QWidget* parent);
    void snack(const QString& text, qint64 ms = 3000);

    LeaderboardService* service_;
    std::unique_ptr<LeaderboardService> own_;
    QString period_ = QStringLiteral("day");
    QString scope_ = QStringLiteral("all");
    std::optional<Leaderboard> board_;
    QSet<QString> followed_;
    bool loading_ = true;
    bool optOutBusy_ = false;
    bool bannerShown_ = true;
    int target_ = 120;
    quint64 generation_ = 0;
    bool started_ = false;
    QVBoxLayout* body_ = nullptr;
    QWidget* holder_ = nullptr;
    QWidget* bar_ = nullptr;
};
