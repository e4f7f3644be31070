/*
 * Draws one bookmark as a tappable card: a header row, the title, the tags and, when expanded, the
 * lines, preview and actions that suit its kind. The constructor builds the child widgets once
 * from the bookmark, inputs_ and state_, while paintEvent draws the frame behind them. The card
 * decides nothing about the hub's data; taps, long presses and chips only call the callbacks in
 * actions_. The mouse handlers and tap() share longFired_, which keeps a long press from also
 * counting as a tap.
 */
#include "app/modules/unified_bookmarks/view/bookmark_card.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/store/bookmark_card_text.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/rounded_box.h"
#include "app/modules/unified_bookmarks/view/bookmark_view_text.h"

namespace {

// The two kind colours the design gives outside the token set: notes are amber, videos,
// textbooks and posts red, the same in both themes.
const QColor kNotesColour = QColor::fromRgba(0xFFFFA000);
const QColor kMediaColour = QColor::fromRgba(0xFFE52A2A);
// Tags beyond this number are folded into the "+N" pill by addTags.
constexpr int kVisibleTags = 3;

// Wraps a token function as a ColorRole. The explicit type lets a conditional choose between a
// token and an empty or fixed colour, whose types would otherwise differ.
ColorRole role(QColor (*token)(const QObject*)) { return token; }

// Returns a style that starts from `base` and replaces its colour. Nothing is resolved here: base
// and colour run each time the result is called with a widget, so they answer for the theme of
// that moment. A weight of -1 keeps the base's weight, whereas italic is always written, so the
// default clears an italic base.
KitText::StyleFor styleIn(KitText::StyleFor base, ColorRole colour, int weight = -1, bool italic = false) {
    return [base, colour, weight, italic](const QObject* c) {
        TextStyle s = base(c);
        s.color = colour(c);
        if (weight > 0) s.font.setWeight(QFont::Weight(weight));
        s.font.setItalic(italic);
        return s;
    };
}

constexpr auto cardText = &bookmark_view_text::named;

// A small fully rounded label: the colour at a low opacity as fill, the text (and an optional
// icon before it) in the colour; `tabular` keeps the figures of an id in even columns.
class CardPill : public QWidget {
public:
    // The pill paints its text itself, so the accessible name has to be set by hand for screen
    // readers. The Fixed policy holds it at sizeHint in a layout, neither stretched nor squeezed.
    CardPill(QString text, QString icon, ColorRole colour, bool tabular, QWidget* parent)
        : QWidget(parent), text_(std::move(text)), icon_(std::move(icon)), colour_(std::move(colour)), tabular_(tabular) {
        setAccessibleName(text_);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QString text() const { return text_; }
    // A fill of its own in place of the colour's tint.
    void setFill(ColorRole fill) { fill_ = std::move(fill); }
    // Must mirror the layout in paintEvent: s6 of padding at both ends, plus 12 for the icon and a
    // gap of 3 when there is one. Changing a figure in one place only would cut off the text or
    // leave it off balance. Rounding up keeps a fractional text width from losing its last pixel.
    QSize sizeHint() const override {
        const QFontMetricsF fm(font());
        const double icon = icon_.isEmpty() ? 0 : kIcon + 3;
        return QSize(int(std::ceil(fm.horizontalAdvance(text_) + icon)) + 2 * Space::s6, int(std::ceil(fm.height())) + 2 * Space::s2);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // ( ◆ TEXT ) — fill at 12 %, text and icon in the colour.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor colour = colour_(this);
        const QRectF box = QRectF(rect());
        p.setPen(Qt::NoPen);
        // An empty fill_ means setFill was not called, and the tint is derived from the text
        // colour.
        p.setBrush(fill_ ? fill_(this) : kit_color::at(colour, 0.12));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        QRectF content = box.adjusted(Space::s6, 0, -Space::s6, 0);
        if (!icon_.isEmpty()) {
            KitIcon::paint(p, QRectF(content.left(), box.top(), kIcon, box.height()), icon_, colour, kIcon);
            content.setLeft(content.left() + kIcon + 3);
        }
        p.setFont(font());
        // The pen was switched off for the background, and drawText draws with the pen, so it has
        // to be set again here.
        p.setPen(colour);
        p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, text_);
    }

private:
    static constexpr double kIcon = 12;
    // Hides QWidget::font() on purpose of measurement: sizeHint and paintEvent both call this one,
    // so the text is measured in the font it is drawn in.
    QFont font() const { return (tabular_ ? AppTokens::numeric(this, 10.5) : AppTokens::base(this, 700, 10.5)).font; }
    QString text_, icon_;
    ColorRole colour_;
    ColorRole fill_;
    bool tabular_;
};

// A thin bar: the border colour as track, the accent filled to `percent` (0..100).
class CardProgressBar : public QWidget {
public:
    CardProgressBar(qint64 percent, QWidget* parent) : QWidget(parent), percent_(percent) {
        setFixedHeight(4);
        // The value is also published as a dynamic property, readable by name from outside
        // although the class is local to this file.
        setProperty("percent", percent);
        setAccessibleName(QString::number(percent) + QStringLiteral("%"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF track = QRectF(rect());
        p.setBrush(AppTokens::border(this));
        p.drawRoundedRect(track, 2, 2);
        p.setBrush(AppTokens::accent(this));
        // The filled part is a share of the current width, so it follows a resize: 35 percent of a
        // track 200 wide fills 70. The value is not limited here, so the caller has to keep it
        // within 0..100.
        p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * double(percent_) / 100.0, track.height()), 2, 2);
    }

private:
    qint64 percent_;
};

// ● ● ○ — the error book's three steps: the first `filled` green (a lighter green on the dark
// theme), the rest in the border colour.
class ErrorBookDots : public QWidget {
public:
    ErrorBookDots(qint64 filled, QWidget* parent) : QWidget(parent), filled_(filled) {
        // Three dots of 6 with two gaps of 3 make a widget 24 wide and 6 high.
        setFixedSize(3 * kDot + 2 * kGap, kDot);
        setProperty("filled", filled);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            const bool dark = AppTokens::isDark(this);
            // With filled_ at 2, dots 0 and 1 are green and dot 2 takes the border colour. Zero
            // leaves all three unfilled, and a value above 3 looks the same as 3.
            p.setBrush(i < filled_ ? QColor::fromRgba(dark ? 0xFF5FD476 : 0xFF33AD48) : AppTokens::border(this));
            p.drawEllipse(QRectF(i * (kDot + kGap), 0, kDot, kDot));
        }
    }

private:
    static constexpr int kDot = 6;
    static constexpr int kGap = 3;
    qint64 filled_;
};

