/*
 * Turns the server's search replies into typed records and maps bucket names to and from the enum.
 * Reading is lenient: a missing text becomes empty or unset, a missing number zero or unset, and a
 * flag false. The larger records build on the smaller ones, from results through bucket groups
 * down to single hits, and pass over elements that aren't objects.
 */
#include "app/services/search/search_records.h"

namespace {
// The position of a name is cast to and from SearchBucket, so this list must keep the order of the
// enum; a new bucket needs its name at the matching place.
const QStringList& searchWireNames() {
    static const QStringList v{"mcq", "mock", "notes", "textbook", "video", "discussion", "error", "bookmark"};
    return v;
}

QString searchText(const Json& j, const char* key) {
    const Json& v = json_kit::valueAt(j, key);
    if (v.is_null()) return {};
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : json_kit::textForm(v);
}

// Keeps "not sent" apart from "sent empty": null gives nothing, while "" gives an empty string.
std::optional<QString> searchOptText(const Json& j, const char* key) {
    if (json_kit::valueAt(j, key).is_null()) return std::nullopt;
    return searchText(j, key);
}

// A number sent as text, such as "3", counts as absent. Unset differs from 0 here, so a retry
// streak of 0 is still a known value.
std::optional<qint64> searchOptNumber(const Json& j, const char* key) {
    const Json& v = json_kit::valueAt(j, key);
    if (!v.is_number()) return std::nullopt;
    return json_kit::lenientInt(v);
}

qint64 searchNumber(const Json& j, const char* key) { return searchOptNumber(j, key).value_or(0); }

// True only for a JSON true; 1 and "true" both read as false.
bool searchFlag(const Json& j, const char* key) {
    const Json& v = json_kit::valueAt(j, key);
    return v.is_boolean() && v.get<bool>();
}
}  // namespace

// A value outside the list gives an empty string.
QString search_bucket::wireName(SearchBucket bucket) { return searchWireNames().value(int(bucket)); }

QString search_bucket::textForm(SearchBucket bucket) { return QStringLiteral("SearchBucket.") + wireName(bucket); }

// The match is exact, so "MCQ" or a bucket this app doesn't know gives nothing, and the caller
// decides what that means.
std::optional<SearchBucket> search_bucket::fromApi(const QString& name) {
    const qsizetype i = searchWireNames().indexOf(name);
    if (i < 0) return std::nullopt;
    return SearchBucket(i);
}

SearchHit SearchHit::fromJson(const Json& j) {
    SearchHit h;
    h.id = searchText(j, "_id");
    // A hit with a missing or unknown bucket is kept and shown as an MCQ, unlike an unknown group
    // in SearchResults, which is dropped.
    h.bucket = search_bucket::fromApi(searchText(j, "bucket")).value_or(SearchBucket::mcq);
    h.title = searchText(j, "title");
    h.type = searchOptText(j, "type");
    h.mcqDisplayId = searchOptText(j, "mcq_display_id");
    h.questionText = searchOptText(j, "question_text");
    h.topicName = searchOptText(j, "topic_name");
    h.categoryName = searchOptText(j, "category_name");
    h.subcategoryName = searchOptText(j, "subcategory_name");
    h.difficulty = searchOptText(j, "difficulty");
    h.contentUrl = searchOptText(j, "content_url");
    h.categoryId = searchOptText(j, "category_id");
    h.subcategoryId = searchOptText(j, "subcategory_id");
    h.topicId = searchOptText(j, "topic_id");
    h.threadId = searchOptText(j, "thread_id");
    h.body = searchOptText(j, "body");
    h.questionId = searchOptText(j, "question_id");
    h.retryStreak = searchOptNumber(j, "retry_streak");
    h.isGraduated = searchFlag(j, "is_graduated");
    h.isInErrorBook = searchFlag(j, "is_in_error_book");
    h.isBookmarked = searchFlag(j, "is_bookmarked");
    h.matchingPage = searchOptNumber(j, "matching_page");
    h.matchingSeconds = searchOptNumber(j, "matching_seconds");
    h.matchingText = searchOptText(j, "matching_text");
    h.textbookTitle = searchOptText(j, "textbook_title");
    h.textbookCode = searchOptText(j, "textbook_code");
    h.chapterNumber = searchOptNumber(j, "chapter_number");
    h.bookPageStart = searchOptNumber(j, "book_page_start");
    return h;
}

