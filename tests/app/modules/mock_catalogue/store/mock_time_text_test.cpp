/*
 * Checks how time spans, wall-clock moments, paper durations and a mock's live window are turned
 * into text. Most slots feed a literal input to one `mock_time_text` function and compare the
 * wording. The live-status test chains the steps: the window's two strings give an
 * `ExamLiveStatus` at a fixed moment, and `LivePill` then combines that status with the parsed
 * times at that moment and at a later one. Moments are built in local time and passed in
 * explicitly, so results don't depend on when the tests run.
 */
#include <QTest>

#include "app/modules/mock_catalogue/store/exam_live_status.h"
#include "app/modules/mock_catalogue/store/mock_time_text.h"
#include "tests/support/test_registry.h"

namespace {
// All spans are in milliseconds, as `addMSecs` takes them. The qint64 type matters too: a row
// value must have exactly its column's type, which is why plain zeros are written `qint64(0)`.
constexpr qint64 kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute, kDay = 24 * kHour;
// A fixed local instant; the tests move "now" around it instead of reading the machine's clock.
const QDateTime kNow(QDate(2027, 3, 5), QTime(10, 0), Qt::LocalTime);
// Converting to UTC first keeps the instant and gives the text a trailing Z, so it parses to the
// same moment in whatever zone the machine is set to.
QString isoUtc(const QDateTime& t) { return t.toUTC().toString(Qt::ISODate); }
}  // namespace

// The two countdown styles and the wall-clock texts of the catalogue.
class MockTimeTextTest : public QObject {
    Q_OBJECT
private slots:
    // The two styles part only between a minute and an hour: the card always shows two-digit
    // seconds, while the pill doesn't pad them and leaves out zero seconds.
    void countdowns_data() {
        QTest::addColumn<qint64>("span");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("pill");
        QTest::newRow("zero") << qint64(0) << "0s" << "0s";
        QTest::newRow("59 s") << 59 * kSecond << "59s" << "59s";
        QTest::newRow("5 m 7 s") << 5 * kMinute + 7 * kSecond << "5m 07s" << "5m 7s";
        QTest::newRow("5 m flat") << 5 * kMinute << "5m 00s" << "5m";
        QTest::newRow("59 m 59 s") << 59 * kMinute + 59 * kSecond << "59m 59s" << "59m 59s";
        QTest::newRow("1 h") << kHour << "1h" << "1h";
        // From one hour on the seconds disappear, and a zero minute part is left out as well, so 2
        // h 30 s is just "2h".
        QTest::newRow("2 h, seconds dropped") << 2 * kHour + 30 * kSecond << "2h" << "2h";
        QTest::newRow("3 h 5 m") << 3 * kHour + 5 * kMinute << "3h 5m" << "3h 5m";
        // From one day on the minutes disappear: 59 minutes past the day are not rounded up to an
        // hour, and the zero hours are left out.
        QTest::newRow("1 d 0 h") << kDay + 59 * kMinute << "1d" << "1d";
        QTest::newRow("25 h 30 m") << 25 * kHour + 30 * kMinute << "1d 1h" << "1d 1h";
        QTest::newRow("3 d 4 h") << 3 * kDay + 4 * kHour << "3d 4h" << "3d 4h";
    }
    void countdowns() {
        QFETCH(qint64, span);
        QFETCH(QString, card);
        QFETCH(QString, pill);
        QCOMPARE(mock_time_text::scheduleCountdown(span), card);
        QCOMPARE(mock_time_text::remaining(span), pill);
    }

