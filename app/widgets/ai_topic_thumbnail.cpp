/*
 * Shows a topic picture through MorventaImage, with painted tiles in the picture's main colour for
 * the loading and failed states. The constructor settles everything once: without an address it
 * adds just a tile, otherwise an image view that is given both tiles. showsFallback later tells
 * the cases apart by whether that view exists and what state it is in.
 */
#include "app/widgets/ai_topic_thumbnail.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/morventa_image.h"

namespace {

// A box of the thumbnail's colour, with the fallback icon centred when it has one.
class AiTopicTile : public QWidget {
public:
    AiTopicTile(std::optional<QColor> colour, QString icon, double radius, double iconSize, QWidget* parent)
        : QWidget(parent), colour_(colour), icon_(std::move(icon)), radius_(radius), iconSize_(iconSize) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The soft accent is looked up at each paint, not stored when the tile is made.
        p.setBrush(colour_.value_or(AppTokens::accentSoft(this)));
        p.drawRoundedRect(QRectF(rect()), radius_, radius_);
        if (!icon_.isEmpty()) KitIcon::paint(p, rect(), icon_, AppTokens::accent(this), iconSize_);
    }

private:
    std::optional<QColor> colour_;
    QString icon_;
    double radius_;
    double iconSize_;
};

}  // namespace

std::optional<QColor> AiTopicThumbnail::parseHex(const std::optional<QString>& text) {
    QString hex = text.value_or(QString()).trimmed();
    if (hex.startsWith(QLatin1Char('#'))) hex.remove(0, 1);
    // Six digits carry no alpha, so full opacity is put in front: "#1976D2" becomes "FF1976D2",
    // read as 0xFF1976D2. Eight digits keep their own alpha, which comes first.
    if (hex.size() == 6) hex.prepend(QStringLiteral("FF"));
    if (hex.size() != 8) return std::nullopt;
    bool ok = false;
    const quint32 argb = hex.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return QColor::fromRgba(argb);
}

AiTopicThumbnail::AiTopicThumbnail(Props props, QWidget* parent) : QWidget(parent), props_(std::move(props)) {
    setFixedSize(int(props_.width), int(props_.height));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::optional<QColor> colour = parseHex(props_.dominantColor);
    const QString url = props_.imageUrl.value_or(QString());
    // image_ stays null on this path, and showsFallback reads that as the fallback being on
    // screen.
    if (url.isEmpty()) {
        layout->addWidget(new AiTopicTile(colour, props_.fallbackIcon, props_.radius, props_.iconSize, this));
        return;
    }
    MorventaImage::Props image;
    image.url = url;
    image.width = props_.width;
    image.height = props_.height;
    image.borderRadius = props_.radius;
    // The loading tile gets an empty icon name unless iconWhileLoading is set, and the tile then
    // paints only its box.
    image.placeholder = new AiTopicTile(colour, props_.iconWhileLoading ? props_.fallbackIcon : QString(), props_.radius, props_.iconSize, nullptr);
    image.errorWidget = new AiTopicTile(colour, props_.fallbackIcon, props_.radius, props_.iconSize, nullptr);
    auto* view = new MorventaImage(image, this);
    image_ = view;
    layout->addWidget(view);
}

// A picture that is still loading does not count as fallback, even when its placeholder shows the
// icon.
bool AiTopicThumbnail::showsFallback() const {
    auto* view = qobject_cast<MorventaImage*>(image_);
    return !view || view->state() == MorventaImage::State::failed;
}
