/*
 * Caps malloc's arenas through mallopt, whose result is not checked.
 */
#include "host/src/allocator_arenas.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace host {

void limitAllocatorArenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kAllocatorArenas);
#endif
}

}  // namespace host
