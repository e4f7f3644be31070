/*
 * Runs one JSON value through a list of named model readers and checks that a second, text-based
 * reader agrees with the ordinary one. The fuzz entry decodes the bytes once, first compares the
 * text read with the tree read for a few models, and then, if the bytes were JSON, feeds the tree
 * to each entry of the shared list. A model refuses input by throwing ModelReadError, which is a
 * normal outcome; other exceptions pass through to the caller and mean a fault. The models
 * themselves are thrown away after each read.
 */
#include "app/models/model_readers.h"

#include <stdexcept>
#include <string_view>

#include "app/models/annotation_list.h"
#include "app/models/book_mark_by_exam_list_model.h"
#include "app/models/book_mark_category_model.h"
#include "app/models/book_mark_exam_list_model.h"
#include "app/models/book_mark_main_list_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/models/book_mark_topic_model.h"
#include "app/models/book_model.h"
#include "app/models/bookmark_test_model.h"
#include "app/models/calibration_bucket.h"
#include "app/models/create_exam_model.h"
#include "app/models/create_query_mock_model.h"
#include "app/models/create_query_solution_report_model.h"
#include "app/models/create_video_history_model.h"
#include "app/models/discussion_post.h"
#include "app/models/duzeri_models.h"
#include "app/models/error_message_model.h"
#include "app/models/exam_attempts_model.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/exam_report.h"
#include "app/models/featured_list_model.h"
#include "app/models/files.h"
#include "app/models/forgot_password_model.h"
#include "app/models/get_all_book_model.h"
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
#include "app/models/login_with_phone_model.h"
#include "app/models/master_solution_reports_model.h"
#include "app/models/mcq_analysis.h"
#include "app/models/mcq_exam_data.h"
#include "app/models/merit_list_model.h"
#include "app/models/mock_analysis.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/models/notes_category_model.h"
#include "app/models/notes_offline_data_model.h"
#include "app/models/notes_study_plan_item.h"
#include "app/models/notes_sub_category_model.h"
#include "app/models/notes_topic_category_model.h"
#include "app/models/notes_topic_detail_model.h"
#include "app/models/notes_topic_model.h"
#include "app/models/notification_list_model.h"
#include "app/models/payment_method_details_model.h"
#include "app/models/practice_count_model.h"
#include "app/models/preparing_for_model.h"
#include "app/models/question_pallete_count_model.h"
#include "app/models/question_pallete_model.h"
#include "app/models/reply_text_reader.h"
#include "app/models/report_by_category_model.h"
#include "app/models/report_by_exam_list_model.h"
#include "app/models/report_by_topic_name_model.h"
#include "app/models/report_list_model.h"
#include "app/models/report_practice_count_model.h"
#include "app/models/report_srength_model.h"
#include "app/models/review_queue_item.h"
#include "app/models/review_queue_stats.h"
#include "app/models/scheduled_session.h"
#include "app/models/signup_with_phone_model.h"
#include "app/models/solution_reports_model.h"
#include "app/models/standard_model.h"
#include "app/models/study_plan.h"
#include "app/models/test_category_model.h"
#include "app/models/test_data.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/models/test_sub_category_model.h"
#include "app/models/test_topic_model.h"
#include "app/models/topic_strength.h"
#include "app/models/trend_analysis_model.h"
#include "app/models/update_book_mark_model.h"
#include "app/models/update_user_profile_model.h"
#include "app/models/user_exam_answer.h"
#include "app/models/user_score.h"
#include "app/models/video_category_model.h"
#include "app/models/video_chapterization_list_model.h"
#include "app/models/video_offline_data_model.h"
#include "app/models/video_sub_category_model.h"
#include "app/models/video_topic_category_model.h"
#include "app/models/video_topic_detail_model.h"
#include "app/models/video_topic_model.h"
#include "app/models/zoom_live_model.h"


