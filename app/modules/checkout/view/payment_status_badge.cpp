/*
 * Draws the round status mark as three concentric circles with a shadow, and a picture on top as a
 * child widget. The widget is larger than the circle by margin_ on each side to hold the shadow,
 * and placeOnEdge and circle convert between the two.
 */
#include "app/modules/checkout/view/payment_status_badge.h"

#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/widgets/smart_asset_image.h"

namespace {

constexpr int kSoftDiameter = 88;
constexpr int kStrongDiameter = 64;
constexpr int kPictureSide = 36;

// Shares the centre of `around`: a centre of (60, 60) and diameter 64 start at (28, 28).
QRectF centredCircle(const QRectF& around, double diameter) {
    return QRectF(around.center().x() - diameter / 2, around.center().y() - diameter / 2, diameter, diameter);
}

}  // namespace

PaymentStatusBadge::PaymentStatusBadge(Status status, QWidget* parent)
    : QWidget(parent),
      strong_(status == Status::success ? ColorRole([](const QObject* c) { return AppTokens::success(c); })
                                        : ColorRole([](const QObject* c) { return AppTokens::danger(c); })),
      soft_(status == Status::success ? ColorRole([](const QObject* c) { return AppTokens::successSoft(c); })
                                      : ColorRole([](const QObject* c) { return AppTokens::dangerSoft(c); })),
      margin_(int(std::ceil(DecorationPainter::shadowExtent(AppTokens::shadow2(parent))))) {
    setObjectName(QStringLiteral("statusBadge"));
    // Clicks pass through to the sheet and head underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kDiameter + 2 * margin_, kDiameter + 2 * margin_);
    SmartAssetImage::Props props;
    props.assetPath = status == Status::success ? QStringLiteral("assets/image/paymentSuccess.svg") : QStringLiteral("assets/image/paymentFailed.svg");
    props.width = kPictureSide;
    props.height = kPictureSide;
    props.fit = BoxFit::contain;
    picture_ = new SmartAssetImage(props, this);
    picture_->setObjectName(QStringLiteral("statusPicture"));
    picture_->move((width() - kPictureSide) / 2, (height() - kPictureSide) / 2);
}

// In the parent's coordinates, as geometry() is; its left equals the `left` last given to
// placeOnEdge.
QRect PaymentStatusBadge::circle() const { return geometry().adjusted(margin_, margin_, -margin_, -margin_); }

// With margin_ 12 and left 140 the widget moves to x = 128, putting the circle at 140.
void PaymentStatusBadge::placeOnEdge(int left, int edgeY) { move(left - margin_, edgeY - kDiameter / 2 - margin_); }

void PaymentStatusBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(margin_, margin_, kDiameter, kDiameter);
    DecorationPainter::paintShadows(p, outer, kDiameter / 2.0, AppTokens::shadow2(this));
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::surface(this));
    p.drawEllipse(outer);
    // Largest first, since each circle covers the one before. The colour roles are asked at every
    // paint, so a repaint picks up a changed theme.
    p.setBrush(soft_(this));
    p.drawEllipse(centredCircle(outer, kSoftDiameter));
    p.setBrush(strong_(this));
    p.drawEllipse(centredCircle(outer, kStrongDiameter));
}
