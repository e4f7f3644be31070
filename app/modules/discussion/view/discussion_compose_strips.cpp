/*
 * Builds the mention chips, the answered-thread rows and the tag chips from lists handed in by the
 * caller. The strips are filled once, in their constructors, so a new list needs a new strip; the
 * tag picker alone can be changed later, through setSelected(). Mention and tag chips report a
 * pick through the caller's callback, while an answered-thread row opens its route itself. The two
 * chip rows share sidewaysRow(), and the backgrounds are painted here with colours read from
 * AppTokens at each paint.
 */
#include "app/modules/discussion/view/discussion_compose_strips.h"
#include "app/modules/discussion/view/discussion_soft_pill.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_labels.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace dr = discussion_records;

namespace {

// A row that scrolls sideways without a visible bar, as tall as its chips.
QScrollArea* sidewaysRow(QWidget* parent, QHBoxLayout*& row, int spacing) {
    // Returns the scroll area and hands the chips' layout back through `row`. Chips take
    // area->widget() as their parent, and the caller ends the row with a stretch.
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the inner widget fill the viewport when the chips are few; when they need more width
    // than that, it keeps their minimum width and the row scrolls.
    area->setWidgetResizable(true);
    // Viewport, inner widget and area are all made see-through, so that the background of the
    // strip behind them shows between the chips.
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* inner = new QWidget(area);
    inner->setAutoFillBackground(false);
    row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    area->setWidget(inner);
    return area;
}

// One handle offered for a mention: an "@" icon, the handle in the bold accent tone and the
// display name after it in the muted tone, on an accent-soft pill with a faint accent border.
class MentionChip : public DiscussionSoftPill {
public:
    MentionChip(const QString& handle, const QString& name, std::function<void()> onTap, QWidget* parent)
        : DiscussionSoftPill(std::move(onTap), parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s12, Space::s4, Space::s12, Space::s4);
        row->setSpacing(Space::s4);
        row->addWidget(new KitIconView(QStringLiteral("alternate_email"), 14, [](const QObject* c) { return AppTokens::accent(c); }, this));
        row->addWidget(new KitText(handle, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::accent(c))); }, this));
        // The strip passes an empty name when it equals the handle, so the same word isn't shown
        // twice.
        if (!name.isEmpty())
            row->addWidget(new KitText(name, [](const QObject* c) { return AppTokens::base(c, 400, 11, AppTokens::muted(c)); }, this));
        finishContent();
        setFixedHeight(32);
        setAccessibleName(QStringLiteral("Mention @") + handle);
    }
};

}  // namespace

DiscussionMentionStrip::DiscussionMentionStrip(const QList<Json>& users, std::function<void(const Json&)> onPick, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionMentionStrip"));
    // Room for the 32 high chips with the s8 margin above and below. The height is fixed, so the
    // band keeps it even if no user yields a chip.
    setFixedHeight(48);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    ColumnSides::keep(this, Space::s12);
    QHBoxLayout* row = nullptr;
    QScrollArea* area = sidewaysRow(this, row, Space::s8);
    for (const Json& user : users) {
        const QString handle = dr::text(user, "username");
        // Without a username there is nothing to mention, so the user gets no chip.
        if (handle.isEmpty()) continue;
        const QString name = dr::trimmed(user, "display_name");
        // The callback holds its own copies of onPick and user, because it runs long after the
        // constructor's list may be gone.
        auto* chip = new MentionChip(handle, name == handle ? QString() : name, [onPick, user] { if (onPick) onPick(user); }, area->widget());
        chip->setObjectName(QStringLiteral("DiscussionMention_") + handle);
        row->addWidget(chip);
    }
    // Takes up the spare width, so a few chips stay packed at the left instead of spreading out.
    row->addStretch(1);
    outer->addWidget(area);
}

// The surface with a border line on top.
void DiscussionMentionStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    p.setPen(AppTokens::border(this));
    p.drawLine(0, 0, width(), 0);
}

DiscussionSimilarRow::DiscussionSimilarRow(const Json& match, QWidget* parent) : Tappable(parent), match_(match) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    row->setSpacing(Space::s8);
    // Only the exact value "ai" gives the robot icon; an answer with any other author type is
    // shown with the verified tick.
    const bool ai = dr::text(match, "top_post_author_type") == QLatin1String("ai");
    row->addWidget(ai ? new KitIconView(QStringLiteral("smart_toy"), 16, [](const QObject* c) { return AppTokens::accent(c); }, this)
                      : new KitIconView(QStringLiteral("verified"), 16, [](const QObject* c) { return AppTokens::success(c); }, this));
    const QString display = dr::text(match, "mcq_display_id");
    if (!display.isEmpty())
        row->addWidget(new KitText(display, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::accent(c))); }, this));
    // simplified() turns line breaks and runs of spaces into single spaces, so "Give
    // fluids\nfirst" reads "Give fluids first" on the one line there is.
    auto* preview = new KitText(dr::text(match, "top_post_preview").simplified(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink(c)); }, this);
    preview->setMaxLines(1);
    row->addWidget(preview, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 16, [](const QObject* c) { return AppTokens::muted(c); }, this));
    // Icons and texts let the mouse through, so a press or hover anywhere lands on the row itself.
    // This has to follow the last addWidget(), since findChildren() sees only the children that
    // exist by now.
    for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Screen readers get the display id or, without one, the first 60 characters of the preview.
    setAccessibleName(QStringLiteral("Open the answered thread ") + (display.isEmpty() ? dr::text(match, "top_post_preview").left(60) : display));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// Each field is read only after is_object() and contains() have passed; otherwise a null Json
