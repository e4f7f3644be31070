/*
 * Checks how recall statistics become colours, labels, icons, bar widths and a session length, by
 * calling the look functions directly without building a widget. The data-driven slots get their
 * rows from the slot of the same name ending in _data, which Qt Test runs first, so column names
 * and types there must match the QFETCH lines.
 */
#include <QTest>

#include "app/modules/recall/store/vozaza_stats_look.h"
#include "tests/support/test_registry.h"

namespace look = vozaza_stats_look;

// The statistics' fixed tones on both sides of each band, the families and modes by key, the
// deck bar's relative widths and the average session's rounding.
class VozazaStatsLookTest : public QObject {
    Q_OBJECT
private slots:
    // Both lower bounds are inclusive: 70 is still green and 40 still orange. The topic and mode
    // tones differ for green and orange but share one red.
    void bands_data() {
        QTest::addColumn<int>("pct");
        QTest::addColumn<uint>("topic");
        QTest::addColumn<uint>("mode");
        QTest::newRow("70 green") << 70 << 0x4CAF50u << 0x43A047u;
        QTest::newRow("69 orange") << 69 << 0xFFA726u << 0xFF9800u;
        QTest::newRow("40 orange") << 40 << 0xFFA726u << 0xFF9800u;
        QTest::newRow("39 red") << 39 << 0xEF5350u << 0xEF5350u;
        QTest::newRow("0 red") << 0 << 0xEF5350u << 0xEF5350u;
    }
    void bands() {
        QFETCH(int, pct);
        QFETCH(uint, topic);
        QFETCH(uint, mode);
        QCOMPARE(uint(look::topicTone(pct)), topic);
        QCOMPARE(uint(look::modeTone(pct)), mode);
    }

    void familiesAndModes() {
        QCOMPARE(look::family(QStringLiteral("mcq_bank")).label, QStringLiteral("MCQ Bank"));
        QCOMPARE(look::family(QStringLiteral("errors")).rgb, 0xF59E0Bu);
        QCOMPARE(look::family(QStringLiteral("custom")).icon, QStringLiteral("bookmark"));
        // A key with no family of its own still gets a complete look, so label, colour and icon
        // are each checked.
        const look::Family unknown = look::family(QStringLiteral("podcasts"));
        QCOMPARE(unknown.label, QStringLiteral("Other"));
        QCOMPARE(unknown.rgb, 0x6B7280u);
        QCOMPARE(unknown.icon, QStringLiteral("keyboard_control"));
        QCOMPARE(look::modeIcon(QStringLiteral("teach_prompt")), QStringLiteral("record_voice_over"));
        QCOMPARE(look::modeIcon(QStringLiteral("chain")), QStringLiteral("linear_scale"));
        QCOMPARE(look::modeIcon(QStringLiteral("new_mode")), QStringLiteral("psychology"));
    }

    void deckSegments_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("mastered");
        QTest::addColumn<int>("learning");
        QTest::addColumn<int>("fresh");
        QTest::addColumn<QList<int>>("flex");
        QTest::addColumn<QStringList>("legend");
        QTest::newRow("all zero: divided by 1, nothing drawn") << 0 << 0 << 0 << 0 << QList<int>{0, 0, 0} << QStringList{"Mastered 0", "Learning 0", "New 0"};
        // 1 * 1000 / 3 gives 333, so the three widths add up to 999: they are proportions and need
        // not fill 1000.
        QTest::newRow("thirds") << 3 << 1 << 1 << 1 << QList<int>{333, 333, 333} << QStringList{"Mastered 1", "Learning 1", "New 1"};
        // 1 of 9999 is about 0.1 in 1000 and is raised to 1, while a count of 0 stays 0; 9998 of
        // 9999 is 999.9 and rounds to 1000.
        QTest::newRow("a sliver still shows") << 9999 << 1 << 0 << 9998 << QList<int>{1, 0, 1000} << QStringList{"Mastered 1", "Learning 0", "New 9998"};
        // 5 of 2 would give 2500; the width stops at 1000 while the legend keeps the real count.
        QTest::newRow("more mastered than total") << 2 << 5 << 0 << 0 << QList<int>{1000, 0, 0} << QStringList{"Mastered 5", "Learning 0", "New 0"};
    }
    void deckSegments() {
        QFETCH(int, total);
        QFETCH(int, mastered);
        QFETCH(int, learning);
        QFETCH(int, fresh);
        QFETCH(QList<int>, flex);
        QFETCH(QStringList, legend);
        VozazaStats s;
        s.total = total;
        s.mastered = mastered;
        s.learning = learning;
        s.fresh = fresh;
        const QList<look::Segment> segments = look::deckSegments(s);
        QList<int> gotFlex;
        QStringList gotLegend;
        for (const look::Segment& seg : segments) {
            gotFlex << seg.flex;
            gotLegend << seg.legend;
        }
        // Comparing whole lists checks the number and order of segments too, and a mismatch
        // returns here, before the indexing below.
        QCOMPARE(gotFlex, flex);
        QCOMPARE(gotLegend, legend);
        QCOMPARE(segments[0].rgb, 0x2196F3u);
        QCOMPARE(segments[1].rgb, 0xFFA726u);
        QCOMPARE(segments[2].rgb, 0xBDBDBDu);
    }

    void averageSession() {
        QCOMPARE(look::averageSession(0), QStringLiteral("—"));
        // Seconds round to the nearest minute with halves going up: 29 gives 0 and shows the dash,
        // 30 gives 1, and 150 is 2.5 and gives 3.
        QCOMPARE(look::averageSession(29), QStringLiteral("—"));
        QCOMPARE(look::averageSession(30), QStringLiteral("1m"));
        QCOMPARE(look::averageSession(150), QStringLiteral("3m"));
    }
};

REGISTER_TEST(VozazaStatsLookTest);
#include "vozaza_stats_look_test.moc"
