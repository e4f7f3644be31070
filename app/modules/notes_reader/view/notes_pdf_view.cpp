/*
 * Shows one PDF by giving a platform viewer the path of a file on disk, first downloading a remote
 * source into a cache file. The constructor starts ensureLocalCopy, which leads to showDocument or
 * showError; a stacked layout switches between the waiting page, the error card and the document.
 * Requests go to the viewer through call, and its reports come back through onEvent, both tied to
 * this view by viewId_. Most requests wait for loaded_, which the viewer's first "loaded" report
 * sets. Coroutines that touch members after a wait check a QPointer first, since the widget can be
 * destroyed meanwhile.
 */
#include "app/modules/notes_reader/view/notes_pdf_view.h"

#include <QStorageInfo>

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <atomic>
#include <stdexcept>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/modules/notes_reader/store/notes_pdf_source.h"
#include "app/modules/notes_reader/view/annotation_overlay_layer.h"
#include "app/services/engagement/page_dwell_service.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "engine/channel_names.h"
#include "engine/engine.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

Q_LOGGING_CATEGORY(lcNotesPdfView, "pelskora.notes_reader.pdf")

namespace {

// Returns a reference to one function shared by the whole process, so setViewFactory assigns
// through it. While it is empty, the running engine makes the views.
NotesPdfView::ViewFactory& notesPdfViewFactory() {
    static NotesPdfView::ViewFactory factory;
    return factory;
}

// A factory that has been set wins over the engine, even when it answers null. With neither a
// factory nor a running engine the result is null, which showDocument turns into a message instead
// of a document.
QWidget* notesPdfPlatformView(const QVariantMap& params, QWidget* parent) {
    if (notesPdfViewFactory()) return notesPdfViewFactory()(params, parent);
    engine::Engine* running = engine::Engine::running();
    return running ? running->createPlatformView(QString::fromLatin1(engine::views::kPdfView), params, parent) : nullptr;
}

// The first id handed out is 52001. Ids are not reused within a run, which lets onEvent tell one
// viewer's reports from another's.
qint64 notesPdfNextViewId() {
    static std::atomic<qint64> id{52000};
    return ++id;
}

// Writes through a temporary name and renames, so a cut download never passes for a copy.
// Whether a failure's text says the disk is full (the file system's or SQLite's words).
bool notesPdfDiskFull(const QString& failure) {
    // Lowercased once so that the phrases match in any case: "No space left on device" contains
    // "no space". ensureLocalCopy words its own full-disk failure that way, so showError
    // recognises it here too.
    const QString lower = failure.toLower();
    for (const char* phrase : {"no space", "enospc", "disk full", "disk is full", "storage full"})
        if (lower.contains(QLatin1String(phrase))) return true;
    return false;
}

// Answers whether the complete copy now stands at `path`. `diskFull` is written only when opening
// or writing fails, so the caller must initialise it; a failed rename returns false and leaves it
// untouched.
bool notesPdfWriteCopy(const QString& path, const QByteArray& bytes, bool* diskFull = nullptr) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString part = path + QStringLiteral(".part");
    QFile file(part);
    // Has to run before the file is closed and the partial copy removed: closing can reset the
    // file's error, and removing the part gives back the very space being measured.
    const auto full = [&] {
        if (diskFull)
            *diskFull = file.error() == QFileDevice::ResourceError || notesPdfDiskFull(file.errorString()) ||
                        QStorageInfo(QFileInfo(part).absolutePath()).bytesAvailable() < bytes.size();
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        full();
        return false;
    }
    // QFile buffers its writes, so write can accept every byte while the disk refuses them later.
    // The flush brings that failure out here, before the part is renamed into place.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        full();
        file.close();
        QFile::remove(part);
        return false;
    }
    file.close();
    // QFile::rename does not overwrite an existing file, so an older or empty copy has to go
    // first.
    QFile::remove(path);
    return QFile::rename(part, path);
}

// One GET of the document with no clock of its own: a large PDF on a slow line takes as long as
// it takes (a bound on the whole transfer would fail it however steadily it arrives), and a
// transfer that breaks off ends when the transport reports the failure.
QCoro::Task<HttpReply> notesPdfDownload(QUrl url) {
    auto once = ResilientFuture::sendOnce([url] { return HttpTransport::current().start(HttpRequest{"GET", url, {}, {}}); }, 0);
    co_return co_await std::move(once);
}

}  // namespace

