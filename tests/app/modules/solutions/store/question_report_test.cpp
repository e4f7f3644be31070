#include <QTest>
#include <stdexcept>

#include "app/modules/solutions/store/question_report.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

namespace {

// A server that takes a call or throws, and counts the calls.
struct Endpoint {
    bool takes = true;
    int calls = 0;
    QString lastPost;
};

QCoro::Task<void> call(Endpoint* endpoint, QString what) {
    ++endpoint->calls;
    endpoint->lastPost = what;
    if (!endpoint->takes) throw std::runtime_error(what.toStdString() + " refused");
    co_return;
}

question_report::Draft draft(const char* typed) {
    question_report::Draft d;
    d.reasonValue = QStringLiteral("wrong_correct");
    d.reasonCode = QStringLiteral("wrong_correct_answer");
    d.typed = QString::fromUtf8(typed);
    const QString trimmed = d.typed.trimmed();
    if (!trimmed.isEmpty()) d.details = trimmed;
    return d;
}

}  // namespace

// A report reaches the server either itself or as a post in the question's discussion; the
// student is thanked only when one of them was taken.
class QuestionReportTest : public QObject {
    Q_OBJECT
private slots:
    void delivery_data() {
        QTest::addColumn<bool>("reportTaken");
        QTest::addColumn<bool>("postTaken");
        QTest::addColumn<int>("posts");
        QTest::addColumn<QString>("outcome");  // "taken" or the error passed on
        QTest::newRow("report taken") << true << true << 0 << "taken";
        QTest::newRow("report refused, post taken") << false << true << 1 << "taken";
        QTest::newRow("both refused") << false << false << 1 << "report refused";
        QTest::newRow("report taken, post would fail") << true << false << 0 << "taken";
    }
    void delivery() {
        QFETCH(bool, reportTaken);
        QFETCH(bool, postTaken);
        Endpoint report{reportTaken}, discussion{postTaken};
        QString outcome = QStringLiteral("taken");
        try {
            awaitTask(question_report::deliver(
                draft("Key says C"), [&report](question_report::Draft) { return call(&report, QStringLiteral("report")); },
                [&discussion](question_report::Draft d) { return call(&discussion, question_report::fallbackPost(d)); }));
        } catch (const std::exception& e) {
            outcome = QString::fromUtf8(e.what());
        }
        QCOMPARE(report.calls, 1);
        QTEST(discussion.calls, "posts");
        QTEST(outcome, "outcome");
        if (discussion.calls) QCOMPARE(discussion.lastPost, QStringLiteral("[REPORT:wrong_correct] Key says C"));
    }

    // The post carries the reason value and the text as typed, spaces included.
    void fallbackText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("post");
        QTest::newRow("text") << "Key says C" << "[REPORT:wrong_correct] Key says C";
        QTest::newRow("only spaces") << "   " << "[REPORT:wrong_correct]    ";
    }
    void fallbackText() {
        QFETCH(QString, typed);
        const QByteArray raw = typed.toUtf8();
        const question_report::Draft d = draft(raw.constData());
        QTEST(question_report::fallbackPost(d), "post");
    }
};

REGISTER_TEST(QuestionReportTest);
#include "question_report_test.moc"
