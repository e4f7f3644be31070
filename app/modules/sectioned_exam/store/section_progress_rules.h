#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/models/exam_ans_model.h"
#include "app/models/get_section_list_model.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/timed_exam/timed_exam.h"

// The arithmetic and bookkeeping of a section-wise attempt that its screens share.
namespace section_rules {

// The overall time handed to the next section when one ends: the countdown's "HH:MM:SS" plus
// one second, carried into minutes and hours. Nothing when the text is not three numbers.
std::optional<QString> handedOnTime(const QString& countdownText);

// The time a section took: its duration (none: no time) minus what its countdown has left,
// never below zero; "MM:SS" under an hour, "HH:MM:SS" from an hour on. Nothing when a text
// cannot be read.
std::optional<QString> timeUsed(const std::optional<QString>& sectionDuration, const QString& remaining);

// The option a change of answer replaced, as the record made now carries it. `existing` is the
// question's current record, `selected` the value chosen now ("" for none), `current` what the
// screen holds from the last change. A change (not `leaving`) of a recorded choice names the old
// choice, and none when it is unchanged; a recording that leaves the question (Next, the
// toggles) sends what the screen holds and the screen then forgets it.
std::optional<QString> previousSelection(const ExamAnsModel* existing, const QString& selected, bool leaving,
                                         const std::optional<QString>& current);

// The record of a section question's answer. Each record is in exactly one state: attempted,
// attempted and marked, marked only, skipped, or a guess (its option chosen, "attempted" off),
// so that the section's counts, which add the states up, count every question once.
ExamAnsModel sectionAnswer(const ExamAnswerInputs& inputs);

// The answer counts of the sections finished and of the current one, as the paused session keeps
// them. `finished`: the sections completed since the attempt was opened; `current`: the section
// being answered; `sections`: the attempt's list as the server last reported it (its counts are
// the server's); `answers`: the current section's records.
SectionProgress sectionProgress(const QList<GetSectionListModel>& finished, const GetSectionListModel& current,
                                const QList<GetSectionListModel>& sections, const QList<ExamAnsModel>& answers,
                                int currentQuestionIndex);

// The paused-session record a section screen starts for attempt `userExamId` of mock `mockId`:
// the current section's questions, the paper's overall time limit ("HH:MM:SS"; anything else
// gives no limit, an unreadable part counts zero) and the paper itself for a resume. The attempt
// began `usedSeconds` ago (the mock's time already used, by earlier sections or before a resume):
// its clock runs from then, on screen or not.
McqSessionState newSectionSession(const TestExamPaperListModel& paper, const QString& userExamId, const QString& mockId,
                                  qint64 usedSeconds = 0);

}  // namespace section_rules
