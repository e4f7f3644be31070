/*
 * Talks to the server about the unified bookmarks and turns each reply into a record, a count or
 * raw JSON. Most calls go through one path: build the address or body, send it, check the status,
 * then unwrap the "data" object. Failures end inside this class: they are logged and become an
 * empty or failed result, so callers need no exception handling for them. The grouped tree is also
 * cached in the preferences, and calls that change bookmarks drop that cache. Because a service
 * can be destroyed while a reply is awaited, work on its state after a wait goes through a
 * QPointer.
 */
#include "app/services/bookmarks/unified_bookmarks_service.h"

#include <QPointer>
#include <QUrl>
#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_message.h"
#include "app/services/bookmarks/bookmarks_log.h"
#include "app/services/search/offline_search_index.h"
#include "app/services/storage/preferences.h"

namespace {

std::string unifiedStd(const QString& s) { return s.toStdString(); }

Json unifiedList(const QStringList& list) {
    // Starts as an array, because a default Json is null and an empty list would then be sent as
    // null instead of [].
    Json out = Json::array();
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

QString unifiedQ(const QString& v) { return PlatformHttp::q(v); }

void unifiedLog(const char* text, const std::exception& e) {
    qCDebug(lcBookmarks).noquote() << QString::fromLatin1(text) + QString::fromUtf8(e.what());
}

// "data"."<key>" as text, nothing when absent.
std::optional<QString> unifiedTextAt(const Json& data, const char* key) {
    // An id sent as a number is turned into text here, so the start calls can return it like any
    // other.
    const Json& v = json_kit::valueAt(data, key);
    if (v.is_null()) return std::nullopt;
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : json_kit::textForm(v);
}

// Missing or null counts 0; a value that is not a number throws and is caught by the calling
// method.
qint64 unifiedCountAt(const Json& data, const char* key) { return json_kit::integer(data, key).value_or(0); }

}  // namespace

UnifiedBookmarksService::UnifiedBookmarksService(PlatformHttp http, OfflineSearchIndex* index, OfflineQueue* queue,
                                                 QObject* parent)
    : QObject(parent), http_(std::move(http)), index_(index), queue_(queue) {}

// Type, sort, page and limit are always sent; the other filters are added only when they hold
// something. The tags travel as one value, so "wrong" and "slow" become "wrong,slow" before
// encoding. A search text of spaces alone is trimmed to nothing and left out.
QString UnifiedBookmarksService::listPath(const UnifiedBookmarksQuery& query) {
    QString path = QStringLiteral("/bookmarks/unified?type=%1&sort=%2&page=%3&limit=%4")
                       .arg(unifiedQ(query.type), unifiedQ(query.sort))
                       .arg(query.page)
                       .arg(query.limit);
    if (!query.topic.isEmpty()) path += QStringLiteral("&topic=") + unifiedQ(query.topic);
    if (!query.tags.isEmpty()) path += QStringLiteral("&tags=") + unifiedQ(query.tags.join(QLatin1Char(',')));
    if (!query.bookSource.isEmpty()) path += QStringLiteral("&book_source=") + unifiedQ(query.bookSource);
    const QString q = query.q.trimmed();
    if (!q.isEmpty()) path += QStringLiteral("&q=") + unifiedQ(q);
    return path;
}

// One entry for each grouping, all under the same prefix, which is how invalidateGroupedCache
// finds them without knowing the groupings in use.
QString UnifiedBookmarksService::groupedKey(const QString& groupBy) {
    return QString::fromLatin1(kGroupedKeyPrefix) + groupBy + QStringLiteral("____");
}

// Takes the "data" object out of a reply. A body that is not JSON throws, so it gets logged; a
// body of another shape gives nothing, without a log line. With `strict`, "success" must be the
// boolean true: {"success": false, "data": {}} gives nothing when strict and an empty object
// otherwise, and 1 or "true" does not pass for true.
std::optional<Json> UnifiedBookmarksService::envelopeData(const HttpReply& reply, bool strict) {
    const Json body = json_kit::parse(reply.body);
    if (body.is_discarded()) throw std::runtime_error("reply is not JSON");
    if (!body.is_object()) return std::nullopt;
    if (strict) {
        const Json& success = json_kit::valueAt(body, "success");
        if (!success.is_boolean() || !success.get<bool>()) return std::nullopt;
    }
    const Json& data = json_kit::valueAt(body, "data");
    if (!data.is_object()) return std::nullopt;
    return data;
}

// The parameters are taken by value because a coroutine outlives the expression that called it;
// references to temporaries would dangle once it suspends. No reply at all comes back as nullopt,
// which callers treat as a timeout, while an error status is still a reply.
QCoro::Task<std::optional<HttpReply>> UnifiedBookmarksService::send(QByteArray method, QString path,
                                                                    std::optional<Json> body, qint64 timeoutMs,
                                                                    HttpHeaders headers) const {
    PlatformRequest request;
    request.method = method;
    request.path = std::move(path);
    // A body is set only when one was given, so a GET goes out without one instead of with an
    // encoded null.
    if (body) request.body = PlatformHttp::encode(*body);
    request.timeoutMs = timeoutMs;
    request.headers = std::move(headers);
    auto sent = http_.send(std::move(request));
    co_return co_await std::move(sent);
}

// Common path for calls that want the "data" object. With `exact200` a 201 or 204 is refused;
// without it any status from 200 to 299 is accepted. A refused status gives nothing, while a
// timeout throws so that the caller's catch logs it. After the wait it uses only its own
// parameters and the static envelopeData, not the members, as the service may be gone by then.
QCoro::Task<std::optional<Json>> UnifiedBookmarksService::call(QByteArray method, QString path, std::optional<Json> body,
                                                              bool exact200, bool strict, qint64 timeoutMs) const {
    auto sent = send(method, std::move(path), std::move(body), timeoutMs);
    const std::optional<HttpReply> reply = co_await std::move(sent);
    if (!reply) throw std::runtime_error("timed out");
    const int status = reply->statusCode;
    if (exact200 ? status != 200 : (status < 200 || status > 299)) co_return std::nullopt;
    co_return envelopeData(*reply, strict);
}

// Makes up to three search rows for a bookmark: the question's display id, its topic and its
// title. Each is left out when the text it needs is empty. Repeated topics are not merged here, so
// two bookmarks can yield the same row.
QList<Json> UnifiedBookmarksService::searchIndexRows(const QList<UnifiedBookmark>& bookmarks) {
    QList<Json> rows;
    for (const UnifiedBookmark& b : bookmarks) {
        // The bookmark's own id stands in only when no question id was sent; one that was sent
        // empty stays empty, and the question row is then skipped.
        const QString questionId = b.questionId.value_or(b.id);
        if (b.isMcq() && !b.mcqDisplayId.isEmpty() && !questionId.isEmpty())
            rows.append(Json{{"kind", "mcq_id"}, {"label", unifiedStd(b.mcqDisplayId)}, {"ref_id", unifiedStd(questionId)},
                             {"deep_link", unifiedStd(QStringLiteral("morventazqd://mcq/") + questionId)}});
        // The type is part of the reference, so the same topic is kept apart for each kind: type
        // "video" and topic "Renal" give "video_renal". Lower case makes spellings that differ
        // only in case share one reference.
        if (!b.topicName.isEmpty())
            rows.append(Json{{"kind", "topic"}, {"label", unifiedStd(b.topicName)},
                             {"ref_id", unifiedStd(b.type + QLatin1Char('_') + b.topicName.toLower())}, {"deep_link", ""}});
        if (!b.title.isEmpty() && !b.id.isEmpty())
            rows.append(Json{{"kind", "bookmark"}, {"label", unifiedStd(b.title)}, {"ref_id", unifiedStd(b.id)},
                             {"deep_link", unifiedStd(b.deepLink)}});
    }
    return rows;
}

// The index is an extra: without one, or with no bookmarks, nothing happens, and an exception is
// logged so that the page just loaded still reaches the caller.
void UnifiedBookmarksService::refreshSearchIndex(const QList<UnifiedBookmark>& bookmarks) {
    if (!index_ || bookmarks.isEmpty()) return;
    try {
        index_->upsertBatch(searchIndexRows(bookmarks));
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarks.refreshSearchIndex failed: ", e);
    }
}

// A refused status, a timeout and a malformed reply all come back as a failure page, never as an
// empty one. A page that loads also feeds its bookmarks to the search index.
QCoro::Task<UnifiedBookmarksPage> UnifiedBookmarksService::list(UnifiedBookmarksQuery query) {
    try {
        auto task = call("GET", listPath(query), std::nullopt, true, true);
        QPointer<UnifiedBookmarksService> self(this);
        const std::optional<Json> data = co_await std::move(task);
        if (!data) co_return UnifiedBookmarksPage::failure();
        UnifiedBookmarksPage page = UnifiedBookmarksPage::fromJson(*data);
        // The guard was taken before the wait. If the service has been destroyed since, the index
        // is left alone, but the page needs nothing from the service and is still returned.
        if (self) self->refreshSearchIndex(page.bookmarks);
        co_return page;
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.list error: ", e);
        co_return UnifiedBookmarksPage::failure();
    }
}

// Stores the data with the time of writing, which groupedCached needs to judge its age. A write
// that fails is ignored: the caller already has the fresh data and only the next quick start
// loses.
void UnifiedBookmarksService::writeGroupedCache(const QString& groupBy, const Json& data) {
    try {
        const Json entry{{"at", Clock::nowMs()}, {"data", data}};
        http_.preferences().setString(groupedKey(groupBy), QString::fromStdString(entry.dump()));
    } catch (...) {
    }
}

// Always asks the server; the cached copy is read separately through groupedCached, so a caller
// can show that first and replace it later. A failed call leaves the earlier cache entry in place.
QCoro::Task<std::optional<Json>> UnifiedBookmarksService::grouped(QString groupBy) {
    try {
        auto task = call("GET", QStringLiteral("/bookmarks/unified/grouped?group_by=") + unifiedQ(groupBy), std::nullopt,
                         false, false);
        QPointer<UnifiedBookmarksService> self(this);
        std::optional<Json> data = co_await std::move(task);
        if (data && self) self->writeGroupedCache(groupBy, *data);
        co_return data;
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.grouped error: ", e);
        co_return std::nullopt;
    }
}

// Answers from the store without a request, or gives nothing when there is no entry, it cannot be
// read or it is too old. An entry aged exactly kGroupedMaxAgeMs still counts; one millisecond more
// and it is removed as well as refused.
std::optional<Json> UnifiedBookmarksService::groupedCached(const QString& groupBy) {
    try {
        const QString key = groupedKey(groupBy);
        const QString text = http_.preferences().getString(key).value_or(QString());
        if (text.isEmpty()) return std::nullopt;
        const Json entry = json_kit::parse(text.toUtf8());
        if (!entry.is_object()) return std::nullopt;
        const qint64 at = json_kit::lenientInt(json_kit::valueAt(entry, "at"));
        if (Clock::nowMs() - at > kGroupedMaxAgeMs) {
            http_.preferences().remove(key);
            return std::nullopt;
        }
        const Json& data = json_kit::valueAt(entry, "data");
        // Only an object is handed out, the same form grouped returns, so callers can treat both
        // alike.
        if (!data.is_object()) return std::nullopt;
        return data;
    } catch (...) {
        return std::nullopt;
    }
}

// Drops every grouping at once, because one changed bookmark can alter the tree under each of
// them. It also runs on an account reset, so it must not depend on which groupings were loaded in
// this session.
void UnifiedBookmarksService::invalidateGroupedCache() {
    try {
        Preferences& prefs = http_.preferences();
        for (const QString& key : prefs.keys())
            if (key.startsWith(QLatin1String(kGroupedKeyPrefix))) prefs.remove(key);
    } catch (...) {
    }
}

// On failure the default facets come back with every count at 0, so the filter can still be drawn;
// the caller cannot tell this from a student with no matches. Nothing after the wait touches the
// service, hence no guard.
QCoro::Task<BookmarkFilterFacets> UnifiedBookmarksService::filterFacets(QString bookSource, QString topic) {
    try {
        QString path = QStringLiteral("/bookmarks/unified/filter-facets?source=all");
        if (!topic.isEmpty()) path += QStringLiteral("&topic=") + unifiedQ(topic);
        if (!bookSource.isEmpty()) path += QStringLiteral("&book_source=") + unifiedQ(bookSource);
        auto task = call("GET", path, std::nullopt, true, true);
        const std::optional<Json> data = co_await std::move(task);
        co_return data ? BookmarkFilterFacets::fromJson(*data) : BookmarkFilterFacets::empty();
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.filterFacets error: ", e);
        co_return BookmarkFilterFacets::empty();
    }
}

// An empty dashboard stands for any failure, a single malformed number included, and looks the
// same as one for a student who has not started.
QCoro::Task<BookmarkPracticeDashboard> UnifiedBookmarksService::practiceDashboard() {
    try {
        auto task = call("GET", QStringLiteral("/bookmarks/unified/practice-dashboard"), std::nullopt, true, true);
        const std::optional<Json> data = co_await std::move(task);
        co_return data ? BookmarkPracticeDashboard::fromJson(*data) : BookmarkPracticeDashboard::empty();
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.practiceDashboard error: ", e);
        co_return BookmarkPracticeDashboard::empty();
    }
}

// Returns the id of the new attempt. Nothing comes back both when the call fails and when a good
// reply has no "userExamId", so a caller must not open an attempt without checking. Several
// neighbouring parameters are string lists, and swapped ones would still compile, so mind their
// order.
QCoro::Task<std::optional<QString>> UnifiedBookmarksService::startPracticeFromFilters(QString mode, QStringList sources,
                                                                                     QString title, QStringList books,
                                                                                     QStringList statusTags,
                                                                                     QStringList topics) {
    try {
        const Json body{{"sources", unifiedList(sources)}, {"topics", unifiedList(topics)},
                        {"status_tags", unifiedList(statusTags)}, {"books", unifiedList(books)},
                        {"mode", unifiedStd(mode)}, {"title", unifiedStd(title)}, {"max_questions", 0}};
        auto task = call("POST", QStringLiteral("/bookmarks/unified/start-practice-from-filters"), body, true, true);
        const std::optional<Json> data = co_await std::move(task);
        co_return data ? unifiedTextAt(*data, "userExamId") : std::nullopt;
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.startPracticeFromFilters error: ", e);
        co_return std::nullopt;
    }
}

// Like startPracticeFromFilters, but over the exact questions named, in the order given. The list
// is sent as it is, so an empty one goes out as [].
QCoro::Task<std::optional<QString>> UnifiedBookmarksService::startBookmarkPractice(QString mode, QStringList questionIds,
                                                                                  QString title) {
    try {
        const Json body{{"question_ids", unifiedList(questionIds)}, {"mode", unifiedStd(mode)}, {"title", unifiedStd(title)}};
        auto task = call("POST", QStringLiteral("/bookmarks/unified/start-practice"), body, true, true);
        const std::optional<Json> data = co_await std::move(task);
        co_return data ? unifiedTextAt(*data, "userExamId") : std::nullopt;
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.startBookmarkPractice error: ", e);
        co_return std::nullopt;
    }
}

// Hands on the raw objects and drops elements of any other form. The "success" flag is not looked
// at, so a reply that carries data is used whatever it says. A failure gives an empty list, the
// same as no suggestions.
QCoro::Task<QList<Json>> UnifiedBookmarksService::suggestBookmarks() {
    try {
        auto task = call("GET", QStringLiteral("/bookmarks/unified/suggestions?limit=15"), std::nullopt, false, false);
        const std::optional<Json> data = co_await std::move(task);
        QList<Json> out;
        if (data)
            for (const Json& e : json_kit::asArray(json_kit::valueAt(*data, "suggestions")))
                if (e.is_object()) out.append(e);
        co_return out;
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.suggestBookmarks: ", e);
        co_return QList<Json>{};
    }
}

// Here failure and emptiness stay apart: nothing means the call failed, while a reply without
// insights gives an analysis with an empty list. The "tab" parameter is left out when no tab is
// named.
QCoro::Task<std::optional<BookmarkAnalysis>> UnifiedBookmarksService::analyse(QString tab) {
    try {
        QString path = QStringLiteral("/bookmarks/unified/analyse");
        if (!tab.isEmpty()) path += QStringLiteral("?tab=") + unifiedQ(tab);
        auto task = call("GET", path, std::nullopt, true, false);
        const std::optional<Json> data = co_await std::move(task);
        if (!data) co_return std::nullopt;
        co_return BookmarkAnalysis::fromJson(*data);
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.analyse error: ", e);
        co_return std::nullopt;
    }
}

// Removes all ids in one call and returns how many went. A 404 is taken to mean that the bulk call
// is not available, and the ids are then removed one at a time; any other status but 200 counts as
// nothing removed. An empty list answers 0 without a request.
QCoro::Task<int> UnifiedBookmarksService::bulkRemove(QStringList ids) {
    if (ids.isEmpty()) co_return 0;
    try {
        auto sent = send("POST", QStringLiteral("/bookmarks/unified/bulk-remove"), Json{{"ids", unifiedList(ids)}});
        QPointer<UnifiedBookmarksService> self(this);
        const std::optional<HttpReply> reply = co_await std::move(sent);
        if (!reply) throw std::runtime_error("timed out");
        // Both ways on from here use the service itself, so with the service gone the count is
        // given up.
        if (!self) co_return 0;
        if (reply->statusCode == 404) {
            auto fallback = bulkRemoveOneByOne(ids);
            co_return co_await std::move(fallback);
        }
        if (reply->statusCode != 200) co_return 0;
        // Done before the body is read: status 200 means the bookmarks may already be gone, so the
        // cached tree must go even if the body then proves unreadable and the result is 0.
        invalidateGroupedCache();
        const Json body = json_kit::parse(reply->body);
        if (body.is_discarded()) throw std::runtime_error("reply is not JSON");
        const Json& removed = json_kit::valueAt(json_kit::valueAt(body, "data"), "removed");
        // A reply without a count is taken as full success, so 3 ids give 3. A count that is
        // present is believed, even when lower.
        if (removed.is_null()) co_return static_cast<int>(ids.size());
        if (!removed.is_number()) throw json_kit::ModelReadError("removed", "integer", json_kit::kindName(removed));
        co_return static_cast<int>(json_kit::lenientInt(removed));
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.bulkRemove error: ", e);
        co_return 0;
    }
}

// Sends one DELETE after another and counts those answered with 200 to 299. Replies of 200, 500
// and 204 for three ids give 2; a request with no reply is not counted.
QCoro::Task<int> UnifiedBookmarksService::bulkRemoveOneByOne(QStringList ids) {
    QPointer<UnifiedBookmarksService> self(this);
    int removed = 0;
    for (const QString& id : ids) {
        // The try sits inside the loop because one around it would end the run at the first
        // exception.
        try {
            auto sent = send("DELETE", QStringLiteral("/bookmarks/unified/") + PlatformHttp::seg(id));
            const std::optional<HttpReply> reply = co_await std::move(sent);
            if (reply && reply->statusCode >= 200 && reply->statusCode <= 299) ++removed;
        } catch (const std::exception&) {
            // One id that fails is skipped; the others are still removed.
        }
    }
    // Dropped once after the loop, and only if something was removed, so a run in which every
    // delete failed keeps the cached tree.
    if (removed > 0 && self) self->invalidateGroupedCache();
    co_return removed;
}

// Sends the tags with mode "replace", so pass the full set wanted and not just the additions. The
// reply must say success before the cache is touched.
QCoro::Task<int> UnifiedBookmarksService::bulkTag(QStringList ids, QStringList tags) {
    try {
        const Json body{{"ids", unifiedList(ids)}, {"tags", unifiedList(tags)}, {"mode", "replace"}};
        auto task = call("POST", QStringLiteral("/bookmarks/unified/bulk-tag"), body, false, true);
        QPointer<UnifiedBookmarksService> self(this);
        const std::optional<Json> data = co_await std::move(task);
        if (!data) co_return 0;
        // Comes before the count is read, because a malformed "updated" throws there and would
        // otherwise leave the old tree cached.
        if (self) self->invalidateGroupedCache();
        co_return static_cast<int>(unifiedCountAt(*data, "updated"));
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.bulkTag error: ", e);
        co_return 0;
    }
}

// The sheet is returned as raw JSON, limited in the request to 200 bookmarks.
QCoro::Task<std::optional<Json>> UnifiedBookmarksService::generateRevisionSheet(QStringList tags, QString topic) {
    try {
        // Starts as an object so that a call without filters sends {} and not null.
        Json filters = Json::object();
        if (!tags.isEmpty()) filters["tags"] = unifiedList(tags);
        if (!topic.isEmpty()) filters["topic"] = unifiedStd(topic);
        auto task = call("POST", QStringLiteral("/bookmarks/unified/revision-sheet"),
                         Json{{"filters", filters}, {"max_bookmarks", 200}}, true, true);
        // Awaited inside the try on purpose: exceptions of the call surface at the await, so
        // awaiting elsewhere would slip past this catch.
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        unifiedLog("generateRevisionSheet error: ", e);
        co_return std::nullopt;
    }
}

// Without a topic the parameter is left out. A plan whose minutes or step durations have the wrong
// form counts as a failed call, since RevisionPlan::fromJson throws inside the try.
QCoro::Task<std::optional<RevisionPlan>> UnifiedBookmarksService::revisionPlan(QString topic) {
    try {
        QString path = QStringLiteral("/bookmarks/unified/revision-plan");
        if (!topic.isEmpty()) path += QStringLiteral("?topic=") + unifiedQ(topic);
        auto task = call("GET", path, std::nullopt, true, false);
        const std::optional<Json> data = co_await std::move(task);
        if (!data) co_return std::nullopt;
        co_return RevisionPlan::fromJson(*data);
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.revisionPlan error: ", e);
        co_return std::nullopt;
    }
}

// The number of days goes into the address unchecked, so the caller must pass a sensible one.
QCoro::Task<std::optional<ExamDigest>> UnifiedBookmarksService::examDigest(int daysToExam) {
    try {
        auto task = call("GET", QStringLiteral("/bookmarks/unified/exam-digest?days_to_exam=%1").arg(daysToExam),
                         std::nullopt, true, false);
        const std::optional<Json> data = co_await std::move(task);
        if (!data) co_return std::nullopt;
        co_return ExamDigest::fromJson(*data);
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.examDigest error: ", e);
        co_return std::nullopt;
    }
}

// Only reads: the candidates are returned raw, and nothing is removed until their ids are passed
// to applyCleanup.
QCoro::Task<std::optional<Json>> UnifiedBookmarksService::cleanupCandidates() {
    try {
        auto task = call("GET", QStringLiteral("/bookmarks/unified/cleanup"), std::nullopt, false, false);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.cleanupCandidates: ", e);
        co_return std::nullopt;
    }
}

// Any 2xx with a "data" object counts as done. Unlike bulkRemove, a reply without "removed" gives
// 0 and not the number of ids, so 0 does not prove that nothing changed; the cache is dropped
// either way.
QCoro::Task<int> UnifiedBookmarksService::applyCleanup(QStringList ids) {
    if (ids.isEmpty()) co_return 0;
    try {
        auto task = call("POST", QStringLiteral("/bookmarks/unified/cleanup/apply"), Json{{"ids", unifiedList(ids)}}, false,
                         false);
        QPointer<UnifiedBookmarksService> self(this);
        const std::optional<Json> data = co_await std::move(task);
        if (!data) co_return 0;
        if (self) self->invalidateGroupedCache();
        co_return static_cast<int>(unifiedCountAt(*data, "removed"));
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.applyCleanup: ", e);
        co_return 0;
    }
}

// Can add bookmarks, so the cached tree is dropped once data has come back. Without data the cache
// stays and the caller gets nothing.
QCoro::Task<std::optional<Json>> UnifiedBookmarksService::bulkBookmarkFromMock(QString attemptId, QString filter) {
    try {
        auto task = call("POST", QStringLiteral("/bookmarks/unified/bulk-from-mock"),
                         Json{{"attempt_id", unifiedStd(attemptId)}, {"filter", unifiedStd(filter)}}, false, false);
        QPointer<UnifiedBookmarksService> self(this);
        std::optional<Json> data = co_await std::move(task);
        if (data && self) self->invalidateGroupedCache();
        co_return data;
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.bulkBookmarkFromMock: ", e);
        co_return std::nullopt;
    }
}

// Uses its own time limit, kPreviewTimeoutMs, instead of the usual one. An empty id gives nothing
// at once, without a request; a timeout is logged and gives nothing as well.
QCoro::Task<std::optional<Json>> UnifiedBookmarksService::fetchMcqPreview(QString questionId) {
    if (questionId.isEmpty()) co_return std::nullopt;
    try {
        auto task = call("GET", QStringLiteral("/v2/passport?questionId=") + unifiedQ(questionId), std::nullopt, true, true,
                         kPreviewTimeoutMs);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        unifiedLog("UnifiedBookmarksService.fetchMcqPreview error: ", e);
        co_return std::nullopt;
    }
}
