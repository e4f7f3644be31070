#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/services/assistant/duzeri_screen_context.h"
#include "tests/support/test_registry.h"

namespace {

DuzeriScreenContext contextOf(const QString& screen, int question = 0) {
    DuzeriScreenContext c;
    c.screen = screen;
    if (question > 0) c.extras = Json{{"current_question_number", question}};
    return c;
}

}  // namespace

// What the AI tutor is told: the wire form of a screen context, and which screen's context is
// current as screens open, change and close.
class DuzeriContextTest : public QObject {
    Q_OBJECT
private slots:
    // The fixed keys first ("restricted" only when set, "summary" only when not empty), then the
    // extras in their order; an extra under a fixed key replaces that value where it stands.
    void wireForm_data() {
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("extras");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << false << QString() << R"({"total_questions":3})" << R"({"screen":"mock_exam_active","total_questions":3})";
        QTest::newRow("restricted with summary") << true << QStringLiteral("Mock in progress") << R"({"total_questions":3})"
                                                 << R"({"screen":"mock_exam_active","restricted":true,"summary":"Mock in progress","total_questions":3})";
        QTest::newRow("an extra replaces the screen") << false << QString() << R"({"total_questions":3,"screen":"other"})"
                                                      << R"({"screen":"other","total_questions":3})";
        QTest::newRow("extras replace restricted and summary")
            << true << QStringLiteral("Mock in progress") << R"({"summary":"Mine","restricted":false,"topic":"Renal"})"
            << R"({"screen":"mock_exam_active","restricted":false,"summary":"Mine","topic":"Renal"})";
        QTest::newRow("an extra adds a key left out") << false << QString() << R"({"summary":"Added"})"
                                                      << R"({"screen":"mock_exam_active","summary":"Added"})";
    }
    void wireForm() {
        QFETCH(bool, restricted);
        QFETCH(QString, summary);
        QFETCH(QString, extras);
        QFETCH(QString, expected);
        DuzeriScreenContext c;
        c.screen = QStringLiteral("mock_exam_active");
        c.extras = Json::parse(extras.toStdString());
        c.restricted = restricted;
        c.summary = summary;
        QCOMPARE(QString::fromStdString(c.toJson().dump()), expected);
    }

    void newestScreenIsCurrent() {
        DuzeriContextBoard board;
        QSignalSpy changed(&board, &DuzeriContextBoard::changed);
        QVERIFY(!board.current());
        auto below = std::make_unique<QObject>();
        auto above = std::make_unique<QObject>();
        board.publish(below.get(), contextOf(QStringLiteral("home")));
        board.publish(above.get(), contextOf(QStringLiteral("mock_exam_active"), 1));
        QCOMPARE(board.current()->screen, QStringLiteral("mock_exam_active"));
        // The screen below changes while covered: the one on top stays current.
        board.publish(below.get(), contextOf(QStringLiteral("home"), 2));
        QCOMPARE(board.current()->screen, QStringLiteral("mock_exam_active"));
        // Publishing the same context again tells nobody.
        const int before = int(changed.count());
        board.publish(above.get(), contextOf(QStringLiteral("mock_exam_active"), 1));
        QCOMPARE(int(changed.count()), before);
        // The top screen closes (destroyed without withdrawing): the screen below is current again.
        above.reset();
        QCOMPARE(board.current()->screen, QStringLiteral("home"));
        QCOMPARE(board.current()->extras["current_question_number"].get<int>(), 2);
        board.withdraw(below.get());
        QVERIFY(!board.current());
    }
};

REGISTER_TEST(DuzeriContextTest);
#include "duzeri_context_test.moc"
