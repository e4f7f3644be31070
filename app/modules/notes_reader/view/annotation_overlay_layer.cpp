/*
 * Turns annotation records and the rectangles of the visible pages into widget rectangles, then
 * paints them. Both setters only store their input and ask for a repaint; drawn() works out the
 * geometry afresh on each call, so paintEvent and other callers see the same result. A record that
 * can be placed gets a shape by its type, and one that cannot gets a labelled badge at its page's
 * top right corner.
 */
#include "app/modules/notes_reader/view/annotation_overlay_layer.h"

#include <QPainter>
#include <QPainterPath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/widgets/kit_icon.h"

namespace {

QColor overlayLayerAlpha(QColor c, double alpha) {
    // Scales the colour's own alpha, so an already translucent colour gets fainter: 0.5 at 0.35
    // becomes 0.175.
    c.setAlphaF(c.alphaF() * alpha);
    return c;
}

QString overlayLayerBadgeIcon(const QString& type) {
    if (type == QLatin1String("highlight")) return QStringLiteral("format_paint");
    if (type == QLatin1String("note")) return QStringLiteral("sticky_note_2");
    if (type == QLatin1String("drawing")) return QStringLiteral("gesture");
    // Any other type gets the bookmark, so an unknown one still shows an icon.
    return QStringLiteral("bookmark");
}

// The badge's label is the overline style at weight 800; the pill is measured with the same
// font it is drawn in, so a heavier label never runs past the pill's end and gets clipped.
QFont overlayLayerBadgeFont(const QWidget* context) {
    QFont font = AppTokens::overline(context).font;
    font.setWeight(QFont::ExtraBold);
    return font;
}

}  // namespace

AnnotationOverlayLayer::AnnotationOverlayLayer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("annotationOverlays"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void AnnotationOverlayLayer::setItems(QList<AnnotationOverlayItem> items) {
    items_ = std::move(items);
    update();
}

void AnnotationOverlayLayer::setPages(const QVariantList& pages) {
    pages_ = pages;
    update();
}

QList<AnnotationOverlayLayer::Drawn> AnnotationOverlayLayer::drawn() const {
    QList<Drawn> out;
    for (const QVariant& entry : pages_) {
        const QVariantMap page = entry.toMap();
        // Pages come 1-based and records are 0-based. A map without a page number gives -1, which
        // matches no valid record.
        const int index = page.value(QStringLiteral("page")).toInt() - 1;
        const QRectF drawnPage(page.value(QStringLiteral("x")).toDouble(), page.value(QStringLiteral("y")).toDouble(),
                               page.value(QStringLiteral("width")).toDouble(), page.value(QStringLiteral("height")).toDouble());
        const double pointWidth = page.value(QStringLiteral("pointWidth")).toDouble();
        const double pointHeight = page.value(QStringLiteral("pointHeight")).toDouble();
        // Widget pixels per PDF point: a page 612 points wide drawn 918 wide gives 1.5. A missing
        // or zero point width gives 0 instead of a division by zero.
        const double scale = pointWidth > 0 ? drawnPage.width() / pointWidth : 0;
        for (const AnnotationOverlayItem& item : items_) {
            if (item.pageIndex != index) continue;
            if (const auto r = item.placed(scale, pointWidth, pointHeight)) {
                // placed() gives a rectangle relative to the page, so it is moved by the page's
                // corner in this widget.
                out << Drawn{item, r->translated(drawnPage.topLeft()), false};
            } else {
                // Left margin, icon, gap, text, right margin: a label 40 wide makes a pill of 66.
                // paintEvent relies on the same numbers, starting the text at 6 + 10 + 4 = 20, so
                // change both together.
                const double width = 6 + 10 + 4 + QFontMetricsF(overlayLayerBadgeFont(this)).horizontalAdvance(item.type) + 6;
                out << Drawn{item, QRectF(drawnPage.right() - 6 - width, drawnPage.top() + 6, width, 18), true};
            }
        }
    }
    return out;
}

void AnnotationOverlayLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Drawn& d : drawn()) {
        const QColor c = d.item.resolveColor(AppTokens::accent(this), AppTokens::success(this), AppTokens::muted(this));
        // Tested before the type, since a highlight or note without a place is also drawn as a
        // badge.
        if (d.badge) {
            p.setPen(Qt::NoPen);
            p.setBrush(overlayLayerAlpha(c, 0.85));
            p.drawRoundedRect(d.rect, d.rect.height() / 2, d.rect.height() / 2);
            KitIcon::paint(p, QRectF(d.rect.left() + 6, d.rect.top(), 10, d.rect.height()), overlayLayerBadgeIcon(d.item.type), Qt::white, 10);
            p.setFont(overlayLayerBadgeFont(this));
            p.setPen(Qt::white);
            p.drawText(d.rect.adjusted(20, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, d.item.type);
        } else if (d.item.type == QLatin1String("highlight")) {
            p.setPen(Qt::NoPen);
            p.setBrush(overlayLayerAlpha(c, 0.35));
            p.drawRoundedRect(d.rect, 2, 2);
        } else if (d.item.type == QLatin1String("note")) {
            // A soft shadow lifts the marker off the page's text.
            DecorationPainter::paintShadows(p, d.rect, 4, {BoxShadow{QColor(0, 0, 0, 51), QPointF(0, 1), 3, 0}});
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(d.rect, 4, 4);
            KitIcon::paint(p, d.rect, QStringLiteral("sticky_note_2"), Qt::white, 12);
        } else {
            // Drawings and all remaining types: a thin outline over a faint fill, so the page
            // stays readable beneath.
            p.setPen(QPen(overlayLayerAlpha(c, 0.65), 1.2));
            p.setBrush(overlayLayerAlpha(c, 0.10));
            p.drawRoundedRect(d.rect, 2, 2);
        }
    }
}
