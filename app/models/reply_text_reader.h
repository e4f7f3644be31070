#pragma once
#include "app/core/app_export.h"
// The large replies read straight from their text into models, without a Json tree
// (json_demand.h): exam papers, question papers and solution reports. Replies whose models are
// written back or cached as Json (the question paper of the content store, reports and analyses)
// keep the tree.
#include <QList>
#include <optional>
#include <string_view>

#include "app/models/custom_test_solution_reports_model.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/quiz_exam_paper_data_model.h"
#include "app/models/quiz_solution_reports_model.h"
#include "app/models/section_exam_paper_data_model.h"
#include "app/models/solution_reports_model.h"
#include "app/models/test_data.h"
#include "app/models/test_exam_paper_list_model.h"

namespace reply_text_reader {

template <typename M>
struct As {};

// An array gives one model per element, an object (when `objectAllowed`) a list of one: the models
// M::fromJson gives for the parsed text. Nullopt whenever reading the parsed tree would fail (or
// the text cannot be vouched for): the caller then reads the tree, which gives the failure with
// its error.
APP_EXPORT std::optional<QList<TestExamPaperListModel>> read(std::string_view text, bool objectAllowed, As<TestExamPaperListModel>);
APP_EXPORT std::optional<QList<test_data::TestData>> read(std::string_view text, bool objectAllowed, As<test_data::TestData>);
APP_EXPORT std::optional<QList<SectionExamPaperDataModel>> read(std::string_view text, bool objectAllowed, As<SectionExamPaperDataModel>);
APP_EXPORT std::optional<QList<QuizExamPaperDataModel>> read(std::string_view text, bool objectAllowed, As<QuizExamPaperDataModel>);
APP_EXPORT std::optional<QList<ExamPaperDataModel>> read(std::string_view text, bool objectAllowed, As<ExamPaperDataModel>);
APP_EXPORT std::optional<QList<solution_reports_model::SolutionReportsModel>> read(std::string_view text, bool objectAllowed,
                                                                        As<solution_reports_model::SolutionReportsModel>);
APP_EXPORT std::optional<QList<CustomTestSolutionReportsModel>> read(std::string_view text, bool objectAllowed,
                                                          As<CustomTestSolutionReportsModel>);
APP_EXPORT std::optional<QList<QuizSolutionReportsModel>> read(std::string_view text, bool objectAllowed, As<QuizSolutionReportsModel>);

// Whether M has a text reader.
template <typename M>
concept ReadsText = requires(std::string_view text) { read(text, true, As<M>{}); };

template <ReadsText M>
std::optional<QList<M>> readList(std::string_view text, bool objectAllowed) {
    return read(text, objectAllowed, As<M>{});
}

}  // namespace reply_text_reader
