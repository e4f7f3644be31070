#include "host/plugins/pdf_view/pdf_view_plugin.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPdfDocumentRenderOptions>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QScreen>
#include <QScrollBar>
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

QVariantList pdfViewVisiblePages(QPdfView* v);

// QtPdf's view with a dark-page mode: after the pages are painted, the viewport is painted over in
// "difference" mode with white, which inverts every pixel (black text on white paper becomes
// light text on a dark page, and the PDF's own annotation colours turn with it).
//
// QtPdf's view draws the page content only. A document whose annotations are embedded in it (an
// older app's annotated copy) asks for them: each page on screen is then drawn once more with its
// annotations, at the size it is shown, and kept until the size changes.
class DarkablePdfView : public QPdfView {
public:
    using QPdfView::QPdfView;
    bool darkPage() const { return dark_; }
    void setDarkPage(bool dark) {
        if (dark_ == dark) return;
        dark_ = dark;
        viewport()->update();
    }
    void setEmbeddedAnnotations(bool on) {
        annotations_ = on;
        rendered_.clear();
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPdfView::paintEvent(event);
        if (annotations_) paintWithAnnotations();
        if (!dark_) return;
        QPainter painter(viewport());
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(viewport()->rect(), Qt::white);
    }

private:
    void paintWithAnnotations() {
        QPdfDocument* doc = document();
        if (!doc || doc->status() != QPdfDocument::Status::Ready) return;
        QPainter painter(viewport());
        const qreal ratio = viewport()->devicePixelRatioF();
        QPdfDocumentRenderOptions options;
        options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
        for (const QVariant& entry : pdfViewVisiblePages(this)) {
            const QVariantMap page = entry.toMap();
            const int index = page.value(QStringLiteral("page")).toInt();
            const QRect rect(page.value(QStringLiteral("x")).toInt(), page.value(QStringLiteral("y")).toInt(),
                             page.value(QStringLiteral("width")).toInt(), page.value(QStringLiteral("height")).toInt());
            QImage& image = rendered_[index];
            const QSize pixels = (QSizeF(rect.size()) * ratio).toSize();
            if (image.size() != pixels) {
                image = doc->render(index, pixels, options);
                image.setDevicePixelRatio(ratio);
            }
            painter.fillRect(rect, Qt::white);
            painter.drawImage(rect.topLeft(), image);
        }
    }

    bool dark_ = false;
    bool annotations_ = false;
    QHash<int, QImage> rendered_;
};

int pdfViewCheckedPage(QPdfView* v, const CallArgs& a) {
    const qint64 page = a.integer(QStringLiteral("page"));
    const int count = v->document() ? v->document()->pageCount() : 0;
    if (page < 0 || page >= count) a.fail(QStringLiteral("page %1 is outside 0..%2").arg(page).arg(count - 1));
    return static_cast<int>(page);
}

// Where QtPdf draws each page in multi-page mode, in viewport pixels: the pages stacked from the
// top margin with the view's spacing, each scaled by the zoom (the fit-to-width zoom makes every
// page as wide as the viewport inside its margins), centred across the width, moved by the
// scroll bars. This mirrors the view's own layout so overlays land on the text they mark.
QVariantList pdfViewVisiblePages(QPdfView* v) {
    QVariantList pages;
    QPdfDocument* doc = v->document();
    if (!doc || doc->pageCount() < 1) return pages;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal resolution = (screen ? screen->logicalDotsPerInch() : 96.0) / 72.0;
    const QMargins margins = v->documentMargins();
    const int viewportWidth = v->viewport()->width();
    QList<QSize> sizes;
    int widest = 0;
    for (int page = 0; page < doc->pageCount(); ++page) {
        const QSizeF points = doc->pagePointSize(page);
        QSize size = (points * resolution * (v->zoomMode() == QPdfView::ZoomMode::Custom ? v->zoomFactor() : 1.0)).toSize();
        if (v->zoomMode() == QPdfView::ZoomMode::FitToWidth && size.width() > 0)
            size = (QSizeF(size) * (qreal(viewportWidth - margins.left() - margins.right()) / size.width())).toSize();
        widest = std::max(widest, size.width());
        sizes << size;
    }
    const int dx = v->horizontalScrollBar()->value();
    const int dy = v->verticalScrollBar()->value();
    const QRect visible = v->viewport()->rect();
    int y = margins.top();
    for (int page = 0; page < sizes.size(); ++page) {
        const QSize size = sizes[page];
        const int x = (std::max(widest, viewportWidth) - size.width()) / 2;
        const QRect rect(QPoint(x - dx, y - dy), size);
        if (rect.intersects(visible)) {
            const QSizeF points = doc->pagePointSize(page);
            pages << QVariantMap{{QStringLiteral("page"), page},           {QStringLiteral("x"), rect.x()},
                                 {QStringLiteral("y"), rect.y()},          {QStringLiteral("width"), rect.width()},
                                 {QStringLiteral("height"), rect.height()}, {QStringLiteral("pointWidth"), points.width()},
                                 {QStringLiteral("pointHeight"), points.height()}};
        }
        y += size.height() + v->pageSpacing();
    }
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
        .on(QStringLiteral("setDarkPage"), onView([](QPdfView* v, const CallArgs& a) {
                if (auto* dark = dynamic_cast<DarkablePdfView*>(v)) dark->setDarkPage(a.boolean(QStringLiteral("dark")));
                return QVariant();
            }))
        .on(QStringLiteral("getPageText"), onView([](QPdfView* v, const CallArgs& a) {
                return QVariant(v->document()->getAllText(pdfViewCheckedPage(v, a)).text());
            }))
        .on(QStringLiteral("getPageSize"), onView([](QPdfView* v, const CallArgs& a) {
                const QSizeF points = v->document()->pagePointSize(pdfViewCheckedPage(v, a));
                return QVariant(QVariantMap{{QStringLiteral("width"), points.width()}, {QStringLiteral("height"), points.height()}});
            }))
        .on(QStringLiteral("getVisiblePages"), onView([](QPdfView* v, const CallArgs&) { return QVariant(pdfViewVisiblePages(v)); }))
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
    auto* view = new DarkablePdfView(parent);
    view->setDarkPage(params.value(QStringLiteral("darkPage"), false).toBool());
    view->setEmbeddedAnnotations(params.value(QStringLiteral("embeddedAnnotations"), false).toBool());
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
    // One report per page change, whether a jump or the student's scrolling brought it: QtPdf's
    // navigator follows jumps only, so a scroll reports the page under the viewport's middle.
    auto reportPage = [this, id, view](int page) {
        if (view->property("pelskoraReportedPage").toInt() == page + 1) return;
        view->setProperty("pelskoraReportedPage", page + 1);
        send(id, QStringLiteral("pageChanged"), {{QStringLiteral("page"), page}});
    };
    connect(view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, reportPage);
    // Scrolling and zooming move the pages: the app redraws what it lays over them.
    auto moved = [this, id, view, reportPage] {
        send(id, QStringLiteral("viewChanged"), {});
        const int middle = view->viewport()->height() / 2;
        for (const QVariant& entry : pdfViewVisiblePages(view)) {
            const QVariantMap page = entry.toMap();
            const int top = page.value(QStringLiteral("y")).toInt();
            if (top <= middle && top + page.value(QStringLiteral("height")).toInt() + view->pageSpacing() > middle) {
                reportPage(page.value(QStringLiteral("page")).toInt());
                break;
            }
        }
    };
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, moved);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, moved);
    connect(view, &QPdfView::zoomFactorChanged, this, moved);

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
