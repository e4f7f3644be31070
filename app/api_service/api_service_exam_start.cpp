// Starting attempts (tests, mocks, mock sections, the daily quiz) and loading their papers.
#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_refusal.h"
#include "app/api_service/api_service.h"
#include "app/api_service/endpoint_kit.h"
#include "app/api_service/reply_reading.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/create_exam_model.h"
#include "app/models/create_quiz_exam_model.h"
#include "app/models/create_section_exam_model.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/quiz_exam_paper_data_model.h"
#include "app/models/section_exam_paper_data_model.h"
#include "app/models/test_data.h"
#include "app/services/cache/bunny_content_service.h"
#include "app/services/cache/cached_http.h"
#include "app/services/enrichment/textbook_refs_service.h"

using namespace endpoint_kit;
using json_kit::toStd;

namespace {

// Starts attempts and loads question papers as typed models. The four start calls each build a
// JSON body and hand it to startAttempt, which turns a refusal into an exception and a 201 into
// the model. Exam and practice papers take the long route through loadPaper: content service,
// textbook refs, saved annotations, and the models last, because the earlier steps work on raw
// JSON. The other papers are a plain GET that must answer 200 and is decoded straight into a list.
const QString kFetchExamsFailed = QStringLiteral("Failed to fetch exams");
constexpr qint64 kPaperTtlMs = 300LL * 1000;

// The start calls accept a 5xx only as the server's refusal ("err"), which the callers read and
// show; a 5xx without one would read as an attempt that was created and has no id.
template <typename M>
QCoro::Task<M> startAttempt(QString address, Json body) {
    // The address and body are taken by value, so they live in the coroutine frame and stay valid
    // while the request is suspended.
    auto send = shim("POST", QUrl(address), body);
    const HttpReply reply = co_await std::move(send);
    ApiService::logResponse(QStringLiteral("startExam"), reply.body);
    // A start refused with a reason (a mock not open yet, its window closed) keeps the reason for
    // the student; a lapsed sign-in is the session's to handle.
    if (reply.statusCode >= 400 && reply.statusCode < 500 && reply.statusCode != 401)
        if (const QString reason = ApiRefusal::reasonIn(reply.body); !reason.isEmpty()) throw ApiRefusal(kFetchExamsFailed, reason);
    // What did not throw above ends here: 201, 401, the 5xx codes and a 4xx whose body gives no
    // reason. A 403 with a reason has already left as ApiRefusal, while a 403 without one is
    // judged here against the single accepted code, 201.
    co_return replyOrRefusal<M>(reply, {201}, kFetchExamsFailed);
}

// A paper's fallback GET: cached for five minutes; the object elements of the array, in order.
QCoro::Task<BunnyMcqResult> fallbackPaper(QUrl url, bool forceRefresh) {
    // A free function has no service of its own to ask for headers, so it makes one. The object
    // lives in the coroutine frame and so outlasts the header task that runs on it.
    ApiService api;
    auto headersTask = api.standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    auto get = CachedHttp::getJson(url, kPaperTtlMs, forceRefresh, headers);
    const CachedHttpResult result = co_await std::move(get);
    co_return objectsOf(ApiService::decodeArray(result.body.toUtf8()));
}

// Offers the whole list to the inline pass, then gathers ids for one batch covering the questions
// that brought no refs. With three questions, one holding "textbook_refs": [], one without the
// field and one without the field or an _id, the batch gets just the second id.
void primeTextbookRefs(const QList<Json>& questions) {
    TextbookRefsService::instance().primeFromInline(questions);
    QStringList ids;
    for (const Json& q : questions) {
        // An empty array counts as an answer, so such a question is not asked for again. A missing
        // field or a value of another type is.
        if (json_kit::valueAt(q, "textbook_refs").is_array()) continue;
        const QString id = json_kit::textForm(json_kit::valueAt(q, "_id"));
        if (!id.isEmpty()) ids.append(id);
    }
    if (!ids.isEmpty()) TextbookRefsService::instance().primeFromBatch(ids);
}

// Copies over what the entry really sets. The flags count only as a JSON true, not 1 or "true",
// and the data fields count when they are not null. An entry {"isHighlight": false,
// "annotation_data": "x"} therefore writes annotation_data and leaves the question's own
// isHighlight untouched.
void mergeAnnotation(Json& question, const Json& entry) {
    if (json_kit::valueAt(entry, "isHighlight") == Json(true)) question["isHighlight"] = true;
    // The null test must come first: reading a const JSON object with [] requires the key to
    // exist.
    if (!json_kit::valueAt(entry, "annotation_data").is_null()) question["annotation_data"] = entry["annotation_data"];
    if (json_kit::valueAt(entry, "isQuesHighlight") == Json(true)) question["isQuesHighlight"] = true;
    if (!json_kit::valueAt(entry, "quesAnnotation_data").is_null())
        question["quesAnnotation_data"] = entry["quesAnnotation_data"];
}

// Merges the student's saved highlights and annotations into the questions; never fails.
QCoro::Task<void> decorateWithAnnotations(QString examId, QList<Json>& questions) {
    // An empty paper costs neither a token read nor a request.
    if (questions.isEmpty()) co_return;
    // Annotations are an extra, so an exception here is logged at debug level and the paper opens
    // without them. Questions merged before the exception keep their changes.
    try {
        ApiService api;
        auto read = api.token();
        const QString token = co_await std::move(read);
        if (token.isEmpty()) co_return;
        const HttpHeaders headers{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}};
        auto get = resilient_http_shim::get(QUrl(path(EndPoints::getQuestionAnnotations(), {examId})), headers);
        const HttpReply reply = co_await std::move(get);
        if (reply.statusCode != 200) co_return;
        const Json body = json_kit::parse(reply.body);
        if (!body.is_object()) co_return;
        // The map of annotations may sit under "data" or be the body itself: {"data": {"q1": {}}}
        // and {"q1": {}} lead to the same lookup. Both names are references into body, which must
        // stay alive until the loop is done.
        const Json& data = json_kit::valueAt(body, "data");
        const Json& annotations = data.is_object() ? data : body;
        if (annotations.empty()) co_return;
        for (Json& question : questions) {
            const std::string id = json_kit::textForm(json_kit::valueAt(question, "_id")).toStdString();
            // The map is keyed by question id, so the order of the questions does not matter, and
            // one with no object under its id is left as it is.
            const Json& entry = json_kit::valueAt(annotations, id.c_str());
            if (entry.is_object()) mergeAnnotation(question, entry);
        }
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << "annotation decorator failed:" << e.what();
    }
}

