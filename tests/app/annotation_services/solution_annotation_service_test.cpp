#include <QCoreApplication>
#include <QTest>

#include "app/core/module_registry.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "tests/app/annotation_services/annotation_world.h"
#include "tests/support/test_registry.h"

namespace annotations_registration {
void registerModule(ModuleRegistry& registry);
}

using namespace solution_annotation;
using annotation_testing::AnnotationWorld;
using Answer = testing_support::FakeTransport::Answer;

namespace {

const QString kBank = QStringLiteral("question");
const QString kExpl = QStringLiteral("explanation");

void serviceTestSettle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

// Moves the virtual clock in small steps so every timer and reply runs at its own time.
void serviceTestAdvance(VirtualClock& clock, qint64 ms) {
    for (qint64 done = 0; done < ms; done += 50) {
        clock.advance(std::min<qint64>(50, ms - done));
        serviceTestSettle();
    }
}

HighlightAnnotation serviceTestHighlight(qint64 start, qint64 end, const char* color = "yellow") {
    HighlightAnnotation h;
    h.startOffset = start;
    h.endOffset = end;
    h.color = QString::fromLatin1(color);
    return h;
}

AnnotationService::Mutation serviceTestAddHighlight(qint64 start) {
    return [start](AnnotationBundle& b) {
        auto next = b.highlights;
        next.append(serviceTestHighlight(start, start + 2));
        b.highlights = next;
    };
}

Json serviceTestStoredInk() { return json_kit::parse(std::string(R"({"highlights":[],"inks":[{"pts":[[1,2]],"c":1,"w":3,"e":false}]})")); }

}  // namespace

// The service on a virtual clock: shared loads, freshness and eviction, the merge that never
// undoes a local edit, the debounced and serialised saves with retries, and the edits kept on
// disk until the server took them.
class SolutionAnnotationServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AnnotationWorld> world_;

    std::unique_ptr<AnnotationService> makeService() {
        return std::make_unique<AnnotationService>(PlatformHttp(), world_->outboxPath());
    }

