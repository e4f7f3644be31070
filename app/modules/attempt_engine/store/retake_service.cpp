/*
 * Sets up new attempts from finished papers in two ways. The practice retake fetches the questions
 * first, then has the server create the attempt, and packs both into the arguments of the practice
 * screen. The reattempt sends a filter to the server and reads back the custom test built from it.
 * Both are coroutines that turn exceptions into an empty result after logging them, so a caller
 * has to test the optional before using it.
 */
#include "app/modules/attempt_engine/store/retake_service.h"

#include "app/api_service/api_service.h"
#include "app/models/test_data.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/store/attempt_http.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/iso_instant.h"
#include "app/services/storage/preferences.h"

using namespace json_kit;

// The switch has no default, so a compiler can warn when a new kind lacks a case; the return after
// it serves values outside the enum.
QString RetakeService::typeWord(RetakeKind kind) {
    switch (kind) {
    case RetakeKind::regular: return QString();
    case RetakeKind::custom: return QStringLiteral("Custom");
    case RetakeKind::masterMock: return QStringLiteral("Master");
    }
    return QString();
}

QString RetakeService::routeName(RetakeKind kind) {
    switch (kind) {
    case RetakeKind::regular: return QStringLiteral("practicetestExams");
    case RetakeKind::custom: return QStringLiteral("PracticeCustomTestExamScreen");
    case RetakeKind::masterMock: return QStringLiteral("practicemastertestExams");
    }
    return QString();
}

// Parameters are taken by value because the coroutine uses them after it has been suspended, when
// a caller's temporaries may be gone.
QCoro::Task<std::optional<RetakeResult>> RetakeService::startPracticeRetake(QString examId, QString title, RetakeKind kind,
                                                                           QString mainId) {
    try {
        const ApiService api;
        auto fetch = api.getMcqExamQuestionList(examId, typeWord(kind));
        const QList<test_data::TestData> questions = co_await std::move(fetch);
        // Checked before the create request, so a paper without questions leaves no attempt behind
        // on the server.
        if (questions.isEmpty()) {
            qCWarning(lcAttempt).noquote() << "[Retake] empty question pack for " + examId;
            co_return std::nullopt;
        }
        const IsoInstant now = IsoInstant::now();
        // The instant counts in microseconds: 14,400 s becomes 14,400,000,000, which needs the
        // 64-bit type of kOpenSeconds.
        const IsoInstant ends = IsoInstant::fromMicros(now.micros() + kOpenSeconds * 1'000'000);
        Json body = Json::object();
        // A custom test is named by its own key, with mainId preferred and examId used when mainId
        // is empty; the other kinds send examId under exam_id and ignore mainId here.
        if (kind == RetakeKind::custom) body["customTest_id"] = (mainId.isEmpty() ? examId : mainId).toStdString();
        else body["exam_id"] = examId.toStdString();
        body["start_time"] = now.toIso().toStdString();
        body["end_time"] = ends.toIso().toStdString();
        body["isAllQSolve"] = true;
        body["isPractice"] = true;
        body["isCustom"] = kind == RetakeKind::custom;
        auto create = api.onCreateCustomeExamCreate(typeWord(kind), body);
        const Json created = co_await std::move(create);
        const QString userExamId = textForm(valueAt(created, "_id"));
        // The practice screen is handed this id as userexamId, so without one there is no attempt
        // to open and the retake ends.
        if (userExamId.isEmpty()) {
            qCWarning(lcAttempt).noquote() << "[Retake] server returned no user_exam id";
            co_return std::nullopt;
        }
        TestExamPaperListModel paper;
        paper.examName = title;
        paper.test = questions;
        paper.day = QStringLiteral("0");
        // The paper travels inside a QVariant, so the receiving screen must read testData back as
        // the same model type.
        const QVariantMap arguments{{"testData", QVariant::fromValue(paper)},
                                    {"userexamId", userExamId},
                                    {"isPracticeExam", true},
                                    {"id", examId},
                                    {"mainId", mainId},
                                    {"isCustom", kind == RetakeKind::custom},
                                    {"type", typeWord(kind)},
                                    {"fromRetake", true}};
        co_return RetakeResult{examId, routeName(kind), arguments};
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[Retake] startPracticeRetake failed: " + QString::fromUtf8(e.what());
        co_return std::nullopt;
    }
}

ExamReattemptResult ExamReattemptService::readReply(const Json& reply) {
    // Compares with the JSON value true itself: a missing field, the text "true" or the number 1
    // all count as a failure.
    if (valueAt(reply, "success") != Json(true)) {
        const Json& hint = valueAt(reply, "hint");
        return ExamReattemptResult{false, {}, {}, 0, 0,
                                   hint.is_null() ? QStringLiteral("Could not start this reattempt.") : textForm(hint)};
    }
    const std::optional<Json> preview = map(reply, "preview");
    const std::optional<Json> customTest = map(reply, "custom_test");
    ExamReattemptResult r;
    r.success = true;
    // The id at the top of the reply wins over the one inside custom_test; with neither,
    // customTestId stays empty although success is true.
    const Json& directId = valueAt(reply, "customTest_id");
    r.customTestId = !directId.is_null() ? textForm(directId) : customTest ? textForm(valueAt(*customTest, "_id")) : QString();
    // One branch yields a new Json, so the whole expression is a temporary, and binding it to a
    // const reference keeps it alive to the end of the function.
    const Json& name = preview ? valueAt(*preview, "name") : Json();
    // A preview without a name falls through to testName: a preview holding just total_questions
    // 20 beside a custom_test named "Wrong answers" gives that name and 20 questions.
    r.testName = !name.is_null() ? textForm(name) : customTest ? textForm(valueAt(*customTest, "testName")) : QString();
    if (preview) {
        r.totalQuestions = integer(*preview, "total_questions").value_or(0);
        r.estimatedMinutes = integer(*preview, "estimated_minutes").value_or(0);
    }
    return r;
}

QCoro::Task<std::optional<ExamReattemptResult>> ExamReattemptService::create(QString examId, QString filter) {
    const QString token = attempt_http::token(preferences_);
    // Without a sign-in token no request is sent.
    if (token.isEmpty()) co_return std::nullopt;
    try {
        auto request = attempt_http::post(attempt_http::apiUrl("/exam/" + attempt_http::segment(examId) + "/reattempt"),
                                          attempt_http::jsonHeaders(preferences_),
                                          attempt_http::body(Json{{"filter", filter.toStdString()}}), kLimitMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        // Thrown so that a missing reply takes the same logged path as other errors; the 30 s in
        // the text mirrors kLimitMs and has to change with it.
        if (!reply) throw std::runtime_error("no reply within 30 s");
        // A server that refused (a paper it does not know, a request it rejects) did answer: the
        // student is told the reattempt could not be started, not that the network failed.
        if (reply->statusCode >= 400)
            co_return ExamReattemptResult{false, {}, {}, 0, 0, QStringLiteral("Could not start this reattempt.")};
        // Statuses below 400 other than 200 end here, for example 204, which carries no body to
        // read.
        if (reply->statusCode != 200) co_return std::nullopt;
        const Json json = attempt_http::replyJson(*reply);
        if (!json.is_object()) throw std::runtime_error("the reply is not a JSON object");
        co_return readReply(json);
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote()
            << QStringLiteral("ExamReattempt.create(%1, %2) failed: %3").arg(examId, filter, QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
}
