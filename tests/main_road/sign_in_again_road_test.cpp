#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "app/widgets/kit_text.h"
#include "tests/main_road/main_road_world.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {
constexpr int kAgainStepMs = 15000;
const QString kAgainPhone = QStringLiteral("9876500001");

// The road links no widget code: a kit text is told by its class name.
bool showsText(QWidget* root, const QString& text) {
    for (QWidget* w : root ? root->findChildren<QWidget*>() : QList<QWidget*>())
        if (w->isVisible() && qstrcmp(w->metaObject()->className(), "KitText") == 0 && static_cast<const KitText*>(w)->text() == text)
            return true;
    return false;
}

// The steps both phases take: waits that say where they are stuck, presses, the sign-in pages,
// and what a whole home shows.
class AgainSteps {
public:
    explicit AgainSteps(MainRoadWorld& world) : world_(world) {}

    bool waitFor(const char* what, const std::function<bool()>& reached, int ms = kAgainStepMs) const {
        if (QTest::qWaitFor(reached, ms)) return true;
        qWarning().noquote() << "stuck waiting for" << what << "on" << world_.routes().join(QLatin1String(" > ")) << "|"
                             << world_.visibleNames().join(QLatin1String(" | "));
        return false;
    }
    bool on(const char* route) const {
        return waitFor(route, [&] { return world_.top() == QLatin1String(route); });
    }
    void declineAnyOffer() {
        QStringList answers{QStringLiteral("Don't show again"), QStringLiteral("Not now"), QStringLiteral("Skip")};
        const auto offered = [&]() -> QWidget* {
            for (const QString& answer : answers)
                if (QWidget* w = world_.named(answer)) return w;
            return nullptr;
        };
        while (!answers.isEmpty() && QTest::qWaitFor([&] { return offered() != nullptr; }, 800)) {
            QWidget* answer = offered();
            answers.removeOne(answer->accessibleName());
            MainRoadWorld::click(answer);
            world_.settleStill(400);
        }
    }
    bool press(const QString& name) {
        if (!waitFor(qPrintable(name), [&] { return world_.named(name) != nullptr; })) return false;
        MainRoadWorld::click(world_.named(name));
        world_.settleStill(700);
        declineAnyOffer();
        return true;
    }
    // The number and the code, then "Verify Code"; `first` answers the theme question of a
    // first sign-in on this computer.
    bool signIn(bool first) {
        if (!world_.enterTheDemoCode(kAgainStepMs)) return false;
        MainRoadWorld::click(world_.named(QStringLiteral("Verify Code")));
        if (!waitFor("the home", [this] { return world_.top() == QLatin1String("home") || world_.top() == QLatin1String("dashboard"); }))
            return false;
        if (first && QTest::qWaitFor([this] { return world_.named(QStringLiteral("Auto")) != nullptr; }, 10000)) {
            MainRoadWorld::click(world_.named(QStringLiteral("Auto")));
            if (!waitFor("Use Auto", [this] { return world_.named(QStringLiteral("Use Auto")) != nullptr; })) return false;
            MainRoadWorld::click(world_.named(QStringLiteral("Use Auto")));
            world_.setFollowsSystemTheme(true);
        }
        return true;
    }
    // What a home built for the demo student shows once its loads came: her name in the
    // greeting, and the row of hero cards (their first one's button).
    bool showsAWholeHome() const {
        return waitFor("a whole home", [this] {
            return showsText(world_.window(), QStringLiteral("Asha")) && world_.named(QStringLiteral("See the MCQ bank")) != nullptr;
        }, 30000);
    }
    QWidget* resumeSheet() const {
        QWidget* sheet = world_.window()->findChild<QWidget*>(QStringLiteral("ResumePromptSheet"));
        return sheet && sheet->isVisible() ? sheet : nullptr;
    }
    QWidget* strip() const { return world_.window()->findChild<QWidget*>(QStringLiteral("ConnectivityBanner")); }

private:
    MainRoadWorld& world_;
};

}  // namespace

