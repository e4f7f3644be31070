// Custom tests: the question pool, creation and management, metadata and insights, the user
// exam of a custom test and its questions.
#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_service.h"
#include "app/api_service/endpoint_kit.h"
#include "app/api_service/reply_reading.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/api_log_category.h"
#include "app/helpers/http/log_redactor.h"
#include "app/models/custom_test_exam_by_topic_model.h"
#include "app/models/custom_test_model.h"
#include "app/models/custom_test_sub_by_category_model.h"
#include "app/models/custom_test_topic_by_sub_category_model.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/models/test_category_model.h"
#include "app/models/test_data.h"
#include "app/services/cache/cached_http.h"

using namespace endpoint_kit;
using json_kit::toStd;

namespace {

constexpr qint64 kPoolTtlMs = ApiService::kDayMs;

Json createBody(const ApiService::CustomTestRequest& r) {
    Json body{{"testName", toStd(r.testName)},     {"Description", toStd(r.description)},
              {"NumberOfQuestions", r.numberOfQuestions}, {"time_duration", toStd(r.timeDuration)},
              {"category", r.category},            {"subcategory", r.subcategory},
              {"topic", r.topic},                  {"exam", r.exam},
              {"shuffle", r.shuffle}};
    const auto put = [&body](const char* key, const auto& value) {
        if (value) body[key] = *value;
    };
    const auto putText = [&body](const char* key, const std::optional<QString>& value) {
        if (value) body[key] = toStd(*value);
    };
    putText("question_order", r.questionOrder);
    putText("repeat_policy", r.repeatPolicy);
    putText("timer_mode", r.timerMode);
    put("per_question_seconds", r.perQuestionSeconds);
    putText("negative_marking_preset", r.negativeMarkingPreset);
    put("marks_awarded", r.marksAwarded);
    put("marks_deducted", r.marksDeducted);
    putText("explanation_mode", r.explanationMode);
    if (r.topicIds && !r.topicIds->isEmpty()) {
        Json ids = Json::array();
        for (const QString& id : *r.topicIds) ids.push_back(toStd(id));
        body["topic_ids"] = ids;
    }
    putText("difficulty_mode", r.difficultyMode);
    put("is_challenge_mode", r.challengeMode);
    put("challenge_seconds_per_question", r.challengeSecondsPerQuestion);
    if (r.metadataFilters && r.metadataFilters->is_object() && !r.metadataFilters->empty())
        body["metadata_filters"] = *r.metadataFilters;
    return body;
}

// A pool list through the day-long reply cache (no status check).
template <typename M>
QCoro::Task<QList<M>> poolList(QString constant, QString id) {
    ApiService api;
    auto headersTask = api.standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    auto get = api.cachedGet(withQuery(constant, QStringLiteral("id"), id), headers, kPoolTtlMs);
    const Json body = co_await std::move(get);
    if (!body.is_array()) throw ApiDecodingError(QStringLiteral("expected a JSON array"));
    co_return listOf<M>(body);
}

// A management call answered 200 or 201; otherwise the server's message, else `fallback`.
QCoro::Task<HttpReply> manage(QByteArray method, QUrl url, std::optional<Json> body, QString fallback, bool serverWords) {
    auto send = shim(method, url, body);
    HttpReply reply = co_await std::move(send);
    if (reply.statusCode == 200 || reply.statusCode == 201) co_return reply;
    const QString message = fallback.arg(reply.statusCode);
    if (!serverWords) throw ApiFailure(message);
    const Json decoded = json_kit::parse(reply.body);
    const Json& m = json_kit::valueAt(decoded, "message");
    throw ApiFailure(m.is_string() ? QString::fromStdString(m.get<std::string>()) : message);
}

Json objectOrEmpty(const QByteArray& bytes) {
    const Json body = json_kit::parse(bytes);
    return body.is_object() ? body : Json::object();
}

// "data"."<listKey>" of a 200 reply, its objects in order; an empty list on anything else.
QCoro::Task<QList<Json>> insightList(QString address, QString name, const char* listKey) {
    try {
        auto send = shim("GET", QUrl(address));
        const HttpReply reply = co_await std::move(send);
        if (reply.statusCode != 200) co_return QList<Json>();
        const Json body = json_kit::parse(reply.body);
        const Json& data = json_kit::valueAt(body, "data");
        co_return data.is_object() ? objectsOf(json_kit::valueAt(data, listKey)) : QList<Json>();
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << QStringLiteral("[%1] ").arg(name) + QString::fromUtf8(e.what());
    }
    co_return QList<Json>();
}

}  // namespace

