/*
 * Lays out the home's section headers, paints its tappable tiles and cards by hand, and builds two
 * ready-made banner cards. Each card gives its size in sizeHint() and places its parts in
 * paintEvent() from the same paddings and line heights, written out in both, so a change in one
 * has to be made in the other. Colours and fonts are asked of AppTokens with the widget as context
 * whenever they are needed, so a repaint follows the theme. The functions at the end turn coach
 * and challenge states into texts and emphasis on a BannerCard.
 */
#include "app/modules/dashboard/view/home_cards.h"
#include <algorithm>
#include <QFontMetrics>
#include <QEvent>

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/emoji_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/content_links.h"
#include "app/widgets/status_strip.h"

namespace {
namespace home_cards_detail {

TextStyle titleStyle(const QObject* c) { return sheet_parts::weighted(AppTokens::body(c)); }
TextStyle lineStyle(const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }

// The height of one line in a style's font; size hints and painting both use it so that their rows
// agree.
double lineHeight(const TextStyle& style) { return QFontMetricsF(style.font).height(); }

// Draws a single line centred vertically in its box and cuts it with an ellipsis when it is too
// wide, so callers need not measure it first.
void drawLine(QPainter& p, const QRectF& box, const QString& text, const TextStyle& style, Qt::Alignment align = Qt::AlignLeft) {
    p.setFont(style.font);
    p.setPen(style.color);
    p.drawText(box, align | Qt::AlignVCenter, QFontMetrics(style.font).elidedText(text, Qt::ElideRight, int(box.width())));
}

// The surface card of the grid and the band: rounded, hairline border, a soft shadow that is
// stronger in the dark theme, and the accent veil while the pointer is over it.
void paintSurfaceCard(QPainter& p, const Tappable* w, const QRectF& box) {
    BoxDecoration deco;
    deco.fill = AppTokens::surface(w);
    deco.borderColor = AppTokens::border(w);
    deco.borderWidth = 0.5;
    deco.radius = 16;
    deco.shadows = AppTokens::shadow1(w);
    DecorationPainter::paintBox(p, box, deco);
    // The veil lies over the card's surface: 5 % of the accent under the pointer, 10 % while
    // pressed. The caller draws icon and text afterwards, so they stay untinted.
    if (w->hovered() || w->isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(w), w->isDown() ? 0.10 : 0.05));
        p.drawRoundedRect(box, 16, 16);
    }
}

// Every card keeps a few pixels around its box for the shadow.
constexpr int kShadowRoom = 3;

}  // namespace home_cards_detail
}  // namespace

using namespace home_cards_detail;

namespace home_cards {

// `trailing` may be null. Otherwise the header becomes its parent and so its owner. The margins
// set here are the page's; a caller can replace them through layout(), as the action shelf does.
SectionHeader::SectionHeader(const QString& title, const QString& line, QWidget* trailing, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SectionHeader"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s12);
    row->setSpacing(Space::s12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    texts->addWidget(sheet_parts::text(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c)); }, this));
    auto* sub = sheet_parts::text(line, &lineStyle, this);
    // The second line stays on one line, so a long one does not make the header taller.
    sub->setSingleLine();
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
}

SeeAllButton::SeeAllButton(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
    setAccessibleName(QStringLiteral("See all"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(30);
}

QSize SeeAllButton::sizeHint() const {
    const QFontMetricsF fm(sheet_parts::weighted(AppTokens::caption(this), 600).font);
    // The text's width plus 42. A text of 42 gives a button 84 wide.
    return QSize(int(fm.horizontalAdvance(QStringLiteral("See all"))) + 12 + 4 + 16 + 10, 30);
}

void SeeAllButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(AppTokens::accent(this), hovered() ? 0.16 : 0.10));
    p.drawRoundedRect(box, 15, 15);
    const TextStyle style = sheet_parts::weighted(AppTokens::caption(this).withColor(AppTokens::accent(this)), 600);
    // The box is 34 narrower than the button: at width 84 it has 50 pixels for a text of 42, so
    // the rounding down in sizeHint() does not lead to an ellipsis. The arrow's box starts at 60,
    // after the text's end at 54.
    drawLine(p, QRectF(12, 0, width() - 34, height()), QStringLiteral("See all"), style);
    KitIcon::paint(p, QRectF(width() - 24, 0, 16, height()), QStringLiteral("arrow_forward"), AppTokens::accent(this), 14);
    if (focusRingShown(this)) paintFocusRing(p, box, 15);
}

