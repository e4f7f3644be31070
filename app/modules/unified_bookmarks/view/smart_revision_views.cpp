/*
 * Builds the pieces of the revision plan page as free functions that keep no state between calls.
 * Each card function returns a new widget parented to the given one, and the caller places it in
 * its own layout. A step card joins a StepTile, which paints icon and number by hand, with
 * ordinary text widgets, and takes its icon and tint from stepLook.
 */
#include "app/modules/unified_bookmarks/view/smart_revision_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace smart_revision_views {

namespace {
// The plan's own colours in both themes: the header's blue wash and three of the kinds' tints.
const QColor kPlanBlue(0xFF0048D0);
// A QColor made from a plain QRgb number ignores the alpha byte and is opaque, so these constants
// cannot be made translucent by changing their first two digits.
const QColor kPlanBlueEnd(0xFF497BDC);
const QColor kNotesAmber(0xFFFFA000);
const QColor kVideoRed(0xFFE52A2A);
const QColor kQuizTeal(0xFF14A38B);

// Gives an icon one colour in both themes. The constructor is handed a colour role, and
// setFixedColor then sets the colour that is wanted.
KitIconView* planIcon(const QString& name, double size, const QColor& colour, QWidget* parent) {
    auto* icon = new KitIconView(name, size, &AppTokens::ink, parent);
    icon->setFixedColor(colour);
    return icon;
}

// White in either theme, because the blue card behind it does not change with the theme either.
KitText* whiteText(const QString& text, double size, int weight, QWidget* parent) {
    return new KitText(text, [size, weight](const QObject* c) { return AppTokens::base(c, weight, size, QColor(Qt::white)); }, parent);
}

// A 44-pixel tile tinted with the kind's colour, its icon in that colour, and the step's number
// in a round badge of the tint overlapping the top-right corner:
//   ┌────────┐(2)
//   │  icon  │
//   └────────┘
class StepTile : public QWidget {
public:
    StepTile(int number, StepLook look, QWidget* parent) : QWidget(parent), number_(number), look_(std::move(look)) {
        // 52 is the 44-pixel square plus 8 pixels above and to the right for the badge. The badge
        // spans 32 to 52 across and 0 to 20 down, the square 0 to 44 across and 8 to 52 down, so
        // they overlap by 12 by 12 pixels. Changing one of these sizes means changing the others.
        setFixedSize(52, 52);
        setObjectName(QStringLiteral("stepTile"));
        // The icon is painted and not a child widget, so its name is published as a property.
        setProperty("icon", look_.icon);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Looked up on each paint, so a tint that follows the theme is current at the next
        // repaint.
        const QColor tint = look_.tint(this);
        const QRectF tile(0, 8, 44, 44);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(tint, 0.14));
        p.drawRoundedRect(tile, 10, 10);
        // An inset of 11 on each side leaves 44 - 22 = 22 pixels, the size passed for the icon,
        // which centres it in the square.
        KitIcon::paint(p, tile.adjusted(11, 11, -11, -11), look_.icon, tint, 22);
        const QRectF badge(width() - 20, 0, 20, 20);
        // The badge uses the tint at full strength over the 14% square. The pen is still off, so
        // the circle has no outline.
        p.setBrush(tint);
        p.drawEllipse(badge);
        p.setFont(AppTokens::base(this, 800, 10).font);
        // The pen was switched off for the shapes and has to be set again, as text is drawn with
        // the pen and would not appear without one.
        p.setPen(Qt::white);
        p.drawText(badge, Qt::AlignCenter, QString::number(number_));
    }

private:
    int number_;
    StepLook look_;
};
}  // namespace

// An unknown or empty kind gets the bookmark icon in the accent. This decides the look alone:
// SmartRevisionScreen::openStep compares the kind strings itself, so a new kind that should start
// an attempt has to be added there too.
StepLook stepLook(const QString& kind) {
    if (kind == QLatin1String("notes")) return {QStringLiteral("menu_book"), kit_color::fixed(kNotesAmber)};
    if (kind == QLatin1String("video")) return {QStringLiteral("play_circle_outline"), kit_color::fixed(kVideoRed)};
    if (kind == QLatin1String("mcq_practice")) return {QStringLiteral("checklist"), &AppTokens::accent};
    if (kind == QLatin1String("quiz")) return {QStringLiteral("flash_on"), kit_color::fixed(kQuizTeal)};
    return {QStringLiteral("bookmark_border"), &AppTokens::accent};
}

