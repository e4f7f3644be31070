#pragma once
#include "app/core/app_export.h"
#include <QSet>
#include <QString>
#include <optional>

#include "app/widgets/attempt/attempt_feed.h"

// When the skip nudge shows: the question on screen is unanswered, has 75 booked seconds or
// more, and its nudge was not answered before in this view's life.
struct APP_EXPORT SkipNudgeState {
    QSet<QString> dismissed;   // "section:question" keys
    QString shownKey;          // empty while hidden
    int shownSeconds = 0;

    bool isShown() const { return !shownKey.isEmpty(); }
    // One check (every tick and after the first frame); returns whether anything changed.
    bool check(const std::optional<AttemptView>& attempt, int thresholdSeconds = 75);
    // "Skip" or "Keep trying": the shown question is not nudged again; the nudge hides.
    void dismiss();
    // "You've spent 01:15 here."
    QString message() const;
};