// Applies to the whole process and is read each time a document is shown, so a view that already
// exists uses the new factory at its next reload. An empty function brings the engine back.
void NotesPdfView::setViewFactory(ViewFactory factory) { notesPdfViewFactory() = std::move(factory); }

// The order matters: the task started at the end can show a local or cached file before the
// constructor returns, and the viewer may report at once. The stack pages, the event connection
// and the overlay must all exist by then.
NotesPdfView::NotesPdfView(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), viewId_(notesPdfNextViewId()) {
    setObjectName(QStringLiteral("notesPdfView"));
    // Only the lower bound can be applied now, so 0 or -3 becomes 1. The upper bound waits for the
    // page count in the "loaded" report.
    currentPage_ = std::max(1, options_.initialPage);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    preparing_ = buildPreparing();
    errorCard_ = buildErrorCard();
    // A stacked layout shows the first widget added to it, so the waiting page is up until
    // something else is chosen.
    stack_->addWidget(preparing_);
    stack_->addWidget(errorCard_);
    events_ = new engine::EventChannel(QString::fromLatin1(engine::channels::kPdfViewEvents), this);
    connect(events_, &engine::EventChannel::event, this, &NotesPdfView::onEvent);
    // The overlay is a plain child and not a page of the stack, so it can lie over the document.
    // No layout sizes it; resizeEvent does.
    overlay_ = new AnnotationOverlayLayer(this);
    overlay_->setGeometry(rect());
    connect(this, &NotesPdfView::viewChanged, this, &NotesPdfView::scheduleOverlayRefresh);
    connect(this, &NotesPdfView::pageChanged, this, &NotesPdfView::scheduleOverlayRefresh);
    // A QCoro task runs at once up to its first real wait. With a local file or a filled cache
    // there is none, so showDocument has already run when this line ends.
    startTask(QStringLiteral("NotesPdfView.localCopy"), ensureLocalCopy());
    constructing_ = false;
}

NotesPdfView::~NotesPdfView() {
    // Whatever host shows the PDF, the page times read so far are sent as it closes, so the
    // day's reading counts them at once rather than at the next automatic flush.
    if (pageDwell_) startTask(QStringLiteral("NotesPdfView.pageDwell"), pageDwell_->flushNow());
    // The platform view goes first: it holds the file open.
    delete view_.data();
    // Children are normally destroyed after this body, which would be too late for the removal,
    // hence the explicit delete of the viewer above. A remote source is an address and not a file,
    // so the option does nothing for it.
    if (options_.deleteSourceOnClose && !notes_pdf_source::isRemote(options_.source)) QFile::remove(options_.source);
}

// Repeating this is cheap: once found, the service is kept, and while it is missing each show and
// the "loaded" report look again. If the service is destroyed first, the QPointer turns null and
// the destructor skips the flush.
void NotesPdfView::findPageDwell() {
    if (!pageDwell_) pageDwell_ = AppScope::find<PageDwellService>(this);
}

void NotesPdfView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    findPageDwell();
}

QWidget* NotesPdfView::buildPreparing() {
    auto* page = new QWidget(this);
    auto* col = new QVBoxLayout(page);
    col->addStretch(1);
    auto* spinner = new KitSpinner(28, 3, &AppTokens::accent, page);
    col->addWidget(spinner, 0, Qt::AlignHCenter);
    col->addSpacing(12);
    auto* text = new KitText(QStringLiteral("Preparing PDF…"), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, page);
    text->setObjectName(QStringLiteral("pdfPreparing"));
    text->setAlignment(Qt::AlignCenter);
    col->addWidget(text);
    col->addStretch(1);
    return page;
}

