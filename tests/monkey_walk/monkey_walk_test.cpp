#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <exception>
#include <memory>
#include <vector>

#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "tests/main_road/main_road_world.h"
#include "tests/monkey_walk/blank_probe.h"
#include "tests/monkey_walk/frame_watch.h"
#include "tests/monkey_walk/monkey_hand.h"
#include "tests/route_walk/route_walk_rows.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {

constexpr int kMonkeyStepMs = 15000;
// The longest a frame may take: longer, and a student sees a frozen window.
constexpr qint64 kFrameLimitMs = 2000;
// How long a row's page may take to come before the hand starts on whatever is on top.
constexpr int kOpenMs = 5000;

// The walk's size and seed, from the environment:
//   MONKEY_WALK_SIZE=full  every row for three seconds (the default, CI's size: every 50th row
//                          for a second and a half);
//   MONKEY_SEED=n          the seed (the default: 1, or the clock's for a full walk);
//   MONKEY_EVERY=n         every nth row only (a shorter walk at the full walk's pace);
//   MONKEY_ROWS=a,b        only these rows (to repeat a failure with its seed).
struct MonkeyWalkSize {
    bool full = false;
    int everyNth = 50;
    int rowMs = 1500;
    std::uint64_t seed = 1;
    QStringList only;

    static MonkeyWalkSize fromEnvironment() {
        MonkeyWalkSize size;
        size.full = qEnvironmentVariable("MONKEY_WALK_SIZE") == QLatin1String("full");
        if (size.full) {
            size.everyNth = 1;
            size.rowMs = 3000;
            size.seed = std::uint64_t(QDateTime::currentMSecsSinceEpoch());
        }
        bool ok = false;
        const qulonglong seed = qEnvironmentVariable("MONKEY_SEED").toULongLong(&ok);
        if (ok) size.seed = seed;
        if (const int every = qEnvironmentVariableIntValue("MONKEY_EVERY", &ok); ok && every > 0) size.everyNth = every;
        size.only = qEnvironmentVariable("MONKEY_ROWS").split(QLatin1Char(','), Qt::SkipEmptyParts);
        return size;
    }
};

const MonkeyWalkSize& walkSize() {
    static const MonkeyWalkSize size = MonkeyWalkSize::fromEnvironment();
    return size;
}

// A stable hash of a row's name (unlike qHash, the same in every process), so a row's actions
// repeat with the seed whichever rows ran before it.
std::uint64_t rowHash(const QString& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (const QChar c : name) h = (h ^ c.unicode()) * 1099511628211ull;
    return h;
}

// The faults the sandbox gives one row's requests in the second round, drawn by the seed.
QByteArray faultFor(std::uint64_t draw) {
    switch (draw % 3) {
    case 0: return R"({"path_prefix":"/api/","mode":"503","count":12})";
    case 1: return R"({"path_prefix":"/api/","mode":"reset","count":12})";
    default: return R"({"path_prefix":"/api/","mode":"slow_body","duration_ms":2500,"count":12})";
    }
}

}  // namespace

