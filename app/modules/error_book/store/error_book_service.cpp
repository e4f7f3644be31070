/*
 * Sends the error book's requests through `api_` and turns the JSON replies into models for the
 * screens. A typical method builds its query or body, starts the call, awaits the optional reply
 * and passes it to `errorBookReadOr` or `errorBookListOf`, which swap a missing or unreadable
 * reply for a failure value. Reads that may be slightly old go through `cachedGet` with a lifetime
 * from the header, and a successful bulk change drops the cached replies. Batch checks have their
 * own memo, emptied when student activity is recorded. Code that touches members after an await
 * first checks through a `QPointer` that the service still exists.
 */
#include "app/modules/error_book/store/error_book_service.h"

#include <QPointer>
#include <QSet>
#include <algorithm>

#include "app/helpers/clock.h"
#include "app/services/cache/account_http.h"
#include "app/services/progress/student_activity.h"

namespace {

using ErrorBookQuery = ErrorBookApi::Query;

// A reply read by `read`; the failure value when there is no reply or the reader refuses it.
template <typename T, typename Read>
T errorBookReadOr(const std::optional<Json>& reply, Read read, T failure) {
    // A missing reply and a refused one end in the same failure value, so a caller that must tell
    // them apart has to look at `reply` itself, as `list` does.
    if (!reply) return failure;
    try {
        return read(*reply);
    } catch (const json_kit::ModelReadError&) {
        // Just the reader's own refusal is turned into the failure value; an exception of another
        // type passes on to the awaiting caller.
        return failure;
    }
}

// Reads the array of objects under `key`. Failure gives an empty list, so callers cannot tell a
// failed request from a book with nothing to show.
template <typename M>
QList<M> errorBookListOf(const std::optional<Json>& reply, const char* key) {
    return errorBookReadOr<QList<M>>(reply, [key](const Json& j) { return error_book_read::objectList<M>(j, key); }, {});
}

// Sends the id even when it is empty. `list` and `summary` therefore skip this helper for
// `ScopeKind::all`, while methods such as `impact` and `byConcept` send the pair for whatever
// scope they are given.
ErrorBookQuery scopeAndId(ScopeKind scope, const QString& scopeId) {
    return {{QStringLiteral("scope"), scope_kind::wire(scope)}, {QStringLiteral("id"), scopeId}};
}

Json errorBookIds(const QStringList& ids) {
    // Starting from `Json::array()` keeps an empty id list an array in the request body.
    Json list = Json::array();
    for (const QString& id : ids) list.push_back(id.toStdString());
    return list;
}

}  // namespace

ErrorBookService::ErrorBookService(ErrorBookApi api, QObject* parent) : QObject(parent), api_(std::move(api)) {
    // A retake, a practice answer or a submitted test changes what the book knows of a question
    // (its last answer, its streak): the memo of batch checks is forgotten, so a banner shown
    // again asks the server.
    StudentActivity::follow(this, StudentActivity::Kind::activityRecorded, [this] { checkMemo_.clear(); });
}

ErrorBookApi::Query ErrorBookService::listQuery(int limit, ScopeKind scope, const QString& scopeId, SortKind sort, const QString& status,
                                                const ErrorBookListFilters& f) {
    // These four pairs go out with each list request. The offset stays at 0, so a caller that
    // wants more entries raises `limit` instead of asking for a second page.
    ErrorBookQuery q{{QStringLiteral("status"), status},
                     {QStringLiteral("sort"), sort_kind::wire(sort)},
                     {QStringLiteral("limit"), QString::number(limit)},
                     {QStringLiteral("offset"), QStringLiteral("0")}};
    // A filter at its neutral value adds no pair. With limit 100, the whole book, source "all", no
    // error type and no topic, the query is just status, sort, limit=100 and offset=0; source
    // "mock" would add source_type=mock after them.
    if (!f.sourceType.isEmpty() && f.sourceType != QLatin1String("all")) q.append({QStringLiteral("source_type"), f.sourceType});
    if (scope != ScopeKind::all) q << scopeAndId(scope, scopeId);
    if (f.filterType != ErrorType::all) q.append({QStringLiteral("filter_type"), error_type::key(f.filterType)});
    if (!f.filterTopic.isEmpty()) q.append({QStringLiteral("filter_topic"), f.filterTopic});
    return q;
}

