/*
 * Runs the tutor's screens in real Qt windows and checks what the student would see. The screen
 * tests build a fixture that joins a sandbox world, a store and the module's routes; they open a
 * route by name, press controls by accessible name and poll until the page stack, the store or a
 * sheet has changed. The debrief test does without that fixture: it puts one sheet on a fake
 * transport, where requests and open streams can be counted. Work finishes through the event loop,
 * so a check either waits for its condition or rests on something that must happen within the
 * call.
 */
#include <QPointer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/view/duzeri_chat_screen.h"
#include "app/modules/tutor/view/duzeri_mode_start_screen.h"
#include "app/modules/tutor/view/duzeri_flashcards_sheet.h"
#include "app/modules/tutor/view/mistake_debrief_sheet.h"
#include "app/services/flashcards/flashcards_service.h"
#include "tests/support/await_task.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/tappable.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "engine/messenger.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace tutor_module {
// Declared by hand, as no header here is included for it. The namespace and signature must match
// the module's definition, or the test does not link.
void registerModule(ModuleRegistry& registry);
}

using testing_support::FakeTransport;

namespace {

// Holds the window and navigator, the store and the store's owner for one test. Teardown order
// matters: pages are popped first, deferred deletions get a turn of the event loop, and the owner
// goes last, so that a page does not outlive the store it reads.
struct ModesWorld {
    testing_support::SandboxScreenWorld world;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    DuzeriStore* store = nullptr;

    ModesWorld() : world(QStringLiteral("tutor"), false, {1000, 760}) {
        // A world that is not ready leaves the store null and no routes registered, so each test
        // checks ready() before it touches either.
        if (!world.ready()) return;
        store = new DuzeriStore(DuzeriService(), owner.get());
        world.scope()->provideInstance<DuzeriStore>(QStringLiteral("DuzeriStore"), store);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        tutor_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    ~ModesWorld() {
        // The predicate accepts no page, so none of them stops the pop.
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        owner.reset();
    }
    // Polls until a visible, enabled control bears exactly this accessible name, then clicks its
    // centre. Returns false when the wait runs out, so callers wrap it in QVERIFY. With several
    // matches the last one found is clicked, because the loop does not stop at the first.
    bool press(const QString& name) {
        Tappable* t = nullptr;
        if (!world.waitFor([&] {
                for (auto* c : world.window()->findChildren<Tappable*>())
                    if (c->isVisible() && c->isEnabled() && c->accessibleName() == name) t = c;
                return t != nullptr;
            }))
            return false;
        QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
        return true;
    }
};

}  // namespace

// The mode starts against the sandbox (a diagram answers in place, an OSCE viva opens its chat in
// place of the page), the question's chat, and the debrief's retry on the fake transport.
class DuzeriModesTest : public QObject {
    Q_OBJECT
private slots:
    void diagramInPlaceAndVivaChat() {
        ModesWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("duzeriModeStart"), QVariantMap{{"mode_id", "diagram"}, {"mode_label", "📊 Generate diagram"}});
        auto* page = qobject_cast<DuzeriModeStartScreen*>(w.world.navigator().topPage());
        QVERIFY(page);
        QTest::keyClicks(page->findChild<QPlainTextEdit*>(), QStringLiteral("Surgical jaundice"));
        QVERIFY(w.press(QStringLiteral("Generate diagram")));
        // The result is looked up under the page that was opened, so an answer shown on another
        // page would not pass.
        QVERIFY(w.world.waitFor([&] { return page->findChild<SmartContent*>(QStringLiteral("duzeriModeResult")) != nullptr; }));
        QVERIFY(w.world.shot(QStringLiteral("mode_diagram_light")));

