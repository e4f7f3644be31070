// Catalogue lists: the MCQ-bank tree and test lists, the video-lecture tree, the notes tree, the
// printed-notes book catalogue and the section lists of sectioned tests. Trees and details are
// read through the response cache; the other lists are asked for on every call.
#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_query.h"
#include "app/api_service/api_service.h"
#include "app/api_service/reply_reading.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/log_redactor.h"
#include "app/models/book_model.h"
#include "app/models/get_all_video_topic_detail_model.h"
#include "app/models/get_section_list_model.h"
#include "app/models/get_video_quality_data_model.h"
#include "app/models/notes_category_model.h"
#include "app/models/notes_sub_category_model.h"
#include "app/models/notes_topic_category_model.h"
#include "app/models/notes_topic_detail_model.h"
#include "app/models/notes_topic_model.h"
#include "app/models/test_category_model.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/models/test_sub_category_model.h"
#include "app/models/test_topic_model.h"
#include "app/models/video_category_model.h"
#include "app/models/video_chapterization_list_model.h"
#include "app/models/video_sub_category_model.h"
#include "app/models/video_topic_category_model.h"
#include "app/models/video_topic_detail_model.h"
#include "app/models/video_topic_model.h"
#include "app/services/device/performance_service.h"

using namespace reply_reading;

namespace {

QString testLevelPath(const QString& level) {
    if (level == QLatin1String("subcategory")) return EndPoints::testExamBySubCategory();
    if (level == QLatin1String("topic")) return EndPoints::testExamByTopic();
    return EndPoints::testExamByCategory();
}

// How a cached read may bypass a fresh stored copy.
enum class Force { Never, Refresh, GetJson };

QCoro::Task<Json> cachedBody(const ApiService* api, QUrl url, qint64 ttlMs, Force force, bool forceRefresh) {
    auto headersTask = api->standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    if (forceRefresh && force == Force::Refresh) {
        auto refresh = api->forcedRefresh(url, headers, ttlMs);
        co_return co_await std::move(refresh);
    }
    auto get = api->cachedGet(url, headers, ttlMs, forceRefresh && force == Force::GetJson);
    co_return co_await std::move(get);
}

template <typename M>
QCoro::Task<QList<M>> cachedArray(const ApiService* api, QUrl url, qint64 ttlMs, Force force = Force::Never,
                                  bool forceRefresh = false) {
    auto task = cachedBody(api, std::move(url), ttlMs, force, forceRefresh);
    const Json body = co_await std::move(task);
    co_return readEach<M>(body);
}

template <typename M>
QCoro::Task<M> cachedObject(const ApiService* api, QUrl url, qint64 ttlMs) {
    auto task = cachedBody(api, std::move(url), ttlMs, Force::Never, false);
    const Json body = co_await std::move(task);
    co_return readOne<M>(body);
}

// A shim GET: a 200 read by `arrayOnly` (array) or as array-or-object.
template <typename M>
QCoro::Task<QList<M>> shimListShaped(const ApiService* api, QUrl url, QString logName, bool arrayOnly,
                               QString message = kFetchUsersFailed) {
    auto get = shimGet(*api, url);
    const HttpReply reply = co_await std::move(get);
    if (!logName.isEmpty()) ApiService::logResponse(logName, reply.body);
    ApiService::expectStatus(reply, {200}, message);
    co_return arrayOnly ? arrayReply<M>(reply) : arrayOrObjectReply<M>(reply);
}

QUrl targetExamUrl(const QString& constant, bool neetSs, bool iniSsEt) {
    return api_query::url(constant, {{QStringLiteral("Neet_SS"), api_query::flag(neetSs)},
                                     {QStringLiteral("INISS_ET"), api_query::flag(iniSsEt)}});
}

}  // namespace

// ---- MCQ-bank tree and test lists ----

QCoro::Task<QList<TestCategoryModel>> ApiService::testCategoryList(bool forceRefresh) const {
    auto task = cachedArray<TestCategoryModel>(this, endpointUrl(EndPoints::testCategory()), kDayMs, Force::Refresh,
                                               forceRefresh);
    co_return co_await std::move(task);
}

QCoro::Task<QList<TestSubCategoryModel>> ApiService::testSubCategoryList(QString categoryId, bool forceRefresh) const {
    auto task = cachedArray<TestSubCategoryModel>(this, endpointUrl(EndPoints::testSubCategory(), categoryId), kDayMs,
                                                  Force::Refresh, forceRefresh);
    co_return co_await std::move(task);
}

