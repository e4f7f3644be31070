#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QCoroTask>
#include <functional>
#include <initializer_list>
#include <optional>

#include "app/api_service/api_errors.h"
#include "app/helpers/http/http_message.h"
#include "app/models/json_kit.h"
#include "app/models/query_report.h"
#include "app/services/sync/offline_queue.h"

struct StandardModel;
struct NotificationListModel;
struct GetNotesSolutionModel;
struct UpdateUserProfileModel;

// ==== replies of the account, exam, answer, practice-count, custom-test and report calls ====
struct LoginWithPhoneModel;
struct SignupWithPhoneModel;
struct ErrorMessageModel;
struct ForgotPasswordModel;
struct GetUserDetailsModel;
struct ProgressDetailsModel;
struct GetSettingsDataModel;
struct GetDeclaration;
struct PreparingForModel;
struct PaymentMethodDetailsModel;
namespace get_offers_model { struct GetOffersModel; }
class CreateExamModel;
struct CreateSectionExamModel;
struct CreateQuizExamModel;
class ExamPaperDataModel;
struct SectionExamPaperDataModel;
struct QuizExamPaperDataModel;
namespace test_data { class TestData; }
class UserExamAnswer;
struct UserCustomExamAnswer;
struct QuizExamAnswer;
struct ExamAnsModel;
class QuestionPalleteCountModel;
class QuestionPalleteModel;
struct SectionQuestionPalleteModel;
struct CustomTestQuestionPalleteModel;
struct CustomTestQuestionPalleteCountModel;
struct QuizQuestionPalleteModel;
struct QuizQuestionPalleteCountModel;
struct PracticeCountModel;
struct ReportPracticeCountModel;
struct CustomTestModel;
struct CustomTestSubByCategoryModel;
struct CustomTestTopicBySubCategoryModel;
struct CustomTestExamByTopicModel;
namespace my_custom_test_list_model { struct MyCustomTestListModel; }
struct TestCategoryModel;
class ReportByCategoryModel;
struct CustomTestReportByCategoryModel;
struct QuizReportByCategoryModel;
namespace solution_reports_model { struct SolutionReportsModel; }
class MasterSolutionReportsModel;
struct CustomTestSolutionReportsModel;
struct QuizSolutionReportsModel;
class ExamReport;
struct McqAnalysis;
struct GetExplanationModel;
class UserScore;
class ExamAttemptsModel;
class McqExamData;
// ==== end of the account … report replies ====

// ==== replies of the report-list, bookmark, catalogue, home, content and printed-notes calls ====
struct BookMarkCategoryModel;
struct BookMarkSubCategoryModel;
struct BookMarkTopicModel;
struct BookMarkByExamListModel;
struct BookMarkExamListModel;
struct BookMarkMainListModel;
struct UpdateBookMarkModel;
class ReportByExamListModel;
class ReportListModel;
struct ReportByTopicNameModel;
struct ReportSrengthModel;
struct MeritListModel;
struct TrendAnalysisModel;
struct TestSubCategoryModel;
struct TestTopicModel;
class TestExamPaperListModel;
struct VideoCategoryModel;
struct VideoSubCategoryModel;
struct VideoTopicCategoryModel;
struct VideoTopicModel;
struct VideoTopicDetailModel;
struct VideoChapterizationListModel;
struct NotesCategoryModel;
struct NotesSubCategoryModel;
struct NotesTopicCategoryModel;
struct NotesTopicModel;
struct NotesTopicDetailModel;
struct GetMockTestDetailsModel;
struct CreateVideoHistoryModel;
struct CreateQuerySolutionReportModel;
struct CreateQueryMockModel;
struct GetAllVideoTopicDetailModel;
struct GetVideoQualityDataModel;
struct GetSectionListModel;
struct ContinueWatchingModel;
struct HomePageWatchingModel;
struct CreateVideoNoteHistoryModel;
struct GetBlogsListModel;
struct GetBlogDetailsModel;
struct GlobalSearchDataModel;
struct QuizModel;
struct CreateCustomTestQueryModel;
struct CreateQuizQueryModel;
struct BookModel;
struct GetAllBookModel;
struct BookOfferModel;
struct CreateBookOrderModel;
struct GetAllUserOrderModel;
struct GetAddressModel;
struct CreateAddressModel;
struct PincodeAddressModel;
namespace solution_reports_model { struct SolutionReportsModel; }
namespace test_data { class TestData; }
namespace bookmark_test_model { struct BookmarkTestModel; }
namespace featured_list_model { struct FeaturedListModel; }
// ==== end of those replies ====

