/*
 * Serves the review queue, answer analytics, study plan, scheduled session, audio script and
 * discussion calls. Most go straight to the server through send, which attaches the headers and
 * leaves the status to its caller; unwrap then strips the envelope and a reader builds the model.
 * The due list and the queue's figures go through cachedObject instead, so the calls here that
 * grade or enrol must clear the stored rows once they succeed. Cached reads turn failures into
 * defaults, but an exception out of send passes on to the caller, and some methods throw on their
 * own account.
 */
#include "app/api_service/mcq_review_api.h"

#include <QTimeZone>
#include <stdexcept>
#include <string>
#include <QUrl>

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/secure_token_store.h"

namespace {

QString mcqReviewSeg(const QString& id) { return EndPoints::encodeSegment(id); }
QString mcqReviewQuery(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// Signed out, the Authorization header still goes along with an empty value; both the live calls
// and the cached reads take their headers from here.
QCoro::Task<HttpHeaders> mcqReviewHeaders() {
    HttpHeaders out{{"Content-Type", "application/json"}};
    auto read = SecureTokenStore::instance().readToken();
    const std::optional<QString> token = co_await std::move(read);
    out.set(QStringLiteral("Authorization"), token.value_or(QString()));
    co_return out;
}

// Skips elements that are not objects, so a list of one good entry and a number gives one entry.
// This suits lists whose entries stand alone; a plan is read by the stricter reader below.
template <typename T>
QList<T> mcqReviewList(const Json& object, const char* key) {
    QList<T> out;
    for (const Json& element : json_kit::asArray(json_kit::valueAt(object, key)))
        if (element.is_object()) out.append(T::fromJson(element));
    return out;
}

// A plan whose item list is misshapen is not a plan to show half of: the reader refuses it, and
// the plan screen reports the failure instead of drawing a plan without its days.
study_plan::StudyPlan mcqReviewReadPlan(const Json& object) {
    // Missing or null items pass as a plan without any; only another type is refused.
    const Json& items = json_kit::valueAt(object, "items");
    if (!items.is_null() && !items.is_array()) throw std::runtime_error("study plan items are not a list");
    // Every element is checked before the model is built, so one number among ten items refuses
    // the whole plan.
    for (const Json& element : json_kit::asArray(items))
        if (!element.is_object()) throw std::runtime_error("a study plan item is not an object");
    return study_plan::StudyPlan::fromJson(object);
}

std::optional<study_plan::StudyPlan> mcqReviewPlan(const Json& object) {
    // An empty object is taken as having no plan, which is an ordinary answer and not a failure.
    if (!object.is_object() || object.empty()) return std::nullopt;
    return mcqReviewReadPlan(object);
}

}  // namespace

Json McqReviewApi::unwrap(const HttpReply& reply) {
    const Json body = json_kit::parse(reply.body);
    // The status is not looked at, so callers test it first; without that an error reply would be
    // read as if it were data. A body that is not an object gives an empty object, and the readers
    // then find no keys.
    if (!body.is_object()) return Json::object();
    const Json& data = json_kit::valueAt(body, "data");
    return data.is_object() ? data : body;
}

QString McqReviewApi::examDateText(QDate date) {
    // Midnight is fixed in UTC, so the text keeps the chosen day and ends in T00:00:00.000Z
    // whatever zone the device is in. Local midnight in India, turned into UTC, would land on the
    // day before.
    return QDateTime(date, QTime(0, 0), Qt::UTC).toString(Qt::ISODateWithMs);
}

Json McqReviewApi::sessionBody(const mcq_review::NewSession& session) {
    Json body = Json::object();
    body["kind"] = session.kind.toStdString();
    // An empty topic is left out, whereas days_of_week is written even when there are none, as an
    // empty list.
    if (!session.topic.isEmpty()) body["topic"] = session.topic.toStdString();
    Json days = Json::array();
    for (int d : session.daysOfWeek) days.push_back(d);
    body["days_of_week"] = days;
    body["time_of_day"] = session.timeOfDay.toStdString();
    // The time of day is sent as a time in this fixed zone; the device's own zone plays no part.
    body["timezone"] = "Asia/Kolkata";
    body["estimated_minutes"] = session.estimatedMinutes;
    return body;
}

QCoro::Task<HttpReply> McqReviewApi::send(QByteArray method, QString url, std::optional<Json> body) const {
    HttpRequest request;
    request.method = method;
    request.url = QUrl(url);
    auto headersTask = mcqReviewHeaders();
    request.headers = co_await std::move(headersTask);
    // Absent means no body at all, while an empty object is still sent as {}, as toggleUpvote
    // does.
    if (body) request.body = QByteArray::fromStdString(body->dump());
    auto call = ResilientFuture::withResilience(std::move(request), kTimeoutMs, client_);
    co_return co_await std::move(call);
}

// The cached reads answer their defaults on every failure, so a screen opened offline with
// nothing stored shows an empty queue rather than an error.
QCoro::Task<std::optional<Json>> McqReviewApi::cachedObject(QString url) const {
    // The header read sits inside the try too, so a failing token read also ends as nothing.
    try {
        auto headersTask = mcqReviewHeaders();
        HttpHeaders headers = co_await std::move(headersTask);
        auto read = CachedHttp::getJson(QUrl(url), kQueueCacheMs, false, headers);
        const CachedHttpResult result = co_await std::move(read);
        const Json body = json_kit::parse(result.body.toUtf8());
        // Differs from unwrap here: a body that is no object gives nothing, so callers can fall
        // back to their defaults.
        if (!body.is_object()) co_return std::nullopt;
        const Json& data = json_kit::valueAt(body, "data");
        co_return data.is_object() ? data : body;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

// A prefix match: the due and figures rows go only if their addresses begin with this one, so keep
// that true when an endpoint moves.
void McqReviewApi::dropCachedQueue() { CachedHttp::clearByPrefix(EndPoints::reviewQueueGrade()); }

QCoro::Task<mcq_review::DueReviews> McqReviewApi::getDueReviews() const {
    // At most 20 items are asked for, so the totals must come from the reply's own counts: with 35
    // due, total_due can say 35 beside a list of 20.
    auto read = cachedObject(EndPoints::reviewQueueDue() + QStringLiteral("?limit=20"));
    const std::optional<Json> object = co_await std::move(read);
    mcq_review::DueReviews out;
    if (!object) co_return out;
    const Json& items = json_kit::valueAt(*object, "items");
    // Returning before the totals are read keeps them at their defaults, so no count appears
    // beside a list that could not be read.
    if (!items.is_null() && !items.is_array()) co_return out;
    for (const Json& element : json_kit::asArray(items)) {
        // A new empty value is returned, not out, because out may already hold the items before
        // the bad one.
        if (!element.is_object()) co_return mcq_review::DueReviews{};
        out.items.append(ReviewQueueItem::fromJson(element));
    }
    out.totalDue = json_kit::lenientInt(json_kit::valueAt(*object, "total_due"));
    out.totalActive = json_kit::lenientInt(json_kit::valueAt(*object, "total_active"));
    co_return out;
}

QCoro::Task<ReviewQueueStats> McqReviewApi::getReviewStats() const {
    auto read = cachedObject(EndPoints::reviewQueueStats());
    const std::optional<Json> object = co_await std::move(read);
    co_return object ? ReviewQueueStats::fromJson(*object) : ReviewQueueStats{};
}

QCoro::Task<std::optional<ReviewQueueItem>> McqReviewApi::grade(QString itemId, int ease) const {
    auto call = send("POST", EndPoints::reviewQueueGrade() + QLatin1Char('/') + mcqReviewSeg(itemId) + QStringLiteral("/grade"),
                     Json{{"ease", ease}});
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return std::nullopt;
    // Cleared before the reply is read, so the stored queue is gone even if reading the graded
    // item throws.
    dropCachedQueue();
    co_return ReviewQueueItem::fromJson(unwrap(reply));
}

QCoro::Task<bool> McqReviewApi::enrollManual(QString questionId) const {
    auto call = send("POST", EndPoints::reviewQueueEnroll(), Json{{"question_id", questionId.toStdString()}});
    const HttpReply reply = co_await std::move(call);
    // 409 is the server declining a question the queue already holds; any other failure (a 5xx,
    // no answer) is not an answer about the queue and must not read as one.
    if (reply.statusCode == 409) co_return false;
    if (reply.statusCode != 200 && reply.statusCode != 201)
        throw std::runtime_error("review queue enrolment failed (HTTP " + std::to_string(reply.statusCode) + ")");
    // Only a successful enrolment clears the cache; a 409 leaves the queue as it was, so the
    // stored rows can stay.
    dropCachedQueue();
    co_return true;
}

QCoro::Task<int> McqReviewApi::enrollFromAttempt(QString userExamId) const {
    auto call = send("POST", EndPoints::reviewQueueEnrollFromAttempt(), Json{{"user_exam_id", userExamId.toStdString()}});
    const HttpReply reply = co_await std::move(call);
    // Zero covers both a refused request and an attempt that added no questions; the cache stays
    // untouched in the first case only.
    if (reply.statusCode != 200) co_return 0;
    // The attempt's questions joined the queue: a stored due list would leave them out.
    dropCachedQueue();
    co_return int(json_kit::lenientInt(json_kit::valueAt(unwrap(reply), "enrolled")));
}

QCoro::Task<mcq_review::Calibration> McqReviewApi::calibration(int days) const {
    auto call = send("GET", EndPoints::analyticsCalibration() + QStringLiteral("?days=") + QString::number(days), std::nullopt);
    const HttpReply reply = co_await std::move(call);
    mcq_review::Calibration out;
    if (reply.statusCode != 200) co_return out;
    const Json object = unwrap(reply);
    out.buckets = mcqReviewList<CalibrationBucket>(object, "buckets");
    const Json& brier = json_kit::valueAt(object, "brier_score");
    // A score that is not a number leaves the field at its default, and the buckets are still
    // returned.
    if (brier.is_number()) out.brierScore = brier.get<double>();
    out.sampleSize = json_kit::lenientInt(json_kit::valueAt(object, "sample_size"));
    co_return out;
}

QCoro::Task<QList<TopicStrength>> McqReviewApi::topicStrength(int days) const {
    auto call = send("GET", EndPoints::analyticsTopicStrength() + QStringLiteral("?days=") + QString::number(days), std::nullopt);
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return {};
    co_return mcqReviewList<TopicStrength>(unwrap(reply), "topics");
}

QCoro::Task<mcq_review::QuestionTime> McqReviewApi::questionTimeStats(QString questionId) const {
    auto call = send("GET", EndPoints::analyticsQuestionTime() + QLatin1Char('/') + mcqReviewSeg(questionId), std::nullopt);
    const HttpReply reply = co_await std::move(call);
    mcq_review::QuestionTime out;
    if (reply.statusCode != 200) co_return out;
    const Json object = unwrap(reply);
    out.n = json_kit::lenientInt(json_kit::valueAt(object, "n"));
    const Json& avg = json_kit::valueAt(object, "avg_ms");
    if (avg.is_number()) out.avgMs = json_kit::lenientInt(avg);
    co_return out;
}

QCoro::Task<std::optional<study_plan::StudyPlan>> McqReviewApi::generateStudyPlan(QDate examDate) const {
    auto call = send("POST", EndPoints::duzeriStudyPlan(),
                     Json{{"exam_date", examDateText(examDate).toStdString()}, {"daily_minutes", 60}});
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200 && reply.statusCode != 201) co_return std::nullopt;
    // A refused status gives nothing, but a plan with misshapen items throws from the reader, so
    // callers have two kinds of failure to handle.
    co_return mcqReviewReadPlan(unwrap(reply));
}

QCoro::Task<std::optional<study_plan::StudyPlan>> McqReviewApi::getActiveStudyPlan() const {
    auto call = send("GET", EndPoints::duzeriStudyPlan(), std::nullopt);
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return std::nullopt;
    co_return mcqReviewPlan(unwrap(reply));
}

QCoro::Task<std::optional<study_plan::StudyPlan>> McqReviewApi::updatePlanItem(QString itemId, QString status) const {
    auto call = send("PATCH", EndPoints::duzeriStudyPlan() + QStringLiteral("/item/") + mcqReviewSeg(itemId),
                     Json{{"status", status.toStdString()}});
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return std::nullopt;
    // The reply is read as the whole plan, not as the one item, so it can replace the plan held by
    // the caller.
    co_return mcqReviewReadPlan(unwrap(reply));
}

QCoro::Task<QList<ScheduledSession>> McqReviewApi::listScheduledSessions() const {
    auto call = send("GET", EndPoints::duzeriScheduledSessions(), std::nullopt);
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return {};
    co_return mcqReviewList<ScheduledSession>(unwrap(reply), "sessions");
}

QCoro::Task<std::optional<ScheduledSession>> McqReviewApi::createScheduledSession(mcq_review::NewSession session) const {
    auto call = send("POST", EndPoints::duzeriScheduledSession(), sessionBody(session));
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200 && reply.statusCode != 201) co_return std::nullopt;
    co_return ScheduledSession::fromJson(unwrap(reply));
}

QCoro::Task<bool> McqReviewApi::updateScheduledSession(QString sessionId, Json changes) const {
    // The changes are sent exactly as given, so their keys must already be wire names, like the
    // time_of_day that sessionBody writes.
    auto call = send("PATCH", EndPoints::duzeriScheduledSession() + QLatin1Char('/') + mcqReviewSeg(sessionId), changes);
    const HttpReply reply = co_await std::move(call);
    co_return reply.statusCode == 200;
}

QCoro::Task<bool> McqReviewApi::deleteScheduledSession(QString sessionId) const {
    auto call = send("DELETE", EndPoints::duzeriScheduledSession() + QLatin1Char('/') + mcqReviewSeg(sessionId), std::nullopt);
    const HttpReply reply = co_await std::move(call);
    co_return reply.statusCode == 200;
}

QCoro::Task<mcq_review::AudioScript> McqReviewApi::audioExplain(QString questionText, Json options, QString correctOption,
                                                                std::optional<QString> briefExplanation) const {
    Json body{{"question_text", questionText.toStdString()}, {"options", options}, {"correct_option", correctOption.toStdString()}};
    if (briefExplanation) body["brief_explanation"] = briefExplanation->toStdString();
    auto call = send("POST", EndPoints::duzeriAudioExplain(), body);
    const HttpReply reply = co_await std::move(call);
    mcq_review::AudioScript out;
    if (reply.statusCode != 200) co_return out;
    const Json object = unwrap(reply);
    out.script = json_kit::textForm(json_kit::valueAt(object, "script"));
    // Clears whatever textForm made of a null, so an empty script means there is nothing to speak.
    if (json_kit::valueAt(object, "script").is_null()) out.script.clear();
    out.estimatedSeconds = json_kit::lenientInt(json_kit::valueAt(object, "estimated_seconds"));
    co_return out;
}

QCoro::Task<bool> McqReviewApi::updateConfidence(QString userAnswerId, int confidence, qint64 timeSpentMs) const {
    auto call = send("PATCH", EndPoints::userAnswerConfidence(),
                     Json{{"user_answer_id", userAnswerId.toStdString()}, {"confidence", confidence}, {"time_spent_ms", timeSpentMs}});
    const HttpReply reply = co_await std::move(call);
    co_return reply.statusCode == 200;
}

QCoro::Task<mcq_review::DiscussionThread> McqReviewApi::getThread(QString questionId, QString sort) const {
    // Page 1 is fixed, so total may be larger than the number of posts returned.
    auto call = send("GET",
                     EndPoints::discussionThread() + QLatin1Char('/') + mcqReviewSeg(questionId) + QStringLiteral("?sort=") +
                         mcqReviewQuery(sort) + QStringLiteral("&page=1"),
                     std::nullopt);
    const HttpReply reply = co_await std::move(call);
    mcq_review::DiscussionThread out;
    if (reply.statusCode != 200) co_return out;
    const Json object = unwrap(reply);
    out.discussion = json_kit::valueAt(object, "discussion");
    out.posts = mcqReviewList<DiscussionPost>(object, "posts");
    out.total = json_kit::lenientInt(json_kit::valueAt(object, "total"));
    co_return out;
}

QCoro::Task<std::optional<DiscussionPost>> McqReviewApi::createPost(QString questionId, QString content,
                                                                    std::optional<QString> parentPostId) const {
    Json body{{"content", content.toStdString()}};
    // A parent id makes the post an answer to another one; without it the key is absent, not null.
    if (parentPostId) body["parent_post_id"] = parentPostId->toStdString();
    auto call = send("POST", EndPoints::discussionThread() + QLatin1Char('/') + mcqReviewSeg(questionId) + QStringLiteral("/post"), body);
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200 && reply.statusCode != 201) co_return std::nullopt;
    co_return DiscussionPost::fromJson(unwrap(reply));
}

