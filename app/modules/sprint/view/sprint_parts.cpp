/*
 * Builds the small widgets, text styles and colours that the sprint views are assembled from.
 * Colours travel as roles: a tone is captured in a function that looks the colour up against a
 * context object when called, so a widget can paint in another skin without being rebuilt. The
 * builder functions create their widget under the given parent, which owns it by Qt's rules, and
 * return it for the caller to place in a layout. The tour steps are tied to one text table by
 * position, and clear() empties a layout before a view is built again.
 */
#include "app/modules/sprint/view/sprint_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/letter_circle.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tour_host.h"

namespace sprint_parts {

// Turns a tone into a colour for the skin that `c` belongs to. Both tint() and role() end up here,
// so a new tone needs its colour added in this switch alone.
QColor tone(SprintTone t, const QObject* c) {
    switch (t) {
    case SprintTone::accent: return AppTokens::accent(c);
    case SprintTone::success: return AppTokens::success(c);
    case SprintTone::warning: return AppTokens::warning(c);
    case SprintTone::danger: return AppTokens::danger(c);
    case SprintTone::muted: return AppTokens::muted(c);
    case SprintTone::border: return AppTokens::border(c);
    case SprintTone::violet: return QColor(0xFF7C3AED);  // the reference chip's own colour
    }
    // Reached when `t` holds a value outside the listed cases; the switch has no default, so
    // compilers that check enum switches can point out a tone left without a case.
    return AppTokens::muted(c);
}

// The role captures the tone and not a finished colour. The alpha is multiplied into the token's
// own: a token at 0.5 with `alpha` 0.12 gives 0.06, and an opaque one gives 0.12.
ColorRole tint(SprintTone t, double alpha) {
    return [t, alpha](const QObject* c) {
        QColor col = tone(t, c);
        col.setAlphaF(float(col.alphaF() * alpha));
        return col;
    };
}

ColorRole role(SprintTone t) {
    return [t](const QObject* c) { return tone(t, c); };
}

// Most texts in the sprint's helpers are made here. An empty `name` leaves the object name unset,
// so such a text cannot be found by name.
KitText* text(const QString& value, KitText::StyleFor style, QWidget* parent, const QString& name, Qt::Alignment align) {
    auto* t = new KitText(value, std::move(style), parent);
    t->setAlignment(align);
    t->setAccessibleName(value);
    if (!name.isEmpty()) t->setObjectName(name);
    return t;
}

SmartContent* selectableText(const QString& value, double size, double lineHeight, QWidget* parent, const QString& name) {
    SmartContent::Props props;
    props.text = value;
    props.format = ContentFormat::plain;
    props.fontSize = size;
    props.selectable = true;
    props.primaryInk = true;
    props.prose.lineHeight = lineHeight;
    // Plain text shows no pictures, so no image loader is needed.
    auto* content = new SmartContent(props, ContentEnv{}, parent);
    content->setAccessibleName(value);
    if (!name.isEmpty()) content->setObjectName(name);
    return content;
}

// Unlike sized(), which takes its size from the caller, this starts from an existing token style
// and hands it to restyled() with the new weight and the tone's role.
KitText::StyleFor styled(TextStyle (*base)(const QObject*), int weight, SprintTone t) { return restyled(base, weight, role(t)); }

// The size comes first here but the weight comes first in AppTokens::base, so the two swap places
// in the call. Both are numbers, and a mix-up would still compile.
KitText::StyleFor sized(double size, int weight, SprintTone t, double height) {
    return [size, weight, t, height](const QObject* c) { return AppTokens::base(c, weight, size, tone(t, c), height); };
}

KitText::StyleFor inkStyle(double size, int weight, double height) {
    return [size, weight, height](const QObject* c) { return AppTokens::base(c, weight, size, AppTokens::ink(c), height); };
}

// The fill and the label share one tone, the fill thinned by `fillAlpha`. The Maximum policy keeps
// a layout from stretching the pill beyond its size hint, so it stays as wide as its label needs.
QWidget* pill(const QString& label, SprintTone t, QWidget* parent, const QString& name, double fillAlpha) {
    auto* box = new RoundedBox(tint(t, fillAlpha), ColorRole(), 999, parent);
    if (!name.isEmpty()) box->setObjectName(name);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(10, 4, 10, 4);
    l->addWidget(text(label, sized(11.5, 800, t), box, name.isEmpty() ? QString() : name + QStringLiteral("Text")));
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

TapBox::TapBox(ColorRole fill, ColorRole outline, double outlineWidth, double radius, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), fill_(std::move(fill)), outline_(std::move(outline)), outlineWidth_(outlineWidth), radius_(radius), onTap_(std::move(onTap)) {
    setCheckable(false);
}

// Replaces all three parts of the look together and repaints. The radius and the tap action stay
// as the constructor set them.
void TapBox::setLook(ColorRole fill, ColorRole outline, double outlineWidth) {
    fill_ = std::move(fill);
    outline_ = std::move(outline);
    outlineWidth_ = outlineWidth;
    update();
}

void TapBox::tap() {
    if (onTap_) onTap_();
}

void TapBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on the path it draws, so half of the outline would fall outside the widget
    // and be cut off. With an outline of 2 the box moves in by 1 on each side, and the stroke ends
    // exactly at the widget's edge.
    const double inset = outlineWidth_ / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setBrush(fill_ ? fill_(this) : QColor(Qt::transparent));
    if (outline_ && outlineWidth_ > 0)
        p.setPen(QPen(outline_(this), outlineWidth_));
    else
        p.setPen(Qt::NoPen);
    p.drawRoundedRect(box, radius_, radius_);
    paintInnerFocusRing(p, QRectF(rect()), radius_, outlineWidth_ + 1);
}

// `column` must not be null: the card's inner layout is handed back through it, and the caller
// adds its rows there. An empty fill or outline role is replaced by the surface or border colour,
// so an empty outline does not mean a card without one.
QWidget* card(QWidget* parent, QVBoxLayout** column, const QString& name, ColorRole fill, ColorRole outline, int padding) {
    if (!fill) fill = [](const QObject* c) { return AppTokens::surface(c); };
    if (!outline) outline = [](const QObject* c) { return AppTokens::border(c); };
    auto* box = new RoundedBox(std::move(fill), std::move(outline), 14, parent);
    box->setObjectName(name);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(padding, padding - 2, padding, padding - 2);
    l->setSpacing(8);
    *column = l;
    return box;
}

ScoreRing::ScoreRing(double ratio, SprintTone arc, QWidget* parent) : QWidget(parent), ratio_(ratio), arc_(arc) { setFixedSize(150, 150); }

void ScoreRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset is half of the 8 wide pen, which keeps the stroke inside the fixed 150 × 150
    // widget; the ellipse itself is 142 across.
    const QRectF ring = QRectF(rect()).adjusted(4, 4, -4, -4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(AppTokens::border(this), 8, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(ring);
    // The marks of a run can be zero or below. Without this return a zero arc could still leave a
    // dot from the round cap, and a negative one would run counter-clockwise.
    if (ratio_ <= 0) return;
    p.setPen(QPen(tone(arc_, this), 8, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree from three o'clock, counter-clockwise. So 90 * 16
    // starts at the top and the minus sign turns the arc clockwise: a ratio of 0.75 gives -4320,
    // which is 270 degrees.
    p.drawArc(ring, 90 * 16, -int(360 * 16 * ratio_));
}

SegmentBar::SegmentBar(QList<Look> looks, QWidget* parent) : QWidget(parent), looks_(std::move(looks)) {
    setFixedHeight(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SegmentBar::paintEvent(QPaintEvent*) {
    // Also keeps the division by the number of segments below away from zero.
    if (looks_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const int n = int(looks_.size());
    const double gap = 3;
    // The gaps lie between segments, so there is one fewer of them than segments. At a width of
    // 200 with 5 segments, w is (200 - 12) / 5 = 37.6, and the last one starts at 162.4 and ends
    // at 200.
    const double w = (width() - gap * (n - 1)) / n;
    for (int i = 0; i < n; ++i) {
        // The question on screen has the run's own indigo, fixed in every skin.
        const QColor c = looks_[i] == Look::current ? QColor(0xFF5856D6) : looks_[i] == Look::answered ? AppTokens::accent(this) : AppTokens::border(this);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(i * (w + gap), 0, w, height()), 2, 2);
    }
}

QWidget* solOptionRow(const SprintOption& option, int index, const QString& correct, const QString& picked, QWidget* parent, const QString& name) {
    const bool isCorrect = option.value == correct;
    // Correctness wins over the pick: a correct option that was also picked is drawn as correct,
    // so a right answer shows one coloured row and a wrong one shows two.
    const bool pickedWrong = option.value == picked && !isCorrect;
    const ColorRole fill = isCorrect ? ColorRole([](const QObject* c) { return AppTokens::successSoft(c); })
                           : pickedWrong ? ColorRole([](const QObject* c) { return AppTokens::dangerSoft(c); })
                                         : ColorRole([](const QObject* c) { return AppTokens::surface2(c); });
    const SprintTone edge = isCorrect ? SprintTone::success : pickedWrong ? SprintTone::danger : SprintTone::border;
    auto* box = new RoundedBox(fill, role(edge), 10, parent);
    box->setObjectName(name);
    box->setProperty("look", isCorrect ? QStringLiteral("correct") : pickedWrong ? QStringLiteral("pickedWrong") : QStringLiteral("plain"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    // The letter badge is ringed in the option's tone. A plain option's letter is muted rather
    // than in the border colour, which cannot be read on the second surface.
    auto* badge = new LetterCircle(SprintRules::optionLetter(index), sized(12, 800, edge == SprintTone::border ? SprintTone::muted : edge), role(edge), 22, box);
    badge->setObjectName(name + QStringLiteral("Badge"));
    badge->letterText()->setObjectName(name + QStringLiteral("Letter"));
    row->addWidget(badge);
    row->addWidget(text(option.title, inkStyle(13.5, isCorrect ? 700 : 400, 1.4), box, name + QStringLiteral("Text")), 1);
    if (isCorrect) {
        auto* check = new KitIconView(QStringLiteral("check_circle"), 18, &AppTokens::success, box);
        check->setObjectName(name + QStringLiteral("Check"));
        row->addWidget(check);
    }
    return box;
}

ExpandCard::ExpandCard(bool expanded, QWidget* parent) : QWidget(parent), expanded_(expanded) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 14, this);
    outer->addWidget(frame);
    auto* col = new QVBoxLayout(frame);
    col->setContentsMargins(1, 1, 1, 1);
    col->setSpacing(0);
    // The header's radius of 13 is the frame's 14 less the 1 wide margin, so its focus ring
    // follows the frame's corner. The action reads `expanded_` at the time of the tap, which makes
    // each tap flip the current state.
    headerBox_ = new TapBox(ColorRole(), ColorRole(), 0, 13, [this] { setExpanded(!expanded_); }, frame);
    headerBox_->setObjectName(QStringLiteral("cardHeader"));
    header_ = new QHBoxLayout(headerBox_);
    header_->setContentsMargins(12, 10, 14, 10);
    header_->setSpacing(10);
    col->addWidget(headerBox_);
    contentBox_ = new QWidget(frame);
    content_ = new QVBoxLayout(contentBox_);
    content_->setContentsMargins(14, 2, 14, 14);
    content_->setSpacing(10);
    col->addWidget(contentBox_);
    contentBox_->setVisible(expanded_);
}

// The content is hidden and not destroyed, so whatever the caller put into content() is still
// there when the card opens again.
void ExpandCard::setExpanded(bool on) {
    expanded_ = on;
    contentBox_->setVisible(on);
    headerBox_->setProperty("expanded", on);
}

QWidget* statusBadge(SprintStatus status, QWidget* parent, const QString& name) {
    const SprintTone t = SprintRules::statusTone(status);
    // A status other than correct or wrong falls to the "remove" icon, while its colour still
    // comes from statusTone().
    const QString icon = status == SprintStatus::correct ? QStringLiteral("check") : status == SprintStatus::wrong ? QStringLiteral("close") : QStringLiteral("remove");
    auto* badge = new sheet_parts::IconBadge(icon, role(t), tint(t, 0.18), 28, 16, 14, parent);
    badge->setObjectName(name);
    return badge;
}

namespace {

struct SprintTourText {
    const char* key;
    const char* title;
    const char* text;
};
// The rows are looked up by the number of a TourStep, so they must stay in the order of that enum:
// startButton is 3 and takes the fourth row. A step added to one needs its partner in the other.
const SprintTourText kSprintTour[] = {
    {"sprint.meta_bar", "Date + attempt", "Today's sprint date + whether you've already attempted it. Quizzes refresh nightly at midnight IST."},
    {"sprint.tab_bar", "Quiz / History", "Quiz tab runs today's 5 MCQs. History tab lists every sprint you've attempted with score + rank."},
    {"sprint.rules_card", "", "5 MCQs · single attempt per day · scored by accuracy + speed · leaderboard resets nightly."},
    {"sprint.start_button", "", "Pick a nickname above, then tap Start Sprint. The timer runs the whole quiz; you can't pause."},
    {"sprint.leaderboard", "Sprint leaderboard", "Top performers on today's sprint, scored by accuracy + speed. Resets nightly at midnight IST."},
};

}  // namespace

QStringList tourKeys() {
    QStringList keys;
    for (const SprintTourText& s : kSprintTour) keys << QString::fromLatin1(s.key);
    return keys;
}

void markTourTarget(TourStep step, QWidget* target) {
    const SprintTourText& s = kSprintTour[int(step)];
    // Without a tour host for the target this does nothing, so views can mark their controls
    // unconditionally.
    if (TourHost* host = TourHost::of(target)) host->registerTarget(QString::fromLatin1(s.key), target, QString::fromUtf8(s.title), QString::fromUtf8(s.text));
}

void clear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the tree at once, so nothing finds the old view before it is deleted.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // Nested layouts are emptied first, because deleting a layout does not delete the widgets
        // it arranges. Deleting the item then removes the nested layout itself, or just the
        // wrapper around a widget.
        if (QLayout* l = item->layout()) clear(l);
        delete item;
    }
}

}  // namespace sprint_parts
