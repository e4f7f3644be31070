#include "app/modules/tutor/view/duzeri_floating_button.h"

#include <QFontMetrics>

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVariantAnimation>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/modules/tutor/view/duzeri_ask_sheet.h"
#include "app/modules/tutor/view/duzeri_fab_flight.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/shadow_underlay.h"
#include "app/widgets/tour_host.h"

namespace {
constexpr int kDuzeriFabMargin = 8;
const QString kDuzeriFabX = QStringLiteral("duzeri_fab_dx");
const QString kDuzeriFabY = QStringLiteral("duzeri_fab_dy");
}  // namespace

DuzeriFloatingButton::DuzeriFloatingButton(bool alwaysExpanded, QWidget* parent) : Tappable(parent), alwaysExpanded_(alwaysExpanded) {
    setObjectName(QStringLiteral("DuzeriFloatingButton"));
    setAccessibleName(QStringLiteral("Ask Duzeri"));
    setToolTip(QStringLiteral("Ask Duzeri"));
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(240);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);  // linear: the run's own progress; the width eases, the label does not
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setExpansion(v.toDouble()); });
    collapse_ = new QTimer(this);
    collapse_->setSingleShot(true);
    collapse_->setInterval(1600);
    connect(collapse_, &QTimer::timeout, this, [this] {
        if (focusRingShown(this)) return;  // the keys are on it: it stays wide until they leave
        animation_->setDirection(QAbstractAnimation::Backward);
        animation_->start();
    });
    setExpansion(alwaysExpanded ? 1.0 : 0.0);
}

int DuzeriFloatingButton::widthAt(double progress, int expanded) {
    return kSide + int((expanded - kSide) * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(std::clamp(progress, 0.0, 1.0)));
}

int DuzeriFloatingButton::expandedWidth() const {
    // The label starts just past the sparkle's square and keeps a third of it clear at the end.
    const QFontMetrics metrics(AppTokens::base(this, 700, 13).font);
    return std::max(kExpandedWidth, kSide - 4 + metrics.horizontalAdvance(QStringLiteral("Ask Duzeri")) + kSide / 3);
}

double DuzeriFloatingButton::labelOpacityAt(double progress) { return std::clamp((progress - 0.55) / 0.45, 0.0, 1.0); }

void DuzeriFloatingButton::setExpansion(double value) {
    expansion_ = value;
    setFixedSize(widthAt(value, expandedWidth()), kSide);
    update();
}

bool DuzeriFloatingButton::event(QEvent* event) {
    // The label's width is the text size's where the button stands: built before it has a place
    // (the always-wide one a screen asks for by name), it measured at no text size, and kept a
    // pill too short for the label once it stood in a window at a larger one. Measured again when
    // it is placed, shown or polished and at each change of the text size.
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::StyleChange:
    case QEvent::FontChange:
        if (width() != widthAt(expansion_, expandedWidth())) setExpansion(expansion_);
        break;
    default:
        break;
    }
    return Tappable::event(event);
}

void DuzeriFloatingButton::focusInEvent(QFocusEvent* event) {
    Tappable::focusInEvent(event);
    if (alwaysExpanded_ || !focusRingShown(this)) return;
    collapse_->stop();
    widenedByKeys_ = true;
    widen();
}

void DuzeriFloatingButton::focusOutEvent(QFocusEvent* event) {
    Tappable::focusOutEvent(event);
    widenedByKeys_ = false;
    // Left by the keys, it folds at once, without a run: the student has moved on, and the wide
    // pill (or one still folding) would lie over the control they moved to, the last card of a
    // row at the page's right edge among them.
    if (alwaysExpanded_ || expansion_ <= 0 || collapse_->isActive()) return;
    animation_->stop();
    setExpansion(0.0);
}

void DuzeriFloatingButton::setDragged(bool dragged) {
    if (dragged_ == dragged) return;
    dragged_ = dragged;
    update();
}

void DuzeriFloatingButton::setInFlight(bool inFlight) {
    if (inFlight_ == inFlight) return;
    inFlight_ = inFlight;
    update();
    if (shadow_) shadow_->update();
}

