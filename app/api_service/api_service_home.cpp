// History, home, search and content: the watch history and its writes, featured content, blogs,
// the global search, mock counts, today's quiz and the leaderboard lists.
#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_query.h"
#include "app/api_service/api_service.h"
#include "app/api_service/reply_reading.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/api_log_category.h"
#include "app/helpers/http/log_redactor.h"
#include "app/models/continue_watching_model.h"
#include "app/models/create_video_note_history_model.h"
#include "app/models/featured_list_model.h"
#include "app/models/get_blog_details_model.h"
#include "app/models/get_blogs_list_model.h"
#include "app/models/get_mock_test_details_model.h"
#include "app/models/global_search_data_model.h"
#include "app/models/home_page_watching_model.h"
#include "app/models/quiz_model.h"
#include "app/models/test_category_model.h"
#include "app/services/progress/student_activity.h"
#include "app/models/test_exam_paper_list_model.h"

using namespace reply_reading;

namespace {

// Reads and changes the student's history and loads home content, turning replies into models.
// Plain lists go through shimList, slow-changing content through cachedGet with a lifetime in
// hours, and the remaining calls send a request and judge its status themselves. The history
// writes throw on a status they do not accept, and the two that create an entry record student
// activity only after success. cachedHomeObject awaits the headers, then the cached GET, and reads
// one object; it borrows the ApiService pointer, which must outlive the task.
template <typename M>
QCoro::Task<M> cachedHomeObject(const ApiService* api, QUrl url, qint64 ttlMs) {
    auto headersTask = api->standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    auto get = api->cachedGet(url, headers, ttlMs);
    const Json body = co_await std::move(get);
    co_return readOne<M>(body);
}

}  // namespace

// ---- watch history ----

