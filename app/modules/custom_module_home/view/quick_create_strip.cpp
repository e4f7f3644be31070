/*
 * Builds a sideways-scrolling row of fixed-width cards, one per kind that quick_create_type::all()
 * returns, and rebuilds the whole row on each show(). There quick_create_cards::view() turns a
 * kind's preview and the two flags into a CardView, quickStripCard() lays that out, and the bar at
 * the card's foot paints itself from a copy of the same CardView. A tap goes from
 * QuickCreateButton through a lambda that holds the kind to the callback given to the strip's
 * constructor. The strip stores no previews or flags, so the caller passes the full state each
 * time.
 */
#include "app/modules/custom_module_home/view/quick_create_strip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/custom_module_home/store/quick_create_cards.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {

// A hue of the strip that stays the same in every skin: these four kinds are told apart by
// colour alone. On the dark theme their pale squares would glare, so the soft tint there is
// the strong one, faint.
QColor quickStripFixed(quint32 argb) { return QColor::fromRgba(argb); }
// The returned role asks for the theme each time it is called, not when the tints are picked. For
// amber it gives 0xFFD97706 at 0.18 on the dark theme and 0xFFFEF3C7 unchanged on the light one.
ColorRole quickStripFixedSoft(quint32 strong, quint32 pale) {
    return [strong, pale](const QObject* c) { return AppTokens::isDark(c) ? kit_color::at(quickStripFixed(strong), 0.18) : quickStripFixed(pale); };
}

// The strong tint of a kind (its icon, pills and button) and the soft one (icon square, pills'
// ground).
struct QuickStripTints {
    ColorRole strong;
    ColorRole soft;
};
// Some kinds use AppTokens functions, which follow the skin, and others use lambdas over a
// constant; both fit ColorRole, so callers need not know which they hold. examSimulation mixes the
// two: a fixed strong tint over the skin's accentSoft.
QuickStripTints quickStripTints(QuickCreateType type) {
    using T = QuickCreateType;
    constexpr quint32 deepBlue = 0xFF0048D0, amber = 0xFFD97706, paleAmber = 0xFFFEF3C7, blue = 0xFF2563EB, paleBlue = 0xFFDBEAFE,
                      pink = 0xFFDB2777, palePink = 0xFFFCE7F3;
    const auto fixed = [](quint32 argb) -> ColorRole { return [argb](const QObject*) { return quickStripFixed(argb); }; };
    switch (type) {
        case T::weakTopics: return {&AppTokens::warning, &AppTokens::warningSoft};
        case T::errorBook: return {&AppTokens::danger, &AppTokens::dangerSoft};
        case T::dailyPractice: return {&AppTokens::success, &AppTokens::successSoft};
        case T::examSimulation: return {fixed(deepBlue), &AppTokens::accentSoft};
        case T::bookmarked: return {fixed(amber), quickStripFixedSoft(amber, paleAmber)};
        case T::examPattern: return {fixed(blue), quickStripFixedSoft(blue, paleBlue)};
        case T::timedChallenge: return {fixed(pink), quickStripFixedSoft(pink, palePink)};
        // These kinds leave the switch and take the accent pair below. There is no default label,
        // so a compiler that checks switches over enums can point out a kind added later; until it
        // has a case it gets the accent pair too.
        case T::mockExamPrep:
        case T::spacedReview: break;
    }
    return {&AppTokens::accent, &AppTokens::accentSoft};
}

// The card's bottom bar: the strong tint when it can be tapped, surface2 when off.
class QuickCreateButton : public Tappable {
public:
    QuickCreateButton(QString title, quick_create_cards::CardView view, ColorRole tint, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), view_(std::move(view)), tint_(std::move(tint)), onTap_(std::move(onTap)) {
        // Reads view_ and not `view`, which has already been moved from. With the title "Weak
        // topics", a button text of "Create" gives "Create Weak topics", and an empty text gives
        // "Weak topics: creating".
        setAccessibleName(view_.button.isEmpty() ? title + QStringLiteral(": creating") : view_.button + QStringLiteral(" ") + title);
        setFixedHeight(38);
        setCursor(Qt::PointingHandCursor);
        if (view_.spinner) {
            // The spinner takes the place of the text, which paintEvent() then leaves out. On a
            // disabled bar it has the muted role; otherwise it gets the colour the text would have
            // had, scaffold on dark and white on light.
            auto* spin = new KitSpinner(16, 2, view_.disabled ? &AppTokens::muted : nullptr, this);
            if (!view_.disabled) spin->setFixedColor(AppTokens::isDark(this) ? AppTokens::scaffold(this) : QColor(Qt::white));
            auto* l = new QHBoxLayout(this);
            l->addWidget(spin, 0, Qt::AlignCenter);
        }
    }
    // Only `disabled` decides this; the spinner flag plays no part, so a bar that spins without
    // being disabled still counts as tappable.
    bool tappable() const override { return !view_.disabled; }
    QString label() const { return view_.button; }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side keeps the antialiased edge inside the widget: at the fixed
        // height of 38 the box runs from 0.5 to 37.5. The text and the focus ring use the same
        // box.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(view_.disabled ? AppTokens::surface2(this) : tint_(this));
        p.drawRoundedRect(box, 10, 10);
        if (!view_.spinner) {
            QFont f = AppTokens::body(this).font;
            f.setWeight(QFont::Bold);
            p.setFont(f);
            // White on the light theme's strong tints; the page's dark on the dark theme's light ones.
            p.setPen(view_.disabled ? AppTokens::muted(this) : AppTokens::isDark(this) ? AppTokens::scaffold(this) : QColor(Qt::white));
            p.drawText(box, Qt::AlignCenter, view_.button);
        }
        paintFocusRing(p, box, 10);
    }

