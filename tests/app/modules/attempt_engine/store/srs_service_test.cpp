/*
 * Runs the spaced-review client against scripted server answers and a clock moved by hand, then
 * checks what it returned, which requests went out and what stayed in the stored rating queue.
 * Each test starts signed in, in a fresh world. Most calls go through run(), which moves the clock
 * far enough for the reply to arrive; the test of overlapping replays steps the clock itself,
 * because the order of events is what it checks. Answers given as a list are used up in order, one
 * a request.
 */
#include <QTest>

#include "app/services/storage/preferences.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {

Answer srsOk(const Json& body) { return Answer::json(200, QByteArray::fromStdString(body.dump())); }

QString srs(const char* path) { return AttemptWorld::api(QStringLiteral("/notes/srs/") + QLatin1String(path)); }

}  // namespace

// The spaced-review client: fallbacks, the offline rating queue and its replays (one at a time,
// nothing lost or sent twice), the created-card adjustment and the readers' type checks.
class SrsServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;
    SrsService& service() { return world_->services().srs(); }
    template <typename T>
    T run(QCoro::Task<T> task) {
        // The call has already started by the time its task gets here. The zero step lets whatever
        // is due run, and the next one passes five seconds for timers set meanwhile. Each run()
        // therefore ages the world by 5 s, which matters to tests that compare times.
        world_->advance(0);
        world_->advance(5000);
        return awaitTask(std::move(task));
    }
    QList<Json> queue() { return service().queuedRatings(); }
    QStringList ratedCards() {
        QStringList out;
        // Keeps the order and the repeats of the sent ratings, so a card sent twice shows up as a
        // count of 2.
        for (const HttpRequest& r : world_->net().requests)
            if (r.url.path() == srs("rate")) out << QString::fromStdString(Json::parse(r.body.toStdString())["cardId"].get<std::string>());
        return out;
    }

