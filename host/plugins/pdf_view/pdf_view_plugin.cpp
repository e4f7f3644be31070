/*
 * Puts PDF documents on screen as platform views and answers the app's calls about them. Creating
 * a view sets it up from its parameters, files it under the id they carry, ties its signals to the
 * event stream and then opens the document. Later calls find the view by its id, have their
 * arguments checked here and end in the view itself, while events travel back tagged with the same
 * id. Counting the pages of a document held in memory takes a separate path, through one shared
 * reader and no view.
 */
#include "host/plugins/pdf_view/pdf_view_plugin.h"

#include <QDebug>
#include <QDir>
#include <QTemporaryFile>

#include "engine/channel_names.h"
#include "engine/platform_views.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/method_table.h"
#include "host/plugins/pdf_view/pdf_pages_view.h"
#include "host/plugins/pdf_view/pdf_worker.h"

namespace host::plugins {

namespace {

using engine::MethodCall;

int pdfViewCheckedPage(const PdfPagesView* v, const CallArgs& a) {
    const qint64 page = a.integer(QStringLiteral("page"));
    const int count = v->pageCount();
    // The range is checked in 64 bits, before the cast could wrap a huge number into a valid page.
    // Until the document has loaded the count is 0, so any page is refused.
    if (page < 0 || page >= count) a.fail(QStringLiteral("page %1 is outside 0..%2").arg(page).arg(count - 1));
    return static_cast<int>(page);
}

// Rectangles are in viewport pixels and can start at negative offsets when a page is partly
// scrolled away. Together with the size in points they give the scale: a page 612 points wide
// shown 816 pixels wide is drawn at 816 / 612 = 1.33 pixels per point.
QVariantList pdfViewShownPages(const PdfPagesView* v) {
    QVariantList pages;
    for (const PdfPagesView::ShownPage& shown : v->shownPages())
        pages << QVariantMap{{QStringLiteral("page"), shown.page},
                             {QStringLiteral("x"), shown.rect.x()},
                             {QStringLiteral("y"), shown.rect.y()},
                             {QStringLiteral("width"), shown.rect.width()},
                             {QStringLiteral("height"), shown.rect.height()},
                             {QStringLiteral("pointWidth"), shown.points.width()},
                             {QStringLiteral("pointHeight"), shown.points.height()}};
    return pages;
}

}  // namespace

// The messenger is the parent and so deletes the plug-in; the handlers and the view factory
// capture this and rely on it.
PdfViewPlugin::PdfViewPlugin(const engine::PluginRegistrar& registrar, PdfBudget budget)
    : QObject(registrar.messenger()), budget_(budget),
      events_(registrar.eventStream(QString::fromLatin1(engine::channels::kPdfViewEvents))) {
    registrar.platformViews()->registerFactory(QString::fromLatin1(engine::views::kPdfView),
                                               [this](const QVariantMap& p, QWidget* parent) { return create(p, parent); });
    // Wraps a function on a view as a channel method. The view is looked up anew on each call, so
    // no handler holds on to a view pointer.
    auto onView = [this](std::function<QVariant(PdfPagesView*, const CallArgs&)> fn) {
        return [this, fn](const MethodCall& call) {
            const CallArgs args(call);
            return fn(views_.find(args), args);
        };
    };
    MethodTable(QString::fromLatin1(engine::channels::kPdfView))
        .on(QStringLiteral("getPageCount"), onView([](PdfPagesView* v, const CallArgs&) { return QVariant(v->pageCount()); }))
        .on(QStringLiteral("getCurrentPage"), onView([](PdfPagesView* v, const CallArgs&) { return QVariant(v->currentPage()); }))
        .on(QStringLiteral("setPage"), onView([](PdfPagesView* v, const CallArgs& a) {
                v->jumpToPage(pdfViewCheckedPage(v, a));
                return QVariant();
            }))
        .on(QStringLiteral("setZoom"), onView([](PdfPagesView* v, const CallArgs& a) {
                const double zoom = a.number(QStringLiteral("zoom"));
                // The view silently ignores such a zoom, so it is refused here for the app to hear
                // of it.
                if (zoom <= 0) a.fail(QStringLiteral("\"zoom\" must be above 0"));
                v->setZoom(zoom);
                return QVariant();
            }))
        .on(QStringLiteral("setFitWidth"), onView([](PdfPagesView* v, const CallArgs& a) {
                v->setFitWidth(a.boolean(QStringLiteral("fit")));
                return QVariant();
            }))
        .on(QStringLiteral("setDarkPage"), onView([](PdfPagesView* v, const CallArgs& a) {
                v->setDarkPage(a.boolean(QStringLiteral("dark")));
                return QVariant();
            }))
        .onAsync(QStringLiteral("getPageText"), [this](MethodCall call) { return pageText(std::move(call)); })
        .on(QStringLiteral("getPageSize"), onView([](PdfPagesView* v, const CallArgs& a) {
                // The size is in PDF points, so zoom and fitting leave it unchanged.
                const QSizeF points = v->pagePointSize(pdfViewCheckedPage(v, a));
                return QVariant(QVariantMap{{QStringLiteral("width"), points.width()}, {QStringLiteral("height"), points.height()}});
            }))
        .on(QStringLiteral("getVisiblePages"), onView([](PdfPagesView* v, const CallArgs&) { return QVariant(pdfViewShownPages(v)); }))
        .onAsync(QStringLiteral("countPages"), [this](MethodCall call) { return countPages(std::move(call)); })
        .install(registrar);
}

void PdfViewPlugin::registerWith(const engine::PluginRegistrar& registrar) { new PdfViewPlugin(registrar); }

void PdfViewPlugin::registerWithBudget(const engine::PluginRegistrar& registrar, PdfBudget budget) {
    new PdfViewPlugin(registrar, budget);
}

QCoro::Task<QVariant> PdfViewPlugin::pageText(MethodCall call) {
    const CallArgs args(call);
    PdfPagesView* view = views_.find(args);
    auto ask = view->pageText(pdfViewCheckedPage(view, args));
    // The view may be closed while the reader works, so nothing after this line touches it.
    const pdf_worker::Reply reply = co_await std::move(ask);
    if (!reply.ok) throw failed(reply.error);
    co_return reply.text;
}

// The pages of a document held in memory (a downloaded file not yet on disk): the reader reads
// the bytes from a private temporary file that is gone on return.
QCoro::Task<QVariant> PdfViewPlugin::countPages(MethodCall call) {
    const CallArgs args(call);
    const QByteArray bytes = args.raw(QStringLiteral("bytes")).toByteArray();
    if (bytes.isEmpty()) args.fail(QStringLiteral("\"bytes\" is empty"));
    QTemporaryFile file;
    // The reader is another process that opens the file by name, so bytes still in this process's
    // buffer would be missing there; hence the flush. The file object stays in the coroutine until
    // the reply has come.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) args.fail(QStringLiteral("cannot stage the document"));
    // The plug-in can be destroyed during the wait; the loop then stops instead of calling into
    // it.
    QPointer<PdfViewPlugin> self(this);
    pdf_worker::Reply reply;
    // A count queued behind a document that ended the reader is asked once more of a fresh one.
    for (int attempt = 0; attempt < 2 && self; ++attempt) {
        auto ask = self->pageCounter()->reply(pdf_worker::Request::counting(file.fileName()));
        reply = co_await std::move(ask);
        // Only a request that was never sent goes round again. A document that was sent and failed
        // is not retried, so it cannot end a second reader.
        if (!reply.notSent) break;
    }
    if (!reply.ok) args.fail(reply.error);
    co_return reply.pageCount;
}

// One reader counts every document's pages in turn: a page of notes asks for a count of each of
// its PDFs at once, which would otherwise start a process for each.
PdfWorker* PdfViewPlugin::pageCounter() {
    // A reader that has failed is replaced on the next request, which is what gives the second
    // attempt above a fresh one.
    if (!counter_ || !counter_->failure().isEmpty()) {
        // Deletion is deferred because a coroutine resumed by the old reader's reply may be what
        // led here.
        if (counter_) counter_->deleteLater();
        counter_ = new PdfWorker(budget_, this);
    }
    return counter_;
}

QWidget* PdfViewPlugin::create(const QVariantMap& params, QWidget* parent) {
    const qint64 id = ViewRegistry<PdfPagesView>::idFromParams(params, engine::views::kPdfView);
    if (id < 0) return nullptr;
    // The options are set before the document opens, so the first pages are laid out and drawn
    // with them at once.
    auto* view = new PdfPagesView(budget_, parent);
    view->setDarkPage(params.value(QStringLiteral("darkPage"), false).toBool());
    view->setEmbeddedAnnotations(params.value(QStringLiteral("embeddedAnnotations"), false).toBool());
    view->setFitWidth(params.value(QStringLiteral("fitWidth"), true).toBool());
    view->setPaged(params.value(QStringLiteral("paged"), false).toBool());
    // Zoom comes after fitWidth because setting it turns fitting off. With zoom 1.5 and no
    // fitWidth, fitting starts as true and the view ends at 150 %; in the reverse order fitting
    // would win. A value that is not a number converts to 0, which the view ignores.
    if (params.contains(QStringLiteral("zoom"))) view->setZoom(params.value(QStringLiteral("zoom")).toDouble());
    views_.add(id, view);
    // The signals are connected before open, so neither the loaded event nor an early failure is
    // missed.
    connect(view, &PdfPagesView::loaded, this, [this, id](int count) { send(id, QStringLiteral("loaded"), {{QStringLiteral("pageCount"), count}}); });
    connect(view, &PdfPagesView::failed, this, [this, id](const QString& reason) {
        send(id, QStringLiteral("error"), {{QStringLiteral("message"), reason}});
    });
    connect(view, &PdfPagesView::currentPageChanged, this, [this, id](int page) {
        send(id, QStringLiteral("pageChanged"), {{QStringLiteral("page"), page}});
    });
    // Scrolling and zooming move the pages: the app redraws what it lays over them.
    connect(view, &PdfPagesView::pagesMoved, this, [this, id] { send(id, QStringLiteral("viewChanged"), {}); });

    const QString path = params.value(QStringLiteral("path")).toString();
    if (!QDir::isAbsolutePath(path)) {
        qWarning().noquote() << "[platform-view] pdf view needs an absolute \"path\"";
        // The view is still returned, but stays empty with a page count of 0; the app learns the
        // reason from this event.
        send(id, QStringLiteral("error"), {{QStringLiteral("message"), QStringLiteral("no document path")}});
        return view;
    }
    // The page is 0-based; one outside the document is ignored once it has loaded, and the view
    // starts at page 0.
    view->open(path, params.value(QStringLiteral("password")).toString(), params.value(QStringLiteral("page"), 0).toInt());
    return view;
}

// The views share one event stream, so viewId tells the app which of them is speaking. The map is
// a copy, and both keys overwrite fields of the same name.
void PdfViewPlugin::send(qint64 id, const QString& event, QVariantMap fields) {
    fields.insert(QStringLiteral("viewId"), id);
    fields.insert(QStringLiteral("event"), event);
    events_->send(fields);
}

}  // namespace host::plugins
