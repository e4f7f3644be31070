/*
 * Drives a TeachMode widget with Qt Test inside a RecallModeWorld, which supplies the scripted
 * network answers, the clock, the list of recorded ratings and the messenger behind the speech
 * channel. A test sets its answers before the click that needs them, finds widgets by object name,
 * waits for an observable outcome and only then reads texts, visibility, geometry or toasts. The
 * world is declared before the mode, so it is destroyed after the mode that was given its service.
 * Slots ending in _data feed rows to the slot of the same name, matched by column name.
 */
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"

#include "app/modules/recall/view/teach_mode.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/widgets/shadow_underlay.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_icon.h"
#include "engine/channel_names.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/smart_content.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using VzAnswer = testing_support::FakeTransport::Answer;

namespace {

// Leaves front unset, which is what makes the prompt fall back to the topic. It returns a fresh
// item each time, so a test can change front or the points without touching another test's item.
VozazaItem teachItem() {
    VozazaItem item;
    item.id = QStringLiteral("t-1");
    item.topic = QStringLiteral("Heart failure");
    item.expected_points = {QStringLiteral("Afterload"), QStringLiteral("Remodelling")};
    return item;
}

// Takes the widget the toasts are shown over, which is the host window in these tests. An empty
// list means the student is being told nothing.
QStringList toasts(const QWidget* w) {
    QStringList out;
    for (auto* t : BottomToast::visibleToasts(w)) out << t->message();
    return out;
}

// Callers use the result at once, so the name here must stay equal to the one the mode gives its
// field.
QPlainTextEdit* editorOf(const TeachMode& mode) { return mode.findChild<QPlainTextEdit*>(QStringLiteral("teachExplanation")); }

// The glow cast under the microphone pill now, if any.
ShadowUnderlay* micGlow(const TeachMode& mode) {
    auto* mic = mode.findChild<QWidget*>(QStringLiteral("teachMic"));
    // Matches on the target, so a shadow cast under some other widget is not taken for the pill's.
    // A hidden underlay counts as no glow, and the null return is what the tests read as "glow
    // gone".
    for (auto* u : mode.findChildren<ShadowUnderlay*>())
        if (u->target() == mic && u->isVisible()) return u;
    return nullptr;
}

// How much redder than green the card is just above the pill's middle (its glow's reach).
int redAbovePill(const TeachMode& mode) {
    auto* mic = mode.findChild<QWidget*>(QStringLiteral("teachMic"));
    // geometry() is in the parent's coordinates, so the point is valid for the grab on the parent
    // below. Three pixels above the top edge is outside the pill itself, where only the card and
    // the glow can colour the pixel.
    const QPoint at(mic->geometry().center().x(), mic->geometry().top() - 3);
    const QColor c = mic->parentWidget()->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0);
    // A neutral grey gives about 0 whatever its brightness, so the measure does not depend on how
    // light the card is: red 240 with green 200 gives 40, while 240 with 240 gives 0.
    return c.red() - c.green();
}

// A host window to carry the snack bars over the mode.
struct TeachHost {
    // Members are built in the order they are declared, so window must stay above mode: the mode
    // takes &window as its parent. That parent also deletes the mode, which is why nothing here
    // does.
    explicit TeachHost(RecallModeWorld& w) : mode(new TeachMode(teachItem(), w.rate(), &w.service, &window)) {
        window.resize(640, 640);
        // The window has no layout, so the mode has to be given the window's size by hand.
        mode->resize(640, 640);
        window.show();
    }
    QWidget window;
    TeachMode* mode;
};

}  // namespace

