#pragma once
#include <QList>
#include <QSize>
#include <QString>
#include <optional>

#include "app/models/question_pallete_count_model.h"
#include "app/models/question_pallete_model.h"
#include "app/models/test_data.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/timed_exam/view/exam_screen_content.h"
#include "app/widgets/mcq_question_pallet.h"

// What the classic timed test screen and its sheets show, worked out without widgets.
namespace classic_test_view {

// The side palette shows beside the question when the window is wider than 1160 and taller
// than 690; otherwise the app bar carries the palette icon.
bool isWide(QSize window);
// Columns of the side palette's grid by the window's width (at most `tierColumns` when the
// device is on the low performance tier).
int drawerColumns(int windowWidth, std::optional<int> tierColumns);
// "3 / 05": the question's number and the count of questions with at least two digits.
QString counterText(const test_data::TestData* question, int total);
// The countdown as " HH:MM:SS" (hours not wrapped).
QString countdownText(qint64 seconds);

// The six count rows of both sheets; "0" everywhere when no counts were ever loaded, else each
// count with at least two digits ("0" for one the server left out).
QList<exam_screen_content::SummaryRow> sheetRows(const std::optional<QuestionPalleteCountModel>& counts);

// The three texts the help sheets start from: the question's id, its text, and its options as
// "A) Aspirin" lines.
struct HelpTexts {
    QString id;
    QString question;
    QString options;
};
HelpTexts helpTexts(const test_data::TestData& question);

// The first palette entry of a question (matched by id), if any.
std::optional<QuestionPalleteModel> entryOf(const QList<QuestionPalleteModel>& palette, const test_data::TestData& question);
// The palette sheet's cell: an answered guess reads as a guess; a question without an entry
// that the paper marks skipped is skipped.
PalletStatus sheetStatus(const std::optional<QuestionPalleteModel>& entry, const test_data::TestData& question);
// The side palette's cell (colours only): an answered guess reads as answered.
PalletStatus drawerStatus(const std::optional<QuestionPalleteModel>& entry);
// The side palette's colours of a state, as ARGB: the circle's fill and its number. A question
// not visited is lavender on a light page and violet on a dark one, with a grey number.
struct DrawerColors {
    quint32 fill;
    quint32 number;
};
DrawerColors drawerColors(PalletStatus status, bool dark);
// The dot of a count row of the submission and time-up sheets, as ARGB: the side palette's fill
// of that state (green, blue, orange, red, brown), and black for questions not visited (light
// grey on a dark page, where black would not show).
quint32 sheetDotColor(AnswerCountState state, bool dark);
// Writes every question's "statusColor" and "txtColor" from the attempt's palette (all not
// visited when the palette is empty).
void paintDrawerStates(QList<test_data::TestData>& questions, const QList<QuestionPalleteModel>& palette, bool dark);

// The slide-in drawer palette's cell of the question at `position`, in the shared palette's
// terms: the first of attempted, marked, answered-and-marked, skipped and guess gives the
// primary state, with the flag and guess marks beside it (an answered guess stays answered,
// with the guess mark); no entry (or no id) is unattempted.
QPaletteItem palletItem(int position, const test_data::TestData& question, const std::optional<QuestionPalleteModel>& entry);

}  // namespace classic_test_view
