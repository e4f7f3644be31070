#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "tests/main_road/main_road_world.h"
#include "tests/support/on_screen.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {
constexpr int kWebPagesStepMs = 20000;
// What the window system shows and what the widgets paint may differ by a caret or a spinner's
// turn; a page drawn over a dialog, or a window that takes no frames, differs far more.
constexpr double kWebPagesShownAsPainted = 6.0;
}  // namespace

// The program's web pages on a real window system (a virtual X display in CI), where the window
// is composed with the pages' own GL frames: a live class joined and left, whose leave dialog
// shows over the meeting and whose window paints again once the class is left, and a diagram of
// the tutor drawn by the mermaid shipped beside the program, in the reply and on its own page.
// The entry main_road_web_pages (tests/main_road/CMakeLists.txt) runs it on a program and a
// sandbox of its own.
class MainRoadWebPages : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    // Taps the control named `name`, or the first whose name starts with it, and declines what
    // the page then offers.
    bool press(const QString& name, bool starting = false) {
        const auto find = [&] { return starting ? world_->namedStarting(name) : world_->named(name); };
        if (!world_->waitFor(qPrintable(name), [&] { return find() != nullptr; }, kWebPagesStepMs)) return false;
        MainRoadWorld::click(find());
        world_->settleStill(700);
        world_->declineOffers();
        return true;
    }
    // `widget`'s rectangle in the window's coordinates.
    // The part of `widget` inside the window (what the window system can show of it).
    QRect inWindow(QWidget* widget) const {
        return QRect(widget->mapTo(world_->window(), QPoint(0, 0)), widget->size()).intersected(world_->window()->rect());
    }
    // Whether the window system shows what the widgets paint, over `area` or the whole window.
    bool shownAsPainted(const char* what, const QRect& area = {}) {
        QWidget* window = world_->window();
        double gap = -1;
        const bool same = QTest::qWaitFor([&] {
            gap = area.isNull() ? testing_support::onScreenDifference(window) : testing_support::onScreenDifference(window, area);
            return gap >= 0 && gap < kWebPagesShownAsPainted;
        }, 5000);
        if (!same) qWarning().noquote() << what << "on screen differs from the widgets by" << gap;
        return same;
    }
    // The demo student's phone and the code the sandbox always takes for it.
    void signIn() {
        QVERIFY(world_->enterTheDemoCode(kWebPagesStepMs));
        MainRoadWorld::click(world_->named(QStringLiteral("Verify Code")));
        QVERIFY(world_->on("home"));
        if (QTest::qWaitFor([this] { return world_->named(QStringLiteral("Use Auto")) != nullptr; }, 10000))
            QVERIFY(world_->tap(QStringLiteral("Use Auto")));
        world_->declineOffers();
        world_->settle(3000);  // the welcome toast's time
        world_->declineOffers();
    }

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadWebPages") QSKIP("runs as the main road's web-pages entry only");
        // Offscreen there is no GL for the web engine, and nothing to compare the widgets with.
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) QSKIP("needs a window system: run under xvfb-run");
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
        // Keys typed reach the focused field once the window is active.
        world_->window()->activateWindow();
        QTest::qWaitForWindowActive(world_->window());
        QVERIFY(world_->on("login"));
        signIn();
    }
    void cleanupTestCase() { world_.reset(); }

    // Home → Live Classes → Join now: the class runs in the program. Leave asks first, and the
    // question shows over the meeting's page; "Leave" returns to the live classes, and the
    // window paints what its widgets paint again, after a resize too.
    void joinsALiveClassAndLeaves() {
        QVERIFY(press(QStringLiteral("Live Classes")) && world_->on("liveclassmainscreen"));
        QVERIFY(shownAsPainted("the live classes"));
        QVERIFY(press(QStringLiteral("Join now"), true) && world_->on("liveClassZoomMeeting"));
        QVERIFY(world_->waitFor("the class joined", [this] { return world_->topPage()->accessibleDescription() == QLatin1String("In class"); }, 30000));
        world_->settleStill(800);
        QVERIFY(shownAsPainted("the class"));
        world_->shot(QStringLiteral("w10_live_class"));
        MainRoadWorld::click(world_->named(QStringLiteral("Leave class")));
        QVERIFY(world_->shows(QStringLiteral("Stay")));
        world_->settleStill(400);
        QWidget* leave = world_->named(QStringLiteral("Leave"));
        QVERIFY(leave);
        QVERIFY(shownAsPainted("the leave question", inWindow(leave->parentWidget())));
        world_->shot(QStringLiteral("w11_live_class_leave"));
        MainRoadWorld::click(leave);
        QVERIFY(world_->on("liveclassmainscreen"));
        world_->settleStill(1000);
        QVERIFY(shownAsPainted("the live classes after the class"));
        QWidget* window = world_->window();
        const QSize size = window->size();
        window->resize(size - QSize(120, 80));
        world_->settleStill(600);
        QVERIFY(shownAsPainted("the live classes at another size"));
        window->resize(size);
        world_->settleStill(600);
        QVERIFY(world_->backTo(QStringLiteral("home")));
    }

    // The tutor's diagram prompt: the reply's diagram is drawn (not an empty box), and "Open"
    // draws it again on a page of its own.
    void drawsATutorDiagram() {
        QVERIFY(press(QStringLiteral("Vidir Tutor")));
        QVERIFY(press(QStringLiteral("Explain the ACS pathway"), true));
        QWidget* diagram = nullptr;
        const auto drawnDiagram = [&] {
            for (QWidget* w : world_->window()->findChildren<QWidget*>())
                if (w->isVisible() && w->accessibleName() == QLatin1String("Diagram") &&
                    testing_support::shownInkShare(world_->window(), inWindow(w)) > 0.02)
                    diagram = w;
            return diagram != nullptr;
        };
        QVERIFY(world_->waitFor("the diagram drawn", drawnDiagram, 40000));
        QVERIFY(shownAsPainted("the reply's diagram", inWindow(diagram)));
        world_->shot(QStringLiteral("w20_tutor_diagram"));
        QVERIFY(press(QStringLiteral("Open")));
        QVERIFY(world_->shows(QStringLiteral("Close diagram")));
        QWidget* close = world_->named(QStringLiteral("Close diagram"));
        diagram = nullptr;
        const auto drawnOnItsPage = [&] {
            for (QWidget* w : close->parentWidget()->findChildren<QWidget*>())
                if (w->isVisible() && w->accessibleName() == QLatin1String("Diagram") &&
                    testing_support::shownInkShare(world_->window(), inWindow(w)) > 0.02)
                    diagram = w;
            return diagram != nullptr;
        };
        QVERIFY(world_->waitFor("the diagram drawn on its page", drawnOnItsPage, 30000));
        world_->shot(QStringLiteral("w21_tutor_diagram_page"));
        MainRoadWorld::click(close);
        world_->settleStill(600);
        QVERIFY(shownAsPainted("the reply after the diagram's page"));
    }
};

REGISTER_TEST(MainRoadWebPages);
#include "web_pages_road_test.moc"
