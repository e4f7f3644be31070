/*
 * Drives the search page's store and the passport's store over a fake transport, with a virtual
 * clock for the search timers, so that pauses, late replies and refusals can be staged at exact
 * moments. A test registers its answers by method and path, builds a store, feeds it edits or
 * calls, moves time, then reads both the store's state and the requests the transport recorded.
 * The search service is built once the world exists and dropped before it, and each store is a
 * local of its test, so it is gone before either. Answers have to be registered before the call
 * that needs them, and signal spies attached before the step they watch.
 */
#include <QSignalSpy>
#include <QCoroTimer>
#include <QTest>

#include "app/modules/global_search/store/global_search_store.h"
#include "app/modules/global_search/store/mcq_passport_store.h"
#include "app/services/adaptive/adaptive_search.h"
#include "app/services/search/global_search_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using study_testing::StudyWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// Builds a reply with one hit in the mcq group, using the id as the title too: searchReply("a1")
// gives _id "a1", title "a1" and both counts 1. The id goes in unescaped, so it must hold no quote
// or backslash.
QByteArray searchReply(const char* id) {
    // The first literal ends right after an opening quote and the next begins with the closing
    // one, so the id lands between them. Wrapping the first piece in QByteArray is what makes the
    // + legal, as two char pointers can't be added.
    return QByteArray(R"({"success":true,"data":{"total_count":1,"grouped":{"mcq":{"results":[{"_id":")") + id +
           R"(","title":")" + id + R"("}],"count":1}}}})";
}

// Lets the event loop run while the virtual clock moves on.
void storePump(StudyWorld& world, qint64 ms) {
    // Time moves first so that the timers are due when events are processed. One pass may only
    // resume a coroutine that queues more events, hence the repeated passes. None of them waits
    // for real time, so a test that needs a reply follows this with qWaitFor.
    world.clock().advance(ms);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

}  // namespace

