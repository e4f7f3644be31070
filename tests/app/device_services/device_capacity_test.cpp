/*
 * Checks how free disk space, battery state and the running total of cached bytes decide whether
 * more may be cached, and how byte counts are written as text. The tier and format tables call
 * plain functions. The other tests go through the single DeviceCapacityService instance, with a
 * DeviceWorld supplying the disk and battery readings and a clock that is moved by hand. They
 * build the world before using the service and count on starting with no earlier reading or total.
 */
#include <QTest>

#include "app/services/device/device_capacity_service.h"
#include "app/services/device/format_bytes.h"
#include "app/services/storage/preferences.h"
#include "tests/app/device_services/device_world.h"
#include "tests/support/test_registry.h"

using device_testing::DeviceWorld;
using testing_support::awaitTask;

namespace {
// The LL suffix makes the whole chain 64-bit. Values such as 5 * kGiB, 5368709120, would not fit
// in a 32-bit int.
constexpr qint64 kCapacityMiB = 1024LL * 1024;
constexpr qint64 kGiB = 1024 * kCapacityMiB;
}  // namespace

class DeviceCapacityTest : public QObject {
    Q_OBJECT
private slots:
    void storageTiers_data() {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<QString>("tier");
        QTest::addColumn<qint64>("budget");
        // Zero stands for "no reading yet" and gets the tight budget, while a real reading of one
        // byte is critical. The tiers therefore do not simply rise from zero.
        QTest::newRow("never measured") << qint64(0) << "tight" << 500 * kCapacityMiB;
        QTest::newRow("one byte") << qint64(1) << "critical" << qint64(0);
        QTest::newRow("just under 500 MiB") << 500 * kCapacityMiB - 1 << "critical" << qint64(0);
        // Lower bounds belong to the higher tier: 524288000 bytes is tight, one byte less is
        // critical. The budget depends on the tier alone, so 2 GiB and 5 GiB - 1 both give 2 GiB.
        QTest::newRow("500 MiB") << 500 * kCapacityMiB << "tight" << 500 * kCapacityMiB;
        QTest::newRow("just under 2 GiB") << 2 * kGiB - 1 << "tight" << 500 * kCapacityMiB;
        QTest::newRow("2 GiB") << 2 * kGiB << "comfortable" << 2 * kGiB;
        QTest::newRow("just under 5 GiB") << 5 * kGiB - 1 << "comfortable" << 2 * kGiB;
        QTest::newRow("5 GiB") << 5 * kGiB << "abundant" << 4 * kGiB;
    }
    void storageTiers() {
        QFETCH(qint64, free);
        QFETCH(QString, tier);
        QFETCH(qint64, budget);
        const StorageBudget b = StorageBudget::classify(free, 100);
        QCOMPARE(storageTierName(b.tier), tier);
        QCOMPARE(b.budgetBytes, budget);
        // The 100 bytes passed to classify are already used. A critical disk has budget 0, so 0 -
        // 100 must be raised to 0 and not come out negative.
        QCOMPARE(b.remainingBytes(), qMax<qint64>(0, budget - 100));
    }

