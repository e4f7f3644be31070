// Bookmark lists: the first-generation bookmark trees (one parent per call), the bookmark test
// builder's lists (several parents per call) and the whole bookmark list.
#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_query.h"
#include "app/api_service/api_service.h"
#include "app/api_service/reply_reading.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/log_redactor.h"
#include "app/models/book_mark_by_exam_list_model.h"
#include "app/models/book_mark_category_model.h"
#include "app/models/book_mark_exam_list_model.h"
#include "app/models/book_mark_main_list_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/models/book_mark_topic_model.h"
#include "app/models/bookmark_test_model.h"
#include "app/models/solution_reports_model.h"
#include "app/models/test_data.h"

using namespace reply_reading;
using solution_reports_model::SolutionReportsModel;
using test_data::TestData;

namespace {

// Failure text passed by the two question-list reads, getBookmarkMacqQuestionList and
// getReBookmarkMacqQuestionList; the other listGet callers leave the default kFetchUsersFailed in
// place.
const QString kFailedQuestionList = QStringLiteral("Failed to getMcqExamQuestionList");

// The match is exact and case-sensitive, and whatever is not "subcategory" or "topic" falls
// through to the category address. An empty level or "Topic" therefore reads categories instead of
// failing.
QString bookmarkLevelPath(const QString& level) {
    if (level == QLatin1String("subcategory")) return EndPoints::bookMarkSubCategory();
    if (level == QLatin1String("topic")) return EndPoints::bookMarkTopic();
    return EndPoints::bookMarkCategory();
}

// "id" once per id in order, then "type".
QUrl listQueryUrl(const QString& constant, const QStringList& ids, const QString& kind) {
    // The key repeats instead of the ids being joined: ids "3" and "8" give the pairs id=3, id=8
    // and then type. With an empty list only the type pair is sent.
    api_query::Pairs pairs;
    for (const QString& id : ids) pairs.append({QStringLiteral("id"), id});
    pairs.append({QStringLiteral("type"), kind});
    return api_query::url(constant, pairs);
}

// The path constant ends with "/": the id follows directly, then "?type=…&isAll=…".
QUrl questionListUrl(const QString& constant, const QString& id, const QString& filter, bool all) {
    return api_query::url(EndPoints::appendId(constant, id),
                          {{QStringLiteral("type"), filter}, {QStringLiteral("isAll"), api_query::flag(all)}});
}

// The uncached read behind most lists here: send, log, check the status, then turn the body into
// models. The url, log name and message are taken by value because the coroutine may suspend after
// the caller's temporaries are gone; as references they could dangle by the time the reply is
// logged and checked.
template <typename M>
QCoro::Task<QList<M>> listGet(const ApiService* api, QUrl url, QString logName, bool arrayOnly,
                              QString message = kFetchUsersFailed) {
    auto get = shimGet(*api, url);
    const HttpReply reply = co_await std::move(get);
    // Logged ahead of the status check, so the body of a refused reply reaches the log too.
    ApiService::logResponse(logName, reply.body);
    // Has to come before the body is read, otherwise an error body could be taken for a list.
    ApiService::expectStatus(reply, {200}, message);
    // arrayOnly picks the reader: true goes to arrayReply, false to arrayOrObjectReply. The flag
    // belongs to the endpoint, so keep it as it is when copying a call for another list.
    co_return arrayOnly ? arrayReply<M>(reply) : arrayOrObjectReply<M>(reply);
}

// The cached counterpart of listGet. cachedGet hands back decoded JSON and not an HttpReply, so
// there is no status to check or body to log at this level. The api pointer is used again after
// the first co_await, so the ApiService has to outlive the wait for its headers.
template <typename M>
QCoro::Task<QList<M>> cachedList(const ApiService* api, QUrl url) {
    auto headersTask = api->standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    auto get = api->cachedGet(url, headers, ApiService::kHourMs);
    const Json body = co_await std::move(get);
    co_return readEach<M>(body);
}

}  // namespace

// Read through cachedList with the one-hour value, whereas masterBookMarkCategoryList below goes
// through listGet, with its logging and its check for 200.
QCoro::Task<QList<BookMarkCategoryModel>> ApiService::bookMarkCategoryList() const {
    auto task = cachedList<BookMarkCategoryModel>(this, endpointUrl(EndPoints::bookmarkCategoryList()));
    co_return co_await std::move(task);
}

