// Reports right after submission, solutions, analyses, AI texts, the rank prediction and the
// attempt lists of one test.
#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_service.h"
#include "app/api_service/endpoint_kit.h"
#include "app/api_service/reply_reading.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/api_log_category.h"
#include "app/helpers/http/log_redactor.h"
#include "app/models/custom_test_report_by_category_model.h"
#include "app/models/custom_test_solution_reports_model.h"
#include "app/models/exam_attempts_model.h"
#include "app/models/exam_report.h"
#include "app/models/get_explanation_model.h"
#include "app/models/master_solution_reports_model.h"
#include "app/models/mcq_analysis.h"
#include "app/models/mcq_exam_data.h"
#include "app/models/quiz_report_by_category_model.h"
#include "app/models/quiz_solution_reports_model.h"
#include "app/models/report_by_category_model.h"
#include "app/models/solution_reports_model.h"
#include "app/models/user_score.h"
#include "app/services/progress/student_activity.h"

using namespace endpoint_kit;

namespace {

constexpr qint64 kAnalysisTtlMs = 1800LL * 1000;
constexpr qint64 kMcqAnalysisTtlMs = 7 * ApiService::kDayMs;

QUrl item(const QString& constant, const QString& id) { return QUrl(path(constant, {id})); }

// A shim GET read as one object into M; `name` non-empty writes the response log line.
template <typename M>
QCoro::Task<M> readObject(QUrl url, QList<int> accepted, QString failure, QString name) {
    auto get = getAccepted(url, accepted, failure);
    const HttpReply reply = co_await std::move(get);
    if (!name.isEmpty()) ApiService::logResponse(name, reply.body);
    co_return objectOf<M>(reply.body);
}

// The report asked for by submission: the server takes the attempt as submitted when it
// answers, so the replies stored before this paper are dropped.
template <typename M>
QCoro::Task<M> readSubmission(QUrl url, QString name) {
    // Logged before the status is judged, so a refused report shows what the server said.
    auto get = getAccepted(url, {200}, reply_reading::kFetchUsersFailed, name);
    const HttpReply reply = co_await std::move(get);
    StudentActivity::instance().recordAttemptSubmitted();
    co_return objectOf<M>(reply.body);
}

template <typename M>
QCoro::Task<QList<M>> readList(QUrl url, QString name) {
    auto get = getAccepted(url, {200}, reply_reading::kFetchUsersFailed);
    const HttpReply reply = co_await std::move(get);
    ApiService::logResponse(name, reply.body);
    co_return arrayOf<M>(reply.body);
}

std::optional<QString> stringAt(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (!v.is_string()) return std::nullopt;
    return QString::fromStdString(v.get<std::string>());
}

}  // namespace

QCoro::Task<ReportByCategoryModel> ApiService::reportsByExam(QString userExamId, qint64 timeUsedSeconds) const {
    const QUrl url = timeUsedSeconds < 0 ? item(EndPoints::testReportByExamV2(), userExamId)
                                         : withQuery(path(EndPoints::testReportByExamV2(), {userExamId}),
                                                     QStringLiteral("time_used_seconds"), QString::number(timeUsedSeconds));
    auto task = readSubmission<ReportByCategoryModel>(url, QStringLiteral("reportsByExam"));
    co_return co_await std::move(task);
}

QCoro::Task<ReportByCategoryModel> ApiService::reportsByMasterExam(QString userExamId) const {
    auto task = readSubmission<ReportByCategoryModel>(item(EndPoints::masterTestReportByExam(), userExamId), QString());
    co_return co_await std::move(task);
}

QCoro::Task<CustomTestReportByCategoryModel> ApiService::reportsByCustomTestExam(QString userExamId, qint64 timeUsedSeconds) const {
    const QUrl url = timeUsedSeconds < 0 ? item(EndPoints::customTestReportByExam(), userExamId)
                                         : withQuery(path(EndPoints::customTestReportByExam(), {userExamId}),
                                                     QStringLiteral("time_used_seconds"), QString::number(timeUsedSeconds));
    auto task = readSubmission<CustomTestReportByCategoryModel>(url, QStringLiteral("reportsByCustomTestExam"));
    co_return co_await std::move(task);
}

