#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include "app/api_service/api_service.h"
#include "app/models/book_mark_by_exam_list_model.h"
#include "app/models/book_mark_category_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/models/book_mark_topic_model.h"

class FoldBox;
class QVBoxLayout;

// The bookmark categories of one kind as a tree that opens in place: MCQ bank categories open
// into chapters, topics and exams; mock categories straight into exams. A node fetches its
// children the first time it opens (or on a right click, the long press), keeps them while it
// lives and leaves them in the shared tree cache for five minutes under its own id. An exam
// loads its bookmarked questions and opens the review at the first one.
class BookmarkInlineTree : public QWidget {
    Q_OBJECT
public:
    BookmarkInlineTree(QList<BookMarkCategoryModel> categories, bool isMaster, QString query, QWidget* parent = nullptr);
    static QList<BookMarkCategoryModel> filtered(const QList<BookMarkCategoryModel>& categories, const QString& query);
    // Lists the categories matching the query again: a category that stays listed keeps its
    // node (its expansion and children) under its new number.
    void setEntries(const QList<BookMarkCategoryModel>& categories, const QString& query);

private:
    bool isMaster_;
    QVBoxLayout* column_ = nullptr;
    QList<class BookmarkTreeNode*> nodes_;
};

// One category, chapter or topic of the tree.
class BookmarkTreeNode : public QWidget {
    Q_OBJECT
public:
    enum class Level { category, chapter, topic };
    BookmarkTreeNode(Level level, bool isMaster, QString id, QString title, int index, QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    bool loaded() const { return childCount_ >= 0; }
    // Whether the children area is growing open, shrinking shut or moving to its rows' new height.
    bool folding() const;
    void toggle();
    // Fetches the children without opening them (the long press).
    void prefetch();
    // The cache module of this node's children: "bm.sub", "bm.master", "bm.topic" or "bm.exam".
    QString module() const;
    const QString& id() const { return id_; }
    // The node's number in its shown list changed (the search renumbers the categories).
    void setIndex(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> fetch();
    void readCache();
    void rebuild();
    void drawRow();
    void fillChildren(int depth);

    Level level_;
    bool isMaster_;
    QString id_;
    QString title_;
    int index_;
    ApiService api_;
    bool expanded_ = false;
    bool loading_ = false;
    int childCount_ = -1;  // -1: not loaded
    QList<BookMarkSubCategoryModel> subs_;
    QList<BookMarkTopicModel> topics_;
    QList<BookMarkByExamListModel> exams_;
    QVBoxLayout* column_ = nullptr;
    QVBoxLayout* children_ = nullptr;
    QWidget* childArea_ = nullptr;
    FoldBox* fold_ = nullptr;
    QWidget* row_ = nullptr;
    QWidget* divider_ = nullptr;  // the thin line above a row below the categories
};

// An exam at the end of the tree: a tap loads its bookmarked questions and opens the review.
class BookmarkTreeLeaf : public QWidget {
    Q_OBJECT
public:
    BookmarkTreeLeaf(BookMarkByExamListModel exam, bool isMaster, int depth, int index, QWidget* parent = nullptr);
    bool opening() const { return opening_; }
    void open();

private:
    QCoro::Task<void> run();
    void rebuild();

    BookMarkByExamListModel exam_;
    bool isMaster_;
    int depth_;
    int index_;
    ApiService api_;
    bool opening_ = false;
    QVBoxLayout* column_ = nullptr;
    QWidget* row_ = nullptr;
    QWidget* divider_ = nullptr;
};
