#pragma once
#include <cstdint>

// What the PDF reader process does to itself before it reads a document (one implementation a
// platform: worker_process_posix.cpp, host/platform/windows/win32_worker_process.cpp).
namespace pdf_worker_process {

// Caps the memory this process may take; past it an allocation fails and the PDF library ends
// the process. False when the system refused the cap (the program's deadline still holds).
bool capMemory(std::int64_t bytes);

// Ends this process when the program that started it is gone, so a reader stuck in a document
// does not outlive it. `parentPid` is the program's process id.
void endWithParent(std::int64_t parentPid);

// Standard input and output carry bytes, not text lines.
void useBinaryStandardStreams();

}  // namespace pdf_worker_process
