#include "app/models/model_readers.h"

#include "app/models/book_mark_by_exam_list_model.h"
#include "app/models/book_mark_category_model.h"
#include "app/models/book_mark_exam_list_model.h"
#include "app/models/book_mark_main_list_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/models/book_mark_topic_model.h"
#include "app/models/bookmark_test_model.h"
#include "app/models/create_exam_model.h"
#include "app/models/exam_attempts_model.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/exam_report.h"
#include "app/models/featured_list_model.h"
#include "app/models/get_offers_model.h"
#include "app/models/master_solution_reports_model.h"
#include "app/models/mcq_analysis.h"
#include "app/models/mcq_exam_data.h"
#include "app/models/merit_list_model.h"
#include "app/models/mock_analysis.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/models/payment_method_details_model.h"
#include "app/models/practice_count_model.h"
#include "app/models/question_pallete_count_model.h"
#include "app/models/question_pallete_model.h"
#include "app/models/report_by_category_model.h"
#include "app/models/report_by_exam_list_model.h"
#include "app/models/report_by_topic_name_model.h"
#include "app/models/report_list_model.h"
#include "app/models/report_practice_count_model.h"
#include "app/models/report_srength_model.h"
#include "app/models/solution_reports_model.h"
#include "app/models/test_data.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/models/trend_analysis_model.h"
#include "app/models/update_book_mark_model.h"
#include "app/models/user_exam_answer.h"
#include "app/models/user_score.h"

// Entries per group of models; see the header for how to add yours.
const std::vector<ModelReader>& modelReaders() {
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
    };
    return readers;
}

int readWithEveryModel(const Json& value) {
    int accepted = 0;
    for (const ModelReader& reader : modelReaders()) {
        try {
            reader.read(value);
            ++accepted;
        } catch (const json_kit::ModelReadError&) {
        }
    }
    return accepted;
}

int fuzzModelReaders(const std::uint8_t* data, std::size_t size) {
    const Json value = Json::parse(data, data + size, nullptr, false);
    if (value.is_discarded()) return 0;
    readWithEveryModel(value);
    return 0;
}
