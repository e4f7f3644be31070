/*
 * Draws a JSON tree of bookmarks as headers and leaf cards that open and close on a press.
 * rebuild() picks a walker by `groupBy_`: three levels for "hierarchy" and "mock", a flat list for
 * "topic", two levels for the rest. The walkers go through `tree_` and append to the column with
 * addNodeHeader() and addLeaf(), going below a header only while its key is in `expanded_`. A
 * press runs toggle(), which changes that set, reports it and builds the whole column again, so
 * what is open lives in the keys and not in the widgets.
 */
#include "app/modules/unified_bookmarks/view/bookmark_tree_renderer.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/store/tree_leaf_lines.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/modules/unified_bookmarks/view/bookmark_view_text.h"

namespace {
QString treeText(const Json& j, const char* key) { return json_kit::textForm(json_kit::valueAt(j, key)); }
// Anything that isn't a JSON number counts as 0, so a total sent as the text "12" shows as 0.
qint64 treeNumber(const Json& j, const char* key) {
    const Json& v = json_kit::valueAt(j, key);
    return v.is_number() ? json_kit::lenientInt(v) : 0;
}
// An iterator has a key only when it walks an object, which is why the walkers check is_object()
// before their loops.
QString treeKey(const Json::const_iterator& it) { return QString::fromStdString(it.key()); }

// The children of a first-level node: the first of these keys that is present.
const Json& twoLevelChildren(const Json& node) {
    // The order of the keys decides: a node with both "topics" and "exams" shows its topics. A key
    // whose value is null counts as not there, and the search goes on.
    for (const char* key : {"subcategories", "topics", "subtopics", "sources", "exams"})
        if (!json_kit::valueAt(node, key).is_null()) return json_kit::valueAt(node, key);
    // Static because a reference to it is returned. It is a null value, so the caller's
    // is_object() check fails and the node simply has no children.
    static const Json none;
    return none;
}
// Falls back to "exams" without checking it, so the result can be null; buildThreeLevel() tests
// for an object before it walks it.
const Json& threeLevelChildren(const Json& node) {
    const Json& sub = json_kit::valueAt(node, "subcategories");
    return sub.is_null() ? json_kit::valueAt(node, "exams") : sub;
}

// The expand-more chevron, turned half a turn while open; a node just toggled turns over 180 ms.
class TreeChevron : public QWidget {
public:
    // Each toggle builds the tree anew, so a chevron can't remember its former angle. `animate`
    // tells it that its node has just changed, and it then starts from the opposite state: 0 to
    // 180 when opening, 180 to 0 when closing.
    TreeChevron(bool open, bool animate, QWidget* parent) : QWidget(parent), angle_(open ? 180 : 0) {
        setFixedSize(20, 20);
        setProperty("open", open);
        if (!animate) return;
        auto* turn = new QVariantAnimation(this);
        turn->setDuration(BookmarkTreeRenderer::kChevronMs);
        turn->setStartValue(open ? 0.0 : 180.0);
        // Has to be read before `angle_` is set back to the start value further down; at this
        // point it still holds the final angle.
        turn->setEndValue(angle_);
        connect(turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            angle_ = v.toDouble();
            update();
        });
        // Puts the first paint at the old angle, so the icon doesn't show its final state for a
        // moment before it turns.
        angle_ = open ? 0.0 : 180.0;
        // The animation deletes itself when it is done. As a child of the chevron it also goes
        // with it if another rebuild comes in the middle of the turn.
        turn->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Moves the origin to the centre for the rotation and back again; without this the icon
        // would swing around the top left corner and out of the widget.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(angle_);
        p.translate(-width() / 2.0, -height() / 2.0);
        KitIcon::paint(p, rect(), QStringLiteral("expand_more"), AppTokens::muted(this), 20);
    }

private:
    double angle_;
};

constexpr auto treeLabel = &bookmark_view_text::named;