FeaturedCard::FeaturedCard(QString icon, QString title, QString line, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), title_(std::move(title)), line_(std::move(line)), onTap_(std::move(onTap)) {
    setAccessibleName(title_);
    setAccessibleDescription(line_);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize FeaturedCard::sizeHint() const {
    const double h = 16 + 24 + 16 + lineHeight(titleStyle(this)) + 2 + lineHeight(lineStyle(this)) + 16;
    return QSize(200, int(h) + 2 * kShadowRoom);
}

void FeaturedCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A widget cannot paint outside its own rectangle, so the box is drawn 3 pixels smaller on
    // each side to leave the shadow visible.
    const QRectF box = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
    paintSurfaceCard(p, this, box);
    const QRectF inner = box.adjusted(16, 16, -16, -16);
    KitIcon::paint(p, QRectF(inner.left(), inner.top(), 24, 24), icon_, AppTokens::accent(this), 24);
    // The same steps as in sizeHint(): 24 for the icon, then a gap of 16.
    const double titleTop = inner.top() + 24 + 16;
    const double th = lineHeight(titleStyle(this));
    drawLine(p, QRectF(inner.left(), titleTop, inner.width(), th), title_, titleStyle(this));
    drawLine(p, QRectF(inner.left(), titleTop + th + 2, inner.width(), lineHeight(lineStyle(this))), line_, lineStyle(this));
    if (focusRingShown(this)) paintFocusRing(p, box, 16);
}

CompactTile::CompactTile(QString icon, QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), label_(std::move(label)), onTap_(std::move(onTap)) {
    setAccessibleName(label_);
    setCursor(Qt::PointingHandCursor);
    // As tall as its row: a one-line name beside a two-line one takes the same height.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Layouts ask for heightForWidth() only when this flag is set; without it a wrapped label
    // would get the height meant for another width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

namespace {
// The tile's padding around the label's room: the shadow's and 8 at each side.
constexpr int kCompactTileSides = 2 * (kShadowRoom + 8);

TextStyle compactTileLabel(const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::ink(c)), 600); }
}  // namespace

// The height of the label wrapped at word breaks. The width is kept at 1 or more, as a tile
// narrower than its paddings would give a negative one; the box is tall enough not to limit the
// result.
int CompactTile::labelHeight(int textWidth) const {
    const QFontMetrics metrics(compactTileLabel(this).font);
    return metrics.boundingRect(QRect(0, 0, std::max(1, textWidth), 100000), Qt::TextWordWrap | Qt::AlignHCenter, label_).height();
}

// For a width of 120 the label has 120 - 22 = 98 pixels. If it wraps to two lines of 15, the tile
// is 16 + 22 + 8 + 30 + 16 + 6 = 98 high.
int CompactTile::heightForWidth(int width) const { return 16 + 22 + 8 + labelHeight(width - kCompactTileSides) + 16 + 2 * kShadowRoom; }

QSize CompactTile::sizeHint() const { return QSize(120, heightForWidth(120)); }

// Wide enough for the longest word, since wrapping does not break inside one. A word of 50 gives
// 50 + 22 + 1 = 73, the 1 being spare against rounding; a word of 30 gives 53 and is raised to 60.
// The action shelf takes the widest of these for all its Daily columns.
QSize CompactTile::minimumSizeHint() const {
    const QFontMetrics metrics(compactTileLabel(this).font);
    int word = 0;
    for (const QString& w : label_.split(QLatin1Char(' '), Qt::SkipEmptyParts)) word = std::max(word, metrics.horizontalAdvance(w));
    const int width = std::max(60, word + kCompactTileSides + 1);
    return QSize(width, heightForWidth(width));
}

void CompactTile::changeEvent(QEvent* event) {
    Tappable::changeEvent(event);
    // Layouts keep the hints they were given, so a new font has to announce that they changed.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) updateGeometry();
}

void CompactTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
    paintSurfaceCard(p, this, box);
    // Takes 8 more off each side than the shadow does, so the label wraps at the same width that
    // heightForWidth() measured.
    const QRectF inner = box.adjusted(8, 16, -8, -16);
    KitIcon::paint(p, QRectF(inner.left(), inner.top(), inner.width(), 22), icon_, AppTokens::accent(this), 22);
    const TextStyle label = compactTileLabel(this);
    p.setFont(label.font);
    p.setPen(label.color);
    p.drawText(QRectF(inner.left(), inner.top() + 22 + 8, inner.width(), labelHeight(int(inner.width()))), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               label_);
    if (focusRingShown(this)) paintFocusRing(p, box, 16);
}