// Teach-back: the 20-character floor, the grade's rating table and the result card's texts, a
// failed grade keeping the form, and dictation: the prefix and partial words, a stop by the
// pill, an unavailable recogniser and an error while listening.
class TeachModeTest : public QObject {
    Q_OBJECT
private slots:
    // An empty front is the fallback case: the prompt becomes "Teach: " followed by the item's
    // topic.
    void prompt_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("shown");
        QTest::newRow("front") << "Explain why ACE inhibitors help" << "Explain why ACE inhibitors help";
        QTest::newRow("no front") << "" << "Teach: Heart failure";
    }
    void prompt() {
        QFETCH(QString, front);
        QFETCH(QString, shown);
        RecallModeWorld w;
        VozazaItem item = teachItem();
        item.front = front;
        TeachMode mode(item, w.rate(), &w.service);
        mode.resize(640, 640);
        mode.show();
        QVERIFY(mode.findChild<SmartContent*>() && mode.findChild<SmartContent*>()->props().text == shown);
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallChipText")), QStringList{"Teach mode"});
        // The beats guide the student while writing: heading and points under the prompt.
        QVERIFY(RecallModeWorld::texts(&mode, QString()).contains(QStringLiteral("Cover these beats")));
        // Compares the whole list, so a missing, repeated or reordered beat fails as well as a
        // wrong text.
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("teachBeat")), (QStringList{"Afterload", "Remodelling"}));
        QCOMPARE(editorOf(mode)->placeholderText(), QStringLiteral("Start with the most important fact…"));
        // Without beats the heading has nothing to head and stays out.
        item.expected_points.clear();
        // The item goes in through the constructor, so the case without beats needs a second mode.
        TeachMode bare(item, w.rate(), &w.service);
        bare.resize(640, 640);
        bare.show();
        QVERIFY(!RecallModeWorld::texts(&bare, QString()).contains(QStringLiteral("Cover these beats")));
    }

    void tooShort_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        // The raw text is 25 characters long and only 19 after trimming, so a floor applied to the
        // untrimmed length would let it through. The last row has 23 raw and exactly 20 trimmed,
        // which shows that 20 itself is accepted.
        QTest::newRow("19 after trimming") << "   1234567890123456789   " << false;
        QTest::newRow("one word") << "shock" << false;
        QTest::newRow("20 after trimming") << "  12345678901234567890 " << true;
    }
    void tooShort() {
        QFETCH(QString, text);
        QFETCH(bool, sent);
        RecallModeWorld w;
        // The answer is set up for the refused rows too; whether a request went out is decided by
        // the count below, not by a missing answer.
        w.fake.on("POST", RecallModeWorld::path("/teach/evaluate"), VzAnswer::json(200, R"({"ok": true, "passed": true, "score": 70})"));
        TeachHost h(w);
        editorOf(*h.mode)->setPlainText(text);
        RecallModeWorld::click(h.mode->findChild<QWidget*>(QStringLiteral("teachSubmit")));
        // Lets work queued by the click run before the toasts are read.
        QCoreApplication::processEvents();
        QCOMPARE(toasts(&h.window), sent ? QStringList{} : QStringList{"Write at least 20 characters before submitting."});
        if (sent) QVERIFY(RecallModeWorld::waitFor([&] { return w.fake.count("POST", RecallModeWorld::path("/teach/evaluate")) == 1; }));
        QCoreApplication::processEvents();
        // Counted after another round of events: a refused text must have sent nothing, and an
        // accepted one exactly one request, not two.
        QCOMPARE(w.fake.count("POST", RecallModeWorld::path("/teach/evaluate")), sent ? 1 : 0);
        if (sent) {
            // Read only once the count is known to be 1, so there is a last request to parse. The
            // transcript must be the trimmed text, without the spaces of the row.
            const Json body = json_kit::parse(w.fake.requests.last().body);
            QVERIFY(body["item_id"] == "t-1" && body["transcript"] == "12345678901234567890");
        }
    }

    // The rows sit on both sides of each limit. A pass is easy from 90 and good at 89; a fail is
    // hard from 30 and again at 29. Only the first reply carries a threshold, and the others must
    // show 60%. Ratings are held as int and compared after the same cast in grade().
    void grade_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("rating");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("mark");
        QTest::newRow("passed 95: easy") << QByteArray(R"({"ok": true, "passed": true, "score": 95, "threshold": 70, "praise": "Clear."})") << int(VozazaRating::easy)
                                         << true << "95% covered (threshold 70%)" << "teachPassed";
        QTest::newRow("passed 90: easy") << QByteArray(R"({"ok": true, "passed": true, "score": 90})") << int(VozazaRating::easy) << true
                                         << "90% covered (threshold 60%)" << "teachPassed";
        QTest::newRow("passed 89: good") << QByteArray(R"({"ok": true, "passed": true, "score": 89})") << int(VozazaRating::good) << true
                                         << "89% covered (threshold 60%)" << "teachPassed";
        // The missed list mixes a plain string with an object holding "point"; both forms must
        // come out as plain texts on the card.
        QTest::newRow("failed 45: hard") << QByteArray(R"({"ok": true, "passed": false, "score": 45, "missed": ["Afterload", {"point": "Remodelling"}], "fix_focus": "Mechanism"})")
                                         << int(VozazaRating::hard) << false << "45% covered (threshold 60%)" << "teachNotPassed";
        QTest::newRow("failed 30: hard") << QByteArray(R"({"ok": true, "passed": false, "score": 30})") << int(VozazaRating::hard) << false
                                         << "30% covered (threshold 60%)" << "teachNotPassed";
        QTest::newRow("failed 29: again") << QByteArray(R"({"ok": true, "passed": false, "score": 29})") << int(VozazaRating::again) << false
                                          << "29% covered (threshold 60%)" << "teachNotPassed";
    }
    void grade() {
        QFETCH(QByteArray, reply);
        QFETCH(int, rating);
        QFETCH(bool, correct);
        QFETCH(QString, score);
        QFETCH(QString, mark);
        RecallModeWorld w;
        w.fake.on("POST", RecallModeWorld::path("/teach/evaluate"), VzAnswer::json(200, reply));
        TeachHost h(w);
        // Moved after the mode is built and before the submit, so the 6000 ms checked below is the
        // time the student spent on the item. The wait for the reply must add nothing to it.
        w.clock.advance(6000);
        editorOf(*h.mode)->setPlainText(QStringLiteral("Afterload falls and the heart remodels less."));
        RecallModeWorld::click(h.mode->findChild<QWidget*>(QStringLiteral("teachSubmit")));
        // The rating arrives only after the reply has been handled, so this wait also makes the
        // index 0 below valid.
        QVERIFY(RecallModeWorld::waitFor([&] { return w.rated.size() == 1; }));
        QCOMPARE(int(w.rated[0].rating), rating);
        QCOMPARE(w.rated[0].correct, correct);
        QCOMPARE(w.rated[0].ms, 6000);
        QCoreApplication::processEvents();
        QCOMPARE(RecallModeWorld::texts(h.mode, QStringLiteral("teachScore")), QStringList{score});
        // The score box reads in either theme: dark in the dark one, its texts clear on it.
        for (const bool dark : {true, false}) {
            // Dark comes first and light last, so the window is back in the light theme for the
            // checks that follow. The helper returns an empty string when nothing is unreadable,
            // and otherwise a text that becomes the failure message.
            theme_context::setDark(&h.window, dark);
            const QString unread = unreadableMark(&h.window, dark);
            QVERIFY2(unread.isEmpty(), qPrintable(unread));
        }
        // The beats stay on the card beside the grade.
        QVERIFY(RecallModeWorld::texts(h.mode, QString()).contains(QStringLiteral("Cover these beats")));
        QCOMPARE(RecallModeWorld::texts(h.mode, QStringLiteral("teachBeat")), (QStringList{"Afterload", "Remodelling"}));
        // The mark's object name carries the verdict: teachPassed or teachNotPassed, as given by
        // the row.
        QVERIFY(h.mode->findChild<KitIconView*>(mark));
        QVERIFY(!h.mode->findChild<QWidget*>(QStringLiteral("teachSubmit"))->isVisibleTo(&h.window));
        // The grade takes the place of the instruction row and the field: the form does not return.
        QVERIFY(!editorOf(*h.mode)->isVisibleTo(&h.window));
        QVERIFY(!h.mode->findChild<QWidget*>(QStringLiteral("teachMic"))->isVisibleTo(&h.window));
        // The tag is a char pointer, so comparing it with a QByteArray compares the characters,
        // not the addresses. The text must equal the row's name exactly: if only one of them is
        // renamed, this block is skipped without a failure.
        if (QTest::currentDataTag() == QByteArray("failed 45: hard")) {
        if (true) recallModeShot(&h.window, QStringLiteral("mode_teach_result"));
            QCOMPARE(RecallModeWorld::texts(h.mode, QStringLiteral("teachFocus")), QStringList{"Focus next: Mechanism"});
            QCOMPARE(RecallModeWorld::texts(h.mode, QStringLiteral("teachMissedHeading")), QStringList{"You missed"});
            QCOMPARE(RecallModeWorld::texts(h.mode, QStringLiteral("teachMissedPoint")), (QStringList{"Afterload", "Remodelling"}));
        }
        if (QTest::currentDataTag() == QByteArray("passed 95: easy")) QCOMPARE(RecallModeWorld::texts(h.mode, QStringLiteral("teachPraise")), QStringList{"Clear."});
    }

    // On a short window the grade lands below the prompt and its beats: the card scrolls so the
    // result's score box is in sight while the session records the rating.
    // On a narrow window the prompt wraps and shows all its lines at the top of the card.
    void promptIsWholeOnANarrowWindow() {
        RecallModeWorld w;
        VozazaItem item = teachItem();
        item.front = QStringLiteral("Teach it back: why do the four pillars of heart failure therapy lower mortality, and in which order are they started?");
        QWidget window;
        auto* mode = new TeachMode(item, w.rate(), &w.service, &window);
        window.resize(300, 420);
        mode->resize(300, 420);
        window.show();
        // Sizes and wrapping are settled only once the window is shown and laid out, so nothing is
        // measured before this.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        auto* prompt = mode->findChild<SmartContent*>();
        QVERIFY(prompt);
        // value(0) gives null on an empty list, where at(0) would assert, so the check below can
        // report it.
        RichTextView* view = prompt->textViews().value(0);
        QVERIFY(view);
        auto* area = mode->findChild<QScrollArea*>(QStringLiteral("recallCardScroll"));
        QVERIFY(area);
        // The first half says no line is cut off at this width. The second says the text takes
        // more than two lines; without it a prompt that never wrapped would pass too.
        QVERIFY2(view->height() >= view->heightForWidth(view->width()) && view->height() > 2 * QFontMetricsF(view->document()->defaultFont()).lineSpacing(),
                 qPrintable(QStringLiteral("%1 high for %2").arg(view->height()).arg(view->heightForWidth(view->width()))));
        // Mapped into the viewport, the view must lie wholly inside it before any scrolling: a top
        // at -1 or a bottom one pixel too low already fails.
        QVERIFY(area->viewport()->rect().contains(QRect(view->mapTo(area->viewport(), QPoint(0, 0)), view->size())));
        recallModeShot(&window, QStringLiteral("mode_teach_narrow"));
    }

    void resultInSightOnAShortWindow() {
        RecallModeWorld w;
        w.fake.on("POST", RecallModeWorld::path("/teach/evaluate"),
                  VzAnswer::json(200, R"({"ok": true, "passed": false, "score": 45, "missed": ["Afterload", "Remodelling"], "fix_focus": "Mechanism"})"));
        VozazaItem item = teachItem();
        item.front = QStringLiteral("Teach it back: why do the four pillars of heart failure therapy lower mortality, and in which order are they started?");
        // Three long points push the result below a window only 300 high, so the score box can be
        // in sight only if the card scrolls.
        item.expected_points = {QStringLiteral("Neurohormonal blockade lowers afterload and slows the remodelling of the ventricle over months."),
                                QStringLiteral("Beta-blockers are started low and titrated every two to four weeks to the target dose."),
                                QStringLiteral("SGLT2 inhibitors add benefit whatever the diabetes status, from the first weeks.")};
        QWidget window;
        auto* mode = new TeachMode(item, w.rate(), &w.service, &window);
        window.resize(560, 300);
        mode->resize(560, 300);
        window.show();
        editorOf(*mode)->setPlainText(QStringLiteral("Afterload falls and the heart remodels less."));
        RecallModeWorld::click(mode->findChild<QWidget*>(QStringLiteral("teachSubmit")));
        // The rating can be recorded before the card has finished scrolling, which is why the
        // position gets a wait of its own further down.
        QVERIFY(RecallModeWorld::waitFor([&] { return w.rated.size() == 1; }));
        QWidget* box = mode->findChild<QWidget*>(QStringLiteral("teachScoreBox"));
        QVERIFY(box);
        auto* area = mode->findChild<QScrollArea*>(QStringLiteral("recallCardScroll"));
        QVERIFY(area);
        // Laid out (a box of its real height), and wholly inside the card's visible part.
        const auto inSight = [&] {
            const QRect shown(box->mapTo(area->viewport(), QPoint(0, 0)), box->size());
            return box->isVisible() && box->height() > 20 && area->viewport()->rect().contains(shown);
        };
        // The outcome is ignored on purpose: the check below asks again and reports the box's
        // position when it fails.
        RecallModeWorld::waitFor(inSight, 1500);
        QVERIFY2(inSight(), qPrintable(QStringLiteral("box at %1 of %2 in a viewport %3 high")
                                           .arg(box->mapTo(area->viewport(), QPoint(0, 0)).y()).arg(box->height()).arg(area->viewport()->height())));
        recallModeShot(&window, QStringLiteral("mode_teach_result_short"));
    }

    // A refused or failed grade keeps the form and the text, rates nothing and says nothing; a
    // second submit is allowed.
    void gradeFails_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        // The grade can fail in two ways, by an HTTP error or by a 200 whose body says ok is
        // false, so the status alone cannot decide.
        QTest::newRow("server error") << 500 << QByteArray(R"({"message": "down"})");
        QTest::newRow("ok false") << 200 << QByteArray(R"({"ok": false})");
    }
    void gradeFails() {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        RecallModeWorld w;
        w.fake.on("POST", RecallModeWorld::path("/teach/evaluate"), VzAnswer::json(status, reply));
        TeachHost h(w);
        const QString text = QStringLiteral("Afterload falls and the heart remodels less.");
        editorOf(*h.mode)->setPlainText(text);
        RecallModeWorld::click(h.mode->findChild<QWidget*>(QStringLiteral("teachSubmit")));
        // Waits for the mode to stop being busy as well as for the request. With the count alone,
        // the checks below could run before the reply was handled and pass simply because nothing
        // had happened yet.
        QVERIFY(RecallModeWorld::waitFor([&] { return w.fake.count("POST", RecallModeWorld::path("/teach/evaluate")) == 1 && !h.mode->busy(); }));
        QCoreApplication::processEvents();
        QVERIFY(w.rated.isEmpty());
        QVERIFY(!h.mode->evaluation());
        QCOMPARE(editorOf(*h.mode)->toPlainText(), text);
        QVERIFY(toasts(&h.window).isEmpty());
        QVERIFY(editorOf(*h.mode)->isVisibleTo(&h.window));  // the form returns as it was
        // Nothing is typed again: the kept text must be enough for a second request, and the mode
        // must no longer be held back by the first.
        RecallModeWorld::click(h.mode->findChild<QWidget*>(QStringLiteral("teachSubmit")));
        QVERIFY(RecallModeWorld::waitFor([&] { return w.fake.count("POST", RecallModeWorld::path("/teach/evaluate")) == 2; }));
    }

    // Typed words, then dictation: the field holds the typed prefix and each partial result; a
    // second dictation keeps everything as its prefix. A tap on the pill while listening stops.
    void dictation() {
        RecallModeWorld w;
        TeachHost h(w);
        engine::EventStream* stream = w.messenger.eventStream(TeachMode::speechEventsChannel());
        QStringList partials, calls;
        QString placeholderWhileListening, micLook;
        QStringList heard{QStringLiteral("reduce"), QStringLiteral(" reduce mortality ")};
        // The handler below captures these locals by reference, so changing heard and stopByPill
        // between the two taps changes what the second dictation does.
        bool stopByPill = false;
        QList<BoxShadow> glowWhileListening;
        int redWhileListening = 0;
        // Plays the recogniser. The mode is listening while the "listen" call is being answered,
        // so its look during dictation has to be recorded in here, before the return.
        testing_support::setFakeHandler(w.messenger, QString::fromLatin1(engine::channels::kSpeechToText), [&](const engine::MethodCall& call) -> QVariant {
            calls << call.method;
            if (call.method == QLatin1String("initialize")) return true;
            if (call.method != QLatin1String("listen")) return {};
            placeholderWhileListening = editorOf(*h.mode)->placeholderText();
            auto* mic = h.mode->findChild<sheet_parts::CtaButton*>(QStringLiteral("teachMic"));
            auto* fade = mic->findChild<CrossFadeCover*>();
            // Joins the label and the fade's duration into one text, for example "Listening… 180";
            // a pill without a fade would give 0.
            micLook = mic->label() + QStringLiteral(" ") + QString::number(fade ? fade->durationMs() : 0);
            if (ShadowUnderlay* glow = micGlow(*h.mode)) glowWhileListening = glow->shownShadows();
            redWhileListening = redAbovePill(*h.mode);
            if (!stopByPill) {
                // Ends the fade so that the pictures show the pill's final look. The duration and
                // the glow have been read by then.
                if (fade) fade->finish();
                recallModeShot(&h.window, QStringLiteral("mode_teach_listening_light"));
                theme_context::setDark(&h.window, true);
                recallModeShot(&h.window, QStringLiteral("mode_teach_listening_dark"));
                // Back to light, so that the later colour reading above the pill is taken in the
                // theme the test began with.
                theme_context::setDark(&h.window, false);
            }
            for (const QString& words : heard) {
                stream->send(QVariantMap{{"words", words}});
                // The field is read straight after each event, so send() has to reach the mode
                // before it returns. Each partial replaces the one before it: "reduce" and then "
                // reduce mortality " give "Beta blockers reduce mortality", with no doubled word
                // and no outer spaces.
                partials << editorOf(*h.mode)->toPlainText();
            }
            if (stopByPill) {
                // Stops while the "listen" call is still open, and reads the state at once:
                // listening() must turn false without waiting for that call to return.
                h.mode->toggleVoice();
                partials << (h.mode->listening() ? "listening" : "stopped");
            }
            stream->send(QVariantMap{{"status", "done"}});
            // The final result repeats the last partial, spaces included, and must not be added to
            // the field a second time.
            return heard.last();
        });
        QTest::keyClicks(editorOf(*h.mode), QStringLiteral("Beta blockers "));
        RecallModeWorld::click(h.mode->findChild<QWidget*>(QStringLiteral("teachMic")));
        // listening() is also false before dictation starts, so the recorded "listen" call is
        // needed to know that it has taken place.
        QVERIFY(RecallModeWorld::waitFor([&] { return !h.mode->listening() && calls.contains(QStringLiteral("listen")); }));
        QCOMPARE(partials, (QStringList{"Beta blockers reduce", "Beta blockers reduce mortality"}));
        QCOMPARE(placeholderWhileListening, QStringLiteral("Speak your explanation…"));
        QCOMPARE(micLook, QStringLiteral("Listening… 180"));
        QCOMPARE(h.mode->findChild<sheet_parts::CtaButton*>(QStringLiteral("teachMic"))->label(), QStringLiteral("Speak"));
        QCOMPARE(editorOf(*h.mode)->toPlainText(), QStringLiteral("Beta blockers reduce mortality"));
        // The cursor ends up after the dictated words, so further typing continues the sentence.
        QCOMPARE(editorOf(*h.mode)->textCursor().position(), editorOf(*h.mode)->toPlainText().size());
        QCOMPARE(calls.count(QStringLiteral("initialize")), 1);
        // A soft glow all round the pill in the danger colour while listening, none after.
        QCOMPARE(glowWhileListening.size(), 1);
        QCOMPARE(glowWhileListening[0].offset, QPointF(0, 0));
        QCOMPARE(glowWhileListening[0].color.rgb(), AppTokens::danger(h.mode).rgb());
        QVERIFY2(glowWhileListening[0].blur > 0 && glowWhileListening[0].color.alphaF() < 1, "a blurred, see-through glow");
        QVERIFY2(redWhileListening > 20, qPrintable(QString::number(redWhileListening)));
        QVERIFY(!micGlow(*h.mode));
        // Allows a small difference between red and green for the card's own tint, well below the
        // 20 that the glow has to exceed.
        QVERIFY2(std::abs(redAbovePill(*h.mode)) < 6, qPrintable(QString::number(redAbovePill(*h.mode))));

        // Only partials is emptied. calls keeps the first run's entries, so the later count of
        // "initialize" covers both dictations.
        partials.clear();
        heard = {QStringLiteral("in heart failure")};
        stopByPill = true;
        RecallModeWorld::click(h.mode->findChild<QWidget*>(QStringLiteral("teachMic")));
        QVERIFY(RecallModeWorld::waitFor([&] { return calls.contains(QStringLiteral("stop")); }));
        // The prefix now ends without a space, and one must be put between it and the new words.
        QCOMPARE(partials, (QStringList{"Beta blockers reduce mortality in heart failure", "stopped"}));
        QVERIFY(!micGlow(*h.mode));  // a stop by the pill takes the glow away too
        QCOMPARE(calls.count(QStringLiteral("initialize")), 1);  // set up once
        QVERIFY(!h.mode->listening());
        QCOMPARE(editorOf(*h.mode)->placeholderText(), QStringLiteral("Start with the most important fact…"));
    }

    // No recogniser: the student is told and types; asked again on the next tap. An error while
    // listening ends it with its message and keeps the words heard.
    void dictationFails() {
        RecallModeWorld w;
        TeachHost h(w);
        engine::EventStream* stream = w.messenger.eventStream(TeachMode::speechEventsChannel());
        int inits = 0;
        bool available = false;
        testing_support::setFakeHandler(w.messenger, QString::fromLatin1(engine::channels::kSpeechToText), [&](const engine::MethodCall& call) -> QVariant {
            // The comma counts the call and then returns the current value of available, so the
            // same handler refuses the first tap and accepts the second.
            if (call.method == QLatin1String("initialize")) return ++inits, available;
            if (call.method != QLatin1String("listen")) return {};
            stream->send(QVariantMap{{"words", "afterload"}});
            // Sent after a partial result, with "listen" still unanswered. The call then returns
            // no text, so the "afterload" checked at the end can only have come from that partial.
            stream->sendError(QStringLiteral("error_audio"), QStringLiteral("error_audio"));
            return QString();
        });
        RecallModeWorld::click(h.mode->findChild<QWidget*>(QStringLiteral("teachMic")));
        QVERIFY(RecallModeWorld::waitFor([&] { return !toasts(&h.window).isEmpty(); }));
        QCOMPARE(toasts(&h.window), QStringList{"Mic permission denied. Enable in Settings to dictate."});
        QVERIFY(!h.mode->listening());
        available = true;
        RecallModeWorld::click(h.mode->findChild<QWidget*>(QStringLiteral("teachMic")));
        // Uses contains() because the message from the first tap may still be on screen.
        QVERIFY(RecallModeWorld::waitFor([&] { return toasts(&h.window).contains(QStringLiteral("Mic: error_audio")); }));
        // A refused set-up is not remembered: each of the two taps asks again, whereas a
        // successful one is kept, as dictation() checks.
        QCOMPARE(inits, 2);
        QVERIFY(!h.mode->listening());
        // With nothing typed beforehand there is no prefix, so the words must stand without a
        // leading space.
        QCOMPARE(editorOf(*h.mode)->toPlainText(), QStringLiteral("afterload"));
    }
};

// The .moc include has to stay below the class: Q_OBJECT is used in a .cpp file, and the generated
// code needs the full class definition.
REGISTER_TEST(TeachModeTest);
#include "teach_mode_test.moc"
