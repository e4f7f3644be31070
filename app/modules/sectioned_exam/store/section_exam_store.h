#pragma once
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "app/core/network/internet_store.h"
#include "app/models/get_section_list_model.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/timed_exam/timed_exam.h"

Q_DECLARE_LOGGING_CATEGORY(lcSectionedExam)

// What the section store asks of the outside world beyond the exam store's loads and saves:
// the paper cached for offline use, and the daily streak to refresh after a save.
struct SectionExamBackend {
    ExamStoreBackend exam;
    // The cached paper of a section id, nothing when none.
    std::function<QCoro::Task<std::optional<Json>>(QString)> cachedPaper;
    // Called after answers reached the server.
    std::function<void()> markActivity;

    static SectionExamBackend production();
};

// The questions of a cached section paper: its "data" list, else "questions", else "items", else
// the payload itself when it is a list. Elements that are not maps or cannot be read are left
// out; ids, numbers and colours sent as numeric texts are read as numbers.
QList<test_data::TestData> questionsFromCachedPaper(const Json& payload);

// The one section-wise mock attempt under way. The current section's questions, answers and
// their delivery live in an exam store of its own (the same bookkeeping as a linear mock: batches
// never overlap, an answer changed during a flight stays unsaved, the offline queue's answers
// are "queued" and never shown as saved); this store adds what spans sections: the attempt's
// section list, the overall remaining time handed from one section to the next, and the answers
// and questions of the sections already finished.
//
// Answers a failed save left behind when a section ends are not dropped with the section: they
// are carried and sent first by the next save, so each reaches the server once.
//
// An attempt the device keeps no paused session of (the paused-session limit refused one) has
// no copy of its answers but the server's: each answer is then sent as it is recorded, not left
// for the periodic save.
class SectionExamStore : public InternetStore {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(bool isSubmit READ isSubmit NOTIFY isSubmitChanged)
    Q_PROPERTY(bool showSheet READ showSheet NOTIFY showSheetChanged)
    Q_PROPERTY(QString timeDuration READ timeDuration NOTIFY timeDurationChanged)
public:
    static constexpr qint64 kBatchSaveMs = 120'000;
    static inline const QString kOfflineMessage = QStringLiteral("Please check the internet connection");
    static inline const QString kSaveFailedMessage = QStringLiteral("Facing error while saving answer");
    static inline const QString kOfflineRoute = QStringLiteral("downloadednotescategory");
    static inline const QString kType = QStringLiteral("MockExam");
    // The overall time shown before an attempt hands over its own.
    static inline const QString kStartDuration = QStringLiteral("00:00:59");

    explicit SectionExamStore(SectionExamBackend backend, QObject* parent = nullptr);
    ~SectionExamStore() override;

    // The current section: questions, current question, its controls, answers and tracker.
    const ExamStore& section() const { return *section_; }
    const QList<test_data::TestData>& questionList() const { return section_->questionList(); }
    const QList<ExamAnsModel>& ansList() const { return section_->ansList(); }
    const std::optional<test_data::TestData>& question() const { return section_->question(); }
    int currentQuestionIndex() const { return section_->currentQuestionIndex(); }
    int selectedOptionIndex() const { return section_->selectedOptionIndex(); }
    bool isMarkedForReview() const { return section_->isMarkedForReview(); }
    bool isGuess() const { return section_->isGuess(); }
    const TimeTracker& tracker() const { return section_->tracker(); }
    QString type() const { return kType; }

    bool isLoading() const { return isLoading_; }
    bool isSaving() const { return isSaving_; }
    bool isSubmit() const { return isSubmit_; }
    bool showSheet() const { return showSheet_; }
    int answerCountSinceLastTrigger() const { return answerCountSinceLastTrigger_; }
    // Overall remaining time of the attempt, "HH:MM:SS".
    QString timeDuration() const { return timeDuration_; }
    const std::optional<TestExamPaperListModel>& testExamPaperListModel() const { return paper_; }
    const QList<GetSectionListModel>& getSectionListModel() const { return sections_; }
    void setSectionList(const QList<GetSectionListModel>& sections);
    // One entry per finished section: its answers, its questions.
    const QList<QList<ExamAnsModel>>& sectionAnsList() const { return sectionAnsList_; }
    const QList<QList<test_data::TestData>>& sectionQuestionList() const { return sectionQuestionList_; }

    // Answers of the current section waiting for a save, answers the offline queue carries, and
    // answers of finished sections still to send.
    int unsavedCount() const { return section_->unsavedCount(); }
    int queuedCount() const { return section_->queuedCount(); }
    int carriedCount() const { return int(carried_.size()); }
    bool batchTimerActive() const { return batchTimer_.isActive(); }

    // The store's values for diagnostics, one "name: value" per line in the order the store
    // declares them; records read as their ids, lists as their records, absent values as null.
    QString toString() const;

    // Moves on with every section start; a screen keeps the value of its own section so that
    // closing it later never resets the section that followed.
    quint64 sectionEpoch() const { return sectionEpoch_; }

