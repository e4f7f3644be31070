#include "app/modules/quiz_of_the_day/view/quiz_round_button.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

namespace {
// The quiz's blue (as its position strip's), and the grey of a move that cannot be made.
const QColor kQuizBlue(0xFF2669E8);
const QColor kQuizBlueDark(0xFFF3F3F8);
const QColor kQuizGrey(0xFF8F9BB2);
}  // namespace

QuizRoundButton::QuizRoundButton(QString icon, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), onTap_(std::move(onTap)) {
    setFixedSize(48, 48);
    setCursor(Qt::PointingHandCursor);
}

void QuizRoundButton::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QColor QuizRoundButton::fill() const {
    if (!active_) return kQuizGrey;
    return AppTokens::isDark(this) ? kQuizBlueDark : kQuizBlue;
}

void QuizRoundButton::tap() {
    if (active_ && onTap_) onTap_();
}

// ( ← )  a filled circle with the arrow in the page's colour.
void QuizRoundButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(fill());
    p.drawEllipse(box);
    KitIcon::paint(p, box, icon_, AppTokens::isDark(this) && active_ ? AppTokens::scaffold(this) : QColor(Qt::white), 22);
    paintFocusRing(p, box, box.height() / 2);
}
