// Content progress, annotations and queries: lecture and PDF progress, lecture completion, notes
// annotations (saved compressed, read back within a time limit), explanation highlights, personal
// notes and the four kinds of query on a question.
#include <cmath>

#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_service.h"
#include "app/api_service/reply_reading.h"
#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/gzip_codec.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/api_log_category.h"
#include "app/helpers/http/log_redactor.h"
#include "app/helpers/http/resilient_future.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/create_custom_test_query_model.h"
#include "app/models/create_query_mock_model.h"
#include "app/models/create_query_solution_report_model.h"
#include "app/models/create_quiz_query_model.h"
#include "app/models/create_video_history_model.h"
#include "app/services/cache/cached_http.h"
#include "app/services/progress/student_activity.h"

using namespace reply_reading;

namespace {

const QString kFailedExams = QStringLiteral("Failed to fetch exams");
const QString kOversize = QStringLiteral(
    "Too many highlights on this note — please save + re-open to keep things fast (annotation exceeds 5 MB limit).");

// A write that the server must confirm with 201: a 500 is reported like any other refusal, so
// the caller never takes an unsaved position or note for a saved one. A confirmed position is
// study the progress figures count.
QCoro::Task<void> postExpecting201(const ApiService* api, QUrl url, Json body, QString logName, QString okLine,
                                   QString failedLine, QString message) {
    qCDebug(lcApi).noquote() << "params" << LogRedactor::body(bytes(body));
    auto post = shim(*api, "POST", url, bytes(body));
    const HttpReply reply = co_await std::move(post);
    ApiService::logResponse(logName, reply.body);
    if (reply.statusCode == 201) {
        qCDebug(lcApi).noquote() << okLine;
        StudentActivity::instance().recordActivity();
        co_return;
    }
    if (reply.statusCode == 500) qCDebug(lcApi).noquote() << failedLine;
    throw ApiFailure(message);
}

Json queryBody(const ApiService::QueryReport& report, bool withDetailFlags) {
    Json body{{"question_id", report.questionId.toStdString()},
              {"query", report.query.toStdString()},
              {"IncorrectQuestion", report.incorrectQuestion},
              {"IncorrectAnswer", report.incorrectAnswer},
              {"ExplanationIssue", report.explanationIssue},
              {"OtherIssue", report.otherIssue}};
    if (withDetailFlags) {
        for (const char* key : {"WrongImg", "ImgNotClear", "SpelingError", "Expl_Qs_NotMatch", "Expl_An_NotMatch",
                                "Qs_An_Option_NotMatch"})
            body[key] = false;
    }
    return body;
}

// A query: only a 201 recorded it. Its model has no error part, so a 500 read into it would tell
// the student that a query the server refused was sent.
template <typename M>
QCoro::Task<M> postQuery(const ApiService* api, QString constant, Json body, QString logName) {
    auto post = shim(*api, "POST", QUrl(constant), bytes(body));
    const HttpReply reply = co_await std::move(post);
    ApiService::logResponse(logName, reply.body);
    ApiService::expectStatus(reply, {201}, kFailedExams);
    co_return objectReply<M>(reply);
}

}  // namespace

QCoro::Task<void> ApiService::videoProgressTime(QString contentId, QString position) const {
    Json body{{"content_id", contentId.toStdString()}};
    if (!position.isEmpty()) body["time"] = position.toStdString();
    auto task = postExpecting201(this, endpointUrl(EndPoints::videoContentProgress()), body, QString(),
                                 QStringLiteral("successfully saved video progress"),
                                 QStringLiteral("unsuccessful save video progress"), kFetchUsersFailed);
    co_await std::move(task);
}

QCoro::Task<void> ApiService::noteProgressTime(QString contentId, int page) const {
    Json body{{"content_id", contentId.toStdString()}};
    if (page != 0) body["pageNumber"] = page;
    auto task = postExpecting201(this, endpointUrl(EndPoints::videoContentProgress()), body,
                                 QStringLiteral("noteProgressTime"), QStringLiteral("successfully saved note progress"),
                                 QStringLiteral("unsuccessful save note progress"),
                                 QStringLiteral("Failed to save note progress"));
    co_await std::move(task);
}

QCoro::Task<CreateVideoHistoryModel> ApiService::createMarkAsCompleted(QString contentId) const {
    auto post = shim(*this, "POST", endpointUrl(EndPoints::markAsCompleted()),
                     bytes(Json{{"content_id", contentId.toStdString()}}));
    const HttpReply reply = co_await std::move(post);
    logResponse(QStringLiteral("createMarkAsCompleted"), reply.body);
    // A 500 did not mark the lecture complete: it is a failure, not a completion record.
    expectStatus(reply, {200, 201}, kFetchUsersFailed);
    StudentActivity::instance().recordActivity();
    co_return objectReply<CreateVideoHistoryModel>(reply);
}