// A soft glow of the accent under the pill, a little below it, so it floats over the page.
QList<BoxShadow> DuzeriFloatingButton::shadows(const QObject* context) {
    if (AppTokens::shadow1(context).isEmpty()) return {};  // the device or skin has shadows off
    return {BoxShadow{kit_color::at(AppTokens::accent(context), 0.35), QPointF(0, 6), 14, 0}};
}

void DuzeriFloatingButton::paintShadow(QPainter& painter, const QRectF& box, const QObject* context) {
    DecorationPainter::paintShadows(painter, box, box.height() / 2, shadows(context));
}

void DuzeriFloatingButton::showEvent(QShowEvent* event) {
    Tappable::showEvent(event);
    castShadow();
    DuzeriFabFlight::watch(Navigator::of(this));
}

// The shadow reaches past the pill, so it is drawn by a widget beside it, under it: beside the
// holder that carries the button over a screen (as large as the button), else beside the button.
void DuzeriFloatingButton::castShadow() {
    if (shadow_) return;
    QWidget* box = qobject_cast<DuzeriAware*>(parentWidget()) ? parentWidget() : this;
    if (!box->parentWidget()) return;
    const QPointer<DuzeriFloatingButton> self(this);
    shadow_ = new ShadowUnderlay(box, kSide / 2.0, [self](const QObject* c) {
        return !self || self->inFlight_ ? QList<BoxShadow>() : shadows(c);
    });
}

void DuzeriFloatingButton::widen() {
    if (animation_->direction() == QAbstractAnimation::Forward && animation_->state() == QAbstractAnimation::Running) return;
    if (expansion_ >= 1.0) return;
    animation_->setDirection(QAbstractAnimation::Forward);
    animation_->start();
}

void DuzeriFloatingButton::tap() {
    // A press by the keys on a button they widened asks, whether or not its run is over.
    if (!alwaysExpanded_ && expansion_ <= 0.5 && !(widenedByKeys_ && focusRingShown(this))) {
        widen();
        collapse_->start();
        return;
    }
    collapse_->stop();
    emit askRequested();
    startTask(QStringLiteral("tutor ask sheet"), DuzeriAskSheet::show(this));
}

