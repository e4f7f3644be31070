#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"
#include "host/plugins/pdf_view/pdf_pages_view.h"
#include "host/plugins/pdf_view/pdf_view_plugin.h"
#include "host/plugins/pdf_view/pdf_worker.h"
#include "plugin_harness.h"
#include "tests/support/hostile_pdfs.h"
#include "tests/support/test_registry.h"

using namespace engine::channels;
namespace hostile_pdfs = testing_support::hostile_pdfs;

namespace {

// Kilobytes of resident memory of a process ("self" or an id), from its status file: the
// resident size now, or its peak so far.
qint64 residentKb(const QString& process, const char* field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// What opening a document in the viewer cost: how it ended, when, the longest the event loop
// went without turning, and the peaks of the program's and the reader's memory.
struct OpenCost {
    QString outcome;  // "drawn", "error" or "none" (nothing within the wait)
    qint64 ms = 0;
    qint64 longestStallMs = 0;
    qint64 programPeakKb = 0;
    qint64 readerPeakKb = 0;
};

OpenCost openAndWatch(const QByteArray& bytes, int waitMs) {
    OpenCost cost;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("document.pdf"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return cost;
    }
    PluginHarness h;
    host::plugins::PdfViewPlugin::registerWith(h.registrar);
    engine::EventChannel events(kPdfViewEvents, nullptr, &h.messenger);
    QObject::connect(&events, &engine::EventChannel::event, &events, [&cost](const QVariant& e) {
        if (e.toMap().value(QStringLiteral("event")) == QLatin1String("error")) cost.outcome = QStringLiteral("error");
    });
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    host::plugins::PdfPagesView* pages = nullptr;
    // Every 10 ms: how long since the last turn, and the memory of both processes.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        const qint64 now = clock.elapsed();
        cost.longestStallMs = std::max(cost.longestStallMs, now - lastTick);
        lastTick = now;
        cost.programPeakKb = std::max(cost.programPeakKb, residentKb(QStringLiteral("self"), "VmRSS:"));
        if (pages && pages->worker()->processId() > 0)
            cost.readerPeakKb = std::max(cost.readerPeakKb, residentKb(QString::number(pages->worker()->processId()), "VmHWM:"));
    });
    watch.start();
    std::unique_ptr<QWidget> view(h.views.create(engine::views::kPdfView, {{"viewId", 41}, {"path", path}}, &h.window));
    pages = qobject_cast<host::plugins::PdfPagesView*>(view.get());
    if (!pages) return cost;
    h.window.resize(520, 620);
    view->resize(500, 600);
    h.window.show();
    while (clock.elapsed() < waitMs && cost.outcome.isEmpty()) {
        QTest::qWait(10);
        if (pages->isPageDrawn(0)) cost.outcome = QStringLiteral("drawn");
    }
    cost.ms = clock.elapsed();
    if (cost.outcome.isEmpty()) cost.outcome = QStringLiteral("none");
    watch.stop();
    return cost;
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
        const QByteArray two = hostile_pdfs::writtenPdf(2);
        QTest::newRow("cut in half") << two.left(two.size() / 2) << 2;
        QTest::newRow("only the header") << QByteArray("%PDF-1.7\n") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("a header, then noise") << QByteArray("%PDF-1.4\n") + QByteArray(4096, '\x9c') << 0;
        QTest::newRow("a page tree that lies about its size") << hostile_pdfs::lyingPageTree() << 100000;
        QTest::newRow("three thousand pages") << hostile_pdfs::writtenPdf(3000) << 3000;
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

    // Files made to stall or swell the PDF library end in the error state within the budget
    // (the time to open plus the time to draw a page), the event loop turning all along, the
    // program's memory within twice that of opening a plain document and the reader's within
    // its cap; the plain document is still drawn.
    void hostileDocumentsEndInTheErrorStateWhileTheProgramAnswers_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a page tree whose kid is itself") << hostile_pdfs::selfHoldingPageTree();
        QTest::newRow("a Flate stream of a gibibyte") << hostile_pdfs::flateBomb();
        QTest::newRow("two hundred thousand pages") << hostile_pdfs::manyPages(200000);
    }
    void hostileDocumentsEndInTheErrorStateWhileTheProgramAnswers() {
        QFETCH(QByteArray, bytes);
        if (!QFile::exists(QStringLiteral("/proc/self/status"))) QSKIP("memory is read from /proc");
        const host::plugins::PdfBudget budget;
        const OpenCost plain = openAndWatch(hostile_pdfs::writtenPdf(3), 10000);
        QCOMPARE(plain.outcome, QStringLiteral("drawn"));
        const OpenCost hostile = openAndWatch(bytes, budget.openMs + budget.pageMs + 10000);
        const QString figures = QStringLiteral("plain: %1 ms, stall %2 ms, program %3 kB, reader %4 kB; hostile: %5 ms, stall %6 ms, "
                                               "program %7 kB, reader %8 kB")
                                    .arg(plain.ms).arg(plain.longestStallMs).arg(plain.programPeakKb).arg(plain.readerPeakKb)
                                    .arg(hostile.ms).arg(hostile.longestStallMs).arg(hostile.programPeakKb).arg(hostile.readerPeakKb);
        qInfo().noquote() << figures;
        QVERIFY2(hostile.outcome == QLatin1String("error"), qPrintable(hostile.outcome + "; " + figures));
        QVERIFY2(hostile.ms <= budget.openMs + budget.pageMs + 2000, qPrintable(figures));
        QVERIFY2(hostile.longestStallMs < 750, qPrintable(figures));
        QVERIFY2(hostile.programPeakKb <= 2 * plain.programPeakKb, qPrintable(figures));
        // The cap counts the reader's heap; its code and libraries are what a plain open shows.
        QVERIFY2(hostile.readerPeakKb <= budget.memoryBytes / 1024 + plain.readerPeakKb, qPrintable(figures));
    }

    // Page counts share one reader: a count asked behind a document that stalls it is still
    // answered, by a fresh reader, once the stalled one is past its deadline.
    void aCountBehindAStallIsStillAnswered() {
        PluginHarness h;
        host::plugins::PdfViewPlugin::registerWith(h.registrar);
        const engine::MethodChannel channel(kPdfView, &h.messenger);
        auto stalled = channel.invoke(QStringLiteral("countPages"), QVariantMap{{"bytes", hostile_pdfs::selfHoldingPageTree()}});
        auto plain = channel.invoke(QStringLiteral("countPages"), QVariantMap{{"bytes", hostile_pdfs::writtenPdf(3)}});
        QCOMPARE(testing_support::awaitTask(std::move(plain)).toInt(), 3);
        QVERIFY_THROWS_EXCEPTION(engine::ChannelError, testing_support::awaitTask(std::move(stalled)));
    }
};

REGISTER_TEST(HostilePdfTest);
#include "hostile_pdf_test.moc"
