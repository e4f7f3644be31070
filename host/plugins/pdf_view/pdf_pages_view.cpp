#include "host/plugins/pdf_view/pdf_pages_view.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>

#include "host/plugins/pdf_view/pdf_worker.h"

namespace host::plugins {

namespace {

const QMargins kPdfDocumentMargins(6, 6, 6, 6);
constexpr int kPdfPageSpacing = 3;
constexpr int kPdfScrollStep = 20;
// Pages this far beyond the ones on screen keep their images, so a small scroll back shows
// them at once; the rest are let go.
constexpr int kPdfKeptNeighbours = 2;
// Paged mode: a sideways drag this long turns the page; a wheel turns one page per notch.
constexpr int kPdfSwipeDistance = 40;
constexpr int kPdfWheelNotch = 120;

}  // namespace

PdfPagesView::PdfPagesView(PdfBudget budget, QWidget* parent)
    : QAbstractScrollArea(parent), budget_(budget), worker_(new PdfWorker(budget, this)) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    verticalScrollBar()->setSingleStep(kPdfScrollStep);
    horizontalScrollBar()->setSingleStep(kPdfScrollStep);
    connect(worker_, &PdfWorker::failed, this, &PdfPagesView::breakWith);
}

PdfPagesView::~PdfPagesView() {
    // The reader goes first, so none of its answers reaches a half-destroyed view.
    delete worker_;
}

void PdfPagesView::open(const QString& path, const QString& password, int firstPage) {
    QPointer<PdfPagesView> self(this);
    worker_->ask(pdf_worker::Request::opening(path, password, budget_.maxPages),
                 [self, firstPage](const pdf_worker::Reply& reply) {
                     if (self) self->onOpened(reply, firstPage);
                 });
}

void PdfPagesView::onOpened(const pdf_worker::Reply& reply, int firstPage) {
    if (!reply.ok) return breakWith(reply.error);
    points_ = reply.pageSizes;
    {
        // Laying the pages out and showing the first page are where the document opens, not
        // moves of the student's: "loaded" is the first the host hears.
        const QSignalBlocker quiet(this);
        relayout();
        if (firstPage > 0 && firstPage < pageCount()) jumpToPage(firstPage);
    }
    emit loaded(pageCount());
    requestPages();
}

void PdfPagesView::breakWith(const QString& reason) {
    if (broken_) return;
    broken_ = true;
    images_.clear();
    viewport()->update();
    emit failed(reason);
}

void PdfPagesView::jumpToPage(int page) {
    if (page < 0 || page >= pageCount()) return;
    if (paged_) {
        const bool moved = current_ != page;
        current_ = page;
        viewport()->update();
        emit pagesMoved();
        requestPages();
        if (moved) emit currentPageChanged(page);
        return;
    }
    jumping_ = true;
    verticalScrollBar()->setValue(layout_[page].top() - kPdfDocumentMargins.top());
    jumping_ = false;
    if (current_ != page) {
        current_ = page;
        emit currentPageChanged(page);
    }
}

void PdfPagesView::setZoom(double zoom) {
    if (zoom <= 0 || (!fit_ && zoom_ == zoom)) return;
    fit_ = false;
    zoom_ = zoom;
    relayout();
}

void PdfPagesView::setFitWidth(bool fit) {
    if (fit_ == fit) return;
    fit_ = fit;
    relayout();
}

void PdfPagesView::setDarkPage(bool dark) {
    if (dark_ == dark) return;
    dark_ = dark;
    viewport()->update();
}

// A book read page by page has nothing to scroll: the bars go, and each page fills the view.
void PdfPagesView::setPaged(bool paged) {
    if (paged_ == paged) return;
    paged_ = paged;
    const Qt::ScrollBarPolicy policy = paged ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setVerticalScrollBarPolicy(policy);
    setHorizontalScrollBarPolicy(policy);
    relayout();
}

void PdfPagesView::turnBy(int pages) {
    if (pageCount() == 0) return;
    jumpToPage(std::clamp(current_ + pages, 0, pageCount() - 1));
}

void PdfPagesView::setEmbeddedAnnotations(bool on) {
    if (annotations_ == on) return;
    annotations_ = on;
    images_.clear();
    undrawable_.clear();
    requestPages();
}

QCoro::Task<pdf_worker::Reply> PdfPagesView::pageText(int page) {
    return worker_->reply(pdf_worker::Request::reading(page));
}

bool PdfPagesView::isPageDrawn(int page) const {
    return page >= 0 && page < pageCount() && images_.value(page).size() == pixelSizeFor(page);
}

QPoint PdfPagesView::scrollOffset() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

QList<PdfPagesView::ShownPage> PdfPagesView::shownPages() const {
    QList<ShownPage> pages;
    const auto [first, last] = shownRange();
    if (first < 0) return pages;
    for (int page = first; page <= last; ++page) pages << ShownPage{page, layout_[page].translated(-scrollOffset()), points_[page]};
    return pages;
}

