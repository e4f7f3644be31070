/*
 * Runs a real DiscussionThreadStore over scripted HTTP answers and checks the requests it sends,
 * the state it ends in and the messages it emits. A test scripts its answers on a LoadWorld, calls
 * open() to build and start the store, waits for settled() and then asserts. Two kinds of time are
 * in play: delays inside the store move when the virtual clock is advanced, while qWaitFor and
 * qWait turn the real event loop so that coroutines and replies can finish. viewedThisSession()
 * outlives a store, so tests clear it to keep one test's views from silencing another's.
 */
#include <QTest>
#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/discussion/store/discussion_compose_rules.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_thread_store.h"
#include "app/services/analytics/discussion_draft_service.h"
#include "app/services/sync/offline_queue.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
namespace dr = discussion_records;

namespace {

// Gives the path alone, the form in which answers are scripted and requests counted, so the query
// must be checked separately. With an empty tail it is the root's own path, which loadCalls() cuts
// off.
QString threadPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

// A thread store over a faked server on the virtual clock, signed in with a token.
struct LoadWorld {
    LoadWorld() {
        messenger.makeCurrent();
        Clock::setSource(&clock);
        // Time then stands still until a test calls advance(), which is what lets the tests look
        // at 799 ms and 3999 ms, one step before something is due.
        clock.setAutoAdvance(false);
    }
    // The store must go in the body. Members are destroyed in reverse order, so the string lists
    // its signal handlers write to would otherwise be gone before it. The global clock source is
    // then cleared because it points at a member of this object.
    ~LoadWorld() {
        store.reset();
        Clock::setSource(nullptr);
    }
    // Builds the store from route arguments, as the route would hand them over. The dependencies
    // reach back into this object through the captured pointer, so a LoadWorld must stay where it
    // is while its store lives.
    void open(const QVariantMap& args, bool signedIn = true) {
        DiscussionThreadStore::Dependencies deps;
        deps.client = &fake;
        // Reads the flag at the time of the call, so a test can go offline or come back after
        // open().
        deps.isOnline = [this]() -> QCoro::Task<bool> { co_return online; };
        // Records "key|body" in place of a real save; a draft for question q5 appears as "q:q5|"
        // followed by the text.
        deps.saveOffline = [this](QString key, QString body) -> QCoro::Task<void> {
            offlineDrafts << key + QLatin1Char('|') + body;
            co_return;
        };
        // signedIn is fixed when the store is opened, but headersFail is read on each call. The
        // throw happens inside a coroutine, so it reaches the store where it awaits the headers.
        deps.headers = [this, signedIn]() -> QCoro::Task<HttpHeaders> {
            if (headersFail) throw std::runtime_error("token store unreadable");
            HttpHeaders h{{"Content-Type", "application/json"}};
            if (signedIn) h.set(QByteArray("Authorization"), QByteArray("tok"));
            co_return h;
        };
        // Runs after the fakes are in place and before the store receives them, so a test can
        // replace single dependencies and keep the rest.
        if (wire) wire(deps);
        store = std::make_unique<DiscussionThreadStore>(DiscussionThreadParams::fromMap(args), deps);
        // Both signals are connected before start(), so a message sent early in the load is
        // recorded too.
        QObject::connect(store.get(), &DiscussionThreadStore::snackBar, [this](const QString& t) { snacks << t; });
        QObject::connect(store.get(), &DiscussionThreadStore::toast, [this](DiscussionThreadStore::Tone tone, const QString& t) {
            // Stored as "tone:text", for example "warning:Please write at least 10 characters.". A
            // tone that is neither success nor warning is written as danger. Passing both strings
            // to one arg() call keeps a "%1" inside the message from being replaced.
            toasts << QStringLiteral("%1:%2").arg(tone == DiscussionThreadStore::Tone::success ? "success" : tone == DiscussionThreadStore::Tone::warning ? "warning" : "danger", t);
        });
        store->start();
    }
    // Waits up to 5 s of real time and returns false on a timeout. It looks at loading() alone, so
    // after a second load() the tests also wait for the request count to rise; otherwise the state
    // from before that load could pass for its end.
    bool settled() {
        return QTest::qWaitFor([&] { return !store->loading(); }, 5000);
    }
    // The calls sent, as "GET /path?query", leaving out the look-ups that run beside the load.
    QStringList loadCalls() const {
        QStringList out;
        // The two look-ups left out have no fixed place among the other requests, and keeping them
        // would make the exact list comparisons depend on timing. POSTs are kept, so callers
        // filter by method.
        for (const HttpRequest& r : fake.requests) {
            const QString p = r.url.path();
            if (p.endsWith(QLatin1String("/related")) || p.endsWith(QLatin1String("/lite"))) continue;
            out << QString::fromLatin1(r.method) + QLatin1Char(' ') + p.mid(threadPath({}).size()) +
                       (r.url.hasQuery() ? QLatin1Char('?') + r.url.query() : QString());
        }
        return out;
    }
    // The order of these members matters: the storage, messenger, clock and transport are built
    // before the store that uses them and are destroyed after it.
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    VirtualClock clock;
    FakeTransport fake;
    std::unique_ptr<DiscussionThreadStore> store;
    QStringList snacks;
    QStringList toasts;
    bool online = true;
    // The request headers can no longer be read (the stored token fails to load).
    bool headersFail = false;
    // One entry for each save made through the default fake; it stays empty when a test puts its
    // own saveOffline in place.
    QStringList offlineDrafts;
    // Replaces fakes of the dependencies before the store is made (a test with the real drafts).
    std::function<void(DiscussionThreadStore::Dependencies&)> wire;
};

// Joins the two parts into the reply as raw JSON text, so a row controls the exact types: "null"
// for no thread record, 3.0 or "3" for a count.
FakeTransport::Answer postsReply(const char* thread, const char* postsJson) {
    return FakeTransport::Answer::json(200, QByteArray(R"({"success":true,"data":{"discussion":)") + thread +
                                                R"(,"posts":)" + postsJson + "}}");
}

}  // namespace