QWidget* header(const QString& topic, qint64 totalMinutes, QWidget* parent) {
    auto* card = new RoundedBox(kit_color::fixed(kPlanBlue), kit_color::fixed(Qt::transparent), 16, parent);
    // The second colour of the fill, which starts from kPlanBlue.
    card->setFillEnd(kit_color::fixed(kPlanBlueEnd));
    card->setObjectName(QStringLiteral("revisionHeader"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s6);
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s6);
    top->addWidget(planIcon(QStringLiteral("auto_awesome"), 16, Qt::white, card));
    top->addWidget(whiteText(QStringLiteral("AI revision plan"), 12, 600, card), 1);
    col->addLayout(top);
    // A plan without a topic is headed "Your bookmarks".
    auto* name = whiteText(topic.isEmpty() ? QStringLiteral("Your bookmarks") : topic, 22, 800, card);
    name->setObjectName(QStringLiteral("revisionTopic"));
    col->addWidget(name);
    auto* time = new QHBoxLayout;
    time->setSpacing(Space::s6);
    time->addWidget(planIcon(QStringLiteral("timer"), 16, Qt::white, card));
    auto* total = whiteText(QStringLiteral("Total ~%1 minutes").arg(totalMinutes), 13, 600, card);
    total->setObjectName(QStringLiteral("revisionTotal"));
    time->addWidget(total, 1);
    col->addLayout(time);
    return card;
}

// The tap area is the outer widget and the visible box fills it through a layout without margins.
// The box is made transparent to the mouse at the end, which in Qt covers its children as well, so
// presses reach the tap area beneath. A button added inside the box would therefore get no clicks.
QWidget* stepCard(int number, const RevisionStep& step, std::function<void()> onTap, QWidget* parent) {
    auto* tap = new HoverTapArea(std::move(onTap), 12, 0.06, parent);
    tap->setObjectName(QStringLiteral("stepCard"));
    // Step 2 titled "Heart sounds" reads "2. Heart sounds". The title is filled in last, so a "%1"
    // inside a title stays as written.
    tap->setAccessibleName(QStringLiteral("%1. %2").arg(number).arg(step.title));
    auto* outer = new QVBoxLayout(tap);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, tap);
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    row->addWidget(new StepTile(number, stepLook(step.kind), card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    // Lowers the title towards the painted square, which begins 8 pixels below the top of the
    // tile.
    texts->setContentsMargins(0, Space::s6, 0, 0);
    texts->setSpacing(Space::s2);
    auto* title = new KitText(step.title, [](const QObject* c) { return AppTokens::base(c, 700, 14); }, card);
    title->setObjectName(QStringLiteral("stepTitle"));
    texts->addWidget(title);
    auto* subtitle = new KitText(step.subtitle, &AppTokens::caption, card);
    subtitle->setObjectName(QStringLiteral("stepSubtitle"));
    // Two lines at most, so a long subtitle cannot stretch its card far beyond the others.
    subtitle->setMaxLines(2);
    subtitle->setProperty("textMayBeCut", true);
    texts->addWidget(subtitle);
    auto* time = new QHBoxLayout;
    time->setSpacing(Space::s4);
    time->addWidget(new KitIconView(QStringLiteral("timer"), 13, &AppTokens::muted, card));
    auto* minutes = new KitText(QStringLiteral("%1 min").arg(step.durationMin), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, card);
    minutes->setObjectName(QStringLiteral("stepMinutes"));
    time->addWidget(minutes, 1);
    texts->addLayout(time);
    row->addLayout(texts, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, card), 0, Qt::AlignVCenter);
    // A press anywhere on the card is the card's.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    return tap;
}

QWidget* whyCard(const QString& explanation, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::accentSoft, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.25); }, 12, parent);
    box->setObjectName(QStringLiteral("whyCard"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s6);
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s6);
    top->addWidget(new KitIconView(QStringLiteral("lightbulb"), 16, &AppTokens::accent, box));
    top->addWidget(new KitText(QStringLiteral("Why this order"), [](const QObject* c) { return AppTokens::base(c, 700, 14, AppTokens::accent(c)); }, box), 1);
    col->addLayout(top);
    // Without an explanation the card still shows its heading, and no empty text widget takes up
    // room under it.
    if (!explanation.isEmpty()) {
        auto* text = new KitText(explanation, &AppTokens::body, box);
        text->setObjectName(QStringLiteral("whyText"));
        col->addWidget(text);
    }
    return box;
}

}  // namespace smart_revision_views
