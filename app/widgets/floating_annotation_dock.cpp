/*
 * Draws and runs a movable tool dock over a host screen: a round button, a four-way fan of quick
 * picks and the host's own tool strip. The host pushes its state in through setInputs, the child
 * widgets report gestures back to the dock, and every change of state or place ends in relayout,
 * which decides what shows, where it stands and which pixels the dock claims. The dock does not
 * change the tool or the expanded flag itself; it calls the host's callbacks, and the next
 * setInputs brings the result. Places are top-left points in dock coordinates, kept as wished for
 * and fitted to the current size when read. Only the button's place is written to the preferences,
 * once its drag ends.
 */
#include "app/widgets/floating_annotation_dock.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/wording.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/tappable.h"

namespace {

constexpr int kFloatingDockLongPressMs = 500;
// In pixels from the press point, compared strictly: a pointer that strays exactly 6 px still
// counts as a tap or a hold, and anything further is a drag.
constexpr double kFloatingDockDragSlop = 6;

// Takes bounds in the wrong order, which std::clamp does not allow: v 50 with lo 8 and hi -10
// gives min -10, then max 8.
double floatingDockClamp(double v, double lo, double hi) {
    // In a view smaller than the margins the lower bound wins: the control stays reachable at
    // the top left rather than sliding off it.
    return std::max(lo, std::min(v, hi));
}

}  // namespace