// How a thread is found from the route's arguments, what a failed load says, the one reload
// when the server counts posts it did not send, the initial post's highlight and the view count.
class DiscussionThreadLoadTest : public QObject {
    Q_OBJECT
private slots:
    void findsTheThread_data() {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("byId");        // the by-id look-up's reply ("" = not scripted)
        QTest::addColumn<int>("postsStatus");
        // The exact GETs in the order sent, which also proves that no extra request was made.
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("views");
        // The three replies lead to different posts addresses: a question id leads to
        // /discussion/q/, while the kind "concept" or a concept title leads to
        // /discussion/thread/, even where the kind says "mcq".
        const QString mcqThread = R"({"success":true,"data":{"thread":{"_id":"disc-q7","question_id":"q7"},"mcq":{"stem":"s"}}})";
        const QString conceptThread = R"({"success":true,"data":{"thread":{"_id":"c-1","kind":"concept"}}})";
        const QString titled = R"({"success":true,"data":{"thread":{"_id":"c-2","kind":"mcq","concept_title":"Shock"}}})";
        // The display id is resolved first, and the question_id in that reply, q7, then addresses
        // the posts.
        QTest::newRow("display id only") << QVariantMap{{"mcqDisplayId", "MX-7"}} << QString() << 200
                                         << QStringList{"GET /discussion/by-mcq-id/MX-7?create=true", "GET /discussion/q/q7?limit=50&sort=new"} << "" << 1;
        // No answer is scripted for MX-0, which the fake turns into a 404. The look-up is the sole
        // way to a question here, so the load ends without asking for posts.
        QTest::newRow("display id not found") << QVariantMap{{"mcqDisplayId", "MX-0"}} << QString() << 200
                                              << QStringList{"GET /discussion/by-mcq-id/MX-0?create=true"} << "lookup failed (404)" << 0;
        // The thread id is looked up although the question is known, yet the posts still come from
        // the question's address.
        QTest::newRow("question and thread id") << QVariantMap{{"questionId", "q7"}, {"discussionId", "disc-q7"}} << mcqThread << 200
                                                << QStringList{"GET /discussion/by-id/disc-q7", "GET /discussion/q/q7?limit=50&sort=new"} << "" << 1;
        QTest::newRow("concept thread") << QVariantMap{{"discussionId", "c-1"}} << conceptThread << 200
                                        << QStringList{"GET /discussion/by-id/c-1", "GET /discussion/thread/c-1?limit=50&sort=new"} << "" << 0;
        QTest::newRow("concept by its title") << QVariantMap{{"discussionId", "c-2"}} << titled << 200
                                              << QStringList{"GET /discussion/by-id/c-2", "GET /discussion/thread/c-2?limit=50&sort=new"} << "" << 0;
        // A refused look-up by thread id is not an error of its own; the load fails because no
        // question id is left to go on with.
        QTest::newRow("by-id refused, no question") << QVariantMap{{"discussionId", "zz"}} << QString() << 200
                                                    << QStringList{"GET /discussion/by-id/zz"} << "no question id" << 0;
        QTest::newRow("no arguments") << QVariantMap{} << QString() << 200 << QStringList{} << "no question id" << 0;
        // A 404 for the posts means that nobody has started this thread, so it loads as an empty
        // one without an error. The 503 in the next row is a real failure.
        QTest::newRow("no thread yet (404)") << QVariantMap{{"questionId", "q7"}} << QString() << 404
                                             << QStringList{"GET /discussion/q/q7?limit=50&sort=new"} << "" << 1;
        QTest::newRow("posts refused") << QVariantMap{{"questionId", "q7"}} << QString() << 503
                                       << QStringList{"GET /discussion/q/q7?limit=50&sort=new"} << "posts fetch failed (503)" << 1;
    }
    void findsTheThread() {
        QFETCH(QVariantMap, args);
        QFETCH(QString, byId);
        QFETCH(int, postsStatus);
        QFETCH(QStringList, calls);
        QFETCH(QString, error);
        QFETCH(int, views);
        LoadWorld w;
        w.fake.on("GET", threadPath(QStringLiteral("/discussion/by-mcq-id/MX-7")),
                  FakeTransport::Answer::json(200, R"({"success":true,"data":{"thread":{"_id":"disc-q7","question_id":"q7"}}})"));
        // Scripted just for rows that give a reply; the "zz" row relies on the fake refusing what
        // it was not told about.
        if (!byId.isEmpty()) w.fake.on("GET", threadPath(QStringLiteral("/discussion/by-id/") + args.value("discussionId").toString()), FakeTransport::Answer::json(200, byId.toUtf8()));
        const QByteArray body = postsStatus == 200 ? R"({"success":true,"data":{"posts":[{"_id":"p1","content":"x"}]}})" : "{}";
        w.fake.on("GET", threadPath(QStringLiteral("/discussion/q/q7")), FakeTransport::Answer::json(postsStatus, body));
        for (const char* c : {"c-1", "c-2"})
            w.fake.on("GET", threadPath(QStringLiteral("/discussion/thread/") + QLatin1String(c)), FakeTransport::Answer::json(200, body));
        w.open(args);
        QVERIFY(w.settled());
        QCOMPARE(w.store->loadError(), error);
        // The view is a POST sent beside the load, so it is dropped here and counted on its own
        // below.
        QStringList sent = w.loadCalls().filter(QStringLiteral("GET "));
        QCOMPARE(sent, calls);
        // Both conditions are needed: the 404 row has no error and still no posts, while the
        // failed look-ups have status 200 and an error.
        QCOMPARE(w.store->posts().size(), error.isEmpty() && postsStatus == 200 ? 1 : 0);
        // A view is counted whenever a question id is known, a failed load too; never for a concept thread.
        QVERIFY(QTest::qWaitFor([&] { return w.fake.count("POST", threadPath(QStringLiteral("/discussion/q/q7/views"))) == views; }, 3000));
        // The wait above ends as soon as the number fits, at once when it is 0. This pause and the
        // second count catch a view that arrives late or twice.
        QTest::qWait(20);
        QCOMPARE(w.fake.count("POST", threadPath(QStringLiteral("/discussion/q/q7/views"))), views);
        // Several rows open q7 and expect a view; a mark left by an earlier row would make the
        // store skip it.
        DiscussionThreadStore::viewedThisSession().clear();
    }

