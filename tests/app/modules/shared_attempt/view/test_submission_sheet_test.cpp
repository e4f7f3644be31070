/*
 * Tests the sheet's static text helpers, the accessible names of its count rows and time chip, and
 * the answer confirmTestSubmission gives once the sheet is gone. summary() gives the sheets the
 * same counts, so cases differ just in the seconds left. The answer and screenshot tests start a
 * coroutine with startTask, poll the window until the sheet appears, act on it, then poll until
 * the coroutine has stored its result. That last wait has to come before the locals the coroutine
 * refers to leave scope.
 */
#include <QRegularExpression>
#include <QTest>
#include <optional>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/shared_attempt/view/test_submission_sheet.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/support/test_registry.h"

using attempt_views_testing::AttemptViewsWorld;
using attempt_views_testing::findIn;

namespace {

// The six counts all differ, so a row showing its neighbour's count fails the order test. 120 has
// three digits and 0 needs padding, which covers both sides of the two-digit minimum.
TestSubmissionSummary summary(qint64 seconds) {
    TestSubmissionSummary s;
    s.remainingTimeSeconds = seconds;
    s.attempted = 7;
    s.markedForReview = 2;
    s.attemptedAndMarked = 1;
    s.skipped = 3;
    s.guessed = 120;
    s.notVisited = 0;
    return s;
}

}  // namespace

// The confirmation before a timed test is submitted.
class TestSubmissionSheetTest : public QObject {
    Q_OBJECT

private slots:
    void remaining_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("urgent");
        // This row and the next one pin the urgent limit: 299 seconds is 4 x 60 + 59 and urgent,
        // 300 is exactly five minutes and no longer urgent.
        QTest::newRow("4:59 left") << qint64(299) << "00:04:59" << true;
        QTest::newRow("5:00 left") << qint64(300) << "00:05:00" << false;
        QTest::newRow("1 h 5 min 9 s") << qint64(3909) << "01:05:09" << false;
        // Hours do not roll over into days: 360000 / 3600 = 100, so the hour field grows to three
        // digits.
        QTest::newRow("over 99 hours") << qint64(360'000) << "100:00:00" << false;
        // A time that has already run out shows as zero, not as a negative clock, and still counts
        // as urgent.
        QTest::newRow("overdue") << qint64(-4) << "00:00:00" << true;
    }
    void remaining() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QFETCH(bool, urgent);
        QCOMPARE(TestSubmissionSheet::remainingText(seconds), text);
        QCOMPARE(TestSubmissionSheet::isUrgent(seconds), urgent);
    }

    void counts() {
        QCOMPARE(TestSubmissionSheet::countText(7), QStringLiteral("07"));
        QCOMPARE(TestSubmissionSheet::countText(0), QStringLiteral("00"));
        QCOMPARE(TestSubmissionSheet::countText(120), QStringLiteral("120"));
    }

    // The six count rows in their order, each with its count of at least two digits, under the
    // time chip.
    void rowsInOrder() {
        AttemptViewsWorld world;
        auto* sheet = new TestSubmissionSheet(summary(3909));
        world.showPage(sheet);
        QStringList rows;
        // The anchors leave out widgets with other names, such as the time chip. findChildren
        // walks the tree depth first in child order, so the collected list also proves the order
        // of the rows.
        static const QRegularExpression stat(QStringLiteral("^(Attempted|Marked for review|Attempted \\+ Marked|Skipped|Guessed|Not visited) \\d+$"));
        for (QWidget* w : sheet->findChildren<QWidget*>())
            if (stat.match(w->accessibleName()).hasMatch()) rows << w->accessibleName();
        QCOMPARE(rows, (QStringList{"Attempted 07", "Marked for review 02", "Attempted + Marked 01", "Skipped 03", "Guessed 120", "Not visited 00"}));
        QWidget* chip = sheet->findChild<QWidget*>(QStringLiteral("SubmissionTimeChip"));
        QVERIFY(chip);
        QCOMPARE(chip->accessibleName(), QStringLiteral("Time Remaining 01:05:09"));
    }

    // Submit answers true; Cancel and a dismissal answer false.
    void answers_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("submit") << "SubmissionSubmit" << true;
        QTest::newRow("cancel") << "SubmissionCancel" << false;
        QTest::newRow("dismissed") << "" << false;
    }
    void answers() {
        QFETCH(QString, action);
        QFETCH(bool, confirmed);
        AttemptViewsWorld world;
        auto* page = new QWidget;
        world.showPage(page);
        std::optional<bool> result;
        // The closure is kept in a named local because a coroutine lambda reads its captures from
        // the closure object after each suspension. Called as a temporary, it would resume with
        // dangling references.
        auto ask = [&]() -> QCoro::Task<void> { result = co_await shared_attempt::confirmTestSubmission(page, summary(299)); };
        startTask(QStringLiteral("submission"), ask());
        TestSubmissionSheet* sheet = nullptr;
        // The sheet is made inside confirmTestSubmission, so the test has to look for it in the
        // window. The macro runs the event loop between its tries.
        QTRY_VERIFY((sheet = findIn<TestSubmissionSheet>(world.window())) != nullptr);
        QStringList rows;
        for (QWidget* w : sheet->findChildren<QWidget*>()) rows << w->accessibleName();
        QVERIFY(rows.contains(QStringLiteral("Guessed 120")));
        QVERIFY(rows.contains(QStringLiteral("Not visited 00")));
        QVERIFY(rows.contains(QStringLiteral("Attempted + Marked 01")));
        QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("SubmissionTimeChip"))->accessibleName().endsWith(QLatin1String("00:04:59")));
        // A dismissal has no button to look up by name, so the sheet is closed through its host
        // instead.
        if (action.isEmpty()) kit_host::close(sheet);
        else sheet->findChild<sheet_parts::CtaButton*>(action)->click();
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, confirmed);
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        AttemptViewsWorld world(dark);
        auto* page = new QWidget;
        world.showPage(page);
        // One urgent and one calm time per theme, which makes four pictures over both rows, for
        // example submission_sheet_dark_urgent for 299 seconds in the dark theme.
        for (qint64 seconds : {qint64(299), qint64(3909)}) {
            std::optional<bool> result;
            auto ask = [&]() -> QCoro::Task<void> { result = co_await shared_attempt::confirmTestSubmission(page, summary(seconds)); };
            startTask(QStringLiteral("submission"), ask());
            TestSubmissionSheet* sheet = nullptr;
            QTRY_VERIFY((sheet = findIn<TestSubmissionSheet>(world.window())) != nullptr);
            AttemptViewsWorld::settle(400);
            QVERIFY(world.shot(QStringLiteral("submission_sheet_%1_%2").arg(dark ? "dark" : "light", seconds < 300 ? "urgent" : "calm")));
            kit_host::close(sheet);
            // The coroutine holds references to result, ask and seconds of this pass, so it must
            // finish before the loop body ends and they are destroyed.
            QTRY_VERIFY(result.has_value());
        }
    }
};

REGISTER_TEST(TestSubmissionSheetTest);
#include "test_submission_sheet_test.moc"