// The round button: a circle in the tool colour with a white ring and a glow that breathes
// while there is ink, the active tool's icon in white, and the stroke count as a badge over
// the top-right corner. A tap opens the strip, a drag moves it, holding it opens the fan.
//
//      ( badge )
//   .-----.
//  (  icon )   56 × 56, ring 2.5 inside the edge
//   '-----'
class FloatingDockFab : public Tappable {
public:
    explicit FloatingDockFab(FloatingAnnotationDock* dock) : Tappable(dock), dock_(dock) {
        // Room for the glow and the badge around the 56 px circle.
        setFixedSize(FloatingAnnotationDock::kFabSize + 2 * kPad, FloatingAnnotationDock::kFabSize + 2 * kPad);
        setAccessibleName(QStringLiteral("Annotation tools"));
        setToolTip(QStringLiteral("Annotation tools (hold for quick picks)"));
        longPress_.setSingleShot(true);
        longPress_.setInterval(kFloatingDockLongPressMs);
        // Clearing the pressed state takes the highlight off the button while the fan stands open.
        // The mouse button is still held at this point, so the coming release is handled by the
        // fan branch of mouseReleaseEvent.
        QObject::connect(&longPress_, &QTimer::timeout, this, [this] {
            if (dragging_) return;
            setDown(false);
            dock_->openFan();
        });
        pulse_ = new QVariantAnimation(this);
        // Start and end are the same value, so the endless loop has no jump where one breath meets
        // the next.
        pulse_->setStartValue(0.0);
        pulse_->setKeyValueAt(0.5, 1.0);
        pulse_->setEndValue(0.0);
        pulse_->setDuration(3600);
        pulse_->setLoopCount(-1);
        QObject::connect(pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    // Space on each side between the widget's edge and the circle. Dock positions name the
    // circle's corner, so relayout subtracts this before moving the widget, and applyMask takes it
    // into account too.
    static constexpr int kPad = 14;

    void setLook(quint32 argb, QString icon, int count) {
        color_ = QColor::fromRgba(argb);
        icon_ = std::move(icon);
        count_ = count;
        setAccessibleDescription(count > 0 ? Wording::count(count, QStringLiteral("stroke"), QStringLiteral("strokes")) : QString());
        syncPulse();
        update();
    }
    bool dragging() const { return dragging_; }
    // With the pulse off the glow rests halfway: 0.5 gives paintEvent a blur of 17 and an opacity
    // of 0.275.
    double glow() const { return pulsing() ? pulse_->currentValue().toDouble() : 0.5; }

protected:
    void tap() override {
        if (dock_->inputs().onOpen) dock_->inputs().onOpen();
    }
    void showEvent(QShowEvent* e) override {
        Tappable::showEvent(e);
        syncPulse();
    }
    // Stops the endless animation while nothing can be seen; showEvent starts it again through
    // syncPulse if there is still ink.
    void hideEvent(QHideEvent* e) override {
        Tappable::hideEvent(e);
        pulse_->stop();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            // Global coordinates are needed because the button moves under the pointer during a
            // drag: measured in its own coordinates, each move would cancel part of the next one.
            pressAt_ = e->globalPosition();
            lastAt_ = pressAt_;
            dragging_ = false;
            longPress_.start();
        }
        Tappable::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // Once the fan is open the held pointer is choosing a pick, so its moves must not drag the
        // button away from under the fan.
        if (!(e->buttons() & Qt::LeftButton) || dock_->fanOpen()) return;
        if (!dragging_ && QLineF(pressAt_, e->globalPosition()).length() > kFloatingDockDragSlop) {
            dragging_ = true;
            longPress_.stop();
            setDown(false);
            dock_->beginFabDrag();
            syncPulse();
        }
        if (!dragging_) return;
        // lastAt_ is still the press point on the first step, so that step includes the slop
        // distance and the button catches up with the pointer.
        dock_->moveFabBy(e->globalPosition() - lastAt_);
        lastAt_ = e->globalPosition();
    }
    // The order of the cases matters: an open fan is settled first, then a drag, and only what is
    // left goes to Tappable as an ordinary release. The first two return without calling it, so
    // neither a pick nor a drag ends as a tap that opens the strip.
    void mouseReleaseEvent(QMouseEvent* e) override {
        longPress_.stop();
        if (e->button() != Qt::LeftButton) return Tappable::mouseReleaseEvent(e);
        if (dock_->fanOpen()) {
            // Released over a quick pick: that pick; anywhere else: nothing.
            const int index = dock_->fanIndexAt(dock_->mapFromGlobal(e->globalPosition().toPoint()));
            setDown(false);
            // The index was looked up before this because fanIndexAt answers -1 as soon as the fan
            // is closed.
            if (index >= 0) dock_->pickFan(index);
            else dock_->closeFan();
            e->accept();
            return;
        }
        if (dragging_) {
            // Must be cleared before syncPulse, which keeps the glow still for as long as a drag
            // is on.
            dragging_ = false;
            setDown(false);
            dock_->endFabDrag();
            syncPulse();
            e->accept();
            return;
        }
        Tappable::mouseReleaseEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = FloatingAnnotationDock::kFabSize;
        const QPointF centre(width() / 2.0, height() / 2.0);
        if (dragging_) {
            p.translate(centre);
            p.scale(1.08, 1.08);
            p.translate(-centre);
        }
        const QRectF circle(centre.x() - s / 2, centre.y() - s / 2, s, s);
        // The glow: rings of the button colour fading outwards, 4 px lower.
        const double v = glow();
        const double blur = 14 + 6 * v;
        const double opacity = 0.2 + 0.15 * v;
        // Six translucent discs, largest first, each with a sixth of the opacity; they overlap
        // more towards the circle, which makes the fade. At rest (blur 17) the outermost grows by
        // 9.5 px and the innermost by about 2.4 px.
        for (int i = 6; i >= 1; --i) {
            const double grow = blur * i / 6.0 / 2 + 1;
            p.setPen(Qt::NoPen);
            p.setBrush(kit_color::at(color_, opacity / 6.0));
            p.drawEllipse(circle.translated(0, 4).adjusted(-grow, -grow, grow, grow));
        }
        p.setBrush(color_);
        p.drawEllipse(circle);
        p.setPen(QPen(Qt::white, 2.5));
        p.setBrush(Qt::NoBrush);
        // The pen is centred on its path, so insetting by half its 2.5 px width keeps the ring
        // inside the circle's edge.
        p.drawEllipse(circle.adjusted(1.25, 1.25, -1.25, -1.25));
        if (isDown()) p.fillPath([&] { QPainterPath r; r.addEllipse(circle); return r; }(), QColor(255, 255, 255, 40));
        KitIcon::paint(p, circle, icon_, Qt::white, 22);
        const QString badge = FloatingAnnotationDock::badgeText(count_);
        if (!badge.isEmpty()) {
            QFont f = AppTokens::base(this, 700, 10).font;
            const QFontMetricsF fm(f);
            // Text 8 px wide keeps the 20 px minimum, a full round; text 17 px wide makes a 27 px
            // pill. The right end is fixed, so a wider count grows to the left over the circle.
            const double w = std::max(20.0, fm.horizontalAdvance(badge) + 10);
            const QRectF pill(circle.right() + 2 - w, circle.top() - 2, w, 20);
            p.setPen(QPen(color_, 1.5));
            p.setBrush(Qt::white);
            p.drawRoundedRect(pill, 10, 10);
            p.setFont(f);
            p.setPen(color_);
            p.drawText(pill, Qt::AlignCenter, badge);
        }
        paintFocusRing(p, circle, s / 2);
    }

private:
    bool pulsing() const { return count_ >= 1 && !dragging_; }
    // Brings the animation in line with count_, dragging_ and visibility, so it has to be called
    // after any of them changes. Calling it again while running does not restart the breath, so
    // frequent input updates leave the glow smooth.
    void syncPulse() {
        if (pulsing() && isVisible()) {
            if (pulse_->state() != QAbstractAnimation::Running) pulse_->start();
        } else {
            pulse_->stop();
        }
    }

    FloatingAnnotationDock* dock_;
    QColor color_ = QColor::fromRgba(ink::kDefaultInkColor);
    QString icon_ = QStringLiteral("brush");
    int count_ = 0;
    QTimer longPress_;
    QVariantAnimation* pulse_ = nullptr;
    QPointF pressAt_, lastAt_;
    bool dragging_ = false;
};

// One quick pick of the fan: a 44 px circle, accent with a white icon when it is the tool in
// use, else surface with an ink icon.
class FloatingDockFanButton : public Tappable {
public:
    FloatingDockFanButton(FloatingAnnotationDock* dock, int index, QString icon, QString label)
        : Tappable(dock), dock_(dock), index_(index), icon_(std::move(icon)) {
        setFixedSize(FloatingAnnotationDock::kFanButtonSize, FloatingAnnotationDock::kFanButtonSize);
        setAccessibleName(label);
        setToolTip(label);
        // An explicit hide keeps the button out of sight when the dock itself is shown; without
        // it, children appear along with their parent. From then on relayout sets its visibility.
        hide();
        // Grows from a fifth of its size with a slight overshoot when the fan opens; the later
        // buttons a little later (140, 170, 200, 230 ms).
        grow_ = new QVariantAnimation(this);
        grow_->setStartValue(0.2);
        grow_->setEndValue(1.0);
        grow_->setDuration(140 + 30 * index);
        grow_->setEasingCurve(QEasingCurve::OutBack);
        QObject::connect(grow_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    void setMarked(bool on) {
        marked_ = on;
        setAccessibleDescription(on ? QStringLiteral("selected") : QString());
        update();
    }
    bool marked() const { return marked_; }

protected:
    void tap() override { dock_->pickFan(index_); }
    void showEvent(QShowEvent* e) override {
        Tappable::showEvent(e);
        // Stopping first makes each opening grow from the start value, even if the previous growth
        // was cut short.
        grow_->stop();
        grow_->start();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double scale = grow_->state() == QAbstractAnimation::Running ? grow_->currentValue().toDouble() : 1.0;
        const QPointF mid = QRectF(rect()).center();
        p.translate(mid);
        p.scale(scale, scale);
        p.translate(-mid);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawEllipse(box.translated(0, 2));
        p.setBrush(marked_ ? AppTokens::accent(this) : AppTokens::surface(this));
        p.drawEllipse(box);
        KitIcon::paint(p, box, icon_, marked_ ? QColor(Qt::white) : AppTokens::ink(this), 18);
        paintFocusRing(p, box, box.width() / 2);
    }

private:
    FloatingAnnotationDock* dock_;
    int index_;
    QString icon_;
    bool marked_ = false;
    QVariantAnimation* grow_ = nullptr;
};

// The expanded dock: a drag handle (a vertical pill with a drag icon) and the host's strip.
class FloatingDockStripHolder : public QWidget {
public:
    // The holder becomes the strip's parent and so owns it. A null strip is accepted and leaves
    // just the handle.
    FloatingDockStripHolder(FloatingAnnotationDock* dock, QWidget* strip) : QWidget(dock), dock_(dock) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        handle_ = new Handle(this);
        row->addWidget(handle_, 0, Qt::AlignVCenter);
        if (strip) {
            strip->setParent(this);
            row->addWidget(strip);
        }
    }

private:
    class Handle : public QWidget {
    public:
        explicit Handle(FloatingDockStripHolder* holder) : QWidget(holder), holder_(holder) {
            setFixedSize(22, 44);
            setCursor(Qt::SizeAllCursor);
            setToolTip(QStringLiteral("Drag to move the tools"));
            setAccessibleName(QStringLiteral("Move tools"));
        }

    protected:
        void mousePressEvent(QMouseEvent* e) override {
            dragging_ = e->button() == Qt::LeftButton;
            last_ = e->globalPosition();
            update();
        }
        void mouseMoveEvent(QMouseEvent* e) override {
            if (!dragging_) return;
            // Uses global positions for the same reason as the round button: the handle travels
            // with the strip it moves.
            holder_->dock_->moveStripBy(e->globalPosition() - last_);
            last_ = e->globalPosition();
        }
        void mouseReleaseEvent(QMouseEvent*) override {
            dragging_ = false;
            update();
        }
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
            p.setPen(QPen(AppTokens::border(this), 1));
            p.setBrush(dragging_ ? kit_color::at(AppTokens::accent(this), 0.18) : AppTokens::surface(this));
            p.drawRoundedRect(box, box.width() / 2, box.width() / 2);
            KitIcon::paint(p, box, QStringLiteral("drag_indicator"), AppTokens::muted(this), 16);
        }

    private:
        FloatingDockStripHolder* holder_;
        QPointF last_;
        bool dragging_ = false;
    };
    FloatingAnnotationDock* dock_;
    Handle* handle_ = nullptr;
};

FloatingAnnotationDock::FloatingAnnotationDock(QWidget* strip, QWidget* over) : QWidget(over), strip_(strip) {
    setObjectName(QStringLiteral("FloatingAnnotationDock"));
    setAccessibleName(QStringLiteral("Annotation dock"));
    fab_ = new FloatingDockFab(this);
    holder_ = new FloatingDockStripHolder(this, strip);
    holder_->hide();
    // The order here is a contract: the same index selects the mark in setInputs, the callback in
    // pickFan and the place in fanTopLefts. Adding or reordering a pick means changing all of
    // them, and the loops that count to four.
    const std::pair<const char*, const char*> picks[] = {{"brush", "Highlight"}, {"edit", "Draw"}, {"cleaning_services", "Eraser"}, {"gesture", "Lasso"}};
    for (int i = 0; i < 4; ++i)
        fan_.append(new FloatingDockFanButton(this, i, QString::fromLatin1(picks[i].first), QString::fromLatin1(picks[i].second)));
    if (over) {
        over->installEventFilter(this);
        setGeometry(over->rect());
    }
    // Above what the screen shows now; sheets and dialogs opened later cover it.
    raise();
}

QWidget* FloatingAnnotationDock::fab() const { return fab_; }
QWidget* FloatingAnnotationDock::stripHolder() const { return holder_; }
QList<QWidget*> FloatingAnnotationDock::fanButtons() const {
    QList<QWidget*> out;
    for (auto* b : fan_) out.append(b);
    return out;
}

QString FloatingAnnotationDock::prefsKey(const QString& positionKey) { return QStringLiteral("anno_dock_fab_") + positionKey; }

// Writes the shortest digits that read back to the same number, with ".0" added to whole ones:
// (12, 40.5) becomes "12.0,40.5". The checks for e, n and i leave exponents, nan and inf without
// that suffix. QString::number ignores the user's locale, so a decimal comma cannot clash with the
// separator.
QString FloatingAnnotationDock::formatPos(const QPointF& pos) {
    auto one = [](double v) {
        QString t = QString::number(v, 'g', QLocale::FloatingPointShortest);
        if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')) && !t.contains(QLatin1Char('n')) && !t.contains(QLatin1Char('i')))
            t += QStringLiteral(".0");
        return t;
    };
    return one(pos.x()) + QLatin1Char(',') + one(pos.y());
}

std::optional<QPointF> FloatingAnnotationDock::parsePos(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2) return std::nullopt;
    bool okX = false, okY = false;
    const double x = parts[0].trimmed().toDouble(&okX);
    const double y = parts[1].trimmed().toDouble(&okY);
    if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return QPointF(x, y);
}