namespace {

// A decoded object as a database row (column -> value), for the row readers: texts stay texts,
// numbers and booleans keep their kind, null is SQL NULL, anything else its JSON text.
QVariantMap rowOf(const Json& value) {
    // Lets the fromMap readers, which take database rows rather than JSON, be driven by the same
    // input as the others. For example {"id":7,"tags":[1,2]} gives id as the integer 7 and tags as
    // the text "[1,2]".
    QVariantMap row;
    // A value that is not an object gives an empty row rather than a refusal, so a fromMap reader
    // still runs, with every column missing.
    if (!value.is_object()) return row;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const Json& v = it.value();
        // Stays unset for null and is still inserted below, so a reader meets a column that is
        // present without a value as well as one that is not there at all.
        QVariant cell;
        // The order of these tests matters: the integer test comes before the general number test,
        // which is true for integers too, so 5 becomes a qint64 and 5.5 a double. Arrays and
        // objects reach the last branch, where the replace handler swaps invalid UTF-8 for a
        // replacement character; the default handler would throw an exception that is not a
        // ModelReadError and would look like a reader fault.
        if (v.is_string()) cell = json_kit::toQString(v.get_ref<const std::string&>());
        else if (v.is_boolean()) cell = v.get<bool>();
        else if (v.is_number_integer()) cell = v.get<qint64>();
        else if (v.is_number()) cell = v.get<double>();
        else if (!v.is_null()) cell = json_kit::toQString(v.dump(-1, ' ', false, Json::error_handler_t::replace));
        row.insert(json_kit::toQString(it.key()), cell);
    }
    return row;
}

}  // namespace

