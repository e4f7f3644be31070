#pragma once
// The MCQ review queue and its study aids: the screens behind the drawer's "Review Queue",
// "Study Plan", "Performance Trends" and "Reading Preferences", the app-wide reading preferences
// and review-queue enrolment, and the aids the solution screens embed (made by the functions
// below, so a host includes no view of this module).
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <functional>

#include "app/modules/review_queue/store/reading_prefs.h"
#include "app/modules/review_queue/store/review_queue_enrolment.h"

class QWidget;

namespace review_queue {

inline QString reviewQueueRoute() { return QStringLiteral("reviewQueueV3"); }
inline QString studyPlanRoute() { return QStringLiteral("studyPlan"); }
inline QString performanceTrendsRoute() { return QStringLiteral("performanceTrends"); }
inline QString readingSettingsRoute() { return QStringLiteral("readingSettings"); }

// How a swipe wrapper moves its host between questions.
struct SwipeNavigation {
    std::function<void()> onPrevious;
    std::function<void()> onNext;
    bool revealed = false;  // the current question's answer is shown
    bool canGoPrevious = false;
    bool canGoNext = false;
};
// `content` (the question's scrolling view) under fling and arrow-key navigation, with the
// auto-advance countdown of the reading preferences once `revealed`.
QWidget* wrapWithSwipeNavigation(QWidget* content, SwipeNavigation navigation, QWidget* parent);

// The confidence rater before the answer: the slider and "Reveal answer" (or the plain button
// when the prompt is off); `onReveal` runs once the rating was sent (or failed).
QWidget* createConfidenceRater(QString answerId, QDateTime startTime, std::function<void()> onReveal, QWidget* parent);
// The cohort's average time on the question, shown once backed by five answers.
QWidget* createTimeVsAverage(QString questionId, QWidget* parent);

// The end-of-practice summary's inputs.
struct SmartSummary {
    int correct = 0;
    int incorrect = 0;
    int skipped = 0;
    QString userExamId;                  // enrolled in the review queue when not empty
    std::function<void()> onSaveAndExit;  // after the dialog closed
};
QCoro::Task<void> showSmartSummary(QWidget* context, SmartSummary summary);
// The question's discussion sheet; done when it closes.
QCoro::Task<void> showDiscussion(QWidget* context, QString questionId);

}  // namespace review_queue
