/*
 * Builds the notes catalogue as nested rows that open in place. The tree widget creates a node for
 * each subject that passes the filter, and an open node creates nodes for the level below until
 * topics, whose notes become plain leaf rows that push the reader. A node takes its children from
 * the shared cache when it is built; otherwise its first open or a prefetch runs a fetch that
 * writes the cache and redraws the node. State changes come first and drawing second: the row and
 * the child area are rebuilt from the expanded flag, the loading flag and the child count. A child
 * count of -1 means not loaded, while 0 means loaded and empty.
 */
#include "app/modules/notes_library/view/notes_inline_tree.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/store/topic_list_rules.h"
#include "app/modules/notes_library/view/notes_home_parts.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/widgets/ai_topic_thumbnail.h"
#include "app/widgets/border_line.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/inline_tree_cache.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace notes_inline_tree_detail {

// The mark at the right of a note: a check when read, an accent ring when started, a faint
// ring when not.
class TreeStatusDot : public QWidget {
public:
    // The status is only drawn, never written out, so the accessible name carries it for screen
    // readers. The fixed size equals the 14 px check icon, which keeps rows aligned whichever mark
    // is shown.
    TreeStatusDot(topic_list::Status status, QWidget* parent) : QWidget(parent), status_(status) {
        setFixedSize(14, 14);
        setAccessibleName(topic_list::statusLabel(status));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (status_ == topic_list::Status::completed) {
            KitIcon::paint(p, rect(), QStringLiteral("check_circle"), AppTokens::success(this), 14);
            return;
        }
        const bool started = status_ == topic_list::Status::inProgress;
        const double width = started ? 2.0 : 1.2;
        p.setPen(QPen(started ? AppTokens::accent(this) : kit_color::at(AppTokens::muted(this), 0.45), width));
        p.setBrush(Qt::NoBrush);
        // The pen straddles the ellipse, so the rectangle shrinks by the pen width to keep the
        // outer edge the same. At width 2 the ring starts at 3 and is 8 wide; at 1.2 it starts at
        // 2.6 and is 8.8 wide; both strokes reach from 2 to 12.
        const QRectF ring(2 + width / 2, 2 + width / 2, 10 - width, 10 - width);
        p.drawEllipse(ring);
    }

private:
    topic_list::Status status_;
};

// What a row of the tree shows; the depth (0 subject … 3 note) sets its type, insets and tile.
struct TreeRowLook {
    QString icon;
    QString title;
    int number = 1;
    // Nodes pass their Level as an int (0 to 2); notes have no Level and pass 3.
    int depth = 0;
    QString subtitle;
    // Read share from 0 to 1. No value leaves the bar out, while a value of 0 still draws an empty
    // bar.
    std::optional<double> progress;
    // Set for notes only; without it the row has no mark before the arrow.
    std::optional<topic_list::Status> status;
    QString image;
    bool leaf = false;
    bool expanded = false;
};

