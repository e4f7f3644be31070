/*
 * Reads the mock analysis reply into a count and a list of scenarios, checking some fields it does
 * not keep. The outer reader goes through its own fields, then hands the object elements to the
 * scenario reader, whose errors are not caught here and so fail the whole read.
 */
#include "app/models/mock_analysis.h"

namespace mock_analysis {

WhatIfScenario WhatIfScenario::fromJson(const Json& json) {
    json_kit::expectObject(json, "WhatIfScenario");
    WhatIfScenario m;
    m.scenario = json_kit::textForm(json_kit::valueAt(json, "scenario"));
    m.newScore = json_kit::integer(json, "new_score").value_or(0);
    m.scoreGain = json_kit::integer(json, "score_gain").value_or(0);
    m.newRank = json_kit::textForm(json_kit::valueAt(json, "new_rank"));
    m.rankImprovement = json_kit::number(json, "rank_improvement").value_or(Json(0));
    return m;
}

MockAnalysis MockAnalysis::fromJson(const Json& json) {
    json_kit::expectObject(json, "MockAnalysis");
    // The service's other figures are checked for their form but not kept.
    json_kit::map(json, "predicted_ranks");
    const Json& scenarios = json_kit::valueAt(json, "what_if_scenarios");
    // Null passes this check; a text such as "none" or an object throws.
    if (!scenarios.is_null() && !scenarios.is_array())
        throw json_kit::ModelReadError("what_if_scenarios", "array", json_kit::kindName(scenarios));
    json_kit::number(json, "actual_score");
    MockAnalysis m;
    m.attempted = json_kit::integer(json, "attempted").value_or(0);
    json_kit::number(json, "correct");
    json_kit::number(json, "accuracy_percentage");
    for (const Json& element : json_kit::asArray(scenarios)) {
        // ["x", {...}] gives one scenario: the text is dropped and the object is read.
        if (element.is_object()) m.whatIfScenarios.append(WhatIfScenario::fromJson(element));
    }
    return m;
}

}  // namespace mock_analysis
