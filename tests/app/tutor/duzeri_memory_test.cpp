/*
 * Drives the tutor's memory screen through real widgets and mouse and key events, with the HTTP
 * answers scripted by a fake transport. The fixture sets the token and the GET routes, provides
 * the store through a scope attached to the window, and only then builds the screen. A test waits
 * for loaded(), scripts the PATCH or POST it needs, clicks or types, then checks both the request
 * body the fake recorded and what the widgets show. Answers arrive through the event loop, so
 * results are awaited, not read straight after a click.
 */
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrlQuery>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/view/duzeri_memory_screen.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "engine/messenger.h"
#include "tests/support/build_paths.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using testing_support::FakeTransport;
using MemAnswer = FakeTransport::Answer;

namespace {

// Keeps only the path of the full service address, since that is the form in which routes are
// registered and requests counted on the fake.
QString memPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

// The memory screen in a window over a scripted server: four chats, a memory with the tone and
// totals given, two weak topics.
struct MemoryWorld {
    // Members are built in this order and destroyed in reverse, so the storage is in place before
    // the constructor writes a preference and goes away after everything else here.
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    FakeTransport fake;
    QWidget window;
    AppScope scope;
    // Must stay below scope, whose address it takes. The tests read this same object to see what
    // the screen loaded.
    DuzeriStore* store = new DuzeriStore(DuzeriService(), &scope);
    DuzeriMemoryScreen* screen = nullptr;

    // A totalChats of 0 makes the screen fall back to the length of the chat list, which is four
    // here. The size matters only to the width test.
    explicit MemoryWorld(const QString& tone = QStringLiteral("detailed"), int totalChats = 0, QSize size = {1000, 760}) {
        messenger.makeCurrent();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        fake.on("GET", memPath("/duzeri/chats"),
                MemAnswer::json(200, R"({"data": {"chats": [{"_id": "a"}, {"_id": "b"}, {"_id": "c"}, {"_id": "d"}]}})"));
        fake.on("GET", memPath("/duzeri/memory"), MemAnswer::json(200, memory(tone, totalChats, "Exam soon")));
        fake.on("GET", memPath("/duzeri/usage"), MemAnswer::json(200, R"({"data": {"used": 1, "cap": 100, "remaining": 99}})"));
        // The screen gets no pointer to the store, only a parent window, so the store has to be in
        // the scope and the scope on the window before the screen is constructed.
        scope.provideInstance<DuzeriStore>(QStringLiteral("DuzeriStore"), store);
        AppScope::attach(&window, &scope);
        window.resize(size);
        screen = new DuzeriMemoryScreen(&window);
        screen->setGeometry(window.rect());
        window.show();
    }
    // Builds the body for both the GET and the PATCH answers, so a test can answer a save with a
    // different tone or different notes. The second topic has an empty subtopic on purpose: its
    // button reads "Liver", while the first reads "Shock (Septic)".
    static QByteArray memory(const QString& tone, int totalChats, const char* notes) {
        Json m{{"weak_topics", Json::array({Json{{"topic", "Shock"}, {"subtopic", "Septic"}, {"mistake_count", 5}},
                                            Json{{"topic", "Liver"}, {"subtopic", ""}, {"mistake_count", 2}}})},
               {"preferences", Json{{"tone", tone.toStdString()}, {"show_reference_section", true}, {"show_pearls", true}, {"show_examiner_view", false}}},
               {"notes", notes}, {"total_chats", totalChats}, {"total_debriefs", 3}, {"total_flashcards_generated", 7}};
        return QByteArray::fromStdString(Json{{"data", m}}.dump());
    }
    // Waits for the store and the widget both, as the editor is filled from the loaded memory. The
    // 3 and "Exam soon" come from the fixture, so a GET answer with other values would make this
    // time out. The store is checked first, so the editor is not touched until the memory has
    // arrived.
    bool loaded() { return QTest::qWaitFor([&] { return store->memory().totalDebriefs == 3 && editor()->toPlainText() == "Exam soon"; }, 5000); }
    QPlainTextEdit* editor() const { return screen->findChild<QPlainTextEdit*>(); }
    // Matches the whole accessible name and skips hidden buttons, so a null result also means "not
    // offered at the moment". Tests use that to see the save button come and go.
    CustomButton* button(const QString& name) const {
        for (auto* b : screen->findChildren<CustomButton*>())
            if (b->isVisible() && b->accessibleName() == name) return b;
        return nullptr;
    }
    // Whether the tone option shows as chosen (white text on the accent).
    bool selected(const QString& label) const {
        // A missing button, or one with no textColor function, counts as not chosen.
        CustomButton* b = button(label);
        return b && b->props().textColor && b->props().textColor(b) == QColor(Qt::white);
    }
    // Returns null for a name that belongs to no switch, which is how preferences() tells a switch
    // row from a tone row.
    KitSwitch* toggle(const QString& name) const {
        for (auto* s : screen->findChildren<KitSwitch*>())
            if (s->accessibleName() == name) return s;
        return nullptr;
    }
    QStringList texts() const {
        // Widgets removed with deleteLater() stay children of the screen until this event is
        // handled, so without the flush, texts from before a rebuild could still be listed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList out;
        for (auto* k : screen->findChildren<KitText*>())
            if (k->isVisible()) out << k->text();
        return out;
    }
    // Searches from the newest request back. With no PATCH sent yet it gives a null Json, which
    // callers use as the condition to wait on.
    Json lastPatch() const {
        for (auto it = fake.requests.crbegin(); it != fake.requests.crend(); ++it)
            if (it->method == "PATCH") return json_kit::parse(it->body);
        return Json();
    }
};

}  // namespace

