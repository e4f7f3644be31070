/*
 * Draws a grouped JSON tree as one column of headers and leaf boxes. An array goes straight to
 * addLeaf; an object goes through addNodes, which calls itself for the children and ends in
 * addLeaf. Clicks change the open set through toggle, which then rebuilds the whole column from
 * tree_, so the open state lives in expanded_ and not in the widgets. Keys are position paths, so
 * they hold only as long as the order of the tree does.
 */
#include "app/modules/unified_bookmarks/view/bookmark_tree_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/wording.h"
#include "app/modules/unified_bookmarks/store/tree_leaf_lines.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

namespace {
QString treeViewText(const Json& j, const char* key) { return json_kit::textForm(json_kit::valueAt(j, key)); }

// The first of the five names that holds an object wins, so their order matters for a node
// carrying several. The fallback is static because a reference to it is returned.
const Json& treeViewChildren(const Json& node) {
    for (const char* key : {"subcategories", "topics", "subtopics", "sources", "exams"})
        if (json_kit::valueAt(node, key).is_object()) return json_kit::valueAt(node, key);
    static const Json none = Json::object();
    return none;
}

// A numeric "count" makes a leaf even of a node with children, and so does a missing or empty
// child map: {"count": 3, "topics": {...}} and {"total": 0, "topics": {}} are both leaves.
bool treeViewIsLeaf(const Json& node) {
    return json_kit::valueAt(node, "count").is_number() || !treeViewChildren(node).size();
}
}  // namespace

BookmarkTreeView::BookmarkTreeView(Json tree, Actions actions, QWidget* parent)
    : QWidget(parent), tree_(std::move(tree)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("bookmarkTree"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s8);
    rebuild();
}

void BookmarkTreeView::toggle(const QString& key) {
    // QSet::remove returns false when the key was not there, which is the closed case, so one line
    // covers both directions.
    if (!expanded_.remove(key)) expanded_.insert(key);
    rebuild();
}

void BookmarkTreeView::rebuild() {
    clearLayout(column_);
    if (tree_.is_array()) {
        int i = 0;
        for (const Json& leaf : tree_) {
            // A non-object entry draws nothing but still uses up its index: [leaf, null, leaf]
            // gives the keys leaf/0 and leaf/2.
            if (leaf.is_object()) addLeaf(leaf, QStringLiteral("Untitled"), QStringLiteral("leaf/%1").arg(i), 0);
            ++i;
        }
    } else if (tree_.is_object()) {
        addNodes(tree_, QStringLiteral("n"), 0);
    }
    // Reached with an empty column by a tree that is neither array nor object, by an empty one,
    // and by one whose entries were all skipped.
    if (column_->count() == 0) column_->addWidget(new KitText(QStringLiteral("Nothing to group yet"), &AppTokens::caption, this));
}

// Each level adds its index to the path, so the second child of the first top node has the key
// n/0/1. Only leaves use the key for opening; headers are drawn with their children always below
// them.
void BookmarkTreeView::addNodes(const Json& nodes, const QString& path, int depth) {
    int i = 0;
    for (auto it = nodes.begin(); it != nodes.end(); ++it, ++i) {
        const QString key = path + QLatin1Char('/') + QString::number(i);
        // A node without a name is headed by its key ("mcq_bank"), read as words.
        const QString fallback = Wording::label(QString::fromStdString(it.key()));
        // The loop header advances `i` on this path too, so a skipped entry does not shift the
        // keys of those after it within one tree.
        if (!it.value().is_object()) continue;
        // At depth 0 even an entry that looks like a leaf becomes a header; if it has no children,
        // the recursion below adds nothing under it.
        if (treeViewIsLeaf(it.value()) && depth > 0) {
            addLeaf(it.value(), fallback, key, depth);
            continue;
        }
        const QString name = treeViewText(it.value(), "name").isEmpty() ? fallback : treeViewText(it.value(), "name");
        auto* header = new KitText(QStringLiteral("%1 (%2)").arg(name).arg(json_kit::lenientInt(json_kit::valueAt(it.value(), "total"))),
                                   depth == 0 ? &AppTokens::titleMd : &AppTokens::titleSm, this);
        header->setObjectName(QStringLiteral("treeNode"));
        header->setContentsMargins(depth * Space::s16, 0, 0, 0);
        column_->addWidget(header);
        addNodes(treeViewChildren(it.value()), key, depth + 1);
    }
}

