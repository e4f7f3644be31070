#include "app/modules/recall/view/number_badge.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/styled_text.h"

namespace {
constexpr int kNumberBadgePad = 4;  // room around the figure once it outgrows the circle
}

NumberBadge::NumberBadge(int number, int side, QWidget* parent) : QWidget(parent), side_(side) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    text_ = styledText(QString::number(number), &AppTokens::caption, this, 800, &AppTokens::onAccent);
    text_->setAlignment(Qt::AlignCenter);
    l->addWidget(text_);
}

// Square, so the circle stays round: the larger of the badge's own side and what the figure
// needs (its line's height, its width with a little room).
QSize NumberBadge::sizeHint() const {
    const QSize text = text_->sizeHint();
    const int side = std::max({side_, text.height(), text.width() + 2 * kNumberBadgePad});
    return {side, side};
}

void NumberBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::accent(this));
    p.drawEllipse(QRectF(rect()));
}