// The server forgets a sign-in while the student holds a paused practice: the program started
// again says so once, over the sign-in page, offers no paused session while nobody is signed
// in, and once the same student has signed in again gives the whole home and then the offer.
// On the way, answers held while the server is down are counted on the connection strip, which
// comes and goes without moving the page under the pointer. An entry of its own
// (main_road_sign_in_again, tests/main_road/CMakeLists.txt) on a program and a sandbox of its own.
class MainRoadSignInAgain : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;
    std::unique_ptr<AgainSteps> steps_;

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadSignInAgain") QSKIP("runs as the main road's sign-in-again entry only");
        world_ = std::make_unique<MainRoadWorld>();
        steps_ = std::make_unique<AgainSteps>(*world_);
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
        world_->window()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()->window()));
        QVERIFY(steps_->on("login"));
        QVERIFY(steps_->signIn(true));
        steps_->declineAnyOffer();
        world_->settle(3000);  // the welcome toast's time
        steps_->declineAnyOffer();
        QVERIFY(steps_->showsAWholeHome());
    }
    void cleanupTestCase() {
        steps_.reset();
        world_.reset();
    }

    // A practice of the bookmarks: two answers given while the server fails every call are both
    // held, and the strip counts both. Its coming and going leaves the page where it was.
    void twoHeldAnswersAreCountedAndThePageStandsStill() {
        QVERIFY(steps_->press(QStringLiteral("Bookmarks")) && steps_->on("bookmarksunified"));
        QVERIFY(steps_->press(QStringLiteral("Practice all bookmarked MCQs")) && steps_->on("bookmarkspracticefilter"));
        QVERIFY(steps_->press(QStringLiteral("Practice")));
        QVERIFY(steps_->waitFor("Start practice", [this] { return world_->namedStarting(QStringLiteral("Start practice")) != nullptr; }));
        world_->settleStill(600);
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Start practice")));
        QVERIFY(steps_->on("practicetestExams"));
        world_->settle(1500);
        steps_->declineAnyOffer();
        QVERIFY(steps_->waitFor("an option", [this] { return world_->namedStarting(QStringLiteral("Option A")) != nullptr; }));
        QWidget* strip = steps_->strip();
        QVERIFY(strip);
        QTRY_COMPARE_WITH_TIMEOUT(strip->height(), 0, kAgainStepMs);
        QWidget* page = world_->topPage();
        const int pageY = page->mapTo(world_->window(), QPoint()).y();
        const auto optionY = [this] { return world_->namedStarting(QStringLiteral("Option A"))->mapTo(world_->window(), QPoint()).y(); };

        QVERIFY(world_->sandboxPost(QStringLiteral("/__sandbox/faults"), R"({"path_prefix": "/api/", "mode": "503"})"));
        // The server is back for the rest of the road whatever happens here.
        const std::unique_ptr<void, std::function<void(void*)>> backAfter(this, [this](void*) { world_->sandboxDelete(QStringLiteral("/__sandbox/faults")); });
        for (int n = 1; n <= 2; ++n) {
            QVERIFY(steps_->waitFor("an option", [this] { return world_->namedStarting(QStringLiteral("Option A")) != nullptr; }));
            MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option A")));
            world_->settleStill(600);
            steps_->declineAnyOffer();  // the question after a wrong answer
            if (n == 1) QVERIFY(steps_->press(QStringLiteral("Next question")));
        }
        // Whatever the connection is judged meanwhile, the strip counts the two writes held.
        QVERIFY(steps_->waitFor("two held answers on the strip", [strip] { return strip->accessibleName().contains(QLatin1String("2 actions")); }, 40000));
        QTest::qWait(300);
        QVERIFY2(!strip->accessibleName().contains(QLatin1String("1 action ")), qPrintable(strip->accessibleName()));
        world_->shot(QStringLiteral("g10_two_held"));
        // The strip stands over the page's top edge: the page and its options stay where they were.
        QVERIFY(strip->height() > 0);
        QCOMPARE(page->mapTo(world_->window(), QPoint()).y(), pageY);
        const int optionYWithTheStrip = optionY();
        // Nothing it covers is out of reach: the page's corners, where its Back and its actions
        // are, stay clear of it.
        const QRect over(strip->mapTo(world_->window(), QPoint()), strip->size());
        QVERIFY2(over.left() >= 150 && over.right() <= world_->window()->width() - 150,
                 qPrintable(QStringLiteral("%1..%2").arg(over.left()).arg(over.right())));

        QVERIFY(world_->sandboxDelete(QStringLiteral("/__sandbox/faults")));
        QVERIFY(steps_->waitFor("the strip to go", [strip] { return strip->height() == 0; }, 40000));
        QCOMPARE(page->mapTo(world_->window(), QPoint()).y(), pageY);
        QCOMPARE(optionY(), optionYWithTheStrip);
    }

    // The practice paused with its two answers, the program quit, and the server forgets the
    // sign-in; the program's next start goes on in a phase of its own.
    void theServerForgetsTheSignInOfAPausedPractice() {
        QVERIFY(steps_->press(QStringLiteral("Save & Exit")));
        QVERIFY(steps_->waitFor("the leave question", [this] { return world_->named(QStringLiteral("Keep going")) != nullptr; }));
        QWidget* leave = nullptr;
        for (QWidget* box = world_->named(QStringLiteral("Keep going")); box && !leave; box = box->parentWidget())
            for (QWidget* b : box->findChildren<QWidget*>())
                if (b->isVisible() && b->accessibleName() == QLatin1String("Save & Exit")) leave = b;
        QVERIFY(leave);
        MainRoadWorld::click(leave);
        QVERIFY(steps_->waitFor("the player left", [this] { return world_->top() != QLatin1String("practicetestExams"); }));
        world_->settleStill(800);
        world_->quitProgram();
        QVERIFY(world_->sandboxPost(QStringLiteral("/__sandbox/sessions/expire"), QByteArray("{\"phone\": \"") + kAgainPhone.toUtf8() + "\"}"));
        QVERIFY(world_->runPhase(QStringLiteral("MainRoadSignInAgainStart"), 300000));
    }
};
REGISTER_TEST(MainRoadSignInAgain);

