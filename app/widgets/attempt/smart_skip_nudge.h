#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/widgets/attempt/skip_nudge_rules.h"

class AttemptFeed;
class KitText;

// Offers, once per question, to mark an unanswered question that has held the student 75
// seconds or more for review and move on. Reads the running attempt at every tick; "Skip" runs
// the host's skip action, "Keep trying" only hides the nudge. Takes no space while hidden.
class APP_EXPORT SmartSkipNudge : public QWidget {
    Q_OBJECT
public:
    SmartSkipNudge(AttemptFeed* feed, std::function<void()> onSkip, int thresholdSeconds = 75, QWidget* parent = nullptr);

    const SkipNudgeState& state() const { return state_; }
    QString messageText() const { return state_.message(); }
    // One check now (the view also checks at every tick while shown and once after showing).
    void check();
    // The buttons: `fromSkip` runs the skip action after hiding.
    void dismiss(bool fromSkip = false);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    QPointer<AttemptFeed> feed_;
    std::function<void()> onSkip_;
    int threshold_;
    SkipNudgeState state_;
    QWidget* card_;
    KitText* message_;
};
