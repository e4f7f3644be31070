/*
 * Walks a signed-in client through a table of calls and fails with a list of those that threw,
 * came back empty or answered false. The fixture signs in and takes the attempts, leaving their
 * ids in the shared ids object; rows() pairs a name with a deferred call that reads those ids when
 * it runs. Small coroutine adapters turn each result into a short text, and everyMethodSucceeds()
 * judges that text alone. Qt Test runs slots in the order of declaration, so the storage checks,
 * the reading of the request log and the sign-out follow the walk.
 */
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

#include "app/api_service/api_service.h"
#include "app/api_service/checkout_api.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/api_service/exam_analytics_api.h"
#include "app/helpers/service_roots.h"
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
#include "app/services/annotations/notes_annotations_v2_service.h"
#include "app/services/content_versions/content_versions_service.h"
#include "app/services/content_versions/module_delta.h"
#include "app/services/device/device_analytics.h"
#include "app/services/device/device_tier_rules_service.h"
#include "app/services/enrichment/textbook_refs_service.h"
#include "app/services/recents/video_position_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/sync/offline_queue.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/e2e/sandbox_session.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::SandboxProcess;

namespace {

// The ids of the attempts taken before the walk, filled in by the fixture.
struct Attempts {
    // ue and openUe are two attempts at the same exam: ue is answered and reported, openUe is left
    // for the saveExamQuestionsList row to write into. mue and sue are attempts at the grand and
    // the sectional mock, ct and ct2 are custom tests, cue is an attempt at ct, quiz is today's
    // quiz and que the attempt at it. The names ending in Q are questions taken from those papers.
    // A new field also belongs in the emptiness check that ends takeAttempts().
    QString ue, openUe, mue, sue, cue, que, ct, ct2, ctQ, quiz, quizQ, mockQ;
};
// Shared at file level because the row lambdas capture nothing and read it when they are run, not
// when rows() builds the list. takeAttempts() must have finished before a row that uses an id is
// called; until then the ids are empty strings.
Attempts ids;

using Call = std::function<QCoro::Task<QString>(ApiService&)>;

// One step of the walk. The call is reduced to a task of text, so methods returning lists, models,
// optionals, booleans or nothing can sit in one list and be judged the same way.
struct Row {
    // Held as a bare pointer, so the text must outlive the row, as the string literals in rows()
    // do. When a method runs twice, a note such as "(mock)" tells the two apart in the failure
    // text.
    const char* name;
    Call call;
};

// The count is part of the text because an empty list has to fail: it gives "0 items", which
// everyMethodSucceeds() compares word for word, while seven entries give "7 items" and pass.
// Changing the wording here but not there would let empty lists through.
template <typename T>
QCoro::Task<QString> countOf(QCoro::Task<QList<T>> task) {
    const QList<T> list = co_await std::move(task);
    co_return QStringLiteral("%1 items").arg(list.size());
}
// A call that returns nothing can fail only by throwing; the exception leaves through the co_await
// and ends up in failureText().
inline QCoro::Task<QString> doneOf(QCoro::Task<void> task) {
    co_await std::move(task);
    co_return QStringLiteral("done");
}
// The model itself is dropped, so this shows only that the reply arrived and was read without an
// exception. Checks on the content need a slot of their own.
template <typename T>
QCoro::Task<QString> valueOf(QCoro::Task<T> task) {
    co_await std::move(task);
    co_return QStringLiteral("model");
}
// Tests whether the optional holds something, not what it holds: one with 0 or false in it gives
// "model", and only an empty one gives "null", which the walk lists as a failure.
template <typename T>
QCoro::Task<QString> someOf(QCoro::Task<std::optional<T>> task) {
    const std::optional<T> value = co_await std::move(task);
    co_return value ? QStringLiteral("model") : QStringLiteral("null");
}
// The walk treats the text "false" as a failure, so a method that reports no success is listed
// even though nothing was thrown.
inline QCoro::Task<QString> boolOf(QCoro::Task<bool> task) {
    const bool value = co_await std::move(task);
    co_return value ? QStringLiteral("true") : QStringLiteral("false");
}

// An explanation annotation of about 20 KiB: two hundred marks on the explanation text.
Json longAnnotation() {
    // Marks are 9 wide and start 12 apart, so they do not overlap: the first covers 0 to 9, the
    // second 12 to 21, the last 2388 to 2397. The repeated sentence alone is 64 characters, or
    // 12,800 over two hundred marks, which keeps the body above the 10 KiB that the gzipped row in
    // rows() depends on.
    Json marks = Json::array();
    for (int i = 0; i < 200; ++i)
        marks.push_back({{"start", i * 12}, {"end", i * 12 + 9}, {"color", "#FFE066"},
                         {"text", "right ventricular infarction, preload dependent, avoid nitrates " + std::to_string(i)}});
    return Json{{"question_id", "q-card-002"}, {"annotation_data", marks}};
}

// Opens a lecture (a history record), marks that record complete and deletes it.
// The newer book orders are made only for a paid gateway order: one is created and paid on the
// sandbox's stand-in checkout page first.
QCoro::Task<QString> paidBookOrder(ApiService& api) {
    auto details = api.getPaymentDetails();
    const PaymentMethodDetailsModel key = co_await std::move(details);
    const CheckoutApi checkout;
    // The id of this order ties the steps together: it is sent to the payment page and again with
    // the book order. Creating, paying and purchasing must stay in that sequence, each awaited
    // before the next begins.
    auto create = checkout.createGatewayOrder(129900);
    const GatewayOrder order = co_await std::move(create);
    // The payment page sits beside the API root, not under it, so the last path segment has to go.
    // Trailing slashes are cut first: "host/api/" becomes "host/api" and then "host". Without that
    // loop the last slash found would be the trailing one, and "api" would stay in the path.
    QString base = ServiceRoots::apiRoot();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    base = base.left(base.lastIndexOf(QLatin1Char('/')));
    const Json pay{{"order_id", order.id.toStdString()}, {"key", key.razorpayKey.value_or(QString()).toStdString()}};
    auto paid = resilient_http_shim::send("POST", QUrl(base + QStringLiteral("/checkout/pay")), HttpHeaders{{"Content-Type", "application/json"}},
                                          QByteArray::fromStdString(pay.dump()));
    co_await std::move(paid);
    auto orders = api.purchaseBooks({Json{{"Book_id", "book-neph"}, {"Address_id", "addr-1"}, {"quantity", 1}, {"Price", 1299},
                                          {"razorpay_order_id", order.id.toStdString()}}});
    co_await std::move(orders);
    co_return QStringLiteral("done");
}

// Three client methods share one row because the later two need the id that the first one returns.
// The record is marked complete before it is deleted; the other way round, markContinueComplete()
// would be given the id of a deleted record.
QCoro::Task<QString> openCompleteAndDeleteHistory(ApiService& api) {
    const CreateVideoNoteHistoryModel record = co_await api.createContinueHistoryVideoNote("vid-card-2", "video");
    const QString id = record.sId.value_or(QString());
    // A record without an id ends the chain with "null", which the walk reports, instead of
    // sending the next two calls with an empty id.
    if (id.isEmpty()) co_return QStringLiteral("null");
    co_await api.markContinueComplete(id, "video");
    co_await api.deleteHistory(id, "video");
    co_return QStringLiteral("done");
}

// Deletes the first bookmark test of the student (made by the createBookmarkExam row).
QCoro::Task<QString> deleteFirstBookmarkTest(ApiService& api) {
    // The id is looked up in the list because createBookmarkExam() returns nothing that could be
    // kept. This row therefore has to run after that one.
    const bookmark_test_model::BookmarkTestModel tests = co_await api.getAllMyCustomTestBookmark("McqBookmark");
    // A missing list, an empty list and a first entry without an id all give an empty id; first()
    // is reached only when there is an entry.
    const QString id = tests.data && !tests.data->isEmpty() ? tests.data->first().sId.value_or(QString()) : QString();
    if (id.isEmpty()) co_return QStringLiteral("null");
    const std::optional<bool> deleted = co_await api.getCustomDeleteBookmark("McqBookmark", id);
    co_return deleted.value_or(false) ? QStringLiteral("done") : QStringLiteral("null");
}

// Wraps one expression in a lambda, so no call is made while rows() builds its list. The capture
// list is empty: the expression can use api, ids and the helpers above, but no local of rows().
// The task is returned without being awaited; the test does that.
#define CALL(...) Call([](ApiService& api) { return __VA_ARGS__; })
// The same shape for calls on ExamAnalyticsApi: the client argument is ignored and the expression
// names analytics instead of api.
#define AI_CALL(...) \
    Call([](ApiService&) { \
        const ExamAnalyticsApi analytics; \
        return __VA_ARGS__; \
    })

// Rethrows the captured exception so that ordinary catch clauses can tell its type. The pointer
// must not be null; the one caller passes std::current_exception() from inside a catch block,
// where it is set. The texts have to begin with "ApiFailure" or "threw", as everyMethodSucceeds()
// knows a failure by those beginnings.
QString failureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiFailure& e) {
        return QStringLiteral("ApiFailure: ") + e.message();
    } catch (const std::exception& e) {
        return QStringLiteral("threw: ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("threw");
    }
}

