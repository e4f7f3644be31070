#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>
#include <functional>
#include <memory>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/modules/attempt_engine/store/exam_state.h"
#include "app/modules/attempt_engine/store/local_exam_storage.h"
#include "app/modules/challenges/store/challenge_result_queue.h"
#include "app/modules/timed_exam/store/held_test_submissions.h"
#include "app/modules/dashboard/store/account_hold.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/modules/dashboard/store/sign_out_service.h"
#include "app/services/analytics/discussion_draft_service.h"
#include "app/services/analytics/offline_analytics_service.h"
#include "app/services/annotations/annotation_sync_service.h"
#include "app/services/cache/cached_http.h"
#include "app/services/downloads/download_service.h"
#include "app/services/prefetch/mock_prefetch_service.h"
#include "app/services/search/local_search_index.h"
#include "app/services/search/offline_search_index.h"
#include "app/services/storage/account_data_registry.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/db_helper.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/sync/offline_queue.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

namespace {

const QString kOwnerA = QStringLiteral("u-demo");
const QString kOwnerB = QStringLiteral("u-c01");
const QString kPhoneB = QStringLiteral("9876500100");
const QString kHeldAttempt = QStringLiteral("ue-held-a");
// Opened by A while offline (a lecture A has not finished): the write waits in the offline queue.
const QString kQueuedContent = QStringLiteral("vid-card-3");

qint64 countOf(const std::string& sql) {
    SQLite::Database& db = AppDatabase::instance().database();
    SQLite::Statement exists(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    const std::string table = sql.substr(sql.find("FROM ") + 5, sql.find_first_of(" ", sql.find("FROM ") + 5) - sql.find("FROM ") - 5);
    exists.bind(1, table);
    if (!exists.executeStep()) return 0;
    SQLite::Statement q(db, sql);
    return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}

// Whether a box holds anything, without creating it.
bool boxHolds(const QString& name) {
    if (Box* open = BoxStore::instance().box(name)) return open->size() > 0;
    return BoxStore::instance().boxExists(name) && BoxStore::instance().openBox(name).size() > 0;
}

HeldTestSubmissions::Backend unsentSubmissions() {
    HeldTestSubmissions::Backend b;
    b.flushAnswers = [](QString) -> QCoro::Task<int> { co_return 1; };
    b.submit = [](QString) -> QCoro::Task<bool> { co_return false; };
    return b;
}

bool historyHolds(HomeStore& store, const QString& contentId) {
    awaitTask(store.onGetHomePageListApiCall());
    for (const auto& row : store.getHomeListData())
        if (row.sId.value_or(QString()) == contentId) return true;
    return false;
}

namespace DashboardWait {
bool until(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        QTest::qWait(50);
    }
    return true;
}
}  // namespace DashboardWait

}  // namespace

