#pragma once
#include <QList>
#include <QString>

namespace sandbox {

class SandboxState;

// One question a user bookmarked from a report or a solution (the toggle of the main road).
struct QuestionBookmarkMark {
    QString examId;
    QString questionId;
    QString at;
};

// The user's toggled question bookmarks, oldest first; the unified bookmark list shows them.
QList<QuestionBookmarkMark> questionBookmarksOf(const QString& userId);
// Bookmarks one question of an exam (a bulk bookmarking from a report); false when it was
// bookmarked already, which leaves the bookmark as it was.
bool rememberQuestionBookmark(const QString& userId, const QString& examId, const QString& questionId);
// Files one bookmark of an account's seeded history, bookmarked at `at` (older than any toggled
// since): a question bookmarked already keeps its bookmark.
void seedQuestionBookmark(const QString& userId, const QString& examId, const QString& questionId, const QString& at);
// Forgets one toggled bookmark (a removal from the unified list); false when there was none.
bool forgetQuestionBookmark(const QString& userId, const QString& questionId);
// Forgets every toggled bookmark on questions of mocks (or of tests); answers how many went.
int forgetQuestionBookmarksOf(SandboxState& s, const QString& userId, bool mocks);

}  // namespace sandbox
