#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/modules/attempt_engine/store/app_lifecycle.h"
#include "app/modules/attempt_engine/store/clock_ticker.h"
#include "app/modules/attempt_engine/store/mcq_session_state.h"
#include "app/modules/attempt_engine/store/session_window_claims.h"

class Box;
class BoxStore;
class Preferences;

// Raised by startSession when five sessions are already resumable.
class APP_EXPORT PausedSessionLimitReachedException : public std::runtime_error {
public:
    PausedSessionLimitReachedException(int current, int max);
    int current() const { return current_; }
    int max() const { return max_; }

private:
    int current_;
    int max_;
};

// What the section-wise mock screen reports of its progress across sections.
struct APP_EXPORT SectionProgress {
    QStringList completedSectionIds;
    Json completedSectionSummaries = Json::object();
    qint64 cumulativeAnswered = 0;
    qint64 cumulativeGuessed = 0;
    qint64 cumulativeMarked = 0;
    qint64 cumulativeSkipped = 0;
    int currentQuestionIndex = 0;
    int currentSectionIndex = 0;
    QString currentSectionName;
    int currentSectionQuestionIndex = 0;
    qint64 totalQuestionsAcrossAllSections = 0;
};

// Keeps the resumable MCQ sessions on the device and holds the one being attempted now (the
// current session). Every change is committed at once: the new record becomes current, is
// written to every store and announced on `changed` for the server sync.
//
// Stores: box "active_mcq_sessions" (the one that is read), box "mcq_session_backups" under
// "mock_<id>", and for mock sessions the preference "mcq_session_backup_<id>" (JSON text).
// Saves are synchronous, so they never overlap: what is stored is always a whole commit.
//
// The paper (hundreds of kilobytes for a long exam) does not change during an attempt, while the
// record is rewritten on every answer and move: it is stored once per session, apart, in the
// backups box under "paper_<id>", always before the first record that leaves it out, and joined
// back when the sessions are listed. A record that still carries its paper (an older save, or
// one whose paper could not be stored apart) is read as it is.
class APP_EXPORT McqSessionPersistence : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxResumable = 5;
    static constexpr qint64 kMockSaveMs = 5000;
    static constexpr qint64 kSaveMs = 10'000;
    // How often records the disk refused are tried again while no attempt is being saved.
    static constexpr qint64 kUnwrittenRetryMs = 15'000;
    static constexpr const char* kActiveBox = "active_mcq_sessions";
    static constexpr const char* kBackupBox = "mcq_session_backups";
    // Timed mocks refused a session by the limit: their clocks run on with nothing kept to resume.
    static constexpr const char* kUnkeptMocksBox = "unkept_timed_mocks";
    static constexpr const char* kPrefsPrefix = "mcq_session_backup_";
    static constexpr const char* kPaperPrefix = "paper_";

    McqSessionPersistence(BoxStore& boxes, Preferences& preferences, AppLifecycle& lifecycle, QObject* parent = nullptr);
    ~McqSessionPersistence() override;

    // Opens the boxes (recreating a damaged one) and starts listening to the lifecycle, once;
    // a failure is logged and the next call tries again.
    void bootstrap();
    bool isBootstrapped() const { return bootstrapped_; }

    // Every stored session that can still be resumed, newest save first. Completed and expired
    // sessions are deleted on the way, except the current one.
    QList<McqSessionState> listResumable();
    // Makes the record the current session (save version 0) and saves it. Throws
    // PausedSessionLimitReachedException when five other sessions are resumable. False (nothing
    // current, nothing written) when another window of this home has the attempt open: its copy
    // is the one the student is working in, and this one would overwrite it.
    bool startSession(const McqSessionState& session);
    // Makes a stored or received record current as it is, without the limit and without a save;
    // false, as startSession, when another window has the attempt open.
    bool attachExistingSession(const McqSessionState& session);
    // A timed mock refused a session by the limit goes on without one; the device still keeps
    // note of it, so that when its clock runs out with nobody holding it, a listing finds it and
    // it is handed in and told as any kept mock would be. Its hand-in lets go of the note.
    void forgetUnkeptMock(const QString& attemptId);
    // The place the screen of an unkept mock is on, kept with its note: a resume of the attempt
    // from the server goes on there. Nothing when the attempt has no note.
    void noteUnkeptProgress(const QString& attemptId, const SectionProgress& progress);
    std::optional<McqSessionState> unkeptMock(const QString& attemptId);
    // The noted mocks still running (their clocks not run out), newest note first: attempts the
    // launch offers as it offers a kept mock, since no kept session stands for them.
    QList<McqSessionState> runningUnkeptMocks();
    // Whether another window of this home (another start of the program) has the attempt open.
    bool openInAnotherWindow(const QString& sessionId);
    // The stored record of the session when it was saved after `session` (another window went on
    // with the attempt after this one read it), else `session` as it is.
    McqSessionState freshest(const McqSessionState& session);

    const std::optional<McqSessionState>& currentSession() const { return current_; }

    // Update operations; each does nothing without a current session.
    void updateAnswer(const QString& questionId, int questionIndex, const std::optional<QString>& selectedOptionId,
                      std::optional<bool> isGuessed = std::nullopt, std::optional<bool> isMarkedForReview = std::nullopt,
                      std::optional<qint64> timeSpentSeconds = std::nullopt);
    void updateMark(bool bookmarked, bool guessed, bool markedForReview, int questionIndex);
    // A move to another question. Written to the box that is read only: the backups (the second
    // box and, for mocks, the preference, a rewrite of the whole preferences file) follow with the
    // next whole save (an answer, the periodic save, the app being paused), so a move costs one
    // write instead of three.
    void updateCurrentIndex(int questionIndex);
    // Writes the current session to every store now (a screen letting go of its attempt).
    void saveNow() { saveAll(); }
    void updateTimer(qint64 elapsedSeconds, qint64 wallClockElapsedSeconds);
    // A move of a timed attempt in one commit (each commit rewrites the whole record): the
    // question now shown, the time the attempt has run and, when given, the time spent so far on
    // the question just left (its answer, if any, stays as it is).
    struct QuestionTime {
        QString questionId;
        int questionIndex = 0;
        qint64 seconds = 0;
    };
    void updatePosition(int questionIndex, qint64 elapsedSeconds, const std::optional<QuestionTime>& left = std::nullopt);
    void markPaused();
    void updateSectionProgress(const SectionProgress& progress);
    // The same after a move between questions: written to the box that is read; the backups
    // get it with the next whole save (an answer, the periodic save, a pause, the screen closing).
    void moveInSection(const SectionProgress& progress);

    // The server has counted `usedSeconds` of a stored (not current) timed session's time: when
    // the session's own clock counts less, it starts that much earlier, so the launch prompt, the
    // paused cards and the resume read the server's clock. Whether the record changed.
    bool takeServerClock(const QString& sessionId, qint64 usedSeconds);
    // The server's place of a stored (not current) sectioned mock, as `placed` carries it (its
    // start, section, section question and counts across sections): kept, so every view and the
    // resume read where the mock stands on the server. Whether the record changed.
    bool takeServerPlace(const McqSessionState& placed);

    // Ends the current session and deletes it from every store.
    void completeSession();
    // Deletes one stored session (nothing for an empty id); ends it when it is the current one.
    void deleteSessionById(const QString& sessionId);
    // The student let go of a stored session (a discard they confirmed): deleted as by
    // deleteSessionById, and announced (discarded) so that the server closes its attempt too and
    // no list offers it again.
    void discardSessionById(const QString& sessionId);
    // Stores the record of an attempt whose own screen keeps where it stands (a section-wise
    // test): listed, offered and counted as any paused session, never made current here. A
    // record of the current session is left to that session. Whether it was written.
    bool keepRecord(const McqSessionState& session);
    // The screen of this attempt (its session or attempt id) closes without ending it (pause,
    // exit, the program quitting): its last state is saved as paused now, the moment it was left,
    // and it is no longer current, so no periodic save writes it back later.
    void releaseSession(const QString& attemptId);
    // Which start or attach made the current session: screens that hand one attempt on to the
    // next screen (a mock's sections) keep it, so that an earlier screen closing late lets go only
    // of the session it took, never of the one the next screen has taken since.
    quint64 sessionGeneration() const { return generation_; }
    // As releaseSession, for the session of `generation` only.
    void releaseSessionOf(quint64 generation);
    // Lets go of the current session without touching what is stored (sign-out: the stored copies
    // are held for their student), so that no later save writes it back for the next student.
    void forgetCurrentSession();

    void didChangeAppLifecycleState(AppLifecycleState state);

    // Called when a save failed for lack of space (the session health service installs it).
    void setStorageFullHandler(std::function<void()> handler) { storageFullHandler_ = std::move(handler); }
    // Whether a save error's text means the disk is full.
    static bool isStorageFullError(const QString& error);
    // Whether a record is held in memory because the disk refused it (it was full): the listing
    // gives it instead of the older stored copy until a write goes through.
    bool holdsUnwritten() const { return !unwritten_.isEmpty(); }
    bool isExpired(const McqSessionState& session) const;
    // A timed mock's clock has run out: its limit has passed since it began, on screen or not.
    static bool clockRanOut(const McqSessionState& session);

