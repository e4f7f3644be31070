#pragma once
// How many heaps (arenas) the C library's allocator may keep for the process's threads.

namespace host {

// glibc gives each thread that allocates while another holds the heap an arena of its own, up to
// eight for every core: the web and media engines start dozens of threads, and each arena keeps
// its own free pages and top that trimming does not return. A few arenas shared by every thread
// keep the memory a closed page freed in one place, where it can be given back. Called first in
// main, before any thread starts; does nothing outside glibc.
void limitAllocatorArenas();
inline constexpr int kAllocatorArenas = 2;

}  // namespace host
