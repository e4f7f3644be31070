/*
 * Draws one suggestion as a rounded pill whose look depends on a single flag, set at construction
 * when the kind is exactly "mcq_id". Both sizeHint() and paintEvent() go through shownValue(), so
 * the width asked for belongs to the text that is drawn. The full value stays in value_ and is
 * what a tap sends.
 */
#include "app/modules/global_search/view/search_suggestion_chip.h"

#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

namespace {
constexpr double kSuggestHeight = 30;
constexpr double kSuggestPad = 10;
constexpr double kSuggestIcon = 14;
constexpr double kSuggestGap = 6;
}  // namespace

SearchSuggestionChip::SearchSuggestionChip(QString value, QString kind, QWidget* parent)
    : Tappable(parent), value_(std::move(value)), mcqId_(kind == QLatin1String("mcq_id")) {
    setAccessibleName(value_);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString SearchSuggestionChip::icon() const { return mcqId_ ? QStringLiteral("tag") : QStringLiteral("search"); }

QString SearchSuggestionChip::shownValue() const {
    return QFontMetricsF(AppTokens::caption(this).font).elidedText(value_, Qt::ElideRight, kValueWidth);
}

// Rounded up so that no part of a pixel is lost: a 50.3 pixel text gives 10 + 14 + 6 + 50.3 + 10 =
// 90.3, so 91 wide and 30 high.
QSize SearchSuggestionChip::sizeHint() const {
    const double text = QFontMetricsF(AppTokens::caption(this).font).horizontalAdvance(shownValue());
    return QSize(int(std::ceil(kSuggestPad + kSuggestIcon + kSuggestGap + text + kSuggestPad)), int(kSuggestHeight));
}

void SearchSuggestionChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    KitIcon::paint(p, QRectF(box.left() + kSuggestPad, box.top(), kSuggestIcon, box.height()), icon(),
                   mcqId_ ? AppTokens::accent(this) : AppTokens::muted(this), kSuggestIcon);
    const TextStyle style = AppTokens::caption(this).withColor(AppTokens::ink(this));
    p.setFont(style.font);
    p.setPen(style.color);
    // The spare pixel keeps a value that fills all 220 from being clipped by rounding.
    p.drawText(QRectF(box.left() + kSuggestPad + kSuggestIcon + kSuggestGap, box.top(), kValueWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
               shownValue());
    paintFocusRing(p, box, box.height() / 2);
}
