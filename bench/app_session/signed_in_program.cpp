/*
 * Brings the real program up against a sandbox, moves it between pages for a benchmark, and reads
 * CPU and memory figures. start() runs its stages in a fixed order, and the first of them to fail
 * ends it with false. Afterwards push() and backHome() work through the navigator, which they look
 * up again after waiting instead of keeping the pointer. Tasks from navigation are collected in
 * pushed_ and held until destruction.
 */
#include "bench/app_session/signed_in_program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <unistd.h>

#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "host/plugins/webview/shared_gl_context.h"
#include "host/src/allocator_arenas.h"
#include "host/src/process_usage.h"

namespace bench_session {

SignedInProgram::SignedInProgram() : world_(std::make_unique<main_road::MainRoadWorld>()) {}

// The predicate accepts no page, so popUntil goes down as far as the navigator allows and the
// popped pages' tasks can resolve. Only then are the tasks dropped, and the world that hands out
// the navigator goes last.
SignedInProgram::~SignedInProgram() {
    if (Navigator* nav = navigator()) nav->popUntil([](const PageRoutePtr&) { return false; });
    pushed_.clear();
    world_.reset();
}

Navigator* SignedInProgram::navigator() const { return qobject_cast<Navigator*>(world_->navigator()); }

bool SignedInProgram::start(const QStringList& sandboxArgs) { return start(sandboxArgs, {}); }

bool SignedInProgram::start(const QStringList& sandboxArgs, const std::function<bool(main_road::MainRoadWorld&)>& prepare) {
    if (!world_->startSandbox(sandboxArgs)) {
        std::fprintf(stderr, "the sandbox did not start\n");
        return false;
    }
    // An empty function counts as nothing to prepare, which is what the shorter overload passes.
    if (prepare && !prepare(*world_)) {
        std::fprintf(stderr, "the sandbox's switches were not taken\n");
        return false;
    }
    if (!world_->startProgram()) {
        std::fprintf(stderr, "the program's window did not open\n");
        return false;
    }
    if (!signIn()) {
        std::fprintf(stderr, "the demo student's sign-in did not reach the home (on %s)\n", qPrintable(world_->top()));
        return false;
    }
    // Reports nothing back: a question left open does not make start() fail.
    answerFirstRun();
    return navigator() != nullptr;
}

bool SignedInProgram::signIn() {
    main_road::MainRoadWorld& w = *world_;
    w.window()->activateWindow();
    (void)QTest::qWaitForWindowActive(w.window(), 5000);
    if (!w.waitFor("the sign-in page", [&] { return w.named(QStringLiteral("Mobile number")) != nullptr; }, 30000)) return false;
    w.settle(600);
    QWidget* field = w.named(QStringLiteral("Mobile number"));
    // The name may sit on the line edit itself or on a widget around it.
    auto* edit = qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field) : field->findChild<QLineEdit*>();
    if (!edit) return false;
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("9876500001"));
    QTest::keyClick(edit, Qt::Key_Return);
    if (!w.waitFor("the code page", [&] { return w.named(QStringLiteral("Code digit 1")) != nullptr; }, 15000)) return false;
    w.named(QStringLiteral("Code digit 1"))->setFocus();
    // On a window system the focus follows the typing only in the active window; each digit goes
    // to its own box when the focus is not known.
    int box = 1;
    // The focused widget is asked for anew at each digit, so the page may move the focus itself.
    // The box number advances either way: if focus is lost at the third digit, "Code digit 3" is
    // looked up.
    for (const QChar digit : QStringLiteral("1234")) {
        QWidget* target = QApplication::focusWidget();
        if (!target) target = w.named(QStringLiteral("Code digit %1").arg(box));
        if (!target) return false;
        QTest::keyClicks(target, QString(digit));
        ++box;
    }
    w.settle(600);
    QWidget* last = w.named(QStringLiteral("Code digit 4"));
    if (!last) return false;
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Return);
    // The whole route list must be the home alone; a home above a remaining sign-in page does not
    // count.
    return w.waitFor("the home", [&] { return w.routes() == QStringList{QStringLiteral("home")}; }, 15000);
}

void SignedInProgram::answerFirstRun() {
    QElapsedTimer clock;
    clock.start();
    // Milliseconds on the clock when the last answer was done. With no question the loop ends just
    // after 4000; an answer finished at 2500 moves that past 6500. Questions that keep coming are
    // cut off at about 30 seconds.
    qint64 quietSince = 0;
    while (clock.elapsed() < 30000) {
        bool asked = false;
        for (const QString& answer : {QStringLiteral("Use Auto"), QStringLiteral("Skip"), QStringLiteral("Don't show again")})
            if (QWidget* w = world_->named(answer)) {
                main_road::MainRoadWorld::click(w);
                asked = true;
                QTest::qWait(300);
            }
        if (asked) quietSince = clock.elapsed();
        if (clock.elapsed() - quietSince > 4000) return;
        QTest::qWait(50);
    }
}

bool SignedInProgram::push(const QString& route, const QVariant& arguments, int ms) {
    Navigator* nav = navigator();
    if (!nav) return false;
    // Success is measured against this depth, so a route that replaces the current page without
    // deepening the stack reports false.
    const int depth = nav->depth();
    try {
        // Kept instead of awaited: waiting here would block until the page is popped.
        pushed_.push_back(nav->pushNamed(route, arguments));
    } catch (const std::exception&) {
        return false;
    }
    return QTest::qWaitFor([&] { return navigator() && navigator()->depth() > depth && navigator()->topPage(); }, ms);
}

void SignedInProgram::backHome() {
    // Waiting runs the event loop, in which new overlays or pages can appear, so clearing is
    // repeated up to six times until one page and no overlay remain.
    for (int i = 0; i < 6; ++i) {
        Navigator* nav = navigator();
        if (!nav) break;
        while (Overlays::dismissTop(nav)) QTest::qWait(20);
        nav->popUntil([](const PageRoutePtr&) { return false; });
        QTest::qWait(30);
        if (navigator() && navigator()->depth() == 1 && Overlays::openCount(navigator()) == 0) break;
    }
    // A depth of one does not tell which page is left. If it is not the home, the whole stack is
    // replaced by it.
    if (world_->top() != QLatin1String("home") && navigator()) {
        pushed_.push_back(navigator()->pushNamedAndRemoveUntil(QStringLiteral("home"), Navigator::removeAll()));
        (void)QTest::qWaitFor([this] { return world_->top() == QLatin1String("home"); }, 3000);
    }
}

void SignedInProgram::runFor(int ms) {
    QEventLoop loop;
    // The timer can fire only once exec() runs the loop, so even 0 ms cannot quit too early.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void prepareProcess() {
    host::limitAllocatorArenas();  // as the program's main does
    // Unset and empty are treated alike, while a value already given in the environment is kept.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    host::plugins::leaveGlOutUnlessAsked();  // as the program's main does
}

double processCpuMs() { return double(host::cpuMs()); }

// The command name may itself hold spaces or parentheses, hence the cut at the last one. Counting
// then starts at the process state as field 0.
double processCpuMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Covers indexes 11 and 12 below; an empty read splits into a single field and also gives -1.
    if (fields.size() < 13) return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    // Ticks become milliseconds by the system's rate: 150 + 100 ticks at 100 per second give 2500.
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double residentMb() { return double(host::residentKiB()) / 1024.0; }

}  // namespace bench_session
