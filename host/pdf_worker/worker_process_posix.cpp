#include "host/pdf_worker/worker_process.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace pdf_worker_process {

bool capMemory(std::int64_t bytes) {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(bytes);
#if defined(__linux__)
    // The data limit counts the heap and private mappings (the PDF library's buffers) but not
    // the shared libraries, so the cap is what the document costs, not what the code weighs.
    return setrlimit(RLIMIT_DATA, &limit) == 0;
#else
    return setrlimit(RLIMIT_AS, &limit) == 0;
#endif
}

void endWithParent(std::int64_t parentPid) {
#if defined(__linux__)
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program may have gone before the line above ran.
    if (getppid() != pid_t(parentPid)) _exit(1);
#else
    (void)parentPid;
#endif
}

void useBinaryStandardStreams() {}

}  // namespace pdf_worker_process
