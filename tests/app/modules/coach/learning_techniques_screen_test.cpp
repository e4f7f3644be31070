/*
 * Drives the learning techniques screen as a user would, by clicking and typing, against scripted
 * server replies. A host object bundles the fake world, a window, the service and the screen; its
 * constructor scripts the replies to the day's record, one per read, before the screen exists. A
 * test waits until the screen has settled, acts through named widgets, and checks the visible
 * texts, the posted bodies and the toasts. Actions on the screen post a change and then read the
 * record again, so a test that expects a changed record hands over a second reply. The countdown
 * tests move the clock by hand.
 */
#include <QTest>

#include "app/modules/coach/view/learning_techniques_screen.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

// Named, not anonymous: the area's test files are compiled as one unit.
namespace learning_techniques_screen_test {

using coach_testing::CoachWorld;
using testing_support::SandboxScreenWorld;
using Answer = testing_support::FakeTransport::Answer;

// Used both to script the replies and to count the reads, so the two cannot drift apart.
const QString kToday = QStringLiteral("/brain/techniques/today");

Answer session(const Json& s) { return CoachWorld::ok({{"success", true}, {"session", s}}); }
Answer done() { return CoachWorld::ok({{"success", true}}); }

// Finds the children of type T that are on screen right now, in the order findChildren gives.
// Without a name it returns every visible T. A widget inside a hidden parent does not count as
// visible, so the window has to be shown first.
template <typename T>
QList<T*> shown(QWidget* root, const QString& name = {}) {
    QList<T*> out;
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible()) out << w;
    return out;
}

// The screen on the fake transport and the virtual clock; every write is accepted.
struct TechniquesHost {
    // Declared first, so it is built before the service and the window with the screen, and
    // destroyed after them.
    CoachWorld world;
    QWidget window;
    LearningTechniquesService service;
    // Owned by the window. A test that deletes the screen sets this to null; settled() copes with
    // that, but the lookups below need a living screen.
    LearningTechniquesScreen* screen = nullptr;

