#include "app/widgets/cross_fade_cover.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

QPixmap CrossFadeCover::picture(QWidget* widget) {
    if (!widget || !widget->isVisible() || widget->size().isEmpty()) return {};
    return widget->grab();
}

CrossFadeCover* CrossFadeCover::start(QWidget* widget, const QPixmap& before, int durationMs, QEasingCurve curve) {
    if (!widget || before.isNull()) return nullptr;
    for (CrossFadeCover* old : widget->findChildren<CrossFadeCover*>(QString(), Qt::FindDirectChildrenOnly)) delete old;
    auto* fade = new CrossFadeCover(widget, before, durationMs, curve);
    fade->show();
    fade->raise();
    fade->animation_->start();
    return fade;
}

CrossFadeCover::CrossFadeCover(QWidget* widget, const QPixmap& before, int durationMs, QEasingCurve curve)
    : QWidget(widget), before_(before), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("crossFadeCover"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(widget->rect());
    widget->installEventFilter(this);
    animation_->setDuration(durationMs);
    animation_->setEasingCurve(curve);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        incoming_ = v.toDouble();
        update();
    });
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        incoming_ = 1;
        hide();
        deleteLater();
    });
}

bool CrossFadeCover::running() const { return animation_->state() == QAbstractAnimation::Running; }
int CrossFadeCover::durationMs() const { return animation_->duration(); }
QEasingCurve CrossFadeCover::curve() const { return animation_->easingCurve(); }

void CrossFadeCover::finish() {
    if (running()) animation_->setCurrentTime(animation_->duration());
}

// The old look at the opacity it has left, drawn at the widget's corner as it was taken: a
// widget that grows or shrinks meanwhile shows its new edges through.
void CrossFadeCover::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(1.0 - incoming_);
    p.drawPixmap(0, 0, before_);
}

bool CrossFadeCover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // A child the widget gains later (a strip that loads) stays under the picture until the end.
    if (watched == parent() && event->type() == QEvent::ChildAdded) raise();
    return QWidget::eventFilter(watched, event);
}
