/*
 * Runs a table of API calls against a fake transport that answers with broken or extremely deep
 * replies, and judges each call by the short text that runCall returns for it. The table pairs a
 * call with a contract saying how it may end. The _data slots cross that table with the bodies,
 * and the test slots sign in, install one fallback answer, run the call and match its text against
 * the contract. The text is the only thing inspected, so the wording produced by the
 * endpoint_call.h helpers and the strings compared here must change together.
 */
#include <QTest>
#include <QRegularExpression>

#include "app/api_service/exam_analytics_api.h"
#include "app/models/book_mark_by_exam_list_model.h"
#include "app/models/book_mark_category_model.h"
#include "app/models/book_mark_exam_list_model.h"
#include "app/models/book_mark_main_list_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/models/book_mark_topic_model.h"
#include "app/models/book_model.h"
#include "app/models/book_offer_model.h"
#include "app/models/bookmark_test_model.h"
#include "app/models/continue_watching_model.h"
#include "app/models/create_address_model.h"
#include "app/models/create_book_order_model.h"
#include "app/models/create_custom_test_query_model.h"
#include "app/models/create_exam_model.h"
#include "app/models/create_query_mock_model.h"
#include "app/models/create_query_solution_report_model.h"
#include "app/models/create_quiz_exam_model.h"
#include "app/models/create_quiz_query_model.h"
#include "app/models/create_section_exam_model.h"
#include "app/models/create_video_history_model.h"
#include "app/models/create_video_note_history_model.h"
#include "app/models/custom_test_exam_by_topic_model.h"
#include "app/models/custom_test_model.h"
#include "app/models/custom_test_question_pallete_count_model.h"
#include "app/models/custom_test_question_pallete_model.h"
#include "app/models/custom_test_report_by_category_model.h"
#include "app/models/custom_test_solution_reports_model.h"
#include "app/models/custom_test_sub_by_category_model.h"
#include "app/models/custom_test_topic_by_sub_category_model.h"
#include "app/models/error_message_model.h"
#include "app/models/exam_ans_model.h"
#include "app/models/exam_attempts_model.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/exam_report.h"
#include "app/models/featured_list_model.h"
#include "app/models/forgot_password_model.h"
#include "app/models/get_address_model.h"
#include "app/models/get_all_book_model.h"
#include "app/models/get_all_user_order_model.h"
#include "app/models/get_all_video_topic_detail_model.h"
#include "app/models/get_blog_details_model.h"
#include "app/models/get_blogs_list_model.h"
#include "app/models/get_declaration.h"
#include "app/models/get_explanation_model.h"
#include "app/models/get_mock_test_details_model.h"
#include "app/models/get_notes_solution_model.h"
#include "app/models/get_offers_model.h"
#include "app/models/get_section_list_model.h"
#include "app/models/get_settings_data_model.h"
#include "app/models/get_user_details_model.h"
#include "app/models/get_video_quality_data_model.h"
#include "app/models/global_search_data_model.h"
#include "app/models/home_page_watching_model.h"
#include "app/models/login_with_phone_model.h"
#include "app/models/master_solution_reports_model.h"
#include "app/models/mcq_analysis.h"
#include "app/models/mcq_exam_data.h"
#include "app/models/merit_list_model.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/models/notes_category_model.h"
#include "app/models/notes_sub_category_model.h"
#include "app/models/notes_topic_category_model.h"
#include "app/models/notes_topic_detail_model.h"
#include "app/models/notes_topic_model.h"
#include "app/models/notification_list_model.h"
#include "app/models/payment_method_details_model.h"
#include "app/models/pincode_address_model.h"
#include "app/models/practice_count_model.h"
#include "app/models/preparing_for_model.h"
#include "app/models/progress_details_model.h"
#include "app/models/question_pallete_count_model.h"
#include "app/models/question_pallete_model.h"
#include "app/models/quiz_exam_answer.h"
#include "app/models/quiz_exam_paper_data_model.h"
#include "app/models/quiz_model.h"
#include "app/models/quiz_question_pallete_count_model.h"
#include "app/models/quiz_question_pallete_model.h"
#include "app/models/quiz_report_by_category_model.h"
#include "app/models/quiz_solution_reports_model.h"
#include "app/models/report_by_category_model.h"
#include "app/models/report_by_exam_list_model.h"
#include "app/models/report_by_topic_name_model.h"
#include "app/models/report_list_model.h"
#include "app/models/report_practice_count_model.h"
#include "app/models/report_srength_model.h"
#include "app/models/section_exam_paper_data_model.h"
#include "app/models/section_question_pallete_model.h"
#include "app/models/signup_with_phone_model.h"
#include "app/models/solution_reports_model.h"
#include "app/models/standard_model.h"
#include "app/models/test_category_model.h"
#include "app/models/test_data.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/models/test_sub_category_model.h"
#include "app/models/test_topic_model.h"
#include "app/models/trend_analysis_model.h"
#include "app/models/update_book_mark_model.h"
#include "app/models/update_user_profile_model.h"
#include "app/models/user_custom_exam_answer.h"
#include "app/models/user_exam_answer.h"
#include "app/models/user_score.h"
#include "app/models/video_category_model.h"
#include "app/models/video_chapterization_list_model.h"
#include "app/models/video_sub_category_model.h"
#include "app/models/video_topic_category_model.h"
#include "app/models/video_topic_detail_model.h"
#include "app/models/video_topic_model.h"
#include "tests/app/api/endpoint_call.h"
#include "tests/support/test_registry.h"

using namespace api_testing;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;

