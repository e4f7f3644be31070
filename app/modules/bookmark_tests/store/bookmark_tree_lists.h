#pragma once
#include <QCoroTask>
#include <QObject>
#include <QStringList>

#include "app/api_service/api_service.h"
#include "app/models/book_mark_by_exam_list_model.h"
#include "app/models/book_mark_category_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/models/book_mark_topic_model.h"

// The lists the builder's steps pick from: the bookmark categories of a kind, then the
// subcategories, topics and tests under the picked parents. One load per level at a time: a
// newer load of a level wins over an older reply; a failure empties that list.
class BookmarkTreeLists : public QObject {
    Q_OBJECT
public:
    enum class Level { category, subcategory, topic, test };
    explicit BookmarkTreeLists(QObject* parent = nullptr) : QObject(parent) {}

    bool isLoading() const { return loading_ > 0; }
    // The result of the last connection check (true before the first).
    bool isConnected() const { return connected_; }
    // The categories of a kind: the MCQ bank's for "McqBookmark", the mocks' for any other.
    const QList<BookMarkCategoryModel>& categories(const QString& kind) const {
        return kind == QLatin1String("McqBookmark") ? categories_ : mockCategories_;
    }
    const QList<BookMarkSubCategoryModel>& subcategories() const { return subcategories_; }
    const QList<BookMarkTopicModel>& topics() const { return topics_; }
    const QList<BookMarkByExamListModel>& tests() const { return tests_; }

    // "McqBookmark": the MCQ bank's categories; any other kind the mock categories.
    QCoro::Task<void> loadCategories(QString kind);
    QCoro::Task<void> loadSubcategories(QStringList categoryIds, QString kind);
    QCoro::Task<void> loadTopics(QStringList subcategoryIds, QString kind);
    // Tests under topics ("McqBookmark") or directly under categories (mock kinds).
    QCoro::Task<void> loadTests(QStringList parentIds, QString kind);

signals:
    void isLoadingChanged(bool loading);
    void listChanged(BookmarkTreeLists::Level level);

private:
    template <typename T>
    QCoro::Task<void> load(int slot, QList<T>& list, std::function<QCoro::Task<QList<T>>()> call);

    ApiService api_;
    int loading_ = 0;
    bool connected_ = true;
    quint64 generation_[5] = {0, 0, 0, 0, 0};  // one per level, the mock categories last
    QList<BookMarkCategoryModel> categories_;
    QList<BookMarkCategoryModel> mockCategories_;
    QList<BookMarkSubCategoryModel> subcategories_;
    QList<BookMarkTopicModel> topics_;
    QList<BookMarkByExamListModel> tests_;
};