// The monkey walk: every row of the route table opened in the running program, as the route walk
// opens it, then a few seconds of random keys and clicks on whatever came, first against a sandbox
// that answers normally and then against one that fails its requests (503s, resets, slow bodies).
// A row fails when a frame takes longer than two seconds or the window is left blank, closed or
// without pages (the rows after it then run in the program started again); a crash or a
// sanitizer report ends the whole walk. Every failure names the seed that repeats it.
class MonkeyWalkTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;
    std::vector<QCoro::Task<QVariant>> pushed_;
    monkey_walk::FrameWatch watch_;

    Navigator* navigator() const { return qobject_cast<Navigator*>(world_->navigator()); }

    static QString repeatWith(const QString& row) {
        return QStringLiteral("(repeat: MONKEY_SEED=%1 MONKEY_ROWS=%2)").arg(walkSize().seed).arg(row);
    }

    void signIn() {
        QVERIFY(world_->enterTheDemoCode(kMonkeyStepMs));
        QWidget* last = world_->named(QStringLiteral("Code digit 4"));
        QVERIFY(last);
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(world_->top() == QLatin1String("home"), kMonkeyStepMs);
        answerTheFirstRunQuestions(3000);
    }

    // The home's first-run questions (the theme, what is new, the tour) come one after the
    // other, each a while after the one before: they are answered as a student who wants none
    // of them, until none has come for `quietMs`.
    void answerTheFirstRunQuestions(int quietMs) {
        QElapsedTimer quiet;
        quiet.start();
        QElapsedTimer limit;
        limit.start();
        while (quiet.elapsed() < quietMs && limit.elapsed() < 4 * quietMs) {
            for (const QString& answer : {QStringLiteral("Use Auto"), QStringLiteral("Skip"), QStringLiteral("Don't show again")})
                if (QWidget* w = world_->named(answer)) {
                    MainRoadWorld::click(w);
                    quiet.restart();
                    QTest::qWait(300);
                }
            QTest::qWait(50);
        }
    }

    // Back to the home page, as the route walk leaves a row: overlays dismissed, pages popped, a
    // stack the row replaced put back.
    void backHome() {
        for (int i = 0; i < 6; ++i) {
            Navigator* nav = navigator();
            if (!nav) break;
            while (Overlays::dismissTop(nav)) QTest::qWait(20);
            nav->popUntil([](const PageRoutePtr&) { return false; });
            QTest::qWait(30);
            if (navigator() && navigator()->depth() == 1 && Overlays::openCount(navigator()) == 0) break;
        }
        if (world_->top() != QLatin1String("home") && world_->top() != QLatin1String("dashboard") && navigator()) {
            pushed_.push_back(navigator()->pushNamedAndRemoveUntil(QStringLiteral("home"), Navigator::removeAll()));
            (void)QTest::qWaitFor([this] { return world_->top() == QLatin1String("home"); }, 3000);
        }
    }

    // The program's window is up with its pages. A row that replaced the whole window (a splash
    // on its way to the home) gives them back in a while.
    bool windowStands() {
        return QTest::qWaitFor([this] { return world_->window() && world_->window()->isVisible() && navigator(); }, kMonkeyStepMs);
    }
    // What the window lacks after a row: empty when it stands.
    QString windowGone() const {
        if (!world_->window() || !world_->window()->isVisible()) return QStringLiteral("the program ended (its window closed)");
        return navigator() ? QString() : QStringLiteral("the window was left with no pages");
    }

    // The program started again on the same home folder: still signed in it comes up on the
    // home, else it signs in as at the start.
    void reopenWindow() {
        qInfo().noquote() << "monkey walk: the program starts again for the rows after this one";
        world_->quitProgram();
        pushed_.clear();
        QVERIFY(world_->startProgram());
        const auto home = [this] { return world_->top() == QLatin1String("home") || world_->top() == QLatin1String("dashboard"); };
        QVERIFY(QTest::qWaitFor([&] { return home() || world_->named(QStringLiteral("Mobile number")); }, kMonkeyStepMs));
        if (!home()) signIn();
        QVERIFY(navigator());
    }

    // Where a key pressed now lands: the focused control of the window, else its top page.
    QWidget* keysOfTheWindow() const {
        QWidget* focus = QApplication::focusWidget();
        if (focus && world_->window()->isAncestorOf(focus)) return focus;
        return navigator() ? navigator()->topPage() : world_->window();
    }

    // What the window shows after the hand is done that a student would call a blank page.
    QString blankness() {
        return monkey_walk::BlankProbe(world_->window(), [this] { return navigator(); }).blankness();
    }