QCoro::Task<QList<TestTopicModel>> ApiService::testTopicList(QString subCategoryId) const {
    auto task = cachedBody(this, endpointUrl(EndPoints::testTopic(), subCategoryId), kDayMs, Force::Never, false);
    const Json body = co_await std::move(task);
    if (body.is_object()) co_return QList<TestTopicModel>{readOne<TestTopicModel>(body)};
    if (!body.is_array()) throw ApiFailure(QStringLiteral("Invalid JSON response"));
    co_return readEach<TestTopicModel>(body);
}

QCoro::Task<QList<TestExamPaperListModel>> ApiService::testExamByCategoryList(QString id, QString level) const {
    auto task = shimListShaped<TestExamPaperListModel>(this, endpointUrl(testLevelPath(level), id),
                                                 QStringLiteral("testExamByCategoryList"), false);
    co_return co_await std::move(task);
}

QCoro::Task<QList<TestExamPaperListModel>> ApiService::allTestExamByCategoryList(QString categoryId) const {
    auto task = shimListShaped<TestExamPaperListModel>(this, endpointUrl(EndPoints::getAllTest(), categoryId),
                                                 QStringLiteral("allTestExamByCategoryList"), false);
    co_return co_await std::move(task);
}

QCoro::Task<QList<TestCategoryModel>> ApiService::cateWiseTestCategoryList(bool neetSs, bool iniSsEt) const {
    const QUrl url = targetExamUrl(EndPoints::getAllTestCategoryByType(), neetSs, iniSsEt);
    qCDebug(lcApi).noquote() << "cateWiseTestCategoryList" << LogRedactor::url(url);
    auto task = shimListShaped<TestCategoryModel>(this, url, QStringLiteral("cateWiseTestCategoryList"), true);
    co_return co_await std::move(task);
}

QCoro::Task<QList<TestCategoryModel>> ApiService::mcqByCategoryType(bool neetSs, bool iniSsEt) const {
    const QUrl url = targetExamUrl(EndPoints::getMcqByCategoryType(), neetSs, iniSsEt);
    qCDebug(lcApi).noquote() << "mcqByCategoryType" << LogRedactor::url(url);
    // Timed by the performance monitor, which marks the trace with the outcome and hands the
    // failure on unchanged.
    const ApiService* api = this;
    auto traced = PerformanceService::trackApiCall<QList<TestCategoryModel>>([api, url]() {
        return shimListShaped<TestCategoryModel>(api, url, QStringLiteral("mcqByCategoryType"), true);
    });
    co_return co_await std::move(traced);
}

// ---- video-lecture tree ----

QCoro::Task<QList<VideoCategoryModel>> ApiService::videoCategoryList(bool forceRefresh) const {
    auto task = cachedArray<VideoCategoryModel>(this, endpointUrl(EndPoints::videoCategory()), kDayMs, Force::GetJson,
                                                forceRefresh);
    co_return co_await std::move(task);
}

QCoro::Task<QList<VideoSubCategoryModel>> ApiService::videoSubCategoryList(QString categoryId) const {
    auto task = cachedArray<VideoSubCategoryModel>(this, endpointUrl(EndPoints::videoSubCategory(), categoryId), kDayMs);
    co_return co_await std::move(task);
}

QCoro::Task<QList<VideoTopicCategoryModel>> ApiService::videoTopicCategoryList(QString subCategoryId,
                                                                               bool forceRefresh) const {
    auto task = cachedBody(this, endpointUrl(EndPoints::videoTopicCategory(), subCategoryId), kDayMs, Force::GetJson,
                           forceRefresh);
    const Json body = co_await std::move(task);
    co_return arrayOrEnvelope<VideoTopicCategoryModel>(body);
}

QCoro::Task<QList<VideoTopicModel>> ApiService::videoTopicList(QString topicCategoryId, bool forceRefresh) const {
    auto task = cachedArray<VideoTopicModel>(this, endpointUrl(EndPoints::videoTopic(), topicCategoryId), 300'000,
                                             Force::GetJson, forceRefresh);
    co_return co_await std::move(task);
}

QCoro::Task<QList<VideoTopicDetailModel>> ApiService::videoTopicDetailList(QString contentId) const {
    auto task = cachedArray<VideoTopicDetailModel>(this, endpointUrl(EndPoints::videoTopicDetail(), contentId), kDayMs);
    co_return co_await std::move(task);
}

QCoro::Task<GetAllVideoTopicDetailModel> ApiService::getAllVideoTopicDetailList(QString topicId) const {
    auto task = cachedObject<GetAllVideoTopicDetailModel>(this, endpointUrl(EndPoints::getAllVideoBytopicId(), topicId),
                                                          kDayMs);
    co_return co_await std::move(task);
}

