/*
 * Draws a grouped result as cards of foldable nodes. The result is fixed at construction; what
 * changes is expanded_, the set of keys of the open nodes. A press on a header goes through
 * toggleKey(), which flips the key and has rebuild() draw the whole tree again from the result and
 * that set. No widget holds fold state of its own, so a node's key must come out the same on each
 * rebuild. Opening entries, showing a whole topic and practising are left to the caller's Actions,
 * each of which may be unset.
 */
#include "app/modules/error_book/view/error_book_tree_renderer.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_group_tree.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/modules/error_book/view/error_preview_row.h"
#include "app/widgets/border_line.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {

constexpr double kHeaderRadius = 8;

// A node's header is one button: a press anywhere on it folds or unfolds the node, and Tab and
// Enter reach it like any other button. Its pieces leave the pointer to it.
//   ┌──────────────────────────────────────────────┐
//   │ [icon]  Name (bold)                 (12)  ⌄ │  hover: second surface behind
//   │         [🔴 2 high] [⏰ 1 stale]             │
//   └──────────────────────────────────────────────┘
class NodeHeader : public Tappable {
public:
    NodeHeader(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {}
    // Hands the pointer of every piece added so far to the header.
    void passPointer() {
        // Without this a press on the title, pill or arrow would go to that child and not to the
        // header. The search is recursive and covers the children that exist at the time, so call
        // it after the last piece is added.
        for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Pulled in by half a pixel on each side, so that a one-pixel antialiased line along the
        // edge falls inside the widget and isn't clipped.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::surface2(this));
            p.drawRoundedRect(box, kHeaderRadius, kHeaderRadius);
        }
        // Painted after the hover fill, so the ring stays visible on a header that is both hovered
        // and focused.
        paintFocusRing(p, box, kHeaderRadius);
    }

private:
    std::function<void()> onTap_;
};

// The chip colours of a topic card: the priority bands of the list cards, violet and brown.
QColor treeChipColour(error_group_tree::MiniChip::Tone tone, const QObject* context) {
    using Tone = error_group_tree::MiniChip::Tone;
    switch (tone) {
        case Tone::priorityRed: return QColor(0xE7, 0x6F, 0x51);
        case Tone::amber: return QColor(0xD9, 0x77, 0x06);
        case Tone::green: return QColor(0x05, 0x96, 0x69);
        case Tone::violet: return QColor(0x7C, 0x3A, 0xED);
        case Tone::brown: return QColor(0xB4, 0x53, 0x09);
        // Muted has no fixed colour: it leaves the switch and takes the muted token for the given
        // context.
        case Tone::muted: break;
    }
    return AppTokens::muted(context);
}

// A short text in its colour on a 10 % tint of it, edged at 35 %.
QWidget* treeMiniChip(const error_group_tree::MiniChip& chip, QWidget* parent) {
    const auto tone = chip.tone;
    // Fill, edge and text are functions of the context object that all start from the same tone,
    // so one change in treeChipColour() moves the three together. They capture the tone by value
    // because they outlive the chip reference.
    auto* box = new RoundedBox([tone](const QObject* o) { return kit_color::at(treeChipColour(tone, o), 0.10); },
                               [tone](const QObject* o) { return kit_color::at(treeChipColour(tone, o), 0.35); }, 8, parent);
    box->setObjectName(QStringLiteral("topicChip"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
    row->addWidget(namedText(chip.text, [tone](const QObject* o) {
                                              TextStyle t = AppTokens::caption(o);
                                              t.font.setWeight(QFont::DemiBold);
                                              t.color = treeChipColour(tone, o);
                                              return t;
                                          }, box, QStringLiteral("topicChipText")));
    return box;
}

// The chips in a row that wraps onto more lines when the card is narrow; nothing when there are
// none.
QWidget* chipRow(const QList<error_group_tree::MiniChip>& chips, QWidget* parent) {
    // The null result lets callers leave the row out of their layout, so a node without chips gets
    // no empty line or extra spacing. Test it before adding it.
    if (chips.isEmpty()) return nullptr;
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("chipRow"));
    auto* flow = new ChipFlowLayout(row, Space::s6);
    for (const auto& chip : chips) flow->addWidget(treeMiniChip(chip, row));
    return row;
}

// A whole number, bold, in a rounded pill on the second surface.
QWidget* countPill(qint64 count, QWidget* parent, const QString& name) {
    auto* pill = new RoundedBox(&AppTokens::surface2, nullptr, 10, parent);
    pill->setObjectName(QStringLiteral("countPill"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    row->addWidget(namedText(QString::number(count), error_book_parts::bold(&AppTokens::caption), pill, name));
    return pill;
}

KitIconView* arrow(bool open, int size, QWidget* parent) {
    auto* icon = new KitIconView(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), size, &AppTokens::muted, parent);
    icon->setObjectName(QStringLiteral("foldArrow"));
    return icon;
}

// The full-width accent button that practises a topic.
sheet_parts::CtaButton* practiceButton(const QString& label, std::function<void()> onTap, QWidget* parent) {
    auto* practice = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, label, QStringLiteral("play_arrow"), std::move(onTap), 36, parent);
    practice->setObjectName(QStringLiteral("practiceTopic"));
    return practice;
}

// The centred "Show all N" link under a topic's previews.
sheet_parts::CtaButton* showAllLink(qint64 count, std::function<void()> onTap, QWidget* parent) {
    auto* link = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Show all %1").arg(count), QString(), std::move(onTap), 32, parent);
    link->setObjectName(QStringLiteral("showAllTopic"));
    return link;
}

}  // namespace

