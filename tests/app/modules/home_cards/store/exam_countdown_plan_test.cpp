/*
 * Checks the countdown's arithmetic and its configuration reading with fixed dates, so no result
 * depends on the clock. Qt Test pairs a slot with the slot of the same name ending in _data, runs
 * that one first and then repeats the test for each row, so both names and the column names must
 * change together. Spans pass through CountdownRemaining::between and then cells, and are compared
 * as one line of text. Configurations pass through ExamCountdownConfig::from, with or without an
 * exam, and are compared field by field.
 */
#include <QTest>

#include "app/modules/home_cards/store/exam_countdown_plan.h"
#include "tests/support/test_registry.h"

namespace {
// The text carries no offset, so Qt reads it as local time.
QDateTime countdownAt(const QString& local) { return QDateTime::fromString(local, Qt::ISODate); }
QString countdownCellsText(const QList<CountdownCell>& cells) {
    QStringList parts;
    for (const CountdownCell& c : cells) parts << c.label + QLatin1Char(' ') + c.text();
    return parts.join(QLatin1String(", "));
}
}  // namespace

// The countdown's calendar: the cells across month ends and leap years, never a negative one,
// and the configuration's reading.
class ExamCountdownPlanTest : public QObject {
    Q_OBJECT
private slots:
    void cells_data() {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("cells");
        // The largest unit that is not zero leads and decides which cells follow: days bring hours
        // and minutes, and seconds are left out.
        QTest::newRow("3 d 4 h 5 min") << "2026-03-07T10:00:00" << "2026-03-10T14:05:00" << "DAYS 03, HRS 04, MIN 05";
        // With no whole day left, hours lead and seconds appear. Zero cells after the leading one
        // stay.
        QTest::newRow("exactly 2 h") << "2026-03-07T10:00:00" << "2026-03-07T12:00:00" << "HRS 02, MIN 00, SEC 00";
        QTest::newRow("one second later") << "2026-03-07T10:00:01" << "2026-03-07T12:00:00" << "HRS 01, MIN 59, SEC 59";
        // A year in front stops at days, and the zero month between them is still shown.
        QTest::newRow("1 y 0 mo 2 d") << "2026-03-07T10:00:00" << "2027-03-09T10:00:00" << "YR 01, MO 00, DAYS 02";
        // A month in front gives four cells, not three.
        QTest::newRow("months") << "2026-01-15T08:30:00" << "2026-04-20T09:45:00" << "MO 03, DAYS 05, HRS 01, MIN 15";
        // The borrow takes February's 28 days.
        QTest::newRow("across February") << "2026-02-20T00:00:00" << "2026-03-05T00:00:00" << "DAYS 13, HRS 00, MIN 00";
        // Jan 31 to Mar 1: borrowing February alone would leave −2 days; the span is 29 days.
        QTest::newRow("short month, late start") << "2026-01-31T12:00:00" << "2026-03-01T12:00:00" << "DAYS 29, HRS 00, MIN 00";
        // The same dates as the row above in a leap year: February has 29 days, so the span is one
        // day longer.
        QTest::newRow("leap year, late start") << "2028-01-31T12:00:00" << "2028-03-01T12:00:00" << "DAYS 30, HRS 00, MIN 00";
        QTest::newRow("leap day") << "2028-02-28T12:00:00" << "2028-03-01T12:00:00" << "DAYS 02, HRS 00, MIN 00";
        // The month before January is December of the previous year: 2 - 25 + 31 = 8 days.
        QTest::newRow("January target") << "2026-12-25T00:00:00" << "2027-01-02T00:00:00" << "DAYS 08, HRS 00, MIN 00";
        // Two borrows in a row: 1 - 23 + 24 = 2 hours takes a day, then 1 - 30 - 1 + 31 = 1 day.
        QTest::newRow("hours borrow the day") << "2026-03-30T23:00:00" << "2026-04-01T01:00:00" << "DAYS 01, HRS 02, MIN 00";
        // A target in the past gives zeros, not the size of the gap.
        QTest::newRow("passed") << "2026-03-07T10:00:00" << "2025-03-07T10:00:00" << "HRS 00, MIN 00, SEC 00";
    }
    void cells() {
        QFETCH(QString, now);
        QFETCH(QString, target);
        QFETCH(QString, cells);
        const CountdownRemaining r = CountdownRemaining::between(countdownAt(now), countdownAt(target));
        // Checked on the raw fields because the cells leave some out: a negative second in a row
        // led by days would not show in the text.
        for (int v : {r.years, r.months, r.days, r.hours, r.minutes, r.seconds}) QVERIFY(v >= 0);
        QCOMPARE(countdownCellsText(exam_countdown_plan::cells(r)), cells);
    }

