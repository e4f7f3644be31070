#include "app/widgets/smart_content/smart_image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/services/device/device_performance.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/smart_content/image_lightbox.h"
#include "app/widgets/tappable.h"

namespace {

constexpr double kPlaceholderHeight = 180;
// The ring on a picture runs this far inside its edge, so the edge itself keeps the picture's
// look, with the corners of the placeholder's rounding.
constexpr double kRingInset = 4;
constexpr double kRingRadius = 6;

QByteArray decodeBase64(QStringView text) {
    const auto result = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray();
}

QImage imageFromBytes(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // A picture that claims to be enormous is not decoded (memory).
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > 40'000'000) return {};
    return reader.read();
}

}  // namespace

SmartImage::SmartImage(QString src, double maxHeight, QString alt, ContentEnv env, QWidget* parent)
    : Tappable(parent), src_(src.trimmed()), maxHeight_(maxHeight), alt_(std::move(alt)), env_(env),
      source_(classify(src)) {
    setAccessibleName(alt_.isEmpty() ? QStringLiteral("Image") : alt_);
    setAccessibleDescription(QStringLiteral("Opens the image full screen"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    switch (source_) {
    case Source::network:
        loading_ = true;
        spinner_ = new KitSpinner(28, 3, [](const QObject* c) { return AppTokens::accent(c); }, this);
        break;
    case Source::dataUri: setImage(imageFromBytes(bytesFromDataUri(src_))); break;
    case Source::base64: setImage(imageFromBytes(bytesFromBase64(src_))); break;
    case Source::asset: {
        // Bundled assets live in the module's resources; nothing outside them is read.
        QFile file(QStringLiteral(":/") + src_);
        setImage(file.open(QIODevice::ReadOnly) ? imageFromBytes(file.readAll()) : QImage());
        break;
    }
    case Source::file:  // content never names files of this machine for us to read
    case Source::invalid: fail(); break;
    }
}

SmartImage::~SmartImage() = default;

SmartImage::Source SmartImage::classify(const QString& raw) {
    const QString s = raw.trimmed();
    if (s.isEmpty()) return Source::invalid;
    if (s.startsWith(QLatin1String("http://")) || s.startsWith(QLatin1String("https://"))) return Source::network;
    if (s.startsWith(QLatin1String("data:image"))) return Source::dataUri;
    if (s.startsWith(QLatin1String("base64://"))) return Source::base64;
    if (s.startsWith(QLatin1String("file://"))) return Source::file;
    if (s.startsWith(QLatin1String("assets/"))) return Source::asset;
    if (s.size() <= 200) return Source::invalid;
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9+/=]+\\z"));
    if (!s.contains(QLatin1Char(' ')) && bare.match(s).hasMatch()) return Source::base64;
    return Source::invalid;
}

QString SmartImage::sourceName(Source source) {
    static const char* names[] = {"network", "dataUri", "base64", "file", "asset", "invalid"};
    return QStringLiteral("_ImageSource.") + QLatin1String(names[int(source)]);
}

QByteArray SmartImage::bytesFromDataUri(const QString& src) {
    const qsizetype comma = src.indexOf(QLatin1Char(','));
    if (comma < 0) return {};
    return decodeBase64(QStringView(src).mid(comma + 1));
}

QByteArray SmartImage::bytesFromBase64(const QString& src) {
    QStringView text(src);
    text = text.trimmed();
    if (text.startsWith(QLatin1String("base64://"))) text = text.mid(9);
    return decodeBase64(text);
}

double SmartImage::autoFactor(double windowWidth) {
    if (windowWidth >= 1280) return 0.7;
    if (windowWidth >= 720) return 0.85;
    return 0.95;
}

double SmartImage::resolvedWidthCap(double offered, double windowWidth) {
    double cap = offered * autoFactor(windowWidth);
    if (windowWidth >= 1280) cap = std::clamp(cap, 0.0, 900.0);
    else if (windowWidth >= 720) cap = std::clamp(cap, 0.0, 720.0);
    return cap;
}

int SmartImage::decodeWidth(double cap, double devicePixelRatio, PerformanceTier tier) {
    int limit = 800;
    switch (tier) {
    case PerformanceTier::low: limit = 400; break;
    case PerformanceTier::medium: limit = 800; break;
    case PerformanceTier::high: limit = 1200; break;
    }
    return std::min(limit, int(std::lround(cap * devicePixelRatio)));
}

double SmartImage::capFor(int width) const {
    double window = theme_context::viewWidth(this);
    if (window <= 0) window = width;
    return resolvedWidthCap(width, window);
}

QSizeF SmartImage::fittedSize(int width) const {
    const double cap = capFor(width);
    if (loading_) return {cap, kPlaceholderHeight};
    if (image_.isNull()) return {0, 0};
    const QSizeF natural = QSizeF(image_.size()) / image_.devicePixelRatio();
    // Fitted inside cap × maxHeight without cropping; never enlarged past its natural size.
    QSizeF box(std::min(cap, natural.width()), std::min(maxHeight_, natural.height()));
    return natural.scaled(box, Qt::KeepAspectRatio);
}

QRectF SmartImage::imageRect() const {
    const QSizeF s = fittedSize(width());
    return s.isEmpty() ? QRectF() : QRectF(QPointF(0, 0), s);
}

int SmartImage::heightForWidth(int width) const { return int(std::ceil(fittedSize(width).height())); }

QSize SmartImage::sizeHint() const {
    const int w = width() > 0 ? width() : 480;
    return {w, heightForWidth(w)};
}

void SmartImage::showEvent(QShowEvent* event) {
    Tappable::showEvent(event);
    if (source_ == Source::network && !requested_) startNetworkLoad();
}

void SmartImage::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    if (spinner_) {
        const QRectF r = imageRect();
        spinner_->move(int(r.center().x() - spinner_->width() / 2.0), int(r.center().y() - spinner_->height() / 2.0));
    }
}

