/*
 * Turns a reply's address strings into a wrapping row of picture tiles. The constructor runs the
 * list through shownUrls(), and each address that passes gets a tile, which asks the image loader
 * for its picture and sets its own size once one arrives.
 */
#include "app/modules/tutor/view/duzeri_reply_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>

#include "app/widgets/image_loader.h"
#include "app/widgets/insight_cards/insight_flow_layout.h"

namespace {
// One picture: hidden until it has loaded, then as tall as its proportions ask at 180 wide.
class DuzeriReplyImageTile : public QWidget {
public:
    DuzeriReplyImageTile(const QUrl& url, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("DuzeriReplyImage"));
        setAccessibleName(QStringLiteral("Image in Duzeri's reply"));
        // An explicit hide keeps the tile out of sight when its parent is shown; only a picture
        // that loaded calls show().
        hide();
        ImageLoader* loader = ImageLoader::of(parent);
        if (!loader) return;
        loader->loadFor(this, url, QSize(DuzeriReplyImages::kImageWidth * 2, 0), [this](const QImage& image) {
            if (image.isNull() || image.width() <= 0) return;
            image_ = image;
            // An 800 x 600 picture gives 180 * 600 / 800 = 135 high. A very flat one, such as 2000
            // x 10, would come to 0 in whole numbers, hence the minimum of 1.
            setFixedSize(DuzeriReplyImages::kImageWidth, std::max(1, DuzeriReplyImages::kImageWidth * image.height() / image.width()));
            show();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 10, 10);
        p.setClipPath(clip);
        p.drawImage(QRectF(rect()), image_);
    }

private:
    QImage image_;
};
}  // namespace

QStringList DuzeriReplyImages::shownUrls(const QStringList& urls) {
    QStringList out;
    for (const QString& raw : urls) {
        // Counts the addresses accepted, so rejected ones use up no place.
        if (out.size() == kMaxImages) break;
        // Strict parsing makes a malformed address invalid instead of repairing it.
        const QUrl url(raw.trimmed(), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty())
            out << raw.trimmed();
    }
    return out;
}

DuzeriReplyImages::DuzeriReplyImages(const QStringList& urls, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DuzeriReplyImages"));
    auto* flow = new InsightFlowLayout(8, 8, this);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& url : shownUrls(urls)) flow->addWidget(new DuzeriReplyImageTile(QUrl(url), this));
}
