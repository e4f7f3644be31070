#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/modules/attempt_engine/attempt_engine.h"

class QVBoxLayout;

// The daily review home ("dailyreview"): today's deck of at most 20 questions composed from the
// three local pools, the pool sizes, the streak and the session count, how it works, and the
// start of a session. Everything it shows is read from the device; it writes nothing itself.
class DailyReviewScreen : public QWidget {
    Q_OBJECT
public:
    // `service`: the daily review's store (the app's when null); `launchChallenge` opens the
    // speed challenge's set-up for a source kind and title (none: the tutor says it is not there yet).
    explicit DailyReviewScreen(DailyReviewService* service = nullptr,
                               std::function<void(QWidget*, QString, QString)> launchChallenge = {}, QWidget* parent = nullptr);
    ~DailyReviewScreen() override;

    bool loading() const { return loading_; }
    int streakDays() const { return streak_; }
    int totalSessions() const { return sessions_; }
    bool completedToday() const { return completedToday_; }
    const PoolSizes& poolSizes() const { return pools_; }
    const QList<ReviewQuestion>& deck() const { return deck_; }

    // Reloads the five values and redraws.
    void refresh();
    void startSession();

signals:
    void refreshed();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A theme or font change after the first load reloads the figures too.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DailyReviewService* service();
    void redraw();
    int contentCap() const;
    QWidget* heroCard(QWidget* parent);
    QWidget* poolCard(QWidget* parent);
    QWidget* statRow(QWidget* parent);
    QWidget* howItWorks(QWidget* parent);
    static QCoro::Task<void> sessionTask(QPointer<DailyReviewScreen> self);

    DailyReviewService* service_;
    std::unique_ptr<DailyReviewService> own_;
    std::function<void(QWidget*, QString, QString)> launchChallenge_;
    bool loading_ = true;
    bool started_ = false;
    int streak_ = 0;
    int sessions_ = 0;
    bool completedToday_ = false;
    PoolSizes pools_;
    QList<ReviewQuestion> deck_;
    QVBoxLayout* root_;
    QPointer<QWidget> body_;
};
