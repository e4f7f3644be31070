// Usage: bench_startup [runs] [host program]
// Start-up benchmark: wall time from starting the process to its first painted frame, for
// pelskora_lms and for a bare Qt window, side by side with their ratio (goal: at most 1.5x).
// Both programs print "first-frame-ms <n>" when PELSKORA_FIRST_FRAME_REPORT is set and, with
// the value "exit", close themselves right after.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

struct Sample {
    qint64 wallMs = -1;     // measured here, from start() to the report line
    qint64 reportedMs = -1; // measured by the program from its main()
};

std::optional<Sample> runOnce(const QString& program, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    if (!process.waitForStarted(10000)) return std::nullopt;
    QByteArray out;
    Sample sample;
    while (clock.elapsed() < 60000) {
        if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning) break;
        out += process.readAllStandardOutput();
        const qsizetype at = out.indexOf("first-frame-ms ");
        if (at >= 0 && out.indexOf('\n', at) > at) {
            sample.wallMs = clock.elapsed();
            sample.reportedMs = out.mid(at + 15, out.indexOf('\n', at) - at - 15).trimmed().toLongLong();
            break;
        }
    }
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(2000);
    }
    if (sample.wallMs < 0) {
        std::fprintf(stderr, "%s never reported a frame:\n%s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        return std::nullopt;
    }
    return sample;
}

qint64 median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir home;  // the host registers its URL scheme under XDG_DATA_HOME on every start
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PELSKORA_FIRST_FRAME_REPORT"), QStringLiteral("exit"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY")) &&
        !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // A second argument names another host program to measure (another build of it).
    const QString host = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(HOST_BINARY);
    const QString programs[2] = {host, QStringLiteral(BARE_WINDOW_BINARY)};
    std::vector<qint64> wall[2], reported[2];
    // One untimed start each warms the file cache.
    for (const QString& program : programs) runOnce(program, env);
    for (int i = 0; i < runs; ++i) {
        for (int p = 0; p < 2; ++p) {
            const auto sample = runOnce(programs[p], env);
            if (!sample) return 1;
            wall[p].push_back(sample->wallMs);
            reported[p].push_back(sample->reportedMs);
        }
    }
    const qint64 ours = median(wall[0]);
    const qint64 bare = median(wall[1]);
    const double ratio = bare > 0 ? double(ours) / double(bare) : 0.0;
    std::printf("start to first frame (median of %d, platform %s)\n", runs,
                qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("default"))));
    std::printf("  %-16s %6s %10s\n", "program", "wall", "in-process");
    std::printf("  %-16s %4lld ms %7lld ms\n", "pelskora_lms", static_cast<long long>(ours),
                static_cast<long long>(median(reported[0])));
    std::printf("  %-16s %4lld ms %7lld ms\n", "bare Qt window", static_cast<long long>(bare),
                static_cast<long long>(median(reported[1])));
    std::printf("  ratio %.2fx (goal <= 1.50x): %s\n", ratio, ratio <= 1.5 ? "met" : "NOT met");
    return 0;
}
