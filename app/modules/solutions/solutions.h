#pragma once
// Solution review: the one header other modules include. A host that reviews a finished attempt
// turns its rows into RawQuestion records and builds the bundle the review screens read:
//
//   SolutionReviewBundle bundle = BundleBuilder::build(examId, title, SolutionExamType::mock, raws, userExamId);
#include "app/modules/solutions/store/bundle_builder.h"
#include "app/modules/solutions/store/explanation_pref.h"
#include "app/modules/solutions/store/explanation_sections.h"
#include "app/modules/solutions/store/solution_filters.h"
#include "app/modules/solutions/store/solution_review_bundle.h"
#include "app/modules/solutions/store/topic_grouping.h"

#include <QCoroTask>
#include <QString>
#include <functional>

class QWidget;

namespace solutions {

// The shared solution screen showing `bundle` from `initialIndex`; `onBack` runs when the student
// leaves it (made by a function, so a host includes no view of this module).
QWidget* createSolutionScreen(SolutionReviewBundle bundle, int initialIndex, std::function<void()> onBack, QWidget* parent = nullptr);

// The solution cards of one question in one column, for a player of another module (the error
// book's Quiz Me): AI insights, behaviour, concept progress, `between` (the host's own rows, may
// be null), the explanation with its full/concise switch (reported through `onModeChanged`) and
// the related content (when the question has an id), all keeping annotations in `collection`.
struct SolutionPanelOptions {
    QString collection;
    ExplanationMode mode = ExplanationMode::original;
    std::function<void(ExplanationMode)> onModeChanged;
    double fontScale = 1.0;
    QWidget* between = nullptr;
};
QWidget* createSolutionPanel(const SolutionQuestion& question, SolutionPanelOptions options, QWidget* parent = nullptr);

// The question tools sheet for a screen of another module (the attempt screen's More sheet): an
// entry is listed only when its action is given; the chosen one runs after the sheet closed.
struct QuestionToolActions {
    std::function<void()> onBookmark, onErrorBook, onAskFaculty, onReport, onStickyNotes, onManageHighlights, onListen, onDiscuss, onCopy, onShare;
};
QCoro::Task<void> showQuestionTools(QWidget* context, SolutionQuestion question, QuestionToolActions actions);
// The study coach's answer about a phrase the student selected in a question's text (the
// highlighter's ask and define), in a sheet over `context`: a highlighted text's lookup.
void openTextLookup(QWidget* context, QString title, QString prompt, QString excerpt);
// The ask-faculty sheet for the question (display id, id and the stem as plain text).
QCoro::Task<void> askFaculty(QWidget* context, SolutionQuestion question);
// The report form for the question; the student is thanked once the server took the report.
QCoro::Task<void> reportQuestion(QWidget* context, QString questionId, QString attemptId);
// "Report an issue" with its seven reasons (the attempt screen's and the error book's): either id
// may be empty; `questionSource` says where the question was met ("Question", or the error
// book's source kind); the service's answer is shown on `context` when the sheet closes.
QCoro::Task<void> reportIssue(QWidget* context, QString mcqDisplayId, QString questionId,
                              QString questionSource = QStringLiteral("Question"), QString userExamId = {});

}  // namespace solutions
