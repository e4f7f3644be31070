#include "app/widgets/fold_box.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <cmath>

FoldBox::FoldBox(QWidget* content, bool open, Motion motion, QWidget* parent)
    : QWidget(parent), content_(content), open_(open), motion_(std::move(motion)), shown_(open ? 1 : 0) {
    setObjectName(QStringLiteral("foldBox"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    content_->setParent(this);
    content_->installEventFilter(this);
    fold_ = new QVariantAnimation(this);
    fold_->setObjectName(QStringLiteral("fold"));
    fold_->setEasingCurve(motion_.curve);
    connect(fold_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { apply(v.toDouble()); });
    connect(fold_, &QVariantAnimation::finished, this, &FoldBox::settle);
    settle();
}

QEasingCurve FoldBox::easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

bool FoldBox::folding() const { return fold_->state() == QAbstractAnimation::Running; }
bool FoldBox::following() const { return follow_ && follow_->state() == QAbstractAnimation::Running; }

void FoldBox::follow(int from, int to) {
    if (!follow_) {
        follow_ = new QVariantAnimation(this);
        follow_->setObjectName(QStringLiteral("follow"));
        follow_->setEasingCurve(motion_.curve);
        connect(follow_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            followHeight_ = v.toInt();
            updateGeometry();
        });
        connect(follow_, &QVariantAnimation::finished, this, [this] {
            followHeight_ = -1;
            setProperty("textMayBeCut", QVariant());
            updateGeometry();
        });
    }
    follow_->stop();
    // The content is clipped on purpose meanwhile, as in a fold.
    setProperty("textMayBeCut", true);
    follow_->setDuration(motion_.durationMs);
    follow_->setStartValue(from);
    follow_->setEndValue(to);
    followHeight_ = from;
    follow_->start();
}

void FoldBox::setOpen(bool open, bool animate) {
    if (open == open_ && !folding()) return;
    open_ = open;
    fold_->stop();
    if (follow_) follow_->stop();
    followHeight_ = -1;
    const double target = open ? 1 : 0;
    if (!animate || motion_.durationMs <= 0) return settle();
    if (parentWidget()) show();
    content_->show();
    // While it folds the content is clipped on purpose, so its texts are not cut ones.
    setProperty("textMayBeCut", true);
    if (motion_.fade && !opacity_) {
        opacity_ = new QGraphicsOpacityEffect(content_);
        content_->setGraphicsEffect(opacity_);
    }
    // A fold reversed half-way goes back from where it stands, in the share of the time left.
    fold_->setDuration(std::max(1, int(std::lround(motion_.durationMs * std::abs(target - shown_)))));
    fold_->setStartValue(shown_);
    fold_->setEndValue(target);
    apply(shown_);
    fold_->start();
}

void FoldBox::apply(double shown) {
    shown_ = shown;
    if (opacity_) opacity_->setOpacity(shown);
    updateGeometry();
}

void FoldBox::settle() {
    shown_ = open_ ? 1 : 0;
    setProperty("textMayBeCut", QVariant());
    if (opacity_) {
        content_->setGraphicsEffect(nullptr);  // deletes the effect
        opacity_ = nullptr;
    }
    content_->setVisible(open_);
    // Shown through its parent: a box not yet placed must not turn into a window of its own.
    if (!open_) hide();
    else if (parentWidget()) show();
    updateGeometry();
    emit settled();
}

int FoldBox::contentHeight(int width) const {
    return content_->hasHeightForWidth() ? content_->heightForWidth(width) : content_->sizeHint().height();
}

QSize FoldBox::sizeHint() const {
    const QSize full = content_->sizeHint();
    if (followHeight_ >= 0) return {full.width(), followHeight_};
    return {full.width(), int(std::lround(shown_ * contentHeight(width() > 0 ? width() : full.width())))};
}

QSize FoldBox::minimumSizeHint() const { return {content_->minimumSizeHint().width(), sizeHint().height()}; }

int FoldBox::heightForWidth(int width) const {
    if (followHeight_ >= 0) return followHeight_;
    return int(std::lround(shown_ * contentHeight(width)));
}

bool FoldBox::eventFilter(QObject* watched, QEvent* event) {
    // The content's own size changed (rows added, text rewrapped): the box follows.
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        if (motion_.followsContent && open_ && !folding() && isVisible() && motion_.durationMs > 0) {
            const int from = followHeight_ >= 0 ? followHeight_ : height();
            const int to = contentHeight(width());
            if (from > 0 && from != to) follow(from, to);
        }
        updateGeometry();
        content_->setGeometry(0, 0, width(), contentHeight(width()));
    }
    return QWidget::eventFilter(watched, event);
}

// The content keeps its full height at the box's width, from the top: the box clips the rest.
void FoldBox::resizeEvent(QResizeEvent*) { content_->setGeometry(0, 0, width(), contentHeight(width())); }