// Serves the exam, mock, custom test and quiz attempts in takeAttempts(), which differ in the
// client method but take the same write. The option is the letter to store, right or wrong, and
// the times are fixed values, not measured ones.
ApiService::AnswerWrite answer(const QString& ue, const QString& q, const QString& option) {
    ApiService::AnswerWrite a;
    a.userExamId = ue;
    a.questionId = q;
    a.selectedOption = option;
    a.attempted = true;
    a.time = QStringLiteral("00:01:00");
    a.timePerQuestion = QStringLiteral("00:00:30");
    return a;
}

// The values are given by position and four of them are flags in a row, so reordering the members
// of QueryReport would still compile and change what is reported. Only the question id varies
// between the four query rows.
ApiService::QueryReport query(const QString& q) {
    return {q, QStringLiteral("Option C reads as correct in the latest guideline."), false, true, false, false};
}

// Filled by position too, with strings next to each other that the compiler could not tell apart
// after a swap. The ten-digit phone is past the 2147483647 a 32-bit int can hold, hence the long
// long.
ApiService::AddressFields address() {
    return {QStringLiteral("12"), QStringLiteral("Opposite AIIMS gate 2"), 110029, QStringLiteral("New Delhi"),
            QStringLiteral("Delhi"), 9876500001LL, QStringLiteral("Dr. Asha Menon"), QStringLiteral("demo.student@pelskora.test")};
}

// The counterpart of answer() for the batch call, which takes a list of models instead of one
// AnswerWrite. Its one use writes to openUe, so the answers already reported on ue stay as they
// are.
ExamAnsModel batchAnswer(const QString& ue, const QString& q, const QString& option) {
    ExamAnsModel a;
    a.userExamId = ue;
    a.questionId = q;
    a.selectedOption = option;
    a.attempted = true;
    a.time = QStringLiteral("00:02:00");
    return a;
}

