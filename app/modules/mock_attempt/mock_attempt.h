#pragma once
// The linear and practice mock attempts: the one header other modules include.
//
//   kit_host::openRoute(widget, mock_attempt::kLinearRoute, launch.toArguments());
//
// Also the leave confirmation every timed mock shares and the per-question palette drawer.
#include <QString>

#include "app/modules/mock_attempt/store/linear_mock_launch.h"
#include "app/modules/mock_attempt/store/mock_time_rules.h"

namespace mock_attempt {

// The linear mock against its countdown.
inline const QString kLinearRoute = QStringLiteral("testMasterExams");
// The practice mode of a mock.
inline const QString kPracticeRoute = QStringLiteral("practicemastertestExams");

}  // namespace mock_attempt
