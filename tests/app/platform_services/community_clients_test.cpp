#include <QSignalSpy>
#include <QTest>

#include "app/services/community/daily_streak_service.h"
#include "app/services/community/ui_cards_service.h"
#include "app/services/progress/student_activity.h"
#include "app/services/storage/preferences.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {

QString streakPath() { return PlatformWorld::path(QStringLiteral("/daily-streak")); }
QString cardsPath() { return PlatformWorld::path(QStringLiteral("/ui/home-cards")); }
QString showcasePath(const QString& book) { return PlatformWorld::path(QStringLiteral("/book/") + book + QStringLiteral("/showcase")); }

QByteArray streakReply(int solved) {
    return QStringLiteral(R"({"data":{"mcqs_solved":%1,"current_streak_days":4,"quote":{"text":"Keep going","author":"A. Rao","style":null}}})")
        .arg(solved)
        .toUtf8();
}

// Starts a task and keeps it running while the test moves the clock.
struct Running {
    std::optional<std::optional<DailyStreakSnapshot>> answer;
    QCoro::Task<void> task;
    void start(QCoro::Task<std::optional<DailyStreakSnapshot>> t) {
        task = [](Running* self, QCoro::Task<std::optional<DailyStreakSnapshot>> inner) -> QCoro::Task<void> {
            self->answer = co_await std::move(inner);
        }(this, std::move(t));
    }
};

}  // namespace

// The streak, home-card and showcase clients: their caches and boundaries, the one streak fetch
// in flight, what a failure answers, and how replies are read.
class CommunityClientsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;