// Every endpoint method of the client, with ids the sandbox's seed and the fixture's attempts
// hold, so each one is expected to succeed, and each list to hold something (rows that read a
// list come after the rows that fill it). Sign-in, sign-out and account-changing calls run in
// the fixture or at the end instead.
QList<Row> rows() {
    // The order carries state from row to row. A bookmark is made before the bookmark lists are
    // read, createBookmarkExam runs before the row that deletes its test, books are bought before
    // the order history is read, and a video bookmark is set before it is listed. Removal comes
    // late: ct2 is rerolled, copied, edited and scheduled before deleteCustomTest, and no later
    // row uses it; the history is cleared after it has been read; the notifications, listed near
    // the top, are cleared in the last row. Put a new row after what it needs and before what
    // removes it.
    return {
        {"getStanderdList", CALL(countOf(api.getStanderdList()))},
        {"getNotificationList", CALL(countOf(api.getNotificationList()))},
        {"sendOtpPhone", CALL(valueOf(api.sendOtpPhone("9876500077", "new.doctor@pelskora.test")))},
        {"verifyOtp", CALL(valueOf(api.verifyOtp("demo.student@pelskora.test", "1234", "desktop")))},
        {"sendOtpMail", CALL(valueOf(api.sendOtpMail("new.doctor@pelskora.test", "Dr. Kiran Rao")))},
        {"sendOtpToForgotEmail", CALL(valueOf(api.sendOtpToForgotEmail("demo.student@pelskora.test")))},
        {"checkRegistration", CALL(valueOf(api.checkRegistration(QStringLiteral("demo.student@pelskora.test"), std::nullopt)))},
        {"showUserDetails", CALL(valueOf(api.showUserDetails([] {})))},
        {"showProgressDetails", CALL(valueOf(api.showProgressDetails([] {})))},
        {"getSettingsData", CALL(valueOf(api.getSettingsData()))},
        {"getDeclaration", CALL(valueOf(api.getDeclaration()))},
        {"getStanderdByPreparing", CALL(countOf(api.getStanderdByPreparing("prep-ss")))},
        {"getPreparingExams", CALL(countOf(api.getPreparingExams()))},
        {"getAllOffer", CALL(valueOf(api.getAllOffer()))},
        {"getPaymentDetails", CALL(valueOf(api.getPaymentDetails()))},
        {"reportQuestion", AI_CALL(doneOf(analytics.reportQuestion(std::nullopt, "q-card-001", "wrong_correct_answer", std::nullopt)))},
        {"openDoubtChat", AI_CALL(valueOf(analytics.openDoubtChat("q-card-001", ids.ue)))},
        {"sendDoubtMessage", AI_CALL(valueOf(analytics.sendDoubtMessage("q-card-001", "Why not V1?", ids.ue)))},
        {"similarQuestions", AI_CALL(valueOf(analytics.similarQuestions("q-card-001")))},
        {"whyWrong", AI_CALL(valueOf(analytics.whyWrong("q-card-002", ids.ue)))},
        {"examQuestionPaperData", CALL(countOf(api.examQuestionPaperData("exam-card-t1", true)))},
        {"examPracticeQuestionPaperData", CALL(countOf(api.examPracticeQuestionPaperData("exam-card-t1", "All Questions", true)))},
        {"practiceExamQuestionPaperData", CALL(countOf(api.practiceExamQuestionPaperData()))},
        {"materExamQuestionPaperData", CALL(countOf(api.materExamQuestionPaperData("mock-grand-1")))},
        {"sectionExamQuestionPaperData", CALL(countOf(api.sectionExamQuestionPaperData("mock-sectional-1", "sec-1")))},
        {"quizExamQuestionPaperData", CALL(countOf(api.quizExamQuestionPaperData(ids.quiz)))},
        {"getRegularSectionQuestions", CALL(countOf(api.getRegularSectionQuestions("mock-sectional-1", "sec-1", ids.sue)))},
        {"getExamQuestionsList", CALL(countOf(api.getExamQuestionsList("MockExam", "mock-grand-1")))},
        {"getMcqExamQuestionList", CALL(countOf(api.getMcqExamQuestionList("exam-card-t1", "")))},
        {"startSectionMasterExamTest", CALL(valueOf(api.startSectionMasterExamTest(ids.sue, "sec-1", "start")))},
        {"getSectionLists", CALL(countOf(api.getSectionLists("mock-sectional-1", ids.sue)))},
        {"getRegularSectionList", CALL(countOf(api.getRegularSectionList("mock-sectional-1", ids.sue)))},
        {"sectionQuestionPallete", CALL(countOf(api.sectionQuestionPallete(ids.sue)))},
        {"saveExamQuestionsList",
         CALL(boolOf(api.saveExamQuestionsList({batchAnswer(ids.openUe, "q-card-003", "C")}, "McqExam")))},
        {"quesPalleteCount", CALL(valueOf(api.quesPalleteCount(ids.ue)))},
        {"quesMasterPalleteCount", CALL(valueOf(api.quesMasterPalleteCount(ids.mue)))},
        {"quesPalleteCountCustomTest", CALL(valueOf(api.quesPalleteCountCustomTest(ids.cue)))},
        {"quesPalleteCountQuiz", CALL(valueOf(api.quesPalleteCountQuiz(ids.que)))},
        {"questionPallete", CALL(countOf(api.questionPallete(ids.ue)))},
        {"masterQuestionPallete", CALL(countOf(api.masterQuestionPallete(ids.mue)))},
        {"customTestQuestionPallete", CALL(countOf(api.customTestQuestionPallete(ids.cue)))},
        {"quizQuestionPalletes", CALL(countOf(api.quizQuestionPalletes(ids.que)))},
        {"getAnsByQuestion", CALL(valueOf(api.getAnsByQuestion(ids.ue, "q-card-001")))},
        {"getAnsByCustomTestQuestion", CALL(valueOf(api.getAnsByCustomTestQuestion(ids.cue, ids.ctQ)))},
        {"getAnsByQuizQuestion", CALL(valueOf(api.getAnsByQuizQuestion(ids.que, ids.quizQ)))},
        {"getCountTestMcqMode", CALL(valueOf(api.getCountTestMcqMode("exam-card-t1", "")))},
        {"getQuestionCountForPractice", CALL(valueOf(api.getQuestionCountForPractice("exam-card-t1", "McqExam", false)))},
        {"getReportCountForPractice", CALL(valueOf(api.getReportCountForPractice(ids.ue, "", false)))},
        {"getCustomReportCountForPractice", CALL(valueOf(api.getCustomReportCountForPractice(ids.cue)))},
        {"getMockReportCountForPractice", CALL(valueOf(api.getMockReportCountForPractice(ids.mue)))},
        {"customTestPoolCount", CALL(someOf(api.customTestPoolCount(Json{{"category", Json::array({"cat-card"})}})))},
        {"customTestList", CALL(valueOf(api.customTestList()))},
        {"customTestCategoryList", CALL(countOf(api.customTestCategoryList()))},
        {"customTestSubByCategoryList", CALL(countOf(api.customTestSubByCategoryList("cat-card")))},
        {"customTestTopicBySubCategoryList", CALL(countOf(api.customTestTopicBySubCategoryList("sub-card-1")))},
        {"customTestExamByTopicList", CALL(countOf(api.customTestExamByTopicList("top-card-acs")))},
        {"rerollCustomTest", CALL(valueOf(api.rerollCustomTest(ids.ct2)))},
        {"duplicateCustomTest", CALL(valueOf(api.duplicateCustomTest(ids.ct2)))},
        {"updateCustomTest", CALL(doneOf(api.updateCustomTest(ids.ct2, Json{{"testName", "Renal revision"}})))},
        {"scheduleCustomTest",
         CALL(doneOf(api.scheduleCustomTest(ids.ct2, Json{{"scheduled_at", "2026-12-20T06:30:00Z"}})))},
        {"getCustomTestMeta", CALL(valueOf(api.getCustomTestMeta(ids.ct)))},
        {"getCustomModuleRelated", CALL(countOf(api.getCustomModuleRelated(ids.ct)))},
        {"getCustomModuleWeakSpots", CALL(countOf(api.getCustomModuleWeakSpots(ids.ct)))},
        {"getCustomTestAllQuestionsFallback", CALL(countOf(api.getCustomTestAllQuestionsFallback(ids.ct)))},
        {"getCustomMacqQuestionList", CALL(countOf(api.getCustomMacqQuestionList("All Questions", ids.ct)))},
        {"deleteCustomTest", CALL(doneOf(api.deleteCustomTest(ids.ct2)))},
        {"reportsByExam", CALL(valueOf(api.reportsByExam(ids.ue)))},
        {"reportsByMasterExam", CALL(valueOf(api.reportsByMasterExam(ids.mue)))},
        {"reportsByCustomTestExam", CALL(valueOf(api.reportsByCustomTestExam(ids.cue)))},
        {"reportsByQuizExam", CALL(valueOf(api.reportsByQuizExam(ids.que)))},
        {"solutionReportByExam", CALL(countOf(api.solutionReportByExam(ids.ue, "")))},
        {"solutionReportByMasterExam", CALL(countOf(api.solutionReportByMasterExam(ids.mue)))},
        {"solutionReportByCustomTestExam", CALL(countOf(api.solutionReportByCustomTestExam(ids.cue)))},
        {"solutionReportByQuizExam", CALL(countOf(api.solutionReportByQuizExam(ids.que)))},
        {"examReport", CALL(valueOf(api.examReport(ids.ue)))},
        {"examReportRank1", CALL(valueOf(api.examReportRank1(ids.ue)))},
        {"compareWithRank1", CALL(valueOf(api.compareWithRank1(ids.ue)))},
        {"mcqExamReport", CALL(valueOf(api.mcqExamReport(ids.ue)))},
        {"mcqAnalysisAiSummary", CALL(someOf(api.mcqAnalysisAiSummary(ids.ue)))},
        {"getExplanation", CALL(valueOf(api.getExplanation("Explain right ventricular infarction in inferior STEMI.")))},
        {"getNeetPrediction", CALL(valueOf(api.getNeetPrediction("512")))},
        {"getUserScoreById", CALL(countOf(api.getUserScoreById("mock-grand-1")))},
        {"allExamAttemptList", CALL(valueOf(api.allExamAttemptList("mock-grand-1")))},
        {"allMcqExamAttemptList", CALL(valueOf(api.allMcqExamAttemptList("exam-card-t1")))},
        {"reportCategoryList", CALL(countOf(api.reportCategoryList()))},
        {"reportSubCategoryList", CALL(countOf(api.reportSubCategoryList("cat-card")))},
        {"reportTopicList", CALL(countOf(api.reportTopicList("sub-card-1")))},
        {"reportExamByCategoryList", CALL(countOf(api.reportExamByCategoryList("top-card-acs", "topic")))},
        {"reportsListAll", CALL(countOf(api.reportsListAll()))},
        {"masterReportCategoryList", CALL(countOf(api.masterReportCategoryList()))},
        {"masterReportExamByCategoryList", CALL(countOf(api.masterReportExamByCategoryList("cat-mocks")))},
        {"masterReportsListByType", CALL(countOf(api.masterReportsListByType("mock-grand-1")))},
        {"reportsListByType", CALL(countOf(api.reportsListByType("exam-card-t1")))},
        {"customTestReportsByCategory", CALL(countOf(api.customTestReportsByCategory(ids.ct)))},
        {"reportsListByTopicName", CALL(countOf(api.reportsListByTopicName(ids.ue)))},
        {"reportsListByStregthTopicName", CALL(valueOf(api.reportsListByStregthTopicName(ids.ue)))},
        {"meritListByExam", CALL(countOf(api.meritListByExam("exam-card-t1")))},
        {"meritListByMasterExam", CALL(countOf(api.meritListByMasterExam("mock-grand-1")))},
        {"getTrendAnalysis", CALL(countOf(api.getTrendAnalysis("cat-mocks")))},
        {"bookMarkQuestion", CALL(valueOf(api.bookMarkQuestion(true, "exam-card-t1", "q-card-001")))},
        {"createBookMarkContent", CALL(doneOf(api.createBookMarkContent("vid-card-1")))},
        {"bookMarkCategoryList", CALL(countOf(api.bookMarkCategoryList()))},
        {"bookMarkQuestion (mock)", CALL(valueOf(api.bookMarkQuestion(true, "mock-grand-1", ids.mockQ)))},
        {"masterBookMarkCategoryList", CALL(countOf(api.masterBookMarkCategoryList()))},
        {"bookMarkSubCategoryList", CALL(countOf(api.bookMarkSubCategoryList("cat-card")))},
        {"bookMarkTopicList", CALL(countOf(api.bookMarkTopicList("sub-card-1")))},
        {"bookMarkExamByCategoryList", CALL(countOf(api.bookMarkExamByCategoryList("top-card-acs", "topic")))},
        {"masterBookMarkExamByList", CALL(countOf(api.masterBookMarkExamByList("cat-mocks")))},
        {"bookMarkListByExam", CALL(countOf(api.bookMarkListByExam("exam-card-t1")))},
        {"bookMarkExamQuestionList", CALL(countOf(api.bookMarkExamQuestionList("exam-card-t1")))},
        {"masterBookMarkExamQuestionList", CALL(countOf(api.masterBookMarkExamQuestionList("mock-grand-1")))},
        {"bookMarkSubCategoryListv2", CALL(countOf(api.bookMarkSubCategoryListv2({"cat-card"}, "McqBookmark")))},
        {"bookMarkTopicListv2", CALL(countOf(api.bookMarkTopicListv2({"sub-card-1"}, "McqBookmark")))},
        {"masterBookMarkExamByListv2", CALL(countOf(api.masterBookMarkExamByListv2({"top-card-acs"}, "McqBookmark")))},
        {"getBookmarkMacqQuestionList", CALL(countOf(api.getBookmarkMacqQuestionList("All", "exam-card-t1", true, false)))},
        {"getReBookmarkMacqQuestionList",
         CALL(countOf(api.getReBookmarkMacqQuestionList("All", "McqBookmark", "exam-card-t1", true, false)))},
        {"getReBookmarkMacqQuestionList (custom)",
         CALL(countOf(api.getReBookmarkMacqQuestionList("Answered", "Custom", ids.ct, false, true)))},
        {"getAllMyCustomTestBookmark", CALL(valueOf(api.getAllMyCustomTestBookmark("McqBookmark")))},
        {"bookmarkListAll", CALL(countOf(api.bookmarkListAll()))},
        {"createBookmarkExam",
         CALL(doneOf(api.createBookmarkExam(Json{{"testName", "Bookmarked cardiology"}, {"NumberOfQuestions", 1},
                                                 {"time_duration", "00:05:00"}, {"question_id", Json::array({"q-card-001"})}},
                                            "McqBookmark")))},
        {"getCustomDeleteBookmark", CALL(deleteFirstBookmarkTest(api))},
        {"bookmarkExamReport", CALL(valueOf(api.bookmarkExamReport(ids.ue, "McqBookmark")))},
        {"getCustomAnalysisBookmark", CALL(someOf(api.getCustomAnalysisBookmark("Custom", ids.ct, false)))},
        {"testCategoryList", CALL(countOf(api.testCategoryList(true)))},
        {"testSubCategoryList", CALL(countOf(api.testSubCategoryList("cat-card")))},
        {"testTopicList", CALL(countOf(api.testTopicList("sub-card-1")))},
        {"testExamByCategoryList", CALL(countOf(api.testExamByCategoryList("top-card-acs", "topic")))},
        {"allTestExamByCategoryList", CALL(countOf(api.allTestExamByCategoryList("cat-card")))},
        {"cateWiseTestCategoryList", CALL(countOf(api.cateWiseTestCategoryList(true, false)))},
        {"mcqByCategoryType", CALL(countOf(api.mcqByCategoryType(true, false)))},
        {"videoCategoryList", CALL(countOf(api.videoCategoryList(true)))},
        {"videoSubCategoryList", CALL(countOf(api.videoSubCategoryList("cat-card")))},
        {"videoTopicCategoryList", CALL(countOf(api.videoTopicCategoryList("sub-card-1")))},
        {"videoTopicList", CALL(countOf(api.videoTopicList("top-card-acs")))},
        {"videoTopicDetailList", CALL(countOf(api.videoTopicDetailList("vid-card-1")))},
        {"getAllVideoTopicDetailList", CALL(valueOf(api.getAllVideoTopicDetailList("top-card-acs")))},
        {"videoChapterizationList", CALL(countOf(api.videoChapterizationList("vid-card-1")))},
        {"getVideoQualityDetail", CALL(valueOf(api.getVideoQualityDetail("vid-card-1")))},
        {"notesCategoryList", CALL(countOf(api.notesCategoryList()))},
        {"notesSubCategoryList", CALL(countOf(api.notesSubCategoryList("cat-card")))},
        {"notesTopicCategoryList", CALL(countOf(api.notesTopicCategoryList("sub-card-1")))},
        {"notesTopicList", CALL(countOf(api.notesTopicList("top-card-acs")))},
        {"notesTopicDetailList", CALL(valueOf(api.notesTopicDetailList("note-card-1")))},
        {"getNotesData", CALL(valueOf(api.getNotesData("q-card-001")))},
        {"getContentPdfCdnMeta", CALL(someOf(api.getContentPdfCdnMeta("note-card-1")))},
        {"getAllBooks", CALL(countOf(api.getAllBooks()))},
        {"getContinueHistoryList", CALL(countOf(api.getContinueHistoryList()))},
        {"createContinueHistoryTest", CALL(doneOf(api.createContinueHistoryTest("exam-card-t1", "McqExam")))},
        {"getHomePageHistoryList", CALL(countOf(api.getHomePageHistoryList()))},
        {"createContinueHistoryVideoNote, markContinueComplete, deleteHistory", CALL(openCompleteAndDeleteHistory(api))},
        {"deleteAllHistory", CALL(doneOf(api.deleteAllHistory({"video", "notes"})))},
        {"getFeaturedList", CALL(valueOf(api.getFeaturedList()))},
        {"getMockTestDetails", CALL(valueOf(api.getMockTestDetails()))},
        {"getBlogsList", CALL(countOf(api.getBlogsList()))},
        {"getBlogsDetails", CALL(valueOf(api.getBlogsDetails("blog-1")))},
        {"getGlobalSearchedListData", CALL(countOf(api.getGlobalSearchedListData("stemi", "all")))},
        {"getTodayQuizDetails", CALL(valueOf(api.getTodayQuizDetails()))},
        {"getLeaderBoardCategoryList", CALL(countOf(api.getLeaderBoardCategoryList()))},
        {"allLeaderboardTestExamByCategoryList", CALL(countOf(api.allLeaderboardTestExamByCategoryList("cat-mocks")))},
        {"videoProgressTime", CALL(doneOf(api.videoProgressTime("vid-card-1", "00:01:10")))},
        {"noteProgressTime", CALL(doneOf(api.noteProgressTime("note-card-1", 3)))},
        {"createMarkAsCompleted", CALL(valueOf(api.createMarkAsCompleted("vid-card-1")))},
        {"onCreateAnnotation",
         CALL(doneOf(api.onCreateAnnotation(
             Json{{"content_id", "note-card-1"},
                  {"annotation", {{"pages", {{"1", Json::array({{{"type", "highlight"}, {"text", "Four pillars"}}})}}}}}})))},
        {"getAnnotationByContentId", CALL(someOf(api.getAnnotationByContentId("note-card-1")))},
        {"saveExplAnnotation",
         CALL(boolOf(api.saveExplAnnotation(Json{{"question_id", "q-card-001"}, {"annotation_data", Json::array()}})))},
        // Over 10 KiB the client gzips the body; the sandbox inflates it.
        {"saveExplAnnotation (gzipped)", CALL(boolOf(api.saveExplAnnotation(longAnnotation())))},
        {"onCreateNotes", CALL(doneOf(api.onCreateNotes("q-card-001", "V4R in every inferior STEMI.")))},
        {"createQuery", CALL(valueOf(api.createQuery(query("q-card-001"))))},
        {"createQueryCustomTest", CALL(valueOf(api.createQueryCustomTest(query(ids.ctQ))))},
        {"createMockQuery", CALL(valueOf(api.createMockQuery(query(ids.mockQ))))},
        {"createQueryQuiz", CALL(valueOf(api.createQueryQuiz(query(ids.quizQ))))},
        {"getAllHardCopyBook", CALL(countOf(api.getAllHardCopyBook()))},
        {"getBooksOffer", CALL(valueOf(api.getBooksOffer()))},
        {"getAllUserAddress", CALL(countOf(api.getAllUserAddress()))},
        {"postAddress", CALL(valueOf(api.postAddress(address())))},
        {"updateUserAddress", CALL(valueOf(api.updateUserAddress("addr-1", address())))},
        {"createNewAddress",
         CALL(valueOf(api.createNewAddress(Json{{"name", "Dr. Asha Menon"}, {"phone", 9876500001LL}, {"buildingNumber", "12"},
                                                {"LandMark", "Ring Road"}, {"City", "New Delhi"}, {"State", "Delhi"},
                                                {"Pincode", 110029}, {"email", "demo.student@pelskora.test"}})))},
        {"purchaseBooks",
         CALL(paidBookOrder(api))},
        {"getOrderHistory", CALL(countOf(api.getOrderHistory()))},
        {"getPincodeAddresses", CALL(countOf(api.getPincodeAddresses("110029")))},
        {"verifyCouponCode", CALL(valueOf(api.verifyCouponCode("SAVE10")))},
        {"checkServiceability", CALL(countOf(api.checkServiceability("110029", 20, 4, 28, 21, 0.8)))},
        {"createVideoBookmark", CALL(someOf(api.createVideoBookmark("vid-card-1", QStringLiteral("V4R"), 95)))},
        {"listVideoBookmarks", CALL(countOf(api.listVideoBookmarks("vid-card-1")))},
        {"bulkBookmarkFromMock", CALL(someOf(api.bulkBookmarkFromMock(ids.mue, "wrong")))},
        {"updateUserProfile", Call([](ApiService& api) {
             // Written out instead of using CALL, because the fields are set by statements before
             // the call. The phone is the one signIn() uses and the user id the one it stores, so
             // the update keeps the demo account under the same number.
             ApiService::ProfileUpdate p;
             p.userId = QStringLiteral("u-demo");
             p.fullname = QStringLiteral("Dr. Asha Menon");
             p.phone = QStringLiteral("9876500001");
             p.email = QStringLiteral("demo.student@pelskora.test");
             return valueOf(api.updateUserProfile(p));
         })},
        {"clearNotification", CALL(doneOf(api.clearNotification()))},
    };
}

