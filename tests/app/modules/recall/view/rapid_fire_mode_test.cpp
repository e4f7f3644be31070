/*
 * Plays RapidFireMode against a VirtualClock, so whole countdowns pass at once and each second can
 * be checked. The clock is installed as the global source before the mode is made, and taken out
 * again only after the inner block has destroyed the mode. An answer is submitted by Enter, by the
 * button, by a direct call or by the time running out, and a separate step to the next card then
 * reports the rating. The tests follow that path and also watch the drawn colours, the haptics,
 * the keyboard focus, and the pause while something covers the card.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include <QLineEdit>
#include "app/modules/recall/view/rapid_fire_mode.h"
#include "app/core/task_starter.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tappable.h"
#include "app/widgets/tour_host.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/temp_storage.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/support/test_registry.h"

namespace {

// The texts of the KitText children with this object name; the list is empty when the verdict has
// not been shown, so comparing with a one-line list also proves that it is there.
QStringList rapidTexts(const QWidget* w, const char* name) {
    QStringList out;
    for (const KitText* t : w->findChildren<KitText*>(QLatin1String(name))) out << t->text();
    return out;
}

}  // namespace

// The rapid-fire countdown: its header on each side of the 3-second turn, a timed-out answer
// missed even when it matched, and the verdict's lines.
class RapidFireModeTest : public QObject {
    Q_OBJECT
private slots:
    void countdownAndVerdict_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("waitOut");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        // A right answer needs no "You:" line; the detail shows only the expected one.
        QTest::newRow("right in time") << "V4R" << false << "Correct" << "Answer: V4R";
        // The time-out outweighs the match: the same text that was correct above is missed here,
        // and both lines read alike.
        QTest::newRow("right but timed out") << "V4R" << true << "Missed" << "You: V4R\nAnswer: V4R";
        // A dash takes the place of an answer that was not given.
        QTest::newRow("nothing typed") << "" << true << "Missed" << "You: —\nAnswer: V4R";
        QTest::newRow("wrong") << "V1" << false << "Missed" << "You: V1\nAnswer: V4R";
    }
    void countdownAndVerdict() {
        QFETCH(QString, typed);
        QFETCH(bool, waitOut);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        testing_support::TempStorage dirs;
        VirtualClock clock;
        // The source is a plain pointer to a local object, so it is set back to null before this
        // function ends.
        Clock::setSource(&clock);
        VozazaItem item;
        item.id = QStringLiteral("i1");
        item.prompt = QStringLiteral("Which lead shows right ventricular infarction?");
        item.answer = QStringLiteral("V4R");
        QList<VozazaRating> rated;
        {
            // The callback finishes without waiting for anything. It writes to `rated` by
            // reference, so that list is declared outside the block that ends the mode.
            RapidFireMode mode(item, [&](VozazaItem, VozazaRating r, qint64, bool) -> QCoro::Task<void> {
                rated << r;
                co_return;
            }, 5);
            mode.show();
            QCOMPARE(mode.headerText(), QStringLiteral("Rapid Fire · 5s"));
            clock.advance(1000);
            // The count and its bolt are drawn in the accent down to 4 s, in the danger colour from 3 s.
            const auto drawnTone = [&mode] {
                const QColor count = mode.findChild<KitText*>(QStringLiteral("rapidFireTimer"))->textStyle().color;
                const QColor bolt = mode.findChild<KitText*>(QStringLiteral("rapidFireTimer"))->parentWidget()->findChild<KitIconView*>()->color();
                // Returns an invalid colour when count and bolt differ, so one comparison checks
                // the tone and that both share it.
                return count == bolt ? count : QColor();
            };
            QCOMPARE(mode.headerText(), QStringLiteral("Rapid Fire · 4s"));
            QVERIFY(!mode.urgent());
            QCOMPARE(drawnTone(), AppTokens::accent(&mode));
            clock.advance(1000);
            QCOMPARE(mode.headerText(), QStringLiteral("Rapid Fire · 3s"));
            QVERIFY(mode.urgent());
            QCOMPARE(drawnTone(), AppTokens::danger(&mode));
            if (!typed.isEmpty()) QTest::keyClicks(mode.findChild<QLineEdit*>(), typed);
            // Two of the five seconds are gone, so these 3000 ms bring the count exactly to 0 and
            // the mode submits by itself. In the other rows submit() is called with 3 s left.
            if (waitOut) clock.advance(3000);
            else mode.submit();
            QVERIFY(mode.submitted());
            QCOMPARE(rapidTexts(&mode, "recallVerdictTitle"), QStringList{title});
            QCOMPARE(rapidTexts(&mode, "recallVerdictDetail"), QStringList{detail});
            // Submitting only shows the verdict; the rating is sent by moving on.
            mode.next();
            QTRY_COMPARE(rated.size(), 1);
            QCOMPARE(rated.first(), title == QLatin1String("Correct") ? VozazaRating::good : VozazaRating::again);
        }
        Clock::setSource(nullptr);
    }

    // The time on the card counts from its first showing, not from when the session made it:
    // a card made and left waiting reports only the seconds the student had it in view.
    void timeOnCardStartsWhenShown() {
        testing_support::TempStorage dirs;
        VirtualClock clock;
        Clock::setSource(&clock);
        VozazaItem item;
        item.id = QStringLiteral("i1");
        item.prompt = QStringLiteral("Which lead shows right ventricular infarction?");
        item.answer = QStringLiteral("V4R");
        QList<qint64> times;
        {
            RapidFireMode mode(item, [&](VozazaItem, VozazaRating, qint64 ms, bool) -> QCoro::Task<void> {
                times << ms;
                co_return;
            }, 10);
            // If these 7 s counted, the header after the next 2 s would read 1s instead of 8s, and
            // the time reported would be 9000.
            clock.advance(7000);
            mode.show();
            clock.advance(2000);
            QCOMPARE(mode.headerText(), QStringLiteral("Rapid Fire · 8s"));
            // The second showing follows after the 2 s have passed. Were the start taken again
            // there, the report would be 0 instead of 2000.
            mode.hide();
            mode.show();  // shown again: the first showing still counts
            QTest::keyClicks(mode.findChild<QLineEdit*>(), QStringLiteral("V4R"));
            mode.submit();
            mode.next();
            QTRY_COMPARE(times.size(), 1);
            QCOMPARE(times.first(), qint64(2000));
        }
        Clock::setSource(nullptr);
    }

    // Ten seconds with no input count down to 0 one second at a time and submit as a time-out;
    // typing and Enter submit at once and stop the count where it stood; either way one light
    // impact reaches the platform even with the haptics setting off, and "Next" rates only once.
    void countdownStopsAndRatesOnce_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("waitS");
        QTest::addColumn<int>("stopsAt");
        QTest::addColumn<bool>("correct");
        QTest::newRow("time runs out") << "" << 10 << 0 << false;
        // A full match that was never submitted by hand still counts as wrong when the count
        // reaches 0.
        QTest::newRow("typed, then timed out") << "V4R" << 10 << 0 << false;
        // 10 - 4 leaves 6 s. The lower-case "v4r" is accepted for "V4R".
        QTest::newRow("Enter at 6 s left") << "v4r" << 4 << 6 << true;
        // One second before the end Enter still beats the time-out, and the count stays at 1.
        QTest::newRow("Enter at 1 s left, wrong") << "V1" << 9 << 1 << false;
    }
    void countdownStopsAndRatesOnce() {
        QFETCH(QString, typed);
        QFETCH(int, waitS);
        QFETCH(int, stopsAt);
        QFETCH(bool, correct);
        testing_support::TempStorage dirs;
        VirtualClock clock;
        Clock::setSource(&clock);
        QList<Haptics::Kind> buzzes;
        // The player takes the place of the real device and records each impact.
        Haptics::setPlayer([&](Haptics::Kind k) { buzzes << k; });
        // Turned off on purpose: the impact recorded below has to come through in spite of the
        // setting.
        Haptics::setEnabled(false);
        VozazaItem item;
        item.id = QStringLiteral("i1");
        item.prompt = QStringLiteral("Which lead shows right ventricular infarction?");
        item.answer = QStringLiteral("V4R");
        item.topic = QStringLiteral("ECG");
        QList<QPair<VozazaRating, bool>> rated;
        {
            RapidFireMode mode(item, [&](VozazaItem, VozazaRating r, qint64, bool ok) -> QCoro::Task<void> {
                rated.append({r, ok});
                co_return;
            }, 10);
            mode.resize(600, 520);
            mode.show();
            QCOMPARE(rapidTexts(&mode, "rapidFireTopic"), QStringList{"ECG"});
            auto* field = mode.findChild<QLineEdit*>(QStringLiteral("rapidFireAnswer"));
            QCOMPARE(field->placeholderText(), QStringLiteral("Type the answer"));
            if (!typed.isEmpty()) QTest::keyClicks(field, typed);
            // One second per step, so a skipped or doubled tick shows at once. Step s leaves 10 -
            // s seconds, and the urgent look begins at s = 7, with 3 left.
            for (int s = 1; s <= waitS; ++s) {
                clock.advance(1000);
                QCOMPARE(mode.headerText(), QStringLiteral("Rapid Fire · %1s").arg(10 - s));
                QCOMPARE(mode.urgent(), 10 - s <= 3);
            }
            // After the loop only the rows that ran down to 0 have submitted themselves; the
            // others still need Enter.
            QCOMPARE(mode.submitted(), stopsAt == 0);
            if (stopsAt > 0) QTest::keyClick(field, Qt::Key_Return);
            QVERIFY(mode.submitted());
            QVERIFY(!field->isEnabled());
            QCOMPARE(mode.correct(), correct);
            // Five more seconds must change nothing: a countdown still running would lower
            // `remaining` or submit, and buzz, a second time.
            clock.advance(5000);
            QCOMPARE(mode.remaining(), stopsAt);
            QCOMPARE(buzzes, QList<Haptics::Kind>{Haptics::Kind::light});
        if (stopsAt == 0 && !typed.isEmpty()) recallModeShot(&mode, QStringLiteral("mode_rapid_fire_missed"));
            auto* next = mode.findChild<QWidget*>(QStringLiteral("rapidFireButton"));
            QCOMPARE(next->accessibleName(), QStringLiteral("Next"));
            QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
            // The second click comes before the first one's rating has been waited for, as in a
            // quick double click; it must not produce another rating.
            QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
            QTRY_COMPARE(rated.size(), 1);
            QCoreApplication::processEvents();
            QCOMPARE(rated.size(), 1);
            QCOMPARE(rated.first().first, correct ? VozazaRating::good : VozazaRating::again);
            QCOMPARE(rated.first().second, correct);
        }
        // Setting and player are shared by the whole program, so they are put back for the tests
        // that run after this one.
        Haptics::setEnabled(true);
        Haptics::setPlayer({});
        Clock::setSource(nullptr);
    }

    // The time runs out while the student is still typing: the rest of that answer, blanks and
    // Enter included, presses nothing (so none of it reaches the next card), and "Next" takes
    // the keyboard once the keys have been quiet for a moment. Submitted by Enter, "Next" has it
    // at once. Reached by keys, "Next" shows its focus ring; after a click on "Submit" it does not.
    // The countdown stands still while something stands over the card (the session's tour
    // question, any dialog or sheet, a guided tour) and carries on from where it stood once the
    // student is back on it: no card is missed while the program asks its own question.
    void countdownStandsStillUnderAQuestion_data() {
        // Each row names a way of covering the card, since each opens and closes through a
        // different call.
        QTest::addColumn<QString>("cover");
        QTest::newRow("the tour question") << QStringLiteral("tour question");
        QTest::newRow("a dialog") << QStringLiteral("dialog");
        QTest::newRow("a sheet") << QStringLiteral("sheet");
        QTest::newRow("a guided tour") << QStringLiteral("tour");
    }
    void countdownStandsStillUnderAQuestion() {
        QFETCH(QString, cover);
        testing_support::TempStorage dirs;
        VirtualClock clock;
        Clock::setSource(&clock);
        VozazaItem item;
        item.id = QStringLiteral("i1");
        item.prompt = QStringLiteral("Which lead shows right ventricular infarction?");
        item.answer = QStringLiteral("V4R");
        int rated = 0;
        {
            QWidget window;
            testing_support::ShellKitScope shell(&window);
            window.resize(640, 560);
            auto* mode = new RapidFireMode(item, [&](VozazaItem, VozazaRating, qint64, bool) -> QCoro::Task<void> {
                ++rated;
                co_return;
            }, 10, &window);
            mode->resize(window.size());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // 8 s are left before the card is covered, a value that can be told from both a fresh
            // count and a finished one.
            clock.advance(2000);
            QCOMPARE(mode->remaining(), 8);

            // Used as content by the dialog and sheet rows only; the other two delete it unused
            // further down.
            auto* over = new QLabel(QStringLiteral("Over the card"));
            if (cover == QLatin1String("tour question")) {
                // The mode goes in as a parameter, not as a capture. Parameters are copied into
                // the coroutine's frame, while captures live in the lambda object, which is gone
                // once this statement ends, though the coroutine may still be waiting.
                startTask(QStringLiteral("tour question over the card"),
                          [](QWidget* c) -> QCoro::Task<void> {
                              auto asked = promptForTutorial(c, QStringLiteral("How Vozaza works?"), QStringLiteral("20 seconds."));
                              co_await std::move(asked);
                          }(mode));
            } else if (cover == QLatin1String("dialog")) {
                kit_host::openDialog(mode, over);
            } else if (cover == QLatin1String("sheet")) {
                startTask(QStringLiteral("sheet over the card"), [](QWidget* c, QWidget* content) -> QCoro::Task<void> {
                    auto shown = kit_host::showSheet(c, content);
                    co_await std::move(shown);
                }(mode, over));
            } else {
                TourHost::of(mode)->registerTarget(QStringLiteral("card"), mode, QStringLiteral("Recall card"), QStringLiteral("The card."));
                TourHost::of(mode)->start({QStringLiteral("card")});
            }
            if (cover != QLatin1String("dialog") && cover != QLatin1String("sheet")) delete over;
            // The question and the sheet are opened by tasks, so the cover may come up later. The
            // tour is asked about separately from the overlay count. Moving the clock before the
            // cover is up would let the countdown run.
            QTRY_VERIFY(Overlays::openCount(mode) > 0 || TourHost::runningIn(mode));
            // Longer than the whole countdown: nothing is counted, nothing submitted.
            clock.advance(15000);
            QCOMPARE(mode->remaining(), 8);
            QCOMPARE(mode->headerText(), QStringLiteral("Rapid Fire · 8s"));
            QVERIFY(!mode->submitted());

            // Each cover is ended in its own way: the tour is skipped, the question is answered
            // with no, and the dialog or sheet is closed through its content.
            if (cover == QLatin1String("tour")) TourHost::of(mode)->skip();
            else if (auto* prompt = window.findChild<TutorialPromptDialog*>()) prompt->choose(TutorialPromptChoice::no);
            else kit_host::close(over);
            QTRY_VERIFY(Overlays::openCount(mode) == 0 && !TourHost::runningIn(mode));
            // The count goes on from 8 to 7. Time spent under the cover is not made up for
            // afterwards.
            clock.advance(1000);
            QCOMPARE(mode->remaining(), 7);
            // The remaining 7 s end the card as usual, so the pause did not leave the countdown
            // stopped.
            clock.advance(7000);
            QVERIFY(mode->submitted());
            QCOMPARE(mode->remaining(), 0);
        }
        // The time-out submits but does not rate, as nobody pressed "Next".
        QCOMPARE(rated, 0);
        Clock::setSource(nullptr);
    }

    void typingOnPastTheTimeOut_data() {
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("time ran out mid-word") << true << false;
        QTest::newRow("Enter submitted") << false << false;
        QTest::newRow("Submit clicked") << false << true;
    }
    void typingOnPastTheTimeOut() {
        QFETCH(bool, timedOut);
        QFETCH(bool, clicked);
        testing_support::TempStorage dirs;
        VirtualClock clock;
        Clock::setSource(&clock);
        VozazaItem item;
        item.id = QStringLiteral("i1");
        item.prompt = QStringLiteral("Which marker rises first after an infarct?");
        item.answer = QStringLiteral("troponin");
        int rated = 0;
        {
            RapidFireMode mode(item, [&](VozazaItem, VozazaRating, qint64, bool) -> QCoro::Task<void> {
                ++rated;
                co_return;
            }, 5);
            mode.resize(600, 520);
            mode.show();
            // The application reports a focus widget only for an active window, so the checks
            // below need this one to be active.
            mode.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&mode));
            auto* field = mode.findChild<QLineEdit*>(QStringLiteral("rapidFireAnswer"));
            QTRY_COMPARE(QApplication::focusWidget(), field);
            // Only part of "troponin", so the student is in the middle of the word when the time
            // runs out. The keys go to the focused widget, not to a fixed one, which is what lets
            // a stolen focus show up.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("tro"));
            auto* next = mode.findChild<QWidget*>(QStringLiteral("rapidFireButton"));
            if (timedOut) clock.advance(5000);
            else if (clicked) QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
            else QTest::keyClick(field, Qt::Key_Return);
            QVERIFY(mode.submitted());
            if (!timedOut) {
                QCOMPARE(QApplication::focusWidget(), next);
                QCOMPARE(Tappable::focusRingShown(next), !clicked);
                // Enter held down repeats: the repeats do not press "Next".
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(next, &repeat);
                QCoreApplication::processEvents();
                QCOMPARE(rated, 0);
            } else {
                // The student types on, a blank and Enter among the keys.
                for (const QString& rest : {QStringLiteral("po nin"), QStringLiteral(" mi")}) {
                    // Sent to whatever has the focus now: had "Next" taken it at the time-out, the
                    // blank or the Enter would press it and raise `rated`.
                    QTest::keyClicks(QApplication::focusWidget(), rest);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    // Each round stops 100 ms short of the quiet time. The second round starts the
                    // wait over, so "Next" still has no focus after both, although the rounds
                    // together last longer than one such pause would need.
                    clock.advance(RapidFireMode::kQuietMs - 100);
                }
                QCoreApplication::processEvents();
                QCOMPARE(rated, 0);
                QVERIFY(QApplication::focusWidget() != next);
                // The last key is now kQuietMs + 100 back, so the quiet time has passed and the
                // focus moves.
                clock.advance(200);
                QCOMPARE(QApplication::focusWidget(), next);
                QVERIFY2(Tappable::focusRingShown(next), "Next took the keys without its ring");
            }
            // The positive half of the test: with the focus on "Next", one fresh Space press rates
            // the card.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTRY_COMPARE(rated, 1);
        }
        Clock::setSource(nullptr);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
REGISTER_TEST(RapidFireModeTest);
#include "rapid_fire_mode_test.moc"
