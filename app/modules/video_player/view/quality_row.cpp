/*
 * Draws one selectable row with a label, up to two tags and a round mark, all painted by hand in
 * paintEvent(). The texts are worked out once in the constructor and stay fixed; what changes
 * later is the selection. setSelected() flips the flag at once and starts a fade that moves level_
 * between 0 and 1, and each step repaints the edge and the fill from that level. A tap only
 * reports to the callback, so the owner has to call setSelected() on the rows.
 */
#include "app/modules/video_player/view/quality_row.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

namespace {
namespace quality_row_look {

constexpr int kHeight = 52;
constexpr int kMark = 22;
constexpr int kPadding = 14;
constexpr int kGap = 8;

// Blends each channel, alpha included, in a straight line: t = 0 gives `from`, t = 1 gives `to`,
// and a channel going from 0.2 to 0.6 stands at 0.4 for t = 0.5. Nothing is clamped, so t must
// stay within 0 and 1.
QColor mixed(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t), float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// A rounded tag of `text` in `colour` over the colour at a tenth; returns its right edge.
double paintTag(QPainter& p, double left, double centreY, const QString& text, const QColor& colour, const QFont& font) {
    const QFontMetricsF metrics(font);
    // Six pixels of room on either side of the text and a fixed height of 20: in a row 52 high the
    // centre is 26, so the tag runs from 16 to 36.
    const QRectF box(left, centreY - 10, metrics.horizontalAdvance(text) + 12, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(colour, 0.12));
    p.drawRoundedRect(box, 6, 6);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
    return box.right();
}

}  // namespace quality_row_look
}  // namespace

using namespace quality_row_look;

// The label and the band are derived from the member option_, as the parameter has been moved from
// by then. This needs option_ to stay declared before label_ and band_ in the class. level_ starts
// at its final value, so a new row appears without a fade.
QualityRow::QualityRow(video_download_rules::QualityOption option, bool selected, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), option_(std::move(option)), label_(video_download_rules::primaryLabel(option_)),
      band_(video_download_rules::bandTag(option_)), selected_(selected), level_(selected ? 1 : 0), onTap_(std::move(onTap)) {
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Empty parts drop out together with their separators: "720p", "HD" and "45 MB" read as "720p
    // HD, ~45 MB", and without band or size just "720p".
    setAccessibleName(label_ + (band_.isEmpty() ? QString() : QStringLiteral(" ") + band_) +
                      (option_.size.isEmpty() ? QString() : QStringLiteral(", ") + sizeText()));
    fade_.setDuration(140);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        level_ = v.toDouble();
        update();
    });
}

QString QualityRow::sizeText() const { return option_.size.isEmpty() ? QString() : QStringLiteral("~") + option_.size; }

QSize QualityRow::sizeHint() const { return {320, kHeight}; }

void QualityRow::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    // The fade restarts from the level reached so far, so a quick change of mind does not jump: a
    // row deselected at 0.6 goes from 0.6 to 0.
    fade_.stop();
    fade_.setStartValue(level_);
    fade_.setEndValue(selected ? 1.0 : 0.0);
    fade_.start();
}

void QualityRow::tap() {
    if (onTap_) onTap_();
}

QColor QualityRow::bandColour() const {
    if (band_ == QLatin1String("4K")) return AppTokens::warning(this);
    if (band_ == QLatin1String("HD")) return AppTokens::accent(this);
    return AppTokens::muted(this);
}

void QualityRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = AppTokens::accent(this);
    const double edge = 1 + 0.4 * level_;
    // The pen is centred on the outline, so the box is pulled in by half its width (0.5 plain, 0.7
    // chosen) to keep the whole edge inside the widget.
    const QRectF box = QRectF(rect()).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
    p.setPen(QPen(mixed(AppTokens::border(this), kit_color::at(accent, 0.45), level_), edge));
    p.setBrush(mixed(AppTokens::surface2(this), kit_color::at(accent, 0.10), level_));
    p.drawRoundedRect(box, 12, 12);

    const double centreY = height() / 2.0;
    const TextStyle bold = AppTokens::base(this, 700, 15, AppTokens::ink(this));
    p.setFont(bold.font);
    p.setPen(bold.color);
    const double labelWidth = QFontMetricsF(bold.font).horizontalAdvance(label_);
    p.drawText(QRectF(kPadding, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
    double x = kPadding + labelWidth + kGap;
    const QFont small = AppTokens::base(this, 700, 11).font;
    // The position moves on only when a band is drawn; without one the size tag takes its place
    // right after the label.
    if (!band_.isEmpty()) x = paintTag(p, x, centreY, band_, bandColour(), small) + kGap;
    if (!option_.size.isEmpty()) paintTag(p, x, centreY, sizeText(), AppTokens::ink2(this), AppTokens::base(this, 500, 11).font);

    const QRectF mark(width() - kPadding - kMark, centreY - kMark / 2.0, kMark, kMark);
    // The mark follows selected_ and not level_, so it switches at once while the edge and the
    // fill are still fading.
    if (selected_) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(mark);
        KitIcon::paint(p, mark, QStringLiteral("check"), Qt::white, 16);
    } else {
        p.setPen(QPen(AppTokens::border(this), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(mark.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    paintFocusRing(p, box, 12);
}