// The client of the platform's REST API: one asynchronous method per endpoint, grouped by
// feature in api_service_<group>.cpp. It keeps no state; construct one wherever it is needed.
//
// Conventions every endpoint method follows:
//  1. read the sign-in token afresh (from the credential store, never from the preferences file);
//  2. build the URL from the endpoint table; ids from the server or from links are
//     percent-encoded as one path segment;
//  3. headers: "Content-Type: application/json" and "Authorization" with the token as stored
//     (TokenMode says what happens without one);
//  4. send by one of: shim GET/POST/… (capability headers, 30 s, three tries), ResilientHttp
//     write (the caller's headers only), cached GET or forced refresh through the response
//     cache, or a queued write that falls back to the offline queue on a transport failure;
//  5. accept only the method's statuses, else ApiFailure(message); decode the body. A 5xx is
//     never read as the endpoint's reply: a write the offline queue carries is queued, a 5xx
//     that carries the server's refusal ("err") may be read as that refusal, any other call fails.
//
// This class is closed to new endpoints. A new group of calls gets its own small class and
// header next to this one, as exam_analytics_api.h does: the transport passed in, the routes
// of the group in one place, each reply decoded once.
class APP_EXPORT ApiService {
public:
    // How a method uses the token.
    enum class TokenMode {
        Required,     // fails with MissingTokenError before sending when none is stored
        OrEmpty,      // "Authorization" is the token or an empty text
        WhenPresent,  // "Authorization" only when a non-empty token is stored
        None,         // no "Authorization" (calls made before sign-in)
    };

    ApiService() = default;

    // The stored token, or nothing.
    QCoro::Task<std::optional<QString>> authToken() const;
    // The stored token, or an empty text when none is stored or the store cannot be read.
    QCoro::Task<QString> token() const;
    // {"device_id", "device_name", "platform": "Windows"}; the id stays the same for one
    // installation across starts.
    static Json getDeviceInfo();
    // The installation's device identifier (kept in the preference "device_id_v1").
    static QString deviceId();
    // Writes the reply block (status, headers with secrets masked, request URL, body with secret
    // fields masked) to the API log when its debug lines are on.
    static void printApiResponse(const QString& name, const HttpReply& reply);
    // Sends a large annotation body compressed (over 10240 bytes), with the token when stored;
    // no retry, no time-out, no status check.
    QCoro::Task<HttpReply> postJsonCompressed(QString url, Json body) const;

    // --- the conventions, used by the endpoint methods ---------------------------------------
    QCoro::Task<HttpHeaders> standardHeaders(TokenMode mode = TokenMode::Required) const;
    // The endpoint constant, then "/" and the percent-encoded id when one is given, then the query.
    static QUrl endpointUrl(const QString& constant, const std::optional<QString>& id = std::nullopt,
                            const QUrlQuery& query = {});
    // Throws ApiFailure(message) unless the reply's status is one of `accepted` (never a 5xx).
    static void expectStatus(const HttpReply& reply, std::initializer_list<int> accepted, const QString& message);
    // The body as JSON; ApiDecodingError when it is not JSON (or not the shape asked for).
    static Json decode(const QByteArray& body);
    static Json decodeObject(const QByteArray& body);
    static Json decodeArray(const QByteArray& body);
    // "response <name> <body>" with secret fields masked (a body that is not JSON by its size
    // only), when the API log's debug lines are on.
    static void logResponse(const QString& name, const QByteArray& body);

    // A cached GET with a lifetime (or a forced refresh of it): the decoded body of the cached
    // or fresh reply.
    QCoro::Task<Json> cachedGet(QUrl url, HttpHeaders headers, qint64 ttlMs, bool forceRefresh = false) const;
    QCoro::Task<Json> forcedRefresh(QUrl url, HttpHeaders headers, qint64 ttlMs) const;

    // A write that survives a missing network: sent through ResilientHttp with an idempotency
    // key, a client timestamp and the device id; on a transport failure, a 5xx or a 401 it goes
    // into the offline queue under its key and nothing is returned (the caller builds its
    // optimistic result). Any other reply is returned as it came.
    struct QueuedWrite {
        QString tag;
        QString idempotencyKey;
        QueuedMethod method = QueuedMethod::post;
        QUrl url;
        HttpHeaders headers;
        std::optional<Json> body;
    };
    QCoro::Task<std::optional<HttpReply>> queuedWrite(QueuedWrite write) const;
    // 5xx: the server could not handle the call; never read as a reply of the endpoint.
    static bool isServerError(int status);
    // The replies on which a write the offline queue carries is queued (as after a network
    // failure): a 5xx, and a 401, whose row the queue holds until the next sign-in.
    static bool isQueuedOnReply(int status);
    // The same for a write sent with `sent` headers: a 401 to a write that carried no token is
    // no refused sign-in (nobody was signed in to hold it for), so it is not queued.
    static bool isQueuedOnReply(int status, const HttpHeaders& sent);

    // --- account and settings (api_service_account.cpp) ---------------------------------------
    // GET "/getStanderd", cached 24 h, token when present.
    QCoro::Task<QList<StandardModel>> getStanderdList() const;
    // GET "/getUsernotification" (shim); 200, else "Failed to fetch users".
    QCoro::Task<QList<NotificationListModel>> getNotificationList() const;
    // The profile fields sent by updateUserProfile.
    struct ProfileUpdate {
        QString userId;
        QString fullname;
        QString dateOfBirth;
        QString preparingFor;
        QStringList standardFor;
        QString currentData;
        QString phone;
        QString email;
        QString preparingId;
        QString standardId;
    };
    // PUT "/updateuser/<user id>" (ResilientHttp); only 200 is saved; queued under
    // "profile_update:<user id>" when the network fails or on a 5xx/401, answering {"msg": "queued"}.
    QCoro::Task<UpdateUserProfileModel> updateUserProfile(ProfileUpdate update) const;