// [B] option text — the letter badge and text of one option of the inline preview; a revealed
// correct option has a success-filled badge with a white letter and bold success text.
QWidget* previewOptionRow(int index, const QString& text, bool correct, QWidget* parent) {
    // `correct` must already include whether the answer is revealed, as this function styles the
    // row at once and also publishes the flag as a property. The caller passes false for every
    // option while the answer is hidden.
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("previewOption"));
    row->setProperty("correct", correct);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(Space::s8);
    // The empty ColorRole stands for no outline: the filled success badge goes without one, the
    // plain badge takes the border colour.
    auto* badge = new RoundedBox(correct ? role(&AppTokens::success) : role(&AppTokens::surface),
                                 correct ? ColorRole() : role(&AppTokens::border), 4, row);
    badge->setFixedSize(20, 20);
    auto* letterBox = new QHBoxLayout(badge);
    letterBox->setContentsMargins(0, 0, 0, 0);
    auto* letter = cardText(McqPreview::badge(index),
                            styleIn(&AppTokens::caption, correct ? kit_color::fixed(Qt::white) : role(&AppTokens::muted), 700),
                            QStringLiteral("optionBadge"), 0, badge);
    letter->setAlignment(Qt::AlignCenter);
    letterBox->addWidget(letter);
    h->addWidget(badge, 0, Qt::AlignTop);
    // The stretch of 1 gives the text all the width the badge leaves, and the badge's top
    // alignment keeps it beside the first line when the text wraps.
    h->addWidget(cardText(text, correct ? styleIn(&AppTokens::body, role(&AppTokens::success), 700) : styleIn(&AppTokens::body, role(&AppTokens::ink), 500),
                          QStringLiteral("optionText"), 0, row),
                 1);
    return row;
}

