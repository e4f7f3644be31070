/*
 * Checks the about page in two layers: plain functions of about_content against tables of inputs,
 * then a live AboutScreen opened through the navigator of a DashboardViewsWorld. The widget tests
 * share one sandbox and one sign-in token, both made in initTestCase(), while each test that opens
 * the page builds its own world, so launched links and connectivity do not carry over. What the
 * page loads arrives later, so those tests wait on a condition before they compare. The button
 * test needs neither sandbox nor world, because checkButton() is static and takes its state as an
 * argument.
 */
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/modules/dashboard/store/home_store.h"
#include "app/modules/dashboard/view/about_content.h"
#include "app/modules/dashboard/view/about_screen.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "tests/app/modules/dashboard/view/dashboard_views_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using dashboard_views_testing::DashboardViewsWorld;
using dashboard_views_testing::SandboxRoot;
using dashboard_views_testing::findIn;

// Lets the enum travel in a QVariant, which addColumn<about_content::Body>() and QFETCH need. The
// macro has to stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(about_content::Body)

// What the about screen shows, without widgets.
class AboutContentTest : public QObject {
    Q_OBJECT
private slots:
    void formatSynced_data() {
        QTest::addColumn<qint64>("agoSecs");
        QTest::addColumn<QString>("text");
        // A negative age is this table's mark for "no sync time at all"; formatSynced() below
        // turns it into an empty optional.
        QTest::newRow("never") << qint64(-1) << "never (offline)";
        // The 29 s and 30 s rows sit on either side of the limit where seconds start to be
        // counted.
        QTest::newRow("29 s") << qint64(29) << "just now";
        QTest::newRow("30 s") << qint64(30) << "30 sec ago";
        QTest::newRow("45 s") << qint64(45) << "45 sec ago";
        QTest::newRow("59 s") << qint64(59) << "59 sec ago";
        QTest::newRow("60 s") << qint64(60) << "1 min ago";
        QTest::newRow("60 min") << qint64(60 * 60) << "1 hr ago";
        // Units are cut, not rounded: 86399 s is 23 whole hours and 3599 s over, so it still reads
        // 23 hr. In the same way 90 min reads 1 hr.
        QTest::newRow("just under a day") << qint64(86399) << "23 hr ago";
        QTest::newRow("59 min") << qint64(59 * 60 + 59) << "59 min ago";
        QTest::newRow("90 min") << qint64(90 * 60) << "1 hr ago";
        QTest::newRow("one day") << qint64(86400) << "1 day ago";
        // The 5 s over three full days are dropped, and the unit turns plural, unlike in the
        // one-day row.
        QTest::newRow("three days") << qint64(3 * 86400 + 5) << "3 days ago";
    }
    void formatSynced() {
        QFETCH(qint64, agoSecs);
        QFETCH(QString, text);
        // A fixed "now" is passed in, so the expected texts do not depend on the wall clock.
        const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
        const std::optional<QDateTime> at = agoSecs < 0 ? std::nullopt : std::optional<QDateTime>(now.addSecs(-agoSecs));
        QCOMPARE(about_content::formatSynced(at, now), text);
    }

    void bodyChoice_data() {
        QTest::addColumn<bool>("homeLoading");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("settingsLoading");
        QTest::addColumn<about_content::Body>("body");
        // The first two rows set several conditions at once to pin the order of precedence: home
        // loading beats being offline, and being offline beats settings that still load.
        QTest::newRow("home loading first") << true << false << true << about_content::Body::spinner;
        QTest::newRow("offline before settings") << false << false << true << about_content::Body::offline;
        QTest::newRow("settings loading") << false << true << true << about_content::Body::blank;
        QTest::newRow("ready") << false << true << false << about_content::Body::list;
    }
    void bodyChoice() {
        QFETCH(bool, homeLoading);
        QFETCH(bool, connected);
        QFETCH(bool, settingsLoading);
        QFETCH(about_content::Body, body);
        QCOMPARE(about_content::body(homeLoading, connected, settingsLoading), body);
    }