QCoro::Task<void> ApiService::onCreateAnnotation(Json document) const {
    const QByteArray raw = bytes(document);
    const qsizetype n = raw.size();
    if (n > kAnnotationLimitBytes) {
        qCDebug(lcApi).noquote() << QStringLiteral("[annotation.oversize] %1 bytes > 5 MB — refusing to POST").arg(n);
        throw ApiFailure(kOversize);
    }
    auto headersTask = standardHeaders();
    HttpHeaders headers = co_await std::move(headersTask);
    QByteArray body = raw;
    if (n > 10240) {
        if (std::optional<QByteArray> packed = GzipCodec::compress(raw, 6)) {
            const qsizetype m = packed->size();
            headers.set("Content-Encoding", "gzip");
            qCDebug(lcApi).noquote() << QStringLiteral("[annotation.gzip] %1 → %2 bytes (%3% saved)")
                                      .arg(n)
                                      .arg(m)
                                      .arg(std::lround(100.0 - m * 100.0 / n));
            body = std::move(*packed);
        } else {
            qCDebug(lcApi).noquote() << "[annotation.gzip] failed: zlib error, sending raw";
        }
    }
    auto post = resilient_http_shim::post(endpointUrl(EndPoints::createPdfAnnotationData()), headers, body);
    const HttpReply reply = co_await std::move(post);
    logResponse(QStringLiteral("onCreateAnnotation"), reply.body);
    if (reply.statusCode == 200) {
        qCDebug(lcApi).noquote() << "successfully notes annotation added";
        co_return;
    }
    // A 500 did not store the highlights; the reader keeps them and may try again.
    if (reply.statusCode == 500) qCDebug(lcApi).noquote() << "unsuccessful notes added";
    throw ApiFailure(kFetchUsersFailed);
}

QCoro::Task<std::optional<Json>> ApiService::getAnnotationByContentId(QString contentId) const {
    if (contentId.isEmpty()) co_return std::nullopt;
    try {
        auto read = authToken();
        const std::optional<QString> token = co_await std::move(read);
        if (!token || token->isEmpty()) co_return std::nullopt;
        const HttpHeaders headers{{"Content-Type", "application/json"}, {"Authorization", token->toUtf8()}};
        HttpRequest request{"GET",
                            QUrl(EndPoints::appendId(EndPoints::api(QStringLiteral("/notes-annotation/")), contentId)),
                            resilient_http_shim::withCapability(headers), {}};
        auto send = ResilientFuture::withinBudget(
            [request]() -> HttpCall* { return HttpTransport::current().start(request); }, kAnnotationReadTimeoutMs, request.url);
        const HttpReply reply = co_await std::move(send);
        if (reply.statusCode != 200) co_return std::nullopt;
        const Json body = decodeObject(reply.body);
        const Json& annotation = json_kit::valueAt(body, "annotation");
        if (annotation.is_object()) co_return annotation;
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << "getAnnotationByContentId failed: " << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<bool> ApiService::saveExplAnnotation(Json body) const {
    try {
        auto send = postJsonCompressed(EndPoints::createExplAnnotation(), body);
        const HttpReply reply = co_await std::move(send);
        qCDebug(lcApi).noquote() << "saveExplAnnotation status" << reply.statusCode;
        logResponse(QStringLiteral("saveExplAnnotation"), reply.body);
        co_return reply.statusCode == 200 || reply.statusCode == 201;
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << "saveExplAnnotation error: " << e.what();
        throw;
    }
}

QCoro::Task<void> ApiService::onCreateNotes(QString questionId, QString note) const {
    const Json body{{"question_id", questionId.toStdString()}, {"Notes", note.toStdString()}};
    auto task = postExpecting201(this, endpointUrl(EndPoints::createNote()), body, QStringLiteral("onCreateNotes"),
                                 QStringLiteral("successfully notes added"), QStringLiteral("unsuccessful notes added"),
                                 kFetchUsersFailed);
    co_await std::move(task);
    // The note is read cache-first: a saved note drops the cached copy, whichever screen saved
    // it, so the next read shows what was saved.
    CachedHttp::invalidate(endpointUrl(EndPoints::getNote(), questionId));
}

QCoro::Task<CreateQuerySolutionReportModel> ApiService::createQuery(QueryReport report) const {
    auto task = postQuery<CreateQuerySolutionReportModel>(this, EndPoints::createQuerySolutionReport(),
                                                          queryBody(report, true), QStringLiteral("add query"));
    co_return co_await std::move(task);
}

QCoro::Task<CreateCustomTestQueryModel> ApiService::createQueryCustomTest(QueryReport report) const {
    auto task = postQuery<CreateCustomTestQueryModel>(this, EndPoints::createCustomTestQuery(), queryBody(report, false),
                                                      QStringLiteral("createQueryCustomTest"));
    co_return co_await std::move(task);
}

QCoro::Task<CreateQueryMockModel> ApiService::createMockQuery(QueryReport report) const {
    auto task = postQuery<CreateQueryMockModel>(this, EndPoints::createQueryMock(), queryBody(report, false),
                                                QStringLiteral("createMockQuery"));
    co_return co_await std::move(task);
}

QCoro::Task<CreateQuizQueryModel> ApiService::createQueryQuiz(QueryReport report) const {
    auto task = postQuery<CreateQuizQueryModel>(this, EndPoints::createQuizQuery(), queryBody(report, false),
                                                QStringLiteral("createQueryQuiz"));
    co_return co_await std::move(task);
}
