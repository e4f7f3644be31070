/*
 * Looks up the rules for an exam type's string and turns time texts into seconds, comparing both
 * with tables of expected values. Qt Test runs a slot once for each row that the "_data" slot of
 * the same name adds, and the columns are fetched by name and type, so the two slots of a pair
 * must change together. No row depends on another.
 */
#include <QTest>

#include "app/modules/timed_exam/timed_exam.h"
#include "tests/support/test_registry.h"

using namespace exam_type_rules;

Q_DECLARE_METATYPE(PerAnswerPost)
Q_DECLARE_METATYPE(ExitDialog)
Q_DECLARE_METATYPE(McqSessionType)

// What each exam type changes, the timer's seconds and the fallback for a paper without time.
class ExamTypeRulesTest : public QObject {
    Q_OBJECT

private slots:
    void rules_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<PerAnswerPost>("post");
        QTest::addColumn<QString>("button");
        QTest::addColumn<ExitDialog>("exit");
        QTest::addColumn<McqSessionType>("session");
        QTest::newRow("mock") << "MockExam" << true << PerAnswerPost::fullTestAnswer << "Review" << ExitDialog::mock
                              << McqSessionType::mock;
        // Differs from the mock in what goes out during the exam: no post per answer and no time
        // per question. Loading, button, exit dialog and session are the same.
        QTest::newRow("master test") << "MasterTest" << true << PerAnswerPost::none << "Review" << ExitDialog::mock
                                     << McqSessionType::mock;
        QTest::newRow("test") << "McqExam" << false << PerAnswerPost::testAnswer << "Pause & Exit" << ExitDialog::test
                              << McqSessionType::test;
        QTest::newRow("bookmark test") << "McqBookmark" << false << PerAnswerPost::none << "Review" << ExitDialog::keptTest
                                       << McqSessionType::practice;
        QTest::newRow("mock bookmark test") << "MockBookmark" << false << PerAnswerPost::none << "Review" << ExitDialog::keptTest
                                            << McqSessionType::practice;
        QTest::newRow("custom") << "Custom" << false << PerAnswerPost::none << "Review" << ExitDialog::keptTest
                                << McqSessionType::practice;
    }
    void rules() {
        QFETCH(QString, type);
        QFETCH(bool, loads);
        QFETCH(PerAnswerPost, post);
        QFETCH(QString, button);
        QFETCH(ExitDialog, exit);
        QFETCH(McqSessionType, session);
        const Rules r = rulesFor(type);
        QCOMPARE(r.screenLoadsQuestions, loads);
        QCOMPARE(r.perAnswerPost, post);
        // Has no column of its own: the expected value is true for "MockExam" and false for the
        // other five rows, so another type that sends its times needs a change here as well.
        QCOMPARE(r.sendsTimePerQuestion, type == QLatin1String("MockExam"));
        QCOMPARE(r.appBarButton, button);
        QCOMPARE(r.exitDialog, exit);
        QCOMPARE(r.sessionType, session);
    }

    void seconds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("questions");
        QTest::addColumn<qint64>("display");
        QTest::addColumn<qint64>("exam");
        // 1 x 3600 + 30 x 60 = 5400. The casts are needed because a row's value must have exactly
        // its column's type; a plain int would stop the test at run time.
        QTest::newRow("hours") << "01:30:00" << 10 << qint64(5400) << qint64(5400);
        QTest::newRow("minutes and seconds") << "10:30" << 10 << qint64(630) << qint64(630);
        QTest::newRow("plain seconds") << "45" << 10 << qint64(45) << qint64(45);
        // The two functions part here: the parsed time stays 0, while the exam gets 200 x 90 =
        // 18000 seconds.
        QTest::newRow("no duration: 90 s a question") << "00:00:00" << 200 << qint64(0) << qint64(18000);
        // One bad part voids the whole text, so the readable hour is not kept and the exam gets 3
        // x 90 = 270 seconds.
        QTest::newRow("unreadable: 90 s a question") << "1:xx:00" << 3 << qint64(0) << qint64(270);
        QTest::newRow("nothing at all") << "" << 0 << qint64(0) << qint64(0);
    }
    void seconds() {
        QFETCH(QString, text);
        QFETCH(int, questions);
        QFETCH(qint64, display);
        QFETCH(qint64, exam);
        QCOMPARE(parseHmsToSeconds(text), display);
        QCOMPARE(examSeconds(text, questions), exam);
    }
};

REGISTER_TEST(ExamTypeRulesTest);
#include "exam_type_rules_test.moc"
