#include "app/modules/video_player/view/player_full_screen_pane.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "app/modules/video_player/store/video_player_rules.h"
#include "app/widgets/kit_color.h"

namespace {

// Under this travel a press and release is a tap, not a swipe.
constexpr double kSwipeSlopPx = 24.0;

// The dimming veil over the picture: never takes a click (the pane beneath does).
class PlayerDimLayer : public QWidget {
public:
    explicit PlayerDimLayer(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("playerDimLayer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setStrength(double opacity) {
        strength_ = opacity;
        update();
    }
    // How far the layer has come in, 0…1 (1 unless it fades).
    void setLevel(double level) {
        level_ = level;
        update();
    }
    double level() const { return level_; }
    double shown() const { return isVisible() ? strength_ * level_ : 0.0; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), kit_color::at(Qt::black, strength_ * level_));
    }

private:
    double strength_ = 0.3;
    double level_ = 1.0;
};

}  // namespace

PlayerFullScreenPane::PlayerFullScreenPane(Gestures gestures, QWidget* parent) : QWidget(parent), gestures_(std::move(gestures)) {
    setObjectName(QStringLiteral("fullScreenPane"));
    setAccessibleName(QStringLiteral("Lecture picture"));
    // A click on the picture, and a control of the chrome that hides with the keys, leave the
    // keys here, with the player.
    setFocusPolicy(Qt::ClickFocus);
    dim_ = new PlayerDimLayer(this);
    dim_->hide();
    // A single tap waits for the double-tap time, so a double tap never also toggles the controls.
    singleTap_.setSingleShot(true);
    connect(&singleTap_, &QTimer::timeout, this, [this] {
        if (gestures_.tap) gestures_.tap();
    });
    // With a mouse the controls come up when the pointer moves over the picture, as a desktop
    // player's do, and stay while it moves over them; a tap still shows and hides them.
    watchPointerOn(this);
}

void PlayerFullScreenPane::watchPointerOn(QObject* object) {
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
        for (QObject* child : widget->children()) watchPointerOn(child);
    }
}

bool PlayerFullScreenPane::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) watchPointerOn(static_cast<QChildEvent*>(event)->child());
    if (event->type() == QEvent::MouseMove && gestures_.pointerMoved) {
        // Only a pointer that really moved: controls that hide or show under a still pointer
        // make it enter other widgets, which must not bring them straight back. One call in a
        // quarter second is enough to keep them up.
        const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
        const bool moved = (at - pointerAt_).manhattanLength() >= 3;
        pointerAt_ = at;
        if (moved && (!pointerMovedAt_.isValid() || pointerMovedAt_.elapsed() >= 250)) {
            pointerMovedAt_.start();
            gestures_.pointerMoved();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PlayerFullScreenPane::holdPicture(QWidget* picture) {
    picture_ = picture;
    if (!picture) return;
    picture->setParent(this);
    picture->setGeometry(rect());
    picture->lower();
    picture->show();
}

void PlayerFullScreenPane::setDimmed(bool dimmed) {
    auto* dim = static_cast<PlayerDimLayer*>(dim_);
    dim->setGeometry(rect());
    dimFade_.stop();
    dimFade_.disconnect(this);
    if (dimFadeMs_ <= 0 || !isVisible()) {
        dim->setLevel(1.0);
        dim->setVisible(dimmed);
        if (dimmed) dim->raise();
        return;
    }
    // From what is drawn now towards the new state; a layer faded out goes.
    const double from = dim->isVisible() ? dim->level() : 0.0;
    const double to = dimmed ? 1.0 : 0.0;
    dim->setLevel(from);
    dim->show();
    if (dimmed) dim->raise();
    dimFade_.setDuration(int(dimFadeMs_ * std::abs(to - from)));
    dimFade_.setStartValue(from);
    dimFade_.setEndValue(to);
    connect(&dimFade_, &QVariantAnimation::valueChanged, this, [dim](const QVariant& v) { dim->setLevel(v.toDouble()); });
    connect(&dimFade_, &QVariantAnimation::finished, this, [dim, dimmed] {
        dim->setLevel(dimmed ? 1.0 : 0.0);
        if (!dimmed) dim->hide();
    });
    dimFade_.start();
}

double PlayerFullScreenPane::shownDim() const { return static_cast<const PlayerDimLayer*>(dim_)->shown(); }

void PlayerFullScreenPane::setDimStrength(double opacity) { static_cast<PlayerDimLayer*>(dim_)->setStrength(opacity); }

void PlayerFullScreenPane::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Qt::black); }

void PlayerFullScreenPane::resizeEvent(QResizeEvent*) {
    if (picture_ && picture_->parentWidget() == this) picture_->setGeometry(rect());
    dim_->setGeometry(rect());
}

void PlayerFullScreenPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
    pressAt_ = event->position();
    pressMs_ = event->timestamp();
    event->accept();
}

void PlayerFullScreenPane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    event->accept();
    if (afterDoubleTap_) {
        afterDoubleTap_ = false;
        return;
    }
    const double travel = event->position().y() - pressAt_.y();
    if (std::abs(travel) >= kSwipeSlopPx) {
        singleTap_.stop();
        if (gestures_.swipe) gestures_.swipe(video_player_rules::swipeVelocity(travel, qint64(event->timestamp() - pressMs_)));
        return;
    }
    singleTap_.start(QApplication::doubleClickInterval());
}

void PlayerFullScreenPane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    singleTap_.stop();
    pressed_ = true;
    afterDoubleTap_ = true;
    event->accept();
    const QWidget* win = window();
    if (gestures_.doubleTap) gestures_.doubleTap(event->position().x(), win ? win->width() : width());
}
