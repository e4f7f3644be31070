#include <QCoreApplication>
#include <QTest>
#include <memory>

#include "app/helpers/app_tokens.h"
#include "app/helpers/http/http_message.h"
#include "app/modules/recall/view/flashcard_mode.h"
#include "app/modules/recall/view/vozaza_session_screen.h"
#include "app/modules/recall/view/vozaza_session_summary_view.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/sync/offline_queue.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/support/await_task.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/test_registry.h"

using VzAnswer = testing_support::FakeTransport::Answer;

namespace {

// A queue of three flashcards of two topics, a named session, and reviews of which the first
// masters its item.
struct SessionWorld : RecallModeWorld {
    // Shown on its own, or inside `window` (a page of a shell that can show the tour's question).
    explicit SessionWorld(bool named = true, int answerAfterMs = 0, QWidget* window = nullptr) {
        OfflineQueue::instance().resetForTesting();
        testing_support::awaitTask(WalkthroughService::instance().markSeen(QStringLiteral("vozaza_session"), 1));
        fake.on("GET", path(QStringLiteral("/daily")), VzAnswer::json(200, R"({"data": {"items": [
            {"_id": "a", "type": "flashcard", "front": "f1", "back": "b1", "topic": "Heart", "source": "mcq"},
            {"_id": "b", "type": "flashcard", "front": "f2", "back": "b2", "topic": "Heart", "source": "notes_keyfact"},
            {"_id": "c", "type": "flashcard", "front": "f3", "back": "b3", "topic": "", "source": "mcq"}]}})").after(answerAfterMs));
        fake.on("POST", path(QStringLiteral("/session/start")), VzAnswer::json(201, named ? R"({"data": {"session_id": "s9"}})" : "{}").after(answerAfterMs));
        fake.on("POST", path(QStringLiteral("/review")),
                QList<VzAnswer>{VzAnswer::json(200, R"({"data": {"ok": true, "just_mastered": true}})"), VzAnswer::json(200, R"({"data": {"ok": true}})")});
        fake.on("POST", path(QStringLiteral("/session/end")), VzAnswer::json(200, R"({"ok": true})"));
        screen = std::make_unique<VozazaSessionScreen>(&service);
        screen->resize(720, 640);
        if (window) {
            screen->setParent(window);
            window->resize(screen->size());
            window->show();
        }
        screen->show();
    }
    int ends() const { return fake.count("POST", path(QStringLiteral("/session/end"))); }
    Json lastEnd() const {
        for (qsizetype i = fake.requests.size() - 1; i >= 0; --i)
            if (fake.requests[i].url.path() == path(QStringLiteral("/session/end"))) return Json::parse(fake.requests[i].body.toStdString());
        return Json();
    }
    // Turns the card on screen and rates it.
    bool rate(VozazaRating rating) {
        const int at = screen->currentIndex();
        auto* card = qobject_cast<FlashcardMode*>(screen->modeView());
        if (!card) return false;
        card->flip();
        static const char* names[] = {"rateAgain", "rateHard", "rateGood", "rateEasy"};
        QWidget* button = card->findChild<QWidget*>(QLatin1String(names[int(rating)]));
        if (!button) return false;
        click(button);
        return waitFor([&] { return screen->currentIndex() == at + 1; });
    }
    std::unique_ptr<VozazaSessionScreen> screen;
};

}  // namespace

// The session screen's own counts over a faked server: the session ends once, with the counts
// so far, whether the student finishes or leaves, and the summary reads those counts.
class VozazaSessionScreenTest : public QObject {
    Q_OBJECT
private slots:
    void theSessionEndsOnceWithItsCounts_data() {
        QTest::addColumn<int>("rated");
        QTest::newRow("left before the first card") << 0;
        QTest::newRow("left after two of three") << 2;
        QTest::newRow("finished, then left from the summary") << 3;
    }
    // The student left before the queue came: the session the server named then is never
    // stored, so nothing is ended.
    void aQueueAfterLeavingIsDropped() {
        SessionWorld w(true, 200);
        QVERIFY(w.screen->loading());
        w.screen.reset();
        QVERIFY(w.waitFor([&] { return w.fake.count("POST", w.path(QStringLiteral("/session/start"))) == 1; }));
        QTest::qWait(400);
        QCOMPARE(w.ends(), 0);
    }

