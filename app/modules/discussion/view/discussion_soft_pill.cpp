/*
 * Sizes, paints and runs a pill whose content comes from a subclass, which adds its layout and
 * children first and then calls finishContent().
 */
#include "app/modules/discussion/view/discussion_soft_pill.h"

#include <QLayout>
#include <QPainter>

#include "app/helpers/app_tokens.h"

DiscussionSoftPill::DiscussionSoftPill(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// Follows the layout once one is set; before that the base class's hint applies.
QSize DiscussionSoftPill::sizeHint() const { return layout() ? layout()->sizeHint() : Tappable::sizeHint(); }

// Reaches only children that already exist, so one added later would take presses itself until
// this runs again.
void DiscussionSoftPill::finishContent() {
    for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DiscussionSoftPill::tap() {
    if (onTap_) onTap_();
}

void DiscussionSoftPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor border = AppTokens::accent(this);
    border.setAlphaF(0.3);
    p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::accentSoft(this));
    p.setPen(QPen(border, 1));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    paintFocusRing(p, box, box.height() / 2);
}
