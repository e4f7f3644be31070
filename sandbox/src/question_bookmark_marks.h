#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

namespace sandbox {

class SandboxState;

// One question a user bookmarked from a report or a solution (the toggle of the main road).
struct QuestionBookmarkMark {
    QString examId;
    QString questionId;
    QString at;
};

// The user's toggled question bookmarks, oldest first; the unified bookmark list shows them.
// A seeded account's bookmarks of its history are filed before the first answer, so the first
// reader (the recall deck on the home, say) counts what every later one does.
QList<QuestionBookmarkMark> questionBookmarksOf(const QString& userId);
// The ids of the questions the user has bookmarked now: a review's rows say which of theirs are.
QSet<QString> bookmarkedQuestionIdsOf(const QString& userId);
// Who files a seeded account's bookmarked questions (the unified bookmarks, which keep that
// history); asked before every read of the marks, it files them once per account.
void fileSeededBookmarksWith(std::function<void(const QString& userId)> filer);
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
