/*
 * Drives the tutor chat screen and its neighbours with real key and mouse events against a sandbox
 * server, then checks both the widgets and what the store or server holds afterwards. ChatWorld
 * supplies the window, the routes and one DuzeriStore that the screens and the test share, so an
 * action on screen can be checked through the store. Table rows check the pure opacity, turn and
 * colour functions without a window. The refusal tests delete the chat through the service, behind
 * the screen's back, so the next action works on a chat the server no longer has. Requests run
 * asynchronously, so results are mostly polled with waitFor.
 */
#include <QApplication>
#include <QLineEdit>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include "app/shell/overlay_layer.h"
#include <QTimer>
#include <memory>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/modules/tutor/view/duzeri_chat_screen.h"
#include "app/modules/tutor/view/duzeri_flashcards_sheet.h"
#include "app/modules/tutor/view/duzeri_integration_helpers.h"
#include "app/modules/tutor/view/duzeri_thinking_row.h"
#include "app/shell/overlay_layer.h"
#include "app/modules/tutor/view/duzeri_typing_indicator.h"
#include "app/modules/tutor/view/duzeri_home_screen.h"
#include "app/modules/tutor/view/duzeri_memory_screen.h"
#include "app/modules/tutor/view/duzeri_snippets_screen.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace tutor_module {
// Only declared here; ChatWorld calls it to fill a registry with the tutor module's routes.
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;

namespace {

// Built afresh inside each test that needs a window, so chats, toasts and overlays do not carry
// over in the widgets. A test must check world.ready() before anything else, because the
// constructor cannot report failure.
struct ChatWorld {
    testing_support::SandboxScreenWorld world;
    // Parent of the store: resetting it deletes the store at a moment the destructor chooses.
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    // Owned by `owner`, so never delete it directly. It stays null when the world is not ready.
    DuzeriStore* store = nullptr;

