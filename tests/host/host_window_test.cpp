#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "engine/engine.h"
#include "engine/engine_view.h"
#include "engine/messenger.h"
#include "host/platform/portable/window_geometry.h"
#include "host/src/engine_window.h"
#include "host/src/register_all_plugins.h"
#include "host/src/title_bar_theme.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"

class HostWindowTest : public QObject {
    Q_OBJECT
private slots:
    void scalesWithTruncation_data() {
        QTest::addColumn<unsigned>("dpi");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("100 %") << 96u << QRect(10, 10, 1280, 720);
        QTest::newRow("125 %") << 120u << QRect(12, 12, 1600, 900);
        QTest::newRow("150 %") << 144u << QRect(15, 15, 1920, 1080);
        QTest::newRow("175 %") << 168u << QRect(17, 17, 2240, 1260);
    }
    void scalesWithTruncation() {
        QFETCH(unsigned, dpi);
        QFETCH(QRect, expected);
        const host::PixelRect r = host::ScaleWindowRect(10, 10, 1280, 720, host::ScaleForDpi(dpi));
        QCOMPARE(QRect(r.x, r.y, r.width, r.height), expected);
    }

    // The window keeps its size where the screen holds it and is reduced and moved in where it
    // does not (a scale of 2 on a 1280 x 720 screen leaves 640 x 360 logical units).
    void fitsTheFreeArea_data() {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("fits") << QRect(10, 10, 1280, 720) << QRect(0, 0, 1920, 1040) << QRect(10, 10, 1280, 720);
        QTest::newRow("scale 2") << QRect(10, 10, 1280, 720) << QRect(0, 0, 640, 360) << QRect(0, 0, 640, 360);
        QTest::newRow("spills right") << QRect(10, 10, 1280, 720) << QRect(0, 0, 1280, 800) << QRect(0, 10, 1280, 720);
        QTest::newRow("panel on top") << QRect(10, 10, 1280, 720) << QRect(0, 32, 1366, 736) << QRect(10, 32, 1280, 720);
        QTest::newRow("second screen") << QRect(10, 10, 1280, 720) << QRect(1920, 0, 1024, 768) << QRect(1920, 10, 1024, 720);
        QTest::newRow("no screen") << QRect(10, 10, 1280, 720) << QRect() << QRect(10, 10, 1280, 720);
    }
    void fitsTheFreeArea() {
        QFETCH(QRect, wanted);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        const host::PixelRect r = host::FitWindowRect({wanted.x(), wanted.y(), wanted.width(), wanted.height()},
                                                      {available.x(), available.y(), available.width(), available.height()});
        QCOMPARE(QRect(r.x, r.y, r.width, r.height), expected);
    }

    // Once the window manager's frame is known, the window is fitted again so that its frame
    // (title bar and borders) lies within the free area: a window as tall as the free area loses
    // the title bar's height at the bottom, not its lowest row of buttons.
    void fitsTheFreeAreaWithItsFrame_data() {
        QTest::addColumn<QRect>("inner");
        QTest::addColumn<QMargins>("borders");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("as tall as the screen") << QRect(0, 20, 1600, 1000) << QMargins(0, 20, 0, 0) << QRect(0, 0, 1600, 1000)
                                               << QRect(0, 20, 1600, 980);
        QTest::newRow("with borders") << QRect(4, 24, 1600, 1000) << QMargins(4, 24, 4, 4) << QRect(0, 0, 1600, 1000)
                                      << QRect(4, 24, 1592, 972);
        QTest::newRow("fits") << QRect(10, 30, 1280, 720) << QMargins(0, 20, 0, 0) << QRect(0, 0, 1600, 1000) << QRect(10, 30, 1280, 720);
        QTest::newRow("frame not known yet") << QRect(0, 0, 1600, 1000) << QMargins() << QRect(0, 0, 1600, 1000) << QRect(0, 0, 1600, 1000);
    }
    void fitsTheFreeAreaWithItsFrame() {
        QFETCH(QRect, inner);
        QFETCH(QMargins, borders);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        const QRect frame = inner.marginsAdded(borders);
        const host::PixelRect r = host::FitFramedWindowRect({inner.x(), inner.y(), inner.width(), inner.height()},
                                                            {frame.x(), frame.y(), frame.width(), frame.height()},
                                                            {available.x(), available.y(), available.width(), available.height()});
        QCOMPARE(QRect(r.x, r.y, r.width, r.height), expected);
    }