// The detail line starts empty; showError fills it before the card comes up, and errorDetail reads
// it back from the same label.
QWidget* NotesPdfView::buildErrorCard() {
    auto* card = new RoundedBox(&AppTokens::surface, {}, 0, this);
    card->setObjectName(QStringLiteral("pdfErrorCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(12);
    col->addStretch(1);
    col->addWidget(new KitIconView(QStringLiteral("error_outline"), 48, &AppTokens::danger, card), 0, Qt::AlignHCenter);
    auto* title = new KitText(QStringLiteral("Couldn't load this PDF"),
                              [](const QObject* c) {
                                  TextStyle style = AppTokens::titleMd(c).withColor(AppTokens::ink(c));
                                  style.font.setWeight(QFont::ExtraBold);
                                  return style;
                              }, card);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    errorDetail_ = new KitText(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, card);
    errorDetail_->setObjectName(QStringLiteral("pdfErrorDetail"));
    errorDetail_->setAlignment(Qt::AlignCenter);
    col->addWidget(errorDetail_);
    CustomButton::Props props;
    props.text = QStringLiteral("Reload PDF");
    props.icon = QStringLiteral("refresh");
    props.radius = 12;
    props.width = 180;
    props.backgroundColor = [](const QObject* c) { return AppTokens::accent(c); };
    props.textColor = [](const QObject* c) { return AppTokens::onAccent(c); };
    props.onTap = [this] { purgeAndReload(); };
    auto* reload = new CustomButton(props, card);
    reload->setObjectName(QStringLiteral("pdfReload"));
    reload->setAccessibleName(QStringLiteral("Reload PDF"));
    col->addWidget(reload, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return card;
}

// Repeats the title set in buildErrorCard, so the two texts must be changed together.
QString NotesPdfView::errorTitle() const { return failed_ ? QStringLiteral("Couldn't load this PDF") : QString(); }
QString NotesPdfView::errorDetail() const { return failed_ ? errorDetail_->text() : QString(); }

// Does nothing while a download runs or once a path is known. A reload asked for during a download
// therefore returns here, and the running download finishes the job.
QCoro::Task<void> NotesPdfView::ensureLocalCopy() {
    if (downloading_ || localPath_) co_return;
    if (!notes_pdf_source::isRemote(options_.source)) {
        // The local path is taken without checking that the file exists; a file the viewer cannot
        // open comes back as an "error" event.
        localPath_ = options_.source;
        showDocument();
        co_return;
    }
    downloading_ = true;
    QPointer<NotesPdfView> self(this);
    const QString file = notes_pdf_source::cacheFileFor(options_.source);
    QString failure;
    // The size of a missing file is 0, so a missing copy and an empty one are both downloaded. Any
    // other copy is used without touching the network.
    if (QFileInfo(file).size() <= 0) {
        try {
            auto get = notesPdfDownload(QUrl(options_.source));
            const HttpReply reply = co_await std::move(get);
            // A view closed during the download stops here, before the write, so its bytes are not
            // kept in the cache.
            if (!self) co_return;
            // Only status 200 with a body counts. An empty answer is refused too and reads
            // "Download failed: HTTP 200", since an empty file would be no copy at all.
            if (reply.statusCode != 200 || reply.body.isEmpty())
                failure = QStringLiteral("Download failed: HTTP %1").arg(reply.statusCode);
            else if (bool diskFull = false; !notesPdfWriteCopy(file, reply.body, &diskFull))
                failure = diskFull ? QStringLiteral("No space left on device for the copy") : QStringLiteral("the copy could not be written");
        } catch (const std::exception& e) {
            if (!self) co_return;
            failure = QString::fromUtf8(e.what());
        }
    }
    // Cleared before showError, which emits loadFailed: a host that answers that signal with
    // purgeAndReload would otherwise be turned away by the guard at the top.
    downloading_ = false;
    if (!failure.isEmpty()) {
        qCWarning(lcNotesPdfView).noquote() << "[DesktopPdfViewer] local-cache download failed:" << failure;
        // Not left on "Preparing PDF…" for good: the card offers the retry.
        showError(failure);
        co_return;
    }
    localPath_ = file;
    showDocument();
}

// Needs localPath_ to be set. The viewer counts pages from 0, so page 3 is sent as 2. After a
// reload currentPage_ still holds the last page, and the document reopens there.
void NotesPdfView::showDocument() {
    failed_ = false;
    delete view_.data();
    QVariantMap params{{QStringLiteral("viewId"), viewId_},
                       {QStringLiteral("path"), QFileInfo(*localPath_).absoluteFilePath()},
                       {QStringLiteral("page"), currentPage_ - 1},
                       {QStringLiteral("fitWidth"), true},
                       {QStringLiteral("paged"), options_.paged},
                       {QStringLiteral("darkPage"), options_.darkPage},
                       {QStringLiteral("embeddedAnnotations"), options_.embeddedAnnotations}};
    if (!options_.annotationJson.isEmpty()) params.insert(QStringLiteral("annotationJson"), options_.annotationJson);
    view_ = notesPdfPlatformView(params, this);
    // Having no viewer is not treated as a load failure: failed_ stays false and loadFailed is not
    // emitted. The label is made once and used again after a reload.
    if (!view_) {
        if (!unavailable_) {
            unavailable_ = new KitText(QStringLiteral("This PDF can't be shown here."),
                                       [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
            unavailable_->setObjectName(QStringLiteral("pdfUnavailable"));
            static_cast<KitText*>(unavailable_)->setAlignment(Qt::AlignCenter);
            stack_->addWidget(unavailable_);
        }
        stack_->setCurrentWidget(unavailable_);
        return;
    }
    view_->setObjectName(QStringLiteral("pdfDocumentView"));
    view_->setAccessibleName(QStringLiteral("PDF document"));
    // A paged book turns with the keys as soon as it shows.
    if (options_.paged) {
        // Read before the proxy is set, because from then on hasFocus answers for the proxy.
        const bool focused = hasFocus();
        setFocusProxy(view_);
        if (focused) view_->setFocus();
    }
    view_->installEventFilter(this);
    // Wheel events go to the innermost widget under the pointer, often a viewport, so a filter on
    // the outer view alone would miss them. Parts added later are caught in eventFilter.
    for (QWidget* part : view_->findChildren<QWidget*>()) part->installEventFilter(this);
    stack_->addWidget(view_);
    // The viewer can report an error while it is being created, which has already brought up the
    // error card. Since failed_ was cleared at the start of this method, a true value here comes
    // from this attempt, and the card stays.
    if (!failed_) stack_->setCurrentWidget(view_);
    // The new viewer is a younger sibling and would otherwise cover the overlay.
    overlay_->raise();
}

void NotesPdfView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    overlay_->setGeometry(rect());
    scheduleOverlayRefresh();
}

// The items go in first, because scheduleOverlayRefresh does nothing while the list is empty.
void NotesPdfView::setOverlayItems(const QList<AnnotationOverlayItem>& items) {
    overlay_->setItems(items);
    scheduleOverlayRefresh();
}

// Scroll reports come in bursts: one question to the viewer per turn of the event loop.
void NotesPdfView::scheduleOverlayRefresh() {
    if (overlayRefreshQueued_ || overlay_->items().isEmpty()) return;
    overlayRefreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the question is sent, so a scroll that arrives while the answer is on its
        // way queues another refresh, and the overlays end at the latest position.
        overlayRefreshQueued_ = false;
        startTask(QStringLiteral("NotesPdfView.overlays"), refreshOverlays());
    });
}

// When the viewer refuses or nothing is loaded, visiblePages answers an empty list, and the
// overlay is then given no pages.
QCoro::Task<void> NotesPdfView::refreshOverlays() {
    QPointer<NotesPdfView> self(this);
    auto ask = visiblePages();
    const QVariantList pages = co_await std::move(ask);
    if (!self) co_return;
    overlay_->setPages(pages);
    overlay_->raise();
}

// Serves download failures and viewer errors alike. The card offers to clear the cache for the
// first failure and after one reload (attempts 0 and 1), and points to support from the second
// reload on. The raw message goes out last, when errorTitle and errorDetail already answer for
// this failure.
void NotesPdfView::showError(const QString& message) {
    failed_ = true;
    // A full disk is no damaged cache: clearing it would not help, and the student can.
    if (notesPdfDiskFull(message))
        errorDetail_->setText(QStringLiteral("This device's storage is full. Free up some space, then try again."));
    else
        errorDetail_->setText(reloadAttempts_ < 2 ? QStringLiteral("We'll clear the local cache and try again.")
                                                  : QStringLiteral("The cache may be corrupted on this device. Try restarting the app, or "
                                                                   "reach out to support if this keeps happening."));
    stack_->setCurrentWidget(errorCard_);
    emit loadFailed(message);
}

void NotesPdfView::onEvent(const QVariant& value) {
    const QVariantMap e = value.toMap();
    // Reports for other views, and late ones from a viewer that a reload has replaced, carry
    // another id and are dropped.
    if (e.value(QStringLiteral("viewId")).toLongLong() != viewId_) return;
    const QString kind = e.value(QStringLiteral("event")).toString();
    if (kind == QLatin1String("loaded")) {
        const int count = e.value(QStringLiteral("pageCount")).toInt();
        // A second "loaded" is ignored. A missing page count reads as 0 and is refused, which also
        // keeps the clamp below valid.
        if (loaded_ || count < 1) return;
        loaded_ = true;
        findPageDwell();
        pageCount_ = count;
        // An initial page of 40 in a document of 12 pages becomes 12.
        currentPage_ = std::clamp(currentPage_, 1, pageCount_);
        // A file already on disk is shown, and reported loaded by the viewer, while this view is
        // still being made: the report goes out on the next turn, once the host has connected.
        if (constructing_) {
            QTimer::singleShot(0, this, [this] {
                emit documentLoaded(pageCount_);
                emit pageChanged(currentPage_, pageCount_);
            });
            return;
        }
        emit documentLoaded(pageCount_);
        emit pageChanged(currentPage_, pageCount_);
    } else if (kind == QLatin1String("pageChanged")) {
        const int page = e.value(QStringLiteral("page")).toInt() + 1;
        // Stops a second signal when the viewer reports a page that jumpToPage has already
        // announced.
        if (!loaded_ || page == currentPage_) return;
        currentPage_ = page;
        emit pageChanged(currentPage_, pageCount_);
    } else if (kind == QLatin1String("viewChanged")) {
        emit viewChanged();
    } else if (kind == QLatin1String("annotationsChanged")) {
        emit annotationsChanged();
    } else if (kind == QLatin1String("error")) {
        const QString message = e.value(QStringLiteral("message")).toString();
        qCWarning(lcNotesPdfView).noquote() << "[DesktopPdfViewer] the document cannot be opened:" << message;
        showError(message);
    }
}

// Adds this view's id to the arguments and passes the viewer's answer on. A refusal arrives as an
// exception at the caller's co_await, so callers have to catch it.
QCoro::Task<QVariant> NotesPdfView::call(QString method, QVariantMap args) {
    args.insert(QStringLiteral("viewId"), viewId_);
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kPdfView));
    auto invoke = channel.invoke(method, args);
    co_return co_await std::move(invoke);
}