// CDN copy first (the fallback GET otherwise), then priming and, unless `decorate` is off, the
// saved annotations.
QCoro::Task<QList<ExamPaperDataModel>> loadPaper(QString examId, QUrl fallbackUrl, bool forceRefresh, bool decorate) {
    // The lambda is not a coroutine itself. It returns the task of fallbackPaper, whose by-value
    // parameters hold their own copies, so that task does not depend on the lambda staying alive.
    // forceRefresh is given to the fallback alone; getMcqJson does not receive it.
    auto fallback = [fallbackUrl, forceRefresh]() { return fallbackPaper(fallbackUrl, forceRefresh); };
    auto load = BunnyContentService::instance().getMcqJson(examId, fallback);
    QList<Json> questions = co_await std::move(load);
    primeTextbookRefs(questions);
    if (decorate) {
        // The decorator edits questions in place through a reference. That holds because the list
        // belongs to this frame, which waits right here; starting the task without awaiting it
        // would leave the reference dangling.
        auto decorating = decorateWithAnnotations(examId, questions);
        co_await std::move(decorating);
    }
    // Building the models must stay last, since they are made from the JSON that the decorator has
    // just changed.
    co_return listOf<ExamPaperDataModel>(questions);
}

// The short route, with no content service, textbook refs or annotations. The caller supplies the
// failure text, and M decides the type of the list elements.
template <typename M>
QCoro::Task<QList<M>> readPaper(QUrl url, QString failure, QString logName = QString()) {
    auto get = getAccepted(url, {200}, failure, logName);
    const HttpReply reply = co_await std::move(get);
    co_return arrayOf<M>(reply.body);
}

// Empty and "topic" both go out as "All Questions"; other values pass unchanged, and so does
// "Topic", as the comparison is case-sensitive. The conditional operator binds more loosely than
// ||, so both tests belong to its condition.
QString examTypeSent(const QString& type) {
    return type.isEmpty() || type == QLatin1String("topic") ? QStringLiteral("All Questions") : type;
}

}  // namespace

QCoro::Task<CreateExamModel> ApiService::startExamTest(QString examId, QString startTime, QString endTime,
                                                       bool isPractice, QString userExamType,
                                                       QString mainUserExamId) const {
    Json body{{"exam_id", toStd(examId)},         {"userExamType", toStd(examTypeSent(userExamType))},
              {"mainUserExam_id", toStd(mainUserExamId)}, {"start_time", toStd(startTime)},
              {"end_time", toStd(endTime)},       {"isPractice", isPractice}};
    auto task = startAttempt<CreateExamModel>(EndPoints::createExam(), body);
    co_return co_await std::move(task);
}

QCoro::Task<CreateExamModel> ApiService::startMasterExamTest(QString examId, QString startTime, QString endTime,
                                                             std::optional<bool> isPractice) const {
    // isPractice has three states on the wire: true, false, or null when the caller gave no value.
    // The key itself is sent in each case.
    Json body{{"exam_id", toStd(examId)}, {"start_time", toStd(startTime)}, {"end_time", toStd(endTime)},
              {"isPractice", isPractice ? Json(*isPractice) : Json(nullptr)}};
    auto task = startAttempt<CreateExamModel>(EndPoints::createMasterExam(), body);
    co_return co_await std::move(task);
}