// The tutor's memory screen: totals, weak topics and their deep dive, the tone and the three
// switches saved at once with only the preferences, the notes saved with "Save".
class DuzeriMemoryTest : public QObject {
    Q_OBJECT
private slots:
    void totalsAndTopics() {
        MemoryWorld w;
        QVERIFY(w.loaded());
        // No chats counted by the server: the chat list's four stand in.
        QVERIFY(QTest::qWaitFor([&] { return w.texts().contains("4"); }, 3000));
        // Taken after the wait above, as the chat list is a separate request and may arrive later
        // than the memory. The 3 is the debriefs and the 7 the flashcards.
        const QStringList shown = w.texts();
        QVERIFY(shown.contains("Chats") && shown.contains("3") && shown.contains("7"));
        QVERIFY(w.button("Shock (Septic)"));
        QVERIFY(w.button("Liver"));
        // The mistake counts of the two topics. QStringList::contains compares whole strings, so a
        // digit inside a longer text does not match.
        QVERIFY(shown.contains("5") && shown.contains("2"));
        const QString dir = build_paths::built(QStringLiteral("screenshots/tutor"));
        QDir().mkpath(dir);
        QVERIFY(testing_support::saveShot(w.window.grab(), dir + QStringLiteral("/memory_topics_light.png")));
        QVERIFY(!shown.contains("No weak topics tracked yet. Duzeri auto-records these when you use mistake debriefs."));
        QCOMPARE(DuzeriMemoryScreen::deepDiveMessage({QStringLiteral("Shock"), QStringLiteral("Septic"), 5}),
                 QStringLiteral("Walk me through Shock — Septic end-to-end."));

        // A weak topic starts a deep dive on it.
        w.fake.on("POST", memPath("/duzeri/chat"), MemAnswer::json(201, R"({"data": {"chat": {"_id": "dd1"}}})"));
        // "Liver" is clicked because it has no subtopic, the case the direct deepDiveMessage check
        // above does not cover.
        QTest::mouseClick(w.button("Liver"), Qt::LeftButton, {}, w.button("Liver")->rect().center());
        QVERIFY(QTest::qWaitFor([&] { return w.fake.count("POST", memPath("/duzeri/chat")) == 1; }, 3000));
        // Each POST overwrites the last, leaving the body of the newest one.
        QByteArray sent;
        for (const HttpRequest& r : w.fake.requests)
            if (r.method == "POST") sent = r.body;
        // An empty subtopic leaves no trace: no key for it in the body and no dash in the message.
        QCOMPARE(QString::fromUtf8(sent),
                 QStringLiteral(R"({"context_kind":"topic_deep_dive","topic_name":"Liver","first_message":"Walk me through Liver end-to-end."})"));
    }

    void totalsFromTheServer() {
        // 9 appears as a total nowhere else in the fixture, so seeing it, and no "4", shows that a
        // nonzero server count wins over the chat list.
        MemoryWorld w(QStringLiteral("detailed"), 9);
        QVERIFY(w.loaded());
        QVERIFY(QTest::qWaitFor([&] { return w.texts().contains("9"); }, 3000));
        QVERIFY(!w.texts().contains("4"));
    }

