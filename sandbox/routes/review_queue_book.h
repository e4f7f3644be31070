#pragma once
// The students' spaced review queues, shared by the routes that put questions in them.
#include <QString>

#include "sandbox/src/sandbox_json.h"

namespace sandbox::review_queue_book {

// Puts `question` in the student's queue, due at once; false when it is already there.
bool enrol(const QString& userId, const Json& question, const QString& reason);

}  // namespace sandbox::review_queue_book
