#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/get_section_list_model.h"
#include "app/models/section_exam_paper_data_model.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"

// The arithmetic of the section hub and the section attempt screen, apart from their widgets.
namespace section_screen_rules {

// The instruction page's paper lines (an absent paper or value reads as an empty text, or 0):
// "The exam consists of Total Q40 – Time(01:30:00)".
QString instructionTotalLine(const TestExamPaperListModel* paper);
// One numbered line per section: "1. Section Physiology – Q(20) – Time(00:30:00)".
QStringList instructionSectionLines(const TestExamPaperListModel* paper);
// "(+4 Correct) | (-1.0 Incorrect)": the deduction always with its decimals.
QString markingSchemeLine(const TestExamPaperListModel* paper);

// ---- time texts ------------------------------------------------------------------------------

// h·3600 + m·60 + s of a text of exactly three ":"-separated parts (unreadable parts count 0);
// 0 for any other form.
qint64 hmsToSeconds(const QString& text);
// "MM:SS" under an hour, "HH:MM:SS" from an hour on.
QString secondsToHms(qint64 seconds);
// "HH:MM:SS", hours at least two digits.
QString formatHms(qint64 seconds);
// The duration left after `usedSeconds` of a resumed attempt: the text unchanged when nothing
// was used or the text is not three parts with a positive total; never below "00:00:01", so a
// section that ran out expires on its first tick.
QString resumeRemainingHms(const QString& duration, qint64 usedSeconds);

// ---- the hub ---------------------------------------------------------------------------------

// The section to start next: the last entry that is neither locked nor complete (both flags
// known); none when there is none.
std::optional<GetSectionListModel> nextSection(const QList<GetSectionListModel>& sections);
// The section being started is the last when the one before the last is complete, or when the
// mock has only the one.
bool isLastSection(const QList<GetSectionListModel>& sections);
// The attempt's overall time: the larger of the paper's duration and the sum of its sections'
// (as "HH:MM:SS"), or the paper's own text when both are zero (none when it has none).
std::optional<QString> effectiveTotalHms(const TestExamPaperListModel& paper);
// How long an attempt resumed from the server alone has run (no paused session on the device
// says it): the section since the server made its user-section record, and the attempt as a
// whole that plus the full time of each section already complete (a section runs its whole
// time). Nothing when the record's time cannot be read; a record from the future counts 0.
struct ServerElapsed {
    qint64 section = 0;
    qint64 overall = 0;
};
std::optional<ServerElapsed> serverElapsed(const QList<GetSectionListModel>& sections, const std::optional<QString>& sectionCreatedAt,
                                           const QDateTime& now);
// Where a resumed section opens, and how much of its own time and of the attempt's is gone. The
// paused place and times belong to the section the student left: they hold while the server
// still runs that section (the device's count or the server's, whichever is further). A section
// the server had not started before this start (the one left ran out meanwhile) opens at its
// first question, its time whole, the attempt's time the server's.
struct SectionResume {
    int questionIndex = 0;
    qint64 sectionElapsed = 0;
    qint64 overallElapsed = 0;
};
SectionResume sectionResume(const GetSectionListModel& started, const std::optional<ServerElapsed>& server, int pausedQuestionIndex,
                            qint64 pausedSectionElapsed, qint64 pausedOverallElapsed);
// The sections an attempt is done with: those run so far in this run of screens, then each the
// server has closed besides (a section whose time ran out while the program was closed), other
// than `current`, in the mock's order.
QList<GetSectionListModel> sectionsDone(const QList<GetSectionListModel>& finished, const GetSectionListModel& current,
                                        const QList<GetSectionListModel>& storeSections);
// A section question as an attempt question; the earlier choice and its verdict are not carried.
test_data::TestData toAttemptQuestion(const SectionExamPaperDataModel& question);
// One engine section per section run so far; only the started section lists its question ids.
QList<SectionSeed> engineSeeds(const QList<GetSectionListModel>& sections, const QString& startedSectionId,
                               const QList<test_data::TestData>& startedQuestions);

// What a section card of the hub shows.
struct HubCard {
    QString title;        // "Section A"
    QString duration;     // as the server sends it
    QString questions;    // "25 Questions"
    QString pill;         // "Completed", "Locked", "Active"
    bool completed = false;
    bool locked = false;
    bool showProgress = false;  // never on a locked card
    double progress = 0;  // answered / total, 0…1
    QString progressText; // "7 / 25"
    QString unlockHint;   // "Unlocks after Section A"; empty when none
};
HubCard hubCard(const QList<GetSectionListModel>& sections, int index);
// "Exam Sections" when the paper's name is blank.
QString hubTitle(const TestExamPaperListModel& paper);

// ---- the section screen ----------------------------------------------------------------------

// The name of the section after `current` in `sections`; none when it is the last or missing.
std::optional<QString> nextSectionName(const QList<GetSectionListModel>& sections, const GetSectionListModel& current);
// The mock's own page opened once the mock is handed in: the paper, its id, and the attempts
// left after this one ("count", the paper's remaining attempts less one, −1 when it had none).
QVariantMap mockPageArguments(const TestExamPaperListModel& paper, bool isTrend);
// "Last question of this section. The next section starts when …" snack text.
QString lastQuestionNotice(const QString& sectionTimeText);

// One row of the "Test Submission" sheet for a tab.
struct SubmissionRow {
    QString label;
    QString value;  // two digits at least
};
struct CurrentCounts {
    int attempted = 0;
    int marked = 0;
    int attemptedMarked = 0;
    int skipped = 0;
    int guess = 0;
    int notVisited = 0;
};
// `tab` 0 is "All", 1…n the finished sections (their figures are the store's records by
// position), n+1 the current section.
QList<SubmissionRow> submissionRows(int tab, const CurrentCounts& current, const QList<GetSectionListModel>& finished,
                                    const QList<GetSectionListModel>& storeSections);

}  // namespace section_screen_rules
