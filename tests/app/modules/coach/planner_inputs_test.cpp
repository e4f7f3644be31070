/*
 * Checks how PlannerInputs is restored from the preferences, saved to them and turned into a
 * request, along with its day counts and the text for a coming day. The current time is passed in,
 * and the cases build on one fixed moment, so the results do not depend on the day of the run.
 * Preferences is one shared instance, opened once on a file in a temporary folder; the tests that
 * use it clear it first, so they do not depend on each other's order.
 */
#include <QTemporaryDir>
#include <QTest>

#include "app/modules/coach/store/planner_inputs.h"
#include "app/services/storage/preferences.h"
#include "tests/support/test_registry.h"

// Named, not anonymous: the area's test files are compiled as one unit.
namespace planner_inputs_test {

// A time of day away from midnight, so that dates at midnight and dates at this hour give
// different part days in the counts below.
const QDateTime kNow = QDateTime(QDate(2026, 12, 15), QTime(10, 30));

// The stored keys of one case, written as the planner writes them.
struct Stored {
    // An empty optional means that the key is not written at all. The order of the fields matters,
    // because the case Stored{8, 100, 2, 9} fills hours, mcqs, mocks and days by position.
    std::optional<qint64> hours, mcqs, mocks, days, examMs;
    std::optional<QStringList> off, books;
    std::optional<QString> hoursAsText;  // a value of the wrong type counts as absent
};

void write(const Stored& s) {
    Preferences& p = Preferences::instance();
    // Clears what the previous row stored; otherwise a key left unset in this case would still be
    // found.
    p.clear();
    if (s.hours) p.setInt(QStringLiteral("brain_planner.hours_per_day"), *s.hours);
    // Uses the same key as the number above, so the store holds a text where the planner looks for
    // an integer.
    if (s.hoursAsText) p.setString(QStringLiteral("brain_planner.hours_per_day"), *s.hoursAsText);
    if (s.mcqs) p.setInt(QStringLiteral("brain_planner.mcqs_per_day"), *s.mcqs);
    if (s.mocks) p.setInt(QStringLiteral("brain_planner.total_mocks"), *s.mocks);
    if (s.days) p.setInt(QStringLiteral("brain_planner.study_days_per_week"), *s.days);
    // The test is whether a list was given, not whether it has entries, so an empty list is stored
    // as an empty list and stays distinct from a missing key.
    if (s.off) p.setStringList(QStringLiteral("brain_planner.off_days"), *s.off);
    if (s.books) p.setStringList(QStringLiteral("brain_planner.textbooks"), *s.books);
    if (s.examMs) p.setInt(QStringLiteral("brain_planner.exam_date"), *s.examMs);
}

}  // namespace planner_inputs_test
// The macro specialises a Qt template and has to stand at global scope, which is why the namespace
// is closed and opened again around it. It lets Stored travel through a test data column.
Q_DECLARE_METATYPE(planner_inputs_test::Stored)
namespace planner_inputs_test {

// The planner's inputs: what the preferences restore, what is saved and sent, and the day counts
// the form shows.
class PlannerInputsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    // Qt Test runs this once before the first test. The folder is a member, so it lasts as long as
    // the test object and is then removed with the file.
    void initTestCase() { Preferences::instance().open(dir_.filePath(QStringLiteral("preferences.json"))); }

