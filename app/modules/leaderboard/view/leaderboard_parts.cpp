/*
 * Builds the shared widgets of the leaderboard pages and paints the card and the status pill by
 * hand. Plain data such as chips, titles and callbacks goes in, and parented widgets come out,
 * with fixed object names through which showBack later finds the back button. A LeaderboardCard is
 * put together in order: layOut creates its row and text column, the caller adds rows to that
 * column, and seal then gives the mouse to the card, whose tap runs the stored callback.
 * StatusPill measures and paints with one font, and its optional animation does no more than
 * request repaints.
 */
#include "app/modules/leaderboard/view/leaderboard_parts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/shell/navigator.h"
#include "app/helpers/spacing.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

using leaderboard_content::Tone;

namespace leaderboard_parts {

namespace {
// Drops the route's result, turning the push into the Task<void> that startTask is given. The task
// is taken by value so that the coroutine frame owns it until the push ends.
QCoro::Task<void> awaitPush(QCoro::Task<QVariant> push) { co_await std::move(push); }
}  // namespace

// Keeps the font of `base` and replaces its colour. `base` is captured by copy because the
// returned function outlives this call, and the muted token is looked up on each call for the
// object passed in.
std::function<TextStyle(const QObject*)> mutedStyle(std::function<TextStyle(const QObject*)> base) {
    return [base](const QObject* o) { return base(o).withColor(AppTokens::muted(o)); };
}

// Without a Navigator for `context` this returns before startTask, so nothing is started under the
// name `what`.
void pushRoute(QWidget* context, const QString& route, const QVariant& arguments, const QString& what) {
    Navigator* nav = Navigator::of(context);
    if (!nav) return;
    startTask(what, awaitPush(nav->pushNamed(route, arguments)));
}

QColor toneColor(Tone tone, const QObject* context) {
    switch (tone) {
    case Tone::success: return AppTokens::success(context);
    case Tone::warning: return AppTokens::warning(context);
    case Tone::accent: return AppTokens::accent(context);
    // Muted leaves the switch for the return below, which also catches a value outside the enum.
    // The switch has no default label, so compilers that check enum switches can report a newly
    // added tone.
    case Tone::muted: break;
    }
    return AppTokens::muted(context);
}

QWidget* chipRow(const QList<leaderboard_content::Chip>& chips, int gap, int runGap, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("chipRow"));
    auto* layout = new ChipFlowLayout(row, gap);
    layout->setLineGap(runGap);
    for (const auto& chip : chips) {
        TintPill::Style style;
        style.textStyle = &AppTokens::overline;
        style.iconSize = 11;
        style.fillOpacity = 0.10;
        style.borderOpacity = 0;
        style.icon = chip.icon;
        auto* pill = new TintPill(chip.text, toneColor(chip.tone, parent), style, row);
        pill->setObjectName(QStringLiteral("metaChip"));
        layout->addWidget(pill);
    }
    // A narrower row wraps into more lines, so its height depends on its width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    row->setSizePolicy(policy);
    return row;
}

QWidget* iconBadge(const QString& icon, QWidget* parent) {
    auto* badge = new RoundedBox(&AppTokens::accentSoft, kit_color::fixed(Qt::transparent), 10, parent);
    badge->setFixedSize(40, 40);
    auto* line = new QHBoxLayout(badge);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new KitIconView(icon, 22, &AppTokens::accent, badge), 0, Qt::AlignCenter);
    return badge;
}

QWidget* headerBar(const QString& title, const QString& subtitle, std::function<void()> onBack, const QList<QWidget*>& trailing,
                   QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("headerBar"));
    bar->setMinimumHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s8);
    row->setSpacing(Space::s8);
    if (onBack) {
        auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
        back->setObjectName(QStringLiteral("backButton"));
        // The callback is copied into the connection, and `bar` as context object ends the
        // connection when the header is destroyed.
        QObject::connect(back, &IconButton::clicked, bar, [onBack] { onBack(); });
        row->addWidget(back, 0, Qt::AlignTop);
    } else {
        // Stands in for the missing button: the margin of 8 plus this 8 starts the title 16 in.
        // The layout adds no spacing of its own beside a spacer.
        row->addSpacing(Space::s8);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* heading = new KitText(title, &AppTokens::appBarTitle, bar);
    heading->setObjectName(QStringLiteral("pageTitle"));
    heading->setSingleLine();
    texts->addWidget(heading);
    if (!subtitle.isEmpty()) {
        auto* sub = new KitText(subtitle, mutedStyle(&AppTokens::caption), bar);
        sub->setObjectName(QStringLiteral("pageSubtitle"));
        sub->setMaxLines(2);
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    for (QWidget* w : trailing) {
        w->setParent(bar);
        row->addWidget(w, 0, Qt::AlignTop);
    }
    return bar;
}

void showBack(QWidget* header, bool shown) {
    QWidget* back = header ? header->findChild<QWidget*>(QStringLiteral("backButton")) : nullptr;
    // A header built without `onBack` has no such button and already starts its title at 16, so
    // its margins must stay as they are.
    if (!back) return;
    back->setVisible(shown);
    QMargins margins = header->layout()->contentsMargins();
    // A hidden button takes no room in the layout, so the margin alone places the title: 16 when
    // hidden, 8 when the button leads the row.
    margins.setLeft(shown ? Space::s8 : Space::s16);
    header->layout()->setContentsMargins(margins);
}

}  // namespace leaderboard_parts

