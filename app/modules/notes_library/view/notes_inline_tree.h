#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/models/notes_category_model.h"
#include "app/models/notes_sub_category_model.h"
#include "app/models/notes_topic_category_model.h"
#include "app/models/notes_topic_model.h"

class QVBoxLayout;

// The notes catalogue as a tree that opens in place: subjects, their chapters, the chapters'
// topics and the topics' notes. A node fetches its children the first time it opens (or is
// long-pressed), keeps them while it lives and leaves them in the shared tree cache for five
// minutes, keyed by its own id, so a node built again for the same subject (after a refresh
// that reordered the list, too) shows that subject's children. A note opens in the reader.
class NotesInlineTree : public QWidget {
    Q_OBJECT
public:
    NotesInlineTree(QList<NotesCategoryModel> subjects, QString filter, QWidget* parent = nullptr);
    // The subjects shown: a filter of 2 or more characters keeps the names containing it.
    static QList<NotesCategoryModel> filtered(const QList<NotesCategoryModel>& subjects, const QString& filter);
};

// One node of the tree above the notes (subject, chapter or topic).
class FoldBox;

class NotesTreeNode : public QWidget {
    Q_OBJECT
public:
    enum class Level { subject, chapter, topic };
    struct Item {
        Level level = Level::subject;
        QString sid;
        QString title;
        qint64 total = 0;
        qint64 read = 0;
        int number = 1;
    };
    static Item itemOf(const NotesCategoryModel& m, int number);
    static Item itemOf(const NotesSubCategoryModel& m, int number);
    static Item itemOf(const NotesTopicCategoryModel& m, int number);
    static QString cacheModule(Level level);

    NotesTreeNode(Item item, QWidget* parent = nullptr);

    const Item& item() const { return item_; }
    bool expanded() const { return expanded_; }
    bool hasChildren() const { return childCount_ >= 0; }
    void toggle();
    // Fetches the children without opening (the long press).
    void prefetch();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> fetch();
    bool readCache();
    void rebuildChildren();
    void rebuildRow();
    void fillChildren();

    Item item_;
    ApiService api_;
    bool expanded_ = false;
    bool loading_ = false;
    int childCount_ = -1;  // -1: not loaded
    QList<NotesSubCategoryModel> chapters_;
    QList<NotesTopicCategoryModel> topics_;
    QList<NotesTopicModel> notes_;
    QVBoxLayout* column_ = nullptr;
    QVBoxLayout* children_ = nullptr;
    QWidget* childArea_ = nullptr;
    // Opens and closes the children, and follows their height as they load, over 220 ms.
    FoldBox* fold_ = nullptr;
    QWidget* row_ = nullptr;
};
