/*
 * Drives CustomTestCategoryStore through its four actions with canned service calls and checks
 * what the store holds afterwards. Each test keeps the online flag, the fail flag and a creation
 * counter as locals, and the calls read them through pointers, so flipping a flag between two
 * awaits changes the next answer of the same store. Tasks are awaited to their end before the
 * state is compared, except in the loading test, which holds one call open while another runs. The
 * locals are declared before the store because the calls keep pointing at them.
 */
#include <QCoroTimer>
#include <QTest>
#include <memory>

#include "app/api_service/api_errors.h"
#include "app/modules/custom_tests/store/custom_test_category_store.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

namespace {

// Calls answered at once: a failure when `fail` is set, else one row per id.
CustomTestCategoryStore::Calls customStoreCalls(bool* online, bool* fail, int* creates) {
    // The lambdas hold raw pointers, not copies: the values are read when a call runs, so the
    // caller's variables have to outlive the returned calls.
    CustomTestCategoryStore::Calls c;
    c.online = [online]() -> QCoro::Task<bool> { co_return *online; };
    c.chapters = [fail](QString ids) -> QCoro::Task<QList<CustomTestSubByCategoryModel>> {
        if (*fail) throw ApiFailure(QStringLiteral("Failed to fetch users"));
        QList<CustomTestSubByCategoryModel> out;
        // One row per comma-separated id lets the list size tell which request filled the store:
        // "s1,s2" gives 2 rows and "s3" gives 1.
        for (const QString& id : ids.split(QLatin1Char(','))) {
            CustomTestSubByCategoryModel m;
            m.sId = id;
            out << m;
        }
        co_return out;
    };
    c.create = [fail, creates](ApiService::CustomTestRequest r) -> QCoro::Task<CustomTestModel> {
        // Counted before the failure check, so a refused creation counts as sent too.
        ++*creates;
        if (*fail) throw ApiFailure(QStringLiteral("Pick at least one chapter with questions"));
        CustomTestModel m;
        m.testName = r.testName;
        co_return m;
    };
    c.list = [fail]() -> QCoro::Task<my_custom_test_list_model::MyCustomTestListModel> {
        if (*fail) throw ApiFailure(QStringLiteral("Failed to fetch users"));
        my_custom_test_list_model::MyCustomTestListModel m;
        m.data = QList<my_custom_test_list_model::Data>{my_custom_test_list_model::Data{}};
        co_return m;
    };
    return c;
}

}  // namespace

class CustomTestCategoryStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Catalogue loads: replaced, emptied by a failure, untouched offline; the flag falls after.
    void catalogue() {
        bool online = true, fail = false;
        int creates = 0;
        CustomTestCategoryStore store({}, customStoreCalls(&online, &fail, &creates));
        awaitTask(store.onCustomSubCategoryApiCall(QStringLiteral("s1,s2")));
        QCOMPARE(store.customTestSubByCateList().size(), 2);
        // A size of 1 after the earlier 2 shows that the second answer replaces the first;
        // appending would give 3.
        awaitTask(store.onCustomSubCategoryApiCall(QStringLiteral("s3")));
        QCOMPARE(store.customTestSubByCateList().size(), 1);
        online = false;
        // Three ids are asked for on purpose: had the request gone out, the size would be 3 and
        // not the 1 kept from "s3".
        awaitTask(store.onCustomSubCategoryApiCall(QStringLiteral("s4,s5,s6")));
        QCOMPARE(store.customTestSubByCateList().size(), 1);
        // Back online first, otherwise the offline check would end the action before the failing
        // call is reached.
        online = true;
        fail = true;
        awaitTask(store.onCustomSubCategoryApiCall(QStringLiteral("s7")));
        QVERIFY(store.customTestSubByCateList().isEmpty());
        QVERIFY(!store.isLoading());
    }

    // A refused creation reaches the caller and leaves the last created test; a good one replaces it.
    void creation() {
        bool online = false, fail = false;
        int creates = 0;
        CustomTestCategoryStore store({}, customStoreCalls(&online, &fail, &creates));
        ApiService::CustomTestRequest r;
        r.testName = QStringLiteral("Cardio");
        awaitTask(store.onCreateCustomTestApiCall(r));  // offline: still sent
        QCOMPARE(creates, 1);
        QCOMPARE(store.createCustomTests()->testName.value_or(QString()), QStringLiteral("Cardio"));
        fail = true;
        bool raised = false;
        try {
            awaitTask(store.onCreateCustomTestApiCall(r));
        } catch (const std::exception& e) {
            // The service's own message has to survive in what(), since the caller catches a plain
            // std::exception.
            raised = QString::fromUtf8(e.what()).contains(QStringLiteral("Pick at least one chapter"));
        }
        QVERIFY(raised);
        QVERIFY(store.createCustomTests().has_value());
        QVERIFY(!store.isLoading());
    }

    // The list: offline opens the downloads page; a failure keeps the last list.
    void list() {
        bool online = false, fail = false;
        int creates = 0;
        QList<QObject*> opened;
        CustomTestCategoryStore store({[&opened](QObject* c) { opened << c; }}, customStoreCalls(&online, &fail, &creates));
        QObject page;
        awaitTask(store.onCustomTestListApiCall(&page));
        QCOMPARE(opened.size(), 1);
        // The offline path must also give back its loading state, although no list was fetched.
        QVERIFY(!store.customtestlist() && !store.isLoading());
        online = true;
        awaitTask(store.onCustomTestListApiCall(&page));
        QVERIFY(store.customtestlist() && store.customtestlist()->data->size() == 1);
        fail = true;
        awaitTask(store.onCustomTestListApiCall(&page));
        QVERIFY(store.customtestlist().has_value());
    }

    // One action ending never clears another one's loading state.
    void loadingCount() {
        bool online = true, fail = false;
        int creates = 0;
        auto calls = customStoreCalls(&online, &fail, &creates);
        // Stays empty until the list call below has started, which makes it the sign that the call
        // is in flight.
        std::function<void()> release;
        calls.list = [&release]() -> QCoro::Task<my_custom_test_list_model::MyCustomTestListModel> {
            // Held until the test lets it go. (Not by awaiting a timer's timeout: that signal's
            // private argument reaches an awaiter as a reference to nothing.)
            auto released = std::make_shared<bool>(false);
            // The flag is shared by the waiting coroutine and this function, so it stays valid
            // whichever of them goes first.
            release = [released] { *released = true; };
            while (!*released) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            co_return my_custom_test_list_model::MyCustomTestListModel{};
        };
        CustomTestCategoryStore store({}, calls);
        auto slow = store.onCustomTestListApiCall(nullptr);
        // Runs the event loop until the held call has set the release function; calling an empty
        // std::function would throw.
        QTRY_VERIFY(bool(release));
        awaitTask(store.onCustomSubCategoryApiCall(QStringLiteral("s1")));
        // The chapters action has begun and ended by now, while the list is still held. A plain
        // on/off flag would already read false here.
        QVERIFY(store.isLoading());
        release();
        // Finishes the held task before the locals its coroutine refers to go out of scope.
        awaitTask(std::move(slow));
        QVERIFY(!store.isLoading());
    }
};

REGISTER_TEST(CustomTestCategoryStoreTest);
#include "custom_test_category_store_test.moc"
