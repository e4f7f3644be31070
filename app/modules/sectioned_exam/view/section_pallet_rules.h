#pragma once
#include <QColor>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <optional>

#include "app/models/exam_ans_model.h"
#include "app/models/get_section_list_model.h"
#include "app/widgets/attempt/palette_stats.h"

// What the section palette drawer shows, from the section store's state.
namespace section_pallet {

// One section block of the drawer, with the key that keeps each section once.
struct Block {
    QString name;
    int total = 0;
    int answered = 0;
    SectionDisplayStatus status = SectionDisplayStatus::locked;
};
QList<Block> blocks(const QList<GetSectionListModel>& submitted, const GetSectionListModel& current,
                    const QList<GetSectionListModel>& storeSections, const QList<ExamAnsModel>& answers);

// How one live cell is drawn, from the question's answer record.
struct CellState {
    bool hasAnswer = false;
    bool isGuess = false;
    QuestionStatus status = QuestionStatus::notVisited;
    bool operator==(const CellState&) const = default;
};
CellState resolveStatus(const QString& questionId, const QList<ExamAnsModel>& answers);

// The counts of a submitted section: "answered", "marked", "answeredMarked", "guess", "skipped",
// "notVisited", found by the section's name (store first, then the finished list).
QMap<QString, int> sectionCounts(const Block& block, const QList<GetSectionListModel>& storeSections,
                                 const QList<GetSectionListModel>& submitted);
// Cells made from a submitted section's counts alone.
QList<CellState> synthesiseTiles(const QMap<QString, int>& counts, int total);

// One chip under a submitted section's card: its count, label and colour.
struct SubmittedChip {
    int value = 0;
    QString label;
    QColor (*colour)(const QObject* context) = nullptr;
};
// The chips in order: answered, marked (both counting the answered-and-marked ones), guessed,
// skipped; "marked" in the section palette's own violet, the others in their state's token.
QList<SubmittedChip> submittedChips(const QMap<QString, int>& counts);

// The card subtitle of a block.
QString subtitle(const Block& block, const std::optional<QString>& previousName);
// The caption above a disabled "Submit Exam"; empty when it is enabled.
QString ctaCaption(bool enabled, bool held, int notVisited);
// A text that changes whenever an answer's shown state changes.
QString answersSignature(const QList<ExamAnsModel>& answers);

}  // namespace section_pallet

#include "app/models/question_pallete_model.h"
#include "app/widgets/exam_palette_colors.h"

// The full-screen palette of a section-wise attempt, loaded from the server.
namespace section_palette_screen {

// The state a cell shows; the first flag that is true wins (attempted, marked, attempted and
// marked, skipped, guess), else not visited.
AnswerCountState cellState(const question_pallete_model::Question& q);

// This screen's own colours (ARGB), fixed whatever the theme except where noted. The legend and
// the cells differ on purpose for "Attempted" (a lighter green in the legend) and "Not Visited"
// (black in the legend, the soft default tile in the cells).
struct CellColours {
    quint32 fill = 0;
    quint32 number = 0;
};
CellColours cellColours(AnswerCountState state, bool dark);
quint32 legendColour(AnswerCountState state);

// The badge of a section's server status (exact match: "IN_PROGRESS" is "Locked").
struct Badge {
    QString text;
    quint32 colour = 0;
};
Badge badge(const std::optional<QString>& status, bool dark);

// "12 questions", "1 question".
QString countText(int count);
// Strictly wider than 1160 and taller than 690.
bool isWide(QSize window);

}  // namespace section_palette_screen
