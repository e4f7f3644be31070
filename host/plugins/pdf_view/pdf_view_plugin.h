#pragma once
#include <QObject>

#include "host/plugins/view_registry.h"

class QPdfView;

namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

// PDF viewing with QtPdf.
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
//   getPageText {page: int}    -> text of that page (0-based; bad_arguments outside the document)
//   getPageSize {page: int}    -> {width, height} in PDF points
//   getVisiblePages {}         -> [{page, x, y, width, height, pointWidth, pointHeight}]: the pages
//                                 on screen now, each with the rectangle it is drawn in (view pixels)
// Event channel "pelskora/pdf_view/events": {viewId, event: "loaded", pageCount},
//   {viewId, event: "pageChanged", page}, {viewId, event: "viewChanged"} (scrolled or zoomed, so
//   page rectangles moved), {viewId, event: "error", message}.
class PdfViewPlugin : public QObject {
    Q_OBJECT
public:
    explicit PdfViewPlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

private:
    QWidget* create(const QVariantMap& params, QWidget* parent);
    void send(qint64 id, const QString& event, QVariantMap fields);
    engine::EventStream* events_;
    ViewRegistry<QPdfView> views_;
};

}  // namespace host::plugins
