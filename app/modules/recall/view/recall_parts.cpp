/*
 * Builds the small pieces of the recall views: text, cards, pills, fields, verdicts and rating
 * bars. A builder makes its widget under the given parent and leaves the caller to place it in a
 * layout. Colours and text styles mostly travel as functions of a widget and not as fixed values,
 * so the theme is consulted when a style is asked for. The rating bars are rows of TintButton,
 * which paints itself, and a tap on one runs the caller's callback with that button's rating.
 */
#include "app/modules/recall/view/recall_parts.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPointer>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/recall/view/number_badge.h"
#include "app/modules/recall/view/plain_click_through.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/ink_on_fill.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/styled_text.h"

namespace recall_parts {

// Works on its own copy of the style. A weight of 0 keeps the weight the style came with, and
// italic = false leaves an already italic font italic, since the flag can just add the slant.
TextStyle tone(TextStyle style, QColor color, int weight, bool italic) {
    style.color = color;
    if (weight) style.font.setWeight(QFont::Weight(weight));
    if (italic) style.font.setItalic(true);
    return style;
}

// The lambda captures `italic` by value because it is run with a widget to style after this call's
// arguments are gone.
KitText* caption(const QString& t, QWidget* parent, bool italic) {
    return new KitText(t, [italic](const QObject* c) { return tone(AppTokens::caption(c), AppTokens::muted(c), 0, italic); }, parent);
}

KitText* overline(const QString& t, QWidget* parent) {
    return styledText(t, &AppTokens::overline, parent, 800);
}

RoundedBox* card(QWidget* parent, const QString& name, double radius) {
    auto* box = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, radius,
                               parent);
    // With an empty name the box keeps no object name, so lookups by name skip it; the other
    // builders here that take a name mostly follow the same rule.
    if (!name.isEmpty()) box->setObjectName(name);
    return box;
}

// The margins go to the scroll's own column and the frame around it has none, so the scroll area
// fills the card to its edges. Callers add their widgets to the returned `column`, not to the
// card's layout. A card named "answer" gets a scroll area named "answerScroll".
ScrollCard scrollingCard(QWidget* parent, const QString& name, const QMargins& margins, int spacing) {
    ScrollCard out;
    out.card = card(parent, name);
    out.card->setRaised(true);
    auto* frame = new QVBoxLayout(out.card);
    frame->setContentsMargins(0, 0, 0, 0);
    PageScroll scroll = PageScroll::make(out.card, margins, spacing);
    scroll.area->setObjectName(name + QStringLiteral("Scroll"));
    frame->addWidget(scroll.area);
    out.column = scroll.column;
    return out;
}

QWidget* pill(const QString& icon, const QString& label, QWidget* parent, const QString& name) {
    auto* box = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, {}, 12, parent);
    if (!name.isEmpty()) box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(6);
    row->addWidget(new KitIconView(icon, 12, [](const QObject* c) { return AppTokens::accent(c); }, box));
    auto* t =
        namedText(label, restyled(&AppTokens::caption, 700, &AppTokens::accent), box, name.isEmpty() ? QString() : name + QStringLiteral("Text"));
    t->setSingleLine();
    row->addWidget(t);
    // Maximum makes the size hint the upper limit, so a wide row leaves the pill hugging its icon
    // and label instead of stretching it.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

SmartContent* content(const QString& t, double size, QWidget* parent, bool selectable) {
    SmartContent::Props props;
    props.text = t;
    props.fontSize = size;
    props.selectable = selectable;
    return new SmartContent(props, ContentEnv{}, parent);
}

// Makes selectable text act as part of the button it lies on: each rich text view is given a click
// action for the card and a test for selected text, so a drag that selects words can be told from
// a plain click. Just the views that exist when findChildren runs are wired.
SmartContent* cardContent(const QString& t, double size, QAbstractButton* card, QWidget* parent) {
    SmartContent* body = content(t, size, parent, true);
    // The action may outlive the button, so it holds a guarded pointer that turns null when the
    // button is destroyed and is checked before the click.
    QPointer<QAbstractButton> pressed(card);
    for (RichTextView* view : body->findChildren<RichTextView*>())
        PlainClickThrough::install(view, [view] { return !view->selectedText().isEmpty(); }, [pressed] {
            if (pressed) pressed->click();
        });
    return body;
}

sheet_parts::CtaButton* primary(const QString& label, const QString& icon, std::function<void()> onTap, QWidget* parent, const QString& name) {
    auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, label, icon, std::move(onTap), 46, parent);
    b->setAccessibleName(label);
    if (!name.isEmpty()) b->setObjectName(name);
    return b;
}

sheet_parts::CtaButton* textButton(const QString& label, std::function<void()> onTap, QWidget* parent, const QString& name) {
    auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, label, QString(), std::move(onTap), 40, parent);
    b->setAccessibleName(label);
    if (!name.isEmpty()) b->setObjectName(name);
    return b;
}

