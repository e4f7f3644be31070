#pragma once
#include <QCoroTask>
#include <QList>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/core/network/internet_store.h"
#include "app/models/book_mark_by_exam_list_model.h"
#include "app/models/book_mark_category_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/models/book_mark_topic_model.h"
#include "app/models/bookmark_test_model.h"
#include "app/models/mcq_exam_data.h"
#include "app/models/test_data.h"

// How a write of the builder ended: taken by the server, held in the offline queue for a later
// replay (not done yet), refused with the server's reason, or not sent (offline, failure).
struct BookmarkWriteOutcome {
    enum class State { done, queued, refused, offline, failed };
    State state = State::failed;
    QString message;
    bool pending() const { return state == State::queued; }
};

// The bookmark test builder's app-wide store: the wizard's selection (one list per level of the
// bookmark tree), the student's bookmark tests of one kind, the attempts and practice report of
// the test whose analysis was loaded last, and the calls that fetch a test's questions and create
// its user exams. Every request first checks the connection (offline: nothing is sent).
//
// Loading: `isLoading` stays true while any request still runs (a count, so one request ending
// never hides another). The analysis belongs to one test: a reply for a test other than the one
// asked for last is dropped, so a screen never shows another test's attempts.
class BookmarkNewStore : public InternetStore {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    enum class Level { category, subcategory, topic, test };
    Q_ENUM(Level)

    explicit BookmarkNewStore(QObject* parent = nullptr);

    // True while a request runs.
    bool isLoading() const { return loading_ > 0; }
    // The selections, in the order they were chosen; each item at most once (by its record id).
    const QList<BookMarkCategoryModel>& selectedBookmarkCategory() const { return categories_; }
    const QList<BookMarkSubCategoryModel>& selectedBookmarkSubCategory() const { return subcategories_; }
    const QList<BookMarkTopicModel>& selectedBookmarkTopic() const { return topics_; }
    const QList<BookMarkByExamListModel>& selectedBookmarkTest() const { return tests_; }
    // The student's bookmark tests of the kind loaded last; none before the first load.
    const std::optional<bookmark_test_model::BookmarkTestModel>& bookmarkTestModel() const { return testModel_; }
    // The attempts and practice report of `examsDataKey()`'s test; none before its first load.
    const std::optional<McqExamData>& examsData() const { return examsData_; }
    // "<kind>|<test id>|<all flag>" of the analysis `examsData` holds (empty when none).
    const QString& examsDataKey() const { return examsDataKey_; }
    static QString analysisKey(const QString& kind, const QString& testId, bool all);

    // The student's bookmark tests of `kind`; on success the four selections are emptied.
    QCoro::Task<void> ongetAllMyCustomTestApiCall(QString kind);
    // Deletes one bookmark test on the server (or queues it).
    QCoro::Task<BookmarkWriteOutcome> ongetCustomADeleteApiCall(QString kind, QString testId);
    // The attempts and practice report of one test into `examsData` (a 5xx or a failure keeps it).
    QCoro::Task<void> ongetCustomAnalysisApiCall(QString kind, QString testId, bool all);
    // The questions of a test or pool: the custom list with `custom`, else the bookmark list of
    // MCQ or mock questions; empty offline or on a failure.
    QCoro::Task<QList<test_data::TestData>> ongetBookmarkMacqQuestionsListApiCall(QString filter, QString testId, bool all,
                                                                                  bool mock, bool custom);
    QCoro::Task<QList<test_data::TestData>> ongetReBookmarkMacqQuestionsListApiCall(QString pool, QString kind, QString testId,
                                                                                    bool all, bool custom);
    // Creates one user exam; the reply (its "_id" names the exam), an empty map offline, none on
    // a failure.
    QCoro::Task<std::optional<Json>> onCreateCustomeExamApiCall(QString kind, Json body);
    // Creates a bookmark test from the configuration's body.
    QCoro::Task<BookmarkWriteOutcome> createModule(Json body, QString kind);

    // Selection intents of the steps (after a connection check; offline nothing changes).
    QCoro::Task<void> selectBookmarkCategory(BookMarkCategoryModel item);
    QCoro::Task<void> removeBookmarkCategory(BookMarkCategoryModel item);
    QCoro::Task<void> selectAllBookmarkCategories(QList<BookMarkCategoryModel> items);
    QCoro::Task<void> deselectAllBookmarkCategories();
    QCoro::Task<void> selectBookmarkSubCategory(BookMarkSubCategoryModel item);
    QCoro::Task<void> removeBookmarkSubCategory(BookMarkSubCategoryModel item);
    QCoro::Task<void> selectAllBookmarkSubCategories(QList<BookMarkSubCategoryModel> items);
    QCoro::Task<void> deselectAllBookmarkSubCategories();
    QCoro::Task<void> selectBookmarkTopic(BookMarkTopicModel item);
    QCoro::Task<void> removeBookmarkTopic(BookMarkTopicModel item);
    QCoro::Task<void> selectAllBookmarkTopics(QList<BookMarkTopicModel> items);
    QCoro::Task<void> deselectAllBookmarkTopics();
    QCoro::Task<void> selectBookmarkTest(BookMarkByExamListModel item);
    QCoro::Task<void> removeBookmarkTest(BookMarkByExamListModel item);
    QCoro::Task<void> selectAllBookmarkTests(QList<BookMarkByExamListModel> items);
    QCoro::Task<void> deselectAllBookmarkTests();

    // Whether the item is selected (same record id).
    bool isSelected(const BookMarkCategoryModel& item) const;
    bool isSelected(const BookMarkSubCategoryModel& item) const;
    bool isSelected(const BookMarkTopicModel& item) const;
    bool isSelected(const BookMarkByExamListModel& item) const;

    // Cascade removals of the preview, without a connection check: the node and what hangs
    // below it in the selection (tests by "topic_id", topics by "subcategory_id", subcategories
    // by "category_id"). `mockTests` also drops the tests filed directly under the category.
    void deleteCategoryAndLinkedData(const QString& categoryId, bool mockTests = false);
    void deleteSubcategoryAndLinkedData(const QString& subcategoryId);
    void deleteTopicAndLinkedData(const QString& topicId);
    // Takes one test out of the selection (the preview's close button on a test).
    void dropSelectedTest(const BookMarkByExamListModel& item);

    // Tests: the API client to send through.
    ApiService& api() { return api_; }

signals:
    void isLoadingChanged(bool isLoading);
    // A selection changed (after any action that changed it).
    void selectionChanged(BookmarkNewStore::Level level);
    void bookmarkTestModelChanged();
    void examsDataChanged();

private:
    QCoro::Task<bool> online();
    void begin();
    void end();
    template <typename T>
    QCoro::Task<void> select(QList<T>& list, T item, Level level);
    template <typename T>
    QCoro::Task<void> remove(QList<T>& list, T item, Level level);
    template <typename T>
    QCoro::Task<void> replaceAll(QList<T>& list, QList<T> items, Level level);
    void clearSelections();

    ApiService api_;
    int loading_ = 0;
    QList<BookMarkCategoryModel> categories_;
    QList<BookMarkSubCategoryModel> subcategories_;
    QList<BookMarkTopicModel> topics_;
    QList<BookMarkByExamListModel> tests_;
    std::optional<bookmark_test_model::BookmarkTestModel> testModel_;
    std::optional<McqExamData> examsData_;
    QString examsDataKey_;
    QString wantedAnalysis_;  // the analysis asked for last
    quint64 listGeneration_ = 0;
};
