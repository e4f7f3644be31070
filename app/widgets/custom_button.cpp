#include "app/widgets/custom_button.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/ink_on_fill.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"

CustomButton::CustomButton(Props props, QWidget* parent) : Tappable(parent), props_(std::move(props)) {
    setObjectName(QStringLiteral("CustomButton"));
    apply();
}

namespace {

QColor mixed(const QColor& from, const QColor& to, double t) {
    if (!from.isValid() || t >= 1.0) return to;
    const auto at = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(at(from.redF(), to.redF()), at(from.greenF(), to.greenF()), at(from.blueF(), to.blueF()),
                            at(from.alphaF(), to.alphaF()));
}

}  // namespace

void CustomButton::setProps(Props props) {
    if (props_.child && props_.child != props.child) props_.child->deleteLater();
    const QColor fill = shownFill(), foreground = shownForeground(), outline = shownOutline();
    props_ = std::move(props);
    apply();
    if (transitionMs_ > 0 && (fill != fillColor() || foreground != foregroundColor() || outline != outlineColor()))
        startBlend(fill, foreground, outline);
}

void CustomButton::setLookTransition(int ms) { transitionMs_ = std::max(0, ms); }

// Starts (or restarts, from where a running one had got to) the blend into the current look.
void CustomButton::startBlend(const QColor& fill, const QColor& foreground, const QColor& outline) {
    fromFill_ = fill;
    fromForeground_ = foreground;
    fromOutline_ = outline;
    blend_ = 0.0;
    if (!blendAnimation_) {
        blendAnimation_ = new QVariantAnimation(this);
        blendAnimation_->setStartValue(0.0);
        blendAnimation_->setEndValue(1.0);
        connect(blendAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            blend_ = v.toDouble();
            update();
        });
    }
    blendAnimation_->stop();
    blendAnimation_->setDuration(transitionMs_);
    blendAnimation_->start();
    update();
}

void CustomButton::setLoading(bool loading) {
    props_.isLoading = loading;
    apply();
}

void CustomButton::setOnTap(std::function<void()> onTap) {
    props_.onTap = std::move(onTap);
    apply();
}

