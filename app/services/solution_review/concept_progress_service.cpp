/*
 * Asks the server how the student did per concept and which questions to drill, and turns the
 * replies into plain values. fetch() looks in the per-account cache first, then sends the request,
 * reads both lists through stats() and ConceptStat::fromJson(), and stores the result.
 * drillQuestionIds() shares the same http_ but caches nothing, so each call made while signed in
 * sends a new request. Exceptions from either request are caught and logged, and the caller gets
 * the empty answer.
 */
#include "app/services/solution_review/concept_progress_service.h"

#include <QPointer>

#include "app/services/solution_review/solution_review_log.h"

using json_kit::textForm;
using json_kit::valueAt;

namespace concept_progress_detail {

// Lenient on purpose: a value that is not a list gives no stats, and an entry that is not an
// object is skipped, so [{…}, 5, {…}] yields two. One bad entry does not cost the rest of the
// reply.
QList<ConceptStat> stats(const Json& list) {
    QList<ConceptStat> out;
    if (!list.is_array()) return out;
    for (const Json& item : list)
        if (item.is_object()) out.append(ConceptStat::fromJson(item));
    return out;
}

}  // namespace concept_progress_detail

using namespace concept_progress_detail;

// The values are matched to the fields by position, so they must follow the order in ConceptStat;
// swapping attempted and correct would still compile.
ConceptStat ConceptStat::fromJson(const Json& json) {
    // Numbers only: a fraction is cut, anything else reads as 0.
    return {textForm(valueAt(json, "concept_id")), textForm(valueAt(json, "name")),
            int(json_kit::lenientInteger(json, "attempted").value_or(0)), int(json_kit::lenientInteger(json, "correct").value_or(0)),
            json_kit::lenientReal(json, "accuracy").value_or(0.0)};
}

ConceptProgressService::ConceptProgressService(AccountHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

QCoro::Task<std::optional<ConceptProgressResult>> ConceptProgressService::fetch() {
    // Read once, before the request, so the answer is filed under the account that asked even if
    // another one is signed in when the reply arrives.
    const QString account = http_.account();
    if (account.isEmpty()) co_return std::nullopt;
    if (auto kept = cache_.fresh(account, QString())) co_return kept;
    // The service can be destroyed while the request is pending. After the co_await its members
    // are reached only through this pointer, and the request uses a copy of http_ held by the
    // coroutine.
    QPointer<ConceptProgressService> self(this);
    const AccountHttp http = http_;
    try {
        auto call = http.successObject(PlatformRequest::get(QStringLiteral("/student/concept-progress?days=") + QString::number(kWindowDays)));
        const std::optional<Json> body = co_await std::move(call);
        if (!body) co_return std::nullopt;
        ConceptProgressResult result;
        result.weak = stats(valueAt(*body, "weak"));
        result.strong = stats(valueAt(*body, "strong"));
        result.averageAccuracy = json_kit::lenientReal(valueAt(*body, "summary"), "avg_accuracy").value_or(0.0);
        if (self) self->cache_.put(account, QString(), result);
        co_return result;
    } catch (const std::exception& e) {
        qCDebug(lcSolutionReview).noquote() << "concept progress failed:" << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<QStringList> ConceptProgressService::drillQuestionIds(QStringList conceptIds) {
    if (http_.account().isEmpty()) co_return QStringList{};
    Json body = Json::object();
    // With no concepts given, "concept_ids" is left out of the body rather than sent as an empty
    // list.
    if (!conceptIds.isEmpty()) {
        Json ids = Json::array();
        for (const QString& id : conceptIds) ids.push_back(id.toStdString());
        body["concept_ids"] = ids;
    }
    body["cross_topic"] = true;
    body["limit"] = kDrillLimit;
    const AccountHttp http = http_;
    QStringList out;
    try {
        auto call = http.successObject(PlatformRequest::post(QStringLiteral("/student/concept-drill"), PlatformHttp::encode(body)));
        const std::optional<Json> reply = co_await std::move(call);
        if (!reply) co_return out;
        const Json& questions = valueAt(*reply, "questions");
        // Anything but a list is replaced by an empty array, so the loop runs zero times instead
        // of walking the values of an object.
        for (const Json& q : questions.is_array() ? questions : Json::array()) {
            if (!q.is_object()) continue;
            const QString id = textForm(valueAt(q, "_id"));
            if (!id.isEmpty()) out.append(id);
        }
    } catch (const std::exception& e) {
        qCDebug(lcSolutionReview).noquote() << "concept drill failed:" << e.what();
    }
    co_return out;
}