    void budgetMeasuresTheDiskAtMostEveryThirtySeconds() {
        DeviceWorld world;
        world.setFreeBytes(3 * kGiB);
        StorageBudget b = awaitTask(DeviceCapacityService::instance().currentBudget());
        QCOMPARE(b.tier, StorageTier::comfortable);
        QCOMPARE(world.diskReads(), 1);
        QCOMPARE(Preferences::instance().getInt(DeviceCapacityService::kFreeBytesKey), std::optional<qint64>(3 * kGiB));
        world.setFreeBytes(6 * kGiB);
        // A reading exactly 30000 ms old is still reused; one more millisecond makes it stale. The
        // disk was changed to 6 GiB beforehand, so an early second read would show in the value as
        // well as in the count.
        world.clock().advance(30'000);
        b = awaitTask(DeviceCapacityService::instance().currentBudget());
        QCOMPARE(world.diskReads(), 1);  // still the stored reading
        QCOMPARE(b.freeBytes, 3 * kGiB);
        world.clock().advance(1);
        b = awaitTask(DeviceCapacityService::instance().currentBudget());
        QCOMPARE(world.diskReads(), 2);
        QCOMPARE(b.tier, StorageTier::abundant);
    }

    void aFailedMeasurementKeepsTheStoredValues() {
        DeviceWorld world;
        world.setFreeBytes(std::nullopt);
        const StorageBudget b = awaitTask(DeviceCapacityService::instance().currentBudget());
        // With nothing stored before, a failed read leaves the free space at 0, which classify
        // treats as tight and not as critical.
        QCOMPARE(b.freeBytes, qint64(0));
        QCOMPARE(b.tier, StorageTier::tight);
        QCOMPARE(b.budgetBytes, 500 * kCapacityMiB);
        // No check time is written for a failed read, so the failure is not recorded as a
        // measurement.
        QVERIFY(!Preferences::instance().contains(DeviceCapacityService::kCheckedAtKey));
    }

    void canCacheOutcomes_data() {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<int>("level");  // -1: no battery
        QTest::addColumn<QString>("state");
        QTest::addColumn<qint64>("cached");
        QTest::addColumn<qint64>("request");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("comfortable, mains") << 3 * kGiB << -1 << "unknown" << qint64(0) << 6 * kCapacityMiB << true;
        // 3 GiB free gives a 2 GiB budget, so the disk would allow 6 MiB; the battery alone
        // refuses it.
        QTest::newRow("battery 14% discharging") << 3 * kGiB << 14 << "discharging" << qint64(0) << 6 * kCapacityMiB << false;
        QTest::newRow("battery 5% but charging") << 3 * kGiB << 5 << "charging" << qint64(0) << 6 * kCapacityMiB << true;
        // 40% is a low battery, which refuses caching on a tight disk but not on a comfortable
        // one. The 500 MiB budget would have had room for the 6 MiB.
        QTest::newRow("battery 40% on a tight disk") << 1 * kGiB << 40 << "discharging" << qint64(0) << 6 * kCapacityMiB << false;
        QTest::newRow("battery 40% on a comfortable disk") << 3 * kGiB << 40 << "discharging" << qint64(0) << 6 * kCapacityMiB << true;
        QTest::newRow("critical disk") << 500 * kCapacityMiB - 1 << 100 << "full" << qint64(0) << qint64(1) << false;
        // The cached total leaves 6 MiB - 1 of the 2 GiB budget, one byte short of the request.
        // The next row leaves exactly 6 MiB, and an exact fit is allowed.
        QTest::newRow("budget nearly spent") << 3 * kGiB << 100 << "full" << 2 * kGiB - 6 * kCapacityMiB + 1 << 6 * kCapacityMiB << false;
        QTest::newRow("budget exactly left") << 3 * kGiB << 100 << "full" << 2 * kGiB - 6 * kCapacityMiB << 6 * kCapacityMiB << true;
        // 520 - 321 leaves 199 MiB on the disk, under the 200 MiB that must stay free; 320 leaves
        // exactly 200 and passes. Both requests fit the 500 MiB budget, so the head room alone
        // decides.
        QTest::newRow("inside the 200 MiB head room") << 520 * kCapacityMiB << 100 << "full" << qint64(0) << 321 * kCapacityMiB << false;
        QTest::newRow("outside the head room") << 520 * kCapacityMiB << 100 << "full" << qint64(0) << 320 * kCapacityMiB << true;
    }
    void canCacheOutcomes() {
        QFETCH(qint64, free);
        QFETCH(int, level);
        QFETCH(QString, state);
        QFETCH(qint64, cached);
        QFETCH(qint64, request);
        QFETCH(bool, allowed);
        DeviceWorld world;
        world.setFreeBytes(free);
        world.setBattery(level < 0 ? std::nullopt : std::optional<int>(level), state);
        Preferences::instance().setInt(DeviceCapacityService::kCachedBytesKey, cached);
        QCOMPARE(awaitTask(DeviceCapacityService::instance().canCache(request)), allowed);
    }

    void batteryIsReadAtMostEveryMinute() {
        DeviceWorld world;
        world.setBattery(80, QStringLiteral("discharging"));
        auto& capacity = DeviceCapacityService::instance();
        QCOMPARE(awaitTask(capacity.readBatteryHint()), BatteryHint::abundant);
        world.setBattery(10, QStringLiteral("discharging"));
        // The limit differs from the disk's by one step: a battery reading is reused at 59999 ms
        // but taken anew at exactly 60000 ms.
        world.clock().advance(59'999);
        QCOMPARE(awaitTask(capacity.readBatteryHint()), BatteryHint::abundant);
        world.clock().advance(1);
        QCOMPARE(awaitTask(capacity.readBatteryHint()), BatteryHint::critical);
    }

    void batteryHints_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("hint");
        QTest::newRow("no battery") << -1 << "unknown" << int(BatteryHint::unknown);
        QTest::newRow("14%") << 14 << "discharging" << int(BatteryHint::critical);
        // 15% and 50% belong to the band above them. These limits count only while discharging:
        // the plugged row gives abundant at 3%.
        QTest::newRow("15%") << 15 << "discharging" << int(BatteryHint::low);
        QTest::newRow("49%") << 49 << "discharging" << int(BatteryHint::low);
        QTest::newRow("50%") << 50 << "discharging" << int(BatteryHint::abundant);
        QTest::newRow("plugged, not charging") << 3 << "connectedNotCharging" << int(BatteryHint::abundant);
        QTest::newRow("full") << 100 << "full" << int(BatteryHint::abundant);
    }
    void batteryHints() {
        QFETCH(int, level);
        QFETCH(QString, state);
        QFETCH(int, hint);
        DeviceWorld world;
        world.setBattery(level < 0 ? std::nullopt : std::optional<int>(level), state);
        QCOMPARE(int(awaitTask(DeviceCapacityService::instance().readBatteryHint())), hint);
    }

    void aFailingBatteryReadIsUnknown() {
        DeviceWorld world;
        // An empty handler takes away the channel's answer. The failed read must come back as the
        // unknown hint, not as an exception.
        world.messenger().setMethodHandler(QStringLiteral("pelskora/battery"), {});
        QCOMPARE(awaitTask(DeviceCapacityService::instance().readBatteryHint()), BatteryHint::unknown);
    }

    void cachedTotalNeverGoesBelowZeroAndIgnoresNonPositiveCounts() {
        DeviceWorld world;
        auto& capacity = DeviceCapacityService::instance();
        awaitTask(capacity.recordCacheWrite(100));
        awaitTask(capacity.recordCacheWrite(0));
        // A negative write must not act as a delete: if it counted, the total would fall to 50. In
        // the same way, the delete of -10 below must not add 10.
        awaitTask(capacity.recordCacheWrite(-50));
        QCOMPARE(capacity.cachedBytes(), qint64(100));
        awaitTask(capacity.recordCacheDelete(-10));
        QCOMPARE(capacity.cachedBytes(), qint64(100));
        // Deleting 250 from 100 stops at 0, not at -150.
        awaitTask(capacity.recordCacheDelete(250));
        QCOMPARE(capacity.cachedBytes(), qint64(0));
    }

    // Reports that overlap — started together, finishing in any order, while budgets are read
    // in between — all count.
    void overlappingReportsLoseNoUpdate() {
        DeviceWorld world;
        auto& capacity = DeviceCapacityService::instance();
        std::vector<QCoro::Task<void>> reports;
        std::vector<QCoro::Task<StorageBudget>> budgets;
        // QCoro tasks start running when they are created, so the loop launches 250 reports and 8
        // budget reads before any is awaited. A report that read the total, waited and then wrote
        // back an old sum would lose what the others added.
        for (int i = 1; i <= 200; ++i) {
            reports.push_back(capacity.recordCacheWrite(i * 10));
            if (i % 4 == 0) reports.push_back(capacity.recordCacheDelete(i));
            if (i % 25 == 0) budgets.push_back(capacity.currentBudget());
        }
        for (auto& task : reports) awaitTask(std::move(task));
        for (auto& task : budgets) awaitTask(std::move(task));
        // Writes add up to 201000 and deletes to 5100, so the total must be 195900.
        qint64 expected = 0;
        for (int i = 1; i <= 200; ++i) expected += i * 10 - (i % 4 == 0 ? i : 0);
        QCOMPARE(capacity.cachedBytes(), expected);
        QCOMPARE(Preferences::instance().getInt(DeviceCapacityService::kCachedBytesKey), std::optional<qint64>(expected));
    }

    void formatBytes_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        QTest::newRow("1 MiB") << kCapacityMiB << "1.0 MB";
        // The unit is chosen from the exact byte count before rounding. One byte under 1 GiB
        // therefore stays in MB, where 1023.999... rounds up to 1024.0.
        QTest::newRow("just under 1 GiB") << kGiB - 1 << "1024.0 MB";
        QTest::newRow("1 GiB") << kGiB << "1.00 GB";
        QTest::newRow("1.9 GiB") << qint64(1.9 * kGiB) << "1.90 GB";
    }
    void formatBytes() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        // The leading :: is needed because this test method has the same name and hides the global
        // function.
        QCOMPARE(::formatBytes(bytes), text);
    }
};

REGISTER_TEST(DeviceCapacityTest);
#include "device_capacity_test.moc"