private:
    quick_create_cards::CardView view_;
    ColorRole tint_;
    std::function<void()> onTap_;
};

// Lays out one card from top to bottom: badge and title, body, spare space, button. The badge, the
// pills and the button all draw on the one tint pair, so a kind keeps a single hue across its
// card.
QWidget* quickStripCard(QuickCreateType type, const quick_create_cards::CardView& v, std::function<void()> onTap, QWidget* parent) {
    using namespace module_view_parts;
    const auto meta = quick_create_cards::meta(type);
    const auto [tint, soft] = quickStripTints(type);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, parent);
    // The wire name makes this object name differ by kind. The body and button names below are the
    // same on every card, so a lookup has to find the card first and search inside it.
    card->setObjectName(QStringLiteral("quickCreateCard_") + quick_create_type::wireName(type));
    card->setFixedWidth(236);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->addWidget(new sheet_parts::IconBadge(meta.icon, tint, soft, 36, 20, 10, card), 0, Qt::AlignTop);
    auto* title = styledText(meta.title, &AppTokens::titleSm, card, 800);
    title->setMaxLines(2);
    head->addWidget(title, 1);
    column->addLayout(head);
    using B = quick_create_cards::CardView::Body;
    // While loading, v.text is not used and a plain 140 by 12 bar holds its place.
    if (v.body == B::loading) {
        auto* bar = new RoundedBox(&AppTokens::surface2, {}, 6, card);
        bar->setFixedSize(140, 12);
        column->addWidget(bar);
    } else {
        auto* body = styledText(v.text, &AppTokens::caption, card, 0, &AppTokens::ink2);
        // The needsData text may take three lines, as no pills follow it; the other bodies get
        // two, which leaves room for the pill row of a ready card.
        body->setMaxLines(v.body == B::needsData ? 3 : 2);
        body->setObjectName(QStringLiteral("quickCreateBody"));
        column->addWidget(body);
        if (v.body == B::ready) {
            auto* pills = new QHBoxLayout;
            pills->setSpacing(Space::s6);
            pills->addWidget(pill(v.questions, tint, soft, card, QStringLiteral("help_outline")));
            pills->addWidget(pill(v.minutes, tint, soft, card, QStringLiteral("timer")));
            pills->addStretch();
            column->addLayout(pills);
        }
    }
    // Takes up the spare height so that the button sits at the card's foot however short the body
    // is.
    column->addStretch();
    auto* button = new QuickCreateButton(meta.title, v, tint, std::move(onTap), card);
    button->setObjectName(QStringLiteral("quickCreateButton"));
    column->addWidget(button);
    return card;
}

}  // namespace

QuickCreateStrip::QuickCreateStrip(std::function<void(QuickCreateType)> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("quickCreateStrip"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 18, &AppTokens::accent, this));
    head->addWidget(styledText(QStringLiteral("AI Quick Create"), &AppTokens::titleSm, this, 800), 1);
    column->addLayout(head);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The inner widget grows to fill the viewport but does not shrink below its minimum size, so a
    // row of cards wider than the strip scrolls sideways.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is pinned and the vertical bar is off, so a change that makes the cards taller
    // has to raise this number as well.
    scroll->setFixedHeight(214);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget(scroll);
    inner->setObjectName(QStringLiteral("quickCreateRow"));
    // The rule is tied to the object name because a style sheet cascades to descendants; without
    // the selector it would reach the cards too.
    inner->setStyleSheet(QStringLiteral("#quickCreateRow { background: transparent; }"));
    inner->setAutoFillBackground(false);
    row_ = new QHBoxLayout(inner);
    row_->setContentsMargins(0, 0, 0, Space::s8);
    row_->setSpacing(Space::s12);
    scroll->setWidget(inner);
    column->addWidget(scroll);
    // First fill: no previews, loading on, creating off. It has to come after row_ is set, because
    // show() adds the cards to it.
    show({}, true, false);
}

// This overload hides QWidget::show() for callers that hold a QuickCreateStrip, so they make the
// strip visible with setVisible(true).
void QuickCreateStrip::show(const QMap<QuickCreateType, std::optional<QuickCreatePreview>>& previews, bool previewsLoading, bool creating) {
    // Without this each call would append a second set of cards after the first.
    clearLayout(row_);
    for (QuickCreateType type : quick_create_type::all()) {
        // QMap::value() gives an empty optional for a kind that has no entry, so a missing kind
        // and one stored without a preview look the same to view().
        const auto view = quick_create_cards::view(type, previewsLoading, creating, previews.value(type));
        // The kind is captured by value, so each card reports its own. The raw `this` holds
        // because the cards are descendants of the strip.
        row_->addWidget(quickStripCard(type, view, [this, type] { onTap_(type); }, row_->parentWidget()));
    }
    // Keeps the cards to the left when the strip is wider than all of them together.
    row_->addStretch();
}