// Takes any positive zoom; the range from kMinZoom to kMaxZoom is kept by stepZoom only. No member
// is touched after the wait, so no QPointer is needed.
QCoro::Task<bool> NotesPdfView::setZoom(double zoom) {
    if (!loaded_ || zoom <= 0) co_return false;
    try {
        auto set = call(QStringLiteral("setZoom"), {{QStringLiteral("zoom"), zoom}});
        co_await std::move(set);
    } catch (const std::exception& e) {
        qCWarning(lcNotesPdfView).noquote() << "[DesktopPdfViewer] setZoom failed:" << e.what();
        co_return false;
    }
    co_return true;
}

// The zoom of the pages on show, 1 = 100 %: their drawn width against their width in points at
// the screen's resolution (in fit-to-width the viewer picks it, so it is read back, not kept).
QCoro::Task<double> NotesPdfView::currentZoom() {
    QPointer<NotesPdfView> self(this);
    auto ask = visiblePages();
    const QVariantList pages = co_await std::move(ask);
    if (!self || pages.isEmpty()) co_return 1.0;
    const QVariantMap first = pages.first().toMap();
    const double points = first.value(QStringLiteral("pointWidth")).toDouble();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Pixels per point at 100 %: 96 dpi gives 96 / 72 = 1.333. A page 612 points wide is then 816
    // pixels at zoom 1, and drawn 1020 pixels wide it answers 1.25.
    const double resolution = (screen ? screen->logicalDotsPerInch() : 96.0) / 72.0;
    if (points <= 0) co_return 1.0;
    co_return first.value(QStringLiteral("width")).toDouble() / (points * resolution);
}