// Shared by the preview toggle, the action row and the Open button, so their height and sizing
// rule stay alike. `name` becomes the object name by which the chip can be found.
report_action_bar::SecondaryPill* actionChip(const QString& icon, const QString& label, ColorRole colour, std::function<void()> onTap,
                                             const QString& name, QWidget* parent) {
    auto* chip = new report_action_bar::SecondaryPill(icon, label, std::move(colour), std::move(onTap), parent);
    chip->setObjectName(name);
    chip->setFixedHeight(32);
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

}  // namespace

// Whatever is neither a question nor notes gets the video icon, textbooks included; addHeader
// marks videos and textbooks apart with the icon of the scope pill.
QString BookmarkCard::iconFor(const UnifiedBookmark& b) {
    if (b.isMcq()) return QStringLiteral("checklist");
    if (b.isNotes()) return QStringLiteral("menu_book");
    return QStringLiteral("smart_display");
}

// Questions use the accent token, which is looked up on the widget, while the other kinds have a
// fixed colour that ignores the theme. addHeader repeats this split for the badge icon, so a
// change of colour has to be made in both.
ColorRole BookmarkCard::colourFor(const UnifiedBookmark& b) {
    if (b.isMcq()) return role(&AppTokens::accent);
    return kit_color::fixed(b.isNotes() ? kNotesColour : kMediaColour);
}

// inputs, actions and state are moved into the members, so the body and the helpers must read
// inputs_, actions_ and state_; the parameters are spent by then. The order of the add calls is
// the order on screen.
BookmarkCard::BookmarkCard(const UnifiedBookmark& b, Inputs inputs, Actions actions, ViewState state, QWidget* parent)
    : Tappable(parent), bookmark_(b), inputs_(std::move(inputs)), actions_(std::move(actions)), state_(std::move(state)) {
    setObjectName(QStringLiteral("bookmarkCard"));
    setProperty("bookmarkId", b.id);
    setProperty("selected", inputs_.selected);
    setProperty("expanded", state_.expanded);
    // Falls back from the title to the subtitle and then to a fixed word, so the card never goes
    // unnamed to assistive tools.
    setAccessibleName(b.title.isEmpty() ? (b.subtitle.isEmpty() ? QStringLiteral("Bookmark") : b.subtitle) : b.title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s6);
    addHeader(column);
    auto* title = cardText(bookmark_card_text::titleLine(b), &AppTokens::titleSm, QStringLiteral("bookmarkTitle"), state_.expanded ? 6 : 2, this);
    column->addWidget(title);
    addTags(column);
    if (state_.expanded) addExpandedLines(column);
}