// Makes up to three rows from an entry: its display id, its topic and the start of its text. An
// entry on the topic "Cell Biology" gives a topic row with the reference "errorbook_cell biology";
// two entries on one topic give that row twice, since nothing here removes repeats.
QList<ErrorBookSearchRow> ErrorBookService::searchRowsFor(const QList<ErrorBookEntry>& entries) {
    QList<ErrorBookSearchRow> rows;
    for (const ErrorBookEntry& e : entries) {
        // Without a question id the id and text rows would have nothing to point at, so the whole
        // entry is passed over, its topic included.
        if (e.questionId.isEmpty()) continue;
        if (!e.mcqDisplayId.isEmpty())
            rows.append({QStringLiteral("mcq_id"), e.mcqDisplayId, e.questionId, QStringLiteral("morventazqd://mcq/") + e.questionId});
        if (!e.topicName.isEmpty())
            rows.append({QStringLiteral("topic"), e.topicName, QStringLiteral("errorbook_") + e.topicName.toLower(), {}});
        // The label is cut to the first 80 characters; a shorter text is kept whole.
        if (!e.questionText.isEmpty()) rows.append({QStringLiteral("error_book"), e.questionText.left(80), e.questionId, {}});
    }
    return rows;
}

QCoro::Task<ErrorBookListResult> ErrorBookService::list(int limit, ScopeKind scope, QString scopeId, SortKind sort, QString status,
                                                        ErrorBookListFilters filters) {
    // The service may be destroyed while the reply is on its way. After the await, `indexer_` is
    // reached through `self`, and the caller still gets its result if the service is gone.
    QPointer<ErrorBookService> self(this);
    auto fetch = api_.cachedGet({}, listQuery(limit, scope, scopeId, sort, status, filters), kListTtlMs,
                                filters.forceRefresh ? ErrorBookApi::CacheMode::refresh : ErrorBookApi::CacheMode::cached);
    const std::optional<Json> reply = co_await std::move(fetch);
    ErrorBookListResult failure;
    failure.failed = true;
    // `failed` marks this result, so the screen can tell a request that went wrong from a list
    // that is truly empty.
    const ErrorBookListResult result = errorBookReadOr<ErrorBookListResult>(reply, ErrorBookListResult::fromJson, failure);
    if (reply && self && self->indexer_) {
        // The index is a convenience: a failure there never reaches the list's caller.
        const QList<ErrorBookSearchRow> rows = searchRowsFor(result.entries);
        try {
            if (!rows.isEmpty()) self->indexer_(rows);
        } catch (...) {
        }
    }
    co_return result;
}

QCoro::Task<std::optional<ErrorBookSummary>> ErrorBookService::summary(ScopeKind scope, QString scopeId, bool forceRefresh) {
    // The summary shares the list's lifetime of 1,800,000 ms, or 30 minutes. A forced refresh asks
    // for the refresh mode instead of accepting a stored reply.
    auto fetch = api_.cachedGet(QStringLiteral("/summary"), scope == ScopeKind::all ? ErrorBookQuery{} : scopeAndId(scope, scopeId), kListTtlMs,
                                forceRefresh ? ErrorBookApi::CacheMode::refresh : ErrorBookApi::CacheMode::cached);
    const std::optional<Json> reply = co_await std::move(fetch);
    co_return errorBookReadOr<std::optional<ErrorBookSummary>>(
        reply,
        [](const Json& j) -> std::optional<ErrorBookSummary> {
            const Json& s = json_kit::valueAt(j, "summary");
            // A null summary is an answer with nothing in it, while another non-object value is
            // raised as a read error, which `errorBookReadOr` catches. Both reach the caller as
            // nothing.
            if (s.is_null()) return std::nullopt;
            if (!s.is_object()) throw json_kit::ModelReadError("summary", "object", json_kit::kindName(s));
            return ErrorBookSummary::fromJson(s);
        },
        std::nullopt);
}

QCoro::Task<ErrorBookGroupedResult> ErrorBookService::grouped(ErrorType type, QString groupBy, QString priority, QString sourceType,
                                                              QString status, QString topic) {
    // Asks for at most five entries in a group. The status is sent as given, while the filters
    // below are added when they narrow something.
    ErrorBookQuery q{{QStringLiteral("group_by"), groupBy}, {QStringLiteral("status"), status}, {QStringLiteral("limit_per_group"), QStringLiteral("5")}};
    if (type != ErrorType::all) q.append({QStringLiteral("filter_type"), error_type::key(type)});
    if (!topic.isEmpty()) q.append({QStringLiteral("topic"), topic});
    // Both "" and "all" mean no filter for the source and the priority, which lets the store pass
    // its "all" source and an unset priority straight through.
    if (!sourceType.isEmpty() && sourceType != QLatin1String("all")) q.append({QStringLiteral("source_type"), sourceType});
    if (!priority.isEmpty() && priority != QLatin1String("all")) q.append({QStringLiteral("priority"), priority});
    auto fetch = api_.cachedGet(QStringLiteral("/grouped"), q, kGroupedTtlMs);
    const std::optional<Json> reply = co_await std::move(fetch);
    co_return errorBookReadOr<ErrorBookGroupedResult>(reply, ErrorBookGroupedResult::fromJson, ErrorBookGroupedResult::empty());
}

