#pragma once
#include <QString>
#include <optional>

#include "app/models/get_user_details_model.h"

// The student's exam track (stream and exam) as the change-track page reads and compares it.
namespace exam_track_choice {

struct Pair {
    QString stream;
    QString exam;
};

// The profile's "preparing_for" (as is) and its "standerd_for" (trimmed), else its first exam.
Pair current(const std::optional<GetUserDetailsModel>& profile);
// "<stream> · <exam>" with "—" for an empty half; "No exam track set yet" when both are empty.
QString bannerText(const Pair& pair);
// "<stream> · <exam>" with "—" for an empty half (the confirmation's rows).
QString diffText(const Pair& pair);
// Both chosen and the pair differs from the current one.
bool hasChanged(const Pair& current, const std::optional<QString>& stream, const std::optional<QString>& exam);

// What became of a confirmed switch.
enum class Outcome { applied, queued, offline, refused };
// The toast after a switch: only an applied one says "Switched to …".
QString outcomeMessage(Outcome outcome, const Pair& chosen);

}  // namespace exam_track_choice