// Adds the items from left to right in the order of the calls. The optional ones are simply not
// created, so they leave no gap in the row.
void BookmarkCard::addHeader(QVBoxLayout* column) {
    const UnifiedBookmark& b = bookmark_;
    const ColorRole kind = colourFor(b);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s6);
    if (inputs_.selectMode) {
        auto* mark = new KitIconView(inputs_.selected ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), 20,
                                     inputs_.selected ? &AppTokens::accent : &AppTokens::muted, this);
        mark->setObjectName(QStringLiteral("selectionMark"));
        row->addWidget(mark);
    }
    // The lambda copies `kind` because the badge calls it when painting, after this function has
    // ended.
    auto* badge = new RoundedBox([kind](const QObject* c) { return kit_color::at(kind(c), 0.14); }, ColorRole(), 6, this);
    badge->setObjectName(QStringLiteral("kindBadge"));
    badge->setFixedSize(26, 26);
    auto* badgeBox = new QHBoxLayout(badge);
    badgeBox->setContentsMargins(0, 0, 0, 0);
    // The icon starts without a colour because the two cases below need different setters: a token
    // for questions, a fixed colour for the rest.
    auto* icon = new KitIconView(iconFor(b), 16, nullptr, badge);
    icon->setObjectName(QStringLiteral("kindIcon"));
    if (b.isMcq()) icon->setColor(&AppTokens::accent);
    else icon->setFixedColor(b.isNotes() ? kNotesColour : kMediaColour);
    badgeBox->addWidget(icon, 0, Qt::AlignCenter);
    row->addWidget(badge);
    // Appends to the row as soon as it is called, so the position of each call sets the pill's
    // place. It captures by reference and must not be stored beyond this function.
    const auto pill = [&](const QString& text, const QString& icon, ColorRole colour, bool tabular, const QString& name) {
        auto* p = new CardPill(text, icon, std::move(colour), tabular, this);
        p->setObjectName(name);
        row->addWidget(p);
    };
    if (inputs_.stale) pill(QStringLiteral("Stale"), QString(), role(&AppTokens::warning), false, QStringLiteral("staleBadge"));
    if (b.isMcq() && !b.mcqDisplayId.isEmpty()) pill(b.mcqDisplayId, QString(), kind, true, QStringLiteral("displayIdPill"));
    auto* source = cardText(bookmark_card_text::sourceLabel(b), styleIn(&AppTokens::caption, kind, 600), QStringLiteral("sourceLabel"), 0, this);
    source->setSingleLine();
    // The label is the one stretching item of the row: it takes the spare width and thereby pushes
    // the scope pill, the book pill and the trailing icon to the right edge.
    row->addWidget(source, 1);
    const QString scope = bookmark_card_text::scopeLabel(b);
    if (!scope.isEmpty()) {
        const QString scopeIcon = b.isVideo() ? QStringLiteral("movie") : b.isTextbook() ? QStringLiteral("auto_stories") : QStringLiteral("menu_book");
        pill(scope, scopeIcon, role(&AppTokens::accent), false, QStringLiteral("scopePill"));
    }
    if (!b.bookSource.isEmpty()) pill(b.bookSource, QString(), role(&AppTokens::muted), false, QStringLiteral("bookSourcePill"));
    // The icon announces what tap() does outside selection mode: a question unfolds in place, so
    // its arrow depends on the expanded state, while the other kinds lead to their content.
    const QString trailing = !b.isMcq() ? QStringLiteral("chevron_right") : state_.expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more");
    auto* chevron = new KitIconView(trailing, 20, &AppTokens::muted, this);
    chevron->setObjectName(QStringLiteral("trailingIcon"));
    row->addWidget(chevron);
    column->addLayout(row);
}

// The first three tags as chips (the hub's active tag drawn chosen), then "+N" for the others.
void BookmarkCard::addTags(QVBoxLayout* column) {
    if (bookmark_.tags.isEmpty()) return;
    // The chips wrap onto further lines on a narrow card.
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("cardTags"));
    auto* row = new ChipFlowLayout(holder, Space::s6);
    row->setContentsMargins(0, 0, 0, 0);
    // mid() returns fewer items when the list is shorter, so one or two tags need no special case.
    for (const QString& tag : bookmark_.tags.mid(0, kVisibleTags)) {
        auto* chip = new ChoiceChip(ChoiceChip::Kind::tag, tag, tag, holder);
        chip->setIcon(QStringLiteral("label"));
        chip->setObjectName(QStringLiteral("cardTag"));
        chip->setAccessibleName(QStringLiteral("Tag ") + tag);
        chip->setSelected(tag == inputs_.activeTag);
        // The callback and the tag are captured by value: `tag` refers into the temporary list
        // made by mid(), which is gone by the time the chip is clicked.
        connect(chip, &QAbstractButton::clicked, this, [onTag = actions_.onTagTap, tag] {
            if (onTag) onTag(tag);
        });
        row->addWidget(chip);
    }
    // Five tags show three chips and "+2"; exactly three show no pill.
    if (bookmark_.tags.size() > kVisibleTags) {
        auto* more = new CardPill(QStringLiteral("+") + QString::number(bookmark_.tags.size() - kVisibleTags), QString(), role(&AppTokens::muted), false, holder);
        more->setFill(&AppTokens::scaffold);
        more->setObjectName(QStringLiteral("moreTags"));
        row->addWidget(more);
    }
    column->addWidget(holder);
}

