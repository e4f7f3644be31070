#pragma once
#include <QAbstractScrollArea>
#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QSizeF>

#include "host/plugins/pdf_view/pdf_budget.h"
#include "host/plugins/pdf_view/pdf_worker_protocol.h"

namespace host::plugins {

class PdfWorker;

// The pages of one PDF in a vertical scroll, drawn by a reader process of their own
// (PdfWorker): this view knows only the pages' sizes and the images the reader sends back, so
// a document that stalls or swells the PDF library costs the program neither its window nor its
// memory. The view lays the pages out, asks for the pages on screen (and the one after) at the
// size they are shown, and reports the page under the middle of the viewport.
//
// Layout: the pages stacked from a top margin with a small gap, each scaled by the zoom (fit to
// width: every page as wide as the viewport inside the margins), centred across the width.
// Dark page: once the pages are painted, the viewport is painted over in "difference" mode with
// white, so black text on white paper becomes light text on a dark page.
// Paged: one page at a time, fitted whole into the viewport with no margin, turned sideways
// (Left/Right, PageUp/PageDown, the wheel, a sideways drag); no scroll bars.
class PdfPagesView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // One page on screen: its number (0-based), where it is drawn (viewport pixels) and its
    // size in PDF points.
    struct ShownPage {
        int page = 0;
        QRect rect;
        QSizeF points;
    };

    explicit PdfPagesView(PdfBudget budget, QWidget* parent = nullptr);
    ~PdfPagesView() override;

    // Opens the document; `loaded` or `failed` follows. `firstPage` (0-based) is shown first.
    void open(const QString& path, const QString& password, int firstPage);

    // 0 until loaded.
    int pageCount() const { return int(points_.size()); }
    int currentPage() const { return current_; }
    QSizeF pagePointSize(int page) const { return points_.value(page); }
    // Shows `page` (0-based, in range) at the top.
    void jumpToPage(int page);
    // 1 = 100 %; turns off fit-to-width.
    void setZoom(double zoom);
    void setFitWidth(bool fit);
    void setDarkPage(bool dark);
    bool darkPage() const { return dark_; }
    void setPaged(bool paged);
    bool paged() const { return paged_; }
    // Draws the annotations saved in the file with the pages.
    void setEmbeddedAnnotations(bool on);
    QList<ShownPage> shownPages() const;
    // The text of a page (0-based); a failed reply when the reader cannot say.
    QCoro::Task<pdf_worker::Reply> pageText(int page);
    // True once the page's image at its shown size has arrived.
    bool isPageDrawn(int page) const;
    PdfWorker* worker() const { return worker_; }

signals:
    void loaded(int pageCount);
    // The document cannot be shown (it could not be opened, or overran its budget); once.
    void failed(const QString& reason);
    void currentPageChanged(int page);
    // Scrolled, zoomed or resized: the pages moved on screen.
    void pagesMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Paged mode: one page on, clamped to the document.
    void turnBy(int pages);
    QList<QSize> shownSizes(int available) const;
    void onOpened(const pdf_worker::Reply& reply, int firstPage);
    void breakWith(const QString& reason);
    void relayout();
    void layoutOnce();
    void afterMove();
    void followMiddlePage();
    // First and last page (inclusive) that meet the viewport; {-1, -1} when none.
    std::pair<int, int> shownRange() const;
    QSize pixelSizeFor(int page) const;
    void requestPages();
    void startRender(int page, QSize pixels);
    QPoint scrollOffset() const;

    PdfBudget budget_;
    PdfWorker* worker_ = nullptr;
    QList<QSizeF> points_;
    QList<QRect> layout_;  // in content coordinates
    bool broken_ = false;
    bool fit_ = true;
    double zoom_ = 1.0;
    bool dark_ = false;
    bool annotations_ = false;
    bool paged_ = false;
    int wheelTurn_ = 0;     // wheel steps gathered towards a page turn
    QPoint dragFrom_;
    bool dragging_ = false;
    int current_ = 0;
    bool jumping_ = false;
    bool layingOut_ = false;
    bool layoutAgain_ = false;
    QHash<int, QImage> images_;
    QSet<int> undrawable_;
    int rendering_ = -1;
};

}  // namespace host::plugins
