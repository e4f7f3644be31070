/*
 * Decodes the photo once, in the constructor, and paints that copy cropped to the widget's box,
 * with a plain rounded box when nothing could be read.
 */
#include "app/modules/recall/view/picked_photo_view.h"

#include <QImageReader>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_image_painter.h"

namespace {
constexpr int kPhotoRadius = 12;
// Decoded no wider than a wide window needs: the file itself may be a large camera picture.
constexpr int kDecodeWidth = 1200;
}  // namespace

PickedPhotoView::PickedPhotoView(const QString& path, int height, QWidget* parent) : QWidget(parent), height_(height) {
    setObjectName(QStringLiteral("pickedPhoto"));
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Scales while decoding, keeping proportions within 1200 by 4800: 4000 by 3000 becomes 1200 by
    // 900. An unknown size has width -1 and skips this.
    if (reader.size().width() > kDecodeWidth) reader.setScaledSize(reader.size().scaled(kDecodeWidth, kDecodeWidth * 4, Qt::KeepAspectRatio));
    image_ = reader.read();
    QSizePolicy policy(QSizePolicy::Expanding, height_ > 0 ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    // Layouts ask for heightForWidth() only when the policy says so.
    policy.setHeightForWidth(height_ <= 0);
    setSizePolicy(policy);
    if (height_ > 0) setFixedHeight(height_);
}

// With no height given, this is 400 by 300.
QSize PickedPhotoView::sizeHint() const { return {400, heightForWidth(400)}; }

void PickedPhotoView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the smoothed edge inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (image_.isNull()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(box, kPhotoRadius, kPhotoRadius);
        return;
    }
    KitImagePainter::paint(p, image_, box, BoxFit::cover, QColor(), kPhotoRadius);
}