// Only the sign of `direction` counts, and 0 returns to fit-to-width. Other steps start from the
// zoom as drawn, so the first one after fit-to-width continues from what is on screen.
QCoro::Task<void> NotesPdfView::stepZoom(int direction) {
    QPointer<NotesPdfView> self(this);
    if (!loaded_) co_return;
    if (direction == 0) {
        try {
            auto fit = call(QStringLiteral("setFitWidth"), {{QStringLiteral("fit"), true}});
            co_await std::move(fit);
        } catch (const std::exception& e) {
            qCWarning(lcNotesPdfView).noquote() << "[DesktopPdfViewer] setFitWidth failed:" << e.what();
        }
        co_return;
    }
    auto read = currentZoom();
    const double now = co_await std::move(read);
    if (!self) co_return;
    // From 1.0 a step in gives 1.25. From 3.5 it would give 4.375 and is held at 4.0; from 0.3 a
    // step out would give 0.24 and is held at 0.25.
    const double next = direction > 0 ? std::min(now * kZoomStep, kMaxZoom) : std::max(now / kZoomStep, kMinZoom);
    // Fit-to-width can draw pages beyond the range. At 4.5 a step in would be capped to 4.0 and
    // shrink the page, so it is dropped.
    if (direction > 0 ? next <= now : next >= now) co_return;  // at the end of the range already
    auto set = setZoom(next);
    co_await std::move(set);
}

