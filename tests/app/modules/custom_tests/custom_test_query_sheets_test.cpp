/*
 * Operates the two question sheets of a custom test, ask-faculty and report-issue, through their
 * fields and buttons, with the service actions replaced by lambdas. The ask-faculty test follows a
 * typed question from the button's state through the delayed number lookup to the link handed to
 * the opener, then decodes that link. The report test follows the flags and the typed details into
 * the report that is sent. Both check that a button becomes active just when its sheet has enough
 * input.
 */
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QCoroTimer>
#include <QTest>
#include <QUrlQuery>

#include "app/modules/custom_tests/view/custom_test_query_sheets.h"
#include "app/widgets/sheet_parts.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using namespace custom_query_sheets;
using testing_support::awaitTask;

// The ask-faculty sheet waits for the faculty number and name the sheet loads, and never opens a
// link without a number; the report sheet needs a flag and sends what was typed.
class CustomTestQuerySheetsTest : public QObject {
    Q_OBJECT
private slots:
    // "launches" says whether a link reaches the opener, "opened" what the opener answers. They
    // differ in the second row, where a link is built but nothing handles it; without a number the
    // sheet finishes with false and hands over no link.
    void askFaculty_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("launches");
        QTest::addColumn<bool>("opened");
        QTest::newRow("number known, link opens") << "9000000001" << true << true;
        QTest::newRow("number known, no handler") << "9000000001" << true << false;
        QTest::newRow("no faculty number") << "" << false << false;
    }
    void askFaculty() {
        QFETCH(QString, number);
        QFETCH(bool, launches);
        QFETCH(bool, opened);
        query_controls::QueryActions actions;
        actions.facultyPhone = [number]() -> QCoro::Task<QString> {
            // The settings arrive a moment later: a second tap meanwhile must not send twice.
            co_await QCoro::sleepFor(std::chrono::milliseconds(30));
            co_return number;
        };
        actions.userFullname = [](QWidget*) -> QCoro::Task<QString> { co_return QStringLiteral("Asha Rao"); };
        QList<QUrl> links;
        CustomTestBottomAskFaculty sheet({QStringLiteral("q1"), QStringLiteral("Which lead?"), QStringLiteral("a) V4R\nb) V1")}, actions,
                                         [&links, opened](QUrl url) -> QCoro::Task<bool> {
                                             links << url;
                                             co_return opened;
                                         });
        QVERIFY(!sheet.sendButton()->active());
        // Blanks alone do not count as a question, so the button stays inactive.
        sheet.queryField()->setText(QStringLiteral("   "));
        QVERIFY(!sheet.sendButton()->active());
        sheet.queryField()->setText(QStringLiteral("  why V4R?  "));
        QVERIFY(sheet.sendButton()->active());
        // The spy is attached before the tap, so the finishing signal cannot slip past it.
        QSignalSpy done(&sheet, &CustomTestBottomAskFaculty::sendFinished);
        sheet.onSendTap();
        sheet.onSendTap();  // a second tap while sending does nothing
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().first().toBool(), opened);
        // Two taps were made, so a size of 1 also shows that the second one was ignored.
        QCOMPARE(links.size(), launches ? 1 : 0);
        if (launches) {
            // Read back as a form value: "+" stands for a space, a typed "+" is "%2B".
            QString encoded = QUrlQuery(links.first()).queryItemValue(QStringLiteral("text"), QUrl::FullyEncoded);
            // Has to come before the percent decoding: afterwards a typed "+" (sent as "%2B")
            // could no longer be told from a space.
            encoded.replace(QLatin1Char('+'), QLatin1Char(' '));
            const QString text = QUrl::fromPercentEncoding(encoded.toLatin1());
            // The number follows the prefix 91 directly, so the first row gives the path
            // "/919000000001".
            QCOMPARE(links.first().path(), QStringLiteral("/91") + number);
            // The spaces around the question are kept in the message, although they are
            // disregarded when deciding whether the button is active.
            QVERIFY(text.contains(QStringLiteral("\n\n  why V4R?  \n\nQuery by:Asha Rao")));
        }
        // The sheet is usable again after each outcome, a failed launch or an absent number
        // included, so the user can try once more.
        QVERIFY(sheet.sendButton()->active());
        QVERIFY(!sheet.sending());
    }

    void reportIssue() {
        QList<QueryReport> sent;
        query_controls::QueryActions actions;
        actions.isOnline = [] { return true; };
        actions.createQuery = [&sent](QueryReport r) -> QCoro::Task<void> {
            sent << r;
            co_return;
        };
        CustomTestBottomReportIssue sheet({QStringLiteral("q7"), QStringLiteral("Stem"), QString()}, actions);
        // Details without a flag are not enough to submit.
        sheet.detailsField()->setText(QStringLiteral("typo"));
        QVERIFY(!sheet.submitButton()->active());
        sheet.flags()[3]->toggle();
        QVERIFY(sheet.submitButton()->active());
        // Switched on and off again: the report has to carry the final state of a flag, not the
        // fact that it was touched. Flag 3 stays on and arrives as otherIssue.
        sheet.flags()[0]->toggle();
        sheet.flags()[0]->toggle();
        QVERIFY(awaitTask(sheet.addCustomTestQuery()));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].questionId, QStringLiteral("q7"));
        QCOMPARE(sent[0].query, QStringLiteral("typo"));
        QVERIFY(!sent[0].incorrectQuestion && sent[0].otherIssue);
    }
};

REGISTER_TEST(CustomTestQuerySheetsTest);
#include "custom_test_query_sheets_test.moc"
