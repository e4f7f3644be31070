// Question counts of practice sheets and result counts of submitted practices.
#include <stdexcept>

#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_service.h"
#include "app/api_service/endpoint_kit.h"
#include "app/helpers/end_points.h"
#include "app/models/practice_count_model.h"
#include "app/models/report_practice_count_model.h"

using namespace endpoint_kit;

namespace {

QString statusFailure(int status) { return QStringLiteral("Failed to fetch data. Status code: %1").arg(status); }

// A shim GET that reads a 200 object into M, else "Failed to fetch data. Status code: N".
template <typename M>
QCoro::Task<M> readCounts(QUrl url) {
    auto send = shim("GET", url);
    const HttpReply reply = co_await std::move(send);
    if (!isAccepted(reply.statusCode, {200})) throw ApiFailure(statusFailure(reply.statusCode));
    co_return objectOf<M>(reply.body);
}

QUrl practiceCountUrl(const QString& id, const QString& type, bool isCustom) {
    const QString custom = path(EndPoints::getCustomCountTestMode(), {id});
    if (isCustom) return withQuery(custom, QStringLiteral("type"), QStringLiteral("CustomPractice"));
    if (type == QLatin1String("MockBookmark")) return withQuery(custom, QStringLiteral("type"), QStringLiteral("MockPracticeBookmark"));
    if (type == QLatin1String("McqBookmark")) return withQuery(custom, QStringLiteral("type"), QStringLiteral("McqPracticeBookmark"));
    return withQuery(path(EndPoints::getQuestionCountPractice(), {id}), QStringLiteral("type"), type);
}

QUrl reportCountUrl(const QString& userExamId, const QString& type, bool isCustom) {
    if (isCustom) return withQuery(path(EndPoints::getCustomPracticeReport(), {userExamId}), QStringLiteral("type"), type);
    if (type == QLatin1String("McqBookmark") || type == QLatin1String("MockBookmark"))
        return withQuery(path(EndPoints::getBookmarkPracticeReport(), {userExamId}), QStringLiteral("type"), type);
    return QUrl(path(EndPoints::getCountPracticeReport(), {userExamId}));
}

}  // namespace

QCoro::Task<Json> ApiService::getCountTestMcqMode(QString id, QString type) const {
    if (id.isEmpty()) {
        qCDebug(lcApi).noquote() << QStringLiteral("getCountTestMcqMode called with empty id (type=%1) — skipping request").arg(type);
        throw std::invalid_argument("id: getCountTestMcqMode requires a non-empty id");
    }
    const QUrl url = type.isEmpty() ? QUrl(path(EndPoints::getCountTestMode(), {id}))
                                    : withQuery(path(EndPoints::getCustomCountTestMode(), {id}), QStringLiteral("type"), type);
    qCDebug(lcApi).noquote() << "getCountTestMcqMode GET" << url.toString();
    auto get = getAccepted(url, {200}, QStringLiteral("Failed to getCountTestMcqMode"));
    const HttpReply reply = co_await std::move(get);
    co_return decodeObject(reply.body);
}

QCoro::Task<PracticeCountModel> ApiService::getQuestionCountForPractice(QString id, QString type, bool isCustom) const {
    if (id.isEmpty()) {
        qCDebug(lcApi).noquote() << QStringLiteral("getQuestionCountForPractice called with empty id (type=%1, isCustom=%2) — skipping request")
                                  .arg(type, isCustom ? QStringLiteral("true") : QStringLiteral("false"));
        throw std::invalid_argument("id: getQuestionCountForPractice requires a non-empty id");
    }
    const QUrl url = practiceCountUrl(id, type, isCustom);
    qCDebug(lcApi).noquote() << "getQuestionCountForPractice GET" << url.toString();
    auto task = readCounts<PracticeCountModel>(url);
    co_return co_await std::move(task);
}

QCoro::Task<ReportPracticeCountModel> ApiService::getReportCountForPractice(QString userExamId, QString type,
                                                                            bool isCustom) const {
    auto task = readCounts<ReportPracticeCountModel>(reportCountUrl(userExamId, type, isCustom));
    co_return co_await std::move(task);
}

QCoro::Task<ReportPracticeCountModel> ApiService::getCustomReportCountForPractice(QString userExamId) const {
    auto task = readCounts<ReportPracticeCountModel>(QUrl(path(EndPoints::getCustomCountPracticeReport(), {userExamId})));
    co_return co_await std::move(task);
}

QCoro::Task<ReportPracticeCountModel> ApiService::getMockReportCountForPractice(QString userExamId) const {
    auto task = readCounts<ReportPracticeCountModel>(QUrl(path(EndPoints::getMockCountPracticeReport(), {userExamId})));
    co_return co_await std::move(task);
}
