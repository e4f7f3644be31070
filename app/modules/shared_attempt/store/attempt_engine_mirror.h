#pragma once
#include <QString>

class ExamEngine;

// The local exam engine keeps its own copy of a timed attempt (for its progress and the crash
// recovery): each answer the student gives is mirrored into it.
namespace attempt_engine_mirror {

// Question `index` of attempt `attemptId` takes `chosen` (empty: none), the review mark and the
// guess flag. Nothing happens when the engine runs another attempt; a refusal of the engine is
// logged and dropped, as the engine is a convenience and the answer stands.
void mirrorAnswer(ExamEngine& engine, const QString& attemptId, int index, const QString& chosen, bool marked, bool guessed);

}  // namespace attempt_engine_mirror
