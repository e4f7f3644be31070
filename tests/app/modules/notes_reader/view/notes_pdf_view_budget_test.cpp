/*
 * Opens PDFs that exhaust the viewer's budget in the reader's PDF view, backed by the host's real
 * plugin, and checks that the error card appears in time and that a reload recovers. The
 * messenger, the platform views and the registrar are built by hand, and a view factory joins the
 * reader's widget to them. A timer on the same event loop measures the longest gap between its
 * ticks while the document is being tried. The file is then overwritten in place with a sound one,
 * and the card's button must load it.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/modules/notes_reader/notes_reader.h"
#include "app/widgets/custom_button.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "engine/platform_views.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/pdf_view/pdf_budget.h"
#include "host/plugins/pdf_view/pdf_view_plugin.h"
#include "tests/support/build_paths.h"
#include "tests/support/hostile_pdfs.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

namespace {

// Truncating lets a shorter file replace a longer one with nothing left of the old bytes. The file
// closes on return, so the viewer opens a complete one.
bool notesBudgetWrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

// A note whose PDF stalls or swells the PDF library, shown by the host's real viewer: the reader
// shows "Couldn't load this PDF" with "Reload PDF" within the viewer's budget, the program's
// event loop turning all along, and once the file is sound again the reload opens it.
class NotesPdfViewBudgetTest : public QObject {
    Q_OBJECT
private slots:
    void aDocumentPastTheBudgetShowsTheErrorCardAndReloads_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a page tree whose kid is itself") << testing_support::hostile_pdfs::selfHoldingPageTree();
        QTest::newRow("a Flate stream of a gibibyte") << testing_support::hostile_pdfs::flateBomb();
    }
    void aDocumentPastTheBudgetShowsTheErrorCardAndReloads() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("note.pdf"));
        QVERIFY(notesBudgetWrite(file, bytes));
        engine::Messenger messenger;
        messenger.makeCurrent();
        engine::PlatformViews views;
        QWidget window;
        const engine::PluginRegistrar registrar(QStringLiteral("test"), &messenger, &views, &window);
        host::plugins::PdfViewPlugin::registerWith(registrar);
        // The reader's widget asks this factory for its native view. The factory refers to the
        // local views object, with which the plugin was registered above.
        NotesPdfView::setViewFactory([&views](const QVariantMap& params, QWidget* parent) {
            return views.create(QString::fromLatin1(engine::views::kPdfView), params, parent);
        });

        QElapsedTimer clock;
        clock.start();
        qint64 lastTick = 0;
        qint64 longestStall = 0;
        QTimer watch;
        // A blocked loop delays the tick, and the gap shows it: ticks at 10, 20 and 920 ms give a
        // longest stall of 900 ms, past the 750 allowed below.
        connect(&watch, &QTimer::timeout, &watch, [&] {
            longestStall = std::max(longestStall, clock.elapsed() - lastTick);
            lastTick = clock.elapsed();
        });
        watch.start(10);
        // Made after the watch has started, so time spent building the view counts as a stall too.
        auto* pdf = new NotesPdfView({file, 1, false, false, false, {}}, &window);
        window.resize(600, 700);
        pdf->resize(600, 700);
        window.show();
        const host::plugins::PdfBudget budget;
        // Allows the time to open and the time for a page, plus three seconds of slack. The macro
        // keeps the event loop turning while it waits, which the watch depends on.
        QTRY_VERIFY_WITH_TIMEOUT(!pdf->errorTitle().isEmpty(), budget.openMs + budget.pageMs + 3000);
        QCOMPARE(pdf->errorTitle(), QStringLiteral("Couldn't load this PDF"));
        QVERIFY2(longestStall < 750, qPrintable(QStringLiteral("the event loop stalled %1 ms").arg(longestStall)));
        auto* reload = pdf->findChild<CustomButton*>(QStringLiteral("pdfReload"));
        QVERIFY(reload && reload->isVisible());
        QCOMPARE(reload->accessibleName(), QStringLiteral("Reload PDF"));
        const QString shots = build_paths::built(QStringLiteral("screenshots/notes_reader"));
        QDir().mkpath(shots);
        testing_support::saveShot(pdf->grab(), shots + QStringLiteral("/reader_past_budget.png"));

        // Written to the same path, since the reload is given no new one.
        QVERIFY(notesBudgetWrite(file, testing_support::hostile_pdfs::writtenPdf(2)));
        // The spy listens before the click, so a quick load cannot be missed.
        QSignalSpy loaded(pdf, &NotesPdfView::documentLoaded);
        QTest::mouseClick(reload, Qt::LeftButton);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(pdf->pageCount(), 2);
        QVERIFY(pdf->errorTitle().isEmpty());
        // The window would delete its child later. Doing it here makes sure the view is gone
        // before the factory is cleared.
        delete pdf;
        NotesPdfView::setViewFactory({});
    }
};

REGISTER_TEST(NotesPdfViewBudgetTest);
#include "notes_pdf_view_budget_test.moc"
