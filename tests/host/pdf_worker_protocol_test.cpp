#include <QDataStream>
#include <QTest>
#include <cmath>
#include <limits>

#include "host/plugins/pdf_view/pdf_worker_protocol.h"
#include "tests/support/test_registry.h"

using host::pdf_worker::Op;
using host::pdf_worker::Reply;
using host::pdf_worker::Request;

namespace {

// A payload written field by field, as a reader that lies would write it.
template <typename... Fields>
QByteArray pdfProtocolPayload(const Fields&... fields) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    (out << ... << fields);
    return payload;
}

}  // namespace

// What the program reads back from its PDF reader: an answer that does not fit the question
// (more pages than allowed, a page without a real size, an image of another size than asked,
// a cut or padded answer) is refused; a fitting one comes back whole.
class PdfWorkerProtocolTest : public QObject {
    Q_OBJECT
private slots:
    void answersThatDoNotFitAreRefused_data() {
        // What was asked: "open" a document of at most 10 pages, or "draw" a page 2 x 2 pixels.
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("accepted");
        const QString open = QStringLiteral("open");
        const QString draw = QStringLiteral("draw");
        const QByteArray pixels(2 * 2 * 4, '\x7f');
        QTest::newRow("two A4 pages") << open << pdfProtocolPayload(true, qint32(2), 595.0, 842.0, 595.0, 842.0) << true;
        QTest::newRow("more pages than allowed") << open << pdfProtocolPayload(true, qint32(11)) << false;
        QTest::newRow("fewer sizes than pages") << open << pdfProtocolPayload(true, qint32(2), 595.0, 842.0) << false;
        QTest::newRow("a page of no number size")
            << open << pdfProtocolPayload(true, qint32(1), std::numeric_limits<double>::quiet_NaN(), 842.0) << false;
        QTest::newRow("a page of negative size") << open << pdfProtocolPayload(true, qint32(1), -595.0, 842.0) << false;
        QTest::newRow("a page wider than any") << open << pdfProtocolPayload(true, qint32(1), 1.0e9, 842.0) << false;
        QTest::newRow("a negative count") << open << pdfProtocolPayload(true, qint32(-1)) << false;
        QTest::newRow("bytes after the answer") << open << pdfProtocolPayload(true, qint32(1), 595.0, 842.0, qint32(7)) << false;
        QTest::newRow("an image as asked") << draw << pdfProtocolPayload(true, qint32(2), qint32(2), pixels) << true;
        QTest::newRow("an image of another size") << draw << pdfProtocolPayload(true, qint32(3), qint32(2), QByteArray(24, 'x')) << false;
        QTest::newRow("an image cut short") << draw << pdfProtocolPayload(true, qint32(2), qint32(2), pixels.left(15)) << false;
        QTest::newRow("a failure with its reason") << draw << pdfProtocolPayload(false, QStringLiteral("no page 0")) << true;
        QTest::newRow("nothing at all") << draw << QByteArray() << false;
    }
    void answersThatDoNotFitAreRefused() {
        QFETCH(QString, asked);
        QFETCH(QByteArray, payload);
        QFETCH(bool, accepted);
        const Request request = asked == QLatin1String("open") ? Request::opening(QStringLiteral("/tmp/a.pdf"), QString(), 10)
                                                                : Request::drawing(0, QSize(2, 2), false);
        const std::optional<Reply> reply = host::pdf_worker::decodeReply(request, payload, 10);
        QCOMPARE(reply.has_value(), accepted);
    }

    // What the reader writes is what the program reads: the sizes of the pages, an image's
    // pixels, a failure's reason.
    void repliesComeBackWhole() {
        Reply opened;
        opened.ok = true;
        opened.pageCount = 2;
        opened.pageSizes = {QSizeF(595, 842), QSizeF(842, 595)};
        const auto open = host::pdf_worker::decodeReply(Request::opening(QString(), QString(), 5),
                                                        host::pdf_worker::encodeReply(Op::open, opened), 5);
        QVERIFY(open && open->ok);
        QCOMPARE(open->pageSizes, opened.pageSizes);

        Reply drawn;
        drawn.ok = true;
        drawn.image = QImage(3, 2, QImage::Format_ARGB32);
        drawn.image.fill(QColor(10, 120, 200));
        const auto draw = host::pdf_worker::decodeReply(Request::drawing(0, QSize(3, 2), false),
                                                        host::pdf_worker::encodeReply(Op::render, drawn), 5);
        QVERIFY(draw && draw->ok);
        QCOMPARE(draw->image.pixelColor(2, 1), QColor(10, 120, 200));

        Reply refused;
        refused.error = QStringLiteral("wrong password");
        const auto failed = host::pdf_worker::decodeReply(Request::reading(0), host::pdf_worker::encodeReply(Op::text, refused), 5);
        QVERIFY(failed && !failed->ok);
        QCOMPARE(failed->error, QStringLiteral("wrong password"));
    }

    // Frames arrive in pieces and are put together; one longer than the limit breaks the stream.
    void framesAreBounded() {
        host::pdf_worker::FrameReader reader(16);
        const QByteArray two = host::pdf_worker::frame("first") + host::pdf_worker::frame("second");
        reader.append(two.left(7));
        QVERIFY(!reader.take());
        reader.append(two.mid(7));
        QCOMPARE(reader.take(), std::optional<QByteArray>("first"));
        QCOMPARE(reader.take(), std::optional<QByteArray>("second"));
        QVERIFY(!reader.take());
        reader.append(host::pdf_worker::frame(QByteArray(17, 'x')));
        QVERIFY(!reader.take());
        QVERIFY(reader.broken());
        reader.append(host::pdf_worker::frame("late"));
        QVERIFY(!reader.take());
    }
};

REGISTER_TEST(PdfWorkerProtocolTest);
#include "pdf_worker_protocol_test.moc"
