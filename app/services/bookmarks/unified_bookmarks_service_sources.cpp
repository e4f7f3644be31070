// The per-source bookmark calls of the content screens (notes, videos, textbooks, discussion
// posts) and the MCQ toggle, the one call that survives a missing connection.
#include <QPointer>
#include <QUrl>
#include <stdexcept>

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_message.h"
#include "app/helpers/http/idempotency_key.h"
#include "app/services/bookmarks/bookmarks_log.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/sync/offline_queue.h"

namespace {

bool sourcesIs2xx(int status) { return status >= 200 && status <= 299; }

// The callers' text ends in ": ", so the exception's message can be joined straight onto it. This
// is the one trace of a caught failure, since the methods below hand back only their failure
// value.
void sourcesLog(const char* text, const std::exception& e) {
    qCDebug(lcBookmarks).noquote() << QString::fromLatin1(text) + QString::fromUtf8(e.what());
}

// The notes calls also log a refused status, with the body cut to 200 characters.
void sourcesLogStatus(const char* operation, const HttpReply& reply) {
    // The cut is made after decoding, so it counts UTF-16 units, not bytes: a reply of 450 ASCII
    // characters is logged as its first 200 plus an ellipsis, and one of exactly 200 is logged
    // whole.
    QString body = QString::fromUtf8(reply.body);
    if (body.size() > 200) body = body.left(200) + QChar(0x2026);
    // The body goes in last because each arg() fills the lowest-numbered marker left in the
    // string. Put in earlier, a body that itself contained "%2" would take the status in its
    // place.
    qCDebug(lcBookmarks).noquote() << QStringLiteral("%1 HTTP %2: %3").arg(QString::fromLatin1(operation)).arg(reply.statusCode).arg(body);
}

// Turns a missing reply into an exception, so the caller's catch block deals with it as it does
// with any other throw. It returns a copy, because the optional passed in is a temporary that is
// gone after the caller's statement.
HttpReply sourcesReplyOf(const std::optional<HttpReply>& reply) {
    if (!reply) throw std::runtime_error("timed out");
    return *reply;
}

// Tells two bad bodies apart: text that is not JSON throws and so gets logged by the caller, while
// valid JSON whose "data" is not an object quietly gives nothing. An array directly under "data"
// counts as nothing too.
std::optional<Json> sourcesDataOnly(const HttpReply& reply) {
    const Json body = json_kit::parse(reply.body);
    if (body.is_discarded()) throw std::runtime_error("reply is not JSON");
    const Json& data = json_kit::valueAt(body, "data");
    if (!data.is_object()) return std::nullopt;
    return data;
}

// Keeps the order of the array and skips entries that are not objects, so [{"id":1}, null, 3]
// gives one row and callers can read fields without checking each row's type.
QList<Json> sourcesObjects(const Json& data, const char* key) {
    QList<Json> out;
    for (const Json& e : json_kit::asArray(json_kit::valueAt(data, key)))
        if (e.is_object()) out.append(e);
    return out;
}

}  // namespace

QCoro::Task<std::optional<Json>> UnifiedBookmarksService::bookmarkNotesPage(QString contentId, int pageNumber) {
    try {
        // The task is created in its own statement, so the temporaries of the argument list are
        // destroyed before this coroutine suspends. That is sound because send takes its
        // parameters by value and the task's frame holds its own copies.
        auto sent = send("POST", QStringLiteral("/notes/bookmark"),
                         Json{{"content_id", contentId.toStdString()}, {"bookmark_level", "specific"}, {"page_number", pageNumber}});
        const HttpReply reply = sourcesReplyOf(co_await std::move(sent));
        if (!sourcesIs2xx(reply.statusCode)) {
            sourcesLogStatus("bookmarkNotesPage", reply);
            co_return std::nullopt;
        }
        const Json body = json_kit::parse(reply.body);
        if (!body.is_object()) co_return Json{{"ok", true}};
        // "data" wins over "row": {"data":null,"row":{"id":7}} gives {"id":7}, and a body with
        // neither as an object is returned whole.
        for (const char* key : {"data", "row"})
            if (json_kit::valueAt(body, key).is_object()) co_return json_kit::valueAt(body, key);
        co_return body;
    } catch (const std::exception& e) {
        sourcesLog("UnifiedBookmarksService.bookmarkNotesPage: ", e);
        co_return std::nullopt;
    }
}

