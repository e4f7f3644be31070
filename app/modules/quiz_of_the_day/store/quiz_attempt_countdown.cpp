/*
 * Counts a shared holder of seconds down by a one-second ticker, ending either through cancel or
 * through timeUp.
 */
#include "app/modules/quiz_of_the_day/store/quiz_attempt_countdown.h"

QuizAttemptCountdown::QuizAttemptCountdown(qint64 totalSeconds, RemainingTimeHolder holder, QObject* parent)
    : QObject(parent), total_(totalSeconds), holder_(holder ? std::move(holder) : std::make_shared<RemainingTimeNotifier>(totalSeconds)) {}

void QuizAttemptCountdown::start() {
    ticker_.start(1000, [this] { tick(); });
}

void QuizAttemptCountdown::cancel() {
    ticker_.stop();
    holder_->release();
}

// With a total of 600 and a continued holder at 420, the text stands for 180 seconds.
QString QuizAttemptCountdown::usedText() const { return hms_text::format(total_ - holder_->seconds()); }

void QuizAttemptCountdown::tick() {
    // From 1 the value first drops to 0 and is reported; the time-up follows one tick later.
    if (holder_->seconds() < 1) {
        ticker_.stop();
        holder_->release();
        emit timeUp();
        return;
    }
    holder_->setSeconds(holder_->seconds() - 1);
    emit remainingChanged(holder_->seconds());
}