    void wallClocks_data() {
        // The same moment goes through three formats: the short one has the weekday and a 12-hour
        // clock, the other two a 24-hour clock.
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("shortText");
        QTest::addColumn<QString>("longText");
        QTest::addColumn<QString>("dayMonth");
        // 5 March 2027 is a Friday.
        QTest::newRow("just after midnight") << QTime(0, 5) << "Fri 12:05 AM" << "Mar 5, 00:05" << "5 Mar 00:05";
        // Noon is 12 PM, the point where a plain hour-modulo-12 would print 0.
        QTest::newRow("noon") << QTime(12, 0) << "Fri 12:00 PM" << "Mar 5, 12:00" << "5 Mar 12:00";
        QTest::newRow("evening") << QTime(20, 5) << "Fri 8:05 PM" << "Mar 5, 20:05" << "5 Mar 20:05";
    }
    void wallClocks() {
        QFETCH(QTime, time);
        const QDateTime at(QDate(2027, 3, 5), time, Qt::LocalTime);
        QTEST(mock_time_text::wallClockShort(at), "shortText");
        QTEST(mock_time_text::wallClock(at), "longText");
        QTEST(mock_time_text::dayMonthTime(at), "dayMonth");
        // A UTC instant is shown in local time, not in its own fields.
        QCOMPARE(mock_time_text::wallClockShort(at.toUTC()), mock_time_text::wallClockShort(at));
    }

