#include <QTest>

#include "app/core/module_registry.h"
#include "app/modules/test_report/test_report.h"
#include "app/modules/test_report/view/test_notifications_screen.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"

namespace test_report_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::SandboxScreenWorld;

namespace {

struct NotificationsWorld {
    SandboxScreenWorld world;
    explicit NotificationsWorld(bool dark, QSize size = {1000, 760}) : world(QStringLiteral("test_report"), dark, size) {
        if (!world.ready()) return;
        StartupSteps steps;
        ModuleRegistry registry(steps);
        test_report_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    TestNotificationsScreen* notice() {
        for (auto* s : world.window()->findChildren<TestNotificationsScreen*>())
            if (s->isVisible()) return s;
        return nullptr;
    }
};

}  // namespace

// The result-date notice as the route opens it: the sentence from a readable time, the error page
// without one, and the way back to the dashboard.
class TestNotificationsScreenTest : public QObject {
    Q_OBJECT
private slots:
    void arguments_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QString>("notice");  // empty: the error page
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("width");
        const QVariant good = QVariantMap{{test_report::kDeclarationTimeKey, QStringLiteral("2026-03-01T10:30:00.000Z")}};
        const QString sentence = QStringLiteral("Your Responses have been Submitted. Result And Solutions Shall be Available on 01-Mar-2026 at 10:30 AM.");
        QTest::newRow("light") << false << good << sentence << "notice_light" << 1000;
        QTest::newRow("dark") << true << good << sentence << "notice_dark" << 1000;
        QTest::newRow("no arguments: nothing opens") << false << QVariant() << QString() << "" << 1000;
        QTest::newRow("no time, dark") << true << QVariant(QVariantMap{}) << QString() << "notice_missing_dark" << 1000;
        QTest::newRow("time not text") << false << QVariant(QVariantMap{{test_report::kDeclarationTimeKey, 42}}) << QString() << "" << 1000;
        QTest::newRow("unreadable time") << false << QVariant(QVariantMap{{test_report::kDeclarationTimeKey, QStringLiteral("soon")}})
                                         << QString() << "" << 1000;
        // Narrow windows wrap the sentence onto two and three lines: every line stays on screen.
        QTest::newRow("two lines") << false << good << sentence << "notice_narrow_light" << 640;
        QTest::newRow("three lines, dark") << true << good << sentence << "notice_narrow_dark" << 420;
    }
    void arguments() {
        QFETCH(bool, dark);
        QFETCH(QString, notice);
        QFETCH(QString, shot);
        QFETCH(int, width);
        NotificationsWorld w(dark, QSize(width, 760));
        QVERIFY(w.world.ready());
        QFETCH(QVariant, arguments);
        // The route needs a map: without one the navigation fails and no page opens.
        if (!arguments.isValid()) {
            const int depth = w.world.navigator().depth();
            bool failed = false;
            try {
                auto pushed = w.world.navigator().pushNamed(test_report::kResultDateRoute, arguments);
                (void)pushed;
            } catch (const RouteTypeError&) {
                failed = true;
            }
            QVERIFY(failed);
            QCOMPARE(w.world.navigator().depth(), depth);
            QVERIFY(!w.notice());
            return;
        }
        w.world.open(test_report::kResultDateRoute, arguments);
        TestNotificationsScreen* screen = w.notice();
        QVERIFY(screen);
        auto* text = screen->findChild<KitText*>(QStringLiteral("notice"));
        auto* error = screen->findChild<EmptyState*>(QStringLiteral("errorPage"));
        if (notice.isEmpty()) {
            QVERIFY(!text);
            QVERIFY(error && error->isVisible());
            QCOMPARE(error->title(), QStringLiteral("Result date unavailable"));
        } else {
            QVERIFY(!error);
            QCOMPARE(text->text(), notice);
            QVERIFY2(text->height() >= text->heightForWidth(text->width()), "the sentence's last line is cut");
            auto* picture = screen->findChild<SmartAssetImage*>(QStringLiteral("declareImage"));
            QVERIFY(picture && picture->isVisible());
            QCOMPARE(picture->height(), 180);
            // The picture ships with the app module's resources (which tests do not load): the
            // file it is built from is a real picture.
            const QImage shipped(build_paths::source(QStringLiteral("app/assets/image/declareImage.png")));
            QVERIFY(!shipped.isNull() && shipped.width() >= 180 && shipped.height() >= 180);
        }
        if (!shot.isEmpty()) QVERIFY(w.world.shot(shot));

        // Back (the band's control or Escape) puts the dashboard on top; the notice stays beneath.
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("dashboard"));
        auto* back = screen->findChild<Tappable*>(QStringLiteral("backButton"));
        QVERIFY(back && back->focusPolicy() != Qt::NoFocus);
        QCOMPARE(back->accessibleName(), QStringLiteral("Back to dashboard"));
        // The white arrow sits on a translucent white 32-square: its corner is lighter than the
        // band beside it, yet not white.
        if (QWidget* square = screen->findChild<QWidget*>(QStringLiteral("backSquare"))) {
            QCOMPARE(square->size(), QSize(32, 32));
            const QImage page = screen->grab().toImage();
            const QPoint corner = square->mapTo(screen, QPoint(4, 16));
            const QColor onSquare = page.pixelColor(corner * page.devicePixelRatio());
            const QColor beside = page.pixelColor((corner - QPoint(8, 0)) * page.devicePixelRatio());
            QVERIFY2(onSquare.lightness() > beside.lightness() + 10, "no translucent square behind the back arrow");
            QVERIFY(onSquare != QColor(Qt::white));
        } else {
            QFAIL("the back control has no square");
        }
    }
};

REGISTER_TEST(TestNotificationsScreenTest);
#include "test_notifications_screen_test.moc"
