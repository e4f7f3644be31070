#include "app/helpers/decoration_painter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QCache>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Blur radius → Gaussian sigma, the usual convention for box shadows.
double sigmaFor(double blur) { return blur > 0 ? blur * 0.57735 + 0.5 : 0; }

// One horizontal then vertical box-blur pass over an 8-bit alpha image.
void boxBlurPass(QImage& img, int r) {
    if (r <= 0) return;
    const int w = img.width(), h = img.height();
    std::vector<int> line(std::max(w, h));
    const int window = 2 * r + 1;
    for (int y = 0; y < h; ++y) {
        uchar* row = img.scanLine(y);
        int sum = 0;
        for (int i = -r; i <= r; ++i) sum += row[std::clamp(i, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            line[x] = sum / window;
            sum += row[std::min(x + r + 1, w - 1)] - row[std::max(x - r, 0)];
        }
        for (int x = 0; x < w; ++x) row[x] = uchar(line[x]);
    }
    for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int i = -r; i <= r; ++i) sum += img.scanLine(std::clamp(i, 0, h - 1))[x];
        for (int y = 0; y < h; ++y) {
            line[y] = sum / window;
            sum += img.scanLine(std::min(y + r + 1, h - 1))[x] - img.scanLine(std::max(y - r, 0))[x];
        }
        for (int y = 0; y < h; ++y) img.scanLine(y)[x] = uchar(line[y]);
    }
}

// Three box passes approximate a Gaussian of the given sigma.
void gaussianBlur(QImage& alpha, double sigma) {
    if (sigma <= 0) return;
    const int r = std::max(1, int(std::lround(sigma * 0.9)));
    for (int i = 0; i < 3; ++i) boxBlurPass(alpha, r);
}

// The shadow templates kept, by size in kilobytes (a dialog's takes about 220).
constexpr int kShadowCacheKiB = 4096;

bool isBlack(const QColor& c) { return c.red() == 0 && c.green() == 0 && c.blue() == 0; }

// The alpha channel of a premultiplied image: for black, that is all of it. Drawn, an alpha
// image paints black at that alpha, the very pixels of the colour image.
QImage alphaOf(const QImage& premultiplied) {
    QImage out(premultiplied.size(), QImage::Format_Alpha8);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        uchar* to = out.scanLine(y);
        for (int x = 0; x < premultiplied.width(); ++x) to[x] = uchar(qAlpha(from[x]));
    }
    return out;
}

// What a template is drawn from. The raster engine blends an alpha image through its slowest,
// generic path, several times slower than a premultiplied colour image; templates are small
// (large boxes are drawn stretched from a small one), so the colour copy costs microseconds.
QImage drawable(const QImage& shadow) {
    return shadow.format() == QImage::Format_Alpha8 ? shadow.convertToFormat(QImage::Format_ARGB32_Premultiplied) : shadow;
}

QString cacheKey(const QSizeF& size, double radius, const BoxShadow& s, double dpr) {
    return QStringLiteral("shadow:%1x%2:r%3:b%4:s%5:c%6:d%7")
        .arg(size.width())
        .arg(size.height())
        .arg(radius)
        .arg(s.blur)
        .arg(s.spread)
        .arg(s.color.rgba(), 0, 16)
        .arg(dpr);
}

}  // namespace

double DecorationPainter::shadowExtent(const QList<BoxShadow>& shadows) {
    double extent = 0;
    for (const BoxShadow& s : shadows) {
        const double reach = 3 * sigmaFor(s.blur) + s.spread + std::max(std::abs(s.offset.x()), std::abs(s.offset.y()));
        extent = std::max(extent, reach);
    }
    return std::ceil(extent);
}

namespace {

// A template is made once and drawn on every repaint of its box; a dialog's is the largest (its
// blur reaches far), a few hundred kilobytes as alpha.
QCache<QString, QImage>& shadowCache() {
    static QCache<QString, QImage> cache(kShadowCacheKiB);
    return cache;
}

}  // namespace

void DecorationPainter::clearShadowCache() { shadowCache().clear(); }

QImage DecorationPainter::shadowImage(const QSizeF& size, double radius, const BoxShadow& shadow, double dpr) {
    QCache<QString, QImage>& cache = shadowCache();
    const QString key = cacheKey(size, radius, shadow, dpr);
    if (const QImage* cached = cache.object(key)) return *cached;

    const double sigma = sigmaFor(shadow.blur);
    const double pad = std::ceil(3 * sigma) + 1;
    const QSizeF boxSize(size.width() + 2 * shadow.spread, size.height() + 2 * shadow.spread);
    const QSize px((boxSize + QSizeF(2 * pad, 2 * pad)).toSize() * dpr);
    QImage alpha(px.expandedTo(QSize(1, 1)), QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter p(&alpha);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(QPointF(pad, pad), boxSize), radius + shadow.spread, radius + shadow.spread);
    }
    gaussianBlur(alpha, sigma * dpr);

    QImage tinted(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.drawImage(0, 0, alpha);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), shadow.color);
    }
    QImage image = isBlack(shadow.color) ? alphaOf(tinted) : tinted;
    image.setDevicePixelRatio(dpr);
    cache.insert(key, new QImage(image), int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)));
    return image;
}