QCoro::Task<QList<BookMarkCategoryModel>> ApiService::masterBookMarkCategoryList() const {
    auto task = listGet<BookMarkCategoryModel>(this, endpointUrl(EndPoints::masterBookmarkCategoryList()),
                                               QStringLiteral("masterBookMarkCategoryList"), true);
    co_return co_await std::move(task);
}

// First-generation form: one parent id, placed in the address by endpointUrl.
// bookMarkSubCategoryListv2 is the form that takes several parents.
QCoro::Task<QList<BookMarkSubCategoryModel>> ApiService::bookMarkSubCategoryList(QString categoryId) const {
    const QUrl url = endpointUrl(EndPoints::bookmarkSubCategoryList(), categoryId);
    qCDebug(lcApi).noquote() << "bookMarkSubCategoryList" << LogRedactor::url(url);
    auto task = listGet<BookMarkSubCategoryModel>(this, url, QStringLiteral("bookMarkSubCategoryList"), true);
    co_return co_await std::move(task);
}

// Passes false for arrayOnly, unlike the subcategory list above, so the reply goes through
// arrayOrObjectReply; bookMarkTopicListv2 does the same.
QCoro::Task<QList<BookMarkTopicModel>> ApiService::bookMarkTopicList(QString subCategoryId) const {
    auto task = listGet<BookMarkTopicModel>(this, endpointUrl(EndPoints::bookmarkTopicList(), subCategoryId),
                                            QStringLiteral("bookMarkTopicList"), false);
    co_return co_await std::move(task);
}

// What id refers to depends on level: with "topic" it is placed in the topic address, with
// "subcategory" in the subcategory one, and otherwise in the category one. The two arguments must
// be changed together, since nothing here checks that they match.
QCoro::Task<QList<BookMarkByExamListModel>> ApiService::bookMarkExamByCategoryList(QString id, QString level) const {
    const QString constant = bookmarkLevelPath(level);
    qCDebug(lcApi).noquote() << "bookMarkExamByCategoryList path" << constant;
    auto task = listGet<BookMarkByExamListModel>(this, endpointUrl(constant, id),
                                                 QStringLiteral("bookMarkExamByCategoryList"), false);
    co_return co_await std::move(task);
}

QCoro::Task<QList<BookMarkByExamListModel>> ApiService::masterBookMarkExamByList(QString categoryId) const {
    auto task = listGet<BookMarkByExamListModel>(this, endpointUrl(EndPoints::masterBookMarkExamList(), categoryId),
                                                 QStringLiteral("masterBookMarkExamByList"), false);
    co_return co_await std::move(task);
}

// Reads the entries listed under one exam; the questions of that exam come from
// bookMarkExamQuestionList, which takes the same examId but another address and model.
QCoro::Task<QList<BookMarkExamListModel>> ApiService::bookMarkListByExam(QString examId) const {
    auto task = listGet<BookMarkExamListModel>(this, endpointUrl(EndPoints::getbookmarkAttempt(), examId),
                                               QStringLiteral("bookMarkListByExam"), true);
    co_return co_await std::move(task);
}

QCoro::Task<QList<SolutionReportsModel>> ApiService::bookMarkExamQuestionList(QString examId) const {
    auto task = listGet<SolutionReportsModel>(this, endpointUrl(EndPoints::getbookmarksQuestions(), examId),
                                              QStringLiteral("bookMarkExamQuestionList"), true);
    co_return co_await std::move(task);
}

QCoro::Task<QList<SolutionReportsModel>> ApiService::masterBookMarkExamQuestionList(QString examId) const {
    auto task = listGet<SolutionReportsModel>(this, endpointUrl(EndPoints::getmasterBookmarksQuestions(), examId),
                                              QStringLiteral("masterBookMarkExamQuestionList"), true);
    co_return co_await std::move(task);
}

// Several parents in one request: categoryIds "3" and "8" go out as id=3 and id=8 followed by the
// kind as type. The reply is read as in bookMarkSubCategoryList, with arrayOnly true.
QCoro::Task<QList<BookMarkSubCategoryModel>> ApiService::bookMarkSubCategoryListv2(QStringList categoryIds,
                                                                                   QString kind) const {
    auto task = listGet<BookMarkSubCategoryModel>(
        this, listQueryUrl(EndPoints::bookmarkCustomeSubCategoryList(), categoryIds, kind),
        QStringLiteral("bookMarkSubCategoryListv2"), true);
    co_return co_await std::move(task);
}