    // --- notes (api_service_notes.cpp) -------------------------------------------------------
    // GET "/getNotes/<question id>", cached 7 days; an empty id answers the empty record.
    QCoro::Task<GetNotesSolutionModel> getNotesData(QString questionId) const;

    // ==== account, profile and settings (api_service_account_calls.cpp) ====
    // Sign-in, registration and recovery: shim POSTs without "Authorization". The server answers
    // their refusals (a number not registered, a deleted account) with a 5xx: such a reply is read
    // only when it names the refusal ("err", "error", or a refused account's "code"); any other
    // 5xx fails.
    QCoro::Task<LoginWithPhoneModel> loginWithPhoneUsers(QString phone) const;
    QCoro::Task<LoginWithPhoneModel> verifyOtpPhone(QString phone, QString code, QString deviceId, QString deviceName,
                                                    QString deviceType) const;
    // The device fields come from getDeviceInfo; deviceKind "tab" is sent as "tab".
    QCoro::Task<LoginWithPhoneModel> verifyOtp(QString email, QString code, QString deviceKind) const;
    QCoro::Task<Json> sendOtpPhone(QString phone, QString email) const;
    QCoro::Task<LoginWithPhoneModel> verifyOtpRegisterPhone(QString phone, QString code) const;
    struct Registration {
        QString fullname;
        QString dateOfBirth;
        QString preparingFor;
        QString state;
        QStringList standards;  // only the first is sent
        QString currentData;
        QString username;
        QString email;
        QString deviceKind;
        std::optional<QString> preparingId;
        std::optional<QString> standardId;
    };
    QCoro::Task<SignupWithPhoneModel> registerWithPhoneUsers(Registration registration) const;
    QCoro::Task<ErrorMessageModel> sendOtpMail(QString email, QString fullname) const;
    QCoro::Task<Json> sendOtpToForgotEmail(QString email) const;
    QCoro::Task<ForgotPasswordModel> forgotPasswithMail(QString newPassword, QString confirmPassword, QString email) const;
    // Never fails: anything but a 200 object within 8 s reads as a registered, live account.
    QCoro::Task<Json> checkRegistration(std::optional<QString> email, std::optional<QString> phone) const;
    // Account and profile.
    QCoro::Task<Json> restoreUserAccount(QString email, QString phone) const;
    // A 401 runs `openLogin` (the caller pushes the "login" route) and fails with "User Not Found".
    QCoro::Task<GetUserDetailsModel> showUserDetails(std::function<void()> openLogin) const;
    // The reply map with "status" true (200) or false (400, or a 5xx naming the refusal).
    QCoro::Task<Json> verifyUpdateUser(QString value, QString kind, QString code) const;
    // Without a stored token nothing is sent.
    QCoro::Task<void> signoutUser(QString deviceType) const;
    QCoro::Task<void> clearNotification() const;
    QCoro::Task<ProgressDetailsModel> showProgressDetails(std::function<void()> openLogin) const;
    // App-wide data.
    QCoro::Task<GetSettingsDataModel> getSettingsData() const;
    QCoro::Task<GetDeclaration> getDeclaration() const;
    QCoro::Task<QList<StandardModel>> getStanderdByPreparing(QString preparingId) const;
    QCoro::Task<QList<PreparingForModel>> getPreparingExams() const;
    QCoro::Task<get_offers_model::GetOffersModel> getAllOffer() const;
    QCoro::Task<PaymentMethodDetailsModel> getPaymentDetails() const;

    // ==== exam start and question papers (api_service_exam_start.cpp) ====
    // Start calls: shim POST; 201, or a 5xx carrying the server's "err", reads the model.
    QCoro::Task<CreateExamModel> startExamTest(QString examId, QString startTime, QString endTime, bool isPractice,
                                               QString userExamType, QString mainUserExamId) const;
    // An absent practice flag is sent as null: the server then decides by the paper.
    QCoro::Task<CreateExamModel> startMasterExamTest(QString examId, QString startTime, QString endTime,
                                                     std::optional<bool> isPractice) const;
    QCoro::Task<CreateSectionExamModel> startSectionMasterExamTest(QString userExamId, QString sectionId,
                                                                   QString status) const;
    QCoro::Task<CreateQuizExamModel> startQuizExamTest(QString quizId, QString startTime, QString endTime) const;
    // Papers: CDN copy first, then a 5-minute cached GET; textbook references primed, saved
    // annotations merged (not for the practice paper).
    QCoro::Task<QList<ExamPaperDataModel>> examQuestionPaperData(QString examId, bool forceRefresh) const;
    QCoro::Task<QList<ExamPaperDataModel>> examPracticeQuestionPaperData(QString examId, QString type,
                                                                         bool forceRefresh) const;
    QCoro::Task<QList<ExamPaperDataModel>> practiceExamQuestionPaperData() const;
    QCoro::Task<QList<ExamPaperDataModel>> materExamQuestionPaperData(QString examId) const;
    QCoro::Task<QList<SectionExamPaperDataModel>> sectionExamQuestionPaperData(QString examId, QString sectionId) const;
    QCoro::Task<QList<QuizExamPaperDataModel>> quizExamQuestionPaperData(QString quizId) const;
    QCoro::Task<QList<test_data::TestData>> getRegularSectionQuestions(QString examId, QString sectionId,
                                                                       QString userExamId) const;
    QCoro::Task<QList<test_data::TestData>> getExamQuestionsList(QString type, QString examId) const;
    QCoro::Task<QList<test_data::TestData>> getMcqExamQuestionList(QString examId, QString type) const;

