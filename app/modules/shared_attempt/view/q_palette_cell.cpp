/*
 * Draws one numbered palette cell and the dashed outline used for skipped ones. The item, its
 * context and the current flag are fixed at construction; lookFor turns them into fill, text and
 * border colours, and paintEvent layers ring, body, number, check mark and corner markers from the
 * back to the front. Colours are read from the theme at each paint, so none are cached here.
 * Dimming changes just strength_, the opacity that paintEvent applies to those layers.
 */
#include "app/modules/shared_attempt/view/q_palette_cell.h"

#include <QPainter>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

// Several roles share one theme colour on purpose of the scheme: the current cell's text and
// border and the active filter chip all take the accent, and the incorrect fill equals the skipped
// border.
QPaletteColors QPaletteColors::of(const QObject* c) {
    QPaletteColors k;
    k.unattemptedFill = AppTokens::surface2(c);
    k.unattemptedText = AppTokens::muted(c);
    k.unattemptedBorder = AppTokens::border(c);
    k.currentFill = AppTokens::accentSoft(c);
    k.currentText = k.currentBorder = k.filterChipActiveText = AppTokens::accent(c);
    k.correctFill = AppTokens::success(c);
    k.incorrectFill = k.skippedBorder = AppTokens::danger(c);
    k.skippedFill = AppTokens::dangerSoft(c);
    k.skippedText = k.guessedText = AppTokens::ink(c);
    k.markedFill = k.guessedBorder = AppTokens::warning(c);
    k.guessedFill = AppTokens::warningSoft(c);
    return k;
}

// The path starts at (0, 0), so the caller has to translate the painter to the cell's corner
// first. Dash and gap together must be greater than zero, or the walk along the outline would not
// advance.
QPainterPath DashedBorderPainter::dashes(const QSizeF& size) const {
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    QPainterPath out;
    const double length = outline.length();
    // Walks the outline in steps of dash + gap and keeps the dash of each step.
    for (double d = 0; d < length; d += dashLength + gapLength) {
        // The last dash is cut at the end of the outline. With a length of 100 and steps of 7, the
        // last one starts at 98 and is 2 long instead of 4.
        const double end = std::min(d + dashLength, length);
        // Each dash is made of four short chords, so that it bends with the rounded corners
        // instead of cutting across them.
        const int steps = 4;
        out.moveTo(outline.pointAtPercent(outline.percentAtLength(d)));
        for (int i = 1; i <= steps; ++i) out.lineTo(outline.pointAtPercent(outline.percentAtLength(d + (end - d) * i / steps)));
    }
    return out;
}

void DashedBorderPainter::paint(QPainter& painter, const QSizeF& size) const {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // The path already consists of separate dashes, so the pen is solid. Flat caps keep each dash
    // at its own length; round or square ones would grow into the gaps.
    painter.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(dashes(size));
    painter.restore();
}

QPaletteCell::QPaletteCell(QPaletteItem item, QPaletteContext context, QPaletteCellConfig config, bool isCurrent,
                           std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), item_(std::move(item)), context_(context), config_(config), current_(isCurrent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("QPaletteCell"));
    const QString label = q_palette::accessibilityLabel(item_, context_, current_);
    setAccessibleName(label);
    setToolTip(label);
    setCursor(Qt::PointingHandCursor);
    // Rounded up, so a fractional outer size never cuts off the last part of a pixel.
    // QuestionPalette rounds the same way when it places the cells.
    const int side = int(std::ceil(config_.outerSize()));
    setFixedSize(side, side);
}

QSize QPaletteCell::sizeHint() const {
    const int side = int(std::ceil(config_.outerSize()));
    return {side, side};
}

QPaletteCell::Look QPaletteCell::lookFor(const QPaletteItem& item, QPaletteContext context, bool isCurrent, const QPaletteColors& k) {
    const QPrimaryStatus shown = q_palette::displayStatus(item, context, isCurrent);
    Look look;
    const QColor white(Qt::white);
    switch (shown) {
    case QPrimaryStatus::unattempted: look = {k.unattemptedFill, k.unattemptedText, k.unattemptedBorder, 1}; break;
    case QPrimaryStatus::current: look = {k.currentFill, k.currentText, k.currentText, 2}; break;
    // An answered cell is filled with the full accent, which the current cell uses for its text;
    // the current cell itself gets the soft accent as its fill.
    case QPrimaryStatus::answered: look = {k.currentText, white, k.currentBorder, 1.5}; break;
    case QPrimaryStatus::correct: look = {k.correctFill, white, k.correctFill, 1.5}; break;
    case QPrimaryStatus::incorrect: look = {k.incorrectFill, white, k.incorrectFill, 1.5}; break;
    case QPrimaryStatus::skipped: look = {k.skippedFill, k.skippedText, k.skippedBorder, 1.5, true}; break;
    case QPrimaryStatus::markedForReview: look = {k.markedFill, white, k.markedFill, 1.5}; break;
    case QPrimaryStatus::guessed: look = {k.guessedFill, k.guessedText, k.guessedBorder, 1.5}; break;
    }
    // A review palette rings every guess in the warning colour, whatever the verdict.
    if (q_palette::isReviewContext(context) && item.guessed) {
        // Just the border changes, so the verdict stays readable: a correct guess keeps the
        // success fill and gets a 2 px warning border.
        look.border = k.guessedBorder;
        look.borderWidth = 2;
    }
    // Set last, so the current question's number takes the accent colour even where another status
    // is displayed for it.
    if (isCurrent) look.text = k.currentText;
    return look;
}

