#pragma once
#include <QString>

#include "sandbox/src/router.h"

namespace sandbox {

class SandboxState;

// The user exam of a test built from bookmarks, or of the pool of all the user's bookmarks, for
// POST /customUserExamCreate: answers the request and returns true when "customTest_id" names
// such a test (the custom-test route answers every other request itself).
bool answerBookmarkTestUserExam(SandboxState& s, const QString& userId, const Request& q, Response& r);

}  // namespace sandbox
