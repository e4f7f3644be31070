#pragma once
// What other modules may use of the mock catalogue: its route names and the argument keys they
// read. Open a page with `Navigator::pushNamed(route, arguments)`.
#include <QMetaType>
#include <QString>

#include "app/services/mock/mock_schedule.h"

namespace mock_catalogue {
// The month calendar of scheduled mocks; no arguments.
inline const QString kCalendarRoute = QStringLiteral("mockCalendarScreen");
// One scheduled mock's discussions; the map key "schedule" holds its `MockScheduleData`.
inline const QString kDiscussionsRoute = QStringLiteral("mockDiscussionsScreen");
// The "responses submitted" notice; the optional key "declarationTime" (ISO-8601 text) is
// when results and solutions are declared.
inline const QString kNotificationRoute = QStringLiteral("mastertestnotificationscreen");
}  // namespace mock_catalogue

Q_DECLARE_METATYPE(MockScheduleData)
