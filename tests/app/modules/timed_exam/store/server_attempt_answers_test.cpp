#include <QDateTime>
#include <QList>
#include <QString>
#include <QTest>
#include <optional>

#include "app/models/user_exam_answer.h"
#include "app/modules/timed_exam/store/server_attempt_answers.h"
#include "tests/support/test_registry.h"

Q_DECLARE_METATYPE(UserExamAnswer)

namespace {

const QDateTime kNow = QDateTime::fromString(QStringLiteral("2027-01-02T10:00:00.000Z"), Qt::ISODateWithMs);

// An answer the server took `secondsAgo` before now, when `left` was left on the clock.
UserExamAnswer answer(const QString& left, qint64 secondsAgo) {
    UserExamAnswer a;
    a.questionId = QStringLiteral("q");
    a.time = left;
    a.updatedAt = kNow.addSecs(-secondsAgo).toString(Qt::ISODateWithMs);
    return a;
}

}  // namespace

// The time an attempt's clock has left, read from the answers the server holds of it.
class ServerAttemptAnswersTest : public QObject {
    Q_OBJECT
private slots:
    void secondsLeft_data() {
        QTest::addColumn<QList<UserExamAnswer>>("answers");
        QTest::addColumn<qint64>("left");  // -1: none known
        QTest::newRow("no answers") << QList<UserExamAnswer>{} << qint64(-1);
        QTest::newRow("answers without a clock reading") << QList<UserExamAnswer>{answer(QString(), 10)} << qint64(-1);
        QTest::newRow("the clock ran on since") << QList<UserExamAnswer>{answer(QStringLiteral("00:10:00"), 240)} << qint64(360);
        // An answer sent again by a later batch is taken later than it was given: the least
        // figure is the one closest to the truth, whatever the order.
        QTest::newRow("an answer sent again later")
            << QList<UserExamAnswer>{answer(QStringLiteral("00:09:00"), 60), answer(QStringLiteral("00:10:00"), 30)} << qint64(480);
        QTest::newRow("the time ran out meanwhile") << QList<UserExamAnswer>{answer(QStringLiteral("00:01:00"), 600)} << qint64(0);
        QTest::newRow("taken after now by the server's clock") << QList<UserExamAnswer>{answer(QStringLiteral("00:05:00"), -20)} << qint64(300);
    }
    void secondsLeft() {
        QFETCH(QList<UserExamAnswer>, answers);
        QFETCH(qint64, left);
        const std::optional<qint64> got = server_attempt_answers::secondsLeft(answers, kNow);
        QCOMPARE(got.value_or(-1), left);
    }

    // Each answer comes back as the student left it: a choice, a marked one, a guess kept alone.
    void records() {
        UserExamAnswer chosen = answer(QStringLiteral("00:08:00"), 0);
        chosen.questionId = QStringLiteral("q1");
        chosen.selectedOption = QStringLiteral("B");
        UserExamAnswer marked = chosen;
        marked.questionId = QStringLiteral("q2");
        marked.selectedOption = QString();
        marked.markedForReview = true;
        UserExamAnswer guessed = chosen;
        guessed.questionId = QStringLiteral("q3");
        guessed.selectedOption = QString();
        guessed.guess = QStringLiteral("C");
        const QList<ExamAnsModel> r = server_attempt_answers::asRecords({chosen, marked, guessed}, QStringLiteral("ue-1"));
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].userExamId, QStringLiteral("ue-1"));
        QVERIFY(r[0].attempted && r[0].selectedOption == QStringLiteral("B") && r[0].guess.isEmpty());
        QVERIFY(r[1].markedForReview && !r[1].attempted && r[1].selectedOption.isEmpty());
        QVERIFY(r[2].attempted && r[2].selectedOption == QStringLiteral("C") && r[2].guess == QStringLiteral("C"));
        QCOMPARE(r[0].time, QStringLiteral("00:08:00"));
    }
};

REGISTER_TEST(ServerAttemptAnswersTest);
#include "server_attempt_answers_test.moc"
