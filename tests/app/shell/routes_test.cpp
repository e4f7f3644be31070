/*
 * Drives the route table from the reading of single arguments up to whole pushes through a
 * Navigator, checking which page ends on top and what it received. The row helper gives a page
 * that is a label with the row's name, so the text on screen tells which row was built or which
 * argument reached it. The rows and the current route are static state shared by the tests, so
 * they are reset before each one and a test adds the rows it needs. Loaders for modules are played
 * by lambdas that count their calls.
 */
#include <QDir>
#include <QLabel>
#include <QTest>

#include "app/shell/debug_overlay_controller.h"
#include "app/shell/empty_page.h"
#include "app/shell/module_error_page.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/widgets/status_strip.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

namespace {

// A page that shows the keys it was given, for checking what a row received.
QWidget* labelPage(const QString& text) {
    // Created without a parent: the caller of the row's builder receives a widget that nothing
    // owns yet.
    auto* l = new QLabel(text);
    l->setObjectName(QStringLiteral("page"));
    return l;
}

// Fields other than these three keep RouteRow's defaults, so a test that cares about the
// transition or the named flag sets it on the returned copy. The fallback builder captures the
// name by value because it runs when the route is built, after this call has returned.
RouteRow row(const QString& name, ArgumentShape shape, std::function<QWidget*(const RouteArgs&)> build = {}) {
    RouteRow r;
    r.name = name;
    r.shape = shape;
    r.build = build ? build : [name](const RouteArgs&) { return labelPage(name); };
    return r;
}

}  // namespace

