#include "app/modules/recall/view/hidden_words_chip.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/widgets/kit_color.h"

namespace {

// Widths of three box blurs whose sum approaches a Gaussian of `sigma` (each odd).
std::array<int, 3> boxWidths(double sigma) {
    const int n = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const int m = int(std::lround((12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4)));
    std::array<int, 3> out{};
    for (int i = 0; i < n; ++i) out[i] = i < m ? lower : upper;
    return out;
}

// One box blur of radius `r` along `count` samples of four channels spaced `step` floats
// apart, the first and last samples repeated beyond the ends.
void boxLine(float* line, int count, int step, int r, std::vector<float>& scratch) {
    if (r <= 0 || count <= 0) return;
    scratch.resize(size_t(count) * 4);
    for (int i = 0; i < count; ++i) std::copy_n(line + size_t(i) * step, 4, scratch.begin() + i * 4);
    const float width = float(2 * r + 1);
    for (int ch = 0; ch < 4; ++ch) {
        const auto at = [&](int i) { return scratch[size_t(std::clamp(i, 0, count - 1)) * 4 + ch]; };
        float sum = 0;
        for (int i = -r; i <= r; ++i) sum += at(i);
        for (int i = 0; i < count; ++i) {
            line[size_t(i) * step + ch] = sum / width;
            sum += at(i + r + 1) - at(i - r);
        }
    }
}

}  // namespace

// The passes run on floating-point samples: rounded to bytes after each pass, a point's faint
// outer ring would be lost and the blur would come out narrower than its sigma.
QImage HiddenWordsChip::blurred(const QImage& image, double sigma) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (sigma <= 0 || out.isNull()) return out;
    const int w = out.width(), h = out.height();
    std::vector<float> samples(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uchar* row = out.constScanLine(y);
        for (int i = 0; i < w * 4; ++i) samples[size_t(y) * w * 4 + i] = row[i];
    }
    std::vector<float> scratch;
    for (int width : boxWidths(sigma)) {
        const int r = (width - 1) / 2;
        for (int y = 0; y < h; ++y) boxLine(samples.data() + size_t(y) * w * 4, w, 4, r, scratch);
        for (int x = 0; x < w; ++x) boxLine(samples.data() + size_t(x) * 4, h, w * 4, r, scratch);
    }
    for (int y = 0; y < h; ++y) {
        uchar* row = out.scanLine(y);
        for (int i = 0; i < w * 4; ++i) row[i] = uchar(std::clamp(std::lround(samples[size_t(y) * w * 4 + i]), 0L, 255L));
    }
    return out;
}

// Sketch: ( • • • • • ) on muted 20 %, blurred as a whole, then cut to its rounded outline.
QImage HiddenWordsChip::image(const QString& bullets, const QFont& font, const QColor& muted, double dpr) {
    QFont spaced = font;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    const QFontMetricsF fm(spaced);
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
    const QSizeF logical = image.deviceIndependentSize();
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\" alt=\"%4\" style=\"vertical-align: middle\">")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(int(std::lround(logical.width())))
        .arg(int(std::lround(logical.height())))
        .arg(alt.toHtmlEscaped());
}
