#pragma once
// Where the dashboard's ten loads come from: the home store's progress details and the nine
// insight sections, plus the weekly summary's regeneration. Production takes the services of
// app/services/progress; tests give their own.
#include <QCoroTask>
#include <functional>

#include "app/services/platform/platform_http.h"
#include "app/services/progress/progress_records.h"

struct ProgressSources {
    template <typename R>
    using Load = std::function<QCoro::Task<R>()>;

    // The progress details: completes when the home store has them (or handled its own failure);
    // throws only on a failure outside its own handling.
    Load<void> details;
    Load<progress_records::UserStats> stats;
    Load<progress_records::ActivitySummary> activity;
    Load<progress_records::WeeklySummary> weeklySummary;
    Load<progress_records::MockTrajectory> mockTrajectory;
    Load<progress_records::TopicMasterySummary> topicMastery;
    Load<progress_records::PeerSnapshot> peers;
    Load<progress_records::NotesCorrelation> correlation;
    Load<progress_records::ActionPlan> actionPlan;
    Load<progress_records::WhatHelpsResult> whatHelps;
    Load<progress_records::WeeklySummary> refreshWeeklySummary;

    // The sections from the platform's services over `http`, and `details` as given.
    static ProgressSources fromServices(PlatformHttp http, Load<void> details);
};
