#pragma once
#include <QString>

#include "sandbox/src/router.h"

namespace sandbox {

class SandboxState;

// The user exam of a test built from bookmarks, of the pool of all the user's bookmarks, of a
// practice drill of one of their sessions, or a custom module's timed attempt started from the
// bookmark test launcher (its body names the pool), for POST /customUserExamCreate: answers the
// request and returns true then (the custom-test route answers every other request itself).
bool answerBookmarkTestUserExam(SandboxState& s, const QString& userId, const Request& q, Response& r);

}  // namespace sandbox