// takes its place, so operator[] never meets a missing key. Fields with an empty text form are
// left out: a match with a display id but no question_id gives a map with mcqDisplayId alone.
QVariantMap DiscussionSimilarRow::openArguments(const Json& match) {
    QVariantMap args;
    if (const QString q = dr::textForm(match.is_object() && match.contains("question_id") ? match["question_id"] : Json()); !q.isEmpty())
        args.insert(QStringLiteral("questionId"), q);
    if (const QString d = dr::textForm(match.is_object() && match.contains("mcq_display_id") ? match["mcq_display_id"] : Json()); !d.isEmpty())
        args.insert(QStringLiteral("mcqDisplayId"), d);
    return args;
}

// With no arguments the route would have no thread to show, so the tap does nothing.
void DiscussionSimilarRow::tap() {
    const QVariantMap args = openArguments(match_);
    if (!args.isEmpty()) kit_host::openRoute(this, QStringLiteral("discussionThread"), args);
}

// A light accent tint, a little stronger while hovered.
void DiscussionSimilarRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = AppTokens::accent(this);
    fill.setAlphaF(hovered() ? 0.12 : 0.06);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, 8, 8);
    // Drawn last and on the same box and radius as the fill, so the fill doesn't cover it.
    paintFocusRing(p, box, 8);
}

// Adds one row per match in the order given and sets no cap, so the limit on rows has to be kept
// in the list passed in. An empty list leaves the heading and the close button.
DiscussionSimilarStrip::DiscussionSimilarStrip(const QList<Json>& matches, std::function<void()> onDismiss, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionSimilarStrip"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s12, Space::s8, Space::s8, Space::s8);
    ColumnSides::keep(this, Space::s8);
    column->setSpacing(Space::s6);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("lightbulb"), 16, [](const QObject* c) { return AppTokens::accent(c); }, this));
    head->addWidget(new KitText(QStringLiteral("Already answered?"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::accent(c))); }, this), 1);
    // The button only calls onDismiss; the strip doesn't hide itself, so taking it away is up to
    // the caller.
    auto* close = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("close"), [onDismiss] { if (onDismiss) onDismiss(); }, 24, this);
    close->setFixedWidth(28);
    close->setAccessibleName(QStringLiteral("Dismiss answered threads"));
    head->addWidget(close);
    column->addLayout(head);
    for (const Json& m : matches) column->addWidget(new DiscussionSimilarRow(m, this));
    // The size hint is the upper limit for the height, so spare room in the window goes elsewhere
    // and doesn't stretch the strip.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// A rounded surface box with a faint accent outline.
void DiscussionSimilarStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor outline = AppTokens::accent(this);
    outline.setAlphaF(0.4);
    p.setBrush(AppTokens::surface(this));
    p.setPen(QPen(outline, 0.6));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

DiscussionLabelPicker::DiscussionLabelPicker(const QString& selected, std::function<void(const QString&)> onPick, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionLabelPicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s12, Space::s6, Space::s12, Space::s6);
    // The strips over the composer keep to the thread's column, as the composer does.
    ColumnSides::keep(this, Space::s12);
    column->setSpacing(Space::s6);
    column->addWidget(new KitText(QStringLiteral("Add a tag (optional) — helps peers scan"),
                                  [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::muted(c))); }, this));
    QHBoxLayout* row = nullptr;
    QScrollArea* area = sidewaysRow(this, row, Space::s6);
    int tallest = 0;
    for (const discussion_labels::Label& l : discussion_labels::all()) {
        // Copied into the callback, which is called long after the loop variable has gone.
        const QString key = l.key;
        auto* chip = new DiscussionTagChip(l.emoji, l.text, [onPick, key] { if (onPick) onPick(key); }, area->widget());
        // setSelected() finds the chip by this name, so the prefix has to be the same in both
        // places.
        chip->setObjectName(QStringLiteral("DiscussionLabel_") + l.key);
        chip->setSelected(l.key == selected);
        row->addWidget(chip);
        // The tallest chip decides the row's height: if it is 28 high the row stays at 32, if it
        // is 41 the row becomes 41.
        tallest = std::max(tallest, chip->sizeHint().height());
    }
    row->addStretch(1);
    // A row 32 high; larger text grows it so no chip is cut.
    area->setFixedHeight(std::max(32, tallest));
    column->addWidget(area);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// Goes through all the chips, so the old choice is unmarked in the same pass that marks the new