// The "[request] GET /api/x?y=1 -> 404 (3 ms)" lines of the sandbox's log whose status is 404 or 5xx.
QStringList unansweredRequests(const QString& log) {
    // Captures the method, the path with its query, and the status. The multiline option makes ^
    // match at the start of each line; without it only a request at the very start of the log
    // could be found. Being static, the pattern is compiled once.
    static const QRegularExpression line(QStringLiteral("^\\[request\\] (\\S+) (\\S+) -> (\\d+)"),
                                         QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = line.globalMatch(log); it.hasNext();) {
        const auto m = it.next();
        const int status = m.captured(3).toInt();
        // A paper without a copy on the content network answers 404 there: the client then reads
        // the paper from the API, so that 404 is an answer, not a missing route.
        if (status == 404 && m.captured(2).endsWith(QLatin1String("/cdn-meta"))) continue;
        // Other refusals, such as 400 or 401, are not collected: the check is for requests without
        // a route and for server errors. The sample line above gives "GET /api/x?y=1 -> 404"; the
        // time taken is left out, so repeats of one request give equal texts.
        if (status == 404 || status >= 500) out << m.captured(1) + QLatin1Char(' ') + m.captured(2) + QStringLiteral(" -> ") + m.captured(3);
    }
    // One route may be asked many times; each method, path and status is shown once, in the order
    // first seen.
    out.removeDuplicates();
    return out;
}

}  // namespace

