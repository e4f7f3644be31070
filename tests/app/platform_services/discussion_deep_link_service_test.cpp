/*
 * Drives DiscussionDeepLinkService alone and behind a DeepLinkRouter, with the navigator and the
 * frame scheduler replaced by members of the fixture. The service and the router are both wired to
 * the same push(), so pushed_ counts the threads opened whichever side opened them, and a link
 * handled by both would show as two entries. Frame callbacks wait in nextFrame_ until a test calls
 * drawFrame(), which turns the retry into a step the test takes itself. init() restores the shared
 * flags before each data row, since Qt Test runs the rows on one object.
 */
#include <QTest>

#include "app/services/community/discussion_deep_link_service.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/storage/preferences.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;

namespace {
// Given to the router as its webHosts. The service gets no such list, and the "host not examined"
// row shows extractDisplayId accepting a link on another host.
const QStringList kThreadLinkHosts{"morventazqd.com", "www.morventazqd.com"};
using ThreadPushes = QList<QPair<QString, QVariantMap>>;
}  // namespace

// Thread links by display id: which links name a thread, that the router hands them to the
// service so a link opens its thread once (and waits for sign-in like any other), and the one
// retry after the next frame while the navigator is not up.
class DiscussionDeepLinkServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;
    ThreadPushes pushed_;           // every route asked of the navigator, by the router or the service
    bool navigatorReady_ = true;
    bool open_ = true;
    QList<std::function<void()>> nextFrame_;

    // Stands in for the navigator. While it is not ready the call answers false and records
    // nothing, so pushed_ holds accepted routes only and a caller can tell that it has to try
    // again.
    bool push(const QString& route, const QVariantMap& args) {
        if (!navigatorReady_) return false;
        pushed_.append({route, args});
        return true;
    }
    DiscussionDeepLinkService::Dependencies serviceDeps() {
        DiscussionDeepLinkService::Dependencies d;
        d.open = [this](const QString& route, const QVariantMap& args) { return push(route, args); };
        // The callback is stored, not run. Run at once, the retry would happen before a test could
        // change navigatorReady_.
        d.afterNextFrame = [this](std::function<void()> cb) { nextFrame_.append(std::move(cb)); };
        return d;
    }
    // The returned router refers to the service and to the fixture, so the service has to outlive
    // it. The tests declare the service first, which destroys it last.
    std::unique_ptr<DeepLinkRouter> routerWith(DiscussionDeepLinkService& service) {
        DeepLinkRouter::Dependencies deps;
        deps.webHosts = kThreadLinkHosts;
        // The router may push without arguments. These are recorded as an empty map, so its
        // entries have the same shape as the service's.
        deps.push = [this](const QString& route, const std::optional<QVariantMap>& args) { return push(route, args.value_or(QVariantMap())); };
        // Read at each call rather than copied, so a test can sign in between handle() and
        // drainPending().
        deps.privateRoutesOpen = [this] { return open_; };
        // What take() answers decides who opens the thread. For "ab12x" the router goes on to push
        // its own route, while for a display id the service's push is the only one.
        deps.handOff = [&service](const QUrl& url) { return service.take(url); };
        return std::make_unique<DeepLinkRouter>(deps);
    }
    void drawFrame() {
        // The list is emptied before the callbacks run. A callback that asks for another frame
        // then lands in the new list and waits for the next drawFrame(), and the list being walked
        // does not change.
        const auto callbacks = std::exchange(nextFrame_, {});
        for (const auto& cb : callbacks) cb();
    }

