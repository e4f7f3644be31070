#pragma once
#include <QList>
#include <QString>
#include <optional>

// The four progress filters of the catalogue lists. An item passes by its "isAttempt" and
// "isCompleted" flags; "isCompleted" is read only when "isAttempt" is true.
namespace status_filter {

enum class Status { All, Completed, NotStarted, InProgress };

// "All", "Completed", "Not Started" or "In Progress" (case-sensitive); nothing for any other text.
std::optional<Status> parse(const QString& text);

// Whether an item with these flags passes; nothing when a flag the rule reads is absent.
std::optional<bool> passes(Status status, std::optional<bool> isAttempt, std::optional<bool> isCompleted);

// The items of `whole` that pass, in order; nothing when any item lacks a flag the rule reads
// (the caller then keeps what it showed).
template <typename T>
std::optional<QList<T>> apply(const QList<T>& whole, Status status) {
    QList<T> shown;
    for (const T& item : whole) {
        const std::optional<bool> pass = passes(status, item.isAttempt, item.isCompleted);
        if (!pass) return std::nullopt;
        if (*pass) shown.append(item);
    }
    return shown;
}

}  // namespace status_filter
