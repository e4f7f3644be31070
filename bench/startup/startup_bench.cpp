// Usage: bench_startup [runs] [host program]   (PELSKORA_BENCH_SIGNED_IN=1: a signed-in student,
// signed in for real against a sandbox the benchmark starts, which answers the home's calls)
// Start-up benchmark: wall time from starting the process to its first flushed frame, and its
// resident memory ten seconds after the start (PELSKORA_SETTLED_AT_MS) with the first screen open,
// for pelskora_lms and for a bare Qt window, interleaved run by run. Prints the medians (with min and max) of each, the CPU time each
// used up to its first frame (steadier than the clock on a busy machine) and, last, the first-frame
// ratio (goal: at most 1.5x; memory: at most 2x).
// Both programs print "first-frame-cpu-ms <n>", "first-frame-libraries <n>", "first-frame-ms <n>"
// and then "settled-rss-kb <n>"
// when PELSKORA_FIRST_FRAME_REPORT is set and, with the value "exit", close themselves after that.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The program's start waits this long, by design, after its window facilities and before its
// second PDF engine and its root (AppStartup::kSettleDelayMs): a floor no start-up work can lower.
constexpr qint64 kStartPauseMs = 200;

struct Sample {
    qint64 wallMs = -1;      // measured here, from start() to the frame line
    qint64 reportedMs = -1;  // measured by the program from its main()
    qint64 cpuMs = -1;       // CPU time the program used up to its first frame
    qint64 libraries = -1;   // shared libraries loaded before its first frame
    qint64 rssKiB = -1;
};

// The number after `label` in `out`, once its line is complete.
std::optional<qint64> valueAfter(const QByteArray& out, const QByteArray& label) {
    const qsizetype at = out.indexOf(label);
    if (at < 0) return std::nullopt;
    const qsizetype end = out.indexOf('\n', at);
    if (end < 0) return std::nullopt;
    return out.mid(at + label.size(), end - at - label.size()).trimmed().toLongLong();
}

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
        if (sample.wallMs < 0) {
            if (const auto ms = valueAfter(out, "first-frame-ms ")) {
                sample.wallMs = clock.elapsed();
                sample.reportedMs = *ms;
                sample.cpuMs = valueAfter(out, "first-frame-cpu-ms ").value_or(-1);
                sample.libraries = valueAfter(out, "first-frame-libraries ").value_or(-1);
            }
        }
        if (const auto kib = valueAfter(out, "settled-rss-kb ")) {
            sample.rssKiB = *kib;
            break;
        }
    }
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(2000);
    }
    if (sample.wallMs < 0 || sample.rssKiB < 0) {
        std::fprintf(stderr, "%s never reported a frame and its memory:\n%s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        return std::nullopt;
    }
    return sample;
}

// The sandbox the signed-in runs talk to, on a free loopback port. Its log goes to a file: nothing
// reads its output while a program runs, and a full pipe would stop it answering.
class Sandbox {
public:
    ~Sandbox() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
    }
    bool start(const QString& folder) {
        const QString log = folder + QStringLiteral("/sandbox.log");
        process_.setStandardOutputFile(log);
        process_.setStandardErrorFile(log);
        process_.start(QStringLiteral(SANDBOX_BINARY), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--media-dir"),
                                                       QStringLiteral(BENCH_BINARY_DIR "/sandbox-media")});
        if (!process_.waitForStarted(5000)) return false;
        static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000 && process_.state() == QProcess::Running) {
            QFile file(log);
            if (file.open(QIODevice::ReadOnly)) {
                const auto m = listening.match(QString::fromUtf8(file.readAll()));
                if (m.hasMatch()) {
                    base_ = m.captured(1);
                    return true;
                }
            }
            QThread::msleep(50);
        }
        return false;
    }
    QString base() const { return base_; }

private:
    QProcess process_;
    QString base_;
};

// POSTs a JSON body to the sandbox's API and answers the reply's object (empty on failure).
QJsonObject post(QNetworkAccessManager& network, const QString& url, const QJsonObject& body) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject out = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return out;
}

// The demo student's sign-in with the code the sandbox always accepts: its session token.
QString signInDemo(const QString& base) {
    QNetworkAccessManager network;
    const QString api = base + QStringLiteral("/api/");
    post(network, api + QStringLiteral("sendwhatsappOtp"), {{QStringLiteral("phone"), QStringLiteral("9876500001")}});
    return post(network, api + QStringLiteral("user/LoginWithOtp2"),
                {{QStringLiteral("phone"), QStringLiteral("9876500001")}, {QStringLiteral("userOTP"), QStringLiteral("1234")}})
        .value(QStringLiteral("token"))
        .toString();
}

// A student signed in on an earlier run: the token in the credential file the program falls back
// to without a system keychain, and the sign-in flags the splash reads.
void seedSignedIn(const QString& dataHome, const QString& token) {
    const QString folder = dataHome + QStringLiteral("/pelskora/pelskora_lms");
    QDir().mkpath(folder);
    const auto write = [&folder](const char* name, const QByteArray& text) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        if (file.open(QIODevice::WriteOnly)) file.write(text);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    write("secure_storage.json", QJsonDocument(QJsonObject{{QStringLiteral("auth.token"), token}, {QStringLiteral("auth.user_id"), QStringLiteral("demo")}})
                                     .toJson(QJsonDocument::Compact));
    write("preferences.json", R"({"isloggedInEmail": true, "isLoggedInWt": true})");
}

struct Stats {
    double median = 0, min = 0, max = 0;
};