    // Every start late in a month towards every day early in the next months: no field below
    // zero, and the days never reach a whole month.
    void noNegativeCellAcrossAYear() {
        // 2028 is a leap year, so February is tried up to the 29th, and the late months run on
        // into 2029, where February has 28 days.
        for (int month = 1; month <= 12; ++month)
            for (int day = 26; day <= QDate(2028, month, 1).daysInMonth(); ++day)
                for (int ahead = 1; ahead <= 3; ++ahead) {
                    // Both ends are at noon, so the time of day borrows nothing and only days and
                    // months are tested.
                    const QDateTime now(QDate(2028, month, day), QTime(12, 0));
                    // Counted from the first of the month, so addMonths has no late day to
                    // shorten; November plus 3 gives February 2029.
                    const QDate t = QDate(2028, month, 1).addMonths(ahead);
                    for (int td = 1; td <= 3; ++td) {
                        const CountdownRemaining r = CountdownRemaining::between(now, QDateTime(QDate(t.year(), t.month(), td), QTime(12, 0)));
                        // 30 days is a valid result, as from Jan 31 to Mar 1, 2028, so the limit
                        // is 31.
                        QVERIFY(r.days >= 0 && r.days < 31 && r.months >= 0 && r.years >= 0);
                    }
                }
    }

    void keys() {
        QCOMPARE(exam_countdown_plan::dayKey(QDate(2026, 3, 7)), QStringLiteral("2026-03-07"));
        // The month is expected in English, so a format that followed the machine's locale would
        // fail on some machines.
        QCOMPARE(exam_countdown_plan::dateLine(countdownAt(QStringLiteral("2026-03-07T09:00:00"))), QStringLiteral("07 Mar 2026"));
    }

