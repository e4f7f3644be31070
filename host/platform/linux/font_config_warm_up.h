#pragma once
#include <thread>

namespace host {

// Reads the system's font configuration on a thread of its own while the program starts.
//
// The first text the window lays out (the splash's name) waits for the font configuration:
// some thirty XML files and the font caches, about five milliseconds of the main thread before
// the first frame. Read here at the very start, it is ready by then; the library keeps the one
// configuration it made, so the main thread finds it loaded. Should the main thread get there
// first, each makes one and the library keeps one of the two.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();  // waits for the thread (a few milliseconds at most)
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread thread_;
};

}  // namespace host
