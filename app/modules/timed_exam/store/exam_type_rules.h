#pragma once
#include <optional>
#include <QString>

#include "app/modules/attempt_engine/attempt_engine.h"

// How the exam type changes the timed exam: where its questions come from, whether each answer
// is also posted on its own, the app bar's button, the exit dialog, the local session's kind and
// the seconds the exam runs for.
namespace exam_type_rules {

// The exam types: "MockExam", "MasterTest", "McqExam", "McqBookmark", "MockBookmark", "Custom".
enum class PerAnswerPost { none, fullTestAnswer, testAnswer };
// A mock asks the mock's question (its clock runs on); a bank test its "exit the exam" question;
// a test the student made (of bookmarks, a custom test) is left as a pause: its answers and its
// time left are kept, and the student is back on the page the test was started from.
enum class ExitDialog { mock, test, keptTest };

struct Rules {
    bool screenLoadsQuestions = false;  // mocks load their paper; the others arrive with it in the store
    PerAnswerPost perAnswerPost = PerAnswerPost::none;
    bool sendsTimePerQuestion = false;
    QString appBarButton;               // "Review" or "Pause & Exit"
    ExitDialog exitDialog = ExitDialog::mock;
    McqSessionType sessionType = McqSessionType::practice;
};

Rules rulesFor(const QString& type);

// The session was sat in the timed exam screen, with its clock: a test or a mock, or a test
// kept as a practice under its timed exam type. A practice of the player (instant feedback, no
// clock) is none, though it may share the test's exam id.
bool isTimedSession(const McqSessionState& session);

// Seconds of a time text for the timer chip and side panel: "H:M:S", "M:S", or a plain number
// of seconds; 0 when a part does not read as a number.
qint64 parseHmsToSeconds(const QString& text);

// Whether a handed-in mock has enough answers to be scored and analysed: a fifth of its questions.
// With fewer the mock's page calls it incomplete and offers no analysis of it.
bool hasEnoughToScore(int answered, int questions);

// The seconds of an exam's time limit "HH:MM:SS": three whole numbers, none negative (the hours
// may run past 99); nothing for any other text ("-01:00:00", "900", "ab:01:00"), which the exam
// cannot run a clock on.
std::optional<qint64> timeLimitSeconds(const QString& timeText);

// The seconds the local engine's single section runs for: the time text's, or 90 per question
// when it gives none ("00:00:00", or no text). The countdown runs a given time text itself: a
// paper of "00:00:00" times up a second after it opens.
qint64 examSeconds(const QString& timeText, int questionCount);
inline constexpr qint64 kFallbackSecondsPerQuestion = 90;

}  // namespace exam_type_rules