// Gives the number of bookmarks removed. Zero can mean a failed call or a server that reported
// removing none; the log tells them apart.
QCoro::Task<int> UnifiedBookmarksService::removeNotesBookmark(QString contentId, int pageNumber) {
    try {
        auto sent = send("DELETE", QStringLiteral("/notes/bookmark/by-page"),
                         Json{{"content_id", contentId.toStdString()}, {"page_number", pageNumber}});
        const HttpReply reply = sourcesReplyOf(co_await std::move(sent));
        if (!sourcesIs2xx(reply.statusCode)) {
            sourcesLogStatus("removeNotesBookmark", reply);
            co_return 0;
        }
        const Json body = json_kit::parse(reply.body);
        // The nested count is read first, then the top-level one:
        // {"data":{"removed":3},"removed":1} gives 3. A 2xx reply with no number in either place
        // counts as one removal.
        const Json& inData = json_kit::valueAt(json_kit::valueAt(body, "data"), "removed");
        if (inData.is_number()) co_return static_cast<int>(json_kit::lenientInt(inData));
        const Json& own = json_kit::valueAt(body, "removed");
        if (own.is_number()) co_return static_cast<int>(json_kit::lenientInt(own));
        co_return 1;
    } catch (const std::exception& e) {
        sourcesLog("UnifiedBookmarksService.removeNotesBookmark: ", e);
        co_return 0;
    }
}

// An empty list means either no bookmarks or a failed call, so it must not be taken as proof that
// the content has none.
QCoro::Task<QList<Json>> UnifiedBookmarksService::notesBookmarksForContent(QString contentId) {
    try {
        auto sent = send("GET", QStringLiteral("/notes/bookmark/by-content/") + PlatformHttp::seg(contentId));
        const HttpReply reply = sourcesReplyOf(co_await std::move(sent));
        if (!sourcesIs2xx(reply.statusCode)) co_return QList<Json>{};
        const std::optional<Json> data = sourcesDataOnly(reply);
        co_return data ? sourcesObjects(*data, "rows") : QList<Json>{};
    } catch (const std::exception& e) {
        sourcesLog("UnifiedBookmarksService.notesBookmarksForContent: ", e);
        co_return QList<Json>{};
    }
}

QCoro::Task<std::optional<Json>> UnifiedBookmarksService::bookmarkVideoFile(QString contentId) {
    try {
        // The two trailing flags are exact200 and strict, in that order. Both are off for the
        // video calls, while the textbook calls below switch exact200 on.
        auto task = call("POST", QStringLiteral("/user/video-bookmarks"),
                         Json{{"content_id", contentId.toStdString()}, {"bookmark_level", "file"}}, false, false);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        sourcesLog("UnifiedBookmarksService.bookmarkVideoFile: ", e);
        co_return std::nullopt;
    }
}

QCoro::Task<int> UnifiedBookmarksService::removeVideoFileBookmark(QString contentId) {
    try {
        auto task = call("DELETE", QStringLiteral("/user/video-bookmarks/file/") + PlatformHttp::seg(contentId), std::nullopt,
                         false, false);
        const std::optional<Json> data = co_await std::move(task);
        // Without a "removed" count the result is 0, unlike removeNotesBookmark, which then
        // assumes 1.
        co_return data ? static_cast<int>(json_kit::integer(*data, "removed").value_or(0)) : 0;
    } catch (const std::exception& e) {
        sourcesLog("UnifiedBookmarksService.removeVideoFileBookmark: ", e);
        co_return 0;
    }
}

QCoro::Task<std::optional<Json>> UnifiedBookmarksService::bookmarkTextbookChapter(QString chapterId,
                                                                                 std::optional<int> progressCurrentPage) {
    try {
        Json body{{"chapter_id", chapterId.toStdString()}, {"bookmark_level", "file"}};
        // With no progress given the field is left out of the body altogether, not sent as null.
        if (progressCurrentPage) body["progress_current_page"] = *progressCurrentPage;
        auto task = call("POST", QStringLiteral("/textbook/bookmark"), body, true, false);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        sourcesLog("UnifiedBookmarksService.bookmarkTextbookChapter: ", e);
        co_return std::nullopt;
    }
}

// Posts to the same path as bookmarkTextbookChapter; the level "specific" together with
// "book_page" makes it a page bookmark instead of one for the whole chapter.
QCoro::Task<std::optional<Json>> UnifiedBookmarksService::bookmarkTextbookPage(int bookPage, QString chapterId) {
    try {
        auto task = call("POST", QStringLiteral("/textbook/bookmark"),
                         Json{{"chapter_id", chapterId.toStdString()}, {"bookmark_level", "specific"}, {"book_page", bookPage}},
                         true, false);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        sourcesLog("UnifiedBookmarksService.bookmarkTextbookPage: ", e);
        co_return std::nullopt;
    }
}

QCoro::Task<int> UnifiedBookmarksService::removeTextbookBookmark(QString chapterId, std::optional<int> bookPage) {
    try {
        // "book_page" is in the body in every case: null when no page was given, or the number set
        // on the next line.
        Json body{{"chapter_id", chapterId.toStdString()}, {"book_page", nullptr}};
        if (bookPage) body["book_page"] = *bookPage;
        auto task = call("DELETE", QStringLiteral("/textbook/bookmark/by-page"), body, true, false);
        const std::optional<Json> data = co_await std::move(task);
        co_return data ? static_cast<int>(json_kit::integer(*data, "removed").value_or(0)) : 0;
    } catch (const std::exception& e) {
        sourcesLog("UnifiedBookmarksService.removeTextbookBookmark: ", e);
        co_return 0;
    }
}

