#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "host/plugins/pdf_view/pdf_view_plugin.h"
#include "plugin_harness.h"
#include "tests/support/test_registry.h"

using namespace engine::channels;

namespace {

QByteArray writtenPdf(int pages) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        for (int i = 0; i < pages; ++i) {
            if (i > 0) writer.newPage();
            painter.drawText(100, 100, QStringLiteral("page %1").arg(i + 1));
        }
    }
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One page whose page tree claims a hundred thousand.
QByteArray lyingPageTree() {
    const QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 100000 >>",
                                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (qsizetype o : offsets) pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    return pdf + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
}

}  // namespace

// Notes PDFs that mean harm or came in broken: the viewer reports "loaded" with the pages it
// can show, or "error" with a reason, and answers the reader's questions either way.
class HostilePdfTest : public QObject {
    Q_OBJECT
private slots:
    void brokenDocumentsLoadOrFailCleanly_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("maxPages");  // 0 when it must fail
        const QByteArray two = writtenPdf(2);
        QTest::newRow("cut in half") << two.left(two.size() / 2) << 2;
        QTest::newRow("only the header") << QByteArray("%PDF-1.7\n") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("a header, then noise") << QByteArray("%PDF-1.4\n") + QByteArray(4096, '\x9c') << 0;
        QTest::newRow("a page tree that lies about its size") << lyingPageTree() << 100000;
        QTest::newRow("three thousand pages") << writtenPdf(3000) << 3000;
    }
    void brokenDocumentsLoadOrFailCleanly() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, maxPages);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hostile.pdf"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        PluginHarness h;
        host::plugins::PdfViewPlugin::registerWith(h.registrar);
        engine::EventChannel events(kPdfViewEvents, nullptr, &h.messenger);
        QSignalSpy spy(&events, &engine::EventChannel::event);
        std::unique_ptr<QWidget> view(h.views.create(engine::views::kPdfView, {{"viewId", 31}, {"path", path}}, &h.window));
        QVERIFY(view);
        h.window.resize(420, 520);
        view->resize(400, 500);
        h.window.show();
        QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty(), 10000);
        const QVariantMap first = spy.first().first().toMap();
        const QString kind = first.value(QStringLiteral("event")).toString();
        const int pages = h.call(kPdfView, "getPageCount", QVariantMap{{"viewId", 31}}).toInt();
        if (maxPages == 0) {
            QCOMPARE(kind, QStringLiteral("error"));
            QVERIFY(!first.value(QStringLiteral("message")).toString().isEmpty());
        } else if (kind == QLatin1String("loaded")) {
            QVERIFY(pages >= 1 && pages <= maxPages);
            // The reader's questions are answered, in range and out of it.
            h.call(kPdfView, "getPageText", QVariantMap{{"viewId", 31}, {"page", pages - 1}});
            h.call(kPdfView, "getVisiblePages", QVariantMap{{"viewId", 31}});
            QCOMPARE(h.errorOf(kPdfView, "setPage", QVariantMap{{"viewId", 31}, {"page", pages}}), QStringLiteral("bad_arguments"));
        } else {
            QCOMPARE(kind, QStringLiteral("error"));
        }
        view.reset();
    }
};

REGISTER_TEST(HostilePdfTest);
#include "hostile_pdf_test.moc"
