/*
 * Builds the two openable lists of the practice card by throwing their contents away and creating
 * them again at each change. Both classes run the same way: the constructor creates the column,
 * attaches a painter for the panel background and calls rebuild(); a press on the header calls
 * toggle(), which flips `open_` and rebuilds. rebuild() adds the header first and stops there when
 * the block is closed. The result given at construction does not change afterwards, so `open_` is
 * all that differs from one rebuild to the next.
 */
#include "app/modules/test_hub/view/practice_concept_blocks.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/modules/test_hub/store/practice_card_rules.h"
#include "app/modules/test_hub/view/hub_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/styled_text.h"

using namespace hub_parts;

namespace practice_concept_blocks_detail {

// The narrow rule down a row's left edge, in the row's colour.
class Rule : public QWidget {
public:
    Rule(ColorRole color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {
        setFixedWidth(3);
        // This runs after the QWidget base has joined the TapBox, so it overrides the value that
        // TapBox::childEvent has just written. The rule therefore ignores the mouse in rows
        // without an action too.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color_(this));
        // The radius is half the fixed width of 3, which gives the rule round ends.
        p.drawRoundedRect(QRectF(rect()), 1.5, 1.5);
    }

private:
    ColorRole color_;
};

// A block's header: icon, bold title over a muted line, the open/closed arrow; one button.
TapBox* blockHeader(const QString& icon, QColor (*color)(const QObject*), const QString& title, const QString& line, bool open,
                    std::function<void()> onTap, QWidget* parent) {
    // With neither fill nor outline, the header draws nothing of its own but the hover veil and
    // the focus ring.
    auto* header = new TapBox({}, {}, 10, std::move(onTap), parent);
    header->setAccessibleName(title);
    // The arrow icon shows the state only visually, so the description says it in words. It cannot
    // go stale, because each toggle builds a new header.
    header->setAccessibleDescription(line + (open ? QStringLiteral(", expanded") : QStringLiteral(", collapsed")));
    auto* layout = row(header, 10);
    // row() sets the margins to zero; these keep the content clear of the header's edge, where the
    // focus ring is drawn.
    layout->setContentsMargins(4, 4, 4, 4);
    // The colour is read at paint time: the block may be built before it joins a themed window.
    layout->addWidget(new KitIconView(icon, 20, color, header));
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    words->addWidget(text(title, restyled(&AppTokens::body, 700, &AppTokens::ink), header));
    words->addWidget(text(line, restyled(&AppTokens::caption, 0, &AppTokens::muted), header));
    // The stretch of 1 gives the words all spare width and so holds the arrow at the right edge.
    layout->addLayout(words, 1);
    layout->addWidget(new KitIconView(open ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"), 22,
                                      &AppTokens::muted, header));
    return header;
}

// A row tinted with `color`, ruled at its left; a button when `onTap` is given.
TapBox* tintedRow(ColorRole color, std::function<void()> onTap, QVBoxLayout*& content, QWidget* parent) {
    // The row itself is returned, while `content` hands back the column to the right of the rule,
    // still empty, for the caller to fill. An empty `onTap` makes this a plain box without focus.
    auto* box = new TapBox(faded(color, 0.08), {}, 10, std::move(onTap), parent);
    auto* layout = row(box, 10);
    // Top, bottom and left stay at zero so that the rule runs the full height at the very edge.
    // The words get their vertical padding from `content` instead.
    layout->setContentsMargins(0, 0, 10, 0);
    layout->addWidget(new Rule(color, box));
    content = new QVBoxLayout;
    content->setContentsMargins(0, 10, 0, 10);
    content->setSpacing(4);
    layout->addLayout(content, 1);
    return box;
}

QWidget* clusterRow(const practice_insights::WeakConceptCluster& cluster, QWidget* parent) {
    const ColorRole color = &AppTokens::danger;
    QVBoxLayout* content = nullptr;
    // The empty action keeps cluster rows out of the Tab order; drilling is offered once, by the
    // button below the list.
    TapBox* box = tintedRow(color, {}, content, parent);
    box->setAccessibleName(cluster.concept_);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(text(cluster.concept_, restyled(&AppTokens::body, 700, &AppTokens::ink), box), 1);
    top->addWidget(tag(QStringLiteral("%1 wrong").arg(cluster.wrongCount), color, box), 0, Qt::AlignTop);
    content->addLayout(top);
    // Confusion and study focus are each optional: an empty string adds no line and leaves no gap.
    if (!cluster.confusion.isEmpty()) content->addWidget(text(cluster.confusion, restyled(&AppTokens::caption, 0, &AppTokens::muted), box));
    if (!cluster.studyFocus.isEmpty()) {
        auto* focus = new QHBoxLayout;
        focus->setSpacing(6);
        focus->addWidget(new KitIconView(QStringLiteral("menu_book"), 14, &AppTokens::accent, box), 0, Qt::AlignTop);
        focus->addWidget(text(cluster.studyFocus,
                              [](const QObject* c) {
                                  TextStyle s = AppTokens::caption(c);
                                  s.font.setItalic(true);
                                  s.color = AppTokens::accent(c);
                                  return s;
                              },
                              box),
                         1);
        content->addLayout(focus);
    }
    return box;
}

// Which accuracy counts as good or bad is decided in practice_card_rules; this only maps the tone
// name to a colour. An unmatched name ends at muted, unlike hub_parts::toneColor, which falls back
// to the accent.
ColorRole moduleTone(std::optional<int> accuracy) {
    const QString tone = practice_card_rules::relatedModuleTone(accuracy);
    if (tone == QLatin1String("success")) return &AppTokens::success;
    if (tone == QLatin1String("danger")) return &AppTokens::danger;
    if (tone == QLatin1String("warning")) return &AppTokens::warning;
    return &AppTokens::muted;
}

QWidget* moduleRow(const practice_insights::RelatedModule& module, std::function<void()> onTap, QWidget* parent) {
    const ColorRole color = moduleTone(module.accuracy);
    // Read before `onTap` is moved into the box two lines down. After the move the parameter can
    // no longer tell whether the row has an action, and the chevron depends on that.
    const bool tappable = bool(onTap);
    QVBoxLayout* content = nullptr;
    TapBox* box = tintedRow(color, std::move(onTap), content, parent);
    box->setAccessibleName(module.examName);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(text(module.examName, restyled(&AppTokens::body, 700, &AppTokens::ink), box, 2), 1);
    // The test is for a value being present, not for its size: an accuracy of 0 gives "0%", and
    // only a missing one gives "untouched". In the pattern, arg() replaces `%1` and the last
    // percent sign stays, so 72 becomes "72%".
    top->addWidget(module.accuracy ? tag(QStringLiteral("%1%").arg(*module.accuracy), color, box)
                                   : tag(QStringLiteral("untouched"), &AppTokens::muted, box),
                   0, Qt::AlignTop);
    content->addLayout(top);
    auto* topics = new QHBoxLayout;
    topics->setSpacing(6);
    for (const QString& topic : module.sharedTopics) topics->addWidget(tag(topic, &AppTokens::accent, box));
    // The stretch takes the spare width, so the topic tags stay together at the left.
    topics->addStretch(1);
    content->addLayout(topics);
    auto* figures = new QHBoxLayout;
    QString line = QStringLiteral("%1 Qs").arg(module.totalQuestions);
    // 40 questions with 12 answered read "40 Qs · 12 done"; with none answered the line is just
    // "40 Qs". The same text becomes the row's accessible description below.
    if (module.answeredCount > 0) line += QStringLiteral(" · %1 done").arg(module.answeredCount);
    figures->addWidget(text(line, restyled(&AppTokens::caption, 0, &AppTokens::muted), box), 1);
    if (tappable) figures->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, &AppTokens::muted, box));
    content->addLayout(figures);
    box->setAccessibleDescription(line);
    return box;
}

