/*
 * Draws the pieces the checkout's pages have in common: token-styled texts, the title band, the
 * selectable card, the plain page and the error toast. Most of the code is the card. Its state
 * changes move selectedShare_ between 0 and 1, at once or through an animation, and paintEvent
 * mixes the fill, outline and glow by that share. Its look sets shadowRoom_, which the margins,
 * the height and the painted box all have to count in the same way.
 */
#include "app/modules/checkout/view/checkout_view_parts.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/decoration_painter.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/sheet_parts.h"

namespace checkout_view {

// The accessible name is the value given here. The object name is set only when one is passed, so
// most texts stay unnamed.
KitText* text(const QString& value, KitText::StyleFor s, QWidget* parent, const QString& name) {
    auto* t = new KitText(value, std::move(s), parent);
    if (!name.isEmpty()) t->setObjectName(name);
    t->setAccessibleName(value);
    return t;
}

GradientBand::GradientBand(const QString& title, std::function<void()> onBack, QWidget* trailing, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("checkoutBand"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 16, 20);
    row->setSpacing(8);
    auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"),
                                            std::move(onBack), 40, this);
    back->setObjectName(QStringLiteral("checkoutBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setToolTip(QStringLiteral("Back"));
    back->setFixedWidth(40);
    row->addWidget(back);
    // Starts from the title token and overrides only colour and weight: the band is painted with
    // the same gradient call whatever the theme, so the text colour is fixed to white.
    auto* heading = text(title, [](const QObject* c) {
        TextStyle s = AppTokens::titleLg(c);
        s.color = Qt::white;
        s.font.setWeight(QFont::Bold);
        return s;
    }, this, QStringLiteral("checkoutTitle"));
    // The stretch gives the heading all the spare width, which pushes `trailing` to the right end.
    row->addWidget(heading, 1);
    if (trailing) {
        // From here the band owns the widget and deletes it with itself.
        trailing->setParent(this);
        row->addWidget(trailing);
    }
}

// The band: the sheets' blue gradient from the top left to the bottom right.
void GradientBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    sheet_parts::fillGradient(p, rect());
}

namespace {
// The card's padding without a shadow; setLook adds the shadow's room on top.
constexpr int kPadX = 14;
constexpr int kPadY = 12;

// The soft blue glow under a chosen card and the faint shadow under any card.
BoxShadow glowOf() { return BoxShadow{kit_color::at(sheet_parts::gradientStart(), 0.22), QPointF(0, 1), 4, 0}; }
BoxShadow faintOf() { return BoxShadow{QColor(0, 0, 0, 14), QPointF(0, 1), 4, 0}; }

// A straight mix of each channel, alpha included: red 0.2 towards 0.6 at t = 0.25 gives 0.3. `t`
// has to lie within 0 to 1 to keep the channels in range, which paintEvent sees to by clamping.
QColor mixed(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t), float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}
}  // namespace

SelectableCard::SelectableCard(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(kPadX, kPadY, kPadX, kPadY);
    row_->setSpacing(12);
    // An empty widget that only keeps 22 by 22 pixels free in the layout; paintEvent draws the
    // mark at its geometry. It lets mouse events through, so a click on the mark reaches the card.
    radioSpace_ = new QWidget(this);
    radioSpace_->setFixedSize(22, 22);
    radioSpace_->setObjectName(QStringLiteral("radioMark"));
    radioSpace_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row_->addWidget(radioSpace_, 0, Qt::AlignTop);
    body_ = new QVBoxLayout;
    body_->setSpacing(4);
    row_->addLayout(body_, 1);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
}

void SelectableCard::setSelected(bool selected) {
    // Done before the early return, so the checked state is put in line even when selected_
    // already matches.
    setChecked(selected);
    if (selected_ == selected) return;
    selected_ = selected;
    // A card not yet on screen takes its end look at once; only a visible one fades.
    if (isVisible()) startFade();
    else selectedShare_ = selected ? 1 : 0;
    update();
}

// Call it after setSelected. On a new card setSelected(true) puts the share at 1, then
// fadeFrom(false) sets it back to 0 and fades up. The other way round, selected_ is still false,
// so this returns without a fade.
void SelectableCard::fadeFrom(bool wasSelected) {
    if (wasSelected == selected_) return;
    selectedShare_ = wasSelected ? 1 : 0;
    startFade();
}

bool SelectableCard::fading() const { return fade_ && fade_->state() == QAbstractAnimation::Running; }

void SelectableCard::startFade() {
    if (!fade_) {
        fade_ = new QVariantAnimation(this);
        fade_->setDuration(kFadeMs);
        connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            selectedShare_ = v.toDouble();
            update();
        });
    }
    fade_->stop();
    // Starts from the present share, not from an end. A card deselected when it has reached 0.6
    // runs from 0.6 down to 0 without a jump.
    fade_->setStartValue(selectedShare_);
    // QVariantAnimation interpolates between two values of one type, and the start is a double, so
    // the end is written 1.0 and not 1.
    fade_->setEndValue(selected_ ? 1.0 : 0.0);
    fade_->start();
}

