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

// Whether the id names a test made of the user's bookmarks: one of the all-bookmarks tests or a
// bookmark test the user built. Its questions belong to the tests they were bookmarked from.
bool namesBookmarkTest(const QString& userId, const QString& id);

}  // namespace sandbox
