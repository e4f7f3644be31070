#pragma once
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <optional>

#include "app/models/exam_ans_model.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/test_data.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/shared_attempt/shared_attempt.h"

// How the practice player reads its route arguments and turns the MCQ bank's questions into the
// attempt screen's questions, answer records and session record. Pure functions.
namespace practice_attempt_rules {

// What the practice player was opened with.
struct Launch {
    std::optional<TestExamPaperListModel> paper;
    QString userExamId;
    std::optional<qint64> queNo;
    std::optional<int> startIndex;  // present only when given as a whole number
    bool practiceMode = false;      // instant feedback, the correct option known
    std::optional<int> remainingSeconds;
    QString mainId;
    QString id;  // the exam or custom module the attempt is of
    QString titleText;  // the caller's name for a paper it does not hand in ("title")
    bool isCustom = false;
    bool fromBookmarks = false;
    // The page the student lands on when leaving, where the attempt is taken up again
    // ("resumeFrom"); empty: the practice tests screen.
    QString resumeFrom;

    // The paper's questions (empty without a paper).
    QList<test_data::TestData> paperQuestions() const;
    QString examId() const;
    // The id a saved session names its paper by: the paper's own, else the exam or module the
    // route was opened for, else the attempt itself (a practice the server made, such as one of
    // bookmarks, is reopened from its attempt).
    QString sessionExamId() const;
    QString title(const QString& fallback) const;
    // From the route's argument map; a value of the wrong kind counts as absent. The paper comes
    // as the paper model itself or as a map with "examName" and "questions".
    static Launch fromArguments(const QVariantMap& args);
};

// The question to open at: a given start index (0 included) clamped to the list; else the paper
// question numbered "queNo"; else the first unanswered question; else 0.
int startQuestion(const Launch& launch, const QList<test_data::TestData>& questions);

// "HH:MM:SS" read as seconds; none for anything that is not three whole numbers.
std::optional<int> totalSeconds(const std::optional<QString>& timeDuration);
// Elapsed milliseconds as "HH:MM:SS" (whole seconds, 0 … 86400).
QString elapsedText(qint64 elapsedMs);
// The option's text: its trimmed title, else its trimmed value when longer than one character.
QString optionText(const test_data::Options& option);

AttemptQuestion toAttemptQuestion(const test_data::TestData& question, bool practiceMode);
// A question of the practice paper endpoint as the store's question, without its verdict and its
// formatted stem (such questions show their plain stem).
test_data::TestData fromPaperData(const ExamPaperDataModel& entry);

// A saved session's marks, by question id, and the questions it holds an answer entry for.
struct SessionFlags {
    QSet<QString> marked;
    QSet<QString> guessed;
    QSet<QString> answered;  // the session decides these questions' choices
};

// The option key (a letter) of a stored choice: the letter of the option whose value it is, else
// the choice itself when it is the letter of one of the question's options; empty otherwise.
QString optionKeyOf(const test_data::TestData& question, const QString& stored);
// Puts a saved session's choices on the questions (matched by id, else by the stored position
// when the entry has no id): a stored entry decides its question's choice, cleared included.
// Returns the marks and the questions the session decided.
SessionFlags overlaySession(QList<test_data::TestData>& questions, const McqSessionState& session);
// Fills in the server's choices of the attempt for questions that have none yet and that the
// device's copy does not decide (`local`); returns how many were filled.
int mergeServerChoices(QList<test_data::TestData>& questions, const QList<test_data::TestData>& server,
                       const QSet<QString>& local);
// Takes the server's bookmark of each question it names (a bookmark is kept there the moment it
// is made, so a resumed practice whose saved paper predates it still shows it), except those
// with a toggle still on its way (`pending`); returns how many changed.
int mergeServerBookmarks(QList<test_data::TestData>& questions, const QList<test_data::TestData>& server,
                         const QSet<QString>& pending);

// The marks travel with the answer so that a resumed test keeps them on the server.
ExamAnsModel answerRecord(const QString& userExamId, const QString& questionId, const QString& optionKey, qint64 elapsedMs,
                          bool marked = false, bool guessed = false);
McqSessionState sessionRecord(const Launch& launch, const QDateTime& now);
// The paper of a practice opened without one, from the questions its attempt came back with: so
// that its saved session holds the questions and its name, and a resume reopens them.
TestExamPaperListModel paperFromAttempt(const Launch& launch, const QList<test_data::TestData>& questions);

// Whether the attempt ends in a submission that the server scores: a test (not a practice) of an
// attempt the server keeps. A practice gives its feedback as it goes and has no end of its own.
bool endsInSubmission(const Launch& launch);

// How many questions have a choice.
int answeredCount(const QList<test_data::TestData>& questions);

}  // namespace practice_attempt_rules