QCoro::Task<CustomTestModel> ApiService::createCustomTest(CustomTestRequest request) const {
    auto send = shim("POST", QUrl(EndPoints::createCustomTestUrl()), createBody(request));
    const HttpReply reply = co_await std::move(send);
    logResponse(QStringLiteral("createCustomTest"), reply.body);
    if (reply.statusCode == 201) co_return objectOf<CustomTestModel>(reply.body);
    if (isServerError(reply.statusCode)) {
        // The server did not create the module: say so instead of returning an empty test.
        throw ApiFailure(serverMessage(reply.body).value_or(reply_reading::kFetchUsersFailed));
    }
    if (reply.statusCode == 422) {
        const Json body = json_kit::parse(reply.body);
        if (body.is_discarded())
            qCDebug(lcApi).noquote() << "createCustomTest 422 body was not JSON:" << LogRedactor::body(reply.body);
        const Json& message = json_kit::valueAt(body, "message");
        if (!message.is_null() && !json_kit::textForm(message).isEmpty()) throw ApiFailure(json_kit::textForm(message));
        throw ApiFailure(QStringLiteral("Could not create module (server returned no detail)."));
    }
    throw ApiFailure(reply_reading::kFetchUsersFailed);
}

QCoro::Task<std::optional<Json>> ApiService::customTestPoolCount(Json filter) const {
    try {
        auto send = shim("POST", QUrl(EndPoints::customTestPoolCountUrl()), filter, TokenMode::OrEmpty);
        const HttpReply reply = co_await std::move(send);
        if (reply.statusCode != 200 && reply.statusCode != 201) co_return std::nullopt;
        const Json body = json_kit::parse(reply.body);
        if (!body.is_object()) co_return std::nullopt;
        const Json& data = json_kit::valueAt(body, "data");
        co_return data.is_object() ? data : body;
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << "customTestPoolCount failed:" << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<my_custom_test_list_model::MyCustomTestListModel> ApiService::customTestList() const {
    auto get = getAccepted(QUrl(EndPoints::getAllMyCustomTest()), {200, 201}, reply_reading::kFetchUsersFailed);
    const HttpReply reply = co_await std::move(get);
    logResponse(QStringLiteral("customTestList"), reply.body);
    co_return objectOf<my_custom_test_list_model::MyCustomTestListModel>(reply.body);
}

QCoro::Task<QList<TestCategoryModel>> ApiService::customTestCategoryList() const {
    auto headersTask = standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    QString body;
    try {
        auto get = CachedHttp::getJson(QUrl(EndPoints::customTestCategory()), kPoolTtlMs, false, headers);
        const CachedHttpResult result = co_await std::move(get);
        if (result.statusCode != 0 && !isAccepted(result.statusCode, {200})) throw ApiFailure(reply_reading::kFetchUsersFailed);
        body = result.body;
    } catch (const CachedHttpStatusException&) {
        throw ApiFailure(reply_reading::kFetchUsersFailed);
    }
    co_return arrayOf<TestCategoryModel>(body.toUtf8());
}

QCoro::Task<QList<CustomTestSubByCategoryModel>> ApiService::customTestSubByCategoryList(QString categoryId) const {
    auto task = poolList<CustomTestSubByCategoryModel>(EndPoints::customTestSubByCateId(), categoryId);
    co_return co_await std::move(task);
}

QCoro::Task<QList<CustomTestTopicBySubCategoryModel>> ApiService::customTestTopicBySubCategoryList(QString chapterId) const {
    auto task = poolList<CustomTestTopicBySubCategoryModel>(EndPoints::customTestTopicBySubId(), chapterId);
    co_return co_await std::move(task);
}

QCoro::Task<QList<CustomTestExamByTopicModel>> ApiService::customTestExamByTopicList(QString topicId) const {
    auto task = poolList<CustomTestExamByTopicModel>(EndPoints::customTestExamByTopicId(), topicId);
    co_return co_await std::move(task);
}

QCoro::Task<Json> ApiService::rerollCustomTest(QString customTestId) const {
    const QUrl url(path(EndPoints::api(QStringLiteral("/CustomTest/reroll")), {customTestId}));
    auto task = manage("POST", url, std::nullopt, QStringLiteral("reroll failed (HTTP %1)"), true);
    const HttpReply reply = co_await std::move(task);
    const Json body = objectOrEmpty(reply.body);
    const Json& data = json_kit::valueAt(body, "data");
    co_return data.is_object() ? data : body;
}

QCoro::Task<Json> ApiService::duplicateCustomTest(QString customTestId) const {
    const QUrl url(path(EndPoints::duplicateCustomTestUrl(), {customTestId}));
    auto task = manage("POST", url, std::nullopt, QStringLiteral("duplicate failed (HTTP %1)"), true);
    const HttpReply reply = co_await std::move(task);
    co_return objectOrEmpty(reply.body);
}

QCoro::Task<void> ApiService::updateCustomTest(QString customTestId, Json body) const {
    const QUrl url(path(EndPoints::updateCustomTestUrl(), {customTestId}));
    auto task = manage("PUT", url, body, QStringLiteral("updateCustomTest failed (HTTP %1)"), false);
    co_await std::move(task);
}

QCoro::Task<void> ApiService::deleteCustomTest(QString customTestId) const {
    // Only a 200 is a deletion: a 500 leaves the module in place, so it is reported, not logged
    // as deleted.
    auto get = shim("DELETE", QUrl(path(EndPoints::deleteCustomTestUrl(), {customTestId})));
    const HttpReply reply = co_await std::move(get);
    expect(reply, {200}, reply_reading::kFetchUsersFailed);
    qCDebug(lcApi).noquote() << "successfully deleted Custom Test";
}

QCoro::Task<void> ApiService::scheduleCustomTest(QString customTestId, Json body) const {
    const QUrl url(path(EndPoints::scheduleCustomTestUrl(), {customTestId}));
    auto task = manage("POST", url, body, QStringLiteral("Could not schedule module (HTTP %1)"), false);
    co_await std::move(task);
}

QCoro::Task<Json> ApiService::getCustomTestMeta(QString customTestId) const {
    try {
        auto send = shim("GET", QUrl(path(EndPoints::customTestMetaUrl(), {customTestId})));
        const HttpReply reply = co_await std::move(send);
        if (reply.statusCode != 200) co_return Json::object();
        const Json body = json_kit::parse(reply.body);
        if (!body.is_object()) co_return Json::object();
        const Json& data = json_kit::valueAt(body, "data");
        co_return data.is_object() ? data : body;
    } catch (const ApiDecodingError&) {
        co_return Json::object();
    }
}

QCoro::Task<QList<Json>> ApiService::getCustomModuleRelated(QString customTestId) const {
    auto task = insightList(path(EndPoints::api(QStringLiteral("/CustomTest/related")), {customTestId}),
                            QStringLiteral("getCustomModuleRelated"), "related");
    co_return co_await std::move(task);
}

QCoro::Task<QList<Json>> ApiService::getCustomModuleWeakSpots(QString customTestId) const {
    auto task = insightList(path(EndPoints::api(QStringLiteral("/CustomTest/weak-spots")), {customTestId}),
                            QStringLiteral("getCustomModuleWeakSpots"), "weak_spots");
    co_return co_await std::move(task);
}

QCoro::Task<Json> ApiService::onCreateCustomeExamCreate(QString type, Json body) const {
    auto send = shim("POST", withQuery(EndPoints::customUserExamCreateExam(), QStringLiteral("type"), type), body);
    const HttpReply reply = co_await std::move(send);
    logResponse(QStringLiteral("onCreateCustomeExamCreate"), reply.body);
    const QString failure = QStringLiteral("Failed to getAllMyCustomTestBookmark");
    // A 5xx created no user exam; its body has no "_id" to start the attempt with.
    if (isServerError(reply.statusCode)) throw ApiFailure(serverMessage(reply.body).value_or(failure));
    expect(reply, {201}, failure);
    co_return decodeObject(reply.body);
}

QCoro::Task<QList<test_data::TestData>> ApiService::getCustomTestAllQuestionsFallback(QString customTestId) const {
    const QUrl url(path(EndPoints::testCustomExamPaperData(), {customTestId}));
    qCDebug(lcApi).noquote() << "[mF9gU] fallback GET" << url.toString();
    auto send = shim("GET", url);
    const HttpReply reply = co_await std::move(send);
    qCDebug(lcApi).noquote() << QStringLiteral("[mF9gU] fallback status=%1 bytes=%2").arg(reply.statusCode).arg(reply.body.size());
    if (!isAccepted(reply.statusCode, {200})) {
        qCDebug(lcApi).noquote() << QStringLiteral("[mF9gU] fallback failed status=%1").arg(reply.statusCode);
        co_return QList<test_data::TestData>();
    }
    const Json body = decode(reply.body);
    if (!body.is_array()) {
        qCDebug(lcApi).noquote() << "[mF9gU] fallback non-list body — treating as empty";
        co_return QList<test_data::TestData>();
    }
    co_return listOf<test_data::TestData>(objectsOf(body));
}

QCoro::Task<QList<test_data::TestData>> ApiService::getCustomMacqQuestionList(QString type, QString customTestId) const {
    const QUrl url = withQuery(EndPoints::appendId(EndPoints::getCustomeMcqListApi(), customTestId), QStringLiteral("type"), type);
    auto get = getAccepted(url, {200}, QStringLiteral("Failed to getMcqExamQuestionList"));
    const HttpReply reply = co_await std::move(get);
    co_return arrayOf<test_data::TestData>(reply.body);
}
