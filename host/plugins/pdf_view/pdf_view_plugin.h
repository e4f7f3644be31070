#pragma once
#include <QObject>

#include <QPointer>

#include "engine/messenger.h"
#include "host/plugins/pdf_view/pdf_budget.h"
#include "host/plugins/view_registry.h"

namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

class PdfPagesView;
class PdfWorker;

// PDF viewing with QtPdf, in a reader process of each document's own (PdfPagesView,
// PdfWorker), within a budget of time and memory (PdfBudget). A document past it, or one that
// cannot be opened, is reported with the "error" event.
//
// Platform view "pelskora/pdf_view": {viewId: int (required), path: absolute local file,
//   page?: int (0-based), password?: text, zoom?: number (1 = 100 %), fitWidth?: bool (default true),
//   darkPage?: bool (default false: the pages as printed), embeddedAnnotations?: bool (default
//   false; true draws the annotations saved in the file with the pages, which QtPdf's view alone
//   leaves out)}.
// Channel "pelskora/pdf_view" (every method takes viewId):
//   getPageCount {}            -> int (0 until loaded)
//   getCurrentPage {}          -> int (0-based)
//   setPage {page: int}        -> null (bad_arguments outside the document)
//   setZoom {zoom: number > 0} -> null (turns off fit-to-width)
//   setFitWidth {fit: bool}    -> null
//   setDarkPage {dark: bool}   -> null (the pages drawn inverted: light text on a dark page)
//   getPageText {page: int}    -> text of that page (0-based; bad_arguments outside the document;
//                                 failed when the reader cannot say)
//   getPageSize {page: int}    -> {width, height} in PDF points
//   getVisiblePages {}         -> [{page, x, y, width, height, pointWidth, pointHeight}]: the pages
//                                 on screen now, each with the rectangle it is drawn in (view pixels)
//   countPages {bytes}         -> int: the pages of a document held in memory, without a view
//                                 (bad_arguments when the bytes are no readable PDF)
// Event channel "pelskora/pdf_view/events": {viewId, event: "loaded", pageCount},
//   {viewId, event: "pageChanged", page}, {viewId, event: "viewChanged"} (scrolled or zoomed, so
//   page rectangles moved), {viewId, event: "error", message}.
class PdfViewPlugin : public QObject {
    Q_OBJECT
public:
    explicit PdfViewPlugin(const engine::PluginRegistrar& registrar, PdfBudget budget = {});
    static void registerWith(const engine::PluginRegistrar& registrar);
    // The same with another budget (tests hold a document to a tighter one).
    static void registerWithBudget(const engine::PluginRegistrar& registrar, PdfBudget budget);

private:
    QWidget* create(const QVariantMap& params, QWidget* parent);
    QCoro::Task<QVariant> pageText(engine::MethodCall call);
    QCoro::Task<QVariant> countPages(engine::MethodCall call);
    PdfWorker* pageCounter();
    void send(qint64 id, const QString& event, QVariantMap fields);
    PdfBudget budget_;
    QPointer<PdfWorker> counter_;
    engine::EventStream* events_;
    ViewRegistry<PdfPagesView> views_;
};

}  // namespace host::plugins