// The accessible name and the object name go on the inner line edit, not on the KitTextField
// around it, so a lookup by `name` must ask for a QLineEdit.
KitTextField* field(const QString& hint, QWidget* parent, const QString& name) {
    auto* f = new KitTextField(hint, parent);
    f->lineEdit()->setAccessibleName(hint);
    if (!name.isEmpty()) f->lineEdit()->setObjectName(name);
    return f;
}

// Pairs a fixed light-theme shade with a theme token for dark; the token function is called just
// when the widget's theme is dark.
QColor markShade(const QObject* c, QColor light, Tone dark) { return AppTokens::isDark(c) ? dark(c) : light; }

QColor purple(const QObject*) { return QColor(0xAB, 0x47, 0xBC); }
QColor purpleDeep(const QObject* c) { return AppTokens::isDark(c) ? QColor(0xCE, 0x93, 0xD8) : QColor(0x7B, 0x1F, 0xA2); }

namespace {
// The result chips' green and red shades.
QColor passChipFill(const QObject* c) { return markShade(c, QColor(0xE8, 0xF5, 0xE9), &AppTokens::successSoft); }
QColor passChipEdge(const QObject* c) { return markShade(c, QColor(0x81, 0xC7, 0x84), &AppTokens::success); }
QColor passChipInk(const QObject* c) { return markShade(c, QColor(0x38, 0x8E, 0x3C), &AppTokens::success); }
QColor failChipFill(const QObject* c) { return markShade(c, QColor(0xFF, 0xEB, 0xEE), &AppTokens::dangerSoft); }
QColor failChipEdge(const QObject* c) { return markShade(c, QColor(0xE5, 0x73, 0x73), &AppTokens::danger); }
QColor failChipInk(const QObject* c) { return markShade(c, QColor(0xD3, 0x2F, 0x2F), &AppTokens::danger); }
}  // namespace

QWidget* resultChip(bool passed, const QString& t, QWidget* parent, const QString& name) {
    // One choice of ink serves both the icon and the label, so the two cannot drift apart in
    // colour.
    const Tone ink = passed ? &passChipInk : &failChipInk;
    auto* box = new RoundedBox(passed ? &passChipFill : &failChipFill, passed ? &passChipEdge : &failChipEdge, 8, parent);
    if (!name.isEmpty()) box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(6);
    auto* icon = new KitIconView(passed ? QStringLiteral("check") : QStringLiteral("close"), 14, ink, box);
    icon->setObjectName(QStringLiteral("resultChipIcon"));
    row->addWidget(icon);
    auto* label = namedText(
        t, [ink](const QObject* c) { return tone(AppTokens::body(c), ink(c), 800); }, box,
        name.isEmpty() ? QString() : name + QStringLiteral("Text"));
    // A label that wraps takes the chip's height: a fixed one would keep the one-line height of
    // its first measure in this row.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(label, 1);
    return box;
}

