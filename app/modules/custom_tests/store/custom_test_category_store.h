#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/core/network/internet_store.h"
#include "app/models/custom_test_exam_by_topic_model.h"
#include "app/models/custom_test_model.h"
#include "app/models/custom_test_sub_by_category_model.h"
#include "app/models/custom_test_topic_by_sub_category_model.h"
#include "app/models/my_custom_test_list_model.h"

// The app-wide store of custom tests: the chapters, topics and tests a custom test is built from,
// the creation of one, the student's own list and the deletion of one. Screens call an intent and
// redraw from the readers; `changed(field)` names the value that changed.
//
// Loading: `isLoading` stays true while any intent still runs (a count, so the end of one intent
// never hides another one that is still waiting). When two loads of one value overlap, the one
// started last wins.
class CustomTestCategoryStore : public InternetStore {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    enum class Field { createCustomTests, customtestlist, customTestSubByCateList, customTestTopicBySubCateList, customTestExamByTopicsList };

    // What the store needs of the app: opening the offline downloads page over `context` (the
    // navigator's current page when the caller's widget has gone).
    struct Host {
        std::function<void(QObject* context)> openOffline;
    };
    // The calls the store makes; tests replace them.
    struct Calls {
        std::function<QCoro::Task<QList<CustomTestSubByCategoryModel>>(QString)> chapters;
        std::function<QCoro::Task<QList<CustomTestTopicBySubCategoryModel>>(QString)> topics;
        std::function<QCoro::Task<QList<CustomTestExamByTopicModel>>(QString)> tests;
        std::function<QCoro::Task<CustomTestModel>(ApiService::CustomTestRequest)> create;
        std::function<QCoro::Task<my_custom_test_list_model::MyCustomTestListModel>()> list;
        std::function<QCoro::Task<void>(QString)> remove;
        // Whether the device is online (the connectivity monitor by default).
        std::function<QCoro::Task<bool>()> online;
    };
    static Calls apiCalls();

    explicit CustomTestCategoryStore(Host host = {}, Calls calls = apiCalls(), QObject* parent = nullptr);

    // True while any intent runs.
    bool isLoading() const { return loading_ > 0; }
    // The test created last (none until a creation succeeded).
    const std::optional<CustomTestModel>& createCustomTests() const { return created_; }
    // The student's own custom tests (none until loaded; a failed load keeps the last list).
    const std::optional<my_custom_test_list_model::MyCustomTestListModel>& customtestlist() const { return list_; }
    const QList<CustomTestSubByCategoryModel>& customTestSubByCateList() const { return chapters_; }
    const QList<CustomTestTopicBySubCategoryModel>& customTestTopicBySubCateList() const { return topics_; }
    const QList<CustomTestExamByTopicModel>& customTestExamByTopicsList() const { return tests_; }

    // The chapters of the subjects `ids` ("," between ids); offline nothing changes; a failure
    // empties the list.
    QCoro::Task<void> onCustomSubCategoryApiCall(QString ids);
    QCoro::Task<void> onCustomTopicApiCall(QString ids);
    QCoro::Task<void> onCustomExamApiCall(QString ids);
    // Creates a custom test; a refusal or failure is logged and raised again to the caller, and
    // the last created test stays as it was.
    QCoro::Task<void> onCreateCustomTestApiCall(ApiService::CustomTestRequest request);
    // Reloads the list; offline it opens the downloads page over `context`.
    QCoro::Task<void> onCustomTestListApiCall(QObject* context);
    // Deletes one custom test; a failure is logged only (callers reload the list).
    QCoro::Task<void> onDeleteCustomTestCall(QString id);

    // The six values, one line each (the connectivity flag left out).
    QString toString() const;

signals:
    void isLoadingChanged(bool loading);
    void changed(CustomTestCategoryStore::Field field);

private:
    template <typename T>
    QCoro::Task<void> loadCatalogue(QString ids, std::function<QCoro::Task<QList<T>>(QString)> call, QList<T>* list,
                                    Field field, int slot);
    void changeLoading(int delta);

    Host host_;
    Calls calls_;
    int loading_ = 0;
    quint64 runs_[4] = {0, 0, 0, 0};
    std::optional<CustomTestModel> created_;
    std::optional<my_custom_test_list_model::MyCustomTestListModel> list_;
    QList<CustomTestSubByCategoryModel> chapters_;
    QList<CustomTestTopicBySubCategoryModel> topics_;
    QList<CustomTestExamByTopicModel> tests_;
};
