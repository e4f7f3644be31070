#pragma once
// The per-test hub: what other modules may use of it. Open it by route:
//
//   navigator->pushNamed(test_hub::hubRoute(), QVariantMap{{"testExamPaperListModel", QVariant::fromValue(paper)},
//                                                          {"id", listId}, {"type", "topic"}});
//
// Keys (all optional, read leniently): "testExamPaperListModel", "type", "id", "brainVariant",
// "interleaveTopicIds", "pretestCount", "brainTopicId", "resumeIndexHint".
//
// The hub opens these pages by name; the module that owns each registers a row for it:
//   "testInstructionScreen"  type, testExamPaperListModel, id, userExamType ("All Questions"), userExamId
//   "examScreen"             testExamPaperListModel, id, userexamId, customTestId, remainingTime ("HH:MM:SS"),
//                            examName, isTrend, isAllQSolve, type ("McqExam")
//   "mcqAnalysisScreen"      testExamPaperListModel, userExamId
//   "bookmarkExamScreen"     type ("Custom"), id, title, questionCount, time (minutes, text), isCustom, isBookmark
// and the routes "practicetestExams" and "solutionreport".
//
// Views other hubs show too: `PracticeModeCard`, the practice status card of one question set
// (the host passes its state and actions).
#include <QString>

#include "app/modules/test_hub/view/practice_mode_card.h"

namespace test_hub {

inline QString hubRoute() { return QStringLiteral("ShowTestScreen"); }

}  // namespace test_hub