    // Whether each recorded answer is sent at once (see the class comment); a section reset
    // clears it, and the next section's screen says again.
    bool savesEachAnswer() const { return savesEachAnswer_; }
    void setSavesEachAnswer(bool on) { savesEachAnswer_ = on; }

    // The attempt id the records of questions left unanswered carry.
    void setUserExamId(const QString& id) { section_->setUserExamId(id); }
    // The section's questions (its first becomes current), its paper and, on a fresh start or a
    // resume, the overall remaining time.
    void setSectionData(const QList<test_data::TestData>& questions, const TestExamPaperListModel& paper,
                        std::optional<QString> overallTime);
    // A section resumed after the app was closed: its questions as the server sends them with
    // the choices already saved; those answers are shown again and not sent a second time.
    void resumeSection(const QList<test_data::TestData>& questions, const TestExamPaperListModel& paper,
                       std::optional<QString> overallTime, const QString& userExamId);
    // Loads a section's questions (online: the server, then the cached paper; offline: the cached
    // paper, else asks for the downloaded content).
    QCoro::Task<void> onTestApiCall(QString sectionId);
    // The 120 s batch save, restarted.
    void startTimer();
    // One batch save now (the timer's work).
    QCoro::Task<void> triggerAction();
    // Sends every answer not yet sent, a finished section's first, with no notice to the student
    // (the window is closing). True when nothing is left to send.
    QCoro::Task<bool> sendUnsaved();
    // Sends every unsaved answer. True when nothing is left to send (saved, or carried by the
    // offline queue); then `showSheet` and `isSubmit` take `flag`. Offline nothing is sent.
    QCoro::Task<bool> onAnsSave(bool flag);
    void onAns(const ExamAnsModel& record, std::optional<QString> previousSelection);
    void onChange(const test_data::TestData& question);
    void changeIndex(int index);
    void onOptionSelect(int index);
    void changeMarkReview(bool flag);
    void changeGuess(bool flag);
    // End of a section: `overallRemaining` becomes the overall time, the section's answers and
    // questions are archived and the section state is reset.
    void disposeSectiomStore(const QString& overallRemaining);
    // End of the attempt: resets the section state (the overall time and archives stay).
    void disposeStore();
    // A closing section screen: resets only when no later section has started meanwhile.
    void releaseSection(quint64 epoch);
    // Sign-out: the whole attempt goes, the finished sections and the answers carried for the
    // next save with it (they are the leaving student's and must never go out under another
    // sign-in).
    void clearAll();
    // The save when a section's time runs out (nothing when the section was already submitted).
    // The section ends whatever the outcome. When the last section's answers could not all be
    // delivered and the attempt has an id, the attempt's time-up submission is queued so that the
    // server still closes it; an earlier section queues nothing (the attempt goes on, and its
    // unsent answers are carried to the next save).
    QCoro::Task<bool> sectionTimeUp(PendingSubmissionQueue* queue, QString mockExamId, QString userExamId,
                                    bool lastSection);
    // The final submission: every answer not yet sent goes first; only when none is left is the
    // store reset and the paused session (when given) completed. Offline or after a failed save
    // nothing is reset or discarded and the student is told (`notice`); the caller may retry.
    QCoro::Task<bool> submitAttempt(McqSessionPersistence* sessions);

signals:
    void isLoadingChanged();
    void isSavingChanged();
    void isSubmitChanged();
    void showSheetChanged();
    void timeDurationChanged();
    void sectionListChanged();
    void questionChanged();
    void questionListChanged();
    void ansListChanged();
    void controlsChanged();
    void deliveryChanged();
    // A message for the student's snack bar (4 s).
    void notice(const QString& message);
    // The screen should open `route`.
    void routeRequested(const QString& route);

private:
    QCoro::Task<bool> sendCarried();
    QCoro::Task<void> saveRecorded();
    QCoro::Task<bool> online();
    void resetSection();
    void setFlag(bool& field, bool on, void (SectionExamStore::*changed)());
    void setLoading(bool on);
    void setSaving(bool on);
    void setSubmit(bool on);
    void setShowSheet(bool on);
    void setTimeDuration(const QString& text);

    SectionExamBackend backend_;
    ExamStore* section_;
    bool isLoading_ = false;
    bool isSaving_ = false;
    bool isSubmit_ = false;
    bool showSheet_ = false;
    bool carriedInFlight_ = false;
    bool savesEachAnswer_ = false;
    int answerCountSinceLastTrigger_ = 0;
    quint64 sectionEpoch_ = 0;
    QString timeDuration_ = kStartDuration;
    std::optional<TestExamPaperListModel> paper_;
    QList<GetSectionListModel> sections_;
    QList<QList<ExamAnsModel>> sectionAnsList_;
    QList<QList<test_data::TestData>> sectionQuestionList_;
    QList<ExamAnsModel> carried_;
    ClockTicker batchTimer_;
};