// A table cell holding one call of the question AI client (which sends through the app's client).
#define ANALYTICS_CALL(...) \
    ::api_testing::EndpointCall{[](ApiService&) { \
        const ExamAnalyticsApi analytics; \
        return __VA_ARGS__; \
    }}

namespace {

// How a method may end when the server sends garbage: its failure, or for the methods that
// never throw, their fallback value. The question AI calls fail with "<status>: <message>" or
// "invalid_json: <status>" instead of the generic failure.
enum class Contract { Fails, NeverThrows, FailsWithStatusText };

// One row of the table. A cell of type EndpointCall hides the differing return types of the
// methods: helpers such as countOf, valueOf and doneOf reduce the result to text, so one test body
// can judge them all.
struct Endpoint {
    // Becomes the first half of a Qt Test row tag, so it has to be distinct within the table for a
    // failing row to be identified. The rows pass string literals, which live for the whole
    // program, so holding a bare pointer is enough.
    const char* name;
    EndpointCall call;
    // Rows that give only a name and a call get this default, which allows a documented failure or
    // a summary of a leniently read reply. A method that swallows its errors needs NeverThrows
    // spelled out, because that contract forbids the failure texts which Fails accepts.
    Contract contract = Contract::Fails;
};

// Filled by position, so the values must follow the order in which QueryReport declares its
// fields. Swapping two of the four flags would still compile, as they are all bool. The same
// report serves the four createQuery variants in the table.
ApiService::QueryReport query() { return {QStringLiteral("q1"), QStringLiteral("x"), true, false, false, false}; }
// One answer shared by the four userAnswer rows (exam, master, custom test and quiz). Fields that
// are not set here keep the defaults of AnswerWrite.
ApiService::AnswerWrite answer() {
    ApiService::AnswerWrite a;
    a.userExamId = QStringLiteral("u");
    a.questionId = QStringLiteral("q");
    a.selectedOption = QStringLiteral("A");
    a.attempted = true;
    return a;
}
// Sets a user id and a name and leaves the remaining fields at their defaults, which gives
// updateUserProfile something to send. The content hardly matters, since the reply is garbage
// whatever was sent.
ApiService::ProfileUpdate badInputProfile() {
    ApiService::ProfileUpdate p;
    p.userId = QStringLiteral("u1");
    p.fullname = QStringLiteral("N");
    return p;
}
ApiService::Registration registration() {
    ApiService::Registration r;
    r.fullname = QStringLiteral("N");
    r.email = QStringLiteral("e@x.in");
    return r;
}
// The values are placeholders for the request; the rows judge how the reply is read, so 10
// questions is as good as another number.
ApiService::CustomTestRequest customTest() {
    ApiService::CustomTestRequest r;
    r.testName = QStringLiteral("T");
    r.numberOfQuestions = 10;
    return r;
}
// The braces build a list with exactly one element, so saveExamQuestionsList gets a non-empty
// batch. An empty list could leave the method with nothing to send, and then the broken reply
// might not be exercised.
QList<ExamAnsModel> answers() {
    ExamAnsModel a;
    a.userExamId = QStringLiteral("u");
    a.questionId = QStringLiteral("q");
    return {a};
}

// Used by both postAddress and updateUserAddress, so the two calls differ only in the id passed to
// the second.
ApiService::AddressFields address() {
    // Positional again, so the order must match the declaration of AddressFields. The sixth value,
    // 9876543210, is above the 32-bit signed maximum of 2147483647. Brace initialisation rejects a
    // constant that does not fit, so narrowing that field to a 32-bit integer would stop this line
    // from compiling.
    return {QStringLiteral("1"), QStringLiteral("L"), 110029, QStringLiteral("C"), QStringLiteral("S"), 9876543210LL,
            QStringLiteral("N"), QStringLiteral("e@x.in")};
}

// Every endpoint method of every group (and the question AI calls). New endpoint groups add
// their rows here.
QList<Endpoint> endpoints() {
    // Each row reads name, call, then an optional contract. The ANALYTICS_CALL rows ignore the
    // ApiService they are handed and build an ExamAnalyticsApi on each run; they are also the rows
    // marked FailsWithStatusText. Rows wrapped in boolOf or jsonListOf are all NeverThrows, which
    // matters because the summary check in brokenReplies does not list the text "false" or a text
    // starting with a bracket. A new row of that kind with another contract would need that check
    // extended.
    return {
        {"getStanderdList", API_CALL(countOf(api.getStanderdList()))},
        {"getNotificationList", API_CALL(countOf(api.getNotificationList()))},
        {"updateUserProfile", API_CALL(valueOf(api.updateUserProfile(badInputProfile())))},
        {"loginWithPhoneUsers", API_CALL(valueOf(api.loginWithPhoneUsers("9876543210")))},
        {"verifyOtpPhone", API_CALL(valueOf(api.verifyOtpPhone("9876543210", "1234", "d", "n", "Windows")))},
        {"verifyOtp", API_CALL(valueOf(api.verifyOtp("e@x.in", "1234", "desktop")))},
        {"sendOtpPhone", API_CALL(jsonOf(api.sendOtpPhone("9876543210", "e@x.in")))},
        {"verifyOtpRegisterPhone", API_CALL(valueOf(api.verifyOtpRegisterPhone("9876543210", "1234")))},
        {"registerWithPhoneUsers", API_CALL(valueOf(api.registerWithPhoneUsers(registration())))},
        {"sendOtpMail", API_CALL(valueOf(api.sendOtpMail("e@x.in", "N")))},
        {"sendOtpToForgotEmail", API_CALL(jsonOf(api.sendOtpToForgotEmail("e@x.in")))},
        {"forgotPasswithMail", API_CALL(valueOf(api.forgotPasswithMail("p", "p", "e@x.in")))},
        {"checkRegistration", API_CALL(jsonOf(api.checkRegistration(QStringLiteral("e@x.in"), std::nullopt))),
         Contract::NeverThrows},
        {"restoreUserAccount", API_CALL(jsonOf(api.restoreUserAccount("e@x.in", "9876543210")))},
        {"showUserDetails", API_CALL(valueOf(api.showUserDetails([] {})))},
        {"verifyUpdateUser", API_CALL(jsonOf(api.verifyUpdateUser("e@x.in", "email", "1234")))},
        {"signoutUser", API_CALL(doneOf(api.signoutUser("Windows")))},
        {"clearNotification", API_CALL(doneOf(api.clearNotification()))},
        {"showProgressDetails", API_CALL(valueOf(api.showProgressDetails([] {})))},
        {"getSettingsData", API_CALL(valueOf(api.getSettingsData()))},
        {"getDeclaration", API_CALL(valueOf(api.getDeclaration()))},
        {"getStanderdByPreparing", API_CALL(countOf(api.getStanderdByPreparing("p")))},
        {"getPreparingExams", API_CALL(countOf(api.getPreparingExams()))},
        {"getAllOffer", API_CALL(valueOf(api.getAllOffer()))},
        {"getPaymentDetails", API_CALL(valueOf(api.getPaymentDetails()))},
        {"reportQuestion", ANALYTICS_CALL(doneOf(analytics.reportQuestion(std::nullopt, "q", "wrong", std::nullopt))),
         Contract::FailsWithStatusText},
        {"openDoubtChat", ANALYTICS_CALL(valueOf(analytics.openDoubtChat("q", std::nullopt))),
         Contract::FailsWithStatusText},
        {"sendDoubtMessage", ANALYTICS_CALL(valueOf(analytics.sendDoubtMessage("q", "why", std::nullopt))),
         Contract::FailsWithStatusText},
        {"similarQuestions", ANALYTICS_CALL(valueOf(analytics.similarQuestions("q"))), Contract::FailsWithStatusText},
        {"whyWrong", ANALYTICS_CALL(valueOf(analytics.whyWrong("q", "u"))), Contract::FailsWithStatusText},
        {"startExamTest", API_CALL(valueOf(api.startExamTest("e", "s", "t", false, "McqExam", "")))},
        {"startMasterExamTest", API_CALL(valueOf(api.startMasterExamTest("e", "s", "t", false)))},
        {"startSectionMasterExamTest", API_CALL(valueOf(api.startSectionMasterExamTest("u", "s", "start")))},
        {"startQuizExamTest", API_CALL(valueOf(api.startQuizExamTest("q", "s", "t")))},
        {"examQuestionPaperData", API_CALL(countOf(api.examQuestionPaperData("e", true)))},
        {"examPracticeQuestionPaperData", API_CALL(countOf(api.examPracticeQuestionPaperData("e", "All", true)))},
        {"practiceExamQuestionPaperData", API_CALL(countOf(api.practiceExamQuestionPaperData()))},
        {"materExamQuestionPaperData", API_CALL(countOf(api.materExamQuestionPaperData("e")))},
        {"sectionExamQuestionPaperData", API_CALL(countOf(api.sectionExamQuestionPaperData("e", "s")))},
        {"quizExamQuestionPaperData", API_CALL(countOf(api.quizExamQuestionPaperData("q")))},
        {"getRegularSectionQuestions", API_CALL(countOf(api.getRegularSectionQuestions("e", "s", "u")))},
        {"getExamQuestionsList", API_CALL(countOf(api.getExamQuestionsList("All", "e")))},
        {"getMcqExamQuestionList", API_CALL(countOf(api.getMcqExamQuestionList("e", "All")))},
        {"userAnswerExamTest", API_CALL(valueOf(api.userAnswerExamTest(answer())))},
        {"userAnswerMasterExamTest", API_CALL(valueOf(api.userAnswerMasterExamTest(answer())))},
        {"userAnswerExamCustomTest", API_CALL(valueOf(api.userAnswerExamCustomTest(answer())))},
        {"userAnswerQuizExamTest", API_CALL(valueOf(api.userAnswerQuizExamTest(answer())))},
        {"saveExamQuestionsList", API_CALL(boolOf(api.saveExamQuestionsList(answers(), "McqExam"))),
         Contract::NeverThrows},
        {"quesPalleteCount", API_CALL(valueOf(api.quesPalleteCount("u")))},
        {"quesMasterPalleteCount", API_CALL(valueOf(api.quesMasterPalleteCount("u")))},
        {"quesPalleteCountCustomTest", API_CALL(valueOf(api.quesPalleteCountCustomTest("u")))},
        {"quesPalleteCountQuiz", API_CALL(valueOf(api.quesPalleteCountQuiz("u")))},
        {"questionPallete", API_CALL(countOf(api.questionPallete("u")))},
        {"masterQuestionPallete", API_CALL(countOf(api.masterQuestionPallete("u")))},
        {"sectionQuestionPallete", API_CALL(countOf(api.sectionQuestionPallete("u")))},
        {"customTestQuestionPallete", API_CALL(countOf(api.customTestQuestionPallete("u")))},
        {"quizQuestionPalletes", API_CALL(countOf(api.quizQuestionPalletes("u")))},
        {"getAnsByQuestion", API_CALL(valueOf(api.getAnsByQuestion("u", "q")))},
        {"getAnsByCustomTestQuestion", API_CALL(valueOf(api.getAnsByCustomTestQuestion("u", "q")))},
        {"getAnsByQuizQuestion", API_CALL(valueOf(api.getAnsByQuizQuestion("u", "q")))},
        {"getCountTestMcqMode", API_CALL(jsonOf(api.getCountTestMcqMode("t", "")))},
        {"getQuestionCountForPractice", API_CALL(valueOf(api.getQuestionCountForPractice("t", "All", false)))},
        {"getReportCountForPractice", API_CALL(valueOf(api.getReportCountForPractice("u", "All", false)))},
        {"getCustomReportCountForPractice", API_CALL(valueOf(api.getCustomReportCountForPractice("u")))},
        {"getMockReportCountForPractice", API_CALL(valueOf(api.getMockReportCountForPractice("u")))},
        {"createCustomTest", API_CALL(valueOf(api.createCustomTest(customTest())))},
        {"customTestPoolCount", API_CALL(optionalOf(api.customTestPoolCount(Json::object()))), Contract::NeverThrows},
        {"customTestList", API_CALL(valueOf(api.customTestList()))},
        {"customTestCategoryList", API_CALL(countOf(api.customTestCategoryList()))},
        {"customTestSubByCategoryList", API_CALL(countOf(api.customTestSubByCategoryList("c")))},
        {"customTestTopicBySubCategoryList", API_CALL(countOf(api.customTestTopicBySubCategoryList("s")))},
        {"customTestExamByTopicList", API_CALL(countOf(api.customTestExamByTopicList("t")))},
        {"rerollCustomTest", API_CALL(jsonOf(api.rerollCustomTest("c")))},
        {"duplicateCustomTest", API_CALL(jsonOf(api.duplicateCustomTest("c")))},
        {"updateCustomTest", API_CALL(doneOf(api.updateCustomTest("c", Json{{"testName", "T"}})))},
        {"deleteCustomTest", API_CALL(doneOf(api.deleteCustomTest("c")))},
        {"scheduleCustomTest", API_CALL(doneOf(api.scheduleCustomTest("c", Json{{"scheduled_at", "2026-01-01"}})))},
        {"getCustomTestMeta", API_CALL(jsonOf(api.getCustomTestMeta("c"))), Contract::NeverThrows},
        {"getCustomModuleRelated", API_CALL(jsonListOf(api.getCustomModuleRelated("c"))), Contract::NeverThrows},
        {"getCustomModuleWeakSpots", API_CALL(jsonListOf(api.getCustomModuleWeakSpots("c"))), Contract::NeverThrows},
        {"onCreateCustomeExamCreate", API_CALL(jsonOf(api.onCreateCustomeExamCreate("Custom", Json{{"customTest_id", "c"}})))},
        {"getCustomTestAllQuestionsFallback", API_CALL(countOf(api.getCustomTestAllQuestionsFallback("c")))},
        {"getCustomMacqQuestionList", API_CALL(countOf(api.getCustomMacqQuestionList("All", "c")))},
        {"reportsByExam", API_CALL(valueOf(api.reportsByExam("u")))},
        {"reportsByMasterExam", API_CALL(valueOf(api.reportsByMasterExam("u")))},
        {"reportsByCustomTestExam", API_CALL(valueOf(api.reportsByCustomTestExam("u")))},
        {"reportsByQuizExam", API_CALL(valueOf(api.reportsByQuizExam("u")))},
        {"solutionReportByExam", API_CALL(countOf(api.solutionReportByExam("u", "")))},
        {"solutionReportByMasterExam", API_CALL(countOf(api.solutionReportByMasterExam("u")))},
        {"solutionReportByCustomTestExam", API_CALL(countOf(api.solutionReportByCustomTestExam("u")))},
        {"solutionReportByQuizExam", API_CALL(countOf(api.solutionReportByQuizExam("u")))},
        {"examReport", API_CALL(valueOf(api.examReport("u")))},
        {"examReportRank1", API_CALL(valueOf(api.examReportRank1("u")))},
        {"compareWithRank1", API_CALL(valueOf(api.compareWithRank1("u")))},
        {"mcqExamReport", API_CALL(valueOf(api.mcqExamReport("u")))},
        {"mcqAnalysisAiSummary", API_CALL(optionalOf(api.mcqAnalysisAiSummary("u")))},
        {"getExplanation", API_CALL(valueOf(api.getExplanation("why")))},
        {"getNeetPrediction", API_CALL(jsonOf(api.getNeetPrediction("512")))},
        {"getUserScoreById", API_CALL(countOf(api.getUserScoreById("e")))},
        {"allExamAttemptList", API_CALL(valueOf(api.allExamAttemptList("e")))},
        {"allMcqExamAttemptList", API_CALL(valueOf(api.allMcqExamAttemptList("t")))},
        {"reportCategoryList", API_CALL(countOf(api.reportCategoryList()))},
        {"reportSubCategoryList", API_CALL(countOf(api.reportSubCategoryList("c")))},
        {"reportTopicList", API_CALL(countOf(api.reportTopicList("s")))},
        {"reportExamByCategoryList", API_CALL(countOf(api.reportExamByCategoryList("x", "topic")))},
        {"reportsListAll", API_CALL(countOf(api.reportsListAll()))},
        {"masterReportCategoryList", API_CALL(countOf(api.masterReportCategoryList()))},
        {"masterReportExamByCategoryList", API_CALL(countOf(api.masterReportExamByCategoryList("c")))},
        {"masterReportsListByType", API_CALL(countOf(api.masterReportsListByType("e")))},
        {"reportsListByType", API_CALL(countOf(api.reportsListByType("e")))},
        {"customTestReportsByCategory", API_CALL(countOf(api.customTestReportsByCategory("c")))},
        {"reportsListByTopicName", API_CALL(countOf(api.reportsListByTopicName("a")))},
        {"reportsListByStregthTopicName", API_CALL(valueOf(api.reportsListByStregthTopicName("a")))},
        {"meritListByExam", API_CALL(countOf(api.meritListByExam("e")))},
        {"meritListByMasterExam", API_CALL(countOf(api.meritListByMasterExam("e")))},
        {"getTrendAnalysis", API_CALL(countOf(api.getTrendAnalysis("m")))},
        {"bookMarkCategoryList", API_CALL(countOf(api.bookMarkCategoryList()))},
        {"masterBookMarkCategoryList", API_CALL(countOf(api.masterBookMarkCategoryList()))},
        {"bookMarkSubCategoryList", API_CALL(countOf(api.bookMarkSubCategoryList("c")))},
        {"bookMarkTopicList", API_CALL(countOf(api.bookMarkTopicList("s")))},
        {"bookMarkExamByCategoryList", API_CALL(countOf(api.bookMarkExamByCategoryList("x", "topic")))},
        {"masterBookMarkExamByList", API_CALL(countOf(api.masterBookMarkExamByList("c")))},
        {"bookMarkListByExam", API_CALL(countOf(api.bookMarkListByExam("e")))},
        {"bookMarkExamQuestionList", API_CALL(countOf(api.bookMarkExamQuestionList("e")))},
        {"masterBookMarkExamQuestionList", API_CALL(countOf(api.masterBookMarkExamQuestionList("e")))},
        {"bookMarkSubCategoryListv2", API_CALL(countOf(api.bookMarkSubCategoryListv2({"a"}, "McqBookmark")))},
        {"bookMarkTopicListv2", API_CALL(countOf(api.bookMarkTopicListv2({"a"}, "McqBookmark")))},
        {"masterBookMarkExamByListv2", API_CALL(countOf(api.masterBookMarkExamByListv2({"a"}, "McqBookmark")))},
        {"getBookmarkMacqQuestionList", API_CALL(countOf(api.getBookmarkMacqQuestionList("All", "t", true, false)))},
        {"getReBookmarkMacqQuestionList",
         API_CALL(countOf(api.getReBookmarkMacqQuestionList("Answered", "McqBookmark", "t", true, false)))},
        {"getAllMyCustomTestBookmark", API_CALL(valueOf(api.getAllMyCustomTestBookmark("McqBookmark")))},
        {"bookmarkListAll", API_CALL(countOf(api.bookmarkListAll()))},
        {"bookMarkQuestion", API_CALL(valueOf(api.bookMarkQuestion(true, "e", "q")))},
        {"createBookMarkContent", API_CALL(doneOf(api.createBookMarkContent("k")))},
        {"getCustomDeleteBookmark", API_CALL(optionalOf(api.getCustomDeleteBookmark("McqBookmark", "t")))},
        {"createBookmarkExam", API_CALL(doneOf(api.createBookmarkExam(Json{{"n", 1}}, "McqBookmark")))},
        {"bookmarkExamReport", API_CALL(valueOf(api.bookmarkExamReport("a", "McqBookmark")))},
        {"getCustomAnalysisBookmark", API_CALL(optionalOf(api.getCustomAnalysisBookmark("Custom", "t", false)))},
        {"listVideoBookmarks", API_CALL(jsonListOf(api.listVideoBookmarks("v"))), Contract::NeverThrows},
        {"createVideoBookmark", API_CALL(optionalOf(api.createVideoBookmark("v", QStringLiteral("Murmur"), 42))),
         Contract::NeverThrows},
        {"deleteVideoBookmark", API_CALL(boolOf(api.deleteVideoBookmark("b"))), Contract::NeverThrows},
        {"testCategoryList", API_CALL(countOf(api.testCategoryList(false)))},
        {"testSubCategoryList", API_CALL(countOf(api.testSubCategoryList("c")))},
        {"testTopicList", API_CALL(countOf(api.testTopicList("s")))},
        {"testExamByCategoryList", API_CALL(countOf(api.testExamByCategoryList("x", "topic")))},
        {"allTestExamByCategoryList", API_CALL(countOf(api.allTestExamByCategoryList("c")))},
        {"cateWiseTestCategoryList", API_CALL(countOf(api.cateWiseTestCategoryList(true, true)))},
        {"mcqByCategoryType", API_CALL(countOf(api.mcqByCategoryType(true, false)))},
        {"videoCategoryList", API_CALL(countOf(api.videoCategoryList(false)))},
        {"videoSubCategoryList", API_CALL(countOf(api.videoSubCategoryList("c")))},
        {"videoTopicCategoryList", API_CALL(countOf(api.videoTopicCategoryList("s")))},
        {"videoTopicList", API_CALL(countOf(api.videoTopicList("t")))},
        {"videoTopicDetailList", API_CALL(countOf(api.videoTopicDetailList("k")))},
        {"getAllVideoTopicDetailList", API_CALL(valueOf(api.getAllVideoTopicDetailList("t")))},
        {"videoChapterizationList", API_CALL(countOf(api.videoChapterizationList("v")))},
        {"getVideoQualityDetail", API_CALL(valueOf(api.getVideoQualityDetail("v")))},
        {"notesCategoryList", API_CALL(countOf(api.notesCategoryList()))},
        {"notesSubCategoryList", API_CALL(countOf(api.notesSubCategoryList("c")))},
        {"notesTopicCategoryList", API_CALL(countOf(api.notesTopicCategoryList("s")))},
        {"notesTopicList", API_CALL(countOf(api.notesTopicList("t")))},
        {"notesTopicDetailList", API_CALL(valueOf(api.notesTopicDetailList("k")))},
        {"getNotesData", API_CALL(valueOf(api.getNotesData("q")))},
        {"getContentPdfCdnMeta", API_CALL(optionalOf(api.getContentPdfCdnMeta("k"))), Contract::NeverThrows},
        {"getAllBooks", API_CALL(countOf(api.getAllBooks()))},
        {"getSectionLists", API_CALL(countOf(api.getSectionLists("e", "u")))},
        {"getRegularSectionList", API_CALL(countOf(api.getRegularSectionList("e", "u")))},
        {"getContinueHistoryList", API_CALL(countOf(api.getContinueHistoryList()))},
        {"getHomePageHistoryList", API_CALL(countOf(api.getHomePageHistoryList()))},
        {"deleteHistory", API_CALL(doneOf(api.deleteHistory("h", "video")))},
        {"deleteAllHistory", API_CALL(doneOf(api.deleteAllHistory({"video"})))},
        {"markContinueComplete", API_CALL(doneOf(api.markContinueComplete("h", "video")))},
        {"createContinueHistoryTest", API_CALL(doneOf(api.createContinueHistoryTest("e", "exam")))},
        {"createContinueHistoryVideoNote", API_CALL(valueOf(api.createContinueHistoryVideoNote("k", "video")))},
        {"getFeaturedList", API_CALL(valueOf(api.getFeaturedList()))},
        {"getMockTestDetails", API_CALL(valueOf(api.getMockTestDetails()))},
        {"getBlogsList", API_CALL(countOf(api.getBlogsList()))},
        {"getBlogsDetails", API_CALL(valueOf(api.getBlogsDetails("b")))},
        {"getGlobalSearchedListData", API_CALL(countOf(api.getGlobalSearchedListData("x", "all")))},
        {"getTodayQuizDetails", API_CALL(valueOf(api.getTodayQuizDetails()))},
        {"getLeaderBoardCategoryList", API_CALL(countOf(api.getLeaderBoardCategoryList()))},
        {"allLeaderboardTestExamByCategoryList", API_CALL(countOf(api.allLeaderboardTestExamByCategoryList("c")))},
        {"videoProgressTime", API_CALL(doneOf(api.videoProgressTime("k", "00:00:10")))},
        {"noteProgressTime", API_CALL(doneOf(api.noteProgressTime("k", 3)))},
        {"createMarkAsCompleted", API_CALL(valueOf(api.createMarkAsCompleted("k")))},
        {"onCreateAnnotation", API_CALL(doneOf(api.onCreateAnnotation(Json{{"content_id", "k"}})))},
        {"getAnnotationByContentId", API_CALL(optionalOf(api.getAnnotationByContentId("k"))), Contract::NeverThrows},
        {"saveExplAnnotation", API_CALL(boolOf(api.saveExplAnnotation(Json{{"question_id", "q"}}))),
         Contract::NeverThrows},
        {"onCreateNotes", API_CALL(doneOf(api.onCreateNotes("q", "n")))},
        {"createQuery", API_CALL(valueOf(api.createQuery(query())))},
        {"createQueryCustomTest", API_CALL(valueOf(api.createQueryCustomTest(query())))},
        {"createMockQuery", API_CALL(valueOf(api.createMockQuery(query())))},
        {"createQueryQuiz", API_CALL(valueOf(api.createQueryQuiz(query())))},
        {"getAllHardCopyBook", API_CALL(countOf(api.getAllHardCopyBook()))},
        {"getBooksOffer", API_CALL(valueOf(api.getBooksOffer()))},
        {"purchaseBookOrder", API_CALL(countOf(api.purchaseBookOrder("a", {1}, {"b"})))},
        {"purchaseBooks", API_CALL(doneOf(api.purchaseBooks({Json{{"Address_id", "a"}}})))},
        {"getOrderHistory", API_CALL(countOf(api.getOrderHistory()))},
        {"getAllUserAddress", API_CALL(countOf(api.getAllUserAddress()))},
        {"postAddress", API_CALL(valueOf(api.postAddress(address())))},
        {"updateUserAddress", API_CALL(valueOf(api.updateUserAddress("a", address())))},
        {"createNewAddress", API_CALL(jsonOf(api.createNewAddress(Json{{"name", "N"}})))},
        {"getPincodeAddresses", API_CALL(countOf(api.getPincodeAddresses("110029")))},
        {"verifyCouponCode", API_CALL(jsonOf(api.verifyCouponCode("C"))), Contract::NeverThrows},
        {"checkServiceability", API_CALL(jsonListOf(api.checkServiceability("110029", {}, {}, {}, {}, 1))),
         Contract::NeverThrows},
    };
}

// The garbage a broken server or proxy sends, with the statuses the methods accept.
struct BadBody {
    const char* name;
    // Sent together with the body, because the status decides which path a method takes. With 200
    // or 201 a method may go on to decode the body, while 500 leads to its error handling, where
    // the body can at most supply a message.
    int status;
    QByteArray body;
};

// Ten bodies, so a new endpoint row adds ten rows to brokenReplies. The tags are distinct because
// the status is part of the name wherever the same kind of garbage appears more than once.
QList<BadBody> badBodies() {
    // Shared by the 500 and the 200 row, so the same page is seen once as an error and once as an
    // apparent success. The newline after the doctype matters to isStatusText: a text such as
    // "500: " followed by this whole page would not match, because the dot in the pattern stops at
    // a line break.
    const QByteArray html = "<!DOCTYPE html>\n<html><head><title>500 Error</title></head><body><h1>500</h1></body></html>";
    // In the raw strings the closing parenthesis and quote end the literal and are not sent. The
    // first body therefore stops right after Cardio, inside an open string, with its object and
    // its list still open. The "wrong types" bodies and the lone 42 are valid JSON, so they get
    // past the parser and test how fields are read instead. The empty bodies test decoding with no
    // input at all.
    return {
        {"truncated JSON 200", 200, R"([{"_id": "a1", "category_name": "Cardio)"},
        {"truncated JSON 201", 201, R"({"data": {"_id": "x")"},
        {"truncated JSON 500", 500, R"({"message": "Internal)"},
        // Lists become objects keyed by position, texts become lists, numbers texts, null {}.
        {"wrong types 200", 200, R"({"0": {"_id": ["a1"], "examCount": "3", "isCompleted": "no", "data": {}}})"},
        {"wrong types 201", 201, R"({"_id": ["x"], "data": "7", "annotation": ["x"], "coupon": "yes"})"},
        {"wrong scalar 200", 200, "42"},
        {"empty 200", 200, ""},
        {"empty 201", 201, ""},
        {"HTML 500", 500, html},
        {"HTML 200", 200, html},
    };
}

// Recognises the two texts allowed for the question AI calls. "invalid_json: 200" and "500:
// Internal" match, while "50: x" fails for having two digits and "invalid_json: " fails for having
// none. Both anchors are needed, since without them a longer text that merely contains such a
// fragment would pass.
bool isStatusText(const QString& text) {
    // Static, so the pattern is built on the first call and reused for the many rows that follow.
    static const QRegularExpression statusText(QStringLiteral("^(invalid_json: \\d+|\\d{3}: .*)$"));
    return statusText.match(text).hasMatch();
}

// Tells a documented failure from a result or an unexpected exception. It is used in both
// directions: the Fails contract accepts these texts, and NeverThrows rejects them. Adding a text
// here therefore loosens one check and tightens the other.
bool isDocumentedFailure(const QString& text) {
    // Two kinds are matched by prefix because details follow the opening words, and two are
    // compared whole. A text like "Decoding of x" is not accepted, so extra detail on those two
    // would have to be allowed for here.
    return text.startsWith(QLatin1String("ApiFailure: ")) || text == QLatin1String("Decoding") ||
           text == QLatin1String("Transport") || text.startsWith(QLatin1String("CachedHttpStatusException("));
}

}  // namespace