// Runs every endpoint method of the client against the sandbox as the demo student, after one
// attempt of each kind, and checks that each call comes back with its model (no failure) and
// that the sandbox answered every request the client sent (no 404, no 5xx).
class ClientCallsSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<e2e::SandboxSession> session_;

private slots:
    // Qt Test calls this once ahead of the test slots and does not run them when it fails, so the
    // walk does not start against a sandbox that did not come up.
    void initTestCase() {
        session_ = std::make_unique<e2e::SandboxSession>();
        QVERIFY(session_->started());
        // Signing in has to come first, as the attempts are taken for the signed-in student.
        signIn();
        takeAttempts();
    }
    void cleanupTestCase() {
        session_.reset();
    }

    // Collects failures instead of stopping at the first, so one run shows each failed row with
    // its reason, as in "getBlogsList: 0 items". The rows depend on one another, so start with the
    // topmost entry: a failed write can empty the lists read after it.
    void everyMethodSucceeds() {
        QStringList failures;
        for (const Row& row : rows()) {
            QString outcome;
            try {
                // A new client for each row, so nothing kept inside a client object carries over
                // to the next.
                ApiService api;
                outcome = awaitTask(row.call(api), 30000);
            } catch (...) {
                outcome = failureText(std::current_exception());
            }
            // These are the texts the adapters and failureText() give for a bad result. "0 items"
            // is compared as a whole, so "10 items" is not mistaken for it, while the exception
            // texts are matched by their beginnings because a message can follow.
            if (outcome == QLatin1String("null") || outcome == QLatin1String("0 items") || outcome.startsWith(QLatin1String("ApiFailure")) ||
                outcome.startsWith(QLatin1String("threw")) || outcome == QLatin1String("false"))
                failures << QStringLiteral("%1: %2").arg(QLatin1String(row.name), outcome);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The storage services read what the sandbox answers: a resume point, versioned annotations
    // across their calls, the content-version diff, tier rules, the device report and textbook
    // references in bulk.
    void storageServicesReadTheirReplies() {
        // An answer with a position of 0 fails as well as a missing one, so the video must have a
        // real resume point.
        const std::optional<VideoPosition> position = awaitTask(VideoPositionService::instance().fetch("vid-card-1"));
        QVERIFY(position && position->positionSeconds > 0);

        NotesAnnotationsV2Service& notes = NotesAnnotationsV2Service::instance();
        // One mark is followed from start to end: written, found again by version and by tag, then
        // deleted by its annotation_id. The checks below look for this exact text, tag and id, so
        // change them together.
        const Json mark{{"annotation_id", "e2e-ann-1"}, {"type", "highlight"}, {"page_index", 2},
                        {"color", "#9AE6B4"}, {"selected_text", "Door-to-balloon under 90 minutes"}, {"tag", "e2e"}};
        const auto applied = awaitTask(notes.upsertBatch({mark}, "note-card-1"));
        QVERIFY(applied && applied->size() == 1);
        // Starting from version 0, the mark just written has to be among the changes, and the
        // highest version has to be above 0.
        const auto changes = awaitTask(notes.changesSince("note-card-1", 0));
        QVERIFY(changes && changes->maxVersion > 0);
        // Searched by text over the whole list, because the note may hold other annotations and
        // the place of this one is not fixed.
        bool pulled = false;
        for (const auto& item : changes->items) pulled = pulled || item.selectedText == QLatin1String("Door-to-balloon under 90 minutes");
        QVERIFY(pulled);
        const auto tagged = awaitTask(notes.listByTag(QString(), "e2e"));
        QVERIFY(tagged && tagged->total >= 1);
        const auto histogram = awaitTask(notes.tagHistogram());
        QVERIFY(histogram && !histogram->isEmpty());
        // Comes last in the group, as the version, tag and histogram checks before it need the
        // mark to be there.
        QVERIFY(awaitTask(notes.deleteBatch({"e2e-ann-1"}, "note-card-1")));

        QVERIFY(!awaitTask(ContentVersionsService::instance().fetchDiff()).isEmpty());
        awaitTask(DeviceTierRulesService::instance().refreshFromBackend());
        awaitTask(DeviceAnalytics::report());
        // This has to be awaited first: refsFor() is a plain call and not a task, so it can show
        // only what has been loaded by then.
        awaitTask(TextbookRefsService::instance().primeFromBatch({"q-card-001"}));
        QVERIFY(!TextbookRefsService::instance().refsFor("q-card-001").isEmpty());
    }

    // After the walk: every request the client sent found its route.
    void everyRequestWasAnswered() {
        // Reads the log after the walk and the storage slot, and so can show what their own checks
        // miss: a method may absorb a 404 and still return a usable model. Such a request appears
        // here with its method, path and status.
        const QStringList missing = unansweredRequests(session_->sandbox().drainOutput(300));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // Signing out comes last, since it ends the session the other calls use.
    void signOutEndsTheWalk() {
        // A slot declared below this one would run after the sign-out, so new checks that need the
        // student signed in belong above it.
        ApiService api;
        awaitTask(api.signoutUser(QStringLiteral("Windows")));
        // The log is read a second time because this request is sent after
        // everyRequestWasAnswered() has looked.
        QVERIFY(unansweredRequests(session_->sandbox().drainOutput(300)).isEmpty());
    }

private:
    // A phone sign-in in two steps: the first call must report no error, and the second trades the
    // code for a token, which has to be present and not empty before it is stored.
    void signIn() {
        ApiService api;
        QVERIFY(!awaitTask(api.loginWithPhoneUsers(QStringLiteral("9876500001"))).err);
        const LoginWithPhoneModel in = awaitTask(api.verifyOtpPhone("9876500001", "1234", "dev-walk", "desk", "Windows"));
        QVERIFY(in.token && !in.token->isEmpty());
        // The client here is a local that ends with this function, and later calls build their
        // own, so the token and user id are left in Preferences, outside it.
        Preferences::instance().setString(QStringLiteral("token"), *in.token);
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
    }

    // Builds the state the rows read: attempts, answers and reports. An id missing from a reply
    // becomes an empty string through value_or(), so the function goes on past that line and the
    // loop at the end turns the gap into a failure.
    void takeAttempts() {
        ApiService api;
        // Times are sent as UTC text, so the window does not depend on the machine's time zone: a
        // start at 10:00:00Z gives an end at 11:00:00Z, 3600 seconds on.
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        const QString end = QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate);
        ids.ue = awaitTask(api.startExamTest("exam-card-t1", now, end, false, "McqExam", "")).sId.value_or(QString());
        // The same exam started a second time with the same arguments, which gives an attempt
        // without answers or a report.
        ids.openUe = awaitTask(api.startExamTest("exam-card-t1", now, end, false, "McqExam", "")).sId.value_or(QString());
        // These answers give the rows on ue something to read: getAnsByQuestion asks for
        // q-card-001 and whyWrong for q-card-002. The report is requested after both, so that it
        // can cover them.
        awaitTask(api.userAnswerExamTest(answer(ids.ue, "q-card-001", "B")));
        awaitTask(api.userAnswerExamTest(answer(ids.ue, "q-card-002", "A")));
        awaitTask(api.reportsByExam(ids.ue));
        ids.mue = awaitTask(api.startMasterExamTest("mock-grand-1", now, end, false)).sId.value_or(QString());
        // The question id is taken from the paper instead of being written here. The emptiness
        // check has to stand before first(), which must not be called on an empty list.
        const QList<ExamPaperDataModel> mock = awaitTask(api.materExamQuestionPaperData("mock-grand-1"));
        QVERIFY(!mock.isEmpty());
        ids.mockQ = mock.first().sId.value_or(QString());
        awaitTask(api.userAnswerMasterExamTest(answer(ids.mue, ids.mockQ, "A")));
        awaitTask(api.reportsByMasterExam(ids.mue));
        ids.sue = awaitTask(api.startMasterExamTest("mock-sectional-1", now, end, false)).sId.value_or(QString());

        // One request object serves two tests that differ only in name. The first becomes ct,
        // which is attempted, reported and kept through the walk; the second becomes ct2, which
        // the rows edit and finally delete without touching the attempt at ct.
        ApiService::CustomTestRequest request;
        request.testName = QStringLiteral("Coronary revision");
        request.numberOfQuestions = 6;
        request.timeDuration = QStringLiteral("00:10:00");
        request.category = Json::array({Json{{"category_id", "cat-card"}}});
        const CustomTestModel first = awaitTask(api.createCustomTest(request));
        ids.ct = first.sId.value_or(QString());
        request.testName = QStringLiteral("Renal spare");
        ids.ct2 = awaitTask(api.createCustomTest(request)).sId.value_or(QString());
        // This call answers with raw Json instead of a model, so the id of the attempt is picked
        // out by its "_id" key below.
        const Json started = awaitTask(api.onCreateCustomeExamCreate(
            QStringLiteral("Custom"), Json{{"customTest_id", ids.ct.toStdString()}, {"start_time", now.toStdString()},
                                           {"end_time", end.toStdString()}, {"isPractice", true}}));
        ids.cue = json_kit::textForm(json_kit::valueAt(started, "_id"));
        QVERIFY(first.questionId && !first.questionId->isEmpty());
        ids.ctQ = first.questionId->first();
        // Every question answered wrong, so the module has weak spots to show.
        for (const test_data::TestData& q : awaitTask(api.getCustomTestAllQuestionsFallback(ids.ct))) {
            // Picks a letter that differs from the right one: A becomes B, and B, C or D become A.
            const QString wrong = q.correctOption == QStringLiteral("A") ? QStringLiteral("B") : QStringLiteral("A");
            awaitTask(api.userAnswerExamCustomTest(answer(ids.cue, q.sId.value_or(QString()), wrong)));
        }
        // Asked for after the loop, so that the report can count the wrong answers before the
        // weak-spots row runs.
        awaitTask(api.reportsByCustomTestExam(ids.cue));

        // The quiz id comes from the reply, which fixes the order: the quiz, an attempt at it, its
        // paper, then the answer.
        ids.quiz = awaitTask(api.getTodayQuizDetails()).quizId.value_or(QString());
        ids.que = awaitTask(api.startQuizExamTest(ids.quiz, now, end)).sId.value_or(QString());
        const QList<QuizExamPaperDataModel> quiz = awaitTask(api.quizExamQuestionPaperData(ids.quiz));
        QVERIFY(!quiz.isEmpty());
        ids.quizQ = quiz.first().sId.value_or(QString());
        awaitTask(api.userAnswerQuizExamTest(answer(ids.que, ids.quizQ, "B")));
        awaitTask(api.reportsByQuizExam(ids.que));
        // Checks the twelve ids in one place, so a missing one fails the fixture here and does not
        // show up later as a string of failed rows. The list holds pointers, which avoids copying
        // the strings, and has to be extended by hand when Attempts gains a field.
        for (const QString* id : {&ids.ue, &ids.openUe, &ids.mue, &ids.sue, &ids.ct, &ids.ct2, &ids.cue, &ids.quiz, &ids.que, &ids.ctQ,
                                  &ids.quizQ, &ids.mockQ})
            QVERIFY(!id->isEmpty());
    }
};

REGISTER_TEST(ClientCallsSandboxTest);
#include "client_calls_sandbox_test.moc"