private slots:
    void init() {
        world_ = std::make_unique<AttemptWorld>();
        world_->signIn();
    }
    void cleanup() { world_.reset(); }

    void refusedRatings() {
        // 0 and 5 lie just outside the accepted ratings, and an empty card id is refused too. A
        // refused rating is neither sent nor queued, since a replay would only repeat it.
        QVERIFY(!run(service().rate("c1", 0)));
        QVERIFY(!run(service().rate("c1", 5)));
        QVERIFY(!run(service().rate("", 3)));
        QVERIFY(queue().isEmpty());
        QVERIFY(world_->net().requests.isEmpty());
    }

    void offlineRatingIsReplayedFirst() {
        world_->net().on("POST", srs("rate"), Answer::fail(Fault::Connection));
        // False means not delivered, not lost: the rating is in the queue afterwards.
        QVERIFY(!run(service().rate("c1", 3)));
        QCOMPARE(queue().size(), 1);
        const std::optional<IsoInstant> queuedAt = IsoInstant::parse(QString::fromStdString(queue().first()["at"].get<std::string>()));
        // run() moved the clock 5 s after the call began, so the stamp may lie that far behind
        // now. The 10 s bound leaves room for this and still rejects a stamp from some other
        // clock.
        QVERIFY(queuedAt && queuedAt->ms() <= world_->clock().nowMs() && queuedAt->ms() > world_->clock().nowMs() - 10'000);
        // Takes the place of the failing answer for the same path, so the replay below can
        // succeed.
        world_->net().on("POST", srs("rate"), srsOk(Json{{"success", true}}));
        world_->net().on("GET", srs("due"), srsOk(Json{{"cards", Json::array({{{"_id", "c9"}, {"stem", "S"}}})}}));
        // Reading the due cards first sends the queued rating, which is why the queue is gone
        // afterwards and the GET is the last request.
        const QList<SrsCard> cards = run(service().due(20));
        QCOMPARE(cards.size(), 1);
        // The card sent has no type, and "cloze" is what the reader fills in.
        QCOMPARE(cards.first().cardType, QStringLiteral("cloze"));
        // A drained queue removes its key instead of storing an empty list.
        QVERIFY(!world_->prefs().contains(SrsService::kQueueKey));
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("limit=20"));
        QCOMPARE(service().changes(), 0);  // a replay does not count as a change
    }

    void replayKeepsWhatFailed() {
        world_->prefs().setString(SrsService::kQueueKey, R"([{"cardId":"a","rating":1,"at":"x"},{"cardId":"b","rating":2,"at":"y"},)"
                                                         R"({"cardId":"c","rating":3,"at":"z"}])");
        // The answers go to a, b and c in turn. The 500 for b does not stop the replay, so c is
        // still sent and the result is 2.
        world_->net().on("POST", srs("rate"), QList<Answer>{srsOk({}), Answer::json(500, "{}"), srsOk({})});
        QCOMPARE(run(service().flushRateQueue()), 2);
        QCOMPARE(queue().size(), 1);
        QCOMPARE(queue().first()["cardId"].get<std::string>(), std::string("b"));
        // The entry that stays keeps its first time stamp instead of getting a new one at each
        // try.
        QCOMPARE(queue().first()["at"].get<std::string>(), std::string("y"));
    }

    // A rating queued while a replay is under way survives the replay's write-back, and two
    // replays asked for together send each entry once.
    void replaysDoNotLoseOrRepeat() {
        world_->prefs().setString(SrsService::kQueueKey, R"([{"cardId":"a","rating":1,"at":"x"}])");
        // The 2 s delay holds the replay open while the other calls are made. The failure is for
        // whatever is sent next, so "late" stays queued even if the second replay tries it.
        world_->net().on("POST", srs("rate"), QList<Answer>{srsOk({}).after(2000), Answer::fail(Fault::Connection)});
        auto first = service().flushRateQueue();
        // Asked for before the clock moves, while "a" is still in the queue: a replay that did not
        // wait for the first would send it again.
        auto second = service().flushRateQueue();
        world_->advance(100);
        world_->signOut();
        // Without a token the rating is queued with no request, so it can be awaited without
        // moving the clock and lands in the queue while "a" is still in flight.
        auto offline = service().rate("late", 4);  // queued at once without a token
        QCOMPARE(awaitTask(std::move(offline)), false);
        world_->signIn();
        // 100 + 2000 ms passes the delayed answer. The first replay then writes the queue back,
        // and must take out "a" without overwriting "late".
        world_->advance(2000);
        // Counts what this replay sent; the rating that came in meanwhile is not part of it.
        QCOMPARE(awaitTask(std::move(first)), 1);
        world_->advance(5000);
        awaitTask(std::move(second));
        QCOMPARE(ratedCards().count("a"), 1);
        QCOMPARE(queue().size(), 1);
        QCOMPARE(queue().first()["cardId"].get<std::string>(), std::string("late"));
    }

    void createdCardsCountAsDue() {
        world_->net().on("POST", srs("start"), srsOk(Json{{"created", 5}}));
        const SrsStartResult started = run(service().startCards(QStringLiteral("note-1"), std::nullopt, 2));
        QCOMPARE(started.created, qint64(5));
        // Starting cards counts as one change, however many cards it made.
        QCOMPARE(service().changes(), 1);
        const Json body = Json::parse(world_->net().requests.last().body.toStdString());
        // An absent url is sent as an explicit null, not left out.
        JSON_COMPARE(body, (Json{{"contentId", "note-1"}, {"contentUrl", nullptr}, {"pageIndex", 2}, {"includeFlash", true}}));
        // Below the created count the new cards are added; a server count that has reached it
        // (equal included) is shown as it is and ends the adjustment for good.
        world_->net().on("GET", srs("due-count"),
                         QList<Answer>{srsOk(Json{{"due_today", 3}}), srsOk(Json{{"due_today", 5}}), srsOk(Json{{"due_today", 2}})});
        // Five created cards are pending and the server reports 3, which is below 5, so 3 + 5 = 8
        // is shown.
        QCOMPARE(run(service().dueCount()).dueToday, qint64(8));
        // 5 has reached the pending 5, so it is shown unchanged and the pending number drops to 0.
        QCOMPARE(run(service().dueCount()).dueToday, qint64(5));
        QCOMPARE(service().pendingCreated(), qint64(0));
        // 2 is below five again, but with nothing pending it stays 2 and does not become 7.
        QCOMPARE(run(service().dueCount()).dueToday, qint64(2));
    }

    void startReasons_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("reason");
        // Stops before the network, so the scripted answer is not used and the request count stays
        // 0.
        QTest::newRow("no token") << false << srsOk({}) << "no_token";
        QTest::newRow("forbidden") << true << Answer::json(403, "{}") << "http_403";
        QTest::newRow("no cards") << true << srsOk(Json{{"created", 0}, {"reason", "no_cards"}}) << "no_cards";
        // Only the start of the reason is given, as the text after it comes from the error. This
        // is why the test compares with startsWith.
        QTest::newRow("body not JSON") << true << Answer::json(200, "<html>") << "exception: ";
    }
    void startReasons() {
        QFETCH(bool, signedIn);
        QFETCH(Answer, answer);
        QFETCH(QString, reason);
        if (!signedIn) world_->signOut();
        world_->net().on("POST", srs("start"), answer);
        const SrsStartResult r = run(service().startCards(std::nullopt, QStringLiteral("https://cdn/notes.pdf"), 0));
        QCOMPARE(r.created, qint64(0));
        QVERIFY(r.reason && r.reason->startsWith(reason));
        QCOMPARE(r.noCards(), reason == QLatin1String("no_cards"));
        // One request even for the refused and unreadable answers: a failed start is not tried
        // again.
        QCOMPARE(world_->net().requests.size(), signedIn ? 1 : 0);
    }

    void clearStackBody() {
        world_->net().on("POST", srs("clear-stack"), srsOk(Json{{"removed", 12}}));
        QCOMPARE(run(service().clearStack()), qint64(12));
        // With no age given, olderThanDays is left out of the body, unlike the null url that
        // starting cards sends.
        JSON_COMPARE(Json::parse(world_->net().requests.last().body.toStdString()), (Json{{"includeSuspended", true}}));
        run(service().clearStack(30));
        JSON_COMPARE(Json::parse(world_->net().requests.last().body.toStdString()), (Json{{"olderThanDays", 30}, {"includeSuspended", true}}));
        // Both calls count, the one limited by age as well.
        QCOMPARE(service().changes(), 2);
    }

    void settingsSaveTellsFailureFromDefaults() {
        world_->net().on("POST", srs("settings"), Answer::json(500, "{}"));
        // A failed save is told by the flag, because the settings alone could not show it: a
        // successful save may return plain defaults too.
        SrsSettingsSave save = run(service().updateSettings(25, false, "07:30"));
        QVERIFY(!save.saved);
        world_->net().on("POST", srs("settings"), srsOk(Json{{"success", true}}));
        save = run(service().updateSettings(25, false, "07:30"));
        QVERIFY(save.saved);
        QCOMPARE(save.settings, SrsSettings{});  // a reply without settings: the defaults, but saved
        world_->net().on("GET", srs("settings"), srsOk(Json{{"settings", {{"daily_target", 30}, {"reminder_time", "21:15"}}}}));
        const SrsSettings read = run(service().getSettings());
        QCOMPARE(read.dailyTarget, qint64(30));
        QCOMPARE(read.reminderTime, QStringLiteral("21:15"));
        // The reply leaves this field out, so it takes its default, which is on.
        QVERIFY(read.reminderEnabled);
    }

    void readersCheckTypes() {
        // "reps" is text where a number belongs. The number inside it is not converted; the read
        // gives no cards and does not throw.
        world_->net().on("GET", srs("due"), srsOk(Json{{"cards", Json::array({{{"_id", "c1"}, {"reps", "3"}}})}}));
        QVERIFY(run(service().due(5)).isEmpty());
        world_->net().on("GET", srs("due"), srsOk(Json{{"success", true}}));
        QVERIFY(run(service().due(5)).isEmpty());
        // A fractional count is not rounded: the result equals a default-made count.
        world_->net().on("GET", srs("due-count"), srsOk(Json{{"due_today", 2.5}}));
        QCOMPARE(run(service().dueCount()), SrsDueCount{});
        // Some fields are lenient where "reps" is not: a numeric id and a numeric step become
        // text, and an option that is not an object is skipped while the good one stays.
        const SrsCard card = SrsCard::fromJson(Json{{"id", 42}, {"options", Json::array({{{"text", "A"}, {"is_correct", true}}, "x"})},
                                                    {"steps", Json::array({1, "two"})}});
        QCOMPARE(card.id, QStringLiteral("42"));
        QCOMPARE(card.options.size(), 1);
        QCOMPARE(card.steps, (QStringList{"1", "two"}));
        // No difficulty is given above, so this is the default.
        QCOMPARE(card.difficulty, 5.0);
    }
};

REGISTER_TEST(SrsServiceTest);
#include "srs_service_test.moc"
