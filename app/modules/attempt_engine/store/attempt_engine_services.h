#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>

#include "app/models/json_kit.h"

class Box;
class BoxStore;
class ConnectivityMonitor;
class ExamModeService;
class Preferences;

class AppLifecycle;
class CloseSaves;
class DailyReviewRecorder;
class DailyReviewService;
class ExamEngine;
class ExamReattemptService;
class LocalExamStorage;
class McqSessionPersistence;
class McqSessionSync;
class MockExamClaimService;
class MockExamLock;
class PausedSessionResumer;
class PendingSubmissionQueue;
class PracticeSessionService;
class QuestionListStore;
class ResumeQuestionStore;
class RetakeService;
class ServerTimeSync;
class SessionHealth;
class SessionLockService;
class SessionResumeService;
class SmartResumeService;
class SrsDailyReminderService;
class SrsService;
class TimerLocalNotifier;

// Everything the attempt engine and its session services need from the program: the storage,
// the platform facilities and the neighbouring services. Production fills it from the app's
// own objects; tests give temporary ones.
struct APP_EXPORT AttemptEngineDependencies {
    Preferences* preferences = nullptr;
    BoxStore* boxes = nullptr;
    ExamModeService* examMode = nullptr;
    ConnectivityMonitor* connectivity = nullptr;  // may be null
    std::function<QString()> databasePath;        // the app database file
    std::function<QString()> deviceName;          // recorded at start-up
    std::function<QString()> applicationName;     // for the device label of a mock claim
    std::function<QCoro::Task<void>(QString, QString, QDateTime, QDateTime, Json)> recordStudySession;
    std::function<QCoro::Task<QString>(QString path, QString idempotencyKey, Json payload)> enqueueReplay;
    std::function<Box*()> userProgressBox;

    // The program's own objects.
    static AttemptEngineDependencies production();
};

// The attempt engine and its session services, made once per program and reached by screens
// through the app scope (`AppScope::of(widget)->get<AttemptEngineServices>()`). Each service is
// made here with the ones it uses; nothing is a process-wide singleton.
class APP_EXPORT AttemptEngineServices : public QObject {
    Q_OBJECT
public:
    explicit AttemptEngineServices(AttemptEngineDependencies dependencies, QObject* parent = nullptr);
    ~AttemptEngineServices() override;

    AppLifecycle& lifecycle();
    // The saves a closing window waits for.
    CloseSaves& closeSaves();
    ExamEngine& engine();
    LocalExamStorage& localExamStorage();
    ServerTimeSync& serverTime();
    SessionLockService& sessionLock();
    MockExamClaimService& mockClaims();
    MockExamLock& mockExamLock();
    McqSessionPersistence& sessions();
    SessionHealth& sessionHealth();
    // Made by the start-up step after the sessions' bootstrap (null until then).
    McqSessionSync* sessionSync();
    McqSessionSync& createSessionSync();
    SessionResumeService& resume();
    PausedSessionResumer& resumer();
    PendingSubmissionQueue& pendingSubmissions();
    PracticeSessionService& practiceSessions();
    SmartResumeService& smartResume();
    DailyReviewService& dailyReview();
    DailyReviewRecorder& dailyReviewRecorder();
    SrsService& srs();
    TimerLocalNotifier& notifier();
    SrsDailyReminderService& srsReminder();
    RetakeService& retakes();
    ExamReattemptService& reattempts();
    // The test store the resume paths fill, unless the app scope provides another.
    QuestionListStore& questionStore();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
