/*
 * Turns a queued mock submission into the JSON object the queue stores and back, and works out
 * when it may be sent again. The wait rests on `attempts` and `lastAttemptMs` alone, which the
 * queue updates after a failed send and stores with the row.
 */
#include "app/modules/attempt_engine/store/pending_mock_submission.h"

#include <algorithm>
#include <QtGlobal>
#include <array>

using namespace json_kit;

namespace {
namespace pending_mock_submission_detail {

// The hold is stored by name, not by the enum's number, so reordering the enumerators leaves
// stored rows readable.
QString holdName(PendingMockSubmission::Hold hold) {
    switch (hold) {
    case PendingMockSubmission::Hold::auth: return QStringLiteral("auth");
    case PendingMockSubmission::Hold::rejected: return QStringLiteral("rejected");
    case PendingMockSubmission::Hold::none: break;
    }
    return QStringLiteral("none");
}

// A value that is not a string, or is another text, reads as `none`, which leaves the row to its
// back-off.
PendingMockSubmission::Hold holdFrom(const Json& value) {
    const QString name = value.is_string() ? toQString(value.get<std::string>()) : QString();
    if (name == QLatin1String("auth")) return PendingMockSubmission::Hold::auth;
    if (name == QLatin1String("rejected")) return PendingMockSubmission::Hold::rejected;
    return PendingMockSubmission::Hold::none;
}

}  // namespace pending_mock_submission_detail
}  // namespace


Json PendingMockSubmission::toMap() const {
    return Json{{"session_id", toStd(sessionId)}, {"mock_exam_id", toStd(mockExamId)}, {"payload", payload},
                {"queued_at_ms", queuedAtMs},     {"attempts", attempts},               {"last_attempt_ms", lastAttemptMs},
                {"owner_id", toStd(ownerId)},     {"hold", toStd(pending_mock_submission_detail::holdName(hold))},      {"last_status", lastStatus}};
}

PendingMockSubmission PendingMockSubmission::fromMap(const Json& map) {
    expectObject(map, "PendingMockSubmission");
    PendingMockSubmission row;
    row.sessionId = textForm(valueAt(map, "session_id"));
    row.mockExamId = textForm(valueAt(map, "mock_exam_id"));
    const Json& payload = valueAt(map, "payload");
    // A payload of another type becomes an empty object, the same rule `enqueue` applies.
    row.payload = payload.is_object() ? payload : Json::object();
    row.queuedAtMs = integer(map, "queued_at_ms").value_or(0);
    row.attempts = integer(map, "attempts").value_or(0);
    row.lastAttemptMs = integer(map, "last_attempt_ms").value_or(0);
    row.ownerId = textForm(valueAt(map, "owner_id"));
    row.hold = pending_mock_submission_detail::holdFrom(valueAt(map, "hold"));
    row.lastStatus = int(lenientInteger(map, "last_status").value_or(0));
    return row;
}

qint64 PendingMockSubmission::backoffSeconds(qint64 attempts) {
    static constexpr std::array<qint64, 6> table{5, 15, 30, 60, 300, 900};
    // The clamp keeps the index inside the six entries: 2 failures give 30 s, while 9 count as 5
    // and give 900 s.
    return table.at(std::size_t(std::clamp<qint64>(attempts, 0, qint64(5))));
}

qint64 PendingMockSubmission::dueAtMs() const {
    return lastAttemptMs > 0 ? lastAttemptMs + backoffSeconds(attempts) * 1000 : 0;
}

// Agrees with `dueAtMs`: after a second failure at 1,000,000 ms the row is due from 1,030,000 ms
// on.
bool PendingMockSubmission::isDue(qint64 nowMs) const { return lastAttemptMs <= 0 || nowMs - lastAttemptMs >= backoffSeconds(attempts) * 1000; }