void CustomButton::apply() {
    fittedHeight_ = int(std::ceil(boxHeight()));
    setFixedHeight(fittedHeight_);
    if (props_.width) {
        // The least width follows the label at the text size in force (minimumSizeHint).
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    setFocusPolicy(enabledForTaps() ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(enabledForTaps() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (props_.child) {
        props_.child->setParent(this);
        props_.child->setVisible(!props_.isLoading);
    }
    // Most buttons never wait: the spinner is made the first time one does.
    if (props_.isLoading && !spinner_) {
        spinner_ = new KitSpinner(20, 2.2, nullptr, this);
        spinner_->setFixedColor(Qt::white);
    }
    if (spinner_) spinner_->setVisible(props_.isLoading);
    setAccessibleName(props_.text);
    updateGeometry();
    resizeEvent(nullptr);
    update();
}

QColor CustomButton::fillColor() const {
    // A filled button with nothing to do greys out; an outlined one stays an outline (its muted
    // label would vanish on a grey fill).
    if (!props_.onTap) {
        if (props_.outlined) return QColor(Qt::transparent);
        return props_.inactiveFill ? props_.inactiveFill(this) : AppTokens::muted(this);
    }
    return props_.backgroundColor ? props_.backgroundColor(this) : QColor(Qt::transparent);
}

QColor CustomButton::foregroundColor() const {
    const QColor wanted = props_.textColor ? props_.textColor(this) : props_.outlined ? AppTokens::ink(this) : QColor(Qt::white);
    // The greyed-out look of a button with nothing to do keeps its colours; on a live fill the
    // label must read, whatever colour the caller asked for (a white label on the dark theme's
    // light green read at 1.9:1). A gradient is judged where the label sits, at its middle.
    if (!props_.onTap) return wanted;
    QColor fill = fillColor();
    if (props_.backgroundGradientEnd) fill = mixed(fill, props_.backgroundGradientEnd(this), 0.5);
    return readableInkOn(wanted, fill);
}

QColor CustomButton::outlineColor() const {
    if (!props_.outlined || props_.isLoading) return QColor(Qt::transparent);
    return props_.borderColor ? props_.borderColor(this) : AppTokens::border(this);
}

QColor CustomButton::shownFill() const { return mixed(fromFill_, fillColor(), blend_); }
QColor CustomButton::shownForeground() const { return mixed(fromForeground_, foregroundColor(), blend_); }
QColor CustomButton::shownOutline() const { return mixed(fromOutline_, outlineColor(), blend_); }

QFont CustomButton::labelFont() const {
    QFont f = AppTokens::body(this).font;
    f.setWeight(QFont::Bold);
    // A given size is at the normal text size: it grows and shrinks with the reader's as the
    // tokens' sizes do.
    if (props_.fontSize) f.setPixelSize(std::max(1, int(std::lround(*props_.fontSize * theme_context::textScale(this)))));
    return f;
}

double CustomButton::labelWidth() const {
    if (props_.text.isEmpty()) return 0;
    return std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(props_.text)) + (props_.icon.isEmpty() ? 0 : 26) + 40;
}

double CustomButton::boxHeight() const {
    // The given height, or the label's line where a large text size needs more.
    if (props_.text.isEmpty() || props_.child) return props_.height;
    return std::max(props_.height, std::ceil(QFontMetricsF(labelFont()).height()) + 4);
}

bool CustomButton::event(QEvent* event) {
    // Measured again once placed in its window (the text size is the window's) and at each
    // change of the text size.
    // A height its owner set since is left alone.
    const QEvent::Type type = event->type();
    const bool ours = minimumHeight() == fittedHeight_ && maximumHeight() == fittedHeight_;
    if ((type == QEvent::Polish || type == QEvent::StyleChange || type == QEvent::FontChange) && ours && fittedHeight_ != int(std::ceil(boxHeight()))) {
        fittedHeight_ = int(std::ceil(boxHeight()));
        setFixedHeight(fittedHeight_);
    }
    return Tappable::event(event);
}

QRectF CustomButton::boxRect() const {
    // A given width is the box's least: a larger text size widens it to hold its label.
    const double least = props_.width ? std::max(*props_.width, props_.child ? 0.0 : labelWidth()) : 0.0;
    const double w = props_.width ? std::min<double>(least, width()) : width();
    const double h = std::min<double>(boxHeight(), height());
    return QRectF((width() - w) / 2.0, (height() - h) / 2.0, w, h);
}

QString CustomButton::shownLabel() const {
    const double iconW = props_.icon.isEmpty() ? 0 : 18 + 8;
    const double room = std::max(0.0, boxRect().width() - 1 - 24 - iconW);
    return QFontMetricsF(labelFont()).elidedText(props_.text, Qt::ElideRight, room);
}

QSize CustomButton::sizeHint() const {
    // Measured in the bold face the label is drawn in, so a button as wide as its hint shows
    // its whole label.
    const int textW = int(labelWidth());
    if (!props_.width) return QSize(textW, int(std::ceil(boxHeight())));
    // A caller's own content (a child) keeps to the given width.
    return QSize(std::max(int(std::ceil(*props_.width)), props_.child ? 0 : textW), int(std::ceil(boxHeight())));
}

QSize CustomButton::minimumSizeHint() const {
    // A button of a given width keeps room for its whole label at the text size in force.
    if (!props_.width) return QWidget::minimumSizeHint();
    return QSize(std::max(int(std::ceil(*props_.width)), props_.child ? 0 : int(labelWidth())), int(std::ceil(boxHeight())));
}

void CustomButton::resizeEvent(QResizeEvent*) {
    const QRect box = boxRect().toAlignedRect();
    if (spinner_) spinner_->move(box.center() - QPoint(spinner_->width() / 2, spinner_->height() / 2) + QPoint(1, 1));
    if (props_.child) {
        const QSize hint = props_.child->sizeHint().boundedTo(box.size());
        props_.child->setGeometry(QRect(box.center() - QPoint(hint.width() / 2, hint.height() / 2), hint));
    }
}

// Sketch: the rounded box (fill or gradient, a border of `borderWidth` when outlined) with, centred, the
// icon and the one-line label (or the child, or the spinner); hover and press lay a light
// veil of the foreground colour over it, keyboard focus an accent ring around it.
void CustomButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double edge = props_.outlined ? std::max(1.0, props_.borderWidth) / 2 : 0.5;  // the outline stays inside
    const QRectF box = boxRect().adjusted(edge, edge, -edge, -edge);
    QPainterPath shape;
    shape.addRoundedRect(box, props_.radius, props_.radius);
    if (props_.onTap && props_.backgroundGradientEnd) {
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, fillColor());
        g.setColorAt(1, props_.backgroundGradientEnd(this));
        p.fillPath(shape, g);
    } else {
        p.fillPath(shape, shownFill());
    }
    // The outline is drawn while it shows at all: an outlined chip turning filled fades it out.
    if (const QColor outline = shownOutline(); outline.alpha() > 0) p.strokePath(shape, QPen(outline, props_.outlined ? props_.borderWidth : 1.0));
    const QColor fg = shownForeground();
    if (enabledForTaps() && (hovered() || isDown())) p.fillPath(shape, kit_color::at(fg, isDown() ? 0.16 : 0.08));
    if (hasFocus()) {
        QPainterPath ring;
        ring.addRoundedRect(box.adjusted(-0.5, -0.5, 0.5, 0.5), props_.radius, props_.radius);
        strokeFocusRing(p, ring, this);
    }
    if (props_.isLoading || props_.child) return;

    TextStyle s = AppTokens::body(this);
    s.font = labelFont();
    const QFontMetricsF fm(s.font);
    const double iconW = props_.icon.isEmpty() ? 0 : 18 + 8;
    const double room = std::max(0.0, box.width() - 24 - iconW);
    const QString label = shownLabel();
    const double contentW = iconW + std::min(room, fm.horizontalAdvance(label));
    const Qt::Alignment align = props_.textAlign.value_or(Qt::AlignHCenter) & Qt::AlignHorizontal_Mask;
    double x = box.center().x() - contentW / 2;
    if (align & Qt::AlignLeft) x = box.left() + 12;
    else if (align & Qt::AlignRight) x = box.right() - 12 - contentW;
    if (!props_.icon.isEmpty()) {
        const QColor iconFg = props_.iconColor && enabledForTaps() ? props_.iconColor(this) : fg;
        KitIcon::paint(p, QRectF(x, box.top(), 18, box.height()), props_.icon, iconFg, 18);
    }
    p.setFont(s.font);
    p.setPen(fg);
    p.drawText(QRectF(x + iconW, box.top(), contentW - iconW + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft, label);
}

bool CustomButton::hitButton(const QPoint& pos) const { return boxRect().contains(pos); }

void CustomButton::tap() {
    const auto action = props_.onTap;  // the tap may rebuild or delete the button
    action();
}
