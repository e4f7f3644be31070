/*
 * Reads one calibration bucket with fallbacks instead of an object check: the counts and accuracy
 * fall back to 0, while avgConfidence stays empty unless a number was sent, keeping "no
 * confidence" apart from 0.
 */
#include "app/models/calibration_bucket.h"

#include "app/models/json_kit_ext.h"

using json_kit::valueAt;

CalibrationBucket CalibrationBucket::fromJson(const Json& json) {
    CalibrationBucket m;
    m.bucket = json_kit::lenientIntOr(valueAt(json, "bucket"), 0);
    m.attempted = json_kit::lenientIntOr(valueAt(json, "attempted"), 0);
    m.correct = json_kit::lenientIntOr(valueAt(json, "correct"), 0);
    const Json& confidence = valueAt(json, "avg_confidence");
    if (confidence.is_number()) m.avgConfidence = confidence.get<double>();
    m.accuracyPct = json_kit::realIfNumber(valueAt(json, "accuracy_pct"), 0.0);
    return m;
}