    // The contact links carry only what they should: one address, the phone's digits after 91.
    void contactLinks_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("mailto");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("whatsApp");
        QTest::newRow("plain") << "help@x.test" << "mailto:help@x.test" << "9876500001" << "https://wa.me/919876500001";
        QTest::newRow("spaced phone") << " a@b.test " << "mailto:a@b.test" << "80 4718 2200" << "https://wa.me/918047182200";
        // An address with a query part gives no link at all instead of a shortened one. The phone
        // keeps just its digits: "98/../x" leaves 98, and with 91 in front the link ends in 9198.
        QTest::newRow("headers smuggled") << "a@b.test?bcc=c@d.test" << "" << "98/../x" << "https://wa.me/9198";
        // "+" holds no digit, so the result is empty and not a link ending in a bare 91.
        QTest::newRow("empty") << "" << "" << "+" << "";
    }
    void contactLinks() {
        QFETCH(QString, email);
        QFETCH(QString, mailto);
        QFETCH(QString, phone);
        QFETCH(QString, whatsApp);
        QCOMPARE(about_content::emailLink(email), mailto);
        QCOMPARE(about_content::whatsAppLink(phone), whatsApp);
    }
};

// The screen against the sandbox: diagnostics, the contact tiles from the server's settings.
class AboutScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    QString token_;