    ChatWorld() : world(QStringLiteral("tutor"), false, {1000, 760}) {
        if (!world.ready()) return;
        store = new DuzeriStore(DuzeriService(), owner.get());
        // Provided before any page is opened, so that a screen looking up "DuzeriStore" in the
        // scope gets the same object the test inspects.
        world.scope()->provideInstance<DuzeriStore>(QStringLiteral("DuzeriStore"), store);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        tutor_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    ~ChatWorld() {
        // The predicate accepts no page, so the popping does not stop early at one of them.
        world.navigator().popUntil([](const auto&) { return false; });
        // Runs the event loop so that popped pages waiting for deferred deletion go while the
        // store still exists. Resetting the owner first could leave a page with a dangling store
        // pointer.
        QTest::qWait(30);
        owner.reset();
    }
    QWidget* page() { return world.navigator().topPage(); }
    // A new chat on the server, opened on its screen and loaded.
    QString openChat(const std::optional<QString>& firstMessage) {
        // With std::nullopt the chat starts empty; with a text it starts with the student's
        // message and a reply to it.
        DuzeriNewChat request;
        request.firstMessage = firstMessage;
        const std::optional<DuzeriChat> chat = awaitTask(store->startChat(request));
        // A null string tells the caller that no chat was made; the tests check it with isEmpty().
        if (!chat) return {};
        world.open(tutor::kChatRoute, QVariantMap{{QStringLiteral("chat_id"), chat->id}});
        // All three conditions matter: the page may be on top before the store has its chat, and
        // the chat may be set while its opening is still under way.
        world.waitFor([&] { return qobject_cast<DuzeriChatScreen*>(page()) && store->activeChat() && !store->isOpeningChat(); });
        return chat->id;
    }
    // Finds a control by its accessible name and clicks its centre. It polls, since the control
    // may belong to a page, dialog or reply that is still being built, and returns false if none
    // turns up. Hidden and disabled controls are passed over; if several match, the last one found
    // is clicked.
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
    // Picks the entry `label` of the menu the next press opens, as the student does: highlighted,
    // then Return.
    static void chooseFromNextMenu(const QString& label) {
        // Call this before the press that opens the menu: a menu may run its own event loop and
        // hold up the caller, and the timer still fires inside that loop. The label is captured by
        // value because this function has returned by then.
        QTimer::singleShot(150, [label] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // With no popup open nothing is chosen, and the test then fails at its own wait for
            // the result.
            if (!menu) return;
            for (QAction* a : menu->actions())
                if (a->text() == label) {
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            // An entry that is not there must not leave the menu open, since an open popup would
            // catch the input that follows.
            menu->close();
        });
    }
    // Lists only the toasts on screen at this moment, so callers poll for an expected message
    // instead of asking once.
    QStringList toasts() const {
        QStringList out;
        for (auto* t : BottomToast::visibleToasts(world.window())) out << t->message();
        return out;
    }
};

}  // namespace

// The tutor chat screen against the sandbox: its empty state, its composer, the menu's summary
// and export, the flashcards sheet, and "Ask Duzeri" from another screen.
class DuzeriChatScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Each dot trails the one before by a third of the round and pulses between 0.5 and 0.7.
    void typingDots_data() {
        // The rows fit a phase p = t + 0.33 · dot, wrapped into one round, and an opacity of 0.5 +
        // 0.2 · (1 − |2p − 1|). For the second dot at t = 0, p is 0.33 and the opacity 0.5 + 0.2 ·
        // 0.66 = 0.632. An exact third would give 0.6333 and fail the row.
        QTest::addColumn<double>("t");
        QTest::addColumn<int>("dot");
        QTest::addColumn<double>("opacity");
        QTest::newRow("first dot at the start") << 0.0 << 0 << 0.5;
        QTest::newRow("first dot at half round") << 0.5 << 0 << 0.7;
        QTest::newRow("first dot at a quarter") << 0.25 << 0 << 0.6;
        QTest::newRow("second dot peaks a third earlier") << 0.17 << 1 << 0.7;
        QTest::newRow("second dot at the start") << 0.0 << 1 << 0.632;
        // 0.84 + 0.66 = 1.5, which wraps to 0.5, the peak.
        QTest::newRow("third dot wraps past the end") << 0.84 << 2 << 0.7;
        QTest::newRow("third dot at the start") << 0.0 << 2 << 0.636;
        QTest::newRow("round's end is its start") << 1.0 << 0 << 0.5;
    }
    void typingDots() {
        QFETCH(double, t);
        QFETCH(int, dot);
        QFETCH(double, opacity);
        // The tolerance only absorbs floating-point rounding; it is far too small to hide a
        // different step between the dots.
        QVERIFY2(std::abs(DuzeriTypingIndicator::dotOpacity(t, dot) - opacity) < 1e-9,
                 qPrintable(QString::number(DuzeriTypingIndicator::dotOpacity(t, dot))));
    }

    // The home thread's sparkle: one turn a round, faintest at its ends, opaque in its middle.
    void thinkingSparkle_data() {
        // Opacity climbs in a straight line from 0.65 to 1 and back, so a quarter gives 0.65 +
        // 0.35 / 2 = 0.825. The turn is t · 6.283 radians, so a quarter gives 1.57075; using the
        // full value of 2π would miss these rows by more than the tolerance.
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("turn");
        QTest::newRow("start") << 0.0 << 0.65 << 0.0;
        QTest::newRow("quarter") << 0.25 << 0.825 << 1.57075;
        QTest::newRow("middle") << 0.5 << 1.0 << 3.1415;
        QTest::newRow("three quarters") << 0.75 << 0.825 << 4.71225;
        QTest::newRow("end") << 1.0 << 0.65 << 6.283;
    }
    void thinkingSparkle() {
        QFETCH(double, t);
        QFETCH(double, opacity);
        QFETCH(double, turn);
        QVERIFY(std::abs(DuzeriThinkingRow::opacityAt(t) - opacity) < 1e-9);
        QVERIFY(std::abs(DuzeriThinkingRow::turnAt(t) - turn) < 1e-9);
    }

