/*
 * Checks that a cached entry lives for 300 s of virtual time, is read back only as the type it was
 * written with, and is dropped by module name. Each test writes, moves the virtual clock forward
 * and reads, so nothing waits in real time. The cache is a single shared instance, so it is
 * emptied before each test. Reading and contains() are used side by side, since a read can remove
 * an entry while contains() only looks.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/widgets/inline_tree_cache.h"
#include "tests/support/test_registry.h"

namespace {
// Same shape as ExamRow on purpose: only the C++ type can tell the two lists apart.
struct TopicRow {
    QString id;
};
struct ExamRow {
    QString id;
};
}  // namespace

// The five-minute branch cache on a virtual clock.
class InlineTreeCacheTest : public QObject {
    Q_OBJECT
    VirtualClock clock_;
    InlineTreeCache& cache() { return InlineTreeCache::instance(); }

private slots:
    // Runs before each data row too. The clock is not wound back between them, so an age counts
    // from the write, not from zero.
    void init() {
        Clock::setSource(&clock_);
        cache().clear();
    }
    // The source points at a member of this object, so it must not outlive the test.
    void cleanup() { Clock::setSource(nullptr); }

    void lifetime_data() {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("found");
        QTest::newRow("fresh") << qint64(0) << true;
        QTest::newRow("299 s") << qint64(299'000) << true;
        // The limit is inclusive: 300'000 ms still reads, one millisecond more does not.
        QTest::newRow("exactly 300 s") << qint64(300'000) << true;
        QTest::newRow("300.001 s") << qint64(300'001) << false;
        QTest::newRow("301 s") << qint64(301'000) << false;
    }
    void lifetime() {
        QFETCH(qint64, ageMs);
        QFETCH(bool, found);
        cache().write("notes.sub", "c1", QList<TopicRow>{{"t1"}, {"t2"}});
        clock_.advance(ageMs);
        const auto rows = cache().read<QList<TopicRow>>("notes.sub", "c1");
        QCOMPARE(rows.has_value(), found);
        if (found) QCOMPARE(rows->size(), 2);
        // An expired entry is removed by the read that found it; a live one stays.
        QCOMPARE(cache().contains("notes.sub", "c1"), found);
    }

    void rewriteRestartsTheLifetime() {
        cache().write("bm.topic", "s1", QList<TopicRow>{{"old"}});
        clock_.advance(200'000);
        cache().write("bm.topic", "s1", QList<TopicRow>{{"new"}});
        // Now 400 s after the first write but 200 s after the second, so the entry lives only if
        // the rewrite restarted its time.
        clock_.advance(200'000);
        const auto rows = cache().read<QList<TopicRow>>("bm.topic", "s1");
        QVERIFY(rows.has_value());
        QCOMPARE(rows->value(0).id, QStringLiteral("new"));
        QCOMPARE(cache().size(), 1);
    }

    void otherTypeReadsNothingAndKeepsTheEntry() {
        cache().write("bm.exam", "t9", QList<ExamRow>{{"e1"}});
        QVERIFY(!cache().read<QList<TopicRow>>("bm.exam", "t9").has_value());
        QVERIFY(cache().contains("bm.exam", "t9"));
        QCOMPARE(cache().read<QList<ExamRow>>("bm.exam", "t9")->value(0).id, QStringLiteral("e1"));
    }

    void invalidateTakesOnlyThatModule() {
        cache().write("notes.sub", "a", 1);
        cache().write("notes.sub", "", 2);  // a missing id is the empty text
        cache().write("notes.topic", "a", 3);
        // Starts with the text "notes.sub", so matching on a bare prefix would wrongly drop it.
        cache().write("notes.subx", "a", 4);
        cache().invalidateModule("notes.sub");
        QVERIFY(!cache().contains("notes.sub", "a"));
        QVERIFY(!cache().contains("notes.sub", ""));
        QCOMPARE(cache().read<int>("notes.topic", "a"), std::optional<int>(3));
        QCOMPARE(cache().read<int>("notes.subx", "a"), std::optional<int>(4));
        QCOMPARE(InlineTreeCache::key("bm.master", "42"), QStringLiteral("bm.master::42"));
    }

    void expiredEntriesStayUntilRead() {
        cache().write("bm.sub", "x", 1);
        // Twice the lifetime, yet contains() still finds the entry until the read below removes
        // it.
        clock_.advance(600'000);
        QVERIFY(cache().contains("bm.sub", "x"));
        QVERIFY(!cache().read<int>("bm.sub", "x"));
        QVERIFY(!cache().contains("bm.sub", "x"));
    }
};

REGISTER_TEST(InlineTreeCacheTest);
#include "inline_tree_cache_test.moc"