QPointF FloatingAnnotationDock::defaultPos(const QSizeF& screen) {
    return QPointF(screen.width() - kFabSize - kFabMargin, screen.height() / 2 - kFabSize / 2.0);
}

// Fits a wished-for place, or the default when there is none, into the view with the same margin
// on all four sides. The stored value is left alone, so a button pushed inwards by a small window
// returns to its place when the window grows.
QPointF FloatingAnnotationDock::resolvedPos(const std::optional<QPointF>& stored, const QSizeF& screen) {
    const QPointF p = stored.value_or(defaultPos(screen));
    const double far = kFabSize + kFabMargin;
    return QPointF(floatingDockClamp(p.x(), kFabMargin, screen.width() - far), floatingDockClamp(p.y(), kFabMargin, screen.height() - far));
}

// Eraser wins over lasso, and lasso over highlight; plain drawing is what remains. fabColor tests
// eraser and lasso in the same order, so icon and colour stay in agreement when several flags are
// set.
QString FloatingAnnotationDock::activeIcon(bool eraser, bool lasso, bool highlight) {
    if (eraser) return QStringLiteral("cleaning_services");
    if (lasso) return QStringLiteral("gesture");
    if (highlight) return QStringLiteral("brush");
    return QStringLiteral("edit");
}

quint32 FloatingAnnotationDock::fabColor(ink::InkPurpose purpose, bool eraser, bool lasso) {
    if (eraser) return 0xFF424242;
    if (lasso) return 0xFF1E88E5;
    return ink::purposeColor(purpose);
}

