/*
 * Builds the texts a student reads before an exam and compares them word for word: the time limit,
 * the review tip, the paper's summary, the marking pills and the rules to confirm, together with
 * the start and end of the attempt. Time texts run through most of it, and unreadable, negative or
 * overlong ones have to end in a message, a fallback or no window at all. The functions take their
 * input as arguments, so the slots can run in any order.
 */
#include <QTest>

#include "app/modules/timed_exam/store/instruction_rules.h"
#include "tests/support/test_registry.h"

using namespace instruction_rules;

// The briefing's figures from the paper: times, the summary, the marking and the attempt window.
class InstructionRulesTest : public QObject {
    Q_OBJECT
private slots:
    void humanTimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("human");
        QTest::newRow("three hours") << "03:00:00" << "3h";
        QTest::newRow("hour and a half") << "01:30:00" << "1h 30m";
        QTest::newRow("minutes") << "00:45:00" << "45m";
        // Stricter than parseHmsToSeconds, which takes a bare "45" as seconds: without a colon the
        // limit counts as unreadable here.
        QTest::newRow("a bare number") << "480" << "time limit can't be read";
        QTest::newRow("unreadable") << "ab:cd" << "time limit can't be read";
        QTest::newRow("negative") << "-01:00:00" << "time limit can't be read";
        // Well formed, but 277777777 x 3600 + 46 x 60 + 40 comes to 1,000,000,000,000 seconds. A
        // readable limit that is too long has a message of its own.
        QTest::newRow("past the clock") << "277777777:46:40" << "time limit too long to run";
        QTest::newRow("the clock's longest") << "99:59:59" << "99h 59m";
        // Spaces alone count as no text and give an empty result, not the message for an
        // unreadable limit.
        QTest::newRow("blank") << "  " << "";
        QTest::newRow("under a minute") << "00:00:40" << "40s";
        QTest::newRow("no time at all") << "00:00:00" << "0s";
        // Seconds are dropped, not rounded, once there is a whole minute; they show only for
        // limits below one minute, as in "40s" above.
        QTest::newRow("minutes and seconds") << "00:08:30" << "8m";
    }
    void humanTimes() {
        QFETCH(QString, text);
        QFETCH(QString, human);
        QCOMPARE(humanTime(text), human);
        // Does not depend on the row: a missing time is shown as a dash by shortTime, whereas
        // humanTime gives blank text back as empty.
        QCOMPARE(shortTime(QString()), QStringLiteral("—"));
    }

    // The review time a linear test's tip keeps fits inside the test: the last ten minutes of a
    // long one, a fifth of a short one.
    void reviewTip_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("tip");
        QTest::newRow("one hour") << "01:00:00" << "Save the last 10 minutes for reviewing flagged questions.";
        // A fifth of 21 minutes would be 4.2 minutes, so this length already counts as long and
        // gets the full ten.
        QTest::newRow("twenty-one minutes") << "00:21:00" << "Save the last 10 minutes for reviewing flagged questions.";
        // 900 s / 5 = 180 s, which is 3 minutes.
        QTest::newRow("fifteen minutes") << "00:15:00" << "Save the last 3 minutes for reviewing flagged questions.";
        // 480 s / 5 = 96 s, cut to one whole minute and then worded without a number.
        QTest::newRow("eight minutes") << "00:08:00" << "Save the last minute for reviewing flagged questions.";
        // With no length to take a fifth of, the tip falls back to the ten minutes of a long test.
        QTest::newRow("unreadable") << "ab:cd" << "Save the last 10 minutes for reviewing flagged questions.";
        QTest::newRow("forty-five seconds") << "00:00:45" << "Save the last 9 seconds for reviewing flagged questions.";
        // A fifth of nothing is 0, but the tip never goes below one second.
        QTest::newRow("no time at all") << "00:00:00" << "Save the last second for reviewing flagged questions.";
        // A fifth is only 18 s, yet the tip names a whole minute; seconds appear for the tests
        // shorter than a minute above.
        QTest::newRow("a minute and a half") << "00:01:30" << "Save the last minute for reviewing flagged questions.";
    }
    void reviewTip() {
        QFETCH(QString, duration);
        QFETCH(QString, tip);
        // The review tip is found by its position, so a tip put in before it breaks this check.
        // The sectioned list is joined into one text instead, to show that the tip stands nowhere
        // in it.
        QCOMPARE(tips(false, duration).at(1), tip);
        QVERIFY(!tips(true, duration).join(QString()).contains(QStringLiteral("Save the last")));
    }

    void summaries() {
        TestExamPaperListModel linear;
        linear.totalQuestions = 200;
        linear.timeDuration = QStringLiteral("02:00:00");
        QCOMPARE(compactSummary(linear, false), QStringLiteral("200 Qs · 2h · Free nav"));
        TestExamPaperListModel sectioned = linear;
        sectioned.timeDuration = QStringLiteral("03:00:00");
        // Four sections of 50 questions and 45 minutes add up to the paper's 200 questions and 3
        // hours. The summary then ends with the number of sections in place of the free
        // navigation.
        sectioned.sectiondata = QList<SectionData>(4, SectionData{std::nullopt, QStringLiteral("00:45:00"), 50});
        QCOMPARE(compactSummary(sectioned, true), QStringLiteral("200 Qs · 3h · 4 sections"));
        TestExamPaperListModel single = sectioned;
        single.sectiondata = QList<SectionData>(1, SectionData{std::nullopt, QStringLiteral("03:00:00"), 200});
        QCOMPARE(compactSummary(single, true), QStringLiteral("200 Qs · 3h · 1 sections"));  // the plural for one as well
        const auto pills = sectionPills(sectioned);
        QCOMPARE(pills.size(), 4);
        // Badges are letters by position, so index 3 gives the fourth letter.
        QCOMPARE(pills[3].badge, QStringLiteral("D"));
        QCOMPARE(pills[0].text, QStringLiteral("50Q · 45m"));
    }

    void marking_data() {
        QTest::addColumn<int>("awarded");   // -1: absent
        QTest::addColumn<double>("deducted");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QStringList>("pills");
        // An absent award is shown as +4, and without negative marking there is no pill for a
        // wrong answer.
        QTest::newRow("defaults") << -1 << 0.0 << false << QStringList{"+4  correct", "0  skipped"};
        // An award of 0 is not the same as an absent one: it removes all pills, even the one for
        // skipped questions.
        QTest::newRow("nothing awarded") << 0 << 0.0 << false << QStringList{};
        QTest::newRow("negative marking") << 4 << -1.0 << true << QStringList{"+4  correct", "-1  wrong", "0  skipped"};
        // The deduction is stored as -1.0 in the row above and as 0.33 here; both are shown with a
        // single minus sign.
        QTest::newRow("a third") << 1 << 0.33 << true << QStringList{"+1  correct", "-0.33  wrong", "0  skipped"};
    }
    void marking() {
        QFETCH(int, awarded);
        QFETCH(double, deducted);
        QFETCH(bool, negative);
        QFETCH(QStringList, pills);
        TestExamPaperListModel p;
        // The field is left untouched for -1, because setting it to any number, 0 included, would
        // no longer test an absent award.
        if (awarded >= 0) p.marksAwarded = awarded;
        p.marksDeducted = deducted;
        p.negativeMarking = negative;
        QStringList texts;
        for (const auto& m : markingPills(p)) texts << m.text;
        QCOMPARE(texts, pills);
    }

    void attemptWindows() {
        const QDateTime ten(QDate(2025, 3, 1), QTime(10, 0, 0, 0));
        auto w = attemptWindow(ten, QStringLiteral("03:00:00"));
        QVERIFY(w);
        QCOMPARE(w->start, QStringLiteral("2025-03-01T10:00:00.000"));
        QCOMPARE(w->end, QStringLiteral("2025-03-01T13:00:00.000"));
        // The end passes midnight into the next day, and the 42 milliseconds of the start are
        // carried over to it.
        w = attemptWindow(QDateTime(QDate(2025, 3, 1), QTime(23, 30, 0, 42)), QStringLiteral("01:00:00"));
        QCOMPARE(w->end, QStringLiteral("2025-03-02T00:30:00.042"));
        // Two parts are not enough here, though parseHmsToSeconds reads such a text as minutes and
        // seconds. An unclear limit gives no window instead of a guessed one.
        QVERIFY(!attemptWindow(ten, QStringLiteral("60:00")));
        QVERIFY(!attemptWindow(ten, QStringLiteral("1:xx:00")));
        // A negative limit would end the attempt before it starts: no window, so no attempt.
        QVERIFY(!attemptWindow(ten, QStringLiteral("-01:00:00")));
        // The minus sign may also stand in a later part, after hours that look valid.
        QVERIFY(!attemptWindow(ten, QStringLiteral("00:-5:00")));
    }

    void acknowledgements() {
        QCOMPARE(acknowledgement(2, 3), QStringLiteral("Tap each rule above (2 of 3 confirmed)"));
        QCOMPARE(acknowledgement(3, 3), QStringLiteral("All 3 rules confirmed. You're ready to start."));
        QCOMPARE(rules(true).first().title, QStringLiteral("No going back"));
        QCOMPARE(rules(false).first().title, QStringLiteral("Free navigation"));
    }
};

REGISTER_TEST(InstructionRulesTest);
#include "instruction_rules_test.moc"
