#include "app/widgets/page_scroll.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/helpers/responsive_helper.h"
#include "app/widgets/kit_scroll_bars.h"
#include "app/widgets/page_scroll_keys.h"

namespace {

// The page's scroll area. Its view narrows to the content column's width and stays centred, so
// that the bar stays at the page's edge and the column never stretches across a very wide window.
class PageScrollArea : public QScrollArea {
public:
    explicit PageScrollArea(QWidget* parent) : QScrollArea(parent) {
        // The bar coming or going narrows or widens the view: the column is centred again.
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitColumn(); }, Qt::QueuedConnection);
    }

    void setOwnWidth() {
        ownWidth_ = true;
        fitColumn();
    }
    void setBarRoomKept() {
        barRoomKept_ = true;
        fitColumn();
    }
    int sideRoom() const { return viewportMargins().left(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        fitColumn();
        QScrollArea::resizeEvent(event);
    }

    // The room beside the column is the area's own, outside its view, where Qt would leave the
    // wheel unanswered: it scrolls the page as over the column.
    bool event(QEvent* e) override {
        if (e->type() != QEvent::Wheel) return QScrollArea::event(e);
        wheelEvent(static_cast<QWheelEvent*>(e));
        return e->isAccepted();
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        // The column's margins may change after the area was sized (a page setting its sides).
        if (watched == widget() && e->type() == QEvent::LayoutRequest) fitColumn();
        return QScrollArea::eventFilter(watched, e);
    }

private:
    void fitColumn() {
        int side = 0;
        const int cap = PageScroll::columnMaxWidth(this);
        if (!ownWidth_ && cap < QWIDGETSIZE_MAX) {
            const QMargins m = viewportMargins();
            const int full = viewport()->width() + m.left() + m.right();
            const QMargins pad = widget() && widget()->layout() ? widget()->layout()->contentsMargins() : QMargins();
            side = std::max(0, (full - pad.left() - pad.right() - cap) / 2);
        }
        // While the bar is away its room stays empty, so the column is laid out against the same
        // width whether the page scrolls or not. The bar shows exactly when there is a range.
        const int barRoom = barRoomKept_ && verticalScrollBar()->maximum() <= 0 ? verticalScrollBar()->sizeHint().width() : 0;
        const QMargins wanted(side, 0, side + barRoom, 0);
        if (viewportMargins() != wanted) setViewportMargins(wanted);
    }

    bool ownWidth_ = false;
    bool barRoomKept_ = false;
};

// How long a held place is put back while a rebuilt content comes in (its own deferred layouts).
constexpr int kHoldPlaceMs = 400;
}  // namespace

PageScroll PageScroll::make(QWidget* parent, const QMargins& margins, int spacing) {
    PageScroll page;
    page.body = new QWidget;
    page.column = new QVBoxLayout(page.body);
    page.column->setContentsMargins(margins);
    page.column->setSpacing(spacing);
    page.area = around(parent, page.body);
    return page;
}

QScrollArea* PageScroll::around(QWidget* parent, QWidget* body) {
    auto* area = new PageScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A page longer than its window shows its bar, so the student sees there is more below.
    KitScrollBars::showWhenNeeded(area);
    area->viewport()->setAutoFillBackground(false);
    // Page Down, Page Up, Home and End scroll it wherever the focus is on the page.
    PageScrollKeys::serve(area);
    area->setWidget(body);
    body->installEventFilter(area);
    body->setAutoFillBackground(false);
    return area;
}

int PageScroll::columnMaxWidth(const QObject* context) {
    // Only a desktop-wide window: a narrower one has no room to spare beside its pages.
    const double cap = ResponsiveHelper::contentMaxWidth(context);
    return ResponsiveHelper::isDesktop(context) && std::isfinite(cap) ? int(cap) : QWIDGETSIZE_MAX;
}

int PageScroll::columnSide(const QWidget* bar, int least) {
    const int cap = columnMaxWidth(bar);
    return cap < QWIDGETSIZE_MAX ? std::max(least, (bar->width() - cap) / 2) : least;
}

void PageScroll::keepOwnWidth(QScrollArea* area) {
    if (auto* page = dynamic_cast<PageScrollArea*>(area)) page->setOwnWidth();
}

void PageScroll::keepBarRoom(QScrollArea* area) {
    if (auto* page = dynamic_cast<PageScrollArea*>(area)) page->setBarRoomKept();
}

int PageScroll::sideRoom(const QScrollArea* area) {
    const auto* page = dynamic_cast<const PageScrollArea*>(area);
    return page ? page->sideRoom() : 0;
}

void PageScroll::holdPlace(QScrollArea* area) {
    if (!area) return;
    QScrollBar* bar = area->verticalScrollBar();
    const int place = bar->value();
    if (place <= bar->minimum()) return;
    // Held by a helper that goes once the rebuilt content has settled.
    auto* hold = new QObject(area);
    QObject::connect(bar, &QScrollBar::rangeChanged, hold, [bar, place](int, int most) { bar->setValue(std::min(place, most)); });
    QTimer::singleShot(kHoldPlaceMs, hold, &QObject::deleteLater);
}
