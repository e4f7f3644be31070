#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/models/mcq_exam_data.h"

class McqSessionState;

// The hub's reading of a module's attempt list (oldest first): which attempts the attempts card
// lists, which count as a timed test for Read, and the labels of the card.
namespace module_attempts {

// An attempt with any count or mark above 0.
bool hasData(const mcq_exam_data::Attempt& a);
// The attempts the card lists, in list order (practice attempts included).
QList<mcq_exam_data::Attempt> listed(const QList<mcq_exam_data::Attempt>& all);
// The timed-test attempts with data, in list order.
QList<mcq_exam_data::Attempt> tests(const QList<mcq_exam_data::Attempt>& all);
// The attempt shown: the picked one (clamped), else the latest; -1 for an empty list.
int chosenIndex(int count, int selected);
// "Today · 09:05", "Yesterday · 23:50", "3d ago · …", "3 Feb · 09:05"; the raw text when it
// does not read; empty without a date.
QString timestamp(const mcq_exam_data::Attempt& a, const QDateTime& now);
// "Attempt 2 · 67%".
QString chipLabel(int index, const mcq_exam_data::Attempt& a);
// The header line: timestamp · mark / total · accuracy% · #count.
QString summaryLine(const mcq_exam_data::Attempt& latest, int count, const QDateTime& now);
// "1 attempt" / "3 attempts".
QString countPill(int count);
// "12/40 answered — paused".
QString pausedSubtitle(const McqSessionState& session);
// The user exams "Review all" tries in turn: the practice record first, then the attempts from
// the newest; no empty ids, no repeats.
QStringList reviewCandidates(const McqExamData& data);

}  // namespace module_attempts