QString FloatingAnnotationDock::badgeText(int count) {
    if (count <= 0) return QString();
    return count < 100 ? QString::number(count) : QStringLiteral("99+");
}

// Spreads the picks at -45, -15, 15 and 45 degrees around the button's centre. The signs h and v
// mirror the arc towards the middle of the screen: for a button on the right, the cosine is
// negated and the picks open to the left; in the lower half the first pick lies lowest instead of
// highest. Half a pick's size is subtracted because the result holds top-left corners, not
// centres.
QList<QPointF> FloatingAnnotationDock::fanTopLefts(const QPointF& fabPos, const QSizeF& screen) {
    const QPointF c = fabPos + QPointF(kFabSize / 2.0, kFabSize / 2.0);
    const double h = c.x() > screen.width() / 2 ? -1 : 1;
    const double v = c.y() > screen.height() / 2 ? -1 : 1;
    QList<QPointF> out;
    for (int i = 0; i < 4; ++i) {
        const double a = (double(i) / 3.0 * 90.0 - 45.0) * M_PI / 180.0;
        out.append(c + QPointF(std::cos(a) * kFanRadius * h - kFanButtonSize / 2.0, std::sin(a) * kFanRadius * v - kFanButtonSize / 2.0));
    }
    return out;
}

QPointF FloatingAnnotationDock::defaultStripPos(const QSizeF& screen) { return QPointF(screen.width() / 2 - 240, screen.height() - 140); }

