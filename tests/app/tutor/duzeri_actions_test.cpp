/*
 * Checks what tapping or running a tutor action chip leads to, against a running sandbox. Each
 * data row gets an ActionsWorld of its own, which signs in, provides two services and opens a
 * blank page for the chip to sit on. Since the route table is left empty, a screen an action opens
 * shows up as a name and arguments in `opened`, while hints and server outcomes are read from the
 * toasts on the window.
 */
#include <QTest>
#include <memory>

#include "app/core/app_scope.h"
#include "app/modules/tutor/view/duzeri_action_chip.h"
#include "app/modules/tutor/view/duzeri_action_router.h"
#include "app/services/coach/brain_service.h"
#include "app/shell/navigator.h"
#include "app/services/cache/account_http.h"
#include "app/services/flashcards/flashcards_service.h"
#include "app/services/platform/platform_http.h"
#include "app/widgets/bottom_toast.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

namespace {

// Action chips on a page against the sandbox, with the coach's and the flashcards' services.
struct ActionsWorld {
    testing_support::SandboxScreenWorld world{QStringLiteral("tutor")};
    // Passed to both services as their owner; the destructor resets it by hand, after the pages
    // that may use them are popped.
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    QWidget* page = nullptr;

    ActionsWorld() {
        if (!world.ready()) return;
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService(PlatformHttp(), owner.get()));
        world.scope()->provideInstance<FlashcardsService>(QStringLiteral("FlashcardsService"), new FlashcardsService(AccountHttp(), owner.get()));
        world.useRoutes({});
        // This page has no row either, so `opened` already holds one entry when a test starts; the
        // tests therefore compare with a count taken beforehand.
        world.open(QStringLiteral("tutorChat"));
        page = world.navigator().topPage();
    }
    ~ActionsWorld() {
        // No page satisfies the predicate, so popping does not stop at one. The short wait lets
        // the event loop handle what the pops left behind before the services are destroyed.
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        owner.reset();
    }
    // The page owns the chip. It has no layout, so the chip needs a geometry, and a child added to
    // a visible parent stays hidden until show().
    DuzeriActionChip* chip(const QByteArray& json) {
        auto* c = new DuzeriActionChip(DuzeriAction::fromJson(json_kit::parse(json)), page);
        c->setGeometry(10, 10, 200, 30);
        c->show();
        return c;
    }
    // True means the click was sent, not that the action worked; false means the chip had no size
    // on screen within waitFor's eight seconds.
    bool tap(DuzeriActionChip* c) {
        if (!world.waitFor([c] { return testing_support::SandboxScreenWorld::laidOut(c); })) return false;
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
        return true;
    }
    QStringList messages() const {
        QStringList out;
        for (auto* t : BottomToast::visibleToasts(world.window())) out << t->message();
        return out;
    }
    // Matches a whole message, not a part of one, and gives the sandbox ten seconds to bring it
    // about.
    bool says(const QString& message) {
        return world.waitFor([&] { return messages().contains(message); }, 10000);
    }
};

}  // namespace

// The action chips under a reply and where each action leads: a screen with its arguments, a
// hint, or a plan task or recall card whose outcome arrives as a message.
class DuzeriActionsTest : public QObject {
    Q_OBJECT
private slots:
    void opensItsScreen_data() {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("a textbook by its book alone") << QByteArray(R"({"type":"open_textbook","params":["b1"],"display":"Book"})")
                                                      << "textbooklibrary" << QVariantMap{{"book", "b1"}};
        // The time goes in as the number 95 and is expected as the text `95` in the route's
        // arguments.
        QTest::newRow("a video at a time") << QByteArray(R"({"type":"open_video","params":["v7",95],"display":"Video"})") << "videolectures"
                                           << QVariantMap{{"video_id", "v7"}, {"timestamp", "95"}};
        QTest::newRow("the recall home on a topic") << QByteArray(R"({"type":"vozaza","params":["Shock"],"display":"Recall"})") << "brainhome"
                                                    << QVariantMap{{"topic", "Shock"}};
        QTest::newRow("a flashcard deck") << QByteArray(R"({"type":"open_flashcards","params":["d3"],"display":"Deck"})") << "flashcardshome"
                                          << QVariantMap{{"deck_id", "d3"}};
        QTest::newRow("a discussion") << QByteArray(R"({"type":"open_discussion","params":["t9"],"display":"Thread"})") << "discussionHome"
                                      << QVariantMap{{"thread_id", "t9"}};
        QTest::newRow("notes without params") << QByteArray(R"({"type":"open_notes","display":"Notes"})") << "notescategory" << QVariantMap{};
    }
    void opensItsScreen() {
        QFETCH(QByteArray, action);
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        ActionsWorld w;
        QVERIFY(w.world.ready());
        const qsizetype before = w.world.opened.size();
        QVERIFY(w.tap(w.chip(action)));
        QVERIFY(w.world.waitFor([&] { return w.world.opened.size() == before + 1; }));
        QCOMPARE(w.world.opened.last().first, route);
        QCOMPARE(w.world.opened.last().second, arguments);
    }

