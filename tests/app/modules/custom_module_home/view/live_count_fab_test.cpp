#include <QElapsedTimer>
#include <QDir>
#include <QTest>

#include "tests/support/build_paths.h"
#include <algorithm>

#include "app/modules/custom_module_home/view/live_count_fab.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

// The builder's floating pill: its two looks and when it pulses.
class LiveCountFabTest : public QObject {
    Q_OBJECT
private slots:
    // Each row is a run of inputs "questions,pool,minutes,selection,counting"; the pill pulses
    // once per change of the question count or the pool, never on its first inputs.
    void pulses_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("pulses");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("first inputs") << QStringList{"30,12,30,1,0"} << 0 << "30 Qs · 30m" << "pool: 12";
        QTest::newRow("minutes and flags alone") << QStringList{"30,12,30,1,0", "30,12,45,1,1", "30,12,45,0,0", "30,12,45,1,0"} << 0 << "30 Qs · 45m"
                                                 << "pool: 12";
        QTest::newRow("slider steps") << QStringList{"10,40,30,1,0", "11,40,30,1,0", "12,40,30,1,0"} << 2 << "12 Qs · 30m" << "pool: 40";
        QTest::newRow("new pool, same size") << QStringList{"10,40,30,1,1", "10,55,30,1,0"} << 1 << "10 Qs · 30m" << "pool: 55";
        QTest::newRow("counting") << QStringList{"10,40,30,1,1"} << 0 << "10 Qs · 30m" << "pool: ...";
        QTest::newRow("chosen, nothing counted yet: idle") << QStringList{"30,0,30,1,1"} << 0 << "Pick subjects" << "";
        QTest::newRow("nothing chosen: idle") << QStringList{"30,12,30,0,0"} << 0 << "Pick subjects" << "";
    }
    void pulses() {
        QFETCH(QStringList, steps);
        QFETCH(int, pulses);
        QFETCH(QString, first);
        QFETCH(QString, second);
        LiveCountFab fab;
        for (const QString& step : steps) {
            const QStringList v = step.split(QLatin1Char(','));
            fab.setInputs(v[0].toInt(), v[1].toLongLong(), v[2].toInt(), v[3] == QLatin1String("1"), v[4] == QLatin1String("1"));
        }
        QCOMPARE(fab.pulses(), pulses);
        QCOMPARE(fab.firstLine(), first);
        QCOMPARE(fab.secondLine(), second);
        // The spinner follows "pool: ..." and nothing else.
        QCOMPARE(fab.spinning(), second == QLatin1String("pool: ..."));
    }

    // The pulse grows the pill to 1.12 and settles back at 1.0; a change during a pulse starts it
    // again rather than stacking.
    void pulseCurve() {
        LiveCountFab fab;
        fab.setInputs(10, 40, 30, true, false);
        QCOMPARE(fab.scale(), 1.0);
        fab.setInputs(11, 40, 30, true, false);
        double peak = 1.0;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 120) {
            QTest::qWait(5);
            peak = std::max(peak, fab.scale());
        }
        QVERIFY(peak > 1.05 && peak <= 1.12 + 1e-9);
        fab.setInputs(12, 40, 30, true, false);
        QTest::qWait(20);
        QVERIFY(fab.scale() < peak);  // restarted near the rest value
        QTRY_COMPARE_WITH_TIMEOUT(fab.scale(), 1.0, 1000);
    }

    // A new question count slides in (from its start, over 200 ms); a new pool or new minutes
    // alone leave the number where it is.
    void numberSlidesIn() {
        LiveCountFab fab;
        fab.setInputs(10, 40, 30, true, false);
        QCOMPARE(fab.numberProgress(), 1.0);
        fab.setInputs(10, 55, 45, true, false);
        QCOMPARE(fab.numberProgress(), 1.0);
        fab.setInputs(11, 55, 45, true, false);
        QVERIFY(fab.numberProgress() < 0.2);
        QTest::qWait(LiveCountFab::kNumberMs / 2);
        QVERIFY(fab.numberProgress() > 0.1 && fab.numberProgress() < 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(fab.numberProgress(), 1.0, 1000);
        // Settled, counting and counted, for a look at the pill.
        const QString dir = build_paths::built(QStringLiteral("screenshots/custom_module_home"));
        QDir().mkpath(dir);
        fab.setInputs(11, 55, 45, true, true);
        QVERIFY(testing_support::saveShot(fab.grab(), dir + QStringLiteral("/live_count_counting.png")));
        fab.setInputs(11, 55, 45, true, false);
        QTRY_COMPARE_WITH_TIMEOUT(fab.scale(), 1.0, 1000);
        QVERIFY(testing_support::saveShot(fab.grab(), dir + QStringLiteral("/live_count_counted.png")));
    }
};

REGISTER_TEST(LiveCountFabTest);
#include "live_count_fab_test.moc"