// A forced refresh is a POST to its own path rather than a cache mode, and its reply is read as
// the same payload as the plain GET.
QCoro::Task<PatternsPayload> ErrorBookService::patterns(bool forceRefresh) {
    std::optional<Json> reply;
    if (forceRefresh) {
        auto send = api_.post(QStringLiteral("/patterns/refresh"));
        reply = co_await std::move(send);
    } else {
        auto fetch = api_.get(QStringLiteral("/patterns"));
        reply = co_await std::move(fetch);
    }
    co_return errorBookReadOr<PatternsPayload>(reply, PatternsPayload::fromJson, PatternsPayload::empty());
}

QCoro::Task<QList<TopicHotspot>> ErrorBookService::hotspots(QString status) {
    // Asks for the top ten topics and accepts a stored reply for 300,000 ms, or five minutes, the
    // same lifetime as the grouped view.
    auto fetch = api_.cachedGet(QStringLiteral("/hotspots"), {{QStringLiteral("status"), status}, {QStringLiteral("top_n"), QStringLiteral("10")}},
                                kGroupedTtlMs);
    const std::optional<Json> reply = co_await std::move(fetch);
    co_return errorBookListOf<TopicHotspot>(reply, "items");
}

QCoro::Task<std::optional<TopperGap>> ErrorBookService::vsToppers(ScopeKind scope, QString scopeId) {
    auto fetch = api_.get(QStringLiteral("/vs-toppers"), scopeAndId(scope, scopeId));
    const std::optional<Json> reply = co_await std::move(fetch);
    if (!reply) co_return std::nullopt;
    co_return TopperGap::fromJson(*reply);
}

QCoro::Task<QList<ErrorBookEntry>> ErrorBookService::decayCandidates() {
    // Asks for at most five candidates with a decay period of 30 days; both numbers are fixed
    // here, not chosen by the caller.
    auto fetch = api_.get(QStringLiteral("/decay"), {{QStringLiteral("decay_days"), QStringLiteral("30")}, {QStringLiteral("limit"), QStringLiteral("5")}});
    const std::optional<Json> reply = co_await std::move(fetch);
    co_return errorBookListOf<ErrorBookEntry>(reply, "candidates");
}

QCoro::Task<QList<HeatmapDay>> ErrorBookService::heatmap() {
    auto fetch = api_.get(QStringLiteral("/heatmap"), {{QStringLiteral("days"), QStringLiteral("60")}});
    const std::optional<Json> reply = co_await std::move(fetch);
    co_return errorBookListOf<HeatmapDay>(reply, "days");
}

QCoro::Task<QList<ReadingRecommendation>> ErrorBookService::readingRecommendations(ScopeKind scope, QString scopeId) {
    auto fetch = api_.get(QStringLiteral("/reading"), scopeAndId(scope, scopeId));
    const std::optional<Json> reply = co_await std::move(fetch);
    co_return errorBookListOf<ReadingRecommendation>(reply, "recommendations");
}

QCoro::Task<QList<ConceptErrorGroup>> ErrorBookService::byConcept(ScopeKind scope, QString scopeId) {
    auto fetch = api_.get(QStringLiteral("/by-concept"), scopeAndId(scope, scopeId));
    const std::optional<Json> reply = co_await std::move(fetch);
    co_return errorBookListOf<ConceptErrorGroup>(reply, "groups");
}

QCoro::Task<std::optional<ImpactSummary>> ErrorBookService::impact(ScopeKind scope, QString scopeId) {
    ErrorBookQuery q = scopeAndId(scope, scopeId);
    // Adds the fixed marking, 4 for a correct answer and 1 as the penalty for a wrong one, after
    // the scope pairs.
    q << ErrorBookQuery{{QStringLiteral("correct_mark"), QStringLiteral("4")}, {QStringLiteral("wrong_penalty"), QStringLiteral("1")}};
    auto fetch = api_.get(QStringLiteral("/impact"), q);
    const std::optional<Json> reply = co_await std::move(fetch);
    co_return errorBookReadOr<std::optional<ImpactSummary>>(
        reply,
        [](const Json& j) -> std::optional<ImpactSummary> {
            const Json& i = json_kit::valueAt(j, "impact");
            // As in `summary`, null means there is no impact to show, and a value of the wrong
            // kind takes the read-error path to the same empty result.
            if (i.is_null()) return std::nullopt;
            if (!i.is_object()) throw json_kit::ModelReadError("impact", "object", json_kit::kindName(i));
            return ImpactSummary::fromJson(i);
        },
        std::nullopt);
}