// [tile] 1· Title (two lines)          [dot] [arrow]
//        SUBTITLE
//        ======-------- (read share)
// Rows under a subject start with a hairline in the border colour.
QWidget* treeRow(const TreeRowLook& look, std::function<void()> onTap, QWidget* parent) {
    // The callback is moved into the tap area and lives as long as the row, so whatever it
    // captures must outlive the row or be held by value.
    auto* row = new HoverTapArea(std::move(onTap), 10, 0.06, parent);
    // The title is filled in last, so a "%1" inside a title stays as text and is not taken for the
    // number's place.
    row->setAccessibleName(QStringLiteral("%1. %2").arg(look.number).arg(look.title));
    auto* outer = new QVBoxLayout(row);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (look.depth >= 1) {
        // The separator is meant as half a unit; a widget's height is whole pixels, and at the
        // desktop's usual scale one device pixel is the thinnest line Qt can lay out here.
        auto* hairline = new BorderLine(row);
        hairline->setObjectName(QStringLiteral("treeRowHairline"));
        hairline->setFixedHeight(1);
        outer->addWidget(hairline);
    }
    auto* line = new QHBoxLayout;
    const int vertical = look.depth == 0 ? 12 : 10;
    // The left inset grows 6 px per level: 12 for a subject, 18 for a chapter, 24 for a topic and
    // 30 for a note. This is what shows the nesting, as the child layouts have no margins.
    line->setContentsMargins(12 + 6 * look.depth, vertical, 10, vertical);
    line->setSpacing(0);
    const bool big = look.depth == 0;
    AiTopicThumbnail::Props tile;
    if (!look.image.isEmpty()) tile.imageUrl = look.image;
    tile.width = tile.height = big ? 36 : 30;
    tile.radius = big ? 9 : 7;
    tile.fallbackIcon = look.icon;
    tile.iconSize = big ? 18 : 15;
    tile.iconWhileLoading = true;
    line->addWidget(new AiTopicThumbnail(tile, row), 0, Qt::AlignTop);
    line->addSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(0);
    const double size = look.depth == 0 ? 14 : (look.depth == 1 ? 13 : 12.5);
    const int weight = look.depth == 0 ? 700 : 600;
    // Tabular figures keep the titles of rows 9 and 10 starting in line.
    titleLine->addWidget(new KitText(QStringLiteral("%1· ").arg(look.number), [size](const QObject* c) {
        TextStyle style = AppTokens::base(c, 800, size, AppTokens::accent(c), 1.3, -0.1);
        style = style.withTabularFigures();
        return style;
    }, row), 0, Qt::AlignTop);
    auto* heading = new KitText(look.title, [size, weight](const QObject* c) { return AppTokens::base(c, weight, size, AppTokens::ink(c), 1.3, -0.15); }, row);
    heading->setMaxLines(2);
    // The stretch gives the title all the width the number leaves, so a second line wraps under
    // the title's own start and not under the number.
    titleLine->addWidget(heading, 1);
    texts->addLayout(titleLine);
    if (!look.subtitle.isEmpty())
        texts->addWidget(new KitText(look.subtitle, [](const QObject* c) {
            TextStyle style = AppTokens::caption(c).withColor(AppTokens::accent(c));
            style.font.setWeight(QFont::DemiBold);
            return style;
        }, row));
    // Tests whether a value is present, not whether it is above zero, so a node with nothing read
    // yet still gets its bar.
    if (look.progress) {
        auto* bar = new notes_home_parts::LinearBar(*look.progress, &AppTokens::accent, &AppTokens::border, row);
        bar->setFixedHeight(3);
        texts->addWidget(bar);
    }
    line->addLayout(texts, 1);
    line->addSpacing(6);
    if (look.status) line->addWidget(new TreeStatusDot(*look.status, row));
    const QString trailing = look.leaf ? QStringLiteral("chevron_right")
                                       : (look.expanded ? QStringLiteral("keyboard_arrow_down") : QStringLiteral("keyboard_arrow_right"));
    line->addWidget(new KitIconView(trailing, 18, &AppTokens::muted, row));
    outer->addLayout(line);
    return row;
}

// Two grey lines standing in for the children while they load.
QWidget* loadingChildren(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("treeLoading"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 6, 10, 6);
    column->setSpacing(8);
    for (int i = 0; i < 2; ++i) {
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        auto* block = new RoundedBox(&AppTokens::surface2, {}, 7, box);
        block->setFixedSize(28, 28);
        auto* bar = new RoundedBox(&AppTokens::surface2, {}, 4, box);
        bar->setFixedHeight(11);
        line->addWidget(block);
        line->addWidget(bar, 1);
        column->addLayout(line);
    }
    return box;
}

// Builds the arguments for the reader route from one note. Absent fields become empty strings or
// false, so each key is present. The topic name falls back from topic to topicName, and titleId is
// the note's own id, as opposed to topicId.
QVariantMap leafArguments(const NotesTopicModel& n) {
    return QVariantMap{{"contentUrl", n.contentUrl.value_or(QString())},
                       {"title", n.title.value_or(QString())},
                       {"topic_name", n.topic.value_or(n.topicName.value_or(QString()))},
                       {"category_name", n.categoryName.value_or(QString())},
                       {"subcategory_name", n.subcategoryName.value_or(QString())},
                       {"isDownloaded", false},
                       {"isCompleted", n.isCompleted.value_or(false)},
                       {"topicId", n.topicId.value_or(QString())},
                       {"titleId", n.sId.value_or(QString())},
                       {"categoryId", n.categoryId.value_or(QString())},
                       {"subcategoryId", n.subcategoryId.value_or(QString())}};
}

}  // namespace notes_inline_tree_detail

