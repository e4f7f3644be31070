#pragma once
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "app/api_service/exam_answer_batch_api.h"
#include "app/core/network/internet_store.h"
#include "app/models/exam_ans_model.h"
#include "app/models/test_data.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/timed_exam/store/time_tracker.h"

Q_DECLARE_LOGGING_CATEGORY(lcTimedExam)

// What the exam store asks of the outside world: the question loads and the answer batch save.
// Production sends them through the API client; tests answer them from tables.
struct ExamStoreBackend {
    // The questions of a mock or test paper (type, exam id).
    std::function<QCoro::Task<QList<test_data::TestData>>(QString, QString)> loadExamQuestions;
    // The questions of an MCQ test (test id, type).
    std::function<QCoro::Task<QList<test_data::TestData>>(QString, QString)> loadMcqQuestions;
    // One batch of answer records of an exam type.
    std::function<QCoro::Task<AnswerBatchOutcome>(QList<ExamAnsModel>, QString)> saveAnswers;
    // Online or not; empty: the store's own connectivity check.
    std::function<QCoro::Task<bool>()> isOnline;

    static ExamStoreBackend production();
};

// The store behind a timed exam and its palette: the attempt's questions, the current question
// with its chosen option and flags, one answer record per question, and the time spent on the
// current question. Unsaved records go to the server in one batch every 60 s and once more at
// submission.
//
// Batches never overlap: a save that starts while one is in flight waits for it and then sends
// what is still unsaved, so a record goes out once per change. Each record carries a version;
// a reply marks saved only the version it carried, so an answer changed during the flight stays
// unsaved. A batch that the offline queue took is "queued", not saved: its records keep
// `isSaved` false and are not sent again, and the store counts them apart.
class ExamStore : public InternetStore {
    Q_OBJECT
    Q_PROPERTY(QString type READ type NOTIFY typeChanged)
    Q_PROPERTY(int currentQuestionIndex READ currentQuestionIndex NOTIFY currentQuestionIndexChanged)
    Q_PROPERTY(int selectedOptionIndex READ selectedOptionIndex NOTIFY selectedOptionIndexChanged)
    Q_PROPERTY(bool isMarkedForReview READ isMarkedForReview NOTIFY isMarkedForReviewChanged)
    Q_PROPERTY(bool isGuess READ isGuess NOTIFY isGuessChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(bool isSubmit READ isSubmit WRITE setSubmit NOTIFY isSubmitChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    static constexpr qint64 kBatchSaveMs = 60'000;
    static inline const QString kSaveFailedMessage = QStringLiteral("Facing error while saving answer");
    static inline const QString kOfflineRoute = QStringLiteral("downloadednotescategory");

    explicit ExamStore(ExamStoreBackend backend, QObject* parent = nullptr);
    ~ExamStore() override;

    // The attempt's questions in paper order.
    const QList<test_data::TestData>& questionList() const { return questionList_; }
    // One record per question id, in the order they were first made.
    const QList<ExamAnsModel>& ansList() const { return ansList_; }
    // The record of a question, or null.
    const ExamAnsModel* answerFor(const QString& questionId) const;
    // Writes each question's palette colours ("statusColor", and "txtColor" where its state sets
    // one) from its answer record, for whichever palette shows the list next.
    void writePaletteColours(bool lightTheme);
    // "MockExam", "MasterTest", "McqExam", "McqBookmark", "MockBookmark" or "Custom".
    QString type() const { return type_; }
    // The current question, if any.
    const std::optional<test_data::TestData>& question() const { return question_; }
    int currentQuestionIndex() const { return currentQuestionIndex_; }
    // Index of the chosen option of the current question; −1 when none.
    int selectedOptionIndex() const { return selectedOptionIndex_; }
    bool isMarkedForReview() const { return isMarkedForReview_; }
    bool isGuess() const { return isGuess_; }
    bool isSaving() const { return isSaving_; }
    bool isSubmit() const { return isSubmit_; }
    bool isLoading() const { return isLoading_; }
    // Time spent on the current question.
    const TimeTracker& tracker() const { return tracker_; }
    // While the screen's guided tour is up the question's time stands still with the exam's
    // clock, so the questions' times still add up to the time used.
    void holdQuestionTime(bool held);
    // The attempt's id as the exam screen knows it; used for the record of a question left
    // without an answer before any answer exists.
    QString userExamId() const { return userExamId_; }

    // Records waiting for a batch, and records the offline queue carries (not yet on the server).
    int unsavedCount() const;
    // The records the next batch would send (neither saved nor carried by the queue).
    QList<ExamAnsModel> unsavedRecords() const;
    int queuedCount() const;
    // The server refused for good the answer `option` of a question (its own write was refused
    // at once, or when the offline queue replayed it): the batches leave the question's record
    // out while it still carries that option, so a refused answer is not sent again every minute
    // nor kept later behind the student's back. Another choice lifts it, and so does the server
    // taking that answer after all (answerTaken).
    void holdBackRefused(const QString& questionId, const QString& option);
    // True when that answer was held back and now is not.
    bool answerTaken(const QString& questionId, const QString& option);
    bool heldBack(const QString& questionId, const QString& option) const;
    // How many answers the server refused for good and still has not taken.
    int refusedCount() const { return int(refusedOptions_.size()); }
    bool batchInFlight() const { return batchInFlight_; }
    bool batchTimerActive() const { return batchTimer_.isActive(); }

    void changeType(const QString& type);
    void setUserExamId(const QString& id);
    // A ready question list (its first question becomes current).
    void setData(const QList<test_data::TestData>& questions, const QString& type);
    // Puts a record into the answer list, replacing the question's record if there is one.
    void onAns(const ExamAnsModel& record, std::optional<QString> previousSelection = std::nullopt);
    // Puts records the server already holds (a resumed attempt): they count as saved.
    void restoreSaved(const QList<ExamAnsModel>& records);
    // Makes `next` current, booking the time spent on the question left.
    void onChange(const test_data::TestData& next);
    // onChange to the question at `index` (outside the list: nothing).
    void changeIndex(int index);
    void onOptionSelect(int index);
    // Takes up the current question when its clock is not running yet: its saved choice, flags
    // and time come back (a resumed attempt) and its clock starts, so the first question shown
    // counts its time from the start, not from the first move.
    void resumeCurrentQuestion();
    void changeMarkReview(bool flag);
    void changeGuess(bool flag);
    void setSubmit(bool flag);
    // At submission: the questions' times add up to `usedSeconds`, the time the attempt's clock
    // used; what no question's clock counted goes to the question on screen.
    void settleTimeUsed(qint64 usedSeconds);
    // The save at submission; true when nothing is left unsent (saved, or carried by the queue).
    QCoro::Task<bool> onAnsSave();
    // The outcome of the last batch the last onAnsSave sent (none when it sent nothing): "queued"
    // means the server could not take the answers just now and the offline queue carries them.
    std::optional<AnswerBatchOutcome> lastSaveOutcome() const { return lastSaveOutcome_; }
    // Loads a mock's or test's questions; offline it asks for the downloaded notes instead.
    QCoro::Task<void> onTestApiCall(QString type, QString examId);
    // Loads an MCQ test's questions; offline nothing happens, a failure keeps the list.
    QCoro::Task<void> onMcqQuestionListCall(QString testId, QString type);
    // The 60 s batch save, restarted.
    void startTimer();
    // Resets everything of the attempt (not `type`, `isLoading` or the connection flag).
    void disposeStore();

    // Asks the backend (or the connectivity check) whether the network is up, and keeps the flag.
    QCoro::Task<bool> online();

    // One batch save now (the timer's work): sends the unsaved records, waiting for a batch in
    // flight first. The outcome of what it sent; nothing when there was nothing to send.
    QCoro::Task<std::optional<AnswerBatchOutcome>> saveUnsaved();

signals:
    void typeChanged();
    void questionListChanged();
    void ansListChanged();
    void questionChanged();
    void currentQuestionIndexChanged();
    void selectedOptionIndexChanged();
    void isMarkedForReviewChanged();
    void isGuessChanged();
    void isSavingChanged();
    void isSubmitChanged();
    void isLoadingChanged();
    // Saved, queued or unsaved counts moved.
    void deliveryChanged();
    // A save at submission failed: the screen shows `message` for 4 s.
    void saveFailed(const QString& message);
    // The screen should open `route` (offline question load).
    void routeRequested(const QString& route);
    // An answer write was refused for an expired sign-in: the answers wait in the queue under
    // their owner until the student signs in again.
    void signInRequired();
    // A batch finished (internal: wakes a save waiting for its turn).
    void batchIdle();

private:
    struct Sent {
        ExamAnsModel record;
        quint64 version = 0;
    };

    // `periodic` is the minute's save, which reports how each firing went; the submission save
    // tells the student through its own message instead.
    QCoro::Task<std::optional<AnswerBatchOutcome>> runBatch(bool periodic = false);
    QCoro::Task<void> batchSaveTick();
    QList<Sent> collectUnsaved() const;
    void applyOutcome(const QList<Sent>& sent, AnswerBatchOutcome outcome);
    void putRecord(const ExamAnsModel& record);
    int indexOfAnswer(const QString& questionId) const;
    int indexOfQuestion(const test_data::TestData& q) const;
    bool moveTo(const test_data::TestData& next);
    void bookLeftQuestion(const test_data::TestData& next, bool* proceed);
    void restoreFrom(int questionIndex);
    void replaceQuestions(const QList<test_data::TestData>& questions);
    void setQuestion(std::optional<test_data::TestData> q);
    void setCurrentIndex(int index);
    void setSelected(int index);
    void setMarked(bool on);
    void setGuessFlag(bool on);
    void setSaving(bool on);
    void setLoading(bool on);

    ExamStoreBackend backend_;
    QList<test_data::TestData> questionList_;
    QList<ExamAnsModel> ansList_;
    QHash<QString, quint64> versions_;        // question id → version of its record
    QHash<QString, quint64> queuedVersions_;  // question id → version the offline queue carries
    QHash<QString, QString> refusedOptions_;  // question id → the option the server refused
    quint64 nextVersion_ = 1;
    quint64 attemptEpoch_ = 0;  // moves on every reset, so a late reply never marks a new attempt
    QString type_ = QStringLiteral("MockExam");
    QString userExamId_;
    std::optional<test_data::TestData> question_;
    int currentQuestionIndex_ = 0;
    int selectedOptionIndex_ = -1;
    TimeTracker tracker_;
    bool questionTimeHeld_ = false;
    bool isMarkedForReview_ = false;
    bool isGuess_ = false;
    bool isSaving_ = false;
    bool isSubmit_ = false;
    bool isLoading_ = false;
    bool batchInFlight_ = false;
    std::optional<AnswerBatchOutcome> lastSaveOutcome_;
    ClockTicker batchTimer_;
};