private slots:
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        pushed_.clear();
        nextFrame_.clear();
        navigatorReady_ = true;
        open_ = true;
    }
    void cleanup() { world_.reset(); }

    void whichLinksNameAThread_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("displayId");  // empty: the link names no thread
        QTest::newRow("web link") << "https://morventazqd.com/discuss/ZVK-BSP-WH-014" << "ZVK-BSP-WH-014";
        QTest::newRow("lower case is upper-cased") << "https://morventazqd.com/discuss/zvk-bsp-wh-014" << "ZVK-BSP-WH-014";
        QTest::newRow("trailing space trimmed") << "https://morventazqd.com/discuss/ZVK-PHY-CV-7%20" << "ZVK-PHY-CV-7";
        QTest::newRow("more segments after") << "https://morventazqd.com/discuss/ZVK-BSP-WH-014/extra" << "ZVK-BSP-WH-014";
        QTest::newRow("host not examined") << "https://elsewhere.example/discuss/ZVK-BSP-WH-014" << "ZVK-BSP-WH-014";
        QTest::newRow("only discuss") << "https://morventazqd.com/discuss" << "";
        QTest::newRow("empty second segment") << "https://morventazqd.com/discuss/" << "";
        QTest::newRow("not a display id") << "https://morventazqd.com/discuss/ab12x" << "";
        QTest::newRow("no number") << "https://morventazqd.com/discuss/ZVK-BSP-WH-" << "";
        QTest::newRow("digits in a word") << "https://morventazqd.com/discuss/ZVK-BS1-WH-014" << "";
        QTest::newRow("three words") << "https://morventazqd.com/discuss/ZVK-BSP-014" << "";
        QTest::newRow("first segment discussion") << "https://morventazqd.com/discussion/ZVK-BSP-WH-014" << "";
        QTest::newRow("discuss not first") << "https://morventazqd.com/x/discuss/ZVK-BSP-WH-014" << "";
        QTest::newRow("own scheme puts discuss in the host") << "morventazqd://discuss/ZVK-BSP-WH-014" << "";
    }
    void whichLinksNameAThread() {
        QFETCH(QString, link);
        QFETCH(QString, displayId);
        const auto id = DiscussionDeepLinkService::extractDisplayId(QUrl(link));
        // A missing id is compared as an empty string, which is how the table marks a link that
        // names no thread.
        QCOMPARE(id.value_or(QString()), displayId);
        DiscussionDeepLinkService service;
        service.attach(serviceDeps());
        // The navigator is ready here, so handle() pushes at once, and it must push exactly for
        // the links extractDisplayId accepted.
        service.handle(QUrl(link));
        const ThreadPushes expected = displayId.isEmpty() ? ThreadPushes() : ThreadPushes{{QStringLiteral("discussionThread"), QVariantMap{{"mcqDisplayId", displayId}}}};
        QCOMPARE(pushed_, expected);
    }

    // Through the router, each link opens one thread: the service's when the second segment is a
    // display id, the router's own row for any other.
    void oneLinkOpensOneThread_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("attached");
        QTest::addColumn<QString>("displayId");
        QTest::addColumn<bool>("byService");
        QTest::newRow("display id, service") << "https://www.morventazqd.com/discuss/zvk-bsp-wh-014" << true << "ZVK-BSP-WH-014" << true;
        QTest::newRow("other id, router") << "https://www.morventazqd.com/discuss/ab12x" << true << "AB12X" << false;
        // QUrl reads "discuss" as the host here and leaves the id as the only path segment, so the
        // service finds no thread and the router's row opens it, upper-casing the id as well.
        QTest::newRow("own scheme, router") << "morventazqd://discuss/zvk-bsp-wh-014" << true << "ZVK-BSP-WH-014" << false;
        QTest::newRow("before attach, router") << "https://www.morventazqd.com/discuss/zvk-bsp-wh-014" << false << "ZVK-BSP-WH-014" << false;
    }
    void oneLinkOpensOneThread() {
        QFETCH(QString, link);
        QFETCH(bool, attached);
        QFETCH(QString, displayId);
        QFETCH(bool, byService);
        DiscussionDeepLinkService service;
        if (attached) service.attach(serviceDeps());
        QStringList byServiceIds;
        // The service and the router push the same route and arguments, so pushed_ cannot tell
        // them apart. The signal can, as it comes from the service alone.
        connect(&service, &DiscussionDeepLinkService::opened, this, [&](const QString& id) { byServiceIds << id; });
        auto router = routerWith(service);
        QVERIFY(router->handle(QUrl(link)));
        QCOMPARE(pushed_, (ThreadPushes{{QStringLiteral("discussionThread"), QVariantMap{{"mcqDisplayId", displayId}}}}));
        QCOMPARE(byServiceIds, byService ? QStringList{displayId} : QStringList());
    }

    // Signed out, the link waits under the router's pending key; after sign-in it opens once.
    void aThreadLinkWaitsForSignIn() {
        DiscussionDeepLinkService service;
        service.attach(serviceDeps());
        auto router = routerWith(service);
        open_ = false;
        // True here means the link was accepted and kept, not that anything was opened.
        QVERIFY(router->handle(QUrl(QStringLiteral("https://morventazqd.com/discuss/ZVK-BSP-WH-014"))));
        QVERIFY(pushed_.isEmpty());
        open_ = true;
        QVERIFY(router->drainPending());
        QCOMPARE(pushed_, (ThreadPushes{{QStringLiteral("discussionThread"), QVariantMap{{"mcqDisplayId", "ZVK-BSP-WH-014"}}}}));
        // The first drain used up the pending link, so a second one finds nothing and cannot open
        // the thread twice.
        QVERIFY(!router->drainPending());
        QCOMPARE(pushed_.size(), 1);
    }

    // No navigator yet: one more try after the next frame, then the link is dropped.
    void aLinkBeforeTheNavigatorIsTriedOnceMore_data() {
        QTest::addColumn<bool>("readyAfterFrame");
        QTest::newRow("navigator up after the frame") << true;
        QTest::newRow("still no navigator") << false;
    }
    void aLinkBeforeTheNavigatorIsTriedOnceMore() {
        QFETCH(bool, readyAfterFrame);
        DiscussionDeepLinkService service;
        service.attach(serviceDeps());
        navigatorReady_ = false;
        service.handle(QUrl(QStringLiteral("https://morventazqd.com/discuss/ZVK-BSP-WH-014")));
        QVERIFY(pushed_.isEmpty());
        QCOMPARE(nextFrame_.size(), 1);
        navigatorReady_ = readyAfterFrame;
        drawFrame();
        QCOMPARE(pushed_.size(), readyAfterFrame ? 1 : 0);
        // In the row without a navigator, a second retry left in the queue would now succeed. The
        // count staying at 0 shows that the link was dropped.
        navigatorReady_ = true;
        drawFrame();
        QVERIFY(nextFrame_.isEmpty());
        QCOMPARE(pushed_.size(), readyAfterFrame ? 1 : 0);
    }

    // The start link is asked for once, at the first attach; later attaches change nothing.
    void attachIsEffectiveOnce() {
        DiscussionDeepLinkService service;
        int asked = 0;
        auto deps = serviceDeps();
        deps.initialLink = [&asked]() -> QCoro::Task<QString> {
            ++asked;
            co_return QStringLiteral("https://morventazqd.com/discuss/zvk-phy-cv-7");
        };
        service.attach(deps);
        // The start link comes from a coroutine, so the check lets the event loop run instead of
        // expecting the push when attach() returns.
        QTRY_COMPARE(pushed_.size(), 1);
        QCOMPARE(pushed_[0].second.value(QStringLiteral("mcqDisplayId")).toString(), QStringLiteral("ZVK-PHY-CV-7"));
        navigatorReady_ = false;
        // These dependencies are left empty. Had the second attach() replaced the first ones, the
        // handle() below would have no open function and the second push would not arrive.
        DiscussionDeepLinkService::Dependencies other;
        service.attach(other);
        QCOMPARE(asked, 1);
        navigatorReady_ = true;
        service.handle(QUrl(QStringLiteral("https://morventazqd.com/discuss/ZVK-BSP-WH-014")));
        QCOMPARE(pushed_.size(), 2);
    }
};

REGISTER_TEST(DiscussionDeepLinkServiceTest);
#include "discussion_deep_link_service_test.moc"