void SelectableCard::setLook(const Look& look) {
    look_ = look;
    // Either shadow asks for the room. The margins grow with it, from 14 and 12 to 17 and 15, so
    // the content keeps its distance from the painted box.
    shadowRoom_ = look.selectedGlow || look.restShadow ? kShadowRoom : 0;
    row_->setContentsMargins(kPadX + shadowRoom_, kPadY + shadowRoom_, kPadX + shadowRoom_, kPadY + shadowRoom_);
    updateGeometry();
    update();
}

bool SelectableCard::hasHeightForWidth() const { return look_.aspect > 0 || Tappable::hasHeightForWidth(); }

int SelectableCard::heightForWidth(int width) const {
    const int content = row_->hasHeightForWidth() ? row_->totalHeightForWidth(width) : row_->totalSizeHint().height();
    if (look_.aspect <= 0) return content;
    // The card keeps its proportion, and grows rather than cut its text.
    const int box = width - 2 * shadowRoom_;
    // The proportion holds for the painted box, so the shadow's room comes off the width and goes
    // back onto the height. Width 206, room 3 and aspect 2 give a box of 200 by 100 and a height
    // of 106; content that needs 120 wins with 120.
    return std::max(content, int(std::lround(box / look_.aspect)) + 2 * shadowRoom_);
}

// A card that keeps a proportion is at least as high as its width asks, whatever the layout
// around it makes of heights that follow widths.
void SelectableCard::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    if (look_.aspect <= 0) return;
    const int wanted = heightForWidth(width());
    // The wanted height depends on the width alone, so the resize that this call brings about
    // finds nothing left to change.
    if (minimumHeight() != wanted) setMinimumHeight(wanted);
}

// Hiding the placeholder gives its space back to the content and also stops paintEvent from
// drawing the mark.
void SelectableCard::setRadioShown(bool shown) { radioSpace_->setVisible(shown); }

void SelectableCard::setRadioAtRight() {
    row_->removeWidget(radioSpace_);
    row_->addWidget(radioSpace_, 0, Qt::AlignVCenter);
}

// `row` must be a layout inside this card, not one of a child widget: paintEvent uses the
// placeholder's geometry as card coordinates, which holds only while the card is its direct
// parent.
void SelectableCard::setRadioIn(QBoxLayout* row) {
    row_->removeWidget(radioSpace_);
    row->addWidget(radioSpace_, 0, Qt::AlignVCenter);
}

void SelectableCard::setRadioOn(bool on) {
    // From the first call on the mark no longer follows setSelected; nothing here clears the value
    // again.
    radioOn_ = on;
    update();
}

// Doesn't select the card: the callback's owner decides and calls setSelected.
void SelectableCard::tap() {
    if (onTap_) onTap_();
}

// A rounded card; the radio mark is a ring in the space kept for it, filled when on.
void SelectableCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The extra pixel leaves room for the outline, which is centred on the box's edge; at the
    // default 1.6 wide, 0.8 of it lies outside.
    const double m = shadowRoom_ + 1;
    const QRectF box = QRectF(rect()).adjusted(m, m, -m, -m);
    const double t = std::clamp(selectedShare_, 0.0, 1.0);
    if (look_.restShadow) DecorationPainter::paintShadows(p, box, 14, {faintOf()});
    if (look_.selectedGlow && t > 0) {
        BoxShadow glow = glowOf();
        glow.color.setAlphaF(glow.color.alphaF() * float(t));
        DecorationPainter::paintShadows(p, box, 14, {glow});
    }
    const QColor outline = look_.accentOutline ? AppTokens::accent(this) : sheet_parts::gradientStart();
    // The width fades along with the colour: with the default look it is 1.3 halfway between 1.0
    // and 1.6.
    p.setPen(QPen(mixed(AppTokens::border(this), outline, t), look_.restBorder + (look_.selectedBorder - look_.restBorder) * t));
    QColor rest = AppTokens::surface(this);
    // The hover tint goes only into the resting colour, so it fades away as the card turns
    // selected.
    if (hovered() && !selected_) rest = AppTokens::surface2(this);
    p.setBrush(mixed(rest, AppTokens::accentSoft(this), t));
    p.drawRoundedRect(box, 14, 14);
    if (radioSpace_->isVisible()) {
        const QRectF ring = QRectF(radioSpace_->geometry()).adjusted(2, 2, -2, -2);
        // The mark switches at once, without the fade. The 22-pixel space holds an 18-pixel ring,
        // and a 10-pixel dot when on.
        const bool on = radioOn();
        p.setPen(QPen(on ? AppTokens::accent(this) : AppTokens::muted(this), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ring);
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::accent(this));
            p.drawEllipse(ring.adjusted(4, 4, -4, -4));
        }
    }
    paintFocusRing(p, box, 14);
}

ScaffoldPage::ScaffoldPage(QWidget* parent) : QWidget(parent) {}

void ScaffoldPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// The toast is a task started here and not awaited, so plain functions can call this. `context`
// must still be alive, as the colour is looked up from it; coroutines test their page first.
void errorToast(QWidget* context, const QString& message) {
    startTask(QStringLiteral("checkout toast"), BottomToast::showBottomToastOverlay(AppTokens::danger(context), context, message));
}

}  // namespace checkout_view