// Each Navigator here is given Routes::onGenerateRouted, so pushNamed resolves names through the
// same static table the tests fill.
class RoutesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so rows added
    // for one case do not carry over to the next. Animations are off because the tests read the
    // depth and the top page right after a push.
    void init() {
        Routes::resetForTests();
        DebugOverlayController::instance().resetForTests();
        Navigator::setAnimationsEnabled(false);
    }

    void argumentShapes_data() {
        // The enum travels as an int and is cast back in the test. The keys column is the size of
        // the map after acceptance; a refused row carries 0 there, which is not compared because
        // the throw skips that line.
        QTest::addColumn<int>("shape");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("keys");
        const QVariant none;
        const QVariant map = QVariantMap{{QStringLiteral("email"), QStringLiteral("a@b.c")}};
        const QVariant hash = QVariantHash{{QStringLiteral("email"), QStringLiteral("a@b.c")}};
        const QVariant text = QStringLiteral("a@b.c");
        const QVariant number = 42;
        const QVariant list = QVariantList{1, 2};
        using S = ArgumentShape;
        QTest::newRow("none ignores a text") << int(S::none) << text << true << 0;
        QTest::newRow("none ignores a map") << int(S::none) << map << true << 0;
        QTest::newRow("map takes a map") << int(S::map) << map << true << 1;
        QTest::newRow("map takes a hash") << int(S::map) << hash << true << 1;
        QTest::newRow("map refuses no arguments") << int(S::map) << none << false << 0;
        QTest::newRow("map refuses a text") << int(S::map) << text << false << 0;
        QTest::newRow("map refuses a list") << int(S::map) << list << false << 0;
        // No arguments means an invalid QVariant. The map shape refuses it, while mapOrNone turns
        // it into an empty map; a value that is present but of another kind, such as 42, is
        // refused by both.
        QTest::newRow("map or none takes none") << int(S::mapOrNone) << none << true << 0;
        QTest::newRow("map or none takes a map") << int(S::mapOrNone) << map << true << 1;
        QTest::newRow("map or none refuses a number") << int(S::mapOrNone) << number << false << 0;
        // The any shape does not refuse: what is not a map is dropped, so the builder sees no keys
        // rather than an error.
        QTest::newRow("any turns a text into an empty map") << int(S::any) << text << true << 0;
        QTest::newRow("any keeps a map") << int(S::any) << map << true << 1;
    }
    void argumentShapes() {
        QFETCH(int, shape);
        QFETCH(QVariant, arguments);
        QFETCH(bool, accepted);
        QFETCH(int, keys);
        try {
            // A refusal is a throw, so getting past this line means the shape took the arguments.
            // The check below fails a row that should have been refused, and the one in the
            // handler fails a row that should have been accepted.
            const RouteArgs args = RouteArgs::fromShape(ArgumentShape(shape), arguments);
            QVERIFY(accepted);
            QCOMPARE(args.map().size(), keys);
        } catch (const RouteTypeError&) {
            QVERIFY(!accepted);
        }
    }

    void keyTypes_data() {
        QTest::addColumn<QVariantMap>("map");
        // Names the RouteArgs method to call. The single readers look up the key k; optionalKeys
        // checks t, b and i in one call.
        QTest::addColumn<QString>("reader");
        QTest::addColumn<bool>("ok");
        const QString k = QStringLiteral("k");
        QTest::newRow("text present") << QVariantMap{{k, QStringLiteral("x")}} << "text" << true;
        QTest::newRow("text missing") << QVariantMap{} << "text" << false;
        QTest::newRow("text given a number") << QVariantMap{{k, 5}} << "text" << false;
        QTest::newRow("optional text absent") << QVariantMap{} << "optText" << true;
        // A key that is present with a null value counts as absent for an optional reader, so it
        // passes; a bool under the same key does not.
        QTest::newRow("optional text null") << QVariantMap{{k, QVariant()}} << "optText" << true;
        QTest::newRow("optional text given a bool") << QVariantMap{{k, true}} << "optText" << false;
        QTest::newRow("integer") << QVariantMap{{k, 7}} << "integer" << true;
        QTest::newRow("integer given a real") << QVariantMap{{k, 7.5}} << "integer" << false;
        // The one widening allowed: an integer is a number. The other way round is refused, and
        // text is not parsed, so "7" fails as a number.
        QTest::newRow("number takes an integer") << QVariantMap{{k, 7}} << "number" << true;
        QTest::newRow("number given text") << QVariantMap{{k, QStringLiteral("7")}} << "number" << false;
        QTest::newRow("bool") << QVariantMap{{k, false}} << "boolean" << true;
        QTest::newRow("bool given an int") << QVariantMap{{k, 1}} << "boolean" << false;
        QTest::newRow("list") << QVariantMap{{k, QVariantList{1}}} << "list" << true;
        QTest::newRow("list given a map") << QVariantMap{{k, QVariantMap{}}} << "list" << false;
        // A row's optional keys checked together, each with its own type.
        QTest::newRow("optional keys absent") << QVariantMap{} << "optionalKeys" << true;
        QTest::newRow("optional keys null") << QVariantMap{{"t", QVariant()}, {"b", QVariant()}, {"i", QVariant()}} << "optionalKeys" << true;
        QTest::newRow("optional keys of their types") << QVariantMap{{"t", QStringLiteral("x")}, {"b", true}, {"i", 3}} << "optionalKeys" << true;
        QTest::newRow("optional text given an integer") << QVariantMap{{"t", 3}} << "optionalKeys" << false;
        QTest::newRow("optional flag given text") << QVariantMap{{"b", QStringLiteral("true")}} << "optionalKeys" << false;
        // The stored type decides, not the value: 3.0 is whole but held as a double, so it is
        // refused where the int 3 passes.
        QTest::newRow("optional integer given a real") << QVariantMap{{"i", 3.0}} << "optionalKeys" << false;
        QTest::newRow("optional integer given text") << QVariantMap{{"i", QStringLiteral("3")}} << "optionalKeys" << false;
    }
    void keyTypes() {
        QFETCH(QVariantMap, map);
        QFETCH(QString, reader);
        QFETCH(bool, ok);
        const RouteArgs args(map);
        const QString k = QStringLiteral("k");
        bool threw = false;
        try {
            // A new reader name in the data needs its own branch here. With no match nothing is
            // called and nothing throws, so the row would count as accepted.
            if (reader == QLatin1String("text")) args.text(k);
            else if (reader == QLatin1String("optText")) args.optText(k);
            else if (reader == QLatin1String("integer")) args.integer(k);
            else if (reader == QLatin1String("number")) args.number(k);
            else if (reader == QLatin1String("boolean")) args.boolean(k);
            else if (reader == QLatin1String("list")) args.list(k);
            else if (reader == QLatin1String("optionalKeys")) args.checkOptional({.texts = {"t"}, .booleans = {"b"}, .integers = {"i"}});
        } catch (const RouteTypeError&) {
            threw = true;
        }
        // The results of the readers are dropped above; only whether they threw is judged, so a
        // row with ok set to false passes only when a RouteTypeError came.
        QCOMPARE(threw, !ok);
    }

    void unknownNameOpensTheEmptyPageAndBecomesCurrent() {
        Navigator nav(&Routes::onGenerateRouted);
        // The returned task is dropped. The checks below rely on the page being on the stack by
        // the time the call returns.
        nav.pushNamed(QStringLiteral("dashbord"));
        QCOMPARE(nav.depth(), 1);
        QVERIFY(qobject_cast<EmptyPage*>(nav.topPage()));
        QCOMPARE(Routes::currentRoute(), QStringLiteral("dashbord"));
        QVERIFY(!nav.topRoute()->settings());  // a slide route without settings
        // The overlay keeps its own copy of the current name, and it too takes the name as asked
        // for, though no row exists for it.
        QCOMPARE(DebugOverlayController::instance().currentRoute(), QStringLiteral("dashbord"));
    }

    // A screen that is not built yet is never a blank page: it says so under a title, and Back
    // (clicked, Enter on it after Tab, or Escape) returns to the page it was opened from.
    void theEmptyPageHasATitleAndAWayBack_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << QStringLiteral("click");
        QTest::newRow("tab and enter") << QStringLiteral("tab");
        QTest::newRow("escape") << QStringLiteral("escape");
    }
    void theEmptyPageHasATitleAndAWayBack() {
        QFETCH(QString, how);
        Routes::addRows({row(QStringLiteral("home"), ArgumentShape::none)});
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(800, 600);
        nav.show();
        nav.pushNamed(QStringLiteral("home"));
        // No row has this name, so an EmptyPage is laid over home, giving the depth of 2 that Back
        // must bring down to 1.
        nav.pushNamed(QStringLiteral("rankList"));
        QCOMPARE(nav.depth(), 2);
        auto* page = qobject_cast<EmptyPage*>(nav.topPage());
        QVERIFY(page);
        // The names are gathered from visible widgets only, and the clicks and keys below need a
        // shown window, so the test waits for it first.
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QStringList names;
        for (QWidget* w : page->findChildren<QWidget*>())
            if (w->isVisible() && !w->accessibleName().isEmpty()) names << w->accessibleName();
        QVERIFY2(names.contains(QStringLiteral("Coming soon")), qPrintable(names.join(QLatin1String(", "))));
        QVERIFY(page->backButton());
        QCOMPARE(page->backButton()->accessibleName(), QStringLiteral("Back"));
        // Tests the Tab bit alone, so a wider policy such as Qt::StrongFocus passes as well. The
        // tab case below sets the focus by code, so this line is what covers reaching the button
        // by Tab.
        QVERIFY(page->backButton()->focusPolicy() & Qt::TabFocus);
        const QString dir = build_paths::built(QStringLiteral("screenshots/shell"));
        QDir().mkpath(dir);
        // The picture is saved for looking at; it is not compared with anything.
        testing_support::saveShot(page->grab(), dir + QStringLiteral("/empty_page.png"));
        if (how == QLatin1String("click")) {
            QTest::mouseClick(page->backButton(), Qt::LeftButton);
        } else if (how == QLatin1String("tab")) {
            page->backButton()->setFocus();
            QTest::keyClick(page->backButton(), Qt::Key_Return);
        } else {
            page->setFocus();
            // Sent to the page itself, not to the button, so Escape must work while the button has
            // no focus.
            QTest::keyClick(page, Qt::Key_Escape);
        }
        // Retries while the event loop runs, so going back may finish in a later turn than the
        // click or key that asked for it.
        QTRY_COMPARE(nav.depth(), 1);
        QCOMPARE(qobject_cast<QLabel*>(nav.topPage())->text(), QStringLiteral("home"));
    }

    void wrongShapeFailsTheCallAndLeavesTheStack() {
        Routes::addRows({row(QStringLiteral("home"), ArgumentShape::none),
                         row(QStringLiteral("forgotpassword"), ArgumentShape::map,
                             [](const RouteArgs& a) { return labelPage(a.text(QStringLiteral("email"))); })});
        Navigator nav(&Routes::onGenerateRouted);
        nav.pushNamed(QStringLiteral("home"));
        // Kept as a pointer so the check after the failure proves the very same page is on top,
        // not a second one built from the same row.
        QWidget* before = nav.topPage();
        bool failed = false;
        try {
            // The row wants a map and gets no arguments. This task is awaited, unlike those of the
            // other pushes here, because the error has to come back out of it to be caught.
            testing_support::awaitTask(nav.pushNamed(QStringLiteral("forgotpassword")), 500);
        } catch (const RouteTypeError&) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(nav.topPage(), before);

        // With the row's key the page receives it.
        nav.pushNamed(QStringLiteral("forgotpassword"), QVariantMap{{QStringLiteral("email"), QStringLiteral("a@b.c")}});
        QCOMPARE(qobject_cast<QLabel*>(nav.topPage())->text(), QStringLiteral("a@b.c"));
    }

    void missingKeyReadAtBuildShowsNoScreen() {
        Routes::addRows({row(QStringLiteral("verifyotpmail"), ArgumentShape::map,
                             [](const RouteArgs& a) { return labelPage(a.text(QStringLiteral("email"))); })});
        Navigator nav(&Routes::onGenerateRouted);
        // Must be set up before the push that logs the warning. Qt Test also fails the test when
        // an expected message does not come, so this line checks that the failure is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("verifyotpmail could not build its page")));
        // The argument is a map, so the shape check passes; the error comes later, when the
        // builder reads 12 as text. Unlike a wrong shape, which leaves the stack as it was, this
        // ends with an EmptyPage pushed, and the depth goes from 0 to 1.
        nav.pushNamed(QStringLiteral("verifyotpmail"), QVariantMap{{QStringLiteral("email"), 12}});
        QCOMPARE(nav.depth(), 1);
        QVERIFY(qobject_cast<EmptyPage*>(nav.topPage()));
    }

    // A route of a module not loaded yet is known by name; its first request runs the module's
    // loader, which adds the row, and the row's own shape and settings hold from then on.
    void aLazyRouteLoadsItsModuleOnItsFirstRequest() {
        int loads = 0;
        // The loader holds a reference to the local counter, so it must not be called once this
        // function has returned. One loader serves both names and adds both rows in a single run.
        Routes::addLazyRoutes({QStringLiteral("lazypage"), QStringLiteral("lazyother")}, [&loads](const QString&) {
            ++loads;
            Routes::addRows({row(QStringLiteral("lazypage"), ArgumentShape::map,
                                 [](const RouteArgs& a) { return labelPage(a.text(QStringLiteral("id"))); }),
                             row(QStringLiteral("lazyother"), ArgumentShape::none)});
            // No failure text means the module loaded; the row is then looked up among those just
            // added.
            return QString();
        });
        QVERIFY(Routes::hasRow(QStringLiteral("lazypage")));
        QVERIFY(Routes::rowNames().contains(QStringLiteral("lazyother")));
        // Asking whether a name is known, or listing the names, must not load the module.
        QCOMPARE(loads, 0);

        Navigator nav(&Routes::onGenerateRouted);
        nav.pushNamed(QStringLiteral("lazypage"), QVariantMap{{QStringLiteral("id"), QStringLiteral("t1")}});
        QCOMPARE(loads, 1);
        QCOMPARE(qobject_cast<QLabel*>(nav.topPage())->text(), QStringLiteral("t1"));
        nav.pushNamed(QStringLiteral("lazyother"));
        // The first request already brought in this row, so the count stays at 1.
        QCOMPARE(loads, 1);
        QCOMPARE(nav.depth(), 2);
        // The loaded row's shape is checked as any row's is.
        bool failed = false;
        try {
            // Without arguments the map shape that came with the loaded row refuses the call, just
            // as it does for a row added directly.
            testing_support::awaitTask(nav.pushNamed(QStringLiteral("lazypage")), 500);
        } catch (const RouteTypeError&) {
            failed = true;
        }
        QVERIFY(failed);
    }

    // A module that cannot be loaded, or that loads without the declared page, opens the error
    // page with the reason; the request is tried again next time.
    void aLazyRouteWhoseModuleFailsOpensTheErrorPage_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not loaded") << QStringLiteral("the library is damaged") << QStringLiteral("the library is damaged");
        // The loader reports success but adds no row, so the reason shown has to come from the
        // router instead of the loader.
        QTest::newRow("loaded without the page") << QString() << QStringLiteral("has no page named \"brokenpage\"");
    }
    void aLazyRouteWhoseModuleFailsOpensTheErrorPage() {
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        int loads = 0;
        // The failure text is captured by value and the counter by reference, so each call adds to
        // the same count.
        Routes::addLazyRoutes({QStringLiteral("brokenpage")}, [&loads, failure](const QString&) {
            ++loads;
            return failure;
        });
        Navigator nav(&Routes::onGenerateRouted);
        nav.pushNamed(QStringLiteral("home"));
        // Expected only in the case that loads without its page: set up for the other one, it
        // would fail the test if the warning never came.
        if (failure.isEmpty()) QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("brokenpage.*has no page named")));
        nav.pushNamed(QStringLiteral("brokenpage"));
        auto* page = qobject_cast<ModuleErrorPage*>(nav.topPage());
        QVERIFY(page);
        QVERIFY2(page->reason().contains(reason), qPrintable(page->reason()));
        // The error page's route carries the name that was asked for, whereas the route of an
        // EmptyPage has no settings at all.
        QCOMPARE(nav.topRoute()->name(), QStringLiteral("brokenpage"));
        QCOMPARE(loads, 1);
        if (failure.isEmpty()) return;  // the name is known no more once its module loaded
        nav.pushNamed(QStringLiteral("brokenpage"));
        // A failed load is not remembered as done: the second request runs the loader again, so
        // the count goes from 1 to 2.
        QCOMPARE(loads, 2);
        QVERIFY(qobject_cast<ModuleErrorPage*>(nav.topPage()));
    }

    void notesSearchRewrite_data() {
        QTest::addColumn<QVariant>("arguments");
        // The filter expected in the rewritten arguments. An invalid QVariant here stands for no
        // filter.
        QTest::addColumn<QVariant>("preFilter");
        QTest::newRow("video") << QVariant(QVariantMap{{QStringLiteral("kind"), QStringLiteral("video")}}) << QVariant(QStringLiteral("video"));
        QTest::newRow("exam is mcq") << QVariant(QVariantMap{{QStringLiteral("kind"), QStringLiteral("exam")}}) << QVariant(QStringLiteral("mcq"));
        QTest::newRow("other text is notes") << QVariant(QVariantMap{{QStringLiteral("kind"), QStringLiteral("pdf")}}) << QVariant(QStringLiteral("notes"));
        // Only a text kind is mapped. The number 3 is neither converted nor treated as other text,
        // which would have given notes.
        QTest::newRow("numeric kind: no filter") << QVariant(QVariantMap{{QStringLiteral("kind"), 3}}) << QVariant();
        QTest::newRow("not a map: no filter") << QVariant(QStringLiteral("exam")) << QVariant();
    }
    void notesSearchRewrite() {
        QFETCH(QVariant, arguments);
        QFETCH(QVariant, preFilter);
        const RouteSettings out = Routes::rewriteNotesSearch(RouteSettings{QStringLiteral("notessearch"), arguments});
        QCOMPARE(out.name.value_or(QString()), QStringLiteral("globalSearch"));
        // Without a filter the rewritten settings must carry no arguments at all; a map that
        // merely lacks the key would fail.
        if (!preFilter.isValid()) {
            QVERIFY(!out.arguments.isValid());
        } else {
            QCOMPARE(out.arguments.toMap().value(QStringLiteral("preFilter")), preFilter);
        }
    }

    // Follows the rewrite through a real push: kind exam becomes preFilter mcq, and the builder of
    // globalSearch, not a row named notessearch, receives it.
    void notesSearchOpensTheGlobalSearchRow() {
        QString received;
        Routes::addRows({row(QStringLiteral("globalSearch"), ArgumentShape::any, [&received](const RouteArgs& a) {
            received = a.optText(QStringLiteral("preFilter")).value_or(QStringLiteral("<none>"));
            return labelPage(QStringLiteral("search"));
        })});
        Navigator nav(&Routes::onGenerateRouted);
        nav.pushNamed(QStringLiteral("notessearch"), QVariantMap{{QStringLiteral("kind"), QStringLiteral("exam")}});
        QCOMPARE(received, QStringLiteral("mcq"));
        // The rewrite does not show in the current route, which stays the name the caller asked
        // for.
        QCOMPARE(Routes::currentRoute(), QStringLiteral("notessearch"));
    }

    void routeKindsCarrySettingsOnlyWhenNamedOrInstant() {
        // This row and profilev2 share the platform transition and differ in the named flag, so
        // the flag alone accounts for one having settings and the other none. The instant row gets
        // its settings without the flag.
        RouteRow named = row(QStringLiteral("replaytutorials"), ArgumentShape::none);
        named.transition = RouteTransition::platform;
        named.named = true;
        RouteRow instant = row(QStringLiteral("instant"), ArgumentShape::none);
        instant.transition = RouteTransition::instant;
        RouteRow platform = row(QStringLiteral("profilev2"), ArgumentShape::none);
        platform.transition = RouteTransition::platform;
        Routes::addRows({named, instant, platform});
        QCOMPARE(Routes::onGenerateRouted({QStringLiteral("replaytutorials"), {}})->name(), QStringLiteral("replaytutorials"));
        QCOMPARE(Routes::onGenerateRouted({QStringLiteral("instant"), {}})->name(), QStringLiteral("instant"));
        QVERIFY(!Routes::onGenerateRouted({QStringLiteral("profilev2"), {}})->settings());
    }

    void openDiscussionPassesOnlyGivenIds() {
        QVariantMap received;
        Routes::addRows({row(QStringLiteral("discussionThread"), ArgumentShape::map, [&received](const RouteArgs& a) {
            received = a.map();
            return labelPage(QStringLiteral("thread"));
        })});
        Navigator nav(&Routes::onGenerateRouted);
        // A child of the navigator, since openDiscussion is handed a widget and not the navigator
        // itself.
        auto* anchor = new QWidget(&nav);
        Routes::openDiscussion(anchor, QString(), QStringLiteral("MCQ-17"), QString(), QString());
        // Comparing the whole map shows that the three empty ids were left out; had one been
        // passed as an empty text, the map would hold a second key.
        QCOMPARE(received, (QVariantMap{{QStringLiteral("mcqDisplayId"), QStringLiteral("MCQ-17")}}));
        QCOMPARE(nav.depth(), 1);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated moc code has to be included after
// it; without that include its meta-object would be missing at link time.
REGISTER_TEST(RoutesTest);
#include "routes_test.moc"