    // ==== answers, palettes and saved answers (api_service_answers.cpp) ====
    // One answer as the answer calls send it.
    struct AnswerWrite {
        QString userExamId;  // the user exam, custom user exam or quiz user exam
        QString questionId;  // the question or quiz question
        QString selectedOption;
        bool attempted = false;
        bool attemptedMarkedForReview = false;
        bool skipped = false;
        bool markedForReview = false;
        QString guess;
        QString time;
        QString timePerQuestion;   // mocks only
        QString previousSelected;  // tests and mocks
    };
    // ResilientHttp POSTs; 201 reads the saved answer; a network failure, a 5xx or a 401 queues
    // the write and answers the sent fields; any other status is a failed save.
    QCoro::Task<UserExamAnswer> userAnswerExamTest(AnswerWrite answer) const;
    QCoro::Task<UserExamAnswer> userAnswerMasterExamTest(AnswerWrite answer) const;
    QCoro::Task<UserCustomExamAnswer> userAnswerExamCustomTest(AnswerWrite answer) const;
    QCoro::Task<QuizExamAnswer> userAnswerQuizExamTest(AnswerWrite answer) const;
    // True when saved (200/201) or queued (network failure, 5xx, 401); false when the server
    // refused it.
    QCoro::Task<bool> saveExamQuestionsList(QList<ExamAnsModel> answers, QString type) const;
    QCoro::Task<QuestionPalleteCountModel> quesPalleteCount(QString userExamId) const;
    QCoro::Task<QuestionPalleteCountModel> quesMasterPalleteCount(QString userExamId) const;
    QCoro::Task<CustomTestQuestionPalleteCountModel> quesPalleteCountCustomTest(QString userExamId) const;
    QCoro::Task<QuizQuestionPalleteCountModel> quesPalleteCountQuiz(QString userExamId) const;
    QCoro::Task<QList<QuestionPalleteModel>> questionPallete(QString userExamId) const;
    QCoro::Task<QList<QuestionPalleteModel>> masterQuestionPallete(QString userExamId) const;
    QCoro::Task<QList<SectionQuestionPalleteModel>> sectionQuestionPallete(QString userExamId) const;
    QCoro::Task<QList<CustomTestQuestionPalleteModel>> customTestQuestionPallete(QString userExamId) const;
    QCoro::Task<QList<QuizQuestionPalleteModel>> quizQuestionPalletes(QString userExamId) const;
    QCoro::Task<UserExamAnswer> getAnsByQuestion(QString userExamId, QString questionId) const;
    QCoro::Task<UserCustomExamAnswer> getAnsByCustomTestQuestion(QString userExamId, QString questionId) const;
    QCoro::Task<QuizExamAnswer> getAnsByQuizQuestion(QString userExamId, QString questionId) const;

    // ==== practice and report counts (api_service_practice_counts.cpp) ====
    // An empty id throws std::invalid_argument before anything is sent.
    QCoro::Task<Json> getCountTestMcqMode(QString id, QString type) const;
    QCoro::Task<PracticeCountModel> getQuestionCountForPractice(QString id, QString type, bool isCustom) const;
    QCoro::Task<ReportPracticeCountModel> getReportCountForPractice(QString userExamId, QString type,
                                                                    bool isCustom) const;
    QCoro::Task<ReportPracticeCountModel> getCustomReportCountForPractice(QString userExamId) const;
    QCoro::Task<ReportPracticeCountModel> getMockReportCountForPractice(QString userExamId) const;

