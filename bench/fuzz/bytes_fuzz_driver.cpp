// Standalone driver for the byte-level fuzz targets in builds without libFuzzer: mutates the seed
// files (any kind) for a bounded time and feeds each result to the target's entry point.
// Usage: bench_fuzz_<target> [--seconds N] [--seed S] <seed dir or file>...
// Exit status 0 when every input was handled; an escaping exception (a broken invariant) or a
// crash ends the run with the input that caused it written to fuzz-crash.bin.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <vector>
#include "bench/fuzz/fuzz_run.h"


namespace {

std::vector<std::string> loadSeeds(const QStringList& paths) {
    std::vector<std::string> seeds;
    auto add = [&seeds](const QString& file) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) seeds.push_back(f.readAll().toStdString());
    };
    for (const QString& path : paths) {
        if (QFileInfo(path).isDir()) {
            const QDir dir(path);
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) add(dir.filePath(name));
        } else {
            add(path);
        }
    }
    return seeds;
}

// Byte mutations of the kinds that break parsers: flips, cuts, repeats, inserted delimiters and
// pieces of other seeds.
class ByteMutator {
public:
    explicit ByteMutator(quint64 seed) : rng_(seed) {}

    std::string mutate(const std::string& base, const std::vector<std::string>& all) {
        std::string s = base;
        const int rounds = 1 + int(pick(4));
        for (int r = 0; r < rounds; ++r) step(s, all);
        return s;
    }

private:
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    void step(std::string& s, const std::vector<std::string>& all) {
        static const char* const kTokens[] = {"\n", "\r", "\r\n", "\n\n", "data:", "\"", "\\", "{", "}", "[", "]", ":", ",",
                                              "42", "0{", "</script>", "<!--", "\\u2028", "\xe2\x80\xa8", "\xff", "\0", "null",
                                              "1e999", "-1", "\"pending\"", "\"migrated\"", "\"bundle\""};
        const std::size_t at = pick(s.size() + 1);
        switch (pick(7)) {
        case 0:
            if (!s.empty()) s[pick(s.size())] ^= char(1u << pick(8));
            break;
        case 1:
            if (!s.empty()) s.erase(at, pick(s.size() - std::min(at, s.size()) + 1));
            break;
        case 2: {
            const char* t = kTokens[pick(std::size(kTokens))];
            s.insert(at, t, std::char_traits<char>::length(t) + (*t == '\0' ? 1 : 0));
            break;
        }
        case 3:
            if (!s.empty() && s.size() < (1u << 20)) {
                const std::size_t from = pick(s.size());
                const std::string piece = s.substr(from, 1 + pick(64));
                for (std::size_t i = 0, n = 1 + pick(16); i < n; ++i) s.insert(at, piece);
            }
            break;
        case 4:
            if (!all.empty()) {
                const std::string& other = all[pick(all.size())];
                if (!other.empty()) {
                    const std::size_t from = pick(other.size());
                    s.insert(at, other.substr(from, 1 + pick(256)));
                }
            }
            break;
        case 5:
            s.resize(pick(s.size() + 1));
            break;
        default:
            s.insert(at, 1, char(pick(256)));
            break;
        }
    }

    std::mt19937_64 rng_;
};

bool runOne(const std::string& bytes) { return fuzz_run::runOne(bytes, "fuzz-crash.bin", "fuzz target failed"); }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const fuzz_run::Options options = fuzz_run::parse(app.arguments().mid(1));
    const int seconds = options.seconds;
    const quint64 seed = options.seed;
    const QStringList& paths = options.paths;
    const std::vector<std::string> seeds = loadSeeds(paths);
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds found\n");
        return 2;
    }
    for (const std::string& s : seeds)
        if (!runOne(s)) return 1;
    ByteMutator mutator(seed);
    QElapsedTimer clock;
    clock.start();
    long inputs = long(seeds.size());
    while (clock.elapsed() < seconds * 1000LL) {
        for (const std::string& s : seeds) {
            if (!runOne(mutator.mutate(s, seeds))) return 1;
            ++inputs;
        }
    }
    std::printf("%s: %ld inputs from %zu seeds in %lld ms, no failures\n", qPrintable(QFileInfo(app.applicationFilePath()).fileName()),
                inputs, seeds.size(), static_cast<long long>(clock.elapsed()));
    return 0;
}