// A pill in the accent gradient: the sparkle in the left square, "Ask Duzeri" fading in as it widens.
void DuzeriFloatingButton::paintEvent(QPaintEvent*) {
    if (inFlight_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Faded a little while it is carried, so what lies under it shows.
    const double base = dragged_ ? kDraggedOpacity : 1.0;
    p.setOpacity(base);
    QLinearGradient fill(0, 0, width(), height());
    fill.setColorAt(0, AppTokens::accent(this));
    fill.setColorAt(1, QColor(0xFF2563EB));
    QPainterPath pill;
    pill.addRoundedRect(QRectF(rect()), kSide / 2.0, kSide / 2.0);
    p.fillPath(pill, fill);
    KitIcon::paint(p, QRectF(15, 15, 22, 22), QStringLiteral("auto_awesome"), Qt::white, 22);
    // The small second sparkle at the glyph square's top right.
    KitIcon::paint(p, QRectF(kSide - 12 - 9, 12, 9, 9), QStringLiteral("auto_awesome"), Qt::white, 9);
    const double labelOpacity = labelOpacityAt(expansion_);
    if (labelOpacity > 0.01) {
        p.setOpacity(base * labelOpacity);
        p.setPen(Qt::white);
        p.setFont(AppTokens::base(this, 700, 13).font);
        p.drawText(QRectF(kSide - 4, 0, width() - kSide, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Ask Duzeri"));
    }
    if (hasFocus()) paintFocusRing(p, QRectF(rect()), kSide / 2.0);
}

QRect DuzeriAware::allowedRange(const QSize& s, int topInset, int bottomInset) {
    const int side = DuzeriFloatingButton::kSide;
    const int left = kDuzeriFabMargin, right = std::max(left, s.width() - side - kDuzeriFabMargin);
    const int top = topInset + 12, bottom = std::max(top, s.height() - side - bottomInset - 16);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QPoint DuzeriAware::clamp(QPoint wanted, const QSize& screen, int topInset, int bottomInset) {
    const QRect r = allowedRange(screen, topInset, bottomInset);
    return {std::clamp(wanted.x(), r.left(), r.right()), std::clamp(wanted.y(), r.top(), r.bottom())};
}

// A page sliding in is laid out while it still stands off the window's edge: measured there, the
// pill would take the left end of a page that then slides under it, and keep it (the page's
// column then follows it). The navigator's page offset is that slide's, never the page's place.
int DuzeriAware::restingLeftInWindow(const QWidget* screen) {
    int left = 0;
    for (const QWidget* w = screen; w && !w->isWindow(); w = w->parentWidget())
        if (!qobject_cast<const Navigator*>(w->parentWidget())) left += w->x();
    return left;
}

DuzeriAware* DuzeriAware::attach(QWidget* screen, int initialBottom, int initialRight) {
    auto* aware = new DuzeriAware(initialBottom, initialRight, screen);
    aware->show();
    aware->raise();
    return aware;
}

DuzeriAware::DuzeriAware(int initialBottom, int initialRight, QWidget* parent)
    : QWidget(parent), initialBottom_(initialBottom), initialRight_(initialRight) {
    setObjectName(QStringLiteral("DuzeriAware"));
    button_ = new DuzeriFloatingButton(false, this);
    button_->move(0, 0);
    // The button, not this holder, takes the clicks; the holder takes the drags around it.
    const std::optional<double> x = Preferences::instance().getDouble(kDuzeriFabX);
    const std::optional<double> y = Preferences::instance().getDouble(kDuzeriFabY);
    if (x && y) saved_ = QPoint(int(*x), int(*y));
    button_->installEventFilter(this);
    watchParent();
}

void DuzeriAware::watchParent() {
    if (watched_) watched_->removeEventFilter(this);
    watched_ = parentWidget();
    if (watched_) watched_->installEventFilter(this);
    // Its column is the round button's: the label it opens for a moment may cover the page.
    FloatingClearance::track(this, FloatingClearance::Room::column, DuzeriFloatingButton::kSide);
    place();
}

bool DuzeriAware::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange) watchParent();
    return QWidget::event(e);
}

QPoint DuzeriAware::defaultCorner() const {
    const QSize s = parentWidget() ? parentWidget()->size() : QSize();
    return {s.width() - initialRight_ - DuzeriFloatingButton::kSide, s.height() - initialBottom_ - DuzeriFloatingButton::kSide};
}

void DuzeriAware::place() {
    if (!parentWidget()) return;
    const QSize s = parentWidget()->size();
    const QPoint corner = saved_ ? clamp(*saved_, s) : defaultCorner();
    // The holder is as large as the button. At its default place it keeps its distance from the
    // right edge, so the label opens to the left; a dragged one keeps its left edge unless the
    // label would leave the screen.
    const QSize b = button_->size();
    // The screen may reach past the window (a page wider than it is shown): the pill keeps to
    // the part the window shows once the page stands in its place.
    const int shownWidth = std::min(s.width(), window()->width() - restingLeftInWindow(parentWidget()));
    const int x = saved_ ? std::min(corner.x(), shownWidth - b.width() - kDuzeriFabMargin)
                         : std::min(s.width() - initialRight_, shownWidth - kDuzeriFabMargin) - b.width();
    QRect at(QPoint(std::max(kDuzeriFabMargin, x), corner.y()), b);
    if (!saved_) at = asideOf(at);
    setGeometry(at);
    // Above the page's content, but never above a tour's dim over the same page: the tour
    // points at the page's controls, the button among them at most.
    raise();
    for (TourHost* tour : parentWidget()->findChildren<TourHost*>(QString(), Qt::FindDirectChildrenOnly))
        if (tour->isVisible()) stackUnder(tour);
    FloatingClearance::refresh(parentWidget());
}

// At its default place the button stands above any other control floating there (the screen's
// own action button), never on it; a place the student dragged it to is theirs.
QRect DuzeriAware::asideOf(QRect at) const {
    at = FloatingClearance::liftedAbove(at, parentWidget(), this, true);
    at.moveTop(std::max(at.top(), 12));
    return at;
}

bool DuzeriAware::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::ChildAdded)) {
        place();
        // The screen lays its own floating controls out in its resize handler, after this
        // filter: the place beside them is taken again once they stand where they go.
        if (e->type() == QEvent::Resize) QMetaObject::invokeMethod(this, &DuzeriAware::place, Qt::QueuedConnection);
    }
    if (watched == button_) {
        switch (e->type()) {
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(e)->reason() == Qt::TabFocusReason) standLastInTabOrder();
            break;
        case QEvent::Resize:
            place();
            break;
        case QEvent::MouseButtonPress:
            mousePressEvent(static_cast<QMouseEvent*>(e));
            break;
        case QEvent::MouseMove:
            mouseMoveEvent(static_cast<QMouseEvent*>(e));
            if (dragging_) return true;
            break;
        case QEvent::MouseButtonRelease:
            if (dragging_) {
                mouseReleaseEvent(static_cast<QMouseEvent*>(e));
                return true;  // a drag is no tap
            }
            break;
        case QEvent::MouseButtonDblClick:
            mouseDoubleClickEvent(static_cast<QMouseEvent*>(e));
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// The button floats over its screen and is created with it, before the cards the screen builds
// once its data comes: Qt puts those after it in the Tab chain, so Tab would leave the field
// for the button and skip every card. Reached by Tab while controls of the screen still come
// after it, it moves behind the last of them and hands the focus to the first.
void DuzeriAware::standLastInTabOrder() {
    QWidget* screen = parentWidget();
    // The focus handed on may come straight back (a list that passes it to its next stop, a
    // tour closing): the button then keeps it.
    if (!screen || reordering_) return;
    QList<QWidget*> after;
    for (QWidget* w = button_->nextInFocusChain(); w && w != button_ && w != window(); w = w->nextInFocusChain()) {
        // A plain scroll area is no stop: the keys pass over it to its controls, and handed the
        // focus it would pass it on past the button, which Tab then never reached.
        const bool stop = (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
                          !qobject_cast<QScrollArea*>(w);
        if (stop && screen->isAncestorOf(w) && !isAncestorOf(w)) after << w;
    }
    if (after.isEmpty()) return;
    reordering_ = true;
    QWidget::setTabOrder(after.last(), button_);
    after.first()->setFocus(Qt::TabFocusReason);
    reordering_ = false;
}

void DuzeriAware::mousePressEvent(QMouseEvent* e) {
    pressAt_ = e->globalPosition().toPoint();
    startCorner_ = pos();
}

void DuzeriAware::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton) || !parentWidget()) return;
    const QPoint delta = e->globalPosition().toPoint() - pressAt_;
    if (!dragging_ && delta.manhattanLength() < 6) return;
    dragging_ = true;
    button_->setDragged(true);
    saved_ = clamp(startCorner_ + delta, parentWidget()->size());
    place();
}

void DuzeriAware::mouseReleaseEvent(QMouseEvent*) {
    if (!dragging_) return;
    dragging_ = false;
    button_->setDragged(false);
    if (saved_) {
        Preferences::instance().setDouble(kDuzeriFabX, saved_->x());
        Preferences::instance().setDouble(kDuzeriFabY, saved_->y());
    }
}

void DuzeriAware::mouseDoubleClickEvent(QMouseEvent*) {
    Preferences::instance().remove(kDuzeriFabX);
    Preferences::instance().remove(kDuzeriFabY);
    saved_.reset();
    place();
    startTask(QStringLiteral("tutor ask reset"),
              BottomToast::showSnackBar(this, QStringLiteral("Ask Duzeri reset to default position"), AppTokens::ink2(this), 1000));
}
