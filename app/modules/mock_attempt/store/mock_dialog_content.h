#pragma once
#include <functional>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/question_pallete_count_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/mock_attempt/store/practice_mock_store.h"

// What the mock attempt's dialogs say, as plain values the views draw and tests read.
namespace mock_dialog_content {

// ---- the leave dialog ------------------------------------------------------------------------
struct ExitRow {
    QString label;
    QString value;
    enum class Tone { answered, danger, plain } tone = Tone::plain;
};
// The running attempt's figures, when there is one.
struct LiveFigures {
    int answered = 0;
    int questions = 0;
    qint64 sectionLeft = 0;
    qint64 examLeft = 0;
    // The screen's own clock (its seconds left), when it runs one: the time the dialog shows
    // ticks with the clock the student sees behind it instead of standing where it opened.
    std::function<qint64()> leftNow;
    // The whole exam's clock read now, where it is not the section's (`leftNow`).
    std::function<qint64()> examLeftNow;
    // A paper without sections runs one clock for the whole exam: its time is the exam's, and
    // "Section" would name something the paper does not have.
    bool wholePaper = false;
};
struct ExitContent {
    QString title = QStringLiteral("Leave this exam?");
    QList<ExitRow> rows;  // only while an attempt runs
    QString message;
    QString leaveLabel;
    bool live = false;
    LiveFigures figures;  // what the rows were made from; its clock keeps the time rows in step
};
ExitContent exitContent(const std::optional<LiveFigures>& live);

// ---- the practice resume dialog ---------------------------------------------------------------
struct ResumeButton {
    QString label;
    QString icon;
    PracticeResumeChoice choice;
    bool primary = false;
};
struct ResumeContent {
    QString title;
    QString icon;
    QString name;  // empty: not shown
    QString status;
    QString answeredText;  // "12 / 40"
    int percent = 0;
    double ratio = 0;
    QString correctText;  // empty: not shown
    QString wrongText;    // empty: not shown
    QString accuracyText;  // empty: the row is not shown
    QList<ResumeButton> buttons;
};
ResumeContent resumeContent(const PracticeSession& session, const QDateTime& now);

// ---- the linear mock's review and time-up dialogs ---------------------------------------------
struct CountRow {
    QString label;
    QString count;  // two digits, "0" when not loaded
};
// The six rows of the time-up dialog, in order.
QList<CountRow> timeUpRows(const std::optional<QuestionPalleteCountModel>& counts);
// What the time-up dialog says under its title and on its one button. Once time-up has handed
// the attempt in, the dialog tells so and only leads to the report: a "Submit" there would ask
// for a hand-in that has already gone.
struct TimeUpWording {
    QString note;    // empty: no line under the title
    QString action;  // the button's caption
};
TimeUpWording timeUpWording(bool handedIn);
// "3 questions have no answer." when skipped + not visited is above 0; empty otherwise.
QString unansweredWarning(const std::optional<QuestionPalleteCountModel>& counts);
// The counter of the question header: "3 / 05".
QString counterText(int index, int count);

}  // namespace mock_dialog_content