// Called from the constructor for an expanded card only. Lines common to the kinds are mixed with
// those for questions, so each block tests the kind itself, and a block whose data is empty adds
// nothing.
void BookmarkCard::addExpandedLines(QVBoxLayout* column) {
    const UnifiedBookmark& b = bookmark_;
    if (b.isMcq() && !b.tagString().isEmpty()) {
        // A question without a recorded answer is not counted as wrong: has_value() is tested
        // first, and such a line stays muted.
        const bool wrong = b.isCorrect.has_value() && !*b.isCorrect;
        column->addWidget(cardText(b.tagString(), styleIn(&AppTokens::caption, wrong ? role(&AppTokens::danger) : role(&AppTokens::muted), 600),
                                   QStringLiteral("outcomeLine"), 0, this));
    }
    // Graduated takes precedence when both flags are set: it chooses the tinted box, the check
    // icon and the success colour, and leaves out the progress dots.
    if (b.isMcq() && (b.inErrorBook || b.errorBookGraduated)) {
        // A graduated question sits in a success-tinted chip; one still in the book is a plain row.
        QWidget* chip = b.errorBookGraduated
                            ? static_cast<QWidget*>(new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::success(c), 0.12); },
                                                                   [](const QObject* c) { return kit_color::at(AppTokens::success(c), 0.45); }, 8, this))
                            : new QWidget(this);
        chip->setObjectName(QStringLiteral("errorBookChip"));
        // Maximum width together with the left alignment below keeps the chip as narrow as its
        // content instead of filling the card.
        chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        auto* h = new QHBoxLayout(chip);
        // The padding belongs to the tinted box; without a background the row uses none, so its
        // icon lines up with the other lines of the card.
        h->setContentsMargins(b.errorBookGraduated ? Space::s8 : 0, b.errorBookGraduated ? Space::s4 : 0, b.errorBookGraduated ? Space::s8 : 0,
                              b.errorBookGraduated ? Space::s4 : 0);
        h->setSpacing(Space::s6);
        const ColorRole colour = b.errorBookGraduated ? role(&AppTokens::success) : role(&AppTokens::warning);
        h->addWidget(new KitIconView(b.errorBookGraduated ? QStringLiteral("check_circle") : QStringLiteral("push_pin"), 14,
                                     b.errorBookGraduated ? &AppTokens::success : &AppTokens::warning, chip));
        h->addWidget(cardText(bookmark_card_text::errorBookLabel(b), styleIn(&AppTokens::caption, colour, 600), QStringLiteral("errorBookText"), 0, chip));
        if (!b.errorBookGraduated) h->addWidget(new ErrorBookDots(b.errorBookProgress, chip));
        column->addWidget(chip, 0, Qt::AlignLeft);
    }
    addKindLines(column);
    if (!b.subtitle.isEmpty()) {
        auto* sub = cardText(b.subtitle, styleIn(&AppTokens::caption, role(&AppTokens::muted)), QStringLiteral("subtitleLine"), 0, this);
        sub->setSingleLine();
        column->addWidget(sub);
    }
    if (b.isMcq()) addInlinePreview(column);
    // The action row is withheld in selection mode, where tap() also stops unfolding questions and
    // passes the press to onTap.
    if (b.isMcq() && !inputs_.selectMode) addActionRow(column);
    if (!b.isMcq()) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        // The button carries the same onTap that tap() calls for these kinds, so both ways of
        // opening behave alike.
        row->addWidget(actionChip(QStringLiteral("open_in_new"), QStringLiteral("Open"), role(&AppTokens::accent), actions_.onTap, QStringLiteral("openAction"), this));
        column->addLayout(row);
    }
}

