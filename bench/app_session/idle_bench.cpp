// Usage: bench_idle [seconds per place]
// The program at rest: signed in against a sandbox the benchmark starts, it rests on the home, in
// the tutor and in a running exam whose pause dialog is up, touching nothing, while a bare Qt
// window rests beside it. Prints, for each place, the CPU time used per minute and as a share of
// one core, beside the bare window's over the same time, and what woke the program (timers by
// their owners, widgets that painted, animations still running). The goal is at most 0.2 % of a
// core in each place; the exam's once-a-second clock is the one tick it needs.
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "bench/app_session/signed_in_program.h"
#include "bench/app_session/wake_up_tally.h"

using bench_session::SignedInProgram;

namespace {

constexpr double kGoalShare = 0.002;  // of one core
constexpr int kSettleMs = 4000;       // the place's own loads and entrance animations end first

struct Rest {
    double programMs = 0;
    double bareMs = 0;
    double seconds = 0;
    int timers = 0;
    int paints = 0;
    QStringList sources;
};

Rest measure(QProcess& bare, int seconds) {
    SignedInProgram::runFor(kSettleMs);
    bench_session::WakeUpTally tally;
    tally.start();
    const double cpu0 = bench_session::processCpuMs();
    const double bare0 = bench_session::processCpuMs(bare.processId());
    SignedInProgram::runFor(seconds * 1000);
    Rest rest;
    rest.programMs = bench_session::processCpuMs() - cpu0;
    rest.bareMs = bench_session::processCpuMs(bare.processId()) - bare0;
    rest.seconds = seconds;
    tally.stop();
    rest.timers = tally.timerWakeUps();
    rest.paints = tally.paints();
    rest.sources = tally.top(14);
    return rest;
}

bool report(const char* place, const Rest& rest) {
    const double perMinute = rest.programMs * 60.0 / rest.seconds;
    const double share = rest.programMs / (rest.seconds * 1000.0);
    const double bareShare = rest.bareMs / (rest.seconds * 1000.0);
    const bool met = share <= kGoalShare;
    std::printf("  %-12s %7.1f ms CPU per minute, %.3f %% of a core; bare window %.1f ms per minute, %.3f %%; %d timer wake-ups, %d paints: %s\n",
                place, perMinute, share * 100.0, rest.bareMs * 60.0 / rest.seconds, bareShare * 100.0, rest.timers, rest.paints,
                met ? "met" : "NOT met");
    if (!met || qEnvironmentVariableIsSet("PELSKORA_BENCH_WAKE_UPS"))
        for (const QString& line : rest.sources) std::printf("      %s\n", qPrintable(line));
    std::fflush(stdout);
    return met;
}

// The tutor's home, from the home.
bool openTutor(SignedInProgram& program) {
    if (!program.push(QStringLiteral("duzeriHome"), QVariantMap{})) return false;
    return program.world().waitFor("the tutor", [&] { return program.world().top() == QLatin1String("duzeriHome"); });
}

// A timed test started as a student starts it (the MCQ bank, a subject, a chapter, the paper's
// hub, its instructions), its pause dialog asked for and left up.
bool openPausedExam(SignedInProgram& program) {
    main_road::MainRoadWorld& w = program.world();
    const auto press = [&w](const QString& prefix) {
        if (!w.showsStarting(prefix)) return false;
        main_road::MainRoadWorld::click(w.namedStarting(prefix));
        w.settle(300);
        return true;
    };
    if (!press(QStringLiteral("MCQ Bank")) || !press(QStringLiteral("Cardiology")) || !press(QStringLiteral("Ischaemic heart disease")) ||
        !press(QStringLiteral("Acute coronary syndromes")) || !press(QStringLiteral("Cardiology Test 1")) || !w.on("ShowTestScreen"))
        return false;
    if (!w.tap(QStringLiteral("Test")) || !w.on("testInstructionScreen")) return false;
    if (!w.tap(QStringLiteral("I have read the instructions.")) || !w.tap(QStringLiteral("Start Exam"))) return false;
    if (!w.waitFor("the running exam", [&] { return w.named(QStringLiteral("Pause & Exit")) != nullptr; }, 20000)) return false;
    w.declineOffers();
    main_road::MainRoadWorld::click(w.named(QStringLiteral("Pause & Exit")));
    return w.waitFor("the pause dialog", [&] { return w.named(QStringLiteral("Pause")) != nullptr; });
}

}  // namespace

int main(int argc, char** argv) {
    bench_session::prepareProcess();
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;

    QProcess bare;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PELSKORA_FIRST_FRAME_REPORT"));
    bare.setProcessEnvironment(env);
    bare.start(QStringLiteral(BARE_WINDOW_BINARY), {});
    if (!bare.waitForStarted(10000)) {
        std::fprintf(stderr, "the bare window did not start\n");
        return 1;
    }

    SignedInProgram program;
    if (!program.start()) return 1;
    std::printf("the program at rest, %d s in each place, platform %s\n", seconds, qPrintable(QGuiApplication::platformName()));
    bool met = report("home", measure(bare, seconds));
    if (!openTutor(program)) {
        std::fprintf(stderr, "the tutor did not open\n");
        return 1;
    }
    met = report("tutor", measure(bare, seconds)) && met;
    program.backHome();
    if (!openPausedExam(program)) {
        std::fprintf(stderr, "the exam and its pause dialog did not open\n");
        return 1;
    }
    QStringList pages;
    if (QWidget* nav = program.world().navigator())
        for (QObject* child : nav->children())
            if (auto* page = qobject_cast<QWidget*>(child))
                pages << QStringLiteral("%1%2").arg(QString::fromLatin1(page->metaObject()->className()), page->isVisible() ? QStringLiteral(" (shown)") : QString());
    std::printf("  (stack: %s; pages: %s)\n", qPrintable(program.world().routes().join(QStringLiteral(" > "))), qPrintable(pages.join(QStringLiteral(", "))));
    met = report("paused exam", measure(bare, seconds)) && met;
    std::printf("  (after: %s)\n", qPrintable(program.world().routes().join(QStringLiteral(" > "))));
    std::printf("goal: at most %.1f %% of a core in every place: %s\n", kGoalShare * 100.0, met ? "met" : "NOT met");
    bare.kill();
    bare.waitForFinished(3000);
    return 0;
}
