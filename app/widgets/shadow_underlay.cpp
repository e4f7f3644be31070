#include "app/widgets/shadow_underlay.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "app/helpers/decoration_painter.h"

ShadowUnderlay::ShadowUnderlay(QWidget* target, double radius, ShadowsFor shadows)
    : QWidget(target->parentWidget()), target_(target), radius_(radius), shadows_(std::move(shadows)) {
    setObjectName(QStringLiteral("shadowUnderlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    // Gone with its box: a rebuilt list deletes its cards, not their shadows.
    connect(target, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

// Keeps the rectangle the shadow can reach around the box, just under it in the stacking order.
void ShadowUnderlay::follow() {
    if (!target_ || target_->parentWidget() != parentWidget()) return hide();
    const int reach = int(std::ceil(DecorationPainter::shadowExtent(shadows_(this))));
    setGeometry(target_->geometry().adjusted(-reach, -reach, reach, reach));
    stackUnder(target_);
    setVisible(target_->isVisible());
    update();
}

bool ShadowUnderlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The box sits `reach` in from every edge; only the shadows are drawn, the box itself is the
// target's own paint:
//
//   +---------------------------+
//   |  reach                    |
//   |   +-------------------+   |
//   |   |  target's box     |   |   shadow blurred out from the box's outline,
//   |   +-------------------+   |   mostly downwards
//   |                           |
//   +---------------------------+
void ShadowUnderlay::paintEvent(QPaintEvent*) {
    if (!target_) return;
    const QList<BoxShadow> shadows = shadows_(this);
    if (shadows.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect box(target_->geometry().topLeft() - geometry().topLeft(), target_->size());
    DecorationPainter::paintShadows(p, QRectF(box), radius_, shadows);
}
