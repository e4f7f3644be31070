#pragma once
#include <QPointer>
#include <QWidget>

#include "app/modules/mcq_bank/view/older_catalogue_content.h"
#include "app/modules/test_store/test_store.h"

class QVBoxLayout;
class StatusToggleWidget;

// The frame of the older catalogue pages: an app bar (back, title, bookmarks), the status chips
// and the list area, which shows the store's list of the page's level (a grid of tiles), a
// spinner while the store loads, the empty message, or the offline page. The page keeps no data
// of its own: it starts its load when first shown and redraws from the store.
class OlderCataloguePage : public QWidget {
    Q_OBJECT
public:
    // `title`: the app bar's title; `id`/`level`: whose children are listed (level only for the
    // test list: "topic", "subcategory" or "category").
    OlderCataloguePage(older_catalogue::Page page, QString title, QString id, QString level, TestCategoryStore* store,
                       QWidget* parent = nullptr);

    // The store of the page's scope (tests may pass their own).
    TestCategoryStore* store() const { return store_; }
    // What the list area shows now.
    older_catalogue::Content content() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildAppBar();
    void startLoad();
    void filter(const QString& status);
    void refresh();
    QWidget* buildBody(const older_catalogue::Content& content);
    void open(int index);

    older_catalogue::Page page_;
    QString title_;
    QString id_;
    QString level_;
    QPointer<TestCategoryStore> store_;
    QVBoxLayout* root_ = nullptr;
    StatusToggleWidget* toggle_ = nullptr;
    QWidget* body_ = nullptr;
    QString shownKey_;
    bool started_ = false;
};

// The subject page: the chapters of a subject ("testsubjectdetail").
class TestsSubjectDetail : public OlderCataloguePage {
    Q_OBJECT
public:
    TestsSubjectDetail(QString subject, QString categoryId, TestCategoryStore* store = nullptr, QWidget* parent = nullptr);
};

// The chapter page: the topics of a chapter ("testchapterdetail").
class TestChapterDetail : public OlderCataloguePage {
    Q_OBJECT
public:
    TestChapterDetail(QString chapter, QString subcategoryId, TestCategoryStore* store = nullptr, QWidget* parent = nullptr);
};

// The test list: the tests of a topic, chapter or subject ("selecttestlist").
class SelectTestList : public OlderCataloguePage {
    Q_OBJECT
public:
    SelectTestList(QString id, QString type, TestCategoryStore* store = nullptr, QWidget* parent = nullptr);
};
