/*
 * Checks the reading and writing of times in ISO form and in the live class form, under chosen
 * local time zones. Results depend on the process's TZ setting, so the slots pin it with LocalZone
 * before they parse or format anything zone-dependent. The pin must outlive the comparisons,
 * because converting a local time back to UTC uses the zone in force at that moment.
 */
#include <QTest>
#include <ctime>

#include "app/models/model_time.h"
#include "tests/support/test_registry.h"

using namespace model_time;

namespace {

// Pins the process's local zone for the duration of a test.
class LocalZone {
public:
    // Both members are filled before the body changes TZ, so they hold the outer setting. Pins
    // must be undone in reverse order, which block scope ensures.
    explicit LocalZone(const char* zone) : old_(qgetenv("TZ")), hadOld_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        // Makes the C library take up the new TZ value; changing the variable alone need not
        // affect conversions already set up.
        tzset();
    }
    ~LocalZone() {
        if (hadOld_) qputenv("TZ", old_);
        else qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray old_;
    // qgetenv() returns an empty array for both an unset and an empty TZ, so this flag decides
    // whether the destructor restores the variable or removes it.
    bool hadOld_;
};

}  // namespace

class ModelTimeTest : public QObject {
    Q_OBJECT
private slots:
    void parsesIso_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc");  // expected instant in UTC, "" when the text does not read
        // A zone in the text fixes the instant, whatever the local zone.
        for (const char* zone : {"UTC", "Asia/Kolkata"}) {
            const QByteArray z(zone);
            QTest::addRow("%s .000Z", zone) << z << "2024-03-05T13:00:00.000Z" << "2024-03-05T13:00:00.000Z";
            QTest::addRow("%s Z", zone) << z << "2024-03-05T13:00:00Z" << "2024-03-05T13:00:00.000Z";
            // 18:30 less the offset of 5:30 is 13:00 UTC; in the next row, 08:00 with an offset of
            // -5 hours is also 13:00.
            QTest::addRow("%s offset", zone) << z << "2024-03-05T18:30:00+05:30" << "2024-03-05T13:00:00.000Z";
            QTest::addRow("%s compact offset", zone) << z << "2024-03-05T08:00:00-0500" << "2024-03-05T13:00:00.000Z";
            QTest::addRow("%s millis", zone) << z << "2024-03-05T13:00:00.250Z" << "2024-03-05T13:00:00.250Z";
            QTest::addRow("%s word", zone) << z << "soon" << "";
            QTest::addRow("%s empty", zone) << z << "" << "";
            QTest::addRow("%s bad month", zone) << z << "2024-13-05T13:00:00Z" << "";
            // The ISO reader must refuse the live class form, as liveClassForm_data expects the
            // live reader to refuse ISO text.
            QTest::addRow("%s live form", zone) << z << "5 Mar, 6:30 PM" << "";
        }
        // Without a zone the text is a local time.
        QTest::newRow("UTC local") << QByteArray("UTC") << "2024-03-05T18:30:00" << "2024-03-05T18:30:00.000Z";
        QTest::newRow("IST local") << QByteArray("Asia/Kolkata") << "2024-03-05T18:30:00" << "2024-03-05T13:00:00.000Z";
        QTest::newRow("IST local spaced") << QByteArray("Asia/Kolkata") << "2024-03-05 18:30:00" << "2024-03-05T13:00:00.000Z";
        QTest::newRow("IST local minutes") << QByteArray("Asia/Kolkata") << "2024-03-05T18:30" << "2024-03-05T13:00:00.000Z";
        // A bare date means local midnight, which in Kolkata is 18:30 UTC on the day before.
        QTest::newRow("IST date only") << QByteArray("Asia/Kolkata") << "2024-03-05" << "2024-03-04T18:30:00.000Z";
        // July falls in daylight time, four hours behind UTC, so 09:00 becomes 13:00. Using the
        // winter offset of five hours would give 14:00.
        QTest::newRow("NY local") << QByteArray("America/New_York") << "2024-07-01T09:00:00" << "2024-07-01T13:00:00.000Z";
    }
    void parsesIso() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, text);
        QFETCH(QString, utc);
        LocalZone pinned(zone.constData());
        const auto t = parseIso(text);
        if (utc.isEmpty()) {
            QVERIFY(!t);
            return;
        }
        QVERIFY(t);
        // The result is expressed in local time even when the text names a zone; toIsoUtc() then
        // shows that the instant itself was kept.
        QCOMPARE(t->timeSpec(), Qt::LocalTime);
        QCOMPARE(toIsoUtc(*t), utc);
    }

    void writesIsoForms() {
        // The Z makes this a UTC instant, so it does not depend on the zones pinned below.
        const QDateTime instant = QDateTime::fromString("2024-03-05T13:00:00Z", Qt::ISODate);
        {
            LocalZone pinned("Asia/Kolkata");
            QCOMPARE(toIsoUtc(instant), QString("2024-03-05T13:00:00.000Z"));
            QCOMPARE(toIsoLocal(instant), QString("2024-03-05T18:30:00"));
            QCOMPARE(toIsoWithOffset(instant), QString("2024-03-05T18:30:00+05:30"));
            QCOMPARE(toIsoUtc(*parseIso(toIsoWithOffset(instant))), QString("2024-03-05T13:00:00.000Z"));
            // The local form carries no offset, so it leads back to the same instant just because
            // the same zone is still pinned.
            QCOMPARE(toIsoUtc(*parseIso(toIsoLocal(instant))), QString("2024-03-05T13:00:00.000Z"));
        }
        {
            LocalZone pinned("UTC");
            QCOMPARE(toIsoLocal(instant), QString("2024-03-05T13:00:00"));
            // A zero offset is written as Z, not as +00:00.
            QCOMPARE(toIsoWithOffset(instant), QString("2024-03-05T13:00:00Z"));
        }
    }

    void liveClassForm_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("local");  // expected local time "MM-dd HH:mm", "" when it does not read
        // The text has no zone and is read as local time, so the expected local value is the same
        // under both zones.
        for (const char* zone : {"UTC", "Asia/Kolkata"}) {
            const QByteArray z(zone);
            QTest::addRow("%s pm", zone) << z << "5 Mar, 6:30 PM" << "03-05 18:30";
            QTest::addRow("%s am", zone) << z << "15 Aug, 9:05 AM" << "08-15 09:05";
            QTest::addRow("%s noon", zone) << z << "1 Jan, 12:00 PM" << "01-01 12:00";
            // The 12-hour clock wraps at 12: 12:10 AM is 00:10, while 12:00 PM stays 12:00.
            QTest::addRow("%s midnight", zone) << z << "1 Jan, 12:10 AM" << "01-01 00:10";
            QTest::addRow("%s lower case", zone) << z << "5 mar, 6:30 pm" << "03-05 18:30";
            QTest::addRow("%s hour 13", zone) << z << "5 Mar, 13:30 PM" << "";
            QTest::addRow("%s bad month", zone) << z << "5 Foo, 6:30 PM" << "";
            // The day is checked against the month, so an impossible date is refused rather than
            // rolled into March.
            QTest::addRow("%s day 31 in Feb", zone) << z << "31 Feb, 6:30 PM" << "";
            QTest::addRow("%s iso", zone) << z << "2024-03-05T18:30:00" << "";
        }
    }
    void liveClassForm() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, text);
        QFETCH(QString, local);
        LocalZone pinned(zone.constData());
        const auto t = parseLiveClassTime(text);
        if (local.isEmpty()) {
            QVERIFY(!t);
            return;
        }
        QVERIFY(t);
        QCOMPARE(t->toString("MM-dd HH:mm"), local);
        // The text has no year, so the reader fills in kDefaultYear.
        QCOMPARE(t->date().year(), kDefaultYear);
        QCOMPARE(t->timeSpec(), Qt::LocalTime);
        // Formatting drops the year and seconds. The round trip is still exact because a parsed
        // value has the default year and whole minutes.
        QCOMPARE(*parseLiveClassTime(formatLiveClassTime(*t)), *t);
    }

    void formatsLiveClassTimeInLocalZone() {
        const QDateTime instant = QDateTime::fromString("2024-03-05T13:00:00Z", Qt::ISODate);
        {
            LocalZone pinned("Asia/Kolkata");
            // 13:00 UTC plus 5:30 is 18:30, shown as 6:30 PM; the day has no leading zero.
            QCOMPARE(formatLiveClassTime(instant), QString("5 Mar, 6:30 PM"));
        }
        {
            LocalZone pinned("UTC");
            QCOMPARE(formatLiveClassTime(instant), QString("5 Mar, 1:00 PM"));
        }
    }

    void startTimeTriesIsoThenLiveForm() {
        LocalZone pinned("Asia/Kolkata");
        QCOMPARE(toIsoUtc(*parseStartTime("2024-03-05T13:00:00.000Z")), QString("2024-03-05T13:00:00.000Z"));
        // The year is left out of the comparison, since this form does not supply one.
        QCOMPARE(parseStartTime("5 Mar, 6:30 PM")->toString("MM-dd HH:mm"), QString("03-05 18:30"));
        QVERIFY(!parseStartTime(""));
        // Blank text is treated like empty text and gives no time, as does a word that fits
        // neither form.
        QVERIFY(!parseStartTime("   "));
        QVERIFY(!parseStartTime("tomorrow"));
    }
};
REGISTER_TEST(ModelTimeTest);

#include "model_time_test.moc"