QCoro::Task<QList<VideoChapterizationListModel>> ApiService::videoChapterizationList(QString videoId) const {
    auto task = shimListShaped<VideoChapterizationListModel>(this, endpointUrl(EndPoints::videoChapterizationData(), videoId),
                                                       QStringLiteral("videoChapterizationList"), true,
                                                       QStringLiteral("Failed to fetch chapterization"));
    co_return co_await std::move(task);
}

QCoro::Task<GetVideoQualityDataModel> ApiService::getVideoQualityDetail(QString videoId) const {
    auto task = cachedObject<GetVideoQualityDataModel>(this, endpointUrl(EndPoints::getVimeoVideoData(), videoId),
                                                       kHourMs);
    co_return co_await std::move(task);
}

// ---- notes tree ----

QCoro::Task<QList<NotesCategoryModel>> ApiService::notesCategoryList() const {
    auto task = shimListShaped<NotesCategoryModel>(this, endpointUrl(EndPoints::notesCategory()),
                                             QStringLiteral("notesCategoryList"), true);
    co_return co_await std::move(task);
}

QCoro::Task<QList<NotesSubCategoryModel>> ApiService::notesSubCategoryList(QString categoryId) const {
    auto task = shimListShaped<NotesSubCategoryModel>(this, endpointUrl(EndPoints::notesSubCategory(), categoryId),
                                                QStringLiteral("notesSubCategoryList"), true);
    co_return co_await std::move(task);
}

QCoro::Task<QList<NotesTopicCategoryModel>> ApiService::notesTopicCategoryList(QString subCategoryId) const {
    auto task = shimListShaped<NotesTopicCategoryModel>(this, endpointUrl(EndPoints::notesTopicCategory(), subCategoryId),
                                                  QStringLiteral("notesTopicCategoryList"), true);
    co_return co_await std::move(task);
}

QCoro::Task<QList<NotesTopicModel>> ApiService::notesTopicList(QString topicCategoryId) const {
    auto task = shimListShaped<NotesTopicModel>(this, endpointUrl(EndPoints::notesTopic(), topicCategoryId), QString(), false);
    co_return co_await std::move(task);
}

QCoro::Task<NotesTopicDetailModel> ApiService::notesTopicDetailList(QString contentId) const {
    auto task = cachedObject<NotesTopicDetailModel>(this, endpointUrl(EndPoints::notesTopicDetail(), contentId), kDayMs);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Json>> ApiService::getContentPdfCdnMeta(QString contentId) const {
    if (contentId.isEmpty()) co_return std::nullopt;
    try {
        const QUrl url(EndPoints::withId(EndPoints::api(QStringLiteral("/v3/content")), contentId) +
                       QStringLiteral("/pdf-cdn-meta"));
        auto get = shimGet(*this, url, TokenMode::OrEmpty);
        const HttpReply reply = co_await std::move(get);
        if (reply.statusCode != 200) co_return std::nullopt;
        const Json body = decode(reply.body);
        if (!body.is_object()) co_return std::nullopt;
        const Json& data = json_kit::valueAt(body, "data");
        co_return data.is_object() ? data : body;
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << "getContentPdfCdnMeta error: " << e.what();
    }
    co_return std::nullopt;
}

// ---- printed-notes catalogue and section lists ----

QCoro::Task<QList<BookModel>> ApiService::getAllBooks() const {
    auto task = shimListShaped<BookModel>(this, endpointUrl(EndPoints::getAllBookUrl()), QStringLiteral("getAllBooks"), true,
                                    QStringLiteral("Failed to fetch books"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<GetSectionListModel>> ApiService::getSectionLists(QString examId, QString userExamId) const {
    const QUrl url(EndPoints::withId(EndPoints::withId(EndPoints::getSectionTestList(), examId), userExamId));
    auto task = shimListShaped<GetSectionListModel>(this, url, QStringLiteral("getSectionLists"), true);
    co_return co_await std::move(task);
}

QCoro::Task<QList<GetSectionListModel>> ApiService::getRegularSectionList(QString testId, QString userExamId) const {
    const QUrl url(EndPoints::withId(EndPoints::withId(EndPoints::getRegularSectionListUrl(), testId), userExamId));
    auto get = shimGet(*this, url);
    const HttpReply reply = co_await std::move(get);
    logResponse(QStringLiteral("getRegularSectionList"), reply.body);
    expectStatus(reply, {200}, QStringLiteral("Failed to fetch regular section list"));
    co_return arrayReply<GetSectionListModel>(reply);
}
