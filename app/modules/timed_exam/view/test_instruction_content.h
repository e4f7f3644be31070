#pragma once
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/widgets/mcq_instruction_shell.h"

// What the page before a timed MCQ test shows, from the paper and the paused session alone.
namespace test_instruction_content {

// The paper's "instruction" lines (blank lines dropped), or the one default rule, then the
// marking rule when the paper awards marks.
QList<InstructionRule> instructionRules(const TestExamPaperListModel& paper);
// Questions, duration, marks per question and the penalty, each when the paper has it.
QList<InstructionStat> instructionStats(const TestExamPaperListModel& paper);

struct ShellActions {
    std::function<void()> onStart;
    std::function<void(bool sectionWise)> onMode;
};
// The shell's content: "Resume Test" without the acknowledgement when an attempt is paused,
// and below the rules the paused banner and the mode picker (when the paper has a time and
// questions). The accent (the warning colour for a paper with a penalty) is the caller's.
McqInstructionShell::Props shellProps(const TestExamPaperListModel& paper, const std::optional<McqSessionState>& paused,
                                      bool sectionWise, const ShellActions& actions);

// The cards of the sectioned layout, top to bottom: the mode banner, the marking scheme, the
// instructions, the status key and the navigation hint.
QList<QWidget*> sectionedCards(const TestExamPaperListModel& paper, QWidget* parent);

}  // namespace test_instruction_content
