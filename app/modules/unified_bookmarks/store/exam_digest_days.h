#pragma once
#include <QDateTime>
#include <QVariantMap>
#include <optional>

// How many days the exam-week digest plans for when the hub opens it: the days from the student's
// today to the exam day of the exam countdown (the remote "exam_countdown" value), both read in
// the student's own zone, so the digest and the countdown name the same exam day. None when the
// countdown names no day that parses or the day is not ahead; the digest then keeps its default.
namespace exam_digest_days {
std::optional<int> fromCountdown(const QVariantMap& countdown, const QDateTime& now);
}  // namespace exam_digest_days