private slots:
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        world_->signIn();
        world_->clock().setAutoAdvance(false);
    }
    void cleanup() { world_.reset(); }

    // The streak is cached for 120 s: one request within it, a second one past it; forcing asks
    // again at once.
    void streakCache_data() {
        QTest::addColumn<qint64>("after");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("requests");
        QTest::newRow("119 s: cached") << qint64(119'000) << false << 1;
        QTest::newRow("120 s: fetched again") << qint64(120'000) << false << 2;
        QTest::newRow("121 s: fetched again") << qint64(121'000) << false << 2;
        QTest::newRow("forced at once") << qint64(0) << true << 2;
    }
    void streakCache() {
        QFETCH(qint64, after);
        QFETCH(bool, force);
        QFETCH(int, requests);
        world_->net().on("GET", streakPath(), {Answer::json(200, streakReply(12)), Answer::json(200, streakReply(13))});
        DailyStreakService streak{PlatformHttp()};
        QCOMPARE(awaitTask(streak.get())->mcqsSolved, 12);
        world_->clock().advance(after);
        const auto second = awaitTask(streak.get(force));
        QCOMPARE(world_->net().count("GET", streakPath()), requests);
        QCOMPARE(second->mcqsSolved, requests == 1 ? 12 : 13);
        // A cached answer is a copy: the kept snapshot keeps its texts for the asks after it.
        const auto third = awaitTask(streak.get());
        QCOMPARE(third->quote.text, QStringLiteral("Keep going"));
        QCOMPARE(third->quote.author, QStringLiteral("A. Rao"));
    }

    // The reply read: "data" unwrapped, counts truncated, a quote that is not an object empty,
    // an absent accuracy nothing; a count of another kind fails the refresh, which is logged and
    // answers the last snapshot.
    void streakReading() {
        world_->net().on("GET", streakPath(),
                         {Answer::json(200, R"({"data":{"mcqs_solved":12.0,"quote":"Study"}})"),
                          Answer::json(200, R"({"mcqs_solved":7.9,"today_accuracy":81,"quote":{"text":"Read","author":5}})"),
                          Answer::json(200, R"({"mcqs_solved":"9"})"), Answer::json(503, "{}")});
        world_->clock().setAutoAdvance(true);  // the wrapper's retries of the 503 wait on the clock
        DailyStreakService streak{PlatformHttp()};
        QSignalSpy changed(&streak, &DailyStreakService::snapshotChanged);
        const auto first = awaitTask(streak.get());
        QCOMPARE(first->mcqsSolved, 12);
        QCOMPARE(QList<int>({first->mocksCompleted, first->notesPagesRead, first->videosMinutes, first->studyMinutes,
                             first->currentStreakDays, first->longestStreakDays}),
                 QList<int>({0, 0, 0, 0, 0, 0}));
        QVERIFY(first->quote.text.isEmpty() && first->quote.author.isEmpty());
        QVERIFY(!first->todayAccuracy);
        const auto second = awaitTask(streak.get(true));
        QCOMPARE(second->mcqsSolved, 7);
        QCOMPARE(second->todayAccuracy, std::optional<int>(81));
        QCOMPARE(second->quote.author, QStringLiteral("5"));
        QCOMPARE(changed.count(), 2);
        // A text count: the refresh fails and the last good snapshot answers, the notifier keeps it.
        QCOMPARE(awaitTask(streak.get(true))->mcqsSolved, 7);
        QCOMPARE(awaitTask(streak.get(true))->mcqsSolved, 7);  // a 503 too
        QCOMPARE(changed.count(), 2);
        QCOMPARE(streak.snapshot()->mcqsSolved, 7);
    }

    // A start that cannot reach the server (offline) shows the streak the server last gave this
    // student, kept from an earlier run: today's figures as they were on the same day; on the next
    // day the streak stands with the day's counts at zero, and later it has ended. Another
    // student's figures are never shown.
    void anOfflineStartShowsTheLastKnownStreak_data() {
        QTest::addColumn<int>("daysLater");
        QTest::addColumn<bool>("sameStudent");
        QTest::addColumn<int>("streakDays");
        QTest::addColumn<int>("mcqs");
        QTest::newRow("same day") << 0 << true << 4 << 10;
        QTest::newRow("next day") << 1 << true << 4 << 0;
        QTest::newRow("two days later") << 2 << true << 0 << 0;
        QTest::newRow("another student") << 0 << false << -1 << -1;
    }
    void anOfflineStartShowsTheLastKnownStreak() {
        QFETCH(int, daysLater);
        QFETCH(bool, sameStudent);
        QFETCH(int, streakDays);
        QFETCH(int, mcqs);
        world_->net().on("GET", streakPath(),
                         {Answer::json(200, R"({"data":{"mcqs_solved":10,"current_streak_days":4,"longest_streak_days":9}})"), Answer::json(503, "{}")});
        world_->clock().setAutoAdvance(true);  // the wrapper's retries of the 503 wait on the clock
        {
            DailyStreakService earlier{PlatformHttp()};
            QCOMPARE(awaitTask(earlier.get())->currentStreakDays, 4);
        }
        world_->clock().advance(qint64(daysLater) * 86'400'000);
        if (!sameStudent) world_->signIn(QStringLiteral("tok-2"), QStringLiteral("u2"));
        DailyStreakService streak{PlatformHttp()};
        QSignalSpy changed(&streak, &DailyStreakService::snapshotChanged);
        const auto answer = awaitTask(streak.get());
        QCOMPARE(answer.has_value(), streakDays >= 0);
        if (!answer) return;
        QCOMPARE(answer->currentStreakDays, streakDays);
        QCOMPARE(answer->mcqsSolved, mcqs);
        QCOMPARE(answer->longestStreakDays, 9);
        QCOMPARE(streak.snapshot()->currentStreakDays, streakDays);
        QCOMPARE(changed.count(), 1);
    }

    // At a start the service exists before the stored sign-in is read back: the token arriving
    // then is the same student's, so the kept figures still answer a failed first fetch (a
    // "Start your streak today" after a day's work otherwise). A sign-out forgets them.
    void theKeptStreakOutlivesTheTokenBeingReadAtStart_data() {
        QTest::addColumn<bool>("signedOutBetween");
        QTest::addColumn<int>("mcqs");
        QTest::newRow("token read back after the service starts") << false << 10;
        QTest::newRow("signed out, then in again") << true << -1;
    }
    void theKeptStreakOutlivesTheTokenBeingReadAtStart() {
        QFETCH(bool, signedOutBetween);
        QFETCH(int, mcqs);
        world_->net().on("GET", streakPath(), {Answer::json(200, R"({"data":{"mcqs_solved":10,"current_streak_days":1}})"), Answer::json(503, "{}")});
        world_->clock().setAutoAdvance(true);  // the wrapper's retries of the 503 wait on the clock
        {
            DailyStreakService earlier{PlatformHttp()};
            QCOMPARE(awaitTask(earlier.get())->mcqsSolved, 10);
            if (signedOutBetween) world_->signOut();
        }
        world_->signOut();
        DailyStreakService streak{PlatformHttp()};
        world_->signIn();
        const auto answer = awaitTask(streak.get());
        QCOMPARE(answer.has_value(), mcqs >= 0);
        if (answer) QCOMPARE(answer->mcqsSolved, mcqs);
    }

    // No stored token: the previous snapshot (or nothing) without a request; an empty token is
    // sent as it is.
    void streakToken_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("requests");
        QTest::newRow("absent") << false << 0;
        QTest::newRow("empty") << true << 1;
    }
    void streakToken() {
        QFETCH(bool, stored);
        QFETCH(int, requests);
        world_->signOut();
        if (stored) Preferences::instance().setString(QStringLiteral("token"), QString());
        world_->net().on("GET", streakPath(), Answer::json(200, streakReply(3)));
        DailyStreakService streak{PlatformHttp()};
        const auto answer = awaitTask(streak.get());
        QCOMPARE(world_->net().count("GET", streakPath()), requests);
        QCOMPARE(answer.has_value(), requests == 1);
    }

    // One fetch at a time: a forced call and `markActivity` during it send nothing more and share
    // its answer; the activity forgets the cache, so the next call asks again.
    void streakInFlight() {
        world_->net().on("GET", streakPath(), {Answer::json(200, streakReply(20)).after(500), Answer::json(200, streakReply(21)).after(100)});
        DailyStreakService streak{PlatformHttp()};
        QSignalSpy changed(&streak, &DailyStreakService::snapshotChanged);
        Running first, forced;
        first.start(streak.get());
        forced.start(streak.get(true));
        streak.markActivity();
        QCoreApplication::processEvents();
        world_->clock().advance(500);
        QTRY_VERIFY(first.answer && forced.answer);
        QCOMPARE((*first.answer)->mcqsSolved, 20);
        QCOMPARE((*forced.answer)->mcqsSolved, 20);
        QCOMPARE(world_->net().count("GET", streakPath()), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(streak.snapshot()->mcqsSolved, 20);
        // Work done now: the cache is gone at once, the shown snapshot stays until the next one.
        streak.markActivity();
        QCOMPARE(streak.snapshot()->mcqsSolved, 20);
        QCoreApplication::processEvents();
        world_->clock().advance(100);
        QTRY_COMPARE(streak.snapshot()->mcqsSolved, 21);
        QCOMPARE(world_->net().count("GET", streakPath()), 2);
    }

    // The account forgotten while a fetch is in flight (another student signed in): the reply is
    // nobody's. The caller that started it and the one sharing it both answer nothing rather than
    // wait on, the notifier keeps nothing of it, and the next call asks again.
    void streakForgottenInFlight() {
        world_->net().on("GET", streakPath(), {Answer::json(200, streakReply(20)).after(500), Answer::json(200, streakReply(5))});
        DailyStreakService streak{PlatformHttp()};
        Running first, shared;
        first.start(streak.get());
        shared.start(streak.get(true));
        QCoreApplication::processEvents();
        streak.forgetAccount();
        world_->clock().advance(500);
        QTRY_VERIFY(first.answer && shared.answer);
        QVERIFY(!*first.answer);
        QVERIFY(!*shared.answer);
        QVERIFY(!streak.snapshot());
        QCOMPARE(awaitTask(streak.get())->mcqsSolved, 5);
        QCOMPARE(world_->net().count("GET", streakPath()), 2);
    }

    // Home cards: "_id" before "id", any value as text, "dismissable" only from a boolean, and
    // entries that are not objects skipped.
    void cardReading() {
        world_->net().on("GET", cardsPath(),
                         Answer::json(200, R"({"data":{"cards":[{"id":7,"dismissable":"true","title":null},3,
                                          {"_id":"c2","id":"x","title":"Mock week","cta_text":12,"dismissable":false},
                                          {"title":"No id"}]}})"));
        UICardsService cards{PlatformHttp()};
        const QList<UICardData> list = awaitTask(cards.fetchHomeCards());
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].id, QStringLiteral("7"));
        QVERIFY(!list[0].dismissable);
        QVERIFY(!list[0].title);
        QCOMPARE(list[1].id, QStringLiteral("c2"));
        QCOMPARE(list[1].title, std::optional<QString>("Mock week"));
        QCOMPARE(list[1].ctaText, std::optional<QString>("12"));
        QCOMPARE(list[1].dismissable, std::optional<bool>(false));
        QCOMPARE(list[2].id, QString());
    }

    // The card cache (300 s), a dismissed card gone at once and for good, and a failure that
    // answers the earlier list.
    void cardCacheAndDismissal() {
        world_->net().on("GET", cardsPath(),
                         {Answer::json(200, R"({"cards":[{"_id":"a"},{"_id":"b"}]})"), Answer::json(200, R"({"cards":[{"_id":"a"},{"_id":"b"},{"_id":"c"}]})"),
                          Answer::json(500, "{}"), Answer::fail(Fault::Connection)});
        UICardsService cards{PlatformHttp()};
        auto ids = [](const QList<UICardData>& list) {
            QStringList out;
            for (const UICardData& c : list) out << c.id;
            return out;
        };
        QCOMPARE(ids(awaitTask(cards.fetchHomeCards())), (QStringList{"a", "b"}));
        cards.markDismissed(QStringLiteral("a"));
        QCOMPARE(Preferences::instance().getBool(QStringLiteral("dismissed_card:a")), std::optional<bool>(true));
        world_->clock().advance(299'999);
        QCOMPARE(ids(awaitTask(cards.fetchHomeCards())), QStringList{"b"});
        // Asked again from the cache: the kept cards were not handed away by the first answer.
        QCOMPARE(ids(awaitTask(cards.fetchHomeCards())), QStringList{"b"});
        QCOMPARE(world_->net().count("GET", cardsPath()), 1);
        world_->clock().advance(1);
        QCOMPARE(ids(awaitTask(cards.fetchHomeCards())), (QStringList{"b", "c"}));
        world_->clock().setAutoAdvance(true);  // the wrapper's retries wait on the clock
        QCOMPARE(ids(awaitTask(cards.fetchHomeCards(true))), (QStringList{"b", "c"}));  // a 500
        QCOMPARE(ids(awaitTask(cards.fetchHomeCards(true))), (QStringList{"b", "c"}));  // no connection
        QVERIFY(world_->net().count("GET", cardsPath()) >= 4);
    }

    // The student's own hand-in makes the kept cards stale at once: the next ask reads the
    // server within the 300 s, and until that answer is in the cards kept are not offered to a
    // row built again (they may invite to the paper handed in); a failure still answers them.
    void cardsAfterAHandIn() {
        world_->net().on("GET", cardsPath(),
                         {Answer::json(200, R"({"cards":[{"_id":"mock"},{"_id":"b"}]})"), Answer::json(200, R"({"cards":[{"_id":"b"}]})"),
                          Answer::json(500, "{}")});
        UICardsService cards{PlatformHttp()};
        auto ids = [](const QList<UICardData>& list) {
            QStringList out;
            for (const UICardData& c : list) out << c.id;
            return out;
        };
        QCOMPARE(ids(awaitTask(cards.fetchHomeCards())), (QStringList{"mock", "b"}));
        QVERIFY(cards.lastCards());
        StudentActivity::instance().recordAttemptSubmitted();
        QVERIFY(!cards.lastCards());
        world_->clock().advance(1000);
        QCOMPARE(ids(awaitTask(cards.fetchHomeCards())), QStringList{"b"});
        QCOMPARE(world_->net().count("GET", cardsPath()), 2);
        QCOMPARE(ids(*cards.lastCards()), QStringList{"b"});
        StudentActivity::instance().recordAttemptSubmitted();
        world_->clock().setAutoAdvance(true);  // the wrapper's retries wait on the clock
        QCOMPARE(ids(awaitTask(cards.fetchHomeCards())), QStringList{"b"});  // a 500
    }

    // The cards are worded for one student: when that student goes (signed out, or another's id
    // in place of theirs after a sign-in asked for again), the next student's row is offered
    // none of them and the next ask reads the server within the 300 s. A read still on its way
    // when the student went answers nothing and keeps nothing.
    void cardsAreTheStudentsOwn_data() {
        QTest::addColumn<bool>("signOutFirst");
        QTest::addColumn<bool>("readOnItsWay");
        QTest::newRow("signed out, then another student") << true << false;
        QTest::newRow("another student without a sign-out") << false << false;
        QTest::newRow("a read on its way as the student signs out") << true << true;
    }
    void cardsAreTheStudentsOwn() {
        QFETCH(bool, signOutFirst);
        QFETCH(bool, readOnItsWay);
        const int delay = readOnItsWay ? 500 : 0;
        world_->net().on("GET", cardsPath(),
                         {Answer::json(200, R"({"cards":[{"_id":"ss-mock","title":"Warm up for Grand Mock 2"}]})").after(delay),
                          Answer::json(200, R"({"cards":[{"_id":"pg-base","title":"Build your NEET PG base"}]})")});
        UICardsService cards{PlatformHttp()};
        auto ids = [](const QList<UICardData>& list) {
            QStringList out;
            for (const UICardData& c : list) out << c.id;
            return out;
        };
        std::optional<QList<UICardData>> first;
        QCoro::Task<void> running = [](UICardsService& service, std::optional<QList<UICardData>>& out) -> QCoro::Task<void> {
            auto fetch = service.fetchHomeCards();
            out = co_await std::move(fetch);
        }(cards, first);
        if (readOnItsWay) QCoreApplication::processEvents();
        else QTRY_VERIFY(first);
        if (!readOnItsWay) QCOMPARE(ids(*first), QStringList{"ss-mock"});
        if (signOutFirst) world_->signOut();
        world_->signIn(QStringLiteral("tok-2"), QStringLiteral("u2"));
        QVERIFY(!cards.lastCards());
        if (readOnItsWay) {
            world_->clock().advance(delay);
            QTRY_VERIFY(first);
            QVERIFY2(first->isEmpty(), qPrintable(ids(*first).join(QLatin1Char(','))));
            QVERIFY(!cards.lastCards());
        }
        QCOMPARE(ids(awaitTask(cards.fetchHomeCards())), QStringList{"pg-base"});
        QCOMPARE(world_->net().count("GET", cardsPath()), 2);
        QCOMPARE(ids(*cards.lastCards()), QStringList{"pg-base"});
    }

    // Without a token (absent or empty) no cards are asked for and no impression is sent.
    void cardsNeedAToken_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("absent") << false;
        QTest::newRow("empty") << true;
    }
    void cardsNeedAToken() {
        QFETCH(bool, stored);
        world_->signOut();
        if (stored) Preferences::instance().setString(QStringLiteral("token"), QString());
        UICardsService cards{PlatformHttp()};
        QVERIFY(awaitTask(cards.fetchHomeCards()).isEmpty());
        awaitTask(cards.recordImpression(QStringLiteral("c1")));
        QVERIFY(world_->net().requests.isEmpty());
    }

    // An impression carries the card id; an empty id sends nothing; a failure is swallowed.
    void impressions() {
        const QString path = PlatformWorld::path(QStringLiteral("/ui/card-impression"));
        world_->net().on("POST", path, Answer::fail(Fault::Connection));
        world_->clock().setAutoAdvance(true);
        UICardsService cards{PlatformHttp()};
        awaitTask(cards.recordImpression(QString()));
        QCOMPARE(world_->net().count("POST", path), 0);
        awaitTask(cards.recordImpression(QStringLiteral("c9")));
        QVERIFY(world_->net().count("POST", path) >= 1);
        QVERIFY(PlatformWorld::bodyOf(world_->net().requests.last()) == (Json{{"card_id", "c9"}}));
    }

    // The showcase per book for 60 s; `force` asks again; a reply without "success": true
    // answers nothing and is not kept.
    void showcaseCache() {
        world_->net().on("GET", showcasePath("A"), Answer::json(200, R"({"success":true,"data":{"book":{"_id":"A","name":"Volume A"}}})"));
        world_->net().on("GET", showcasePath("B"), {Answer::json(200, R"({"success":false})"),
                                                    Answer::json(200, R"({"success":true,"book":{"_id":"B","name":"Volume B"}})")});
        HardcopyShowcaseService showcase{PlatformHttp()};
        QCOMPARE(awaitTask(showcase.fetch("A"))->book.name, QStringLiteral("Volume A"));
        QVERIFY(!awaitTask(showcase.fetch("B")));
        QCOMPARE(awaitTask(showcase.fetch("B"))->book.name, QStringLiteral("Volume B"));
        QCOMPARE(world_->net().count("GET", showcasePath("B")), 2);
        world_->clock().advance(59'999);
        QVERIFY(awaitTask(showcase.fetch("A")));
        QCOMPARE(world_->net().count("GET", showcasePath("A")), 1);
        QVERIFY(awaitTask(showcase.fetch("A", true)));
        QCOMPARE(world_->net().count("GET", showcasePath("A")), 2);
        world_->clock().advance(60'000);
        QVERIFY(awaitTask(showcase.fetch("A")));
        QCOMPARE(world_->net().count("GET", showcasePath("A")), 3);
    }
};

REGISTER_TEST(CommunityClientsTest);
#include "community_clients_test.moc"