double DecorationPainter::shadowSliceMargin(double radius, const BoxShadow& shadow) {
    const double pad = std::ceil(3 * sigmaFor(shadow.blur)) + 1;
    return std::ceil(2 * pad + std::max(0.0, radius + shadow.spread)) + 1;
}

void DecorationPainter::paintShadows(QPainter& painter, const QRectF& rect, double radius,
                                     const QList<BoxShadow>& shadows) {
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const BoxShadow& s : shadows) {
        if (s.color.alpha() == 0) continue;
        const double pad = std::ceil(3 * sigmaFor(s.blur)) + 1;
        const QPointF origin = rect.topLeft() + s.offset - QPointF(pad + s.spread, pad + s.spread);
        const QSizeF full(rect.width() + 2 * (s.spread + pad), rect.height() + 2 * (s.spread + pad));
        const double margin = shadowSliceMargin(radius, s);
        const bool acrossX = full.width() > 2 * margin + 2;
        const bool acrossY = full.height() > 2 * margin + 2;
        if (acrossX || acrossY)
            paintSlicedShadow(painter, QRectF(origin, full), rect.size(), radius, s, dpr, acrossX, acrossY);
        else
            painter.drawImage(origin, drawable(shadowImage(rect.size(), radius, s, dpr)));
    }
}

namespace {

// Where a shadow's image is cut along one axis: its three stretches (or one, uncut), in the
// target's and in the image's own coordinates.
struct Cuts {
    QList<double> target;
    QList<double> image;
};

Cuts cutsAlong(double from, double to, double side, double margin, double dpr, bool cut) {
    const double m = margin * dpr;  // in the image's own pixels
    if (!cut) return {{from, from + side / dpr}, {0, side}};  // drawn at its own size, as uncut
    return {{from, from + margin, to - margin, to}, {0, m, side - m, side}};
}

}  // namespace

void DecorationPainter::paintSlicedShadow(QPainter& painter, const QRectF& target, const QSizeF& box, double radius,
                                          const BoxShadow& s, double dpr, bool acrossX, bool acrossY) {
    // Away from the corners a blurred box's shadow only changes across its edge, so the shadow of
    // a small box with a one-pixel middle, stretched, is the shadow of any larger one: a dialog's
    // shadow then costs a few kilobytes instead of a window-sized image per layer. A long, low box
    // (a wide button) is cut along its length only.
    const double margin = shadowSliceMargin(radius, s);
    const double pad = std::ceil(3 * sigmaFor(s.blur)) + 1;
    const double templateSide = 2 * margin + 1;
    const double templateBox = templateSide - 2 * (pad + s.spread);
    const QSizeF templateSize(acrossX ? templateBox : box.width(), acrossY ? templateBox : box.height());
    const QImage pm = drawable(shadowImage(templateSize, radius, s, dpr));
    const Cuts xs = cutsAlong(target.left(), target.right(), pm.width(), margin, dpr, acrossX);
    const Cuts ys = cutsAlong(target.top(), target.bottom(), pm.height(), margin, dpr, acrossY);
    for (int row = 0; row + 1 < ys.target.size(); ++row)
        for (int col = 0; col + 1 < xs.target.size(); ++col)
            painter.drawImage(QRectF(QPointF(xs.target[col], ys.target[row]), QPointF(xs.target[col + 1], ys.target[row + 1])), pm,
                               QRectF(QPointF(xs.image[col], ys.image[row]), QPointF(xs.image[col + 1], ys.image[row + 1])));
}

void DecorationPainter::paintBox(QPainter& painter, const QRectF& rect, const BoxDecoration& d) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintShadows(painter, rect, d.radius, d.shadows);
    const double inset = d.borderWidth / 2;
    const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
    painter.setBrush(d.fill);
    if (d.borderWidth > 0) painter.setPen(QPen(d.borderColor, d.borderWidth));
    else painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(inner, std::max(0.0, d.radius - inset), std::max(0.0, d.radius - inset));
    painter.restore();
}

void DecorationPainter::paintInputFrame(QPainter& painter, const QRectF& rect, const InputDecoration& d,
                                        bool focused, bool error) {
    const OutlineBorder& b = error ? (focused ? d.focusedErrorBorder : d.errorBorder)
                                   : (focused ? d.focusedBorder : d.enabledBorder);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = b.width / 2;
    painter.setBrush(d.fill);
    painter.setPen(QPen(b.color, b.width));
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), b.radius - inset, b.radius - inset);
    painter.restore();
}
