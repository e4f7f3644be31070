#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/shell/overlays.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/modules/tutor/view/duzeri_search_sheet.h"
#include "app/modules/tutor/view/duzeri_chat_tile.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/modules/tutor/view/duzeri_bubble.h"
#include "app/modules/tutor/view/duzeri_chat_screen.h"
#include "app/modules/tutor/view/duzeri_composer.h"
#include "app/modules/tutor/view/duzeri_home_screen.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/bottom_toast.h"
#include "app/modules/tutor/view/duzeri_message_list.h"
#include <QScrollArea>
#include "app/shell/navigator.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/on_screen.h"
#include "tests/support/test_registry.h"

namespace tutor_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;

namespace {

// The tutor's screens against the sandbox, signed in as the demo student.
struct TutorWorld {
    testing_support::SandboxScreenWorld world;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    DuzeriStore* store = nullptr;

    explicit TutorWorld(bool dark = false) : world(QStringLiteral("tutor"), dark, {1000, 760}) {
        if (!world.ready()) return;
        store = new DuzeriStore(DuzeriService(), owner.get());
        world.scope()->provideInstance<DuzeriStore>(QStringLiteral("DuzeriStore"), store);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        tutor_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    ~TutorWorld() {
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        owner.reset();
    }
    void setCap(int cap) {
        QUrl base = world.apiRoot();
        base.setPath(QStringLiteral("/__sandbox/duzeri/cap"));
        awaitTask(resilient_http_shim::post(base, {{"Content-Type", "application/json"}}, QByteArray::fromStdString(Json{{"cap", cap}}.dump())));
    }
    // A fault of the sandbox for the requests under `path` (under the API root).
    void fault(const QString& path, const char* mode, int count, int durationMs = 0) {
        QString prefix = world.apiRoot().path();
        if (prefix.endsWith(QLatin1Char('/'))) prefix.chop(1);
        Json body{{"path_prefix", (prefix + path).toStdString()}, {"mode", mode}, {"count", count}};
        if (durationMs > 0) body["duration_ms"] = durationMs;
        QUrl url = world.apiRoot();
        url.setPath(QStringLiteral("/__sandbox/faults"));
        awaitTask(resilient_http_shim::post(url, {{"Content-Type", "application/json"}}, QByteArray::fromStdString(body.dump())));
    }
    // What the sandbox counts of the day's messages now.
    int usedToday() {
        awaitTask(store->refreshUsage());
        return store->usage().used;
    }
    // The chat screen of a new chat, empty.
    bool openNewChat() {
        const std::optional<DuzeriChat> chat = awaitTask(store->startChat(DuzeriNewChat{}));
        if (!chat) return false;
        world.open(tutor::kChatRoute, QVariantMap{{QStringLiteral("chat_id"), chat->id}});
        return world.waitFor([&] { return editor(QStringLiteral("Message")) != nullptr && !store->isOpeningChat(); });
    }
    void ask(const QString& text) {
        QPlainTextEdit* message = editor(QStringLiteral("Message"));
        QTest::keyClicks(message, text);
        QTest::keyClick(message, Qt::Key_Return);
    }
    QWidget* page() { return world.navigator().topPage(); }
    Tappable* control(const QString& name) {
        QWidget* p = page();
        if (!p) return nullptr;
        // Controls a rebuild dropped are deleted only on the way back to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto* t : p->findChildren<Tappable*>())
            if (t->isVisible() && t->isEnabled() && t->accessibleName() == name) return t;
        return nullptr;
    }
    bool press(const QString& name) {
        Tappable* t = nullptr;
        if (!world.waitFor([&] { return (t = control(name)) != nullptr; })) return false;
        QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
        return true;
    }
    QLineEdit* field(const QString& name) {
        QWidget* p = page();
        for (auto* e : p ? p->findChildren<QLineEdit*>() : QList<QLineEdit*>{})
            if (e->accessibleName() == name) return e;
        return nullptr;
    }
    QPlainTextEdit* editor(const QString& name) {
        QWidget* p = page();
        for (auto* e : p ? p->findChildren<QPlainTextEdit*>() : QList<QPlainTextEdit*>{})
            if (e->accessibleName() == name) return e;
        return nullptr;
    }
    QString lastReply() const {
        for (auto it = store->messages().crbegin(); it != store->messages().crend(); ++it)
            if (it->role == QLatin1String("assistant")) return it->content;
        return {};
    }
};

// The app's theme switch as the window takes it: the mark, the window's palette and a style
// change for every widget under it.
void tutorSwitchTheme(QWidget* window, bool dark) {
    theme_context::setDark(window, dark);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, AppTokens::scaffold(window));
    pal.setColor(QPalette::WindowText, AppTokens::ink(window));
    pal.setColor(QPalette::Base, AppTokens::surface(window));
    pal.setColor(QPalette::Text, AppTokens::ink(window));
    window->setPalette(pal);
    // The pages the app paints with its kit hear it as a style change, as the app sends it.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QEvent changed(QEvent::StyleChange);
        QCoreApplication::sendEvent(w, &changed);
    }
}

// Every visible control of the page has an accessible name and takes the focus by Tab.
QStringList tutorUnreachable(QWidget* page) {
    QStringList out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const bool control = qobject_cast<Tappable*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
        if (!control || !w->isVisible() || !w->isEnabled()) continue;
        if (w->accessibleName().trimmed().isEmpty() || !(w->focusPolicy() & Qt::TabFocus))
            out << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->accessibleName();
    }
    return out;
}

}  // namespace

