/*
 * Takes a section-wise attempt through the stored continue card: save() writes plan and progress
 * through SmartResumeService, and peek() returns them as a Snapshot, or nothing when the card does
 * not fit. The texts for the resume prompt are then checked on snapshots built by hand, with the
 * current time passed in. The card lives in the shared Preferences instance, so it outlasts a
 * single test and is cleared before each one.
 */
#include <QTest>

#include "app/services/storage/preferences.h"
#include "app/modules/timed_exam/store/sectioned_resume.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

using namespace sectioned_resume;

namespace {
// The ranges are zero-based and include both ends: 0-3, 4-6 and 7-9 make ten questions without a
// gap.
QList<SectionPlan> threeSections() {
    return {SectionPlan{QStringLiteral("Section A"), 0, 3, 1440}, SectionPlan{QStringLiteral("Section B"), 4, 6, 1080},
            SectionPlan{QStringLiteral("Section C"), 7, 9, 1080}};
}
}  // namespace

// A section-wise attempt left part-way: kept as the mocks' continue card and read back for the
// resume prompt, whose texts follow the position and the age of the save.
class SectionedResumeTest : public QObject {
    Q_OBJECT
    testing_support::TempAppDirs dirs_;

private slots:
    // Qt Test calls this before each test function and each data row, so no card from an earlier
    // one can be peeked.
    void init() { SmartResumeService(Preferences::instance()).clear(ResumeKind::mockExam); }

    void savedThenPeeked() {
        SmartResumeService cards(Preferences::instance());
        SectionedProgress progress;
        progress.sectionIndex = 1;
        progress.questionIndex = 4;
        progress.sectionRemainingSeconds = 600;
        // Question 4 is both answered and guessed, and question 2 is marked without an answer, so
        // the three collections have to be stored independently.
        progress.answers = {{0, QStringLiteral("B")}, {4, QStringLiteral("D")}};
        progress.marked = {2};
        progress.guessed = {4};
        save(cards, QStringLiteral("exam-1"), QStringLiteral("Cardiology Test 1"), 10, QStringLiteral("ue-1"), threeSections(), progress);

        // A peek for another exam finds nothing and must leave the card in place for the next
        // line.
        QVERIFY(!peek(cards, QStringLiteral("exam-2")));
        const auto snapshot = peek(cards, QStringLiteral("exam-1"));
        QVERIFY(snapshot);
        QCOMPARE(snapshot->userExamId, QStringLiteral("ue-1"));
        QCOMPARE(snapshot->sections, threeSections());
        QCOMPARE(snapshot->progress.sectionIndex, 1);
        QCOMPARE(snapshot->progress.questionIndex, 4);
        QCOMPARE(snapshot->progress.sectionRemainingSeconds, 600);
        QCOMPARE(snapshot->progress.answers, progress.answers);
        QCOMPARE(snapshot->progress.marked, progress.marked);
        QCOMPARE(snapshot->progress.guessed, progress.guessed);

        // A one-timer mock card of the same paper is no section-wise attempt.
        cards.recordMockExam(3, QStringLiteral("exam-1"), QStringLiteral("Mock"), 10, QStringLiteral("ue-2"), 100);
        QVERIFY(!peek(cards, QStringLiteral("exam-1")));
        // Nor is one whose plan cannot be read.
        save(cards, QStringLiteral("exam-1"), QStringLiteral("T"), 10, QStringLiteral("ue-1"), threeSections(), progress);
        // The card was just saved whole, so the plan text is the one thing that can make peek()
        // refuse it.
        cards.patchExtras(Json{{"sectionPlanJson", "not json"}});
        QVERIFY(!peek(cards, QStringLiteral("exam-1")));
    }

    void ages_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // Ages are cut down to the largest full unit, never rounded up: 23 h 59 min is still "23h
        // ago", and the day begins at exactly 24 hours.
        QTest::newRow("59 minutes") << qint64(59 * 60) << "59m ago";
        QTest::newRow("60 minutes") << qint64(60 * 60) << "1h ago";
        QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23h ago";
        QTest::newRow("24 hours") << qint64(24 * 3600) << "1d ago";
    }
    void ages() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(ageText(seconds), text);
    }

    void prompt() {
        Snapshot s;
        s.sections = threeSections();
        s.progress.sectionIndex = 1;
        s.progress.questionIndex = 4;
        s.savedAtMs = 1'000'000;
        const PromptTexts t = promptTexts(s, 1'000'000 + 5 * 60'000);
        QCOMPARE(t.badge, QStringLiteral("PAUSED · 5m ago"));
        // Both indices count from zero, so 1 and 4 read as 2 and 5. The total of 10 comes from the
        // section plan, and the share counts the current question: 5 of 10 is 50%.
        QCOMPARE(t.position, QStringLiteral("Section 2 of 3 · Question 5 of 10"));
        QCOMPARE(t.through, QStringLiteral("50% through"));
        // Without a plan there is no question total, so " of 10" drops out and the share is 0%
        // instead of a division by zero.
        s.sections.clear();
        QCOMPARE(promptTexts(s, 1'000'000).position, QStringLiteral("Section 2 of 0 · Question 5"));
        QCOMPARE(promptTexts(s, 1'000'000).through, QStringLiteral("0% through"));
    }
};

REGISTER_TEST(SectionedResumeTest);
#include "sectioned_resume_test.moc"
