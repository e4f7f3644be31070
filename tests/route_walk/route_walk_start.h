#pragma once
// The start and the between-rows of a walk over the route table in the running program: signed
// in as the demo student with the first run's questions answered, and back on the home between
// two rows as a student would start each.
#include <QVariant>
#include <QCoroTask>
#include <vector>

namespace main_road {
class MainRoadWorld;
}

namespace route_walk {

// Signs in with the demo code and waits for the home; false when a step does not come within
// `stepMs`.
bool signInAsTheDemoStudent(main_road::MainRoadWorld& world, int stepMs);
// Answers the first run's questions (the theme, the tour, what is new) until none is left.
void answerFirstRun(main_road::MainRoadWorld& world);
// Back to the home page: overlays dismissed, the pages above it popped, and the home put back
// when a row replaced the whole stack. The futures of the pushes it makes go to `pushed`.
void backHome(main_road::MainRoadWorld& world, std::vector<QCoro::Task<QVariant>>& pushed);

}  // namespace route_walk
