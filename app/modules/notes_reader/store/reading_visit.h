#pragma once
#include <QStringList>
#include <optional>
#include <QString>
#include <QtGlobal>
#include <optional>

// What one visit of the reader reports when the student leaves: the whole minutes read, whether
// the study planner hears of it, and whether the quick recall sheet is offered.
namespace reading_visit {

// Whole minutes in `elapsedMs` (rounded down, never below 0).
qint64 minutes(qint64 elapsedMs);

struct PlannerReport {
    std::optional<qint64> actualMinutes;  // absent under one minute
};
// A note with an id is reported done when it was opened from the planner or read five minutes.
std::optional<PlannerReport> plannerReport(bool hasTitleId, bool fromBrain, qint64 elapsedMs);

// The leave check offers the recall sheet once, to a planner visit of five minutes or more.
bool recallSheetDue(bool fromBrain, bool alreadyShown, qint64 elapsedMs);

// The page reached is saved on the way out only once the document is shown: not while its file
// is still being prepared, without a local file, or before the viewer reported its pages (the
// page then is only the one asked for, not one the student read).
struct CloseSave {
    bool save = false;
    QStringList logLines;  // the state line, then the reason when nothing is saved
};
CloseSave closeSave(bool loading, const std::optional<QString>& localPdfPath, bool documentLoaded);

}  // namespace reading_visit
