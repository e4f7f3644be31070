#pragma once
#include <QWidget>
#include <functional>

#include "app/modules/solutions/store/solution_review_bundle.h"
#include "app/modules/solutions/view/question_insight_cards.h"
#include "app/widgets/insight_cards/question_metadata_strip.h"
#include "app/widgets/smart_content/content_env.h"

class ExplanationCard;
class InkAnnotationLayer;
class WideSplitLayout;

// One question of a review: the question side (number badge, stem, images and tables, the
// options with the cohort's choices, the result strip) and the insights side (the explanation).
// Windows at least 1100 wide show the two sides next to each other in a split the student can
// drag (remembered); narrower ones show one scrolling column, question side first.
class SolutionQuestionPage : public QWidget {
    Q_OBJECT
public:

    struct Inputs {
        SolutionQuestion question;
        QString collection;  // "masterquestion" for mock questions, else "question"
        int totalQuestions = 0;
        ExplanationMode explanationMode = ExplanationMode::original;
        std::function<void(ExplanationMode)> onExplanationModeChanged;
        double fontScale = 1.0;
        // Annotate mode: the stem, options, AI insights and explanation take ink; the
        // explanation's floating dock drives them all.
        bool annotating = false;
        std::function<void()> onStopAnnotating;
        // Before the student reveals the answer: the question and its options only.
        bool answerHidden = false;
        // The dock's "Manage highlights" (none: the entry does not show).
        std::function<void(QWidget*)> onManageHighlights;
        // The per-question insight cards under the explanation (the practice reviews); a mock's
        // review adds the question's place in the attempt `userExamId`.
        bool insightCards = false;
        bool mockContext = false;
        QString userExamId;
    };
    SolutionQuestionPage(Inputs inputs, ContentEnv env, bool wide, QWidget* parent = nullptr);

    // "Q3 of 50".
    static QString badgeText(int index, int total);
    // The text scale everything on the page is drawn at: the app's scale times the review's own,
    // kept within 0.25 … 3.0 so that the two larger settings together still leave a readable line.
    static double textScaleFor(double appScale, double fontScale);
    double textScale() const { return textScale_; }
    bool isWide() const { return split_ != nullptr; }
    WideSplitLayout* split() const { return split_; }
    ExplanationCard* explanationCard() const { return explanation_; }
    // The ink layers of the question (null where the question has none).
    InkAnnotationLayer* stemInk() const { return stemInk_; }
    InkAnnotationLayer* optionsInk() const { return optionsInk_; }
    InkAnnotationLayer* aiInsightsInk() const { return aiInk_; }

protected:
    // Once on screen the page's self-loading parts find the app's services through the window.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildQuestionColumn(QWidget* parent);
    QWidget* buildInsightsColumn(QWidget* parent);
    // The chips of the question's own record (display id, topic, subtopic, source, difficulty,
    // type, estimated time).
    static QuestionMetadataStrip::Inputs metadataOf(const SolutionQuestion& question);
    QuestionInsightCards::Inputs insightInputs(bool timeTag) const;
    void wireInk();

    Inputs in_;
    ContentEnv env_;
    double textScale_ = 1.0;
    WideSplitLayout* split_ = nullptr;
    ExplanationCard* explanation_ = nullptr;
    InkAnnotationLayer* stemInk_ = nullptr;
    InkAnnotationLayer* optionsInk_ = nullptr;
    InkAnnotationLayer* aiInk_ = nullptr;
};
