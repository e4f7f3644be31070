/*
 * Measures and paints a row of text pieces and eye icons as a single line, and shortens it when
 * the widget is too narrow. fullWidth() adds up the pieces, elided() compares that sum with the
 * present width, and paintEvent() walks the same pieces from left to right. Measuring and painting
 * must use the same font and the same room for the eye, or the cut would come at the wrong place.
 */
#include "app/modules/discussion/view/discussion_thread_counts_line.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

namespace {
constexpr int kCountsEyeSize = 13;
constexpr int kCountsEyeGap = 2;
}  // namespace

DiscussionThreadCountsLine::DiscussionThreadCountsLine(QList<Piece> pieces, QWidget* parent) : QWidget(parent), pieces_(std::move(pieces)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text());
}

QString DiscussionThreadCountsLine::text() const {
    QString out;
    for (const Piece& p : pieces_) out += p.text;
    return out;
}

QFont DiscussionThreadCountsLine::lineFont() const { return sheet_parts::weighted(AppTokens::caption(this)).font; }

int DiscussionThreadCountsLine::eyeRoom() const { return kCountsEyeSize + kCountsEyeGap; }

// An eye counts as 13 + 2 = 15 pixels, and its text is not measured.
int DiscussionThreadCountsLine::fullWidth() const {
    const QFontMetrics m(lineFont());
    int w = 0;
    for (const Piece& p : pieces_) w += p.eye ? eyeRoom() : m.horizontalAdvance(p.text);
    return w;
}

bool DiscussionThreadCountsLine::elided() const { return fullWidth() > width(); }

QSize DiscussionThreadCountsLine::sizeHint() const {
    return {fullWidth(), std::max(QFontMetrics(lineFont()).height(), kCountsEyeSize)};
}

// Room for an ellipsis only: the card's width decides how much of the line shows.
QSize DiscussionThreadCountsLine::minimumSizeHint() const {
    return {QFontMetrics(lineFont()).horizontalAdvance(QStringLiteral("…")), sizeHint().height()};
}

void DiscussionThreadCountsLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = lineFont();
    const QFontMetrics m(font);
    const QColor colour = AppTokens::muted(this);
    p.setFont(font);
    p.setPen(colour);
    const bool cut = elided();
    // When cut, the last piece that fits in full leaves room for the ellipsis after it.
    const int room = cut ? width() - m.horizontalAdvance(QStringLiteral("…")) : width();
    int x = 0;
    for (const Piece& piece : pieces_) {
        const int w = piece.eye ? eyeRoom() : m.horizontalAdvance(piece.text);
        // Say the width is 100, the ellipsis 8 and the pieces 60, 35 and 35: the sum of 130 is too
        // wide, so room is 92. The first piece fits. The second would end at 95, past room, yet
        // fits the 40 pixels left and comes back whole, so it is elided again to 32.
        if (x + w > room) {
            QString rest = piece.eye ? QString() : m.elidedText(piece.text, Qt::ElideRight, width() - x);
            // A piece that would fit but leave no room for the ellipsis is cut before it.
            if (rest == piece.text) rest = m.elidedText(piece.text, Qt::ElideRight, room - x);
            // An eye that does not fit, or a text with no room for a letter, leaves the ellipsis
            // alone.
            p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, rest.isEmpty() ? QStringLiteral("…") : rest);
            return;
        }
        if (piece.eye) KitIcon::paint(p, QRectF(x, (height() - kCountsEyeSize) / 2.0, kCountsEyeSize, kCountsEyeSize), QStringLiteral("visibility"), colour, kCountsEyeSize);
        else p.drawText(QRect(x, 0, w, height()), Qt::AlignLeft | Qt::AlignVCenter, piece.text);
        x += w;
    }
}
