#include "app/modules/video_player/view/player_full_screen_pane.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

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

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), kit_color::at(Qt::black, strength_));
    }

private:
    double strength_ = 0.3;
};

}  // namespace

PlayerFullScreenPane::PlayerFullScreenPane(Gestures gestures, QWidget* parent) : QWidget(parent), gestures_(std::move(gestures)) {
    setObjectName(QStringLiteral("fullScreenPane"));
    setAccessibleName(QStringLiteral("Lecture picture"));
    dim_ = new PlayerDimLayer(this);
    dim_->hide();
    // A single tap waits for the double-tap time, so a double tap never also toggles the controls.
    singleTap_.setSingleShot(true);
    connect(&singleTap_, &QTimer::timeout, this, [this] {
        if (gestures_.tap) gestures_.tap();
    });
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
    dim_->setGeometry(rect());
    dim_->setVisible(dimmed);
    if (dimmed) dim_->raise();
}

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