using namespace notes_inline_tree_detail;

// Matches without regard to case, after trimming: " Ca " looks for "ca", while " c " counts as one
// character and returns the whole list. The incoming order is kept, and a subject with no name
// never matches a filter.
QList<NotesCategoryModel> NotesInlineTree::filtered(const QList<NotesCategoryModel>& subjects, const QString& filter) {
    const QString wanted = filter.trimmed().toLower();
    if (wanted.size() < 2) return subjects;
    QList<NotesCategoryModel> out;
    for (const NotesCategoryModel& s : subjects)
        if (s.categoryName.value_or(QString()).toLower().contains(wanted)) out << s;
    return out;
}

// Numbers are given after filtering, so the subjects shown count from 1 without gaps, whatever
// their place in the full list.
NotesInlineTree::NotesInlineTree(QList<NotesCategoryModel> subjects, QString filter, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    int number = 0;
    for (const NotesCategoryModel& s : filtered(subjects, filter)) column->addWidget(new NotesTreeNode(NotesTreeNode::itemOf(s, ++number), this));
}

// The values are positional and must follow the field order of Item. Missing counts become 0, and
// a total of 0 makes the row leave out both its bar and its "read" line.
NotesTreeNode::Item NotesTreeNode::itemOf(const NotesCategoryModel& m, int number) {
    return {Level::subject, m.sid.value_or(QString()), m.categoryName.value_or(QStringLiteral("(unnamed subject)")),
            m.Notes.value_or(0), m.completedPdfCount.value_or(0), number};
}

NotesTreeNode::Item NotesTreeNode::itemOf(const NotesSubCategoryModel& m, int number) {
    return {Level::chapter, m.sid.value_or(QString()), m.subcategoryName.value_or(QStringLiteral("(unnamed chapter)")),
            m.Notes.value_or(0), m.completPdfCount.value_or(0), number};
}

// Notes wins whenever it is present, even as 0; pdfCount is used only when Notes is absent.
NotesTreeNode::Item NotesTreeNode::itemOf(const NotesTopicCategoryModel& m, int number) {
    return {Level::topic, m.sid.value_or(QString()), m.topicName.value_or(QStringLiteral("(unnamed topic)")),
            m.Notes ? *m.Notes : m.pdfCount.value_or(0), m.completPdfCount.value_or(0), number};
}

// Gives each level its own cache name, so equal ids on two levels can't meet. The name also fixes
// the list type stored under it: readCache() and fetch() must use the same type for the same
// level.
QString NotesTreeNode::cacheModule(Level level) {
    switch (level) {
    case Level::subject: return QStringLiteral("notes.sub");
    case Level::chapter: return QStringLiteral("notes.topic");
    case Level::topic: break;
    }
    return QStringLiteral("notes.leaf");
}

NotesTreeNode::NotesTreeNode(Item item, QWidget* parent) : QWidget(parent), item_(std::move(item)) {
    setObjectName(QStringLiteral("tree:") + item_.sid);
    // Comes before any drawing, so a node with cached children counts as loaded and its first open
    // needs no request.
    readCache();
    column_ = new QVBoxLayout(this);
    // The 1 px margin keeps the rows off the card border that paintEvent() draws around a subject.
    const int indent = item_.level == Level::subject ? 1 : 0;
    column_->setContentsMargins(indent, indent, indent, indent);
    column_->setSpacing(0);
    childArea_ = new QWidget(this);
    children_ = new QVBoxLayout(childArea_);
    // Each row carries its own inset by depth, so the levels nest without margins of their own.
    children_->setContentsMargins(0, 0, 0, 0);
    children_->setSpacing(0);
    fold_ = new FoldBox(childArea_, false, {.durationMs = 220, .curve = FoldBox::easeOut(), .followsContent = true}, this);
    // The fold box goes in first; rebuildRow() then inserts the row at index 0, above it.
    column_->addWidget(fold_);
    rebuildChildren();
}