// Student A fills every per-user store through the sandbox and the app's own services, signs out;
// student B signs in on the same computer and sees nothing of A. What A left unsent is held, not
// lost: it comes back, and is sent, when A signs in again. The tests run in order: each goes on
// from where the one before it stopped.
class SignOutAuditTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::SandboxApiRoot> sandbox_;
    std::unique_ptr<testing_support::TempStorage> dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    std::unique_ptr<LocalExamStorage> exams_;
    std::unique_ptr<HomeStore> store_;
    QString tokenA_, tokenB_;
    QString videoFile_;
    QStringList cacheKeysOfA_;
    // What can show A's data once B is signed in; each answers true when something of A shows.
    QHash<QString, std::function<bool()>> probes_;

    // As the app does it: the token is stored, then the home loads the profile, which names the
    // owner of the student's queued writes (and gives back what was held for that owner).
    void signIn(const QString& token, const QString& owner) {
        awaitTask(SecureTokenStore::instance().writeToken(token));
        awaitTask(store_->onGetUserDetailsCall(nullptr));
        QCOMPARE(Preferences::instance().getString(QStringLiteral("user_id")).value_or(QString()), owner);
    }

    QString signInCodeFor(const QString& phone) {
        sandbox_->post(QStringLiteral("sendwhatsappOtp"), Json{{"phone", phone.toStdString()}});
        const HttpReply last = awaitTask(resilient_http_shim::get(
            QUrl(sandbox_->baseUrl().toString() + QStringLiteral("/__sandbox/otp/last?address=") + phone), {}));
        const std::string code = json_kit::parse(last.body).value("code", std::string());
        const Json signedIn = sandbox_->post(QStringLiteral("user/LoginWithOtp2"), Json{{"phone", phone.toStdString()}, {"userOTP", code}});
        return QString::fromStdString(signedIn.value("token", std::string()));
    }

    // A's study on this computer, through the stores that keep it.
    void fillAsA() {
        // Profile, continue strip and the cached home lists, from the sandbox.
        awaitTask(store_->onCreateVideoNoteHistoryCall(QStringLiteral("vid-neph-1"), QStringLiteral("video")));
        awaitTask(store_->onGetUserDetailsCall(nullptr));
        awaitTask(store_->onGetFeaturedListApiCall(nullptr));
        awaitTask(store_->onGetMockTestDetailsCall());
        QVERIFY(historyHolds(*store_, QStringLiteral("vid-neph-1")));
        QVERIFY(store_->userDetails().has_value());
        SQLite::Statement keys(AppDatabase::instance().database(), "SELECT cache_key FROM http_cache");
        while (keys.executeStep()) cacheKeysOfA_ << QString::fromStdString(keys.getColumn(0).getString());
        QVERIFY(!cacheKeysOfA_.isEmpty());

        // A write made offline, queued under A.
        OfflineQueue::instance().enqueue(QStringLiteral("history-") + kQueuedContent, QueuedMethod::post, QStringLiteral("history"),
                                         QUrl(EndPoints::api(QStringLiteral("/CreateWatchingHistory"))),
                                         Json{{"content_id", kQueuedContent.toStdString()}, {"content_type", "video"}},
                                         OfflineQueue::signedHeaders());
        // A paper copy, boxes, a session in progress, a download with its file.
        AppDatabase::instance().database().exec(
            "CREATE TABLE IF NOT EXISTS cdn_paper_cache (cache_key TEXT PRIMARY KEY, body TEXT NOT NULL, cached_at INTEGER NOT NULL)");
        AppDatabase::instance().database().exec("INSERT INTO cdn_paper_cache VALUES ('cache.bunny.exam-a.body', '{\"q\":[]}', 1)");
        BoxStore::instance().openBox(QStringLiteral("mcq_cache")).put(QStringLiteral("exam-a"), Json{{"score", 71}});
        BoxStore::instance().openBox(QStringLiteral("downloads")).put(QStringLiteral("vid-neph-1"), Json{{"state", "done"}});
        BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")).put(QStringLiteral("s-a"), Json{{"question", 12}});
        videoFile_ = QDir(AppSupportFolder::path()).filePath(QStringLiteral("vid-neph-1.mp4"));
        QFile video(videoFile_);
        QVERIFY(video.open(QIODevice::WriteOnly));
        video.write("mp4");
        video.close();
        VideoOfflineDataModel row;
        row.titleId = QStringLiteral("vid-neph-1");
        row.title = QStringLiteral("Nephrotic syndrome");
        row.videoPath = videoFile_;
        DbHelper().insertVideo(row);
        // The live timed attempt, a discussion draft and an unsent study session.
        ExamState attempt(QStringLiteral("exam-a"), QStringLiteral("att-a"), QStringLiteral("Grand test"), IsoInstant::now(), 3600, {},
                          QStringLiteral("desk"), false);
        QVERIFY(exams_->saveExamState(attempt));
        awaitTask(DiscussionDraftService::instance().save(QStringLiteral("Why is C wrong?"), QString(), QStringLiteral("q-1")));
        awaitTask(OfflineAnalyticsService::instance().recordSession(QStringLiteral("vid-neph-1"), QStringLiteral("video"),
                                                                   Clock::now().toUTC().addSecs(-600),
                                                                   Clock::now().toUTC(), Json::object()));
        // A scheduled mock's paper fetched ahead.
        QDir().mkpath(MockPrefetchService::folder());
        QFile paper(MockPrefetchService::folder() + QStringLiteral("/exam-a.json"));
        QVERIFY(paper.open(QIODevice::WriteOnly));
        paper.write("{}");
        paper.close();
        Preferences::instance().setString(QStringLiteral("recent_notes_v1"), QStringLiteral("[{\"titleId\":\"note-a\"}]"));
        fillFeatureStoresAsA();
    }

    // The feature modules' stores, each through its own service. They are gone again before
    // the sign-out, as in a run that never loads their modules: the sign-out knows them only
    // from what they declared when they first kept something.
    void fillFeatureStoresAsA() {
        // A highlight changed in a notes PDF, not sent yet.
        AnnotationSyncService& annotations = AnnotationSyncService::instance();
        awaitTask(annotations.init());
        annotations.enqueue(QStringLiteral("note-a"), QStringLiteral("ann-a"), QStringLiteral("upsert"),
                            Json{{"id", "ann-a"}, {"page", 3}, {"type", "highlight"}});
        // A challenge result whose submit failed, and a timed test submitted offline.
        ChallengeResultQueue(&Preferences::instance()).keep(QStringLiteral("sess-a"), {ChallengeAnswer{}}, 4, QStringLiteral("completed"));
        HeldTestSubmissions(Preferences::instance(), unsentSubmissions()).hold(kHeldAttempt, QStringLiteral("test-a"));
        // The offline search over A's cached MCQs and A's bookmark labels.
        BoxStore::instance().openBox(QStringLiteral("mcq_cache"))
            .put(QStringLiteral("q-neph"), Json{{"question_id", "q-neph"}, {"stem", "Nephrotic syndrome in children"}, {"cached_at_ms", 1}});
        {
            LocalSearchIndex index;
            index.initialize();
        }
        // A lecture queued for download (its server cannot be reached: it stays in the queue).
        DownloadService::instance().enqueue(QStringLiteral("vid-queued-a"), QStringLiteral("http://127.0.0.1:9/vid-queued-a.mp4"),
                                            QStringLiteral("540p"), QStringLiteral("Renal tubular acidosis"), {}, {}, {});
        OfflineSearchIndex labels;
        labels.upsertBatch({Json{{"kind", "bookmark"}, {"label", "Nephrotic syndrome pearls"}, {"ref_id", "q-neph"}}});
        AccountDataRegistry::resetForTesting();
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<testing_support::SandboxApiRoot>();
        QVERIFY(sandbox_->started());
        dirs_ = std::make_unique<testing_support::TempStorage>();
        messenger_ = std::make_unique<engine::Messenger>();
        messenger_->makeCurrent();
        OfflineQueue::instance().resetForTesting();
        DiscussionDraftService::instance().resetForTesting();
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("wifi")}; });
        AccountHold::watchSignIns();
        AccountDataRegistry::resetForTesting();
        sandbox_->reset();
        tokenA_ = sandbox_->demoToken();
        tokenB_ = signInCodeFor(kPhoneB);
        QVERIFY(!tokenA_.isEmpty());
        QVERIFY(!tokenB_.isEmpty());
        exams_ = std::make_unique<LocalExamStorage>(Preferences::instance(), [] { return AppDatabase::instance().path(); });
        store_ = std::make_unique<HomeStore>();

        probes_ = {
            {"sign-in token", [this] { return awaitTask(SecureTokenStore::instance().readToken()).value_or(QString()) == tokenA_; }},
            {"home profile", [this] { return store_->userDetails() && store_->userDetails()->sId == kOwnerA; }},
            {"home continue strip", [this] { return !store_->getHomeListData().isEmpty(); }},
            {"response cache",
             [this] {
                 SQLite::Statement q(AppDatabase::instance().database(), "SELECT COUNT(*) FROM http_cache WHERE cache_key = ?");
                 for (const QString& key : cacheKeysOfA_) {
                     q.reset();
                     q.bind(1, key.toStdString());
                     if (q.executeStep() && q.getColumn(0).getInt64() > 0) return true;
                 }
                 return false;
             }},
            {"CDN paper copies", [] { return countOf("SELECT COUNT(*) FROM cdn_paper_cache") > 0; }},
            {"box of MCQ answers", [] { return BoxStore::instance().openBox(QStringLiteral("mcq_cache")).size() > 0; }},
            {"box of downloads", [] { return BoxStore::instance().openBox(QStringLiteral("downloads")).size() > 0; }},
            {"MCQ session in progress", [] { return BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")).size() > 0; }},
            {"downloaded video row", [] { return !DbHelper().getAllDownloadedVideoTitleIds().isEmpty(); }},
            {"downloaded video file", [this] { return QFile::exists(videoFile_); }},
            {"timed attempt to resume", [this] { return exams_->getAnyActiveExam().has_value(); }},
            {"discussion draft", [] { return !awaitTask(DiscussionDraftService::instance().listPending()).isEmpty(); }},
            {"unsent study session", [] { return countOf("SELECT COUNT(*) FROM offline_study_events") > 0; }},
            {"paper fetched ahead", [] { return QFile::exists(MockPrefetchService::folder() + QStringLiteral("/exam-a.json")); }},
            {"recent notes", [] { return Preferences::instance().getString(QStringLiteral("recent_notes_v1")).has_value(); }},
            {"unsent annotation change", [] { return AnnotationSyncService::instance().pendingCount() > 0; }},
            {"unsent challenge result", [] { return ChallengeResultQueue(&Preferences::instance()).pending() > 0; }},
            {"held test submission",
             [] { return Preferences::instance().contains(QString::fromLatin1(HeldTestSubmissions::kPreferenceKey)); }},
            {"offline MCQ search index", [] { return boxHolds(QString::fromLatin1(LocalSearchIndex::kBoxName)); }},
            {"download queue", [] { return !DownloadService::instance().allTasks().isEmpty(); }},
            {"offline label index", [] { return !OfflineSearchIndex().search(QStringLiteral("nephrotic")).isEmpty(); }},
            // Replayed now, A's queued write would land in B's history.
            {"A's queued write sent as B",
             [this] {
                 awaitTask(OfflineQueue::instance().flush());
                 return historyHolds(*store_, kQueuedContent);
             }},
        };
    }
    void cleanupTestCase() {
        store_.reset();
        exams_.reset();
        BoxStore::instance().closeAll();
        OfflineQueue::instance().resetForTesting();
        DiscussionDraftService::instance().resetForTesting();
        messenger_.reset();
        dirs_.reset();
        sandbox_.reset();
    }

    // A studies, then signs out of this device through the sign-out of the profile screen.
    void aStudiesAndSignsOut() {
        signIn(tokenA_, kOwnerA);
        fillAsA();
        if (QTest::currentTestFailed()) return;
        for (auto it = probes_.cbegin(); it != probes_.cend(); ++it) {
            if (it.key() == QLatin1String("A's queued write sent as B") || it.key() == QLatin1String("sign-in token")) continue;
            QVERIFY2(it.value()(), qPrintable(it.key() + QStringLiteral(" was not filled")));
        }
        SignOutService service(*store_);
        QVERIFY(awaitTask(service.signOut(false), 30000));
        QVERIFY(!Preferences::instance().getString(QStringLiteral("token")));
    }

    // B signs in on the same computer: nothing of A shows in any store.
    void nothingOfAShowsToB_data() {
        QTest::addColumn<QString>("store");
        for (const char* name : {"sign-in token", "home profile", "home continue strip", "response cache", "CDN paper copies",
                                 "box of MCQ answers", "box of downloads", "MCQ session in progress", "downloaded video row",
                                 "downloaded video file", "timed attempt to resume", "discussion draft", "unsent study session",
                                 "paper fetched ahead", "recent notes", "unsent annotation change", "unsent challenge result",
                                 "held test submission", "offline MCQ search index", "offline label index", "download queue", "A's queued write sent as B"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void nothingOfAShowsToB() {
        QFETCH(QString, store);
        if (Preferences::instance().getString(QStringLiteral("user_id")) != kOwnerB) signIn(tokenB_, kOwnerB);
        QVERIFY(probes_.contains(store));
        QVERIFY2(!probes_.value(store)(), qPrintable(store + QStringLiteral(" shows A's data to B")));
    }

    // B's home is B's; B signs out, A signs in again: A's unsent work is back and is sent now.
    void aGetsHeldWorkBack() {
        QVERIFY(!historyHolds(*store_, QStringLiteral("vid-neph-1")));
        SignOutService service(*store_);
        QVERIFY(awaitTask(service.signOut(false), 30000));
        // A's earlier session ended on the server with A's sign-out: A signs in anew.
        tokenA_ = sandbox_->demoToken();
        signIn(tokenA_, kOwnerA);
        QVERIFY(exams_->getAnyActiveExam().has_value());
        QCOMPARE(awaitTask(DiscussionDraftService::instance().listPending()).size(), 1);
        QVERIFY(countOf("SELECT COUNT(*) FROM offline_study_events WHERE synced = 0") > 0);
        QVERIFY(BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")).containsKey(QStringLiteral("s-a")));
        QCOMPARE(AnnotationSyncService::instance().pendingCount(), 1);
        QCOMPARE(ChallengeResultQueue(&Preferences::instance()).pending(), 1);
        QVERIFY(HeldTestSubmissions(Preferences::instance(), unsentSubmissions()).isHeld(kHeldAttempt));
        // Sent now for A (by this flush or one the sign-in started).
        awaitTask(OfflineQueue::instance().flush());
        QVERIFY(DashboardWait::until([this] { return historyHolds(*store_, kQueuedContent); }));
    }

    // A's sign-in expires and B signs in over it, with no sign-out in between: once the profile
    // names B, A's sessions in progress are held as at a sign-out, and come back to A.
    void anotherStudentSigningInOverAnExpiredOneHoldsItsWork() {
        QVERIFY(exams_->getAnyActiveExam().has_value());
        QVERIFY(BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")).containsKey(QStringLiteral("s-a")));
        tokenB_ = signInCodeFor(kPhoneB);  // B's earlier session ended with B's sign-out
        signIn(tokenB_, kOwnerB);
        QVERIFY2(!probes_.value(QStringLiteral("timed attempt to resume"))(), "A's timed attempt is offered to B");
        QVERIFY2(!probes_.value(QStringLiteral("MCQ session in progress"))(), "A's MCQ session is offered to B");
        tokenA_ = sandbox_->demoToken();
        signIn(tokenA_, kOwnerA);
        QVERIFY(exams_->getAnyActiveExam().has_value());
        QVERIFY(BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")).containsKey(QStringLiteral("s-a")));
    }
};

REGISTER_TEST(SignOutAuditTest);
#include "sign_out_audit_test.moc"