BannerCard::Look BannerCard::standard(ColorRole accent) {
    Look look;
    // An empty role means the theme's accent. The role is kept as a function, not a colour, so the
    // card asks again at each paint.
    look.accent = accent ? std::move(accent) : ColorRole(&AppTokens::accent);
    return look;
}

BannerCard::BannerCard(QString icon, QString title, QString line, std::function<void()> onTap, Look look, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), title_(std::move(title)), line_(std::move(line)), onTap_(std::move(onTap)),
      look_(std::move(look)) {
    setAccessibleName(title_);
    setAccessibleDescription(line_);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Replaces both texts together with their accessible forms, so a screen reader and the picture
// agree. The emphasis from setLineEmphasis() is left as it was.
void BannerCard::setTexts(const QString& title, const QString& line) {
    title_ = title;
    line_ = line;
    setAccessibleName(title_);
    setAccessibleDescription(line_);
    updateGeometry();
    update();
}

// Without a colour the line returns to the muted one. Size hints do not depend on the emphasis, so
// a repaint is enough.
void BannerCard::setLineEmphasis(std::optional<QColor> color, bool bold) {
    lineColor_ = color;
    lineBold_ = bold;
    update();
}

QSize BannerCard::sizeHint() const {
    const TextStyle line = AppTokens::base(this, 400, 11.5);
    // Reserves the full number of lines the look allows, however short the text is, so the card
    // keeps its height when its texts change. The icon's tile sets the least: a title of 20 and
    // one line of 14 make 36, so 44 + 24 = 68; two lines make 50, so 74.
    const double texts = lineHeight(titleStyle(this)) + 2 + look_.lineLines * lineHeight(line);
    return QSize(300, int(std::max(44.0, texts) + 24));
}

void BannerCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = look_.accent(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(accent, look_.borderOpacity), 1));
    p.setBrush(kit_color::at(accent, hovered() ? 0.13 : 0.08));
    p.drawRoundedRect(box, look_.radius, look_.radius);
    const double side = look_.sidePadding;
    const QRectF tile(side, (height() - 44) / 2.0, 44, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(accent, 0.16));
    p.drawRoundedRect(tile, 10, 10);
    // The glyph needs an emoji font. Without one the icon takes its place, so a card with a glyph
    // should still be given an icon.
    if (!look_.glyph.isEmpty() && EmojiButton::emojiFontAvailable()) {
        p.setFont(AppTokens::base(this, 400, 22).font);
        p.setPen(accent);
        p.drawText(tile, Qt::AlignCenter, look_.glyph);
    } else {
        KitIcon::paint(p, tile, icon_, accent, 22);
    }
    const double left = tile.right() + 12;
    // Keeps 22 pixels free for the chevron: its 20 and a gap of 2.
    const double right = width() - side - 22;
    const TextStyle title = titleStyle(this);
    TextStyle line = AppTokens::base(this, lineBold_ ? 700 : 400, 11.5, lineColor_.value_or(AppTokens::muted(this)));
    const double th = lineHeight(title);
    const QFontMetricsF lm(line.font);
    // The line wraps to its allowed number of lines, the last cut with an ellipsis.
    QStringList lines;
    QString rest = line_;
    const double w = right - left;
    while (!rest.isEmpty() && lines.size() < look_.lineLines) {
        // The last allowed line takes all that is left and is cut with an ellipsis if needed; an
        // earlier line ends the loop when the rest fits whole.
        if (lines.size() == look_.lineLines - 1 || lm.horizontalAdvance(rest) <= w) {
            lines << lm.elidedText(rest, Qt::ElideRight, w);
            break;
        }
        // Starts from the whole rest and steps back from space to space until the piece fits.
        // lastIndexOf() gives -1 when no space is left, which also ends the search.
        int cut = rest.size();
        while (cut > 0 && lm.horizontalAdvance(rest.left(cut)) > w) cut = rest.lastIndexOf(QLatin1Char(' '), cut - 1);
        // Not even the first word fits. The whole rest then becomes this line, drawLine() shortens
        // it, and the loop ends as nothing remains; a cut of 0 would never shorten the rest.
        if (cut <= 0) cut = int(rest.size());
        lines << rest.left(cut);
        rest = rest.mid(cut).trimmed();
    }
    // Counts the lines really made, not those allowed, so a short text is still centred in the
    // card's height.
    const double block = th + 2 + lines.size() * lm.height();
    double y = (height() - block) / 2.0;
    drawLine(p, QRectF(left, y, w, th), title_, title);
    y += th + 2;
    for (const QString& l : lines) {
        drawLine(p, QRectF(left, y, w, lm.height()), l, line);
        y += lm.height();
    }
    KitIcon::paint(p, QRectF(width() - side - 20, 0, 20, height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 20);
    if (focusRingShown(this)) paintFocusRing(p, box, look_.radius);
}

