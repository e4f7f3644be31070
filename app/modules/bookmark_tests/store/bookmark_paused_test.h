#pragma once
#include <QList>
#include <optional>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/bookmark_tests/store/bookmark_launch.h"

namespace bookmark_paused_test {

// The timed attempt of the launcher's test the student left in the timed exam screen, if any
// (`sessions` newest save first): kept under the launcher's type for the same test. The
// all-bookmarks pseudo-test has no id of its own: its attempt is the one of its type kept
// without a test.
std::optional<McqSessionState> of(const QList<McqSessionState>& sessions, const BookmarkLaunch& launch);

// The practice the launcher's "Resume Practice" names (its practice report's user exam) left
// paused on this device, if any: resumed where it stood rather than started again.
std::optional<McqSessionState> practiceOf(const QList<McqSessionState>& sessions, const QString& practiceUserExamId);

}  // namespace bookmark_paused_test
