#include "app/modules/rank_list/view/rank_badge.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/modules/rank_list/store/rank_list_figures.h"

namespace {
// The room the number has across the circle, inside its ring.
constexpr double kRankBadgeInset = 6;
}  // namespace

RankBadge::RankBadge(qint64 rank, int side, QWidget* parent) : QWidget(parent), text_(QString::number(rank)), rank_(rank) {
    setObjectName(QStringLiteral("rankBadge"));
    setFixedSize(side, side);
}

QFont RankBadge::numberFont() const {
    QFont f = AppTokens::caption(this).font;
    f.setWeight(QFont::ExtraBold);
    return f;
}

double RankBadge::textScale() const {
    const double natural = QFontMetricsF(numberFont()).horizontalAdvance(text_);
    const double room = std::max(1.0, width() - kRankBadgeInset);
    return natural > room ? room / natural : 1.0;
}

// Sketch: ( 12 ) — the tone at 18 % inside a 1.5 ring of the tone, the number in the tone.
void RankBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const quint32 medal = rank_list_figures::medalTone(rank_);
    const QColor tone = medal ? QColor::fromRgba(medal) : AppTokens::accent(this);
    QColor soft = tone;
    soft.setAlphaF(0.18);
    p.setPen(QPen(tone, 1.5));
    p.setBrush(soft);
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    // Shrunk about the centre, so a long number stays centred.
    const double scale = textScale();
    const QPointF centre = QRectF(rect()).center();
    p.translate(centre);
    p.scale(scale, scale);
    p.translate(-centre);
    p.setFont(numberFont());
    p.setPen(tone);
    const double wide = width() / scale;
    p.drawText(QRectF(centre.x() - wide / 2, 0, wide, height()), Qt::AlignCenter, text_);
}