// Limits the top-left corner only, not the whole strip, so a long strip may run off the right
// side. In a view of 1000 by 700 the corner stays within x 8 to 940 and y 80 to 620.
QPointF FloatingAnnotationDock::clampedStripPos(const QPointF& pos, const QSizeF& screen) {
    return QPointF(floatingDockClamp(pos.x(), 8, screen.width() - 60), floatingDockClamp(pos.y(), 80, screen.height() - 80));
}

QPointF FloatingAnnotationDock::shownFabPos() const { return resolvedPos(fabPos_, QSizeF(size())); }
QPointF FloatingAnnotationDock::shownStripPos() const {
    const QPointF at = clampedStripPos(stripPos_.value_or(defaultStripPos(QSizeF(size()))), QSizeF(size()));
    // A place the student dragged the strip to is theirs; the default one stands clear of the
    // screen's own floating controls (a player's round Next), so the tools never cover them.
    return stripPos_ ? at : clearOfFloaters(at);
}

// Lifts the strip above each floating control of the screen it would lie over, keeping the
// clear band the controls keep from the page; never above the top margin.
QPointF FloatingAnnotationDock::clearOfFloaters(QPointF at) const {
    const QWidget* screen = parentWidget();
    if (!screen) return at;
    // The strip's place is in the dock's own coordinates, the controls' in the screen's.
    const QRect strip = FloatingClearance::liftedAbove(QRect(mapToParent(at.toPoint()), holder_->sizeHint().expandedTo(holder_->size())), screen)
                            .translated(-mapToParent(QPoint(0, 0)));
    // Only the height is taken from the lifted rectangle; the strip keeps its place across the
    // screen.
    return QPointF(at.x(), std::max<double>(strip.top(), 8));
}

