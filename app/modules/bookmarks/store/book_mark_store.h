#pragma once
#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "app/api_service/api_service.h"
#include "app/core/network/internet_store.h"
#include "app/models/book_mark_by_exam_list_model.h"
#include "app/models/book_mark_category_model.h"
#include "app/models/book_mark_exam_list_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/models/book_mark_topic_model.h"
#include "app/modules/bookmarks/store/bookmark_question_rows.h"

// The first-generation bookmark tree of the signed-in student, one level per action, for MCQ
// bank bookmarks ("regular") and mock exam bookmarks ("master"). Each action loads one level and
// replaces one list; the lists live as long as the store, so a screen opened again shows the last
// load at once while its own load runs. The server decides what is bookmarked and how it is
// grouped. Screens redraw on `changed(field)` and `isLoadingChanged`.
class BookMarkStore : public InternetStore {
    Q_OBJECT
public:
    enum class Field {
        bookmarkCategory,
        masterBookmarkCategory,
        bookmarkSubCategory,
        bookmarkTopic,
        bookMarkByExam,
        masterbookMarkByExam,
        bookMarkByExamType,
        bookMarkQuestionsList,
        masterBookMarkQuestionsList,
    };
    Q_ENUM(Field)
    static constexpr int kFieldCount = 9;

    explicit BookMarkStore(QObject* parent = nullptr);

    // True while any action is waiting for its reply; one action's end never clears the flag
    // while another still runs.
    bool isLoading() const { return running_ > 0; }
    const QList<BookMarkCategoryModel>& bookmarkCategory() const { return bookmarkCategory_; }
    const QList<BookMarkCategoryModel>& masterBookmarkCategory() const { return masterBookmarkCategory_; }
    const QList<BookMarkSubCategoryModel>& bookmarkSubCategory() const { return bookmarkSubCategory_; }
    const QList<BookMarkTopicModel>& bookmarkTopic() const { return bookmarkTopic_; }
    const QList<BookMarkByExamListModel>& bookMarkByExam() const { return bookMarkByExam_; }
    const QList<BookMarkByExamListModel>& masterbookMarkByExam() const { return masterbookMarkByExam_; }
    // The attempts of one exam, most attempts first.
    const QList<BookMarkExamListModel>& bookMarkByExamType() const { return bookMarkByExamType_; }
    // The bookmarked questions of the last exam or attempt loaded; the question screens share it.
    const std::shared_ptr<BookmarkQuestionRows>& bookMarkQuestionsList() const { return bookMarkQuestionsList_; }
    const std::shared_ptr<BookmarkQuestionRows>& masterBookMarkQuestionsList() const { return masterBookMarkQuestionsList_; }

    // MCQ bank categories (through the one-hour response cache).
    QCoro::Task<void> onBookMarkCategoryApiCall();
    // Mock exam categories (always asked).
    QCoro::Task<void> onMasterBookMarkCategoryApiCall();
    QCoro::Task<void> onBookMarkSubCategoryApiCall(QString categoryId);
    // The bookmark test builder's form: several parents and its bookmark kind ("McqBookmark").
    QCoro::Task<void> onBookMarkSubCategoryApiCallv2(QStringList categoryIds, QString kind);
    QCoro::Task<void> onBookMarkTopicApiCall(QString subCategoryId);
    QCoro::Task<void> onBookMarkTopicApiCallv2(QStringList subCategoryIds, QString kind);
    // The exams under a node of level "category", "subcategory" or "topic" (anything else: category).
    QCoro::Task<void> onBookMarkExamByCategoryApiCall(QString id, QString level);
    QCoro::Task<void> onMasterBookMarkExamListApiCall(QString categoryId);
    QCoro::Task<void> onMasterBookMarkExamListApiCallv2(QStringList categoryIds, QString kind);
    QCoro::Task<void> onBookMarkExamTypeApiCall(QString examId);
    // An exam id or an attempt (user exam) id.
    QCoro::Task<void> onBookMarkQuestionListApiCall(QString id);
    QCoro::Task<void> onMasterBookMarkQuestionListApiCall(QString examId);

    // Empties every list (sign-out); loads under way are dropped.
    void clearAll();

    // Descending attempt count; a missing count counts as 0 (stable for equal counts).
    static void sortByAttempts(QList<BookMarkExamListModel>& attempts);

signals:
    void isLoadingChanged(bool isLoading);
    // One list was replaced.
    void changed(BookMarkStore::Field field);

private:
    template <typename T>
    QCoro::Task<void> load(Field field, bool loadingFirst, std::function<QCoro::Task<QList<T>>()> call,
                           std::function<void(QList<T>)> publish);
    QCoro::Task<void> loadQuestions(Field field, std::function<QCoro::Task<QList<BookmarkQuestionRows::Row>>()> call,
                                    std::shared_ptr<BookmarkQuestionRows> target);
    QCoro::Task<bool> online();
    void begin();
    void end();

    ApiService api_;
    int running_ = 0;
    std::array<quint64, kFieldCount> generation_{};
    QList<BookMarkCategoryModel> bookmarkCategory_;
    QList<BookMarkCategoryModel> masterBookmarkCategory_;
    QList<BookMarkSubCategoryModel> bookmarkSubCategory_;
    QList<BookMarkTopicModel> bookmarkTopic_;
    QList<BookMarkByExamListModel> bookMarkByExam_;
    QList<BookMarkByExamListModel> masterbookMarkByExam_;
    QList<BookMarkExamListModel> bookMarkByExamType_;
    std::shared_ptr<BookmarkQuestionRows> bookMarkQuestionsList_;
    std::shared_ptr<BookmarkQuestionRows> masterBookMarkQuestionsList_;
};
