#include <QSignalSpy>
#include <QTest>

#include "app/services/settings/stem_formatting_service.h"
#include "app/services/storage/preferences.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using study_testing::StudyWorld;

namespace {
const QString kStemFormattingKey = QString::fromLatin1(StemFormattingService::kKey);
}

// The stem level: the stored name read once per run (exact names only), one notice per load or
// change, and a level chosen in this run never replaced by the stored one.
class StemFormattingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

private slots:
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    void loadReadsExactNames_data() {
        QTest::addColumn<QString>("stored");  // "-": nothing stored
        QTest::addColumn<int>("level");
        QTest::newRow("nothing") << "-" << int(StemFormattingLevel::full);
        QTest::newRow("minimal") << "minimal" << int(StemFormattingLevel::minimal);
        QTest::newRow("off") << "off" << int(StemFormattingLevel::off);
        QTest::newRow("other case") << "Simplified" << int(StemFormattingLevel::full);
        QTest::newRow("no level") << "bold" << int(StemFormattingLevel::full);
    }
    void loadReadsExactNames() {
        QFETCH(QString, stored);
        QFETCH(int, level);
        if (stored != QLatin1String("-")) Preferences::instance().setString(kStemFormattingKey, stored);
        StemFormattingService service(Preferences::instance());
        QSignalSpy changed(&service, &StemFormattingService::levelChanged);
        service.load();
        QCOMPARE(int(service.level()), level);
        QCOMPARE(changed.count(), 1);
        Preferences::instance().setString(kStemFormattingKey, QStringLiteral("off"));
        service.load();  // once per run
        QCOMPARE(int(service.level()), level);
        QCOMPARE(changed.count(), 1);
    }

    void setLevelNotifiesStoresAndSurvivesRestart() {
        StemFormattingService service(Preferences::instance());
        QSignalSpy changed(&service, &StemFormattingService::levelChanged);
        service.setLevel(StemFormattingLevel::full);  // the current level: nothing happens
        QCOMPARE(changed.count(), 0);
        QVERIFY(!Preferences::instance().getString(kStemFormattingKey));
        service.setLevel(StemFormattingLevel::minimal);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(Preferences::instance().getString(kStemFormattingKey), QStringLiteral("minimal"));
        StemFormattingService restarted(Preferences::instance());
        restarted.load();
        QCOMPARE(restarted.level(), StemFormattingLevel::minimal);
    }

    // The student picks a level before the first load has applied the stored one: the pick holds.
    void levelChosenBeforeLoadIsKept() {
        Preferences::instance().setString(kStemFormattingKey, QStringLiteral("off"));
        StemFormattingService service(Preferences::instance());
        service.setLevel(StemFormattingLevel::simplified);
        // What a load started earlier would still find (a write that has not landed or failed).
        Preferences::instance().setString(kStemFormattingKey, QStringLiteral("off"));
        QSignalSpy changed(&service, &StemFormattingService::levelChanged);
        service.load();
        QCOMPARE(service.level(), StemFormattingLevel::simplified);
        QVERIFY(service.isLoaded());
        QCOMPARE(changed.count(), 1);
    }
};

REGISTER_TEST(StemFormattingTest);
#include "stem_formatting_test.moc"
