#pragma once
// What other modules may use of the MCQ bank: the names of its routes. The older catalogue pages
// lead from a subject to its chapters ("testsubjectdetail": "subject", "testid"), from a chapter
// to its topics ("testchapterdetail": "chapter", "subcatId") and to the tests of a level
// ("selecttestlist": "id", "type"). The MCQ bank home ("testcategory") takes an optional map
// whose "tabIndex" it accepts and ignores.
#include <QString>

namespace mcq_bank {

inline QString homeRoute() { return QStringLiteral("testcategory"); }
// The chapter screen: "subcategoryId", "subcategoryName", "subjectName", "initialTab" ("all",
// "in_progress", "completed", "not_started").
inline QString chapterScreenRoute() { return QStringLiteral("mcqbankchapter"); }
inline QString subjectPageRoute() { return QStringLiteral("testsubjectdetail"); }
inline QString chapterPageRoute() { return QStringLiteral("testchapterdetail"); }
inline QString testListRoute() { return QStringLiteral("selecttestlist"); }

}  // namespace mcq_bank