// The count is the server's own figure, not the length of the list, so the two can differ, for
// instance when an element that isn't an object is skipped.
SearchBucketResult SearchBucketResult::fromJson(const Json& j) {
    SearchBucketResult r;
    for (const Json& e : json_kit::asArray(json_kit::valueAt(j, "results")))
        if (e.is_object()) r.results.append(SearchHit::fromJson(e));
    r.count = searchNumber(j, "count");
    return r;
}

// The type is kept as sent and not checked against the rest: a reader must test question and
// chapter before use, since each is set only when its object is there.
SearchDirect SearchDirect::fromJson(const Json& j) {
    SearchDirect d;
    d.type = searchText(j, "type");
    if (json_kit::valueAt(j, "question").is_object()) d.question = SearchHit::fromJson(json_kit::valueAt(j, "question"));
    if (json_kit::valueAt(j, "chapter").is_object()) d.chapter = SearchHit::fromJson(json_kit::valueAt(j, "chapter"));
    d.bookPage = searchOptNumber(j, "book_page");
    return d;
}

// The total is taken as sent, not added up from the groups, so it can be higher than what the kept
// groups hold.
SearchResults SearchResults::fromJson(const Json& j) {
    SearchResults r;
    r.totalCount = searchNumber(j, "total_count");
    const Json& grouped = json_kit::valueAt(j, "grouped");
    if (grouped.is_object())
        for (auto it = grouped.begin(); it != grouped.end(); ++it) {
            // A group under an unknown name is left out, so a bucket added on the server doesn't
            // break the reading of the others.
            const auto bucket = search_bucket::fromApi(QString::fromStdString(it.key()));
            if (bucket && it.value().is_object()) r.grouped.append({*bucket, SearchBucketResult::fromJson(it.value())});
        }
    if (json_kit::valueAt(j, "direct").is_object()) r.direct = SearchDirect::fromJson(json_kit::valueAt(j, "direct"));
    r.suggestion = searchOptText(j, "suggestion");
    return r;
}

SavedSearch SavedSearch::fromJson(const Json& j) {
    SavedSearch s;
    s.id = searchText(j, "_id");
    s.q = searchText(j, "q");
    // Stays text instead of becoming the enum, so a saved search in an unknown bucket keeps its
    // name; when null, the member keeps its default.
    if (!json_kit::valueAt(j, "bucket").is_null()) s.bucket = searchText(j, "bucket");
    // Without a label the query stands in, so a search for "asthma" is listed as "asthma". An
    // empty label that was sent stays empty.
    s.label = json_kit::valueAt(j, "label").is_null() ? s.q : searchText(j, "label");
    s.lastResultCount = searchNumber(j, "last_result_count");
    s.isUnread = searchFlag(j, "is_unread");
    return s;
}

AutocompleteSuggestion AutocompleteSuggestion::fromJson(const Json& j) {
    AutocompleteSuggestion a;
    a.value = searchText(j, "value");
    // A null kind leaves the member's default in place instead of overwriting it with an empty
    // string.
    if (!json_kit::valueAt(j, "kind").is_null()) a.kind = searchText(j, "kind");
    return a;
}

// Flattens the nested "mastery" and "counts" objects into one record. A number missing from them
// reads as 0, so the record can't tell "none" from "not sent".
TopicOverview TopicOverview::fromJson(const Json& j) {
    TopicOverview t;
    t.topicName = searchText(j, "topic_name");
    const Json& mastery = json_kit::asObject(json_kit::valueAt(j, "mastery"));
    t.correct = searchNumber(mastery, "correct");
    t.total = searchNumber(mastery, "total");
    // Taken as sent, not worked out from correct and total.
    t.pct = searchNumber(mastery, "pct");
    const Json& counts = json_kit::asObject(json_kit::valueAt(j, "counts"));
    t.mcq = searchNumber(counts, "mcq");
    t.notes = searchNumber(counts, "notes");
    t.video = searchNumber(counts, "video");
    t.error = searchNumber(counts, "error");
    t.bookmark = searchNumber(counts, "bookmark");
    return t;
}