// Entries per group of models; see the header for how to add yours.
const std::vector<ModelReader>& modelReaders() {
    // Built on the first call and kept for the life of the program; later calls return the same
    // vector. Entries run in this order, so when one throws something other than ModelReadError,
    // those after it do not see that value. A lambda takes the place of readerOf where an entry
    // does something other than fromJson followed by toJson, such as calling fromMap, a list
    // parser or a getter.
    static const std::vector<ModelReader> readers = {
        // ---- exam papers, questions, answers, palettes and reports ----
        readerOf<TestExamPaperListModel>("TestExamPaperListModel"),
        readerOf<SectionData>("SectionData"),
        readerOf<test_data::TestData>("test_data::TestData"),
        readerOf<test_data::Options>("test_data::Options"),
        readerOf<ExamPaperDataModel>("ExamPaperDataModel"),
        readerOf<OptionData>("OptionData"),
        readerOf<MasterSolutionReportsModel>("MasterSolutionReportsModel"),
        readerOf<master_solution_reports_model::Questions>("master_solution_reports_model::Questions"),
        readerOf<UserExamAnswer>("UserExamAnswer"),
        readerOf<CreateExamModel>("CreateExamModel"),
        readerOf<QuestionPalleteModel>("QuestionPalleteModel"),
        readerOf<question_pallete_model::Question>("question_pallete_model::Question"),
        readerOf<QuestionPalleteCountModel>("QuestionPalleteCountModel"),
        readerOf<McqExamData>("McqExamData"),
        readerOf<PracticeReport>("PracticeReport"),
        readerOf<mcq_exam_data::Attempt>("mcq_exam_data::Attempt"),
        readerOf<ExamAttemptsModel>("ExamAttemptsModel"),
        readerOf<exam_attempts_model::Attempt>("exam_attempts_model::Attempt"),
        readerOf<UserScore>("UserScore"),
        {"user_score::parseUserScores", [](const Json& v) {
             // One value can give several scores, so each is written back in turn; if the parser
             // returns none, no writer runs and the value still counts as accepted.
             for (const UserScore& row : user_score::parseUserScores(v)) (void)row.toJson();
         }},
        readerOf<ExamReport>("ExamReport"),
        readerOf<TopicReport>("TopicReport"),
        readerOf<AccuracyReport>("AccuracyReport"),
        readerOf<TimeAnalytics>("TimeAnalytics"),
        readerOf<ReportByCategoryModel>("ReportByCategoryModel"),
        readerOf<ReportListModel>("ReportListModel"),
        readerOf<ReportByExamListModel>("ReportByExamListModel"),

        // ---- analysis, solution, trend, bookmark, custom-test, featured and banner models ----
        readerOf<McqAnalysis>("McqAnalysis"),
        readerOf<TopicBreakdownRow>("TopicBreakdownRow"),
        readerOf<mcq_analysis_blocks::NegativeMarkingImpact>("mcq_analysis_blocks::NegativeMarkingImpact"),
        readerOf<mcq_analysis_blocks::SkipAnalysis>("mcq_analysis_blocks::SkipAnalysis"),
        readerOf<mcq_analysis_blocks::EffortScore>("mcq_analysis_blocks::EffortScore"),
        {"mock_analysis::MockAnalysis", [](const Json& v) { (void)mock_analysis::MockAnalysis::fromJson(v); }},
        readerOf<solution_reports_model::SolutionReportsModel>("solution_reports_model::SolutionReportsModel"),
        readerOf<TrendAnalysisModel>("TrendAnalysisModel"),
        readerOf<TopicWiseReport>("TopicWiseReport"),
        readerOf<ReportSrengthModel>("ReportSrengthModel"),
        readerOf<ReportByTopicNameModel>("ReportByTopicNameModel"),
        readerOf<MeritListModel>("MeritListModel"),
        readerOf<ReportPracticeCountModel>("ReportPracticeCountModel"),
        readerOf<PracticeCountModel>("PracticeCountModel"),
        readerOf<UpdateBookMarkModel>("UpdateBookMarkModel"),
        readerOf<bookmark_test_model::BookmarkTestModel>("bookmark_test_model::BookmarkTestModel"),
        readerOf<BookMarkMainListModel>("BookMarkMainListModel"),
        readerOf<BookMarkCategoryModel>("BookMarkCategoryModel"),
        readerOf<BookMarkSubCategoryModel>("BookMarkSubCategoryModel"),
        readerOf<BookMarkTopicModel>("BookMarkTopicModel"),
        readerOf<BookMarkByExamListModel>("BookMarkByExamListModel"),
        readerOf<BookMarkExamListModel>("BookMarkExamListModel"),
        readerOf<my_custom_test_list_model::MyCustomTestListModel>("my_custom_test_list_model::MyCustomTestListModel"),
        readerOf<my_custom_test_list_model::Data>("my_custom_test_list_model::Data"),
        readerOf<featured_list_model::FeaturedListModel>("featured_list_model::FeaturedListModel"),
        readerOf<get_offers_model::GetOffersModel>("get_offers_model::GetOffersModel"),
        readerOf<PaymentMethodDetailsModel>("PaymentMethodDetailsModel"),

        // ---- catalogues, videos, live classes, notes, tutor, sign-in, profile and review ----
        readerOf<TestCategoryModel>("TestCategoryModel"),
        readerOf<TestSubCategoryModel>("TestSubCategoryModel"),
        readerOf<Examdata>("Examdata"),
        readerOf<TestTopicModel>("TestTopicModel"),
        readerOf<VideoCategoryModel>("VideoCategoryModel"),
        readerOf<VideoSubCategoryModel>("VideoSubCategoryModel"),
        readerOf<VideoTopicCategoryModel>("VideoTopicCategoryModel"),
        readerOf<VideoTopicModel>("VideoTopicModel"),
        readerOf<VideoTopicDetailModel>("VideoTopicDetailModel"),
        readerOf<files::Files>("Files"),
        readerOf<files::Download>("Download"),
        readerOf<AnnotationList>("AnnotationList"),
        readerOf<VideoChapterizationListModel>("VideoChapterizationListModel"),
        readerOf<CreateVideoHistoryModel>("CreateVideoHistoryModel"),
        {"VideoOfflineDataModel::fromMap", [](const Json& v) { (void)VideoOfflineDataModel::fromMap(rowOf(v)).toMap(); }},
        readerOf<ZoomLiveModel>("ZoomLiveModel"),
        readerOf<NotesCategoryModel>("NotesCategoryModel"),
        readerOf<NotesSubCategoryModel>("NotesSubCategoryModel"),
        {"NotesTopicCategoryModel", [](const Json& v) {
             // The model is kept in a variable so that the writer and both getters run on the same
             // read. The comma operator calls them from left to right, and the casts to void drop
             // their results.
             const auto m = NotesTopicCategoryModel::fromJson(v);
             (void)m.toJson(), (void)m.aiDominantColor(), (void)m.aiThumbnailLandscape();
         }},
        {"NotesTopicModel", [](const Json& v) {
             // A value the reader accepts may still be one a getter cannot handle, for instance
             // when a field is absent, so the getters are run here as well as the writer.
             const auto m = NotesTopicModel::fromJson(v);
             (void)m.toJson(), (void)m.effectivePdfUrl(), (void)m.aiCoverFull(), (void)m.aiCoverSmall();
             (void)m.aiThumbnailLandscape(), (void)m.aiThumbnailLandscapeFull();
         }},
        readerOf<AnnotationData>("AnnotationData"),
        readerOf<NotesTopicDetailModel>("NotesTopicDetailModel"),
        readerOf<Contents>("Contents"),
        {"NotesOfflineDataModel::fromMap", [](const Json& v) { (void)NotesOfflineDataModel::fromMap(rowOf(v)); }},
        readerOf<GetNotesSolutionModel>("GetNotesSolutionModel"),
        readerOf<reply_error_model::ErrorModel>("reply_error_model::ErrorModel"),
        {"DuzeriChat", [](const Json& v) { (void)DuzeriChat::fromJson(v); }},
        {"DuzeriMessage", [](const Json& v) { (void)DuzeriMessage::fromJson(v).withAppendedText("x"); }},
        {"DuzeriUsage", [](const Json& v) { (void)DuzeriUsage::fromJson(v); }},
        {"DuzeriFlashcard", [](const Json& v) { (void)DuzeriFlashcard::fromJson(v); }},
        {"DuzeriQuickPrompts", [](const Json& v) { (void)DuzeriQuickPrompts::fromJson(v); }},
        {"DuzeriMemory", [](const Json& v) { (void)DuzeriMemory::fromJson(v).preferences.toJson(); }},
        {"DuzeriWeakTopic", [](const Json& v) { (void)DuzeriWeakTopic::fromJson(v); }},
        readerOf<DuzeriPreferences>("DuzeriPreferences"),
        readerOf<GetMockTestDetailsModel>("GetMockTestDetailsModel"),
        readerOf<GetDeclaration>("GetDeclaration"),
        readerOf<GetExplanationModel>("GetExplanationModel"),
        readerOf<CreateQueryMockModel>("CreateQueryMockModel"),
        readerOf<CreateQuerySolutionReportModel>("CreateQuerySolutionReportModel"),
        readerOf<LoginWithPhoneModel>("LoginWithPhoneModel"),
        readerOf<ForgotPasswordModel>("ForgotPasswordModel"),
        readerOf<SignupWithPhoneModel>("SignupWithPhoneModel"),
        readerOf<UserDataModel>("UserDataModel"),
        readerOf<UsersModel>("UsersModel"),
        readerOf<ErrorMessageModel>("ErrorMessageModel"),
        readerOf<GetUserDetailsModel>("GetUserDetailsModel"),
        readerOf<UpdateUserProfileModel>("UpdateUserProfileModel"),
        readerOf<UserProfile>("UserProfile"),
        readerOf<PreparingForModel>("PreparingForModel"),
        readerOf<StandardModel>("StandardModel"),
        readerOf<GetSettingsDataModel>("GetSettingsDataModel"),
        readerOf<NotificationListModel>("NotificationListModel"),
        {"ReviewQueueItem", [](const Json& v) { (void)ReviewQueueItem::fromJson(v); }},
        {"ReviewQueueStats", [](const Json& v) { (void)ReviewQueueStats::fromJson(v); }},
        {"TopicStrength", [](const Json& v) { (void)TopicStrength::fromJson(v); }},
        {"CalibrationBucket", [](const Json& v) { (void)CalibrationBucket::fromJson(v); }},
        {"study_plan::StudyPlan", [](const Json& v) { (void)study_plan::StudyPlan::fromJson(v); }},
        {"study_plan::StudyPlanItem", [](const Json& v) { (void)study_plan::StudyPlanItem::fromJson(v); }},
        {"ScheduledSession", [](const Json& v) { (void)ScheduledSession::fromJson(v); }},
        {"DiscussionPost", [](const Json& v) { (void)DiscussionPost::fromJson(v).copyWith(true, 1); }},
        {"notes_study_plan_item::StudyPlanItem", [](const Json& v) { (void)notes_study_plan_item::StudyPlanItem::fromJson(v); }},

        // ---- video outline and renditions, section list, blogs, search and printed books ----
        readerOf<GetAllVideoTopicDetailModel>("GetAllVideoTopicDetailModel"),
        readerOf<GetVideoQualityDataModel>("GetVideoQualityDataModel"),
        readerOf<GetSectionListModel>("GetSectionListModel"),
        readerOf<GetBlogsListModel>("GetBlogsListModel"),
        readerOf<GetBlogDetailsModel>("GetBlogDetailsModel"),
        readerOf<GlobalSearchDataModel>("GlobalSearchDataModel"),
        {"GlobalSearchDataModel::effectivePdfUrl", [](const Json& v) { (void)GlobalSearchDataModel::fromJson(v).effectivePdfUrl(); }},
        readerOf<BookModel>("BookModel"),
        readerOf<GetAllBookModel>("GetAllBookModel"),
    };
    return readers;
}