// The search page's state on a virtual clock over the fake transport.
class GlobalSearchStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around every test function and every data row, so request
    // counts start from zero each time.
    void init() {
        world_ = std::make_unique<StudyWorld>();
        service_ = std::make_unique<GlobalSearchService>(PlatformHttp());
        // Default answers for the side requests a search page can make: no suggestions and a
        // refused overview. A test that wants suggestions registers the same path again with its
        // own reply.
        world_->net().on("GET", StudyWorld::path("/v2/search/autocomplete"), Answer::json(200, R"({"success":true,"data":[]})"));
        world_->net().on("GET", StudyWorld::path("/v2/search/topic-overview"), Answer::json(200, R"({"success":false})"));
    }
    void cleanup() {
        // The reverse of the order in init: the service goes while the world it was built in is
        // still there.
        service_.reset();
        world_.reset();
    }

    // Typing searches once after the pause; a short query goes back to the cold state.
    void typingWaitsForThePause() {
        world_->net().on("GET", StudyWorld::path("/v2/search"), Answer::json(200, searchReply("a1")));
        world_->clock().setAutoAdvance(false);  // time moves only when the test says
        GlobalSearchStore store(service_.get());
        // The clock stands still between these edits, so they all fall on one virtual instant and
        // must lead to a single search when the pause ends.
        store.onChanged(QStringLiteral("ca"));
        store.onChanged(QStringLiteral("car"));
        store.onChanged(QStringLiteral("card"));
        // Stops one millisecond short of the pause, where nothing may be sent; the next step of 1
        // ms reaches it exactly. Reading the length from AdaptiveSearch keeps the test valid
        // whatever the value is.
        storePump(*world_, AdaptiveSearch::debounceMs() - 1);
        QCOMPARE(world_->sent("GET", "/v2/search"), 0);
        storePump(*world_, 1);
        // The reply still needs real turns of the event loop, so this waits up to two real
        // seconds, returning as soon as results appear, while the virtual clock stays put.
        QVERIFY(QTest::qWaitFor([&] { return store.results().has_value(); }, 2000));
        QCOMPARE(world_->sent("GET", "/v2/search"), 1);
        store.onChanged(QStringLiteral("c"));
        // Checked without running the event loop: onChanged itself has to clear the results and
        // suggestions, not a later timer.
        QVERIFY(!store.results());
        QVERIFY(store.suggestions().isEmpty());
    }

    // Enter searches at once and the pending pause no longer searches the same text again.
    void enterCancelsThePause() {
        world_->net().on("GET", StudyWorld::path("/v2/search"), Answer::json(200, searchReply("a1")));
        GlobalSearchStore store(service_.get());
        store.onChanged(QStringLiteral("cardio"));
        store.submit(QStringLiteral("cardio"));
        QVERIFY(QTest::qWaitFor([&] { return store.results().has_value(); }, 2000));
        // Twice the pause is well past any timer the edit left behind, so a surviving one would
        // have searched by now.
        storePump(*world_, AdaptiveSearch::debounceMs() * 2);
        // Requests on the wire and searches begun by the store are counted separately; both must
        // be one, so a second search that starts but sends nothing is noticed as well.
        QCOMPARE(world_->sent("GET", "/v2/search"), 1);
        QCOMPARE(store.searchesStarted(), 1);
    }

    // A slow reply of an older query never replaces the newer results nor jumps.
    void olderReplyNeverWins() {
        // The answers go out in the order of the requests: "first" gets the one held back by 400
        // ms, "second" the quick one. The slow reply also carries a "direct" part, which would
        // raise directHit if the store accepted it.
        world_->net().on("GET", StudyWorld::path("/v2/search"),
                         QList<Answer>{Answer::json(200, R"({"success":true,"data":{"total_count":1,"grouped":{"mcq":{"results":[{"_id":"old"}],"count":1}},"direct":{"type":"mcq","question":{"_id":"old"}}}})")
                                           .after(400),
                                       Answer::json(200, searchReply("new"))});
        GlobalSearchStore store(service_.get());
        // A spy records only what is emitted after it is attached, so it has to come before the
        // first submit.
        QSignalSpy jumps(&store, &GlobalSearchStore::directHit);
        store.submit(QStringLiteral("first"));
        store.submit(QStringLiteral("second"));
        storePump(*world_, 50);
        QVERIFY(QTest::qWaitFor([&] { return store.results().has_value(); }, 2000));
        // Takes the clock to at least 650 ms, beyond the 400 ms delay, so the old reply is due
        // while the newer results are already shown.
        storePump(*world_, 600);
        // Real time for the late reply to travel through the event loop. Without it the checks
        // below could pass merely because that reply had not been handled yet.
        QTest::qWait(50);
        QCOMPARE(store.results()->grouped.first().second.results.first().id, QStringLiteral("new"));
        QCOMPARE(jumps.count(), 0);
    }

    // Suggestions are asked for 120 ms after the last edit and kept only while the field still
    // holds the text they answer; a tapped one empties the strip at once and is searched now.
    void suggestionsFollowTheField() {
        world_->net().on("GET", StudyWorld::path("/v2/search/autocomplete"),
                         Answer::json(200, R"({"success":true,"data":{"suggestions":[{"value":"Cardiology","kind":"topic"},{"value":"CARD-001","kind":"mcq_id"}]}})"));
        world_->net().on("GET", StudyWorld::path("/v2/search"), Answer::json(200, searchReply("a1")));
        world_->clock().setAutoAdvance(false);
        GlobalSearchStore store(service_.get());
        store.onChanged(QStringLiteral(" ca "));
        // Tests the suggestion delay from both sides, as with the search pause: nothing one
        // millisecond early, one request on the exact millisecond.
        storePump(*world_, GlobalSearchStore::kSuggestionDelayMs - 1);
        QCOMPARE(world_->sent("GET", "/v2/search/autocomplete"), 0);
        storePump(*world_, 1);
        QVERIFY(QTest::qWaitFor([&] { return store.suggestions().size() == 2; }, 2000));
        // The & closes the value, so "prefix=car&" or a prefix with a blank kept at its end would
        // not match. Reading the last request works only while nothing else has been sent after
        // the suggestions were asked for.
        QVERIFY(world_->net().requests.last().url.toString().contains(QStringLiteral("prefix=ca&")));  // trimmed
        QCOMPARE(store.suggestions().at(1).kind, QStringLiteral("mcq_id"));
        // A reply for a text the field no longer holds is dropped.
        store.onChanged(QStringLiteral("car"));
        storePump(*world_, GlobalSearchStore::kSuggestionDelayMs);
        store.onChanged(QStringLiteral("cart"));
        QTest::qWait(50);
        // Two requests are expected, for "ca" and "car". The clock has not moved since "cart" was
        // typed, so that edit's own delay is still running and adds none.
        QVERIFY(QTest::qWaitFor([&] { return world_->sent("GET", "/v2/search/autocomplete") == 2; }, 2000));
        QCOMPARE(store.suggestions().size(), 2);  // still the answer for "ca": "car" came too late
        store.takeSuggestion(QStringLiteral("Cardiology"));
        // The strip and the text are checked before the event loop runs again, so takeSuggestion
        // has to change both before it returns.
        QVERIFY(store.suggestions().isEmpty());
        QCOMPARE(store.text(), QStringLiteral("Cardiology"));
        QVERIFY(QTest::qWaitFor([&] { return store.results().has_value(); }, 2000));
        // One search in total also means that no edit's pause ran out earlier. The field rests for
        // kSuggestionDelayMs between edits here, so the test counts on a search pause longer than
        // that.
        storePump(*world_, AdaptiveSearch::debounceMs() * 2);
        QCOMPARE(store.searchesStarted(), 1);  // the edits' pauses were dropped with the tap
    }

    // A bucket chosen while the field holds under two characters (after trimming) changes only
    // the bucket; with two or more it searches again in that bucket.
    void bucketSearchesFromTwoCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("searches");
        QTest::newRow("empty") << "" << 0;
        // Five characters as typed but one after trimming, so a length taken before trimming would
        // wrongly search.
        QTest::newRow("one character in blanks") << "  a  " << 0;
        QTest::newRow("two characters") << "ab" << 1;
        QTest::newRow("two characters in blanks") << " ab " << 1;
    }
    void bucketSearchesFromTwoCharacters() {
        QFETCH(QString, text);
        QFETCH(int, searches);
        world_->net().on("GET", StudyWorld::path("/v2/search"), Answer::json(200, searchReply("a1")));
        world_->clock().setAutoAdvance(false);
        GlobalSearchStore store(service_.get());
        // The edit only starts the pause, and the clock does not move, so any search counted below
        // was started by setBucket.
        store.onChanged(text);
        store.setBucket(SearchBucket::error);
        QCOMPARE(store.bucket(), std::optional<SearchBucket>(SearchBucket::error));
        // Read straight after the call, so setBucket has to begin the search itself instead of
        // leaving it to a timer.
        QCOMPARE(store.searchesStarted(), searches);
        if (searches) {
            QVERIFY(QTest::qWaitFor([&] { return world_->sent("GET", "/v2/search") == 1; }, 2000));
            QString url;
            for (const HttpRequest& r : world_->net().requests)
                if (r.url.path().endsWith(QStringLiteral("/v2/search"))) url = r.url.toString();
            // Fixes the order of the two parameters as well as their values. The closing & keeps a
            // limit such as 200 from passing.
            QVERIFY2(url.contains(QStringLiteral("type=error&limit=20&")), qPrintable(url));
        }
        // An empty optional stands for All, so going back to All is done by passing no bucket.
        store.setBucket(std::nullopt);
        QCOMPARE(store.bucket(), std::optional<SearchBucket>());
    }

    // Saving sends the active bucket ("all" for All) and reloads the saved list.
    void savesTheSearch() {
        // Saving and reloading share one path and differ only in method. The POST reply holds just
        // the new id; the entry with its query and bucket comes from the GET.
        world_->net().on("POST", StudyWorld::path("/v2/search/saved"), Answer::json(200, R"({"success":true,"data":{"_id":"s1"}})"));
        world_->net().on("GET", StudyWorld::path("/v2/search/saved"),
                         Answer::json(200, R"({"success":true,"data":{"saved":[{"_id":"s1","q":"cardio","bucket":"all"}]}})"));
        GlobalSearchStore store(service_.get());
        store.onChanged(QStringLiteral("cardio"));
        QVERIFY(awaitTask(store.saveSearch()));
        QCOMPARE(store.saved().size(), 1);
        // No bucket was chosen, so the store holds an empty optional, which must go out as the
        // word "all". The quotes are part of the search, so only a whole JSON string matches.
        bool found = false;
        for (const auto& r : world_->net().requests)
            if (r.method == "POST") found = found || QString::fromUtf8(r.body).contains(QStringLiteral("\"all\""));
        QVERIFY(found);
    }

    // The cold state offers only as many trending queries as the tier shows, the first ones.
    void trendingKeepsToTheTier() {
        QByteArray list = "{\"success\":true,\"data\":{\"trending\":[";
        QStringList all;
        // The reply and the expected list grow in the same loop, "query 0" to "query 9", so their
        // order can't drift apart. The comma goes before every entry but the first.
        for (int i = 0; i < 10; ++i) {
            all << QStringLiteral("query %1").arg(i);
            list += QByteArray(i ? "," : "") + "{\"q\":\"query " + QByteArray::number(i) + "\",\"count\":1}";
        }
        list += "]}}";  // closes the list, the data and the reply
        world_->net().on("GET", StudyWorld::path("/v2/search/trending"), Answer::json(200, list));
        // loadLists is run with an answer for the saved list too, kept empty because only the
        // trending one is examined.
        world_->net().on("GET", StudyWorld::path("/v2/search/saved"), Answer::json(200, R"({"success":true,"data":{"saved":[]}})"));
        GlobalSearchStore store(service_.get());
        awaitTask(store.loadLists());
        QCOMPARE(store.trending(), all);
        // Guards the next check: with ten or more shown, mid() would return the whole list and a
        // missing cut would go unnoticed.
        QVERIFY(AdaptiveSearch::resultsPerType() < all.size());
        QCOMPARE(store.trendingShown(), all.mid(0, AdaptiveSearch::resultsPerType()));
    }