    // ==== custom tests (api_service_custom_tests.cpp) ====
    struct CustomTestRequest {
        QString testName;
        QString description;
        qint64 numberOfQuestions = 0;
        QString timeDuration;
        Json category = Json::array();
        Json subcategory = Json::array();
        Json topic = Json::array();
        Json exam = Json::array();
        bool shuffle = false;
        std::optional<QString> questionOrder;
        std::optional<QString> repeatPolicy;
        std::optional<QString> timerMode;
        std::optional<qint64> perQuestionSeconds;
        std::optional<QString> negativeMarkingPreset;
        std::optional<double> marksAwarded;
        std::optional<double> marksDeducted;
        std::optional<QString> explanationMode;
        std::optional<QStringList> topicIds;
        std::optional<QString> difficultyMode;
        std::optional<bool> challengeMode;
        std::optional<qint64> challengeSecondsPerQuestion;
        std::optional<Json> metadataFilters;
    };
    // 201 reads the test; 422 and 5xx throw the server's own message (or the generic one).
    QCoro::Task<CustomTestModel> createCustomTest(CustomTestRequest request) const;
    // The pool reply ("data" or the whole object); nothing on any failure.
    QCoro::Task<std::optional<Json>> customTestPoolCount(Json filter) const;
    QCoro::Task<my_custom_test_list_model::MyCustomTestListModel> customTestList() const;
    QCoro::Task<QList<TestCategoryModel>> customTestCategoryList() const;
    QCoro::Task<QList<CustomTestSubByCategoryModel>> customTestSubByCategoryList(QString categoryId) const;
    QCoro::Task<QList<CustomTestTopicBySubCategoryModel>> customTestTopicBySubCategoryList(QString chapterId) const;
    QCoro::Task<QList<CustomTestExamByTopicModel>> customTestExamByTopicList(QString topicId) const;
    QCoro::Task<Json> rerollCustomTest(QString customTestId) const;
    QCoro::Task<Json> duplicateCustomTest(QString customTestId) const;
    QCoro::Task<void> updateCustomTest(QString customTestId, Json body) const;
    QCoro::Task<void> deleteCustomTest(QString customTestId) const;
    QCoro::Task<void> scheduleCustomTest(QString customTestId, Json body) const;
    // Empty map / empty lists on any failure.
    QCoro::Task<Json> getCustomTestMeta(QString customTestId) const;
    QCoro::Task<QList<Json>> getCustomModuleRelated(QString customTestId) const;
    QCoro::Task<QList<Json>> getCustomModuleWeakSpots(QString customTestId) const;
    // The created user exam as a map (its "_id" is the new user-exam id).
    QCoro::Task<Json> onCreateCustomeExamCreate(QString type, Json body) const;
    QCoro::Task<QList<test_data::TestData>> getCustomTestAllQuestionsFallback(QString customTestId) const;
    QCoro::Task<QList<test_data::TestData>> getCustomMacqQuestionList(QString type, QString customTestId) const;

    // ==== reports, solutions and analyses (api_service_reports.cpp) ====
    // Hands in a test by asking for its report; `timeUsedSeconds` (when not negative) is the time
    // its clock ran, which the report's time taken then is.
    QCoro::Task<ReportByCategoryModel> reportsByExam(QString userExamId, qint64 timeUsedSeconds = -1) const;
    QCoro::Task<ReportByCategoryModel> reportsByMasterExam(QString userExamId) const;
    // Hands in a custom test by asking for its report; `timeUsedSeconds` (when not negative) is
    // the time the test's clock ran, which the report's time taken then is.
    QCoro::Task<CustomTestReportByCategoryModel> reportsByCustomTestExam(QString userExamId, qint64 timeUsedSeconds = -1) const;
    QCoro::Task<QuizReportByCategoryModel> reportsByQuizExam(QString userExamId) const;
    // An empty type reads the test solutions, any other the custom-solution path.
    QCoro::Task<QList<solution_reports_model::SolutionReportsModel>> solutionReportByExam(QString userExamId,
                                                                                        QString type) const;
    QCoro::Task<QList<MasterSolutionReportsModel>> solutionReportByMasterExam(QString userExamId) const;
    QCoro::Task<QList<CustomTestSolutionReportsModel>> solutionReportByCustomTestExam(QString userExamId) const;
    QCoro::Task<QList<QuizSolutionReportsModel>> solutionReportByQuizExam(QString userExamId) const;
    QCoro::Task<ExamReport> examReport(QString userExamId) const;
    QCoro::Task<ExamReport> examReportRank1(QString id) const;
    QCoro::Task<ExamReport> compareWithRank1(QString id) const;
    QCoro::Task<McqAnalysis> mcqExamReport(QString userExamId) const;
    QCoro::Task<std::optional<QString>> mcqAnalysisAiSummary(QString userExamId) const;
    QCoro::Task<GetExplanationModel> getExplanation(QString prompt) const;
    QCoro::Task<Json> getNeetPrediction(QString totalMarks) const;
    QCoro::Task<QList<UserScore>> getUserScoreById(QString id) const;
    QCoro::Task<ExamAttemptsModel> allExamAttemptList(QString examId) const;
    QCoro::Task<McqExamData> allMcqExamAttemptList(QString testId) const;
    // ==== end of the account … report blocks ====

