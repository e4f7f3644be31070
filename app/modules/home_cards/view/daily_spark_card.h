#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/services/community/daily_streak_service.h"

class KitText;

// The quote of the day from the daily-streak snapshot, or a built-in one when the server sends
// none; hidden until the first answer. It asks again whenever the app comes back to the
// foreground.
class DailySparkCard : public QWidget {
    Q_OBJECT
public:
    explicit DailySparkCard(DailyStreakService* service, QWidget* parent = nullptr);

    // The quote shown: the server's when its text is not empty, else the built-in one.
    DailyQuote shownQuote() const;
    bool loaded() const { return loaded_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> refresh();
    void rebuild();

    QPointer<DailyStreakService> service_;
    std::optional<DailyQuote> quote_;
    bool loaded_ = false, started_ = false;
    KitText* text_ = nullptr;
    KitText* author_ = nullptr;
};
