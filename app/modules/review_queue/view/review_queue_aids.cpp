/*
 * Builds the helper widgets of the review pages and opens their sheets and dialogs, handing back
 * plain QWidget pointers or coroutine tasks, so that callers need none of the concrete view
 * classes. The create functions pass the caller's parent on to the new widget, and the show
 * functions end when the task of the panel they opened ends. No state is kept here between calls.
 * The one piece of logic of its own is the lookup of an answer id for the confidence rater when
 * the caller has none.
 */
#include "app/modules/review_queue/review_queue.h"

#include "app/api_service/api_service.h"
#include "app/models/user_exam_answer.h"
#include "app/modules/review_queue/view/bookmark_categories_sheet.h"
#include "app/modules/review_queue/view/highlighter_toolbar.h"
#include "app/modules/review_queue/view/solution_action_bar.h"
#include "app/modules/review_queue/view/sticky_notes_panel.h"
#include "app/services/storage/preferences.h"
#include "app/modules/review_queue/view/confidence_rater.h"
#include "app/modules/review_queue/view/discussion_sheet.h"
#include "app/modules/review_queue/view/smart_summary_dialog.h"
#include "app/modules/review_queue/view/swipe_navigation_wrapper.h"
#include "app/modules/review_queue/view/time_vs_average.h"

namespace review_queue {

QWidget* wrapWithSwipeNavigation(QWidget* content, SwipeNavigation navigation, QWidget* parent) {
    return new SwipeNavigationWrapper(content, std::move(navigation), nullptr, parent);
}

namespace {
// The id of the student's answer record to a question of an attempt ("" when it has none or the
// lookup failed: the rating is then not sent, the answer still revealed).
QCoro::Task<QString> reviewAidsAnswerId(QString userExamId, QString questionId) {
    // Both ids are taken by value because the coroutine still needs them after it has suspended.
    // With either one missing there is nothing to look up, so no request is made.
    if (userExamId.isEmpty() || questionId.isEmpty()) co_return QString();
    try {
        auto found = ApiService().getAnsByQuestion(userExamId, questionId);
        const UserExamAnswer answer = co_await std::move(found);
        // A record that names no question is accepted, one that names another is dropped: asked
        // for q7, a record for q9 gives an empty id, so its answer is not rated in place of this
        // one.
        if (answer.questionId.value_or(questionId) != questionId) co_return QString();
        co_return answer.sId.value_or(QString());
    } catch (const std::exception&) {
        co_return QString();
    }
}
}  // namespace

QWidget* createConfidenceRater(ConfidenceRaterInputs inputs, QWidget* parent) {
    auto* rater = new ConfidenceRater(inputs.answerId, inputs.startTime, std::move(inputs.onReveal), inputs.confidence, nullptr, nullptr, parent);
    // The lookup is set just when the caller brought no id. This test reads inputs.answerId after
    // the constructor call, so that field must not be moved from there the way onReveal is.
    if (inputs.answerId.isEmpty())
        rater->setAnswerIdLookup([userExamId = inputs.userExamId, questionId = inputs.questionId] { return reviewAidsAnswerId(userExamId, questionId); });
    // An empty std::function would throw once the signal called it, so it is not connected.
    if (inputs.onConfidenceChanged) QObject::connect(rater, &ConfidenceRater::confidenceChanged, rater, inputs.onConfidenceChanged);
    return rater;
}

QWidget* createSolutionActionBar(solution_action_rules::BarInputs inputs, std::function<void()> onNotes, std::function<void()> onHighlight,
                                 QWidget* parent) {
    return new McqSolutionActionBar(std::move(inputs), {std::move(onNotes), std::move(onHighlight)}, nullptr, ExamAnalyticsApi(), parent);
}

QCoro::Task<void> showStickyNotes(QWidget* context, QList<sticky_note::StickyNote> notes, std::function<QCoro::Task<void>(QString)> onDelete,
                                  std::function<QCoro::Task<void>(sticky_note::StickyNote)> onSave) {
    auto shown = StickyNotesPanel::show(context, std::move(notes), std::move(onDelete), std::move(onSave));
    co_await std::move(shown);
}

QCoro::Task<std::optional<BookmarkMeta>> showBookmarkCategories(QWidget* context, QString questionId) {
    auto shown = BookmarkCategoriesSheet::show(context, std::move(questionId));
    co_return co_await std::move(shown);
}

void forgetBookmarkCategory(const QString& questionId) { BookmarkMeta::remove(Preferences::instance(), questionId); }

QWidget* createHighlighterToolbar(std::optional<QString> activeColor, bool eraser, std::function<void(QString)> onColor,
                                  std::function<void()> onEraser, std::function<void()> onClose, QWidget* parent) {
    // The values are positional. onEraser and onClose have the same type, so swapping them would
    // still compile.
    return new HighlighterToolbar({std::move(activeColor), eraser, std::move(onColor), std::move(onEraser), std::move(onClose)}, parent);
}

QWidget* createTimeVsAverage(QString questionId, QWidget* parent) { return new TimeVsAverage(std::move(questionId), nullptr, parent); }

QCoro::Task<void> showSmartSummary(QWidget* context, SmartSummary summary) {
    auto shown = SmartSummaryDialog::show(context, std::move(summary));
    co_await std::move(shown);
}

QCoro::Task<void> showDiscussion(QWidget* context, QString questionId) {
    auto shown = DiscussionSheet::show(context, std::move(questionId));
    co_await std::move(shown);
}

}  // namespace review_queue
