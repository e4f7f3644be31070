#pragma once
#include "sandbox/src/auth.h"

namespace sandbox {

// The signed-in user's own attempt named by the ":userExamId" segment; answers 401 or 404 and
// returns nullptr otherwise (another student's attempt is not found, not forbidden).
inline AttemptBook::UserExam* ownAttempt(SandboxState& s, const Request& req, Response& r,
                                         const QString& param = QStringLiteral("userExamId")) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return nullptr;
    AttemptBook::UserExam* ue = s.attempts().find(req.params.value(param));
    if (!ue || ue->userId != *uid) {
        reply::json(r, Json{{"success", false}, {"message", "User exam not found"}}, Status::NotFound);
        return nullptr;
    }
    return ue;
}

}  // namespace sandbox
