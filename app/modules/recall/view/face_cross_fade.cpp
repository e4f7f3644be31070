#include "app/modules/recall/view/face_cross_fade.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

QPixmap FaceCrossFade::picture(QWidget* card) {
    if (!card || !card->isVisible() || card->size().isEmpty()) return {};
    return card->grab();
}

FaceCrossFade* FaceCrossFade::start(QWidget* card, const QPixmap& before, int durationMs, QEasingCurve curve) {
    if (!card || before.isNull()) return nullptr;
    for (FaceCrossFade* old : card->findChildren<FaceCrossFade*>(QString(), Qt::FindDirectChildrenOnly)) delete old;
    auto* fade = new FaceCrossFade(card, before, durationMs, curve);
    fade->show();
    fade->raise();
    fade->animation_->start();
    return fade;
}

FaceCrossFade::FaceCrossFade(QWidget* card, const QPixmap& before, int durationMs, QEasingCurve curve)
    : QWidget(card), before_(before), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("faceCrossFade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(card->rect());
    card->installEventFilter(this);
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

bool FaceCrossFade::running() const { return animation_->state() == QAbstractAnimation::Running; }
int FaceCrossFade::durationMs() const { return animation_->duration(); }
QEasingCurve FaceCrossFade::curve() const { return animation_->easingCurve(); }

void FaceCrossFade::finish() {
    if (running()) animation_->setCurrentTime(animation_->duration());
}

// The old face at the opacity it has left, drawn at the card's corner as it was taken: a card
// that grows or shrinks meanwhile shows its new edges through.
void FaceCrossFade::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(1.0 - incoming_);
    p.drawPixmap(0, 0, before_);
}

bool FaceCrossFade::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // A child the card gains later (a strip that loads) stays under the picture until the end.
    if (watched == parent() && event->type() == QEvent::ChildAdded) raise();
    return QWidget::eventFilter(watched, event);
}