// The start after the server forgot the sign-in, as a child process of the entry.
class MainRoadSignInAgainStart : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;
    std::unique_ptr<AgainSteps> steps_;

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadSignInAgainStart") QSKIP("runs as the second phase of the sign-in-again entry only");
        world_ = std::make_unique<MainRoadWorld>(MainRoadWorld::Folders::inherited);
        steps_ = std::make_unique<AgainSteps>(*world_);
        QVERIFY(world_->startProgram());
        world_->setFollowsSystemTheme(true);
        world_->window()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()->window()));
    }
    void cleanupTestCase() {
        steps_.reset();
        world_.reset();
    }

    // The token is refused at the start: one prompt, the notice over the sign-in page, and no
    // paused session offered (nor openable) while nobody is signed in.
    void theStartSaysOnceAndOffersNothingSignedOut() {
        QVERIFY(steps_->waitFor("the notice over the sign-in page", [this] {
            return world_->top() == QLatin1String("login") && world_->named(QStringLiteral("Session ended"));
        }, 30000));
        // The home's offer would have come by now; it does not, nor after a while.
        for (int i = 0; i < 30; ++i) {
            QVERIFY2(!steps_->resumeSheet(), "the resume sheet shows while signed out");
            QTest::qWait(100);
        }
        world_->shot(QStringLiteral("g20_session_ended"));
        QWidget* answer = nullptr;
        for (QWidget* w : world_->named(QStringLiteral("Session ended"))->findChildren<QWidget*>())
            if (w->isVisible() && w->accessibleName() == QLatin1String("Sign in")) answer = w;
        QVERIFY(answer);
        MainRoadWorld::click(answer);
        QVERIFY(steps_->waitFor("the notice to close", [this] { return !world_->named(QStringLiteral("Session ended")); }));
        QCOMPARE(world_->top(), QStringLiteral("login"));
        QVERIFY(!steps_->resumeSheet());
        QVERIFY(!world_->routes().contains(QStringLiteral("practicetestExams")));
    }

    // The same student signs in again: the home is the one a fresh start gives (her name, the
    // hero cards), and the paused practice is offered now, alone on screen.
    void theSameStudentGetsTheWholeHomeAndTheOffer() {
        QVERIFY(steps_->signIn(false));
        QVERIFY(steps_->waitFor("the offer", [this] { return steps_->resumeSheet() != nullptr; }, 30000));
        QVERIFY(showsText(steps_->resumeSheet(), QStringLiteral("2 of 8 answered · 6 remaining")) ||
                showsText(steps_->resumeSheet(), QStringLiteral("Bookmarked MCQs")));
        QVERIFY(!world_->named(QStringLiteral("Session ended")));
        world_->shot(QStringLiteral("g21_offered_after_sign_in"));
        QVERIFY(steps_->press(QStringLiteral("Resume")));
        QVERIFY(steps_->on("practicetestExams"));
        world_->settleStill(800);
        world_->shot(QStringLiteral("g22_resumed"));
    }

    // Out of the practice to the home, which is whole; signed out and in again in the same run,
    // the new home is whole too.
    void signingOutAndInGivesTheWholeHomeAgain() {
        QVERIFY(steps_->press(QStringLiteral("Save & Exit")));
        QVERIFY(steps_->waitFor("the leave question", [this] { return world_->named(QStringLiteral("Keep going")) != nullptr; }));
        QWidget* leave = nullptr;
        for (QWidget* box = world_->named(QStringLiteral("Keep going")); box && !leave; box = box->parentWidget())
            for (QWidget* b : box->findChildren<QWidget*>())
                if (b->isVisible() && b->accessibleName() == QLatin1String("Save & Exit")) leave = b;
        QVERIFY(leave);
        MainRoadWorld::click(leave);
        QVERIFY(steps_->waitFor("the player left", [this] { return world_->top() != QLatin1String("practicetestExams"); }));
        world_->settleStill(800);
        steps_->declineAnyOffer();
        QVERIFY(world_->backTo(QStringLiteral("home")) || world_->backTo(QStringLiteral("dashboard")));
        QVERIFY(steps_->showsAWholeHome());
        world_->shot(QStringLiteral("g23_home_after_sign_in"));

        QVERIFY(steps_->press(QStringLiteral("Menu")));
        QVERIFY(steps_->press(QStringLiteral("Dr. Asha Menon, open profile")) && steps_->on("profilev2"));
        QVERIFY(steps_->press(QStringLiteral("Log out")));
        QVERIFY(steps_->press(QStringLiteral("Log out from this device")));
        QVERIFY(steps_->waitFor("the sign-in page", [this] { return world_->routes() == QStringList{QStringLiteral("login")}; }));
        world_->settleStill(900);
        QVERIFY(steps_->signIn(false));
        steps_->declineAnyOffer();
        QVERIFY(steps_->showsAWholeHome());
        world_->shot(QStringLiteral("g24_home_after_sign_out_and_in"));
    }
};
REGISTER_TEST(MainRoadSignInAgainStart);

#include "sign_in_again_road_test.moc"
