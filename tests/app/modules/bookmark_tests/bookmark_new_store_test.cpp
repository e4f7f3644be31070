#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/service_roots.h"
#include "app/modules/bookmark_tests/store/bookmark_new_store.h"
#include "app/core/app_scope.h"
#include "app/modules/bookmark_tests/store/bookmark_tree_lists.h"
#include "app/modules/bookmark_tests/view/book_mark_screen1.h"
#include "app/modules/bookmark_tests/view/bookmark_exam_screen.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/sync/offline_queue.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// A store test's world: temporary storage, a signed-in token, the connectivity plug-in answering
// `connectivity`, and a fake transport.
struct BookmarkStoreWorld {
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    testing_support::FakeTransport net;
    QStringList connectivity{QStringLiteral("wifi")};

    ~BookmarkStoreWorld() { OfflineQueue::instance().resetForTesting(); }
    BookmarkStoreWorld() {
        OfflineQueue::instance().resetForTesting();  // its table lives in this world's database
        messenger.makeCurrent();
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kConnectivity),
                                        [this](const engine::MethodCall&) { return QVariant(connectivity); });
        testing_support::setFakeHandler(messenger, QStringLiteral("pelskora/secure_storage"),
                                        [](const engine::MethodCall&) { return QVariant(); });
        awaitTask(SecureTokenStore::instance().writeToken(QStringLiteral("token-1")));
    }
    static QString path(const QString& endpointPath) { return QUrl(ServiceRoots::apiRoot()).path() + endpointPath; }
};

QByteArray bookmarkAnalysisBody(const char* lastPractice) {
    return QByteArray(R"({"isPractice": false, "isAttempt": true, "lastPracticeTime": ")") + lastPractice + R"(", "attemptList": []})";
}

}  // namespace

// The store on fake calls: offline nothing is sent and the loading flag never rises; the launcher
// shows only the analysis of its own test; a 5xx keeps what was shown; a write the offline queue
// took is pending, not done; a refusal carries the server's reason.
class BookmarkNewStoreTest : public QObject {
    Q_OBJECT
private slots:
    void offlineSendsNothing() {
        BookmarkStoreWorld w;
        w.connectivity = {QStringLiteral("none")};
        BookmarkNewStore store;
        QSignalSpy loading(&store, &BookmarkNewStore::isLoadingChanged);
        QVERIFY(awaitTask(store.ongetBookmarkMacqQuestionsListApiCall(QStringLiteral("All Questions"), QStringLiteral("t1"), false, false, false)).isEmpty());
        QVERIFY(awaitTask(store.ongetReBookmarkMacqQuestionsListApiCall(QStringLiteral("Answered"), QStringLiteral("McqBookmark"), QStringLiteral("t1"), false, false)).isEmpty());
        const std::optional<Json> reply = awaitTask(store.onCreateCustomeExamApiCall(QStringLiteral("McqBookmark"), Json::object()));
        QVERIFY(reply && reply->is_object() && reply->empty());
        QCOMPARE(int(awaitTask(store.createModule(Json::object(), QStringLiteral("McqBookmark"))).state), int(BookmarkWriteOutcome::State::offline));
        QCOMPARE(int(awaitTask(store.ongetCustomADeleteApiCall(QStringLiteral("McqBookmark"), QStringLiteral("t1"))).state),
                 int(BookmarkWriteOutcome::State::offline));
        awaitTask(store.ongetCustomAnalysisApiCall(QStringLiteral("McqBookmark"), QStringLiteral("t1"), false));
        BookMarkCategoryModel category;
        category.categoryId = QStringLiteral("c1");
        awaitTask(store.selectBookmarkCategory(category));
        QVERIFY(store.selectedBookmarkCategory().isEmpty());
        QVERIFY(!store.examsData());
        QCOMPARE(loading.count(), 0);
        QVERIFY(w.net.requests.isEmpty());
    }

