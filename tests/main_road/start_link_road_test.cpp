#include <QJsonArray>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

#include "tests/main_road/main_road_world.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

// Named: the area's files are built as one unit, where other roads have names of their own.
namespace start_link_road {
constexpr int kStartLinkStepMs = 15000;
const QString kLinkedExamId = QStringLiteral("exam-card-t1");
const QString kTestLink = QStringLiteral("morventazqd://mcq/test/exam-card-t1");
// The coach's drill of the same test's topic: it starts a practice of the topic's first test.
const QString kTopicLink = QStringLiteral("morventazqd://mcq/topic/top-card-acs");
// The answers of the home's first-run sheets: the theme picker, what is new, the tour question.
const QStringList kFirstRunAnswers{QStringLiteral("Auto"), QStringLiteral("Use Auto"), QStringLiteral("Skip"),
                                   QStringLiteral("Don't show again")};

QWidget* resumeSheet(const MainRoadWorld& world) {
    for (QWidget* w : world.window()->window()->findChildren<QWidget*>(QStringLiteral("ResumePromptSheet")))
        if (w->isVisible()) return w;
    return nullptr;
}

int attemptsOfTheLinkedTest(const MainRoadWorld& world) {
    return int(world.sandboxData(QStringLiteral("/__sandbox/attempts?exam=") + kLinkedExamId).toArray().size());
}

bool answer(MainRoadWorld& world, const QString& name) {
    if (!world.waitFor(qPrintable(name), [&] { return world.named(name) != nullptr; }, kStartLinkStepMs)) return false;
    MainRoadWorld::click(world.named(name));
    return world.waitFor(qPrintable(name + QStringLiteral(" answered")), [&] { return world.named(name) == nullptr; }, kStartLinkStepMs);
}
}  // namespace start_link_road

using namespace start_link_road;

