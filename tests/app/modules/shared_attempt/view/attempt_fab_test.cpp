/*
 * Sends synthetic mouse input to the previous/next button and the action tile on a shown page,
 * then compares the colours, tap counts and haptic ticks that result. A recorder installed as the
 * Haptics player collects ticks in ticks_, which the test functions share and which is emptied
 * before each run. The _data functions supply rows to the slot of the same name, so one body
 * covers several states. Expected colours are looked up through the button itself and so follow
 * the theme of its page.
 */
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/theme_context.h"
#include "app/modules/shared_attempt/view/attempt_fab_tile.h"
#include "app/widgets/attempt/attempt_prev_next_fab.h"
#include "app/widgets/kit_color.h"
#include "tests/support/test_registry.h"

// The floating previous/next button and the action tile: their look in each state, where the
// button sits, and that only an enabled control ticks and acts.
class AttemptFabTest : public QObject {
    Q_OBJECT
    QList<Haptics::Kind> ticks_;

private slots:
    // Qt Test calls this before each data row as well as each plain test, so a count of one tick
    // means one tick in that row.
    void init() {
        ticks_.clear();
        Haptics::setPlayer([this](Haptics::Kind k) { ticks_ << k; });
    }
    // Runs after a failed check too, so the recorder, which captures this, does not stay installed
    // once the row is over.
    void cleanup() { Haptics::setPlayer({}); }

    void looks_data() {
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("dark");
        QTest::newRow("previous, enabled") << true << true << false << false;
        QTest::newRow("previous, disabled") << true << false << false << false;
        QTest::newRow("next, enabled") << false << true << false << false;
        QTest::newRow("next, pressed") << false << true << true << false;
        QTest::newRow("next, disabled, dark") << false << false << false << true;
    }
    void looks() {
        QFETCH(bool, previous);
        QFETCH(bool, enabled);
        QFETCH(bool, pressed);
        QFETCH(bool, dark);
        QWidget page;
        // The theme is set on the page before the button is created as its child, so the button
        // starts out with the colours of that theme and has nothing to ease from.
        theme_context::setDark(&page, dark);
        page.resize(400, 300);
        int taps = 0;
        auto* fab = new AttemptPrevNextFab(previous, enabled, QString(), [&taps] { ++taps; }, &page);
        fab->setGeometry(fab->placeIn(page.size(), 0));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QColor accent = AppTokens::accent(fab);
        using Look = AttemptPrevNextFab::Look;
        Look want;
        // Disabled is decided first, so both directions share one muted look. Pressed changes only
        // the fill of the next button: accent at 0.16 in place of accentSoft.
        if (!enabled) want = {AppTokens::surface2(fab), AppTokens::muted(fab), AppTokens::border(fab), false};
        else if (previous) want = {AppTokens::surface(fab), AppTokens::ink(fab), kit_color::at(accent, 0.24), true};
        else want = {pressed ? kit_color::at(accent, 0.16) : AppTokens::accentSoft(fab), accent, accent, true};
        const QPoint centre = fab->buttonRect().center().toPoint();
        if (pressed) {
            // Press and release are sent apart so that the held state can be watched in between;
            // together they make the single tap counted below.
            QTest::mousePress(fab, Qt::LeftButton, {}, centre);
            // The colours ease there rather than jump.
            QVERIFY(fab->shownLook() != want);
            QTRY_COMPARE(fab->shownLook(), want);
            QTest::mouseRelease(fab, Qt::LeftButton, {}, centre);
            // The release eases back too, so the shown look has to catch up with the target before
            // the resting fill can be compared.
            QTRY_COMPARE(fab->shownLook(), fab->targetLook());
            QCOMPARE(fab->shownLook().fill, AppTokens::accentSoft(fab));
        } else {
            QCOMPARE(fab->shownLook(), want);
            QTest::mouseClick(fab, Qt::LeftButton, {}, centre);
        }
        // The click is also sent to a disabled button, so 0 here means the input was ignored, not
        // that none came.
        QCOMPARE(taps, enabled ? 1 : 0);
        QCOMPARE(ticks_.size(), enabled ? 1 : 0);
        if (enabled) QCOMPARE(ticks_.first(), Haptics::Kind::selection);
        QCOMPARE(fab->accessibleName(), previous ? QStringLiteral("Previous question") : QStringLiteral("Next question"));
    }

    // 16 from its side; lifted by the offset: 56 more puts the button's foot 72 above the edge.
    void placement_data() {
        QTest::addColumn<bool>("previous");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QRect>("button");
        QTest::newRow("previous") << true << 0 << QRect(16, 600 - 16 - 56, 56, 56);
        // x is 800 - 16 - 56 = 728 and y is 600 - 72 - 56 = 472. The previous row has no offset
        // and lands at 16, 528.
        QTest::newRow("next, lifted 56") << false << 56 << QRect(800 - 16 - 56, 600 - 72 - 56, 56, 56);
    }
    void placement() {
        QFETCH(bool, previous);
        QFETCH(int, offset);
        QFETCH(QRect, button);
        AttemptPrevNextFab fab(previous, true, QStringLiteral("Last question"), {});
        const QRect placed = fab.placeIn(QSize(800, 600), offset);
        // buttonRect is in the widget's own coordinates and placed is the widget's rectangle in
        // the page, so adding its top left gives the button's place in the page.
        QCOMPARE(fab.buttonRect().toRect().translated(placed.topLeft()), button);
        QCOMPARE(fab.accessibleName(), QStringLiteral("Last question"));
        QCOMPARE(fab.toolTip(), QStringLiteral("Last question"));
    }

    // A click in the shadow round the button is not on it.
    void onlyTheButtonTakesClicks() {
        QWidget page;
        int taps = 0;
        auto* fab = new AttemptPrevNextFab(false, true, QString(), [&taps] { ++taps; }, &page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::mouseClick(fab, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(taps, 0);
        QTest::mouseClick(fab, Qt::LeftButton, {}, fab->buttonRect().center().toPoint());
        QCOMPARE(taps, 1);
    }

    void tileTicksThenActs() {
        QWidget page;
        QList<QString> order;
        // The callback looks at ticks_ at the moment it runs: a tile that acted first would find
        // the list empty and record the other text.
        auto* tile = new AttemptFabTile(QStringLiteral("edit_note"), QStringLiteral("Annotate this question"), [&] {
            order << (ticks_.isEmpty() ? QStringLiteral("acted before the tick") : QStringLiteral("acted"));
        }, &page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(order, QList<QString>{QStringLiteral("acted")});
        QCOMPARE(ticks_, QList<Haptics::Kind>{Haptics::Kind::selection});
        QCOMPARE(tile->toolTip(), QStringLiteral("Annotate this question"));
    }
};

REGISTER_TEST(AttemptFabTest);
#include "attempt_fab_test.moc"
