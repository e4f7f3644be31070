#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/models/test_exam_paper_list_model.h"

// What the instruction page before a mock shows and sends, from the paper alone: the rules the
// student confirms, the tips, the exam at a glance, the marking, and the attempt's start and end.
namespace instruction_rules {

enum class RuleTone { danger, warning, success };
struct RuleCard {
    QString icon;
    RuleTone tone;
    QString title;
    QString body;
};
QList<RuleCard> rules(bool sectioned);
// `timeDuration` is the paper's "HH:MM:SS": a short test keeps a review time it can spare.
QStringList tips(bool sectioned, const QString& timeDuration = {});
QString rulesHeading(bool sectioned);
QString rulesChip(bool sectioned);

// "3h", "1h 30m", "45m", "40s" under a minute; blank: empty; unreadable (negative, a bare number):
// "time limit can't be read".
QString humanTime(const QString& text);
// As humanTime, but "—" for an absent or empty time.
QString shortTime(const QString& text);
// "200 Qs · 2h · Free nav", "200 Qs · 3h · 4 sections".
QString compactSummary(const TestExamPaperListModel& paper, bool sectioned);
// One pill per section: its name (or "A", "B", … by position), "45Q", "· 45m".
struct SectionPill {
    QString badge;
    QString text;
};
QList<SectionPill> sectionPills(const TestExamPaperListModel& paper);

// "+4  correct", "-1  wrong", "0  skipped"; empty when nothing is to be shown.
struct MarkingPill {
    QString text;
    RuleTone tone;  // success for correct, danger for wrong; skipped is neutral
    bool neutral = false;
};
QList<MarkingPill> markingPills(const TestExamPaperListModel& paper);

// "Tap each rule above (2 of 3 confirmed)" or "All 3 rules confirmed. You're ready to start."
QString acknowledgement(int confirmed, int count);

// The attempt's start and end as the server expects them ("2025-03-01T09:05:07.042", local time,
// no zone); none when the paper's duration is not three whole numbers.
struct AttemptWindow {
    QString start;
    QString end;
};
std::optional<AttemptWindow> attemptWindow(const QDateTime& now, const QString& duration);

// A loaded question as a paper question (the fields a timed attempt carries).
test_data::TestData paperQuestion(const Json& loaded);

}  // namespace instruction_rules