    // Hints, refusals for missing text and actions that mean nothing here; none opens a screen.
    void saysOrDoesNothing_data() {
        QTest::addColumn<QByteArray>("action");
        // `result` is what runDuzeriAction() returns: the hints count as handled, while refusals
        // and unknown types answer false. An empty `message` stands for no toast.
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("bookmark hint") << QByteArray(R"({"type":"bookmark","display":"Bookmark"})") << true << "Bookmark this from the question card.";
        QTest::newRow("share hint") << QByteArray(R"({"type":"share_progress","display":"Share"})") << true << "Tap your profile to share progress.";
        // Blanks alone count as no text, so this row expects the same refusal as the one without
        // params.
        QTest::newRow("a plan task of blanks") << QByteArray(R"({"type":"add_to_plan","params":["   "],"display":"Plan"})") << false
                                               << "Missing task description.";
        QTest::newRow("a plan task without params") << QByteArray(R"({"type":"add_to_plan","display":"Plan"})") << false << "Missing task description.";
        QTest::newRow("a card with a front only") << QByteArray(R"({"type":"create_vozaza_card","params":["Front"],"display":"Card"})") << false
                                                  << "Missing card text.";
        QTest::newRow("a card with a blank back") << QByteArray(R"({"type":"create_vozaza_card","params":["Front"," "],"display":"Card"})") << false
                                                  << "Missing card text.";
        // Types are matched by exact case: `open_textbook` with this same param opens the library
        // in the test above.
        QTest::newRow("a type in other letter case") << QByteArray(R"({"type":"Open_Textbook","params":["b1"],"display":"Book"})") << false << "";
        QTest::newRow("an unknown type") << QByteArray(R"({"type":"launch","display":"Go"})") << false << "";
        QTest::newRow("an action the app does not know") << QByteArray(R"({"type":"practice","known":false,"display":"Practise"})") << false << "";
    }
    void saysOrDoesNothing() {
        QFETCH(QByteArray, action);
        QFETCH(bool, result);
        QFETCH(QString, message);
        ActionsWorld w;
        QVERIFY(w.world.ready());
        const qsizetype before = w.world.opened.size();
        DuzeriActionChip* c = w.chip(action);
        // Runs the action directly instead of tapping: the return value can be compared, and a
        // disabled chip can be tried as well.
        QCOMPARE(runDuzeriAction(c, c->action()), result);
        // With no message to wait for, 200 ms gives an unwanted toast or screen the chance to
        // appear before the checks.
        if (!message.isEmpty()) QVERIFY(w.says(message));
        else QTest::qWait(200);
        if (message.isEmpty()) QVERIFY(w.messages().isEmpty());
        QCOMPARE(w.world.opened.size(), before);
        // Only the messages the row names: nothing was sent for a refused plan task or card.
        QCOMPARE(w.messages().size(), message.isEmpty() ? 0 : 1);
        // An action the app does not know is a faded chip a tap cannot run.
        QCOMPARE(c->isEnabled(), c->action().known);
    }

    // A plan task and a recall card go to the server; the outcome shows even when the chip's page
    // is gone by then.
    void servicesAnswerWithAMessage_data() {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("a plan task") << QByteArray(R"({"type":"add_to_plan","params":["Revise shock types"],"display":"Plan"})")
                                     << "Adding to today's plan…" << "✓ Added to today's plan";
        QTest::newRow("a recall card") << QByteArray(R"({"type":"create_vozaza_card","params":["Septic shock: first pressor?","Noradrenaline"],"display":"Card"})")
                                       << "Creating Vozaza card…" << "✓ Vozaza card created";
    }
    void servicesAnswerWithAMessage() {
        QFETCH(QByteArray, action);
        QFETCH(QString, first);
        QFETCH(QString, outcome);
        ActionsWorld w;
        QVERIFY(w.world.ready());
        DuzeriActionChip* c = w.chip(action);
        QVERIFY(w.tap(c));
        // Checked without a wait, so the first message has to appear during the click itself.
        QVERIFY(w.messages().contains(first));
        // The chip goes while its request may still be under way, so the outcome has to be shown
        // through something that outlives it.
        delete c;
        QVERIFY(w.says(outcome));
    }
};
REGISTER_TEST(DuzeriActionsTest);
#include "duzeri_actions_test.moc"