    // The server counts posts it did not send: one silent reload after 800 ms, never a second.
    void reloadsOnceWhenCountsDisagree_data() {
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<QByteArray>("postsJson");
        // The total number of posts requests, the first load included: 2 means one reload.
        QTest::addColumn<int>("fetches");
        QTest::newRow("3, no posts") << QByteArray("3") << QByteArray("[]") << 2;
        // A whole number sent as a real, and in the next row as text, must count like the integer
        // 3.
        QTest::newRow("3.0 as a real") << QByteArray("3.0") << QByteArray("[]") << 2;
        QTest::newRow("\"3\" as text") << QByteArray("\"3\"") << QByteArray("[]") << 2;
        QTest::newRow("0, no posts") << QByteArray("0") << QByteArray("[]") << 1;
        // A negative count is no sign of posts held back, so it starts no reload.
        QTest::newRow("-1") << QByteArray("-1") << QByteArray("[]") << 1;
        // One post against a count of 3 still starts no reload: the trigger is an empty page, not
        // a mere difference.
        QTest::newRow("3 with posts") << QByteArray("3") << QByteArray(R"([{"_id":"p1"}])") << 1;
    }
    void reloadsOnceWhenCountsDisagree() {
        QFETCH(QByteArray, count);
        QFETCH(QByteArray, postsJson);
        QFETCH(int, fetches);
        LoadWorld w;
        const QString posts = threadPath(QStringLiteral("/discussion/q/q8"));
        // The same reply is served for the reload, so count and posts still disagree afterwards. A
        // store that did not remember its one try would go on reloading.
        w.fake.on("GET", posts, postsReply(QByteArray(R"({"_id":"d8","question_id":"q8","post_count":)" + count + "}").constData(), postsJson.constData()));
        w.open({{"questionId", "q8"}});
        QVERIFY(w.settled());
        // One millisecond short of the delay, the first request must still be the single one.
        w.clock.advance(799);
        QCOMPARE(w.fake.count("GET", posts), 1);
        w.clock.advance(1);
        QVERIFY(QTest::qWaitFor([&] { return w.fake.count("GET", posts) == fetches; }, 3000));
        QVERIFY(QTest::qWaitFor([&] { return !w.store->loading(); }, 3000));
        // Far beyond another 800 ms, so a second reload would have come due; the short real wait
        // then lets its request go out before the last count.
        w.clock.advance(5000);
        QTest::qWait(20);
        QCOMPARE(w.fake.count("GET", posts), fetches);
        QVERIFY(w.store->loadError().isEmpty());
        DiscussionThreadStore::viewedThisSession().clear();
    }