    void restore_data() {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<qint64>("hours");
        QTest::addColumn<qint64>("mcqs");
        QTest::addColumn<qint64>("mocks");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<QList<int>>("off");
        QTest::addColumn<QStringList>("books");
        QTest::addColumn<qint64>("examMs");
        const qint64 now = kNow.toMSecsSinceEpoch();
        // The exam date expected whenever the stored one is missing or not in the future.
        const qint64 dflt = now + PlannerInputs::kDefaultExamMs;
        QTest::newRow("nothing stored") << Stored{} << qint64(3) << qint64(30) << qint64(12) << qint64(6) << QList<int>{0} << QStringList{} << dflt;
        // Nine study days a week comes back as 9: restoring does not clamp numbers to what the
        // form allows.
        QTest::newRow("numbers as stored, out of the controls' ranges")
            << Stored{8, 100, 2, 9} << qint64(8) << qint64(100) << qint64(2) << qint64(9) << QList<int>{0} << QStringList{} << dflt;
        // "x" is not a number, "9" and "-1" are outside the week, and the second "1" is a
        // duplicate, which leaves 1 and 6. The stored list replaces the default, so Sunday (0) is
        // gone.
        QTest::newRow("off days: texts, numbers outside 0-6 dropped")
            << Stored{.off = QStringList{"1", "x", "9", "-1", "6", "1"}} << qint64(3) << qint64(30) << qint64(12) << qint64(6) << QList<int>{1, 6}
            << QStringList{} << dflt;
        QTest::newRow("empty off list clears Sunday")
            << Stored{.off = QStringList{}} << qint64(3) << qint64(30) << qint64(12) << qint64(6) << QList<int>{} << QStringList{} << dflt;
        QTest::newRow("textbooks in stored order")
            << Stored{.books = QStringList{"B2", "A1"}} << qint64(3) << qint64(30) << qint64(12) << qint64(6) << QList<int>{0} << QStringList{"B2", "A1"}
            << dflt;
        // The limit is strict: a date one millisecond after now is kept, while in the next row a
        // date equal to now gives way to the default.
        QTest::newRow("exam one ms ahead kept") << Stored{.examMs = now + 1} << qint64(3) << qint64(30) << qint64(12) << qint64(6) << QList<int>{0}
                                                << QStringList{} << now + 1;
        QTest::newRow("exam now ignored") << Stored{.examMs = now} << qint64(3) << qint64(30) << qint64(12) << qint64(6) << QList<int>{0}
                                          << QStringList{} << dflt;
        QTest::newRow("exam past ignored") << Stored{.examMs = now - 86'400'000} << qint64(3) << qint64(30) << qint64(12) << qint64(6)
                                           << QList<int>{0} << QStringList{} << dflt;
        // The text "4" reads as a number but is not converted, so the hours stay at the default 3.
        QTest::newRow("hours of another type count as absent")
            << Stored{.hoursAsText = QStringLiteral("4")} << qint64(3) << qint64(30) << qint64(12) << qint64(6) << QList<int>{0} << QStringList{}
            << dflt;
    }
    void restore() {
        QFETCH(Stored, stored);
        write(stored);
        // Starts from the defaults and lays the stored values over them, with the same moment for
        // both steps, so the fallback exam date can be predicted to the millisecond.
        const PlannerInputs in = PlannerInputs::restored(PlannerInputs::defaults(kNow), Preferences::instance(), kNow);
        QTEST(in.hoursPerDay, "hours");
        QTEST(in.mcqsPerDay, "mcqs");
        QTEST(in.totalMocks, "mocks");
        QTEST(in.studyDaysPerWeek, "days");
        QTEST(in.offDays, "off");
        QTEST(in.textbooks, "books");
        QTEST(in.examDate.toMSecsSinceEpoch(), "examMs");
    }

    // Saved under the exact keys, lists in the order chosen, and sent the same way.
    void persistAndRequest() {
        Preferences::instance().clear();
        PlannerInputs in = PlannerInputs::defaults(kNow);
        // These four numbers differ from the defaults 3, 30, 12 and 6, so a value that was left at
        // its default cannot pass the checks.
        in.hoursPerDay = 5;
        in.mcqsPerDay = 45;
        in.totalMocks = 20;
        in.studyDaysPerWeek = 4;
        // The set starts as Sunday alone and goes from {0} to {0, 3}, then {3}, then {3, 5}.
        in.toggleOffDay(3);
        in.toggleOffDay(0);  // Sunday off again: removed
        in.toggleOffDay(5);
        // Chosen against the alphabet, so sorting anywhere on the way would show.
        in.toggleTextbook(QStringLiteral("Z"));
        in.toggleTextbook(QStringLiteral("A"));
        QVERIFY(in.persist(Preferences::instance()));
        Preferences& p = Preferences::instance();
        // The getters return an optional, so a missing key fails the comparison instead of reading
        // as zero.
        QCOMPARE(p.getInt(QStringLiteral("brain_planner.hours_per_day")), std::optional<qint64>(5));
        QCOMPARE(p.getInt(QStringLiteral("brain_planner.mcqs_per_day")), std::optional<qint64>(45));
        QCOMPARE(p.getInt(QStringLiteral("brain_planner.total_mocks")), std::optional<qint64>(20));
        QCOMPARE(p.getInt(QStringLiteral("brain_planner.study_days_per_week")), std::optional<qint64>(4));
        // Off days are stored as texts, while the request below carries them as integers.
        QCOMPARE(p.getStringList(QStringLiteral("brain_planner.off_days")), std::optional<QStringList>(QStringList{"3", "5"}));
        QCOMPARE(p.getStringList(QStringLiteral("brain_planner.textbooks")), std::optional<QStringList>(QStringList{"Z", "A"}));
        QCOMPARE(p.getInt(QStringLiteral("brain_planner.exam_date")), std::optional<qint64>(kNow.toMSecsSinceEpoch() + PlannerInputs::kDefaultExamMs));
        const SmartPlanInputs r = in.toRequest();
        QCOMPARE(r.offDays, (QList<int>{3, 5}));
        QCOMPARE(r.includeTextbooks, (QStringList{"Z", "A"}));
        QCOMPARE(r.hoursPerDay, 5);
        QCOMPARE(r.examDate, in.examDate);
        // Read back, the saved inputs are the same inputs.
        const PlannerInputs back = PlannerInputs::restored(PlannerInputs::defaults(kNow), p, kNow);
        QCOMPARE(back.offDays, in.offDays);
        QCOMPARE(back.textbooks, in.textbooks);
        QCOMPARE(back.examDate, in.examDate);
    }

