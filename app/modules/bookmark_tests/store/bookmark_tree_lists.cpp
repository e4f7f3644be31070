/*
 * Fills the builder's pick lists through one shared routine. Each loader passes a slot number, the
 * list member to fill and a lambda that makes the API call; load() checks the connection, runs the
 * call and swaps the reply in. Slots 0 to 3 match the Level values, and slot 4 holds the mock
 * categories, which are reported as Level::category too.
 */
#include "app/modules/bookmark_tests/store/bookmark_tree_lists.h"

#include <QLoggingCategory>
#include <QPointer>

#include "app/core/network/internet_store.h"

template <typename T>
QCoro::Task<void> BookmarkTreeLists::load(int slot, QList<T>& list, std::function<QCoro::Task<QList<T>>()> call) {
    // The object may be deleted during either wait, so `self` is tested before the members, or
    // `list`, which refers to one of them, are touched again.
    QPointer<BookmarkTreeLists> self(this);
    InternetStore connection;
    try {
        auto check = connection.checkConnectionStatus();
        co_await std::move(check);
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    if (connected_ != connection.isConnected()) {
        connected_ = connection.isConnected();
        emit listChanged(slot == 4 ? Level::category : Level(slot));
    }
    if (!connected_) co_return;  // offline: the lists stay as they were
    // Two topic loads take generations 1 and 2; if the reply to 1 comes late, 1 no longer equals 2
    // and it is dropped.
    const quint64 generation = ++generation_[slot];
    if (loading_++ == 0) emit isLoadingChanged(true);
    QList<T> fetched;
    try {
        auto task = call();
        fetched = co_await std::move(task);
    } catch (const std::exception& e) {
        qDebug().noquote() << "bookmark tree list failed:" << e.what();
    }
    if (!self) co_return;
    if (generation == generation_[slot]) {
        list = std::move(fetched);
        emit listChanged(slot == 4 ? Level::category : Level(slot));
    }
    if (--loading_ == 0) emit isLoadingChanged(false);
}

QCoro::Task<void> BookmarkTreeLists::loadCategories(QString kind) {
    const bool mcq = kind == QLatin1String("McqBookmark");
    // Separate slots let an MCQ load and a mock load overlap without either dropping the other's
    // reply.
    return load<BookMarkCategoryModel>(mcq ? 0 : 4, mcq ? categories_ : mockCategories_, [this, mcq] {
        return mcq ? api_.bookMarkCategoryList() : api_.masterBookMarkCategoryList();
    });
}

QCoro::Task<void> BookmarkTreeLists::loadSubcategories(QStringList categoryIds, QString kind) {
    return load<BookMarkSubCategoryModel>(1, subcategories_, [this, categoryIds, kind] {
        return api_.bookMarkSubCategoryListv2(categoryIds, kind);
    });
}

QCoro::Task<void> BookmarkTreeLists::loadTopics(QStringList subcategoryIds, QString kind) {
    return load<BookMarkTopicModel>(2, topics_, [this, subcategoryIds, kind] {
        return api_.bookMarkTopicListv2(subcategoryIds, kind);
    });
}

QCoro::Task<void> BookmarkTreeLists::loadTests(QStringList parentIds, QString kind) {
    return load<BookMarkByExamListModel>(3, tests_, [this, parentIds, kind] {
        return api_.masterBookMarkExamByListv2(parentIds, kind);
    });
}