// Fills the list of this node's level and the count together. A cached empty list sets the count
// to 0, which is loaded, so it isn't fetched again; a miss leaves -1.
bool NotesTreeNode::readCache() {
    InlineTreeCache& cache = InlineTreeCache::instance();
    const QString module = cacheModule(item_.level);
    switch (item_.level) {
    case Level::subject:
        if (auto v = cache.read<QList<NotesSubCategoryModel>>(module, item_.sid)) chapters_ = *v, childCount_ = int(v->size());
        break;
    case Level::chapter:
        if (auto v = cache.read<QList<NotesTopicCategoryModel>>(module, item_.sid)) topics_ = *v, childCount_ = int(v->size());
        break;
    case Level::topic:
        if (auto v = cache.read<QList<NotesTopicModel>>(module, item_.sid)) notes_ = *v, childCount_ = int(v->size());
        break;
    }
    return childCount_ >= 0;
}

// The flag flips before the rebuild because the arrow and fillChildren() both read it. Opening
// builds the child nodes anew, so nodes that were open inside this one come back closed. The fetch
// starts on each open, but returns at once when the children are there or already on their way.
void NotesTreeNode::toggle() {
    Haptics::selection();
    expanded_ = !expanded_;
    // Closing keeps the children in place while they fold away.
    if (expanded_) rebuildChildren();
    else rebuildRow();
    fold_->setOpen(expanded_, true);
    if (expanded_) startTask(QStringLiteral("notes tree fetch"), fetch());
}

// The result stays in the node and the cache, and the node remains closed. If the user opens it
// before the answer arrives, the grey lines show and the running fetch fills in the children when
// it ends.
void NotesTreeNode::prefetch() {
    if (hasChildren()) return;
    Haptics::selection();
    startTask(QStringLiteral("notes tree prefetch"), fetch());
}

// Loads the children once, whether called from toggle() or prefetch(). The node can be destroyed
// during the wait, so after each co_await its members are touched only if the guarded pointer
// still holds.
QCoro::Task<void> NotesTreeNode::fetch() {
    if (hasChildren() || loading_) co_return;
    QPointer<NotesTreeNode> self(this);
    // Set before the rebuild so that an open node shows the loading lines, and so that a second
    // call during the wait returns at the top.
    loading_ = true;
    rebuildChildren();
    // The id and module are copied to locals because the cache write after the wait must not read
    // members of a node that may be gone.
    const QString sid = item_.sid;
    const QString module = cacheModule(item_.level);
    try {
        switch (item_.level) {
        case Level::subject: {
            auto call = api_.notesSubCategoryList(sid);
            QList<NotesSubCategoryModel> rows = co_await std::move(call);
            // Written before the node is checked: an answer that arrives after the node was
            // destroyed still serves the next node built for the same id.
            InlineTreeCache::instance().write(module, sid, rows);
            if (self) chapters_ = rows, childCount_ = int(rows.size());
            break;
        }
        case Level::chapter: {
            auto call = api_.notesTopicCategoryList(sid);
            QList<NotesTopicCategoryModel> rows = co_await std::move(call);
            InlineTreeCache::instance().write(module, sid, rows);
            if (self) topics_ = rows, childCount_ = int(rows.size());
            break;
        }
        case Level::topic: {
            auto call = api_.notesTopicList(sid);
            QList<NotesTopicModel> rows = co_await std::move(call);
            InlineTreeCache::instance().write(module, sid, rows);
            if (self) notes_ = rows, childCount_ = int(rows.size());
            break;
        }
        }
    } catch (const std::exception&) {
        // No message: the children stay absent, so the next open fetches again.
    }
    if (!self) co_return;
    // Reached after success and failure alike. On failure the count is still -1, so with the flag
    // cleared the next open is free to try again.
    loading_ = false;
    rebuildChildren();
}

void NotesTreeNode::rebuildChildren() {
    rebuildRow();
    fillChildren();
}

