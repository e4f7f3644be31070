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
#include <QHash>
#include <QStringList>
#include <QMargins>
#include <QString>
#include <functional>
#include <optional>

#include "app/models/json_kit.h"
#include "app/widgets/smart_content/content_env.h"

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

// The AI insights card of a question met outside the solution review (a practice screen, a
// review of another module): the raw enrichment of the host's question record (see
// `enrichmentOf`), the correct and selected keys and the question id; "masterquestion" as the
// source for a mock's questions, else "question". Null when there is nothing to show.
struct AiInsightsPanelInputs {
    std::optional<Json> enrichment;
    QString correctOptionKey;
    std::optional<QString> selectedOptionKey;
    QString questionId;
    QString sourceLabel = QStringLiteral("question");
    QMargins padding{0, 6, 0, 6};
};
QWidget* createAiInsightsPanel(const AiInsightsPanelInputs& inputs, ContentEnv env = {}, QWidget* parent = nullptr);
// The AI insights card of a reviewed question, its highlights kept under `collection`
// ("masterquestion" for a mock's questions, else "question"); null when there is nothing to show.
QWidget* createAiInsightsCard(const SolutionQuestion& question, const QString& collection, ContentEnv env = {}, QWidget* parent = nullptr);
// The options of a reviewed question with the correct and chosen ones marked and the cohort's
// shares, singling out a wrong option chosen by at least `trapThreshold` of the students; and the
// row of result pills under it. The practice attempt screen shows both once a question is answered.
QWidget* createOptionsCard(const SolutionQuestion& question, double trapThreshold, ContentEnv env = {}, QWidget* parent = nullptr);
QWidget* createResultStrip(const SolutionQuestion& question, QWidget* parent = nullptr);
// The explanation card of a question answered outside the solution review, in its original
// version, its notes kept under `collection`.
QWidget* createExplanationCard(const SolutionQuestion& question, const QString& collection, ContentEnv env = {}, double fontScale = 1.0,
                               QWidget* parent = nullptr);
// The enrichment a host's question record carries ("solution_enrichment", else "solutionEnrichment").
std::optional<Json> enrichmentOf(const Json& questionRecord);
// The concise AI explanation with its switch to the long form that `longForm` builds (called
// each time that form is shown); the long form alone when the concise text is blank.
QWidget* createConciseExplanationPanel(QString concise, std::function<QWidget*(QWidget*)> longForm, ContentEnv env = {},
                                       QMargins padding = {0, 4, 0, 4}, QWidget* parent = nullptr);

// The insight cards under a solved question of a practice screen (how others answered, common
// mistakes, analysis, peers, time verdict and history, wrong pattern, mock context, topic
// mastery, related MCQs, citations, discussion), each loaded when the section is first shown.
struct QuestionInsightCardsInputs {
    QString questionId;
    QString mcqDisplayId;
    QStringList optionKeys;
    QHash<QString, QString> optionTexts;  // upper-case key → text
    std::optional<QString> selectedOption;
    bool mockContext = false;  // a mock's review: where the question stood in `userExamId`
    QString userExamId;
    bool timeTag = true;  // off where the host already shows the question's time verdict
};
QWidget* createQuestionInsightCards(QuestionInsightCardsInputs inputs, QWidget* parent = nullptr);

}  // namespace solutions
