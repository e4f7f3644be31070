/*
 * Turns a paper and an optional paused attempt into what a student reads before the test starts,
 * keeping no state between calls. The regular layout goes through shellProps, which gathers the
 * stats and rules and adds an extra widget when there is something to put in it. The sectioned
 * layout takes a ready list of cards from sectionedCards instead. Both split the paper's
 * instruction text with the same test_start_rules helper, and optional paper fields fall back to
 * defaults, so a sparse paper yields fewer items rather than an error.
 */
#include "app/modules/timed_exam/view/test_instruction_content.h"

#include "app/modules/timed_exam/store/exam_type_rules.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/exam_duration.h"
#include "app/helpers/spacing.h"
#include "app/modules/timed_exam/store/test_start_rules.h"
#include "app/modules/timed_exam/view/test_instruction_views.h"
#include "app/widgets/attempt/section_plan.h"

namespace test_instruction_content {

QList<InstructionRule> instructionRules(const TestExamPaperListModel& paper) {
    QList<InstructionRule> rules;
    for (const QString& line : test_start_rules::instructionLines(paper.instruction.value_or(QString())))
        rules << InstructionRule{line, false, QString()};
    // Checked before the marking rule is appended, so a paper that has marks but no instruction
    // text still opens with this default line.
    if (rules.isEmpty()) rules << InstructionRule{QStringLiteral("Read each question carefully before answering."), false, QString()};
    // Missing, zero or negative marks add no marking rule, even with negativeMarking set. With 4
    // marks and a penalty, the rule reads "+4 for correct, –1 for incorrect".
    const qint64 marks = paper.marksAwarded.value_or(0);
    if (marks > 0) {
        if (paper.negativeMarking.value_or(false))
            rules << InstructionRule{QStringLiteral("Marking scheme: +%1 for correct, –1 for incorrect.").arg(marks), true, QStringLiteral("warning_amber")};
        else
            rules << InstructionRule{QStringLiteral("Marking scheme: +%1 for each correct answer. No penalty for incorrect.").arg(marks), false,
                                     QStringLiteral("check_circle")};
    }
    return rules;
}

QList<InstructionStat> instructionStats(const TestExamPaperListModel& paper) {
    QList<InstructionStat> stats;
    // The value_or(0) test also proves the optional holds a value, which makes the dereference in
    // the next statement valid; the marks below rely on the same pattern.
    if (paper.totalQuestions.value_or(0) > 0)
        stats << InstructionStat{QStringLiteral("help_outline"), QStringLiteral("questions"), QString::number(*paper.totalQuestions)};
    // Trimmed first, so a limit of only spaces counts as absent and gets no duration stat.
    const QString duration = paper.timeDuration.value_or(QString()).trimmed();
    // A limit that names no time is said to be unreadable, not shown as if it were one.
    if (!duration.isEmpty() && duration != QLatin1String("00:00:00"))
        stats << InstructionStat{QStringLiteral("timer"), QStringLiteral("duration"),
                                 exam_type_rules::timeLimitSeconds(duration)   ? duration
                                 : ExamDuration::tooLong(duration) ? QStringLiteral("too long to run")
                                                                   : QStringLiteral("can't be read")};
    if (paper.marksAwarded.value_or(0) > 0)
        stats << InstructionStat{QStringLiteral("star"), QStringLiteral("per Q"), QStringLiteral("+%1").arg(*paper.marksAwarded)};
    // Depends on the flag alone, so the penalty is listed even when the paper awards no marks.
    if (paper.negativeMarking.value_or(false)) stats << InstructionStat{QStringLiteral("remove_circle_outline"), QStringLiteral("incorrect"), QStringLiteral("–1")};
    return stats;
}

McqInstructionShell::Props shellProps(const TestExamPaperListModel& paper, const std::optional<McqSessionState>& paused, bool sectionWise,
                                      const ShellActions& actions) {
    McqInstructionShell::Props props;
    props.title = QStringLiteral("Practice Test");
    props.heading = paper.examName.value_or(QStringLiteral("Test"));
    props.stats = instructionStats(paper);
    props.rules = instructionRules(paper);
    props.onStart = actions.onStart;
    props.startLabel = paused ? QStringLiteral("Resume Test") : QStringLiteral("Start Exam");
    props.requireAcknowledgement = !paused;

    const qint64 totalSeconds = parseDurationToSeconds(paper.timeDuration.value_or(QString()));
    const int count = int(paper.totalQuestions.value_or(0));
    // TestInstructionScreen::startExam repeats this check with the same two inputs before it
    // honours the section-wise choice. Change both together, or a mode picked here would start as
    // a normal exam.
    const bool picker = test_start_rules::offersSectionWise(totalSeconds, count);
    if (!paused && !picker) return props;
    // Created without a parent and handed over through props.extra, with a new one built on each
    // call. TestInstructionScreen::refreshShell searches it for ModeOptionCard children to restore
    // keyboard focus, so the picker has to stay underneath it.
    auto* extra = new QWidget;
    auto* column = new QVBoxLayout(extra);
    column->setContentsMargins(0, Space::s16, 0, 0);
    column->setSpacing(Space::s16);
    if (paused) column->addWidget(new PausedBanner(test_start_rules::pausedSummary(*paused), extra));
    if (picker) column->addWidget(createModePicker(totalSeconds, count, sectionWise, actions.onMode, extra));
    props.extra = extra;
    return props;
}

QList<QWidget*> sectionedCards(const TestExamPaperListModel& paper, QWidget* parent) {
    QList<QWidget*> cards;
    // The banner must stay first: TestInstructionScreen::buildSectionedLayout inserts the section
    // preview at index 1 to place it directly below.
    cards << createSectionedModeBanner(parent);

    auto* pills = new QWidget;
    auto* pillRow = new QHBoxLayout(pills);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->setSpacing(Space::s12);
    // Equal stretch factors share the row's spare width evenly between the two pills.
    pillRow->addWidget(createMarkingPill(QStringLiteral("Correct"), test_start_rules::correctMarks(paper), &AppTokens::success, pills), 1);
    pillRow->addWidget(createMarkingPill(QStringLiteral("Incorrect"), test_start_rules::incorrectMarks(paper), &AppTokens::danger, pills), 1);
    cards << createSectionCard(QStringLiteral("balance"), QStringLiteral("Marking Scheme"), pills, parent);

    auto* notes = new QWidget;
    auto* noteColumn = new QVBoxLayout(notes);
    noteColumn->setContentsMargins(0, 0, 0, 0);
    noteColumn->setSpacing(Space::s8);
    for (const QString& line : test_start_rules::instructionLines(paper.instruction.value_or(QString())))
        noteColumn->addWidget(createBulletRow(line, notes));
    // Added unconditionally, so the card has a line even when the paper has no instruction; the
    // default rule of instructionRules is not used here.
    noteColumn->addWidget(createBulletRow(QStringLiteral("The Question Palette shows the status of each question."), notes));
    cards << createSectionCard(QStringLiteral("description"), QStringLiteral("Instructions"), notes, parent);

    auto* key = new QWidget;
    auto* keyColumn = new QVBoxLayout(key);
    keyColumn->setContentsMargins(0, 0, 0, 0);
    keyColumn->setSpacing(Space::s12);
    for (const StatusKeyRow& row : statusKeyRows()) keyColumn->addWidget(createStatusRow(row, key));
    cards << createSectionCard(QStringLiteral("grid_view"), QStringLiteral("Status Key"), key, parent);

    cards << createSectionCard(QStringLiteral("swap_horiz"), QStringLiteral("Navigation"),
                               createBulletRow(QStringLiteral("Click a question number in the Question Palette to jump directly to it. "
                                                              "Progress will be saved automatically."),
                                               nullptr),
                               parent);
    return cards;
}

}  // namespace test_instruction_content
