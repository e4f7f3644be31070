#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/shared_attempt/shared_attempt.h"

// What the page before a timed MCQ test decides from the paper and the saved sessions alone:
// which layout it gets, which paused attempt belongs to it, the mode picker's and the paused
// banner's texts, and the start and end times sent when the attempt is created.
namespace test_start_rules {

inline constexpr auto kAllQuestions = "All Questions";

// The first saved timed session (the list comes newest save first) that belongs to this page:
// its mock id equals the hub id, its user exam id contains the hub id, or its user exam id equals
// the page's user exam id.
std::optional<McqSessionState> matchPausedSession(const QList<McqSessionState>& sessions, const QString& hubId,
                                                  const QString& userExamId);

// The paper's "instruction" as lines: split at every run of line breaks, each trimmed, blank ones
// dropped. Papers written in the admin's rich editor arrive as HTML; their list items,
// paragraphs and breaks become lines and the markup is removed, so no tag reaches the student.
QStringList instructionLines(const QString& instruction);

// "—" below a second, "45s", "45m", "1h", "1h 30m" (the mode picker's durations).
QString fmtDur(qint64 seconds);
// "" below a second, "40s", "12m", "1h 5m" (the paused banner's elapsed time).
QString formatElapsed(qint64 seconds);

// The chips of the normal mode card for T seconds and n questions (the section-wise card's come
// from the split its attempt will get, `sectionSplitFacts`).
struct ModeChips {
    QStringList normal;  // "Questions: n", "Time: …"
};
ModeChips modeChips(qint64 totalSeconds, int questionCount);
// The mode picker is offered (and counts) only for a paper with a time and questions.
bool offersSectionWise(qint64 totalSeconds, int questionCount);

// The paused banner: "12 / 40 answered · 12m elapsed" and the share answered (none without a
// question count).
struct PausedSummary {
    int answered = 0;
    int total = 0;
    QString line;
    std::optional<double> progress;
};
PausedSummary pausedSummary(const McqSessionState& session);

// The time left of a saved session as "HH:MM:SS"; empty when it ran without a time limit.
QString remainingTimeOf(const McqSessionState& session);

// The attempt's start and end as the server expects them (local time, no zone). The end is the
// start plus the paper's "H:M:S" duration; a paper whose duration does not read that way runs
// for 90 seconds per question, as the exam's own countdown does.
struct StartWindow {
    QString start;
    QString end;
};
StartWindow startWindow(const QDateTime& now, const QString& duration, int questionCount);
// The same for an attempt of a known number of seconds.
StartWindow spanWindow(const QDateTime& now, qint64 seconds);

// The marking pills of the sectioned layout: "+4" and "-1.0" ("-0.0" without a deduction).
QString correctMarks(const TestExamPaperListModel& paper);
QString incorrectMarks(const TestExamPaperListModel& paper);

// The paper's questions as the section-by-section player shows them: options keyed "A" to "F" by
// position (a seventh takes "A" again), nothing marked or guessed yet.
QList<AttemptQuestion> attemptQuestions(const QList<test_data::TestData>& questions);
// The time on one question as "HH:MM:SS": whole seconds, clamped to 0 … 24 hours.
QString answerTimeText(qint64 elapsedMs);

}  // namespace test_start_rules
