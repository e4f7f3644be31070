#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/models/question_pallete_model.h"
#include "app/models/test_data.h"

// The answer status of the linear mock's current question and the palette's reading of the
// server's per-question rows.
namespace mock_answer_rules {

// The five flags the linear mock keeps for the question on screen.
struct AnswerFlags {
    bool attempted = false;
    bool guess = false;
    bool marked = false;
    bool attemptedMarked = false;
    bool skipped = false;
    bool operator==(const AnswerFlags&) const = default;
};

// The status a save sends for the chosen option `value` (empty: none): the first rule that holds
// sets its flag and clears the other four.
AnswerFlags derive(const QString& value, AnswerFlags pending);

// The record one save posts.
ApiService::AnswerWrite record(const QString& userExamId, const QString& questionId, const QString& value,
                               const AnswerFlags& status, const QString& usedTime, const QString& timePerQuestion);

// How one question stands on the server, read from its palette row.
enum class PaletteState { notVisited, skipped, marked, answered };
struct QuestionMark {
    PaletteState state = PaletteState::notVisited;
    bool answered = false;  // attempted, or attempted and marked
    bool marked = false;    // marked, with or without an answer
    bool guessed = false;
    bool hasEntry = false;  // visited: a row with some flag set
};
// The first row of `rows` for the question id; a question without an id has none.
const QuestionPalleteModel* entryFor(const QList<QuestionPalleteModel>& rows, const QString& questionId);
QuestionMark markOf(const QuestionPalleteModel* entry);
// One mark per question of the paper, in paper order.
QList<QuestionMark> marksOf(const QList<test_data::TestData>& questions, const QList<QuestionPalleteModel>& rows);
// Which palette writes a question's colours: the slide-in drawer and the side panel give a
// marked and a skipped question shades of their own.
enum class PaletteShades { drawer, sidePanel };
// Writes each question's "statusColor" and "txtColor" (ARGB) from its mark, so a paper handed
// on from a palette carries the states the palette showed; a question without a mark is not
// visited.
void paintQuestions(QList<test_data::TestData>& questions, const QList<QuestionMark>& marks, PaletteShades shades, bool dark);
// The mark a palette shows for a question: the server's `recorded` one, overruled by what the
// device holds for it (`held`: the option chosen here, empty when cleared here) and by the
// student having opened it on this device (`visited`): the device is current the moment the
// student acts, the server's copy only after a save has come back.
QuestionMark shownMark(QuestionMark recorded, const std::optional<QString>& held, bool visited);

// The palette sheet's cell state.
enum class SheetCell { unseen, answered, answeredFlagged, skipped, markedForReview, guess };
// First rule that holds: answered and marked; attempted with a guess; attempted; marked; guess;
// skipped (the row's, or the question's own when the row leaves it unset); else unseen.
// The words each cell reads out are the palette's own (`mcq_pallet::spokenState`).
SheetCell sheetCellOf(const QuestionPalleteModel* entry, std::optional<bool> questionSkipped);

// Answered and marked questions over all, 0 … 1 (0 with no questions).
double progressOf(const QList<QuestionMark>& marks);

// The text blocks of a stem split at its "----…----" image placeholders: each trimmed, blank-line
// runs collapsed, "--" drawn as "•". Blocks are taken until they run out or there are at least
// (images − 1) of them, and always at least one.
QStringList stemBlocks(const QString& stem, int imageCount);

}  // namespace mock_answer_rules
