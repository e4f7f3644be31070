/*
 * Runs the custom-test requests as coroutines and keeps their results for the readers. An intent
 * checks connectivity, counts itself in loading_, awaits its call, then stores the result or logs
 * the failure. The store can be destroyed while a coroutine waits, so a QPointer to it is tested
 * after an await before members are touched again. runs_ numbers the loads per slot, which is how
 * an overtaken reply is recognised.
 */
#include "app/modules/custom_tests/store/custom_test_category_store.h"

#include <exception>

#include "app/modules/custom_tests/store/custom_tests_log.h"

namespace {

// Rethrows the stored exception to reach its message. A null pointer, or an exception not derived
// from std::exception, gives "unknown error".
QString customStoreErrorText(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}

// The values index runs_, so a new slot also needs a larger array there.
enum CustomStoreSlot { kChapterSlot = 0, kTopicSlot = 1, kTestSlot = 2, kListSlot = 3 };

}  // namespace

// Each call keeps its client alive in its own frame until the reply is read.
CustomTestCategoryStore::Calls CustomTestCategoryStore::apiCalls() {
    Calls c;
    c.chapters = [](QString ids) -> QCoro::Task<QList<CustomTestSubByCategoryModel>> {
        ApiService api;
        auto t = api.customTestSubByCategoryList(ids);
        co_return co_await std::move(t);
    };
    c.topics = [](QString ids) -> QCoro::Task<QList<CustomTestTopicBySubCategoryModel>> {
        ApiService api;
        auto t = api.customTestTopicBySubCategoryList(ids);
        co_return co_await std::move(t);
    };
    c.tests = [](QString ids) -> QCoro::Task<QList<CustomTestExamByTopicModel>> {
        ApiService api;
        auto t = api.customTestExamByTopicList(ids);
        co_return co_await std::move(t);
    };
    c.create = [](ApiService::CustomTestRequest r) -> QCoro::Task<CustomTestModel> {
        ApiService api;
        auto t = api.createCustomTest(std::move(r));
        co_return co_await std::move(t);
    };
    c.list = []() -> QCoro::Task<my_custom_test_list_model::MyCustomTestListModel> {
        ApiService api;
        auto t = api.customTestList();
        co_return co_await std::move(t);
    };
    c.remove = [](QString id) -> QCoro::Task<void> {
        ApiService api;
        auto t = api.deleteCustomTest(id);
        co_await std::move(t);
    };
    // online is left empty, which makes customStoreOnline use the store's own check.
    return c;
}

CustomTestCategoryStore::CustomTestCategoryStore(Host host, Calls calls, QObject* parent)
    : InternetStore(parent), host_(std::move(host)), calls_(std::move(calls)) {}

// Signals only when the count leaves or reaches 0: two overlapping intents take it through 0, 1,
// 2, 1, 0 and isLoadingChanged is emitted twice. Each +1 must be paired with one -1 on every path
// where the store still exists, or the loading state sticks.
void CustomTestCategoryStore::changeLoading(int delta) {
    const bool before = isLoading();
    loading_ = std::max(0, loading_ + delta);
    if (before != isLoading()) emit isLoadingChanged(isLoading());
}

namespace {
// The connectivity answer: the test seam when given, else the store's own check.
QCoro::Task<bool> customStoreOnline(QPointer<CustomTestCategoryStore> store,
                                    std::function<QCoro::Task<bool>()> online) {
    if (online) {
        auto ask = online();
        const bool up = co_await std::move(ask);
        // The given answer is also passed to the store, so its connection status follows the seam.
        if (store) store->setConnectionStatus(up);
        co_return up;
    }
    try {
        auto check = store->checkConnectionStatus();
        co_await std::move(check);
    } catch (...) {
    }
    co_return store ? store->isConnected() : false;
}
}  // namespace

// The common path of the chapter, topic and test loads. list points to a member of this store, so
// it may be written only after self has been tested. A given list must keep using the same slot,
// since the slot's counter decides which reply is the newest.
template <typename T>
QCoro::Task<void> CustomTestCategoryStore::loadCatalogue(QString ids, std::function<QCoro::Task<QList<T>>(QString)> call,
                                                         QList<T>* list, Field field, int slot) {
    QPointer<CustomTestCategoryStore> self(this);
    auto check = customStoreOnline(self, calls_.online);
    const bool up = co_await std::move(check);
    // Offline ends here, before the load is numbered or counted, so the current list and a load
    // already running are unaffected.
    if (!self || !up) co_return;
    // Numbered after the connectivity wait, so the order is that of the requests. If load 1
    // replies after load 2 has started, runs_ holds 2 and reply 1 is dropped.
    const quint64 run = ++runs_[slot];
    changeLoading(+1);
    // Stays empty when the call throws; the newest load then stores an empty list and still emits
    // changed.
    std::optional<QList<T>> reply;
    try {
        auto request = call(ids);
        reply = co_await std::move(request);
    } catch (...) {
        qCDebug(lcCustomTests).noquote() << "Error fetching subscription: " + customStoreErrorText(std::current_exception());
    }
    if (!self) co_return;
    // A reply overtaken by a newer load of the same list is dropped: the newest picks win.
    if (runs_[slot] == run) {
        *list = reply.value_or(QList<T>{});
        emit changed(field);
    }
    // Outside the run test, because an overtaken load was counted in as well and has to be counted
    // out.
    changeLoading(-1);
}