QCoro::Task<bool> McqReviewApi::reportPost(QString postId, QString reason) const {
    auto call = send("POST", EndPoints::discussionPostBase() + QLatin1Char('/') + mcqReviewSeg(postId) + QStringLiteral("/report"),
                     Json{{"reason", reason.toStdString()}});
    const HttpReply reply = co_await std::move(call);
    co_return reply.statusCode == 200;
}

QCoro::Task<mcq_review::UpvoteResult> McqReviewApi::toggleUpvote(QString postId) const {
    auto call = send("POST", EndPoints::discussionPostBase() + QLatin1Char('/') + mcqReviewSeg(postId) + QStringLiteral("/upvote"),
                     Json::object());
    const HttpReply reply = co_await std::move(call);
    mcq_review::UpvoteResult out;
    if (reply.statusCode != 200) co_return out;
    const Json object = unwrap(reply);
    // Set only after a 200: a removed upvote and a refused request both leave upvoted false, and
    // this tells them apart.
    out.accepted = true;
    // Only a JSON true counts; 1 or the text "true" reads as false.
    out.upvoted = json_kit::valueAt(object, "upvoted").is_boolean() && json_kit::valueAt(object, "upvoted").get<bool>();
    out.upvoteCount = json_kit::lenientInt(json_kit::valueAt(object, "upvote_count"));
    co_return out;
}
