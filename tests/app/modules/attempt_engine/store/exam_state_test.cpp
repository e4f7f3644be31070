/*
 * Checks the attempt record on its own, without the engine, storage or network. The tests build a
 * state from seeds or JSON text, then read it back or move a virtual clock and compare the derived
 * times. That clock is shared by all tests of the class and is not recreated between them, so
 * expected times are worked out from its present reading or from the attempt's start. It has to be
 * installed before a state is built, because the start is taken from it.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/exam_state.h"
#include "tests/support/test_registry.h"

using json_kit::ModelReadError;

namespace {

// The limits add up to the 1800 s passed as the total, which puts the section ends at 600, 1500
// and 1800. Two questions per section let a test fill in one answer and leave its neighbour
// untouched.
ExamState threeSectionState() {
    QList<SectionState> sections;
    for (const auto& [id, limit] : QList<QPair<QString, qint64>>{{"s1", 600}, {"s2", 900}, {"s3", 300}})
        sections.append(SectionState::fromSeed(SectionSeed{id, id.toUpper(), {id + "-q1", id + "-q2"}, limit}));
    return ExamState("exam-1", "exam-1", "Grand Mock", IsoInstant::fromMs(Clock::nowMs()), 1800, sections, "Test desk", true);
}

Json stored(const char* text) { return Json::parse(text); }

}  // namespace

// The attempt record: its JSON form round trip, the reading rules that let an older or damaged
// record still load (or refuse it), and the time values derived from the clock.
class ExamStateTest : public QObject {
    Q_OBJECT
    VirtualClock clock_;

private slots:
    void init() { Clock::setSource(&clock_); }
    // Takes the pointer to the member clock out of the global source, so nothing reads it after
    // this object is gone.
    void cleanup() { Clock::setSource(nullptr); }

    void recordComesBackWhole() {
        ExamState s = threeSectionState();
        s.sections[0].answers[1].selectedOptionId = QStringLiteral("b");
        s.sections[0].answers[1].previousOptionId = QStringLiteral("a");
        // 1,700,000,123 s plus 456,789 µs: the last three digits, 789, would be lost if the time
        // were held in milliseconds.
        s.sections[0].answers[1].answeredAt = IsoInstant::fromMicros(1'700'000'123'456'789LL);
        s.sections[0].answers[1].timeSpentSeconds = 41;
        s.sections[0].completedAt = IsoInstant::fromMs(1'700'000'600'000);
        s.status = ExamStatus::submitting;
        s.currentSectionIndex = 1;
        s.saveCount = 7;
        const ExamState back = ExamState::fromJsonString(s.toJsonString());
        QVERIFY(back.sameRecord(s));
        // Microseconds survive the text form; only three more digits are written.
        QVERIFY(s.toJsonString().contains(QStringLiteral(".456789\"")));
        const Json j = s.toJson();
        // The key counts here and below pin the stored form: a field added to or dropped from the
        // record, a section or an answer fails the test until the count is changed too.
        QCOMPARE(j.size(), std::size_t(13));
        // Keys must keep the order in which they are written; sorted by name, attempt_id would
        // come before exam_id.
        QCOMPARE(QString::fromStdString(j.begin().key()), QStringLiteral("exam_id"));
        QCOMPARE(j["sections"][0].size(), std::size_t(8));
        QCOMPARE(j["sections"][0]["answers"][0].size(), std::size_t(8));
        // The second section was never started, and its key is written with null instead of being
        // left out.
        QVERIFY(j["sections"][1]["started"].is_null());
        QCOMPARE(QString::fromStdString(j["status"].get<std::string>()), QStringLiteral("submitting"));
    }

    void readingRules_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expect");  // "fails" or a description checked below
        // Left without its closing brace, so that each row can append further fields and then
        // close the object.
        const QByteArray base = R"({"exam_id":"e","attempt_id":"a","started_at":"2024-03-05T10:00:00.000","total_seconds":60)";
        QTest::newRow("snake-case status reads as running") << base + R"(,"status":"in_progress"})" << "status:inProgress";
        QTest::newRow("no cur_section starts at 0") << base + "}" << "section:0";
        // Cut, not rounded: 3.9 gives 3, where rounding would give 4.
        QTest::newRow("fractional numbers are cut") << base + R"(,"cur_question":3.9,"save_count":2.5})" << "question:3";
        QTest::newRow("no last_saved reads now") << base + "}" << "lastSaved:now";
        QTest::newRow("unparsable last_saved reads now") << base + R"(,"last_saved":"yesterday"})" << "lastSaved:now";
        // Three unreadable values inside a section fall back to not started or to no time, while
        // the attempt's own start, in the next row, must parse.
        QTest::newRow("section status misspelt") << base + R"(,"sections":[{"sid":"s","name":"S","qcount":1,"tlim":60,"status":"done","started":"soon","answers":[{"q_id":"q","q_idx":0,"at":"never"}]}]})"
                                                 << "section:notStarted";
        QTest::newRow("start that is no date") << QByteArray(base).replace("2024-03-05T10:00:00.000", "not a date") + "}" << "fails";
        QTest::newRow("attempt id missing") << QByteArray(R"({"exam_id":"e","started_at":"2024-03-05T10:00:00","total_seconds":1})") << "fails";
        QTest::newRow("total as text") << QByteArray(R"({"exam_id":"e","attempt_id":"a","started_at":"2024-03-05T10:00:00","total_seconds":"60"})") << "fails";
        // Text that is no date is tolerated for this field, but a number in its place refuses the
        // whole record.
        QTest::newRow("last_saved of another type") << base + R"(,"last_saved":5})" << "fails";
        QTest::newRow("answer without index") << base + R"(,"sections":[{"sid":"s","name":"S","qcount":1,"tlim":60,"answers":[{"q_id":"q"}]}]})" << "fails";
        QTest::newRow("not an object") << QByteArray("[1,2]") << "fails";
    }
    void readingRules() {
        QFETCH(QByteArray, text);
        QFETCH(QString, expect);
        // The exception type matters: any other one escaping from the reader fails the row.
        if (expect == QLatin1String("fails")) {
            QVERIFY_THROWS_EXCEPTION(ModelReadError, ExamState::fromJsonString(QString::fromUtf8(text)));
            return;
        }
        const ExamState s = ExamState::fromJsonString(QString::fromUtf8(text));
        if (expect == QLatin1String("status:inProgress")) QCOMPARE(s.status, ExamStatus::inProgress);
        if (expect == QLatin1String("section:0")) QCOMPARE(s.currentSectionIndex, 0);
        if (expect == QLatin1String("question:3")) {
            QCOMPARE(s.currentQuestionIndex, 3);
            QCOMPARE(s.saveCount, qint64(2));
        }
        // An exact match is possible because the virtual clock stands still between reading and
        // comparing.
        if (expect == QLatin1String("lastSaved:now")) QCOMPARE(s.lastSavedAt.ms(), clock_.nowMs());
        if (expect == QLatin1String("section:notStarted")) {
            QCOMPARE(s.sections.first().status, SectionStatus::notStarted);
            QVERIFY(!s.sections.first().startedAt);
            QVERIFY(!s.sections.first().answers.first().answeredAt);
        }
    }

    void sectionIndexByElapsedTime_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("index");
        QTest::newRow("start") << qint64(0) << 0;
        QTest::newRow("last second of the first") << qint64(599) << 0;
        // A section's end is exclusive: 599 s is still in section 0, 600 s already in section 1.
        QTest::newRow("first boundary belongs to the next") << qint64(600) << 1;
        QTest::newRow("second boundary") << qint64(1500) << 2;
        QTest::newRow("whole time stays on the last") << qint64(1800) << 2;
        QTest::newRow("past the end") << qint64(5000) << 2;
    }
    void sectionIndexByElapsedTime() {
        QFETCH(qint64, seconds);
        QFETCH(int, index);
        const ExamState s = threeSectionState();
        QCOMPARE(s.sectionEndTimes(), (QList<qint64>{600, 1500, 1800}));
        QCOMPARE(s.sectionIndexForElapsed(seconds), index);
        // Without sections there is no valid index, so the result is -1 whatever the time.
        QCOMPARE(ExamState().sectionIndexForElapsed(seconds), -1);
    }

    // A record read back (no running anchor) counts wall-clock time since its start, clamped.
    void wallClockTimeIsClamped() {
        ExamState s = threeSectionState();
        clock_.setNowMs(clock_.nowMs() - 5000);  // the clock is behind the start
        QCOMPARE(s.elapsedSeconds(), qint64(0));
        QCOMPARE(s.totalRemainingSeconds(), qint64(1800));
        // 4000 s after the start is more than the total, so elapsed time stops at 1800.
        clock_.setNowMs(s.startedAt.ms() + 4000 * 1000);
        QCOMPARE(s.elapsedSeconds(), qint64(1800));
        QCOMPARE(s.totalRemainingSeconds(), qint64(0));
        // One past the last index, 2, gives zero instead of reading beyond the list.
        s.currentSectionIndex = 3;
        QCOMPARE(s.currentSectionRemainingSeconds(), qint64(0));
    }

    // A running attempt counts on the monotonic clock: setting the wall clock back or forward
    // does not move it; a sleep of the machine does.
    void runningAttemptIgnoresWallClockChanges() {
        ExamState s = threeSectionState();
        // Ties zero elapsed seconds to the present monotonic reading; from here on the start time
        // no longer decides the result.
        s.anchorElapsed(0);
        clock_.advance(700'000);
        QCOMPARE(s.elapsedSeconds(), qint64(700));
        clock_.setNowMs(clock_.nowMs() - 3'600'000);
        QCOMPARE(s.elapsedSeconds(), qint64(700));
        // 600 - 700 would be -100, clamped to 0. Reading the time does not move the section index.
        QCOMPARE(s.currentSectionRemainingSeconds(), qint64(0));  // still section 0 by its index
        // The wall clock is now an hour ahead of the running time; counted from the start it would
        // give 4300 s, clamped to 1800.
        clock_.setNowMs(clock_.nowMs() + 7'200'000);
        QCOMPARE(s.elapsedSeconds(), qint64(700));
        clock_.suspendFor(300'000);
        QCOMPARE(s.elapsedSeconds(), qint64(1000));
    }

    void answeredCountCountsEmptyOption() {
        SectionState s = SectionState::fromSeed(SectionSeed{"s", "S", {"a", "b", "c"}, 60});
        // A null string still fills the optional, so the first answer counts along with the third;
        // only the second has no option set.
        s.answers[0].selectedOptionId = QString();
        s.answers[2].selectedOptionId = QStringLiteral("d");
        QCOMPARE(s.answeredCount(), 2);
        QCOMPARE(s.totalQuestions, 3);
        QCOMPARE(s.answers[1].questionIndex, 1);
    }
};

REGISTER_TEST(ExamStateTest);
#include "exam_state_test.moc"
