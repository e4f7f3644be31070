#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/quiz_of_the_day/quiz_of_the_day.h"
#include "app/modules/quiz_of_the_day/view/quiz_screen.h"
#include "app/modules/quiz_of_the_day/view/trap_quiz_screen.h"

namespace quiz_of_the_day_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        RouteRow{quiz_of_the_day::homeRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new QuizScreen(); }, {}},
        // The progress screen's trap quiz card opens this page with {"limit": n}; a missing or
        // unreadable limit asks for the usual ten.
        RouteRow{quiz_of_the_day::trapQuizRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariant limit = args.map().value(QStringLiteral("limit"));
                     bool ok = false;
                     const int n = limit.toInt(&ok);
                     return new TrapQuizScreen(ok && n > 0 && n <= 50 ? n : 10);
                 },
                 {}},
    });
}

}  // namespace quiz_of_the_day_module
