#pragma once
// The bookmark test builder: what other modules may use of it.
//
//   auto* store = AppScope::find<BookmarkNewStore>(widget);   // the app-wide store
//
// The store offers the analysis of a test (`ongetCustomAnalysisApiCall`, read `examsData`), its
// question lists (`ongetBookmarkMacqQuestionsListApiCall` with the filter "All Questions" and the
// custom flag for a custom module) and the creation of a user exam (`onCreateCustomeExamApiCall`,
// the reply's "_id" names it).
//
// Pages by route name:
//   "bookMarkScreen1"               no arguments: the bookmarks entry (categories, "solve")
//   "bookMarkExamDashboardScreen"   type ("McqBookmark" or "MockBookmark"): the bookmark tests
//   "bookmarkExamScreen"            the launcher of one test: type ("McqBookmark", "MockBookmark",
//                                   "Custom"), testId or id, title, questionCount (text), duration or
//                                   time ("HH:MM:SS" or minutes), isAll (or isAllQSolve / isBookmark),
//                                   isCustom; see BookmarkLaunch::fromArguments
// It opens "bookmarksubcategorylist" and "mastrerbookmarkexamlist" (the category lists of the
// bookmarks module), "practicetestExams", "solutionreport" and "dashboard" by name.
#include <QString>

#include "app/modules/bookmark_tests/store/bookmark_launch.h"
#include "app/modules/bookmark_tests/store/bookmark_new_store.h"

class QWidget;

namespace bookmark_tests {

inline QString entryRoute() { return QStringLiteral("bookMarkScreen1"); }
inline QString dashboardRoute() { return QStringLiteral("bookMarkExamDashboardScreen"); }
inline QString launcherRoute() { return QStringLiteral("bookmarkExamScreen"); }

// Pushes the launcher of one test over `context` (not awaited).
void openLauncher(QWidget* context, const BookmarkLaunch& launch);

}  // namespace bookmark_tests