    // Each change sends the preferences on screen with that one value changed, and no notes;
    // the screen shows what the server answered.
    void preferences_data() {
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<QString>("expected");
        // The three switches as the fixture sets them, put in for %1 by the rows that change only
        // the tone. Rows that flip a switch spell out all the fields.
        const char* rest = R"("show_reference_section":true,"show_pearls":true,"show_examiner_view":false)";
        QTest::newRow("concise") << "detailed" << "Concise" << QStringLiteral(R"({"preferences":{"tone":"concise",%1}})").arg(rest);
        QTest::newRow("mnemonic-heavy") << "detailed" << "Mnemonic-heavy" << QStringLiteral(R"({"preferences":{"tone":"mnemonic-heavy",%1}})").arg(rest);
        QTest::newRow("pearls off") << "concise" << "Show 💎 exam pearls"
                                    << QStringLiteral(R"({"preferences":{"tone":"concise","show_reference_section":true,"show_pearls":false,"show_examiner_view":false}})");
        QTest::newRow("reference off") << "detailed" << "Show 📖 Reference section"
                                       << QStringLiteral(R"({"preferences":{"tone":"detailed","show_reference_section":false,"show_pearls":true,"show_examiner_view":false}})");
        QTest::newRow("examiner view on") << "detailed" << "Show 🎯 examiner view"
                                          << QStringLiteral(R"({"preferences":{"tone":"detailed","show_reference_section":true,"show_pearls":true,"show_examiner_view":true}})");
        // "socratic" matches none of the three options, so no button starts as chosen, and
        // choosing one must replace the unknown value in the request.
        QTest::newRow("from a tone the app does not offer") << "socratic" << "Detailed"
                                                            << QStringLiteral(R"({"preferences":{"tone":"detailed",%1}})").arg(rest);
    }
    void preferences() {
        QFETCH(QString, tone);
        QFETCH(QString, tap);
        QFETCH(QString, expected);
        MemoryWorld w(tone);
        QVERIFY(w.loaded());
        // The answer is "concise" with the fixture's switches whatever was sent. In the "Detailed"
        // row the screen must therefore end on a tone other than the one tapped.
        w.fake.on("PATCH", memPath("/duzeri/memory"), MemAnswer::json(200, MemoryWorld::memory(QStringLiteral("concise"), 0, "Exam soon")));
        if (KitSwitch* s = w.toggle(tap)) {
            const bool before = s->isChecked();
            QTest::mouseClick(s, Qt::LeftButton, {}, s->rect().center());
            // Nothing changes before the server answers.
            QCOMPARE(s->isChecked(), before);
        } else {
            // A tone the app does not offer leaves every option plain.
            QVERIFY(QTest::qWaitFor([&] { return w.button("Concise") && w.button("Detailed") && w.button("Mnemonic-heavy"); }, 3000));
            // The label in lower case is the tone's value on the wire: "Mnemonic-heavy" becomes
            // "mnemonic-heavy". With "socratic" the comparison expects false for all three.
            for (const char* label : {"Concise", "Detailed", "Mnemonic-heavy"})
                QCOMPARE(w.selected(label), QString::fromLatin1(label).toLower() == tone);
            CustomButton* b = nullptr;
            QVERIFY(QTest::qWaitFor([&] { return (b = w.button(tap)) != nullptr; }, 3000));
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        }
        QVERIFY(QTest::qWaitFor([&] { return !w.lastPatch().is_null(); }, 3000));
        // Compared as text, so key order counts, and an extra key such as notes would fail the
        // row.
        QCOMPARE(QString::fromStdString(w.lastPatch().dump()), expected);
        // The answer ("concise") is what shows.
        QVERIFY(QTest::qWaitFor([&] { return w.store->memory().preferences.tone == QLatin1String("concise"); }, 3000));
        QVERIFY(QTest::qWaitFor([&] { return w.selected("Concise") && !w.selected("Detailed"); }, 3000));
    }