    // `today` holds the replies for successive reads of the day's record. They are scripted before
    // the screen is created, so its first read already finds them.
    explicit TechniquesHost(QList<Answer> today) {
        world.signIn();
        world.net().setFallback(done());
        world.net().on("GET", CoachWorld::path(kToday), std::move(today));
        window.resize(900, 1800);
        screen = new LearningTechniquesScreen(&service, &window);
        screen->resize(window.size());
        window.show();
    }
    // Waits for loading to end, then clears away what the reload replaced. processEvents() alone
    // may leave widgets marked with deleteLater() alive, and a lookup by name could then find the
    // old card instead of the new one. Returns false if the loading did not end in time.
    bool settled() {
        const bool ok = SandboxScreenWorld::waitFor([this] { return screen && !screen->loading(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return ok;
    }
    // The path is relative to "/brain/techniques/", as in lastBodyOf().
    int posts(const QString& path) const { return world.sent("POST", QStringLiteral("/brain/techniques/") + path); }
    QString lastBodyOf(const QString& path) {
        for (auto it = world.net().requests.crbegin(); it != world.net().requests.crend(); ++it)
            if (it->url.path().endsWith(QStringLiteral("/brain/techniques/") + path)) return QString::fromUtf8(it->body);
        return QStringLiteral("<none>");
    }
    // Null when nothing visible has this name, so tests can also use it to check that a card or
    // button is absent.
    QWidget* one(const QString& name) {
        const QList<QWidget*> all = shown<QWidget>(screen, name);
        return all.isEmpty() ? nullptr : all.first();
    }
    QString textOf(const QString& name) {
        const QList<KitText*> all = shown<KitText>(screen, name);
        if (!all.isEmpty()) return all.first()->text();
        // A pill: the text inside it.
        QWidget* pill = one(name);
        KitText* inner = pill ? pill->findChild<KitText*>() : nullptr;
        return inner ? inner->text() : QStringLiteral("<none>");
    }
    // Clears pending deletions first, so that the click does not land on a widget about to go.
    // When the name is not found the test is marked as failed, but QVERIFY2 returns from this
    // helper only and the calling test runs on.
    void press(const QString& name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QWidget* w = one(name);
        QVERIFY2(w, qPrintable(name));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    QStringList toasts() {
        QStringList out;
        for (auto* t : BottomToast::visibleToasts(&window)) out << t->message();
        return out;
    }
};

// Without a rating the key is left out altogether, which is how the tests tell "not rated" from a
// rating.
Json recall(const char* response, std::optional<int> rating) {
    Json r{{"prompt", "Name three causes of AKI"}, {"response", response}};
    if (rating) r["self_rating"] = *rating;
    return r;
}

// The techniques screen: a failed first read shows every card empty, what reloads keep and replace,
// the writes it sends, the score card and the 25-minute block on the virtual clock.
class LearningTechniquesScreenTest : public QObject {
    Q_OBJECT
private slots:
    // A failed first read: every card in its empty form.
    void emptyForms() {
        TechniquesHost host({CoachWorld::reply(500, {{"success", false}})});
        QVERIFY(host.settled());
        QVERIFY(!host.screen->record());
        // Goes through all visible mood chips by their name prefix: without a record none may be
        // marked as chosen.
        for (QWidget* chip : shown<QWidget>(host.screen))
            if (chip->objectName().startsWith(QStringLiteral("mood_"))) QVERIFY(!chip->property("chosen").toBool());
        QVERIFY(host.one(QStringLiteral("generatePrompt")));
        QCOMPARE(host.textOf(QStringLiteral("pomodoroCount")), QStringLiteral("0"));
        QVERIFY(host.one(QStringLiteral("buildQueue")));
        QVERIFY(!host.one(QStringLiteral("techniquesScore")));
    }

    // Without a record a mood tap shows the spinner until the reload is in.
    void moodWithoutRecord() {
        // The first read fails, so there is no record when the mood is tapped; the second, after
        // the tap, brings the chosen mood.
        TechniquesHost host({CoachWorld::reply(500, {}), session({{"mood", "energised"}})});
        QVERIFY(host.settled());
        // With the clock stopped the post stays open for its 1000 ms, which leaves time to see the
        // spinner.
        host.world.clock().setAutoAdvance(false);
        host.world.net().on("POST", CoachWorld::path(QStringLiteral("/brain/techniques/mood")), done().after(1000));
        host.press(QStringLiteral("mood_energised"));
        QVERIFY(host.screen->loading());
        QVERIFY(!host.one(QStringLiteral("mood_energised")));  // the spinner in place of the cards
        host.world.clock().advance(1000);
        QVERIFY(host.settled());
        QVERIFY(host.one(QStringLiteral("mood_energised"))->property("chosen").toBool());
    }

    // What a reload does to the typed reflection and the self-rating.
    void reloads_data() {
        QTest::addColumn<QString>("reflection");      // the record's
        QTest::addColumn<QString>("response");        // the active recall's
        QTest::addColumn<int>("rating");              // the active recall's, 0 absent
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<int>("ratingAfter");
        // A rating counts only together with an answer. The record's 2 comes with an empty
        // response, so the 5 tapped by the user stays.
        QTest::newRow("empty record texts keep what was typed") << "" << "" << 2 << "typed" << 5;
        QTest::newRow("a saved reflection replaces the field") << "Mornings work best" << "" << 0 << "Mornings work best" << 5;
        QTest::newRow("an answer brings its rating") << "" << "ACE inhibitors" << 4 << "typed" << 4;
        // An answer from the record replaces the tapped rating even when it has none of its own:
        // the 5 goes back to the default of 3.
        QTest::newRow("an answer without rating brings 3") << "" << "ACE inhibitors" << 0 << "typed" << 3;
    }
    void reloads() {
        QFETCH(QString, reflection);
        QFETCH(QString, response);
        QFETCH(int, rating);
        // The record for the second read. A rating of 0 stands for none and is left out. The
        // temporary UTF-8 buffer lives until this whole declaration is done, and by then its text
        // has been copied into the Json.
        Json second{{"reflection", reflection.toStdString()},
                    {"active_recall", recall(response.toUtf8().constData(), rating ? std::optional<int>(rating) : std::nullopt)}};
        TechniquesHost host({session({{"active_recall", recall("", std::nullopt)}}), session(second)});
        QVERIFY(host.settled());
        // Before any tap, and with a recall that has no answer yet, the rating is 3.
        QCOMPARE(host.screen->selfRating(), 3);
        host.press(QStringLiteral("star5"));
        QCOMPARE(host.screen->selfRating(), 5);
        QCOMPARE(host.posts(QStringLiteral("recall-respond")), 0);  // a star sends nothing
        shown<sheet_parts::NoteField>(host.screen, QStringLiteral("reflectionField")).first()->setText(QStringLiteral("typed"));
        // The mood itself does not matter here; tapping it is the way to trigger the second read.
        host.press(QStringLiteral("mood_tired"));
        QVERIFY(host.settled());
        // The field is looked up again after the reload instead of keeping a pointer from before.
        QTEST(shown<sheet_parts::NoteField>(host.screen, QStringLiteral("reflectionField")).first()->text(), "fieldAfter");
        QTEST(host.screen->selfRating(), "ratingAfter");
        if (!response.isEmpty()) QCOMPARE(shown<sheet_parts::NoteField>(host.screen, QStringLiteral("recallAnswer")).first()->text(), response);
    }

    // Blanks send nothing; a real answer goes with its rating, a reflection is saved, scored,
    // reloaded and thanked for.
    void writes() {
        TechniquesHost host({session({{"active_recall", recall("", std::nullopt)},
                                      {"pre_sleep_queue", Json::array({{{"hint", "a"}, {"reviewed", true}}, {{"hint", "b"}, {"reviewed", false}},
                                                                      {{"hint", "c"}, {"reviewed", false}}})},
                                      {"daily_score", {{"composite", 87.9}}}})});
        QVERIFY(host.settled());
        // The score is cut to a whole number, not rounded: 87.9 shows as 87.
        QCOMPARE(host.textOf(QStringLiteral("techniquesComposite")), QStringLiteral("87 / 100"));
        // Both pointers are used again after the pre-sleep tick further down, so the screen has to
        // keep these field objects through it.
        auto* answer = shown<sheet_parts::NoteField>(host.screen, QStringLiteral("recallAnswer")).first();
        auto* reflection = shown<sheet_parts::NoteField>(host.screen, QStringLiteral("reflectionField")).first();
        answer->setText(QStringLiteral("   "));
        reflection->setText(QStringLiteral(" \n "));
        host.press(QStringLiteral("submitRecall"));
        host.press(QStringLiteral("saveReflection"));
        // Gives a request sent by mistake time to appear before the count is checked.
        QTest::qWait(20);
        QCOMPARE(host.posts(QStringLiteral("recall-respond")) + host.posts(QStringLiteral("reflection")), 0);
        QVERIFY(host.toasts().isEmpty());

        // The first item is reviewed: only the second and third have ticks; the second is 1.
        QVERIFY(!host.one(QStringLiteral("preSleepTick0")));
        host.press(QStringLiteral("preSleepTick1"));
        QVERIFY(host.settled());
        // The index is the place in the whole queue. Counted among the items still open, "b" would
        // be 0 and the wrong item would be marked.
        QCOMPARE(host.lastBodyOf(QStringLiteral("pre-sleep/reviewed")), QStringLiteral(R"({"item_index":1})"));

        host.press(QStringLiteral("star2"));
        answer->setText(QStringLiteral("  prerenal, renal, postrenal "));
        host.press(QStringLiteral("submitRecall"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host.posts(QStringLiteral("recall-respond")) == 1; }));
        // The outer spaces are gone, and the rating is the star tapped before sending.
        QCOMPARE(host.lastBodyOf(QStringLiteral("recall-respond")), QStringLiteral(R"({"response":"prerenal, renal, postrenal","self_rating":2})"));

        reflection->setText(QStringLiteral(" Mornings work best "));
        // Taken just before the press, so that reads made up to here do not count as the reload
        // after saving.
        const int reads = host.world.sent("GET", kToday);
        host.press(QStringLiteral("saveReflection"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host.toasts().contains(QStringLiteral("Saved \u2014 great work today.")); }));
        QCOMPARE(host.lastBodyOf(QStringLiteral("reflection")), QStringLiteral(R"({"reflection":"Mornings work best"})"));
        // Needs no wait of its own: the thanks come last, so the score request has already gone
        // out.
        QCOMPARE(host.posts(QStringLiteral("compute-score")), 1);
        QVERIFY(host.world.sent("GET", kToday) > reads);
    }

    // A score without its composite value still shows the card, with 0. Without a record, as in
    // emptyForms(), there is no card at all.
    void scoreWithoutComposite() {
        TechniquesHost host({session({{"daily_score", Json::object()}})});
        QVERIFY(host.settled());
        QCOMPARE(host.textOf(QStringLiteral("techniquesComposite")), QStringLiteral("0 / 100"));
    }

    // The block: 25:00 at the start, 00:00 for one tick, then the completion and its message.
    void pomodoroRunsOut() {
        TechniquesHost host({session({{"pomodoro_completed", 1}}), session({{"pomodoro_completed", 2}})});
        QVERIFY(host.settled());
        host.world.clock().setAutoAdvance(false);
        host.press(QStringLiteral("startPomodoro"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host.screen->running() && host.one(QStringLiteral("pomodoroClock")); }));
        QCOMPARE(host.textOf(QStringLiteral("pomodoroClock")), QStringLiteral("25:00"));
        host.world.clock().advance(1000);
        QCOMPARE(host.textOf(QStringLiteral("pomodoroClock")), QStringLiteral("24:59"));
        // Together with the first second this makes 1500 s, the full 25 minutes. The clock reads
        // 00:00, but the block is not complete yet; that takes one more tick, at 1501 s.
        host.world.clock().advance(1499 * 1000);
        QCOMPARE(host.textOf(QStringLiteral("pomodoroClock")), QStringLiteral("00:00"));
        QCOMPARE(host.posts(QStringLiteral("pomodoro/complete")), 0);
        host.world.clock().advance(1000);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host.posts(QStringLiteral("pomodoro/complete")) == 1; }));
        QCOMPARE(host.lastBodyOf(QStringLiteral("pomodoro/complete")), QStringLiteral(R"({"was_interrupted":false})"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host.toasts().contains(QStringLiteral("Pomodoro complete \u2014 5 min break.")); }));
        QVERIFY(host.settled());
        QVERIFY(!host.screen->running());
        // The 2 comes from the second read, so the count shown is the server's.
        QCOMPARE(host.textOf(QStringLiteral("pomodoroCount")), QStringLiteral("2"));
    }

    // Stop ends the block at once and posts it as interrupted; leaving mid-block posts nothing.
    void pomodoroStopsOrIsLeft_data() {
        QTest::addColumn<bool>("leave");
        QTest::newRow("stop") << false;
        QTest::newRow("leave the screen") << true;
    }
    void pomodoroStopsOrIsLeft() {
        QFETCH(bool, leave);
        TechniquesHost host({session(Json::object())});
        QVERIFY(host.settled());
        host.world.clock().setAutoAdvance(false);
        host.press(QStringLiteral("startPomodoro"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host.screen->running(); }));
        host.world.clock().advance(3000);
        if (leave) {
            // Deleting the child also takes it out of the window, so the window does not delete it
            // again later.
            delete host.screen;
            host.screen = nullptr;
            // 1600 s is well past the end of the 25 minutes, so a countdown that outlived the
            // screen would have posted by now.
            host.world.clock().advance(1600 * 1000);
            QTest::qWait(20);
            QCOMPARE(host.posts(QStringLiteral("pomodoro/complete")), 0);
            return;
        }
        QCoreApplication::processEvents();
        host.press(QStringLiteral("stopPomodoro"));
        // Checked before waiting for the request: the block ends with the click and not with the
        // server's reply.
        QVERIFY(!host.screen->running());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host.posts(QStringLiteral("pomodoro/complete")) == 1; }));
        QCOMPARE(host.lastBodyOf(QStringLiteral("pomodoro/complete")), QStringLiteral(R"({"was_interrupted":true})"));
        QVERIFY(host.settled());
        QVERIFY(host.one(QStringLiteral("startPomodoro")));
    }
};

REGISTER_TEST(LearningTechniquesScreenTest);

}  // namespace learning_techniques_screen_test

#include "learning_techniques_screen_test.moc"
