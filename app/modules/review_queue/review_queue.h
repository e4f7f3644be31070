#pragma once
// The MCQ review queue and its study aids: the screens behind the drawer's "Review Queue",
// "Study Plan", "Performance Trends" and "Reading Preferences", the app-wide reading preferences
// and review-queue enrolment, and the aids the solution screens embed.
#include <QString>

#include "app/modules/review_queue/store/reading_prefs.h"
#include "app/modules/review_queue/store/review_queue_enrolment.h"

namespace review_queue {

inline QString reviewQueueRoute() { return QStringLiteral("reviewQueueV3"); }
inline QString studyPlanRoute() { return QStringLiteral("studyPlan"); }
inline QString performanceTrendsRoute() { return QStringLiteral("performanceTrends"); }
inline QString readingSettingsRoute() { return QStringLiteral("readingSettings"); }

}  // namespace review_queue
