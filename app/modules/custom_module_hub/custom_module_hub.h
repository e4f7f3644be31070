#pragma once
// The hub of one custom module: what other modules may use of it. Open it by route name:
//   "customModuleDetailScreen"  id, name, questionCount, duration ("HH:MM:SS" or minutes) and
//                               optionally questionOrder, repeatPolicy, timerMode,
//                               perQuestionSeconds, negativeMarkingPreset, explanationMode
//   "CustomModuleDetailScreen"  the handoff's keys: moduleId, moduleName, numberOfQuestions,
//                               timeDuration, questionOrder, timerMode, explanationMode
//   "customModuleInstructionScreen"  moduleId, moduleName, negativeMarkingPreset, numberOfQuestions,
//                               timeDuration: the page before a timed attempt (replaced by
//                               "testExams" or the section-wise attempt as it starts)
//   "customModulePlayScreen"    moduleId, moduleName, timeDuration (minutes or "HH:MM:SS"),
//                               numberOfQuestions (text), type ("Custom"), isAll
// The hub opens "practicetestExams", "solutionreport" and "customTestExams" (a paused timed
// test) by name; its analytics page it pushes itself.
#include <QString>

#include "app/modules/custom_module_hub/store/custom_module_hub_args.h"

namespace custom_module_hub {

inline QString hubRoute() { return QStringLiteral("customModuleDetailScreen"); }
inline QString handoffRoute() { return QStringLiteral("CustomModuleDetailScreen"); }
inline QString instructionRoute() { return QStringLiteral("customModuleInstructionScreen"); }
inline QString playRoute() { return QStringLiteral("customModulePlayScreen"); }

}  // namespace custom_module_hub