void NotesPdfView::zoomIn() { startTask(QStringLiteral("notes pdf zoom in"), stepZoom(1)); }
void NotesPdfView::zoomOut() { startTask(QStringLiteral("notes pdf zoom out"), stepZoom(-1)); }
void NotesPdfView::resetZoom() { startTask(QStringLiteral("notes pdf zoom reset"), stepZoom(0)); }

// Ctrl and the wheel zoom, as in every reader; the viewer's own scroll area would scroll.
bool NotesPdfView::eventFilter(QObject* watched, QEvent* event) {
    // A paged book is always shown whole: its wheel turns pages instead of zooming.
    if (event->type() == QEvent::Wheel && !options_.paged) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // The event is consumed even when the vertical delta is 0, so a sideways wheel with Ctrl
        // does not scroll the viewer either.
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int dy = wheel->angleDelta().y();
            if (dy > 0) zoomIn();
            else if (dy < 0) zoomOut();
            return true;
        }
    } else if (event->type() == QEvent::ChildAdded) {
        // A part the viewer adds later (its viewport) wheels as well.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) child->installEventFilter(this);
    }
    return QWidget::eventFilter(watched, event);
}

void NotesPdfView::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Plus:
        // On many keyboards plus is Shift with the equals key, so Ctrl and that key zoom in
        // without Shift.
        case Qt::Key_Equal: zoomIn(); return;
        case Qt::Key_Minus: zoomOut(); return;
        case Qt::Key_0: resetZoom(); return;
        default: break;
        }
    }
    QWidget::keyPressEvent(event);
}

QCoro::Task<bool> NotesPdfView::jumpToPage(int page) {
    if (!loaded_) co_return false;
    // Page 99 of 12 becomes 12 and is sent as 11; 0 becomes 1.
    const int target = std::clamp(page, 1, pageCount_);
    QPointer<NotesPdfView> self(this);
    try {
        auto go = call(QStringLiteral("setPage"), {{QStringLiteral("page"), target - 1}});
        co_await std::move(go);
    } catch (const std::exception& e) {
        qCWarning(lcNotesPdfView).noquote() << QStringLiteral("[DesktopPdfViewer] jumpToPage(%1) failed:").arg(page) << e.what();
        co_return false;
    }
    if (!self) co_return false;
    // The viewer's own "pageChanged" may arrive before this answer and will have updated
    // currentPage_ already. The check keeps the jump to one signal.
    if (currentPage_ != target) {
        currentPage_ = target;
        emit pageChanged(currentPage_, pageCount_);
    }
    co_return true;
}

void NotesPdfView::setDarkPage(bool dark) {
    if (options_.darkPage == dark) return;
    options_.darkPage = dark;
    // Without a viewer the stored option is enough, since showDocument passes it along when the
    // document opens.
    if (!view_) return;
    // The captures are read only before the wait, so nothing after it depends on the view or the
    // lambda.
    startTask(QStringLiteral("NotesPdfView.dark"), [self = QPointer<NotesPdfView>(this), dark]() -> QCoro::Task<void> {
        if (!self) co_return;
        try {
            auto set = self->call(QStringLiteral("setDarkPage"), {{QStringLiteral("dark"), dark}});
            co_await std::move(set);
        } catch (const std::exception& e) {
            qCWarning(lcNotesPdfView).noquote() << "dark page refused:" << e.what();
        }
    });
}

