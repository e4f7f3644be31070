#include <QLineEdit>
#include <QTest>

#include "app/helpers/service_roots.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_search.h"
#include "app/services/storage/preferences.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
namespace dr = discussion_records;

namespace {
QString searchPath() { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/discussion/search")).path(); }
QByteArray hits(const char* id, int total) {
    return QStringLiteral(R"({"success":true,"data":{"results":[{"mcq_display_id":"%1"}],"total":%2}})").arg(QLatin1String(id)).arg(total).toUtf8();
}
}  // namespace

// The search: the request's form, the newest query's reply winning over a slower older one, the
// failure text, and the recent searches kept newest first (six at most).
class DiscussionSearchTest : public QObject {
    Q_OBJECT
private slots:
    void requestForm() {
        testing_support::TempStorage dirs;
        DiscussionSearch s;
        QCOMPARE(s.requestPath(QStringLiteral("a&b c")), QStringLiteral("/discussion/search?q=a%26b%20c&sort=relevance"));
        s.setFilter(true, true);
        s.setSort(QStringLiteral("upvotes"));
        QCOMPARE(s.requestPath(QStringLiteral("x")), QStringLiteral("/discussion/search?q=x&sort=upvotes&has_faculty=true&has_ai=true"));
        QCOMPARE(DiscussionSearch::sortLabel(QStringLiteral("posts")), QStringLiteral("Discussed"));
        QCOMPARE(DiscussionSearch::sortLabel(QStringLiteral("odd")), QStringLiteral("Relevance"));
        QVERIFY(DiscussionSearch::looksLikeDisplayId(QStringLiteral(" zvk-bsp-wh-014 ")));
        QVERIFY(!DiscussionSearch::looksLikeDisplayId(QStringLiteral("ZVK BSP")));
    }

    void newestQueryWins() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        // One path for both queries: the first answer (slow) goes to the first request.
        fake.on("GET", searchPath(), {FakeTransport::Answer::json(200, hits("OLD-1", 1)).after(300), FakeTransport::Answer::json(200, hits("NEW-1", 7))});
        DiscussionSearch s(&fake);
        s.runSearch(QStringLiteral("fl"));
        s.runSearch(QStringLiteral("flutter"));
        QVERIFY(QTest::qWaitFor([&] { return !s.loading(); }, 3000));
        QTest::qWait(400);  // the older reply arrives after the newer one
        QCOMPARE(s.results().size(), 1);
        QCOMPARE(dr::text(s.results().first(), "mcq_display_id"), QStringLiteral("NEW-1"));
        QCOMPARE(s.total(), qint64(7));
        QCOMPARE(s.recent(), QStringList{QStringLiteral("flutter")});
        // A short query clears at once and a late reply does not bring results back.
        fake.on("GET", searchPath(), FakeTransport::Answer::json(500, "{}"));
        s.runSearch(QStringLiteral("murmur"));
        QVERIFY(QTest::qWaitFor([&] { return !s.loading(); }, 3000));
        QCOMPARE(s.error(), QStringLiteral("search failed (500)"));
        QVERIFY(s.results().isEmpty());
        QCOMPARE(s.recent(), QStringList{QStringLiteral("flutter")});  // a failed search is not kept
    }

    void recentSearchesAreCapped() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        fake.on("GET", searchPath(), FakeTransport::Answer::json(200, hits("X", 1)));
        DiscussionSearch s(&fake);
        for (const char* q : {"aa", "bb", "cc", "dd", "ee", "ff", "gg", "cc"}) {
            s.runSearch(QString::fromLatin1(q));
            QVERIFY(QTest::qWaitFor([&] { return !s.loading(); }, 3000));
        }
        QCOMPARE(s.recent(), (QStringList{"cc", "gg", "ff", "ee", "dd", "bb"}));
        QCOMPARE(Preferences::instance().getStringList(DiscussionSearch::recentKey()).value_or(QStringList()), s.recent());
    }
};

REGISTER_TEST(DiscussionSearchTest);
#include "discussion_search_test.moc"