    void difficultyBadges_data() {
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<QString>("colour");
        QTest::newRow("easy") << "easy" << "success";
        QTest::newRow("hard") << "hard" << "danger";
        QTest::newRow("medium") << "medium" << "warning";
        // A card without a difficulty gets the same colour as a medium one.
        QTest::newRow("none") << "" << "warning";
    }
    void difficultyBadges() {
        QFETCH(QString, difficulty);
        QFETCH(QString, colour);
        QWidget context;
        // The row holds a colour name because the tokens need a widget to resolve against.
        // Expected and actual colour both use the same `context`, so they are comparable.
        const QColor expected = colour == QLatin1String("success") ? AppTokens::success(&context)
                                : colour == QLatin1String("danger") ? AppTokens::danger(&context)
                                                                    : AppTokens::warning(&context);
        QCOMPARE(DuzeriFlashcardsSheet::difficultyColour(difficulty)(&context), expected);
    }

    // The list of cards grows to what it needs, then stops at 60 % of the window and scrolls.
    void flashcardsSheet_data() {
        QTest::addColumn<int>("cards");
        QTest::addColumn<bool>("capped");
        QTest::newRow("one card") << 1 << false;
        QTest::newRow("twenty cards") << 20 << true;
    }
    void flashcardsSheet() {
        QFETCH(int, cards);
        QFETCH(bool, capped);
        ChatWorld w;
        QVERIFY(w.world.ready());
        QList<DuzeriFlashcard> list;
        for (int i = 0; i < cards; ++i) {
            DuzeriFlashcard c;
            c.question = QStringLiteral("Question %1").arg(i + 1);
            c.answer = QStringLiteral("Answer %1").arg(i + 1);
            // Alternates from easy, so the twenty-card row shows both kinds of badge.
            c.difficulty = i % 2 ? QStringLiteral("hard") : QStringLiteral("easy");
            list << c;
        }
        w.world.open(QStringLiteral("somewhere"));
        // Started and not awaited, so the test can go on to inspect and close the sheet.
        startTask(QStringLiteral("flashcards sheet"), DuzeriFlashcardsSheet::open(w.page(), list));
        DuzeriFlashcardsSheet* sheet = nullptr;
        QVERIFY(w.world.waitFor([&] {
            sheet = w.world.window()->findChild<DuzeriFlashcardsSheet*>();
            // Being visible is not enough: the heights below mean something only once the layout
            // has run.
            return sheet && sheet->isVisible() && testing_support::SandboxScreenWorld::laidOut(sheet);
        }));
        // 60 % of the 760 high window that ChatWorld asks for: 760 · 0.6 = 456. Changing the
        // window size there changes this number.
        QCOMPARE(sheet->listCap(), 456);
        auto* title = sheet->findChild<KitText*>(QStringLiteral("duzeriFlashcardsTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Flashcards · %1").arg(cards));
        // Every card is built, including those that lie below the visible part of the list.
        QCOMPARE(sheet->findChildren<QWidget*>(QStringLiteral("duzeriFlashcard")).size(), cards);
        auto* listArea = sheet->findChild<QWidget*>(QStringLiteral("duzeriFlashcardList"));
        QVERIFY(listArea);
        // Twenty cards must fill the cap exactly; a single card must stay below it, which shows
        // that the cap is a maximum and not a fixed height.
        if (capped) QCOMPARE(listArea->height(), 456);
        else QVERIFY2(listArea->height() < 456 && listArea->height() > 0, qPrintable(QString::number(listArea->height())));
        QVERIFY(w.world.shot(capped ? QStringLiteral("flashcards_many_light") : QStringLiteral("flashcards_one_light")));
        // The title row's close button closes the sheet.
        QVERIFY(w.press(QStringLiteral("Close")));
        QVERIFY(w.world.waitFor([&] { return Overlays::openCount(w.world.window()) == 0; }));
    }

