#include "app/services/storage/sqlite_memory.h"

#include <sqlite3.h>

bool SqliteMemory::configure() {
    // By default each connection allocates room for twenty cache pages (about 90 KB) on its
    // first read and threads them into a free list, which makes all of it resident; most boxes
    // hold a few pages. Without the bulk a page's memory is taken when the page is read.
    return sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
}
