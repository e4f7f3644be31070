// Standalone driver for builds without libFuzzer: feeds mutated fixtures to the fuzz entry point
// for a bounded time. Usage: bench_fuzz_models [--seconds N] [--seed S] <fixture dir or file>...
// Exit status 0 when every input was read or refused cleanly; an escaping exception or a crash
// ends the run with the input that caused it written to fuzz-crash.json.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/models/json_kit.h"
#include "tests/app/models/json_mutator.h"
#include "bench/fuzz/fuzz_run.h"


namespace {

std::vector<Json> loadSeeds(const QStringList& paths) {
    std::vector<Json> seeds;
    auto add = [&seeds](const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return;
        const Json j = json_kit::parse(f.readAll());
        if (j.is_discarded()) return;
        seeds.push_back(j);
        if (j.is_array())
            for (const Json& e : j) seeds.push_back(e);
    };
    for (const QString& path : paths) {
        if (QFileInfo(path).isDir()) {
            const QDir dir(path);
            for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
                add(dir.filePath(name));
        } else {
            add(path);
        }
    }
    return seeds;
}

bool runOne(const std::string& bytes) { return fuzz_run::runOne(bytes, "fuzz-crash.json", "reader escaped with"); }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const fuzz_run::Options options = fuzz_run::parse(app.arguments().mid(1));
    const int seconds = options.seconds;
    const quint64 seed = options.seed;
    const QStringList& paths = options.paths;
    const std::vector<Json> seeds = loadSeeds(paths);
    if (seeds.empty()) {
        std::fprintf(stderr, "no JSON seeds found\n");
        return 2;
    }
    JsonMutator mutator(seed);
    QElapsedTimer clock;
    clock.start();
    long inputs = 0;
    while (clock.elapsed() < seconds * 1000LL) {
        for (const Json& s : seeds) {
            // Structured mutations keep the input decodable; byte mutations test the decoder too.
            const std::string bytes = (inputs % 4 == 3) ? mutator.mutateBytes(s)
                                                        : mutator.mutate(s).dump(-1, ' ', false, Json::error_handler_t::replace);
            if (!runOne(bytes)) return 1;
            ++inputs;
        }
    }
    std::printf("fuzz_models: %ld inputs from %zu seeds in %lld ms, no failures\n", inputs, seeds.size(),
                static_cast<long long>(clock.elapsed()));
    return 0;
}
