/*
 * Builds the attempt engine and its session services once and hands them out from one object.
 * production() gathers the program's own stores and calls into a dependencies struct; the
 * constructor passes that to Parts, whose members are built from it and from each other. Two
 * signal connections then join the sessions to the pending queue: a mock whose time ran out is
 * queued for submission, and one being handed in is forgotten by the sessions. The session sync is
 * made later, at the first createSessionSync() call.
 */
#include "app/modules/attempt_engine/store/attempt_engine_services.h"


#include <QCoreApplication>

#include "app/core/network/connectivity_monitor.h"
#include "app/core/task_starter.h"
#include "app/modules/attempt_engine/store/app_lifecycle.h"
#include "app/modules/attempt_engine/store/close_saves.h"
#include "app/modules/attempt_engine/store/daily_review_recorder.h"
#include "app/modules/attempt_engine/store/daily_review_service.h"
#include "app/modules/attempt_engine/store/exam_engine.h"
#include "app/modules/attempt_engine/store/local_exam_storage.h"
#include "app/modules/attempt_engine/store/local_notifier.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/attempt_engine/store/mcq_session_sync.h"
#include "app/modules/attempt_engine/store/mock_exam_claim_service.h"
#include "app/modules/attempt_engine/store/paused_session_resumer.h"
#include "app/modules/attempt_engine/store/pending_submission_queue.h"
#include "app/modules/attempt_engine/store/practice_session_service.h"
#include "app/modules/attempt_engine/store/resume_question_store.h"
#include "app/modules/attempt_engine/store/retake_service.h"
#include "app/modules/attempt_engine/store/server_time_sync.h"
#include "app/modules/attempt_engine/store/session_health.h"
#include "app/modules/attempt_engine/store/session_lock_service.h"
#include "app/modules/attempt_engine/store/session_resume_service.h"
#include "app/modules/attempt_engine/store/smart_resume_service.h"
#include "app/modules/attempt_engine/store/srs_daily_reminder_service.h"
#include "app/modules/attempt_engine/store/srs_service.h"
#include "app/services/analytics/offline_analytics_service.h"
#include "app/services/device/device_performance.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/sync_engine.h"

// The objects are borrowed, not owned, so they must outlive the services built from them. The
// functions put off their lookups until a service calls them.
AttemptEngineDependencies AttemptEngineDependencies::production() {
    AttemptEngineDependencies d;
    d.preferences = &Preferences::instance();
    d.boxes = &BoxStore::instance();
    d.examMode = &ExamModeService::instance();
    d.connectivity = &ConnectivityMonitor::instance();
    d.databasePath = [] { return AppSupportFolder::filePath(QString::fromLatin1(AppDatabase::kFileName)); };
    d.deviceName = [] { return DevicePerformance::deviceLabel(); };
    // Read at each call, so a name set on the application after this point is still picked up.
    d.applicationName = [] { return QCoreApplication::applicationName(); };
    d.recordStudySession = [](QString contentId, QString contentType, QDateTime start, QDateTime end, Json metadata) {
        return OfflineAnalyticsService::instance().recordSession(contentId, contentType, start, end, metadata);
    };
    // The order is path, idempotency key, payload. The first two share a type, so swapping them
    // would still compile.
    d.enqueueReplay = [](QString path, QString key, Json payload) { return SyncEngine::instance().enqueue(path, key, payload); };
    d.userProgressBox = [] { return BoxStore::instance().box(QStringLiteral("user_progress")); };
    return d;
}

// Members are built in the order they are declared below, whatever the order of the initialiser
// list, and destroyed in reverse. A part that is given another must therefore stand below it:
// engine, for one, takes storage, serverTime and lock. The preferences, boxes and examMode
// pointers are dereferenced here and must not be null, while connectivity is passed on as a
// pointer.
struct AttemptEngineServices::Parts {
    // The parts own each other by value, in the order they use each other; none has a parent.
    explicit Parts(const AttemptEngineDependencies& d)
        : storage(*d.preferences, d.databasePath), lock(*d.preferences), claims(*d.preferences, d.applicationName),
          engine(storage, serverTime, *d.examMode, lock, lifecycle, ExamEngine::Hooks{d.deviceName, d.recordStudySession}),
          sessions(*d.boxes, *d.preferences, lifecycle), health(sessions), resumer(resume, sessions),
          pending(*d.boxes, *d.preferences, d.connectivity), practice(*d.preferences, d.userProgressBox, d.enqueueReplay),
          smartResume(*d.preferences), dailyReview(*d.preferences), recorder(dailyReview), srs(*d.preferences),
          reminder(notifier), reattempts(*d.preferences), preferences(*d.preferences) {}

