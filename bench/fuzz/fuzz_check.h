#pragma once
#include <stdexcept>

// A broken invariant of a fuzz target: thrown, so the standalone driver saves the input and
// libFuzzer (which treats an escaping exception as a crash) does the same.
inline void fuzzCheck(bool holds, const char* what) {
    if (!holds) throw std::logic_error(what);
}