// Lets Contract travel through a Qt Test data column, which stores its values by meta type. The
// macro specialises a Qt template, so it has to stand at global scope, after the unnamed namespace
// is closed, and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(Contract)

// Every endpoint method turns a broken reply into its documented failure (or, for the methods
// that never throw, their fallback value), and never into a crash or a stray exception.
class BadInputApiTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with brokenReplies through the _data suffix and calls it first, then
    // runs the test once for each row added here. Renaming one without the other breaks the
    // pairing.
    void brokenReplies_data() {
        // The column names and types must agree with the QFETCH lines of the test. A mismatch is
        // not seen by the compiler and shows up only when the test runs. The values streamed into
        // a row must also follow this column order.
        QTest::addColumn<EndpointCall>("call");
        QTest::addColumn<Contract>("contract");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // A full cross product, giving tags such as "getAllOffer / empty 200". The tag can be
        // passed on the command line after the slot name to run that single row.
        for (const Endpoint& e : endpoints())
            for (const BadBody& b : badBodies())
                QTest::addRow("%s / %s", e.name, b.name) << e.call << e.contract << b.status << b.body;
    }
    // The verdict is reached in stages: first that the call ended, then the stricter rule for
    // methods that never throw, and last the set of texts open to the other contracts.
    void brokenReplies() {
        QFETCH(EndpointCall, call);
        QFETCH(Contract, contract);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // A new world for each row, so neither the signed-in state nor an answer installed in it
        // is carried over to the next row.
        ApiWorld world;
        world.signIn();
        // Installed after signIn, so signing in is done before garbage is being served. No answer
        // is registered for a particular path, which is why the table does not need to know the
        // address behind each method.
        world.net().setFallback(Answer::json(status, body));
        const QString outcome = runCall(call);
        // This has to come before the contract checks. The text "task timed out" is not a
        // documented failure and does not contain the word "exception", so a hanging NeverThrows
        // call would otherwise pass the next test.
        QVERIFY2(outcome != QLatin1String("task timed out"), "the call never finished");
        // The fallback value itself is not compared, because it differs from method to method (a
        // list, a bool, an empty optional). It is enough that the text is not one of the failures.
        if (contract == Contract::NeverThrows) {
            // Two tests are needed because the search for "exception" is case sensitive. It does
            // not find the capital E in "CachedHttpStatusException(", which isDocumentedFailure
            // recognises by its prefix instead.
            QVERIFY2(!isDocumentedFailure(outcome) && !outcome.contains(QLatin1String("exception")),
                     qPrintable(outcome));
            return;
        }
        // A summary means the garbage still had the accepted shape (an object read leniently);
        // anything else must be one of the failures the callers handle.
        const bool summary = outcome == QLatin1String("done") || outcome == QLatin1String("model") ||
                             outcome.endsWith(QLatin1String(" items")) || outcome == QLatin1String("null") ||
                             outcome == QLatin1String("true") || outcome.startsWith(QLatin1Char('{'));
        // The contract is part of the condition, so a text like "500: Internal" coming from an
        // ordinary endpoint still fails the row. Only the question AI rows may end that way.
        const bool statusText = contract == Contract::FailsWithStatusText && isStatusText(outcome);
        // The actual text is passed as the message, so a failing row shows what the call ended
        // with and not just that the condition was false.
        QVERIFY2(summary || isDocumentedFailure(outcome) || statusText, qPrintable(outcome));
    }

    // A reply nested some 200,000 levels deep (about 1 MB) is a decoding error at every endpoint
    // that reads its body, whatever the status it comes with, and never a crash deep in a copy.
    void deepReplies_data() {
        // There is no status column here, as the test itself loops over the statuses. Each
        // endpoint gets two rows, one for each kind of nesting, since objects and lists may take
        // different paths through a parser and through the models.
        QTest::addColumn<EndpointCall>("call");
        QTest::addColumn<Contract>("contract");
        QTest::addColumn<QByteArray>("body");
        // Built once before the loop. QByteArray shares its data between copies, so the rows refer
        // to the same buffers and do not hold over a megabyte each.
        QByteArray objects;
        for (int i = 0; i < 200000; ++i) objects += "{\"a\":";
        // Closes exactly as many objects as the loop opened, around an innermost 1. With a depth
        // of 2 the text would be {"a":{"a":1}}. The counts must stay equal: the body is then
        // well-formed JSON, and a refusal is due to its depth and not to a syntax error. At
        // 200,000 levels it is 1,000,000 + 1 + 200,000 bytes long.
        objects += "1" + QByteArray(200000, '}');
        // The same idea for lists: a depth of 2 would give [[]], and here the body is 400,000
        // bytes. Brackets and closings must again be equal in number.
        const QByteArray lists = QByteArray(200000, '[') + QByteArray(200000, ']');
        for (const Endpoint& e : endpoints()) {
            QTest::addRow("%s / nested objects", e.name) << e.call << e.contract << objects;
            QTest::addRow("%s / nested lists", e.name) << e.call << e.contract << lists;
        }
    }
    // Code that walks such a value by recursion, whether parsing, copying or destroying it, uses
    // stack for each level and can run out. That would end the whole test program and not just one
    // row, so reaching the checks at all is part of what is tested.
    void deepReplies() {
        QFETCH(EndpointCall, call);
        QFETCH(Contract, contract);
        QFETCH(QByteArray, body);
        // Shared by both statuses, unlike the one world per reply in brokenReplies. The run with
        // 201 therefore starts from whatever state the run with 200 left behind.
        ApiWorld world;
        world.signIn();
        // Both success statuses are tried because a method may accept only one of them and would
        // then turn down the other without decoding the body. QVERIFY2 leaves the slot when it
        // fails, so a failure at 200 means that 201 is not tried for that row.
        for (int status : {200, 201}) {
            world.net().setFallback(Answer::json(status, body));
            const QString outcome = runCall(call);
            QVERIFY2(outcome != QLatin1String("task timed out"), "the call never finished");
            if (contract == Contract::NeverThrows) {
                QVERIFY2(!isDocumentedFailure(outcome) && !outcome.contains(QLatin1String("exception")), qPrintable(outcome));
                // Goes on to the next status. A return here, as in brokenReplies, would leave 201
                // untested for the methods that never throw.
                continue;
            }
            // Writes that read only the status finish ("done"), and a few reads fall back to their
            // empty value; every reader that decodes the body refuses it.
            const bool statusOnly = outcome == QLatin1String("done") || outcome == QLatin1String("{}") ||
                                    outcome == QLatin1String("true") || outcome == QLatin1String("0 items");
            // Same rule as in brokenReplies: for the question AI calls, "invalid_json: 200" counts
            // as a proper refusal of the body.
            const bool statusText = contract == Contract::FailsWithStatusText && isStatusText(outcome);
            // Tighter than the summary check of brokenReplies, as the texts are compared whole.
            // "model", "null" and "3 items" pass there but fail here, because they would mean that
            // something was read out of a body that should have been refused.
            QVERIFY2(statusOnly || isDocumentedFailure(outcome) || statusText, qPrintable(outcome));
        }
    }

    // A body the app accepted is never taken for a success when it is not JSON.
    void notJsonIsNeverASuccess() {
        // brokenReplies accepts a summary whatever body was sent, so it does not by itself tell a
        // refusal from an empty result. This slot closes that gap for a few readers by asking for
        // the exact text.
        ApiWorld world;
        world.signIn();
        world.net().setFallback(Answer::json(200, "<html>"));
        // The three calls cover methods reduced by countOf and one reduced by valueOf. Results
        // such as "0 items" or "model" would fail the comparison, which is the difference between
        // refusing the page and reading it as an empty list or a blank model.
        QCOMPARE(runCall(API_CALL(countOf(api.meritListByExam("e")))), QStringLiteral("Decoding"));
        QCOMPARE(runCall(API_CALL(valueOf(api.getTodayQuizDetails()))), QStringLiteral("Decoding"));
        QCOMPARE(runCall(API_CALL(countOf(api.testCategoryList(false)))), QStringLiteral("Decoding"));
    }
};

// The class is defined in a .cpp file, so the moc output has to be included below, after the full
// definition. It supplies the meta-object through which Qt Test finds the private slots, and its
// name follows this file's name, so renaming the file means changing the include too.
REGISTER_TEST(BadInputApiTest);
#include "bad_input_api_test.moc"
