#pragma once
#include <QString>

#include "sandbox/src/sandbox_server.h"

namespace sandbox {

// The question a passport asks for: by its id, else by its display id (any letter case).
const Json* passportQuestionOf(SandboxState& s, const QString& questionId, const QString& displayId);
// The rest of one MCQ's passport: its topic, difficulty, exam, textbook and options as the
// passport page reads them, and the student's own data (bookmark, error book) for it, all from
// the question bank, the bookmark marks and the attempt book.
void passportAddDetails(SandboxState& s, const QString& uid, const Json& question, Json& data);

}  // namespace sandbox
