#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/widgets/kit_text.h"
#include "tests/main_road/main_road_world.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {
constexpr int kBookmarkRoadStepMs = 15000;
const QString kBookmarkPaper = QStringLiteral("bookmarks");  // the sandbox's exam id of tests built from bookmarks
}  // namespace

// A test built from the student's bookmarks, sat to its end in the real program: the bookmarks
// hub, the practice filter in test mode, every question answered, "Submit" on the last one and
// its confirmation, and the attempt's report with the score the server gave it. The entry
// main_road_bookmark_test (tests/main_road/CMakeLists.txt) runs it on a program and a sandbox of
// its own.
class MainRoadBookmarkTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    bool waitFor(const char* what, const std::function<bool()>& reached, int ms = kBookmarkRoadStepMs) {
        if (QTest::qWaitFor(reached, ms)) return true;
        qWarning().noquote() << "stuck waiting for" << what << "on" << world_->routes().join(QLatin1String(" > ")) << "|"
                             << world_->visibleNames().join(QLatin1String(" | "));
        return false;
    }
    bool on(const char* route) {
        return waitFor(route, [&] { return world_->top() == QLatin1String(route); });
    }
    // A first-visit question (a tour, what is new) declined, each answer at most once.
    void declineAnyOffer() {
        QStringList answers{QStringLiteral("Don't show again"), QStringLiteral("Not now"), QStringLiteral("Skip")};
        const auto offered = [&]() -> QWidget* {
            for (const QString& answer : answers)
                if (QWidget* w = world_->named(answer)) return w;
            return nullptr;
        };
        while (!answers.isEmpty() && QTest::qWaitFor([&] { return offered() != nullptr; }, 800)) {
            QWidget* answer = offered();
            answers.removeOne(answer->accessibleName());
            MainRoadWorld::click(answer);
            world_->settleStill(400);
        }
    }
    bool press(const QString& name) {
        if (!waitFor(qPrintable(name), [&] { return world_->named(name) != nullptr; })) return false;
        MainRoadWorld::click(world_->named(name));
        world_->settleStill(700);
        declineAnyOffer();
        return true;
    }
    // The demo student's phone and the code the sandbox always takes for it; the theme the
    // system's.
    void signInAsTheDemoStudent() {
        QVERIFY(world_->enterTheDemoCode(kBookmarkRoadStepMs));
        MainRoadWorld::click(world_->named(QStringLiteral("Verify Code")));
        QVERIFY(on("home"));
        // The theme is asked first on a first launch (its "Not now" is not the answer here); this
        // road does not need the question, only its answer when it comes.
        if (QTest::qWaitFor([this] { return world_->named(QStringLiteral("Auto")) != nullptr; }, 10000)) {
            MainRoadWorld::click(world_->named(QStringLiteral("Auto")));
            QVERIFY(waitFor("Use Auto", [this] { return world_->named(QStringLiteral("Use Auto")) != nullptr; }));
            MainRoadWorld::click(world_->named(QStringLiteral("Use Auto")));
            QVERIFY(waitFor("the theme chosen", [this] { return world_->named(QStringLiteral("Use Auto")) == nullptr; }));
            world_->setFollowsSystemTheme(true);
        } else {
            qWarning("the first launch asked no theme: the pictures are taken in the theme in force");
        }
        declineAnyOffer();
        world_->settle(3000);  // the welcome toast's time
        declineAnyOffer();
    }
    // The number at the start of the visible kit text named `objectName` whose words match
    // `pattern` (its first group), or -1 when none shows. The road links no widget code, so the
    // class is told by its name.
    int shownCount(const QString& objectName, const QString& pattern) {
        const QRegularExpression re(pattern);
        int n = -1;
        waitFor(qPrintable(objectName), [&] {
            for (QWidget* w : world_->window()->findChildren<QWidget*>(objectName)) {
                if (!w->isVisible() || qstrcmp(w->metaObject()->className(), "KitText") != 0) continue;
                const QRegularExpressionMatch m = re.match(static_cast<const KitText*>(w)->text());
                if (m.hasMatch()) n = m.captured(1).toInt();
            }
            return n >= 0;
        });
        return n;
    }
    QJsonArray bookmarkAttempts() const {
        return world_->sandboxData(QStringLiteral("/__sandbox/attempts?exam=") + kBookmarkPaper).toArray();
    }

    // The player left by `control` ("Save & Exit", or "Back"), its question answered with
    // `confirm` (the one beside `keep`), and the pages under it left for the home.
    bool leavesThePlayerForHome(const QString& control, const QString& keep, const QString& confirm) {
        if (!press(control)) return false;
        if (!waitFor("the leave question", [&] { return world_->named(keep) != nullptr; })) return false;
        QWidget* leave = nullptr;
        for (QWidget* box = world_->named(keep); box && !leave; box = box->parentWidget())
            for (QWidget* b : box->findChildren<QWidget*>())
                if (b->isVisible() && b->accessibleName() == confirm) leave = b;
        if (!leave) return false;
        MainRoadWorld::click(leave);
        if (!waitFor("the player left", [this] { return world_->top() != QLatin1String("practicetestExams"); })) return false;
        world_->settleStill(800);
        declineAnyOffer();
        if (world_->backTo(QStringLiteral("home"))) return true;
        qWarning().noquote() << "not back home:" << world_->routes().join(QLatin1String(" > "));
        return false;
    }
    // The home's "Paused attempts" card of a practice of bookmarks, or null.
    QWidget* pausedBookmarkCard() const {
        QWidget* row = world_->window()->findChild<QWidget*>(QStringLiteral("HomePausedRow"));
        for (QWidget* c : row ? row->findChildren<QWidget*>(QStringLiteral("attemptResumeCard")) : QList<QWidget*>())
            if (c->isVisible() && c->accessibleDescription() == QLatin1String("BOOKMARKS")) return c;
        return nullptr;
    }
    // The home's card's Resume pressed: the player takes the practice up.
    bool resumesFromTheHome() {
        if (!waitFor("the home's paused card", [&] { return pausedBookmarkCard() != nullptr; })) return false;
        QWidget* resume = nullptr;
        for (QWidget* b : pausedBookmarkCard()->findChildren<QWidget*>())
            if (b->isVisible() && (b->accessibleName() == QLatin1String("Resume") || b->accessibleName().startsWith(QLatin1String("Resume "))))
                resume = b;
        if (!resume) return false;
        MainRoadWorld::click(resume);
        return on("practicetestExams") && waitFor("an option", [this] { return world_->namedStarting(QStringLiteral("Option A")) != nullptr; });
    }

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadBookmarkTest") QSKIP("runs as the main road's bookmark-test entry only");
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
        // On an X display without a window manager nothing activates the window: the keys
        // typed go to its focused control only once it is active.
        world_->window()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()->window()));
        QVERIFY(on("login"));
        signInAsTheDemoStudent();
    }
    void cleanupTestCase() { world_.reset(); }

    // Bookmarks → Practice all bookmarked MCQs → Test → "Start test": the player opens in test mode; each
    // question answered, the last one's "Submit" hands the test in, the server scores it, and
    // the report shows that score. The attempt is submitted with every answer on the server.
    void submitsAndScoresABookmarkTest() {
        QVERIFY(press(QStringLiteral("Bookmarks")) && on("bookmarksunified"));
        // One set of bookmarked MCQs, counted alike by the card, the filter's match line, its
        // button and the test it starts (every source switch on, no other filter).
        const int onCard = shownCount(QStringLiteral("cardSubtitle"), QStringLiteral("^(\\d+) questions? · ~\\d+ min$"));
        QVERIFY(onCard > 0);
        QVERIFY(press(QStringLiteral("Practice all bookmarked MCQs")) && on("bookmarkspracticefilter"));
        QVERIFY(press(QStringLiteral("Test")));
        QVERIFY(waitFor("Start test", [this] { return world_->namedStarting(QStringLiteral("Start test")) != nullptr; }));
        world_->settleStill(600);
        QCOMPARE(shownCount(QStringLiteral("resolvedCount"), QStringLiteral("^(\\d+) questions? match")), onCard);
        QCOMPARE(world_->namedStarting(QStringLiteral("Start test"))->accessibleName(), QStringLiteral("Start test (%1 %2) →").arg(onCard).arg(onCard == 1 ? "Q" : "Qs"));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Start test")));
        QVERIFY(on("practicetestExams"));
        world_->settle(1500);
        declineAnyOffer();
        world_->shot(QStringLiteral("b30_bookmark_test"));

        // Every question gets "A"; "Next" moves on until "Submit" takes its place on the last.
        int answered = 0;
        for (;;) {
            QVERIFY(waitFor("an option", [this] { return world_->namedStarting(QStringLiteral("Option A")) != nullptr; }));
            MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option A")));
            ++answered;
            QVERIFY(waitFor("the tally", [&] { return world_->namedStarting(QStringLiteral("%1 Answered").arg(answered)) != nullptr; }));
            QWidget* next = world_->named(QStringLiteral("Next"));
            if (!next) break;
            QVERIFY(answered < 60);
            MainRoadWorld::click(next);
            world_->settleStill(400);
        }
        QVERIFY(world_->named(QStringLiteral("Submit")));
        QCOMPARE(answered, onCard);
        QVERIFY(world_->namedStarting(QStringLiteral("%1 Answered").arg(answered))->accessibleName().endsWith(QLatin1String(", 0 Pending")));
        world_->shot(QStringLiteral("b31_bookmark_test_last"));
        QVERIFY(world_->reachableByTab(world_->named(QStringLiteral("Submit"))));
        QVERIFY(press(QStringLiteral("Submit")));
        QVERIFY(waitFor("the confirmation", [this] { return world_->named(QStringLiteral("Submit exam")) != nullptr; }));
        world_->shot(QStringLiteral("b32_bookmark_test_confirm"));
        QVERIFY(press(QStringLiteral("Submit exam")));

        QVERIFY(on("customtestreportscreen"));
        QVERIFY(waitFor("the score", [this] { return world_->namedStarting(QStringLiteral("My Marks")) != nullptr; }));
        world_->settleStill(600);
        world_->shot(QStringLiteral("b33_bookmark_test_report"));
        const QJsonArray attempts = bookmarkAttempts();
        QVERIFY(!attempts.isEmpty());
        const QJsonObject attempt = attempts.last().toObject();
        QVERIFY(attempt.value(QStringLiteral("submitted")).toBool());
        QVERIFY(!attempt.value(QStringLiteral("practice")).toBool(true));
        QCOMPARE(attempt.value(QStringLiteral("answers")).toObject().size(), answered);
        // The score shown is the one the attempt book gives the answers.
        QJsonObject figures;
        for (const QJsonValue& a : world_->sandboxData(QStringLiteral("/__sandbox/figures?phone=9876500001")).toObject().value(QStringLiteral("attempts")).toArray())
            if (a.toObject().value(QStringLiteral("id")) == attempt.value(QStringLiteral("id"))) figures = a.toObject();
        QCOMPARE(figures.value(QStringLiteral("attempted")).toInt(), answered);
        // "My Marks  a/b": the report shows marks below zero as 0.
        const QStringList shown = world_->namedStarting(QStringLiteral("My Marks"))->accessibleName().mid(QStringLiteral("My Marks").size()).trimmed().split(QLatin1Char('/'));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].toDouble(), std::max(0.0, figures.value(QStringLiteral("marks")).toDouble()));
        QCOMPARE(shown[1].toDouble(), figures.value(QStringLiteral("max_marks")).toDouble());
        qInfo().noquote() << "the report:" << shown.join(QLatin1Char('/')) << "after" << answered << "answers; the book:" << figures.value(QStringLiteral("marks")).toDouble();
        // Back leaves the report for the bookmarks hub the test was started from (the filter
        // page gave its place to the test, the test to its report).
        QCOMPARE(world_->routes(), (QStringList{QStringLiteral("home"), QStringLiteral("bookmarksunified"), QStringLiteral("customtestreportscreen")}));
        QVERIFY(world_->backTo(QStringLiteral("bookmarksunified")));
        QCOMPARE(world_->routes(), (QStringList{QStringLiteral("home"), QStringLiteral("bookmarksunified")}));
    }

    // Bookmarks → Practice all bookmarked MCQs → Practice → "Start practice", left before any
    // answer, by "Save & Exit" and by Back's "Exit": the practice stays paused, and every place that
    // lists paused sessions offers it, the home's "Paused attempts" row and Continue learning's
    // See all alike; the home's Resume takes it up again in the player.
    void aBookmarkPracticeLeftUnansweredIsOfferedEverywhere() {
        QVERIFY(world_->backTo(QStringLiteral("home")));
        QVERIFY(press(QStringLiteral("Bookmarks")) && on("bookmarksunified"));
        QVERIFY(press(QStringLiteral("Practice all bookmarked MCQs")) && on("bookmarkspracticefilter"));
        QVERIFY(press(QStringLiteral("Practice")));
        QVERIFY(waitFor("Start practice", [this] { return world_->namedStarting(QStringLiteral("Start practice")) != nullptr; }));
        world_->settleStill(600);
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Start practice")));
        QVERIFY(on("practicetestExams"));
        world_->settle(1500);
        declineAnyOffer();
        QVERIFY(waitFor("an option", [this] { return world_->namedStarting(QStringLiteral("Option A")) != nullptr; }));
        QVERIFY(leavesThePlayerForHome(QStringLiteral("Save & Exit"), QStringLiteral("Keep going"), QStringLiteral("Save & Exit")));

        QVERIFY(waitFor("the home's paused card", [&] { return pausedBookmarkCard() != nullptr; }));
        const QString title = pausedBookmarkCard()->accessibleName();
        world_->shot(QStringLiteral("b34_bookmark_practice_paused_on_home"));

        // Continue learning's See all lists it among the MCQ Bank's paused sessions.
        QWidget* seeAll = world_->window()->findChild<QWidget*>(QStringLiteral("PausedSeeAll"));
        if (!seeAll || !seeAll->isVisible()) seeAll = world_->namedStarting(QStringLiteral("See all"));
        QVERIFY(seeAll);
        MainRoadWorld::click(seeAll);
        QVERIFY(on("continueWatchingScreen"));
        const auto listedThere = [&] {
            for (QWidget* c : world_->topPage()->findChildren<QWidget*>(QStringLiteral("attemptResumeCard")))
                if (c->isVisible() && c->accessibleName() == title) return true;
            return false;
        };
        if (!QTest::qWaitFor(listedThere, 3000)) QVERIFY(press(QStringLiteral("MCQ Bank")));
        QVERIFY(waitFor("the practice under See all", listedThere));
        QVERIFY(world_->backTo(QStringLiteral("home")));

        QVERIFY(resumesFromTheHome());
        // Left again by Back, still without an answer: offered again, and resumed again.
        QVERIFY(leavesThePlayerForHome(QStringLiteral("Back"), QStringLiteral("Stay here"), QStringLiteral("Exit")));
        QVERIFY(resumesFromTheHome());
    }
};
REGISTER_TEST(MainRoadBookmarkTest);

#include "bookmark_test_road_test.moc"
