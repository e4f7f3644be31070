// Bookmark writes and bookmark tests: a question's bookmark, a video saved for later, bookmark
// tests (custom tests built from bookmarked questions) and their analysis. Saving a video,
// deleting a bookmark test and creating one survive a missing network through the offline queue.
#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_refusal.h"
#include "app/api_service/api_query.h"
#include "app/api_service/api_service.h"
#include "app/api_service/reply_reading.h"
#include "app/helpers/app_build_settings.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/api_log_category.h"
#include "app/helpers/http/log_redactor.h"
#include "app/models/mcq_analysis.h"
#include "app/models/mcq_exam_data.h"
#include "app/models/update_book_mark_model.h"
#include "app/services/cache/cached_http.h"

using namespace reply_reading;

namespace {

// The bookmark list is read through the response cache; a write that changes it drops the copy
// so the next read goes to the server.
void dropBookmarkList() { CachedHttp::invalidate(QUrl(EndPoints::getBookMarkList())); }

}  // namespace

// Stands in for a test id when getCustomAnalysisBookmark is asked about all bookmarks at once.
QString ApiService::allBookmarksId() { return AppBuildSettings::allBookmarksId(); }

// Jenkins one-at-a-time hash over the UTF-16 units of the text, used by createBookmarkExam to
// build its queue key. The arithmetic relies on unsigned 32-bit wrap-around. Changing a shift, the
// type or the mask gives the same body a different key.
quint32 ApiService::bodyHash(const QString& text) {
    quint32 hash = 0;
    for (const QChar unit : text) {
        hash += unit.unicode();
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    // Final mixing after the last unit. Empty text leaves the hash at 0, while "a" (unit 97)
    // leaves the loop as 98928 and ends as 170824770 after the mask.
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    // Keeps the low 30 bits, so the result lies between 0 and 1073741823. Two different texts can
    // share a value.
    return hash & 0x3fffffffu;
}

// Sent directly and not through queuedWrite, so a bookmark that cannot be sent is not kept for
// later, unlike the content and test writes below.
QCoro::Task<UpdateBookMarkModel> ApiService::bookMarkQuestion(bool bookmark, QString examId, QString questionId) const {
    const Json body{{"bookmarks", bookmark}, {"exam_id", examId.toStdString()},
                    {"question_id", questionId.toStdString()}, {"Notes", ""}};
    auto post = shim(*this, "POST", endpointUrl(EndPoints::updateBookMark()), bytes(body));
    const HttpReply reply = co_await std::move(post);
    logResponse(QStringLiteral("bookMarkQuestion"), reply.body);
    // Only a 201 changed the bookmark: a 500 body read as the reply would show the question as
    // (un)bookmarked although the server kept it as it was.
    // A refusal that says why ("Question not found in this exam", a limit) carries the reason,
    // which the players show instead of a generic failure.
    if (reply.statusCode != 201 && reply.statusCode != 0) {
        // An empty reason falls through to expectStatus and its generic message, as does status 0,
        // which skips this block. A 200 is also looked at here, since 201 is the one status that
        // counts as done.
        const QString reason = ApiRefusal::reasonIn(reply.body);
        if (!reason.isEmpty()) throw ApiRefusal(QStringLiteral("Failed to fetch users"), reason);
    }
    expectStatus(reply, {201}, QStringLiteral("Failed to fetch users"));
    co_return objectReply<UpdateBookMarkModel>(reply);
}

// Ends normally both when the server took the bookmark and when the write was queued, so the
// caller cannot tell the two apart; other outcomes throw.
QCoro::Task<void> ApiService::createBookMarkContent(QString contentId) const {
    auto headersTask = standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    // The key is built from the content id alone, for example "bookmark_content:42", and
    // deleteBookMarkContent builds the same one. Saving and removing one video thus share a key
    // and differ in tag, method and address. Keep both prefixes equal when editing either.
    QueuedWrite write{QStringLiteral("bookmark_content_create"), QStringLiteral("bookmark_content:") + contentId,
                      QueuedMethod::post, endpointUrl(EndPoints::bookmarkContent()), headers,
                      Json{{"content_id", contentId.toStdString()}}};
    auto send = queuedWrite(write);
    const std::optional<HttpReply> reply = co_await std::move(send);
    // An empty optional means the write went to the offline queue and there is no reply to read,
    // so this test must come before reply is dereferenced.
    if (!reply) {
        qCDebug(lcApi).noquote() << "[AAK] queued content bookmark for " + contentId;
        dropBookmarkList();
        co_return;
    }
    qCDebug(lcApi).noquote() << "response of content Bookmark " + LogRedactor::body(reply->body);
    if (reply->statusCode == 200 || reply->statusCode == 201) {
        qCDebug(lcApi).noquote() << QStringLiteral("bookmark done %1").arg(reply->statusCode);
        co_return;
    }
    throw ApiFailure(QStringLiteral("Failed to fetch users"));
}

QCoro::Task<void> ApiService::deleteBookMarkContent(QString contentId) const {
    auto headersTask = standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    // The id travels in the address, so the write has no body.
    QueuedWrite write{QStringLiteral("bookmark_content_delete"), QStringLiteral("bookmark_content:") + contentId,
                      QueuedMethod::del, endpointUrl(EndPoints::withId(EndPoints::deleteBookmarkContent(), contentId)), headers,
                      std::nullopt};
    auto send = queuedWrite(write);
    const std::optional<HttpReply> reply = co_await std::move(send);
    if (!reply) {
        qCDebug(lcApi).noquote() << "[AAK] queued content bookmark removal for " + contentId;
        dropBookmarkList();
        co_return;
    }
    logResponse(QStringLiteral("deleteBookMarkContent"), reply->body);
    // 404 counts as success: the bookmark is already gone, so repeating a removal does not fail.
    if (reply->statusCode == 200 || reply->statusCode == 204 || reply->statusCode == 404) co_return;
    throw ApiFailure(QStringLiteral("Failed to remove the bookmark"));
}

// The result is either true or an exception; neither false nor an empty optional is returned here.
QCoro::Task<std::optional<bool>> ApiService::getCustomDeleteBookmark(QString kind, QString testId) const {
    auto headersTask = standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    const QUrl url = api_query::url(EndPoints::withId(EndPoints::deleteBookmarkTestApi(), testId),
                                    {{QStringLiteral("type"), kind}});
    qCDebug(lcApi).noquote() << "getCustomDeleteBookmark" << LogRedactor::url(url);
    // The key holds both kind and testId, so tests with the same id but different kinds get
    // separate keys. The two-argument arg() fills both places in one pass, so a percent sign
    // inside kind is not taken for a placeholder.
    QueuedWrite write{QStringLiteral("bookmark_delete"),
                      QStringLiteral("bookmark_delete:%1:%2").arg(kind, testId), QueuedMethod::del, url, headers,
                      std::nullopt};
    auto send = queuedWrite(write);
    const std::optional<HttpReply> reply = co_await std::move(send);
    // A queued delete is reported as true, the same as one the server confirmed, and the cached
    // list is dropped in both cases.
    if (!reply) {
        qCDebug(lcApi).noquote() << QStringLiteral("[AAP] queued bookmark delete (%1 / %2)").arg(kind, testId);
        dropBookmarkList();
        co_return true;
    }
    logResponse(QStringLiteral("getCustomDeleteBookmark"), reply->body);
    if (reply->statusCode == 200 || reply->statusCode == 201 || reply->statusCode == 404) {
        // 404: already gone, which is what the user asked for.
        dropBookmarkList();
        co_return true;
    }
    throw ApiFailure(QStringLiteral("Failed to getCustomDeleteBookmark"));
}

// A new test has no id to key the write by, so the key is made from kind and the hash of the
// definition. Sending the same definition again with the same kind yields the same key, and a
// changed definition normally yields another.
QCoro::Task<void> ApiService::createBookmarkExam(Json definition, QString kind) const {
    qCDebug(lcApi).noquote() << "createBookmarkExam" << LogRedactor::body(QByteArray::fromStdString(definition.dump()));
    auto headersTask = standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    const QString bodyText = QString::fromStdString(definition.dump());
    QueuedWrite write{QStringLiteral("bookmark_exam_create"),
                      QStringLiteral("bookmark_exam:%1:%2").arg(kind).arg(bodyHash(bodyText)), QueuedMethod::post,
                      api_query::url(EndPoints::createTest(), {{QStringLiteral("type"), kind}}), headers, definition};
    auto send = queuedWrite(write);
    const std::optional<HttpReply> reply = co_await std::move(send);
    if (!reply) {
        qCDebug(lcApi).noquote() << QStringLiteral("[AAK] queued exam bookmark (%1)").arg(kind);
        dropBookmarkList();
        co_return;
    }
    logResponse(QStringLiteral("createBookmarkExam"), reply->body);
    // Only 200 counts as created here; createBookMarkContent also accepts 201.
    if (reply->statusCode == 200) {
        dropBookmarkList();
        co_return;
    }
    throw ApiFailure(QStringLiteral("Failed to createBookmarkExam"));
}

// Goes through cachedGet with the one-hour value, so asking again for the same attempt and kind
// may be answered from the cache. It returns JSON, which leaves no status to check here.
QCoro::Task<McqAnalysis> ApiService::bookmarkExamReport(QString attemptId, QString kind) const {
    auto headersTask = standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    const QUrl url = api_query::url(EndPoints::withId(EndPoints::getCustomAnalysis(), attemptId),
                                    {{QStringLiteral("type"), kind}});
    auto get = cachedGet(url, headers, kHourMs);
    const Json body = co_await std::move(get);
    co_return readOne<McqAnalysis>(body);
}

QCoro::Task<std::optional<McqExamData>> ApiService::getCustomAnalysisBookmark(QString type, QString id,
                                                                              bool all) const {
    // Asking for all replaces both arguments: the passed id is ignored, "MockBookmark" becomes
    // "MockAllSolve" and other types, an empty one included, become "McqAllSolve". Both are
    // by-value parameters, so the caller's strings stay as they were. This must happen before the
    // address is built from them.
    if (all) {
        type = type == QLatin1String("MockBookmark") ? QStringLiteral("MockAllSolve") : QStringLiteral("McqAllSolve");
        id = allBookmarksId();
    }
    const QUrl url = api_query::url(EndPoints::withId(EndPoints::getCustomAnalysisBookmarkApi(), id),
                                    {{QStringLiteral("type"), type}});
    auto get = shimGet(*this, url);
    const HttpReply reply = co_await std::move(get);
    logResponse(QStringLiteral("getCustomAnalysisBookmark"), reply.body);
    // Takes 201 as well as 200, unlike the list reads. The failure text is the same as in
    // getAllMyCustomTestBookmark, so the message alone does not tell which call failed.
    expectStatus(reply, {200, 201}, QStringLiteral("Failed to getAllMyCustomTestBookmark"));
    co_return readOne<McqExamData>(decodeObject(reply.body));
}