QCoro::Task<void> CustomTestCategoryStore::onCustomSubCategoryApiCall(QString ids) {
    // The member, its Field and its slot belong together: readers are told by the Field which list
    // to read again.
    auto task = loadCatalogue<CustomTestSubByCategoryModel>(ids, calls_.chapters, &chapters_, Field::customTestSubByCateList, kChapterSlot);
    co_await std::move(task);
}

QCoro::Task<void> CustomTestCategoryStore::onCustomTopicApiCall(QString ids) {
    auto task = loadCatalogue<CustomTestTopicBySubCategoryModel>(ids, calls_.topics, &topics_, Field::customTestTopicBySubCateList,
                                                                kTopicSlot);
    co_await std::move(task);
}

QCoro::Task<void> CustomTestCategoryStore::onCustomExamApiCall(QString ids) {
    auto task = loadCatalogue<CustomTestExamByTopicModel>(ids, calls_.tests, &tests_, Field::customTestExamByTopicsList, kTestSlot);
    co_await std::move(task);
}

QCoro::Task<void> CustomTestCategoryStore::onCreateCustomTestApiCall(ApiService::CustomTestRequest request) {
    QPointer<CustomTestCategoryStore> self(this);
    // Counted before the connectivity check, so the loading state covers that wait too.
    changeLoading(+1);
    // The answer is not consulted: offline the request fails in the client, and that failure is
    // what the caller is shown.
    auto check = customStoreOnline(self, calls_.online);
    co_await std::move(check);
    // If the store has gone during the check, the coroutine ends without sending the request and
    // without an exception.
    if (!self) co_return;
    // The failure is kept instead of leaving the catch block at once, so that it is logged and the
    // loading count goes down before the caller receives it.
    std::exception_ptr failure;
    std::optional<CustomTestModel> model;
    try {
        auto send = calls_.create(std::move(request));
        model = co_await std::move(send);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        if (failure) {
            qCDebug(lcCustomTests).noquote() << "Error fetching custom test: " + customStoreErrorText(failure);
        } else {
            created_ = std::move(model);
            emit changed(Field::createCustomTests);
        }
        changeLoading(-1);
    }
    // Outside the self test, so the caller learns of the failure even when the store was destroyed
    // during the request.
    if (failure) std::rethrow_exception(failure);
}

QCoro::Task<void> CustomTestCategoryStore::onCustomTestListApiCall(QObject* context) {
    QPointer<CustomTestCategoryStore> self(this);
    // The caller's widget may be destroyed during the wait; place then holds null, and openOffline
    // is called with that.
    QPointer<QObject> place(context);
    changeLoading(+1);
    auto check = customStoreOnline(self, calls_.online);
    const bool up = co_await std::move(check);
    if (!self) co_return;
    if (!up) {
        if (host_.openOffline) host_.openOffline(place.data());
        changeLoading(-1);
        co_return;
    }
    const quint64 run = ++runs_[kListSlot];
    try {
        auto load = calls_.list();
        auto value = co_await std::move(load);
        // Only the newest load may replace the list. On a failure neither list_ nor the signal is
        // touched, unlike the catalogue loads, which empty their list.
        if (self && runs_[kListSlot] == run) {
            list_ = std::move(value);
            emit changed(Field::customtestlist);
        }
    } catch (...) {
        qCDebug(lcCustomTests).noquote() << "Error fetching custom test: " + customStoreErrorText(std::current_exception());
    }
    if (self) changeLoading(-1);
}

// The connectivity answer is ignored, so the request is tried offline too. Nothing is removed from
// list_ and no changed is emitted; the deleted test stays in the list until it is reloaded.
QCoro::Task<void> CustomTestCategoryStore::onDeleteCustomTestCall(QString id) {
    QPointer<CustomTestCategoryStore> self(this);
    auto check = customStoreOnline(self, calls_.online);
    co_await std::move(check);
    if (!self) co_return;
    changeLoading(+1);
    try {
        auto send = calls_.remove(id);
        co_await std::move(send);
    } catch (...) {
        qCDebug(lcCustomTests).noquote() << "Error deleting custom test: " + customStoreErrorText(std::current_exception());
    }
    if (self) changeLoading(-1);
}

// An absent created test or list prints as null, while an empty catalogue prints as [].
QString CustomTestCategoryStore::toString() const {
    const auto dumpOf = [](const auto& value) { return QString::fromStdString(value.toJson().dump()); };
    const auto listOf = [&dumpOf](const auto& list) {
        QStringList parts;
        for (const auto& item : list) parts << dumpOf(item);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    };
    const QStringList lines{
        QStringLiteral("isLoading: ") + (isLoading() ? QStringLiteral("true") : QStringLiteral("false")),
        QStringLiteral("createCustomTests: ") + (created_ ? dumpOf(*created_) : QStringLiteral("null")),
        QStringLiteral("customtestlist: ") + (list_ ? dumpOf(*list_) : QStringLiteral("null")),
        QStringLiteral("customTestSubByCateList: ") + listOf(chapters_),
        QStringLiteral("customTestTopicBySubCateList: ") + listOf(topics_),
        QStringLiteral("customTestExamByTopicsList: ") + listOf(tests_),
    };
    return lines.join(QStringLiteral(",\n")) + QStringLiteral("\n    ");
}