Stats stats(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

void printRow(const char* what, const Stats& s, const char* unit) {
    std::printf("  %-32s %8.1f %s  (min %.1f, max %.1f)\n", what, s.median, unit, s.min, s.max);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QTemporaryDir home;  // the host registers its URL scheme under XDG_DATA_HOME on every start
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PELSKORA_FIRST_FRAME_REPORT"), QStringLiteral("exit"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("PELSKORA_SETTLED_AT_MS"))) env.insert(QStringLiteral("PELSKORA_SETTLED_AT_MS"), QStringLiteral("10000"));
    const bool signedIn = qEnvironmentVariableIntValue("PELSKORA_BENCH_SIGNED_IN") == 1;
    Sandbox sandbox;
    if (signedIn) {
        // A server that answers: the home's replies arrive and are held, as a student's are.
        if (!sandbox.start(home.path())) {
            std::fprintf(stderr, "the sandbox did not start\n");
            return 1;
        }
        const QString token = signInDemo(sandbox.base());
        if (token.isEmpty()) {
            std::fprintf(stderr, "the demo student's sign-in failed\n");
            return 1;
        }
        seedSignedIn(home.path(), token);
        const QString base = sandbox.base();
        const std::pair<const char*, QString> roots[] = {
            {"PELSKORA_API_ROOT", base + QStringLiteral("/api/")},
            {"PELSKORA_PREDICTION_ROOT", base + QStringLiteral("/predict/")},
            {"PELSKORA_SOCKET_URL", base},
            {"PELSKORA_REMOTE_CONFIG_URL", base + QStringLiteral("/remote-config.json")},
            {"PELSKORA_UPDATE_FEED_URL", base + QStringLiteral("/appcast.xml")},
            {"PELSKORA_MEDIA_ROOT", base + QStringLiteral("/media/")},
            {"PELSKORA_VIDEO_STILL_ROOT", base + QStringLiteral("/video-stills")},
        };
        for (const auto& [name, value] : roots) env.insert(QLatin1String(name), value);
        env.insert(QStringLiteral("PELSKORA_SECURE_STORAGE"), QStringLiteral("file"));
    }
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY")) &&
        !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // A second argument names another host program to measure (another build of it).
    const QString host = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(HOST_BINARY);
    const QString programs[2] = {host, QStringLiteral(BARE_WINDOW_BINARY)};
    std::vector<double> wall[2], reported[2], cpu[2], libraries[2], rss[2], frameRatio, workRatio, cpuRatio, rssRatio;
    // One untimed start each warms the file cache; it need not wait for its memory to settle.
    QProcessEnvironment warmUp = env;
    warmUp.insert(QStringLiteral("PELSKORA_SETTLED_AT_MS"), QStringLiteral("0"));
    for (const QString& program : programs) runOnce(program, warmUp);
    for (int i = 0; i < runs; ++i) {
        Sample pair[2];
        for (int p = 0; p < 2; ++p) {
            const auto sample = runOnce(programs[p], env);
            if (!sample) return 1;
            pair[p] = *sample;
            wall[p].push_back(double(sample->wallMs));
            reported[p].push_back(double(sample->reportedMs));
            cpu[p].push_back(double(sample->cpuMs));
            libraries[p].push_back(double(sample->libraries));
            rss[p].push_back(sample->rssKiB / 1024.0);
        }
        frameRatio.push_back(double(pair[0].wallMs) / double(std::max<qint64>(1, pair[1].wallMs)));
        workRatio.push_back(double(std::max<qint64>(1, pair[0].wallMs - kStartPauseMs)) / double(std::max<qint64>(1, pair[1].wallMs)));
        cpuRatio.push_back(double(pair[0].cpuMs) / double(std::max<qint64>(1, pair[1].cpuMs)));
        rssRatio.push_back(double(pair[0].rssKiB) / double(std::max<qint64>(1, pair[1].rssKiB)));
    }
    std::printf("start to first frame, %d interleaved runs, platform %s, %s, memory read %s ms after the start\n", runs,
                qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("default (xcb)"))),
                signedIn ? "signed in" : "not signed in", qPrintable(env.value(QStringLiteral("PELSKORA_SETTLED_AT_MS"))));
    printRow("pelskora_lms wall", stats(wall[0]), "ms");
    printRow("pelskora_lms in-process", stats(reported[0]), "ms");
    printRow("pelskora_lms CPU to frame", stats(cpu[0]), "ms");
    printRow("pelskora_lms libraries at frame", stats(libraries[0]), "");
    printRow("pelskora_lms settled RSS", stats(rss[0]), "MB");
    printRow("bare Qt window wall", stats(wall[1]), "ms");
    printRow("bare Qt window in-process", stats(reported[1]), "ms");
    printRow("bare Qt window CPU to frame", stats(cpu[1]), "ms");
    printRow("bare Qt window libraries at frame", stats(libraries[1]), "");
    printRow("bare Qt window settled RSS", stats(rss[1]), "MB");
    const Stats cpuUse = stats(cpuRatio);
    std::printf("  CPU-time ratio %.2fx (min %.2f, max %.2f)\n", cpuUse.median, cpuUse.min, cpuUse.max);
    const Stats memory = stats(rssRatio);
    const Stats frame = stats(frameRatio);
    std::printf("  memory ratio %.2fx (min %.2f, max %.2f; goal <= 2.00x): %s\n", memory.median, memory.min, memory.max,
                memory.median <= 2.0 ? "met" : "NOT met");
    std::printf("ratio first frame %.2fx (min %.2f, max %.2f; goal <= 1.50x): %s\n", frame.median, frame.min, frame.max,
                frame.median <= 1.5 ? "met" : "NOT met");
    const Stats work = stats(workRatio);
    std::printf("  (less the start's fixed %d ms pause before its second PDF engine: %.2fx, min %.2f, max %.2f)\n", int(kStartPauseMs),
                work.median, work.min, work.max);
    return 0;
}
