#pragma once
// The MCQ review queue and its study aids: the screens behind the drawer's "Review Queue",
// "Study Plan", "Performance Trends" and "Reading Preferences", the app-wide reading preferences
// and review-queue enrolment, and the aids the solution screens embed (made by the functions
// below, so a host includes no view of this module).
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "app/modules/review_queue/store/bookmark_meta.h"
#include "app/modules/review_queue/store/reading_prefs.h"
#include "app/modules/review_queue/store/solution_action_rules.h"
#include "app/modules/review_queue/store/sticky_note.h"
#include "app/modules/review_queue/store/review_queue_enrolment.h"

class QWidget;

namespace review_queue {

inline QString reviewQueueRoute() { return QStringLiteral("reviewQueueV3"); }
inline QString studyPlanRoute() { return QStringLiteral("studyPlan"); }
inline QString performanceTrendsRoute() { return QStringLiteral("performanceTrends"); }
inline QString readingSettingsRoute() { return QStringLiteral("readingSettings"); }
inline QString scheduledSessionsRoute() { return QStringLiteral("scheduledSessions"); }
// The daily review home (no arguments).
inline QString dailyReviewRoute() { return QStringLiteral("dailyreview"); }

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

// What a host hands the confidence rater of one question.
struct ConfidenceRaterInputs {
    // The answer record rated: `answerId` when the host has it, else looked up from the attempt
    // and the question when the rating is sent (no rating without one).
    QString answerId;
    QString userExamId;
    QString questionId;
    QDateTime startTime;  // the time spent is measured from here
    int confidence = 50;  // where the slider starts (the host keeps the last value)
    std::function<void(int)> onConfidenceChanged;
    std::function<void()> onReveal;  // once the rating was sent (or failed)
};
// The confidence rater before the answer: the slider and "Reveal answer" (or the plain button
// when the prompt is off).
QWidget* createConfidenceRater(ConfidenceRaterInputs inputs, QWidget* parent);

// The action bar under one solved question; `onNotes` and `onHighlight` may be empty (no button).
QWidget* createSolutionActionBar(solution_action_rules::BarInputs inputs, std::function<void()> onNotes, std::function<void()> onHighlight,
                                 QWidget* parent);
// The sticky notes of one question; the host stores what the panel saves and deletes. Done when
// the panel closes.
QCoro::Task<void> showStickyNotes(QWidget* context, QList<sticky_note::StickyNote> notes,
                                  std::function<QCoro::Task<void>(QString)> onDelete,
                                  std::function<QCoro::Task<void>(sticky_note::StickyNote)> onSave);
// The bookmark categories sheet of a question just bookmarked: what was saved, or none.
QCoro::Task<std::optional<BookmarkMeta>> showBookmarkCategories(QWidget* context, QString questionId);
// Forgets the local category of a question that is no longer bookmarked.
void forgetBookmarkCategory(const QString& questionId);
// The highlighting mode's floating toolbar.
QWidget* createHighlighterToolbar(std::optional<QString> activeColor, bool eraser, std::function<void(QString)> onColor,
                                  std::function<void()> onEraser, std::function<void()> onClose, QWidget* parent);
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
