#include "app/modules/recall/view/recall_tap_card.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"

RecallTapCard::RecallTapCard(std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), onTap_(std::move(onTap)), fill_(&AppTokens::surface), outline_(&AppTokens::border) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(18, 16, 18, 16);
    column_->setSpacing(10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RecallTapCard::setFill(ColorRole fill) {
    fill_ = std::move(fill);
    update();
}

void RecallTapCard::setGradientEnd(ColorRole end) {
    gradientEnd_ = std::move(end);
    update();
}

void RecallTapCard::setRaised(bool raised) {
    raised_ = raised;
    update();
}

void RecallTapCard::setOutline(ColorRole outline) {
    outline_ = std::move(outline);
    update();
}

namespace {
constexpr int kStudyRadius = 18;
constexpr int kStudyPadding = 20;
// The box inside the widget leaves room for the soft shadow: more below, where it falls.
constexpr QMargins kStudyShadowRoom(8, 4, 8, 14);

QList<BoxShadow> studyShadow(const QObject* context) {
    // Where the theme's shadows are off (a low-end machine, a flat skin), this one is off too.
    if (AppTokens::shadow1(context).isEmpty()) return {};
    return {BoxShadow{QColor::fromRgbF(0, 0, 0, 0.06), QPointF(0, 4), 12, 0}};
}
}  // namespace

void RecallTapCard::useStudyFrame() {
    studyFrame_ = true;
    column_->setContentsMargins(kStudyShadowRoom + QMargins(kStudyPadding, kStudyPadding, kStudyPadding, kStudyPadding));
    update();
}

namespace {
// How far the drawn box stands inside the widget: a raised card leaves room for its shadow,
// mostly below, where it falls.
QMargins tapCardBoxInset(bool raised) { return raised ? QMargins(4, 2, 4, 8) : QMargins(2, 2, 2, 2); }
}  // namespace

void RecallTapCard::setInnerSpacing(int spacing) {
    column_->setContentsMargins(tapCardBoxInset(raised_) + QMargins(spacing, spacing, spacing, spacing));
}

QRectF RecallTapCard::boxRect() const {
    return studyFrame_ ? QRectF(rect().marginsRemoved(kStudyShadowRoom)) : QRectF(rect().marginsRemoved(tapCardBoxInset(raised_)));
}

QSize RecallTapCard::sizeHint() const { return column_->sizeHint(); }
QSize RecallTapCard::minimumSizeHint() const { return column_->minimumSize(); }
bool RecallTapCard::hasHeightForWidth() const { return column_->hasHeightForWidth(); }
int RecallTapCard::heightForWidth(int width) const { return column_->heightForWidth(width); }

// A rounded box in the fill colour with a 1-pixel border (over a soft shadow when raised); the
// keyboard focus ring around it.
void RecallTapCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow falls mostly below the box: a raised card leaves room for it under and beside.
    const QRectF box = boxRect();
    const double radius = studyFrame_ ? kStudyRadius : 16;
    if (studyFrame_) DecorationPainter::paintShadows(p, box, radius, studyShadow(this));
    else if (raised_) DecorationPainter::paintShadows(p, box, radius, AppTokens::shadow1(this));
    p.setPen(QPen(outline_(this), 1));
    if (gradientEnd_) {
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, fill_(this));
        g.setColorAt(1, gradientEnd_(this));
        p.setBrush(g);
    } else {
        p.setBrush(fill_(this));
    }
    p.drawRoundedRect(box, radius, radius);
    paintFocusRing(p, box, radius);
}
