#include <QString>
#include <QTest>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "host/src/allocator_arenas.h"
#include "tests/support/test_registry.h"

namespace {

#if defined(__GLIBC__)
// The arenas the allocator has made so far, from its own account of them.
int arenaCount() {
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (!out) return -1;
    malloc_info(0, out);
    std::fclose(out);
    int count = 0;
    for (const char* at = text; (at = std::strstr(at, "<heap nr=")); ++at) ++count;
    std::free(text);
    return count;
}
#endif

}  // namespace

// The threads of the engines share a few heaps instead of one each.
class AllocatorArenasTest : public QObject {
    Q_OBJECT
private slots:
    // Many threads allocating at once, each holding its blocks until all have allocated: without
    // the limit each one that finds the heaps busy gets an arena of its own.
    void manyThreadsShareTheLimitedArenas() {
#if !defined(__GLIBC__)
        QSKIP("the arenas are glibc's");
#else
        const int before = arenaCount();
        // glibc fixes its own limit once it has made more than eight arenas; a process that
        // got there before this test cannot be limited any more.
        if (before > 8) QSKIP("this process made its arenas before the test");
        host::limitAllocatorArenas();
        constexpr int kThreads = 24;
        std::mutex lock;
        std::condition_variable allocated;
        int ready = 0;
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&] {
                void* volatile block = std::malloc(64 * 1024);
                std::memset(block, 1, 64 * 1024);
                std::unique_lock<std::mutex> held(lock);
                ++ready;
                allocated.notify_all();
                allocated.wait(held, [&] { return ready == kThreads; });
                held.unlock();
                std::free(block);
            });
        for (std::thread& thread : threads) thread.join();
        QVERIFY2(arenaCount() <= std::max(before, host::kAllocatorArenas),
                 qPrintable(QStringLiteral("%1 arenas (%2 before)").arg(arenaCount()).arg(before)));
#endif
    }
};

REGISTER_TEST(AllocatorArenasTest);
#include "allocator_arenas_test.moc"
