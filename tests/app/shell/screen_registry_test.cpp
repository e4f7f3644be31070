/*
 * Pins the screen catalogue and the rules that turn a route name, widget class or file path into
 * display text, a deep link and a category. Some tests call the deriving functions directly with
 * made-up input; others go through `enrich` and `lookup` to check what a name in the catalogue, or
 * one outside it, ends up with. The cases keep no state between them, so their order does not
 * matter.
 */
#include <QTest>

#include "app/helpers/screen_registry.h"
#include "tests/support/test_registry.h"

class ScreenRegistryTest : public QObject {
    Q_OBJECT
private slots:
    void catalogueSize() {
        const QStringList names = ScreenRegistry::allRouteNames();
        // Adding or removing a route changes this count and the one for `allEnriched` below, which
        // must give one entry for each name.
        QCOMPARE(names.size(), 134);
        QCOMPARE(names.first(), QStringLiteral("/chapter-details"));
        // Upper case sorts before lower case here: "P" comes before "a", so a sort that ignores
        // case would break this order.
        QVERIFY(names.indexOf(QStringLiteral("PracticeCustomTestExamScreen")) < names.indexOf(QStringLiteral("aboutuspage")));
        QCOMPARE(ScreenRegistry::allEnriched().size(), 134);
        // Two names of one shared entry: same class and file, their own deep links.
        const auto a = ScreenRegistry::enrich(QStringLiteral("trackorder"));
        const auto b = ScreenRegistry::enrich(QStringLiteral("trackorderscreen"));
        QCOMPARE(a.screenClass, b.screenClass);
        QCOMPARE(a.filePath, b.filePath);
        QVERIFY(a.deepLink != b.deepLink);
    }

    // A trailing "Screen" goes first, then a trailing "Page", and the rest is split at its
    // capitals: "HelpPageScreen" becomes "HelpPage", then "Help". In "ProfileScreenV2" the word is
    // not at the end, so it stays. The route "x" marks rows whose result must come from the class
    // alone.
    void derivedNames_data() {
        QTest::addColumn<QString>("screenClass");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("display");
        QTest::newRow("MainSplashScreen") << "MainSplashScreen" << "mainsplash" << "Main Splash";
        QTest::newRow("EditProfile") << "EditProfile" << "editprofile" << "Edit Profile";
        QTest::newRow("ProfileScreenV2") << "ProfileScreenV2" << "profilev2" << "Profile Screen V2";
        QTest::newRow("legacy note") << "VideoPlayDetailScreen (legacy)" << "x" << "Video Play Detail Screen (legacy)";
        // Nothing is left of the class once its suffix is gone, so the route is used with its
        // first letter raised. The route keeps its own ending: "aboutuspage" gives "Aboutuspage".
        QTest::newRow("only Screen") << "Screen" << "home" << "Home";
        QTest::newRow("Page") << "FeaturedTestExamPage" << "x" << "Featured Test Exam";
        QTest::newRow("Screen, then Page") << "HelpPageScreen" << "x" << "Help";
        QTest::newRow("only Page") << "Page" << "aboutuspage" << "Aboutuspage";
    }
    void derivedNames() {
        QFETCH(QString, screenClass);
        QFETCH(QString, route);
        QFETCH(QString, display);
        QCOMPARE(ScreenRegistry::displayNameFromWidget(screenClass, route), display);
    }

    void deepLinksAndCategories() {
        // An inner capital becomes a hyphen and its small letter, while a leading capital or a
        // digit adds no hyphen: "reviewQueueV3" gives "/review-queue-v3". The slash goes in front
        // whatever the route starts with.
        QCOMPARE(ScreenRegistry::deepLinkFromRoute(QStringLiteral("continueWatchingScreen")), QStringLiteral("/continue-watching-screen"));
        QCOMPARE(ScreenRegistry::deepLinkFromRoute(QStringLiteral("reviewQueueV3")), QStringLiteral("/review-queue-v3"));
        QCOMPARE(ScreenRegistry::deepLinkFromRoute(QStringLiteral("Videotopiccategory")), QStringLiteral("/videotopiccategory"));
        QCOMPARE(ScreenRegistry::deepLinkFromRoute(QStringLiteral("/chapter-details")), QStringLiteral("//chapter-details"));
        // The category is the folder after "lib/modules/", with underscores turned into spaces and
        // each word's first letter raised. "masterTest" has no underscore, so it stays one word.
        QCOMPARE(ScreenRegistry::categoryFromFilePath(QStringLiteral("lib/modules/mcq_review_v3/screens/x")), QStringLiteral("Mcq Review V3"));
        QCOMPARE(ScreenRegistry::categoryFromFilePath(QStringLiteral("lib/modules/masterTest/x")), QStringLiteral("MasterTest"));
        QCOMPARE(ScreenRegistry::categoryFromFilePath(QStringLiteral("lib/app/routes")), QStringLiteral("Other"));
        QCOMPARE(ScreenRegistry::lookup(QStringLiteral("profilev2"))->filePath, QStringLiteral("lib/modules/dashboard/profile_screen_v2"));
    }

    void unregisteredNames() {
        QVERIFY(!ScreenRegistry::lookup(QStringLiteral("nosuchScreen")));
        // Unlike `lookup`, `enrich` answers for an unknown name too, filling the fields from the
        // route itself. The display name loses "Screen" but the deep link keeps it.
        const auto e = ScreenRegistry::enrich(QStringLiteral("nosuchScreen"));
        QCOMPARE(e.filePath, QStringLiteral("lib/app/routes"));
        QCOMPARE(e.displayName, QStringLiteral("nosuch"));
        QCOMPARE(e.deepLink, QStringLiteral("/nosuch-screen"));
        QCOMPARE(e.category, QStringLiteral("Other"));
        QCOMPARE(e.description, QString());
    }

    void screenCatalogKeepsItsOwnFields() {
        // Stored fields win over derived ones: the route alone would give "/screen-catalog" as its
        // deep link.
        const auto e = ScreenRegistry::enrich(QStringLiteral("screenCatalog"));
        QCOMPARE(e.displayName, QStringLiteral("Screen catalog (debug)"));
        QCOMPARE(e.deepLink, QStringLiteral("/debug/screens"));
        QCOMPARE(e.category, QStringLiteral("Debug"));
        // Empty arguments to `mergeWith` must not blank out what the entry already has.
        const auto merged = e.mergeWith({}, {}, {}, {});
        QCOMPARE(merged.displayName, e.displayName);
        QCOMPARE(merged.description, QString());
        const auto payload = e.toApiPayload();
        QCOMPARE(payload.first().first, QStringLiteral("route_name"));
        QCOMPARE(payload.last().first, QStringLiteral("file_path"));
    }
};

REGISTER_TEST(ScreenRegistryTest);
#include "screen_registry_test.moc"
