#pragma once
// The sectioned mock walked in the real program, shared by the roads that sit it: the "Grand
// mocks" series of the mock home, a section's answers and its end on its clock. The sandbox's
// sections are shortened to `kSectionSeconds` for the walks (its "/__sandbox/sections/short"), so a
// whole mock passes in moments of wall clock.
#include <QString>

#include "tests/main_road/main_road_world.h"

namespace main_road {

// Each section of the sectioned mock lasts this long in a walk's sandbox (seeded: 20, 15 and 15
// minutes).
inline constexpr int kSectionSeconds = 12;
inline const QString kSectionedMockId = QStringLiteral("mock-sectional-1");

// Shortens the sandbox's sections to `kSectionSeconds`; false when the sandbox refuses.
bool shortenSections(const MainRoadWorld& world);
// From the dashboard: the mock home, the "Grand mocks" series, and the page of the mock whose
// card's name starts with `name`.
bool openSeriesMock(const MainRoadWorld& world, const QString& name);
// In a running section: chooses `option` on the question shown and waits until the section's
// strip counts `count` of its `total` questions answered.
bool answerInSection(const MainRoadWorld& world, const QString& option, int count, int total);
// In a running section: "Next", and the next question's options are shown.
bool nextInSection(const MainRoadWorld& world);
// Waits for a running section to end on its clock: the page that sums it up comes.
bool sectionEnds(const MainRoadWorld& world);

}  // namespace main_road