// Replaces the whole state at once, so the host passes every field each time. The position key
// needs to be set before the dock is first shown, because that is when the saved place is read,
// and it is read once.
void FloatingAnnotationDock::setInputs(Inputs inputs) {
    in_ = std::move(inputs);
    fab_->setLook(fabColor(in_.purpose, in_.eraser, in_.lasso), activeIcon(in_.eraser, in_.lasso, in_.highlight), in_.strokeCount);
    fan_[0]->setMarked(in_.highlight && !in_.eraser && !in_.lasso);
    fan_[1]->setMarked(!in_.highlight && !in_.eraser && !in_.lasso);
    fan_[2]->setMarked(in_.eraser);
    fan_[3]->setMarked(in_.lasso);
    relayout();
}

void FloatingAnnotationDock::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loaded_) loadPos();
    relayout();
}

void FloatingAnnotationDock::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool FloatingAnnotationDock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // Resizing the dock already leads to a relayout through resizeEvent; the queued one below
        // is a second pass.
        setGeometry(parentWidget()->rect());
        // The screen places its own floating controls after this filter: the strip's place
        // beside them is taken again once they stand where they go.
        QTimer::singleShot(0, this, [this] { relayout(); });
    }
    return QWidget::eventFilter(watched, event);
}

// Escape closes the fan, or folds the open strip and leaves the focus on the button.
void FloatingAnnotationDock::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    // One press of Escape undoes one thing: with the fan open over an expanded state, the first
    // press closes the fan and the strip stays expanded.
    if (fanOpen_) closeFan();
    else if (in_.expanded && in_.onFold) {
        // The strip goes away once the host answers with inputs that are no longer expanded;
        // nothing here changes that flag.
        in_.onFold();
        fab_->setFocus(Qt::OtherFocusReason);
    } else return QWidget::keyPressEvent(event);
    event->accept();
}

void FloatingAnnotationDock::loadPos() {
    // Set before reading, so a missing or unreadable entry is not tried again at each show;
    // fabPos_ then stays empty and the default place applies.
    loaded_ = true;
    const std::optional<QString> stored = Preferences::instance().getString(prefsKey(in_.positionKey));
    if (!stored) return;
    if (const auto pos = parsePos(*stored)) fabPos_ = *pos;
}

void FloatingAnnotationDock::savePos() {
    // A button that was never moved has no place of its own, and writing the default would tie it
    // to the present window size.
    if (!fabPos_) return;
    Preferences::instance().setString(prefsKey(in_.positionKey), formatPos(*fabPos_));
}

void FloatingAnnotationDock::beginFabDrag() { fab_->update(); }

void FloatingAnnotationDock::moveFabBy(const QPointF& delta) {
    // The stored point never leaves the screen, so a drag past an edge stops there.
    fabPos_ = resolvedPos(shownFabPos() + delta, QSizeF(size()));
    relayout();
}

void FloatingAnnotationDock::endFabDrag() {
    savePos();
    relayout();
}

void FloatingAnnotationDock::moveStripBy(const QPointF& delta) {
    // Unclamped: after a drag past an edge the strip comes back only once the pointer has.
    stripPos_ = stripPos_.value_or(shownStripPos()) + delta;
    relayout();
}

void FloatingAnnotationDock::openFan() {
    if (fanOpen_) return;
    fanOpen_ = true;
    relayout();
}

void FloatingAnnotationDock::closeFan() {
    if (!fanOpen_) return;
    fanOpen_ = false;
    relayout();
}

void FloatingAnnotationDock::pickFan(int index) {
    // The callbacks are copied before anything runs: a pick may make the host call setInputs,
    // which replaces in_, and the function being run must outlive that. An index out of range just
    // closes the fan.
    const std::function<void()> picks[] = {in_.onPickHighlight, in_.onPickDraw, in_.onPickEraser, in_.onPickLasso};
    closeFan();
    if (index >= 0 && index < 4 && picks[index]) picks[index]();
}

int FloatingAnnotationDock::fanIndexAt(const QPoint& at) const {
    if (!fanOpen_) return -1;
    for (int i = 0; i < fan_.size(); ++i)
        if (fan_[i]->geometry().contains(at)) return i;
    return -1;
}

