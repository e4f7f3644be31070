/*
 * Reads the drivers' command line and hands one input to the linked target's entry point, turning
 * an escaping exception into a saved input and a false result.
 */
#include "bench/fuzz/fuzz_run.h"

#include <cstdint>
#include <cstdio>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz_run {

Options parse(const QStringList& args) {
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        // A flag in last place has no value to take, so it falls through and becomes a path; a
        // value that is no number reads as 0.
        if (args[i] == QLatin1String("--seconds") && i + 1 < args.size()) o.seconds = args[++i].toInt();
        else if (args[i] == QLatin1String("--seed") && i + 1 < args.size()) o.seed = args[++i].toULongLong();
        else o.paths << args[i];
    }
    return o;
}

bool runOne(const std::string& bytes, const char* crashFile, const char* what) {
    try {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", what, e.what());
        if (FILE* f = std::fopen(crashFile, "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return false;
    }
}

}  // namespace fuzz_run
