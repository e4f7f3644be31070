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
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/inline_tree_cache.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace notes_inline_tree_detail {

// A row of the tree: number and title, the read count and bar, the arrow; the whole row taps.
QWidget* treeRow(const QString& icon, const QString& title, const QString& subtitle, std::optional<double> progress,
                 const QString& trailing, QColor (*status)(const QObject*), std::function<void()> onTap, QWidget* parent) {
    auto* row = new HoverTapArea(std::move(onTap), 10, 0.06, parent);
    row->setAccessibleName(title);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 8, 8, 8);
    line->setSpacing(10);
    line->addWidget(new KitIconView(icon, 20, &AppTokens::accent, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* heading = notes_view::text(title, &AppTokens::body, &AppTokens::ink, row);
    heading->setMaxLines(2);
    texts->addWidget(heading);
    if (!subtitle.isEmpty()) texts->addWidget(notes_view::text(subtitle, &AppTokens::caption, &AppTokens::accent, row));
    if (progress) texts->addWidget(new notes_home_parts::LinearBar(*progress, &AppTokens::accent, &AppTokens::surface2, row));
    line->addLayout(texts, 1);
    if (status) line->addWidget(new KitIconView(QStringLiteral("circle"), 10, status, row));
    line->addWidget(new KitIconView(trailing, 18, &AppTokens::muted, row));
    return row;
}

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

QList<NotesCategoryModel> NotesInlineTree::filtered(const QList<NotesCategoryModel>& subjects, const QString& filter) {
    const QString wanted = filter.trimmed().toLower();
    if (wanted.size() < 2) return subjects;
    QList<NotesCategoryModel> out;
    for (const NotesCategoryModel& s : subjects)
        if (s.categoryName.value_or(QString()).toLower().contains(wanted)) out << s;
    return out;
}

NotesInlineTree::NotesInlineTree(QList<NotesCategoryModel> subjects, QString filter, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    int number = 0;
    for (const NotesCategoryModel& s : filtered(subjects, filter)) column->addWidget(new NotesTreeNode(NotesTreeNode::itemOf(s, ++number), this));
}

NotesTreeNode::Item NotesTreeNode::itemOf(const NotesCategoryModel& m, int number) {
    return {Level::subject, m.sid.value_or(QString()), m.categoryName.value_or(QStringLiteral("(unnamed subject)")),
            m.Notes.value_or(0), m.completedPdfCount.value_or(0), number};
}

NotesTreeNode::Item NotesTreeNode::itemOf(const NotesSubCategoryModel& m, int number) {
    return {Level::chapter, m.sid.value_or(QString()), m.subcategoryName.value_or(QStringLiteral("(unnamed chapter)")),
            m.Notes.value_or(0), m.completPdfCount.value_or(0), number};
}

NotesTreeNode::Item NotesTreeNode::itemOf(const NotesTopicCategoryModel& m, int number) {
    return {Level::topic, m.sid.value_or(QString()), m.topicName.value_or(QStringLiteral("(unnamed topic)")),
            m.Notes ? *m.Notes : m.pdfCount.value_or(0), m.completPdfCount.value_or(0), number};
}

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
    readCache();
    column_ = new QVBoxLayout(this);
    const int indent = item_.level == Level::subject ? 4 : 0;
    column_->setContentsMargins(indent, indent, indent, indent);
    column_->setSpacing(0);
    childArea_ = new QWidget(this);
    children_ = new QVBoxLayout(childArea_);
    children_->setContentsMargins(item_.level == Level::subject ? 12 : 16, 0, 0, 4);
    children_->setSpacing(2);
    column_->addWidget(childArea_);
    rebuildChildren();
}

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

void NotesTreeNode::toggle() {
    Haptics::selection();
    expanded_ = !expanded_;
    rebuildChildren();
    if (expanded_) startTask(QStringLiteral("notes tree fetch"), fetch());
}

void NotesTreeNode::prefetch() {
    if (hasChildren()) return;
    Haptics::selection();
    startTask(QStringLiteral("notes tree prefetch"), fetch());
}

QCoro::Task<void> NotesTreeNode::fetch() {
    if (hasChildren() || loading_) co_return;
    QPointer<NotesTreeNode> self(this);
    loading_ = true;
    rebuildChildren();
    const QString sid = item_.sid;
    const QString module = cacheModule(item_.level);
    try {
        switch (item_.level) {
        case Level::subject: {
            auto call = api_.notesSubCategoryList(sid);
            QList<NotesSubCategoryModel> rows = co_await std::move(call);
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
    loading_ = false;
    rebuildChildren();
}

void NotesTreeNode::rebuildChildren() {
    while (QLayoutItem* old = children_->takeAt(0)) {
        if (QWidget* w = old->widget()) w->deleteLater();
        delete old;
    }
    if (row_) {
        row_->deleteLater();
        row_ = nullptr;
    }
    static const char* const icons[] = {"folder", "menu_book", "topic"};
    const std::optional<double> progress =
        item_.total >= 1 ? std::optional<double>(std::clamp(double(item_.read) / double(item_.total), 0.0, 1.0)) : std::nullopt;
    const QString subtitle = item_.total >= 1 ? QStringLiteral("%1 / %2 read").arg(item_.read).arg(item_.total) : QString();
    row_ = treeRow(QString::fromLatin1(icons[int(item_.level)]), QStringLiteral("%1. %2").arg(item_.number).arg(item_.title),
                   subtitle, progress, expanded_ ? QStringLiteral("expand_more") : QStringLiteral("chevron_right"), nullptr,
                   [this] { toggle(); }, this);
    row_->setObjectName(QStringLiteral("treeRow:") + item_.sid);
    row_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(row_, &QWidget::customContextMenuRequested, this, [this] { prefetch(); });
    column_->insertWidget(0, row_);
    childArea_->setVisible(expanded_);
    if (!expanded_) return;
    if (loading_ && !hasChildren()) {
        children_->addWidget(notes_view::text(QStringLiteral("Loading…"), &AppTokens::caption, &AppTokens::muted, childArea_));
        return;
    }
    if (!hasChildren()) return;
    if (childCount_ == 0) {
        static const char* const empty[] = {"No chapters", "No topics", "No notes here yet"};
        children_->addWidget(notes_view::text(QString::fromLatin1(empty[int(item_.level)]), &AppTokens::caption, &AppTokens::muted, childArea_));
        return;
    }
    int number = 0;
    switch (item_.level) {
    case Level::subject:
        for (const auto& m : chapters_) children_->addWidget(new NotesTreeNode(itemOf(m, ++number), childArea_));
        break;
    case Level::chapter:
        for (const auto& m : topics_) children_->addWidget(new NotesTreeNode(itemOf(m, ++number), childArea_));
        break;
    case Level::topic:
        for (const NotesTopicModel& n : notes_) {
            const topic_list::Status status = topic_list::statusOf(n);
            const bool started = status != topic_list::Status::notStarted || !n.notStart.value_or(true);
            auto* tone = status == topic_list::Status::completed ? &AppTokens::success
                                                                 : (started ? &AppTokens::warning : &AppTokens::muted);
            const QString title = n.title.value_or(n.topic.value_or(n.topicName.value_or(QStringLiteral("Note"))));
            const QVariantMap args = leafArguments(n);
            QWidget* leaf = treeRow(QStringLiteral("picture_as_pdf"), QStringLiteral("%1. %2").arg(++number).arg(title),
                                    n.contentType.value_or(QString()).toUpper(), std::nullopt, QStringLiteral("chevron_right"), tone,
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
    if (item_.level != Level::subject) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