    // ==== report lists, merit lists and trends (api_service_report_lists.cpp) ====
    // Shim GETs with the standard headers; 200 accepted, else "Failed to fetch users"
    // (getTrendAnalysis: "Failed to fetch getTrendAnalysis").
    QCoro::Task<QList<BookMarkCategoryModel>> reportCategoryList() const;
    QCoro::Task<QList<BookMarkSubCategoryModel>> reportSubCategoryList(QString categoryId) const;
    QCoro::Task<QList<BookMarkTopicModel>> reportTopicList(QString subCategoryId) const;
    // level "category", "subcategory" or "topic" picks the path; anything else is "category".
    QCoro::Task<QList<ReportByExamListModel>> reportExamByCategoryList(QString id, QString level) const;
    QCoro::Task<QList<ReportListModel>> reportsListAll() const;
    QCoro::Task<QList<BookMarkCategoryModel>> masterReportCategoryList() const;
    QCoro::Task<QList<ReportByExamListModel>> masterReportExamByCategoryList(QString categoryId) const;
    QCoro::Task<QList<ReportByCategoryModel>> masterReportsListByType(QString examId) const;
    QCoro::Task<QList<ReportByCategoryModel>> reportsListByType(QString examId) const;
    QCoro::Task<QList<CustomTestReportByCategoryModel>> customTestReportsByCategory(QString customTestId) const;
    QCoro::Task<QList<ReportByTopicNameModel>> reportsListByTopicName(QString attemptId) const;
    // 200: one object; else "Failed to fetch data. Status code: <status>".
    QCoro::Task<ReportSrengthModel> reportsListByStregthTopicName(QString attemptId) const;
    QCoro::Task<QList<MeritListModel>> meritListByExam(QString examId) const;
    QCoro::Task<QList<MeritListModel>> meritListByMasterExam(QString examId) const;
    QCoro::Task<QList<TrendAnalysisModel>> getTrendAnalysis(QString id) const;

    // ==== bookmark lists (api_service_bookmark_lists.cpp) ====
    // The bookmark kind is "McqBookmark" or "MockBookmark".
    QCoro::Task<QList<BookMarkCategoryModel>> bookMarkCategoryList() const;  // cached 1 h
    QCoro::Task<QList<BookMarkCategoryModel>> masterBookMarkCategoryList() const;
    QCoro::Task<QList<BookMarkSubCategoryModel>> bookMarkSubCategoryList(QString categoryId) const;
    QCoro::Task<QList<BookMarkTopicModel>> bookMarkTopicList(QString subCategoryId) const;
    QCoro::Task<QList<BookMarkByExamListModel>> bookMarkExamByCategoryList(QString id, QString level) const;
    QCoro::Task<QList<BookMarkByExamListModel>> masterBookMarkExamByList(QString categoryId) const;
    QCoro::Task<QList<BookMarkExamListModel>> bookMarkListByExam(QString examId) const;
    QCoro::Task<QList<solution_reports_model::SolutionReportsModel>> bookMarkExamQuestionList(QString examId) const;
    QCoro::Task<QList<solution_reports_model::SolutionReportsModel>> masterBookMarkExamQuestionList(QString examId) const;
    // Several parents at once: the query "id=…&id=…&type=<kind>".
    QCoro::Task<QList<BookMarkSubCategoryModel>> bookMarkSubCategoryListv2(QStringList categoryIds, QString kind) const;
    QCoro::Task<QList<BookMarkTopicModel>> bookMarkTopicListv2(QStringList subCategoryIds, QString kind) const;
    QCoro::Task<QList<BookMarkByExamListModel>> masterBookMarkExamByListv2(QStringList topicIds, QString kind) const;
    QCoro::Task<QList<test_data::TestData>> getBookmarkMacqQuestionList(QString filter, QString id, bool all,
                                                                        bool mock) const;
    QCoro::Task<QList<test_data::TestData>> getReBookmarkMacqQuestionList(QString filter, QString kind, QString id,
                                                                          bool all, bool custom) const;
    QCoro::Task<bookmark_test_model::BookmarkTestModel> getAllMyCustomTestBookmark(QString kind) const;
    QCoro::Task<QList<BookMarkMainListModel>> bookmarkListAll() const;  // cached 1 h

    // ==== bookmark writes and bookmark tests (api_service_bookmark_writes.cpp) ====
    // 201 read into the model; a 5xx changed nothing and fails like any other status.
    QCoro::Task<UpdateBookMarkModel> bookMarkQuestion(bool bookmark, QString examId, QString questionId) const;
    // Queued under "bookmark_content:<content id>" when the network fails or on a 5xx/401.
    QCoro::Task<void> createBookMarkContent(QString contentId) const;
    // Removes the content's bookmark (DELETE "/deleteBookmarkContent/<id>"); queued under the same
    // key as the save, so that offline the student's last choice is the one replayed. A 404
    // (already gone) is what was asked for.
    QCoro::Task<void> deleteBookMarkContent(QString contentId) const;
    // true when deleted (or queued, or already gone).
    QCoro::Task<std::optional<bool>> getCustomDeleteBookmark(QString kind, QString testId) const;
    // Queued under "bookmark_exam:<kind>:<hash of the body>" when the network fails or on a 5xx/401.
    QCoro::Task<void> createBookmarkExam(Json definition, QString kind) const;
    QCoro::Task<McqAnalysis> bookmarkExamReport(QString attemptId, QString kind) const;  // cached 1 h
    // The analysis of a bookmark test; any status but 200/201 fails.
    QCoro::Task<std::optional<McqExamData>> getCustomAnalysisBookmark(QString type, QString id, bool all) const;
    // The id that names "all my bookmarks" (build setting PELSKORA_ALL_BOOKMARKS_ID).
    static QString allBookmarksId();
    // The stable hash of a queued bookmark test's body (Jenkins one-at-a-time over UTF-16, 30 bits).
    static quint32 bodyHash(const QString& text);