    // Beside a countdown the wall clock names the year once the moment lies in another year, so
    // "Closes in 1461d 5h" never stands next to a date that reads as tonight.
    void wallClockNamesAnotherYear_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        const QDateTime nye(QDate(2026, 12, 31), QTime(18, 13), Qt::LocalTime);
        // Almost a full year ahead, yet no year is shown: what counts is the calendar year, not
        // the distance.
        QTest::newRow("same year") << QDateTime(QDate(2030, 1, 2), QTime(9, 0), Qt::LocalTime) << "Dec 31, 23:59";
        QTest::newRow("years away") << nye << "Dec 31 2030, 23:59";
        QTest::newRow("next year") << QDateTime(QDate(2029, 12, 31), QTime(23, 0), Qt::LocalTime) << "Dec 31 2030, 23:59";
        // Only 6 minutes after the closing moment, but already in 2031, so the year is named. The
        // rule holds for moments in the past too.
        QTest::newRow("a year behind") << QDateTime(QDate(2031, 1, 1), QTime(0, 5), Qt::LocalTime) << "Dec 31 2030, 23:59";
    }
    void wallClockNamesAnotherYear() {
        QFETCH(QDateTime, now);
        const QDateTime close(QDate(2030, 12, 31), QTime(23, 59), Qt::LocalTime);
        QTEST(mock_time_text::wallClock(close, now), "text");
    }

    void humanDuration_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("45 minutes") << "00:45:00" << "45m";
        QTest::newRow("two hours") << "02:00:00" << "2h";
        QTest::newRow("three and a half") << "03:30:00" << "3h 30m";
        // Seconds are cut, not rounded: 01:05:59 stays "1h 5m". They are shown only when there are
        // no hours or minutes.
        QTest::newRow("hour and five") << "01:05:59" << "1h 5m";
        QTest::newRow("zero") << "00:00:00" << "0s";
        QTest::newRow("under a minute") << "00:00:45" << "45s";
        // A number without colons is refused rather than taken as minutes or seconds.
        QTest::newRow("a bare number") << "480" << "time limit can't be read";
        QTest::newRow("not a number") << "ab:10" << "time limit can't be read";
        QTest::newRow("negative") << "-01:00:00" << "time limit can't be read";
        // Well formed, but it comes to 1,000,000,000,000 seconds. It gets its own message, apart
        // from the one for unreadable text.
        QTest::newRow("past the clock") << "277777777:46:40" << "time limit too long to run";
        // Hours are not split into days here, unlike in the countdowns.
        QTest::newRow("the clock's longest") << "99:59:59" << "99h 59m";
        // Blank input means no duration was given, so the result is empty text and not an error
        // message.
        QTest::newRow("blank") << "  " << "";
    }
    void humanDuration() {
        QFETCH(QString, text);
        QTEST(mock_time_text::humanDuration(text), "expected");
    }

    void attemptTimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::newRow("iso") << "2027-03-05T18:30:00Z" << true;
        // Surrounding spaces and a space in place of the T are both accepted.
        QTest::newRow("space instead of T") << " 2027-03-05 18:30:00 " << true;
        QTest::newRow("garbage") << "soon" << false;
        QTest::newRow("empty") << "" << false;
    }
    void attemptTimes() {
        QFETCH(QString, text);
        // Checks only whether the text is accepted, not which moment it gives.
        QTEST(mock_time_text::parseAttemptTime(text).has_value(), "parses");
    }

    // The status is taken when the header is built; the pill keeps counting on its own and
    // falls back on the fixed label once its target has passed.
    void liveStatus_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("pillNow");
        QTest::addColumn<qint64>("later");
        QTest::addColumn<QString>("pillLater");
        const QString start = isoUtc(kNow.addMSecs(2 * kDay + 3 * kHour));
        // Without a start the mock is open at any time, and the end is not counted down. The pill
        // still reads "LIVE" after 3 days, although the end was 1 day ahead.
        QTest::newRow("no window") << "" << isoUtc(kNow.addDays(1)) << "Available anytime" << int(MockTone::success) << "LIVE"
                                   << 3 * kDay << "LIVE";
        // Three days later the start, 2d 3h ahead, has passed, so the pill drops its countdown for
        // the upper-cased label. The expected date goes through `glance` because the UTC text made
        // from a local time varies with the machine's zone.
        QTest::newRow("opens in 2d 3h") << start << "" << "Live from " + mock_time_text::glance(*mock_time_text::parseAttemptTime(start))
                                        << int(MockTone::warning) << "STARTS IN 2d 3h" << 3 * kDay
                                        << ("LIVE FROM " + mock_time_text::glance(*mock_time_text::parseAttemptTime(start)).toUpper());
        // After 2 of the remaining 2 h 15 m the same status must give "ENDS IN 15m".
        QTest::newRow("running") << isoUtc(kNow.addDays(-1)) << isoUtc(kNow.addMSecs(2 * kHour + 15 * kMinute)) << "" << int(MockTone::success)
                                 << "ENDS IN 2h 15m" << 2 * kHour << "ENDS IN 15m";
        QTest::newRow("both past") << "2027-03-01T09:00:00Z" << "2027-03-02T18:30:00Z" << "Closed 2 Mar · 6:30 PM" << int(MockTone::danger)
                                   << "CLOSED 2 MAR · 6:30 PM" << kHour << "CLOSED 2 MAR · 6:30 PM";
        QTest::newRow("started, no end") << "2027-03-01T09:00:00Z" << "" << "Scheduled" << int(MockTone::muted) << "SCHEDULED" << kHour
                                         << "SCHEDULED";
        // A start that can't be parsed doesn't block the end's countdown, whereas an empty start
        // does.
        QTest::newRow("unreadable start, end ahead") << "whenever" << isoUtc(kNow.addSecs(42)) << "" << int(MockTone::success) << "ENDS IN 42s"
                                                     << kMinute << "";
        // 18:30 at +05:30 is 13:00 UTC, yet the label keeps 6:30 PM as the text has it.
        QTest::newRow("offset kept as written") << "2027-03-09T18:30:00+05:30" << "" << "Live from 9 Mar · 6:30 PM" << int(MockTone::warning)
                                                << "" << qint64(0) << "";
    }
    void liveStatus() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, label);
        QFETCH(QString, pillNow);
        QFETCH(qint64, later);
        QFETCH(QString, pillLater);
        const ExamLiveStatus status = ExamLiveStatus::of(from, to, kNow);
        // An empty expectation for the label or a pill means "not compared in this row". The tone
        // is checked in every row.
        if (!label.isEmpty()) QCOMPARE(status.label, label);
        QTEST(int(status.tone), "tone");
        const auto start = mock_time_text::parseAttemptTime(from), end = mock_time_text::parseAttemptTime(to);
        if (!pillNow.isEmpty()) QCOMPARE(LivePill::of(status, start, end, kNow).text, pillNow);
        // Reuses the status taken at `kNow` and moves only the pill's clock, as happens when a
        // header stays on screen.
        if (!pillLater.isEmpty()) QCOMPARE(LivePill::of(status, start, end, kNow.addMSecs(later)).text, pillLater);
    }
};
REGISTER_TEST(MockTimeTextTest);

#include "mock_time_text_test.moc"