// The page, position and progress lines of notes, videos and textbooks.
void BookmarkCard::addKindLines(QVBoxLayout* column) {
    const UnifiedBookmark& b = bookmark_;
    const auto muted = styleIn(&AppTokens::caption, role(&AppTokens::muted));
    // The test is for a page being present, not for a non-zero number, so a stored 0 would still
    // be shown. The same holds for the timestamp below.
    if (b.isNotes() && b.pageNumber)
        column->addWidget(cardText(QStringLiteral("Page ") + QString::number(*b.pageNumber), muted, QStringLiteral("pageLine"), 0, this));
    if (b.isVideo() && b.timestamp)
        column->addWidget(cardText(QStringLiteral("At ") + bookmark_card_text::fmtTime(*b.timestamp), muted, QStringLiteral("positionLine"), 0, this));
    // No value means there is no progress to draw, and the bar is left out rather than shown at
    // zero.
    const std::optional<qint64> bar = bookmark_card_text::progressBarPercent(b);
    if (b.isTextbook()) {
        column->addWidget(cardText(bookmark_card_text::textbookPagesLine(b), muted, QStringLiteral("textbookPagesLine"), 0, this));
        // The whole-file bookmark shows progress; one for a place inside the book shows its
        // highlighted passage instead. The two tests on isFileLevel() exclude each other.
        if (b.isFileLevel() && bar) {
            auto* progress = new CardProgressBar(*bar, this);
            progress->setObjectName(QStringLiteral("progressBar"));
            column->addWidget(progress);
            column->addWidget(cardText(bookmark_card_text::textbookProgressLine(b), styleIn(&AppTokens::caption, role(&AppTokens::accent), 600),
                                       QStringLiteral("progressLine"), 0, this));
        }
        // value_or covers an absent and an empty highlight in one test, and the dereference
        // further down relies on it.
        if (!b.isFileLevel() && !b.highlightedText.value_or(QString()).isEmpty()) {
            auto* quote = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.08); }, ColorRole(), 6, this);
            quote->setObjectName(QStringLiteral("highlightQuote"));
            auto* h = new QHBoxLayout(quote);
            // With no left margin the coloured rule sits flush against the edge of the box. It has
            // a fixed width but no fixed height, so it grows with the quoted text.
            h->setContentsMargins(0, 0, Space::s8, 0);
            h->setSpacing(Space::s8);
            auto* rule = new RoundedBox(role(&AppTokens::warning), ColorRole(), 1.5, quote);
            rule->setFixedWidth(3);
            h->addWidget(rule);
            h->addWidget(cardText(QLatin1Char('"') + *b.highlightedText + QLatin1Char('"'), styleIn(&AppTokens::caption, role(&AppTokens::ink2), -1, true),
                                  QStringLiteral("highlightText"), 2, quote),
                         1);
            column->addWidget(quote);
        }
        // Leaving here keeps a textbook away from the notes and video bar below.
        return;
    }
    if ((b.isNotes() || b.isVideo()) && bar) {
        auto* progress = new CardProgressBar(*bar, this);
        progress->setObjectName(QStringLiteral("progressBar"));
        column->addWidget(progress);
    }
}

void BookmarkCard::addInlinePreview(QVBoxLayout* column) {
    // Loading is tested before the preview, so while a fetch runs the spinner is shown even if an
    // earlier preview is still held.
    if (state_.loadingPreview) {
        auto* spinner = new KitSpinner(18, 2, &AppTokens::accent, this);
        spinner->setObjectName(QStringLiteral("previewSpinner"));
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    if (!state_.preview) return;  // nothing fetched yet, a failed fetch, or a reply without a question
    const McqPreview& p = *state_.preview;
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, this);
    box->setObjectName(QStringLiteral("inlinePreview"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s6);
    col->addWidget(cardText(p.stem, &AppTokens::body, QStringLiteral("previewStem"), 0, box));
    // Correctness is passed on only once revealed. With option 1 correct and the answer hidden,
    // every row gets false and they all look alike; after revealing, row 1 alone gets true.
    for (int i = 0; i < p.options.size(); ++i) col->addWidget(previewOptionRow(i, p.options[i].text, state_.revealed && p.isCorrect(i), box));
    // The chip only calls onToggleReveal and changes nothing itself; its label and icon come from
    // the state_.revealed this card was built with.
    auto* toggle = actionChip(state_.revealed ? QStringLiteral("visibility_off") : QStringLiteral("visibility"),
                              state_.revealed ? QStringLiteral("Hide answer") : QStringLiteral("Reveal answer"), role(&AppTokens::accent),
                              actions_.onToggleReveal, QStringLiteral("revealToggle"), box);
    // Replaces the width taken from the label, so "Hide answer" and "Reveal answer" give a button
    // of the same size.
    toggle->setFixedWidth(150);
    col->addWidget(toggle, 0, Qt::AlignLeft);
    // The explanation would give the answer away, so it waits for the reveal; an empty one leaves
    // no empty box.
    if (state_.revealed && !p.explanation.isEmpty()) {
        auto* explanation = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.08); }, ColorRole(), 8, box);
        explanation->setObjectName(QStringLiteral("explanationBox"));
        auto* e = new QVBoxLayout(explanation);
        e->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
        e->addWidget(cardText(p.explanation, &AppTokens::caption, QStringLiteral("explanationText"), 0, explanation));
        col->addWidget(explanation);
    }
    column->addWidget(box);
}

