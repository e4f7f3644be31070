/*
 * Turns the questions, the answer records, the clock text and the launch data into what the exam
 * screen shows and which submit step comes next. The functions keep no state between calls and
 * change none of their inputs, so a caller asks again whenever an answer, the position or the time
 * moves. Both palette builders match records to questions by id, not by position. The submit
 * choices compare the type with one mock constant and read the clock as text.
 */
#include "app/modules/timed_exam/view/exam_screen_content.h"

using test_data::TestData;

namespace exam_screen_content {

namespace {
// The pointer leads into the caller's list, so it holds only while that list lives unchanged. The
// first of several records with the same id wins, and a question without an id gets null, just
// like one without a record.
const ExamAnsModel* recordOf(const QList<ExamAnsModel>& answers, const std::optional<QString>& id) {
    if (!id) return nullptr;
    for (const ExamAnsModel& a : answers)
        if (a.questionId == *id) return &a;
    return nullptr;
}

// Pads but never cuts: 7 gives "07" and 120 stays "120".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

constexpr auto kMock = "MockExam";
}  // namespace

// The index counts from zero. Index 4 of 9 questions gives "5." and "5 / 09", since only the total
// is padded.
QuestionHeader questionHeader(int currentIndex, int total) {
    const int n = currentIndex + 1;
    return {QStringLiteral("%1.").arg(n), QStringLiteral("%1 / %2").arg(n).arg(twoDigits(total))};
}

// The flags may overlap: an answered and marked question sets both of those, and a guess is
// flagged on its own. A question without a record keeps the cell's defaults.
QList<MiniPaletteCellState> miniPaletteCells(const QList<TestData>& questions, const QList<ExamAnsModel>& answers, int currentIndex) {
    QList<MiniPaletteCellState> cells;
    cells.reserve(questions.size());
    for (int i = 0; i < questions.size(); ++i) {
        MiniPaletteCellState cell;
        cell.index = i;
        cell.isCurrent = i == currentIndex;
        if (const ExamAnsModel* r = recordOf(answers, questions[i].sId)) {
            cell.isAnswered = r->attempted || r->attemptedMarkedForReview;
            cell.isMarked = r->markedForReview || r->attemptedMarkedForReview;
            cell.isGuess = !r->guess.isEmpty();
            // A question has a record once it was shown and left: without an answer or a mark it
            // was seen and skipped, never "not visited".
            cell.isSkipped = !cell.isAnswered && !cell.isMarked;
        }
        cells << cell;
    }
    return cells;
}

// Each item carries one status, so the order of the tests is the priority. An answer marked for
// review hides its guess, while a guess hides a plain answer.
QList<PalletItem> palletItems(const QList<TestData>& questions, const QList<ExamAnsModel>& answers) {
    QList<PalletItem> items;
    for (int i = 0; i < questions.size(); ++i) {
        PalletItem item{QString::number(i + 1), PalletStatus::unseen};
        if (const ExamAnsModel* r = recordOf(answers, questions[i].sId)) {
            const bool guessed = !r->guess.isEmpty();
            if (r->attemptedMarkedForReview) item.status = PalletStatus::answeredFlagged;
            else if (r->attempted && guessed) item.status = PalletStatus::guess;
            else if (r->attempted) item.status = PalletStatus::answered;
            else if (r->markedForReview) item.status = PalletStatus::markedForReview;
            else if (guessed) item.status = PalletStatus::guess;
            else if (r->skipped) item.status = PalletStatus::skipped;
        }
        items << item;
    }
    return items;
}

// Needs the full hours, minutes and seconds text; "00:00" would not count as time up.
bool timeIsUp(const QString& timeText) { return timeText == QLatin1String("00:00:00"); }

// A type other than the mock gets the confirmation even at zero. With time left, a mock shows the
// notice beside the panel, and otherwise panelSubmit yields the confirmation.
SubmitEntry bottomBarSubmit(const QString& type, const QString& timeText, bool panelShown) {
    if (type != QLatin1String(kMock)) return SubmitEntry::confirm;
    if (timeIsUp(timeText)) return SubmitEntry::summary;
    return panelShown ? SubmitEntry::lastQuestionNotice : panelSubmit(type, timeText);
}

SubmitEntry panelSubmit(const QString& type, const QString& timeText) {
    return type == QLatin1String(kMock) && timeIsUp(timeText) ? SubmitEntry::summary : SubmitEntry::confirm;
}

QString lastQuestionNotice(const QString& timeText) {
    return QStringLiteral("Last question — exam submits when the timer hits 00:00. Use %1 to review your answers.").arg(timeText);
}

SummaryButtons summaryButtons(const QString&, const QString& timeText) {
    // "Submit" is always offered: a mock with time left is handed in from its review as from the
    // desktop panel, since a window too small for that panel would otherwise have no way to end
    // it before the clock does.
    return {!timeIsUp(timeText), true};
}

// The floor at zero keeps a negative not-visited count from showing as, say, "-3".
QList<SummaryRow> summaryRows(const QuestionStatusCounts& c) {
    return {
        {QStringLiteral("Attempted"), AnswerCountState::answered, twoDigits(c.isAttempted)},
        {QStringLiteral("Marked for Review"), AnswerCountState::marked, twoDigits(c.isMarkedForReview)},
        {QStringLiteral("Attempted and Marked for Review"), AnswerCountState::answeredMarked, twoDigits(c.isAttemptedMarkedForReview)},
        {QStringLiteral("Skipped"), AnswerCountState::skipped, twoDigits(c.isSkipped)},
        {QStringLiteral("Guess"), AnswerCountState::guessed, twoDigits(c.isGuess)},
        {QStringLiteral("Not Visited"), AnswerCountState::notVisited, c.notVisited <= 0 ? QStringLiteral("00") : twoDigits(c.notVisited)},
    };
}

// Answers marked for review are added in: 12 and 3 give 15.
int answeredOf(const QuestionStatusCounts& c) { return c.isAttempted + c.isAttemptedMarkedForReview; }

// The paper may be absent: the id is then empty and the model key is left out of the map.
QVariantMap mockDetailArguments(const ExamLaunch& launch) {
    const qint64 remaining = launch.paper && launch.paper->remainingAttempts ? *launch.paper->remainingAttempts : 0;
    QVariantMap a{{QStringLiteral("id"), launch.paper && launch.paper->sId ? *launch.paper->sId : QString()},
                  {QStringLiteral("type"), QStringLiteral("topic")},
                  {QStringLiteral("showPredictive"), true},
                  {QStringLiteral("count"), int(remaining - 1)},
                  {QStringLiteral("isTrend"), launch.isTrend}};
    if (launch.paper) a.insert(QStringLiteral("testExamPaperListModel"), QVariant::fromValue(*launch.paper));
    return a;
}

}  // namespace exam_screen_content
