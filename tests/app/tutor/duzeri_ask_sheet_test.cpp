/*
 * Tests the Ask sheet on its own, in a plain window with no routes, over a fake transport and a
 * fake speech channel. A world object scripts the server's answers, puts the store in a scope
 * attached to the window and builds the sheet inside that window. The tests then type, press keys,
 * click or dictate, and judge the result by the recorded requests, the store's active chat and the
 * sheet's own texts. Because the fake start can be delayed or refused, the state during a start
 * and the recovery after a failed one can both be checked.
 */
#include <QPlainTextEdit>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/view/duzeri_ask_sheet.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/status_strip.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "app/services/platform/dictation_events.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
using AskAnswer = FakeTransport::Answer;

namespace {

// Keeps just the path of the full service address, which is the form in which the fake transport's
// routes are registered and counted.
QString askPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

// The Ask sheet in a window over a scripted server that starts chats (after `delayMs`, or refuses
// with `status`).
struct AskSheetWorld {
    // Members are built from the top down, so the temporary storage is in place before the
    // constructor body writes a preference.
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    FakeTransport fake;
    QWidget window;
    AppScope scope;
    // Takes the scope as its Qt parent, so this member has to stay below scope in the declaration
    // order.
    DuzeriStore* store = new DuzeriStore(DuzeriService(), &scope);
    DuzeriAskSheet* sheet = nullptr;

    explicit AskSheetWorld(DuzeriScreenContext context, int status = 201, qint64 delayMs = 0) {
        // Comes first, so that code looking up the current messenger from here on gets this one.
        // The dictation test relies on it when it asks for the event stream.
        messenger.makeCurrent();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        // The chat body is sent with a refusing status as well, so it is the status and not a
        // missing id that makes the start fail.
        fake.on("POST", askPath("/duzeri/chat"), AskAnswer::json(status, R"({"data": {"chat": {"_id": "c1"}}})").after(delayMs));
        // One of 100 questions used leaves 99, so the daily allowance does not stand in the way of
        // a start.
        fake.on("GET", askPath("/duzeri/usage"), AskAnswer::json(200, R"({"data": {"used": 1, "cap": 100, "remaining": 99}})"));
        scope.provideInstance<DuzeriStore>(QStringLiteral("DuzeriStore"), store);
        // The sheet receives just a context and a parent, so it has to reach the store through the
        // window. The scope is therefore attached before the sheet is built.
        AppScope::attach(&window, &scope);
        window.resize(720, 560);
        sheet = new DuzeriAskSheet(std::move(context), &window);
        sheet->setGeometry(window.rect());
        window.show();
    }
    QPlainTextEdit* field() const { return sheet->findChild<QPlainTextEdit*>(); }
    // Finds a button by the exact name it carries at the moment. The main button's name changes
    // while a chat starts, so a null result for one name and a hit for the other tell the tests
    // which state the sheet is in.
    CustomButton* button(const QString& name) const {
        for (auto* b : sheet->findChildren<CustomButton*>())
            if (b->accessibleName() == name) return b;
        return nullptr;
    }
    // Counts the POSTs that reached the transport; reading the usage is a GET and does not add to
    // it.
    int starts() const { return fake.count("POST", askPath("/duzeri/chat")); }
    // Looked up by object name, because its icon and tooltip change while it listens.
    IconButton* mic() const { return sheet->findChild<IconButton*>(QStringLiteral("duzeriAskMic")); }
    // Looks at the toasts visible right now and wants the whole message to match.
    bool toastSays(const QString& message) const {
        for (auto* toast : BottomToast::visibleToasts(sheet))
            if (toast->message() == message) return true;
        return false;
    }
    // Walks the requests from the newest back and passes over GETs, so a usage request made after
    // the start does not hide the chat's body. Gives an empty string when nothing was posted.
    QString sentBody() const {
        for (auto it = fake.requests.crbegin(); it != fake.requests.crend(); ++it)
            if (it->method == "POST") return QString::fromUtf8(it->body);
        return {};
    }
};

// An unrestricted context without data or summary, for which the sheet's label falls back to
// "Duzeri".
DuzeriScreenContext genericContext() { return {QStringLiteral("generic"), Json::object(), false, QString()}; }

}  // namespace