// Tone and text are chosen apart from each other. Any severity but "high" and "medium", or none,
// is muted. An empty headline counts as none and gives the general sentence, not bold, though
// "high" still sets the danger tone then.
CoachLine coachLine(const std::optional<QString>& headline, const std::optional<QString>& severity) {
    CoachLine out;
    const QString sev = severity.value_or(QString());
    out.tone = sev == QLatin1String("high") ? CoachLine::Tone::danger
               : sev == QLatin1String("medium") ? CoachLine::Tone::warning
                                                : CoachLine::Tone::muted;
    if (headline && !headline->isEmpty()) {
        out.text = QStringLiteral("🎯 ") + *headline;
        out.bold = true;
    } else {
        out.text = QStringLiteral("Your AI mentor · today's plan · weak topics");
    }
    return out;
}

BannerCard* makeCoachCard(std::function<void()> onTap, QWidget* parent) {
    BannerCard::Look look = BannerCard::standard();
    look.radius = 14;
    look.sidePadding = 14;
    look.lineLines = 2;
    look.glyph = QStringLiteral("🧠");
    // The first text comes from coachLine() with nothing known, the same one showCoachPattern()
    // falls back to, so the card does not change when no pattern is found.
    auto* card = new BannerCard(QStringLiteral("psychology"), QStringLiteral("Corvane"), coachLine({}, {}).text, std::move(onTap), look, parent);
    card->setObjectName(QStringLiteral("CoachCard"));
    return card;
}

void showCoachPattern(BannerCard* card, const std::optional<QString>& headline, const std::optional<QString>& severity) {
    const CoachLine line = coachLine(headline, severity);
    card->setTexts(card->title(), line.text);
    const QObject* c = card;
    const QColor color = line.tone == CoachLine::Tone::danger    ? AppTokens::danger(c)
                         : line.tone == CoachLine::Tone::warning ? AppTokens::warning(c)
                                                                 : AppTokens::muted(c);
    // A colour is passed on when the line is bold or its tone is not muted; otherwise the emphasis
    // is cleared, which also undoes that of an earlier pattern. A headline with severity "high" is
    // bold in the danger colour, and one without a severity is bold in the muted colour.
    card->setLineEmphasis(line.bold || line.tone != CoachLine::Tone::muted ? std::optional<QColor>(color) : std::nullopt, line.bold);
}

// Takes the warning colour as its accent, which tints the border, the background and the icon's
// tile alike.
BannerCard* makeDailyChallengeCard(std::function<void()> onTap, QWidget* parent) {
    BannerCard::Look look = BannerCard::standard(&AppTokens::warning);
    look.borderOpacity = 0.22;
    look.glyph = QStringLiteral("⚡");
    auto* card = new BannerCard(QStringLiteral("bolt"), QStringLiteral("Daily Challenge"), QStringLiteral("Today's themed speed test · streak counts"),
                                std::move(onTap), look, parent);
    card->setObjectName(QStringLiteral("DailyChallengeCard"));
    return card;
}

// Changes the texts only; the tap action stays the one given to makeDailyChallengeCard(). Passing
// false puts back the starting texts, which are written out in both functions and have to be kept
// the same.
void showDailyChallengeResumable(BannerCard* card, bool resumable) {
    if (resumable) card->setTexts(QStringLiteral("Resume Challenge"), QStringLiteral("Pick up where you left off"));
    else card->setTexts(QStringLiteral("Daily Challenge"), QStringLiteral("Today's themed speed test · streak counts"));
}

}  // namespace home_cards
