/*
 * Paints a one-line, pressable offer of a corrected query and reports its height and its text as
 * read. The size and the painting share the padding constants, and the three runs painted side by
 * side spell the same line that text() returns. A press emits the stored suggestion through tap()
 * in the class declaration.
 */
#include "app/modules/global_search/view/did_you_mean_banner.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

namespace {
constexpr double kBannerPad = 12;
constexpr double kBannerIcon = 18;
const QString kBannerOpen = QStringLiteral("Did you mean ");
const QString kBannerClose = QStringLiteral("?");
}  // namespace

DidYouMeanBanner::DidYouMeanBanner(QString suggestion, QWidget* parent) : Tappable(parent), suggestion_(std::move(suggestion)) {
    setObjectName(QStringLiteral("didYouMean"));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString DidYouMeanBanner::text() const { return kBannerOpen + QStringLiteral("\u201C%1\u201D").arg(suggestion_) + kBannerClose; }

QSize DidYouMeanBanner::sizeHint() const {
    // The vertical policy is Fixed, so this height is final: a body font 20 pixels high gives 20 +
    // 2 * 12 = 44. The 320 is only a preferred width.
    return QSize(320, int(QFontMetricsF(AppTokens::body(this).font).height() + 2 * kBannerPad));
}

void DidYouMeanBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor warning = AppTokens::warning(this);
    p.setPen(QPen(kit_color::at(warning, 0.45), 1));
    p.setBrush(kit_color::at(warning, hovered() ? 0.14 : 0.08));
    p.drawRoundedRect(box, 12, 12);
    KitIcon::paint(p, QRectF(box.left() + kBannerPad, box.top(), kBannerIcon, box.height()), QStringLiteral("lightbulb"), warning, kBannerIcon);
    KitIcon::paint(p, QRectF(box.right() - kBannerPad - kBannerIcon, box.top(), kBannerIcon, box.height()), QStringLiteral("arrow_forward"), warning, kBannerIcon);
    const TextStyle plain = AppTokens::body(this).withColor(AppTokens::ink(this));
    const TextStyle strong = sheet_parts::weighted(AppTokens::body(this), 700).withColor(warning);
    double x = box.left() + kBannerPad + kBannerIcon + 10;
    const double end = box.right() - kBannerPad - kBannerIcon - 8;
    // Draws one piece at x and moves x past it, so the calls below must stay in reading order.
    // Each piece is cut to the room left before the arrow; the width given to the cut is held at 0
    // once x has passed end.
    const auto run = [&](const QString& s, const TextStyle& style) {
        const QFontMetricsF fm(style.font);
        const QString shown = fm.elidedText(s, Qt::ElideRight, std::max(0.0, end - x));
        p.setFont(style.font);
        p.setPen(style.color);
        p.drawText(QRectF(x, box.top(), end - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
        x += fm.horizontalAdvance(shown);
    };
    run(kBannerOpen, plain);
    run(QStringLiteral("\u201C%1\u201D").arg(suggestion_), strong);
    run(kBannerClose, plain);
    paintFocusRing(p, box, 12);
}