// The result and the actions are moved into the widget, so the caller needn't keep either alive.
// The column has to exist before rebuild(), which fills it; with expanded_ still empty, this first
// drawing shows closed nodes.
ErrorBookTreeRenderer::ErrorBookTreeRenderer(ErrorBookGroupedResult result, Actions actions, QWidget* parent)
    : QWidget(parent), result_(std::move(result)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("errorBookTree"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s8);
    rebuild();
}

// The prefix must be the one addTopicCard() and isExpanded() use; with another one the key would
// be stored but no card would open.
void ErrorBookTreeRenderer::toggle(const QString& topic) { toggleKey(QStringLiteral("topic:") + topic); }

void ErrorBookTreeRenderer::toggleKey(const QString& key) {
    Haptics::selection();
    // remove() returns true when the key was there, which closes the node; otherwise the key is
    // inserted and the node opens. Keys of nodes inside a closed one stay in the set, so reopening
    // a group shows its topics folded or unfolded as they were left.
    if (!expanded_.remove(key)) expanded_.insert(key);
    rebuild();
}

void ErrorBookTreeRenderer::rebuild() {
    // Deletion is deferred because this often runs inside the tap of a header that stands in this
    // very column. Deleting at once would destroy the header, and the callback it is running, in
    // the middle of the call.
    clearLayout(column_, DroppedWidgets::hideThenDeleteLater);
    // An empty book leaves the column cleared and draws no placeholder.
    if (result_.totalEntries == 0) return;
    // The two nested shapes are built from result_.tree and the plain topic list from
    // result_.rows. Any shape other than "two" or "hierarchy" falls through to the topic list.
    const QString shape = error_group_tree::shapeOf(result_.groupBy);
    if (shape == QLatin1String("two")) return buildTwoLevel();
    if (shape == QLatin1String("hierarchy")) return buildHierarchy();
    buildTopicList();
}

