#include "app/widgets/attempt/rounded_frame_painter.h"

#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <functional>
#include <memory>

namespace {
namespace rounded_frame_detail {

// One look drawn small, with the colours of its middle row and column read out.
struct Piece {
    QPixmap small;
    QList<QColor> top, bottom, left, right;  // device rows / columns of the edges, outside in
    QColor center;
};

// The pieces in use (a handful of looks per screen); forgotten all at once past a bound.
QHash<QString, std::shared_ptr<const Piece>>& keptPieces() {
    static QHash<QString, std::shared_ptr<const Piece>> pieces;
    return pieces;
}

std::shared_ptr<const Piece> pieceFor(const QString& key, int side, double dpr, const std::function<void(QPainter&)>& draw) {
    QHash<QString, std::shared_ptr<const Piece>>& pieces = keptPieces();
    if (const auto found = pieces.constFind(key); found != pieces.constEnd()) return *found;
    if (pieces.size() >= 256) pieces.clear();
    auto piece = std::make_shared<Piece>();
    const int devSide = int(std::lround(side * dpr));
    QImage image(devSide, devSide, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter q(&image);
        draw(q);
    }
    const int c = (side - 1) / 2;
    const int mid = int(std::lround(c * dpr)), edge = int(std::lround(c * dpr)), far = int(std::lround((c + 1) * dpr));
    for (int i = 0; i < edge; ++i) {
        piece->top << image.pixelColor(mid, i);
        piece->bottom << image.pixelColor(mid, far + i);
        piece->left << image.pixelColor(i, mid);
        piece->right << image.pixelColor(far + i, mid);
    }
    piece->center = image.pixelColor(mid, mid);
    piece->small = QPixmap::fromImage(image);
    pieces.insert(key, piece);
    return piece;
}

// Fills runs of equal colours; `rect(from, count)` places a run of device rows or columns.
void fillRuns(QPainter& p, const QList<QColor>& colours, const std::function<QRectF(int, int)>& rect) {
    for (int i = 0; i < colours.size();) {
        int n = 1;
        while (i + n < colours.size() && colours[i + n] == colours[i]) ++n;
        if (colours[i].alpha() > 0) p.fillRect(rect(i, n), colours[i]);
        i += n;
    }
}

void drawDirect(QPainter& p, const QRectF& box, double radius, const QColor& fill, const QColor& border, double width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(width > 0 ? QPen(border, width) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    p.restore();
}

}  // namespace rounded_frame_detail
}  // namespace

void RoundedFramePainter::paint(QPainter& p, const QRectF& box, double radius, const QColor& fill, const QColor& border,
                                double borderWidth) {
    using namespace rounded_frame_detail;
    const QTransform& t = p.worldTransform();
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Only a plain move by whole pixels keeps the copied pixels where the drawing would put them.
    // A fractional pixel ratio puts logical pixel edges inside device pixels: drawn too.
    const bool plainMove = t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) &&
                           dpr == std::floor(dpr);
    if (!plainMove || box.isEmpty() || radius < 0) return drawDirect(p, box, radius, fill, border, borderWidth);

    // The whole-pixel area the drawing touches, and where the box lies inside it.
    const double reach = borderWidth / 2 + 1;
    const QRect area = box.adjusted(-reach, -reach, reach, reach).toAlignedRect();
    const double left = box.left() - area.left(), top = box.top() - area.top();
    const double right = area.right() + 1 - box.right(), bottom = area.bottom() + 1 - box.bottom();
    if (radius > box.width() / 2 || radius > box.height() / 2) return drawDirect(p, box, radius, fill, border, borderWidth);
    // A corner piece: from the area's edge past the end of the corner's curve and of the line.
    const int c = int(std::ceil(std::max({left, top, right, bottom}) + std::max(radius, borderWidth))) + 1;
    if (area.width() < 2 * c + 1 || area.height() < 2 * c + 1)
        return drawDirect(p, box, radius, fill, border, borderWidth);

    const QString key = QStringLiteral("roundedframe:%1,%2,%3,%4:%5:%6:%7:%8:%9")
                            .arg(left)
                            .arg(top)
                            .arg(right)
                            .arg(bottom)
                            .arg(radius)
                            .arg(fill.rgba(), 0, 16)
                            .arg(border.rgba(), 0, 16)
                            .arg(borderWidth)
                            .arg(dpr);
    const int side = 2 * c + 1;
    const std::shared_ptr<const Piece> piece = pieceFor(key, side, dpr, [&](QPainter& q) {
        drawDirect(q, QRectF(left, top, side - left - right, side - top - bottom), radius, fill, border, borderWidth);
    });

    // Source rectangles are in the picture's device pixels.
    const auto src = [dpr](double x, double y, double w, double h) { return QRectF(x * dpr, y * dpr, w * dpr, h * dpr); };
    const int x0 = area.left(), y0 = area.top(), w = area.width(), h = area.height();
    const int midW = w - 2 * c, midH = h - 2 * c;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Corners.
    p.drawPixmap(QRectF(x0, y0, c, c), piece->small, src(0, 0, c, c));
    p.drawPixmap(QRectF(x0 + w - c, y0, c, c), piece->small, src(c + 1, 0, c, c));
    p.drawPixmap(QRectF(x0, y0 + h - c, c, c), piece->small, src(0, c + 1, c, c));
    p.drawPixmap(QRectF(x0 + w - c, y0 + h - c, c, c), piece->small, src(c + 1, c + 1, c, c));
    // Edges: each device row (top, bottom) or column (left, right) of an edge is one colour all
    // along it, so the edges and the inside are plain fills (a run of equal rows at a time).
    const double px = 1 / dpr;
    fillRuns(p, piece->top, [&](int from, int n) { return QRectF(x0 + c, y0 + from * px, midW, n * px); });
    fillRuns(p, piece->bottom, [&](int from, int n) { return QRectF(x0 + c, y0 + h - c + from * px, midW, n * px); });
    fillRuns(p, piece->left, [&](int from, int n) { return QRectF(x0 + from * px, y0 + c, n * px, midH); });
    fillRuns(p, piece->right, [&](int from, int n) { return QRectF(x0 + w - c + from * px, y0 + c, n * px, midH); });
    if (piece->center.alpha() > 0) p.fillRect(QRectF(x0 + c, y0 + c, midW, midH), piece->center);
    p.restore();
}

void RoundedFramePainter::clearPieces() { rounded_frame_detail::keptPieces().clear(); }
