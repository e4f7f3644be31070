#pragma once
#include <QString>

#include "app/services/coach/brain_planner_models.h"

// The score projections screen's texts and tones.
namespace projections_format {

// A fraction as a percentage rounded half away from zero (0.875 → "88%").
QString pct(double fraction);
QString headline(const ProjectionsSnapshot& s);
QString caption(const ProjectionsSnapshot& s);
enum class Tone { accent, danger, neutral };
Tone summaryTone(const ProjectionsSnapshot& s);
enum class Mastery { strong, middling, weak };
Mastery pKnownTone(double pKnown);
bool isBottleneck(const ProjectionsSnapshot& s, const TopicProjection& t);

}  // namespace projections_format