QCoro::Task<QList<ContinueWatchingModel>> ApiService::getContinueHistoryList() const {
    auto task = shimList<ContinueWatchingModel>(this, endpointUrl(EndPoints::getWatchingHistory()),
                                                QStringLiteral("getContinueHistoryList"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<HomePageWatchingModel>> ApiService::getHomePageHistoryList() const {
    auto task = shimList<HomePageWatchingModel>(this, endpointUrl(EndPoints::getHomePageHistory()),
                                                QStringLiteral("getHomePageHistoryList"));
    co_return co_await std::move(task);
}

QCoro::Task<void> ApiService::deleteHistory(QString historyId, QString type) const {
    // The entry's id goes into the path and its type into the query.
    const QUrl url = api_query::url(EndPoints::withId(EndPoints::deleteHistoryUrl(), historyId),
                                    {{QStringLiteral("type"), type}});
    // The address is passed through LogRedactor before it is logged; keep that step when changing
    // what is written here.
    qCDebug(lcApi).noquote() << "deleteHistory" << LogRedactor::url(url) << "type" << type;
    auto del = shim(*this, "DELETE", url);
    const HttpReply reply = co_await std::move(del);
    qCDebug(lcApi).noquote() << "deleteHistory status" << reply.statusCode;
    logResponse(QStringLiteral("deleteHistory"), reply.body);
    // Any 2xx removed the entry; a 500 did not, so the screen must not say it did.
    if (!reply.isSuccess()) throw ApiFailure(QStringLiteral("Failed to delete history"));
}

QCoro::Task<void> ApiService::deleteAllHistory(QStringList kinds) const {
    auto read = authToken();
    // The token serves as a sign-in check and is not used again below. Without one the call throws
    // before any request is sent.
    const std::optional<QString> token = co_await std::move(read);
    if (!token) throw ApiFailure(QStringLiteral("User not authenticated"));
    api_query::Pairs pairs;
    // Each kind becomes a pair of its own under the same key, so {"video", "note"} gives
    // type=video and type=note. The address below already ends in "?", which is why mid(1) drops
    // the first character of the query text; on an empty text it gives an empty string.
    for (const QString& kind : kinds) pairs.append({QStringLiteral("type"), kind});
    // "?" is sent even with no kinds.
    const QUrl url(EndPoints::api(QStringLiteral("/deleteAllHistory?")) + api_query::text(pairs).mid(1));
    // This GET changes data. It must not be moved to cachedGet, where a stored answer could stand
    // in for the deletion.
    auto get = shimGet(*this, url);
    const HttpReply reply = co_await std::move(get);
    logResponse(QStringLiteral("deleteAllHistory"), reply.body);
    // Stricter than deleteHistory, which takes any 2xx: a 204 throws here. The body is redacted
    // before it becomes part of the message.
    if (reply.statusCode != 200)
        throw ApiFailure(QStringLiteral("Failed to delete history: \\") + LogRedactor::body(reply.body));
}

QCoro::Task<void> ApiService::markContinueComplete(QString historyId, QString type) const {
    const QUrl url = endpointUrl(EndPoints::markContinueCompleteUrl(), historyId);
    qCDebug(lcApi).noquote() << "markContinueComplete" << LogRedactor::url(url) << "type" << type;
    // The type travels in the JSON body here, while deleteHistory puts it in the query.
    auto post = shim(*this, "POST", url, bytes(Json{{"type", type.toStdString()}}));
    const HttpReply reply = co_await std::move(post);
    logResponse(QStringLiteral("markContinueComplete"), reply.body);
    expectStatus(reply, {200, 201}, QStringLiteral("Failed to mark as completed"));
}

QCoro::Task<void> ApiService::createContinueHistoryTest(QString examId, QString testType) const {
    // The one id is sent under both keys, as the caller has no separate mock id to give; test_type
    // carries the kind of test.
    const Json body{{"mockExam_id", examId.toStdString()}, {"exam_id", examId.toStdString()},
                    {"test_type", testType.toStdString()}};
    auto post = shim(*this, "POST", endpointUrl(EndPoints::createWatchingHistoryTest()), bytes(body));
    const HttpReply reply = co_await std::move(post);
    logResponse(QStringLiteral("createContinueHistoryTest ") + examId, reply.body);
    if (reply.statusCode == 200 || reply.statusCode == 201) {
        qCDebug(lcApi).noquote() << QStringLiteral("successfully create %1").arg(reply.statusCode);
        // Activity is recorded only once the server has accepted the entry, so a failed write does
        // not count as activity.
        StudentActivity::instance().recordActivity();
        co_return;
    }
    // A 500 recorded nothing: the continue list would miss this test, so say so.
    if (reply.statusCode == 500) qCDebug(lcApi).noquote() << "createContinueHistoryTest 500";
    // Reached by each status other than 200 and 201. The 500 above merely gets an extra log line
    // before it throws like the rest.
    throw ApiFailure(kFetchUsersFailed);
}

QCoro::Task<CreateVideoNoteHistoryModel> ApiService::createContinueHistoryVideoNote(QString contentId,
                                                                                    QString contentType) const {
    const Json body{{"content_id", contentId.toStdString()}, {"content_type", contentType.toStdString()}};
    auto post = shim(*this, "POST", endpointUrl(EndPoints::createWatchingHistoryVideoNote()), bytes(body));
    const HttpReply reply = co_await std::move(post);
    logResponse(QStringLiteral("createContinueHistoryVideoNote"), reply.body);
    // A 500 recorded nothing: it is a failure, not a history entry.
    expectStatus(reply, {200, 201}, kFetchUsersFailed);
    // This must follow expectStatus, so that a refused write records nothing. It comes before the
    // body is decoded, so the activity counts even if reading the model then fails.
    StudentActivity::instance().recordActivity();
    co_return objectReply<CreateVideoNoteHistoryModel>(reply);
}

// ---- home content and search ----

QCoro::Task<featured_list_model::FeaturedListModel> ApiService::getFeaturedList() const {
    // Six hours of caching, with no refresh flag for the caller: a change on the server may take
    // that long to show.
    auto task = cachedHomeObject<featured_list_model::FeaturedListModel>(this, endpointUrl(EndPoints::getFeaturedContents()),
                                                                     6 * kHourMs);
    co_return co_await std::move(task);
}

QCoro::Task<GetMockTestDetailsModel> ApiService::getMockTestDetails() const {
    auto task = cachedHomeObject<GetMockTestDetailsModel>(this, endpointUrl(EndPoints::getMasterExamCount()), 6 * kHourMs);
    co_return co_await std::move(task);
}

QCoro::Task<QList<GetBlogsListModel>> ApiService::getBlogsList() const {
    // The steps of cachedHomeObject are written out here because that helper uses the default
    // token mode and reads a single object. This call needs OrEmpty, which does not insist on a
    // token, and a list.
    auto headersTask = standardHeaders(TokenMode::OrEmpty);
    const HttpHeaders headers = co_await std::move(headersTask);
    auto get = cachedGet(endpointUrl(EndPoints::getBlogsLists()), headers, 12 * kHourMs);
    const Json body = co_await std::move(get);
    co_return readEach<GetBlogsListModel>(body);
}

QCoro::Task<GetBlogDetailsModel> ApiService::getBlogsDetails(QString blogId) const {
    // An opened blog goes through shimGet and not the twelve-hour cache of the list, but keeps the
    // same OrEmpty token mode.
    auto get = shimGet(*this, endpointUrl(EndPoints::getBlogDetails(), blogId), TokenMode::OrEmpty);
    const HttpReply reply = co_await std::move(get);
    logResponse(QStringLiteral("getBlogsDetails"), reply.body);
    expectStatus(reply, {200}, kFetchUsersFailed);
    co_return objectReply<GetBlogDetailsModel>(reply);
}

QCoro::Task<QList<GlobalSearchDataModel>> ApiService::getGlobalSearchedListData(QString searchText, QString type) const {
    // The search text is typed by the user, so it is handed over as a query pair and not joined to
    // the address by hand.
    const QUrl url = api_query::url(EndPoints::getGlobalSearch(),
                                    {{QStringLiteral("searchname"), searchText}, {QStringLiteral("type"), type}});
    auto task = shimList<GlobalSearchDataModel>(this, url, QStringLiteral("getGlobalSearchedListData"),
                                                QStringLiteral("Failed to fetch search data"));
    co_return co_await std::move(task);
}

// ---- quiz and leaderboard ----

QCoro::Task<QuizModel> ApiService::getTodayQuizDetails() const {
    // cachedHomeObject would be wrong for this read: with a lifetime of hours, yesterday's quiz
    // could still be shown after midnight.
    auto get = shimGet(*this, endpointUrl(EndPoints::getTodayQuiz()));
    const HttpReply reply = co_await std::move(get);
    logResponse(QStringLiteral("getTodayQuizDetails"), reply.body);
    expectStatus(reply, {200}, kFetchUsersFailed);
    co_return objectReply<QuizModel>(reply);
}

QCoro::Task<QList<TestCategoryModel>> ApiService::getLeaderBoardCategoryList() const {
    auto task = shimList<TestCategoryModel>(this, endpointUrl(EndPoints::getLeaderBoardCategory()), QString());
    co_return co_await std::move(task);
}

QCoro::Task<QList<TestExamPaperListModel>> ApiService::allLeaderboardTestExamByCategoryList(QString categoryId) const {
    auto get = shimGet(*this, endpointUrl(EndPoints::getAllLeaderboardTest(), categoryId));
    const HttpReply reply = co_await std::move(get);
    logResponse(QStringLiteral("allLeaderboardTestExamByCategoryList"), reply.body);
    expectStatus(reply, {200}, kFetchUsersFailed);
    // Both an array and a single object are accepted, and the caller gets a list either way. That
    // is why this read does not go through shimList as the category list does.
    co_return arrayOrObjectReply<TestExamPaperListModel>(reply);
}
