#include "app/widgets/smart_content/zoomable_exam_image.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/smart_content/image_lightbox.h"
#include "app/widgets/tappable.h"

void ZoomableExamImage::setBadgeText(const QString& text) {
    badgeText_ = text;
    setAccessibleDescription(text);
    update();
}

ZoomableExamImage::ZoomableExamImage(QString url, double height, QString heroTag, ImageLoader* loader, QWidget* parent)
    : Tappable(parent), url_(url.trimmed()), height_(height), heroTag_(std::move(heroTag)), loader_(loader) {
    setAccessibleName(QStringLiteral("Question image"));
    setAccessibleDescription(QStringLiteral("Tap to enlarge"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (url_.isEmpty()) {
        hide();
        return;
    }
    setFixedHeight(int(height_));
    loading_ = true;
    spinner_ = new KitSpinner(28, 3, [](const QObject* c) { return AppTokens::accent(c); }, this);
}

QSize ZoomableExamImage::sizeHint() const { return {width() > 0 ? width() : 480, url_.isEmpty() ? 0 : int(height_)}; }

void ZoomableExamImage::showEvent(QShowEvent* event) {
    Tappable::showEvent(event);
    if (requested_ || url_.isEmpty()) return;
    requested_ = true;
    // Built before it joined a window, the view could not be handed the loader: it takes the
    // window's once it is shown.
    if (!loader_) loader_ = ImageLoader::of(this);
    if (!loader_) {
        loading_ = false;
        failed_ = true;
        spinner_->hide();
        return;
    }
    loader_->loadFor(this, QUrl(url_), decodeWidth_ > 0 ? QSize(decodeWidth_, 0) : QSize(), [this](const QImage& image) {
        loading_ = false;
        image_ = image;
        failed_ = image.isNull();
        spinner_->hide();
        followPictureHeight();
        update();
    });
}

void ZoomableExamImage::setFitsWidth(bool fits) {
    fitsWidth_ = fits;
    followPictureHeight();
}

// Fitted to the width, the picture's own shape decides the view's height.
void ZoomableExamImage::followPictureHeight() {
    if (!fitsWidth_ || url_.isEmpty()) return;
    if (image_.isNull() || image_.width() <= 0 || width() <= 0) {
        setFixedHeight(int(height_));
        return;
    }
    setFixedHeight(std::max(1, int(std::lround(double(width()) * image_.height() / image_.width()))));
}

void ZoomableExamImage::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    if (spinner_) spinner_->move(width() / 2 - spinner_->width() / 2, height() / 2 - spinner_->height() / 2);
    if (event->size().width() != event->oldSize().width()) followPictureHeight();
}

// Sketch: the box (surface2 while loading or failed) with the picture fitted inside it, and a
// dark pill "Tap to enlarge" with a zoom glyph in the top right corner; the kit's ring inside
// the box's edge when the keys reach it.
void ZoomableExamImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (image_.isNull() || lentOut_) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(box, 10, 10);
        if (failed_) KitIcon::paint(p, QRectF(box.center() - QPointF(20, 20), QSizeF(40, 40)), QStringLiteral("broken_image"), AppTokens::muted(this), 36);
    } else {
        // Fitted to the width, the picture covers the box (its height follows the picture's).
        const QSizeF s = QSizeF(image_.size()).scaled(box.size(), fitsWidth_ ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        p.save();
        p.setClipRect(box);
        p.drawImage(QRectF(box.center() - QPointF(s.width() / 2, s.height() / 2), s), image_);
        p.restore();
    }
    QFont f = AppTokens::caption(this).font;
    f.setPixelSize(11);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    const QString label = badgeText_;
    const double w = QFontMetricsF(f).horizontalAdvance(label) + 34;
    const QRectF pill(box.right() - w - 8, 8, w, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRoundedRect(pill, 12, 12);
    KitIcon::paint(p, QRectF(pill.left() + 6, pill.top() + 4, 16, 16), QStringLiteral("zoom_in"), Qt::white, 14);
    p.setPen(Qt::white);
    p.drawText(pill.adjusted(24, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
    paintFocusRing(p, box.adjusted(1, 1, -1, -1), 10);
}

void ZoomableExamImage::tap() { openLightbox(); }

void ZoomableExamImage::openLightbox() {
    ImageLightbox::Options options;
    options.hint = QStringLiteral("Pinch / double-tap to zoom \u00B7 tap outside to close");
    options.clickOnImageCloses = false;
    // From the fitted picture up to `maxCoverZoom_` times the size at which it covers the window.
    const QWidget* w = window();
    if (!image_.isNull() && w) {
        const QSizeF s = image_.size();
        const double contain = std::min(w->width() / s.width(), w->height() / s.height());
        const double cover = std::max(w->width() / s.width(), w->height() / s.height());
        options.maxZoom = maxCoverZoom_ * cover / contain;
    } else {
        options.maxZoom = maxCoverZoom_;
    }
    if (maxFittedZoom_ > 0) options.maxZoom = maxFittedZoom_;
    // The picture flies between its place on the page and the viewer, each image from its own box.
    if (!image_.isNull() && w) {
        const QSizeF s = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF onPage(QPointF(width() / 2.0 - s.width() / 2, height() / 2.0 - s.height() / 2), s);
        options.heroFrom = onPage.translated(mapTo(w, QPoint(0, 0)));
    }
    ImageLightbox* viewer = ImageLightbox::open(this, image_, failed_ ? QUrl() : QUrl(url_), failed_ ? nullptr : loader_, options);
    if (viewer && !options.heroFrom.isEmpty()) {
        // One picture in one place: while it flies and rests in the viewer, the page keeps its box.
        lentOut_ = true;
        update();
        connect(viewer, &ImageLightbox::closed, this, [this] {
            lentOut_ = false;
            update();
        });
    }
}
