#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/models/json_kit.h"

// The one input of the shared attempt screen. A host (practice player, custom module, sectioned
// orchestrator…) turns its own question data into a bundle and shows the screen with it; the
// screen never changes the bundle: it reports every action through a hook, the host applies it
// to its own data and hands the screen a new bundle. All types here are plain values.

enum class AttemptMode { practice, test, mock, custom, section };

namespace AttemptModeX {
// "AttemptMode.practice", …
QString describe(AttemptMode mode);
}  // namespace AttemptModeX

struct AttemptOption {
    QString key;   // the letter shown and reported to the host ("A", "B", …)
    QString text;  // may be empty
    QString image;  // address of an option image; empty when none
    std::optional<double> selectionPercentage;  // share of all users, 0-100

    bool operator==(const AttemptOption&) const = default;
};

struct AttemptQuestion {
    QString id;  // may be empty
    QString questionText;
    QString questionTextFormatted;
    QStringList questionImages;
    QList<AttemptOption> options;
    std::optional<QString> correctOption;   // absent or empty: the host does not know it
    std::optional<QString> selectedOption;  // absent or empty: unanswered
    bool markedForReview = false;
    bool bookmarked = false;
    bool isGuess = false;
    Json number;  // the host's own numbering, carried only
    QString topicName;
    QString subtopicName;
    QString explanation;
    QString conciseExplanation;
    QStringList explanationImages;
    QList<Json> explanationTables;  // raw maps: "title", "markdown", "image_url", "ai_completed", "source"
    QString mcqDisplayId;
    std::optional<Json> solutionEnrichment;  // raw map: "tldr", "memory_aid", "key_concepts", …
    QString sourceTextbook;
    QString difficulty;
    QString calibratedDifficultyLabel;
    QString questionType;
    std::optional<int> estimatedTimeSeconds;  // none when the paper gives no estimate
    std::optional<int> wordCount;
    std::optional<bool> isImageBased;
    QStringList tags;

    bool isAnswered() const { return selectedOption && !selectedOption->isEmpty(); }
    // Undecided (none) while unanswered or while the correct key is unknown; keys compare exactly.
    std::optional<bool> isCorrect() const;
    // The formatted stem when there is one, else the plain stem.
    QString displayText() const { return questionTextFormatted.isEmpty() ? questionText : questionTextFormatted; }
};

// The host's hooks, in their fixed order. onAnswer and onNavigate are required; the screen hides
// or disables what would call an absent one.
struct AttemptCallbacks {
    std::function<void(int index, const QString& optionKey, qint64 elapsedMs)> onAnswer;
    std::function<void(int index)> onNavigate;
    std::function<void(int index, bool marked)> onToggleMark;
    std::function<void(int index, bool bookmarked)> onToggleBookmark;
    std::function<void(int index, bool guess)> onToggleGuess;
    std::function<void()> onSubmit;
    std::function<void()> onExit;
    // "Raise Query" about the question at `index`: a host whose questions take queries of their
    // own kind (the mock's) opens its chooser; without it the bottom bar has no such button.
    std::function<void(int index)> onRaiseQuery;
    // The question paper as JSON text, stored with a new local session for resuming.
    std::function<std::optional<QString>()> paperJsonProvider;
};

struct AttemptBundle {
    AttemptMode mode = AttemptMode::practice;
    QString examId;
    QString sessionId;  // the attempt id the backend issued; empty when none
    QString title;
    QList<AttemptQuestion> questions;
    int currentIndex = 0;
    AttemptCallbacks callbacks;
    std::optional<int> timeLimitSeconds;
    std::optional<int> remainingSeconds;
    std::optional<int> totalRemainingSeconds;  // the whole sectioned test
    std::optional<int> sectionIndex;
    std::optional<int> sectionCount;
    std::optional<QString> sectionLabel;
    bool isChallengeMode = false;
    int challengeSecondsPerQuestion = 30;
    std::optional<QString> customTestId;
    QString difficultyMode = QStringLiteral("fixed");
    // The host keeps the attempt for resuming itself; the screen starts no session record.
    bool hostKeepsRecord = false;
    // The host asks its own question before a submission (a section's end): the screen's submit
    // goes straight to onSubmit, so the student confirms once.
    bool hostConfirmsSubmit = false;
    // "regular" or "mock": the host shows the solution action bar (the tutor, why wrong, similar
    // questions…) under each answered practice question, with this exam type; empty: no bar.
    QString actionBarExamType;
    // The host reminds the student of a past wrong answer above each question's text (the error
    // book's banner, for a question already in the book); off where it would give answers away.
    bool remindsOfPastErrors = false;
    // Where the student lands on leaving and can take the attempt up again, as the leave
    // dialogs name it; empty: the practice tests screen.
    QString resumePlace;
    // The time the question at `index` had on its clock when the attempt was left (a resumed
    // attempt): the first time it is shown its clock goes on from there, not from 0.
    struct CarriedTime {
        int index = 0;
        qint64 ms = 0;
    };
    std::optional<CarriedTime> carriedQuestionTime;

    int answeredCount() const;
    int unansweredCount() const { return int(questions.size()) - answeredCount(); }
    int markedForReviewCount() const;
    // The question on screen; none while the list is empty or the index lies outside it.
    const AttemptQuestion* current() const;
    bool isLast() const { return currentIndex >= int(questions.size()) - 1; }
};

// The figures the submission sheet shows before a test is submitted. The host fills them from its
// palette counts; a count it does not have stays 0.
struct TestSubmissionSummary {
    qint64 remainingTimeSeconds = 0;
    int attempted = 0;
    int markedForReview = 0;     // marked, no answer
    int attemptedAndMarked = 0;  // answered and marked
    int skipped = 0;
    int guessed = 0;
    int notVisited = 0;

    bool operator==(const TestSubmissionSummary&) const = default;
};

// The operations hosts use to turn their raw data into bundles.
class AttemptBundleBuilder {
public:
    struct BundleOptions {
        int challengeSecondsPerQuestion = 30;
        std::optional<QString> customTestId;
        QString difficultyMode = QStringLiteral("fixed");
        bool isChallengeMode = false;
    };

    // The start index is clamped into the list (0 for an empty list); the section fields stay
    // unset.
    static AttemptBundle build(AttemptCallbacks callbacks, int startIndex, QString examId, QString title,
                               AttemptMode mode, QList<AttemptQuestion> questions,
                               std::optional<int> remainingSeconds, std::optional<int> timeLimitSeconds,
                               QString sessionId, const BundleOptions& options);
    static AttemptBundle build(AttemptCallbacks callbacks, int startIndex, QString examId, QString title,
                               AttemptMode mode, QList<AttemptQuestion> questions,
                               std::optional<int> remainingSeconds, std::optional<int> timeLimitSeconds,
                               QString sessionId) {
        return build(std::move(callbacks), startIndex, std::move(examId), std::move(title), mode, std::move(questions),
                     remainingSeconds, timeLimitSeconds, std::move(sessionId), BundleOptions{});
    }

    // A question from its field values and its raw option maps; the review and guess marks start
    // cleared whatever `fields` holds, and `fields.options` is replaced by the lettered options.
    static AttemptQuestion question(AttemptQuestion fields, const QList<Json>& rawOptions);

    // One option per raw map, in order: "key" trimmed (the letter of its position when empty),
    // "percentage" else "selectionPercentage" (a number, or a text that reads as one), "text",
    // "image".
    static QList<AttemptOption> letterOptions(const QList<Json>& rawOptions);
};
