#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "app/models/exam_ans_model.h"
#include "app/models/test_data.h"
#include "app/modules/timed_exam/store/exam_launch.h"
#include "app/modules/timed_exam/store/question_status.h"
#include "app/widgets/attempt/palette_stats.h"
#include "app/widgets/mcq_question_pallet.h"

// What the timed exam screen shows, worked out from the store's state and the launch alone, so
// that the rules can be checked without building the screen.
namespace exam_screen_content {

// "1." on the left and "1 / 05" on the right: the count with at least two digits.
struct QuestionHeader {
    QString left;
    QString right;
};
QuestionHeader questionHeader(int currentIndex, int total);

// One cell per question of the mini palette and the desktop question map.
QList<MiniPaletteCellState> miniPaletteCells(const QList<test_data::TestData>& questions, const QList<ExamAnsModel>& answers,
                                             int currentIndex);
// The cells of the compact layout's palette sheet.
QList<PalletItem> palletItems(const QList<test_data::TestData>& questions, const QList<ExamAnsModel>& answers);

// What a submit request leads to, by exam type and the time left.
enum class SubmitEntry { lastQuestionNotice, summary, confirm };
bool timeIsUp(const QString& timeText);
// The bottom bar's "Submit" on the last question. A mock with time left is handed in from the
// desktop panel; while that panel is not on screen (a window narrower than the wide layout) the
// bottom bar's "Submit" is the mock's only way to be handed in, so it leads where the panel's does.
SubmitEntry bottomBarSubmit(const QString& type, const QString& timeText, bool panelShown = true);
// The desktop panel's "Submit" (and the confirmation that follows time-up checks).
SubmitEntry panelSubmit(const QString& type, const QString& timeText);
// The notice of a mock's last-question "Submit" while time is left.
QString lastQuestionNotice(const QString& timeText);

// The submission summary: which buttons it offers and its six rows.
struct SummaryButtons {
    bool cancel = false;
    bool submit = false;
};
SummaryButtons summaryButtons(const QString& type, const QString& timeText);
struct SummaryRow {
    QString label;
    // The counted state, whose palette cell colours the row's mark.
    AnswerCountState state = AnswerCountState::notVisited;
    QString count;
};
QList<SummaryRow> summaryRows(const QuestionStatusCounts& counts);
// Answered for the confirmation dialogs: attempted, with or without a review mark.
int answeredOf(const QuestionStatusCounts& counts);

// The arguments of the mock detail page a submitted mock opens.
QVariantMap mockDetailArguments(const ExamLaunch& launch);

}  // namespace exam_screen_content
