/*
 * Walks a mock exam by clicking widgets found by name, then waiting until the screen shows the
 * result, so a click alone never counts as success. The steps keep no state between calls: each
 * works on the page the previous one left open.
 */
#include "tests/main_road/sectioned_mock_walk.h"

#include <QDebug>
#include <QTest>

namespace main_road {

namespace {
constexpr int kMockStepMs = 15000;
}

bool shortenSections(const MainRoadWorld& world) {
    return world.sandboxPost(QStringLiteral("/__sandbox/sections/short"), QStringLiteral("{\"seconds\": %1}").arg(kSectionSeconds).toUtf8());
}

bool openSeriesMock(const MainRoadWorld& world, const QString& name) {
    MainRoadWorld::click(world.named(QStringLiteral("Mock Exams")));
    // The route alone is not enough: the series card must be present too, because the next step
    // clicks it.
    if (!world.waitFor("the mock home", [&] { return world.top() == QLatin1String("mockexamhome") && world.namedStarting(QStringLiteral("Grand mocks, ")); },
                       kMockStepMs))
        return false;
    MainRoadWorld::click(world.namedStarting(QStringLiteral("Grand mocks, ")));
    if (!world.waitFor("the mock in the series", [&] { return world.namedStarting(name) != nullptr; }, kMockStepMs)) return false;
    MainRoadWorld::click(world.namedStarting(name));
    return world.waitFor("the mock's page", [&] { return world.top() == QLatin1String("allselecttestlist"); }, kMockStepMs);
}

bool answerInSection(const MainRoadWorld& world, const QString& option, int count, int total) {
    QWidget* card = world.namedStarting(QStringLiteral("Option ") + option);
    if (!card) return false;
    MainRoadWorld::click(card);
    // `count` includes this answer: the first of 20 waits for "1 / 20 Answered".
    return world.waitFor("the answer count", [&] { return world.namedStarting(QStringLiteral("%1 / %2 Answered").arg(count).arg(total)) != nullptr; },
                         kMockStepMs);
}

bool nextInSection(const MainRoadWorld& world) {
    QWidget* a = world.namedStarting(QStringLiteral("Option A"));
    QWidget* next = world.named(QStringLiteral("Next"));
    if (!a || !next) return false;
    // Option A's name is copied before the click because its change is the only sign of a new
    // question; neighbouring questions with the same Option A name would time out.
    const QString first = a->accessibleName();
    MainRoadWorld::click(next);
    return world.waitFor("the next question", [&] {
        QWidget* now = world.namedStarting(QStringLiteral("Option A"));
        return now && now->accessibleName() != first;
    }, kMockStepMs);
}

bool sectionEnds(const MainRoadWorld& world) {
    // Allows a whole section plus slack, 12 * 1000 + 15000 = 27000 ms, so the call may come right
    // at a section's start.
    if (QTest::qWaitFor([&] { return world.named(QStringLiteral("Section complete")) != nullptr; }, kSectionSeconds * 1000 + kMockStepMs)) return true;
    qWarning().noquote() << "the section did not end on" << world.routes().join(QLatin1String(" > "));
    return false;
}

}  // namespace main_road