    // ==== catalogue lists (api_service_catalogue.cpp) ====
    QCoro::Task<QList<TestCategoryModel>> testCategoryList(bool forceRefresh) const;
    QCoro::Task<QList<TestSubCategoryModel>> testSubCategoryList(QString categoryId, bool forceRefresh = false) const;
    QCoro::Task<QList<TestTopicModel>> testTopicList(QString subCategoryId) const;
    QCoro::Task<QList<TestExamPaperListModel>> testExamByCategoryList(QString id, QString level) const;
    QCoro::Task<QList<TestExamPaperListModel>> allTestExamByCategoryList(QString categoryId) const;
    QCoro::Task<QList<TestCategoryModel>> cateWiseTestCategoryList(bool neetSs, bool iniSsEt) const;
    QCoro::Task<QList<TestCategoryModel>> mcqByCategoryType(bool neetSs, bool iniSsEt) const;
    QCoro::Task<QList<VideoCategoryModel>> videoCategoryList(bool forceRefresh) const;
    QCoro::Task<QList<VideoSubCategoryModel>> videoSubCategoryList(QString categoryId) const;
    QCoro::Task<QList<VideoTopicCategoryModel>> videoTopicCategoryList(QString subCategoryId,
                                                                       bool forceRefresh = false) const;
    QCoro::Task<QList<VideoTopicModel>> videoTopicList(QString topicCategoryId, bool forceRefresh = false) const;
    QCoro::Task<QList<VideoTopicDetailModel>> videoTopicDetailList(QString contentId) const;
    QCoro::Task<GetAllVideoTopicDetailModel> getAllVideoTopicDetailList(QString topicId) const;
    QCoro::Task<QList<VideoChapterizationListModel>> videoChapterizationList(QString videoId) const;
    QCoro::Task<GetVideoQualityDataModel> getVideoQualityDetail(QString videoId) const;
    QCoro::Task<QList<NotesCategoryModel>> notesCategoryList() const;
    QCoro::Task<QList<NotesSubCategoryModel>> notesSubCategoryList(QString categoryId) const;
    QCoro::Task<QList<NotesTopicCategoryModel>> notesTopicCategoryList(QString subCategoryId) const;
    QCoro::Task<QList<NotesTopicModel>> notesTopicList(QString topicCategoryId) const;
    QCoro::Task<NotesTopicDetailModel> notesTopicDetailList(QString contentId) const;
    // The storage metadata of a content PDF; nothing on any failure (never throws).
    QCoro::Task<std::optional<Json>> getContentPdfCdnMeta(QString contentId) const;
    QCoro::Task<QList<BookModel>> getAllBooks() const;
    QCoro::Task<QList<GetSectionListModel>> getSectionLists(QString examId, QString userExamId) const;
    // 200 reads the sections; any other status fails.
    QCoro::Task<QList<GetSectionListModel>> getRegularSectionList(QString testId, QString userExamId) const;

    // ==== history, home, search and content (api_service_home.cpp) ====
    QCoro::Task<QList<ContinueWatchingModel>> getContinueHistoryList() const;
    QCoro::Task<QList<HomePageWatchingModel>> getHomePageHistoryList() const;
    // Any 2xx removes; everything else fails with "Failed to delete history".
    QCoro::Task<void> deleteHistory(QString historyId, QString type) const;
    // kinds: "video", "mcq", "mock", "pdf", "customExam", "mcqBookmark", "mockBookmark".
    QCoro::Task<void> deleteAllHistory(QStringList kinds) const;
    QCoro::Task<void> markContinueComplete(QString historyId, QString type) const;
    // testType "exam" or "mockExam".
    QCoro::Task<void> createContinueHistoryTest(QString examId, QString testType) const;
    // contentType "video" or "pdf".
    QCoro::Task<CreateVideoNoteHistoryModel> createContinueHistoryVideoNote(QString contentId,
                                                                            QString contentType) const;
    QCoro::Task<featured_list_model::FeaturedListModel> getFeaturedList() const;  // cached 6 h
    QCoro::Task<GetMockTestDetailsModel> getMockTestDetails() const;             // cached 6 h
    QCoro::Task<QList<GetBlogsListModel>> getBlogsList() const;                  // cached 12 h
    QCoro::Task<GetBlogDetailsModel> getBlogsDetails(QString blogId) const;
    QCoro::Task<QList<GlobalSearchDataModel>> getGlobalSearchedListData(QString searchText, QString type) const;
    QCoro::Task<QuizModel> getTodayQuizDetails() const;
    QCoro::Task<QList<TestCategoryModel>> getLeaderBoardCategoryList() const;
    QCoro::Task<QList<TestExamPaperListModel>> allLeaderboardTestExamByCategoryList(QString categoryId) const;