void NotesTreeNode::rebuildRow() {
    if (row_) {
        // Deletion is deferred because toggle() runs inside this row's own tap callback; deleting
        // the row at once would destroy the callback while it is executing.
        row_->deleteLater();
        row_ = nullptr;
    }
    // Indexed by Level, so the order must match subject, chapter, topic.
    static const char* const icons[] = {"folder", "import_contacts", "topic"};
    TreeRowLook look;
    look.icon = QString::fromLatin1(icons[int(item_.level)]);
    look.title = item_.title;
    look.number = item_.number;
    look.depth = int(item_.level);
    look.expanded = expanded_;
    // The check also guards the division. With 3 read of 12 the bar gets 0.25 and the text is "3 /
    // 12 read"; the clamp limits only the bar, and the text shows the counts as they came.
    if (item_.total >= 1) {
        look.progress = std::clamp(double(item_.read) / double(item_.total), 0.0, 1.0);
        look.subtitle = QStringLiteral("%1 / %2 read").arg(item_.read).arg(item_.total);
    }
    row_ = treeRow(look, [this] { toggle(); }, this);
    row_->setObjectName(QStringLiteral("treeRow:") + item_.sid);
    // The desktop's long press is the right-click (the context-menu request, which the menu key
    // sends too): it fetches the children without opening the node.
    row_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(row_, &QWidget::customContextMenuRequested, this, [this] { prefetch(); });
    column_->insertWidget(0, row_);
}

// Does nothing while closed, so a prefetch builds no child widgets and a closing node keeps the
// ones it has. When open, it replaces everything with one of three things: loading lines, an
// "empty" text or the children.
void NotesTreeNode::fillChildren() {
    if (!expanded_) return;
    clearLayout(children_);
    if (loading_ && !hasChildren()) {
        children_->addWidget(loadingChildren(childArea_));
        return;
    }
    // A failed fetch leaves the children absent: the node reads as empty until it asks again.
    if (!hasChildren() || childCount_ == 0) {
        // Indexed by Level as well: the text names what is absent below the node, so a subject
        // says "No chapters".
        static const char* const empty[] = {"No chapters", "No topics", "No notes here yet"};
        auto* none = new KitText(QString::fromLatin1(empty[int(item_.level)]), [](const QObject* c) {
            TextStyle style = AppTokens::caption(c).withColor(AppTokens::muted(c));
            style.font.setItalic(true);
            return style;
        }, childArea_);
        none->setObjectName(QStringLiteral("treeEmpty"));
        children_->addWidget(none);
        return;
    }
    int number = 0;
    switch (item_.level) {
    case Level::subject:
        // Building a child node reads the cache but sends no request, so the catalogue is fetched
        // one level at a time as the user goes down. Numbers restart at 1 under each parent.
        for (const auto& m : chapters_) children_->addWidget(new NotesTreeNode(itemOf(m, ++number), childArea_));
        break;
    case Level::chapter:
        for (const auto& m : topics_) children_->addWidget(new NotesTreeNode(itemOf(m, ++number), childArea_));
        break;
    case Level::topic:
        for (const NotesTopicModel& n : notes_) {
            TreeRowLook look;
            look.icon = QStringLiteral("picture_as_pdf");
            look.title = n.title.value_or(n.topic.value_or(n.topicName.value_or(QStringLiteral("Note"))));
            look.number = ++number;
            look.depth = 3;
            look.subtitle = n.contentType.value_or(QString()).toUpper();
            look.status = topic_list::treeStatusOf(n);
            look.image = topic_list::treeImageOf(n);
            look.leaf = true;
            // Built now and captured by value, so a later tap doesn't depend on the notes list,
            // which a fetch may replace.
            const QVariantMap args = leafArguments(n);
            QWidget* leaf = treeRow(look,
                                    [this, args] {
                                        Haptics::medium();
                                        notes_view::push(this, notes_library::readerRoute(), args);
                                    },
                                    childArea_);
            leaf->setObjectName(QStringLiteral("leaf:") + n.sId.value_or(QString()));
            children_->addWidget(leaf);
        }
        break;
    }
}

void NotesTreeNode::paintEvent(QPaintEvent*) {
    // Only a subject paints a card; chapters and topics are drawn on top of the card of the
    // subject that contains them.
    if (item_.level != Level::subject) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // The half-pixel inset centres the 1 px pen on whole pixels and keeps it inside the widget: a
    // 300 by 50 node draws a 299 by 49 rectangle starting at 0.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