private:
    std::unique_ptr<StudyWorld> world_;
    // Declared after the world, so it is destroyed before it even where cleanup has not run, as
    // members go in reverse order.
    std::unique_ptr<GlobalSearchService> service_;
};

// The passport's store: what it reads, the bookmark toggle in its three outcomes, and practice.
class McqPassportStoreTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        world_ = std::make_unique<StudyWorld>();
        // One answer serves a passport asked for by question id or by display id, since it is
        // registered by path alone. The correct option is the text "2" while the option's value is
        // the number 2, and the error book entry has no streak.
        world_->net().on("GET", StudyWorld::path("/v2/passport"),
                         Answer::json(200, R"({"success":true,"data":{"question":{"_id":"q1","mcq_display_id":"CARD-001","exam_id":"e1",
                           "options":[{"value":"A"},{"value":2}],"correct_option":"2"},"error_book":{"is_graduated":true},
                           "thread":{"_id":"t1","post_count":12}}})"));
    }
    void cleanup() { world_.reset(); }

    void readsThePassport() {
        // The arguments are the display id, the question id and the function that toggles a
        // bookmark, left empty here because nothing is toggled. Until the load there is no display
        // id, so the title is the plain "MCQ".
        McqPassportStore store(std::nullopt, QStringLiteral("q1"), {});
        QCOMPARE(store.title(), QStringLiteral("MCQ"));
        awaitTask(store.load());
        QVERIFY(!store.loading());
        QCOMPARE(store.title(), QStringLiteral("CARD-001"));
        // The missing streak reads as 0 of 3, and being graduated is added independently of it.
        QCOMPARE(store.errorBookLine(), QStringLiteral("In Error Book — streak 0/3 · graduated"));
        QCOMPARE(store.discussBadge(), QStringLiteral("12"));
        QCOMPARE(store.discussionArguments().value("discussionId").toString(), QStringLiteral("t1"));
        // The question is an optional and may be dereferenced only after a load that succeeded.
        const Json q = *store.question();
        QVERIFY(!McqPassportStore::isCorrect(q["options"][0], q));
        // The number 2 has to count as equal to the text "2", so values are compared across JSON
        // types.
        QVERIFY(McqPassportStore::isCorrect(q["options"][1], q));
        QVERIFY(world_->net().requests.last().url.query().contains(QStringLiteral("questionId=q1")));
    }

    void bookmarkOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("message");
        // The status travels as an int and is cast back in the fake toggle. Done and queued both
        // keep the mark, as a queued change is still going to be sent; only a failure takes it
        // back.
        QTest::newRow("done") << int(BookmarkToggleStatus::done) << true << "Bookmarked";
        QTest::newRow("queued") << int(BookmarkToggleStatus::queued) << true << "Bookmark saved — it will sync when you're back online";
        QTest::newRow("failed") << int(BookmarkToggleStatus::failed) << false << "Could not update bookmark — please retry.";
    }
    void bookmarkOutcomes() {
        QFETCH(int, status);
        QFETCH(bool, marked);
        QFETCH(QString, message);
        int calls = 0;
        // Shared with the fake toggle, which copies the pointer, so opening the gate here is seen
        // by a call that is already suspended.
        auto gate = std::make_shared<bool>(false);
        McqPassportStore store(QStringLiteral("CARD-001"), std::nullopt,
                               [&calls, status, gate](QString, bool, QString) -> QCoro::Task<BookmarkToggleStatus> {
                                   ++calls;
                                   // Holds the outcome back, looking again every 5 ms, so the test
                                   // can inspect the store while a toggle is still under way.
                                   while (!*gate) {
                                       auto nap = QCoro::sleepFor(std::chrono::milliseconds(5));
                                       co_await std::move(nap);
                                   }
                                   co_return BookmarkToggleStatus(status);
                               });
        awaitTask(store.load());
        QSignalSpy messages(&store, &McqPassportStore::message);
        // A QCoro task starts running when it is called, so by the time this returns the toggle
        // has reached the closed gate. The mark seen next was therefore set before any outcome was
        // known.
        auto first = store.toggleBookmark();
        QVERIFY(store.bookmark().has_value());  // shown at once
        auto second = store.toggleBookmark();     // ignored while the first runs
        *gate = true;
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        // Both tasks have ended by now, so a count of one shows that the second toggle never
        // reached the callback, not even after the first was done.
        QCOMPARE(calls, 1);
        // For "failed" the mark shown early has to be gone again.
        QCOMPARE(store.bookmark().has_value(), marked);
        QCOMPARE(messages.last().at(0).toString(), message);
    }

    void practice_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opens");
        QTest::newRow("opens") << Answer::json(200, R"({"success":true,"data":{"userExamId":"ue1"}})") << "Spinning up practice…" << true;
        // A success without an exam id opens nothing, and the starting message stays the last one.
        QTest::newRow("no id") << Answer::json(200, R"({"success":true,"data":{}})") << "Spinning up practice…" << false;
        // A readable refusal has its own message; an unreadable body and a server error share
        // another one.
        QTest::newRow("refused") << Answer::json(200, R"({"success":false})") << "Failed to start." << false;
        QTest::newRow("unreadable 200") << Answer::json(200, "<html>") << "Could not start practice — try opening from MCQ Bank." << false;
        QTest::newRow("server error") << Answer::json(503, "{}") << "Could not start practice — try opening from MCQ Bank." << false;
    }
    void practice() {
        QFETCH(Answer, answer);
        QFETCH(QString, message);
        QFETCH(bool, opens);
        world_->net().on("POST", StudyWorld::path("/v2/passport/practice"), answer);
        McqPassportStore store(QStringLiteral("CARD-001"), std::nullopt, {});
        awaitTask(store.load());
        // Attached after the load, so what the load may report is not mixed with the practice
        // messages.
        QSignalSpy messages(&store, &McqPassportStore::message);
        QSignalSpy routes(&store, &McqPassportStore::openRoute);
        awaitTask(store.startPractice());
        QCOMPARE(messages.last().at(0).toString(), message);
        QCOMPARE(routes.count(), opens ? 1 : 0);
        // The reply's "userExamId" is handed on as "userexamId"; the lookup is case-sensitive, so
        // the route's spelling matters.
        if (opens) QCOMPARE(routes.first().at(1).toMap().value("userexamId").toString(), QStringLiteral("ue1"));
        // The last request is taken to be the practice POST, so startPractice must send nothing
        // after it.
        const QString body = QString::fromUtf8(world_->net().requests.last().body);
        QVERIFY2(body.contains(QStringLiteral("\"mcqDisplayId\":\"CARD-001\"")), qPrintable(body));
    }

private:
    std::unique_ptr<StudyWorld> world_;
};

// Both classes use Q_OBJECT inside a .cpp, so the moc output has to be included at the end of this
// same source, after the classes it refers to.
REGISTER_TEST(GlobalSearchStoreTest);
REGISTER_TEST(McqPassportStoreTest);
#include "global_search_store_test.moc"
