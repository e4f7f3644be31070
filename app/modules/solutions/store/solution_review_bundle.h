#pragma once
#include <QHash>
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

class QWidget;

// What every solution review reads: one finished attempt as a list of questions in a shape that
// does not depend on where the attempt came from (practice, mock, custom test, quiz, report).

enum class SolutionExamType { normal, mock, custom };
enum class AttemptStatus { correct, incorrect, skipped };
// In the order the filter sheet offers them.
enum class SolutionFilter { all, correct, incorrect, skipped, bookmarked, flagged, slowOutliers };
enum class ExplanationMode { original, concise };

struct SolutionOption {
    QString key;
    QString text;
    std::optional<QString> image;  // never empty when present
    bool isCorrect = false;
    bool isSelected = false;
    std::optional<double> percentage;  // share of students who chose it, in percent
    std::optional<QString> verdict;    // the AI's word on this option
};

struct TrapAnalysis {
    QString mostSelectedWrongOptionKey;
    double selectionRate = 0;
    QString whyTempting;
    QString correctReasoning;
    QString trapPattern;
};

struct SolutionEnrichment {
    QString tldr;
    QString memoryAid;
    QStringList keyConcepts;
    QString questionType;
    std::optional<TrapAnalysis> trapAnalysis;
};

struct SolutionExplanationTable {
    QString title;
    QString markdown;  // trimmed, never empty
    std::optional<QString> imageUrl;
    bool aiCompleted = false;
    QString source;
};

struct SolutionQuestion {
    int index = 0;
    QString questionId;
    QString questionText;
    QString questionTextFormatted;
    QStringList questionImages;
    QList<SolutionOption> options;
    QString correctOption;
    std::optional<QString> selectedOption;
    AttemptStatus status = AttemptStatus::skipped;
    QString explanation;
    QString conciseExplanation;
    QStringList explanationImages;
    QList<SolutionExplanationTable> explanationTables;
    QList<SolutionExplanationTable> questionTables;
    std::optional<QString> topicName;
    std::optional<QString> subtopicName;
    std::optional<QString> sourceTextbook;
    std::optional<QString> sourceReference;
    std::optional<QString> difficulty;
    std::optional<QString> calibratedDifficultyLabel;
    std::optional<QString> questionType;
    std::optional<int> estimatedTimeSeconds;
    std::optional<qint64> timeSpentMs;
    std::optional<qint64> cohortAvgTimeMs;
    bool isBookmarked = false;
    // Marked for review during the attempt: the "flagged" filter keeps these.
    bool markedForReview = false;
    std::optional<SolutionEnrichment> enrichment;
    QString mcqDisplayId;
    QList<Json> textbookRefs;
    std::optional<Json> annotationData;
    bool isHighlight = false;

    // The formatted stem when there is one, else the plain one.
    QString questionTextDisplay() const { return questionTextFormatted.isEmpty() ? questionText : questionTextFormatted; }
    bool hasConciseExplanation() const { return !conciseExplanation.trimmed().isEmpty(); }
    // The same question with another bookmark state.
    SolutionQuestion copyWith(bool bookmarked) const {
        SolutionQuestion copy = *this;
        copy.isBookmarked = bookmarked;
        return copy;
    }
};

// The study aids a host asks the solution screen to place around each question: none, the
// practice review's (confidence rater before the answer, fling and auto-advance, the cohort's
// time) or the mock practice review's (fling and auto-advance, the cohort's time).
enum class SolutionStudyAids { none, practice, mockPractice };

struct SolutionReviewBundle {
    SolutionExamType examType = SolutionExamType::normal;
    SolutionStudyAids studyAids = SolutionStudyAids::none;
    QString examId;
    QString userExamId;
    // The practice reviews (practice, mock and custom tests taken in practice mode) show the
    // per-question insight cards under each solution.
    bool insightCards = false;
    QString examTitle;
    // In the host's order; the solution screen replaces an entry when its bookmark changes.
    QList<SolutionQuestion> questions;
    // A host whose questions take queries of their own kind (the mock's) opens its query chooser
    // from `context`; without it the question's actions open the general forms.
    std::function<void(QWidget* context, const SolutionQuestion& question)> raiseQuery;
};

// A question as a host hands it over: plain texts, lists and JSON maps, before mapping.
struct RawQuestion {
    QString questionId;
    QString questionText;
    QString questionTextFormatted;
    QStringList questionImages;
    QList<Json> options;  // maps with "key", "text", "image", "isCorrect"
    QString correctOption;
    std::optional<QString> selectedOption;
    QString explanation;
    QString conciseExplanation;
    QStringList explanationImages;
    QList<Json> explanationTables;  // maps with "title", "markdown", "image_url", "ai_completed", "source"
    QList<Json> questionTables;
    std::optional<QString> topicName;
    std::optional<QString> subtopicName;
    std::optional<QString> sourceTextbook;
    std::optional<QString> difficulty;
    std::optional<QString> calibratedDifficultyLabel;
    std::optional<QString> questionType;
    std::optional<int> estimatedTimeSeconds;
    std::optional<qint64> timeSpentMs;
    // Other students' average time on the question: the behaviour card and the slow-answer
    // filter compare the student's time with it.
    std::optional<qint64> cohortAvgTimeMs;
    bool isBookmarked = false;
    bool markedForReview = false;
    QHash<QString, double> optionPercentages;  // only the options whose share is known
    std::optional<Json> enrichment;
    QString mcqDisplayId;
    QList<Json> textbookRefs;
    std::optional<Json> annotationData;
    bool isHighlight = false;
};
