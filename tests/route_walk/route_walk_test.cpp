#include <algorithm>
#include <array>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <exception>
#include <vector>

#include "app/core/route_types.h"
#include "app/helpers/screen_registry.h"
#include "app/shell/empty_page.h"
#include "app/shell/navigator.h"
#include "app/shell/overlay_layer.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "tests/main_road/main_road_world.h"
#include "tests/support/build_paths.h"
#include "tests/route_walk/route_walk_page.h"
#include "tests/route_walk/route_walk_rows.h"
#include "tests/route_walk/route_walk_start.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"
#include "tests/support/still_window.h"

using main_road::MainRoadWorld;
using route_walk::Shape;

namespace {
constexpr int kRouteWalkStepMs = 15000;
// How long a page may take to finish its first loads from the sandbox and show its title. The
// wait ends as soon as it has; the margin is for a two-core machine running the other entries
// beside this one.
constexpr int kSettleMs = 20000;
// A page is watched once it has settled until its replies have come and no warning has followed
// for this long: the warnings its last replies bring.
constexpr int kQuietMs = 30;
// How long a row's page is watched at most once it came, for one that keeps loading.
constexpr int kWatchCapMs = 3000;
// The longest a page takes to hand its keys on after its content changed: its next look (500 ms)
// and the turns of a busy event loop.
constexpr int kKeysLandMs = 1500;
// How long a back request may take to leave the page or open its leave dialog.
constexpr int kLeaveMs = 3000;

// Every line logged since the row began, warnings and worse.
QStringList& captured() {
    static QStringList lines;
    return lines;
}
QtMessageHandler& previousHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}
void captureWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) captured().append(message);
    if (previousHandler()) previousHandler()(type, context, message);
}
qsizetype linesLogged() { return captured().size(); }
bool loggedTheReason(const QString& route) {
    for (const QString& line : captured())
        if (line.contains(QLatin1String("[routes]")) && line.contains(route)) return true;
    return false;
}

QString shapeName(Shape shape) {
    switch (shape) {
    case Shape::none: return QStringLiteral("none");
    case Shape::map: return QStringLiteral("map");
    case Shape::mapOrNone: return QStringLiteral("map or none");
    case Shape::any: return QStringLiteral("any");
    case Shape::special: return QStringLiteral("its own");
    }
    return {};
}

}  // namespace