// The program started with a link, by a student who signs in first: the page the link opens is
// the student's to use, with none of the home's start-up sheets over it; they come, in their
// order and each once, when the student goes back to the home. The program is then started
// again with the coach's link to the same test, paused in the meantime. The entry
// main_road_start_link (tests/main_road/CMakeLists.txt) runs it on a program and a sandbox of
// its own.
class MainRoadStartLink : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    QString firstRunSheetShown() const {
        for (const QString& answer : kFirstRunAnswers)
            if (world_->named(answer)) return answer;
        return {};
    }

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadStartLink") QSKIP("runs as the main road's start-link entry only");
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram({kTestLink}));
        world_->window()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()->window()));
        QVERIFY(world_->on("login"));
        QVERIFY(world_->enterTheDemoCode(kStartLinkStepMs));
        MainRoadWorld::click(world_->named(QStringLiteral("Verify Code")));
    }
    void cleanupTestCase() { world_.reset(); }

    // The test's page stands alone over the home: its "Test" takes the click, and the timed
    // test it opens is paused.
    void theLinkedPageHasNoSheetOverIt() {
        QVERIFY(world_->on("ShowTestScreen"));
        QCOMPARE(world_->routes(), (QStringList{QStringLiteral("home"), QStringLiteral("ShowTestScreen")}));
        // Past the time the sheets take to come on a home in view (the tour's question last).
        const bool covered = QTest::qWaitFor([&] { return !firstRunSheetShown().isEmpty() || resumeSheet(*world_); }, 4000);
        QVERIFY2(!covered, qPrintable(QStringLiteral("a start-up sheet over the linked page: ") + firstRunSheetShown()));
        QVERIFY(answer(*world_, QStringLiteral("Test")));
        QVERIFY(world_->on("testInstructionScreen"));
        MainRoadWorld::click(world_->named(QStringLiteral("I have read the instructions.")));
        QVERIFY(answer(*world_, QStringLiteral("Start Exam")));
        QVERIFY(world_->on("examScreen"));
        QVERIFY(world_->waitFor("the first question", [&] { return world_->named(QStringLiteral("Option B: V4R")) != nullptr; }));
        MainRoadWorld::click(world_->named(QStringLiteral("Option B: V4R")));
        world_->settleStill(600);
        MainRoadWorld::click(world_->named(QStringLiteral("Pause & Exit")));
        QVERIFY(answer(*world_, QStringLiteral("Pause")));
        QVERIFY(world_->on("ShowTestScreen"));
        world_->settleStill(800);
        QCOMPARE(attemptsOfTheLinkedTest(*world_), 1);
    }

    // Back on the home, its start-up sheets come: the offer to resume the test paused on the way
    // first (put off here: the next start offers it again), then the theme, what is new and the
    // tour question, each once.
    void theHomesSheetsComeWhenTheHomeIsBack() {
        const bool back = world_->backTo(QStringLiteral("home"));
        QVERIFY2(back, qPrintable(world_->routes().join(QLatin1String(" > ")) + QStringLiteral(" | ") +
                                  world_->visibleNames().join(QLatin1String(" | "))));
        QVERIFY(world_->waitFor("the resume offer", [&] { return resumeSheet(*world_) != nullptr; }));
        QVERIFY2(firstRunSheetShown().isEmpty(), "a first-run sheet beside the resume offer");
        QTest::keyClick(resumeSheet(*world_), Qt::Key_Escape);
        QVERIFY(world_->waitFor("the resume offer put off", [&] { return resumeSheet(*world_) == nullptr; }));
        QVERIFY(world_->waitFor("the theme picker", [&] { return world_->named(QStringLiteral("Auto")) != nullptr; }));
        MainRoadWorld::click(world_->named(QStringLiteral("Auto")));
        QVERIFY(answer(*world_, QStringLiteral("Use Auto")));
        QVERIFY(answer(*world_, QStringLiteral("Skip")));
        QVERIFY(answer(*world_, QStringLiteral("Don't show again")));
        const bool again = QTest::qWaitFor([&] { return !firstRunSheetShown().isEmpty(); }, 3000);
        QVERIFY2(!again && !resumeSheet(*world_), qPrintable(QStringLiteral("a start-up sheet came again: ") + firstRunSheetShown()));
        QCOMPARE(world_->routes(), QStringList{QStringLiteral("home")});
    }

    void startsAgainWithTheCoachsLinkToThePausedTest() {
        world_->quitProgram();
        QVERIFY(world_->runPhase(QStringLiteral("MainRoadStartLinkAgain"), 240000));
    }
};
REGISTER_TEST(MainRoadStartLink);

// The program started again, signed in, with the coach's link to the topic of the paused test.
class MainRoadStartLinkAgain : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadStartLinkAgain") QSKIP("runs as the second phase of the start-link entry only");
        world_ = std::make_unique<MainRoadWorld>(MainRoadWorld::Folders::inherited);
        QVERIFY(world_->startProgram({kTopicLink}));
    }
    void cleanupTestCase() { world_.reset(); }

    // The drill takes the paused test up where it was left, as the test's own page does, with
    // no second attempt beside it, and the start-up resume offer does not stand over it.
    void theLinkTakesThePausedTestUp() {
        QVERIFY(world_->on("testInstructionScreen"));
        const bool covered = QTest::qWaitFor([&] { return resumeSheet(*world_) != nullptr; }, 3000);
        QVERIFY2(!covered, "the resume offer over the linked page");
        QCOMPARE(attemptsOfTheLinkedTest(*world_), 1);
    }

    // Back on the home, the resume offer comes for the paused test, once.
    void theResumeOfferComesWhenTheHomeIsBack() {
        QVERIFY(world_->backTo(QStringLiteral("dashboard")));
        QVERIFY(world_->waitFor("the resume offer", [&] { return resumeSheet(*world_) != nullptr; }));
        QVERIFY(answer(*world_, QStringLiteral("Resume")));
        QVERIFY(world_->on("examScreen"));
        QCOMPARE(attemptsOfTheLinkedTest(*world_), 1);
    }
};
REGISTER_TEST(MainRoadStartLinkAgain);

#include "start_link_road_test.moc"
