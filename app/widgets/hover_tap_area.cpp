/*
 * A clickable area that paints its hover wash beneath its children and its focus ring above them,
 * using two widgets: the area itself and a mouse-transparent cover. The area's event handler keeps
 * the cover on top, at full size and repainted when focus changes.
 */
#include "app/widgets/hover_tap_area.h"

#include <QChildEvent>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

// Covers the whole area above its children, lets every click through, and draws the area's ring.
class HoverTapArea::RingCover : public QWidget {
public:
    explicit RingCover(HoverTapArea* area) : QWidget(area), area_(area) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by one pixel per side, as the wash is: a 100 by 40 area gives a 98 by 38 box at
        // (1, 1), which leaves room for the ring's stroke.
        area_->paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), area_->radius_);
    }

private:
    HoverTapArea* area_;
};

HoverTapArea::HoverTapArea(std::function<void()> onTap, double radius, double hoverOpacity, QWidget* parent)
    : Tappable(parent), onTap_(std::move(onTap)), radius_(radius), hoverOpacity_(hoverOpacity) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    cover_ = new RingCover(this);
}

bool HoverTapArea::event(QEvent* event) {
    // Creating the cover already sends a ChildAdded event here, before cover_ has been assigned.
    if (!cover_) return Tappable::event(event);
    switch (event->type()) {
    case QEvent::ChildAdded:
        // A child added later would stack above the cover.
        if (static_cast<QChildEvent*>(event)->child() != cover_) cover_->raise();
        break;
    case QEvent::Resize: cover_->setGeometry(rect()); break;
    case QEvent::FocusIn:
    // The ring is painted by the cover, so the cover itself must be repainted when focus comes or
    // goes.
    case QEvent::FocusOut: cover_->update(); break;
    default: break;
    }
    return Tappable::event(event);
}

void HoverTapArea::tap() {
    if (onTap_) onTap_();
}

void HoverTapArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(this), hoverOpacity_));
        p.drawRoundedRect(box, radius_, radius_);
    }
}
