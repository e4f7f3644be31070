/*
 * Fetches what surrounds a solved question and keeps good answers in bounded caches. The three
 * fetches share one path: build the account's key, return a kept answer if there is one, otherwise
 * request through successReply(), read the body, and insert the result only if it was readable.
 * Failed requests and unreadable bodies are caught in the helpers and become nullopt, so the
 * fetches need no handlers of their own. The keys carry the account, and clearAll() empties the
 * caches.
 */
#include "app/services/solution_review/related_content_service.h"

#include <QPointer>

#include "app/services/solution_review/solution_review_log.h"

namespace related_content_keys {

// Account "a1", collection "question" and question "q7" give "a1|question:q7". The collection is
// part of the key because the same id may occur in both collections.
QString of(const QString& account, const QString& collection, const QString& questionId) {
    return account + QLatin1Char('|') + collection + QLatin1Char(':') + questionId;
}

}  // namespace related_content_keys

namespace related_content_service_detail {

// For "q7", "similar" and "question" this gives
// "/solution-review/question/q7/similar?collection=question". The query is already open, so
// further parameters are added with "&".
QString questionPath(const QString& questionId, const char* leaf, const QString& collection) {
    return QStringLiteral("/solution-review/question/") + PlatformHttp::seg(questionId) + QLatin1Char('/') + QLatin1String(leaf) +
           QStringLiteral("?collection=") + PlatformHttp::q(collection);
}

// The object of a 200 reply whose "success" is true, for a signed-in student; nothing else.
QCoro::Task<std::optional<Json>> successReply(AccountHttp http, QString path) {
    if (http.token().isEmpty()) co_return std::nullopt;
    try {
        auto call = http.successObject(PlatformRequest::get(std::move(path)));
        // The co_await has to stay inside the try: returning the inner task unawaited would let
        // its exception escape this handler.
        co_return co_await std::move(call);
    } catch (const std::exception& e) {
        qCDebug(lcSolutionReview).noquote() << "solution review request failed:" << e.what();
    }
    co_return std::nullopt;
}

// T needs a static fromJson(const Json&) that throws on unreadable input. No reply and an
// unreadable one both give nullopt, so neither is cached.
template <typename T>
std::optional<T> readReply(const std::optional<Json>& body) {
    if (!body) return std::nullopt;
    try {
        return T::fromJson(*body);
    } catch (const std::exception& e) {
        qCDebug(lcSolutionReview).noquote() << "solution review reply unreadable:" << e.what();
        return std::nullopt;
    }
}

// An absent list gives an empty list, which counts as an answer; nullopt means failure. A concept
// that throws while being read discards the whole list, but one without a name is merely left out.
std::optional<QList<PrerequisiteConcept>> readPrerequisites(const std::optional<Json>& body) {
    if (!body) return std::nullopt;
    try {
        QList<PrerequisiteConcept> concepts;
        const Json& list = json_kit::valueAt(*body, "prerequisites");
        if (!list.is_null() && !list.is_array()) throw json_kit::ModelReadError("prerequisites", "list", json_kit::kindName(list));
        for (const Json& item : list.is_array() ? list : Json::array()) {
            if (!item.is_object()) continue;
            PrerequisiteConcept c = PrerequisiteConcept::fromJson(item);
            if (!c.name.isEmpty()) concepts.append(std::move(c));
        }
        return concepts;
    } catch (const std::exception& e) {
        qCDebug(lcSolutionReview).noquote() << "prerequisites unreadable:" << e.what();
        return std::nullopt;
    }
}

}  // namespace related_content_service_detail

using namespace related_content_service_detail;

RelatedContentService::RelatedContentService(AccountHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

QCoro::Task<std::optional<RelatedContentResult>> RelatedContentService::fetch(QString collection, QString questionId) {
    const QString key = related_content_keys::of(http_.account(), collection, questionId);
    // The cache owns the object behind this pointer and may delete it on a later insert or clear,
    // so the value is copied out at once and the pointer is not held across a co_await.
    if (const RelatedContentResult* kept = related_.object(key)) co_return *kept;
    QPointer<RelatedContentService> self(this);
    // successReply() takes the AccountHttp and the path by value, so the pending request does not
    // depend on this service staying alive.
    auto call = successReply(http_, questionPath(questionId, "related-content", collection));
    const std::optional<RelatedContentResult> result = readReply<RelatedContentResult>(co_await std::move(call));
    // QCache takes ownership of the new object. Each entry has the default cost of 1, so at most
    // kKeptQuestions are held and the least recently used go first. A readable result with no
    // notes or videos is kept too.
    if (self && result) self->related_.insert(key, new RelatedContentResult(*result));
    co_return result;
}

QCoro::Task<QList<PrerequisiteConcept>> RelatedContentService::fetchPrerequisites(QString collection, QString questionId) {
    const QString key = related_content_keys::of(http_.account(), collection, questionId);
    if (const QList<PrerequisiteConcept>* kept = prerequisites_.object(key)) co_return *kept;
    QPointer<RelatedContentService> self(this);
    auto call = successReply(http_, questionPath(questionId, "prerequisites", collection));
    const std::optional<QList<PrerequisiteConcept>> concepts = readPrerequisites(co_await std::move(call));
    // A question without prerequisites is an answer worth keeping; a failure is not.
    if (self && concepts) self->prerequisites_.insert(key, new QList<PrerequisiteConcept>(*concepts));
    // The caller sees an empty list both for a failure and for a question without prerequisites;
    // the difference matters only to the caching above.
    co_return concepts.value_or(QList<PrerequisiteConcept>{});
}

void RelatedContentService::clearAll() {
    related_.clear();
    prerequisites_.clear();
}

SimilarMCQsService::SimilarMCQsService(AccountHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

QCoro::Task<std::optional<SimilarMCQsResult>> SimilarMCQsService::fetch(QString collection, QString questionId) {
    const QString key = related_content_keys::of(http_.account(), collection, questionId);
    if (const SimilarMCQsResult* kept = results_.object(key)) co_return *kept;
    QPointer<SimilarMCQsService> self(this);
    // The limit does not need to be in the key because it is a constant; if it became a parameter,
    // answers of different lengths would share one entry.
    auto call = successReply(http_, questionPath(questionId, "similar", collection) + QStringLiteral("&limit=") + QString::number(kLimit));
    const std::optional<SimilarMCQsResult> result = readReply<SimilarMCQsResult>(co_await std::move(call));
    if (self && result) self->results_.insert(key, new SimilarMCQsResult(*result));
    co_return result;
}

void SimilarMCQsService::clearAll() { results_.clear(); }