// Installs the column on `owner` and hands it back through the reference. The constructors must
// call this before rebuild(), since `column_` is null until then.
QWidget* blockPanel(QWidget* owner, QVBoxLayout*& column) {
    column = new QVBoxLayout(owner);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(8);
    return owner;
}

// Call this only while `panel` is handling a paint event; Qt does not let a QPainter draw on a
// widget at other times.
void paintPanel(QWidget* panel) {
    QPainter p(panel);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(panel), 1));
    p.setBrush(AppTokens::surface(panel));
    p.drawRoundedRect(QRectF(panel->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// The panel look of both blocks, drawn behind their children.
class PanelPainter : public QObject {
public:
    using QObject::QObject;
    // The filter sees the paint event before the block does, and Qt paints children after their
    // parent, so the panel ends up behind the rows. Returning false lets normal handling go on.
    // The cast relies on this filter being installed on widgets only.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) paintPanel(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace practice_concept_blocks_detail

using namespace practice_concept_blocks_detail;

WeakConceptsBlock::WeakConceptsBlock(practice_insights::WeakConceptsResult result, std::function<void()> onDrillWrong, QWidget* parent)
    : QWidget(parent), result_(std::move(result)), onDrillWrong_(std::move(onDrillWrong)) {
    blockPanel(this, column_);
    installEventFilter(new PanelPainter(this));
    rebuild();
}

// A press on the header arrives here from inside that header's own tap(), and rebuild() then
// clears the same header from the column. Whatever disposes of it has to allow for a call that is
// still running on it.
void WeakConceptsBlock::toggle() {
    open_ = !open_;
    rebuild();
}

void WeakConceptsBlock::rebuild() {
    // Must be read before clearLayout, which removes the old header. Without it, toggling by
    // keyboard would lose the user's place. isAncestorOf is false for the block itself, so only
    // focus on something inside it counts.
    const bool hadFocus = focusWidget() && isAncestorOf(focusWidget());
    clearLayout(column_);
    // With 7 wrong answers in 3 clusters this reads "7 wrong · 3 concept clusters". It is part of
    // the header, so the totals stay visible when the block is closed.
    const QString line = QStringLiteral("%1 wrong · %2 concept clusters").arg(result_.totalWrong).arg(result_.clusters.size());
    TapBox* header = blockHeader(QStringLiteral("psychology"), &AppTokens::danger, QStringLiteral("Weak spots in this module"), line, open_,
                                 [this] { toggle(); }, this);
    column_->addWidget(header);
    // The new header takes the focus even if it was on the drill button, as the header is the one
    // control present in both states.
    if (hadFocus) header->setFocus(Qt::TabFocusReason);
    if (!open_) return;
    for (const auto& cluster : result_.clusters) column_->addWidget(clusterRow(cluster, this));
    // Without a callback the list ends after the clusters, with no button.
    if (!onDrillWrong_) return;
    CustomButton::Props props;
    props.text = QStringLiteral("Drill %1 Wrong").arg(result_.totalWrong);
    props.icon = QStringLiteral("close");
    // Copied, not moved: the next rebuild needs `onDrillWrong_` again for a new button.
    props.onTap = onDrillWrong_;
    props.height = 40;
    props.radius = 12;
    props.outlined = true;
    props.textColor = &AppTokens::danger;
    props.borderColor = &AppTokens::danger;
    auto* drill = new CustomButton(props, this);
    drill->setAccessibleName(props.text);
    column_->addWidget(drill);
}

RelatedModulesBlock::RelatedModulesBlock(practice_insights::RelatedModulesResult result,
                                         std::function<void(const practice_insights::RelatedModule&)> onOpen, QWidget* parent)
    : QWidget(parent), result_(std::move(result)), onOpen_(std::move(onOpen)) {
    blockPanel(this, column_);
    installEventFilter(new PanelPainter(this));
    // `open_` starts false here, so this first call creates the header alone; module rows are
    // built when the block is first opened.
    rebuild();
}

void RelatedModulesBlock::toggle() {
    open_ = !open_;
    rebuild();
}

void RelatedModulesBlock::rebuild() {
    const bool hadFocus = focusWidget() && isAncestorOf(focusWidget());
    clearLayout(column_);
    TapBox* header = blockHeader(QStringLiteral("account_tree"), &AppTokens::accent, QStringLiteral("Related modules"),
                                 QStringLiteral("Share concepts with this module — study them together."), open_, [this] { toggle(); }, this);
    column_->addWidget(header);
    if (hadFocus) header->setFocus(Qt::TabFocusReason);
    if (!open_) return;
    for (const auto& module : result_.modules) {
        std::function<void()> onTap;
        // The action holds its own copies of the callback and the module, so it depends neither on
        // the loop variable nor on this block's members. If `onOpen_` is empty, `onTap` stays
        // empty and moduleRow builds a plain row.
        if (onOpen_) onTap = [open = onOpen_, module] { open(module); };
        column_->addWidget(moduleRow(module, onTap, this));
    }
}
