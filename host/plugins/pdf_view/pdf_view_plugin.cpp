#include "host/plugins/pdf_view/pdf_view_plugin.h"

#include <QDir>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QTemporaryFile>

#include "engine/channel_names.h"
#include "engine/platform_views.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {

using engine::MethodCall;

QString errorText(QPdfDocument::Error error) {
    switch (error) {
    case QPdfDocument::Error::FileNotFound: return QStringLiteral("file not found");
    case QPdfDocument::Error::InvalidFileFormat: return QStringLiteral("not a PDF file");
    case QPdfDocument::Error::IncorrectPassword: return QStringLiteral("wrong password");
    case QPdfDocument::Error::UnsupportedSecurityScheme: return QStringLiteral("unsupported security scheme");
    default: return QStringLiteral("the document cannot be read");
    }
}

// The pages of a document held in memory (a downloaded file not yet on disk). QtPdf reads a
// file synchronously, so the bytes go through a private temporary file that is gone on return.
int countPagesOf(const QByteArray& bytes, const CallArgs& args) {
    if (bytes.isEmpty()) args.fail(QStringLiteral("\"bytes\" is empty"));
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) args.fail(QStringLiteral("cannot stage the document"));
    QPdfDocument document;
    const QPdfDocument::Error error = document.load(file.fileName());
    if (error != QPdfDocument::Error::None) args.fail(errorText(error));
    const int pages = document.pageCount();
    document.close();
    return pages;
}

}  // namespace

PdfViewPlugin::PdfViewPlugin(const engine::PluginRegistrar& registrar)
    : QObject(registrar.messenger()), events_(registrar.eventStream(QString::fromLatin1(engine::channels::kPdfViewEvents))) {
    registrar.platformViews()->registerFactory(QString::fromLatin1(engine::views::kPdfView),
                                               [this](const QVariantMap& p, QWidget* parent) { return create(p, parent); });
    auto onView = [this](std::function<QVariant(QPdfView*, const CallArgs&)> fn) {
        return [this, fn](const MethodCall& call) {
            const CallArgs args(call);
            return fn(views_.find(args), args);
        };
    };
    MethodTable(QString::fromLatin1(engine::channels::kPdfView))
        .on(QStringLiteral("getPageCount"), onView([](QPdfView* v, const CallArgs&) {
                return QVariant(v->document() ? v->document()->pageCount() : 0);
            }))
        .on(QStringLiteral("getCurrentPage"), onView([](QPdfView* v, const CallArgs&) {
                return QVariant(v->pageNavigator()->currentPage());
            }))
        .on(QStringLiteral("setPage"), onView([](QPdfView* v, const CallArgs& a) {
                const qint64 page = a.integer(QStringLiteral("page"));
                const int count = v->document() ? v->document()->pageCount() : 0;
                if (page < 0 || page >= count) a.fail(QStringLiteral("page %1 is outside 0..%2").arg(page).arg(count - 1));
                v->pageNavigator()->jump(static_cast<int>(page), QPointF(), v->pageNavigator()->currentZoom());
                return QVariant();
            }))
        .on(QStringLiteral("setZoom"), onView([](QPdfView* v, const CallArgs& a) {
                const double zoom = a.number(QStringLiteral("zoom"));
                if (zoom <= 0) a.fail(QStringLiteral("\"zoom\" must be above 0"));
                v->setZoomMode(QPdfView::ZoomMode::Custom);
                v->setZoomFactor(zoom);
                return QVariant();
            }))
        .on(QStringLiteral("setFitWidth"), onView([](QPdfView* v, const CallArgs& a) {
                v->setZoomMode(a.boolean(QStringLiteral("fit")) ? QPdfView::ZoomMode::FitToWidth : QPdfView::ZoomMode::Custom);
                return QVariant();
            }))
        .on(QStringLiteral("countPages"), [](const MethodCall& call) {
                const CallArgs args(call);
                return QVariant(countPagesOf(args.raw(QStringLiteral("bytes")).toByteArray(), args));
            })
        .install(registrar);
}

void PdfViewPlugin::registerWith(const engine::PluginRegistrar& registrar) { new PdfViewPlugin(registrar); }

QWidget* PdfViewPlugin::create(const QVariantMap& params, QWidget* parent) {
    const qint64 id = ViewRegistry<QPdfView>::idFromParams(params, engine::views::kPdfView);
    if (id < 0) return nullptr;
    auto* view = new QPdfView(parent);
    // Not a child of the view: a document dying inside the view's destructor signals the
    // half-destroyed view. It goes once the view is gone.
    auto* document = new QPdfDocument(this);
    connect(view, &QObject::destroyed, document, &QObject::deleteLater);
    view->setDocument(document);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    const bool fit = params.value(QStringLiteral("fitWidth"), true).toBool();
    view->setZoomMode(fit ? QPdfView::ZoomMode::FitToWidth : QPdfView::ZoomMode::Custom);
    if (params.contains(QStringLiteral("zoom"))) view->setZoomFactor(params.value(QStringLiteral("zoom")).toDouble());
    views_.add(id, view);
    connect(view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            [this, id](int page) { send(id, QStringLiteral("pageChanged"), {{QStringLiteral("page"), page}}); });

    const QString path = params.value(QStringLiteral("path")).toString();
    const QString password = params.value(QStringLiteral("password")).toString();
    if (!password.isEmpty()) document->setPassword(password);
    if (!QDir::isAbsolutePath(path)) {
        qWarning().noquote() << "[platform-view] pdf view needs an absolute \"path\"";
        send(id, QStringLiteral("error"), {{QStringLiteral("message"), QStringLiteral("no document path")}});
        return view;
    }
    const QPdfDocument::Error error = document->load(path);
    if (error != QPdfDocument::Error::None) {
        send(id, QStringLiteral("error"), {{QStringLiteral("message"), errorText(error)}});
        return view;
    }
    const int page = params.value(QStringLiteral("page"), 0).toInt();
    if (page > 0 && page < document->pageCount()) view->pageNavigator()->jump(page, QPointF(), view->zoomFactor());
    send(id, QStringLiteral("loaded"), {{QStringLiteral("pageCount"), document->pageCount()}});
    return view;
}

void PdfViewPlugin::send(qint64 id, const QString& event, QVariantMap fields) {
    fields.insert(QStringLiteral("viewId"), id);
    fields.insert(QStringLiteral("event"), event);
    events_->send(fields);
}

}  // namespace host::plugins