// The route table walked in the running program: every row opens a screen, never the empty page;
// a row given the wrong arguments fails its navigation or shows the blank page with the reason
// logged; nothing crashes.
class RouteWalkTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;
    // The futures of the pushed routes, which resolve when the walk pops them.
    std::vector<QCoro::Task<QVariant>> pushed_;
    QElapsedTimer rowClock_;

    struct Outcome {
        bool threw = false;
        QString error;
        QWidget* page = nullptr;
        // The row put a page on the stack (else it opened a sheet or a dialog, or nothing).
        bool pushedPage = false;
    };

    Navigator* navigator() const { return qobject_cast<Navigator*>(world_->navigator()); }

    // Pushes `name` with `arguments` the way the app's own code does, and waits for its page;
    // `watch`: the page is watched until it has gone quiet.
    Outcome push(const QString& name, const QVariant& arguments, bool watch) {
        Outcome out;
        Navigator* nav = navigator();
        if (!nav) return out;
        captured().clear();
        const int depth = nav->depth();
        const int overlays = Overlays::openCount(nav);
        try {
            pushed_.push_back(nav->pushNamed(name, arguments));
        } catch (const std::exception& e) {
            out.threw = true;
            out.error = QString::fromLocal8Bit(e.what());
            return out;
        }
        const auto grew = [&] { return navigator() && navigator()->depth() > depth && navigator()->topPage(); };
        (void)QTest::qWaitFor([&] { return grew() || (navigator() && Overlays::openCount(navigator()) > overlays); }, 5000);
        // An overlay alone may be a notice of the page below that came late, before the row's
        // own page (its module still loading on a busy machine): the page gets a while longer.
        if (!grew()) (void)QTest::qWaitFor(grew, 1500);
        // What the page's first show posts is handled before it is read either way: a launcher
        // closes itself there and opens its sheet instead.
        if (watch) (void)testing_support::waitUntilQuiet(linesLogged, kQuietMs, kWatchCapMs);
        else QTest::qWait(0);
        out.pushedPage = grew();
        if (Navigator* now = navigator()) out.page = now->topPage();
        return out;
    }

    // Back to the home page, as each row starts.
    void backHome() { route_walk::backHome(*world_, pushed_); }

    // The window as the row left it, one picture a row under screenshots/route-walk.
    bool savePicture(const QString& route) {
        const QString dir = build_paths::built(QStringLiteral("screenshots/route-walk"));
        QDir().mkpath(dir);
        // A route name may hold a slash ("/chapter-details"): the picture takes the rest.
        const QString file = dir + QLatin1Char('/') + QString(route).remove(QLatin1Char('/')) + QStringLiteral(".png");
        QFile::remove(file);
        QWidget* window = world_->window();
        return window && testing_support::saveShot(window->grab(), file) && QFileInfo(file).size() > 0;
    }

    // What a page opened with good arguments lacks: its title (unless its screen draws none, or
    // names the platform facility it needs), then its way back.
    QStringList pageShortfalls(const QString& route, const route_walk::RoutePage& page, QWidget* shown, bool isSheet) {
        QStringList shortOf;
        if (const QString keys = isSheet ? QString() : keysShortfall(shown); !keys.isEmpty()) shortOf << keys;
        const QString title = page.title();
        if (const QString facility = route_walk::platformFacilityRows().value(route); !facility.isEmpty() && !page.shows(facility))
            shortOf << QStringLiteral("does not say \"%1\"").arg(facility);
        if (title.isEmpty() && !route_walk::untitledPages().contains(route)) {
            QStringList seen;
            for (const route_walk::ShownText& t : page.texts().mid(0, 6)) seen << QStringLiteral("%1@%2/%3px").arg(t.text.left(40)).arg(t.rect.top()).arg(t.pixelSize);
            shortOf << QStringLiteral("no title in its top band and no heading%1 (it shows: %2)")
                           .arg(page.loading() ? QStringLiteral(", still loading") : QString(), seen.join(QLatin1String(", ")));
        }
        if (!route_walk::pagesWithoutBack().contains(route)) {
            const QString back = isSheet ? sheetWayBack() : wayBack(page);
            if (!back.isEmpty()) shortOf << back;
        }
        return shortOf;
    }

    // A page opens with the keys on it: on a control of its own (its first past the way back, or
    // its list), or on the page itself when it takes them (an exam) or has no control at all; or
    // on what opened over it.
    // "" when so, else where they are.
    static QString keysShortfall(QWidget* page) {
        if (!page) return {};
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : page->window()->focusWidget();
        if (focus && !focus->isVisible()) focus = nullptr;  // a sheet that has gone
        if (focus && page->isAncestorOf(focus)) return {};
        // A prompt, sheet or window over the page (a tour's offer, a resume question) has them.
        for (QWidget* up = focus; up; up = up->parentWidget())
            if (qobject_cast<OverlayLayer*>(up) || up->isWindow() && up != page->window()) return {};
        if (focus == page && (page->focusPolicy() != Qt::NoFocus || !KeyboardFocus::firstStopIn(page))) return {};
        if (!focus) return QStringLiteral("opens with no keyboard focus");
        return QStringLiteral("opens with the keys on %1 \"%2\", not on a control of its own")
            .arg(QString::fromLatin1(focus->metaObject()->className()), focus->accessibleName());
    }

    // The content of the dialog or sheet on top of the window (not a toast), or null.
    QWidget* topSheet() const {
        QWidget* window = world_->window();
        if (!window) return nullptr;
        QWidget* content = nullptr;
        for (OverlayLayer* layer : window->findChildren<OverlayLayer*>())
            if (layer->isVisible() && layer->kind() != OverlayLayer::Kind::toast && layer->content()) content = layer->content();
        return content;
    }

    // Escape closes a sheet or dialog the row opened.
    QString sheetWayBack() {
        Navigator* nav = navigator();
        const int overlays = nav ? Overlays::openCount(nav) : 0;
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : world_->window(), Qt::Key_Escape);
        if (QTest::qWaitFor([&] { return !navigator() || Overlays::openCount(navigator()) < overlays; }, kLeaveMs)) return {};
        return QStringLiteral("Escape does not close its sheet");
    }

    // Escape leaves the page or opens its leave dialog; failing that, its back control does.
    // "" when one of them does, else what was tried.
    QString wayBack(const route_walk::RoutePage& page) {
        Navigator* nav = navigator();
        QWidget* top = nav ? nav->topPage() : nullptr;
        if (!top) return QStringLiteral("the page is gone before Back");
        // A tour or a notice that came with the page is answered first, as a student would.
        while (Overlays::dismissTop(nav)) QTest::qWait(20);
        const int depth = nav->depth();
        const int overlays = Overlays::openCount(nav);
        const auto left = [&] {
            Navigator* now = navigator();
            return !now || now->depth() < depth || now->topPage() != top || Overlays::openCount(now) > overlays;
        };
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && top->isAncestorOf(focus) ? focus : top, Qt::Key_Escape);
        if (QTest::qWaitFor(left, kLeaveMs)) return {};
        QWidget* back = page.backControl();
        if (!back) return QStringLiteral("Escape does not leave it and it has no back control");
        const QString name = back->accessibleName();
        MainRoadWorld::click(back);
        if (QTest::qWaitFor(left, kLeaveMs)) {
            // Leaving by the control alone is a way back, but a desktop user expects Escape too.
            qInfo().noquote() << "left by" << name << "but not by Escape";
            return {};
        }
        return QStringLiteral("neither Escape nor \"%1\" leaves it").arg(name);
    }

    static QHash<QString, Shape> shapes() {
        QHash<QString, Shape> out;
        for (const route_walk::TableRow& row : route_walk::tableRows()) out.insert(row.name, row.shape);
        return out;
    }
    // The table's rows and any other row the program registers, in the table's order.
    static QStringList allRows() {
        QStringList names;
        for (const route_walk::TableRow& row : route_walk::tableRows()) names << row.name;
        for (const QString& name : Routes::rowNames())
            if (!names.contains(name)) names << name;
        return names;
    }

