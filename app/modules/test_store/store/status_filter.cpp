/*
 * Turns a filter label into a Status and tests an item's two progress flags against it, giving
 * nullopt for an unknown label or a needed flag that is absent.
 */
#include "app/modules/test_store/store/status_filter.h"

namespace status_filter {

std::optional<Status> parse(const QString& text) {
    if (text == QLatin1String("All")) return Status::All;
    if (text == QLatin1String("Completed")) return Status::Completed;
    if (text == QLatin1String("Not Started")) return Status::NotStarted;
    if (text == QLatin1String("In Progress")) return Status::InProgress;
    return std::nullopt;
}

std::optional<bool> passes(Status status, std::optional<bool> isAttempt, std::optional<bool> isCompleted) {
    if (status == Status::All) return true;
    if (!isAttempt) return std::nullopt;
    if (status == Status::NotStarted) return !*isAttempt;
    // Only Completed and InProgress get this far, and both require a started item.
    if (!*isAttempt) return false;
    if (!isCompleted) return std::nullopt;
    return status == Status::Completed ? *isCompleted : !*isCompleted;
}

}  // namespace status_filter