    // Typing shows "Save"; saving sends only the notes, hides it and says "Saved".
    void notes() {
        MemoryWorld w;
        QVERIFY(w.loaded());
        QVERIFY(!w.button("Save notes"));
        // "Exam soon" is 9 characters. Typing " in May" adds 7, which gives the 16 checked below.
        QVERIFY(w.texts().contains("9/2000"));
        w.editor()->setFocus();
        // Without this the typed text would go in wherever the cursor stood, not after the loaded
        // notes.
        w.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.editor(), QStringLiteral(" in May"));
        QVERIFY(QTest::qWaitFor([&] { return w.button("Save notes") != nullptr; }, 3000));
        QVERIFY(w.texts().contains("16/2000"));
        // Scripted before the click, and with the text as typed, so that the saved notes and the
        // editor agree once the answer is in.
        w.fake.on("PATCH", memPath("/duzeri/memory"), MemAnswer::json(200, MemoryWorld::memory(QStringLiteral("detailed"), 0, "Exam soon in May")));
        QTest::mouseClick(w.button("Save notes"), Qt::LeftButton, {}, w.button("Save notes")->rect().center());
        QVERIFY(QTest::qWaitFor([&] { return !w.button("Save notes"); }, 3000));
        QCOMPARE(QString::fromStdString(w.lastPatch().dump()), QStringLiteral(R"({"notes":"Exam soon in May"})"));
        QVERIFY(QTest::qWaitFor([&] {
            for (auto* t : BottomToast::visibleToasts(&w.window))
                if (t->message() == QLatin1String("Saved")) return true;
            return false;
        }, 3000));
        // The editor takes no more than 2000 characters.
        w.editor()->setPlainText(QString(2100, QLatin1Char('x')));
        QCOMPARE(w.editor()->toPlainText().size(), 2000);
    }

    // A refused save keeps the notes as typed with "Save" still offered, and says so.
    void notesRefused() {
        MemoryWorld w;
        QVERIFY(w.loaded());
        w.editor()->setFocus();
        w.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.editor(), QStringLiteral(" in May"));
        QVERIFY(QTest::qWaitFor([&] { return w.button("Save notes") != nullptr; }, 3000));
        w.fake.on("PATCH", memPath("/duzeri/memory"), MemAnswer::json(500, R"({"message": "down"})"));
        QTest::mouseClick(w.button("Save notes"), Qt::LeftButton, {}, w.button("Save notes")->rect().center());
        // The toast marks the end of the failed save. The checks below come after it, since before
        // the answer they would say nothing about how a refusal is handled.
        QVERIFY(QTest::qWaitFor([&] {
            for (auto* t : BottomToast::visibleToasts(&w.window))
                if (t->message() == QLatin1String("Could not save your notes")) return true;
            return false;
        }, 3000));
        // Exactly one PATCH: a refused save is not repeated by itself.
        QCOMPARE(w.fake.count("PATCH", memPath("/duzeri/memory")), 1);
        QVERIFY(w.button("Save notes"));
        QCOMPARE(w.editor()->toPlainText(), QStringLiteral("Exam soon in May"));
        for (auto* t : BottomToast::visibleToasts(&w.window)) QVERIFY(t->message() != QLatin1String("Saved"));
    }

    // The list keeps to 720 in the middle of a wide window and fills a narrow one.
    void listWidth_data() {
        // The two rows sit one pixel apart, on either side of the width where the cap starts.
        // QWIDGETSIZE_MAX is Qt's default maximum, meaning no cap.
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("most");
        QTest::newRow("760 wide") << 760 << 720;
        QTest::newRow("759 wide") << 759 << QWIDGETSIZE_MAX;
    }
    void listWidth() {
        QFETCH(int, window);
        QFETCH(int, most);
        MemoryWorld w(QStringLiteral("detailed"), 0, {window, 700});
        QVERIFY(w.loaded());
        // Climbs from the editor to the nearest ancestor with the expected maximum width. Reaching
        // the screen itself, or running out of parents, means no such container was found and
        // fails the check below.
        QWidget* body = w.editor()->parentWidget();
        while (body && body->maximumWidth() != most && body != w.screen) body = body->parentWidget();
        QVERIFY(body && body != w.screen);
        // The layout may settle late, hence the retry. Two pixels allow for integer rounding: a
        // 720 list at x = 20 in a 760 window has its center at 379, against 760 / 2 = 380.
        if (most == 720) QTRY_VERIFY(std::abs(body->geometry().center().x() - w.screen->width() / 2) <= 2);
    }

};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included below it.
REGISTER_TEST(DuzeriMemoryTest);
#include "duzeri_memory_test.moc"