private slots:
    void initTestCase() {
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        route_walk::setSandboxOrigin(world_->sandbox().baseUrl().toString(QUrl::StripTrailingSlash));
        QVERIFY(world_->startProgram());
        QVERIFY(route_walk::signInAsTheDemoStudent(*world_, kRouteWalkStepMs));
        route_walk::answerFirstRun(*world_);
        Navigator::setAnimationsEnabled(false);
        previousHandler() = qInstallMessageHandler(captureWarnings);
        QVERIFY(navigator());
    }
    void cleanupTestCase() {
        qInstallMessageHandler(previousHandler());
        if (Navigator* nav = navigator()) nav->popUntil([](const PageRoutePtr&) { return false; });
        pushed_.clear();
        world_.reset();
    }
    void init() { rowClock_.start(); }
    void cleanup() {
        backHome();
        // The walk keeps to its time in CI: a row that takes long says so.
        if (rowClock_.elapsed() > 1500) qInfo().noquote() << "slow row:" << rowClock_.elapsed() << "ms";
    }

    // A page that asks whether to tour it, left while the question is up: popped under it (the
    // question is withdrawn with its page, and asked again at the next visit), or Alt+Left on
    // the question, which puts it aside as Escape does and leaves the page where it is. The
    // program stays up. Walked before the rows below, which put every question aside.
    void aTourQuestionGoesWithItsPage_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("altLeft");
        const QList<QPair<QString, QString>> pages{
            {QStringLiteral("bookmarksunified"), QStringLiteral("Tour Bookmarks?")},
            {QStringLiteral("progressScreen"), QStringLiteral("Tour your Progress screen?")},
            {QStringLiteral("continueWatchingScreen"), QStringLiteral("Tour the Continue Learning library?")},
            {QStringLiteral("duzeriHome"), QStringLiteral("Take a quick tour of Duzeri?")},
            {QStringLiteral("brainhome"), QStringLiteral("Tour Corvane?")},
        };
        for (const auto& [route, title] : pages) {
            QTest::newRow(qPrintable(route + QStringLiteral(", popped"))) << route << title << false;
            QTest::newRow(qPrintable(route + QStringLiteral(", Alt+Left"))) << route << title << true;
        }
    }
    void aTourQuestionGoesWithItsPage() {
        QFETCH(QString, route);
        QFETCH(QString, title);
        QFETCH(bool, altLeft);
        Navigator* nav = navigator();
        QVERIFY(nav);
        const int below = nav->depth();
        const Outcome out = push(route, route_walk::goodArguments(route), false);
        QVERIFY2(out.pushedPage, "no page came");
        QPointer<QWidget> question;
        const auto asked = [&] {
            for (TutorialPromptDialog* dialog : world_->window()->findChildren<TutorialPromptDialog*>())
                if (dialog->isVisible()) question = dialog;
            return question != nullptr;
        };
        QVERIFY2(QTest::qWaitFor(asked, kSettleMs), qPrintable(title + QStringLiteral(" was not asked")));
        const auto titled = [&] {
            for (const KitText* text : question->findChildren<KitText*>())
                if (text->text() == title) return true;
            return false;
        };
        QVERIFY2(titled(), qPrintable(title + QStringLiteral(" is not the question asked")));
        if (altLeft) {
            QVERIFY(question->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
        } else {
            nav->maybePop();
        }
        QVERIFY2(QTest::qWaitFor([&] { return !question || !question->isVisible(); }, kLeaveMs), "the question stays");
        QTest::qWait(1000);  // what the page and the question left on their timers runs out
        QVERIFY(world_->window() && world_->window()->isVisible());
        QCOMPARE(navigator()->depth(), altLeft ? below + 1 : below);
        if (altLeft) QCOMPARE(navigator()->topPage(), out.page);
    }

    // Each row with the arguments the sandbox's data provides opens its screen as a student
    // would meet it: not the "Coming soon" page or the module error page, no warning logged while
    // it opens, a picture of it kept. A page shows its title and has a way back; a row that is a
    // part of a page (a home card, a banner, a rail) shows something of its own.
    void opensWithGoodArguments_data() {
        QTest::addColumn<QString>("route");
        for (const QString& name : allRows()) QTest::newRow(qPrintable(name)) << name;
    }
    void opensWithGoodArguments() {
        QFETCH(QString, route);
        if (const QString only = route_walk::openedFromTheirModules().value(route); !only.isEmpty()) QSKIP(qPrintable(only));
        QElapsedTimer opened;
        opened.start();
        const Outcome out = push(route, route_walk::goodArguments(route), false);
        QVERIFY2(!out.threw, qPrintable(QStringLiteral("the navigation failed: ") + out.error));
        QVERIFY2(out.page, "no page came");
        const bool part = route_walk::pageParts().contains(route);
        // A row that opens a sheet or a dialog over the page below is read in that sheet.
        QWidget* sheet = out.pushedPage || part ? nullptr : topSheet();
        const route_walk::RoutePage page(sheet ? sheet : out.page);
        const QString leaves = route_walk::leavesByItself().value(route);
        // Its first loads end and its title shows (a part: something of its own; a page that
        // leaves by itself: it is gone), and it stays so while it is watched, or the time is up:
        // content that comes after the first (a rail of recommendations) brings pictures of its
        // own, which load in turn.
        const auto settled = [&] {
            if (!leaves.isEmpty()) return world_->top() != route;
            if (part) return !page.loading() && (page.showsSomething() || route_walk::partsHiddenWithoutData().contains(route));
            if (route_walk::untitledPages().contains(route)) return !page.loading() && page.showsSomething();
            return !page.loading() && !page.title().isEmpty();
        };
        const QDeadlineTimer deadline(kSettleMs);
        do {
            (void)QTest::qWaitFor(settled, int(std::max<qint64>(0, deadline.remainingTime())));
            (void)testing_support::waitUntilQuiet(linesLogged, kQuietMs, int(std::clamp<qint64>(deadline.remainingTime(), kQuietMs, kWatchCapMs)));
        } while (!settled() && !deadline.hasExpired());
        // A list that lands rebuilds its rows: the control that had the keys goes with the old
        // rows, and the page hands them to its new first control a moment after (at the latest
        // at its next look, twice a second). On a busy machine that moment falls after the quiet.
        if (!part && leaves.isEmpty() && out.pushedPage && !sheet)
            (void)QTest::qWaitFor([&] { return keysShortfall(out.page).isEmpty(); }, kKeysLandMs);

        QStringList shortOf;
        const QString gap = route_walk::expectedGaps().value(route);
        if (page.comingSoon() && gap.isEmpty()) shortOf << QStringLiteral("shows the \"Coming soon\" page (%1)").arg(captured().join(QLatin1String(" / ")));
        if (const QStringList logged = route_walk::notTheMachines(captured()); !logged.isEmpty())
            shortOf << QStringLiteral("logged: ") + logged.join(QLatin1String(" / "));
        if (!savePicture(route)) shortOf << QStringLiteral("no picture was written");
        if (page.loading() && leaves.isEmpty())
            shortOf << QStringLiteral("still loading %1 ms after it opened (%2)").arg(opened.elapsed()).arg(page.loadingPart());
        if (!leaves.isEmpty()) {
            if (world_->top() == route) shortOf << QStringLiteral("it stays, though ") + leaves;
        } else if (part) {
            if (!page.showsSomething() && !route_walk::partsHiddenWithoutData().contains(route)) shortOf << QStringLiteral("the part shows nothing");
        } else if (!out.pushedPage && !sheet) {
            shortOf << QStringLiteral("neither a page nor a sheet came");
        } else {
            shortOf << pageShortfalls(route, page, sheet ? sheet : out.page, sheet != nullptr);
        }
        QVERIFY2(shortOf.isEmpty(), qPrintable(route + QStringLiteral(": ") + shortOf.join(QLatin1String("; "))));
    }

    // Alt+Left and the system Back key go back wherever Escape does: the page leaves (or asks
    // its leave question) with the keys on whatever control the page gave them, a row, a button
    // or a list that takes the arrow keys included, as it opened or a few Tabs on.
    void backChordsLeaveLikeEscape_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("tabs");
        const QList<std::pair<const char*, const char*>> pages = {
            {"a paper page", "ShowTestScreen"},     {"a topic's papers", "selecttestlist"}, {"a chapter's topics", "mcqbankchapter"},
            {"a series page", "allselecttestlist"}, {"a report", "testreportscreen"},       {"the report list", "reportlist"},
            {"settings", "settings"},
        };
        for (const auto& [what, route] : pages) {
            for (int tabs : {0, 3}) {
                const QString name = QStringLiteral("%1, %2 Tabs, ").arg(QLatin1String(what)).arg(tabs);
                QTest::newRow(qPrintable(name + QStringLiteral("Alt+Left"))) << QString::fromLatin1(route) << int(Qt::Key_Left) << tabs;
                QTest::newRow(qPrintable(name + QStringLiteral("Back"))) << QString::fromLatin1(route) << int(Qt::Key_Back) << tabs;
            }
        }
    }
    void backChordsLeaveLikeEscape() {
        QFETCH(QString, route);
        QFETCH(int, key);
        QFETCH(int, tabs);
        const Outcome out = push(route, route_walk::goodArguments(route), true);
        QVERIFY2(out.pushedPage && out.page, "no page came");
        QWidget* top = out.page;
        const auto settled = [&] { return !route_walk::RoutePage(top).loading() && keysShortfall(top).isEmpty(); };
        (void)QTest::qWaitFor(settled, kSettleMs);
        Navigator* nav = navigator();
        while (Overlays::dismissTop(nav)) QTest::qWait(20);
        const int depth = nav->depth();
        const int overlays = Overlays::openCount(nav);
        const auto left = [&] {
            Navigator* now = navigator();
            return !now || now->depth() < depth || now->topPage() != top || Overlays::openCount(now) > overlays;
        };
        for (int i = 0; i < tabs; ++i) {
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at && top->isAncestorOf(at) ? at : top, Qt::Key_Tab);
            QTest::qWait(20);
        }
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && top->isAncestorOf(focus) ? focus : top;
        const QString on = QString::fromLatin1(target->metaObject()->className());
        QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Left ? Qt::AltModifier : Qt::NoModifier);
        QVERIFY2(QTest::qWaitFor(left, kLeaveMs), qPrintable(QStringLiteral("the page stays, the keys on ") + on));
    }

    // Wrong arguments: a row that needs a map refuses any other value (the navigation fails and
    // the stack stays as it was); an empty map or a text fails the navigation, opens a screen,
    // or shows the blank page with the reason logged. Nothing crashes.
    void wrongArguments_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("arguments");
        const QHash<QString, Shape> known = shapes();
        for (const QString& name : allRows()) {
            const QString shape = known.contains(name) ? shapeName(known.value(name)) : QStringLiteral("unknown");
            QTest::newRow(qPrintable(QStringLiteral("%1 (%2) given a number").arg(name, shape))) << name << QVariant(42);
            // Rows that ignore their value, or take a non-map as an empty map, were opened so already.
            const Shape s = known.value(name, Shape::map);
            if (s != Shape::none && s != Shape::any)
                QTest::newRow(qPrintable(QStringLiteral("%1 (%2) given an empty map").arg(name, shape))) << name << QVariant(QVariantMap{});
        }
    }
    void wrongArguments() {
        QFETCH(QString, route);
        QFETCH(QVariant, arguments);
        const int depth = navigator()->depth();
        const Outcome out = push(route, arguments, true);
        if (out.threw) {
            QCOMPARE(navigator()->depth(), depth);
            return;
        }
        if (shapes().value(route, Shape::none) == Shape::map && arguments.metaType().id() == QMetaType::Int) {
            const QString lenient = route_walk::lenientShapes().value(route);
            if (!lenient.isEmpty()) QEXPECT_FAIL("", qPrintable(lenient), Continue);
            QVERIFY2(false, "a row that needs a map opened a page for a number");
        }
        QVERIFY(out.page);
        // A row not built yet opens the empty page of a name the table lacks, which logs nothing.
        if (qobject_cast<EmptyPage*>(out.page) && !route_walk::expectedGaps().contains(route))
            QVERIFY2(loggedTheReason(route), "the blank page came without its reason in the log");
    }

    // A row opened without one of the keys it needs refuses: the navigation fails, or the blank
    // page comes with the reason logged. The other keys are the good ones, so the missing key is
    // the only fault.
    void aMissingKeyIsRefused_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("key");
        for (const route_walk::RequiredKey& k : route_walk::requiredKeys())
            QTest::newRow(qPrintable(QStringLiteral("%1 without %2").arg(k.route, k.key))) << k.route << k.key;
    }
    void aMissingKeyIsRefused() {
        QFETCH(QString, route);
        QFETCH(QString, key);
        QVariantMap arguments = route_walk::goodArguments(route).toMap();
        arguments.remove(key);
        const int depth = navigator()->depth();
        const Outcome out = push(route, arguments, true);
        if (out.threw) {
            QCOMPARE(navigator()->depth(), depth);
            return;
        }
        // A lenient row is named by itself, or by itself and the one key it may go without.
        const QString lenient = route_walk::lenientKeys().value(route + QLatin1Char(' ') + key, route_walk::lenientKeys().value(route));
        if (!lenient.isEmpty()) QEXPECT_FAIL("", qPrintable(lenient), Continue);
        QVERIFY2(out.page && qobject_cast<EmptyPage*>(out.page), "the screen opened without the key");
        if (out.page && qobject_cast<EmptyPage*>(out.page)) QVERIFY2(loggedTheReason(route), "the blank page came without its reason in the log");
    }

    // A row given one of its optional keys with another type refuses it like a missing key: the
    // navigation fails or the blank page comes. Rows whose screens still read such a key
    // leniently (it then counts as absent) are listed with their reason.
    void aMistypedKeyIsRefused_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("type");
        static const QList<std::array<const char*, 3>> rows = {
        {"testsubjectdetail", "testid", "text"},
        {"chooseTestScreen", "isTrend", "bool"},
        {"chooseTestScreen", "showPredictive", "bool"},
        {"allselecttestlist", "count", "integer"},
        {"allselecttestlist", "isTrend", "bool"},
        {"allselecttestlist", "showPredictive", "bool"},
        {"startsectioninstructionscreen", "id", "text"},
        {"startsectioninstructionscreen", "isPractice", "bool"},
        {"startsectioninstructionscreen", "pausedUserExamId", "text"},
        {"startsectioninstructionscreen", "type", "text"},
        {"startsectioninstructionscreen", "pausedAt", "text"},
        {"sectionquestionpallet", "userexamId", "text"},
        {"sectionquestionpallet", "isPracticeExam", "bool"},
        {"sectionquestionpallet", "isLastSection", "bool"},
        {"sectionquestionpallet", "currentQueIndex", "integer"},
        {"testExams", "userexamId", "text"},
        {"testExams", "queNo", "integer"},
        {"testExams", "isPracticeExam", "bool"},
        {"testExams", "id", "text"},
        {"testExams", "type", "text"},
        {"testExams", "fromPallete", "bool"},
        {"customTestExams", "userexamId", "text"},
        {"customTestExams", "queNo", "integer"},
        {"customTestExams", "isPracticeExam", "bool"},
        {"customTestExams", "id", "text"},
        {"customTestExams", "type", "text"},
        {"customTestExams", "fromPallete", "bool"},
        {"testMasterExams", "userexamId", "text"},
        {"testMasterExams", "queNo", "integer"},
        {"testMasterExams", "isPracticeExam", "bool"},
        {"testMasterExams", "id", "text"},
        {"testMasterExams", "category_id", "text"},
        {"testMasterExams", "type", "text"},
        {"testMasterExams", "isTrend", "bool"},
        {"testMasterExams", "fromPallete", "bool"},
        {"testMasterExams", "showPredictive", "bool"},
        {"quizTestExamScreen", "userexamId", "text"},
        {"quizTestExamScreen", "queNo", "integer"},
        {"quizTestExamScreen", "isPracticeExam", "bool"},
        {"quizTestExamScreen", "fromPallete", "bool"},
        {"quizTestExamScreen", "id", "text"},
        {"quizTestExamScreen", "type", "text"},
        {"featuredTestExams", "userexamId", "text"},
        {"featuredTestExams", "queNo", "integer"},
        {"featuredTestExams", "fromPallete", "bool"},
        {"practicetestExams", "userexamId", "text"},
        {"practicetestExams", "queNo", "integer"},
        {"practicetestExams", "isPracticeExam", "bool"},
        {"practicetestExams", "mainId", "text"},
        {"practicetestExams", "isAll", "bool"},
        {"practicetestExams", "type", "text"},
        {"practicetestExams", "isCustom", "bool"},
        {"practicetestExams", "id", "text"},
        {"practicetestExams", "fromPallete", "bool"},
        {"practicetestExams", "isCorrect", "bool"},
        {"PracticeCustomTestExamScreen", "userexamId", "text"},
        {"PracticeCustomTestExamScreen", "queNo", "integer"},
        {"PracticeCustomTestExamScreen", "isPracticeExam", "bool"},
        {"PracticeCustomTestExamScreen", "id", "text"},
        {"PracticeCustomTestExamScreen", "type", "text"},
        {"PracticeCustomTestExamScreen", "fromPallete", "bool"},
        {"PracticeCustomTestExamScreen", "isCorrect", "bool"},
        {"practicemastertestExams", "userexamId", "text"},
        {"practicemastertestExams", "queNo", "integer"},
        {"practicemastertestExams", "isPracticeExam", "bool"},
        {"practicemastertestExams", "id", "text"},
        {"practicemastertestExams", "type", "text"},
        {"practicemastertestExams", "fromPallete", "bool"},
        {"practicemastertestExams", "isCorrect", "bool"},
        {"practiceSolutionTestExams", "userexamId", "text"},
        {"practiceSolutionTestExams", "queNo", "integer"},
        {"practiceSolutionTestExams", "isPracticeExam", "bool"},
        {"practiceSolutionTestExams", "id", "text"},
        {"practiceSolutionTestExams", "type", "text"},
        {"practiceSolutionTestExams", "isCorrect", "bool"},
        {"practiceSolutionTestExams", "fromPallete", "bool"},
        {"mockPracticeSolutionTestExams", "userexamId", "text"},
        {"mockPracticeSolutionTestExams", "queNo", "integer"},
        {"mockPracticeSolutionTestExams", "isPracticeExam", "bool"},
        {"mockPracticeSolutionTestExams", "id", "text"},
        {"mockPracticeSolutionTestExams", "isCorrect", "bool"},
        {"mockPracticeSolutionTestExams", "type", "text"},
        {"mockPracticeSolutionTestExams", "fromPallete", "bool"},
        {"practiceSolutionCustomTestExams", "userexamId", "text"},
        {"practiceSolutionCustomTestExams", "queNo", "integer"},
        {"practiceSolutionCustomTestExams", "isPracticeExam", "bool"},
        {"practiceSolutionCustomTestExams", "id", "text"},
        {"practiceSolutionCustomTestExams", "isCorrect", "bool"},
        {"practiceSolutionCustomTestExams", "type", "text"},
        {"practiceSolutionCustomTestExams", "fromPallete", "bool"},
        {"customtestreportsubcategory", "type", "text"},
        {"mastertestreportscreen", "isTrend", "bool"},
        {"mastertestreportscreen", "category_id", "text"},
        {"mastertestreportscreen", "showPredictive", "bool"},
        {"mastertestreportdetailsscreen", "isTrend", "bool"},
        {"mastertestreportdetailsscreen", "category_id", "text"},
        {"mastertestreportdetailsscreen", "showPredictive", "bool"},
        {"reportlist", "fromhome", "bool"},
        {"reportscategorylist", "fromhome", "bool"},
        {"reportssubcategorylist", "categoryId", "text"},
        {"reportsubcategory", "type", "text"},
        {"reportmainscreen", "examId", "text"},
        {"attemptrevision", "userExamId", "text"},
        {"attemptrevision", "examTitle", "text"},
        {"attemptrevision", "type", "text"},
        {"attemptrevision", "mode", "text"},
        {"masterreportscategorylist", "fromhome", "bool"},
        {"selectmasterexamreportlist", "title", "text"},
        {"masterreport", "category_id", "text"},
        {"masterreport", "showPredictive", "bool"},
        {"masterreport", "type", "text"},
        {"masterreportmainscreen", "examId", "text"},
        {"custompreview", "shuffleQuestions", "bool"},
        {"videochapterdetail", "subject", "text"},
        {"videoplaydetaillegacy", "topicId", "text"},
        {"videoplaydetaillegacy", "contentId", "text"},
        {"videoplaydetaillegacy", "title", "text"},
        {"videoplaydetaillegacy", "videoThumbnail", "text"},
        {"videoplaydetaillegacy", "topic_name", "text"},
        {"videoplaydetaillegacy", "category_name", "text"},
        {"videoplaydetaillegacy", "subcategory_name", "text"},
        {"videoplaydetaillegacy", "titleId", "text"},
        {"videoplaydetaillegacy", "categoryId", "text"},
        {"videoplaydetaillegacy", "subcategoryId", "text"},
        {"videoplaydetaillegacy", "pauseTime", "text"},
        {"videoplaydetaillegacy", "videoPlayUrl", "text"},
        {"videoplaydetaillegacy", "pdfId", "text"},
        {"videoplaydetaillegacy", "pdfContents", "text"},
        {"videoplaydetaillegacy", "annotationData", "text"},
        {"videoplaydetaillegacy", "hlsLink", "text"},
        {"videoplaydetaillegacy", "isCompleted", "bool"},
        {"videoplaydetaillegacy", "isBookmark", "bool"},
        {"videoplaydetaillegacy", "isDownloaded", "bool"},
        {"videoplaydetaillegacy", "videoQuality", "list"},
        {"videoplaydetaillegacy", "downloadVideoData", "list"},
        {"notessubjectdetail", "subject", "text"},
        {"notessubjectdetail", "noteid", "text"},
        {"notestopiccategory", "topic", "text"},
        {"notestopiccategory", "subcatId", "text"},
        {"notestopiccategory", "topicname", "text"},
        {"noteschapterdetail", "chapter", "text"},
        {"noteschapterdetail", "subcatId", "text"},
        {"noteschapterdetail", "topicname", "text"},
        {"noteschapterdetail", "subcaptername", "text"},
        {"downloadednotes", "filePath", "text"},
        {"downloadednotes", "title", "text"},
        {"downloadednotes", "titleId", "text"},
        {"downloadednotessubcategory", "categoryId", "text"},
        {"downloadednotestopic", "subcategoryId", "text"},
        {"downloadednotestitle", "topicId", "text"},
        {"notesreadview", "contentUrl", "text"},
        {"notesreadview", "topic_name", "text"},
        {"notesreadview", "annotationData", "text"},
        {"notesreadview", "isDownloaded", "bool"},
        {"notesreadview", "isCompleted", "bool"},
        {"notesreadview", "isBookMark", "bool"},
        {"notesreadview", "pageNo", "integer"},
        {"bookmarklist", "fromhome", "bool"},
        {"bookmarkcategorylist", "fromhome", "bool"},
        {"masterbookmarkcategorylist", "fromhome", "bool"},
        {"bookmarksubcategorylist", "categoryId", "text"},
        {"bookmarkquestionlist", "examId", "text"},
        {"bookmarkquestiondetail", "examId", "text"},
        {"masterbookmarkquestiondetail", "examId", "text"},
        {"liveClassZoomMeeting", "signature", "text"},
        {"liveClassZoomMeeting", "sdkKey", "text"},
        {"liveClassZoomMeeting", "userName", "text"},
        {"liveClassZoomMeeting", "userEmail", "text"},
        {"trackorder", "orderId", "text"},
        {"trackorder", "productName", "text"},
        {"trackorder", "productImage", "text"},
        {"trackorder", "bookType", "text"},
        {"trackorder", "quantity", "integer"},
        {"newcheckoutplan", "totalPrice", "integer"},
        {"newaddaddress", "pincode", "text"},
        {"selectdeliverytype", "pincode", "text"},
        {"paymentstatus", "paymentId", "text"},
        {"newpaymentsuccess", "hardcopyBookName", "text"},
        };
        for (const auto& r : rows) QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(r[0], r[1]))) << r[0] << r[1] << r[2];
    }
    void aMistypedKeyIsRefused() {
        QFETCH(QString, route);
        QFETCH(QString, key);
        QFETCH(QString, type);
        QVariantMap arguments = route_walk::goodArguments(route).toMap();
        arguments.insert(key, type == "text" ? QVariant(QVariantMap{{"x", 1}}) : QVariant(QStringLiteral("x")));
        const int depth = navigator()->depth();
        const Outcome out = push(route, arguments, true);
        if (out.threw) {
            QCOMPARE(navigator()->depth(), depth);
            return;
        }
        const QString lenient = route_walk::lenientTypes().value(route);
        if (!lenient.isEmpty()) QEXPECT_FAIL("", qPrintable(lenient), Continue);
        QVERIFY2(out.page && qobject_cast<EmptyPage*>(out.page), "opened with a mistyped key");
    }

    // Each row comes in the way the table says (sliding, with the platform's transition, or at
    // once), and a row the table names carries its settings, so it is found on the stack by name.
    void rowsComeInAsTheTableSays_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("transition");
        QTest::addColumn<bool>("named");
        for (const route_walk::RouteKind& row : route_walk::routeKinds())
            QTest::newRow(qPrintable(row.name)) << row.name << int(row.transition) << row.named;
    }
    void rowsComeInAsTheTableSays() {
        QFETCH(QString, route);
        QFETCH(int, transition);
        QFETCH(bool, named);
        if (const QString gap = route_walk::expectedGaps().value(route); !gap.isEmpty()) QSKIP(qPrintable(gap));
        PageRoutePtr page;
        try {
            page = Routes::onGenerateRouted(RouteSettings{route, route_walk::goodArguments(route)});
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QVERIFY(page);
        QCOMPARE(int(page->transition()), transition);
        if (!named) return;
        QVERIFY(page->settings());
        QCOMPARE(page->name(), route);
    }

    // Each row takes the argument value its shape says: a row that needs a map (or a map or
    // nothing) refuses a number and the navigation fails; a row that ignores its value, or reads
    // a value that is not a map as an empty one, opens for a number; a row that needs a map also
    // refuses no value at all.
    void rowsTakeTheirArgumentShape_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("shape");
        for (const route_walk::TableRow& row : route_walk::tableRows())
            if (row.shape != Shape::special) QTest::newRow(qPrintable(row.name)) << row.name << int(row.shape);
    }
    void rowsTakeTheirArgumentShape() {
        QFETCH(QString, route);
        QFETCH(int, shape);
        if (const QString gap = route_walk::expectedGaps().value(route); !gap.isEmpty()) QSKIP(qPrintable(gap));
        const auto refuses = [&route](const QVariant& arguments) {
            try {
                return !Routes::onGenerateRouted(RouteSettings{route, arguments});
            } catch (const RouteTypeError&) {
                return true;
            }
        };
        const Shape s = Shape(shape);
        QCOMPARE(refuses(QVariant(42)), s == Shape::map || s == Shape::mapOrNone);
        if (s == Shape::map) QVERIFY(refuses(QVariant()));
    }

    // Names the table does not have (a misspelling, or a name only the screen registry lists)
    // open the empty page, and the current route is the name asked for.
    void unknownNamesOpenTheEmptyPage_data() {
        QTest::addColumn<QString>("route");
        QTest::newRow("misspelt") << QStringLiteral("settigns");
        const QStringList rows = allRows();
        for (const QString& name : ScreenRegistry::allRouteNames())
            if (!rows.contains(name) && !Routes::hasRow(name)) QTest::newRow(qPrintable(QStringLiteral("registry only: ") + name)) << name;
    }
    void unknownNamesOpenTheEmptyPage() {
        QFETCH(QString, route);
        const Outcome out = push(route, {}, true);
        QVERIFY(!out.threw);
        QVERIFY(qobject_cast<EmptyPage*>(out.page));
        QCOMPARE(Routes::currentRoute(), route);
    }
};
REGISTER_TEST(RouteWalkTest);

#include "route_walk_test.moc"
