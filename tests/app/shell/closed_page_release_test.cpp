/*
 * Drives a real Navigator over small label pages and counts how often ClosedPageRelease gives
 * memory back. The observer watches the stack and works with a MemoryManager; after a page closes,
 * the release comes only once the stack has been quiet for the rest time. Routes and the two
 * drawing caches are shared by the whole process, so each test starts from a fresh route table,
 * and the cache test first proves that the caches hold something.
 */
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>
#include <QStringList>
#include <QTest>

#include "app/services/cleanup/memory_manager.h"
#include "app/shell/closed_page_release.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/widgets/smart_content/parsed_content_cache.h"
#include "tests/support/test_registry.h"

namespace {

// A short rest time for the tests; the waits below are multiples of it.
constexpr int kRestMs = 40;

void addPages(const QStringList& names) {
    QList<RouteRow> rows;
    for (const QString& name : names) {
        RouteRow row;
        row.name = name;
        // The name is captured by value because the builder runs on a later push, when the loop
        // variable is gone.
        row.build = [name](const RouteArgs&) { return new QLabel(name); };
        rows << row;
    }
    Routes::addRows(rows);
}

}  // namespace

// The memory a page held goes back once a page has left the stack and the program is at rest.
class ClosedPageReleaseTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and each data row, so no row sees routes left by
    // another.
    void init() {
        Routes::resetForTests();
        Navigator::setAnimationsEnabled(false);
        addPages({QStringLiteral("home"), QStringLiteral("A"), QStringLiteral("B")});
    }

    void eachWayOfClosingAPageReleasesOnceAtRest_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("releases");
        // The counter-check: with nothing closed, even a long rest must release nothing.
        QTest::newRow("pages only opened") << "push" << 0;
        QTest::newRow("the top page popped") << "pop" << 1;
        QTest::newRow("the top page replaced") << "replace" << 1;
        // Takes away two pages, "home" and "A", yet still counts as one release.
        QTest::newRow("the pages below removed") << "removeBelow" << 1;
    }
    void eachWayOfClosingAPageReleasesOnceAtRest() {
        QFETCH(QString, change);
        QFETCH(int, releases);
        MemoryManager manager;
        ClosedPageRelease observer(manager);
        observer.setRestMs(kRestMs);
        Navigator nav(&Routes::onGenerateRouted);
        nav.addObserver(&observer);
        nav.pushNamed(QStringLiteral("home"));
        nav.pushNamed(QStringLiteral("A"));
        if (change == QLatin1String("push")) nav.pushNamed(QStringLiteral("B"));
        else if (change == QLatin1String("pop")) QVERIFY(nav.pop());
        else if (change == QLatin1String("replace")) nav.pushReplacementNamed(QStringLiteral("B"));
        else nav.pushNamedAndRemoveUntil(QStringLiteral("B"), Navigator::removeAll());
        QCOMPARE(observer.releases(), 0);  // never while the stack is still changing
        // Five rest times, 200 ms, so that a wrong second release would be counted too.
        QTest::qWait(kRestMs * 5);
        QCOMPARE(observer.releases(), releases);
        // Both counts must agree: each release by the observer reaches the manager once.
        QCOMPARE(manager.heapReleases(), releases);
        nav.removeObserver(&observer);
    }

    // What the kit kept for drawing the closed page is forgotten at rest.
    void theKitsCachesAreEmptiedAtRest() {
        MemoryManager manager;
        ClosedPageRelease observer(manager);
        observer.setRestMs(kRestMs);
        Navigator nav(&Routes::onGenerateRouted);
        nav.addObserver(&observer);
        nav.pushNamed(QStringLiteral("home"));
        nav.pushNamed(QStringLiteral("A"));
        (void)ParsedContentCache::parse(QStringLiteral("**Mitral stenosis** murmur"), ContentFormat::automatic);
        QVERIFY(ParsedContentCache::size() > 0);
        QPixmap icon(16, 16);
        icon.fill(Qt::red);
        QVERIFY(QPixmapCache::insert(QStringLiteral("closed-page-icon"), icon));
        QVERIFY(nav.pop());
        // Polls until the release has happened; the caches are looked at only after that.
        QTRY_COMPARE(observer.releases(), 1);
        QCOMPARE(ParsedContentCache::size(), 0);
        QPixmap found;
        QVERIFY(!QPixmapCache::find(QStringLiteral("closed-page-icon"), &found));
        nav.removeObserver(&observer);
    }
};

REGISTER_TEST(ClosedPageReleaseTest);
#include "closed_page_release_test.moc"