signals:
    // Every commit, delivered later in the event loop.
    void changed(const McqSessionState& session);
    // A session was handed in or deleted on this device: it is no longer one to mirror. Queued
    // after the commits made before it, so a listener sees them first.
    void ended(const QString& sessionId);
    // The student discarded the session (after its ended). Later in the event loop.
    void discarded(const QString& sessionId);
    // What listResumable answers may have changed (a save, a move, a deletion): the views of
    // paused sessions read the stored records again. Once per turn of the event loop, later.
    void storedChanged();
    // A mock whose clock ran out while nobody held it (the program closed, or the screen left)
    // was found by a listing and taken off the resumable sessions: it must still be handed in.
    // Once per record, after the listing.
    void mockTimeRanOut(const McqSessionState& session);

private:
    // `where`: every store, or only the box that is read (a move: see updateCurrentIndex).
    enum class Stores { all, activeOnly };
    void commit(McqSessionState session, Stores where = Stores::all);
    void commitSectionProgress(const SectionProgress& progress, Stores where);
    bool saveAll(Stores where = Stores::all);
    // Writes one record to its stores; false (logged, the full-disk handler told) when refused.
    bool writeRecord(const McqSessionState& session, Stores where);
    // Keeps a record the disk refused, and tries the ones kept earlier again after a write that
    // went through.
    void holdUnwritten(const McqSessionState& session);
    void retryUnwritten();
    // Stores the current session's paper apart unless it already is; true when the saved record
    // may leave the paper out.
    bool storePaperApart(const McqSessionState& session);
    // The paper stored apart for a session, put back into a record read without one.
    void joinPaper(McqSessionState& session);
    void deleteAll(const QString& sessionId);
    void keepUnkeptMock(const McqSessionState& session);
    // The noted mocks whose clocks have run out, let go of.
    QList<McqSessionState> takeRanOutUnkeptMocks();
    // Queues storedChanged for the next turn of the loop, once however many writes come first.
    void announceStored();
    void startPeriodicSave();
    void stopPeriodicSave();
    Box& activeBox();
    Box& unkeptMocksBox();
    SessionWindowClaims& windowClaims();
    // Whether the record may become current here: another window does not hold it open.
    bool mayOpen(const McqSessionState& session);

    BoxStore& boxes_;
    Preferences& preferences_;
    AppLifecycle& lifecycle_;
    bool bootstrapped_ = false;
    std::optional<McqSessionState> current_;
    // Held for the current session while there is one.
    std::unique_ptr<SessionWindowClaims> windowClaims_;
    quint64 generation_ = 0;
    // The session whose paper is stored apart, and that paper (shared text, not a copy).
    QString paperStoredFor_;
    QString storedPaper_;
    ClockTicker periodicSave_;
    bool storedAnnounced_ = false;
    std::function<void()> storageFullHandler_;
    // The newest record of each session the disk refused, by session id, with the student
    // signed in when it was made: a record is offered and written back only under its student.
    struct Unwritten {
        QString student;
        McqSessionState session;
    };
    QHash<QString, Unwritten> unwritten_;
    QString signedInStudent() const;
    ClockTicker unwrittenRetry_;
};

QT_DECL_METATYPE_EXTERN(McqSessionState, )
