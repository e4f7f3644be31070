/*
 * Checks that a declared result time, given as text, is parsed and worded into the sentence shown
 * after submission, and that text which is no time gives no value. A slot ending in _data fills
 * the table for the slot of the same name, which QTest runs once per row. Both tests start at
 * parseDeclaration, and only a parsed value goes on to sentence.
 */
#include <QTest>

#include "app/modules/test_report/store/result_date_notice.h"
#include "tests/support/test_registry.h"

using namespace result_date_notice;

class ResultDateNoticeTest : public QObject {
    Q_OBJECT
private slots:
    // The clock time as written (a UTC or offset time as its UTC moment), 12-hour with AM/PM,
    // leading zeros everywhere.
    void sentenceFromTime_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTC morning") << "2026-03-01T10:30:00.000Z" << "01-Mar-2026 at 10:30 AM";
        QTest::newRow("midnight") << "2026-03-01T00:00:00Z" << "01-Mar-2026 at 12:00 AM";
        QTest::newRow("noon") << "2026-03-01T12:00:00Z" << "01-Mar-2026 at 12:00 PM";
        QTest::newRow("date alone") << "2026-11-09" << "09-Nov-2026 at 12:00 AM";
        QTest::newRow("local, no zone") << "2026-07-04T21:05:00" << "04-Jul-2026 at 09:05 PM";
        // 16:00 at +05:30 is 10:30 in UTC, so dropping the offset would show 04:00 PM and fail
        // this row.
        QTest::newRow("offset is read as UTC") << "2026-03-01T16:00:00+05:30" << "01-Mar-2026 at 10:30 AM";
    }
    void sentenceFromTime() {
        QFETCH(QString, given);
        QFETCH(QString, shown);
        const auto at = parseDeclaration(given);
        // QVERIFY leaves the slot on an empty result, so the dereference below is reached only
        // with a value.
        QVERIFY(at);
        QCOMPARE(sentence(*at), QStringLiteral("Your Responses have been Submitted. Result And Solutions Shall be Available on ") + shown +
                                    QStringLiteral("."));
    }

    void unreadableTimes_data() {
        QTest::addColumn<QString>("given");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "  ";
        QTest::newRow("words") << "next week";
        QTest::newRow("bad month") << "2026-13-01T10:00:00Z";
    }
    void unreadableTimes() {
        QFETCH(QString, given);
        QVERIFY(!parseDeclaration(given));
    }
};

REGISTER_TEST(ResultDateNoticeTest);
#include "result_date_notice_test.moc"