// A node's header: its icon, its name (with the high and stale chips under it where the node
// shows them), its count and the fold arrow; pressing it folds the node.
QWidget* ErrorBookTreeRenderer::header(const QString& name, const ErrorGroupNode& node, qint64 total, const QString& key,
                                       const HeaderLook& look, QWidget* parent) {
    // The key is captured by value: the caller's string is gone by the time the header is pressed.
    auto* box = new NodeHeader([this, key] { toggleKey(key); }, parent);
    const bool open = expanded_.contains(key);
    box->setObjectName(QStringLiteral("toggleGroup"));
    // Screen readers hear what a press will do, not the present state, so an open node reads
    // "Fold" and a closed one "Unfold".
    box->setAccessibleName((open ? QStringLiteral("Fold ") : QStringLiteral("Unfold ")) + name);
    box->setProperty("groupKey", key);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    row->setSpacing(Space::s8);
    if (!look.icon.isEmpty()) row->addWidget(new KitIconView(look.icon, 18, &AppTokens::accent, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    KitText* title = namedText(name, error_book_parts::bold(&AppTokens::body), box, QStringLiteral("groupName"));
    title->setMaxLines(2);
    texts->addWidget(title);
    // The chips are children of the header here, so a press on them folds the node as well.
    if (look.chips)
        if (QWidget* chips = chipRow(error_group_tree::groupChips(node), box)) texts->addWidget(chips);
    row->addLayout(texts, 1);
    row->addWidget(countPill(total, box, QStringLiteral("groupTotal")), 0, Qt::AlignTop);
    row->addWidget(arrow(open, look.arrow, box), 0, Qt::AlignTop);
    // Has to follow the last widget added above, arrow included, since later children would keep
    // their own pointer events.
    box->passPointer();
    return box;
}

// A topic under a group: its previews in the compact form, "Show all" when there are more, and
// practising it.
void ErrorBookTreeRenderer::addChild(QVBoxLayout* col, const ErrorGroupNode& topic, const QString& key, QWidget* parent) {
    // The header is drawn in either state; the previews and buttons below exist only while the key
    // is in the open set. Widgets get the parent explicitly, because the column passed in may be a
    // nested layout not yet attached to a widget.
    col->addWidget(header(topic.name, topic, topic.total, key, HeaderLook{QString(), true, 22}, parent));
    if (!expanded_.contains(key)) return;
    // Each row's callback keeps its own copy of the preview, so it doesn't depend on the node once
    // this method returns.
    for (const GroupedErrorPreview& p : topic.preview)
        col->addWidget(new ErrorPreviewRow(p, true, [this, p] {
            if (actions_.onOpenEntry) actions_.onOpenEntry(p);
        }, parent));
    // The total counts the topic's errors while the preview may hold just some of them. With 3
    // previews of 12 the link reads "Show all 12"; with 3 of 3 there is nothing more to show and
    // no link.
    if (topic.preview.size() < topic.total)
        col->addWidget(showAllLink(topic.total, [this, name = topic.name] {
            if (actions_.onShowAllTopic) actions_.onShowAllTopic(name);
        }, parent), 0, Qt::AlignHCenter);
    // The count is filled in before the name, so a percent sign inside a topic name can't be taken
    // for a placeholder. The button covers the whole total, not just the previews.
    col->addWidget(practiceButton(QStringLiteral("Practice %1 in %2").arg(topic.total).arg(topic.name), [this, name = topic.name, n = topic.total] {
        if (actions_.onPracticeTopic) actions_.onPracticeTopic(name, n);
    }, parent));
}

// The card of a group or a category: edged in light red, 1.2 wide, while it holds a high-priority
// error, else in the border token at 0.6.
QWidget* ErrorBookTreeRenderer::groupCard(const ErrorGroupNode& node) {
    // One high-priority error is enough to mark the card; the fill stays the same, and only the
    // edge's colour and width change.
    const bool hot = node.highPriority >= 1;
    auto* card = new RoundedBox(&AppTokens::surface, hot ? ColorRole([](const QObject*) { return QColor(0xFD, 0xD9, 0xCB); }) : ColorRole(&AppTokens::border),
                                12, this);
    card->setOutlineWidth(hot ? 1.2 : 0.6);
    card->setObjectName(QStringLiteral("groupCard"));
    return card;
}

void ErrorBookTreeRenderer::buildTwoLevel() {
    const QString g = result_.groupBy;
    for (const ErrorGroupNode& parent : error_group_tree::twoLevel(result_.tree, g)) {
        QWidget* card = groupCard(parent);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
        // The group's key, not its display name, identifies the node, so the wording shown has no
        // effect on which nodes are open.
        const QString key = QStringLiteral("p:") + parent.key;
        col->addWidget(header(error_group_tree::displayName(g, parent), parent, parent.total, key,
                              HeaderLook{error_group_tree::iconOf(g, parent), true, 22}, card));
        if (expanded_.contains(key)) {
            col->addWidget(new BorderLine(card));
            // The parent's key is part of the topic's key, so a topic that appears under two
            // groups folds separately in each: topic T under A and B gives "c:A:T" and "c:B:T".
            // Both parts are filled in one call, so a percent sign in the first isn't expanded by
            // the second.
            for (const ErrorGroupNode& topic : parent.children) addChild(col, topic, QStringLiteral("c:%1:%2").arg(parent.key, topic.key), card);
        }
        column_->addWidget(card);
    }
}

void ErrorBookTreeRenderer::buildHierarchy() {
    for (const ErrorGroupNode& category : error_group_tree::hierarchy(result_.tree)) {
        QWidget* card = groupCard(category);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
        const QString key = QStringLiteral("cat:") + category.key;
        col->addWidget(header(category.name, category, category.total, key, HeaderLook{QStringLiteral("account_balance"), false, 22}, card));
        // A closed category still has to reach the column before the loop moves on, or its card
        // would never be laid out.
        if (!expanded_.contains(key)) {
            column_->addWidget(card);
            continue;
        }
        col->addWidget(new BorderLine(card));
        for (const ErrorGroupNode& sub : category.children) {
            // A subcategory has no card of its own: it sits indented in its category.
            auto* inner = new QVBoxLayout;
            inner->setContentsMargins(Space::s16, 0, 0, 0);
            // Carries the category's key as well, and the topic keys below carry all three levels,
            // so equal subcategory or topic keys in different branches don't open together.
            const QString subKey = QStringLiteral("sub:%1:%2").arg(category.key, sub.key);
            // Categories and subcategories show no chips; in this shape the topics alone do,
            // through addChild(). The smaller arrow sets the subcategory apart from the category
            // above it.
            inner->addWidget(header(sub.name, sub, sub.total, subKey, HeaderLook{QStringLiteral("account_tree"), false, 18}, card));
            if (expanded_.contains(subKey))
                for (const ErrorGroupNode& topic : sub.children)
                    addChild(inner, topic, QStringLiteral("ht:%1:%2:%3").arg(category.key, sub.key, topic.key), card);
            // Added whether the subcategory is open or not, since its header sits in this inner
            // column too.
            col->addLayout(inner);
        }
        column_->addWidget(card);
    }
}

// A topic card: the topic, its count and the fold arrow; the count chips; unfolded, a divider,
// the previews, "Show all" when the previews are fewer than the count, and practising the topic.
void ErrorBookTreeRenderer::addTopicCard(const TopicGroupRow& row) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
    card->setOutlineWidth(0.8);
    card->setObjectName(QStringLiteral("topicGroupCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    const QString key = QStringLiteral("topic:") + row.topic;
    const bool open = expanded_.contains(key);
    // Built here rather than with header(), which works on an ErrorGroupNode; the object name,
    // accessible name and groupKey property follow the same pattern, so both kinds of header can
    // be found alike.
    auto* head = new NodeHeader([this, key] { toggleKey(key); }, card);
    head->setObjectName(QStringLiteral("toggleGroup"));
    head->setAccessibleName((open ? QStringLiteral("Fold ") : QStringLiteral("Unfold ")) + row.topic);
    head->setProperty("groupKey", key);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    headRow->setSpacing(Space::s8);
    KitText* topic = namedText(row.topic, error_book_parts::bold(&AppTokens::body), head, QStringLiteral("groupTopic"));
    topic->setMaxLines(2);
    headRow->addWidget(topic, 1);
    headRow->addWidget(countPill(row.count, head, QStringLiteral("groupCount")));
    headRow->addWidget(arrow(open, 22, head));
    head->passPointer();
    col->addWidget(head);
    // These belong to the card and not to the header, so they stay visible while the card is
    // folded, and a press on them doesn't toggle it.
    if (QWidget* chips = chipRow(error_group_tree::topicChips(row), card)) col->addWidget(chips);
    if (open) {
        col->addWidget(new BorderLine(card));
        for (const GroupedErrorPreview& p : row.preview) {
            col->addWidget(new ErrorPreviewRow(p, false, [this, p] {
                if (actions_.onOpenEntry) actions_.onOpenEntry(p);
            }, card));
        }
        // The same rule as in addChild(): the link appears only when the count exceeds the
        // previews drawn above.
        if (row.preview.size() < row.count)
            col->addWidget(showAllLink(row.count, [this, t = row.topic] {
                if (actions_.onShowAllTopic) actions_.onShowAllTopic(t);
            }, card), 0, Qt::AlignHCenter);
        col->addWidget(practiceButton(QStringLiteral("Practice %1 errors").arg(row.count), [this, t = row.topic, n = row.count] {
            if (actions_.onPracticeTopic) actions_.onPracticeTopic(t, n);
        }, card));
    }
    column_->addWidget(card);
}

void ErrorBookTreeRenderer::buildTopicList() {
    // Cards follow the order of the rows as delivered; nothing is sorted or filtered here.
    for (const TopicGroupRow& row : result_.rows) addTopicCard(row);
}