    void windowWithoutAppModuleCannotBeCreated() {
        engine::EngineProject project;
        project.dataFolder = QStringLiteral("/nonexistent/data");
        host::EngineWindow window(project);
        QVERIFY(!window.Create(QStringLiteral("pelskora_lms"), QPoint(10, 10), QSize(1280, 720)));
        QVERIFY(!window.isVisible());
    }

    // The window is created hidden with its title and geometry, and shows itself once the
    // app has drawn a frame; every plug-in is registered before the app's entry point runs.
    void showsOnFirstFrame() {
        testing_support::TempAppDirs dirs;
        engine::EngineProject project;
        project.dataFolder = build_paths::built(QStringLiteral("test_fixtures/host_data"));
        project.entrypointArguments = {QStringLiteral("morventazqd://dashboard")};
        host::EngineWindow window(project);
        QVERIFY(window.Create(QStringLiteral("pelskora_lms"), QPoint(10, 10), QSize(1280, 720)));
        QCOMPARE(window.windowTitle(), QStringLiteral("pelskora_lms"));
        // 1280 × 720 where the screen holds it; the offscreen screen is narrower, so the window
        // takes its width and moves to its left edge.
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize expected = QSize(1280, 720).boundedTo(free.size());
        QCOMPARE(window.size(), expected);
        QCOMPARE(window.pos(), QPoint(std::clamp(10, free.left(), free.right() + 1 - expected.width()),
                                      std::clamp(10, free.top(), free.bottom() + 1 - expected.height())));
        QVERIFY(!window.isVisible());
        QCOMPARE(window.controller()->engine()->messenger()->channels().size(), 28);  // every plug-in channel (the wake lock with the window)
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 5000);
        QCOMPARE(window.childContent()->geometry(), window.rect());
        QVERIFY(window.property("pelskora.darkTitleBar").isValid());
        // The window cannot be made smaller than the screens are laid out for.
        QCOMPARE(window.minimumSize(), host::HostWindow::kMinimumSize);
        window.resize(150, 120);
        QTRY_COMPARE(window.size(), host::HostWindow::kMinimumSize);
        QCOMPARE(window.childContent()->geometry(), window.rect());
    }

    void closeReleasesTheEngine() {
        engine::EngineProject project;
        project.dataFolder = build_paths::built(QStringLiteral("test_fixtures/host_data"));
        host::EngineWindow window(project);
        QVERIFY(window.Create(QStringLiteral("pelskora_lms"), QPoint(10, 10), QSize(1280, 720)));
        window.SetQuitOnClose(true);
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 5000);
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        QVERIFY(!window.controller());
    }

    void portalColorScheme_data() {
        QTest::addColumn<uint>("value");
        QTest::addColumn<int>("dark");  // -1 = no preference
        QTest::newRow("prefer dark") << 1u << 1;
        QTest::newRow("prefer light") << 2u << 0;
        QTest::newRow("no preference") << 0u << -1;
        QTest::newRow("unknown value") << 9u << -1;
    }
    void portalColorScheme() {
        QFETCH(uint, value);
        QFETCH(int, dark);
        const std::optional<bool> got = host::TitleBarTheme::darkFromPortalValue(value);
        QCOMPARE(got.has_value() ? int(*got) : -1, dark);
    }
};
REGISTER_TEST(HostWindowTest);

#include "host_window_test.moc"