    // A session the server did not name runs all the same: nothing is ended, and the summary's
    // coach says at once that it could not be reached.
    void anUnnamedSessionRunsWithoutAnEnd() {
        SessionWorld w(false);
        QVERIFY(w.waitFor([&] { return !w.screen->loading(); }));
        QVERIFY(!w.screen->buildHandoffState());
        for (int i = 0; i < 3; ++i) QVERIFY(w.rate(VozazaRating::good));
        auto* summary = w.screen->findChild<VozazaSessionSummaryView*>();
        QVERIFY(summary);
        QVERIFY(!summary->loading());
        QVERIFY(summary->findChild<KitText*>(QStringLiteral("coachUnreachable")));
        w.screen.reset();
        QTest::qWait(100);
        QCOMPARE(w.ends(), 0);
        for (const HttpRequest& r : w.fake.requests) QVERIFY2(!r.url.path().endsWith(QLatin1String("/summary")), qPrintable(r.url.path()));  // no coach to ask
    }
    // A student new to the session is asked 1.2 s after it opens; "Yes" lights the progress
    // strip, the card and the rating hint in that order, each with corners of 8, and the tour
    // counts as seen.
    void theTourLightsItsThreeParts() {
        QWidget window;
        testing_support::ShellKitScope shell(&window);
        SessionWorld w(true, 0, &window);
        WalkthroughService::instance().clearOne(QStringLiteral("vozaza_session"));
        QVERIFY(w.waitFor([&] { return !w.screen->loading(); }));
        w.clock.advance(1000);
        QCoreApplication::processEvents();
        QVERIFY(!window.findChild<TutorialPromptDialog*>());
        w.clock.advance(300);
        TutorialPromptDialog* prompt = nullptr;
        QVERIFY(w.waitFor([&] { return (prompt = window.findChild<TutorialPromptDialog*>()) != nullptr; }));
        prompt->choose(TutorialPromptChoice::yes);
        TourHost* host = TourHost::of(w.screen.get());
        // The walkthrough starts a moment after the answer, on the session's clock.
        QVERIFY(w.waitFor([&] {
            w.clock.advance(100);
            return host->running();
        }));
        const QStringList keys{"vozaza_session.progress", "vozaza_session.card", "vozaza_session.rating"};
        for (int step = 0; step < keys.size(); ++step) {
            QCOMPARE(host->currentKey(), keys[step]);
            QCOMPARE(host->holeRadius(), 8);
            host->next();
        }
        QVERIFY(w.waitFor([&] { return !host->running(); }));
        QVERIFY(!testing_support::awaitTask(WalkthroughService::instance().shouldShow(QStringLiteral("vozaza_session"))));
    }
    void theSessionEndsOnceWithItsCounts() {
        QFETCH(int, rated);
        SessionWorld w;
        QVERIFY(w.waitFor([&] { return !w.screen->loading(); }));
        QCOMPARE(w.screen->itemCount(), 3);
        w.clock.advance(42'000);
        // Good, Again, Good: the first review masters its item.
        const VozazaRating ratings[] = {VozazaRating::good, VozazaRating::again, VozazaRating::good};
        for (int i = 0; i < rated; ++i) QVERIFY2(w.rate(ratings[i]), qPrintable(QString::number(i)));
        if (rated == 3) {
            // The end goes out as the summary first shows, before the student leaves it.
            QVERIFY(w.waitFor([&] { return w.ends() == 1; }));
            auto* summary = w.screen->findChild<VozazaSessionSummaryView*>();
            QVERIFY(summary);
            QVERIFY(w.waitFor([&] { return summary->isVisible(); }));
            QCOMPARE(w.texts(summary, QStringLiteral("tileReviewedValue")), QStringList{"3"});
            QCOMPARE(w.texts(summary, QStringLiteral("tileAccuracyValue")), QStringList{"66%"});  // 2 × 100 ÷ 3, cut down
            QCOMPARE(w.texts(summary, QStringLiteral("tileMasteredValue")), QStringList{"1"});
            QCOMPARE(w.texts(summary, QStringLiteral("tileMissedValue")), QStringList{"1"});
            QCOMPARE(summary->findChild<KitText*>(QStringLiteral("tileMissedValue"))->textStyle().color, AppTokens::danger(summary));
            // The four figure tiles are plain bordered surface boxes with a 12 corner.
            for (const char* tile : {"tileReviewed", "tileAccuracy", "tileMastered", "tileMissed"}) {
                auto* box = summary->findChild<RoundedBox*>(QLatin1String(tile));
                QVERIFY2(box, tile);
                QCOMPARE(box->radius(), 12.0);
                QCOMPARE(box->fillColour(), AppTokens::surface(summary));
                QCOMPARE(box->outlineColour(), AppTokens::border(summary));
            }
        } else {
            QVERIFY(!w.screen->findChild<VozazaSessionSummaryView*>());
            QCOMPARE(w.ends(), 0);  // nothing is ended while the student is still on a card
        }
        w.screen.reset();
        QVERIFY(w.waitFor([&] { return w.ends() == 1; }));
        QTest::qWait(100);
        QCOMPARE(w.ends(), 1);
        const Json end = w.lastEnd();
        const int correct = rated >= 3 ? 2 : rated >= 1 ? 1 : 0;
        QCOMPARE(end.value("session_id", std::string()), std::string("s9"));
        QCOMPARE(end.value("items_reviewed", -1), rated);
        QCOMPARE(end.value("items_correct", -1), correct);
        QCOMPARE(end.value("items_wrong", -1), rated - correct);
        QCOMPARE(end.value("items_mastered", -1), rated >= 1 ? 1 : 0);
        QCOMPARE(end.value("duration_seconds", -1), 42);
        // Each topic and source once, in the order first met; an empty topic adds nothing.
        const Json noList = Json::array();
        const auto listIs = [&](const char* key, const Json& want) {
            const Json got = end.value(key, noList);
            return got == want ? QString() : QString::fromLatin1(key) + QStringLiteral(": ") + QString::fromStdString(got.dump());
        };
        QString off = listIs("topics_covered", rated >= 1 ? Json::array({"Heart"}) : noList);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        off = listIs("sources_covered", rated >= 2 ? Json::array({"mcq", "notes_keyfact"}) : rated == 1 ? Json::array({"mcq"}) : noList);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        off = listIs("modes_used", rated >= 1 ? Json::array({"flashcard"}) : noList);
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }
};

REGISTER_TEST(VozazaSessionScreenTest);
#include "vozaza_session_screen_test.moc"
