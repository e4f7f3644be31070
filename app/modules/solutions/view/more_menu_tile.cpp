/*
 * Draws a menu entry by hand in a fixed-size tile, without child widgets for the icon or the
 * texts. The constructor sets up naming, focus and size, and a press ends in the callback given
 * there. Painting wraps and measures the subtitle first, because the height of the whole text
 * block decides where the title starts.
 */
#include "app/modules/solutions/view/more_menu_tile.h"

#include <QPainter>
#include <QTextLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

namespace {
namespace more_menu_tile_detail {

constexpr double kMenuTileIconBox = 40, kMenuTileIconCorner = 8, kMenuTileIconSize = 22, kMenuTileGap = 12, kMenuTilePadX = 12;

// Up to `maxLines` lines of `text` wrapped to `width`, the last one cut with an ellipsis.
QStringList wrappedLines(const QString& text, const QFont& font, double width, int maxLines) {
    // Needs maxLines of at least 1; with 0 the size test below never matches and nothing limits
    // the lines.
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's start and length are read, since it decides how
        // much text fits and where the next line begins.
        line.setLineWidth(width);
        // On the last allowed line the whole rest of the text is elided, not just this line's
        // share. With maxLines 2, the second pass finds one stored line, 1 == 2 - 1, and stops
        // there.
        if (lines.size() == maxLines - 1) {
            lines << QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        // Trimming drops the space at which the line was broken.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

}  // namespace more_menu_tile_detail
}  // namespace

using namespace more_menu_tile_detail;

MoreMenuTile::MoreMenuTile(Props props, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), props_(std::move(props)), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("MoreMenuTile_") + props_.value);
    // Title and subtitle exist only as painted text, so assistive tools need them given here.
    setAccessibleName(props_.title);
    setAccessibleDescription(props_.subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setFixedSize(kWidth, kHeight);
}

void MoreMenuTile::tap() {
    if (onTap_) onTap_();
}

// [■ icon]  Title
//           Subtitle, up to two lines…
void MoreMenuTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hovered() || hasFocus()) p.fillRect(rect(), AppTokens::surface2(this));
    const QRectF square(kMenuTilePadX, (height() - kMenuTileIconBox) / 2, kMenuTileIconBox, kMenuTileIconBox);
    p.setPen(Qt::NoPen);
    // Both colour functions may be null; the square then falls back to the neutral surface and the
    // icon to the ink colour.
    p.setBrush(props_.soft ? props_.soft(this) : AppTokens::surface2(this));
    p.drawRoundedRect(square, kMenuTileIconCorner, kMenuTileIconCorner);
    const QColor strong = props_.strong ? props_.strong(this) : AppTokens::ink(this);
    KitIcon::paint(p, square, props_.icon, strong, kMenuTileIconSize);

    // With the square from 12 to 52, the text starts at 64 and is 288 - 64 - 12 = 212 wide.
    const double left = square.right() + kMenuTileGap, textWidth = width() - left - kMenuTilePadX;
    const TextStyle title = AppTokens::base(this, 700, 13.5, AppTokens::ink(this));
    const TextStyle subtitle = AppTokens::base(this, 400, 10.5, AppTokens::muted(this));
    const QFontMetricsF titleMetrics(title.font), subMetrics(subtitle.font);
    const QStringList lines = wrappedLines(props_.subtitle, subtitle.font, textWidth, 2);
    const double lineHeight = subMetrics.height() * 1.25;
    const double total = titleMetrics.height() + 2 + lines.size() * lineHeight;
    // Centres title and subtitle as one block: a title of 18 and two lines of 16 make 18 + 2 + 32
    // = 52, so the title starts at 6 and the subtitle at 26.
    double y = (height() - total) / 2;
    p.setFont(title.font);
    p.setPen(title.color);
    p.drawText(QRectF(left, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(props_.title, Qt::ElideRight, textWidth));
    y += titleMetrics.height() + 2;
    p.setFont(subtitle.font);
    p.setPen(subtitle.color);
    for (const QString& line : lines) {
        p.drawText(QRectF(left, y, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    paintInnerFocusRing(p, QRectF(rect()), 8, 2);
}