// Derives everything visible from the expanded flag and fanOpen_: folded shows the button,
// expanded shows the strip, and an open fan shows button and picks and hides the strip in either
// case. It can be called at any time and repeatedly.
void FloatingAnnotationDock::relayout() {
    const QSizeF screen(size());
    const bool showStrip = in_.expanded && !fanOpen_;
    const bool showFab = !in_.expanded || fanOpen_;
    const QPointF fabAt = shownFabPos();
    fab_->move((fabAt - QPointF(FloatingDockFab::kPad, FloatingDockFab::kPad)).toPoint());
    fab_->setVisible(showFab);
    if (showStrip) {
        // The holder is in no layout, so it has to size itself. This comes before the position is
        // asked for, since clearOfFloaters measures the holder.
        holder_->adjustSize();
        holder_->move(shownStripPos().toPoint());
    }
    holder_->setVisible(showStrip);
    // Only the change from hidden to shown takes the focus and plays the reveal; otherwise every
    // resize or input update would steal the focus. Closing the fan over an expanded dock counts
    // as such a change.
    if (showStrip && !wasExpanded_) {
        if (strip_) strip_->setFocus(Qt::OtherFocusReason);
        revealStrip();
    }
    wasExpanded_ = showStrip;
    const QList<QPointF> corners = fanTopLefts(fabAt, screen);
    for (int i = 0; i < fan_.size(); ++i) {
        fan_[i]->move(corners[i].toPoint());
        fan_[i]->setVisible(fanOpen_);
        if (fanOpen_) fan_[i]->raise();
    }
    // Comes last because it reads the geometry and visibility set above.
    applyMask();
    update();
}

// Each time the strip comes on screen it fades in while rising 20 px into place (180 ms).
void FloatingAnnotationDock::revealStrip() {
    auto* effect = new QGraphicsOpacityEffect(holder_);
    effect->setOpacity(0);
    holder_->setGraphicsEffect(effect);
    auto* rise = new QVariantAnimation(holder_);
    rise->setStartValue(0.0);
    rise->setEndValue(1.0);
    rise->setDuration(180);
    rise->setEasingCurve(QEasingCurve::OutCubic);
    // If the strip is revealed again before this animation ends, installing the new effect deletes
    // this one; the guarded pointer then turns null and the older animation skips it.
    QPointer<QGraphicsOpacityEffect> fade(effect);
    connect(rise, &QVariantAnimation::valueChanged, this, [this, fade](const QVariant& v) {
        const double t = v.toDouble();
        if (fade) fade->setOpacity(t);
        // The resting place is asked for at each step, so a resize or drag during the rise is
        // followed. Halfway through the eased value the strip is 10 px below it.
        holder_->move((shownStripPos() + QPointF(0, 20 * (1 - t))).toPoint());
        applyMask();
    });
    connect(rise, &QVariantAnimation::finished, this, [this] {
        // The effect only costs once the strip stands.
        holder_->setGraphicsEffect(nullptr);
        holder_->move(shownStripPos().toPoint());
        applyMask();
    });
    rise->start(QAbstractAnimation::DeleteWhenStopped);
}

// The dock covers the whole screen, and a widget's mask limits its mouse input as well as its
// painting, so clicks beside the controls reach the page below. With the fan open the mask is
// removed, letting the dimming and the pointer cover everything.
void FloatingAnnotationDock::applyMask() {
    if (fanOpen_) {
        clearMask();
        return;
    }
    QRegion region;
    // isVisibleTo ignores whether the dock itself is showing yet, so the mask is also right when
    // it is computed before the first show.
    if (fab_->isVisibleTo(this)) {
        // Trims the padding of 14 to 8 px around the circle: 84 px of widget become a 72 px
        // square, which leaves room for the badge and part of the glow.
        const QRect circle = fab_->geometry().adjusted(FloatingDockFab::kPad - 8, FloatingDockFab::kPad - 8, 8 - FloatingDockFab::kPad,
                                                      8 - FloatingDockFab::kPad);
        region += circle;
    }
    if (holder_->isVisibleTo(this)) region += holder_->geometry();
    // An empty mask would mean "no mask": keep one pixel so the screen below stays usable.
    setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}

// While the fan is open the whole screen is dimmed with black at 12 %.
void FloatingAnnotationDock::paintEvent(QPaintEvent*) {
    if (!fanOpen_) return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 31));
}
