/*
 * Drives TestCategoryStore end to end through a sandbox API that starts once for the run and is
 * reset before each test. Storage and messenger are rebuilt for each test, while the offline
 * queue, the HTTP cache and the preferences are singletons shared by the whole process, so the
 * fixture empties the queue and cache around each test and signs in again. Each test awaits a
 * store call before reading the getters that the call fills. Expected ids and counts are tied to
 * the sandbox's data and change with it.
 */
#include <QTest>
#include <memory>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

namespace {

// Keeps the list's order and gives an empty string for an item without an id, so the result has
// one entry per item and can be compared as a whole.
template <typename T>
QStringList idsOf(const QList<T>& list) {
    QStringList out;
    for (const auto& m : list) out << m.sId.value_or(QString());
    return out;
}

}  // namespace

// The test store against the sandbox, signed in as the demo student: the catalogue by scope and
// by chapter, and a practice from its user exam to its saved answers and history.
class TestStoreSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::SandboxApiRoot> sandbox_;
    std::unique_ptr<testing_support::TempStorage> dirs_;
    std::unique_ptr<engine::Messenger> messenger_;

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<testing_support::SandboxApiRoot>();
        // When this check fails, QtTest runs none of the test functions, so they never face a
        // sandbox that is not up.
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    void init() {
        // The temporary storage has to be in place before the token and user id are written below.
        dirs_ = std::make_unique<testing_support::TempStorage>();
        messenger_ = std::make_unique<engine::Messenger>();
        messenger_->makeCurrent();
        // Singletons outlive a test, so answers queued or replies cached by one test would
        // otherwise reach the next.
        OfflineQueue::instance().resetForTesting();
        CachedHttp::clearAll();
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("wifi")}; });
        sandbox_->reset();
        // The token is requested after the reset, so it belongs to the state the test runs
        // against.
        const QString token = sandbox_->demoToken();
        QVERIFY(!token.isEmpty());
        Preferences::instance().setString(QStringLiteral("token"), token);
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("demo"));
    }
    void cleanup() {
        // The queue and cache are emptied while messenger and storage still exist; those two then
        // go in the reverse order of their creation.
        OfflineQueue::instance().resetForTesting();
        CachedHttp::clearAll();
        messenger_.reset();
        dirs_.reset();
    }

    // Each scope lists its own subjects; a subject's chapters and a chapter's tests follow.
    void catalogueByScopeAndChapter() {
        TestCategoryStore store;
        // The two flags choose the scope. Both scopes are read through the same getter, so the ids
        // are copied out before the second call.
        awaitTask(store.onTestApiCallByType(nullptr, true, false));
        const QStringList neetSs = idsOf(store.filtterTestcategory());
        awaitTask(store.onTestApiCallByType(nullptr, false, true));
        const QStringList iniSsEt = idsOf(store.filtterTestcategory());
        QVERIFY(neetSs.contains("cat-neph") && !neetSs.contains("cat-gastro"));
        QVERIFY(iniSsEt.contains("cat-gastro") && !iniSsEt.contains("cat-neph"));
        awaitTask(store.onTestApiCall(nullptr));
        QVERIFY(!idsOf(store.testcategory()).contains("cat-mocks"));

        awaitTask(store.onSubCategoryApiCall(QStringLiteral("cat-card")));
        QCOMPARE(store.filtterTestSubcategory().size(), 3);
        awaitTask(store.onTestExamByCategoryApiCall(QStringLiteral("sub-card-1"), QStringLiteral("subcategory")));
        // The comparison covers order as well as content. The extra parentheses keep the comma
        // inside the braces from splitting the macro's arguments.
        QCOMPARE(idsOf(store.filtterTestExam()), (QStringList{"exam-card-t1", "exam-card-t2"}));
        awaitTask(store.statusTestExamFilter(nullptr, QStringLiteral("Not Started")));
        QCOMPARE(store.filtterTestExam().size(), 2);
        QVERIFY(!store.isLoading());
    }

    // A practice: the user exam is created, its paper loads, the answers go in one batch, and
    // the test's history then lists the attempt.
    void practiceFromStartToHistory() {
        TestCategoryStore store;
        const QString examId = QStringLiteral("exam-card-t1");
        awaitTask(store.onCreateTestHistoryCall(examId, QStringLiteral("exam")));
        awaitTask(store.onGetExamPaperDataApiCall(examId));
        // With an empty paper the answer loop below would run zero times, and the check on saved
        // answers would pass without testing anything.
        QVERIFY(!store.examPaperData().isEmpty());
        const QString userExamId = awaitTask(store.startCreateExam(examId, QStringLiteral("2026-12-17T10:00:00.000Z"),
                                                                   QStringLiteral("2026-12-17T10:15:00.000Z"), true,
                                                                   QStringLiteral("All Questions"), QString()));
        QVERIFY(!userExamId.isEmpty());

        // mid() takes at most three questions and simply returns fewer for a shorter paper.
        for (const ExamPaperDataModel& question : store.examPaperData().mid(0, 3)) {
            ExamAnsModel answer;
            answer.userExamId = userExamId;
            answer.questionId = question.sId.value_or(QString());
            answer.selectedOption = question.correctOption.value_or(QString());
            answer.attempted = true;
            answer.time = QStringLiteral("00:00:20");
            store.onAns(answer);
        }
        awaitTask(store.triggerAction());
        // The loop above never sets isSaved itself, so this looks for the mark the store leaves
        // once the batch has gone through.
        for (const ExamAnsModel& a : store.ansList()) QVERIFY(a.isSaved);

        awaitTask(store.onAllExamAttemptList(examId));
        QVERIFY(store.examAttemptsModel().has_value());
        QVERIFY(!store.isLoading());
    }
};

REGISTER_TEST(TestStoreSandboxTest);
#include "test_store_sandbox_test.moc"
