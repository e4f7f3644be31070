#pragma once
// The world of the main-road walk: a sandbox process, a fresh home folder with the program's
// service roots pointed at the sandbox, and the program's own window with the built app module
// loaded into it. Everything the walk touches is found through Qt's object tree (object names,
// accessible names, the navigator's "routeNames" property), never through the app's types: the
// app lives in its module, as it does when a student starts the program.
#include <QElapsedTimer>
#include <QJsonValue>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "tests/support/sandbox_process.h"
#include "tests/support/temp_app_dirs.h"

namespace host {
class EngineWindow;
}

namespace main_road {

class MainRoadWorld {
public:
    // The first phase makes a fresh home folder; the phase after the restart (a child process)
    // keeps the one it inherits, with the sandbox and the service roots of the first.
    enum class Folders { fresh, inherited };
    explicit MainRoadWorld(Folders folders = Folders::fresh);
    ~MainRoadWorld();
    MainRoadWorld(const MainRoadWorld&) = delete;
    MainRoadWorld& operator=(const MainRoadWorld&) = delete;

    // Starts the sandbox with its switches `sandboxArgs` (false when it does not start).
    bool startSandbox(const QStringList& sandboxArgs = {});
    // Opens the program's window on the app module, with the process arguments `arguments` (a
    // link the program is started with); false when the module does not load.
    bool startProgram(const QStringList& arguments = {});
    // Closes the program's window, as a student quitting it.
    void quitProgram();
    // Runs the test class `phase` of this executable as a child process on the same folders and
    // sandbox (the program started again); true when it passed. Its output goes to the log.
    bool runPhase(const QString& phase, int timeoutMs);
    testing_support::SandboxProcess& sandbox() { return sandbox_; }
    QWidget* window() const;

    // The route names on the app's page stack, bottom first (empty before the app drew).
    QStringList routes() const;
    QString top() const;
    QWidget* navigator() const;
    // The page on top of the stack.
    QWidget* topPage() const;

    // The visible widget under the top page (or the window, for dialogs and sheets) whose
    // accessible name is `name`, or null.
    QWidget* named(const QString& name) const;
    // The same for the first name that starts with `prefix` (names that carry figures).
    QWidget* namedStarting(const QString& prefix) const;
    // All visible widgets of the window whose accessible name is set, for the Tab check.
    QStringList visibleNames() const;

    // On the sign-in page: types the demo student's phone and the code the sandbox always takes
    // for it, up to the code's last digit; false when a field does not come within `stepMs`. The
    // walk confirms the code its own way ("Verify Code", or Return on the last digit).
    bool enterTheDemoCode(int stepMs);
    // True when Tab, pressed from the window's first focusable control, reaches `widget`.
    bool reachableByTab(QWidget* widget) const;
    // The "data" of the sandbox's answer to GET `pathAndQuery` (its admin routes).
    QJsonValue sandboxData(const QString& pathAndQuery) const;
    // POSTs the JSON `body` to one of the sandbox's admin routes; true when it answered 200.
    bool sandboxPost(const QString& path, const QByteArray& body) const;
    // DELETEs one of the sandbox's admin routes (its faults); true when it answered 200.
    bool sandboxDelete(const QString& path) const;
    // The sandbox's own time answering API requests so far: (requests, microseconds).
    QPair<qint64, qint64> sandboxHandling() const;
    // Notes the time since the program's window was created, against the sandbox's handling
    // time since then, and prints the step; the benchmark of the walk.
    void markStep(const QString& step);

    // Goes back page by page with each page's "Back" button until `route` is on top; false
    // when a page has no back button or does not leave.
    bool backTo(const QString& route);
    // Pays on the sandbox's gateway page shown in the payment page ("PaymentPage" on top, its web
    // view named "Payment gateway checkout"): true once the payment page is left, within `ms`.
    bool payOnTheGatewayPage(int ms = 40000);
    // Clicks a widget in its middle, as a student would.
    static void click(QWidget* widget);
    // Waits `ms`, for what runs on a timer of its own (a toast's time, a save after a pause);
    // the time is not counted as the program's.
    void settle(int ms);
    // Waits until the window holds still (its picture the same 100 ms apart, no animation, no
    // reply on its way), at most `capMs`: a slide or a fade has ended and a page's loads have come.
    // The time is not counted either.
    void settleStill(int capMs);
    // Saves the window as build/screenshots/main-road/<name>_light.png and <name>_dark.png (not
    // counted either). While the program follows the system's theme, the other picture is taken
    // by switching the system palette and back; otherwise (the sign-in pages, which are always
    // light, or a theme the student picked) only the theme in force is saved.
    bool shot(const QString& name);
    // Whether the program still follows the system's theme (see `shot`).
    void setFollowsSystemTheme(bool follows) { followsSystemTheme_ = follows; }

    // The steps of a road, each saying where it is stuck (the route and the names it sees) when
    // what it waits for does not come within `ms`.
    bool waitFor(const char* what, const std::function<bool()>& reached, int ms = 15000) const;
    bool shows(const QString& name) const;
    bool showsStarting(const QString& prefix) const;
    // The lecture player's controls hide 3 s after the last playback action: taps the picture,
    // away from its buttons, until they show (with "Play" or "Pause"); false when they never do.
    bool showPlayerControls();
    // Waits for a control whose name starts with `prefix` among the player's controls.
    bool showsPlayerControlStarting(const QString& prefix);
    bool on(const char* route) const;
    // Clicks the visible control named `name` once it shows, and lets the page settle.
    bool tap(const QString& name);
    // Declines a page's first-visit questions (a tour, what is new, a notice), each answer at
    // most once, after one short wait for any of them.
    void declineOffers();

private:
    std::unique_ptr<testing_support::TempAppDirs> dirs_;
    testing_support::SandboxProcess sandbox_;
    std::unique_ptr<host::EngineWindow> window_;
    QList<QPair<QByteArray, QByteArray>> savedEnv_;
    QElapsedTimer sinceStart_;
    qint64 notCountedMs_ = 0;
    QPair<qint64, qint64> handlingAtStart_;
    bool followsSystemTheme_ = false;
    bool save(const QString& name);
    void setEnv(const char* name, const QByteArray& value);
};

}  // namespace main_road
