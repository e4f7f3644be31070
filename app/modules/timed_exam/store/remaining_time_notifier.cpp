#include "app/modules/timed_exam/store/remaining_time_notifier.h"

QT_IMPL_METATYPE_EXTERN(RemainingTimeHolder)

void RemainingTimeNotifier::setSeconds(qint64 seconds) {
    if (seconds_ == seconds) return;
    seconds_ = seconds;
    if (!released_) emit changed(seconds_);
}

void RemainingTimeNotifier::release() {
    released_ = true;
    // The exit dialog silences the holder the same way; either path may come first.
    blockSignals(true);
}
