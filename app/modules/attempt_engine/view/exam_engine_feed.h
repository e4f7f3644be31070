#pragma once
#include "app/core/app_export.h"
#include "app/widgets/attempt/attempt_feed.h"

class ExamEngine;
class ExamState;

// The running timed attempt as the shared attempt views read it (header progress, save
// indicator, skip nudge, section overlay): the engine's state mapped to the views' record, and
// its ticks, saved changes and section changes passed on.
class APP_EXPORT ExamEngineFeed : public AttemptFeed {
    Q_OBJECT
public:
    explicit ExamEngineFeed(ExamEngine& engine, QObject* parent = nullptr);
    std::optional<AttemptView> attempt() const override;

    // The views' record of an attempt.
    static AttemptView viewOf(const ExamState& state);

private:
    ExamEngine& engine_;
};
