/*
 * Drives the landing page with key presses on a virtual clock, so the test sets the time between
 * two Back presses without real waiting. init() puts the clock in place before it builds the
 * window world, so the page is timed by it from the start. Results are read from the page stack,
 * the visible labels, a counted exit action and the layout after a resize.
 */
#include <QLabel>
#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/modules/auth/view/splash_screen.h"
#include "app/shell/navigator.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/auth/view/auth_views_world.h"
#include "tests/support/test_registry.h"

using auth_views_testing::AuthViewsWorld;

// The marketing landing: "Get started" opens the e-mail sign-in; Back asks twice before the
// app closes, and only within 2 seconds.
class SplashLandingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AuthViewsWorld> world_;
    std::unique_ptr<VirtualClock> clock_;

    SplashScreen* landing() { return qobject_cast<SplashScreen*>(world_->navigator()->topPage()); }
    // Only a visible label counts, so a hidden one with the same text is passed over.
    bool snackShown() const {
        for (const QLabel* l : world_->window()->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == QLatin1String("Press back again to exit")) return true;
        return false;
    }

private slots:
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        Clock::setSource(clock_.get());
        world_ = std::make_unique<AuthViewsWorld>();
    }
    // The world goes first, while its clock still exists. Left to the destructor, clock_ would be
    // destroyed before world_, as it is declared last.
    void cleanup() {
        world_.reset();
        Clock::setSource(nullptr);
        clock_.reset();
    }

    void getStartedOpensEmailSignIn() {
        world_->open(QStringLiteral("splash"));
        SplashScreen* s = landing();
        QVERIFY(s);
        QVERIFY(s->landscape());
        QVERIFY(s->picturesLoaded());
        QTRY_VERIFY(s->startButton()->hasFocus());
        world_->shot(QStringLiteral("splash_landing_light"));
        QTest::keyClick(s->startButton(), Qt::Key_Return);
        QTRY_COMPARE(world_->stack(), (QStringList{"splash", "loginwithpass"}));
    }

    // The desktop's back keys ask to leave: a second within 2 s closes the program. Escape has
    // nothing to put away on the landing and leaves it as it is, however often it is pressed.
    void back_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("exits");
        // The limit is exclusive: a gap of 1500 ms exits, while 2000 ms is already too late.
        QTest::newRow("Alt+Left, second press within 2 s") << int(Qt::Key_Left) << 1500 << true;
        QTest::newRow("Alt+Left, presses 2 s apart") << int(Qt::Key_Left) << 2000 << false;
        QTest::newRow("Back key, second press within 2 s") << int(Qt::Key_Back) << 1500 << true;
        QTest::newRow("Escape, second press within 2 s") << int(Qt::Key_Escape) << 1500 << false;
    }
    void back() {
        QFETCH(int, key);
        QFETCH(int, gapMs);
        QFETCH(bool, exits);
        world_->open(QStringLiteral("splash"));
        SplashScreen* s = landing();
        int exitsSeen = 0;
        // Replaces the real exit with a counter, so the test program keeps running.
        s->setExitAction([&exitsSeen] { ++exitsSeen; });
        QTRY_VERIFY(s->startButton()->hasFocus());
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Left ? Qt::AltModifier : Qt::NoModifier;
        const bool asks = key != Qt::Key_Escape;
        QTest::keyClick(s->startButton(), Qt::Key(key), modifiers);
        QCOMPARE(world_->top(), QStringLiteral("splash"));  // the first press never leaves
        // These waits run in real time and do not advance clock_, so they take nothing from the 2
        // seconds. For Escape the snack has to stay away for the whole 300 ms.
        if (asks) QTRY_VERIFY(snackShown());
        else QVERIFY(!QTest::qWaitFor([&] { return snackShown(); }, 300));
        QCOMPARE(exitsSeen, 0);
        clock_->advance(gapMs);
        QTest::keyClick(s->startButton(), Qt::Key(key), modifiers);
        QCOMPARE(exitsSeen, exits ? 1 : 0);
        // The count is 1 in both Back cases: after 1500 ms the second press exits without adding
        // to it, and after 2000 ms it counts as a first press again.
        QCOMPARE(s->backPresses(), asks ? 1 : 0);
        QCOMPARE(world_->top(), QStringLiteral("splash"));
    }

    void portraitAndDark() {
        world_.reset();
        world_ = std::make_unique<AuthViewsWorld>(true);
        world_->open(QStringLiteral("splash"));
        world_->shot(QStringLiteral("splash_landing_dark"));
        // Taller than wide switches to portrait and shows the second picture; the wide size below
        // must undo both.
        world_->window()->resize(480, 860);
        AuthViewsWorld::settle();
        QVERIFY(!landing()->landscape());
        QVERIFY(landing()->secondPictureShown());
        world_->shot(QStringLiteral("splash_landing_portrait_dark"));
        world_->window()->resize(1280, 720);
        AuthViewsWorld::settle();
        QVERIFY(landing()->landscape());
        QVERIFY(!landing()->secondPictureShown());
    }
};

REGISTER_TEST(SplashLandingTest);
#include "splash_landing_test.moc"