namespace {
// The shared body of verdict() and tintVerdict(), which differ just in the fill and border they
// pass. The object names are fixed, so two verdicts under one parent answer to the same names and
// a lookup has to start from the right box.
QWidget* verdictBox(bool passed, const QString& title, const QString& detail, ColorRole fill, ColorRole border, QWidget* parent) {
    const Tone ink = passed ? &AppTokens::success : &AppTokens::danger;
    auto* box = new RoundedBox(std::move(fill), std::move(border), 12, parent);
    box->setObjectName(QStringLiteral("recallVerdict"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* icon = new KitIconView(passed ? QStringLiteral("check_circle") : QStringLiteral("cancel"), 20, ink, box);
    icon->setObjectName(QStringLiteral("recallVerdictIcon"));
    // Pinned to the top so that the icon stays beside the title when a long detail makes the box
    // taller.
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    col->addWidget(namedText(
        title, [ink](const QObject* c) { return tone(AppTokens::body(c), ink(c), 800); }, box, QStringLiteral("recallVerdictTitle")));
    // An empty detail adds no label at all, so no spacing is left under the title and a lookup of
    // "recallVerdictDetail" finds nothing.
    if (!detail.isEmpty())
        col->addWidget(namedText(detail, [](const QObject* c) {
                                TextStyle s = tone(AppTokens::caption(c), AppTokens::ink2(c));
                                s.height = 1.4;
                                return s;
                            }, box, QStringLiteral("recallVerdictDetail")));
    row->addLayout(col, 1);
    return box;
}
}  // namespace

QWidget* verdict(bool passed, const QString& title, const QString& detail, QWidget* parent) {
    const Tone ink = passed ? &AppTokens::success : &AppTokens::danger;
    return verdictBox(passed, title, detail, passed ? ColorRole(&AppTokens::successSoft) : ColorRole(&AppTokens::dangerSoft), ColorRole(ink), parent);
}

// Derives both box colours from the verdict's ink, at 0.08 for the fill and 0.45 for the border,
// where verdict() takes the theme's soft colour and the full ink. The lambdas copy `ink` since
// they are called after this function has returned.
QWidget* tintVerdict(bool passed, const QString& title, const QString& detail, QWidget* parent) {
    const Tone ink = passed ? &AppTokens::success : &AppTokens::danger;
    return verdictBox(passed, title, detail, [ink](const QObject* c) { return kit_color::at(ink(c), 0.08); },
                      [ink](const QObject* c) { return kit_color::at(ink(c), 0.45); }, parent);
}

namespace {
// The mnemonic and frequency tones: purple and orange shades, fixed in both themes.
QColor mnemonicFill(const QObject*) { return QColor(0xF3, 0xE5, 0xF5); }
QColor mnemonicBorder(const QObject*) { return QColor(0xCE, 0x93, 0xD8); }
QColor mnemonicSparkle(const QObject*) { return QColor(0xAB, 0x47, 0xBC); }
QColor mnemonicHeading(const QObject*) { return QColor(0x7B, 0x1F, 0xA2); }
// The box is always pale, so its text keeps the light theme's ink in both themes.
QColor mnemonicInk(const QObject*) { return QColor(0x21, 0x21, 0x21); }
QColor frequencyFill(const QObject*) { return QColor(0xFF, 0xF3, 0xE0); }
QColor frequencyBorder(const QObject*) { return QColor(0xFF, 0xCC, 0x80); }
QColor frequencyFire(const QObject*) { return QColor(0xF5, 0x7C, 0x00); }
QColor frequencyInk(const QObject*) { return QColor(0xEF, 0x6C, 0x00); }
}  // namespace

// Stacks a heading row over the mnemonic text. The box's colours ignore the theme, so a text added
// here needs a fixed ink as well: a theme ink made for dark surfaces would be hard to read on the
// pale fill.
QWidget* mnemonicBox(const QString& mnemonic, QWidget* parent) {
    auto* box = new RoundedBox(&mnemonicFill, &mnemonicBorder, 10, parent);
    box->setObjectName(QStringLiteral("recallMnemonicBox"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 14, &mnemonicSparkle, box));
    head->addWidget(namedText(
                        QStringLiteral("Mnemonic"), [](const QObject* c) { return tone(AppTokens::caption(c), mnemonicHeading(c), 800); }, box,
                        QStringLiteral("recallMnemonicHeading")),
                    1);
    col->addLayout(head);
    col->addWidget(namedText(mnemonic, [](const QObject* c) {
                            TextStyle s = tone(AppTokens::caption(c), mnemonicInk(c));
                            s.height = 1.4;
                            return s;
                        }, box, QStringLiteral("recallMnemonic")));
    return box;
}

QWidget* frequencyChip(const QString& note, QWidget* parent) {
    auto* box = new RoundedBox(&frequencyFill, &frequencyBorder, 12, parent);
    box->setObjectName(QStringLiteral("recallFrequency"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(6);
    row->addWidget(new KitIconView(QStringLiteral("local_fire_department"), 13, &frequencyFire, box));
    auto* t = namedText(
        note, [](const QObject* c) { return tone(AppTokens::caption(c), frequencyInk(c), 800); }, box, QStringLiteral("recallFrequencyText"));
    row->addWidget(t);
    // As with the pill, the chip is never laid out wider than its hint, whatever room the row has.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

QWidget* numberBadge(int number, int side, QWidget* parent) { return new NumberBadge(number, side, parent); }

TintButton::TintButton(QString label, QString icon, Tone color, bool filled, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), icon_(std::move(icon)), color_(color), filled_(filled), onTap_(std::move(onTap)) {
    // Reads the member label_, because the parameter of nearly the same name has been moved from
    // by now.
    setAccessibleName(label_);
    // The name is the label with its spaces taken out and its case kept: "Again" gives "rateAgain"
    // and "Got it" gives "rateGotit". Changing a label therefore changes the name the button is
    // found by.
    setObjectName(QStringLiteral("rate") + label_.simplified().remove(QLatin1Char(' ')));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The colour at rest: the hover shades are chosen in paintEvent and do not show up here.
QColor TintButton::boxColor() const { return filled_ ? color_(this) : kit_color::at(color_(this), 0.10); }

// On the solid colour the label is white or the deepest ink, whichever reads at 4.5:1 (white on
// the orange, green and blue read at 1.9-2.6:1).
QColor TintButton::inkColor() const { return filled_ ? inkOnFill(color_(this)) : color_(this); }

// The heights match the offsets in paintEvent. At 62 the inset box is 60 high: the icon takes 8 to
// 28 and the label starts at 30 with 26 left for it. Without an icon 44 is enough for one centred
// line, and the filled buttons made by bar() have no icon. Change the two places together.
QSize TintButton::sizeHint() const { return QSize(72, filled_ || icon_.isEmpty() ? 44 : 62); }

// ┌────────┐  a rounded box: the colour at 10 % with a 45 % border (or the solid colour),
// │  icon  │  the icon over the label in the colour (on the solid colour, a readable ink)
// │ label  │
// └────────┘
void TintButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color_(this);
    // Inset by one pixel because a pen is centred on its path: a border drawn on the widget's very
    // edge would lose its outer half.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(filled_ ? Qt::NoPen : QPen(kit_color::at(c, 0.45), 1));
    // Hover deepens the box either way, a solid one by darkening the colour and a tinted one by
    // going from 0.10 to 0.18.
    p.setBrush(filled_ ? (hovered() ? c.darker(110) : c) : kit_color::at(c, hovered() ? 0.18 : 0.10));
    p.drawRoundedRect(box, 10, 10);
    const QColor ink = inkColor();
    TextStyle style = AppTokens::caption(this);
    style.font.setWeight(QFont::ExtraBold);
    p.setFont(style.font);
    p.setPen(ink);
    if (icon_.isEmpty()) {
        p.drawText(box, Qt::AlignCenter, label_);
    } else {
        KitIcon::paint(p, QRectF(box.left(), box.top() + 8, box.width(), 20), icon_, ink, 18);
        p.drawText(QRectF(box.left(), box.top() + 30, box.width(), box.height() - 34), Qt::AlignHCenter | Qt::AlignTop, label_);
    }
    // Drawn last so that the fill and the label cannot cover it.
    paintFocusRing(p, box, 10);
}

namespace {
// One button of a rating bar. The texts are plain pointers to string literals, which live as long
// as the program, and bar() turns them into QStrings as it builds the buttons.
struct RateSpec {
    const char* label;
    const char* icon;
    Tone color;
    VozazaRating rating;
};

QWidget* bar(const QList<RateSpec>& specs, bool filled, std::function<void(VozazaRating)> rate, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("recallRatingBar"));
    auto* l = new QHBoxLayout(row);
    // The solid buttons keep 3 clear on each side (6 between two), the tinted ones 6 between.
    const int side = filled ? 3 : 0;
    l->setContentsMargins(side, 0, side, 0);
    l->setSpacing(6);
    for (const RateSpec& s : specs) {
        // The lambda needs its own copy of the rating: `s` refers into a list that is gone by the
        // time a button is tapped.
        const VozazaRating r = s.rating;
        // The equal stretch of 1 shares the row's width evenly, whatever the length of the labels.
        // Each button also keeps its own copy of the callback.
        l->addWidget(new TintButton(QString::fromUtf8(s.label), filled ? QString() : QString::fromLatin1(s.icon), s.color, filled, [rate, r] { rate(r); }, row), 1);
    }
    return row;
}

// The hide-reveal bar's solid colours, fixed in both themes (red, orange, green, blue at shade 400).
QColor rateRed(const QObject*) { return QColor(0xEF, 0x53, 0x50); }
QColor rateOrange(const QObject*) { return QColor(0xFF, 0xA7, 0x26); }
QColor rateGreen(const QObject*) { return QColor(0x66, 0xBB, 0x6A); }
QColor rateBlue(const QObject*) { return QColor(0x42, 0xA5, 0xF5); }
}  // namespace

// The button order, again to easy, is the order on screen and the Tab order that follows from
// creation. Colours come from the theme's tokens, unlike those of the filled bar.
QWidget* ratingBar(std::function<void(VozazaRating)> rate, QWidget* parent) {
    return bar({{"Again", "replay", &AppTokens::danger, VozazaRating::again},
                {"Hard", "trending_down", &AppTokens::warning, VozazaRating::hard},
                {"Good", "thumb_up", &AppTokens::success, VozazaRating::good},
                {"Easy", "bolt", &AppTokens::accent, VozazaRating::easy}},
               false, std::move(rate), parent);
}

// The same four ratings in the same order under partly different words: "Forgot" reports again and
// "Got it" reports good. The object names follow the words, so this bar has "rateForgot" where the
// tinted one has "rateAgain". The icons are empty, which gives the lower 44 pixel buttons.
QWidget* ratingBarFilled(std::function<void(VozazaRating)> rate, QWidget* parent) {
    return bar({{"Forgot", "", &rateRed, VozazaRating::again},
                {"Hard", "", &rateOrange, VozazaRating::hard},
                {"Got it", "", &rateGreen, VozazaRating::good},
                {"Easy", "", &rateBlue, VozazaRating::easy}},
               true, std::move(rate), parent);
}

}  // namespace recall_parts