private slots:
    // Qt Test runs this once before the other slots and skips them all if a check here fails, so
    // no test starts with an empty token.
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        QVERIFY(sandbox_->started());
        token_ = sandbox_->resetAndSignIn();
        QVERIFY(!token_.isEmpty());
    }
    void cleanupTestCase() { sandbox_.reset(); }

    void showsDiagnosticsAndContacts_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void showsDiagnosticsAndContacts() {
        QFETCH(bool, dark);
        DashboardViewsWorld world(token_, dark);
        world.open(QStringLiteral("aboutuspage"));
        auto* screen = findIn<AboutScreen>(world.window());
        QVERIFY(screen);
        // The contact tiles depend on the server's settings, so the body and titles are compared
        // only once both tiles are there.
        QVERIFY(DashboardViewsWorld::waitFor([&] { return screen->contactTitles().size() == 2; }));
        QCOMPARE(screen->body(), about_content::Body::list);
        QCOMPARE(screen->contactTitles(), (QStringList{"Email", "WhatsApp"}));
        QStringList labels;
        for (const auto& row : screen->diagnostics()) labels << row.first;
        // The order matters beyond this check: tilesAndCheck() reads patch, platform and channel
        // by position, as rows 2, 3 and 4.
        QCOMPARE(labels, (QStringList{"Version", "Build", "Code push patch", "Platform", "Update channel", "Config synced"}));
        // The title row carries the app's own icon, not a stand-in glyph.
        auto* icon = screen->findChild<QWidget*>(QStringLiteral("aboutAppIcon"));
        QVERIFY(icon && icon->isVisible());
        // A property that was never set reads as an invalid QVariant, whose toBool() is false, so
        // a missing mark fails here too.
        QVERIFY(icon->property("drawsPicture").toBool());
        QCOMPARE(icon->size(), QSize(64, 64));
        QVERIFY(world.shot(dark ? QStringLiteral("about_dark") : QStringLiteral("about_light")));
    }

    // The tiles open their links outside the app; the update button works from the keyboard
    // and is usable again once its check is over.
    void tilesAndCheck() {
        DashboardViewsWorld world(token_);
        world.open(QStringLiteral("aboutuspage"));
        auto* screen = findIn<AboutScreen>(world.window());
        QVERIFY(screen);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return screen->contactTitles().size() == 2; }));
        // Email is clicked before WhatsApp, which gives the order expected in world.launched.
        // Hidden buttons are passed over.
        for (const QString& title : {QStringLiteral("Email"), QStringLiteral("WhatsApp")})
            for (auto* b : screen->findChildren<Tappable*>())
                if (b->isVisible() && b->accessibleName() == title) QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.launched.size() == 2; }));
        QCOMPARE(world.launched, (QStringList{"mailto:support@pelskora.test", "https://wa.me/918047182200"}));

        Tappable* check = nullptr;
        for (auto* b : screen->findChildren<Tappable*>())
            if (b->isVisible() && b->accessibleName() == QLatin1String("Check for updates")) check = b;
        QVERIFY(check);
        check->setFocus(Qt::TabFocusReason);
        QTest::keyClick(check, Qt::Key_Return);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !screen->checking(); }));
        // The end of the check and the removal of the spinner are awaited separately, since
        // checking() alone does not tell that the button has been redrawn.
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !screen->findChild<QWidget*>(QStringLiteral("checkingSpinner")); }));
        // This build takes no code patches: the check says so and the rows name the desktop
        // platform and channel, with no patch.
        QCOMPARE(testing_support::awaitTask(screen->checkForUpdates()), QStringLiteral("App is up to date."));
        const auto rows = screen->diagnostics();
        QCOMPARE(rows[2].second, QStringLiteral("—"));
        QCOMPARE(rows[3].second, QStringLiteral("windows"));
        QCOMPARE(rows[4].second, QStringLiteral("MSIX AppInstaller"));
    }

    // While a check runs the button reads "Checking…" beside a small spinner and takes no
    // press; otherwise it offers the check with its refresh icon.
    void checkButtonWhileChecking() {
        QWidget host;
        int presses = 0;
        // The button has two owners, this pointer and its parent host. Locals are destroyed in
        // reverse order, so the button goes first and takes itself off the host's child list;
        // declared before host, it would be deleted twice.
        std::unique_ptr<sheet_parts::CtaButton> busy(AboutScreen::checkButton(true, [&presses] { ++presses; }, &host));
        busy->resize(320, 44);
        // A child counts as visible only when its ancestors are shown, so the spinner check below
        // needs the host on screen.
        host.show();
        auto* spinner = busy->findChild<QWidget*>(QStringLiteral("checkingSpinner"));
        QVERIFY(spinner && spinner->isVisible());
        auto* label = busy->findChild<KitText*>();
        QVERIFY(label && label->text() == QStringLiteral("Checking…"));
        QVERIFY(spinner->geometry().right() < label->geometry().left());
        QVERIFY(!busy->active());
        QTest::mouseClick(busy.get(), Qt::LeftButton);
        QCOMPARE(presses, 0);

        // Created after host.show(), this button stays hidden, so the checks on it ask for its
        // content and state, not its visibility.
        std::unique_ptr<sheet_parts::CtaButton> idle(AboutScreen::checkButton(false, [&presses] { ++presses; }, &host));
        QVERIFY(!idle->findChild<QWidget*>(QStringLiteral("checkingSpinner")));
        QCOMPARE(idle->label(), QStringLiteral("Check for updates"));
        QVERIFY(idle->active());
    }

    // Offline, the whole body is the offline page, diagnostics included.
    void offlineReplacesTheBody() {
        DashboardViewsWorld world(token_);
        // Both the reported connectivity and the store's status are set before the page opens,
        // because the body is compared right after opening, without a wait.
        world.connectivity = QStringList{QStringLiteral("none")};
        world.homeStore()->setConnectionStatus(false);
        world.open(QStringLiteral("aboutuspage"));
        auto* screen = findIn<AboutScreen>(world.window());
        QVERIFY(screen);
        QCOMPARE(screen->body(), about_content::Body::offline);
        world.settle();
        QVERIFY(findIn<NoInternetWidget>(screen));
    }
};

// Both classes use Q_OBJECT in a source file, so the moc output has to be included after their
// definitions.
REGISTER_TEST(AboutContentTest);
REGISTER_TEST(AboutScreenTest);
#include "about_screen_test.moc"