QCoro::Task<QuizReportByCategoryModel> ApiService::reportsByQuizExam(QString userExamId) const {
    auto task = readSubmission<QuizReportByCategoryModel>(item(EndPoints::quizTestReportByExam(), userExamId), QStringLiteral("reportsByQuizExam"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<solution_reports_model::SolutionReportsModel>> ApiService::solutionReportByExam(QString userExamId,
                                                                                                QString type) const {
    const QString constant = type.isEmpty() ? EndPoints::solutionReportCategory() : EndPoints::getCustomSolution2();
    auto task = readList<solution_reports_model::SolutionReportsModel>(
        withQuery(path(constant, {userExamId}), QStringLiteral("type"), type), QStringLiteral("solutionReportByExam"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<MasterSolutionReportsModel>> ApiService::solutionReportByMasterExam(QString userExamId) const {
    auto task = readList<MasterSolutionReportsModel>(item(EndPoints::masterSolutionReportCategory(), userExamId),
                                                     QStringLiteral("solutionReportByMasterExam"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<CustomTestSolutionReportsModel>> ApiService::solutionReportByCustomTestExam(QString userExamId) const {
    auto task = readList<CustomTestSolutionReportsModel>(item(EndPoints::customTestSolutionReportCategory(), userExamId),
                                                         QStringLiteral("solutionReportByCustomTestExam"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<QuizSolutionReportsModel>> ApiService::solutionReportByQuizExam(QString userExamId) const {
    auto task = readList<QuizSolutionReportsModel>(item(EndPoints::quizSolutionReport(), userExamId),
                                                   QStringLiteral("solutionReportByQuizExam"));
    co_return co_await std::move(task);
}

QCoro::Task<ExamReport> ApiService::examReport(QString userExamId) const {
    auto headersTask = standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    auto refresh = forcedRefresh(item(EndPoints::examReports(), userExamId), headers, kAnalysisTtlMs);
    const Json body = co_await std::move(refresh);
    co_return ExamReport::fromJson(body);
}

QCoro::Task<ExamReport> ApiService::examReportRank1(QString id) const {
    auto task = readObject<ExamReport>(item(EndPoints::examReportsRank1(), id), {200},
                                       QStringLiteral("Failed to examReportRank1"), QStringLiteral("examReportRank1"));
    co_return co_await std::move(task);
}

QCoro::Task<ExamReport> ApiService::compareWithRank1(QString id) const {
    auto task = readObject<ExamReport>(item(EndPoints::compareWithRank(), id), {200}, reply_reading::kFetchUsersFailed,
                                       QStringLiteral("compareWithRank1"));
    co_return co_await std::move(task);
}

QCoro::Task<McqAnalysis> ApiService::mcqExamReport(QString userExamId) const {
    auto headersTask = standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    auto get = cachedGet(item(EndPoints::getMcqAnalysis(), userExamId), headers, kMcqAnalysisTtlMs);
    const Json body = co_await std::move(get);
    // The analysis reads any object leniently, so only the object check tells a list, a text or
    // a null from an attempt that scored nothing.
    co_return readOne<McqAnalysis>(body);
}

QCoro::Task<std::optional<QString>> ApiService::mcqAnalysisAiSummary(QString userExamId) const {
    auto send = shim("POST", item(EndPoints::getMcqAnalysisAiSummary(), userExamId), Json::object());
    const HttpReply reply = co_await std::move(send);
    if (reply.statusCode >= 400) co_return std::nullopt;
    const Json body = decode(reply.body);
    const Json& data = json_kit::valueAt(body, "data");
    if (data.is_object() && json_kit::valueAt(data, "ok") == Json(true)) {
        if (auto text = stringAt(data, "text")) co_return text;
    }
    co_return stringAt(body, "text");
}

QCoro::Task<GetExplanationModel> ApiService::getExplanation(QString prompt) const {
    auto send = shim("POST", QUrl(EndPoints::getexplanation()), Json{{"prompt", prompt.toStdString()}});
    const HttpReply reply = co_await std::move(send);
    logResponse(QStringLiteral("getExplanation"), reply.body);
    expect(reply, {200}, reply_reading::kFetchUsersFailed);
    co_return objectOf<GetExplanationModel>(reply.body);
}

QCoro::Task<Json> ApiService::getNeetPrediction(QString totalMarks) const {
    auto send = shim("POST", QUrl(EndPoints::getNEETPrediction()), Json{{"total_marks", totalMarks.toStdString()}},
                     TokenMode::None);
    const HttpReply reply = co_await std::move(send);
    qCDebug(lcApi).noquote() << QStringLiteral("response from getNeetPrediction ") + LogRedactor::body(reply.body);
    if (!isAccepted(reply.statusCode, {200}))
        throw ApiFailure(QStringLiteral("Failed to fetch data. Status code: %1").arg(reply.statusCode));
    co_return decodeObject(reply.body);
}

QCoro::Task<QList<UserScore>> ApiService::getUserScoreById(QString id) const {
    auto get = getAccepted(item(EndPoints::userScore(), id), {200}, QStringLiteral("Failed to fetch users score"));
    const HttpReply reply = co_await std::move(get);
    logResponse(QStringLiteral("getUserScoreById"), reply.body);
    co_return user_score::parseUserScores(decodeArray(reply.body));
}

QCoro::Task<ExamAttemptsModel> ApiService::allExamAttemptList(QString examId) const {
    qCDebug(lcApi).noquote() << "allExamAttemptList id" << examId;
    auto get = getAccepted(item(EndPoints::getUserAttemptList(), examId), {200}, reply_reading::kFetchUsersFailed);
    const HttpReply reply = co_await std::move(get);
    printApiResponse(QStringLiteral("allExamAttemptList"), reply);
    co_return objectOf<ExamAttemptsModel>(reply.body);
}

QCoro::Task<McqExamData> ApiService::allMcqExamAttemptList(QString testId) const {
    qCDebug(lcApi).noquote() << "allMcqExamAttemptList id" << testId;
    auto get = getAccepted(item(EndPoints::getMcqUserTestList(), testId), {200}, reply_reading::kFetchUsersFailed);
    const HttpReply reply = co_await std::move(get);
    printApiResponse(QStringLiteral("allMcqExamAttemptList"), reply);
    co_return objectOf<McqExamData>(reply.body);
}