// Shared by the graduate and snooze calls. Nothing means that no reply came, while 0 means that
// the server answered without reporting a changed entry.
QCoro::Task<std::optional<qint64>> ErrorBookService::bulk(QString path, Json body) {
    auto send = api_.post(path, std::move(body));
    const std::optional<Json> reply = co_await std::move(send);
    if (!reply) co_return std::nullopt;
    // Dropped as soon as a reply arrives, before the count is read. Otherwise the reload that
    // follows a bulk change could show a list stored up to 30 minutes earlier, with the changed
    // entries as they were.
    ErrorBookApi::dropCachedReplies();
    const Json& updated = json_kit::valueAt(*reply, "updated");
    // The count is read as a double so that 3 and 3.0 both give 3. A reply without a numeric count
    // gives 0 rather than a failure.
    co_return updated.is_number() ? static_cast<qint64>(updated.get<double>()) : qint64(0);
}

QCoro::Task<std::optional<qint64>> ErrorBookService::bulkGraduate(QStringList entryIds) {
    if (entryIds.isEmpty()) co_return qint64(0);
    auto run = bulk(QStringLiteral("/bulk-graduate"), Json{{"entry_ids", errorBookIds(entryIds)}});
    co_return co_await std::move(run);
}

QCoro::Task<std::optional<qint64>> ErrorBookService::bulkSnooze(int days, QStringList entryIds) {
    if (entryIds.isEmpty()) co_return qint64(0);
    auto run = bulk(QStringLiteral("/bulk-snooze"), Json{{"entry_ids", errorBookIds(entryIds)}, {"days", days}});
    co_return co_await std::move(run);
}

QCoro::Task<QList<CustomSetEntry>> ErrorBookService::buildCustomSet(int count, QStringList topicIds, QStringList categoryIds,
                                                                    QStringList subcategoryIds, QStringList examIds) {
    // Lists that are empty are left out of the scopes. With two topics and nothing else the scopes
    // hold just "topic_ids"; with no ids at all an empty object is sent.
    Json scopes = Json::object();
    if (!categoryIds.isEmpty()) scopes["category_ids"] = errorBookIds(categoryIds);
    if (!subcategoryIds.isEmpty()) scopes["subcategory_ids"] = errorBookIds(subcategoryIds);
    if (!topicIds.isEmpty()) scopes["topic_ids"] = errorBookIds(topicIds);
    if (!examIds.isEmpty()) scopes["exam_ids"] = errorBookIds(examIds);
    // The server is asked to leave out graduated entries and to shuffle, so the order of the reply
    // is the order of the set.
    auto send = api_.post(QStringLiteral("/build-custom-set"),
                          Json{{"scopes", scopes}, {"count", count}, {"include_graduated", false}, {"shuffle", true}});
    const std::optional<Json> reply = co_await std::move(send);
    co_return errorBookListOf<CustomSetEntry>(reply, "entries");
}

QCoro::Task<ScopesTreeResult> ErrorBookService::scopesTree() {
    auto fetch = api_.cachedGet(QStringLiteral("/scopes-tree"), {}, kScopesTreeTtlMs);
    const std::optional<Json> reply = co_await std::move(fetch);
    co_return errorBookReadOr<ScopesTreeResult>(reply, ScopesTreeResult::fromJson, ScopesTreeResult::empty());
}

QCoro::Task<std::optional<ErrorBookEntry>> ErrorBookService::retry(QString entryId, bool isCorrect, qint64 timeSpentSeconds) {
    auto send = api_.retry(entryId, isCorrect, timeSpentSeconds);
    const ErrorBookApi::RetryOutcome outcome = co_await std::move(send);
    // No entry in the outcome is reported as nothing, and so is an entry that cannot be read
    // below, even though the server did reply in that case.
    if (!outcome.entry) co_return std::nullopt;
    try {
        co_return ErrorBookEntry::fromJson(*outcome.entry);
    } catch (const json_kit::ModelReadError&) {
    }
    co_return std::nullopt;
}

