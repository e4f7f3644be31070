#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

#include "host/pdf_worker/worker_process.h"

namespace pdf_worker_process {

namespace {

DWORD WINAPI EndWhenParentEnds(LPVOID parent) {
    WaitForSingleObject(static_cast<HANDLE>(parent), INFINITE);
    ExitProcess(1);
}

}  // namespace

bool capMemory(std::int64_t bytes) {
    // A job of its own whose one process may commit at most `bytes`; the handle stays open for
    // the life of the process, which keeps the job (and so the limit) alive.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job) return false;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
    info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    info.ProcessMemoryLimit = SIZE_T(bytes);
    return SetInformationJobObject(job, JobObjectExtendedLimitInformation, &info, sizeof info) &&
           AssignProcessToJobObject(job, GetCurrentProcess());
}

void endWithParent(std::int64_t parentPid) {
    HANDLE parent = OpenProcess(SYNCHRONIZE, FALSE, DWORD(parentPid));
    if (!parent) ExitProcess(1);
    HANDLE watcher = CreateThread(nullptr, 0, EndWhenParentEnds, parent, 0, nullptr);
    if (watcher) CloseHandle(watcher);
}

void useBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace pdf_worker_process
