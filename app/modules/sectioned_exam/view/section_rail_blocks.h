#pragma once
#include <QList>
#include <QString>

#include "app/models/exam_ans_model.h"
#include "app/models/get_section_list_model.h"
#include "app/models/test_data.h"
#include "app/widgets/attempt/palette_stats.h"

// Where a section stands in the side rail of the section exam screen.
enum class SectionRailStatus { completed, active, locked };

// One section of the side rail: its label (name or letter), status, counts and cells.
struct SectionRailBlock {
    QString label;
    SectionRailStatus status = SectionRailStatus::locked;
    int total = 0;
    int answered = 0;
    int marked = 0;
    int guessed = 0;
    int skipped = 0;
    QList<MiniPaletteCellState> cells;
};

// The blocks, cells and counts the section screens build from the section store's state.
namespace section_rail {

// "A" for 0, "B" for 1, …
QString letter(int index);

// Cells of the current section: one per question, flagged from the question's answer record.
QList<MiniPaletteCellState> sectionCells(const QList<test_data::TestData>& questions, const QList<ExamAnsModel>& answers,
                                         int currentIndex);

// `total` cells made from counts alone: answered (the first `guessed` of them also guessed),
// then marked, then skipped, then not visited; each run stops when `total` cells exist.
QList<MiniPaletteCellState> synthesiseCells(int total, int answered, int marked, int guessed, int skipped);

// The store's record of a section: the entry of `sections` with the same id, none without one.
const GetSectionListModel* findStoreMatch(const QList<GetSectionListModel>& sections, const std::optional<QString>& sectionId);

// The rail's blocks: the finished sections, then the one being answered, then the rest of the
// store's list as locked; every section id appears once.
struct RailInputs {
    QList<GetSectionListModel> finished;     // the sections run so far in this attempt
    GetSectionListModel current;             // the section being answered
    QList<GetSectionListModel> storeSections;  // every section of the mock, as the store holds them
    QList<test_data::TestData> questions;    // the current section's questions
    QList<ExamAnsModel> answers;             // the current section's answers
    int currentIndex = 0;
};
QList<SectionRailBlock> buildBlocks(const RailInputs& in);

// The counts of the summary strip above the question.
struct SummaryCounts {
    int answered = 0;
    int marked = 0;
    int guessed = 0;
    int skipped = 0;
    int notVisited = 0;
    int total = 0;
    bool operator==(const SummaryCounts&) const = default;
};
SummaryCounts summaryCounts(const QList<ExamAnsModel>& answers, int total);

}  // namespace section_rail

namespace section_rail {

// The header card of a rail block: pill, subtitle and the count chips ("4 ans", "1 mrk", …).
struct RailChip {
    int value = 0;
    QString label;  // "ans", "mrk", "gss", "skp", "unt"
};
QString pillText(SectionRailStatus status);
QString subtitle(const SectionRailBlock& block, const std::optional<QString>& previousLabel);
QList<RailChip> chips(const SectionRailBlock& block);
// A text that changes whenever anything drawn of the blocks changes.
QString signature(const QList<SectionRailBlock>& blocks);

}  // namespace section_rail
