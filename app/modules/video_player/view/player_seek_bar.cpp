#include "app/modules/video_player/view/player_seek_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

namespace {
constexpr double kTrackHeight = 4.0;
constexpr double kThumb = 12.0;
constexpr double kDot = 6.0;
}  // namespace

PlayerSeekBar::PlayerSeekBar(std::function<void(double)> onSeek, QWidget* parent) : QWidget(parent), onSeek_(std::move(onSeek)) {
    setObjectName(QStringLiteral("positionBar"));
    setAccessibleName(QStringLiteral("Position in the lecture"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PlayerSeekBar::setState(double played, const QList<double>& chapterMarks) {
    played = std::clamp(played, 0.0, 1.0);
    if (played == played_ && chapterMarks == marks_) return;
    played_ = played;
    marks_ = chapterMarks;
    update();
}

QSize PlayerSeekBar::sizeHint() const { return {200, 14}; }

// The track runs between half-thumb insets, so the thumb never leaves the widget.
QRectF PlayerSeekBar::track() const {
    const double inset = kThumb / 2.0;
    return {inset, (height() - kTrackHeight) / 2.0, std::max(1.0, width() - 2 * inset), kTrackHeight};
}

double PlayerSeekBar::fractionAt(double x) const {
    const QRectF t = track();
    return std::clamp((x - t.left()) / t.width(), 0.0, 1.0);
}

void PlayerSeekBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // A bar laid out with no width has no place under the pointer: seeking from it would jump the
    // lecture to a guess.
    if (width() < 1) return;
    dragging_ = true;
    played_ = fractionAt(event->position().x());
    update();
    if (onSeek_) onSeek_(played_);
}

void PlayerSeekBar::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return QWidget::mouseMoveEvent(event);
    if (width() < 1) return;
    played_ = fractionAt(event->position().x());
    update();
    if (onSeek_) onSeek_(played_);
}

void PlayerSeekBar::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

// Track (border colour), played part (red), a dot per chapter start (ink on the surface),
// then the red round thumb at the played share.
void PlayerSeekBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF t = track();
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::border(this));
    p.drawRoundedRect(t, kTrackHeight / 2, kTrackHeight / 2);
    QRectF done = t;
    done.setWidth(t.width() * played_);
    p.setBrush(AppTokens::danger(this));
    p.drawRoundedRect(done, kTrackHeight / 2, kTrackHeight / 2);
    const double cy = t.center().y();
    for (double mark : marks_) {
        const double cx = t.left() + t.width() * mark;
        p.setPen(QPen(AppTokens::surface(this), 1.5));
        p.setBrush(kit_color::at(AppTokens::ink(this), 0.75));
        p.drawEllipse(QPointF(cx, cy), kDot / 2, kDot / 2);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::danger(this));
    p.drawEllipse(QPointF(t.left() + t.width() * played_, cy), kThumb / 2, kThumb / 2);
}
