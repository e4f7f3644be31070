#pragma once
#include "app/core/app_export.h"
// The rank-prediction service's mock analysis: the attempted count it echoes back and its
// what-if scenarios. Only read, never written. Malformed scenario entries are skipped, but a
// wrongly typed number anywhere fails the read.
#include "app/models/json_kit.h"

namespace mock_analysis {

// One what-if scenario: a caption, the score and rank it would give and what it gains.
struct APP_EXPORT WhatIfScenario {
    QString scenario;  // any value's text form; "" when missing
    qint64 newScore = 0;
    qint64 scoreGain = 0;
    QString newRank;             // any value's text form (1234 gives "1234"); "" when missing
    Json rankImprovement = 0;    // integer or real, as sent; the integer 0 when missing

    static WhatIfScenario fromJson(const Json& json);
};

struct APP_EXPORT MockAnalysis {
    qint64 attempted = 0;  // questions attempted, as the service sends it back
    QList<WhatIfScenario> whatIfScenarios;

    static MockAnalysis fromJson(const Json& json);
};

}  // namespace mock_analysis