QCoro::Task<void> NotesPdfView::exportAndSaveAnnotations(bool showProgress) {
    // Both ways out end without an exception, so a host that awaits this step simply carries on.
    if (downloading_ || !localPath_ || !loaded_) {
        qCInfo(lcNotesPdfView).noquote() << "Cannot save: PDF not loaded, local path is null, or document not loaded";
        co_return;
    }
    // The host's QtPdf view edits no annotations and has no "changed" answer to give: there is no
    // export to store, and no dialog to show for it.
    qCDebug(lcNotesPdfView).noquote() << "[DesktopPdfViewer] annotation export: the engine reports no changes" << (showProgress ? "(with progress)" : "");
    co_return;
}

QCoro::Task<QString> NotesPdfView::pageText(int page) {
    // Empty text means a page with no words on it; a document that cannot give its text must
    // not pass for one, so every failure here is thrown to the caller.
    if (!view_ || !loaded_) throw std::runtime_error("page text unavailable: the document is not open");
    // Carries the text out of the catch block, where the exception object ends.
    QString failure;
    try {
        auto text = call(QStringLiteral("getPageText"), {{QStringLiteral("page"), std::clamp(page, 1, pageCount_) - 1}});
        const QVariant value = co_await std::move(text);
        co_return value.toString();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    qCWarning(lcNotesPdfView).noquote() << "page text unavailable:" << failure;
    // A plain error, whatever the viewer's own code was: the caller reads channel codes as the
    // speech engine's.
    throw std::runtime_error(("page text unavailable: " + failure).toStdString());
}

QCoro::Task<QVariantList> NotesPdfView::visiblePages() {
    if (!view_ || !loaded_) co_return QVariantList();
    QPointer<NotesPdfView> self(this);
    QVariantList pages;
    try {
        auto ask = call(QStringLiteral("getVisiblePages"), {});
        pages = (co_await std::move(ask)).toList();
    } catch (const std::exception&) {
        co_return QVariantList();
    }
    // A reload during the wait can have deleted the viewer, and its position is needed next.
    if (!self || !view_) co_return QVariantList();
    // The viewer gives positions in its own coordinates. With the viewer at (10, 20), its page 0
    // at (5, -100) becomes page 1 at (15, -80); the sizes stay as they are.
    const QPoint offset = view_->mapTo(this, QPoint(0, 0));
    for (QVariant& entry : pages) {
        QVariantMap page = entry.toMap();
        page[QStringLiteral("page")] = page.value(QStringLiteral("page")).toInt() + 1;
        page[QStringLiteral("x")] = page.value(QStringLiteral("x")).toInt() + offset.x();
        page[QStringLiteral("y")] = page.value(QStringLiteral("y")).toInt() + offset.y();
        // toMap returned a copy, so the changed map has to be put back into the list.
        entry = page;
    }
    co_return pages;
}

// Only a remote document has a cache copy to delete; a local source is left in place and opened
// again.
void NotesPdfView::purgeAndReload() {
    if (notes_pdf_source::isRemote(options_.source)) {
        const QString file = notes_pdf_source::cacheFileFor(options_.source);
        if (QFile::exists(file) && !QFile::remove(file))
            qCWarning(lcNotesPdfView).noquote() << "[DesktopPdfViewer] cache delete failed:" << file;
    }
    ++reloadAttempts_;
    // ensureLocalCopy returns at once while a path is set, and onEvent ignores "loaded" while
    // loaded_ is true, so both must be cleared before the new attempt.
    localPath_.reset();
    loaded_ = false;
    failed_ = false;
    delete view_.data();
    // A fresh id makes onEvent drop reports still on their way from the deleted viewer.
    viewId_ = notesPdfNextViewId();
    stack_->setCurrentWidget(preparing_);
    startTask(QStringLiteral("NotesPdfView.reload"), ensureLocalCopy());
}
