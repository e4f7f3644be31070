#pragma once
// Exam papers read straight from reply text, without a Json tree (json_demand.h).
#include <QList>
#include <optional>
#include <string_view>

#include "app/models/test_exam_paper_list_model.h"

namespace exam_paper_text_reader {

// An array gives one paper per element, an object (when `objectAllowed`) a list of one: the papers
// TestExamPaperListModel::fromJson gives for the parsed text. Nullopt whenever reading the parsed
// tree would fail (or the text cannot be vouched for): the caller then reads the tree, which gives
// the failure with its error.
std::optional<QList<TestExamPaperListModel>> readPapers(std::string_view text, bool objectAllowed);

}  // namespace exam_paper_text_reader
