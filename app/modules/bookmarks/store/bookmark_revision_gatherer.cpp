/*
 * Walks from categories to exams to questions for one bookmark kind and returns the rows in the
 * order found. Only the categories come from the store; the other replies are awaited directly
 * from an ApiService that lives in gather()'s coroutine frame and is lent to the helper by
 * reference, which holds because gather() awaits the helper to its end.
 */
#include "app/modules/bookmarks/store/bookmark_revision_gatherer.h"

#include "app/api_service/api_service.h"
#include "app/models/book_mark_by_exam_list_model.h"
#include "app/modules/bookmarks/store/book_mark_store.h"


namespace {

QCoro::Task<QStringList> bookmarkRevisionExamIds(QPointer<BookMarkStore> store_, ApiService& api_, bookmark_rules::BookmarkKind kind) {
    const bool master = kind == bookmark_rules::BookmarkKind::master;
    if (!store_) co_return QStringList();
    if ((master ? store_->masterBookmarkCategory() : store_->bookmarkCategory()).isEmpty()) {
        auto load = master ? store_->onMasterBookMarkCategoryApiCall() : store_->onBookMarkCategoryApiCall();
        co_await std::move(load);
        if (!store_) co_return QStringList();
    }
    // Ids are copied out before the next await, so the loop below neither needs the store nor
    // walks a list that another load could replace.
    QStringList categories;
    for (const auto& c : master ? store_->masterBookmarkCategory() : store_->bookmarkCategory())
        if (!c.categoryId.value_or(QString()).isEmpty()) categories << *c.categoryId;
    QStringList exams;
    for (const QString& id : categories) {
        QList<BookMarkByExamListModel> rows;
        try {
            auto call = master ? api_.masterBookMarkExamByList(id) : api_.bookMarkExamByCategoryList(id, QStringLiteral("category"));
            rows = co_await std::move(call);
        } catch (const std::exception&) {
            continue;  // this category adds nothing
        }
        for (const auto& e : rows) {
            const QString exam = e.examId.value_or(QString());
            // An exam listed under two categories is kept once, so its questions are requested
            // once.
            if (!exam.isEmpty() && !exams.contains(exam)) exams << exam;
        }
    }
    co_return exams;
}

}  // namespace

QCoro::Task<QList<bookmark_rules::Row>> bookmark_revision::gather(QPointer<BookMarkStore> store, bookmark_rules::BookmarkKind kind) {
    using Row = bookmark_rules::Row;
    ApiService api_;
    auto listExams = bookmarkRevisionExamIds(store, api_, kind);
    const QStringList exams = co_await std::move(listExams);
    QList<Row> out;
    QStringList seen;
    for (const QString& exam : exams) {
        try {
            auto call = kind == bookmark_rules::BookmarkKind::master ? api_.masterBookMarkExamQuestionList(exam) : api_.bookMarkExamQuestionList(exam);
            const QList<Row> rows = co_await std::move(call);
            // seen carries over from exam to exam: one with Q1, Q2 followed by one with Q2, Q3
            // gives Q1, Q2, Q3.
            bookmark_rules::addUnseen(out, seen, rows);
        } catch (const std::exception&) {
            // this exam adds nothing
        }
    }
    co_return out;
}
