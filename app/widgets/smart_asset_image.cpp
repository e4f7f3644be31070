/*
 * Shows a bundled picture at once and may replace it with a downloaded one. The constructor reads
 * the shipped copy and decides whether the CDN is wanted, the first show event starts the
 * download, and its result moves source_ to cdn or, with nothing to fall back on, to error.
 * Painting follows source_, so source_ must change together with the image it stands for.
 */
#include "app/widgets/smart_asset_image.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/services/platform/remote_config_service.h"
#include "app/widgets/cdn_assets.h"
#include "app/widgets/image_loader.h"

// One leading slash is dropped, so "/assets/a.png" and "assets/a.png" read the same resource. An
// empty path, or one containing "..", gives a null image without a lookup.
QImage SmartAssetImage::shippedImage(const QString& assetPath) {
    QString path = assetPath.trimmed();
    if (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
    if (path.isEmpty() || path.contains(QLatin1String(".."))) return {};
    return QImage(QStringLiteral(":/") + path);
}

QImage SmartAssetImage::shippedImageAt(const QString& assetPath, int side) {
    const QImage shipped = shippedImage(assetPath);
    if (shipped.isNull()) return shipped;
    const qreal ratio = qApp->devicePixelRatio();
    // Rounded up to whole device pixels: a side of 25 at ratio 1.5 needs 37.5, so 38 are made.
    // Setting the ratio on the result lets it paint at its logical size again.
    const int pixels = qCeil(side * ratio);
    QImage out = shipped.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.setDevicePixelRatio(ratio);
    return out;
}

SmartAssetImage::SmartAssetImage(Props props, QWidget* parent)
    : QWidget(parent), props_(std::move(props)), fade_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("SmartAssetImage"));
    setProperty("flipped", props_.upsideDown);
    if (props_.width) setFixedWidth(int(std::ceil(*props_.width)));
    if (props_.height) setFixedHeight(int(std::ceil(*props_.height)));
    fade_->setDuration(200);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });

    const QString path = props_.assetPath.trimmed();
    // An empty path without an error builder leaves source_ at none, which paints nothing, and
    // wantsCdn_ false, so no download follows.
    if (path.isEmpty()) {
        if (props_.errorBuilder) showError(QStringLiteral("SmartAssetImage: empty assetPath"));
        return;
    }
    shipped_ = shippedImage(path);
    wantsCdn_ = RemoteConfigService::instance().shouldServeFromCdn(path);
    if (shipped_.isNull() && !wantsCdn_) {
        showError(QStringLiteral("Unable to load asset: ") + path);
        return;
    }
    source_ = shipped_.isNull() ? Source::none : Source::shipped;
}

// Runs at most once per widget, which matters because it installs the layout: the constructor
// returns after calling it, and showEvent starts no download once source_ is error. Without a
// builder the state still changes, and the box stays blank.
void SmartAssetImage::showError(const QString& error) {
    source_ = Source::error;
    if (!props_.errorBuilder) return;
    errorView_ = props_.errorBuilder(this, error);
    if (!errorView_) return;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(errorView_);
}

QSize SmartAssetImage::sizeHint() const {
    const QSize natural = !remote_.isNull() ? remote_.size() : shipped_.size();
    return QSize(props_.width ? int(*props_.width) : natural.width(), props_.height ? int(*props_.height) : natural.height());
}

// The download waits for the first show, so a picture that is never shown fetches nothing;
// started_ keeps later shows from repeating it.
void SmartAssetImage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_ || !wantsCdn_ || source_ == Source::error) return;
    started_ = true;
    startTask("SmartAssetImage.loadFromCdn", loadFromCdn());
}

QCoro::Task<void> SmartAssetImage::loadFromCdn() {
    // The widget may be deleted while the download is awaited, so after resuming, no member is
    // touched until this pointer has been checked. Without a loader nothing is awaited and the
    // null image takes the failure path.
    QPointer<SmartAssetImage> self(this);
    ImageLoader* loader = ImageLoader::of(this);
    QImage image;
    if (loader) {
        auto task = loader->load(QUrl(CDNAssets::url(props_.assetPath.trimmed())), QSize());
        image = co_await std::move(task);
    }
    if (!self) co_return;
    if (image.isNull()) {
        // The CDN failed: the shipped copy stays, or the error view when there is none.
        if (self->shipped_.isNull()) self->showError(QStringLiteral("Unable to load asset: ") + self->props_.assetPath);
        co_return;
    }
    self->remote_ = image;
    self->source_ = Source::cdn;
    self->fade_->start();
}

void SmartAssetImage::paintEvent(QPaintEvent*) {
    if (source_ == Source::error || source_ == Source::none) return;
    QPainter p(this);
    if (props_.upsideDown) {
        // Moving the origin to the far corner before the half turn maps the widget's rectangle
        // onto itself; rotation alone would put the picture outside it.
        p.translate(width(), height());
        p.rotate(180);
    }
    const BoxFit shippedFit = props_.fit.value_or(BoxFit::scaleDown);
    if (source_ == Source::cdn) {
        // A fade that is not running counts as complete. Halfway through, at 100 ms, t is 0.5 and
        // both copies are painted at 0.5; at 1.0 the shipped copy is no longer drawn.
        const double t = fade_->state() == QAbstractAnimation::Running ? fade_->currentValue().toDouble() : 1.0;
        if (t < 1.0) KitImagePainter::paint(p, shipped_, rect(), shippedFit, props_.color, 0, 1.0 - t);
        KitImagePainter::paint(p, remote_, rect(), props_.fit.value_or(BoxFit::contain), props_.color, 0, t);
        return;
    }
    KitImagePainter::paint(p, shipped_, rect(), shippedFit, props_.color);
}