// The chat road: a question from the tutor's home opens its chat, a streamed reply with chips
// and a diagram comes in, a stop keeps the partial reply, reopening the chat shows what the server
// kept of it, and the day's limit replaces the composer.
class DuzeriChatRoadTest : public QObject {
    Q_OBJECT
private slots:
    // The home's own suggested prompt is answered from the bank's questions of the topic it
    // names, and the chat, reopened from the home's list, shows the student's question above the
    // tutor's answer.
    void suggestedPromptIsAnsweredAndReopensWhole() {
        TutorWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("duzeriHome"));
        const QString prompt = QStringLiteral("Give me a mnemonic for nephrotic syndrome");
        QVERIFY(w.press(prompt));
        QVERIFY(w.world.waitFor([&] { return qobject_cast<DuzeriChatScreen*>(w.page()) != nullptr; }));
        QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == 2 && !w.store->isOpeningChat(); }));
        const QString reply = w.lastReply();
        QVERIFY2(reply.contains(QLatin1String("mnemonic for Nephrotic syndrome")), qPrintable(reply));
        QVERIFY2(!reply.contains(QLatin1String("could not find")), qPrintable(reply));
        const QString chatTitle = w.store->activeChat()->title;
        // The bubbles on show, each by whose it is.
        const auto bubbles = [&] {
            QStringList shown;
            for (DuzeriBubble* b : w.page()->findChildren<DuzeriBubble*>()) {
                if (!b->isVisible()) continue;
                bool mine = false;
                for (QWidget* c : b->findChildren<QWidget*>()) mine = mine || c->accessibleName() == QLatin1String("Your message");
                shown << (mine ? QStringLiteral("student") : QStringLiteral("tutor"));
            }
            return shown;
        };
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return qobject_cast<DuzeriHomeScreen*>(w.page()) != nullptr; }));
        Tappable* tile = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* t : w.page()->findChildren<Tappable*>(QStringLiteral("duzeriChatTile")))
                if (t->isVisible() && t->accessibleName().startsWith(chatTitle)) tile = t;
            return tile != nullptr;
        }));
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == 2 && !w.store->isOpeningChat(); }));
        QVERIFY2(w.world.waitFor([&] { return bubbles().size() == 2; }), qPrintable(bubbles().join(QLatin1String(" | "))));
        QCOMPARE(bubbles(), (QStringList{QStringLiteral("student"), QStringLiteral("tutor")}));
    }

    // The tutor's pages are there to be typed into: what the student types once the page shows
    // (on the home, once its tour question is put away by Escape) lands in the message box.
    void typingGoesToTheMessageBox_data() {
        QTest::addColumn<bool>("home");
        QTest::addColumn<QString>("box");
        QTest::newRow("home, after the tour question") << true << "Message to Duzeri";
        QTest::newRow("new chat") << false << "Message";
    }
    void typingGoesToTheMessageBox() {
        QFETCH(bool, home);
        QFETCH(QString, box);
        TutorWorld w(false);
        QVERIFY(w.world.ready());
        QWidget* window = w.world.window();
        if (home) {
            w.world.open(tutor::kHomeRoute);
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QVERIFY(w.world.waitFor([&] { return Overlays::openCount(window) == 1; }, 5000));
            QVERIFY(window->findChild<TutorialPromptDialog*>());
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
            QVERIFY(w.world.waitFor([&] { return Overlays::openCount(window) == 0; }));
        } else {
            QVERIFY(w.openNewChat());
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        QPlainTextEdit* message = nullptr;
        QVERIFY(w.world.waitFor([&] { return (message = w.editor(box)) != nullptr && message->isVisible(); }));
        QTest::qWait(100);  // the page's own hand-on of the keys is over
        QWidget* keys = QApplication::focusWidget();
        QVERIFY2(keys == message, qPrintable(keys ? keys->accessibleName() + QLatin1Char('/') + keys->objectName() : QStringLiteral("(none)")));
        QTest::keyClicks(keys, QStringLiteral("Why does digoxin"));
        QCOMPARE(message->toPlainText(), QStringLiteral("Why does digoxin"));
    }

    // The home is read by the keyboard top to bottom: from the header's buttons Tab goes through
    // the suggested prompts, then the mode chips above the field, then the field and send.
    void tabReachesPromptsAndModes() {
        TutorWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("duzeriHome"));
        const QString prompt = QStringLiteral("Give me a mnemonic for nephrotic syndrome");
        QWidget* chip = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* b : w.page()->findChildren<QWidget*>())
                if (b->isVisible() && b->accessibleName() == prompt) chip = b;
            return chip != nullptr;
        }));
        QWidget* menu = nullptr;
        for (auto* b : w.page()->findChildren<QWidget*>())
            if (b->isVisible() && b->accessibleName() == QLatin1String("Memory and snippets")) menu = b;
        QVERIFY(menu);
        w.page()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.page()->window()));
        menu->setFocus(Qt::TabFocusReason);
        QStringList walked;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (!now || !w.page()->isAncestorOf(now)) break;
            walked << (now->accessibleName().isEmpty() ? now->objectName() : now->accessibleName());
        }
        const int promptAt = walked.indexOf(prompt);
        const int modeAt = walked.indexOf(QStringLiteral("General"));
        const int fieldAt = walked.indexOf(QStringLiteral("Message to Duzeri"));
        QVERIFY2(promptAt >= 0 && modeAt > promptAt && fieldAt > modeAt, qPrintable(walked.join(QLatin1String(" | "))));
    }

    // A question is answered from the content that states what it asks (a line of the notes
    // included), on the topic it names, without a canned recipe.
    void answersWhatIsAsked_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("notSaid");
        QTest::newRow("a detail only the notes give")
            << QStringLiteral("What door-to-balloon time should I aim for in STEMI?")
            << QStringLiteral("Door-to-balloon time under 90 minutes.") << QStringLiteral("Start from the mechanism");
        QTest::newRow("a topic that shares its chapter with another")
            << QStringLiteral("What are the traps in epilepsy questions?") << QStringLiteral("Traps in Epilepsy questions")
            << QStringLiteral("Multiple sclerosis");
        // The traps teach; they are no list of the bank's questions with their answer keys, which
        // would give away questions the student has not tried, and each point keeps its setting.
        QTest::newRow("traps give no answer keys")
            << QStringLiteral("What are the traps in epilepsy questions?") << QStringLiteral("Traps in Epilepsy questions") << QStringLiteral("(key ");
        QTest::newRow("traps name no questions by id")
            << QStringLiteral("What are the traps in epilepsy questions?") << QStringLiteral("Traps in Epilepsy questions") << QStringLiteral("NEURO-0");
        QTest::newRow("a trap is told in its setting")
            << QStringLiteral("What are the traps in epilepsy questions?")
            << QStringLiteral("Benzodiazepines are first-line; if seizures persist") << QStringLiteral("Benzodiazepines are first-line.\n");
    }
    void answersWhatIsAsked() {
        QFETCH(QString, question);
        QFETCH(QString, said);
        QFETCH(QString, notSaid);
        TutorWorld w(false);
        QVERIFY(w.world.ready());
        QVERIFY(w.openNewChat());
        w.ask(question);
        QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == 2 && !w.store->isStreaming(); }, 20000));
        const QString reply = w.lastReply();
        QVERIFY2(reply.contains(said), qPrintable(reply));
        QVERIFY2(!reply.contains(notSaid), qPrintable(reply));
    }

    // "Quiz me" asks one of the topic's questions with its options one per line on screen, and
    // the student's letter is checked against that question: right or wrong, and why.
    void aQuizQuestionIsAnsweredByItsLetter_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("the key") << QStringLiteral("A") << QStringLiteral("A is right.");
        QTest::newRow("another option, lower case") << QStringLiteral("c") << QStringLiteral("you chose C, the answer is A");
    }
    void aQuizQuestionIsAnsweredByItsLetter() {
        QFETCH(QString, letter);
        QFETCH(QString, verdict);
        TutorWorld w(false);
        QVERIFY(w.world.ready());
        QVERIFY(w.openNewChat());
        w.ask(QStringLiteral("Quiz me on heart failure"));
        QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == 2 && !w.store->isStreaming(); }, 20000));
        QVERIFY2(w.lastReply().contains(QLatin1String("CARD-008")), qPrintable(w.lastReply()));
        // The question's options as the bubble shows them: each starts a line of its own.
        QString shown;
        QVERIFY(w.world.waitFor([&] {
            for (auto* b : w.page()->findChildren<DuzeriBubble*>())
                if (b->isVisible() && b->message().role == QLatin1String("assistant"))
                    for (auto* v : b->findChildren<RichTextView*>())
                        if (v->plainText().contains(QLatin1String("B. "))) shown = v->plainText();
            return !shown.isEmpty();
        }));
        const QStringList lines = shown.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}\\x{2029}]")));
        for (const char* option : {"A. ", "B. ", "C. ", "D. "})
            QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [&](const QString& l) { return l.startsWith(QLatin1String(option)); }),
                     qPrintable(shown));

        w.ask(letter);
        QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == 4 && !w.store->isStreaming(); }, 20000));
        const QString reply = w.lastReply();
        QVERIFY2(reply.contains(verdict), qPrintable(reply));
        QVERIFY2(reply.contains(QLatin1String("Sacubitril")) && !reply.contains(QLatin1String("could not find")), qPrintable(reply));
        // Asked again, the tutor moves on to another of the topic's questions.
        w.ask(QStringLiteral("Quiz me on heart failure"));
        QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == 6 && !w.store->isStreaming(); }, 20000));
        QVERIFY2(w.lastReply().contains(QLatin1String("question to try")) && !w.lastReply().contains(QLatin1String("CARD-008")), qPrintable(w.lastReply()));
    }

    void road_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void road() {
        QFETCH(bool, dark);
        TutorWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("duzeriHome"));
        QVERIFY(w.world.waitFor([&] { return !w.store->quickPrompts().suggested.isEmpty(); }));
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Explain the ACS pathway as a diagram")) != nullptr; }));
        QVERIFY(w.world.shot(dark ? QStringLiteral("home_dark") : QStringLiteral("home_light")));
        QCOMPARE(tutorUnreachable(w.page()), QStringList());

        // A prompt starts a chat with its first exchange and opens it.
        QVERIFY(w.press(QStringLiteral("Explain the ACS pathway as a diagram")));
        QVERIFY(w.world.waitFor([&] { return qobject_cast<DuzeriChatScreen*>(w.page()) != nullptr; }));
        QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == 2; }));
        QVERIFY(w.lastReply().contains(QLatin1String("```mermaid")));
        QVERIFY(!w.store->messages().last().actions.isEmpty());
        const QString chatId = w.store->activeChat()->id;
        QVERIFY(w.world.waitFor([&] { return !w.store->isOpeningChat(); }));

        // A streamed reply: the composer turns into a stop button while it comes in.
        QPlainTextEdit* message = w.editor(QStringLiteral("Message"));
        QVERIFY(message);
        QTest::keyClicks(message, QStringLiteral("Show the sequence of the first ten minutes as a diagram"));
        QTest::keyClick(message, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return w.store->isStreaming(); }));
        QVERIFY(w.world.waitFor([&] { return w.lastReply().size() > 30; }));
        QVERIFY(!message->isEnabled());
        QCOMPARE(message->placeholderText(), QStringLiteral("Duzeri is replying…"));
        QVERIFY(w.press(QStringLiteral("Stop")));
        QVERIFY(!w.store->isStreaming());
        const QString partial = w.lastReply();
        QVERIFY(!partial.isEmpty());
        QVERIFY(message->isEnabled());

        QVERIFY(w.world.shot(dark ? QStringLiteral("stopped_dark") : QStringLiteral("stopped_light")));
        // Regenerate asks the same question again; this reply runs to its end with chips.
        QVERIFY(w.press(QStringLiteral("Regenerate")));
        QVERIFY(w.world.waitFor([&] { return w.store->isStreaming(); }));
        QVERIFY(w.world.waitFor([&] { return !w.store->isStreaming(); }, 20000));
        QVERIFY(w.lastReply().contains(QLatin1String("sequenceDiagram")));
        // The finished reply's chips and follow-ups arrive with the chat right after it.
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Add to today's plan")) != nullptr; }));
        QVERIFY(w.control(QStringLiteral("Give me a mnemonic for this")));
        // The conversation glides to its end after the reply.
        auto* list = w.page()->findChild<DuzeriMessageList*>();
        QVERIFY(list);
        QScrollBar* bar = list->findChild<QScrollArea*>()->verticalScrollBar();
        QVERIFY(w.world.waitFor([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }));
        QVERIFY(w.world.shot(dark ? QStringLiteral("chat_dark") : QStringLiteral("chat_light")));
        QCOMPARE(tutorUnreachable(w.page()), QStringList());

        // The day's limit: once used up, the composer gives way to the notice.
        w.setCap(0);
        awaitTask(w.store->refreshUsage());
        QVERIFY(w.world.waitFor([&] {
            auto* notice = w.page()->findChild<KitText*>(QStringLiteral("duzeriLimitNotice"));
            return notice && notice->isVisible();
        }));
        QVERIFY(w.world.shot(dark ? QStringLiteral("limit_dark") : QStringLiteral("limit_light")));
        w.setCap(100);

        // Back on the home, the chat leads the recent chats; opening it there shows it inline
        // with the partial reply the server kept when the first stream was stopped.
        w.world.back();
        QVERIFY(!w.store->activeChat());
        QVERIFY(w.world.waitFor([&] { return !w.store->chats().isEmpty() && w.store->chats().first().id == chatId; }));
        const QString title = w.store->chats().first().title;
        Tappable* tile = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* t : w.page()->findChildren<Tappable*>())
                if (t->isVisible() && t->accessibleName().startsWith(title + QStringLiteral(" · "))) tile = t;
            return tile != nullptr;
        }));
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == 6; }));
        const QString kept = w.store->messages()[3].content;
        QVERIFY2(kept.startsWith(partial.left(20)), qPrintable(kept));
        QVERIFY(w.control(QStringLiteral("New chat")));
        // The reply that ran to its end came back with its action chips.
        QVERIFY(!w.store->messages()[5].actions.isEmpty());

        // The home's composer continues the open chat.
        QPlainTextEdit* composer = w.editor(QStringLiteral("Message to Duzeri"));
        QVERIFY(composer);
        QTest::keyClicks(composer, QStringLiteral("And the traps?"));
        QTest::keyClick(composer, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == 8 && !w.store->isStreaming(); }, 20000));
        QVERIFY(w.world.shot(dark ? QStringLiteral("inline_dark") : QStringLiteral("inline_light")));
        QCOMPARE(tutorUnreachable(w.page()), QStringList());

        // The history lists the chat; choosing it after "New chat" opens it inline again.
        QVERIFY(w.press(QStringLiteral("New chat")));
        QVERIFY(!w.store->activeChat());
        QVERIFY(w.press(QStringLiteral("Chat history")));
        QVERIFY(w.world.waitFor([&] {
            auto* drawer = w.world.window()->findChild<QWidget*>(QStringLiteral("DuzeriHistoryDrawer"));
            if (!drawer) return false;
            for (auto* t : drawer->findChildren<Tappable*>())
                if (t->accessibleName() == title) return true;
            return false;
        }));
        QVERIFY(w.world.shot(dark ? QStringLiteral("history_dark") : QStringLiteral("history_light")));
        auto* drawer = w.world.window()->findChild<QWidget*>(QStringLiteral("DuzeriHistoryDrawer"));
        for (auto* t : drawer->findChildren<Tappable*>())
            if (t->accessibleName() == title) {
                QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
                break;
            }
        QVERIFY(w.world.waitFor([&] { return w.store->activeChat() && w.store->activeChat()->id == chatId; }));
    }

    // The memory screen shows the server's memory and saves notes; snippets list saved replies.
    void memoryAndSnippets_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void memoryAndSnippets() {
        QFETCH(bool, dark);
        TutorWorld w(dark);
        QVERIFY(w.world.ready());
        DuzeriNewChat request;
        request.firstMessage = QStringLiteral("Explain shock — types and management");
        QVERIFY(awaitTask(w.store->startChat(request)).has_value());
        QVERIFY(awaitTask(w.store->toggleSnippet(w.store->messages().last().id, true)));
        w.store->closeActiveChat();
        w.world.open(QStringLiteral("duzeriMemory"));
        QVERIFY(w.world.waitFor([&] { return w.store->memory().totalChats == 1; }));
        QVERIFY(w.world.shot(dark ? QStringLiteral("memory_dark") : QStringLiteral("memory_light")));
        QCOMPARE(tutorUnreachable(w.page()), QStringList());
        auto* notes = w.page()->findChild<QPlainTextEdit*>();
        QVERIFY(notes);
        notes->setFocus();
        QTest::keyClicks(notes, QStringLiteral("Exam in 6 weeks"));
        QVERIFY(w.press(QStringLiteral("Save notes")));
        QVERIFY(w.world.waitFor([&] { return w.store->memory().notes == QLatin1String("Exam in 6 weeks"); }));
        w.world.open(QStringLiteral("duzeriSnippets"));
        QVERIFY(w.world.waitFor([&] { return w.store->snippets().size() == 1; }));
        QVERIFY(w.world.shot(dark ? QStringLiteral("snippets_dark") : QStringLiteral("snippets_light")));

        // The home's search finds the chat across all of the student's chats.
        w.world.open(QStringLiteral("duzeriHome"));
        QVERIFY(w.press(QStringLiteral("Search chats")));
        QLineEdit* search = w.field(QStringLiteral("Search chats"));
        QVERIFY(search && search->isVisible());
        QTest::keyClicks(search, QStringLiteral(" shock "));
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] {
            auto* title = w.world.window()->findChild<KitText*>(QStringLiteral("duzeriSearchTitle"));
            auto* count = w.world.window()->findChild<KitText*>(QStringLiteral("duzeriSearchCount"));
            return title && title->isVisible() && title->text() == QStringLiteral("Search: \" shock \"") && count->text() == QStringLiteral("1 hits");
        }));
    }

    // The composer's modes start chats of their kind; a role-play starts with the chosen role and
    // difficulty and the typed text as its scenario.
    void modes_data() {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("kind");
        QTest::newRow("General") << "General" << "general";
        QTest::newRow("Mnemonic") << "Mnemonic" << "mnemonic";
        QTest::newRow("Diagram") << "Diagram" << "diagram";
        QTest::newRow("OSCE viva") << "OSCE viva" << "osce_viva";
        QTest::newRow("Deep dive") << "Deep dive" << "topic_deep_dive";
        QTest::newRow("Roleplay as an examiner, hard") << "Roleplay" << "roleplay";
    }
    void modes() {
        QFETCH(QString, chip);
        QFETCH(QString, kind);
        TutorWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("duzeriHome"));
        QVERIFY(w.press(chip));
        if (kind == QLatin1String("roleplay")) {
            QVERIFY(w.press(QStringLiteral("Examiner")));
            QVERIFY(w.press(QStringLiteral("Hard")));
            // The shot shows the chips and pills settled in their new looks, not mid-blend.
            QVERIFY(w.world.waitFor([&] {
                for (auto* b : w.world.window()->findChildren<CustomButton*>())
                    if (b->blending()) return false;
                return true;
            }));
            QVERIFY(w.world.shot(QStringLiteral("roleplay_light")));
        }
        QPlainTextEdit* composer = w.editor(QStringLiteral("Message to Duzeri"));
        QTest::keyClicks(composer, QStringLiteral("Obstructive jaundice"));
        QTest::keyClick(composer, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return w.store->activeChat().has_value() && w.store->messages().size() == 2; }));
        QCOMPARE(w.store->activeChat()->contextKind, kind);
        if (kind == QLatin1String("roleplay")) {
            QVERIFY2(w.store->messages().first().content.contains(QLatin1String("examiner")), qPrintable(w.store->messages().first().content));
            QVERIFY2(w.store->messages().first().content.contains(QLatin1String("hard difficulty")), qPrintable(w.store->messages().first().content));
            QVERIFY(w.store->messages().first().content.contains(QLatin1String("Obstructive jaundice")));
        }
    }

    // A reply that comes late (the server's answer 4 s, then 8 s behind) waits under the typing
    // dots and then shows as it streams in; the message costs one of the day's messages only
    // once it was answered, not while the student waits.
    void aLateReplyShowsWhenItComes_data() {
        QTest::addColumn<int>("lateMs");
        QTest::newRow("4 s") << 4000;
        QTest::newRow("8 s") << 8000;
    }
    void aLateReplyShowsWhenItComes() {
        QFETCH(int, lateMs);
        TutorWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(w.openNewChat());
        const int before = w.usedToday();
        w.fault(QStringLiteral("/duzeri/chat/%1/message").arg(w.store->activeChat()->id), "slow_body", 1, lateMs);
        QElapsedTimer clock;
        clock.start();
        w.ask(QStringLiteral("Explain the Frank-Starling law"));
        QVERIFY(w.world.waitFor([&] { return w.store->isStreaming(); }));
        QTest::qWait(lateMs / 2);
        QVERIFY(w.store->isStreaming());
        QCOMPARE(w.lastReply(), QString());
        QCOMPARE(w.usedToday(), before);
        QVERIFY(w.world.waitFor([&] { return !w.store->isStreaming(); }, lateMs + 20000));
        QVERIFY(clock.elapsed() >= lateMs);
        QVERIFY2(w.lastReply().contains(QLatin1String("Frank")), qPrintable(w.lastReply()));
        QVERIFY(!w.lastReply().contains(QStringLiteral("⚠️")));
        // The bubble shows what came.
        QVERIFY(w.world.waitFor([&] {
            const QList<DuzeriBubble*> bubbles = w.page()->findChildren<DuzeriBubble*>();
            return !bubbles.isEmpty() && bubbles.last()->isVisible() && bubbles.last()->message().content == w.lastReply();
        }));
        QCOMPARE(w.usedToday(), before + 1);
    }

    // A reply that comes back empty says so in its bubble with a retry (it carries no error, so
    // it may be asked again), which asks again and is answered; the empty one cost nothing of
    // the day's messages.
    void anEmptyReplySaysSoWithARetry() {
        TutorWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(w.openNewChat());
        const int before = w.usedToday();
        w.fault(QStringLiteral("/duzeri/chat/%1/message").arg(w.store->activeChat()->id), "empty", 1);
        w.ask(QStringLiteral("Explain the Frank-Starling law"));
        QVERIFY(w.world.waitFor([&] { return w.store->isStreaming(); }));
        QVERIFY(w.world.waitFor([&] { return !w.store->isStreaming(); }));
        // Also once the chat is read again after the reply, with the empty reply the server kept.
        QVERIFY(w.world.waitFor([&] { return !w.store->isOpeningChat(); }));
        QTest::qWait(300);
        QVERIFY(w.world.waitFor([&] {
            const QList<DuzeriBubble*> bubbles = w.page()->findChildren<DuzeriBubble*>();
            if (bubbles.isEmpty()) return false;
            auto* none = bubbles.last()->findChild<KitText*>(QStringLiteral("duzeriEmptyReply"));
            return none && none->isVisible() && none->text() == QString::fromLatin1(DuzeriBubble::kEmptyReplyText);
        }));
        QCOMPARE(w.usedToday(), before);
        QVERIFY(w.press(QStringLiteral("Retry")));
        QVERIFY(w.world.waitFor([&] { return w.store->isStreaming(); }));
        QVERIFY(w.world.waitFor([&] { return !w.store->isStreaming(); }, 20000));
        QVERIFY2(w.lastReply().contains(QLatin1String("Frank")), qPrintable(w.lastReply()));
        QCOMPARE(w.usedToday(), before + 1);
    }

    // What a student did before the tutor's home went down, in a dark window resized a few
    // times: Escape on the tour question, a drag over an answer, Ctrl+C, a right-click (its menu
    // offers Copy for the selection), the theme changing while that menu is open (the answer is
    // laid out again under it), Escape, a click in the message box and Ctrl+V. The
    // home lives through it, the copied words land in the box, and the answer draws.
    void copyAndPasteAnAnswerOnTheHome() {
        TutorWorld w(false);
        QVERIFY(w.world.ready());
        QWidget* window = w.world.window();
        w.world.open(tutor::kHomeRoute);
        for (const QSize size : {QSize(900, 700), QSize(1200, 800), QSize(760, 640), QSize(1000, 760)}) {
            window->resize(size);
            QTest::qWait(30);
        }
        tutorSwitchTheme(window, true);
        DuzeriNewChat request;
        request.firstMessage = QStringLiteral("Explain the Frank-Starling law");
        QVERIFY(awaitTask(w.store->startChat(request)).has_value());
        QVERIFY(w.world.waitFor([&] { return Overlays::openCount(window) == 1; }, 5000));
        QVERIFY(window->findChild<TutorialPromptDialog*>());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return Overlays::openCount(window) == 0; }));

        // The answer's text, on show in the home's thread.
        RichTextView* answer = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* b : w.page()->findChildren<DuzeriBubble*>())
                if (b->isVisible() && b->message().role == QLatin1String("assistant"))
                    for (auto* v : b->findChildren<RichTextView*>())
                        if (v->isVisible() && v->plainText().contains(QLatin1String("Frank"))) answer = v;
            return answer != nullptr;
        }));
        QPointer<RichTextView> view(answer);
        const QPoint from(4, 6);
        const QPoint to(std::min(view->width() - 4, 220), std::min(view->height() - 2, 30));
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        const QString selected = view->selectedText();
        QVERIFY(!selected.isEmpty());
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), selected);

        // The right-click's menu, while it is open: Copy is offered, the window turns dark again
        // (the answer is laid out anew beneath the menu), and Escape closes it.
        bool copyOffered = false;
        bool menuSeen = false;
        bool rebuiltUnderTheMenu = false;
        QTimer watch;
        watch.setInterval(100);
        QObject::connect(&watch, &QTimer::timeout, window, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || menuSeen) return;
            menuSeen = true;
            for (QAction* a : menu->actions())
                if (a->text() == QLatin1String("Copy")) copyOffered = a->isEnabled();
            tutorSwitchTheme(window, false);
            QTest::qWait(100);
            rebuiltUnderTheMenu = view.isNull();
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        watch.start();
        QTest::mouseClick(view, Qt::RightButton, {}, to);
        QTest::qWait(300);
        if (!menuSeen && view) {
            // Where a right press opens no menu by itself, the window's own context event does.
            QContextMenuEvent context(QContextMenuEvent::Mouse, to, view->mapToGlobal(to));
            QApplication::sendEvent(view, &context);
        }
        watch.stop();
        QVERIFY(menuSeen);
        QVERIFY(copyOffered);
        QVERIFY(rebuiltUnderTheMenu);
        tutorSwitchTheme(window, true);
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::qWait(100);

        QPlainTextEdit* box = nullptr;
        QVERIFY(w.world.waitFor([&] { return (box = w.editor(QStringLiteral("Message to Duzeri"))) != nullptr && box->isVisible(); }));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->viewport()->rect().center());
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), selected);
        // More resizes and a theme change after it, and the thread still draws its answer.
        for (const QSize size : {QSize(820, 660), QSize(1100, 780)}) {
            window->resize(size);
            QTest::qWait(30);
        }
        tutorSwitchTheme(window, false);
        tutorSwitchTheme(window, true);
        QTest::qWait(100);
        auto* list = w.page()->findChild<DuzeriMessageList*>();
        QVERIFY(list && list->isVisible());
        const QRect area(list->mapTo(window, QPoint(0, 0)), list->size());
        QTRY_VERIFY(testing_support::shownInkShare(window, area) > 0.01);
    }

    // The home's thread reads, follows and saves, nothing more: a stored reply offers "Save
    // snippet" (saving says "Saved to snippets"), and neither flashcards nor regenerate, which
    // belong to the chat screen.
    void theHomeThreadOffersOnlyTheSnippet() {
        TutorWorld w;
        QVERIFY(w.world.ready());
        w.world.open(tutor::kHomeRoute);
        DuzeriNewChat request;
        request.firstMessage = QStringLiteral("Explain the Frank-Starling law");
        QVERIFY(awaitTask(w.store->startChat(request)).has_value());
        QVERIFY(qobject_cast<DuzeriHomeScreen*>(w.page()));
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Save snippet")) != nullptr; }));
        QVERIFY(!w.control(QStringLiteral("Generate flashcards")));
        QVERIFY(!w.control(QStringLiteral("Regenerate")));
        QVERIFY(w.press(QStringLiteral("Save snippet")));
        QVERIFY(w.world.waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(w.world.window()))
                if (t->message() == QLatin1String("Saved to snippets")) return true;
            return false;
        }));
        QVERIFY(w.store->messages().last().savedSnippet);
    }

    // "New chat" while a reply is still on its way: the home is back on its start list, the
    // composer's mode is "General" again and it is no longer busy, so the next question starts
    // a new chat at once.
    void newChatWhileAReplyStreams() {
        TutorWorld w;
        QVERIFY(w.world.ready());
        w.world.open(tutor::kHomeRoute);
        DuzeriNewChat request;
        request.firstMessage = QStringLiteral("Explain the Frank-Starling law");
        const std::optional<DuzeriChat> chat = awaitTask(w.store->startChat(request));
        QVERIFY(chat);
        auto* composer = w.page()->findChild<DuzeriComposer*>();
        QVERIFY(composer);
        QVERIFY(w.press(QStringLiteral("Diagram")));
        QCOMPARE(composer->mode(), QStringLiteral("diagram"));
        w.fault(QStringLiteral("/duzeri/chat/%1/message").arg(chat->id), "slow_body", 1, 8000);
        QPlainTextEdit* box = w.editor(QStringLiteral("Message to Duzeri"));
        QVERIFY(box);
        QTest::keyClicks(box, QStringLiteral("And the traps?"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return w.store->isStreaming() && composer->isBusy(); }));

        QVERIFY(w.press(QStringLiteral("New chat")));
        QVERIFY(!w.store->activeChat());
        QVERIFY(!w.store->isStreaming());
        QCOMPARE(composer->mode(), QStringLiteral("general"));
        QVERIFY(!composer->isBusy());
        QTest::keyClicks(box, QStringLiteral("Explain shock"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return w.store->activeChat() && w.store->activeChat()->id != chat->id; }));
        QCOMPARE(w.store->activeChat()->contextKind, QStringLiteral("general"));
    }

    // A send from the home's composer ends with the thread at its very end: the glide is aimed
    // once the new question and its reply are laid out, so the last bubble is in view and the
    // bar rests at its maximum, not where the end was before the send.
    void aSendScrollsTheThreadToTheNewMessage() {
        TutorWorld w;
        QVERIFY(w.world.ready());
        w.world.open(tutor::kHomeRoute);
        DuzeriNewChat request;
        request.firstMessage = QStringLiteral("Explain the Frank-Starling law");
        QVERIFY(awaitTask(w.store->startChat(request)).has_value());
        QPlainTextEdit* box = w.editor(QStringLiteral("Message to Duzeri"));
        QVERIFY(box);
        auto* list = w.page()->findChild<DuzeriMessageList*>();
        QVERIFY(list);
        auto* composer = w.page()->findChild<DuzeriComposer*>();
        QVERIFY(composer);
        QScrollBar* bar = list->findChild<QScrollArea*>()->verticalScrollBar();
        // Enough questions that the thread is taller than its view.
        for (const QString& question : {QStringLiteral("And the traps?"), QStringLiteral("Explain shock")}) {
            const qsizetype before = w.store->messages().size();
            QTest::keyClicks(box, question);
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == before + 2 && !w.store->isStreaming() && !composer->isBusy() && list->bubbleCount() == before + 2; }, 20000));
        }
        // The glide (50 ms to take its aim, 220 ms to run) has ended.
        QTest::qWait(600);
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        const QList<DuzeriBubble*> bubbles = list->findChildren<DuzeriBubble*>();
        DuzeriBubble* last = nullptr;
        for (DuzeriBubble* b : bubbles)
            if (!last || b->y() > last->y()) last = b;
        QVERIFY(last);
        QWidget* viewport = list->findChild<QScrollArea*>()->viewport();
        const QRect seen(last->mapTo(viewport, QPoint(0, 0)), last->size());
        QVERIFY2(viewport->rect().contains(seen.bottomLeft()), qPrintable(QStringLiteral("last bubble bottom %1, view %2").arg(seen.bottom()).arg(viewport->height())));
    }

    // A message the server refused because the sign-in ended did reach it: the student is told
    // the session ended (not that the tutor could not be reached), and the text stays.
    void aRefusedSendSaysTheSessionEnded() {
        TutorWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("duzeriHome"));
        QPlainTextEdit* composer = nullptr;
        QVERIFY(w.world.waitFor([&] { return (composer = w.editor(QStringLiteral("Message to Duzeri"))) != nullptr; }));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("a-token-the-server-ended"));
        QTest::keyClicks(composer, QStringLiteral("Obstructive jaundice"));
        QTest::keyClick(composer, Qt::Key_Return);
        const auto toasts = [&] {
            QStringList out;
            for (auto* t : BottomToast::visibleToasts(w.world.window())) out << t->message();
            return out;
        };
        QVERIFY2(w.world.waitFor([&] { return !toasts().isEmpty(); }), "no message");
        QCOMPARE(toasts(), QStringList{QStringLiteral("Your session has ended. Please sign in again.")});
        QCOMPARE(composer->toPlainText(), QStringLiteral("Obstructive jaundice"));
    }

    // Another feature's "start a chat with context" opens the home with that chat started and
    // open in it (a challenge's debrief).
    void chatWithContextOpensInTheHome() {
        TutorWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("challengeResult"));  // another feature's page, blank here
        QWidget* caller = w.page();
        tutor::startChatWithContext(caller, QStringLiteral("challenge_result"), QStringLiteral("Challenge debrief"),
                                    {{QStringLiteral("challenge_result_id"), QStringLiteral("cr-1")}});
        QVERIFY(w.world.waitFor([&] { return w.store->activeChat().has_value(); }));
        QCOMPARE(w.store->activeChat()->contextKind, QStringLiteral("challenge_result"));
        QCOMPARE(w.store->activeChat()->title, QStringLiteral("Challenge debrief"));
        QVERIFY(qobject_cast<DuzeriHomeScreen*>(w.page()));
        QVERIFY(w.world.shot(QStringLiteral("home_context_chat_light")));
    }

    // The start list as the student meets it: the logo, the recent chats as tiles (kind square,
    // pin, topic pill, "Continue" only on the latest), a pull that reloads chats and prompts,
    // and the search sheet with the query as typed, its count, and "No results.".
    void startListAndSearch() {
        TutorWorld w;
        QVERIFY(w.world.ready());
        DuzeriNewChat deep;
        deep.contextKind = QStringLiteral("topic_deep_dive");
        deep.topicName = QStringLiteral("Obstructive jaundice");
        deep.title = QStringLiteral("Jaundice work-up");
        const std::optional<DuzeriChat> first = awaitTask(w.store->startChat(deep));
        QVERIFY(first);
        QVERIFY(awaitTask(w.store->patchChat(first->id, std::nullopt, true, std::nullopt)));
        w.store->closeActiveChat();
        DuzeriNewChat plain;
        plain.title = QStringLiteral("Shock types");
        QVERIFY(awaitTask(w.store->startChat(plain)));
        w.store->closeActiveChat();
        w.world.open(QStringLiteral("duzeriHome"));
        auto* home = qobject_cast<DuzeriHomeScreen*>(w.page());
        QVERIFY(home);
        QVERIFY(home->findChild<QWidget*>(QStringLiteral("duzeriLogo")));
        QList<DuzeriChatTile*> tiles;
        QVERIFY(w.world.waitFor([&] {
            tiles.clear();
            for (auto* t : home->findChildren<DuzeriChatTile*>())
                if (t->isVisible()) tiles << t;
            return tiles.size() >= 2;
        }));
        int latest = 0, continues = 0;
        for (DuzeriChatTile* t : tiles) {
            latest += t->latest() ? 1 : 0;
            continues += t->findChild<QWidget*>(QStringLiteral("duzeriChatContinue")) ? 1 : 0;
        }
        QCOMPARE(latest, 1);
        QCOMPARE(continues, 1);
        QVERIFY(tiles.first()->latest());
        DuzeriChatTile* jaundice = nullptr;
        for (DuzeriChatTile* t : tiles)
            if (t->accessibleName().startsWith(QLatin1String("Jaundice work-up"))) jaundice = t;
        QVERIFY(jaundice);
        QVERIFY(jaundice->findChild<QWidget*>(QStringLiteral("duzeriChatPin")));
        QVERIFY(jaundice->findChild<QWidget*>(QStringLiteral("duzeriChatKindIcon_menu_book")));
        QStringList pills;
        for (QWidget* pill : jaundice->findChildren<QWidget*>(QStringLiteral("duzeriChatPill")))
            for (KitText* t : pill->findChildren<KitText*>()) pills << t->text();
        QCOMPARE(pills, QStringList{QStringLiteral("Obstructive jaundice")});
        QVERIFY(w.world.shot(QStringLiteral("home_chats_light")));

        // The pull asks for usage, chats and prompts again (the store may answer from its copy of
        // the last minute) and ends once all three have answered; the tiles stay.
        auto* pull = home->findChild<AppRefresh*>(QStringLiteral("duzeriHomePull"));
        QVERIFY(pull);
        pull->refresh();
        QVERIFY(pull->refreshing());
        QVERIFY(w.world.waitFor([&] { return !pull->refreshing(); }));
        QVERIFY(!home->findChildren<DuzeriChatTile*>().isEmpty());

        // Search: blanks send nothing; the sheet shows the query as typed and the count.
        QVERIFY(w.press(QStringLiteral("Search chats")));
        QLineEdit* field = w.field(QStringLiteral("Search chats"));
        QVERIFY(field && field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("   "));
        QTest::keyClick(field, Qt::Key_Return);
        QTest::qWait(200);
        QVERIFY(!w.world.window()->findChild<QWidget*>(QStringLiteral("duzeriSearchSheet")));
        field->setText(QStringLiteral(" Jaundice "));
        QTest::keyClick(field, Qt::Key_Return);
        QWidget* sheet = nullptr;
        QVERIFY(w.world.waitFor([&] { return (sheet = w.world.window()->findChild<QWidget*>(QStringLiteral("duzeriSearchSheet"))) && sheet->isVisible(); }));
        QCOMPARE(sheet->findChild<KitText*>(QStringLiteral("duzeriSearchTitle"))->text(), QStringLiteral("Search: \" Jaundice \""));
        const int hits = int(sheet->findChildren<QWidget*>(QStringLiteral("duzeriSearchHit")).size());
        QVERIFY(hits >= 1);
        QCOMPARE(sheet->findChild<KitText*>(QStringLiteral("duzeriSearchCount"))->text(), QString::number(hits) + QStringLiteral(" hits"));
        QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("duzeriSearchList"))->maximumHeight() <= int(w.world.window()->height() * 0.6));
        QPointer<QWidget> open(sheet);
        QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("duzeriSearchHit")), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return !open || !open->isVisible(); }));
        QVERIFY(!w.store->activeChat());  // a hit only closes the sheet

        QWidget* empty = DuzeriSearchSheet::build(QStringLiteral("zzz"), {}, 700);
        bool said = false;
        for (KitText* t : empty->findChildren<KitText*>()) said = said || t->text() == QLatin1String("No results.");
        QVERIFY(said);
        QCOMPARE(empty->findChild<KitText*>(QStringLiteral("duzeriSearchCount"))->text(), QStringLiteral("0 hits"));
        delete empty;
    }
};
REGISTER_TEST(DuzeriChatRoadTest);
#include "duzeri_chat_road_test.moc"
