#include "app/modules/tutor/view/duzeri_fab_flight.h"

#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "app/shell/navigator.h"

namespace {

// The picture in flight: the old button fading into the new one as it moves and resizes from
// the old place to the new, with the button's own shadow under it.
class DuzeriFabFlyer : public QWidget {
public:
    DuzeriFabFlyer(QPixmap from, QPixmap to, QWidget* window) : QWidget(window), from_(std::move(from)), to_(std::move(to)) {
        setObjectName(QStringLiteral("duzeriFabFlyer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    // The pill's box at progress `t` between `a` and `b`; the flyer's own rect holds the shadow too.
    void moveTo(const QRect& a, const QRect& b, double t) {
        t_ = t;
        const auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
        pill_ = QRect(QPoint(mix(a.left(), b.left()), mix(a.top(), b.top())), QSize(mix(a.width(), b.width()), mix(a.height(), b.height())));
        const int reach = DuzeriFloatingButton::kShadowReach;
        setGeometry(pill_.adjusted(-reach, -reach, reach, reach));
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box(QPointF(DuzeriFloatingButton::kShadowReach, DuzeriFloatingButton::kShadowReach), QSizeF(pill_.size()));
        DuzeriFloatingButton::paintShadow(p, box, this);
        p.setOpacity(1.0 - t_);
        p.drawPixmap(box, from_, QRectF(from_.rect()));
        p.setOpacity(t_);
        p.drawPixmap(box, to_, QRectF(to_.rect()));
    }

private:
    QPixmap from_, to_;
    QRect pill_;
    double t_ = 0;
};

}  // namespace

DuzeriFabFlight* DuzeriFabFlight::watch(Navigator* navigator) {
    if (!navigator) return nullptr;
    if (auto* existing = navigator->findChild<DuzeriFabFlight*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new DuzeriFabFlight(navigator);
}

DuzeriFabFlight::DuzeriFabFlight(Navigator* navigator) : QObject(navigator), navigator_(navigator) {
    last_ = shownButton(navigator->topPage());
    connect(navigator, &Navigator::topChanged, this, &DuzeriFabFlight::topChanged);
}

DuzeriFloatingButton* DuzeriFabFlight::shownButton(const QWidget* page) {
    if (!page) return nullptr;
    for (DuzeriFloatingButton* b : page->findChildren<DuzeriFloatingButton*>())
        if (b->isVisibleTo(page)) return b;
    return nullptr;
}

// The page slides (or rises) in and out of its place: measured against the page rather than
// the window, the button's place is the one it takes once the page has settled.
QRect DuzeriFabFlight::restingRect(const DuzeriFloatingButton* button, const Navigator* navigator) {
    const QWidget* page = button;
    while (page && page->parentWidget() != navigator) page = page->parentWidget();
    if (!page) return {};
    const QPoint inPage = button->mapTo(page, QPoint());
    return QRect(navigator->mapTo(navigator->window(), inPage), button->size());
}

void DuzeriFabFlight::topChanged() {
    land();
    DuzeriFloatingButton* from = last_;
    DuzeriFloatingButton* to = shownButton(navigator_->topPage());
    last_ = to;
    if (!from || !to || from == to || !Navigator::animationsEnabled() || !navigator_->isVisible()) return;
    fly(from, to);
}

void DuzeriFabFlight::fly(DuzeriFloatingButton* from, DuzeriFloatingButton* to) {
    const QRect start = restingRect(from, navigator_);
    if (start.isEmpty()) return;
    from_ = from;
    to_ = to;
    auto* flyer = new DuzeriFabFlyer(from->grab(), to->grab(), navigator_->window());
    flyer_ = flyer;
    from->setInFlight(true);
    to->setInFlight(true);
    run_ = new QVariantAnimation(this);
    run_->setDuration(kFlightMs);
    run_->setEasingCurve(QEasingCurve::OutCubic);
    run_->setStartValue(0.0);
    run_->setEndValue(1.0);
    // The landing place is read at every frame: the page coming in may still be laying out.
    connect(run_, &QVariantAnimation::valueChanged, flyer, [this, flyer, start](const QVariant& v) {
        if (!to_) return land();
        flyer->moveTo(start, restingRect(to_, navigator_), v.toDouble());
    });
    connect(run_, &QVariantAnimation::finished, this, &DuzeriFabFlight::land);
    flyer->moveTo(start, restingRect(to, navigator_), 0);
    flyer->show();
    run_->start();
}

// Ends a flight at once (a new page change, or the run over): the real buttons draw again.
void DuzeriFabFlight::land() {
    if (run_) {
        run_->disconnect(this);
        run_->stop();
        run_->deleteLater();
        run_ = nullptr;
    }
    if (flyer_) flyer_->deleteLater();
    flyer_ = nullptr;
    if (from_) from_->setInFlight(false);
    if (to_) to_->setInFlight(false);
    from_ = nullptr;
    to_ = nullptr;
}
