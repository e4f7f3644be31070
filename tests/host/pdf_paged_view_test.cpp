#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "host/plugins/pdf_view/pdf_pages_view.h"
#include "host/plugins/pdf_view/pdf_view_plugin.h"
#include "plugin_harness.h"
#include "tests/support/hostile_pdfs.h"
#include "tests/support/test_registry.h"

using namespace engine::channels;
using host::plugins::PdfPagesView;

namespace {

// A four-page document opened by the plug-in, paged or as the readers' scrolling column.
struct PagedViewWorld {
    QTemporaryDir dir;
    PluginHarness h;
    std::unique_ptr<QWidget> widget;
    PdfPagesView* view = nullptr;

    bool open(bool paged) {
        const QString path = dir.filePath(QStringLiteral("sample.pdf"));
        QFile f(path);
        const QByteArray bytes = testing_support::hostile_pdfs::writtenPdf(4);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return false;
        f.close();
        host::plugins::PdfViewPlugin::registerWith(h.registrar);
        QVariantMap params{{"viewId", 77}, {"path", path}};
        if (paged) params.insert(QStringLiteral("paged"), true);
        widget.reset(h.views.create(engine::views::kPdfView, params, &h.window));
        view = qobject_cast<PdfPagesView*>(widget.get());
        if (!view) return false;
        h.window.resize(420, 520);
        view->resize(400, 500);
        h.window.show();
        return QTest::qWaitFor([&] { return view->pageCount() == 4; }, 10000);
    }
    void wheel(int dy) {
        const QPointF at(view->viewport()->rect().center());
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    void drag(int dx) {
        const QPoint from = view->viewport()->rect().center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from + QPoint(dx, 4));
    }
};

}  // namespace

// The sample of a printed volume is read as a book: one page at a time, turned sideways, with
// nothing to scroll; the readers' column is left as it was.
class PdfPagedViewTest : public QObject {
    Q_OBJECT
private slots:
    void onePageFillsTheViewWithoutBars() {
        PagedViewWorld w;
        QVERIFY(w.open(true));
        QVERIFY(w.view->paged());
        QCOMPARE(w.view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(w.view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const QList<PdfPagesView::ShownPage> shown = w.view->shownPages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].page, 0);
        const QRect area = w.view->viewport()->rect();
        QVERIFY(area.contains(shown[0].rect));
        // Fitted whole: it meets the viewport's edges on one side or the other, no margin left.
        QVERIFY(shown[0].rect.width() == area.width() || shown[0].rect.height() == area.height());
    }

    // Each way of turning, in order from page 1 (0-based 0): where the view is after it. A turn
    // beyond either end stays at that end.
    void turnsSideways() {
        PagedViewWorld w;
        QVERIFY(w.open(true));
        QSignalSpy turned(w.view, &PdfPagesView::currentPageChanged);
        QTest::keyClick(w.view, Qt::Key_Right);
        QCOMPARE(w.view->currentPage(), 1);
        QTest::keyClick(w.view, Qt::Key_PageDown);
        QCOMPARE(w.view->currentPage(), 2);
        QTest::keyClick(w.view, Qt::Key_PageUp);
        QCOMPARE(w.view->currentPage(), 1);
        QTest::keyClick(w.view, Qt::Key_Left);
        QCOMPARE(w.view->currentPage(), 0);
        QTest::keyClick(w.view, Qt::Key_Left);
        QCOMPARE(w.view->currentPage(), 0);
        w.wheel(-120);
        QCOMPARE(w.view->currentPage(), 1);
        w.wheel(-60);  // half a notch turns nothing yet
        QCOMPARE(w.view->currentPage(), 1);
        w.wheel(-60);
        QCOMPARE(w.view->currentPage(), 2);
        w.wheel(120);
        QCOMPARE(w.view->currentPage(), 1);
        w.drag(-120);  // dragged to the left: the next page
        QCOMPARE(w.view->currentPage(), 2);
        w.drag(10);  // a click, not a swipe
        QCOMPARE(w.view->currentPage(), 2);
        w.drag(-120);
        w.drag(-120);
        QCOMPARE(w.view->currentPage(), 3);
        w.drag(120);
        QCOMPARE(w.view->currentPage(), 2);
        QCOMPARE(w.view->shownPages().value(0).page, 2);
        QCOMPARE(turned.last().first().toInt(), 2);
    }

    // Without the option the pages stay one scrolling column with a gap between them.
    void theReadersKeepTheColumn() {
        PagedViewWorld w;
        QVERIFY(w.open(false));
        QVERIFY(!w.view->paged());
        QCOMPARE(w.view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(w.view->verticalScrollBar()->maximum() > 0);
        QTest::keyClick(w.view, Qt::Key_End);
        QCOMPARE(w.view->currentPage(), 3);
    }
};

REGISTER_TEST(PdfPagedViewTest);
#include "pdf_paged_view_test.moc"
