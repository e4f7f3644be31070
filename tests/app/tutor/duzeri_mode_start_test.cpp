/*
 * Checks the page that starts one tutor mode by typing a topic, pressing the start button and
 * reading back the recorded POST and the widgets shown. ModeWorld holds the window, store and fake
 * transport, and go() performs one whole start. Reads of the usage route serve as the signal that
 * a start has finished: a successful start triggers one, a refused start none. Tests wait on that
 * count before checking that something is absent.
 */
#include <QPlainTextEdit>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/helpers/service_roots.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/view/duzeri_mermaid_view.h"
#include "app/modules/tutor/view/duzeri_mode_start_screen.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/smart_content.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
using ModeAnswer = FakeTransport::Answer;

namespace {

// The path alone, as the fake's routes use it. With an empty tail it is the API root's own path,
// whose length lastPost() cuts off.
QString modePath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

// One mode's start page in a window over a scripted server.
struct ModeWorld {
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    FakeTransport fake;
    QWidget window;
    AppScope scope;
    // Takes the scope's address, so it has to be declared after it.
    DuzeriStore* store = new DuzeriStore(DuzeriService(), &scope);
    DuzeriModeStartScreen* screen = nullptr;

    explicit ModeWorld(const QString& mode) {
        messenger.makeCurrent();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        // The only route scripted for all tests. Each test adds its own POST answers or a fallback
        // before calling go().
        fake.on("GET", modePath("/duzeri/usage"), ModeAnswer::json(200, R"({"data": {"used": 1, "cap": 100, "remaining": 99}})"));
        scope.provideInstance<DuzeriStore>(QStringLiteral("DuzeriStore"), store);
        AppScope::attach(&window, &scope);
        window.resize(900, 700);
        screen = new DuzeriModeStartScreen(mode, QStringLiteral("Mode"), &window);
        screen->setGeometry(window.rect());
        window.show();
    }
    QPlainTextEdit* input() const { return screen->findChild<QPlainTextEdit*>(); }
    CustomButton* start() const { return screen->findChild<CustomButton*>(QStringLiteral("duzeriModeStart")); }
    // Clears the field first, so a second call replaces the earlier topic instead of adding to it.
    // Nothing is awaited here: right after it returns, a test can still see the page in its
    // working state.
    void go(const QString& text) {
        input()->clear();
        QTest::keyClicks(input(), text);
        QTest::mouseClick(start(), Qt::LeftButton, {}, start()->rect().center());
    }
    // Joins the path below the API root and the body of the newest POST, as in "/duzeri/mnemonic
    // {"concept":"Celiac trunk"}". The string is empty if nothing was posted.
    QString lastPost() const {
        for (auto it = fake.requests.crbegin(); it != fake.requests.crend(); ++it)
            if (it->method == "POST") return it->url.path().mid(modePath(QString()).size()) + QLatin1Char(' ') + QString::fromUtf8(it->body);
        return {};
    }
    SmartContent* result() const {
        // An old answer dropped with deleteLater() would still be found by name until its deletion
        // is handled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen->findChild<SmartContent*>(QStringLiteral("duzeriModeResult"));
    }
    int usageReads() const { return fake.count("GET", modePath("/duzeri/usage")); }
};

}  // namespace