// "Practice" and "Review" on the left, "Remove" pushed to the right end; each only when given.
void BookmarkCard::addActionRow(QVBoxLayout* column) {
    // Without this check a card with no callbacks would still get an empty row and the column
    // spacing that goes with it.
    if (!actions_.onPractice && !actions_.onReview && !actions_.onRemove) return;
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    if (actions_.onPractice)
        row->addWidget(actionChip(QStringLiteral("play_arrow"), QStringLiteral("Practice"), role(&AppTokens::accent), actions_.onPractice, QStringLiteral("practiceAction"), this));
    if (actions_.onReview)
        row->addWidget(actionChip(QStringLiteral("menu_book"), QStringLiteral("Review"), role(&AppTokens::success), actions_.onReview, QStringLiteral("reviewAction"), this));
    // Added even when "Remove" is the only action, so that chip keeps its place at the right end.
    row->addStretch(1);
    if (actions_.onRemove)
        row->addWidget(actionChip(QStringLiteral("bookmark_remove"), QStringLiteral("Remove"), role(&AppTokens::danger), actions_.onRemove, QStringLiteral("removeAction"), this));
    column->addLayout(row);
}

// In selection mode a press toggles the bookmark in the hub's selection; outside it an MCQ card
// opens or closes, any other card opens its content.
void BookmarkCard::tap() {
    // mouseReleaseEvent has already reported this press as a long one, so the tap that comes with
    // the same release is swallowed. The flag is cleared so that the next tap counts.
    if (longFired_) {
        longFired_ = false;
        return;
    }
    if (!inputs_.selectMode && bookmark_.isMcq()) {
        if (actions_.onToggleExpanded) actions_.onToggleExpanded();
        return;
    }
    // Reached for every card in selection mode, and for the kinds other than questions outside it;
    // what the tap means is left to the callback.
    if (actions_.onTap) actions_.onTap();
}

// A press held half a second is the long press of the touch lists; the right button and the
// context-menu key give the same on a desktop.
void BookmarkCard::mousePressEvent(QMouseEvent* event) {
    // A monotonic clock keeps the measured time right when the system time is changed during a
    // press.
    pressedAt_ = Clock::monotonicMs();
    // Clears a flag left over from a long press whose release led to no tap; otherwise the next
    // ordinary tap would be lost.
    longFired_ = false;
    Tappable::mousePressEvent(event);
}

void BookmarkCard::mouseReleaseEvent(QMouseEvent* event) {
    // The time is checked on release, so a long press takes effect when the button is let go, not
    // while it is still held.
    if (event->button() == Qt::LeftButton && Clock::monotonicMs() - pressedAt_ >= kLongPressMs) {
        // The flag has to be set before the base class handles the release, so that a tap() raised
        // from there finds it.
        longFired_ = true;
        if (actions_.onLongPress) actions_.onLongPress();
    }
    Tappable::mouseReleaseEvent(event);
}

void BookmarkCard::contextMenuEvent(QContextMenuEvent* event) {
    // Accepting the event stops it from travelling on to the parent widget.
    event->accept();
    if (actions_.onLongPress) actions_.onLongPress();
}

// A rounded card: accent tint and a 2-unit accent outline while selected; else the surface with
// a warning outline while stale and the border colour otherwise.
void BookmarkCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double line = inputs_.selected ? 2 : 1;
    // A pen is centred on its path, so the box is drawn in by half the line width: 1 for the
    // selected outline of 2, 0.5 otherwise. Without this the outer half would be clipped at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    const QColor outline = inputs_.selected ? AppTokens::accent(this) : inputs_.stale ? AppTokens::warning(this) : AppTokens::border(this);
    p.setBrush(inputs_.selected ? kit_color::at(AppTokens::accent(this), 0.08) : AppTokens::surface(this));
    // Hovering replaces the plain surface only; a selected card keeps its tint so that the
    // selection stays visible under the pointer.
    if (hovered() && !inputs_.selected) p.setBrush(AppTokens::surface2(this));
    p.setPen(QPen(outline, line));
    p.drawRoundedRect(box, 12, 12);
    // Drawn last so the ring lies on top of the card, with the same box and the same radius of 12
    // to follow its outline.
    paintFocusRing(p, box, 12);
}
