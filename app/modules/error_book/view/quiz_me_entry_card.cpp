/*
 * Paints one button-like card by hand and passes its activation on to a callback. The constructor
 * stores the callback and sets the accessible texts, the cursor and the size rules; tap() runs the
 * callback; paintEvent() draws the card from the same title() and subtitle() strings. No child
 * widgets are made, so a change of layout means a change of the arithmetic in paintEvent().
 */
#include "app/modules/error_book/view/quiz_me_entry_card.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"

namespace {
constexpr int kQuizMeCardHeight = 72;
constexpr double kQuizMeRadius = 14;
}  // namespace

QString QuizMeEntryCard::title() { return QStringLiteral("Quiz Me on Errors"); }
QString QuizMeEntryCard::subtitle() { return QStringLiteral("Active recall — answer your top errors and graduate them"); }

QuizMeEntryCard::QuizMeEntryCard(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
    // The texts are painted rather than held in labels, so assistive tools learn them from these
    // two properties.
    setAccessibleName(title());
    setAccessibleDescription(subtitle());
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(kQuizMeCardHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize QuizMeEntryCard::sizeHint() const { return {360, kQuizMeCardHeight}; }

void QuizMeEntryCard::tap() {
    // Calling an empty std::function throws, so a card made without a callback ignores the tap.
    if (onTap_) onTap_();
}

//  ┌──────────────────────────────────────────────┐
//  │ (brain)  Quiz Me on Errors                →  │   accent → accent 70 %, top left to bottom right
//  │          Active recall — answer your top …   │   all in white
//  └──────────────────────────────────────────────┘
void QuizMeEntryCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor accent = AppTokens::accent(this);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, accent);
    fill.setColorAt(1, kit_color::at(accent, 0.7));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, kQuizMeRadius, kQuizMeRadius);
    const QColor white = AppTokens::onAccent(this);
    const double pad = Space::s16;
    KitIcon::paint(p, QRectF(box.left() + pad, box.center().y() - 14, 28, 28), QStringLiteral("psychology"), white, 28);
    KitIcon::paint(p, QRectF(box.right() - pad - 22, box.center().y() - 11, 22, 22), QStringLiteral("arrow_forward"), white, 22);
    const double textLeft = box.left() + pad + 28 + Space::s12;
    // The arrow, the right padding and one gap come off the right edge. Both lines elide to this
    // width, so a narrow card shortens the text instead of running it under the arrow.
    const double textWidth = box.right() - pad - 22 - Space::s12 - textLeft;
    QFont heading = AppTokens::titleSm(this).font;
    heading.setPointSizeF(15);
    heading.setWeight(QFont::Bold);
    QFont line = AppTokens::caption(this).font;
    line.setPointSizeF(11);
    const QFontMetricsF hm(heading), lm(line);
    // Centres the two lines as one block with a gap of 2: line heights of 20 and 15 give a block
    // of 37 that starts 18.5 above the middle.
    const double top = box.center().y() - (hm.height() + lm.height() + 2) / 2;
    p.setPen(white);
    p.setFont(heading);
    p.drawText(QRectF(textLeft, top, textWidth, hm.height()), Qt::AlignLeft | Qt::AlignVCenter, hm.elidedText(title(), Qt::ElideRight, textWidth));
    p.setFont(line);
    p.drawText(QRectF(textLeft, top + hm.height() + 2, textWidth, lm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               lm.elidedText(subtitle(), Qt::ElideRight, textWidth));
    paintFocusRing(p, box, kQuizMeRadius);
}