// The mode start page: each mode's texts and request, the answer in place for a mnemonic or a
// diagram, a new start clearing the old answer, and a refusal told as "Failed: …".
class DuzeriModeStartTest : public QObject {
    Q_OBJECT
private slots:
    void requests_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("sent");
        // The topic travels under a different key by mode: concept, scenario or topic. The body is
        // compared as text, so key order counts too.
        QTest::newRow("mnemonic") << "mnemonic" << "Generate mnemonic" << R"(/duzeri/mnemonic {"concept":"Celiac trunk"})";
        QTest::newRow("diagram") << "diagram" << "Generate diagram" << R"(/duzeri/diagram {"concept":"Celiac trunk"})";
        QTest::newRow("roleplay with its defaults") << "roleplay" << "Start roleplay"
                                                    << R"(/duzeri/roleplay {"role":"patient","scenario":"Celiac trunk","difficulty":"standard"})";
        QTest::newRow("OSCE viva") << "osce" << "Start OSCE viva" << R"(/duzeri/osce-viva {"topic":"Celiac trunk"})";
        QTest::newRow("deep dive") << "deep_dive" << "Begin deep dive" << R"(/duzeri/topic-deep-dive {"topic":"Celiac trunk"})";
        // The expected request is empty because an unknown mode posts nothing. It still gets a
        // plain "Start" button.
        QTest::newRow("a mode the app does not know") << "karaoke" << "Start" << "";
    }
    void requests() {
        QFETCH(QString, mode);
        QFETCH(QString, label);
        QFETCH(QString, sent);
        ModeWorld w(mode);
        // One reply for all modes: it carries both a text, for those that show an answer, and a
        // chat id, for those that open a chat.
        w.fake.setFallback(ModeAnswer::json(200, R"({"data": {"text": "CELIAC", "chat": {"_id": "c1"}}})"));
        QCOMPARE(w.start()->accessibleName(), label);
        QCOMPARE(DuzeriModeStartScreen::modeFor(mode).button, label);
        // Only the unknown mode may lack a hint and a description.
        QCOMPARE(DuzeriModeStartScreen::modeFor(mode).hint.isEmpty(), mode == "karaoke");
        QCOMPARE(DuzeriModeStartScreen::modeFor(mode).description.isEmpty(), mode == "karaoke");
        // Blank input does nothing.
        w.go(QStringLiteral("   "));
        QTest::qWait(50);
        // Zero requests in total, so opening the page does not read the usage either.
        QCOMPARE(w.fake.requests.size(), 0);
        const int before = w.usageReads();
        w.go(QStringLiteral("  Celiac trunk "));
        // Holds for the unknown mode too, which reads the usage without posting. Waiting for it
        // first means the POST, if there is one, is already recorded.
        QTRY_COMPARE(w.usageReads(), before + 1);
        QCOMPARE(w.lastPost(), sent);
    }

    void roleplayChoices() {
        ModeWorld w(QStringLiteral("roleplay"));
        w.fake.setFallback(ModeAnswer::json(201, R"({"data": {"chat": {"_id": "c1"}}})"));
        // Both differ from the defaults "patient" and "standard", so the body below can only come
        // from these clicks.
        for (const char* choice : {"Examiner", "Hard"}) {
            CustomButton* b = nullptr;
            for (auto* c : w.screen->findChildren<CustomButton*>())
                if (c->accessibleName() == QLatin1String(choice)) b = c;
            QVERIFY(b);
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            // A click may rebuild the choices. Flushing deletions keeps the next search from
            // finding a button that is about to go.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        w.go(QStringLiteral("Chest pain"));
        QTRY_VERIFY(!w.lastPost().isEmpty());
        QCOMPARE(w.lastPost(), QStringLiteral(R"(/duzeri/roleplay {"role":"examiner","scenario":"Chest pain","difficulty":"hard"})"));
    }

    // The answer shows in place: the text, and the diagram only with a source; no text, no box.
    void answersInPlace_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("box");
        QTest::addColumn<bool>("diagram");
        QTest::newRow("text and a diagram") << QByteArray(R"({"data": {"text": "Jaundice path", "mermaid_source": "graph TD; A-->B"}})") << true << true;
        QTest::newRow("text without a source") << QByteArray(R"({"data": {"text": "Jaundice path", "mermaid_source": ""}})") << true << false;
        // The diagram depends on the text: with an empty text, even a valid source shows nothing.
        QTest::newRow("a source without text") << QByteArray(R"({"data": {"text": "", "mermaid_source": "graph TD; A-->B"}})") << false << false;
    }
    void answersInPlace() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, box);
        QFETCH(bool, diagram);
        ModeWorld w(QStringLiteral("diagram"));
        w.fake.on("POST", modePath("/duzeri/diagram"), ModeAnswer::json(200, reply));
        w.go(QStringLiteral("Jaundice"));
        // Two of the rows expect something to be missing, which would also be true before the
        // answer came. The usage read shows that it has been handled.
        QTRY_COMPARE(w.usageReads(), 1);
        QCOMPARE(w.result() != nullptr, box);
        QCOMPARE(w.screen->findChild<DuzeriMermaidView*>() != nullptr, diagram);
    }

    // A second request clears the first answer as it starts, and a refusal says why and keeps
    // the text.
    void newStartAndRefusal() {
        ModeWorld w(QStringLiteral("mnemonic"));
        // The answers are used in order, one per POST. The 300 ms delay on the second leaves time
        // to see the cleared page and the disabled button.
        w.fake.on("POST", modePath("/duzeri/mnemonic"),
                  {ModeAnswer::json(200, R"({"data": {"text": "First"}})"),
                   ModeAnswer::json(429, R"({"err": {"message": "Daily limit reached", "code": "DUZERI_RATE_LIMIT"}})").after(300)});
        w.go(QStringLiteral("Celiac"));
        QTRY_VERIFY(w.result());
        QVERIFY(w.result()->plainText().contains(QLatin1String("First")));
        // The answer's usage refresh is on its way; wait for it before counting.
        QTRY_COMPARE(w.usageReads(), 1);
        const int reads = w.usageReads();
        w.go(QStringLiteral("Brachial plexus"));
        // Checked without waiting: the old answer has to go on the click itself, not when the
        // reply comes.
        QVERIFY(!w.result());
        QCOMPARE(w.start()->accessibleName(), QStringLiteral("Working…"));
        QVERIFY(!w.start()->isEnabled());
        // The lambda is called inside the macro's expression, so each retry looks at the toasts
        // again. The message is made up of the status 429 and the code and text from the reply's
        // "err" object.
        QTRY_VERIFY([&] {
            for (auto* t : BottomToast::visibleToasts(&w.window))
                if (t->message() == QLatin1String("Failed: DuzeriApiException(429/DUZERI_RATE_LIMIT): Daily limit reached")) return true;
            return false;
        }());
        QTRY_COMPARE(w.start()->accessibleName(), QStringLiteral("Generate mnemonic"));
        // The topic stays in the field, so the user can try again without retyping it.
        QCOMPARE(w.input()->toPlainText(), QStringLiteral("Brachial plexus"));
        // A refusal does not read the usage again.
        QTest::qWait(100);
        // The short wait above gives an unwanted read time to show up before the count is
        // compared.
        QCOMPARE(w.usageReads(), reads);
    }
};
REGISTER_TEST(DuzeriModeStartTest);
#include "duzeri_mode_start_test.moc"
