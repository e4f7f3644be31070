/*
 * Tests the page shown between two sections on two levels: its texts as a pure function of
 * arguments, remaining seconds and pause state, and the real page opened over the exam screen in a
 * sandbox world. The page tests await or hold the task returned by show, then take the page from
 * the navigator and work it with keys, its pause toggle or a virtual clock. The task ends when the
 * page closes, and a flag set after the await makes that visible. Where a virtual clock is
 * installed it replaces the app's clock source, so it must be in place before the page opens and
 * be removed before it is destroyed.
 */
#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/modules/sectioned_exam/view/section_interstitial_screen.h"
#include "app/shell/navigator.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

using testing_support::SandboxScreenWorld;

// The macro specialises a Qt template, so it has to stand at global scope, outside the anonymous
// namespace below.
Q_DECLARE_METATYPE(SectionInterstitialArgs)

namespace {

// The figures cover the padding cases: 7 must show as "07", 0 as "00", and 120 in full. Zero
// seconds of auto-advance means a page without a countdown, and an absent next section selects the
// neutral texts.
SectionInterstitialArgs finished(int autoAdvance, std::optional<QString> next) {
    SectionInterstitialArgs a;
    a.answered = 7;
    a.totalQuestions = 25;
    a.skipped = 0;
    a.marked = 3;
    a.notVisited = 120;
    a.sectionName = QStringLiteral("Cardiology");
    a.timeOnSection = QStringLiteral("12:40");
    a.autoAdvanceSeconds = autoAdvance;
    a.nextSectionName = std::move(next);
    return a;
}

}  // namespace

// The pause between sections: its texts, the countdown that closes it (held while paused), the
// button that closes it at once, and how it looks light and dark.
class SectionInterstitialTest : public QObject {
    Q_OBJECT
private slots:
    // No world or page is needed here, because content() works from its arguments alone.
    void texts_data() {
        QTest::addColumn<int>("autoAdvance");
        QTest::addColumn<QString>("next");  // empty: none
        QTest::addColumn<int>("remaining");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("button");
        // Without a next name, subtitle, caption and button all avoid naming a section, although
        // the countdown still runs.
        QTest::newRow("counting, no next") << 5 << "" << 4 << false << "Take a breath. Pick the next section when ready."
                                           << "Continuing in 4s" << "Continue";
        QTest::newRow("timed out with a next") << 2 << "B" << 2 << false << "Take a breath. Section B will start automatically."
                                               << "Section B starts in 2s" << "Start Section B";
        // A pause replaces only the caption; subtitle and button stay as they are while counting.
        QTest::newRow("paused") << 5 << "" << 3 << true << "Take a breath. Pick the next section when ready."
                                << "Paused — tap \"Continue\" when ready" << "Continue";
    }
    void texts() {
        QFETCH(int, autoAdvance);
        QFETCH(QString, next);
        QFETCH(int, remaining);
        QFETCH(bool, paused);
        QFETCH(QString, subtitle);
        QFETCH(QString, caption);
        QFETCH(QString, button);
        const auto c = section_interstitial::content(finished(autoAdvance, next.isEmpty() ? std::nullopt : std::optional<QString>(next)),
                                                     remaining, paused);
        QCOMPARE(c.title, QStringLiteral("Section Cardiology complete"));
        QCOMPARE(c.subtitle, subtitle);
        QCOMPARE(c.caption, caption);
        QCOMPARE(c.continueLabel, button);
        QCOMPARE(c.answeredText, QStringLiteral("07/25"));
        QCOMPARE(c.skippedText, QStringLiteral("00"));
        QCOMPARE(c.untouchedText, QStringLiteral("120"));
        // The bar fills as time runs out: 4 of 5 s left gives 0.2, and 2 of 2 gives 0. The cast
        // matters, since 4 / 5 in integers would be 0 and the expected value 1.
        QCOMPARE(c.progress, 1.0 - double(remaining) / autoAdvance);
    }