std::pair<int, int> PdfPagesView::shownRange() const {
    if (layout_.isEmpty()) return {-1, -1};
    if (paged_) return {current_, current_};
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    // The pages are stacked top to bottom: the first one whose bottom is below the top edge.
    const auto first = std::partition_point(layout_.cbegin(), layout_.cend(), [top](const QRect& r) { return r.bottom() < top; });
    if (first == layout_.cend() || first->top() > bottom) return {-1, -1};
    const auto end = std::partition_point(first, layout_.cend(), [bottom](const QRect& r) { return r.top() <= bottom; });
    return {int(first - layout_.cbegin()), int(end - layout_.cbegin()) - 1};
}

// Runs the layout again while it changes the viewport (a scroll bar that comes or goes makes the
// pages of a fit-to-width document narrower or wider), a few passes at most, keeping the page at
// the top of the viewport where it was.
void PdfPagesView::relayout() {
    if (layingOut_) {
        layoutAgain_ = true;
        return;
    }
    layingOut_ = true;
    const auto [anchor, ignored] = paged_ ? std::pair(-1, -1) : shownRange();
    const double within = anchor >= 0 && layout_[anchor].height() > 0
                              ? double(verticalScrollBar()->value() - layout_[anchor].top()) / layout_[anchor].height()
                              : 0.0;
    for (int pass = 0; pass < 3; ++pass) {
        layoutAgain_ = false;
        layoutOnce();
        if (anchor >= 0 && anchor < layout_.size()) {
            jumping_ = true;
            verticalScrollBar()->setValue(layout_[anchor].top() + int(std::lround(within * layout_[anchor].height())));
            jumping_ = false;
        }
        if (!layoutAgain_) break;
    }
    layingOut_ = false;
    viewport()->update();
    if (pageCount() > 0) afterMove();
}

// Each page's shown size: scaled by the zoom, or fitted to `available` pixels across; in paged
// mode fitted whole into the viewport.
QList<QSize> PdfPagesView::shownSizes(int available) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double resolution = (screen ? screen->logicalDotsPerInch() : 96.0) / 72.0;
    const QSizeF box(std::max(1, viewport()->width()), std::max(1, viewport()->height()));
    QList<QSize> sizes;
    sizes.reserve(points_.size());
    for (const QSizeF& points : points_) {
        QSizeF shown = points * resolution * (fit_ ? 1.0 : zoom_);
        if (paged_ && !shown.isEmpty()) shown = shown.scaled(box, Qt::KeepAspectRatio);
        else if (fit_ && shown.width() > 0) shown *= available / shown.width();
        sizes << QSize(std::max(1, int(std::lround(shown.width()))), std::max(1, int(std::lround(shown.height()))));
    }
    return sizes;
}

void PdfPagesView::layoutOnce() {
    const int viewportWidth = viewport()->width();
    const int available = std::max(1, viewportWidth - kPdfDocumentMargins.left() - kPdfDocumentMargins.right());
    const QList<QSize> sizes = shownSizes(available);
    layout_.clear();
    layout_.reserve(sizes.size());
    if (paged_) {
        // One page at a time, centred in the viewport; nothing scrolls.
        for (const QSize& size : sizes)
            layout_ << QRect(QPoint((viewportWidth - size.width()) / 2, (viewport()->height() - size.height()) / 2), size);
        verticalScrollBar()->setRange(0, 0);
        horizontalScrollBar()->setRange(0, 0);
        return;
    }
    int widest = 0;
    for (const QSize& size : sizes) widest = std::max(widest, size.width());
    const int columnWidth = std::max(widest, available);
    qint64 y = kPdfDocumentMargins.top();
    for (const QSize& size : sizes) {
        const int x = kPdfDocumentMargins.left() + (columnWidth - size.width()) / 2;
        layout_ << QRect(QPoint(x, int(std::min<qint64>(y, INT_MAX / 2))), size);
        y += size.height() + kPdfPageSpacing;
    }
    const qint64 height = sizes.isEmpty() ? 0 : y - kPdfPageSpacing + kPdfDocumentMargins.bottom();
    const int width = columnWidth + kPdfDocumentMargins.left() + kPdfDocumentMargins.right();
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setPageStep(viewportWidth);
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - viewport()->height(), 0, INT_MAX / 2)));
    horizontalScrollBar()->setRange(0, std::max(0, width - viewportWidth));
}

void PdfPagesView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PdfPagesView::scrollContentsBy(int, int) {
    viewport()->update();
    if (!layingOut_) afterMove();
}

void PdfPagesView::afterMove() {
    if (!jumping_) followMiddlePage();
    emit pagesMoved();
    requestPages();
}

