/*
 * Fills one topic's figures from JSON, with a fallback for each: an empty topic, zero counts and
 * 0.0, so callers need no presence checks.
 */
#include "app/models/topic_strength.h"

#include "app/models/json_kit_ext.h"

using json_kit::valueAt;

TopicStrength TopicStrength::fromJson(const Json& json) {
    TopicStrength m;
    m.topic = json_kit::textOr(valueAt(json, "topic"), QString());
    m.attempted = json_kit::lenientIntOr(valueAt(json, "attempted"), 0);
    m.correct = json_kit::lenientIntOr(valueAt(json, "correct"), 0);
    m.accuracyPct = json_kit::realIfNumber(valueAt(json, "accuracy_pct"), 0.0);
    return m;
}
