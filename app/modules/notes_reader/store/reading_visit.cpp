/*
 * Turns the elapsed time and load state of one reader visit into the decisions taken when it ends.
 * Both time rules compare the whole minutes from minutes(), so 4 min 59 s counts as 4.
 */
#include "app/modules/notes_reader/store/reading_visit.h"

#include <algorithm>

namespace reading_visit {

qint64 minutes(qint64 elapsedMs) { return std::max<qint64>(0, elapsedMs) / 60'000; }

std::optional<PlannerReport> plannerReport(bool hasTitleId, bool fromBrain, qint64 elapsedMs) {
    const qint64 m = minutes(elapsedMs);
    // A planner visit passes at any length, while another one needs five whole minutes: 299'999 ms
    // gives m = 4 and no report.
    if (!hasTitleId || (!fromBrain && m < 5)) return std::nullopt;
    // A 40-second planner visit is still reported, with its minutes absent instead of 0.
    return PlannerReport{m >= 1 ? std::optional<qint64>(m) : std::nullopt};
}

bool recallSheetDue(bool fromBrain, bool alreadyShown, qint64 elapsedMs) {
    return fromBrain && !alreadyShown && minutes(elapsedMs) >= 5;
}

CloseSave closeSave(bool loading, const std::optional<QString>& localPdfPath, bool documentLoaded) {
    const auto flag = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    CloseSave out;
    out.logLines << QStringLiteral("Save/export: _loading=") + flag(loading) + QStringLiteral(", _localPdfPath=") +
                        localPdfPath.value_or(QStringLiteral("null")) + QStringLiteral(", _documentLoaded=") + flag(documentLoaded);
    if (loading || !localPdfPath || !documentLoaded) {
        out.logLines << QStringLiteral("Cannot save: PDF not loaded, local path is null, or document not loaded");
        return out;
    }
    out.save = true;
    return out;
}

}  // namespace reading_visit
