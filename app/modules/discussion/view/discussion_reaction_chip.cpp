/*
 * Draws a rounded chip with an emoji and an optional count, and eases between its states. setState
 * stores the new count and choice, keeps the current width and blend level as starting points, and
 * restarts one animation. Each tick moves both towards the target, then asks for a repaint, so
 * painting reads only the eased level and the current members. A tap runs the callback and leaves
 * count_ and selected_ alone; those change through setState.
 */
#include "app/modules/discussion/view/discussion_reaction_chip.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/modules/discussion/store/discussion_reactions.h"
#include "app/widgets/kit_color.h"

namespace {
constexpr int reactionChipHeight = 28;

QFont reactionEmojiFont(const QWidget* w) {
    QFont f = AppTokens::body(w).font;
    f.setPixelSize(14);
    return f;
}

QFont reactionCountFont(const QWidget* w) {
    QFont f = AppTokens::caption(w).font;
    f.setWeight(QFont::Bold);
    return f;
}
}  // namespace

// The chip starts at rest: level and width are set straight to their targets, so nothing eases in
// on first show. targetSize needs emoji_ and count_, which the initialiser list has already
// filled.
DiscussionReactionChip::DiscussionReactionChip(QString emoji, qint64 count, bool selected, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), emoji_(std::move(emoji)), count_(count), selected_(selected), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("DiscussionReactionChip"));
    setCheckable(true);
    setChecked(selected_);
    setCursor(Qt::PointingHandCursor);
    selectedLevel_ = selected_ ? 1 : 0;
    fromWidth_ = targetSize().width();
    setFixedHeight(reactionChipHeight);
    setFixedWidth(targetSize().width());
    ease_ = new QVariantAnimation(this);
    ease_->setDuration(140);
    ease_->setEasingCurve(QEasingCurve::OutCubic);
    ease_->setStartValue(0.0);
    ease_->setEndValue(1.0);
    connect(ease_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        progress_ = v.toDouble();
        // The target is read from the members on every tick, not captured, so the same connection
        // serves each later change.
        const double to = selected_ ? 1 : 0;
        selectedLevel_ = fromLevel_ + (to - fromLevel_) * progress_;
        // Adding 0.5 before the cast rounds to the nearest pixel: from 40 to 53 at progress 0.5
        // gives 46.5, which becomes 47.
        setFixedWidth(int(fromWidth_ + (targetSize().width() - fromWidth_) * progress_ + 0.5));
        update();
    });
    describe();
}

bool DiscussionReactionChip::easing() const { return ease_->state() == QAbstractAnimation::Running; }

void DiscussionReactionChip::setState(qint64 count, bool selected) {
    // An unchanged state returns early, so repeating the same values neither restarts a running
    // ease nor starts a new one.
    if (count == count_ && selected == selected_) return;
    // Starting from what is on screen lets a change in mid-ease carry on without a jump: a chip at
    // level 0.4 that is unselected again fades from 0.4 to 0.
    fromWidth_ = width();
    fromLevel_ = selectedLevel_;
    count_ = count;
    selected_ = selected;
    setChecked(selected_);
    describe();
    // start() does nothing on an animation that is already running, so it must be stopped first to
    // begin again from 0.
    ease_->stop();
    ease_->start();
}

void DiscussionReactionChip::describe() {
    const QString what = discussion_reactions::describe(emoji_);
    setAccessibleName(count_ <= 0 ? what + QStringLiteral(" reaction")
                                  : QStringLiteral("%1 reaction, %2 vote%3").arg(what).arg(count_).arg(count_ == 1 ? "" : "s"));
}

QSize DiscussionReactionChip::targetSize() const {
    // Ten on either side with a count, eight without; the count sits four after the emoji.
    const int emojiWidth = QFontMetrics(reactionEmojiFont(this)).horizontalAdvance(emoji_);
    const QString n = countText();
    const int pad = n.isEmpty() ? 8 : 10;
    // With an emoji 18 wide and a count 7 wide this gives 10 + 18 + 4 + 7 + 10 = 49; without a
    // count, 8 + 18 + 8 = 34. paintEvent repeats these paddings and must change with them.
    const int countWidth = n.isEmpty() ? 0 : 4 + QFontMetrics(reactionCountFont(this)).horizontalAdvance(n);
    return {pad + emojiWidth + countWidth + pad, reactionChipHeight};
}

QSize DiscussionReactionChip::sizeHint() const { return targetSize(); }

QColor DiscussionReactionChip::countColour() const { return selected_ ? AppTokens::accent(this) : AppTokens::ink(this); }

QColor DiscussionReactionChip::fillColour() const {
    const QColor plain = AppTokens::surface2(this), chosen = kit_color::at(AppTokens::accent(this), 0.12);
    if (selectedLevel_ >= 1) return chosen;
    if (selectedLevel_ <= 0) return plain;
    const double t = selectedLevel_;
    // Alpha is blended along with the colour because the chosen fill is translucent.
    return QColor::fromRgbF(plain.redF() + (chosen.redF() - plain.redF()) * t, plain.greenF() + (chosen.greenF() - plain.greenF()) * t,
                            plain.blueF() + (chosen.blueF() - plain.blueF()) * t, plain.alphaF() + (chosen.alphaF() - plain.alphaF()) * t);
}

void DiscussionReactionChip::tap() {
    if (onTap_) onTap_();
}

void DiscussionReactionChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline inside the widget, so its outer edge
    // isn't cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    // The outline switches halfway through the ease, while the fill blends gradually.
    const QColor line = selectedLevel_ > 0.5 ? kit_color::at(AppTokens::accent(this), 0.55) : AppTokens::border(this);
    p.setPen(QPen(line, 1));
    p.setBrush(fillColour());
    p.drawRoundedRect(box, radius, radius);
    if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::ink(this), 0.05));
        p.drawRoundedRect(box, radius, radius);
    }
    const QString n = countText();
    const int pad = n.isEmpty() ? 8 : 10;
    p.setFont(reactionEmojiFont(this));
    p.setPen(AppTokens::ink(this));
    const int emojiWidth = QFontMetrics(p.font()).horizontalAdvance(emoji_);
    p.drawText(QRectF(pad, 0, emojiWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, emoji_);
    if (!n.isEmpty()) {
        p.setFont(reactionCountFont(this));
        p.setPen(countColour());
        p.drawText(QRectF(pad + emojiWidth + 4, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, n);
    }
    paintFocusRing(p, box, radius, fillColour());
}