    void config_data() {
        QTest::addColumn<QVariantMap>("value");
        QTest::addColumn<bool>("enabled");
        // Kept apart from enabled because the two can differ: a configuration may be enabled and
        // still hold no target.
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowDismiss");
        QTest::addColumn<int>("motivations");
        const QString t = QStringLiteral("2030-01-01T09:00:00");
        QTest::newRow("default {}") << QVariantMap{} << false << false << "Exam" << true << 0;
        // Without an "enabled" key, giving a target is enough to switch the countdown on.
        QTest::newRow("target only") << QVariantMap{{"target_iso", t}} << true << true << "Exam" << true << 0;
        QTest::newRow("enabled without target") << QVariantMap{{"enabled", true}} << true << false << "Exam" << true << 0;
        QTest::newRow("switched off") << QVariantMap{{"enabled", false}, {"target_iso", t}} << false << true << "Exam" << true << 0;
        QTest::newRow("enabled as text") << QVariantMap{{"enabled", QStringLiteral("no")}, {"target_iso", t}} << true << true << "Exam" << true << 0;
        QTest::newRow("no close") << QVariantMap{{"target_iso", t}, {"allow_dismiss", false}} << true << true << "Exam" << false << 0;
        // Only a real boolean removes the close button. A plain QVariant::toBool would turn the
        // text "false" into false and fail this row.
        QTest::newRow("false as text keeps close") << QVariantMap{{"target_iso", t}, {"allow_dismiss", QStringLiteral("false")}} << true << true << "Exam" << true << 0;
        // The name is trimmed, and the entry made only of spaces is dropped, so three motivations
        // become two.
        QTest::newRow("name, blanks dropped") << QVariantMap{{"target_iso", t}, {"exam_name", QStringLiteral(" NEET PG ")},
                                                             {"motivations", QVariantList{QStringLiteral("a"), QStringLiteral("  "), QStringLiteral("b")}}}
                                              << true << true << "NEET PG" << true << 2;
        // A single text is not taken as a list of one, which QVariant::toStringList would make of
        // it.
        QTest::newRow("motivations not a list") << QVariantMap{{"target_iso", t}, {"motivations", QStringLiteral("go")}} << true << true << "Exam" << true << 0;
        // Text that is no date still counts as a given target for enabled, so code that uses the
        // date must check target itself.
        QTest::newRow("unparsable target") << QVariantMap{{"target_iso", QStringLiteral("soon")}} << true << false << "Exam" << true << 0;
    }
    void config() {
        QFETCH(QVariantMap, value);
        QFETCH(bool, enabled);
        QFETCH(bool, parses);
        QFETCH(QString, name);
        QFETCH(bool, allowDismiss);
        QFETCH(int, motivations);
        const ExamCountdownConfig c = ExamCountdownConfig::from(value);
        QCOMPARE(c.enabled, enabled);
        QCOMPARE(c.target.has_value(), parses);
        QCOMPARE(c.examName, name);
        QCOMPARE(c.allowDismiss, allowDismiss);
        QCOMPARE(int(c.motivations.size()), motivations);
    }

    // A student's own exam: its entry under "exams" stands over the top-level name and day;
    // without an entry for it (or without a known exam) the top level holds.
    void configForTheStudentsExam_data() {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        const QVariantMap exams{{"NEET PG", QVariantMap{{"exam_name", "NEET PG"}, {"target_iso", "2027-04-04T09:00:00"}}},
                                {"INI-SS-ET", QVariantMap{{"target_iso", "2027-04-18T09:00:00"}}}};
        // Set here because this slot runs before the rows, on the same object. All rows share the
        // one map and differ only in the exam asked for.
        value_ = QVariantMap{{"target_iso", "2027-04-11T09:00:00"}, {"exam_name", "NEET SS"}, {"motivations", QVariantList{"a", "b"}}, {"exams", exams}};
        QTest::newRow("NEET PG's own entry") << "NEET PG" << "NEET PG" << "2027-04-04T09:00:00";
        // The entry's key serves as the name, ahead of the top-level "NEET SS".
        QTest::newRow("an entry without a name names the exam") << "INI-SS-ET" << "INI-SS-ET" << "2027-04-18T09:00:00";
        QTest::newRow("no entry for the exam") << "FMGE" << "NEET SS" << "2027-04-11T09:00:00";
        QTest::newRow("exam not known yet") << "" << "NEET SS" << "2027-04-11T09:00:00";
    }
    void configForTheStudentsExam() {
        QFETCH(QString, exam);
        QFETCH(QString, name);
        QFETCH(QString, target);
        const ExamCountdownConfig c = ExamCountdownConfig::from(value_, exam);
        QCOMPARE(c.examName, name);
        // targetIso keeps the configured text, so this shows which level the day came from; the
        // parsed value is only checked for being there.
        QCOMPARE(c.targetIso, target);
        QVERIFY(c.target.has_value());
        // What the entry does not say comes from the top level.
        QCOMPARE(c.motivations.size(), 2);
        // No "enabled" key stands at either level, so this follows from the target being given.
        QVERIFY(c.enabled);
    }

private:
    // Filled by configForTheStudentsExam_data and read by its test; the other tests do not use it.
    QVariantMap value_;
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
REGISTER_TEST(ExamCountdownPlanTest);
#include "exam_countdown_plan_test.moc"
