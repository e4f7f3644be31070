#include <QTest>

#include "app/modules/report_lists/store/attempt_revision.h"
#include "tests/support/test_registry.h"

using attempt_revision::Mode;
using attempt_revision::Question;

namespace {

// Three questions: right, wrong (picked "o1", key "o2") and skipped.
QList<Question> revisionFixture() {
    auto option = [](const char* id, const char* value) {
        solution_reports_model::Options o;
        o.sId = QString::fromLatin1(id);
        o.value = QString::fromLatin1(value);
        return o;
    };
    QList<Question> out;
    for (int i = 0; i < 3; ++i) {
        Question q;
        q.questionId = QStringLiteral("q%1").arg(i);
        q.correctOption = QStringLiteral("o2");
        q.options = QList<solution_reports_model::Options>{option("o1", "First"), option("o2", "Second"), option("o3", "Third")};
        out << q;
    }
    out[0].isCorrect = true;
    out[0].selectedOption = QStringLiteral("o2");
    out[1].isCorrect = false;
    out[1].selectedOption = QStringLiteral("o1");
    out[2].isCorrect = false;  // skipped, yet marked false as the server sends it
    return out;
}

}  // namespace

class AttemptRevisionTest : public QObject {
    Q_OBJECT
private slots:
    void modeFrom_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::newRow("read") << QStringLiteral("read") << int(Mode::read);
        QTest::newRow("review") << QStringLiteral("review") << int(Mode::review);
        QTest::newRow("other case") << QStringLiteral("Read") << int(Mode::errorBook);
        QTest::newRow("unknown") << QStringLiteral("flashcards") << int(Mode::errorBook);
        QTest::newRow("absent") << QString() << int(Mode::errorBook);
    }
    void modeFrom() {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QCOMPARE(int(attempt_revision::modeFrom(name)), mode);
    }

    // The error book lists only the wrong answer (not the skipped one); the others list all.
    void filters() {
        const QList<Question> qs = revisionFixture();
        QCOMPARE(attempt_revision::count(qs, Mode::errorBook), 1);
        QCOMPARE(attempt_revision::filtered(qs, Mode::errorBook).first().questionId, QStringLiteral("q1"));
        QCOMPARE(attempt_revision::count(qs, Mode::read), 3);
        QCOMPARE(attempt_revision::count(qs, Mode::review), 3);
        QCOMPARE(int(attempt_revision::statusOf(qs[0])), int(attempt_revision::Status::correct));
        QCOMPARE(int(attempt_revision::statusOf(qs[1])), int(attempt_revision::Status::incorrect));
        QCOMPARE(int(attempt_revision::statusOf(qs[2])), int(attempt_revision::Status::skipped));
        // An answer the server did not mark either way is no error: only an explicit false is.
        QList<Question> unmarked = qs;
        unmarked << qs[1];
        unmarked.last().questionId = QStringLiteral("q3");
        unmarked.last().isCorrect.reset();
        QCOMPARE(attempt_revision::count(unmarked, Mode::errorBook), 1);
        QCOMPARE(attempt_revision::count(unmarked, Mode::read), 4);
    }

    // Read marks only the key; review marks the wrong pick too; a skipped question only its key.
    void marks_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");  // per option: c correct, w wrong pick, - plain
        QTest::newRow("wrong, read") << 1 << int(Mode::read) << QStringLiteral("-c-");
        QTest::newRow("wrong, review") << 1 << int(Mode::review) << QStringLiteral("wc-");
        QTest::newRow("wrong, error book") << 1 << int(Mode::errorBook) << QStringLiteral("-c-");
        QTest::newRow("skipped, review") << 2 << int(Mode::review) << QStringLiteral("-c-");
        QTest::newRow("right, review") << 0 << int(Mode::review) << QStringLiteral("-c-");
    }
    void marks() {
        QFETCH(int, question);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QString got;
        const auto marks = attempt_revision::optionMarks(revisionFixture()[question], Mode(mode));
        for (const auto& m : marks) got += m.correct ? QLatin1Char('c') : m.wrongPick ? QLatin1Char('w') : QLatin1Char('-');
        QCOMPARE(got, expected);
        QCOMPARE(marks[2].letter, QStringLiteral("C"));
        QCOMPARE(marks[1].text, QStringLiteral("Second"));
    }
};

REGISTER_TEST(AttemptRevisionTest);
#include "attempt_revision_test.moc"
