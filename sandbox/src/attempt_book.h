#pragma once
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "sandbox/src/body_reader.h"
#include "sandbox/src/content_bank.h"
#include "sandbox/src/sandbox_json.h"
#include "sandbox/src/seed_store.h"

namespace sandbox {

// Attempts ("user exams") and the answers given in them. Reports are computed from the stored
// answers against the key and ranked against the seeded cohort and every other submitted attempt.
class AttemptBook {
public:
    struct Answer {
        QString id;
        QString questionId;
        QString selected;          // option value ("A"…"D"), empty when none
        bool attempted = false;
        bool markedForReview = false;
        bool attemptedMarkedForReview = false;
        bool skipped = false;
        QString guess;             // the guessed option's value, "true" for a bare flag, else ""
        bool guessAlone = false;   // sent as a guess with no selected option; `selected` holds it
        QString time;
        QString timePerQuestion;
        QString previousSelected;
        QString createdAt;
        QString updatedAt;
        QStringList history;       // every distinct selection, in order, for answer-change counts
    };
    struct UserExam {
        QString id;
        QString userId;
        QString examId;
        QString userExamType;
        QString mainUserExamId;
        bool practice = false;
        QString startTime;
        QString endTime;
        int attemptNo = 1;
        bool submitted = false;
        // A timed mock attempt left unsubmitted and replaced by a new start of the same mock: it
        // takes no more answers, is never submitted and is no longer offered to go on with.
        bool closed = false;
        // Started through the full-test start, as a mock is: a topic's test sat from its
        // topic-mock category is a mock sitting, though its paper is a test.
        bool fullTest = false;
        // The seconds its student's clock ran, as its hand-in says (none when the hand-in did not
        // say, as when the report is asked for after the time ran out while the mock was left).
        std::optional<int> clockSeconds;
        QDateTime createdAt;
        QDateTime submittedAt;
        QMap<QString, Answer> answers;          // by question id
        QHash<QString, QString> sectionStatus;  // section id -> "in_progress" / "submitted"
        QHash<QString, QDateTime> sectionStartedAt;  // section id -> first start, server time
        QHash<QString, QDateTime> sectionEndedAt;    // section id -> when it was submitted or ran out
        QStringList answerOrder;
        // Attempts of papers that are not bank exams (custom tests, daily quizzes) carry their own
        // question list, title, duration and marking; bank attempts leave these empty and read
        // them from the exam.
        QString kind;               // "custom", "quiz"; empty for bank exams
        QStringList paper;
        QString title;
        QString duration;
        std::optional<double> marksAwarded;
        std::optional<double> marksDeducted;
    };
    struct Score {
        int questions = 0, attempted = 0, correct = 0, incorrect = 0, skipped = 0, notVisited = 0;
        int guessed = 0, correctGuess = 0, wrongGuess = 0;
        int incorrectToCorrect = 0, correctToIncorrect = 0, incorrectToIncorrect = 0;
        double marks = 0, maxMarks = 0;
        int seconds = 0;
        // Enough answers to be scored: a fifth of the paper. The student's page calls an attempt
        // with fewer incomplete ("Not enough data for scoring"), so nothing ranks it as a best.
        bool enoughToScore() const { return questions > 0 && attempted * 5 >= questions; }
    };

    // The picks of one timed challenge run, judged when the run was handed in. The runs keep a
    // book of their own; what they add to the student's day (questions answered, right ones,
    // the day itself) is kept here so that the day's figures read one record.
    struct RunPicks {
        QString userId;
        QDateTime at;
        int answered = 0;  // options picked (time-outs pick nothing)
        int correct = 0;
        int seconds = 0;   // the time the run spent on its questions, time-outs included
    };

    void rebuild(const SeedStore& seed);
    void addRunPicks(RunPicks picks) { runPicks_.push_back(std::move(picks)); }
    std::vector<const RunPicks*> runPicksOf(const QString& userId) const;