void BookmarkTreeView::addLeaf(const Json& leaf, const QString& fallbackName, const QString& key, int depth) {
    // Leaves of a flat list are named by "topic", those of a map by "name". The callbacks below
    // get this raw value, so the fallback title is for display only and an unnamed leaf passes an
    // empty string.
    const QString nameValue = treeViewText(leaf, tree_.is_array() ? "topic" : "name");
    const QString title = nameValue.isEmpty() ? fallbackName : nameValue;
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
    box->setObjectName(QStringLiteral("treeLeaf"));
    box->setProperty("leafKey", key);
    auto* col = new QVBoxLayout(box);
    // Depth indents the content inside the box, while the box itself keeps the full column width.
    col->setContentsMargins(Space::s12 + depth * Space::s16, Space::s8, Space::s12, Space::s8);
    auto* row = new QHBoxLayout;
    const qint64 count = json_kit::lenientInt(json_kit::valueAt(leaf, "count"));
    auto* text = new KitText(QStringLiteral("%1 · %2").arg(title).arg(count), &AppTokens::body, box);
    text->setMaxLines(1);
    text->setProperty("textMayBeCut", true);
    row->addWidget(text, 1);
    // The reference captures are used only while addLeaf runs; the click handlers passed in
    // outlive it and so capture by value. The title in the accessible name tells apart the same
    // button on different leaves.
    const auto pill = [&](const QString& label, const QString& name, std::function<void()> fn) {
        auto* b = new PillButton(label, &AppTokens::accent, box);
        b->setObjectName(name);
        b->setAccessibleName(label + QStringLiteral(" ") + title);
        connect(b, &QAbstractButton::clicked, this, std::move(fn));
        row->addWidget(b);
    };
    const bool open = expanded_.contains(key);
    pill(open ? QStringLiteral("Hide") : QStringLiteral("Preview"), QStringLiteral("leafToggle"), [this, key] { toggle(key); });
    // Practice only where the bucket holds MCQs (mock-exam questions count as MCQs).
    const qint64 mcqs = tree_leaf_lines::mcqNumber(leaf);
    if (mcqs >= 1)
        pill(QStringLiteral("Practice ") + QString::number(mcqs), QStringLiteral("leafPractice"), [this, nameValue] {
            if (actions_.onPractice) actions_.onPractice(nameValue);
        });
    pill(QStringLiteral("Show all ") + QString::number(count), QStringLiteral("leafShowAll"), [this, nameValue] {
        if (actions_.onShowAll) actions_.onShowAll(nameValue);
    });
    col->addLayout(row);
    auto* statsRow = new QHBoxLayout;
    statsRow->setSpacing(Space::s8);
    for (const tree_leaf_lines::LeafStat& stat : tree_leaf_lines::stats(leaf)) {
        // `stat` is captured by value because the style function outlives the loop. A non-zero
        // colour wins over the token, and a token other than "danger" or "warning" falls to the
        // accent.
        auto* t = new KitText(stat.text, [stat](const QObject* c) {
            const QColor colour = stat.color ? QColor::fromRgba(stat.color)
                                  : stat.token == QLatin1String("danger")  ? AppTokens::danger(c)
                                  : stat.token == QLatin1String("warning") ? AppTokens::warning(c)
                                                                           : AppTokens::accent(c);
            return AppTokens::base(c, 700, 11, colour);
        }, box);
        t->setObjectName(QStringLiteral("leafStat"));
        statsRow->addWidget(t);
    }
    statsRow->addStretch(1);
    col->addLayout(statsRow);
    // Preview widgets exist only for an open leaf; opening one builds them through the rebuild in
    // toggle.
    if (open) {
        for (const Json& item : json_kit::asArray(json_kit::valueAt(leaf, "preview"))) {
            auto* p = new KitText(tree_leaf_lines::previewGlyph(item) + QStringLiteral("  ") + tree_leaf_lines::previewLine(item),
                                  &AppTokens::caption, box);
            p->setObjectName(QStringLiteral("leafPreview"));
            p->setMaxLines(2);
            p->setProperty("textMayBeCut", true);
            col->addWidget(p);
        }
        const QString more = tree_leaf_lines::moreCaption(leaf);
        if (!more.isEmpty()) {
            auto* m = new KitText(more, &AppTokens::caption, box);
            m->setObjectName(QStringLiteral("leafMore"));
            col->addWidget(m);
        }
    }
    column_->addWidget(box);
}
