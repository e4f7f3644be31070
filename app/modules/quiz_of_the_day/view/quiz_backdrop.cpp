/*
 * Paints the quiz's gradient and picture into an area and supplies matching colours for what is
 * drawn on top.
 */
#include "app/modules/quiz_of_the_day/view/quiz_backdrop.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_image_painter.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/smart_asset_image.h"

namespace quiz_backdrop {

void paint(QPainter& painter, const QRect& area, const QWidget* context, QImage& picture, Placing placing) {
    const bool dark = AppTokens::isDark(context);
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, dark ? QColor(0xFF0E2A78) : top());
    g.setColorAt(1, dark ? QColor(0xFF2457C9) : QColor(0xFF4F8DF7));
    painter.fillRect(area, g);
    // The caller's image serves as the cache. If loading fails it stays null, so the gradient
    // stands alone and the next paint tries again.
    if (picture.isNull()) picture = SmartAssetImage::shippedImage(QStringLiteral("assets/image/quizBackground.png"));
    if (picture.isNull()) return;
    // widthFromTop keeps the picture's proportions: an 800 by 600 picture in an area 400 wide is
    // drawn 300 high.
    const QRectF placed = placing == Placing::cover
                              ? KitImagePainter::placed(QSizeF(picture.size()), QRectF(area), BoxFit::cover)
                              : QRectF(area.left(), area.top(), area.width(), area.width() * double(picture.height()) / picture.width());
    // Saving and restoring keeps the clip and the smoothing hint from affecting the caller's later
    // drawing.
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(placed, picture);
    painter.restore();
}

QColor onBlue(double alpha) { return kit_color::at(Qt::white, alpha); }
QColor top() { return QColor(0xFF1E4FD8); }

}  // namespace quiz_backdrop