    // The heading counts what the server counts when that is more than the posts shown (older
    // posts beyond the fetched page), else the visible posts; deleted, held and streaming posts
    // are not visible.
    void headingCountsTheLargerOfServerAndShown_data() {
        QTest::addColumn<QByteArray>("thread");
        QTest::addColumn<QByteArray>("posts");
        // The type in addColumn, in the rows and in QFETCH must be the same for Qt Test, hence the
        // numbers wrapped in qint64 below.
        QTest::addColumn<qint64>("heading");
        const QByteArray three = R"([{"_id":"a"},{"_id":"b"},{"_id":"c"}])";
        // max(12, 3) gives 12; in the next row max(2, 3) gives 3.
        QTest::newRow("server counts more") << QByteArray(R"({"question_id":"q9","post_count":12})") << three << qint64(12);
        QTest::newRow("more shown") << QByteArray(R"({"question_id":"q9","post_count":2})") << three << qint64(3);
        // A real count is cut, not rounded: 7.9 gives 7, which still beats the 3 shown.
        QTest::newRow("count as float") << QByteArray(R"({"question_id":"q9","post_count":7.9})") << three << qint64(7);
        QTest::newRow("no thread record") << QByteArray("null") << three << qint64(3);
        // Of five posts, b is deleted, c is held and d is streaming. The blank deleted_at of e
        // does not count as a deletion, so a and e remain and the heading says 2.
        QTest::newRow("only the visible") << QByteArray(R"({"question_id":"q9"})")
                                          << QByteArray(R"([{"_id":"a"},{"_id":"b","deleted_at":"2026-01-01"},{"_id":"c","hidden_pending_review":true},
                                                           {"_id":"d","author_type":"ai","streaming":true},{"_id":"e","deleted_at":"  "}])")
                                          << qint64(2);
    }
    void headingCountsTheLargerOfServerAndShown() {
        QFETCH(QByteArray, thread);
        QFETCH(QByteArray, posts);
        QFETCH(qint64, heading);
        LoadWorld w;
        w.fake.on("GET", threadPath(QStringLiteral("/discussion/q/q9")), postsReply(thread.constData(), posts.constData()));
        w.open({{"questionId", "q9"}});
        QVERIFY(w.settled());
        QCOMPARE(w.store->headingCount(), heading);
        DiscussionThreadStore::viewedThisSession().clear();
    }

    // The initial post, of any type in the route, is highlighted for 4 s; one that is not among
    // the posts is said so once and the whole thread shows.
    void highlightsTheInitialPost_data() {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("anchor");     // held right after the load
        QTest::addColumn<QStringList>("snacks");
        const QStringList gone{QStringLiteral("The bookmarked reply is no longer here — showing the whole thread instead.")};
        // The route's number 123 has to match the post's numeric "_id" 123, so both sides are
        // compared as text.
        QTest::newRow("number 123") << QVariantMap{{"questionId", "q9"}, {"postId", 123}} << "123" << QStringList();
        QTest::newRow("initialPostId") << QVariantMap{{"questionId", "q9"}, {"initialPostId", "p-b"}} << "p-b" << QStringList();
        QTest::newRow("post_id, trimmed") << QVariantMap{{"questionId", "q9"}, {"post_id", " p-b "}} << "p-b" << QStringList();
        // With both keys in the route, "postId" is taken and "post_id" is ignored, though p-b is
        // among the posts too.
        QTest::newRow("postId wins") << QVariantMap{{"questionId", "q9"}, {"postId", "123"}, {"post_id", "p-b"}} << "123" << QStringList();
        // The post with 42 carries just "id"; the store accepts that key when "_id" is absent.
        QTest::newRow("\"id\" alone") << QVariantMap{{"questionId", "q9"}, {"postId", "42"}} << "42" << QStringList();
        QTest::newRow("not here") << QVariantMap{{"questionId", "q9"}, {"postId", "999"}} << "" << gone;
        // Blanks mean that no post was asked for, so the notice about a lost reply must not
        // appear.
        QTest::newRow("blank") << QVariantMap{{"questionId", "q9"}, {"postId", "  "}} << "" << QStringList();
    }
    void highlightsTheInitialPost() {
        QFETCH(QVariantMap, args);
        QFETCH(QString, anchor);
        QFETCH(QStringList, snacks);
        LoadWorld w;
        w.fake.on("GET", threadPath(QStringLiteral("/discussion/q/q9")),
                  postsReply(R"({"_id":"d9","question_id":"q9"})", R"([{"_id":123},{"_id":"p-b"},{"id":"42"}])"));
        w.open(args);
        QVERIFY(w.settled());
        QCOMPARE(w.store->anchorPostId(), anchor);
        QCOMPARE(w.snacks, snacks);
        // 3999 ms and then 1 ms make the full 4 s, counted from a clock that has not moved since
        // the load. The highlight must hold up to the last step and end on it.
        w.clock.advance(3999);
        QCOMPARE(w.store->anchorPostId(), anchor);
        w.clock.advance(1);
        QVERIFY(w.store->anchorPostId().isEmpty());
        w.store->load(false);  // a later load looks for it no more
        // Waiting for the second request as well as for loading() makes sure that the comparison
        // below comes after the new load. In the "not here" row it proves that the notice was not
        // repeated.
        QVERIFY(QTest::qWaitFor([&] { return w.fake.count("GET", threadPath(QStringLiteral("/discussion/q/q9"))) == 2 && !w.store->loading(); }, 3000));
        QCOMPARE(w.snacks, snacks);
        DiscussionThreadStore::viewedThisSession().clear();
    }

    // One view per question per run; a view that could not be sent is sent on the next load;
    // without a token nothing is sent but the view counts as done.
    void countsOneViewPerRun() {
        // The exact counts below need a fresh start, whatever ran before in this process.
        DiscussionThreadStore::viewedThisSession().clear();
        const QString views = threadPath(QStringLiteral("/discussion/q/qv/views"));
        {
            LoadWorld w;
            w.fake.on("GET", threadPath(QStringLiteral("/discussion/q/qv")), postsReply(R"({"question_id":"qv"})", "[]"));
            // The two answers are used in turn: the first send gets no answer at all, the second
            // gets a 500.
            w.fake.on("POST", views, {FakeTransport::Answer::fail(FakeTransport::Fault::Connection), FakeTransport::Answer::json(500, "{}")});
            w.open({{"questionId", "qv"}});
            QVERIFY(w.settled());
            QVERIFY(QTest::qWaitFor([&] { return w.fake.count("POST", views) == 1; }, 3000));
            // After the failed send the question must not stand as viewed. The next load is held
            // back until then, because a question still marked would be skipped.
            QVERIFY(QTest::qWaitFor([&] { return !DiscussionThreadStore::viewedThisSession().contains("qv"); }, 3000));
            w.store->load(false);
            QVERIFY(QTest::qWaitFor([&] { return w.fake.count("POST", views) == 2; }, 3000));
            // Reads the newest request, so the view has to be the last thing this load sent.
            const HttpRequest sent = w.fake.requests.last();
            QCOMPARE(sent.headers.value("Authorization"), QByteArray("tok"));
            QCOMPARE(sent.body, QByteArray("{}"));
            w.store->load(false);  // answered (even 500): counted
            QVERIFY(QTest::qWaitFor([&] { return w.fake.count("GET", threadPath(QStringLiteral("/discussion/q/qv"))) == 3 && !w.store->loading(); }, 3000));
            QTest::qWait(20);
            QCOMPARE(w.fake.count("POST", views), 2);
        }
        {
            // The store is new but the marks are shared by the whole process, so qv is still
            // viewed from the block above and nothing is sent.
            LoadWorld w;  // the same question opened again in this run
            w.fake.on("GET", threadPath(QStringLiteral("/discussion/q/qv")), postsReply(R"({"question_id":"qv"})", "[]"));
            w.open({{"questionId", "qv"}});
            QVERIFY(w.settled());
            QTest::qWait(20);
            QCOMPARE(w.fake.count("POST", views), 0);
        }
        {
            LoadWorld w;
            w.fake.on("GET", threadPath(QStringLiteral("/discussion/q/qn")), postsReply(R"({"question_id":"qn"})", "[]"));
            // Opened without a token: the headers carry no Authorization, and the question is
            // marked as viewed although no POST leaves.
            w.open({{"questionId", "qn"}}, false);
            QVERIFY(w.settled());
            QVERIFY(QTest::qWaitFor([&] { return DiscussionThreadStore::viewedThisSession().contains("qn"); }, 3000));
            QCOMPARE(w.fake.count("POST", threadPath(QStringLiteral("/discussion/q/qn/views"))), 0);
        }
        DiscussionThreadStore::viewedThisSession().clear();
    }

    // A reload puts the fetched page first and keeps the posts outside it that have an id;
    // the same order twice sends nothing; a missing MCQ is fetched once from the question.
    void reloadsMergeAndFetchTheMcq() {
        LoadWorld w;
        const QString postsPath = threadPath(QStringLiteral("/discussion/q/qm"));
        // The first load gets a post with an id and one without; the second gets a page that holds
        // neither of them.
        w.fake.on("GET", postsPath, {postsReply(R"({"question_id":"qm"})", R"([{"_id":"a"},{"content":"no id"}])"),
                                     postsReply(R"({"question_id":"qm"})", R"([{"_id":"b"}])")});
        // The thread replies carry no MCQ, so the store asks this address for it. The text "junk"
        // among the options is not an object and must be passed over.
        w.fake.on("GET", threadPath(QStringLiteral("/question/qm/lite")),
                  FakeTransport::Answer::json(200, R"({"success":true,"data":{"question":{"_id":"qm","question_text":"Stem","correct_option":"B",
                      "options":[{"answer_title":"One"},"junk",{"answer_title":"Two"}]}}})"));
        w.open({{"questionId", "qm"}});
        QVERIFY(w.settled());
        // The question arrives beside the posts, so it needs its own wait after the load has
        // settled.
        QVERIFY(QTest::qWaitFor([&] { return w.store->mcq().is_object(); }, 3000));
        QCOMPARE(dr::text(w.store->mcq(), "stem"), QStringLiteral("Stem"));
        // With "junk" skipped, "One" is A and "Two" is B. The correct option "B" therefore falls
        // on index 1; counting the junk entry would have made "Two" a C.
        QVERIFY(w.store->mcq()["options"][1]["is_correct"].get<bool>());
        QCOMPARE(dr::text(w.store->mcq()["options"][1], "text"), QStringLiteral("Two"));
        // "new" is the order already in use, so this must not cause a request.
        w.store->setSort(QStringLiteral("new"));
        QTest::qWait(20);
        QCOMPARE(w.fake.count("GET", postsPath), 1);
        w.store->setSort(QStringLiteral("top"));
        // The new order is in force at once, before its posts have arrived.
        QCOMPARE(w.store->sort(), QStringLiteral("top"));
        QVERIFY(QTest::qWaitFor([&] { return w.fake.count("GET", postsPath) == 2 && !w.store->loading(); }, 3000));
        QCOMPARE(w.loadCalls().filter(QStringLiteral("/discussion/q/qm?")).last(), QStringLiteral("GET /discussion/q/qm?limit=50&sort=top"));
        QStringList ids;
        for (const Json& p : w.store->posts()) ids << dr::postId(p);
        // The fetched b comes first and a is kept behind it; the post without an id is gone.
        QCOMPARE(ids, (QStringList{"b", "a"}));
        // The second load already has the question in hand and does not ask again.
        QCOMPARE(w.fake.count("GET", threadPath(QStringLiteral("/question/qm/lite"))), 1);
        DiscussionThreadStore::viewedThisSession().clear();
    }

    // What a publish says for each text and each answer, what it adds to the thread and whether
    // the compose area is emptied.
    void publishOutcomes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("uploading");
        QTest::addColumn<int>("status");     // 0: the connection fails
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("added");      // posts added (-1: added and held for review)
        QTest::addColumn<bool>("cleared");
        const QString text = QStringLiteral("Why is the answer B here?");
        const QByteArray post = R"({"_id":"new1","content":"Why is the answer B here?"})";
        // The blanks at both ends do not count, which leaves 9 letters, one too few. The next row
        // has exactly 10 and goes through.
        QTest::newRow("9 letters, 12 with blanks") << QStringLiteral("  abcdefghi   ") << true << false << 200 << QByteArray() << "warning:Please write at least 10 characters." << 0 << false;
        // The reply reports success but holds no post: the compose area is emptied and nothing is
        // added to the thread.
        QTest::newRow("10 letters") << QStringLiteral("abcdefghij") << true << false << 200 << QByteArray(R"({"success":true})") << "success:Posted. Peers and faculty will reply here." << 0 << true;
        // Two letters remain once the emoji are set aside, and the student is told to use words
        // instead of being told the length.
        QTest::newRow("ok and five emoji") << QStringLiteral("ok 😀😀😀😀😀") << true << false << 200 << QByteArray()
                                           << "warning:Please describe your doubt in words — emoji-only posts can't be analysed." << 0 << false;
        // Saving a draft is not publishing: the result is false, so the text stays in the compose
        // area.
        QTest::newRow("offline") << text << false << false << 200 << QByteArray() << "warning:Offline — saved as draft. We'll publish when you're back online." << 0 << false;
        QTest::newRow("uploading") << text << true << true << 200 << QByteArray() << "warning:Wait for attachments to finish uploading…" << 0 << false;
        QTest::newRow("accepted") << text << true << false << 200 << QByteArray(R"({"success":true,"data":{"post":)" + post + "}}")
                                  << "success:Posted. Peers and faculty will reply here." << 1 << true;
        QTest::newRow("accepted with a message") << text << true << false << 200 << QByteArray(R"({"success":true,"message":"Thanks!","data":{"post":)" + post + "}}")
                                                 << "success:Thanks!" << 1 << true;
        // Nothing in the data says hidden here; the wording of the message alone marks the post as
        // held.
        QTest::newRow("message says Under Brief Review") << text << true << false << 200
                                                         << QByteArray(R"({"success":true,"message":"Held: Under Brief Review","data":{"post":)" + post + "}}")
                                                         << "warning:Held: Under Brief Review" << -1 << true;
        // The hidden flag may stand beside the post or, as in the next row, inside it; both hold
        // the post back in the same way.
        QTest::newRow("data hidden") << text << true << false << 200 << QByteArray(R"({"success":true,"data":{"hidden":true,"post":)" + post + "}}")
                                     << "warning:Posted — under brief review before going public." << -1 << true;
        QTest::newRow("post hidden") << text << true << false << 200 << QByteArray(R"({"success":true,"data":{"post":{"_id":"new1","hidden":true}}})")
                                     << "warning:Posted — under brief review before going public." << -1 << true;
        // Status 200 is not enough. Without "success" the post in the reply is ignored and the
        // text is kept.
        QTest::newRow("200 without success") << text << true << false << 200 << QByteArray(R"({"data":{"post":)" + post + "}}") << "danger:Could not post" << 0 << false;
        // The message is preferred to the error code; the next row falls back to "error" because
        // there is no message.
        QTest::newRow("refused with a message") << text << true << false << 422 << QByteArray(R"({"success":false,"message":"Too fast","error":"E"})") << "danger:Too fast" << 0 << false;
        QTest::newRow("refused with an error") << text << true << false << 422 << QByteArray(R"({"error":"Slow down"})") << "danger:Slow down" << 0 << false;
        QTest::newRow("refused bare") << text << true << false << 500 << QByteArray("{}") << "danger:Could not post" << 0 << false;
        QTest::newRow("not JSON") << text << true << false << 200 << QByteArray("<html>") << "danger:Network error" << 0 << false;
        // A message of the wrong type spoils the whole reply, so it ends like one that is not
        // JSON, in spite of "success".
        QTest::newRow("message not text") << text << true << false << 200 << QByteArray(R"({"success":true,"message":5})") << "danger:Network error" << 0 << false;
        QTest::newRow("no connection") << text << true << false << 0 << QByteArray() << "danger:Network error" << 0 << false;
    }
    void publishOutcomes() {
        QFETCH(QString, text);
        QFETCH(bool, online);
        QFETCH(bool, uploading);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        QFETCH(int, added);
        QFETCH(bool, cleared);
        LoadWorld w;
        w.fake.on("GET", threadPath(QStringLiteral("/discussion/q/q5")), postsReply(R"({"_id":"d5","question_id":"q5"})", "[]"));
        const QString postPath = threadPath(QStringLiteral("/discussion/question/q5/post-v4"));
        w.fake.on("POST", postPath, status == 0 ? FakeTransport::Answer::fail(FakeTransport::Fault::Connection) : FakeTransport::Answer::json(status, reply));
        w.online = online;
        w.open({{"questionId", "q5"}});
        QVERIFY(w.settled());
        DiscussionComposeInput input;
        input.text = text;
        input.uploadsPending = uploading;
        bool done = false;
        bool result = false;
        // The coroutine reads its captures through this lambda, so the lambda and the locals it
        // refers to must stay in scope until done is set.
        auto run = [&]() -> QCoro::Task<void> {
            auto publish = w.store->publish(input);
            result = co_await std::move(publish);
            done = true;
        };
        auto task = run();
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        // Compares the whole list, so a second message would fail the test too.
        QCOMPARE(w.toasts, QStringList{toast});
        QCOMPARE(result, cleared);
        // Must hold on each outcome, refused ones included, or the compose bar would stay locked.
        QVERIFY(!w.store->posting());
        // The sign of added just tells whether the post is held, so the number of posts is its
        // absolute value.
        QCOMPARE(w.store->posts().size(), qsizetype(std::abs(added)));
        if (added != 0) {
            // The student's own post goes to the front of the list, and a held one is marked with
            // hidden_pending_review.
            QCOMPARE(dr::postId(w.store->posts().first()), QStringLiteral("new1"));
            QCOMPARE(dr::flag(w.store->posts().first(), "hidden_pending_review"), added < 0);
        }
        // Rows stopped before sending have an empty reply, and that is how they are recognised.
        // The row without a connection has an empty reply as well but does send, so it needs the
        // second half of the condition.
        const bool sent = (online && !uploading && reply.size() > 0) || (status == 0 && online && !uploading);
        QCOMPARE(w.fake.count("POST", postPath), sent ? 1 : 0);
        QCOMPARE(w.offlineDrafts, online ? QStringList() : QStringList{QStringLiteral("q:q5|") + text});
        DiscussionThreadStore::viewedThisSession().clear();
    }

    // Headers that cannot be read when the post goes out fail the post like a dropped
    // connection: the student is told, the compose bar is usable again and nothing is sent.
    void anUnreadableHeaderSaysNetworkError() {
        LoadWorld w;
        w.fake.on("GET", threadPath(QStringLiteral("/discussion/q/q5")), postsReply(R"({"_id":"d5","question_id":"q5"})", "[]"));
        const QString postPath = threadPath(QStringLiteral("/discussion/question/q5/post-v4"));
        // A success is scripted on purpose: a post that slipped out would appear in the thread and
        // in the count.
        w.fake.on("POST", postPath, FakeTransport::Answer::json(200, R"({"success":true,"data":{"post":{"_id":"new1"}}})"));
        w.open({{"questionId", "q5"}});
        QVERIFY(w.settled());
        // Set after the load has settled, so the headers fail for the publish and not for the
        // load.
        w.headersFail = true;
        DiscussionComposeInput input;
        input.text = QStringLiteral("Why is the answer B here?");
        // The exception must end inside publish(), which returns false; it is not passed on to the
        // caller.
        QVERIFY(!testing_support::awaitTask(w.store->publish(input)));
        QCOMPARE(w.toasts, QStringList{QStringLiteral("danger:Network error")});
        QVERIFY(!w.store->posting());
        QCOMPARE(w.fake.count("POST", postPath), 0);
        QVERIFY(w.store->posts().isEmpty());
        DiscussionThreadStore::viewedThisSession().clear();
    }

    // A post saved offline as a draft and then posted online is said: the draft service no
    // longer holds it as pending and hands it nowhere, so the thread does not get it twice when
    // the connection comes back. A draft of another thread stays pending.
    void aPostedThreadsOfflineDraftIsNotPublishedAgain() {
        // The queue and the draft service are single instances for the process, so they are
        // emptied before and after, or drafts of other tests would change the counts.
        OfflineQueue::instance().resetForTesting();
        DiscussionDraftService& drafts = DiscussionDraftService::instance();
        drafts.resetForTesting();
        LoadWorld w;
        w.fake.on("GET", threadPath(QStringLiteral("/discussion/q/q5")), postsReply(R"({"_id":"d5","question_id":"q5"})", "[]"));
        const QString postPath = threadPath(QStringLiteral("/discussion/question/q5/post-v4"));
        w.fake.on("POST", postPath, FakeTransport::Answer::json(200, R"({"success":true,"data":{"post":{"_id":"new1"}}})"));
        // The screen's own wiring to the draft service.
        w.wire = [&drafts](DiscussionThreadStore::Dependencies& d) {
            // The key is split back into question and parent post, which is the form the draft
            // service stores.
            d.saveOffline = [&drafts](QString key, QString body) -> QCoro::Task<void> {
                const auto parts = discussion_compose::draftParts(key, body);
                auto save = drafts.save(parts.body, parts.parentId, parts.questionId);
                co_await std::move(save);
            };
            // Takes the same key as saveOffline, so a post that went out online can find the draft
            // saved for that thread.
            d.markPosted = [&drafts](QString key) { return drafts.markPostedFor(key); };
        };
        // The draft of question q9 is the control: its id is kept to prove later that this very
        // draft is the one left pending.
        const qint64 other = testing_support::awaitTask(drafts.save(QStringLiteral("About another question"), QString(), QStringLiteral("q9")));
        w.online = false;
        w.open({{"questionId", "q5"}});
        QVERIFY(w.settled());
        DiscussionComposeInput input;
        input.text = QStringLiteral("Why is the answer B here?");
        QVERIFY(!testing_support::awaitTask(w.store->publish(input)));
        // Two are pending: the control draft and the one just saved for q5 by the offline publish.
        QCOMPARE(testing_support::awaitTask(drafts.listPending()).size(), 2);

        w.online = true;
        // The same input goes out again, now online; this success is what should release the q5
        // draft.
        QVERIFY(testing_support::awaitTask(w.store->publish(input)));
        QCOMPARE(w.fake.count("POST", postPath), 1);
        // The mark runs beside the publish's end.
        QVERIFY(QTest::qWaitFor([&] { return drafts.pendingCount() == 1; }, 3000));
        const QList<DiscussionDraft> pending = testing_support::awaitTask(drafts.listPending());
        QCOMPARE(pending.size(), 1);
        // Comparing ids matters here, since a count of 1 would also fit if the wrong draft had
        // been released.
        QCOMPARE(pending.first().id, other);
        // What goes out when the connection comes back is the other thread's draft alone.
        QCOMPARE(testing_support::awaitTask(drafts.postPending()), 1);
        QCOMPARE(drafts.pendingCount(), 0);
        // The store goes before the services are reset, because its callbacks lead into the draft
        // service.
        w.store.reset();
        drafts.resetForTesting();
        OfflineQueue::instance().resetForTesting();
        DiscussionThreadStore::viewedThisSession().clear();
    }

    // The opening post carries the chosen label and the MCQ snapshot; a later one neither.
    void openingPostCarriesLabelAndSnapshot() {
        LoadWorld w;
        w.fake.on("GET", threadPath(QStringLiteral("/discussion/q/q6")),
                  FakeTransport::Answer::json(200, R"({"success":true,"data":{"discussion":{"_id":"d6","question_id":"q6"},"posts":[],
                      "question_full":{"_id":"q6","question_text":" Stem ","options":[{"value":"A","answer_title":"One"}],"tags":[" ", "renal"]}}})"));
        const QString postPath = threadPath(QStringLiteral("/discussion/question/q6/post-v4"));
        w.fake.on("POST", postPath, FakeTransport::Answer::json(200, R"({"success":true,"data":{"post":{"_id":"n1"}}})"));
        w.open({{"questionId", "q6"}});
        QVERIFY(w.settled());
        DiscussionComposeInput input;
        // The blanks around the text are not sent, as the expected body shows.
        input.text = QStringLiteral(" Why is the answer A here? ");
        input.label = QStringLiteral("concept");
        // The empty address in the middle is dropped, and the other two keep their order.
        input.imageUrls = {QStringLiteral("media-1.png"), QString(), QStringLiteral("media-3.png")};
        bool done = false;
        // The second publish starts after the first has ended. By then the thread holds a post, so
        // the same input no longer makes an opening post.
        auto run = [&]() -> QCoro::Task<void> {
            auto first = w.store->publish(input);
            co_await std::move(first);
            auto second = w.store->publish(input);
            co_await std::move(second);
            done = true;
        };
        auto task = run();
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        QCOMPARE(w.fake.count("POST", postPath), 2);
        QList<Json> bodies;
        for (const HttpRequest& r : w.fake.requests)
            if (r.method == "POST" && r.url.path() == postPath) bodies << Json::parse(r.body.toStdString());
        // The snapshot is cleaned on the way: " Stem " loses its blanks, "value" and
        // "answer_title" become "key" and "text", and the blank tag is dropped, leaving "renal".
        const Json expected = Json::parse(R"({"content":"Why is the answer A here?","label":"concept","images":["media-1.png","media-3.png"],
            "mcq_context":{"question_text":"Stem","options":[{"key":"A","text":"One"}],"tags":["renal"]}})");
        QCOMPARE(QString::fromStdString(bodies[0].dump()), QString::fromStdString(expected.dump()));
        // The input still carries the label, yet neither it nor the MCQ snapshot is sent the
        // second time.
        QCOMPARE(QString::fromStdString(bodies[1].dump()), QStringLiteral(R"({"content":"Why is the answer A here?","images":["media-1.png","media-3.png"]})"));
        DiscussionThreadStore::viewedThisSession().clear();
    }

    // A thread that already carries a tag has had its opening post, even with no posts shown
    // (they may all be held back): a post there sends neither the chosen tag nor the snapshot.
    void aTaggedThreadTakesNoOpeningPost() {
        LoadWorld w;
        w.fake.on("GET", threadPath(QStringLiteral("/discussion/q/q7")),
                  FakeTransport::Answer::json(200, R"({"success":true,"data":{"discussion":{"_id":"d7","question_id":"q7","label":"doubt"},
                      "posts":[],"question_full":{"_id":"q7","question_text":"Stem"}}})"));
        const QString postPath = threadPath(QStringLiteral("/discussion/question/q7/post-v4"));
        w.fake.on("POST", postPath, FakeTransport::Answer::json(200, R"({"success":true,"data":{"post":{"_id":"n2"}}})"));
        w.open({{"questionId", "q7"}});
        QVERIFY(w.settled());
        // With no posts on show, the thread's own label "doubt" is all that tells the store that
        // this is not an opening post.
        QVERIFY(w.store->posts().isEmpty());
        DiscussionComposeInput input;
        input.text = QStringLiteral("Why is the answer A here?");
        input.label = QStringLiteral("concept");
        bool done = false;
        auto run = [&]() -> QCoro::Task<void> {
            auto publish = w.store->publish(input);
            co_await std::move(publish);
            done = true;
        };
        auto task = run();
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        // Needed before the loop, which would pass without comparing anything if no POST had been
        // sent.
        QCOMPARE(w.fake.count("POST", postPath), 1);
        for (const HttpRequest& r : w.fake.requests)
            if (r.method == "POST" && r.url.path() == postPath)
                QCOMPARE(QString::fromUtf8(r.body), QStringLiteral(R"({"content":"Why is the answer A here?"})"));
        DiscussionThreadStore::viewedThisSession().clear();
    }
};

// Registers the class with the shared test runner; the .moc include after it brings in the code
// generated for the Q_OBJECT class declared above.
REGISTER_TEST(DiscussionThreadLoadTest);
#include "discussion_thread_load_test.moc"