    // The entry offline with nothing loaded shows the offline page in place of the categories.
    void entryOfflineShowsTheOfflinePage() {
        BookmarkStoreWorld w;
        w.connectivity = {QStringLiteral("none")};
        AppScope scope;
        scope.provideInstance<BookmarkTreeLists>(QStringLiteral("BookmarkTreeLists"), new BookmarkTreeLists(&scope));
        BookMarkScreen1 screen;
        AppScope::attach(&screen, &scope);
        screen.resize(900, 700);
        screen.show();
        QVERIFY(QTest::qWaitFor([&] {
            for (auto* page : screen.findChildren<NoInternetWidget*>())
                if (page->isVisible()) return true;
            return false;
        }));
        QVERIFY(w.net.requests.isEmpty());
        QTest::qWait(50);  // laid out before the window closes
    }

    // While the first lists load the entry shows five placeholder cards (a 56 square beside two
    // bars); with no bookmarks it then explains in four numbered steps how to make one.
    void entryLoadsBehindPlaceholdersThenExplains() {
        BookmarkStoreWorld w;
        w.net.setFallback(Answer::json(200, R"({"data": []})").after(400));
        AppScope scope;
        scope.provideInstance<BookmarkTreeLists>(QStringLiteral("BookmarkTreeLists"), new BookmarkTreeLists(&scope));
        BookMarkScreen1 screen;
        AppScope::attach(&screen, &scope);
        screen.resize(900, 700);
        screen.show();
        QWidget* skeleton = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (skeleton = screen.findChild<QWidget*>(QStringLiteral("categorySkeleton"))) && skeleton->isVisible(); }));
        const QList<SkeletonBlock*> squares = skeleton->findChildren<SkeletonBlock*>();
        QCOMPARE(squares.size(), 5);
        QCOMPARE(squares.first()->sizeHint(), QSize(56, 56));
        QCOMPARE(skeleton->findChildren<SkeletonLine*>().size(), 15);  // the squares and two bars each
        // The solve button says it waits and takes no tap while the lists load.
        auto* solve = screen.findChild<CustomButton*>(QStringLiteral("solveBookmarks"));
        QVERIFY(solve);
        auto* busyLabel = solve->findChild<KitText*>(QStringLiteral("solveLoadingLabel"));
        QVERIFY(busyLabel && busyLabel->isVisible());
        QCOMPARE(busyLabel->text(), QStringLiteral("Loading\u2026"));
        QVERIFY(!solve->isEnabled());
        QStringList numbers;
        QVERIFY(QTest::qWaitFor([&] {
            numbers.clear();
            for (auto* n : screen.findChildren<KitText*>(QStringLiteral("emptyStepNumber")))
                if (n->isVisible()) numbers << n->text();
            return numbers.size() == 4;
        }, 5000));
        QCOMPARE(numbers, (QStringList{"1", "2", "3", "4"}));
        QVERIFY(solve->isEnabled() && !solve->findChild<KitText*>(QStringLiteral("solveLoadingLabel")));
        // The search bar leads with a magnifier; its clear control shows only while there is a search.
        auto* field = screen.findChild<KitTextField*>();
        QVERIFY(field && field->leadingIcon() && field->leadingIcon()->isVisible());
        auto* clear = screen.findChild<QAbstractButton*>(QStringLiteral("searchClear"));
        QVERIFY(clear && !clear->isVisible());
        QCOMPARE(clear->toolTip(), QStringLiteral("Clear"));
        screen.setSearch(QStringLiteral("  Renal "));
        QVERIFY(clear->isVisible());
        clear->click();
        QVERIFY(field->lineEdit()->text().isEmpty() && !clear->isVisible());
        QTest::qWait(50);  // laid out before the window closes
    }

    void analysisBelongsToItsTest() {
        BookmarkStoreWorld w;
        w.net.on("GET", BookmarkStoreWorld::path(QStringLiteral("/getCustomUserExamList/A")),
                 {Answer::json(200, bookmarkAnalysisBody("monday")), Answer::json(500, R"({"message":"down"})")});
        w.net.on("GET", BookmarkStoreWorld::path(QStringLiteral("/getCustomUserExamList/B")), Answer::json(500, R"({"message":"down"})"));
        BookmarkNewStore store;
        awaitTask(store.ongetCustomAnalysisApiCall(QStringLiteral("McqBookmark"), QStringLiteral("A"), false));
        QVERIFY(store.examsData());
        QCOMPARE(store.examsData()->lastPracticeTime, QStringLiteral("monday"));
        BookmarkLaunch a;
        a.type = QStringLiteral("McqBookmark");
        a.testId = QStringLiteral("A");
        BookmarkLaunch b = a;
        b.testId = QStringLiteral("B");
        QVERIFY(BookmarkExamContent::from(&store, a).analysis);
        // B's load failed: the store still holds A's analysis, which B's launcher never shows.
        awaitTask(store.ongetCustomAnalysisApiCall(QStringLiteral("McqBookmark"), QStringLiteral("B"), false));
        QVERIFY(!BookmarkExamContent::from(&store, b).analysis);
        // A 5xx for A keeps what A showed.
        awaitTask(store.ongetCustomAnalysisApiCall(QStringLiteral("McqBookmark"), QStringLiteral("A"), false));
        QVERIFY(BookmarkExamContent::from(&store, a).analysis);
        QVERIFY(!store.isLoading());
    }

    // Writes: done, refused with the reason, or held in the queue (pending) after a 5xx or a
    // dropped connection; ids and kinds travel percent-encoded.
    void writeOutcomes_data() {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message");
        using S = BookmarkWriteOutcome::State;
        QTest::newRow("created") << false << Answer::json(200, "{}") << int(S::done) << "";
        QTest::newRow("refused with its reason") << false << Answer::json(422, R"({"message":"No bookmarked questions for this test"})")
                                                 << int(S::refused) << "No bookmarked questions for this test";
        QTest::newRow("server down: queued") << false << Answer::json(503, "{}") << int(S::queued) << "";
        QTest::newRow("no connection: queued") << false << Answer::fail(testing_support::FakeTransport::Fault::Connection) << int(S::queued) << "";
        QTest::newRow("deleted") << true << Answer::json(200, "{}") << int(S::done) << "";
        QTest::newRow("already gone") << true << Answer::json(404, "{}") << int(S::done) << "";
        QTest::newRow("delete queued") << true << Answer::json(500, "{}") << int(S::queued) << "";
    }
    void writeOutcomes() {
        QFETCH(bool, remove);
        QFETCH(Answer, answer);
        QFETCH(int, state);
        QFETCH(QString, message);
        BookmarkStoreWorld w;
        const QString path = remove ? BookmarkStoreWorld::path(QStringLiteral("/deleteBookmarkTest/a%20b%2Fc")) : BookmarkStoreWorld::path(QStringLiteral("/createTest"));
        w.net.on(remove ? "DELETE" : "POST", QUrl(QStringLiteral("http://h") + path).path(), answer);
        BookmarkNewStore store;
        const BookmarkWriteOutcome outcome = remove ? awaitTask(store.ongetCustomADeleteApiCall(QStringLiteral("Mock Bookmark"), QStringLiteral("a b/c")))
                                                    : awaitTask(store.createModule(Json{{"testName", QTest::currentDataTag()}}, QStringLiteral("Mock Bookmark")));
        QVERIFY2(!w.net.requests.isEmpty() && w.net.requests.first().url.path(QUrl::FullyEncoded) == path,
                 qPrintable(w.net.requests.value(0).url.toString(QUrl::FullyEncoded)));
        QCOMPARE(int(outcome.state), state);
        QCOMPARE(outcome.message, message);
        QVERIFY(!w.net.requests.isEmpty());
        QVERIFY(w.net.requests.first().url.toString(QUrl::FullyEncoded).contains(QStringLiteral("type=Mock%20Bookmark")));
        QVERIFY(!store.isLoading());
    }
};

REGISTER_TEST(BookmarkNewStoreTest);
#include "bookmark_new_store_test.moc"
