#pragma once
#include <QStringList>
#include <string>

// What the standalone fuzz drivers share: their command line, and one input handed to the
// target's entry point with the input kept when it breaks the target.
namespace fuzz_run {

struct Options {
    int seconds = 10;
    quint64 seed = 1;
    QStringList paths;
};
// [--seconds N] [--seed S] <seed dir or file>...
Options parse(const QStringList& args);
// Feeds `bytes` to LLVMFuzzerTestOneInput; an escaping exception is reported with `what`, the
// input written to `crashFile`, and false returned.
bool runOne(const std::string& bytes, const char* crashFile, const char* what);

}  // namespace fuzz_run
