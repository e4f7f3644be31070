/*
 * Shows a remote picture by moving between three states: loading, loaded and failed. The
 * constructor picks the first state from the address, the first show event starts load(), and the
 * result reaches setState(). The placeholder and the error view are child widgets that setState()
 * shows or hides, while the picture has no widget of its own and is drawn by paintEvent() once
 * both are hidden.
 */
#include "app/widgets/morventa_image.h"

#include <QVariantAnimation>

#include <QCoroTask>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/image_loader.h"

namespace {

// A surface-filled box with one thing centred in it.
class SurfaceBox : public QWidget {
public:
    explicit SurfaceBox(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::surface(this));
    }
};

// Returns the box itself so that a factory can build, fill and return it in one expression.
QWidget* centred(QWidget* box, QWidget* inner) {
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inner, 0, Qt::AlignCenter);
    return box;
}

}  // namespace

QWidget* makeImagePlaceholder(QWidget* parent) {
    auto* box = new SurfaceBox(parent);
    box->setObjectName(QStringLiteral("ImagePlaceholder"));
    return centred(box, new KitSpinner(14, 1.4, &AppTokens::muted, box));
}

QWidget* makeImageError(QWidget* parent) {
    auto* box = new SurfaceBox(parent);
    box->setObjectName(QStringLiteral("ImageError"));
    return centred(box, new KitIconView(QStringLiteral("broken_image"), 22, &AppTokens::muted, box));
}

std::optional<int> MorventaImage::decodeSide(std::optional<double> logical) {
    if (!logical || !std::isfinite(*logical) || *logical <= 0) return std::nullopt;
    // A side of 120 gives 240, 30 gives 60 and is raised to 80, and 1000 gives 2000 and is cut to
    // 1600.
    return std::clamp(int(std::lround(*logical * 2)), 80, 1600);
}

std::optional<int> MorventaImage::decodeWidth(std::optional<int> cacheWidth, std::optional<double> width) {
    // An explicit width is passed on as it is, outside the 80 to 1600 range too: 40 stays 40. Zero
    // or a negative number falls through to the logical width.
    if (cacheWidth && *cacheWidth >= 1) return cacheWidth;
    return decodeSide(width);
}

MorventaImage::MorventaImage(Props props, QWidget* parent) : QWidget(parent), props_(std::move(props)) {
    setObjectName(QStringLiteral("MorventaImage"));
    placeholder_ = props_.placeholder ? props_.placeholder : makeImagePlaceholder();
    error_ = props_.errorWidget ? props_.errorWidget : makeImageError();
    // Both views become children of this widget, including those handed in through Props, so one
    // view must not be given to two images.
    for (QWidget* w : {placeholder_, error_}) {
        w->setParent(this);
        w->hide();
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(placeholder_);
    layout->addWidget(error_);
    if (props_.width) setFixedWidth(int(std::ceil(*props_.width)));
    if (props_.height) setFixedHeight(int(std::ceil(*props_.height)));
    // The first call must run even when the state is already loading, since it reveals the
    // placeholder hidden above. With a blank address the change to failed is signalled before
    // anyone can connect, so a follower should also read state() once.
    setState(props_.url.trimmed().isEmpty() ? State::failed : State::loading);
}

QSize MorventaImage::sizeHint() const {
    return QSize(props_.width ? int(*props_.width) : 120, props_.height ? int(*props_.height) : 80);
}

void MorventaImage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Loading waits for the first show, so an image that is never shown costs no request. The
    // started_ flag stays set, so hiding and showing again does not load twice.
    if (started_ || state_ != State::loading) return;
    started_ = true;
    startTask("MorventaImage.load", load());
}

QCoro::Task<void> MorventaImage::load() {
    QPointer<MorventaImage> self(this);
    const auto w = decodeWidth(props_.cacheWidth, props_.width);
    const auto h = decodeSide(props_.height);
    ImageLoader* loader = ImageLoader::of(this);
    QImage image;
    if (loader) {
        auto task = loader->load(QUrl(props_.url.trimmed()), QSize(w.value_or(0), h.value_or(0)));
        image = co_await std::move(task);
    }
    // The widget may have been deleted while the load was suspended, so no member is touched
    // before this test.
    if (!self) co_return;
    self->image_ = image;
    // The fade is set up before the state changes, so that listeners of stateChanged already find
    // an opacity of 0. A null image, also the result when there is no loader, skips the fade and
    // ends in failed.
    if (!image.isNull() && self->props_.fadeInMs > 0) self->fadeIn();
    self->setState(image.isNull() ? State::failed : State::loaded);
}

void MorventaImage::fadeIn() {
    opacity_ = 0;
    auto* fade = new QVariantAnimation(this);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(props_.fadeInMs);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        opacity_ = v.toDouble();
        update();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void MorventaImage::setState(State state) {
    const bool changed = state != state_;
    state_ = state;
    placeholder_->setVisible(state == State::loading);
    error_->setVisible(state == State::failed);
    update();
    // The signal goes out last, when the child views already match the new state, and only on a
    // real change.
    if (changed) emit stateChanged(state);
}

// The rounded corners hold for the placeholder and the error view too, which are child views.
void MorventaImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const double radius = props_.borderRadius.value_or(0);
    if (radius <= 0) return;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    // A mask is made of whole pixels, so it is rebuilt from the current rectangle at every resize.
    const QRegion clip(shape.toFillPolygon().toPolygon());
    placeholder_->setMask(clip);
    error_->setMask(clip);
}

void MorventaImage::paintEvent(QPaintEvent*) {
    if (state_ != State::loaded) return;
    QPainter p(this);
    // The opacity stays set on the painter, so the shade below fades in together with the picture.
    p.setOpacity(opacity_);
    KitImagePainter::paint(p, image_, rect(), props_.fit, QColor(), props_.borderRadius.value_or(0));
    if (!props_.shadeBottom.isValid()) return;
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, Qt::transparent);
    shade.setColorAt(1, props_.shadeBottom);
    const double radius = props_.borderRadius.value_or(0);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), radius, radius);
    p.setRenderHint(QPainter::Antialiasing, radius > 0);
    p.fillPath(box, shade);
}