// ---- LeaderboardCard --------------------------------------------------------------------------

LeaderboardCard::LeaderboardCard(QString accessibleName, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), onTap_(std::move(onTap)) {
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
}

void LeaderboardCard::setFrame(std::function<QColor(const QObject*)> color, double width) {
    frameColor_ = std::move(color);
    frameWidth_ = width;
    update();
}

QVBoxLayout* LeaderboardCard::layOut(const QString& icon, const QString& title, const QString& titleName, QWidget* pill) {
    return layOut(leaderboard_parts::iconBadge(icon, this), title, titleName, pill);
}

// Both overloads end here, and a card can go through it once, since a widget holds a single
// layout. `badge` must not be null, while `pill` may be. Both become children of the card, which
// then owns them.
QVBoxLayout* LeaderboardCard::layOut(QWidget* badge, const QString& title, const QString& titleName, QWidget* pill) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(Space::s12, Space::s12, Space::s8, Space::s12);
    line->setSpacing(Space::s12);
    badge->setParent(this);
    line->addWidget(badge, 0, Qt::AlignTop);
    texts_ = new QVBoxLayout;
    texts_->setSpacing(Space::s6);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(Space::s8);
    auto* heading = new KitText(title, &AppTokens::titleSm, this);
    heading->setObjectName(titleName);
    heading->setMaxLines(2);
    titleLine->addWidget(heading, 1);
    if (pill) {
        pill->setParent(this);
        titleLine->addWidget(pill, 0, Qt::AlignTop);
    }
    texts_->addLayout(titleLine);
    line->addLayout(texts_, 1);
    line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 22, &AppTokens::muted, this), 0, Qt::AlignVCenter);
    return texts_;
}

// Call it last: the search is recursive but reaches just the widgets present now, so a row added
// later would take clicks away from the card. The stretch collects spare height under the rows,
// and is skipped if layOut never ran.
void LeaderboardCard::seal() {
    if (texts_) texts_->addStretch();
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LeaderboardCard::tap() {
    // Calling an empty std::function throws, hence the test.
    if (onTap_) onTap_();
}

// A 14-px rounded surface with its frame; the hover wash on top; the focus ring outside.
void LeaderboardCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen straddles the edge of the box, so half its width falls outside. A frame of 0.5 gives
    // an inset of 1; a frame of 2 gives an inset of 2, of which the stroke uses 1.
    const double inset = std::max(1.0, frameWidth_);
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const QColor frame = frameColor_ ? frameColor_(this) : AppTokens::border(this);
    p.setPen(QPen(frame, frameWidth_));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(box, 14, 14);
    if (hovered()) {
        QPainterPath shape;
        shape.addRoundedRect(box, 14, 14);
        p.fillPath(shape, kit_color::at(AppTokens::ink(this), 0.04));
    }
    paintFocusRing(p, box, 14);
}

// ---- StatusPill -------------------------------------------------------------------------------

StatusPill::StatusPill(QString label, std::function<QColor(const QObject*)> color, bool pulse, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), color_(std::move(color)) {
    setObjectName(QStringLiteral("statusPill"));
    setAccessibleName(label_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // `pulse_` doubles as the flag for the dot: it stays null in a still pill, and sizeHint,
    // paintEvent and pulses() all test it.
    if (pulse) {
        // Up over 900 ms, back down over the next 900 ms, for as long as the pill lives.
        pulse_ = new QVariantAnimation(this);
        pulse_->setStartValue(0.0);
        pulse_->setKeyValueAt(0.5, 1.0);
        pulse_->setEndValue(0.0);
        pulse_->setDuration(1800);
        pulse_->setLoopCount(-1);
        connect(pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });
        pulse_->start();
    }
}

// Shared by sizeHint and paintEvent; if the two used different fonts, the label could outgrow the
// width reserved for it.
QFont StatusPill::labelFont() const {
    QFont font = AppTokens::overline(this).font;
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

QSize StatusPill::sizeHint() const {
    const QFontMetricsF fm(labelFont());
    // The dot's 6 and the gap of 4 must match the 10 by which paintEvent moves the label. For a
    // label 30.2 wide with a dot, the width is 41 + 16 = 57; the text then starts at 18.5 and has
    // 38 up to the box's right edge.
    const double dot = pulse_ ? 6 + 4 : 0;
    return QSize(int(std::ceil(fm.horizontalAdvance(label_) + dot)) + 16, int(std::ceil(fm.height())) + 6);
}

// ( • LIVE ) — the colour at 12 % as fill, 30 % as a thin border; the dot breathes.
void StatusPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = color_(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(color, 0.30), 0.5));
    p.setBrush(kit_color::at(color, 0.12));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    double left = box.left() + 8;
    if (pulse_) {
        const double t = pulse_->currentValue().toDouble();
        p.setPen(Qt::NoPen);
        // Opacity follows the animation: t = 0 gives 0.5, t = 0.5 gives 0.75, and the peak t = 1
        // gives full colour.
        p.setBrush(kit_color::at(color, 0.5 + 0.5 * t));
        p.drawEllipse(QRectF(left, box.center().y() - 3, 6, 6));
        left += 10;
    }
    p.setFont(labelFont());
    p.setPen(color);
    p.drawText(QRectF(left, box.top(), box.right() - left, box.height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
}
