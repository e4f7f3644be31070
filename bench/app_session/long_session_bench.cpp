// Usage: bench_long_session [rounds] [every nth row]
// A long session: signed in against a sandbox the benchmark starts, it opens every row of the
// route table once with the arguments the sandbox's data provides and goes back home, round after
// round (two by default). Prints the resident memory after each round, once the program has been
// at rest long enough to give back what the closed pages held (nothing is trimmed for it: it is
// what the program keeps) and how far the last round is above the
// first (goal: at most 10 %: nothing kept per visit), what the memory after the last round is made
// of (the heap, each engine's libraries and files, the pictures the image cache holds, the largest
// files by name) and whether
// it stays within 200 MB beside that cache (which may hold up to 200 MB of its own), and each
// round's time from a push to the new page's first frame, median and 95th percentile over the
// rows (goal: p95 at most 100 ms), with the slowest rows.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/shell/closed_page_release.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "bench/app_session/resident_parts.h"
#include "bench/app_session/signed_in_program.h"
#include "tests/route_walk/route_walk_rows.h"

using bench_session::SignedInProgram;

namespace {

constexpr double kGrowthGoal = 0.10;
constexpr double kOpenGoalMs = 100.0;
constexpr double kResidentGoalMb = 200.0;  // after the rounds, the image cache counted apart
constexpr int kWatchMs = 200;  // a page's first loads come in before it is left

// The first frame painted of any page that comes on top after `armed`.
class FirstFrameWatch : public QObject {
public:
    QPointer<QWidget> below;
    qint64 paintedAt = -1;
    QElapsedTimer clock;
    void arm(QWidget* current) {
        below = current;
        paintedAt = -1;
        clock.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (paintedAt >= 0 || event->type() != QEvent::Paint) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !below) return false;
        // A paint inside a page of the navigator other than the one it was pushed from.
        for (QWidget* up = widget; up; up = up->parentWidget()) {
            if (up == below) return false;
            if (up->parentWidget() && up->parentWidget() == below->parentWidget()) {
                paintedAt = clock.elapsed();
                return false;
            }
        }
        return false;
    }
};

struct Round {
    std::vector<std::pair<double, QString>> opens;
    double residentMb = 0;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5))];
}

QStringList rowsToOpen(int stride) {
    QStringList names;
    for (const route_walk::TableRow& row : route_walk::tableRows()) names << row.name;
    for (const QString& name : Routes::rowNames())
        if (!names.contains(name)) names << name;
    QStringList out;
    for (int i = 0; i < names.size(); i += stride)
        if (route_walk::openedFromTheirModules().value(names[i]).isEmpty()) out << names[i];
    return out;
}

Round walk(SignedInProgram& program, FirstFrameWatch& watch, const QStringList& rows) {
    Round round;
    for (const QString& route : rows) {
        Navigator* nav = program.navigator();
        if (!nav) break;
        watch.arm(nav->topPage());
        if (program.push(route, route_walk::goodArguments(route))) {
            (void)QTest::qWaitFor([&] { return watch.paintedAt >= 0; }, 3000);
            if (watch.paintedAt >= 0) round.opens.push_back({double(watch.paintedAt), route});
            QTest::qWait(kWatchMs);
        }
        program.backHome();
    }
    // The deferred deletions and the last replies, and the program's own release at rest after them.
    SignedInProgram::runFor(1500 + ClosedPageRelease::kRestMs);
    round.residentMb = bench_session::residentMb();
    return round;
}

void print(int index, const Round& round) {
    std::vector<double> ms;
    for (const auto& [t, name] : round.opens) ms.push_back(t);
    auto slowest = round.opens;
    std::sort(slowest.begin(), slowest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList names;
    for (std::size_t i = 0; i < std::min<std::size_t>(5, slowest.size()); ++i)
        names << QStringLiteral("%1 %2 ms").arg(slowest[i].second).arg(slowest[i].first, 0, 'f', 0);
    std::printf("  round %d: %zu screens opened, first frame median %.1f ms, p95 %.1f ms; resident %.1f MB; slowest: %s\n", index,
                round.opens.size(), percentile(ms, 0.5), percentile(ms, 0.95), round.residentMb, qPrintable(names.join(QStringLiteral(", "))));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    bench_session::prepareProcess();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 2;
    const int stride = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    SignedInProgram program;
    if (!program.start()) return 1;
    Navigator::setAnimationsEnabled(false);  // a screen's open is its build and first frame
    const QStringList rows = rowsToOpen(stride);
    FirstFrameWatch watch;
    app.installEventFilter(&watch);
    std::printf("a long session: %lld rows of the route table, %d rounds, platform %s\n", static_cast<long long>(rows.size()), rounds,
                qPrintable(QGuiApplication::platformName()));
    std::printf("  at the start: resident %.1f MB; %s\n", bench_session::residentMb(),
                qPrintable(bench_session::ResidentParts::read(program.navigator()).describe()));
    std::vector<Round> done;
    for (int r = 0; r < rounds; ++r) {
        done.push_back(walk(program, watch, rows));
        print(r + 1, done.back());
    }
    const bench_session::ResidentParts after = bench_session::ResidentParts::read(program.navigator());
    std::printf("  after the rounds: %s\n", qPrintable(after.describe()));
    // PELSKORA_BENCH_FILES=n lists the n largest files instead of twelve.
    const int files = qEnvironmentVariableIsSet("PELSKORA_BENCH_FILES") ? qEnvironmentVariableIntValue("PELSKORA_BENCH_FILES") : 12;
    std::printf("  the largest files: %s\n", qPrintable(after.describeLargestFiles(files)));
    std::vector<double> all;
    for (const Round& round : done)
        for (const auto& [t, name] : round.opens) all.push_back(t);
    const double growth = done.back().residentMb / std::max(1.0, done.front().residentMb) - 1.0;
    const double p95 = percentile(all, 0.95);
    std::printf("memory after the last round %.1f %% above the first (goal <= %.0f %%): %s\n", growth * 100.0, kGrowthGoal * 100.0,
                growth <= kGrowthGoal ? "met" : "NOT met");
    const double beside = done.back().residentMb - after.picturesCachedMb;
    std::printf("resident after the rounds %.1f MB beside the image cache's %.1f MB (goal <= %.0f MB): %s\n", beside, after.picturesCachedMb,
                kResidentGoalMb, beside <= kResidentGoalMb ? "met" : "NOT met");
    std::printf("screen open p95 %.1f ms over every round (goal <= %.0f ms): %s\n", p95, kOpenGoalMs, p95 <= kOpenGoalMs ? "met" : "NOT met");
    return 0;
}