// ( 12 ) in `colour` over its light fill.
QWidget* totalPill(qint64 total, ColorRole colour, QWidget* parent) {
    auto* pill = new RoundedBox([colour](const QObject* c) { return kit_color::at(colour(c), 0.12); }, ColorRole(), 9, parent);
    pill->setObjectName(QStringLiteral("nodeTotal"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    row->addWidget(treeLabel(QString::number(total), [colour](const QObject* c) { return AppTokens::base(c, 700, 11, colour(c)); },
                             QStringLiteral("nodeTotalText"), 0, pill));
    return pill;
}
}  // namespace

// Matches the whole label after trimming and lowering the case: " MCQs " becomes "mcqs" and finds
// the quiz icon, while "my mcqs" finds nothing. An unknown label gets the folder with an invalid
// QColor, which addNodeHeader() takes as the sign to use the accent.
BookmarkTreeRenderer::ContentIcon BookmarkTreeRenderer::iconForContentLabel(const QString& label) {
    struct Row {
        QStringList labels;
        const char* icon;
        quint32 argb;
    };
    static const QList<Row> rows{
        {{"notes", "note"}, "menu_book", 0xFFF59E0B},           {{"videos", "video"}, "play_circle", 0xFFE11D48},
        {{"mcq bank", "mcqs", "mcq"}, "quiz", 0xFF2563EB},       {{"mock exam", "mock", "mocks"}, "assignment", 0xFF7C3AED},
        {{"textbooks", "textbook"}, "auto_stories", 0xFF059669}, {{"discussion", "discussions"}, "forum", 0xFF0EA5E9},
        {{"error book", "errors"}, "report", 0xFFDC2626},
    };
    const QString key = label.trimmed().toLower();
    for (const Row& r : rows)
        if (r.labels.contains(key)) return {QString::fromLatin1(r.icon), QColor::fromRgba(r.argb)};
    return {QStringLiteral("folder"), QColor()};
}

// Takes the open keys from outside, so an owner that kept the set from onExpandedChanged can hand
// it to a new renderer and get the same nodes open.
BookmarkTreeRenderer::BookmarkTreeRenderer(QString groupBy, std::optional<Json> tree, Actions actions, QSet<QString> expanded, QWidget* parent)
    : QWidget(parent), groupBy_(std::move(groupBy)), tree_(std::move(tree)), actions_(std::move(actions)), expanded_(std::move(expanded)) {
    setObjectName(QStringLiteral("bookmarkTree"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s8);
    rebuild();
}

void BookmarkTreeRenderer::toggle(const QString& key) {
    // remove() returns true if the key was there, so one line covers both directions. Keys below a
    // closed node stay in the set: closing "h1/a" leaves "h2/a/b", and b is open again when a is
    // reopened.
    if (!expanded_.remove(key)) expanded_.insert(key);
    // Must be set before rebuild(), which compares it with each header's key to choose the one
    // chevron that turns.
    lastToggled_ = key;
    if (actions_.onExpandedChanged) actions_.onExpandedChanged(expanded_);
    rebuild();
}

void BookmarkTreeRenderer::rebuild() {
    clearLayout(column_);
    if (!tree_) return;
    if (groupBy_ == QLatin1String("hierarchy") || groupBy_ == QLatin1String("mock")) buildThreeLevel();
    else if (groupBy_ == QLatin1String("topic")) buildFlatTopicList();
    else buildTwoLevel();
    // Cleared once the column is built, so a later rebuild that doesn't come from a press turns no
    // chevron.
    lastToggled_.clear();
}

void BookmarkTreeRenderer::buildTwoLevel() {
    if (!tree_->is_object()) return;
    for (auto it = tree_->begin(); it != tree_->end(); ++it) {
        const Json& node = it.value();
        const QString key = treeKey(it);
        // The prefix names the level, and a leaf's key also holds its parent's: node "3" is "l1/3"
        // and its leaf "7" is "l2/3/7". The same leaf key under two nodes thus opens separately.
        const QString nodeKey = QStringLiteral("l1/") + key;
        const QString name = treeText(node, "name");
        addNodeHeader(0, name.isEmpty() ? key : name, treeNumber(node, "total"), nodeKey);
        // The children of a closed node are not built at all, only its header, so a large tree
        // costs little while it is closed.
        if (!expanded_.contains(nodeKey)) continue;
        const Json& children = twoLevelChildren(node);
        if (!children.is_object()) continue;
        for (auto leaf = children.begin(); leaf != children.end(); ++leaf) {
            const QString leafKey = treeKey(leaf);
            const QString leafName = treeText(leaf.value(), "name");
            // The title falls back to the key for a leaf without a name, but the topic is passed
            // as it was read, so the two button callbacks get the empty name and not the key.
            addLeaf(leafName.isEmpty() ? leafKey : leafName, leaf.value(), leafName, QStringLiteral("l2/") + key + QLatin1Char('/') + leafKey, 1);
        }
    }
}

void BookmarkTreeRenderer::buildThreeLevel() {
    if (!tree_->is_object()) return;
    for (auto it = tree_->begin(); it != tree_->end(); ++it) {
        const QString key = treeKey(it);
        const QString nodeKey = QStringLiteral("h1/") + key;
        const QString name = treeText(it.value(), "name");
        addNodeHeader(0, name.isEmpty() ? key : name, treeNumber(it.value(), "total"), nodeKey);
        if (!expanded_.contains(nodeKey)) continue;
        const Json& children = threeLevelChildren(it.value());
        if (!children.is_object()) continue;
        for (auto child = children.begin(); child != children.end(); ++child) {
            const QString childKey = treeKey(child);
            // The path of both levels goes into the keys: child "5" of node "12" is "h2/12/5" and
            // its leaf "7" is "h3/12/5/7". A child key that occurs under two nodes doesn't open in
            // both.
            const QString path = key + QLatin1Char('/') + childKey;
            const QString childName = treeText(child.value(), "name");
            addNodeHeader(1, childName.isEmpty() ? childKey : childName, treeNumber(child.value(), "total"), QStringLiteral("h2/") + path);
            // A second gate like the one above: the leaves appear only when both the node and this
            // child are open.
            if (!expanded_.contains(QStringLiteral("h2/") + path)) continue;
            const Json& topics = json_kit::valueAt(child.value(), "topics");
            if (!topics.is_object()) continue;
            for (auto leaf = topics.begin(); leaf != topics.end(); ++leaf) {
                const QString leafKey = treeKey(leaf);
                const QString leafName = treeText(leaf.value(), "name");
                addLeaf(leafName.isEmpty() ? leafKey : leafName, leaf.value(), leafName, QStringLiteral("h3/") + path + QLatin1Char('/') + leafKey, 2);
            }
        }
    }
}

// A leaf opens by its topic; a topic listed again (or a second leaf without one) takes a key of
// its own, so opening one bucket never opens another that only shares its name.
void BookmarkTreeRenderer::buildFlatTopicList() {
    // This grouping is a plain array of leaves, whereas the other two walkers expect objects keyed
    // by id or name.
    if (!tree_->is_array()) return;
    QHash<QString, int> seen;
    for (const Json& leaf : *tree_) {
        const QString topic = treeText(leaf, "topic");
        // A topic not seen yet starts at 0, and the increment comes after the read, so the first
        // leaf gets 0 and the next of the same name 1.
        const int repeat = seen[topic]++;
        // The first "Heart" is "topic/Heart" and the second adds the separator character and 1.
        // The separator keeps that apart from a topic really called "Heart1". The number follows
        // the position in the array, so a new order of equal names can move the open state between
        // them.
        const QString key = QStringLiteral("topic/") + topic + (repeat ? QChar(0x1F) + QString::number(repeat) : QString());
        addLeaf(topic.isEmpty() ? QStringLiteral("Untitled") : topic, leaf, topic, key, 0);
    }
}

// Depth 0: a raised card led by the label's icon tile, the bold name, the total in the icon's colour
// and the chevron. Depth 1: indented, a folder icon, the name, an accent total, the chevron.
void BookmarkTreeRenderer::addNodeHeader(int depth, const QString& name, qint64 total, const QString& key) {
    const bool open = expanded_.contains(key);
    auto* tap = new HoverTapArea([this, key] { toggle(key); }, 12, 0.06, this);
    tap->setObjectName(QStringLiteral("treeNode"));
    tap->setProperty("nodeKey", key);
    tap->setProperty("depth", depth);
    tap->setAccessibleName(name + QStringLiteral(" (") + QString::number(total) + QStringLiteral(")"));
    auto* outer = new QVBoxLayout(tap);
    outer->setContentsMargins(depth * Space::s16, 0, 0, 0);
    QWidget* box = tap;
    if (depth == 0) {
        auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, tap);
        card->setRaised(true);
        box = card;
        // Lets presses fall through the card to the tap area below it, which does the toggling.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        outer->addWidget(box);
    }
    auto* row = new QHBoxLayout;
    // At depth 0 the row becomes the layout of the card. At depth 1 `box` is the tap area itself,
    // which already has `outer` as its layout and can't take a second, so the row is nested in it.
    if (depth == 0) box->setLayout(row);
    else outer->addLayout(row);
    row->setContentsMargins(depth == 0 ? Space::s12 : Space::s8, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    ColorRole totalColour = &AppTokens::accent;
    if (depth == 0) {
        // Looked up by the text on show, which is the node's key when it has no name; a key such
        // as "notes" therefore still finds its icon.
        const ContentIcon icon = iconForContentLabel(name);
        const ColorRole colour = icon.colour.isValid() ? kit_color::fixed(icon.colour) : ColorRole(&AppTokens::accent);
        totalColour = colour;
        auto* tile = new RoundedBox([colour](const QObject* c) { return kit_color::at(colour(c), 0.12); }, ColorRole(), 8, box);
        tile->setFixedSize(32, 32);
        auto* tileRow = new QHBoxLayout(tile);
        tileRow->setContentsMargins(0, 0, 0, 0);
        auto* glyph = new KitIconView(icon.icon, 18, nullptr, tile);
        glyph->setObjectName(QStringLiteral("nodeIcon"));
        if (icon.colour.isValid()) glyph->setFixedColor(icon.colour);
        else glyph->setColor(&AppTokens::accent);
        tileRow->addWidget(glyph, 0, Qt::AlignCenter);
        row->addWidget(tile);
    } else {
        auto* folder = new KitIconView(open ? QStringLiteral("folder_open") : QStringLiteral("folder"), 18, &AppTokens::muted, box);
        folder->setObjectName(QStringLiteral("nodeIcon"));
        row->addWidget(folder);
    }
    row->addWidget(treeLabel(name, [](const QObject* c) { return AppTokens::base(c, 700, 14, AppTokens::ink(c)); }, QStringLiteral("nodeName"), 2, box), 1);
    row->addWidget(totalPill(total, totalColour, box));
    row->addWidget(new TreeChevron(open, key == lastToggled_, box));
    column_->addWidget(tap);
}

// A bordered card, further in at each depth, that opens on a press: topic icon, title, (count)
// and a chevron over the statistics; open, the preview rows, "N more…" and the buttons.
void BookmarkTreeRenderer::addLeaf(const QString& title, const Json& leaf, const QString& topic, const QString& key, int depth) {
    const bool open = expanded_.contains(key);
    auto* tap = new HoverTapArea([this, key] { toggle(key); }, 12, 0.04, this);
    tap->setObjectName(QStringLiteral("treeLeaf"));
    tap->setProperty("leafKey", key);
    tap->setAccessibleName(title);
    auto* outer = new QVBoxLayout(tap);
    outer->setContentsMargins(depth * Space::s16, 0, 0, 0);
    // Not made transparent for the mouse as the header's card is: that would also cut off the
    // buttons inside it when the leaf is open.
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, tap);
    outer->addWidget(box);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    col->setSpacing(Space::s6);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s6);
    row->addWidget(new KitIconView(QStringLiteral("topic"), 16, &AppTokens::accent, box));
    row->addWidget(treeLabel(title, [](const QObject* c) { return AppTokens::base(c, 700, 13, AppTokens::ink(c)); }, QStringLiteral("leafTitle"), 2, box), 1);
    const qint64 count = treeNumber(leaf, "count");
    row->addWidget(treeLabel(QStringLiteral("(") + QString::number(count) + QStringLiteral(")"),
                             [](const QObject* c) { return AppTokens::base(c, 700, 12, AppTokens::accent(c)); }, QStringLiteral("leafCount"), 0, box));
    auto* chevron = new KitIconView(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 18, &AppTokens::muted, box);
    chevron->setObjectName(QStringLiteral("leafChevron"));
    row->addWidget(chevron);
    col->addLayout(row);
    auto* statsRow = new QHBoxLayout;
    statsRow->setSpacing(Space::s8);
    for (const tree_leaf_lines::LeafStat& stat : tree_leaf_lines::stats(leaf)) {
        statsRow->addWidget(treeLabel(stat.text, [stat](const QObject* c) {
            // A colour of the stat's own wins, and 0 stands for none. After that the token
            // decides, and any token other than "danger" or "warning" gives the accent.
            const QColor colour = stat.color ? QColor::fromRgba(stat.color)
                                  : stat.token == QLatin1String("danger")  ? AppTokens::danger(c)
                                  : stat.token == QLatin1String("warning") ? AppTokens::warning(c)
                                                                           : AppTokens::accent(c);
            return AppTokens::base(c, 700, 11, colour);
        }, QStringLiteral("leafStat"), 0, box));
    }
    statsRow->addStretch(1);
    col->addLayout(statsRow);
    // A closed leaf ends with its statistics. Both ways out have to add `tap` to the column, or
    // the card would not be laid out.
    if (!open) {
        column_->addWidget(tap);
        return;
    }
    for (const Json& item : json_kit::asArray(json_kit::valueAt(leaf, "preview"))) {
        auto* line = new QHBoxLayout;
        line->setSpacing(Space::s6);
        // Aligned to the top so the glyph stays beside the first line when the preview text wraps.
        line->addWidget(treeLabel(tree_leaf_lines::previewGlyph(item), &AppTokens::caption, QStringLiteral("leafPreviewGlyph"), 0, box), 0, Qt::AlignTop);
        line->addWidget(treeLabel(tree_leaf_lines::previewLine(item), [](const QObject* c) { return AppTokens::base(c, 400, 12, AppTokens::muted(c)); },
                                  QStringLiteral("leafPreview"), 2, box),
                        1);
        col->addLayout(line);
    }
    const QString more = tree_leaf_lines::moreCaption(leaf);
    if (!more.isEmpty()) col->addWidget(treeLabel(more, [](const QObject* c) { return AppTokens::base(c, 400, 12, AppTokens::muted(c)); }, QStringLiteral("leafMore"), 0, box));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Space::s8);
    const qint64 mcqs = tree_leaf_lines::mcqNumber(leaf);
    using Cta = sheet_parts::CtaButton;
    // The button is left out when the leaf has no MCQs to practise. Its number counts only the
    // MCQs, while "Show all" carries the leaf's full count.
    if (mcqs >= 1) {
        auto* practice = new Cta(Cta::Kind::outline, QStringLiteral("Practice ") + QString::number(mcqs), QStringLiteral("play_arrow"), [this, topic] {
            // The check is needed because calling an empty std::function throws. The lambda holds
            // a copy of the topic, as the reference is gone after this call.
            if (actions_.onPractice) actions_.onPractice(topic);
        }, 36, box);
        practice->setObjectName(QStringLiteral("leafPractice"));
        buttons->addWidget(practice, 1);
    }
    auto* showAll = new Cta(Cta::Kind::accent, QStringLiteral("Show all ") + QString::number(count), QStringLiteral("list"), [this, topic] {
        if (actions_.onShowAll) actions_.onShowAll(topic);
    }, 36, box);
    showAll->setObjectName(QStringLiteral("leafShowAll"));
    buttons->addWidget(showAll, 1);
    col->addLayout(buttons);
    column_->addWidget(tap);
}
