#include <QScrollBar>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/theme_notifier.h"
#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/theme_manager.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"
#include "tests/support/temp_storage.h"
#include "app/shell/empty_page.h"
#include "app/shell/my_app.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/shell/page_style_sheet.h"
#include "app/shell/post_frame_callbacks.h"
#include "app/shell/routes.h"
#include "app/widgets/cross_fade_cover.h"
#include "tests/support/test_registry.h"

namespace {
class FakeStore : public QObject {
    Q_OBJECT
};
}  // namespace

class MyAppTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        Routes::resetForTests();
        PostFrameCallbacks::clearForTests();
        Navigator::setAnimationsEnabled(false);
    }

    void opensTheSplashRouteAsTheEmptyPageUntilItHasARow() {
        MyApp root;
        QCOMPARE(root.navigator()->depth(), 1);
        QVERIFY(qobject_cast<EmptyPage*>(root.navigator()->topPage()));
        QCOMPARE(Routes::currentRoute(), QStringLiteral("mainsplash"));
        QVERIFY(root.scope()->get<ThemeNotifier>());
        QCOMPARE(AppScope::of(root.navigator()->topPage()), root.scope());
    }

    void storesAreCreatedOnceAndOwnScopesShadowThem() {
        int made = 0;
        auto* scope = new AppScope;
        scope->provide<FakeStore>(QStringLiteral("HomeStore"), [&made](AppScope&) {
            ++made;
            return new FakeStore;
        });
        MyApp root(nullptr, scope);
        FakeStore* store = AppScope::of(root.navigator())->get<FakeStore>();
        QVERIFY(store);
        QCOMPARE(AppScope::of(root.navigator())->get<FakeStore>(), store);
        QCOMPARE(made, 1);
        QVERIFY(scope->isRegistered(QStringLiteral("HomeStore")));

        AppScope own(scope);
        own.provide<FakeStore>(QStringLiteral("HomeStore"), [](AppScope&) { return new FakeStore; });
        QVERIFY(own.get<FakeStore>() != store);
        QCOMPARE(AppScope::appWideStoreNames().size(), 18);
        delete scope;
    }

    void textScaleRescalesTheOpenScreen() {
        MyApp root;
        QCOMPARE(AppTokens::body(root.navigator()->topPage()).font.pixelSize(), 14);
        root.setSystemTextScale(2.0);
        root.setUserTextScale(2.0);
        QCOMPARE(root.textScaleFactor(), 3.0);
        QCOMPARE(AppTokens::body(root.navigator()->topPage()).font.pixelSize(), 42);
        QCOMPARE(root.navigator()->depth(), 1);
    }

    // A sheet or dialog stands beside the root in the window, not under it: it is drawn at the
    // student's text size all the same, from its opening and through a change while it is up,
    // and so is a question it asks in turn (the discard question over a sheet).
    void sheetsAndDialogsTakeTheTextSize() {
        QWidget window;
        window.resize(800, 600);
        auto* root = new MyApp(&window);
        root->setGeometry(window.rect());
        root->setUserTextScale(1.75);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* sheetText = new QLabel(QStringLiteral("Theme"));
        auto* sheet = new QWidget;
        (new QVBoxLayout(sheet))->addWidget(sheetText);
        auto sheetTask = Overlays::showSheet(root->navigator()->topPage(), sheet);
        QCOMPARE(AppTokens::body(sheetText).font.pixelSize(), AppTokens::body(root->navigator()->topPage()).font.pixelSize());
        QCOMPARE(sheetText->font().pixelSize(), AppTokens::body(root).font.pixelSize());
        auto* dialogText = new QLabel(QStringLiteral("Discard changes?"));
        auto dialogTask = Overlays::showDialog(sheetText, dialogText);
        QCOMPARE(dialogText->font().pixelSize(), AppTokens::body(root).font.pixelSize());
        const int large = dialogText->font().pixelSize();
        root->setUserTextScale(1.0);
        QVERIFY(sheetText->font().pixelSize() < large && dialogText->font().pixelSize() < large);
        QCOMPARE(sheetText->font().pixelSize(), 14);
        QCOMPARE(AppTokens::body(dialogText).font.pixelSize(), 14);
    }

    // The system's factor times the student's, kept within 0.5 to 3.0 on both sides.
    void effectiveTextScaleIsBounded_data() {
        QTest::addColumn<double>("system");
        QTest::addColumn<double>("user");
        QTest::addColumn<double>("factor");
        QTest::newRow("2 x 2 stops at 3") << 2.0 << 2.0 << 3.0;
        QTest::newRow("exactly 3") << 1.5 << 2.0 << 3.0;
        QTest::newRow("0.8 x 0.5 stops at 0.5") << 0.8 << 0.5 << 0.5;
        QTest::newRow("exactly 0.5") << 1.0 << 0.5 << 0.5;
        QTest::newRow("inside") << 1.25 << 1.2 << 1.5;
        QTest::newRow("no change") << 1.0 << 1.0 << 1.0;
    }
    void effectiveTextScaleIsBounded() {
        QFETCH(double, system);
        QFETCH(double, user);
        QFETCH(double, factor);
        QCOMPARE(MyApp::effectiveTextScale(system, user), factor);
    }

    // After the first frame: the two link handlers are attached, then the presence starts; the
    // handoff handlers start only once it has, and not at all in a process where it failed.
    void handoffWaitsForThePresence_data() {
        QTest::addColumn<bool>("presenceFails");
        QTest::newRow("presence starts") << false;
        QTest::newRow("presence fails") << true;
    }
    void handoffWaitsForThePresence() {
        QFETCH(bool, presenceFails);
        QStringList calls;
        QWidget* checkedWith = nullptr;
        MyApp::PostFrameHooks hooks;
        hooks.attachDeepLinks = [&calls] { calls << QStringLiteral("links"); };
        hooks.attachDiscussionDeepLinks = [&calls] { calls << QStringLiteral("discussion links"); };
        hooks.presenceInitialize = [&calls, presenceFails]() -> QCoro::Task<void> {
            calls << QStringLiteral("presence");
            if (presenceFails) throw std::runtime_error("presence refused");
            co_return;
        };
        hooks.handoffSourceInitialize = [&calls] { calls << QStringLiteral("handoff source"); };
        hooks.handoffCheckAndShow = [&calls, &checkedWith](QWidget* context) {
            calls << QStringLiteral("handoff check");
            checkedWith = context;
        };
        MyApp::setPostFrameHooks(hooks);
        MyApp root;
        root.resize(400, 300);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QTRY_VERIFY(calls.contains(QStringLiteral("presence")));
        QTest::qWait(0);
        const QStringList started{QStringLiteral("links"), QStringLiteral("discussion links"), QStringLiteral("presence")};
        if (presenceFails) {
            QCOMPARE(calls, started);
        } else {
            QCOMPARE(calls, (started + QStringList{QStringLiteral("handoff source"), QStringLiteral("handoff check")}));
            QCOMPARE(checkedWith, static_cast<QWidget*>(root.navigator()));
        }
        MyApp::setPostFrameHooks({});
    }

    // A size the student chose in an earlier run is read before the window exists: the window
    // opens at it, and follows a later change.
    void theWindowOpensAtTheStoredTextSize() {
        testing_support::TempStorage storage;
        Preferences::instance().setDouble(QLatin1String(AppTextScalePref::kKey), 1.3);
        auto* scope = new AppScope;
        auto* pref = new AppTextScalePref(&Preferences::instance(), scope);
        scope->provideInstance<AppTextScalePref>(QStringLiteral("AppTextScalePref"), pref);
        pref->load();
        {
            MyApp root(nullptr, scope);
            QCOMPARE(root.textScaleFactor(), 1.3);
            pref->set(0.9);
            QCOMPARE(root.textScaleFactor(), 0.9);
        }
        delete scope;
    }

    void postFrameHooksRunAfterTheFirstFrame() {
        bool attached = false;
        MyApp::PostFrameHooks hooks;
        hooks.attachDeepLinks = [&attached] { attached = true; };
        MyApp::setPostFrameHooks(hooks);
        MyApp root;
        QVERIFY(!attached);
        root.resize(400, 300);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QTRY_VERIFY(attached);
        MyApp::setPostFrameHooks({});
    }

    // A change of theme on screen fades the old look out over the whole window in 600 ms; a
    // change during the fade starts again from what is on screen; a window never drawn changes
    // at once.
    // The app's style sheet is set on each page rather than on the window's root, so that a page
    // drawn with the kit's pieces alone (marked kit-painted) carries none; a theme change gives
    // every styled page the new sheet.
    void theStyleSheetGoesToThePagesNotTheRoot() {
        testing_support::TempStorage storage;
        MyApp root;
        const QString light = AppStyleSheet::build(&root);
        QVERIFY(root.styleSheet().isEmpty());
        QWidget* splash = root.navigator()->topPage();
        QCOMPARE(splash->styleSheet(), light);
        startTask(QStringLiteral("kit page"), [](Navigator* nav) -> QCoro::Task<void> {
            co_await nav->push(std::make_shared<PageRoute>(RouteTransition::instant, std::nullopt, [] {
                auto* page = new QWidget;
                PageStyleSheet::markKitPainted(page);
                return page;
            }));
        }(root.navigator()));
        QWidget* kitPage = root.navigator()->topPage();
        QVERIFY(PageStyleSheet::isKitPainted(kitPage));
        QVERIFY(kitPage->styleSheet().isEmpty());
        QVERIFY(!kitPage->style()->inherits("QStyleSheetStyle"));

        testing_support::awaitTask(ThemeManager::setPreferredMode(ThemeMode::dark));
        root.applyTheme(false);
        const QString dark = AppStyleSheet::build(&root);
        QVERIFY(dark != light);
        QCOMPARE(splash->styleSheet(), dark);
        QVERIFY(kitPage->styleSheet().isEmpty());
        QVERIFY(root.scope()->get<PageStyleSheet>()->toolTipSheet().startsWith(QStringLiteral("QToolTip {")));
        testing_support::awaitTask(ThemeManager::setPreferredMode(ThemeMode::light));
    }

    // A sideways scroll bar on a page no style sheet reaches is drawn in the theme's colours:
    // on the dark theme its groove and handle stay dark, not the platform style's light grey.
    void scrollBarsOutsideTheSheetTakeTheTheme() {
        testing_support::TempStorage storage;
        MyApp root;
        testing_support::awaitTask(ThemeManager::setPreferredMode(ThemeMode::dark));
        root.applyTheme(false);
        root.resize(400, 300);
        auto* bar = new QScrollBar(Qt::Horizontal, &root);
        bar->setRange(0, 100);
        bar->setPageStep(30);
        bar->setGeometry(10, 10, 300, 14);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        // The groove and the handle fill most of the bar (its arrows are drawn in the ink).
        const QImage shot = bar->grab().toImage();
        QList<int> lightness;
        for (int x = 0; x < shot.width(); ++x)
            for (int y = 0; y < shot.height(); ++y) lightness << shot.pixelColor(x, y).lightness();
        std::sort(lightness.begin(), lightness.end());
        const int typical = lightness.at(lightness.size() / 2);
        QVERIFY2(typical < 80, qPrintable(QString::number(typical)));
        testing_support::awaitTask(ThemeManager::setPreferredMode(ThemeMode::light));
    }

    // A tooltip takes the theme's colours: the ink's dark chip on the light theme, a raised
    // dark surface with the ink on it on the dark theme (not the near-white ink as a chip).
    void toolTipsTakeTheThemesColours_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void toolTipsTakeTheThemesColours() {
        QFETCH(bool, dark);
        testing_support::TempStorage storage;
        MyApp root;
        testing_support::awaitTask(ThemeManager::setPreferredMode(dark ? ThemeMode::dark : ThemeMode::light));
        root.applyTheme(false);
        QCOMPARE(AppTokens::isDark(&root), dark);
        QWidget host;
        host.setStyleSheet(root.scope()->get<PageStyleSheet>()->toolTipSheet());
        host.resize(200, 100);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QToolTip::showText(host.mapToGlobal(QPoint(20, 20)), QStringLiteral("Bookmark"), &host);
        QWidget* tip = nullptr;
        QTRY_VERIFY((tip = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("QTipLabel") && w->isVisible()) return w;
            return static_cast<QWidget*>(nullptr);
        }()));
        const QImage shot = tip->grab().toImage();
        const QColor fill = shot.pixelColor(4, shot.height() / 2);
        const QColor expected = dark ? AppTokens::surface3(&root) : AppTokens::ink(&root);
        QVERIFY2(qAbs(fill.lightness() - expected.lightness()) <= 8, qPrintable(fill.name() + QLatin1String(" vs ") + expected.name()));
        if (dark) QVERIFY2(fill.lightness() < 90, qPrintable(fill.name()));
        QToolTip::hideText();
        testing_support::awaitTask(ThemeManager::setPreferredMode(ThemeMode::light));
    }

    void themeChangeCrossFadesTheWindowOnScreen() {
        const auto covers = [](MyApp& root) { return root.findChildren<CrossFadeCover*>(QString(), Qt::FindDirectChildrenOnly); };
        MyApp hidden;
        hidden.applyTheme();
        QVERIFY(covers(hidden).isEmpty());

        MyApp root;
        QSignalSpy drawn(&root, &MyApp::firstFrameDrawn);
        root.resize(400, 300);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QTRY_COMPARE(drawn.count(), 1);
        root.applyTheme();
        QCOMPARE(covers(root).size(), 1);
        QPointer<CrossFadeCover> first = covers(root).value(0);
        QVERIFY(first->running());
        QCOMPARE(first->durationMs(), 600);
        QCOMPARE(first->curve().type(), QEasingCurve::InOutCubic);
        QCOMPARE(first->geometry(), root.rect());

        root.applyTheme();
        QVERIFY(!first);
        QCOMPARE(covers(root).size(), 1);
        covers(root).value(0)->finish();
        QTRY_VERIFY(covers(root).isEmpty());
    }
};

REGISTER_TEST(MyAppTest);
#include "my_app_test.moc"