    // The flashcards sheet follows a drag that starts anywhere on it: the card slides down with
    // the pointer; let go short of half its height it settles back, past half it closes.
    void flashcardsSheetFollowsADrag_data() {
        QTest::addColumn<double>("share");  // of the card's height
        QTest::addColumn<bool>("closes");
        QTest::newRow("a short pull settles back") << 0.3 << false;
        QTest::newRow("just short of half") << 0.45 << false;
        QTest::newRow("past half closes") << 0.6 << true;
    }
    void flashcardsSheetFollowsADrag() {
        QFETCH(double, share);
        QFETCH(bool, closes);
        ChatWorld w;
        QVERIFY(w.world.ready());
        QList<DuzeriFlashcard> list;
        for (int i = 0; i < 3; ++i) {
            DuzeriFlashcard c;
            c.question = QStringLiteral("Question %1").arg(i + 1);
            c.answer = QStringLiteral("Answer %1").arg(i + 1);
            c.difficulty = QStringLiteral("easy");
            list << c;
        }
        w.world.open(QStringLiteral("somewhere"));
        startTask(QStringLiteral("flashcards sheet"), DuzeriFlashcardsSheet::open(w.page(), list));
        DuzeriFlashcardsSheet* sheet = nullptr;
        QVERIFY(w.world.waitFor([&] {
            sheet = w.world.window()->findChild<DuzeriFlashcardsSheet*>();
            return sheet && sheet->isVisible() && testing_support::SandboxScreenWorld::laidOut(sheet);
        }));
        auto* layer = w.world.window()->findChild<OverlayLayer*>();
        QVERIFY(layer);
        // The sheet is only the content; its parent is the card that moves with the pull.
        QWidget* card = sheet->parentWidget();
        const QRect placed = card->geometry();
        // Pressed on the title (a text, not a control), pulled down by steps.
        auto* title = sheet->findChild<KitText*>(QStringLiteral("duzeriFlashcardsTitle"));
        // In window coordinates, taken while the card is at rest. The upward pull further down
        // reuses it, which works because the card is back in place by then.
        const QPoint start = title->mapTo(w.world.window(), title->rect().center());
        // A card 300 high with a share of 0.45 is pulled 135, short of its half at 150.
        const int pull = int(placed.height() * share);
        // Sent to the window and not to the title widget, so that Qt picks the receiver under the
        // pointer as it does for real input.
        QTest::mousePress(w.world.window()->windowHandle(), Qt::LeftButton, {}, start);
        // Multiplying before dividing makes the last step land exactly on `pull`: for 135 the
        // steps are 33, 67, 101 and 135.
        for (int step = 1; step <= 4; ++step) QTest::mouseMove(w.world.window()->windowHandle(), start + QPoint(0, pull * step / 4));
        QTRY_COMPARE(layer->pullOffset(), pull);
        QCOMPARE(card->geometry().top(), placed.top() + pull);
        // Turns null if the layer is deleted, which lets the end of the test prove that the short
        // pull left it alive.
        QPointer<OverlayLayer> guard(layer);
        QTest::mouseRelease(w.world.window()->windowHandle(), Qt::LeftButton, {}, start + QPoint(0, pull));
        if (closes) {
            QVERIFY(w.world.waitFor([&] { return Overlays::openCount(w.world.window()) == 0; }));
            // The card is gone, so the checks on settling back do not apply to this row.
            return;
        }
        // Polled, as the card may take a moment to return after the release.
        QTRY_COMPARE(layer->pullOffset(), 0);
        // Compares the whole rectangle, so a pull that changed the card's size would show too.
        QCOMPARE(card->geometry(), placed);
        QCOMPARE(Overlays::openCount(w.world.window()), 1);
        // A pull upwards never lifts it above its place.
        QTest::mousePress(w.world.window()->windowHandle(), Qt::LeftButton, {}, start);
        QTest::mouseMove(w.world.window()->windowHandle(), start - QPoint(0, 80));
        // The pull offset has zero as its lower limit, whatever the distance upwards.
        QCOMPARE(layer->pullOffset(), 0);
        QTest::mouseRelease(w.world.window()->windowHandle(), Qt::LeftButton, {}, start - QPoint(0, 80));
        QVERIFY(guard);
        QVERIFY(w.press(QStringLiteral("Close")));
        QVERIFY(w.world.waitFor([&] { return Overlays::openCount(w.world.window()) == 0; }));
    }

