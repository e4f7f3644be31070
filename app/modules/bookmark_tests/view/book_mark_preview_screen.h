#pragma once
#include <QPointer>
#include <QSet>

#include "app/models/book_mark_by_exam_list_model.h"
#include "app/modules/bookmark_tests/view/bookmark_test_parts.h"

class BookmarkNewStore;
class CustomButton;
class QVBoxLayout;

// The builder's review step: the selection as a tree (categories, subcategories, topics, tests;
// categories and tests for the mock kinds) with its totals, where any node can be dropped before
// "Next" opens the configuration.
class BookMarkPreviewScreen : public bookmark_test_parts::BookmarkPage {
    Q_OBJECT
public:
    explicit BookMarkPreviewScreen(QString type, QWidget* parent = nullptr);
    // The sum of the tests' bookmark counts (a missing count adds 0).
    static qint64 sumQuestionCountsByMode(const QList<BookMarkByExamListModel>& tests);
    // "MCQ BOOKMARKS", "MOCK BOOKMARKS" or the kind in capitals.
    static QString typeLabel(const QString& type);
    bool expanded(int position) const { return expanded_.contains(position); }
    // The category card's header: opens a closed card, drops an open one with what hangs below.
    void toggleOrRemoveCategory(const QString& categoryId, int position);
    void collapse(int position);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void addCategoryTree(QVBoxLayout* col, QWidget* card, const QString& categoryId);

    QString type_;
    QPointer<BookmarkNewStore> store_;
    QSet<int> expanded_;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    KitText* stats_[3] = {nullptr, nullptr, nullptr};
    CustomButton* next_ = nullptr;
    bool started_ = false;
};
