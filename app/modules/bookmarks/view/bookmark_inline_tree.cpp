/*
 * Draws the bookmark tree as nested widgets, where each parent makes its children when it opens. A
 * tap flips a node's state, redraws it and starts a fetch; the answer goes into the shared cache
 * and the node's own list, and a second redraw turns the skeleton into rows. A row is not updated
 * in place: a change builds a new one from a TreeRowLook and drops the old. Requests are
 * coroutines that may outlast their widget, so they hold a QPointer and check it after waiting. An
 * exam leaf ends the path by loading its questions and pushing the review screen.
 */
#include "app/modules/bookmarks/view/bookmark_inline_tree.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/modules/bookmarks/bookmarks.h"
#include "app/modules/bookmarks/store/bookmark_question_rows.h"
#include "app/modules/bookmarks/store/bookmark_rules.h"
#include "app/modules/bookmarks/view/bookmark_view_parts.h"
#include "app/widgets/border_line.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/inline_tree_cache.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/app_skeleton.h"

namespace {

// What one row shows, as a snapshot: treeRow copies what it needs, so a later change calls for a
// new row. `busy` puts a spinner in place of the arrow and mutes tap and long press; otherwise
// `leaf` wins over `expanded` when the arrow is chosen.
struct TreeRowLook {
    QString icon;
    bookmark_view::ColourRole accent;
    bookmark_view::ColourRole tint;
    QString title;
    QString subtitle;
    int depth = 0;
    bool expanded = false;
    bool leaf = false;
    bool busy = false;
    int index = 1;
};

// [tile] "n· title" / subtitle ........ [ring | arrow]; indented by depth.
QWidget* treeRow(const TreeRowLook& look, std::function<void()> onTap, std::function<void()> onLongPress, QWidget* parent) {
    auto* row = new HoverTapArea([onTap, busy = look.busy] { if (!busy && onTap) onTap(); }, 10, 0.06, parent);
    row->setObjectName(QStringLiteral("treeRow"));
    row->setAccessibleName(QString::number(look.index) + QStringLiteral(". ") + look.title);
    auto* line = new QHBoxLayout(row);
    // Each level sits 18 px further in from a base of 8: a category at 8, a chapter at 26, a topic
    // at 44 and an exam under it at 62.
    line->setContentsMargins(8 + 18 * look.depth, 8, 8, 8);
    line->setSpacing(10);
    line->addWidget(bookmark_view::iconTile(look.icon, look.accent, look.tint, look.depth == 0 ? 36 : 28, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // "n· " in the row's accent, then the title.
    auto* headingRow = new QHBoxLayout;
    headingRow->setSpacing(0);
    const bookmark_view::TextRole style = look.depth == 0 ? &AppTokens::titleSm : &AppTokens::body;
    auto* number = bookmark_view::text(QString::number(look.index) + QStringLiteral("· "), style, look.accent, row);
    number->setObjectName(QStringLiteral("treeIndex"));
    number->setSingleLine();
    // Top alignment keeps the number beside the first line when the title wraps onto a second.
    headingRow->addWidget(number, 0, Qt::AlignTop);
    auto* heading = bookmark_view::text(look.title, style, &AppTokens::ink, row);
    heading->setObjectName(QStringLiteral("treeTitle"));
    heading->setMaxLines(2);
    headingRow->addWidget(heading, 1);
    texts->addLayout(headingRow);
    if (!look.subtitle.isEmpty()) {
        auto* under = bookmark_view::text(look.subtitle, &AppTokens::caption, look.accent, row);
        under->setObjectName(QStringLiteral("treeSubtitle"));
        texts->addWidget(under);
    }
    line->addLayout(texts, 1);
    if (look.busy)
        line->addWidget(new KitSpinner(16, 2, look.accent, row));
    else
        line->addWidget(new KitIconView(look.leaf ? QStringLiteral("chevron_right")
                                                  : (look.expanded ? QStringLiteral("keyboard_arrow_down") : QStringLiteral("keyboard_arrow_right")),
                                        20, &AppTokens::muted, row));
    if (onLongPress) {
        row->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(row, &QWidget::customContextMenuRequested, row, [onLongPress, busy = look.busy] { if (!busy) onLongPress(); });
    }
    return row;
}

// Stands in place of the children when there are none, further in than the row it belongs to: 24
// against 8 for a category, 60 against 44 for a topic.
QWidget* treeNote(const QString& message, int depth, QWidget* parent) {
    auto* note = new KitText(message, [](const QObject* c) {
        TextStyle s = AppTokens::caption(c).withColor(AppTokens::muted(c));
        s.font.setItalic(true);
        return s;
    }, parent);
    note->setObjectName(QStringLiteral("treeEmpty"));
    note->setContentsMargins(24 + 18 * depth, 4, 8, 8);
    return note;
}

// Shows two placeholder lines however many rows will arrive, at the same indent as treeNote.
QWidget* treeLoading(int depth, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("treeLoading"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24 + 18 * depth, 4, 8, 8);
    for (int i = 0; i < 2; ++i) {
        auto* line = new QHBoxLayout;
        line->addWidget(new SkeletonLine(20, 20, 5, box));
        line->addWidget(new SkeletonLine(12, SkeletonLine::kInfinite, 6, box), 1);
        column->addLayout(line);
    }
    return box;
}

}  // namespace

// Keeps the order of the source list, so the numbers given out by setEntries count the shown
// matches and not the positions in the full list.
QList<BookMarkCategoryModel> BookmarkInlineTree::filtered(const QList<BookMarkCategoryModel>& categories, const QString& query) {
    QList<BookMarkCategoryModel> out;
    for (const auto& c : categories)
        if (bookmark_rules::nameMatches(c.categoryName, query)) out << c;
    return out;
}

BookmarkInlineTree::BookmarkInlineTree(QList<BookMarkCategoryModel> categories, bool isMaster, QString query, QWidget* parent)
    : QWidget(parent), isMaster_(isMaster) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    setEntries(categories, query);
}

// Reuses nodes by id. With A, B and C listed and a query that leaves A and C, A keeps number 1, C
// moves from 3 to 2 with its children still open, and B is left over in `old` and deleted.
void BookmarkInlineTree::setEntries(const QList<BookMarkCategoryModel>& categories, const QString& query) {
    QList<BookmarkTreeNode*> old = nodes_;
    nodes_.clear();
    int index = 0;
    for (const auto& c : filtered(categories, query)) {
        const QString id = c.categoryId.value_or(QString());
        BookmarkTreeNode* node = nullptr;
        for (int i = 0; i < old.size(); ++i)
            if (old[i]->id() == id) {
                // Taking the node out of `old` lets it serve one entry only: if two entries share
                // an id, the second gets the next node with that id or a new one.
                node = old.takeAt(i);
                break;
            }
        if (node) {
            // Removed and added again at the end, so the layout follows the order of the new list.
            column_->removeWidget(node);
            node->setIndex(++index);
        } else {
            node = new BookmarkTreeNode(BookmarkTreeNode::Level::category, isMaster_, id, c.categoryName.value_or(QStringLiteral("(unnamed)")),
                                        ++index, this);
        }
        column_->addWidget(node);
        nodes_ << node;
    }
    for (BookmarkTreeNode* gone : old) {
        column_->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
}

// The order matters: rebuild() puts the row into `column_` and asks `fold_` whether it is open, so
// both must exist first. A node whose children are found by readCache() counts as loaded and opens
// later without a request.
BookmarkTreeNode::BookmarkTreeNode(Level level, bool isMaster, QString id, QString title, int index, QWidget* parent)
    : QWidget(parent), level_(level), isMaster_(isMaster), id_(std::move(id)), title_(std::move(title)), index_(index) {
    setObjectName(QStringLiteral("node:") + id_);
    readCache();
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(level_ == Level::category ? 4 : 0, level_ == Level::category ? 4 : 0, 0, 0);
    column_->setSpacing(0);
    childArea_ = new QWidget(this);
    children_ = new QVBoxLayout(childArea_);
    children_->setContentsMargins(0, 0, 0, 4);
    children_->setSpacing(0);
    // The children area grows open and shrinks shut (220 ms, easing out); a closing node keeps
    // its rows on show until the area has shrunk, then lets them go.
    fold_ = new FoldBox(childArea_, false, {220, QEasingCurve::OutCubic, false, true}, this);
    // A node may be opened again before it has finished closing; the check then spares its rows.
    connect(fold_, &FoldBox::settled, this, [this] {
        if (!expanded_) clearLayout(children_, DroppedWidgets::hideThenDeleteLater);
    });
    column_->addWidget(fold_);
    rebuild();
}

// Bank and mock categories need separate names because their children differ in type, chapters for
// one and exams for the other. readCache() and fetch() both go by this name, so the type read must
// stay the type written.
QString BookmarkTreeNode::module() const {
    switch (level_) {
    case Level::category: return isMaster_ ? QStringLiteral("bm.master") : QStringLiteral("bm.sub");
    case Level::chapter: return QStringLiteral("bm.topic");
    case Level::topic: break;
    }
    return QStringLiteral("bm.exam");
}

// A hit sets `childCount_`, and that alone makes loaded() true. An empty cached list gives 0,
// which counts as loaded and shows the note without a request; a miss leaves -1.
void BookmarkTreeNode::readCache() {
    InlineTreeCache& cache = InlineTreeCache::instance();
    if (level_ == Level::category && !isMaster_) {
        if (auto v = cache.read<QList<BookMarkSubCategoryModel>>(module(), id_)) subs_ = *v, childCount_ = int(v->size());
    } else if (level_ == Level::chapter) {
        if (auto v = cache.read<QList<BookMarkTopicModel>>(module(), id_)) topics_ = *v, childCount_ = int(v->size());
    } else if (auto v = cache.read<QList<BookMarkByExamListModel>>(module(), id_)) {
        exams_ = *v, childCount_ = int(v->size());
    }
}

// On a first open, rebuild() finds a count of -1 and fills in the empty note, but fetch() runs at
// once up to its first wait and redraws with `loading_` set, so the skeleton replaces the note
// before the event loop can paint it. Closing does not cancel a running fetch; its rows are kept
// for the next open.
void BookmarkTreeNode::toggle() {
    Haptics::selection();
    expanded_ = !expanded_;
    rebuild();
    if (expanded_) startTask(QStringLiteral("bookmark tree fetch"), fetch());
}

// A loaded node returns before the haptic. On a closed node the redraws in fetch() touch only the
// row, and the next tap shows the fetched children at once.
void BookmarkTreeNode::prefetch() {
    if (loaded()) return;
    Haptics::selection();
    startTask(QStringLiteral("bookmark tree prefetch"), fetch());
}

QCoro::Task<void> BookmarkTreeNode::fetch() {
    if (loaded()) co_return;
    QPointer<BookmarkTreeNode> self(this);
    loading_ = true;
    rebuild();
    // Copied to locals because the node may be deleted during the request, and the cache is still
    // written afterwards.
    const QString id = id_;
    const QString module = this->module();
    try {
        if (level_ == Level::category && !isMaster_) {
            auto call = api_.bookMarkSubCategoryList(id);
            const auto rows = co_await std::move(call);
            // Written before `self` is checked: a node that has gone, for example filtered out by
            // a search, still leaves its answer for the next node with this id.
            InlineTreeCache::instance().write(module, id, rows);
            if (self) subs_ = rows, childCount_ = int(rows.size());
        } else if (level_ == Level::chapter) {
            auto call = api_.bookMarkTopicList(id);
            const auto rows = co_await std::move(call);
            InlineTreeCache::instance().write(module, id, rows);
            if (self) topics_ = rows, childCount_ = int(rows.size());
        } else {
            auto call = level_ == Level::category ? api_.masterBookMarkExamByList(id) : api_.bookMarkExamByCategoryList(id, QStringLiteral("topic"));
            const auto rows = co_await std::move(call);
            InlineTreeCache::instance().write(module, id, rows);
            if (self) exams_ = rows, childCount_ = int(rows.size());
        }
    } catch (const std::exception&) {
        // Silent: the children stay not loaded, so the next open asks again.
    }
    if (!self) co_return;
    loading_ = false;
    rebuild();
}

// Redraws the row alone, so open children and a fold under way are not disturbed.
void BookmarkTreeNode::setIndex(int index) {
    if (index == index_) return;
    index_ = index;
    drawRow();
}

void BookmarkTreeNode::drawRow() {
    // The tap that leads here can come from the very row being replaced. Hiding it frees its place
    // at once, while deleteLater keeps the object alive until its callback has returned.
    if (row_) { row_->hide(); row_->deleteLater(); }
    // The level doubles as the depth: category 0, chapter 1, topic 2. Reordering the enum would
    // shift the indents.
    const int depth = int(level_);
    TreeRowLook look;
    look.icon = level_ == Level::category ? (isMaster_ ? QStringLiteral("timer") : QStringLiteral("folder"))
                                          : (level_ == Level::chapter ? QStringLiteral("menu_book") : QStringLiteral("topic"));
    const bool warm = level_ == Level::category && isMaster_;
    look.accent = warm ? &AppTokens::warning : &AppTokens::accent;
    look.tint = warm ? &AppTokens::warningSoft : &AppTokens::accentSoft;
    look.title = title_;
    look.depth = depth;
    look.expanded = expanded_;
    look.index = index_;
    QPointer<BookmarkTreeNode> self(this);
    row_ = treeRow(look, [self] { if (self) self->toggle(); }, [self] { if (self) self->prefetch(); }, this);
    column_->insertWidget(0, row_);
    // On the first draw below the categories the divider goes in at 0 and pushes the row to 1. On
    // later draws the new row lands at 0, above the divider, and is moved back to 1. Categories
    // have no divider and keep the row at 0.
    if (depth > 0 && !divider_) {
        divider_ = new BorderLine(this, 8 + 18 * depth);
        divider_->setObjectName(QStringLiteral("treeDivider"));
        column_->insertWidget(0, divider_);
    } else if (divider_) {
        column_->removeWidget(row_);
        column_->insertWidget(1, row_);
    }
}

void BookmarkTreeNode::rebuild() {
    drawRow();
    const int depth = int(level_);
    // Only the student's tap folds with motion; a node drawn again (fresh children) stays put.
    // A fold under way runs on while the rows inside change.
    const bool turns = fold_->isOpen() != expanded_;
    if (expanded_) {
        // Child nodes are made anew, so a chapter that was open comes back closed; what it had
        // fetched returns through the cache while that still holds it.
        clearLayout(children_, DroppedWidgets::hideThenDeleteLater);
        fillChildren(depth);
    }
    if (turns) fold_->setOpen(expanded_, isVisible());
}

// `loading_` is tested first because the count is still -1 during a first fetch and would bring up
// the empty note.
void BookmarkTreeNode::fillChildren(int depth) {
    if (loading_) return children_->addWidget(treeLoading(depth, childArea_));
    if (childCount_ <= 0) {
        const QString message = level_ == Level::category ? (isMaster_ ? QStringLiteral("No exams") : QStringLiteral("No chapters"))
                                                          : (level_ == Level::chapter ? QStringLiteral("No topics") : QStringLiteral("No bookmarked exams"));
        return children_->addWidget(treeNote(message, depth, childArea_));
    }
    int index = 0;
    if (level_ == Level::category && !isMaster_) {
        for (const auto& s : subs_)
            children_->addWidget(new BookmarkTreeNode(Level::chapter, false, s.subcategoryId.value_or(QString()),
                                                      s.subcategoryName.value_or(QStringLiteral("(unnamed chapter)")), ++index, childArea_));
    } else if (level_ == Level::chapter) {
        for (const auto& t : topics_)
            children_->addWidget(new BookmarkTreeNode(Level::topic, false, t.topicId.value_or(QString()),
                                                      t.topicName.value_or(QStringLiteral("(unnamed topic)")), ++index, childArea_));
    } else {
        // A leaf lies one level below its parent: 0 + 1 under a mock category, 2 + 1 under a
        // topic.
        for (const auto& e : exams_) children_->addWidget(new BookmarkTreeLeaf(e, isMaster_, isMaster_ ? 1 : 3, ++index, childArea_));
    }
}

// A category is a card holding its row and its open children; deeper nodes sit inside it.
void BookmarkTreeNode::paintEvent(QPaintEvent*) {
    if (level_ != Level::category) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // Half a pixel in on each side centres the 1 px border on the pixel grid, which keeps it
    // inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

BookmarkTreeLeaf::BookmarkTreeLeaf(BookMarkByExamListModel exam, bool isMaster, int depth, int index, QWidget* parent)
    : QWidget(parent), exam_(std::move(exam)), isMaster_(isMaster), depth_(depth), index_(index) {
    setObjectName(QStringLiteral("leaf:") + exam_.examId.value_or(QString()));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void BookmarkTreeLeaf::rebuild() {
    if (row_) { row_->hide(); row_->deleteLater(); }
    TreeRowLook look;
    look.icon = QStringLiteral("quiz");
    look.accent = isMaster_ ? &AppTokens::warning : &AppTokens::accent;
    look.tint = isMaster_ ? &AppTokens::warningSoft : &AppTokens::accentSoft;
    look.title = exam_.examName.value_or(QStringLiteral("(unnamed exam)"));
    look.subtitle = QStringLiteral("%1 bookmarks").arg(exam_.bookmarkCount.value_or(0));
    look.depth = depth_;
    look.leaf = true;
    look.busy = opening_;
    look.index = index_;
    QPointer<BookmarkTreeLeaf> self(this);
    row_ = treeRow(look, [self] { if (self) self->open(); }, {}, this);
    // Made once; later rows are appended after it, so the divider stays on top.
    if (!divider_) {
        divider_ = new BorderLine(this, 8 + 18 * depth_);
        divider_->setObjectName(QStringLiteral("treeDivider"));
        column_->addWidget(divider_);
    }
    column_->addWidget(row_);
}

// run() sets `opening_` before its first wait, so a second call made while the questions load
// stops here.
void BookmarkTreeLeaf::open() {
    if (opening_) return;
    startTask(QStringLiteral("bookmark tree opens an exam"), run());
}

QCoro::Task<void> BookmarkTreeLeaf::run() {
    QPointer<BookmarkTreeLeaf> self(this);
    Haptics::medium();
    opening_ = true;
    rebuild();
    const QString examId = exam_.examId.value_or(QString());
    try {
        auto call = isMaster_ ? api_.masterBookMarkExamQuestionList(examId) : api_.bookMarkExamQuestionList(examId);
        QList<BookmarkQuestionRows::Row> rows = co_await std::move(call);
        // The leaf may have gone during the wait, for example when its parent closed and dropped
        // its rows; the questions are then discarded.
        if (!self) co_return;
        opening_ = false;
        rebuild();
        if (rows.isEmpty()) {
            bookmark_view::toast(this, QStringLiteral("No bookmarked questions found."));
            co_return;
        }
        // The list is moved into a shared pointer, so copies of the arguments pass on the same
        // rows instead of duplicating them.
        QVariantMap args{{QStringLiteral("bookMarkQuestions"),
                          QVariant::fromValue(BookmarkQuestionsRef{std::make_shared<BookmarkQuestionRows>(std::move(rows))})},
                         {QStringLiteral("queIndex"), 0}};
        if (exam_.examId) args.insert(QStringLiteral("examId"), *exam_.examId);
        bookmark_view::push(this, isMaster_ ? bookmarks::masterQuestionDetailRoute() : bookmarks::questionDetailRoute(), args);
    } catch (const std::exception&) {
        if (!self) co_return;
        opening_ = false;
        rebuild();
        bookmark_view::toast(this, QStringLiteral("Could not load this exam — try again."));
    }
}

bool BookmarkTreeNode::folding() const { return fold_->folding() || fold_->following(); }
