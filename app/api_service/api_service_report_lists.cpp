// Report lists, merit lists and trends: the report browser's category trees for tests and mocks,
// the reports of one exam or attempt, merit lists and a mock series' trend.
#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_service.h"
#include "app/api_service/reply_reading.h"
#include "app/helpers/end_points.h"
#include "app/models/book_mark_category_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/models/book_mark_topic_model.h"
#include "app/models/custom_test_report_by_category_model.h"
#include "app/models/merit_list_model.h"
#include "app/models/report_by_category_model.h"
#include "app/models/report_by_exam_list_model.h"
#include "app/models/report_by_topic_name_model.h"
#include "app/models/report_list_model.h"
#include "app/models/report_srength_model.h"
#include "app/models/trend_analysis_model.h"

using namespace reply_reading;

namespace {

// The exam list of one level of the test-report tree; an unknown level is the category level.
QString reportLevelPath(const QString& level) {
    if (level == QLatin1String("subcategory")) return EndPoints::reportsByTestSubCategory();
    if (level == QLatin1String("topic")) return EndPoints::reportsByTestTopic();
    return EndPoints::reportsByTestCategory();
}

// A shim GET whose 200 reply is read by `read`, logged under `logName` when given.
template <typename Result, typename Read>
QCoro::Task<Result> listGet(const ApiService* api, QUrl url, QString message, QString logName, Read read) {
    auto get = shimGet(*api, url);
    const HttpReply reply = co_await std::move(get);
    if (!logName.isEmpty()) ApiService::logResponse(logName, reply.body);
    ApiService::expectStatus(reply, {200}, message);
    co_return read(reply);
}

template <typename M>
QCoro::Task<QList<M>> arrayGet(const ApiService* api, QUrl url, QString logName, QString message = kFetchUsersFailed) {
    auto task = listGet<QList<M>>(api, std::move(url), std::move(message), std::move(logName),
                                  [](const HttpReply& r) { return arrayReply<M>(r); });
    co_return co_await std::move(task);
}

template <typename M>
QCoro::Task<QList<M>> arrayOrObjectGet(const ApiService* api, QUrl url, QString logName,
                                       QString message = kFetchUsersFailed) {
    auto task = listGet<QList<M>>(api, std::move(url), std::move(message), std::move(logName),
                                  [](const HttpReply& r) { return arrayOrObjectReply<M>(r); });
    co_return co_await std::move(task);
}

}  // namespace

QCoro::Task<QList<BookMarkCategoryModel>> ApiService::reportCategoryList() const {
    auto task = arrayGet<BookMarkCategoryModel>(this, endpointUrl(EndPoints::reportListByCategory()),
                                                QStringLiteral("reportCategoryList"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<BookMarkSubCategoryModel>> ApiService::reportSubCategoryList(QString categoryId) const {
    auto task = arrayGet<BookMarkSubCategoryModel>(this, endpointUrl(EndPoints::reportListBySubCategory(), categoryId),
                                                   QString());
    co_return co_await std::move(task);
}

QCoro::Task<QList<BookMarkTopicModel>> ApiService::reportTopicList(QString subCategoryId) const {
    auto task = arrayOrObjectGet<BookMarkTopicModel>(this, endpointUrl(EndPoints::reportListByTopic(), subCategoryId),
                                                     QString());
    co_return co_await std::move(task);
}

QCoro::Task<QList<ReportByExamListModel>> ApiService::reportExamByCategoryList(QString id, QString level) const {
    auto task = arrayOrObjectGet<ReportByExamListModel>(this, endpointUrl(reportLevelPath(level), id),
                                                        QStringLiteral("reportExamByCategoryList"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<ReportListModel>> ApiService::reportsListAll() const {
    auto task = arrayGet<ReportListModel>(this, endpointUrl(EndPoints::reportsList()), QString());
    co_return co_await std::move(task);
}

QCoro::Task<QList<BookMarkCategoryModel>> ApiService::masterReportCategoryList() const {
    auto task = arrayGet<BookMarkCategoryModel>(this, endpointUrl(EndPoints::masterreportListByCategory()),
                                                QStringLiteral("masterReportCategoryList"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<ReportByExamListModel>> ApiService::masterReportExamByCategoryList(QString categoryId) const {
    auto task = arrayOrObjectGet<ReportByExamListModel>(
        this, endpointUrl(EndPoints::masterReportsByTestCategory(), categoryId),
        QStringLiteral("masterReportExamByCategoryList"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<ReportByCategoryModel>> ApiService::masterReportsListByType(QString examId) const {
    auto task = arrayGet<ReportByCategoryModel>(this, endpointUrl(EndPoints::solutionMasterReportCategory(), examId),
                                                QStringLiteral("masterReportsListByType"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<ReportByCategoryModel>> ApiService::reportsListByType(QString examId) const {
    auto task = arrayGet<ReportByCategoryModel>(this, endpointUrl(EndPoints::reportCategoryNewChange(), examId),
                                                QStringLiteral("reportsListByType"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<CustomTestReportByCategoryModel>> ApiService::customTestReportsByCategory(
    QString customTestId) const {
    auto task = arrayGet<CustomTestReportByCategoryModel>(
        this, endpointUrl(EndPoints::customTestReportByCategory(), customTestId),
        QStringLiteral("customTestReportsByCategory"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<ReportByTopicNameModel>> ApiService::reportsListByTopicName(QString attemptId) const {
    auto task = arrayGet<ReportByTopicNameModel>(this, endpointUrl(EndPoints::reportsTopicName(), attemptId),
                                                 QStringLiteral("reportsListByTopicName"));
    co_return co_await std::move(task);
}

QCoro::Task<ReportSrengthModel> ApiService::reportsListByStregthTopicName(QString attemptId) const {
    // The constant ends with "/": the id follows directly.
    auto get = shimGet(*this, QUrl(EndPoints::appendId(EndPoints::reportByStegthTopic(), attemptId)));
    const HttpReply reply = co_await std::move(get);
    qCDebug(lcApi).noquote() << "reportsListByStregthTopicName" << attemptId;
    logResponse(QStringLiteral("reportsListByStregthTopicName"), reply.body);
    expectStatus(reply, {200},
                 QStringLiteral("Failed to fetch data. Status code: %1").arg(reply.statusCode));
    co_return readOne<ReportSrengthModel>(decode(reply.body));
}

QCoro::Task<QList<MeritListModel>> ApiService::meritListByExam(QString examId) const {
    auto task = arrayGet<MeritListModel>(this, endpointUrl(EndPoints::mertiListExam(), examId),
                                         QStringLiteral("meritListByExam"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<MeritListModel>> ApiService::meritListByMasterExam(QString examId) const {
    auto task = arrayGet<MeritListModel>(this, endpointUrl(EndPoints::mertiListMasterExam(), examId),
                                         QStringLiteral("meritListByMasterExam"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<TrendAnalysisModel>> ApiService::getTrendAnalysis(QString id) const {
    auto task = arrayOrObjectGet<TrendAnalysisModel>(this, endpointUrl(EndPoints::getAllTrendAnalysis(), id),
                                                     QStringLiteral("getTrendAnalysis"),
                                                     QStringLiteral("Failed to fetch getTrendAnalysis"));
    co_return co_await std::move(task);
}
