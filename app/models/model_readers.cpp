#include "app/models/model_readers.h"

#include "app/models/create_exam_model.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/master_solution_reports_model.h"
#include "app/models/question_pallete_count_model.h"
#include "app/models/question_pallete_model.h"
#include "app/models/test_data.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/models/user_exam_answer.h"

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

        // ---- analysis, solution, trend, bookmark, custom-test, featured and banner models ----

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