QCoro::Task<CreateSectionExamModel> ApiService::startSectionMasterExamTest(QString userExamId, QString sectionId,
                                                                           QString status) const {
    // Unlike the other three starts, this one carries a status and no start or end time.
    Json body{{"userExam_id", toStd(userExamId)}, {"section_id", toStd(sectionId)}, {"status", toStd(status)}};
    auto task = startAttempt<CreateSectionExamModel>(EndPoints::createSectionMasterExam(), body);
    co_return co_await std::move(task);
}

QCoro::Task<CreateQuizExamModel> ApiService::startQuizExamTest(QString quizId, QString startTime,
                                                               QString endTime) const {
    Json body{{"quiz_id", toStd(quizId)}, {"start_time", toStd(startTime)}, {"end_time", toStd(endTime)}};
    auto task = startAttempt<CreateQuizExamModel>(EndPoints::createQuizExam(), body);
    co_return co_await std::move(task);
}

QCoro::Task<QList<ExamPaperDataModel>> ApiService::examQuestionPaperData(QString examId, bool forceRefresh) const {
    // The one id serves three purposes: the content service lookup, the fallback address and the
    // annotation request.
    auto task = loadPaper(examId, QUrl(path(EndPoints::testExamPaperData(), {examId})), forceRefresh, true);
    co_return co_await std::move(task);
}

QCoro::Task<QList<ExamPaperDataModel>> ApiService::examPracticeQuestionPaperData(QString examId, QString type,
                                                                                 bool forceRefresh) const {
    // The type is part of the fallback address only; the content service is asked by examId alone.
    const QUrl url = withQuery(path(EndPoints::testPracticeExamPaperData(), {examId}), QStringLiteral("type"), type);
    auto task = loadPaper(examId, url, forceRefresh, true);
    co_return co_await std::move(task);
}

QCoro::Task<QList<ExamPaperDataModel>> ApiService::practiceExamQuestionPaperData() const {
    // There is no exam id to build the annotation address from, so decorating is off. With
    // forceRefresh false, the fallback may answer from its five-minute cache.
    auto task = loadPaper(QString(), QUrl(EndPoints::practiceTestExamPaperData() + QLatin1Char('/')), false, false);
    co_return co_await std::move(task);
}

QCoro::Task<QList<ExamPaperDataModel>> ApiService::materExamQuestionPaperData(QString examId) const {
    auto task = readPaper<ExamPaperDataModel>(QUrl(path(EndPoints::testMaterExamPaperData(), {examId})), reply_reading::kFetchUsersFailed);
    co_return co_await std::move(task);
}

QCoro::Task<QList<SectionExamPaperDataModel>> ApiService::sectionExamQuestionPaperData(QString examId,
                                                                                       QString sectionId) const {
    auto task = readPaper<SectionExamPaperDataModel>(
        QUrl(path(EndPoints::testSectionExamPaperData(), {examId, sectionId})), reply_reading::kFetchUsersFailed);
    co_return co_await std::move(task);
}

QCoro::Task<QList<QuizExamPaperDataModel>> ApiService::quizExamQuestionPaperData(QString quizId) const {
    auto task = readPaper<QuizExamPaperDataModel>(QUrl(path(EndPoints::quizExamPaperData(), {quizId})),
                                                  reply_reading::kFetchUsersFailed, QStringLiteral("quizExamQuestionPaperData"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<test_data::TestData>> ApiService::getRegularSectionQuestions(QString examId, QString sectionId,
                                                                               QString userExamId) const {
    // All three ids are QString, so swapping two of them would still compile; keep the order exam,
    // section, user exam.
    const QUrl url(path(EndPoints::getRegularSectionQuestionsUrl(), {examId, sectionId, userExamId}));
    auto get = getAccepted(url, {200}, QStringLiteral("Failed to fetch section questions"));
    const HttpReply reply = co_await std::move(get);
    co_return arrayOf<test_data::TestData>(reply.body);
}

QCoro::Task<QList<test_data::TestData>> ApiService::getExamQuestionsList(QString type, QString examId) const {
    try {
        const QUrl url = withQuery(EndPoints::appendId(EndPoints::getExamQuestionList(), examId), QStringLiteral("type"), type);
        auto task = readPaper<test_data::TestData>(url, QStringLiteral("Failed to fetch getExamQuestionList"));
        // The await has to happen inside the try block, or a failure of the request would surface
        // after the catch had gone out of reach.
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << e.what();
        // A bare throw passes on the same exception with its real type, which "throw e" would cut
        // down to std::exception.
        throw;
    }
}

QCoro::Task<QList<test_data::TestData>> ApiService::getMcqExamQuestionList(QString examId, QString type) const {
    const QUrl url = withQuery(path(EndPoints::getMcqQuestionList(), {examId}), QStringLiteral("type"), type);
    auto task = readPaper<test_data::TestData>(url, QStringLiteral("Failed to getMcqExamQuestionList"));
    co_return co_await std::move(task);
}