private slots:
    void initTestCase() {
        qInfo().noquote() << "monkey walk: seed" << walkSize().seed << (walkSize().full ? "(full)" : "(CI size)");
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        route_walk::setSandboxOrigin(world_->sandbox().baseUrl().toString(QUrl::StripTrailingSlash));
        QVERIFY(world_->startProgram());
        signIn();
        Navigator::setAnimationsEnabled(false);
        QVERIFY(navigator());
    }
    void cleanupTestCase() {
        watch_.stop();
        if (Navigator* nav = navigator()) nav->popUntil([](const PageRoutePtr&) { return false; });
        pushed_.clear();
        world_.reset();
    }
    void cleanup() {
        watch_.stop();
        (void)world_->sandboxDelete(QStringLiteral("/__sandbox/faults"));
        // A row that closed the window or left it without pages has failed on its own; the rows
        // after it start in a fresh window, as a student starting the program again.
        if (!windowStands()) reopenWindow();
        backHome();
        // A row whose hand signed out (a control the hand does not know) signs in again.
        if (world_->named(QStringLiteral("Mobile number"))) signIn();
    }

    // Escape, the hand's most frequent way out, never ends the program: pressed twice on the
    // home, it puts away what is open (a first-run question that came late) and leaves the home
    // and the window up.
    void escapeOnTheHomeLeavesTheProgramUp() {
        QVERIFY(navigator());
        QCOMPARE(navigator()->depth(), 1);
        const QString home = world_->top();
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(keysOfTheWindow(), Qt::Key_Escape);
            QTest::qWait(100);
        }
        QVERIFY(world_->window()->isVisible());
        QVERIFY(windowGone().isEmpty());
        QCOMPARE(world_->routes().value(0), home);
    }

    // A row that ends the program (here the desktop's back key twice on the home, which closes
    // the window) is told apart from a blank page, and the rows after it get a fresh window on
    // the home.
    void theRowsAfterAnEndedProgramRunInAFreshWindow() {
        const QPointer<QWidget> before = world_->window();
        // A first-run question put away by the Escapes before comes again, and the ones after
        // it follow: answered first, none takes a press meant for the home. One that still
        // comes late takes a press of its own (back puts it away), so the presses go on while
        // the window stands, a few at most; two on the home take the window with them.
        answerTheFirstRunQuestions(1500);
        for (int i = 0; i < 4 && windowGone().isEmpty(); ++i) {
            const QPointer<QWidget> keys = keysOfTheWindow();
            QTest::keyPress(keys, Qt::Key_Left, Qt::AltModifier);
            if (keys) QTest::keyRelease(keys, Qt::Key_Left, Qt::AltModifier);
            QTest::qWait(100);
        }
        QCOMPARE(windowGone(), QStringLiteral("the program ended (its window closed)"));
        reopenWindow();
        QVERIFY(world_->window() && world_->window()->isVisible());
        QVERIFY(windowGone().isEmpty());
        QVERIFY(world_->top() == QLatin1String("home") || world_->top() == QLatin1String("dashboard"));
        QVERIFY(before.isNull() || before != world_->window());
    }

    void walk_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("faults");
        QStringList rows;
        for (const route_walk::TableRow& row : route_walk::tableRows()) rows << row.name;
        for (const QString& name : Routes::rowNames())
            if (!rows.contains(name)) rows << name;
        const MonkeyWalkSize& size = walkSize();
        for (const bool faults : {false, true})
            for (int i = 0; i < rows.size(); ++i) {
                const QString& name = rows.at(i);
                if (!size.only.isEmpty() ? !size.only.contains(name) : int((i + size.seed) % size.everyNth) != 0) continue;
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(faults ? "faults" : "normal"), name))) << name << faults;
            }
    }
    void walk() {
        QFETCH(QString, route);
        QFETCH(bool, faults);
        if (const QString only = route_walk::openedFromTheirModules().value(route); !only.isEmpty()) QSKIP(qPrintable(only));
        const std::uint64_t seed = walkSize().seed ^ rowHash(route) ^ (faults ? 0x5bd1e995ull : 0);
        if (faults) QVERIFY(world_->sandboxPost(QStringLiteral("/__sandbox/faults"), faultFor(seed)));
        qInfo().noquote() << "monkey walk:" << (faults ? "faults," : "normal,") << route << repeatWith(route);

        watch_.restart();
        Navigator* nav = navigator();
        QVERIFY2(nav, qPrintable(QStringLiteral("the window has no pages to open the row on %1").arg(repeatWith(route))));
        const int depth = nav->depth();
        try {
            pushed_.push_back(nav->pushNamed(route, route_walk::goodArguments(route)));
        } catch (const std::exception& e) {
            QFAIL(qPrintable(QStringLiteral("the navigation failed: %1 %2").arg(QString::fromLocal8Bit(e.what()), repeatWith(route))));
        }
        (void)QTest::qWaitFor([&] { return !navigator() || navigator()->depth() > depth || Overlays::openCount(navigator()) > 0; }, kOpenMs);

        monkey_walk::MonkeyHand hand(world_->window(), seed);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < walkSize().rowMs && windowGone().isEmpty()) {
            hand.act();
            QTest::qWait(int(40 + seed % 7 * 10));
        }
        QTest::qWait(200);
        // A window that closed or lost its pages is the row's finding, whatever came before it.
        if (!windowStands())
            QFAIL(qPrintable(QStringLiteral("%1; the last actions: %2 %3")
                                 .arg(windowGone(), hand.lastActions().join(QLatin1String(" / ")), repeatWith(route))));
        const qint64 longest = watch_.longestGapMs();
        watch_.stop();
        const QString actions = hand.lastActions().join(QLatin1String(" / "));
        QVERIFY2(longest <= kFrameLimitMs, qPrintable(QStringLiteral("a frame took %1 ms; the last actions: %2 %3")
                                                          .arg(longest).arg(actions, repeatWith(route))));
        // A page the last key reloads (F5) may be between its old content and its new one: it is
        // given a second to show something before it counts as blank.
        (void)QTest::qWaitFor([&] { return blankness().isEmpty(); }, 1000);
        const QString blank = blankness();
        QVERIFY2(blank.isEmpty(), qPrintable(QStringLiteral("%1; the last actions: %2 %3").arg(blank, actions, repeatWith(route))));
        qInfo().noquote() << "monkey walk:" << hand.actionCount() << "keys and clicks, the longest frame" << longest << "ms";
        if (!watch_.closed().isEmpty()) qInfo().noquote() << "monkey walk: closed a" << watch_.closed() << "left open";
    }
};
REGISTER_TEST(MonkeyWalkTest);

#include "monkey_walk_test.moc"