void QPaletteCell::setDimmed(bool dimmed, bool animate) {
    const double target = dimmed ? 0.25 : 1.0;
    // A running fade is stopped first, whichever way the change is made. strength_ stays at the
    // value reached, and an immediate change cannot be overwritten by a late animation step.
    if (fade_) fade_->stop();
    if (!animate || qFuzzyCompare(strength_, target)) {
        strength_ = target;
        update();
        return;
    }
    if (!fade_) {
        // Created at the first animated change, then reused. The cell is its parent, so it is
        // destroyed with the cell.
        fade_ = new QVariantAnimation(this);
        fade_->setDuration(200);
        connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            strength_ = v.toDouble();
            update();
        });
    }
    // Starting from the present strength lets a fade be reversed halfway without a jump, for
    // example from 0.6 back to 1.
    fade_->setStartValue(strength_);
    fade_->setEndValue(target);
    fade_->start();
}

void QPaletteCell::tap() {
    if (onTap_) onTap_();
}

// Draws a round badge with either an icon or a text; the text is used when the icon name is empty.
// Both scale with the badge: at a size of 10 the icon is 5.8 and the text 6.2.
void QPaletteCell::paintMarker(QPainter& p, QPointF centre, const QColor& fill, const QString& icon, const QString& text,
                               const QColor& ink) const {
    const double d = config_.badgeSize;
    const QRectF box(centre.x() - d / 2, centre.y() - d / 2, d, d);
    DecorationPainter::paintShadows(p, box, d / 2, {BoxShadow{QColor(0, 0, 0, 31), QPointF(0, 1), 2, 0}});
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(box);
    if (!icon.isEmpty()) {
        KitIcon::paint(p, box, icon, ink, d * 0.58);
        return;
    }
    QFont f = AppTokens::base(this, 800, d * 0.62).font;
    p.setFont(f);
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, text);
}

void QPaletteCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(strength_);
    const QPaletteColors k = QPaletteColors::of(this);
    const Look look = lookFor(item_, context_, current_, k);
    const double side = config_.outerSize();
    const double c = config_.cellSize;
    // The body is centred in the widget and the margin around it holds the ring and the markers.
    // An outer size of 44 and a cell of 36, for instance, leave 4 px on each side.
    const QRectF body((side - c) / 2, (side - c) / 2, c, c);
    const double r = config_.radius;

    if (current_) {
        const QRectF ring = body.adjusted(-3, -3, 3, 3);
        p.setPen(QPen(kit_color::at(k.currentText, 0.45), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(ring, r + 2, r + 2);
    }
    p.setBrush(look.fill);
    if (look.dashed) {
        // Filled without a pen, since a normal stroke would close the gaps between the dashes
        // drawn next.
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(body, r, r);
        p.save();
        // DashedBorderPainter works from its own origin, so the painter is moved to the body's
        // corner for this one call.
        p.translate(body.topLeft());
        DashedBorderPainter{k.skippedBorder, look.borderWidth, r}.paint(p, body.size());
        p.restore();
    } else {
        const double w = look.borderWidth;
        p.setPen(QPen(look.border, w));
        // The rectangle shrinks by half the pen width, which keeps the whole border inside the
        // body for thin and thick borders alike.
        p.drawRoundedRect(body.adjusted(w / 2, w / 2, -w / 2, -w / 2), r, r);
    }
    p.setPen(look.text);
    p.setFont(AppTokens::base(this, 600, config_.fontSize).font);
    p.drawText(body, Qt::AlignCenter, QString::number(item_.number));

    if (q_palette::showsCheckMark(item_, context_)) {
        p.setFont(AppTokens::base(this, 800, config_.fontSize * 0.78).font);
        p.setPen(Qt::white);
        p.drawText(body.adjusted(0, 0, -4, -2), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("✓"));
    }
    // Each marker sits in its corner of the whole cell, so it overhangs the body's corner and
    // stays inside the widget (a widget cannot draw outside itself).
    const double d = config_.badgeSize;
    // These are badge centres, half a badge from the edge. With a side of 44 and a badge of 14
    // they lie at 7 and 37, and the circles just touch the widget's edges.
    const double near = d / 2, far = side - d / 2;
    if (q_palette::showsBookmarkMarker(item_, context_))
        paintMarker(p, {near, near}, QColor(0xFF, 0xC1, 0x07), QStringLiteral("bookmark"), {}, QColor(0x5D, 0x40, 0x37));
    if (q_palette::showsMarkMarker(item_, context_)) paintMarker(p, {near, far}, k.markedFill, QStringLiteral("flag"), {}, Qt::white);
    if (q_palette::showsGuessMarker(item_, context_)) paintMarker(p, {far, far}, k.markedFill, {}, QStringLiteral("?"), Qt::white);
    // Full opacity again, so keyboard focus stays clearly visible on a dimmed cell.
    p.setOpacity(1);
    paintFocusRing(p, body, r);
}
