#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class AnnotationOverlayLayer;
class PageDwellService;
class QStackedLayout;
class KitText;
struct AnnotationOverlayItem;
namespace engine { class EventChannel; }

// One PDF in a host screen, shown by the host's "pelskora/pdf_view" platform view (QtPdf). A
// remote document is downloaded once into the program's cache ("mzqd_pdf_cache") and always
// shown from that copy, so a note read once opens again offline; a local file is shown as it is.
// Until the copy exists the view says "Preparing PDF…"; a failed download or a file QtPdf cannot
// open shows the error card, whose "Reload PDF" clears the copy and tries again.
//
// The notes reader, the textbook chapter reader and the older video player all use it:
//     auto* pdf = new NotesPdfView({.source = url, .initialPage = 3}, this);
//     connect(pdf, &NotesPdfView::pageChanged, this, [](int page, int count) { … });
//     const bool jumped = co_await pdf->jumpToPage(7);
// Pages are numbered from 1.
class NotesPdfView : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString source;        // http(s) address or absolute local file path
        int initialPage = 1;   // below 1 opens page 1
        bool darkPage = false; // pages drawn light on dark
        // A file made for this view only (a decoded legacy payload): deleted when the view closes.
        bool deleteSourceOnClose = false;
        // The document carries its annotations embedded (an older app's annotated copy): the
        // viewer draws them with the pages.
        bool embeddedAnnotations = false;
        // What the viewer's own annotation layer showed last time (a textbook chapter's stored
        // annotations); handed to the viewer as it is. Empty: none.
        QString annotationJson;
        // One page at a time, turned sideways (keys, wheel, a sideways drag), with no scroll
        // bars: a sample read as a book. The readers keep the scrolling column.
        bool paged = false;
    };

    // Makes the platform view; the default asks the running engine. Tests put in their own.
    using ViewFactory = std::function<QWidget*(const QVariantMap& params, QWidget* parent)>;
    static void setViewFactory(ViewFactory factory);

    explicit NotesPdfView(Options options, QWidget* parent = nullptr);
    ~NotesPdfView() override;

    const QString& source() const { return options_.source; }
    bool isLoaded() const { return loaded_; }
    int currentPage() const { return currentPage_; }
    int pageCount() const { return pageCount_; }
    bool darkPage() const { return options_.darkPage; }
    bool paged() const { return options_.paged; }
    // The local file shown (the cache copy of a remote PDF, or the local file itself); absent
    // until it exists.
    std::optional<QString> localPdfPath() const { return localPath_; }
    // The error card's texts while it shows (empty otherwise).
    QString errorTitle() const;
    QString errorDetail() const;
    int reloadAttempts() const { return reloadAttempts_; }
    // The platform view (null before the file is there, or when the host has none).
    QWidget* documentView() const { return view_; }

    // Goes to page `page` (clamped to the document); false before the pages are reported or
    // when the viewer refuses.
    QCoro::Task<bool> jumpToPage(int page);
    // Sets the zoom (1 = 100 %, fit-to-width off); false before the pages are reported or when
    // the viewer refuses.
    QCoro::Task<bool> setZoom(double zoom);
    // The reader's zoom steps (Ctrl+plus, Ctrl+minus, Ctrl and the wheel): a quarter larger or
    // smaller than the pages are drawn now, between a quarter and four times; the reset fits the
    // pages to the width again (Ctrl+0).
    void zoomIn();
    void zoomOut();
    void resetZoom();
    static constexpr double kZoomStep = 1.25;
    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 4.0;
    void setDarkPage(bool dark);
    // The text of a page (1-based), empty when the page has none. Throws when the document is not
    // open or the viewer cannot extract the text.
    QCoro::Task<QString> pageText(int page);
    // The pages on screen and where each is drawn: maps {page (1-based), x, y, width, height,
    // pointWidth, pointHeight}, in this widget's coordinates.
    QCoro::Task<QVariantList> visiblePages();
    // The export step a host runs before it sends the annotations the student changed: they are
    // left in the local annotation store under the document's id, with a progress dialog while it
    // runs when `showProgress`. Before the document has loaded it only logs that it cannot save.
    // The desktop PDF engine cannot say whether annotations changed, so nothing is stored and the
    // store keeps what it holds. Errors are logged, never raised.
    QCoro::Task<void> exportAndSaveAnnotations(bool showProgress);
    // Deletes the local copy and opens the document afresh.
    void purgeAndReload();
    // The annotations drawn over the pages (each on its page, following scrolls and zooms).
    void setOverlayItems(const QList<AnnotationOverlayItem>& items);
    AnnotationOverlayLayer* overlayLayer() const { return overlay_; }
    // Asks the viewer where the pages are now and moves the overlays there.
    QCoro::Task<void> refreshOverlays();

signals:
    void documentLoaded(int pageCount);
    void pageChanged(int page, int pageCount);
    // Scrolled or zoomed: what is drawn over the pages must follow.
    void viewChanged();
    void loadFailed(const QString& message);
    // The student changed annotations in the viewer's own layer.
    void annotationsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void findPageDwell();
    QCoro::Task<double> currentZoom();
    QCoro::Task<void> stepZoom(int direction);
    void scheduleOverlayRefresh();
    QCoro::Task<void> ensureLocalCopy();
    void showDocument();
    void showError(const QString& message);
    void onEvent(const QVariant& value);
    QCoro::Task<QVariant> call(QString method, QVariantMap args);
    QWidget* buildPreparing();
    QWidget* buildErrorCard();

    Options options_;
    qint64 viewId_;
    QStackedLayout* stack_ = nullptr;
    QWidget* preparing_ = nullptr;
    QWidget* errorCard_ = nullptr;
    KitText* errorDetail_ = nullptr;
    QWidget* unavailable_ = nullptr;
    AnnotationOverlayLayer* overlay_ = nullptr;
    bool overlayRefreshQueued_ = false;
    QPointer<QWidget> view_;
    // Found once the view is placed (a view being destroyed is no longer in its app scope).
    QPointer<PageDwellService> pageDwell_;
    engine::EventChannel* events_ = nullptr;
    std::optional<QString> localPath_;
    bool downloading_ = false;
    bool loaded_ = false;
    bool constructing_ = true;
    bool failed_ = false;
    int currentPage_ = 1;
    int pageCount_ = 0;
    int reloadAttempts_ = 0;
};