// one. A key that no chip carries leaves none marked.
void DiscussionLabelPicker::setSelected(const QString& key) {
    for (auto* chip : findChildren<DiscussionTagChip*>())
        chip->setSelected(chip->objectName() == QStringLiteral("DiscussionLabel_") + key);
}

DiscussionTagChip::DiscussionTagChip(const QString& emoji, const QString& text, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), emoji_(emoji), text_(text), onTap_(std::move(onTap)) {
    setCheckable(true);
    setAccessibleName(text + QStringLiteral(" tag"));  // the emoji is not read out
    // Fixed both ways: the chip takes exactly its sizeHint(), which the picker also reads to set
    // the row's height.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    press_ = new QVariantAnimation(this);
    press_->setStartValue(0.95);
    press_->setEndValue(1.0);
    press_->setDuration(140);
    // OutBack runs past its end value before settling, by about a tenth of the way: from 0.95 to
    // 1.0 the pill peaks near 1.005. The 1 px inset in paintEvent() leaves some room for that.
    press_->setEasingCurve(QEasingCurve::OutBack);
    // Only the drawing scales; the widget's geometry stays put, so neighbouring chips don't move
    // during the spring.
    connect(press_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        scale_ = v.toDouble();
        update();
    });
}

void DiscussionTagChip::setSelected(bool selected) {
    setChecked(selected);
    update();
}

// The emoji at 12 px, 4 apart from the label.
QFont DiscussionTagChip::emojiFont() const {
    QFont f = AppTokens::caption(this).font;
    f.setPixelSize(12);
    return f;
}

// Includes the gap to the label, and is 0 without an emoji, so the label is then centred by
// itself.
int DiscussionTagChip::emojiWidth() const { return emoji_.isEmpty() ? 0 : QFontMetrics(emojiFont()).horizontalAdvance(emoji_) + Space::s4; }

// The last 2 in each sum make up for the 1 px inset on both sides in paintEvent(). With an emoji
// width of 18, a label of 50 and 12 for s12, the width is 18 + 50 + 24 + 2 = 94.
QSize DiscussionTagChip::sizeHint() const {
    const QFontMetrics m(sheet_parts::weighted(AppTokens::caption(this)).font);
    const int high = std::max(m.height(), QFontMetrics(emojiFont()).height());
    return {emojiWidth() + m.horizontalAdvance(text_) + 2 * Space::s12 + 2, high + 2 * Space::s6 + 2};
}

void DiscussionTagChip::tap() {
    // The tap acts at once; the pill springs back from 95 %.
    scale_ = 0.95;
    // start() does nothing on a running animation, so a second tap within the 140 ms needs stop()
    // first to spring again.
    press_->stop();
    press_->start();
    // Comes last, when the animation is already under way; tap() uses no member after it.
    if (onTap_) onTap_();
}

void DiscussionTagChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // Moves the origin to the centre for the scaling, then back. Otherwise the pill would shrink
    // towards its top left corner; this way a chip 100 wide at 0.95 loses 2.5 on either side.
    p.translate(centre);
    p.scale(scale_, scale_);
    p.translate(-centre);
    const bool on = isChecked();
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setBrush(on ? AppTokens::accentSoft(this) : AppTokens::surface2(this));
    p.setPen(QPen(on ? AppTokens::accent(this) : AppTokens::border(this), on ? 1.2 : 0.8));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const TextStyle style = sheet_parts::weighted(AppTokens::caption(this).withColor(on ? AppTokens::accent(this) : AppTokens::ink(this)));
    const int textWidth = QFontMetrics(style.font).horizontalAdvance(text_);
    // Emoji and label are centred as one block. With the box centred at 50, an emoji width of 18
    // and a label of 40, the line starts at 50 - 29 = 21: the emoji is drawn there, and the label
    // at 39 once the left edge has moved.
    QRectF line(box.center().x() - (emojiWidth() + textWidth) / 2.0, box.top(), emojiWidth() + textWidth, box.height());
    if (!emoji_.isEmpty()) {
        p.setFont(emojiFont());
        p.setPen(AppTokens::ink(this));
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, emoji_);
        line.setLeft(line.left() + emojiWidth());
    }
    p.setFont(style.font);
    p.setPen(style.color);
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text_);
    // Drawn under the same transform, so the ring shrinks and springs back with the pill.
    paintFocusRing(p, box, box.height() / 2);
}