    // A chat without messages shows the sparkle over "Start chatting"; the composer grows with
    // its lines up to five, Shift+Enter starts a line and Enter sends.
    void emptyChatAndComposer() {
        ChatWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(!w.openChat(std::nullopt).isEmpty());
        QVERIFY(w.world.waitFor([&] {
            auto* sparkle = w.page()->findChild<QWidget*>(QStringLiteral("duzeriEmptySparkle"));
            return sparkle && sparkle->isVisible();
        }));
        bool saysStart = false;
        for (auto* t : w.page()->findChildren<KitText*>()) saysStart |= t->isVisible() && t->text() == QLatin1String("Start chatting");
        QVERIFY(saysStart);
        QVERIFY(w.world.shot(QStringLiteral("chat_empty_light")));

        auto* field = w.page()->findChild<sheet_parts::NoteField*>();
        QVERIFY(field);
        QPlainTextEdit* editor = field->editor();
        QCOMPARE(editor->placeholderText(), QStringLiteral("Type your message…"));
        const int oneLine = field->height();
        // heights[i] is the field's height with i + 1 lines, so heights[4] belongs to five lines
        // and heights[6] to seven.
        QList<int> heights{oneLine};
        for (int line = 2; line <= 7; ++line) {
            QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
            QTest::keyClicks(editor, QStringLiteral("line %1").arg(line));
            QVERIFY(w.world.waitFor([&] { return field->height() >= heights.last(); }));
            heights << field->height();
        }
        // Six presses of Shift+Enter have sent nothing.
        QVERIFY(w.store->messages().isEmpty());
        // Checks the first and the last step of growth, from one line to two and from four to
        // five.
        QVERIFY2(heights[1] > heights[0] && heights[4] > heights[3], qPrintable(QString::number(heights[4])));
        // Five lines is as tall as it gets; more scroll inside the field.
        QCOMPARE(heights[5], heights[4]);
        QCOMPARE(heights[6], heights[4]);
        QTest::keyClick(editor, Qt::Key_Return);
        // The chat screen prepares a reply with the avatar and its dots, never the home's line.
        QVERIFY(w.page()->findChild<DuzeriTypingIndicator*>());
        QVERIFY(!w.page()->findChild<DuzeriThinkingRow*>());
        // The student's message and the reply to it.
        QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == 2; }));
        // The first Shift+Enter came before any text, so the draft begins with an empty line. The
        // check accepts the message with or without that line break.
        QVERIFY(w.store->messages().first().content.startsWith(QLatin1String("\nline 2")) ||
                w.store->messages().first().content.startsWith(QLatin1String("line 2")));
        QVERIFY(editor->toPlainText().isEmpty());
        // Lets the reply finish before ChatWorld's destructor deletes the store it streams into.
        QVERIFY(w.world.waitFor([&] { return !w.store->isStreaming(); }, 20000));
    }

    // Summarize and Export confirm once the request is answered; a refusal (a chat the server no
    // longer has) says it could not, and the export then leaves the clipboard as it was.
    void summaryAndExport_data() {
        QTest::addColumn<bool>("goneOnServer");
        QTest::newRow("kept") << false;
        QTest::newRow("refused") << true;
    }
    void summaryAndExport() {
        QFETCH(bool, goneOnServer);
        ChatWorld w;
        QVERIFY(w.world.ready());
        const QString id = w.openChat(QStringLiteral("Explain shock — types and management"));
        QVERIFY(!id.isEmpty());
        // Goes through the service and not the menu, so the screen stays open on a chat that the
        // server will refuse.
        if (goneOnServer) QVERIFY(awaitTask(w.store->service().deleteChat(id)));
        // A known text, so that a refused export can be shown to have left the clipboard alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));

        ChatWorld::chooseFromNextMenu(QStringLiteral("Summarize"));
        QVERIFY(w.press(QStringLiteral("Chat actions")));
        // This toast comes in both rows, as it only announces the request; the outcome follows in
        // a second toast.
        QVERIFY(w.world.waitFor([&] { return w.toasts().contains(QStringLiteral("Summarizing chat…")); }));
        const QString summarized = goneOnServer ? QStringLiteral("Could not summarize the chat") : QStringLiteral("Summary saved");
        QVERIFY(w.world.waitFor([&] { return w.toasts().contains(summarized); }));

        ChatWorld::chooseFromNextMenu(QStringLiteral("Export markdown"));
        QVERIFY(w.press(QStringLiteral("Chat actions")));
        const QString exported = goneOnServer ? QStringLiteral("Could not export the chat") : QStringLiteral("Markdown copied to clipboard");
        QVERIFY(w.world.waitFor([&] { return w.toasts().contains(exported); }));
        const QString copied = QGuiApplication::clipboard()->text();
        // The exported text opens with a Markdown heading and marks the student's message with
        // "**You:**".
        if (goneOnServer) QCOMPARE(copied, QStringLiteral("before"));
        else QVERIFY2(copied.startsWith(QLatin1String("# ")) && copied.contains(QLatin1String("**You:** Explain shock")), qPrintable(copied));
    }

    // The menu's changes reach the server: "Pin / unpin" pins the chat, "Rename" saves the
    // trimmed title, the delete entry asks first ("Cancel" keeps the chat, "Confirm" deletes it
    // and closes the screen), and "Archive" takes the chat off the list and closes the screen.
    void menuChangesTheChat() {
        ChatWorld w;
        QVERIFY(w.world.ready());
        // Reloads the chat list on each call and looks the chat up in it, so a check does not rest
        // on what the screen believes. The result is empty for a chat that is not in the list,
        // whether archived or deleted.
        const auto onServer = [&](const QString& id) -> std::optional<DuzeriChat> {
            awaitTask(w.store->loadChats(true));
            for (const DuzeriChat& c : w.store->chats())
                if (c.id == id) return c;
            return std::nullopt;
        };
        // Keeps the needed order: the choice is scheduled first, then the menu is opened.
        const auto choose = [&](const QString& entry) {
            ChatWorld::chooseFromNextMenu(entry);
            return w.press(QStringLiteral("Chat actions"));
        };
        const QString id = w.openChat(QStringLiteral("Explain shock — types and management"));
        QVERIFY(!id.isEmpty());
        // Sets the starting point, so that the pin seen later must come from the menu.
        QVERIFY(onServer(id) && !onServer(id)->pinned);

        QVERIFY(choose(QStringLiteral("Pin / unpin")));
        QVERIFY(w.world.waitFor([&] { return onServer(id) && onServer(id)->pinned; }));

        QVERIFY(choose(QStringLiteral("Rename")));
        QLineEdit* title = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* e : w.world.window()->findChildren<QLineEdit*>())
                if (e->isVisible() && e->accessibleName() == QLatin1String("Title")) title = e;
            return title != nullptr;
        }));
        // The dialog opens with the current title filled in.
        QCOMPARE(title->text(), w.store->activeChat()->title);
        QVERIFY(w.world.waitFor([&] { return QApplication::focusWidget() == title; }));
        // The spaces around the title are there to be trimmed; the server must end up with "Shock
        // notes".
        title->setText(QStringLiteral("  Shock notes  "));
        QVERIFY(w.press(QStringLiteral("Save")));
        QVERIFY(w.world.waitFor([&] { return onServer(id) && onServer(id)->title == QLatin1String("Shock notes"); }));

        QVERIFY(choose(QStringLiteral("Delete chat")));
        QVERIFY(w.world.waitFor([&] { return w.world.window()->findChild<KitText*>() && Overlays::openCount(w.world.window()) == 1; }));
        QVERIFY(w.press(QStringLiteral("Cancel")));
        QVERIFY(w.world.waitFor([&] { return Overlays::openCount(w.world.window()) == 0; }));
        // Cancel must leave both the chat on the server and its screen in place.
        QVERIFY(onServer(id));
        QVERIFY(qobject_cast<DuzeriChatScreen*>(w.page()));

        QVERIFY(choose(QStringLiteral("Archive")));
        QVERIFY(w.world.waitFor([&] { return !qobject_cast<DuzeriChatScreen*>(w.page()); }));
        QVERIFY(!onServer(id));

        // The first chat is archived by now, so deletion needs another one.
        const QString other = w.openChat(QStringLiteral("Walk me through obstructive jaundice end-to-end"));
        QVERIFY(!other.isEmpty());
        QVERIFY(choose(QStringLiteral("Delete chat")));
        QVERIFY(w.press(QStringLiteral("Confirm")));
        QVERIFY(w.world.waitFor([&] { return !qobject_cast<DuzeriChatScreen*>(w.page()); }));
        QVERIFY(!onServer(other));
        // Missing from the list would also fit an archived chat. Only a failing fetch by id shows
        // that this one was deleted.
        bool gone = false;
        try {
            // awaitTask passes the request's failure on as an exception; reaching the next line
            // without one leaves `gone` false.
            awaitTask(w.store->service().getChat(other));
        } catch (const std::exception&) {
            gone = true;
        }
        QVERIFY(gone);
    }

    // A change the server refuses (the chat is no longer there) says so, and the screen stays:
    // a refused archive must not close the chat as if it had been archived.
    void refusedChangesSaySo_data() {
        QTest::addColumn<QString>("control");  // a menu entry, or the reply's own button
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QString>("message");
        QTest::newRow("archive") << "Archive" << true << "Could not archive the chat";
        QTest::newRow("pin") << "Pin / unpin" << true << "Could not pin the chat";
        QTest::newRow("snippet") << "Save snippet" << false << "Could not save the snippet";
    }
    void refusedChangesSaySo() {
        QFETCH(QString, control);
        QFETCH(bool, fromMenu);
        QFETCH(QString, message);
        ChatWorld w;
        QVERIFY(w.world.ready());
        const QString id = w.openChat(QStringLiteral("Explain shock — types and management"));
        QVERIFY(!id.isEmpty());
        // The reply's buttons are there before the chat goes.
        QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == 2; }));
        // Done only after the reply has arrived, because the "Save snippet" button belongs to the
        // reply.
        QVERIFY(awaitTask(w.store->service().deleteChat(id)));
        if (fromMenu) {
            ChatWorld::chooseFromNextMenu(control);
            QVERIFY(w.press(QStringLiteral("Chat actions")));
        } else {
            QVERIFY(w.press(control));
        }
        QVERIFY(w.world.waitFor([&] { return w.toasts().contains(message); }));
        // Gives a wrongly scheduled close or a late success toast time to show up before the two
        // checks below.
        QTest::qWait(100);
        QVERIFY(qobject_cast<DuzeriChatScreen*>(w.page()));
        QVERIFY(!w.toasts().contains(QStringLiteral("Saved to snippets")));
    }

    // The snippets screen: a bookmark over its empty texts, then one framed card per saved reply in
    // a column at most 820 wide, centred on the wide window.
    void snippets() {
        ChatWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("duzeriSnippets"));
        QVERIFY(w.world.waitFor([&] {
            auto* icon = w.page()->findChild<QWidget*>(QStringLiteral("duzeriSnippetsEmptyIcon"));
            return icon && icon->isVisible();
        }));
        QStringList texts;
        for (auto* t : w.page()->findChildren<KitText*>())
            if (t->isVisible()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("Saved Snippets")));
        QVERIFY(texts.contains(QStringLiteral("No saved snippets yet")));
        QVERIFY(texts.contains(QStringLiteral("Tap the bookmark icon on any Duzeri reply to save it for later.")));
        // Leaves the empty screen, so the later visit builds its list with the snippet already
        // saved.
        w.world.back();

        DuzeriNewChat request;
        request.firstMessage = QStringLiteral("Explain shock — types and management");
        // Works on the store alone, with no chat screen open; this test is about the snippets
        // list.
        QVERIFY(awaitTask(w.store->startChat(request)).has_value());
        // The last message is Duzeri's reply, the first being the student's question.
        QVERIFY(awaitTask(w.store->toggleSnippet(w.store->messages().last().id, true)));
        w.store->closeActiveChat();
        w.world.open(QStringLiteral("duzeriSnippets"));
        QWidget* card = nullptr;
        QVERIFY(w.world.waitFor([&] {
            card = w.page()->findChild<QWidget*>(QStringLiteral("duzeriSnippetCard"));
            return card && card->isVisible() && testing_support::SandboxScreenWorld::laidOut(card);
        }));
        // The window is 1000 wide, so the card reaches the column's maximum and the limit is
        // really exercised.
        QCOMPARE(card->width(), DuzeriSnippetsScreen::kMaxListWidth);
        const int left = card->x();
        // QRect::right() is x + width − 1, hence the extra 1. In a parent 1000 wide, a card of 820
        // at x = 90 has right() = 909 and a gap of 1000 − 909 − 1 = 90.
        const int right = card->parentWidget()->width() - card->geometry().right() - 1;
        // An odd remainder cannot be split evenly, so the two sides may differ by one.
        QVERIFY2(std::abs(left - right) <= 1, qPrintable(QStringLiteral("%1 / %2").arg(left).arg(right)));
    }

    // "Ask Duzeri": a spinner that a tap beside it does not close, then the question's chat.
    void askDuzeriOpensTheQuestionChat() {
        ChatWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("somewhere"));
        QWidget* caller = w.page();
        QVERIFY(caller);
        DuzeriIntegrationHelpers::openAskDuzeri(caller, std::nullopt, QStringLiteral("q-card-001"));
        // Looked up without waiting: the spinner must be there as soon as the call returns. The
        // QPointer allows for the spinner deleting itself later.
        QPointer<QWidget> spinner = w.world.window()->findChild<QWidget*>(QStringLiteral("duzeriAskSpinner"));
        QVERIFY(spinner);
        QCOMPARE(Overlays::openCount(w.world.window()), 1);
        // A false result means the top overlay refused to be dismissed, which is what a tap beside
        // it would ask for.
        QVERIFY(!Overlays::dismissTop(w.world.window()));
        QVERIFY(w.world.waitFor([&] { return qobject_cast<DuzeriChatScreen*>(w.page()) != nullptr; }));
        QVERIFY(w.world.waitFor([&] { return w.store->activeChat() && w.store->activeChat()->contextKind == QLatin1String("mcq"); }));
        // Either deleted or merely hidden counts as gone.
        QVERIFY(w.world.waitFor([&] { return !spinner || !spinner->isVisible(); }));
        QCOMPARE(Overlays::openCount(w.world.window()), 0);
        // Back leads to the screen that asked.
        w.world.back();
        // The very same widget must return, so the chat was pushed on top of the caller and did
        // not replace it.
        QVERIFY(w.world.waitFor([&] { return w.page() == caller; }));
    }

    // The asking screen closes while the chat is found: the spinner goes, nothing is pushed and
    // nothing is said.
    void askDuzeriFromAClosedScreen() {
        ChatWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("somewhere"));
        QWidget* before = w.page();
        // A bare child of the window and not a page, so deleting it leaves the navigator alone and
        // the comparison of pages below stays meaningful.
        auto* caller = new QWidget(w.world.window());
        caller->show();
        DuzeriIntegrationHelpers::openAskDuzeri(caller, std::nullopt, QStringLiteral("q-card-001"));
        QPointer<QWidget> spinner = w.world.window()->findChild<QWidget*>(QStringLiteral("duzeriAskSpinner"));
        QVERIFY(spinner);
        // No events have run since the spinner was found, so the caller disappears while the
        // request is still pending.
        delete caller;
        QVERIFY(w.world.waitFor([&] { return !spinner || !spinner->isVisible(); }));
        // One more round of events, so that a late push or toast would be caught by the checks
        // below.
        QCoreApplication::processEvents();
        QCOMPARE(w.page(), before);
        QVERIFY(!w.toasts().contains(QStringLiteral("Could not open Duzeri chat")));
    }
};

// Adds the class to the shared test registry. The .moc include after it is needed because a class
// with Q_OBJECT is defined in this source file and not in a header.
REGISTER_TEST(DuzeriChatScreenTest);
#include "duzeri_chat_screen_test.moc"