    // Whole days truncated toward zero, and the days per mock rounded half away from zero.
    void dayCounts_data() {
        QTest::addColumn<QDateTime>("exam");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<qint64>("mocks");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<qint64>("perMock");
        const QDateTime midnight30(kNow.date().addDays(30), QTime(0, 0));
        // 120 days over 12 mocks gives 10 days per mock.
        QTest::newRow("default at creation") << kNow.addMSecs(PlannerInputs::kDefaultExamMs) << kNow << qint64(12) << qint64(120) << qint64(10);
        // One millisecond later only 119 whole days remain, but 119 / 12 = 9.9 still rounds to 10.
        QTest::newRow("default a moment later") << kNow.addMSecs(PlannerInputs::kDefaultExamMs) << kNow.addMSecs(1) << qint64(12) << qint64(119)
                                                << qint64(10);
        // 30 / 4 = 7.5 goes up to 8. In the next row a single second costs a whole day, and 29 / 4
        // = 7.25 goes down to 7.
        QTest::newRow("picked midnight, read at midnight") << midnight30 << QDateTime(kNow.date(), QTime(0, 0)) << qint64(4) << qint64(30) << qint64(8);
        QTest::newRow("picked midnight, read a second later")
            << midnight30 << QDateTime(kNow.date(), QTime(0, 0, 1)) << qint64(4) << qint64(29) << qint64(7);
        // 18 / 12 = 1.5 goes up to 2, while 17 / 12 = 1.4 in the next row goes down to 1.
        QTest::newRow("half rounds up") << QDateTime(kNow.date().addDays(18), kNow.time()) << kNow << qint64(12) << qint64(18) << qint64(2);
        QTest::newRow("just under half rounds down") << QDateTime(kNow.date().addDays(17), kNow.time()) << kNow << qint64(12) << qint64(17)
                                                     << qint64(1);
        // A past exam is not clamped to zero: -3 / 4 = -0.75 rounds away from zero to -1.
        QTest::newRow("exam passed: negative days") << kNow.addDays(-3) << kNow << qint64(4) << qint64(-3) << qint64(-1);
    }
    void dayCounts() {
        QFETCH(QDateTime, exam);
        QFETCH(QDateTime, now);
        QFETCH(qint64, mocks);
        PlannerInputs in = PlannerInputs::defaults(kNow);
        in.examDate = exam;
        in.totalMocks = mocks;
        QTEST(in.daysFromNow(now), "days");
        QTEST(in.daysPerMock(now), "perMock");
    }

    // A day of the coming week counts its tasks as "tasks", one included.
    void upcomingDays() {
        // Only the length of the task array counts, so empty objects will do as tasks.
        const Json one{{"tasks", Json::array({Json::object()})}, {"total_minutes", 40}, {"total_mcqs", 20}};
        QCOMPARE(planner_view::upcomingText(one), QStringLiteral("1 tasks \u00b7 40m \u00b7 20Qs"));
        // 90 minutes stays "90m" and is not turned into hours, and a count of zero questions is
        // still shown.
        const Json two{{"tasks", Json::array({Json::object(), Json::object()})}, {"total_minutes", 90}, {"total_mcqs", 0}};
        QCOMPARE(planner_view::upcomingText(two), QStringLiteral("2 tasks \u00b7 90m \u00b7 0Qs"));
        // The off-day flag is enough by itself; neither tasks nor totals have to be present.
        QCOMPARE(planner_view::upcomingText(Json{{"is_off_day", true}}), QStringLiteral("Off day"));
    }
};

REGISTER_TEST(PlannerInputsTest);
}  // namespace planner_inputs_test

#include "planner_inputs_test.moc"
