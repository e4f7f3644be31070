#include "app/modules/recall/view/rounded_blur_effect.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/modules/recall/view/hidden_words_chip.h"

RoundedBlurEffect::RoundedBlurEffect(double sigma, double radius, QObject* parent) : QGraphicsEffect(parent), sigma_(sigma), radius_(radius) {}

void RoundedBlurEffect::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) return;
    // The blur needs clear room around the drawing to spread into; without it the drawing's
    // edge would be smeared inwards as if it went on past the box.
    const double dpr = source.devicePixelRatio();
    const int pad = int(std::ceil(3 * sigma_ * dpr));
    QImage room(source.size() + QSize(2 * pad, 2 * pad), QImage::Format_ARGB32_Premultiplied);
    room.fill(Qt::transparent);
    QPainter(&room).drawPixmap(pad, pad, source);
    const QImage blurred = HiddenWordsChip::blurred(room, sigma_ * dpr).copy(QRect(QPoint(pad, pad), source.size()));
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(offset, source.size()), radius_ * dpr, radius_ * dpr);
    painter->setClipPath(outline);
    painter->drawImage(offset, blurred);
    painter->restore();
}