        // The first mode page stays on the stack below this one; the check after going back needs
        // it there.
        w.world.open(QStringLiteral("duzeriModeStart"), QVariantMap{{"mode_id", "osce"}, {"mode_label", "OSCE viva"}});
        auto* viva = qobject_cast<DuzeriModeStartScreen*>(w.world.navigator().topPage());
        QTest::keyClicks(viva->findChild<QPlainTextEdit*>(), QStringLiteral("Obstructive jaundice"));
        QVERIFY(w.press(QStringLiteral("Start OSCE viva")));
        QVERIFY(w.world.waitFor([&] { return qobject_cast<DuzeriChatScreen*>(w.world.navigator().topPage()) != nullptr; }));
        QVERIFY(w.world.waitFor([&] { return w.store->activeChat() && w.store->activeChat()->contextKind == QLatin1String("osce_viva"); }));
        // Back from the chat goes to the page before the viva's start, not to it.
        w.world.back();
        // Compares pointers, since the viva's own start page has the same type and a check by type
        // alone would accept it.
        QVERIFY(w.world.waitFor([&] { return qobject_cast<DuzeriModeStartScreen*>(w.world.navigator().topPage()) == page; }));
    }

    void questionChatIsFoundAgain() {
        ModesWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("duzeriQuestionChat"), QVariantMap{{"question_id", "q-card-001"}});
        QVERIFY(w.world.waitFor([&] { return w.store->activeChat().has_value(); }));
        const QString first = w.store->activeChat()->id;
        QCOMPARE(w.store->activeChat()->contextKind, QStringLiteral("mcq"));
        w.world.back();
        // Without this wait the next one could pass at once on the chat still held from the first
        // visit, and the id comparison would prove nothing.
        QVERIFY(w.world.waitFor([&] { return !w.store->activeChat().has_value(); }));
        w.world.open(QStringLiteral("duzeriQuestionChat"), QVariantMap{{"question_id", "q-card-001"}});
        QVERIFY(w.world.waitFor([&] { return w.store->activeChat().has_value(); }));
        QCOMPARE(w.store->activeChat()->id, first);
    }

    // "Add all to my deck" saves each drafted card through the flashcard library.
    void flashcardsAreSavedOneByOne() {
        ModesWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("duzeriSnippets"));
        auto* library = new FlashcardsService(AccountHttp(), w.owner.get());
        w.world.scope()->provideInstance<FlashcardsService>(QStringLiteral("FlashcardsService"), library);
        DuzeriNewChat request;
        request.firstMessage = QStringLiteral("Explain shock — types and management");
        const std::optional<DuzeriChat> chat = testing_support::awaitTask(w.store->startChat(request));
        // Two messages are the question and its reply. The cards are drafted from the last one's
        // id, so the reply must already be there.
        QVERIFY(chat && w.store->messages().size() == 2);
        const QList<DuzeriFlashcard> cards = testing_support::awaitTask(w.store->service().generateFlashcards(w.store->messages().last().id));
        QVERIFY(!cards.isEmpty());
        // Parented to the world's window because press() searches that window's descendants. Shown
        // directly, not through open(), so the test keeps the pointer and can read lastSaved().
        auto* sheet = new DuzeriFlashcardsSheet(cards, w.world.window());
        sheet->setGeometry(0, 0, 600, 700);
        sheet->show();
        sheet->raise();
        QVERIFY(w.press(QStringLiteral("Add all to my deck")));
        QVERIFY(w.world.waitFor([&] { return sheet->lastSaved().has_value(); }));
        QCOMPARE(*sheet->lastSaved(), int(cards.size()));
        QCOMPARE(testing_support::awaitTask(library->search(QStringLiteral("Recall:"))).size(), cards.size());
        QCOMPARE(DuzeriFlashcardsSheet::savedMessage(int(cards.size()), int(cards.size())), QStringLiteral("Saved to your flashcard deck"));
        QCOMPARE(DuzeriFlashcardsSheet::savedMessage(2, 5), QStringLiteral("Saved 2 of 5 cards to your flashcard deck"));
        QCOMPARE(DuzeriFlashcardsSheet::savedMessage(0, 5), QStringLiteral("Could not save the cards to your deck"));
        delete sheet;
    }

    // A sheet without cards (the server made none) is no dead end: "Add all to my deck" confirms
    // and puts the sheet away, as it does with cards.
    void emptyFlashcardsSheetConfirmsAndCloses() {
        ModesWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("duzeriSnippets"));
        // Shared with the task by value: if a check fails and the test returns early, the task can
        // still write the flag without touching a dead stack variable.
        auto closed = std::make_shared<bool>(false);
        QPointer<QWidget> place(w.world.window());
        startTask(QStringLiteral("empty flashcards sheet"), [closed, place]() -> QCoro::Task<void> {
            auto shown = DuzeriFlashcardsSheet::open(place, {});
            co_await std::move(shown);
            *closed = true;
        });
        QVERIFY(w.press(QStringLiteral("Add all to my deck")));
        QVERIFY(w.world.waitFor([&] { return *closed; }));
        QVERIFY(w.world.waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(w.world.window()))
                if (t->message() == QLatin1String("Saved to your flashcard deck")) return true;
            return false;
        }));
        QVERIFY(w.world.window()->findChildren<DuzeriFlashcardsSheet*>().isEmpty() ||
                !w.world.window()->findChild<DuzeriFlashcardsSheet*>()->isVisible());
    }

    // The tutor home offers its tour after a short pause; accepting starts it over the marked
    // controls.
    void homeOffersItsTour() {
        ModesWorld w;
        QVERIFY(w.world.ready());
        // The service is one instance for the whole process, so what an earlier test left for this
        // tour is cleared before the page opens.
        WalkthroughService::instance().clearOne(QStringLiteral("duzeri_home"));
        w.world.open(QStringLiteral("duzeriHome"));
        QVERIFY(w.world.waitFor([&] { return w.world.window()->findChild<TutorialPromptDialog*>() != nullptr; }, 15000));  // the offer comes 900 ms after the page shows; a busy machine takes longer
        QVERIFY(w.world.shot(QStringLiteral("home_tour_offer_light")));
        w.world.window()->findChild<TutorialPromptDialog*>()->choose(TutorialPromptChoice::yes);
        QVERIFY(w.world.waitFor([&] { return WalkthroughService::instance().tourActive(); }, 15000));
        QVERIFY(w.world.shot(QStringLiteral("home_tour_light")));
    }

    // Retry ends the earlier stream before it starts the new one; closing the sheet ends none.
    void debriefRetryCancelsTheEarlierStream() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        FakeTransport::Answer slow = FakeTransport::Answer::stream(200, {"data: {\"type\":\"delta\",\"text\":\"Because\"}\n\n"}, 5);
        // The stream delivers its one delta and then stays open, which keeps a request in progress
        // for retry() and for the closing of the sheet to act on.
        slow.fault = FakeTransport::Fault::Hang;
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/duzeri/mistake-debrief")).path();
        fake.on("POST", path, slow);
        DuzeriDebriefRequest request;
        request.questionId = QStringLiteral("q-1");
        request.selectedOption = QStringLiteral("A");
        auto* sheet = new MistakeDebriefSheet(request);
        sheet->resize(500, 400);
        sheet->show();
        QTRY_COMPARE(sheet->text(), QStringLiteral("Because"));
        QCOMPARE(fake.openStreams(), 1);
        sheet->retry();
        // The first request is closed; only the new one is open.
        QCOMPARE(fake.count("POST", path), 2);
        QCOMPARE(fake.openStreams(), 1);
        // The emptied text also makes the next wait meaningful, as both streams send the same
        // word.
        QVERIFY(sheet->text().isEmpty());
        QTRY_COMPARE(sheet->text(), QStringLiteral("Because"));
        QCOMPARE(fake.openStreams(), 1);
        // The request built above sets no exam type, so this value is what the body carries by
        // default.
        QVERIFY(QString::fromUtf8(fake.requests.last().body).contains(QLatin1String("\"exam_type\":\"practice\"")));
        // Closing the sheet is not a retry: the request in progress runs on.
        delete sheet;
        // Gives a cancellation queued by the deletion its chance to run before the stream is
        // counted.
        QCoreApplication::processEvents();
        QCOMPARE(fake.openStreams(), 1);
    }
};
REGISTER_TEST(DuzeriModesTest);
#include "duzeri_modes_test.moc"