int readWithEveryModel(const Json& value) {
    int accepted = 0;
    for (const ModelReader& reader : modelReaders()) {
        try {
            // A refusal skips the increment and the loop goes on: with three entries of which the
            // second throws ModelReadError, the third still runs and the result is 2. Another
            // exception type leaves the loop at once, and then no count is returned.
            reader.read(value);
            ++accepted;
        } catch (const json_kit::ModelReadError&) {
        }
    }
    return accepted;
}

namespace {
namespace model_readers_detail {

// The text read of a large reply must give what the tree read gives whenever it answers; a
// disagreement escapes as an exception, which the fuzz drivers report as a fault.
template <typename M>
void checkTextRead(const char* name, std::string_view text, const Json& tree) {
    // An empty result means the text read declined to answer, which is allowed for any input, so
    // there is nothing to compare. The check runs one way only: declining what the tree read
    // accepts passes, while answering what it refuses does not.
    const auto fromText = reply_text_reader::readList<M>(text, true);
    if (!fromText) return;
    // The reference result, built by the ordinary readers as an array of models written back to
    // JSON. A single object is treated as a list of one, so {...} and [{...}] lead to the same
    // expectation, and an empty array expects an empty list.
    Json expected = Json::array();
    try {
        // Text that did not parse arrives as a discarded value, which is neither object nor array.
        // Like null, numbers and plain strings it falls to the last branch, where an answer from
        // the text read is itself the error. That logic_error is not of the type caught below, so
        // it leaves the function as it is.
        if (tree.is_object()) expected.push_back(M::fromJson(tree).toJson());
        else if (tree.is_array())
            for (const Json& e : tree) expected.push_back(M::fromJson(e).toJson());
        else throw std::logic_error(std::string(name) + ": the text read accepted what is not a model");
    } catch (const json_kit::ModelReadError& e) {
        // The exception type is changed because ModelReadError stands for an ordinary refusal,
        // while here it means that the two reads disagree. One bad element is enough: if the third
        // of five is refused, the text read may not answer for the array at all.
        throw std::logic_error(std::string(name) + ": the text read accepted what the tree read refuses: " + e.what());
    }
    // Both sides are compared in their written form, so the models need no equality operator, but
    // a difference in a member that toJson does not write goes unseen.
    Json actual = Json::array();
    for (const M& m : *fromText) actual.push_back(m.toJson());
    // Comparing the dumped text is stricter than comparing the Json values, where the integer 1
    // equals the real 1.0; dumped, they are "1" and "1.0" and count as a difference. The number
    // and order of the models must match too, as both sides are arrays.
    if (actual.dump() != expected.dump()) throw std::logic_error(std::string(name) + ": the text and tree reads differ");
}

// Each of the six models is tried on the same text and tree, and the first disagreement throws,
// leaving the rest untried. A model added here needs a text read as well as the fromJson and
// toJson that the comparison calls.
void checkTextReads(std::string_view text, const Json& tree) {
    checkTextRead<TestExamPaperListModel>("TestExamPaperListModel", text, tree);
    checkTextRead<test_data::TestData>("test_data::TestData", text, tree);
    checkTextRead<ExamPaperDataModel>("ExamPaperDataModel", text, tree);
    checkTextRead<solution_reports_model::SolutionReportsModel>("SolutionReportsModel", text, tree);
    checkTextRead<CustomTestSolutionReportsModel>("CustomTestSolutionReportsModel", text, tree);
    checkTextRead<QuizSolutionReportsModel>("QuizSolutionReportsModel", text, tree);
}

}  // namespace model_readers_detail
}  // namespace

// The length goes along with the pointer because the bytes need not end in a zero. The buffer has
// to stay valid only until the return.
int fuzzModelReaders(const std::uint8_t* data, std::size_t size) {
    const Json value = json_kit::parse(reinterpret_cast<const char*>(data), size);
    // This has to come before the test for a discarded value: bytes the parser rejects are input
    // on which the text read must not answer either, and returning first would leave that
    // unchecked.
    model_readers_detail::checkTextReads(std::string_view(reinterpret_cast<const char*>(data), size), value);
    // Rejected bytes give 0 as well, which libFuzzer takes as a normal run; a fault shows as an
    // escaping exception, not as a return value.
    if (value.is_discarded()) return 0;
    // The count of accepting readers is dropped: a value that all of them refuse is still a good
    // run.
    readWithEveryModel(value);
    return 0;
}
