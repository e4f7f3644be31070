/*
 * Binds the hub's source functions to the program's services and to the server. fromScope looks
 * the services up once and wraps them in small lambdas; most of these hand their arguments to a
 * coroutine that awaits the answer. Two sources, the resumable list and the active exam, answer at
 * once without a coroutine. paperById and solutionReport turn an exception into an empty result
 * and log it, while the other coroutines let it reach whoever awaits them.
 */
#include "app/modules/test_hub/store/hub_sources.h"

#include "app/api_service/api_service.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/json_kit.h"
#include "app/services/storage/stored_token.h"
#include "app/core/app_scope.h"
#include "app/models/solution_reports_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/test_hub/store/test_hub_log.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/practice/practice_ai_surfaces.h"

namespace hub_sources {

namespace hub_sources_detail {

// Each source reaches its service through a guarded pointer and takes its inputs as
// parameters, so a call still running when the hub closes never touches a freed closure.
QCoro::Task<void> refreshModuleSession(QPointer<AttemptEngineServices> services, QString sid) {
    // The guard reads as null once the services are destroyed. One test is enough here, since
    // nothing uses the pointer after the await.
    if (!services) co_return;
    auto load = services->practiceSessions().getModuleSession(sid);
    co_await std::move(load);
}

QCoro::Task<std::optional<ExamReattemptResult>> createReattempt(QPointer<AttemptEngineServices> services, QString examId,
                                                                QString filter) {
    if (!services) co_return std::nullopt;
    auto create = services->reattempts().create(examId, filter);
    co_return co_await std::move(create);
}

// The call fills the store and the questions are then read back from it, so the result is whatever
// list the store holds when the await ends.
QCoro::Task<QList<test_data::TestData>> crashQuestions(QPointer<ExamStore> store, QString examId) {
    if (!store) co_return {};
    auto load = store->onMcqQuestionListCall(examId, QStringLiteral("All Questions"));
    co_await std::move(load);
    // The store may be destroyed while the load is suspended, so the guard is tested again before
    // the list is read.
    if (!store) co_return {};
    co_return store->questionList();
}

}  // namespace hub_sources_detail

using namespace hub_sources_detail;

QCoro::Task<QList<TestExamPaperListModel>> topicPapers(QString topicId) {
    // The local lives in the coroutine's frame, so it outlasts the await that depends on it.
    ApiService api;
    auto list = api.testExamByCategoryList(topicId, QStringLiteral("topic"));
    co_return co_await std::move(list);
}

QCoro::Task<std::optional<TestExamPaperListModel>> paperById(QString examId) {
    try {
        const QUrl url(EndPoints::api(QStringLiteral("/masterExam/") + EndPoints::encodeSegment(examId) + QStringLiteral("/questions")));
        auto request = resilient_http_shim::get(url, StoredToken::authorize());
        const HttpReply reply = co_await std::move(request);
        if (reply.statusCode != 200) co_return std::nullopt;
        const Json body = json_kit::parse(reply.body);
        // Held by reference, as is the question list below, so the parsed body must stay alive
        // until the paper is filled.
        const Json& data = json_kit::valueAt(body, "data");
        const QString id = json_kit::text(data, "exam_id").value_or(QString());
        if (id.isEmpty()) co_return std::nullopt;
        TestExamPaperListModel paper;
        // Both id fields get the id from the reply, not the one asked for.
        paper.sId = id;
        paper.sid = id;
        paper.examName = json_kit::text(data, "exam_name");
        paper.timeDuration = json_kit::text(data, "time_duration");
        const Json& questions = json_kit::valueAt(data, "questions");
        // Without a question array the total keeps the model's default, and the paper is still
        // returned.
        if (questions.is_array()) paper.totalQuestions = int(questions.size());
        co_return paper;
    } catch (const std::exception& error) {
        qCDebug(lcTestHub) << "paper by id failed:" << error.what();
    }
    co_return std::nullopt;
}

QCoro::Task<QPair<QVariant, int>> solutionReport(QString userExamId) {
    ApiService api;
    try {
        auto load = api.solutionReportByExam(userExamId, QString());
        const QList<solution_reports_model::SolutionReportsModel> rows = co_await std::move(load);
        // The list is stored under its exact type, so a reader must ask the variant for that same
        // type. An empty report gives a valid variant with count 0, a failure an invalid one with
        // count 0.
        co_return QPair<QVariant, int>{QVariant::fromValue(rows), int(rows.size())};
    } catch (const std::exception& error) {
        qCDebug(lcTestHub) << "solution report failed:" << error.what();
    }
    co_return QPair<QVariant, int>{QVariant(), 0};
}

ShowTestHub::Sources fromScope(AppScope& scope) {
    ShowTestHub::Sources sources;
    QPointer<AttemptEngineServices> services = scope.get<AttemptEngineServices>();
    sources.listResumable = [services] { return services ? services->sessions().listResumable() : QList<McqSessionState>{}; };
    sources.anyActiveExam = [services] {
        return services ? services->localExamStorage().getAnyActiveExam() : std::optional<ExamState>{};
    };
    // The lambda only forwards: pointer and id are copied into the coroutine's own frame, so the
    // task can outlive the lambda. The sources below that return tasks work the same way.
    sources.refreshModuleSession = [services](QString sid) { return refreshModuleSession(services, sid); };
    sources.reattempt = [services](QString examId, QString filter) { return createReattempt(services, examId, filter); };
    sources.practice = scope.get<PracticeOverviewService>();
    sources.ai = scope.get<PracticeAiSurfaces>();
    sources.topicPapers = [](QString topicId) { return topicPapers(topicId); };
    sources.paperById = [](QString examId) { return paperById(examId); };
    QPointer<ExamStore> exam = scope.get<ExamStore>();
    sources.crashQuestions = [exam](QString examId) { return crashQuestions(exam, examId); };
    sources.solutionReport = [](QString userExamId) { return solutionReport(userExamId); };
    return sources;
}

}  // namespace hub_sources
