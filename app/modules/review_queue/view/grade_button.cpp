/*
 * Paints one grade as two lines of text in a tinted, outlined box and passes its ease to the
 * callback when tapped. The active flag steers both sides: setActive() repaints the button at half
 * or full opacity, and tap() drops the tap while the flag is off.
 */
#include "app/modules/review_queue/view/grade_button.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/modules/review_queue/view/review_palette.h"

GradeButton::GradeButton(QString label, QString subLabel, int ease, review_figures::Tone tone, std::function<void(int)> onGrade,
                         QWidget* parent)
    : Tappable(parent), label_(std::move(label)), subLabel_(std::move(subLabel)), ease_(ease), tone_(tone), onGrade_(std::move(onGrade)) {
    // Uses the members, since the parameters of the same meaning were moved from in the
    // initialiser list.
    setAccessibleName(label_ + QStringLiteral(": ") + subLabel_);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(56);
}

void GradeButton::setActive(bool active) {
    active_ = active;
    update();
}

void GradeButton::tap() {
    // An empty std::function would throw when called, so a button without a callback just ignores
    // the tap.
    if (active_ && onGrade_) onGrade_(ease_);
}

// ┌────────┐  label (bold, colour)
// │  Good  │  sub-label (caption, colour dimmed)
// └────────┘  wash + outline in the colour; faded while inert
void GradeButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(active_ ? 1.0 : 0.5);
    const QColor c = review_palette::color(tone_, this);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(c, 1.2));
    p.setBrush(review_palette::tint(c, this));
    p.drawRoundedRect(box, 10, 10);
    // Hover lays a second wash over the first: in the light theme two layers of 0.12 add up to
    // about 0.23. An inactive button shows no hover.
    if (active_ && hovered()) {
        p.setBrush(review_palette::tint(c, this));
        p.drawRoundedRect(box, 10, 10);
    }
    const TextStyle title = AppTokens::body(this);
    QFont bold = title.font;
    bold.setWeight(QFont::Bold);
    p.setFont(bold);
    p.setPen(c);
    // The two text areas meet just below the middle. At a height of 56 the box runs from 1 to 55;
    // the label's area ends at 1 + 6 + 23 = 30 and the sub-label's starts at 28 + 2 = 30, so
    // neither covers the other.
    const QRectF top(box.left(), box.top() + 6, box.width(), box.height() / 2 - 4);
    p.drawText(top, Qt::AlignHCenter | Qt::AlignBottom, label_);
    p.setFont(AppTokens::caption(this).font);
    QColor dim = c;
    dim.setAlphaF(0.75);
    p.setPen(dim);
    p.drawText(QRectF(box.left(), box.center().y() + 2, box.width(), box.height() / 2 - 6), Qt::AlignHCenter | Qt::AlignTop, subLabel_);
    paintFocusRing(p, box, 10);
}