QCoro::Task<QList<Json>> UnifiedBookmarksService::textbookBookmarksForChapter(QString chapterId) {
    try {
        auto task = call("GET", QStringLiteral("/textbook/bookmark/by-chapter/") + PlatformHttp::seg(chapterId), std::nullopt,
                         true, false);
        const std::optional<Json> data = co_await std::move(task);
        co_return data ? sourcesObjects(*data, "bookmarks") : QList<Json>{};
    } catch (const std::exception& e) {
        sourcesLog("UnifiedBookmarksService.textbookBookmarksForChapter: ", e);
        co_return QList<Json>{};
    }
}

QCoro::Task<bool> UnifiedBookmarksService::bookmarkDiscussionPost(QString postId) {
    try {
        // The service may be deleted while the request is under way. The guarded pointer then
        // reads null, the cache step is skipped and the result is still true, as the server has
        // taken the bookmark.
        QPointer<UnifiedBookmarksService> self(this);
        auto sent = send("POST", QStringLiteral("/discussion/bookmark"), Json{{"post_id", postId.toStdString()}});
        const HttpReply reply = sourcesReplyOf(co_await std::move(sent));
        if (!sourcesIs2xx(reply.statusCode)) co_return false;
        if (self) self->invalidateGroupedCache();
        co_return true;
    } catch (const std::exception& e) {
        sourcesLog("UnifiedBookmarksService.bookmarkDiscussionPost: ", e);
        co_return false;
    }
}

// Tries to store the toggle at most twice, the second time only after an exception. The cached
// tree is dropped once the toggle is queued, since it no longer matches what the user chose.
bool UnifiedBookmarksService::enqueueToggle(const QString& key, const QString& sendKey, const QString& path, const Json& body) {
    OfflineQueue& queue = queue_ ? *queue_ : OfflineQueue::instance();
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // `key` names the queue row, while `sendKey` travels in the headers. Repeating the
            // first send's key lets a server that honours it recognise a write it already took but
            // whose reply was lost.
            queue.enqueue(key, QueuedMethod::post, QStringLiteral("bookmark_toggle"), QUrl(EndPoints::api(path)), body,
                          IdempotencyKey::on(OfflineQueue::signedHeaders(), sendKey));
            invalidateGroupedCache();
            return true;
        } catch (const std::exception& e) {
            sourcesLog("UnifiedBookmarksService.toggleMcqBookmark queuing: ", e);
        }
    }
    return false;
}

QCoro::Task<BookmarkToggleStatus> UnifiedBookmarksService::toggleMcqBookmark(QString examId, bool bookmarked,
                                                                             QString questionId) {
    QPointer<UnifiedBookmarksService> self(this);
    const QString path = QStringLiteral("/Bookmark/create");
    const Json body{{"bookmarks", bookmarked}, {"exam_id", examId.toStdString()}, {"question_id", questionId.toStdString()},
                    {"Notes", ""}};
    // Question 42 gives "bookmark_add_42" or "bookmark_rm_42". The exam is not part of the key, so
    // adds of one question from two exams share a row.
    const QString key = QStringLiteral("bookmark_%1_%2").arg(bookmarked ? QStringLiteral("add") : QStringLiteral("rm"), questionId);
    // A toggle set again after its removal is a new write: its sends carry a key of their own.
    const QString sendKey = IdempotencyKey::fresh(key);
    // Declared outside the try block so that a throw leaves it empty. Unlike in the other calls,
    // the catch does not return: control goes on to the queue branch.
    std::optional<HttpReply> reply;
    try {
        auto sent = send("POST", path, body, 0, IdempotencyKey::on({}, sendKey));
        reply = co_await std::move(sent);
    } catch (const std::exception& e) {
        sourcesLog("UnifiedBookmarksService.toggleMcqBookmark queuing: ", e);
    }
    // Must come before anything that touches members, as both the cache drop and the queuing do.
    // Even a 200 is reported as failed here.
    if (!self) co_return BookmarkToggleStatus::failed;  // the app is closing
    const int status = reply ? reply->statusCode : 0;
    if (reply && sourcesIs2xx(status)) {
        invalidateGroupedCache();
        co_return BookmarkToggleStatus::done;
    }
    // No reply (no connection, a time-out), a busy or failing server: the change waits in the
    // queue and the screen shows it as pending.
    if (!reply || status == 429 || status >= 500)
        co_return enqueueToggle(key, sendKey, path, body) ? BookmarkToggleStatus::queued : BookmarkToggleStatus::failed;
    // What is left, such as a 400 or 404, is a refusal: nothing is queued and the cached tree
    // stays.
    co_return BookmarkToggleStatus::failed;
}
