#pragma once
#include <QString>
#include <optional>

// How far the student got with a catalogue item, as the catalogue pages label it.
namespace catalogue_progress {

// The status row of a tile: "Not Started" (a cross), "In progress" (an in-progress mark) or
// "Completed" (a tick). Absent flags count as false.
struct ItemStatus {
    QString label;
    QString icon;  // Material icon name
    bool attempted = false;
};
ItemStatus itemStatus(std::optional<bool> isAttempt, std::optional<bool> isCompleted);

// The practice progress of a subject, chapter or topic: practised of total questions.
struct McqProgressStatus {
    enum class Tone { muted, success, accent, warning };
    QString label;
    Tone tone = Tone::muted;

    // "New" without questions, "Not started" before the first, then "Learning", "Practising"
    // (half) and "Strong" (80 %; more practised than total counts as strong).
    static McqProgressStatus from(qint64 practised, qint64 total);
};

// The bar's fill: practised / total within 0..1, 0 without questions.
double progressValue(qint64 practised, qint64 total);

}  // namespace catalogue_progress