// The Ask sheet's start of a chat: the trimmed question (typed and sent with Enter or the main
// button, or a suggested prompt) with the screen's context, nothing for a blank one, one start at
// a time, and the question kept when the start fails.
class DuzeriAskSheetTest : public QObject {
    Q_OBJECT
private slots:
    // "how" picks the action that sends, and an empty "body" means that no request may be made at
    // all.
    void sends_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("body");
        // Bodies are compared as exact text, so the order of the keys counts. With no restriction
        // and no summary the context shrinks to its screen name.
        const QString generic = QStringLiteral(R"("screen_context":{"screen":"generic"})");
        QTest::newRow("Enter sends the trimmed text") << "enter" << "  Why shock?  " << false
                                                      << QStringLiteral(R"({"context_kind":"general","first_message":"Why shock?",%1})").arg(generic);
        QTest::newRow("the main button") << "button" << "Why shock?" << false
                                         << QStringLiteral(R"({"context_kind":"general","first_message":"Why shock?",%1})").arg(generic);
        QTest::newRow("a prompt starts at once") << "chip" << "" << false
                                                 << QStringLiteral(R"({"context_kind":"general","first_message":"Quiz me on a topic",%1})").arg(generic);
        // The context's own data, here current_question_number, is written beside screen,
        // restricted and summary and not in an object of its own.
        QTest::newRow("a running exam's context") << "chip" << "" << true
                                                  << QStringLiteral(R"({"context_kind":"general","first_message":"How much time do I have left?",)"
                                                                    R"("screen_context":{"screen":"mock_exam_active","restricted":true,"summary":"Mock in progress · Q 3 of 50","current_question_number":3}})");
        QTest::newRow("blanks with Enter") << "enter" << "   " << false << "";
        QTest::newRow("blanks with the button") << "button" << "   " << false << "";
    }
    void sends() {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(bool, restricted);
        QFETCH(QString, body);
        AskSheetWorld w(restricted ? DuzeriScreenContext{QStringLiteral("mock_exam_active"), Json{{"current_question_number", 3}}, true,
                                                         QStringLiteral("Mock in progress · Q 3 of 50")}
                                   : genericContext());
        // The sheet says where the tutor thinks the student is.
        QCOMPARE(w.sheet->findChild<KitText*>(QStringLiteral("duzeriAskWhere"))->text(),
                 restricted ? QStringLiteral("Mock in progress · Q 3 of 50") : QStringLiteral("Duzeri"));
        // The box must be absent from an unrestricted sheet, not just hidden.
        QCOMPARE(w.sheet->findChild<QWidget*>(QStringLiteral("duzeriAskRestrictedBox")) != nullptr, restricted);
        w.field()->setFocus();
        QTest::keyClicks(w.field(), typed);
        // Return has to send the question, not add a line break to this multi-line field.
        if (how == "enter") QTest::keyClick(w.field(), Qt::Key_Return);
        if (how == "button") QTest::mouseClick(w.button("Ask Duzeri"), Qt::LeftButton, {}, w.button("Ask Duzeri")->rect().center());
        if (how == "chip") {
            const QString prompt = restricted ? QStringLiteral("How much time do I have left?") : QStringLiteral("Quiz me on a topic");
            QTest::mouseClick(w.button(prompt), Qt::LeftButton, {}, w.button(prompt)->rect().center());
        }
        if (body.isEmpty()) {
            // Gives a wrongly made request time to show up. Counting at once could pass while a
            // start was still queued.
            QTest::qWait(100);
            QCOMPARE(w.starts(), 0);
            return;
        }
        QTRY_COMPARE(w.starts(), 1);
        QCOMPARE(w.sentBody(), body);
        // Waits until the answer has reached the store, which shows the start completed and leaves
        // no reply pending when the world is torn down.
        QTRY_VERIFY(w.store->activeChat().has_value());
    }

    // While a chat starts, the button reads "Starting…" and a second tap, Enter or prompt does
    // nothing; a refused start keeps the question and gives the button back.
    void oneStartAtATime_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("started") << 201;
        QTest::newRow("refused") << 500;
    }
    void oneStartAtATime() {
        QFETCH(int, status);
        // The answer is held back for 300 ms, so the second attempts below fall while the first
        // start is still running.
        AskSheetWorld w(genericContext(), status, 300);
        w.field()->setFocus();
        QTest::keyClicks(w.field(), QStringLiteral("Why shock?"));
        QTest::mouseClick(w.button("Ask Duzeri"), Qt::LeftButton, {}, w.button("Ask Duzeri")->rect().center());
        QVERIFY(w.button("Starting…"));
        QVERIFY(!w.button("Starting…")->isEnabled());
        // Enter and the prompt do not go through the disabled button, so disabling it is not
        // enough: the sheet itself has to turn a second start away.
        QTest::keyClick(w.field(), Qt::Key_Return);
        QTest::mouseClick(w.button("Quiz me on a topic"), Qt::LeftButton, {}, w.button("Quiz me on a topic")->rect().center());
        // The old name returns once the start has ended either way, so the count read next covers
        // both ignored attempts as well.
        QTRY_VERIFY(w.button("Ask Duzeri") != nullptr);
        QCOMPARE(w.starts(), 1);
        // After a refusal the student must be able to try again without retyping, and no half-made
        // chat may be left active.
        if (status != 201) {
            QCOMPARE(w.field()->toPlainText(), QStringLiteral("Why shock?"));
            QVERIFY(w.button("Ask Duzeri")->isEnabled());
            QVERIFY(!w.store->activeChat());
        }
    }

    // The microphone dictates through the host's recogniser: while it listens the hint asks to
    // speak and the microphone is a stop; each result replaces the question and the words stay
    // when a pause ends it, unsent. A recogniser that cannot be made ready says the microphone was
    // refused and is tried again on the next tap; an error ends listening with its message.
    void dictation_data() {
        // "recogniser" steers the fake handler, "field" is the text left at the end, and "message"
        // is the toast expected in the two failing rows.
        QTest::addColumn<QString>("recogniser");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("a pause ends it") << "hears" << "aortic stenosis" << "";
        QTest::newRow("no recogniser") << "unready" << "" << "Mic permission denied. Enable in Settings to speak to Duzeri.";
        // The fake sends the same text as both the code and the message of the error, so this row
        // does not tell which of them the toast shows.
        QTest::newRow("an error while listening") << "fails" << "" << "Mic: error_no_match";
    }
    void dictation() {
        QFETCH(QString, recogniser);
        QFETCH(QString, field);
        QFETCH(QString, message);
        AskSheetWorld w(genericContext());
        // Taken from the current messenger, so the world above has to exist first.
        engine::EventStream* stream = engine::Messenger::current()->eventStream(DictationEvents::channelName());
        int initialisations = 0;
        QVariantMap listenArgs;
        // Filled inside the handler, because the listening state begins and ends within that one
        // call and is over when the test's own checks run.
        QString partial, hintWhileListening, iconWhileListening, tipWhileListening;
        // Captures the locals by reference and answers the whole speech channel. Methods other
        // than initialize and listen get an empty value.
        testing_support::setFakeHandler(w.messenger, QString::fromLatin1(engine::channels::kSpeechToText), [&](const engine::MethodCall& call) -> QVariant {
            // The comma operator counts the call first and then returns whether the recogniser is
            // ready: false in the "unready" row, true in the others.
            if (call.method == QLatin1String("initialize")) return ++initialisations, recogniser != QLatin1String("unready");
            if (call.method != QLatin1String("listen")) return {};
            listenArgs = call.arguments.toMap();
            // The hint, icon and tooltip are read directly after this event, so the sheet has to
            // react to it at once and not on a later turn of the event loop.
            stream->send(QVariantMap{{"status", "listening"}});
            hintWhileListening = w.field()->placeholderText();
            iconWhileListening = w.mic()->icon();
            tipWhileListening = w.mic()->toolTip();
            if (recogniser == QLatin1String("fails")) {
                stream->sendError(QStringLiteral("error_no_match"), QStringLiteral("error_no_match"));
                // An empty result after the error, so no words reach the field.
                return QString();
            }
            // A partial result with spaces around it, which the field must show as "aortic".
            stream->send(QVariantMap{{"words", "  aortic "}});
            partial = w.field()->toPlainText();
            // Listening ends before the final words come back as the result of the call. They
            // still have to land, and they replace "aortic" instead of being added after it.
            stream->send(QVariantMap{{"status", "done"}});
            return QStringLiteral("aortic stenosis");
        });
        QCOMPARE(w.field()->placeholderText(), QStringLiteral("Ask anything…"));
        QTest::mouseClick(w.mic(), Qt::LeftButton);
        if (recogniser == QLatin1String("hears")) {
            QTRY_COMPARE(w.field()->toPlainText(), field);
            QCOMPARE(partial, QStringLiteral("aortic"));
            QCOMPARE(hintWhileListening, QStringLiteral("Listening… speak now"));
            QCOMPARE(iconWhileListening, QStringLiteral("stop"));
            QCOMPARE(tipWhileListening, QStringLiteral("Stop"));
            // Listening is limited to 30 seconds in all and to a pause of 3 seconds.
            QCOMPARE(listenArgs.value("listenForSeconds").toInt(), 30);
            QCOMPARE(listenArgs.value("pauseForSeconds").toInt(), 3);
            QCOMPARE(listenArgs.value("listenMode").toString(), QStringLiteral("dictation"));
            QCOMPARE(listenArgs.value("partialResults").toBool(), true);
            QCOMPARE(listenArgs.value("onDevice").toBool(), false);
            // The caret stands after the last word, at position 15 for "aortic stenosis", so
            // typing carries on from there.
            QCOMPARE(w.field()->textCursor().position(), int(field.size()));
        } else {
            // In the "fails" row the sheet hears of the end twice, through the stream's error and
            // through the call's empty result, yet one toast is all it may show.
            QTRY_VERIFY(w.toastSays(message));
            QCOMPARE(BottomToast::visibleToasts(w.sheet).size(), 1);  // said once
            QCOMPARE(w.field()->toPlainText(), field);
        }
        // Whatever the end, the microphone is back and the hint waits for typing; nothing was sent.
        QTRY_COMPARE(w.mic()->icon(), QStringLiteral("mic"));
        QCOMPARE(w.mic()->toolTip(), QStringLiteral("Speak"));
        QCOMPARE(w.field()->placeholderText(), QStringLiteral("Ask anything…"));
        QCOMPARE(w.starts(), 0);
        // A failed initialisation must not be remembered: the second tap asks the recogniser again
        // and brings the count to 2.
        if (recogniser == QLatin1String("unready")) {
            QTest::mouseClick(w.mic(), Qt::LeftButton);
            QTRY_COMPARE(initialisations, 2);
        }
    }
};
REGISTER_TEST(DuzeriAskSheetTest);
#include "duzeri_ask_sheet_test.moc"
