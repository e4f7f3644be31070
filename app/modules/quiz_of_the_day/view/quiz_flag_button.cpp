/*
 * Draws a flag button whose look depends on one colour, and maps answer flags to that colour. The
 * quiz_flag_fill functions return a colour or an invalid one, setFill stores it and requests a
 * repaint, and paintEvent reads its validity to choose between the filled and the neutral look.
 */
#include "app/modules/quiz_of_the_day/view/quiz_flag_button.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

QuizFlagButton::QuizFlagButton(QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
    setAccessibleName(label_);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void QuizFlagButton::setFill(const QColor& fill) {
    // An unchanged colour returns early, so setting the same state repeatedly costs no repaint.
    if (fill == fill_) return;
    fill_ = fill;
    update();
}

QSize QuizFlagButton::sizeHint() const {
    const QFontMetrics fm(AppTokens::body(this).font);
    return {fm.horizontalAdvance(label_) + 40, 44};
}

// ╭──────────────────╮  filled: the state's colour, white bold label;
// │  Mark for review │  neutral: surface2 with the border colour, ink2 label
// ╰──────────────────╯  (radius 12; a veil under the pointer)
void QuizFlagButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 keeps the outline, which is centred on the box's edge, from being cut off at
    // the widget's bounds.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool filled = fill_.isValid();
    p.setPen(filled ? Qt::NoPen : QPen(AppTokens::border(this), 1));
    p.setBrush(filled ? fill_ : AppTokens::surface2(this));
    p.drawRoundedRect(box, 12, 12);
    // The veil goes on before the label, so hovering tints the background but not the text.
    if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(filled ? QColor(Qt::white) : AppTokens::ink(this), 0.08));
        p.drawRoundedRect(box, 12, 12);
    }
    TextStyle s = AppTokens::body(this);
    s.font.setWeight(QFont::DemiBold);
    p.setFont(s.font);
    p.setPen(filled ? QColor(Qt::white) : AppTokens::ink2(this));
    p.drawText(box, Qt::AlignCenter, label_);
    paintFocusRing(p, box, 12);
}

namespace quiz_flag_fill {
// The order decides when both flags are set: blue wins over orange.
QColor mark(const quiz_answer_state::AnswerFlags& flags) {
    if (flags.markedForReview) return QColor(0xFF2196F3);
    if (flags.attemptedMarkedForReview) return QColor(0xFFFFAB40);
    return {};
}
QColor guess(const quiz_answer_state::AnswerFlags& flags) { return flags.guess ? QColor(0xFF795548) : QColor(); }
}  // namespace quiz_flag_fill
