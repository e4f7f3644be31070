#include <QTest>
#include <sqlite3.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/services/cleanup/memory_manager.h"
#include "app/services/storage/box_store.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/test_registry.h"

using storage_services_testing::LogCapture;
using storage_services_testing::ServicesWorld;

// Memory pressure: the decoded-image cache is dropped and only boxes that are open get compacted.
class MemoryManagerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;

private slots:
    void init() {
        world_ = std::make_unique<ServicesWorld>();
        BoxStore::instance().closeAll();
        BoxStore::instance().setFolder(world_->appSupport());
    }
    void cleanup() {
        BoxStore::instance().closeAll();
        world_.reset();
    }

    void attachOnlyOnce() {
        MemoryManager manager;
        manager.setStartSettleMs(50);
        LogCapture log(QStringLiteral("[MemoryManager]"));
        manager.attach();
        manager.attach();
        QVERIFY(manager.isAttached());
        QCOMPARE(log.lines(), QStringList{QStringLiteral("[MemoryManager] attached")});
        // Start-up's freed heap goes back when start-up has settled and at doubling intervals
        // after that (50, 100, 200 and 400 ms here), then no more.
        QCOMPARE(manager.heapReleases(), 0);
        QTRY_COMPARE(manager.heapReleases(), MemoryManager::kSettleReleases);
        QTest::qWait(500);
        QCOMPARE(manager.heapReleases(), MemoryManager::kSettleReleases);
    }

    void pressureBeforeAnyBoxIsOpenClearsImagesAndOpensNothing() {
        MemoryManager manager;
        int cleared = 0;
        manager.setImageCacheClearer([&] { ++cleared; });
        LogCapture log(QStringLiteral("[MemoryManager]"));
        manager.didHaveMemoryPressure();
        manager.didHaveMemoryPressure();
        QCOMPARE(cleared, 2);
        QCOMPARE(manager.pressureCount(), 2);
        QCOMPARE(manager.heapReleases(), 2);
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("[MemoryManager] pressure #1 — freeing caches"),
                                           QStringLiteral("[MemoryManager] pressure #2 — freeing caches")}));
        QCOMPARE(MemoryManager::cacheBoxNames(), (QStringList{"api_cache", "mcq_cache", "discussion_cache", "duzeri_cache",
                                                              "bookmark_tree_cache", "video_progress_cache"}));
        for (const QString& name : MemoryManager::cacheBoxNames()) {
            QVERIFY2(!BoxStore::instance().isOpen(name), qPrintable(name));
            QVERIFY2(!BoxStore::instance().boxExists(name), qPrintable(name));
        }
    }

    // Returning the freed heap also empties the open boxes' page caches, which a connection keeps
    // for as long as it is open; the entries read back the same afterwards.
    void heapReleaseEmptiesTheOpenBoxesPageCaches() {
        Box& box = BoxStore::instance().openBox(QStringLiteral("mcq_cache"));
        const std::string filler(2000, 'x');
        std::vector<std::pair<QString, Json>> entries;
        for (int i = 0; i < 200; ++i) entries.emplace_back(QStringLiteral("q%1").arg(i), Json{{"id", i}, {"text", filler}});
        box.putAll(entries);
        QCOMPARE(box.values().size(), 200);  // every page read once
        const sqlite3_int64 cached = sqlite3_memory_used();
        MemoryManager manager;
        manager.releaseFreedHeap();
        QCOMPARE(manager.heapReleases(), 1);
        // About 400 KB of pages were cached; most of them go.
        QVERIFY2(cached - sqlite3_memory_used() > 200 * 1024, qPrintable(QString::number(cached - sqlite3_memory_used())));
        QCOMPARE(box.get(QStringLiteral("q199"))->at("id").get<int>(), 199);
        QCOMPARE(box.size(), 200);
    }

    // A large block freed goes back at once once the manager is attached: glibc would raise its
    // threshold after freeing the 2 MB block, carve the next one from the heap and keep that
    // heap's top after its free; with the thresholds fixed it is mapped apart.
    void aLargeBlockFreedGoesBackAtOnce() {
#if !defined(__GLIBC__)
        QSKIP("the thresholds are glibc's");
#else
        MemoryManager manager;
        manager.setStartSettleMs(60000);
        manager.attach();
        static void* volatile held = nullptr;  // the blocks escape, so none is optimised away
        const auto mappedWhileHeld = [](std::size_t size) {
            held = std::malloc(size);
            std::memset(held, 1, size);
            const std::size_t mapped = mallinfo2().hblkhd;
            std::free(held);
            held = nullptr;
            return mapped;
        };
        const std::size_t before = mallinfo2().hblkhd;
        QVERIFY(mappedWhileHeld(2 * 1024 * 1024) >= before + 2 * 1024 * 1024);
        QVERIFY(mappedWhileHeld(1024 * 1024) >= before + 1024 * 1024);
#endif
    }

    // A failing image-cache clear is logged and the open box is still compacted, keeping its data.
    void failingImageClearStillCompactsOpenBoxes() {
        Box& box = BoxStore::instance().openBox(QStringLiteral("mcq_cache"));
        box.put(QStringLiteral("q1"), Json{{"id", 1}});
        MemoryManager manager;
        manager.setImageCacheClearer([] { throw std::runtime_error("no image cache"); });
        LogCapture log(QStringLiteral("[MemoryManager]"));
        manager.didHaveMemoryPressure();
        QVERIFY(log.lines().contains(QStringLiteral("[MemoryManager] imageCache clear failed: no image cache")));
        QVERIFY(BoxStore::instance().isOpen(QStringLiteral("mcq_cache")));
        QCOMPARE(BoxStore::instance().box(QStringLiteral("mcq_cache"))->get(QStringLiteral("q1")), std::optional<Json>(Json{{"id", 1}}));
        QVERIFY(!BoxStore::instance().isOpen(QStringLiteral("api_cache")));
    }
};

REGISTER_TEST(MemoryManagerTest);
#include "cleanup_memory_manager_test.moc"
