/*
 * Draws a line of bullets as a blurred, rounded chip and writes such a picture as an inline HTML
 * image. Sizes are worked out in logical units and multiplied by dpr only for the pixel buffers,
 * so the PNG keeps its full detail while the markup gives the logical size.
 */
#include "app/modules/recall/view/hidden_words_chip.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/widgets/kit_blur.h"
#include "app/widgets/kit_color.h"

QImage HiddenWordsChip::blurred(const QImage& image, double sigma) { return kit_blur::gaussian(image, sigma); }

// Sketch: ( • • • • • ) on muted 20 %, blurred as a whole, then cut to its rounded outline.
QImage HiddenWordsChip::image(const QString& bullets, const QFont& font, const QColor& muted, double dpr) {
    QFont spaced = font;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    const QFontMetricsF fm(spaced);
    // Measured with the spaced font, or the bullets would outgrow the box. An advance of 50.3
    // gives 62.3, rounded up to 63; at a dpr of 1.5 that takes 95 pixels.
    const QSizeF size(std::ceil(fm.horizontalAdvance(bullets) + 12), std::ceil(fm.height() + 2));
    QImage chip(QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))), QImage::Format_ARGB32_Premultiplied);
    chip.setDevicePixelRatio(dpr);
    chip.fill(Qt::transparent);
    const QRectF box(QPointF(0, 0), size);
    {
        QPainter p(&chip);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(box, kit_color::at(muted, 0.20));
        p.setFont(spaced);
        p.setPen(muted);
        p.drawText(box, Qt::AlignCenter, bullets);
    }
    // The blur works on pixels, so sigma grows with dpr to look the same on every screen.
    QImage out = blurred(chip, kSigma * dpr);
    out.setDevicePixelRatio(dpr);
    QPainterPath outline;
    outline.addRoundedRect(box, kRadius, kRadius);
    QImage mask(out.size(), QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(dpr);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(outline, Qt::black);
    }
    {
        QPainter p(&out);
        // Keeps the blurred pixels only as far as the mask is opaque; the mask's colour plays no
        // part. Cutting after the blur leaves the outline crisp.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(QPointF(0, 0), mask);
    }
    // A little room either side, so the chip never touches the words around it.
    QImage framed(QSize(int(std::ceil((size.width() + 2 * kMargin) * dpr)), out.height()), QImage::Format_ARGB32_Premultiplied);
    framed.setDevicePixelRatio(dpr);
    framed.fill(Qt::transparent);
    QPainter(&framed).drawImage(QPointF(kMargin, 0), out);
    return framed;
}

QString HiddenWordsChip::html(const QImage& image, const QString& alt) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // A picture 190 pixels wide at a dpr of 2 is written as 95.
    const QSizeF logical = image.deviceIndependentSize();
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\" alt=\"%4\" style=\"vertical-align: middle\">")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(int(std::lround(logical.width())))
        .arg(int(std::lround(logical.height())))
        .arg(alt.toHtmlEscaped());
}
