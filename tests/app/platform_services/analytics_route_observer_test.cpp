#include <QTest>

#include "app/services/platform/analytics_route_observer.h"
#include "app/services/platform/firebase_service.h"
#include "engine/channel_names.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

namespace {

PageRoutePtr named(const QString& name) {
    return std::make_shared<PageRoute>(RouteTransition::slide, RouteSettings{name, {}}, nullptr);
}
PageRoutePtr unnamed() { return std::make_shared<PageRoute>(RouteTransition::slide, std::nullopt, nullptr); }

}  // namespace

// Screen views follow the page on top: a push or a replacement reports the new page, a pop the
// page it uncovers; pages whose route carries no name, and removals, report nothing.
class AnalyticsRouteObserverTest : public QObject {
    Q_OBJECT
private slots:
    void screenViewsFollowTheTopPage() {
        QStringList views;
        AnalyticsRouteObserver observer([&views](const QString& name) { views << name; });
        const PageRoutePtr home = named(QStringLiteral("home")), report = named(QStringLiteral("testreportscreen")),
                           sheetLike = unnamed();
        observer.didPush(home, nullptr);
        observer.didPush(report, home);
        observer.didPush(sheetLike, report);
        observer.didPop(sheetLike, report);
        observer.didPop(report, home);
        observer.didReplace(named(QStringLiteral("dashboard")), home);
        observer.didRemove(report, home);
        observer.didPop(home, unnamed());
        QCOMPARE(views, (QStringList{"home", "testreportscreen", "testreportscreen", "home", "dashboard"}));
    }

    // The service's observer sends each view to the analytics client by its screen name, and
    // nothing once the service is gone.
    void theServiceSendsViewsToAnalytics() {
        platform_testing::PlatformWorld world;
        QStringList sent;
        testing_support::setFakeHandler(world.messenger(), QString::fromLatin1(engine::channels::kFirebaseAnalytics),
                                        [&sent](const engine::MethodCall& call) {
                                            if (call.method == QLatin1String("logScreenView")) sent << call.argMap().value("screenName").toString();
                                            return QVariant();
                                        });
        auto firebase = std::make_unique<FirebaseService>(FirebaseService::Parts{}, nullptr, &world.messenger());
        AnalyticsRouteObserver* observer = firebase->analyticsObserver();
        QVERIFY(observer);
        observer->didPush(named(QStringLiteral("videolectures")), nullptr);
        QTRY_COMPARE(sent, QStringList{"videolectures"});
        firebase.reset();
        observer->didPush(named(QStringLiteral("notescategory")), nullptr);
        QTest::qWait(50);
        QCOMPARE(sent, QStringList{"videolectures"});
    }
};

REGISTER_TEST(AnalyticsRouteObserverTest);
#include "analytics_route_observer_test.moc"