    // On the app clock: five ticks close a five-second page; a pause holds the count.
    void countdownClosesThePage() {
        SandboxScreenWorld world(QStringLiteral("sectioned_exam"));
        QVERIFY(world.ready());
        world.useRoutes({});
        world.open(QStringLiteral("sectionExamScreen"));
        // Installed before show, so the page counts on this clock from its first second and moves
        // only when the test advances it.
        VirtualClock clock;
        Clock::setSource(&clock);
        bool closed = false;
        // The task is awaited inside a coroutine so that the test function can go on working the
        // page meanwhile. The flag is passed by reference, which holds here because the test waits
        // for the page to close before returning.
        auto run = [](QWidget* context, SectionInterstitialArgs args, bool& done) -> QCoro::Task<void> {
            auto shown = SectionInterstitialScreen::show(context, std::move(args));
            co_await std::move(shown);
            done = true;
        }(world.navigator().topPage(), finished(5, std::nullopt), closed);
        // Real time for the page to come up. The virtual clock stands still during it, so no
        // second of the countdown is lost.
        QTest::qWait(50);
        auto* page = qobject_cast<SectionInterstitialScreen*>(world.navigator().topPage());
        QVERIFY(page);
        // The count goes 5 - 2 = 3, stays at 3 through the four paused seconds, then 3 - 2 = 1,
        // and the last second closes the page. Nine seconds pass in all, but only five are
        // counted.
        clock.advance(2000);
        QCOMPARE(page->remaining(), 3);
        page->togglePause();
        clock.advance(4000);
        QCOMPARE(page->remaining(), 3);
        QCOMPARE(page->content().caption, QStringLiteral("Paused — tap \"Continue\" when ready"));
        QCOMPARE(page->pauseButton()->label(), QStringLiteral("Resume"));
        page->togglePause();
        clock.advance(2000);
        // The paused seconds are not caught up on resuming; otherwise the page would have closed
        // by now.
        QCOMPARE(page->remaining(), 1);
        QVERIFY(!closed);
        clock.advance(1000);
        // Closing goes through the event loop, so the flag is waited for and not read at once.
        QTRY_VERIFY(closed);
        // The clock is a local that is destroyed before the world, so it is detached while it
        // still exists.
        Clock::setSource(nullptr);
    }

    // Without a countdown only the button (or Enter) goes on.
    void buttonGoesOnAtOnce() {
        SandboxScreenWorld world(QStringLiteral("sectioned_exam"));
        QVERIFY(world.ready());
        world.useRoutes({});
        world.open(QStringLiteral("sectionExamScreen"));
        bool closed = false;
        auto run = [](QWidget* context, SectionInterstitialArgs args, bool& done) -> QCoro::Task<void> {
            auto shown = SectionInterstitialScreen::show(context, std::move(args));
            co_await std::move(shown);
            // Zero seconds means the page never closes by itself, so the close below can only come
            // from the key.
            done = true;
        }(world.navigator().topPage(), finished(0, QStringLiteral("Nephrology")), closed);
        QTest::qWait(50);
        auto* page = qobject_cast<SectionInterstitialScreen*>(world.navigator().topPage());
        QVERIFY(page);
        // With no countdown there is nothing to hold, and the page makes no pause button: the
        // pointer is null.
        QVERIFY(!page->pauseButton());
        QCOMPARE(page->continueButton()->accessibleName(), QStringLiteral("Start Section Nephrology"));
        // Escape must not leave the page. The wait after it gives a wrong close time to happen
        // before the flag is checked.
        QTest::keyClick(page, Qt::Key_Escape);
        QTest::qWait(50);
        QVERIFY(!closed);
        QTest::keyClick(page, Qt::Key_Return);
        QTRY_VERIFY(closed);
    }