QCoro::Task<QMap<QString, std::optional<ErrorContext>>> ErrorBookService::checkBatch(QStringList questionIds) {
    using Answer = QMap<QString, std::optional<ErrorContext>>;
    // Signed out or with nothing to ask, the answer is an empty map and no request goes out.
    if (token().isEmpty() || questionIds.isEmpty()) co_return Answer{};
    QStringList distinct;
    QSet<QString> seen;
    for (const QString& id : questionIds)
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            distinct << id;
        }
    if (distinct.isEmpty()) co_return Answer{};
    // The request keeps the order in which ids were first named, and the sorted copy serves the
    // memo key alone. Asking for b, a, b and later for a, b therefore gives the same key ending in
    // "a,b", and the second call can use the first one's answer.
    QStringList sorted = distinct;
    std::sort(sorted.begin(), sorted.end());
    // The memo belongs to the account whose token asked, so a second student on this machine is
    // never answered from the first one's book.
    const QString key = AccountHttp().account() + QLatin1Char('|') + sorted.join(QLatin1Char(','));
    // An answer stored 299,999 ms ago is still used; at 300,000 ms, five minutes, the server is
    // asked again.
    if (const auto it = checkMemo_.constFind(key); it != checkMemo_.constEnd() && Clock::nowMs() - it->storedAtMs < kCheckMemoMs)
        co_return it->answer;

    QPointer<ErrorBookService> self(this);
    auto send = api_.post(QStringLiteral("/check-batch"), Json{{"question_ids", errorBookIds(distinct)}});
    const std::optional<Json> reply = co_await std::move(send);
    // A failed check is not stored, so the next call tries the server again instead of repeating
    // the failure for five minutes.
    if (!reply) co_return Answer{};
    Answer answer;
    const Json& items = json_kit::valueAt(*reply, "items");
    // An object becomes the question's context, and another value, such as null, is kept as an
    // entry holding nothing. An id the server leaves out has no entry in the map.
    if (items.is_object())
        for (auto it = items.begin(); it != items.end(); ++it)
            answer.insert(QString::fromStdString(it.key()),
                          it.value().is_object() ? std::optional<ErrorContext>(ErrorContext::fromJson(it.value())) : std::nullopt);
    // The key was built before the request, so the answer is filed under the account that asked,
    // even if another one has signed in since. The time stored is that of the reply.
    if (self) self->checkMemo_.insert(key, CheckMemo{Clock::nowMs(), answer});
    co_return answer;
}

QCoro::Task<QList<DailyDrillEntry>> ErrorBookService::dailyDrill() {
    auto fetch = api_.cachedGet(QStringLiteral("/daily-drill"), {}, kListTtlMs);
    const std::optional<Json> reply = co_await std::move(fetch);
    co_return errorBookListOf<DailyDrillEntry>(reply, "entries");
}

QCoro::Task<QList<TopicMasteryRow>> ErrorBookService::topicMastery() {
    // Asks for ten topics, with a lifetime of 900,000 ms, or 15 minutes.
    auto fetch = api_.cachedGet(QStringLiteral("/topic-mastery"), {{QStringLiteral("limit"), QStringLiteral("10")}}, kTopicMasteryTtlMs);
    const std::optional<Json> reply = co_await std::move(fetch);
    co_return errorBookListOf<TopicMasteryRow>(reply, "topics");
}

QCoro::Task<QList<ErrorBookEntry>> ErrorBookService::preMockWarmup(std::optional<QString> categoryId, int limit) {
    ErrorBookQuery q;
    // The category pair is left out when no category is given.
    if (categoryId) q.append({QStringLiteral("category_id"), *categoryId});
    q.append({QStringLiteral("limit"), QString::number(limit)});
    auto fetch = api_.get(QStringLiteral("/warmup"), q);
    const std::optional<Json> reply = co_await std::move(fetch);
    co_return errorBookListOf<ErrorBookEntry>(reply, "warmup");
}

QCoro::Task<ErrorBookBookmark> ErrorBookService::bookmark(QString questionId) {
    // The copy lives in the coroutine, so the callable and what it holds stay alive through the
    // await even if `setBookmarkToggle` replaces the member or the service is destroyed.
    const BookmarkToggle toggle = bookmarkToggle_;
    if (!toggle || questionId.isEmpty() || token().isEmpty()) co_return ErrorBookBookmark::refused;
    try {
        auto call = toggle(QString(), questionId);
        // Awaited inside the `try` because a failure in the toggle's task is thrown here, at the
        // await; handing the task on unawaited would let it escape the handler.
        co_return co_await std::move(call);
    } catch (...) {
    }
    co_return ErrorBookBookmark::refused;
}
