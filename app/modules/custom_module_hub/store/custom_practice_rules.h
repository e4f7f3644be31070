#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/models/mcq_exam_data.h"
#include "app/services/practice/practice_insights.h"
#include "app/services/practice/practice_state.h"

class McqSessionState;

// How the hub reads a module's practice from its analysis alone: the practice state the card
// shows, the nudge above it, and the two texts (a duration, a last-practice date) the module
// record carries in loose forms.
namespace custom_practice_rules {

// "HH:MM[:SS]" gives hours × 60 + minutes (seconds ignored); a plain number is minutes; empty
// or unreadable gives 30. A time startRefusal refuses gives 0: no end time is counted from it.
int parseTimeToMinutes(const QString& text);
// Why an attempt of a module with that time can't be made: a negative time can't be read, and
// one longer than the exam clock runs (99:59:59) is too long, as for any paper; nothing when
// the time can run. Every start checks it before anything of an attempt is sent.
QString startRefusal(const QString& text);
// ISO-8601 in local time, or "3 May 2024" at local midnight; nothing otherwise.
std::optional<QDateTime> parseLastPracticeDate(const QString& text);
// The analysis's two flags are sent the other way round on the wire ("isPractice" true: no
// practice session yet; "isAttempt" true: no timed attempt yet), as the bookmark launcher reads
// them too; these say what the hub means by them.
bool practiceStarted(const McqExamData& data);
bool testAttempted(const McqExamData& data);
// The practice session's own totals: the analysis's session record when it sends one, else its
// practice report. A module's practice report counts its whole pool (its tests' answers too),
// which is the question pool's figure, not the practice's.
const PracticeReport& practiceRecord(const McqExamData& data);
// The pool size: the opener's count when it knows one, else the analysis's.
int poolSize(qint64 numberOfQuestions, const McqExamData& data);
// Not started, in progress or completed, with the counts of the practice session's record; a paused
// session of the module sets where a resume lands.
PracticeState buildState(const McqExamData& data, int pool, const McqSessionState* pausedPractice);
// "Start with practice" before any practice; a warning at an error rate of 50 % or more with
// at least 2 wrong answers while in progress; nothing otherwise.
std::optional<practice_insights::PracticeRecommendation> buildRecommendation(const PracticeState& state);

}  // namespace custom_practice_rules