private slots:
    void init() {
        world_ = std::make_unique<AnnotationWorld>();
        world_->net().on("PUT", AnnotationWorld::endpoint(), Answer::json(200, R"({"success":true})"));
        world_->net().on("GET", AnnotationWorld::endpoint(), AnnotationWorld::bundleReply(Json::object()));
    }
    void cleanup() { world_.reset(); }

    void sharesOneLoadAmongViews() {
        world_->net().on("GET", AnnotationWorld::endpoint(), AnnotationWorld::bundleReply(serviceTestStoredInk()).after(100));
        auto service = makeService();
        AnnotationService::BundlePtr a, b;
        auto first = [&]() -> QCoro::Task<void> { a = co_await service->fetch(kBank, "q1", kExpl); };
        auto second = [&]() -> QCoro::Task<void> { b = co_await service->fetch(kBank, "q1", kExpl); };
        auto ta = first();
        auto tb = second();
        serviceTestAdvance(world_->clock(), 200);
        QVERIFY(a && b);
        QCOMPARE(a.get(), b.get());
        QCOMPARE(a->inks.size(), 1);
        QCOMPARE(world_->gets(), 1);
    }

    // Fresh for 300 s after a load or an edit; a reload fills only parts still empty.
    void freshnessAndReloadMerge() {
        world_->clock().setAutoAdvance(true);
        auto service = makeService();
        auto bundle = testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        world_->clock().setAutoAdvance(false);
        service->mutateAndSave(kBank, serviceTestAddHighlight(0), "q1", kExpl);
        serviceTestAdvance(world_->clock(), 1000);
        QCOMPARE(world_->puts(), 1);
        world_->clock().advance(AnnotationService::kFreshMs - 1000);
        world_->clock().setAutoAdvance(true);
        testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        QCOMPARE(world_->gets(), 1);
        // The server now holds ink and other highlights: only the empty ink part is filled.
        Json stored = serviceTestStoredInk();
        stored["highlights"] = Json::array({serviceTestHighlight(5, 9).toJson(), serviceTestHighlight(1, 3).toJson()});
        world_->net().on("GET", AnnotationWorld::endpoint(), AnnotationWorld::bundleReply(stored));
        world_->clock().advance(1);
        auto again = testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        QCOMPARE(world_->gets(), 2);
        QCOMPARE(again.get(), bundle.get());
        QCOMPARE(again->highlights, QList<HighlightAnnotation>{serviceTestHighlight(0, 2)});
        QCOMPARE(again->inks.size(), 1);
    }

    // A reload never replaces a part that is already non-empty in memory, edited or not, and an
    // empty reply changes nothing but keeps the bundle fresh for another 300 s.
    void reloadKeepsPartsAlreadyInMemory() {
        Json first = serviceTestStoredInk();
        first["highlights"] = Json::array({serviceTestHighlight(1, 3).toJson()});
        first["sticky_notes"] = Json::array({json_kit::parse(std::string(R"({"body":"first","color":"blue"})"))});
        first["legacy"] = json_kit::parse(std::string(R"({"ops":["first"]})"));
        Json second = json_kit::parse(std::string(R"({"inks":[{"pts":[[7,8]],"c":2,"w":5,"e":false}]})"));
        second["highlights"] = Json::array({serviceTestHighlight(5, 9).toJson(), serviceTestHighlight(11, 14).toJson()});
        second["sticky_notes"] = Json::array({json_kit::parse(std::string(R"({"body":"second"})"))});
        second["legacy"] = json_kit::parse(std::string(R"({"ops":["second"]})"));
        world_->net().on("GET", AnnotationWorld::endpoint(),
                         QList<Answer>{AnnotationWorld::bundleReply(first), AnnotationWorld::bundleReply(second),
                                       AnnotationWorld::bundleReply(Json::object())});
        world_->clock().setAutoAdvance(true);
        auto service = makeService();
        auto bundle = testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        const AnnotationBundle loaded = *bundle;
        QCOMPARE(loaded.inks.size(), 1);
        QCOMPARE(loaded.stickyNotes.size(), 1);
        QVERIFY(loaded.legacy.has_value());
        for (int reload = 1; reload <= 2; ++reload) {
            world_->clock().advance(AnnotationService::kFreshMs + 1);
            auto again = testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
            QCOMPARE(world_->gets(), 1 + reload);
            QCOMPARE(again.get(), bundle.get());
            QCOMPARE(again->highlights, loaded.highlights);
            QCOMPARE(again->inks, loaded.inks);
            QCOMPARE(again->stickyNotes, loaded.stickyNotes);
            QCOMPARE(again->legacy, loaded.legacy);
            QVERIFY(!again->anyDirty());
        }
        world_->clock().advance(AnnotationService::kFreshMs - 1);
        testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        QCOMPARE(world_->gets(), 3);
        QCOMPARE(world_->puts(), 0);
    }

    void failedLoadIsServedFromMemory() {
        world_->clock().setAutoAdvance(true);
        world_->net().on("GET", AnnotationWorld::endpoint(), Answer::json(200, R"({"success":false})"));
        auto service = makeService();
        auto first = testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        world_->clock().advance(10'000);
        auto second = testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        QCOMPARE(first.get(), second.get());
        QVERIFY(second->highlights.isEmpty());
        QCOMPARE(world_->gets(), 1);
    }

    // After a failed load the empty parts stand for nothing the server has: the save loads
    // first and carries the server's ink along with the edit.
    void failedLoadThenEditSavesOverReloadedParts() {
        world_->clock().setAutoAdvance(true);
        world_->net().on("GET", AnnotationWorld::endpoint(),
                         QList<Answer>{Answer::json(200, R"({"success":false})"), AnnotationWorld::bundleReply(serviceTestStoredInk())});
        auto service = makeService();
        testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        service->mutateAndSave(kBank, serviceTestAddHighlight(0), "q1", kExpl);
        testing_support::awaitTask(service->flushPending());
        QCOMPARE(world_->puts(), 1);
        const Json sent = world_->putBundle(0);
        QCOMPARE(sent.at("inks").size(), 1u);
        QCOMPARE(sent.at("highlights").size(), 1u);
    }

    void failedReloadKeepsTheEditWaiting() {
        world_->clock().setAutoAdvance(true);
        world_->net().on("GET", AnnotationWorld::endpoint(), Answer::json(200, R"({"success":false})"));
        auto service = makeService();
        testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        service->mutateAndSave(kBank, serviceTestAddHighlight(0), "q1", kExpl);
        testing_support::awaitTask(service->flushPending());
        QCOMPARE(world_->puts(), 0);
        QCOMPARE(AnnotationOutbox(world_->outboxPath()).pending(service->account()).size(), 1);
    }

    // Edits every 500 ms for 12 s: a save about every 5 s and one 800 ms after the last edit.
    void debouncesBurstsOfEdits() {
        world_->clock().setAutoAdvance(true);
        auto service = makeService();
        testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        world_->clock().setAutoAdvance(false);
        const qint64 t0 = Clock::nowMs();
        for (int i = 0; i <= 24; ++i) {
            service->mutateAndSave(kBank, serviceTestAddHighlight(i * 3), "q1", kExpl);
            if (i < 24) serviceTestAdvance(world_->clock(), 500);
        }
        serviceTestAdvance(world_->clock(), 2000);
        QList<qint64> at;
        for (int i = 0; i < world_->net().requests.size(); ++i)
            if (world_->net().requests[i].method == "PUT") at.append(world_->net().startTimes[i] - t0);
        QCOMPARE(at, (QList<qint64>{5000, 10000, 12800}));
        QCOMPARE(world_->putBundle(2).at("highlights").size(), 25u);
    }

    // An edit during the first load waits for it; the save holds the loaded ink and the edit.
    void editDuringLoadIsSavedAfterIt() {
        world_->net().on("GET", AnnotationWorld::endpoint(), AnnotationWorld::bundleReply(serviceTestStoredInk()).after(2000));
        auto service = makeService();
        auto load = service->fetch(kBank, "q1", kExpl);
        service->mutateAndSave(kBank, serviceTestAddHighlight(0), "q1", kExpl);
        serviceTestAdvance(world_->clock(), 1500);
        QCOMPARE(world_->puts(), 0);
        serviceTestAdvance(world_->clock(), 1500);
        QCOMPARE(world_->puts(), 1);
        const Json sent = world_->putBundle(0);
        QCOMPARE(sent.at("inks").size(), 1u);
        QCOMPARE(sent.at("highlights").size(), 1u);
    }

    void evictsTheLeastRecentlyLoadedOrEdited() {
        world_->clock().setAutoAdvance(true);
        auto service = makeService();
        for (int i = 0; i < AnnotationService::kCapacity; ++i) testing_support::awaitTask(service->fetch(kBank, QString::number(i), kExpl));
        // Reading key 0 again does not make it recent; editing key 1 does.
        testing_support::awaitTask(service->fetch(kBank, "0", kExpl));
        service->mutateAndSave(kBank, serviceTestAddHighlight(0), "1", kExpl);
        testing_support::awaitTask(service->fetch(kBank, "new", kExpl));
        QVERIFY(!service->cached(kBank, "0", kExpl));
        QVERIFY(service->cached(kBank, "1", kExpl));
        QVERIFY(service->cached(kBank, "2", kExpl));
    }

    void flushSavesEvictedBundlesAndCompletesWhenIdle() {
        world_->clock().setAutoAdvance(true);
        auto service = makeService();
        testing_support::awaitTask(service->flushPending());
        testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        world_->clock().setAutoAdvance(false);
        service->mutateAndSave(kBank, serviceTestAddHighlight(4), "q1", kExpl);
        service->invalidateAll();
        world_->clock().setAutoAdvance(true);
        testing_support::awaitTask(service->flushPending());
        QCOMPARE(world_->puts(), 1);
        QCOMPARE(world_->putBundle(0).at("highlights").size(), 1u);
        testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        QCOMPARE(world_->gets(), 2);
    }

    // Four attempts 1, 2 and 4 s apart; the edit then stays on disk and a later start of the
    // app (a new service) sends it.
    void failedSavesAreKeptForTheNextStart() {
        world_->clock().setAutoAdvance(true);
        world_->net().on("PUT", AnnotationWorld::endpoint(), Answer::json(503, "{}"));
        {
            auto service = makeService();
            testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
            service->mutateAndSave(kBank, serviceTestAddHighlight(2), "q1", kExpl);
            testing_support::awaitTask(service->flushPending());
        }
        QList<qint64> at;
        for (int i = 0; i < world_->net().requests.size(); ++i)
            if (world_->net().requests[i].method == "PUT") at.append(world_->net().startTimes[i]);
        QCOMPARE(at.size(), 4);
        QCOMPARE((QList<qint64>{at[1] - at[0], at[2] - at[1], at[3] - at[2]}), (QList<qint64>{1000, 2000, 4000}));
        world_->net().on("PUT", AnnotationWorld::endpoint(), Answer::json(200, R"({"success":true})"));
        auto restarted = makeService();
        restarted->resumePending();
        testing_support::awaitTask(restarted->flushPending());
        QCOMPARE(world_->puts(), 5);
        QCOMPARE(world_->putBundle(4).at("highlights").size(), 1u);
        QVERIFY(AnnotationOutbox(world_->outboxPath()).pending(restarted->account()).isEmpty());
    }

    // What waits on disk goes out from the start-up's background step, before any screen asks
    // for an annotation; the first scope then uses that very service.
    void theStartUpSendsWhatWaits() {
        AnnotationOutbox outbox;
        AnnotationBundle waiting;
        waiting.highlights = {serviceTestHighlight(0, 3)};
        waiting.highlightsDirty = true;
        outbox.put(AnnotationService().account(), bundleKey(kBank, "q1", kExpl), waiting);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        annotations_registration::registerModule(registry);
        const auto step = std::find_if(steps.postFirstFrame.begin(), steps.postFirstFrame.end(), [](const StartupSteps::Background& b) {
            return b.name == QStringLiteral("SolutionAnnotationService.resumePending");
        });
        QVERIFY(step != steps.postFirstFrame.end() && step->start);
        world_->clock().setAutoAdvance(true);
        step->start();
        AppScope scope;
        auto* service = scope.get<AnnotationService>();
        QVERIFY(service);
        testing_support::awaitTask(service->flushPending());
        QCOMPARE(world_->puts(), 1);
        QCOMPARE(world_->putBundle(0).at("highlights").size(), 1u);
        QCOMPARE(service->parent(), &scope);
        QVERIFY(outbox.pending(service->account()).isEmpty());
        AppScope::clearDefaultsForTests();
    }

    // A second save of a key waits for the first: the newest bundle is the last one sent.
    void savesOfOneKeyRunOneAfterAnother() {
        world_->net().on("GET", AnnotationWorld::endpoint(), AnnotationWorld::bundleReply(Json::object()));
        world_->net().on("PUT", AnnotationWorld::endpoint(),
                         QList<Answer>{Answer::json(200, "{}").after(3000), Answer::json(200, "{}")});
        world_->clock().setAutoAdvance(true);
        auto service = makeService();
        testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        world_->clock().setAutoAdvance(false);
        service->mutateAndSave(kBank, serviceTestAddHighlight(0), "q1", kExpl);
        serviceTestAdvance(world_->clock(), 900);
        QCOMPARE(world_->puts(), 1);
        service->mutateAndSave(kBank, serviceTestAddHighlight(5), "q1", kExpl);
        serviceTestAdvance(world_->clock(), 1000);
        QCOMPARE(world_->puts(), 1);
        serviceTestAdvance(world_->clock(), 2500);
        QCOMPARE(world_->puts(), 2);
        QCOMPARE(world_->putBundle(1).at("highlights").size(), 2u);
        QVERIFY(AnnotationOutbox(world_->outboxPath()).pending(service->account()).isEmpty());
    }

    // Another student signing in never sends the first one's edit with the new token.
    void editsWaitForTheirOwnAccount() {
        world_->clock().setAutoAdvance(true);
        world_->net().on("PUT", AnnotationWorld::endpoint(), Answer::json(503, "{}"));
        auto service = makeService();
        testing_support::awaitTask(service->fetch(kBank, "q1", kExpl));
        service->mutateAndSave(kBank, serviceTestAddHighlight(0), "q1", kExpl);
        testing_support::awaitTask(service->flushPending());
        const int failed = world_->puts();
        world_->net().on("PUT", AnnotationWorld::endpoint(), Answer::json(200, "{}"));
        world_->signIn(QStringLiteral("tok-2"));
        service->onAccountChanged();
        testing_support::awaitTask(service->flushPending());
        QCOMPARE(world_->puts(), failed);
        QVERIFY(!service->cached(kBank, "q1", kExpl));
        world_->signIn(QStringLiteral("tok-1"));
        service->onAccountChanged();
        testing_support::awaitTask(service->flushPending());
        QCOMPARE(world_->puts(), failed + 1);
        QCOMPARE(world_->putRequests().last().headers.value("Authorization"), QByteArray("tok-1"));
    }

    void dirtyFlagsFollowReplacedParts() {
        auto service = makeService();
        service->mutateAndSave(kBank, [](AnnotationBundle& b) { b.stickyNotes = {StickyNote{}}; }, "q1", kExpl);
        auto b = service->cached(kBank, "q1", kExpl);
        QVERIFY(b->stickyNotesDirty);
        QVERIFY(!b->highlightsDirty && !b->inksDirty && !b->legacyDirty);
    }
};

REGISTER_TEST(SolutionAnnotationServiceTest);
#include "solution_annotation_service_test.moc"