    UserExam& create(const QString& userId, const Json& exam, const BodyReader& body);
    // An attempt of a paper of its own (a custom test, a quiz) under `paperId`.
    UserExam& createForPaper(const QString& userId, const QString& paperId, const QStringList& paper, const BodyReader& body);
    UserExam* find(const QString& id);
    // Closes the student's open timed attempts of one exam (see `UserExam::closed`).
    void closeOpenAttempts(const QString& userId, const QString& examId);
    std::vector<const UserExam*> ofUser(const QString& userId, const QString& examId = {}) const;
    // Every user's submitted attempts of one paper, oldest first.
    std::vector<const UserExam*> submittedOf(const QString& examId) const;
    // Every attempt of one paper, submitted or not, oldest first.
    std::vector<const UserExam*> allOf(const QString& examId) const;

    // Stores one answer; the updated record.
    const Answer& saveAnswer(UserExam& ue, const QString& questionId, const BodyReader& body, const ContentBank& content);

    // The attempt's question ids in paper order: its own paper, else its bank exam's.
    static QStringList questionIds(const UserExam& ue, const ContentBank& content);
    // Whether the attempt's answers are judged yet: a practice attempt shows each answer's result
    // as it is given, a timed one only once it is submitted. Before that nothing the server serves
    // (scores, accuracy, right and wrong counts, error books) may reveal the key.
    static bool judged(const UserExam& ue) { return ue.practice || ue.submitted; }
    // Whether nothing is left to go on with: a submitted attempt, or a practice with every question
    // of its paper answered (a practice is never handed in; its card calls it complete then).
    static bool finished(const UserExam& ue, const ContentBank& content);
    // Whether the attempt is a timed mock sitting: a mock's paper, or any bank paper started as a
    // full test (a practice never is). The day's and the totals' mock counts and the history
    // lists take a mock from this.
    static bool mockSitting(const UserExam& ue, const ContentBank& content);
    // True when the answer is the key and the attempt is judged.
    static bool isRight(const UserExam& ue, const Answer& a, const ContentBank& content);
    // True when an answer was chosen, it is not the key and the attempt is judged.
    static bool isWrong(const UserExam& ue, const Answer& a, const ContentBank& content);
    // The attempt's figures. Right, wrong, marks and guess outcomes stay 0 until it is judged.
    Score score(const UserExam& ue, const ContentBank& content) const;
    // Whether a submitted attempt is scored and ranked: every attempt of a test, a mock's only
    // with enough answers (its page calls the others incomplete). Every figure that scores or
    // ranks a mock attempt (the field, the series, the rank lists) asks this one rule.
    static bool ranks(const UserExam& ue, const Score& s, const ContentBank& content);
    // 1 + everyone (cohort and other submitted attempts) who scored more, or as much in less time;
    // 0 for an attempt not handed in or not scored.
    std::pair<int, int> rankOf(const UserExam& ue, const Score& s, const ContentBank& content) const;
    const Json& cohort(const QString& examId) const;

    // Seconds the student spent on one question: its own time ("timePerQuestion") when the
    // client sends one, else the attempt clock at its save less the clock at the save before it
    // (its "time" is the clock of the whole attempt, not of the question).
    static int secondsOn(const UserExam& ue, const Answer& a);
    // Seconds spent in the sections of a section-wise attempt; 0 for other attempts.
    static int sectionSeconds(const UserExam& ue, const Json* exam);
    static Json answerJson(const UserExam& ue, const Answer& a);
    static bool isTrue(const Json& value);
    static QString hms(int seconds);
    static int seconds(const QString& hms);

private:
    std::deque<UserExam> attempts_;  // a deque keeps references stable as attempts are added
    std::vector<RunPicks> runPicks_;
    Json cohort_ = Json::object();
    int nextId_ = 1;
    int nextAnswerId_ = 1;
};

}  // namespace sandbox