    // Stands first because engine and sessions are both given it, so it has to outlive them.
    AppLifecycle lifecycle;
    CloseSaves closeSaves;
    LocalExamStorage storage;
    ServerTimeSync serverTime;
    SessionLockService lock;
    MockExamClaimService claims;
    MockExamLock mockLock;
    ExamEngine engine;
    McqSessionPersistence sessions;
    SessionHealth health;
    // Has to stay above resumer, which is built from it and from sessions.
    SessionResumeService resume;
    PausedSessionResumer resumer;
    PendingSubmissionQueue pending;
    PracticeSessionService practice;
    SmartResumeService smartResume;
    DailyReviewService dailyReview;
    DailyReviewRecorder recorder;
    SrsService srs;
    TimerLocalNotifier notifier;
    SrsDailyReminderService reminder;
    RetakeService retakes;
    ExamReattemptService reattempts;
    QuestionListStore questionStore;
    // Refers to the caller's object. It is kept because createSessionSync() needs the preferences
    // after the constructor's dependencies struct is gone.
    Preferences& preferences;
    // Empty until createSessionSync() is called. Declared last, so it is destroyed before the
    // sessions it was made with.
    std::unique_ptr<McqSessionSync> sync;
};

AttemptEngineServices::AttemptEngineServices(AttemptEngineDependencies dependencies, QObject* parent)
    : QObject(parent), parts_(std::make_unique<Parts>(dependencies)) {
    // A timed mock promises to submit itself when its time is up. One whose clock ran out with
    // no screen to count it down (the program closed, the screen left) is handed in the moment
    // the program meets it, with the answers the server holds, so it is never simply dropped
    // with the expired sessions. A practice has no time-up submission.
    connect(&parts_->sessions, &McqSessionPersistence::mockTimeRanOut, this, [this](const McqSessionState& session) {
        // A missing id and an empty one are treated alike: both become empty text, and without
        // either the attempt or the mock id nothing is queued. With attempt "a7" and mock "m2" the
        // call below is enqueueTimeUp("m2", "a7"), mock first.
        const QString attempt = session.userExamId.value_or(QString());
        const QString mock = session.mockExamId.value_or(QString());
        if (attempt.isEmpty() || mock.isEmpty() || PausedSessionResumer::isPracticeMock(session)) return;
        // Started without waiting for its end, so the note to the resume service below does not
        // depend on the submission having gone through.
        startTask(QStringLiteral("AttemptEngineServices.ranOutMock"), parts_->pending.enqueueTimeUp(mock, attempt));
        parts_->resume.noteHandedIn(session);
    });
    // A mock handed in has nothing left to hand in when its clock runs out.
    connect(&parts_->pending, &PendingSubmissionQueue::handingIn, &parts_->sessions, &McqSessionPersistence::forgetUnkeptMock);
}

// Defaulted here and not in the header, where Parts is only declared: destroying the unique_ptr
// needs the whole type.
AttemptEngineServices::~AttemptEngineServices() = default;

// This and the accessors below lead into parts_, so what they return is valid only while this
// object lives, and callers must not delete it.
AppLifecycle& AttemptEngineServices::lifecycle() { return parts_->lifecycle; }
CloseSaves& AttemptEngineServices::closeSaves() { return parts_->closeSaves; }
ExamEngine& AttemptEngineServices::engine() { return parts_->engine; }
LocalExamStorage& AttemptEngineServices::localExamStorage() { return parts_->storage; }
ServerTimeSync& AttemptEngineServices::serverTime() { return parts_->serverTime; }
SessionLockService& AttemptEngineServices::sessionLock() { return parts_->lock; }
MockExamClaimService& AttemptEngineServices::mockClaims() { return parts_->claims; }
MockExamLock& AttemptEngineServices::mockExamLock() { return parts_->mockLock; }
McqSessionPersistence& AttemptEngineServices::sessions() { return parts_->sessions; }
SessionHealth& AttemptEngineServices::sessionHealth() { return parts_->health; }
// The sync stays owned by parts_. Callers have to check for null.
McqSessionSync* AttemptEngineServices::sessionSync() { return parts_->sync.get(); }
McqSessionSync& AttemptEngineServices::createSessionSync() {
    // Made at the first call alone; a later call returns the same object, so references handed out
    // earlier stay valid.
    if (!parts_->sync) parts_->sync = std::make_unique<McqSessionSync>(parts_->sessions, parts_->preferences);
    return *parts_->sync;
}
SessionResumeService& AttemptEngineServices::resume() { return parts_->resume; }
PausedSessionResumer& AttemptEngineServices::resumer() { return parts_->resumer; }
PendingSubmissionQueue& AttemptEngineServices::pendingSubmissions() { return parts_->pending; }
PracticeSessionService& AttemptEngineServices::practiceSessions() { return parts_->practice; }
SmartResumeService& AttemptEngineServices::smartResume() { return parts_->smartResume; }
DailyReviewService& AttemptEngineServices::dailyReview() { return parts_->dailyReview; }
DailyReviewRecorder& AttemptEngineServices::dailyReviewRecorder() { return parts_->recorder; }
SrsService& AttemptEngineServices::srs() { return parts_->srs; }
TimerLocalNotifier& AttemptEngineServices::notifier() { return parts_->notifier; }
SrsDailyReminderService& AttemptEngineServices::srsReminder() { return parts_->reminder; }
RetakeService& AttemptEngineServices::retakes() { return parts_->retakes; }
ExamReattemptService& AttemptEngineServices::reattempts() { return parts_->reattempts; }
QuestionListStore& AttemptEngineServices::questionStore() { return parts_->questionStore; }