    // Tab goes round the page's own buttons once it has slid in, the countdown's pause included;
    // the section page it covers is out of reach.
    void tabGoesRoundItsButtons() {
        SandboxScreenWorld world(QStringLiteral("sectioned_exam"));
        QVERIFY(world.ready());
        world.useRoutes({});
        world.open(QStringLiteral("sectionExamScreen"));
        // Taken before the new page opens, because topPage() returns the interstitial afterwards.
        // The QPointer turns null if the covered page is destroyed, which the loop below would
        // report.
        QPointer<QWidget> covered = world.navigator().topPage();
        // Two seconds of countdown would otherwise run out during the real waits and key presses
        // below, and the page would close in the middle of the round.
        VirtualClock clock;  // the countdown holds still
        Clock::setSource(&clock);
        // The screen closes when the world goes, after this function's locals: the flag the
        // waiting coroutine sets then is one it shares.
        const auto closed = std::make_shared<bool>(false);
        auto run = [](QWidget* context, SectionInterstitialArgs args, std::shared_ptr<bool> done) -> QCoro::Task<void> {
            auto shown = SectionInterstitialScreen::show(context, std::move(args));
            co_await std::move(shown);
            *done = true;
        }(world.navigator().topPage(), finished(2, QStringLiteral("Nephrology")), closed);
        QTest::qWait(50);
        auto* page = qobject_cast<SectionInterstitialScreen*>(world.navigator().topPage());
        QVERIFY(page);
        QTest::qWait(600);  // the slide in
        QSet<QWidget*> reached;
        // The page itself takes the focus first, so the round starts inside it and not on a
        // control of the page underneath.
        page->setFocus(Qt::OtherFocusReason);
        // Each stop is checked before the next Tab is sent from it. Twelve steps lead round more
        // than once, and the set keeps one entry per widget.
        for (int i = 0; i < 12; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY2(covered && !covered->isAncestorOf(focus) && focus != covered,
                     qPrintable(QStringLiteral("Tab reached a covered control: ") + QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') + focus->accessibleName()));
            reached.insert(focus);
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // The names serve only the failure message, to show which controls were reached when one
        // is missing.
        QStringList names;
        for (QWidget* w : reached) names << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->accessibleName();
        QVERIFY2(reached.contains(page->pauseButton()), qPrintable(names.join(QLatin1String(", ")) + QStringLiteral(" | pause policy %1 enabled %2 visible %3").arg(int(page->pauseButton()->focusPolicy())).arg(page->pauseButton()->isEnabled()).arg(page->pauseButton()->isVisible())));
        QVERIFY(reached.contains(page->continueButton()));
        // The round itself must not have pressed a button or let the page close.
        QVERIFY(!*closed);
        Clock::setSource(nullptr);
    }

    // The content rises 16 px into its place as it fades in; the main button is the deep blue
    // with its white label in both themes. The answered tile's count is bold and its total
    // follows in the muted caption style beside it, while the tiles without a total show one
    // figure.
    void contentRisesIntoPlace_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void contentRisesIntoPlace() {
        QFETCH(bool, dark);
        SandboxScreenWorld world(QStringLiteral("sectioned_exam"), dark);
        QVERIFY(world.ready());
        world.useRoutes({});
        world.open(QStringLiteral("sectionExamScreen"));
        // The task is only held and not awaited, since this test never closes the page.
        auto run = SectionInterstitialScreen::show(world.navigator().topPage(), finished(5, QStringLiteral("Nephrology")));
        // The page is read straight after show, without a wait, to catch the content while it is
        // still near the start of its rise.
        auto* page = qobject_cast<SectionInterstitialScreen*>(world.navigator().topPage());
        QVERIFY(page);
        QWidget* content = page->findChild<QWidget*>(QStringLiteral("interstitialContent"));
        QVERIFY(content);
        // Pending layout events run first, so that y() is the laid-out position with the offset in
        // it.
        QApplication::processEvents();
        const int startOffset = page->entryOffset(), startY = content->y();
        // More than half of the rise must still be ahead, otherwise the animation was missed and
        // the comparison below would prove little.
        QVERIFY2(startOffset > SectionInterstitialScreen::kEntryRise / 2, qPrintable(QString::number(startOffset)));
        QTRY_COMPARE(page->entryOffset(), 0);
        QApplication::processEvents();
        // The offset is added below the resting place, so the resting place is the start less the
        // offset: a start at y 115 with offset 15 must end at 100. One pixel is allowed for
        // rounding.
        QVERIFY2(qAbs(content->y() - (startY - startOffset)) <= 1,
                 qPrintable(QStringLiteral("%1 -> %2 (offset %3)").arg(startY).arg(content->y()).arg(startOffset)));
        QCOMPARE(page->continueButton()->fillColour(), QColor(0xFF0048D0));

        QStringList counts;
        // The labels come in tile order: answered, skipped, marked, not visited.
        for (auto* t : content->findChildren<KitText*>(QStringLiteral("interstitialCount"))) {
            counts << t->text();
            QVERIFY(t->textStyle().font.weight() >= QFont::Bold);
        }
        QCOMPARE(counts, (QStringList{"07", "00", "03", "120"}));
        // The figure that content() gives as "07/25" is split on the page into two labels, "07"
        // and "/25", so that each can have its own style.
        const auto totals = content->findChildren<KitText*>(QStringLiteral("interstitialCountTotal"));
        QCOMPARE(totals.size(), 1);
        KitText* total = totals.first();
        QCOMPARE(total->text(), QStringLiteral("/25"));
        // The expected colour and size are looked up for the label itself, so the same check
        // serves the light and the dark row.
        QCOMPARE(total->textStyle().color, AppTokens::muted(total));
        QCOMPARE(total->textStyle().font.pixelSize(), AppTokens::caption(total).font.pixelSize());
        QVERIFY(total->textStyle().font.weight() < QFont::Bold);
        KitText* answered = content->findChildren<KitText*>(QStringLiteral("interstitialCount")).first();
        // geometry() is relative to the parent, so the two positions below can be compared only
        // because both labels share one.
        QCOMPARE(total->parentWidget(), answered->parentWidget());
        QVERIFY(total->isVisible());
        QVERIFY(total->geometry().left() >= answered->geometry().right());  // beside the count, after it
        // The two labels differ in font size but must end at the same height, give or take a
        // pixel.
        QVERIFY(qAbs(total->geometry().bottom() - answered->geometry().bottom()) <= 1);
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        SandboxScreenWorld world(QStringLiteral("sectioned_exam"), dark);
        QVERIFY(world.ready());
        world.useRoutes({});
        world.open(QStringLiteral("sectionExamScreen"));
        // The page runs on the real clock here, and its five seconds are longer than the wait
        // below, so it is still open when the picture is taken.
        auto run = SectionInterstitialScreen::show(world.navigator().topPage(), finished(5, QStringLiteral("Nephrology")));
        QTest::qWait(700);  // past the fade-in
        // Each theme has its own name, so the second row does not replace the first one's picture.
        QVERIFY(world.shot(dark ? QStringLiteral("interstitial_dark") : QStringLiteral("interstitial_light")));
    }
};

REGISTER_TEST(SectionInterstitialTest);
#include "section_interstitial_test.moc"