// The page under the middle of the viewport is the one being read.
void PdfPagesView::followMiddlePage() {
    if (paged_) return;
    const int middle = verticalScrollBar()->value() + viewport()->height() / 2;
    const auto page = std::partition_point(layout_.cbegin(), layout_.cend(),
                                           [middle](const QRect& r) { return r.bottom() + kPdfPageSpacing < middle; });
    if (page == layout_.cend()) return;
    const int index = int(page - layout_.cbegin());
    if (index == current_) return;
    current_ = index;
    emit currentPageChanged(index);
}

void PdfPagesView::keyPressEvent(QKeyEvent* event) {
    if (paged_) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_PageUp: return turnBy(-1);
        case Qt::Key_Right:
        case Qt::Key_PageDown: return turnBy(1);
        default: break;
        }
    }
    if (event->key() == Qt::Key_Home && pageCount() > 0) return jumpToPage(0);
    if (event->key() == Qt::Key_End && pageCount() > 0) return jumpToPage(pageCount() - 1);
    QAbstractScrollArea::keyPressEvent(event);
}

// Paged mode: a notch down (or to the right) turns to the next page, up to the one before.
void PdfPagesView::wheelEvent(QWheelEvent* event) {
    if (!paged_) return QAbstractScrollArea::wheelEvent(event);
    const QPoint delta = event->angleDelta();
    wheelTurn_ += std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x();
    while (wheelTurn_ >= kPdfWheelNotch) {
        wheelTurn_ -= kPdfWheelNotch;
        turnBy(-1);
    }
    while (wheelTurn_ <= -kPdfWheelNotch) {
        wheelTurn_ += kPdfWheelNotch;
        turnBy(1);
    }
    event->accept();
}

// Paged mode: the page follows a sideways drag, as a swipe turns a page on a touch screen.
void PdfPagesView::mousePressEvent(QMouseEvent* event) {
    if (!paged_ || event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    dragFrom_ = event->position().toPoint();
    dragging_ = true;
    event->accept();
}

void PdfPagesView::mouseReleaseEvent(QMouseEvent* event) {
    if (!paged_ || !dragging_ || event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    dragging_ = false;
    const QPoint moved = event->position().toPoint() - dragFrom_;
    if (std::abs(moved.x()) >= kPdfSwipeDistance && std::abs(moved.x()) > std::abs(moved.y())) turnBy(moved.x() < 0 ? 1 : -1);
    event->accept();
}

// The page's shown size in device pixels, held within the budget: a page zoomed past it is drawn
// from the largest image allowed, scaled up.
QSize PdfPagesView::pixelSizeFor(int page) const {
    const QSizeF shown = QSizeF(layout_.value(page).size()) * viewport()->devicePixelRatioF();
    const double pixels = shown.width() * shown.height();
    const double limit = double(std::min(budget_.maxPagePixels, pdf_worker::kMaxRenderPixels));
    const double scale = pixels > limit ? std::sqrt(limit / pixels) : 1.0;
    return QSize(std::max(1, int(shown.width() * scale)), std::max(1, int(shown.height() * scale)));
}

// One page drawn at a time: the pages on screen first, then the one after them.
void PdfPagesView::requestPages() {
    if (broken_ || rendering_ >= 0 || pageCount() == 0) return;
    const auto [first, last] = shownRange();
    if (first < 0) return;
    for (auto it = images_.begin(); it != images_.end();) {
        if (it.key() < first - kPdfKeptNeighbours || it.key() > last + kPdfKeptNeighbours) it = images_.erase(it);
        else ++it;
    }
    for (int page = first; page <= std::min(last + 1, pageCount() - 1); ++page) {
        const QSize pixels = pixelSizeFor(page);
        if (undrawable_.contains(page) || images_.value(page).size() == pixels) continue;
        startRender(page, pixels);
        return;
    }
}

void PdfPagesView::startRender(int page, QSize pixels) {
    rendering_ = page;
    QPointer<PdfPagesView> self(this);
    const bool annotations = annotations_;
    worker_->ask(pdf_worker::Request::drawing(page, pixels, annotations),
                 [self, page, annotations](const pdf_worker::Reply& reply) {
                     if (!self) return;
                     self->rendering_ = -1;
                     if (self->broken_) return;
                     // An image drawn before the annotations were switched is not kept.
                     if (reply.ok && annotations == self->annotations_) self->images_.insert(page, reply.image);
                     else if (!reply.ok) self->undrawable_.insert(page);
                     self->viewport()->update();
                     self->requestPages();
                 });
}

// Sketch: the viewport in the palette's dark shade; each page on screen a white sheet with its
// image (scaled while a sharper one is on its way); in dark-page mode everything inverted.
void PdfPagesView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().brush(QPalette::Dark));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!broken_) {
        for (const ShownPage& shown : shownPages()) {
            painter.fillRect(shown.rect, Qt::white);
            const QImage image = images_.value(shown.page);
            if (!image.isNull()) painter.drawImage(QRectF(shown.rect), image);
        }
    }
    if (!dark_) return;
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(viewport()->rect(), Qt::white);
}

}  // namespace host::plugins