// Loaded on first show, when the width the picture gets is known.
void SmartImage::startNetworkLoad() {
    requested_ = true;
    // Built before it joined a window, the view could not be handed the loader: it takes the
    // window's once it is shown.
    if (!env_.images) env_.images = ImageLoader::of(this);
    if (!env_.images) {
        fail();
        return;
    }
    const int width = decodeWidth(capFor(std::max(this->width(), 1)), devicePixelRatioF(), DevicePerformance::tier());
    env_.images->loadFor(this, QUrl(src_), QSize(width, 0), [this](const QImage& image) {
        if (image.isNull()) {
            fail();
            return;
        }
        setImage(image);
        // A short fade-in, so pictures arriving after the text do not pop in.
        fade_ = new QVariantAnimation(this);
        fade_->setDuration(180);
        fade_->setStartValue(0.0);
        fade_->setEndValue(1.0);
        connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            opacity_ = v.toDouble();
            update();
        });
        fade_->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void SmartImage::setImage(const QImage& image) {
    if (image.isNull()) {
        fail();
        return;
    }
    image_ = image;
    loading_ = false;
    if (spinner_) spinner_->hide();
    setVisible(true);
    updateGeometry();
    update();
}

// Nothing is shown and no space is taken.
void SmartImage::fail() {
    loading_ = false;
    image_ = QImage();
    if (spinner_) spinner_->hide();
    setFocusPolicy(Qt::NoFocus);
    hide();
    updateGeometry();
}

// Sketch: the picture at the top left, fitted; a surface2 placeholder while it loads; the kit's
// ring on the picture, a little inside its edge, when the keys reach it.
void SmartImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = imageRect();
    if (loading_) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(r, 8, 8);
        return;
    }
    if (image_.isNull()) return;
    p.setOpacity(opacity_);
    p.drawImage(r, image_);
    p.setOpacity(1);
    paintInnerFocusRing(p, r, kRingRadius, kRingInset);
}

void SmartImage::tap() { openFullscreen(); }

void SmartImage::openFullscreen() {
    if (image_.isNull()) return;
    ImageLightbox::Options options;
    options.hint = QStringLiteral("Pinch to zoom \u00B7 tap to dismiss");
    options.maxZoom = 5;
    options.clickOnImageCloses = true;
    // The network picture shown here was decoded for the page; the viewer loads the full one
    // through the same cache.
    const bool network = source_ == Source::network && env_.images;
    ImageLightbox::open(this, network ? QImage() : image_, network ? QUrl(src_) : QUrl(), env_.images, options);
}