    // ==== content progress, annotations and queries (api_service_content_progress.cpp) ====
    // position "HH:MM:SS" ("time" left out when empty).
    QCoro::Task<void> videoProgressTime(QString contentId, QString position) const;
    // page 0 leaves "pageNumber" out.
    QCoro::Task<void> noteProgressTime(QString contentId, int page) const;
    QCoro::Task<CreateVideoHistoryModel> createMarkAsCompleted(QString contentId) const;
    // Refuses documents over 5 MiB; compresses those over 10 KiB.
    QCoro::Task<void> onCreateAnnotation(Json document) const;
    static constexpr qsizetype kAnnotationLimitBytes = 5 * 1024 * 1024;
    // The "annotation" object of a content's saved notes annotation; nothing on any failure
    // (within 12 s overall).
    QCoro::Task<std::optional<Json>> getAnnotationByContentId(QString contentId) const;
    static constexpr qint64 kAnnotationReadTimeoutMs = 12'000;
    // true on 200 or 201, false on any other status.
    QCoro::Task<bool> saveExplAnnotation(Json body) const;
    QCoro::Task<void> onCreateNotes(QString questionId, QString note) const;
    // A query (issue report) on a question.
    using QueryReport = ::QueryReport;
    // Only 201 sent the query: a 5xx fails, since the reply models have no error part.
    QCoro::Task<CreateQuerySolutionReportModel> createQuery(QueryReport report) const;
    QCoro::Task<CreateCustomTestQueryModel> createQueryCustomTest(QueryReport report) const;
    QCoro::Task<CreateQueryMockModel> createMockQuery(QueryReport report) const;
    QCoro::Task<CreateQuizQueryModel> createQueryQuiz(QueryReport report) const;

    // ==== printed-notes orders, addresses and delivery (api_service_printed_notes.cpp) ====
    QCoro::Task<QList<GetAllBookModel>> getAllHardCopyBook() const;
    QCoro::Task<BookOfferModel> getBooksOffer() const;
    // prices and book ids are parallel lists, one entry per book.
    QCoro::Task<QList<CreateBookOrderModel>> purchaseBookOrder(QString addressId, QList<qint64> prices,
                                                               QStringList bookIds) const;
    // The per-book order requests sent after payment; done on 201.
    QCoro::Task<void> purchaseBooks(QList<Json> orderRequests) const;
    QCoro::Task<QList<GetAllUserOrderModel>> getOrderHistory() const;
    QCoro::Task<QList<GetAddressModel>> getAllUserAddress() const;
    struct AddressFields {
        QString buildingNumber;
        QString landmark;
        qint64 pincode = 0;
        QString city;
        QString state;
        qint64 phone = 0;
        QString name;
        QString email;
    };
    QCoro::Task<CreateAddressModel> postAddress(AddressFields address) const;
    QCoro::Task<CreateAddressModel> updateUserAddress(QString addressId, AddressFields address) const;
    // The created address as a map; every failure is "Error creating address: …".
    QCoro::Task<Json> createNewAddress(Json address) const;
    QCoro::Task<QList<PincodeAddressModel>> getPincodeAddresses(QString pincode) const;
    // {"success", "message", "coupon"}; never throws.
    QCoro::Task<Json> verifyCouponCode(QString code) const;
    // The courier services for a pincode and parcel; an empty list on any failure.
    QCoro::Task<QList<Json>> checkServiceability(QString pincode, std::optional<double> breadth,
                                                 std::optional<double> height, std::optional<double> length,
                                                 std::optional<double> width, double weight) const;
    // ==== end of the report-list … printed-notes blocks ====

    // ==== video bookmarks (api_service_video_bookmarks.cpp) ====
    // GET "/user/video-bookmarks"[?content_id=…]; the bookmark objects, empty on any problem
    // (and without a request when no token is stored).
    QCoro::Task<QList<Json>> listVideoBookmarks(QString contentId) const;
    // POST {"content_id", "position_seconds"[, "label"]}; the created record on 200/201, else nothing.
    QCoro::Task<std::optional<Json>> createVideoBookmark(QString contentId, std::optional<QString> label,
                                                         qint64 positionSeconds) const;
    // DELETE "/user/video-bookmarks/<id>"; true only for 200.
    QCoro::Task<bool> deleteVideoBookmark(QString bookmarkId) const;
    // ==== end of the video bookmarks block ====

    // ==== bulk bookmarks of the report action bar (api_service_kit_sheets.cpp) ====
    // POST "/bookmarks/unified/bulk-from-mock" {"attempt_id", "filter"} with the token when one
    // is stored; the reply's "data" map (counts "created", "updated", "skipped") on a 2xx whose
    // body holds one, nothing on any other status, body or error.
    QCoro::Task<std::optional<Json>> bulkBookmarkFromMock(QString attemptId, QString filter) const;
    // ==== end of the bulk bookmarks block ====

    // ==== QA screen catalogue (api_service_debug_tools.cpp) ====
    // GET "/screen-catalog" with the stored token, within 8 s; nothing when no reply came in time.
    QCoro::Task<std::optional<HttpReply>> fetchScreenCatalog() const;
    // POST "/admin/screen-catalog" with one entry, within 8 s; nothing when no reply came in time.
    QCoro::Task<std::optional<HttpReply>> upsertScreenCatalogEntry(Json entry) const;
    // POST "/admin/screen-catalog/bulk-seed" {"entries": [...]}, within 30 s.
    QCoro::Task<std::optional<HttpReply>> seedScreenCatalog(Json entries) const;
    // ==== end of the QA screen catalogue block ====

    static constexpr qint64 kHourMs = 3600LL * 1000;
    static constexpr qint64 kDayMs = 24 * kHourMs;
};