QCoro::Task<QList<BookMarkTopicModel>> ApiService::bookMarkTopicListv2(QStringList subCategoryIds, QString kind) const {
    auto task = listGet<BookMarkTopicModel>(this, listQueryUrl(EndPoints::bookmarkTopicListv2(), subCategoryIds, kind),
                                            QStringLiteral("bookMarkTopicListv2"), false);
    co_return co_await std::move(task);
}

// Takes topic ids, while the first-generation masterBookMarkExamByList takes a single category id,
// so the ids of one cannot be handed to the other.
QCoro::Task<QList<BookMarkByExamListModel>> ApiService::masterBookMarkExamByListv2(QStringList topicIds,
                                                                                   QString kind) const {
    auto task = listGet<BookMarkByExamListModel>(
        this, listQueryUrl(EndPoints::masterBookMarkExamListv2(), topicIds, kind),
        QStringLiteral("masterBookMarkExamByListv2"), false);
    co_return co_await std::move(task);
}

// mock decides only which address is used and is not sent itself. The id ends the path, the filter
// becomes the type parameter and all becomes isAll.
QCoro::Task<QList<TestData>> ApiService::getBookmarkMacqQuestionList(QString filter, QString id, bool all,
                                                                     bool mock) const {
    const QString constant = mock ? EndPoints::getBookmarkMockQuestionListApi()
                                  : EndPoints::getBookmarkMCQQuestionListApi();
    const QUrl url = questionListUrl(constant, id, filter, all);
    qCDebug(lcApi).noquote() << "getBookmarkMacqQuestionList" << LogRedactor::url(url);
    auto task = listGet<TestData>(this, url, QStringLiteral("getBookmarkMacqQuestionList"), true, kFailedQuestionList);
    co_return co_await std::move(task);
}

QCoro::Task<QList<TestData>> ApiService::getReBookmarkMacqQuestionList(QString filter, QString kind, QString id,
                                                                       bool all, bool custom) const {
    // The order of the tests sets the priority: custom wins whatever kind says, so custom with
    // "McqBookmark" still reads getCustomPracticeQsList. Without custom, only the exact text
    // "McqBookmark" leaves the mock address set here, so an unknown or empty kind reads the mock
    // list.
    QString constant = EndPoints::getReBookmarkMockQuestionListApi();
    if (custom)
        constant = EndPoints::getCustomPracticeQsList();
    else if (kind == QLatin1String("McqBookmark"))
        constant = EndPoints::getReBookmarkMCQQuestionListApi();
    // kind has done its work by now and is not sent; the type parameter carries filter.
    const QUrl url = questionListUrl(constant, id, filter, all);
    qCDebug(lcApi).noquote() << "getReBookmarkMacqQuestionList" << LogRedactor::url(url);
    auto task = listGet<TestData>(this, url, QStringLiteral("getReBookmarkMacqQuestionList"), true, kFailedQuestionList);
    co_return co_await std::move(task);
}

// Written out instead of using listGet because the reply is read as one model, not a list. The
// steps keep the same order, with the status checked before the body is decoded.
QCoro::Task<bookmark_test_model::BookmarkTestModel> ApiService::getAllMyCustomTestBookmark(QString kind) const {
    auto get = shimGet(*this, api_query::url(EndPoints::getAllMyCustomTestBookmarkApi(), {{QStringLiteral("type"), kind}}));
    const HttpReply reply = co_await std::move(get);
    logResponse(QStringLiteral("getAllMyCustomTestBookmark"), reply.body);
    expectStatus(reply, {200}, QStringLiteral("Failed to getAllMyCustomTestBookmark"));
    co_return readOne<bookmark_test_model::BookmarkTestModel>(decode(reply.body));
}

// This is the address that dropBookmarkList in the bookmark writes invalidates. If the read moves
// to another address, the invalidation has to move with it, or a cached copy could outlive a
// change.
QCoro::Task<QList<BookMarkMainListModel>> ApiService::bookmarkListAll() const {
    auto task = cachedList<BookMarkMainListModel>(this, endpointUrl(EndPoints::getBookMarkList()));
    co_return co_await std::move(task);
}
