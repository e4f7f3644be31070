#pragma once
#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include "app/core/task_starter.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"

// The study coach: its home opens by route name without arguments; the other coach screens it
// leads to open by their own route names.
namespace coach {
inline QString homeRoute() { return QStringLiteral("brainhome"); }
inline QString smartPlannerRoute() { return QStringLiteral("brainsmartplanner"); }
inline QString techniquesRoute() { return QStringLiteral("braintechniques"); }
inline QString projectionsRoute() { return QStringLiteral("brainprojections"); }
inline QString weeklyDigestRoute() { return QStringLiteral("brainweeklydigest"); }
inline QString quickLaunchRoute() { return QStringLiteral("brainquicklaunch"); }
// The Lite today screen, which takes the home's place for a student in the standalone mode.
inline QString liteTodayRoute() { return QStringLiteral("brainlitetoday"); }
// The content of the mock debrief sheet: {"mock_id", "mock_name"}.
inline QString mockDebriefRoute() { return QStringLiteral("brainmockdebrief"); }

// The coach's debrief of one finished mock, in a sheet over `context` (nothing for an empty id).
inline void showMockDebriefSheet(QWidget* context, const QString& mockId, const QString& mockName) {
    if (!context || mockId.isEmpty()) return;
    QWidget* sheet = Routes::buildPage(mockDebriefRoute(), QVariantMap{{QStringLiteral("mock_id"), mockId}, {QStringLiteral("mock_name"), mockName}});
    if (!sheet) return;
    startTask(QStringLiteral("coach mock debrief"), [context, sheet]() -> QCoro::Task<void> {
        auto shown = Overlays::showSheet(context, sheet);
        co_await std::move(shown);
    });
}
}  // namespace coach
