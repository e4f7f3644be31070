#include <QTest>
#include <memory>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/annotations/annotation_sync_service.h"
#include "app/services/annotations/notes_annotations_v2_service.h"
#include "app/services/enrichment/video_study_plan_service.h"
#include "app/services/recents/recent_videos_service.h"
#include "app/services/recents/video_position_service.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/await_task.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using storage_services_testing::ServicesWorld;
using testing_support::awaitTask;
using testing_support::SandboxProcess;

// The annotation queue, the changes feed and the resume point against the sandbox over real
// connections: what one device pushes, another pulls page by page; a saved position comes back.
class StorageSyncEndToEndTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;
    std::unique_ptr<SandboxProcess> sandbox_;
    QByteArray previousRoot_;

    NotesAnnotationsV2Service& v2() { return NotesAnnotationsV2Service::instance(); }

    QString signIn() {
        const QString base = sandbox_->apiRoot().toString();
        const HttpHeaders json{{"Content-Type", "application/json"}};
        awaitTask(resilient_http_shim::post(QUrl(base + QStringLiteral("sendwhatsappOtp")), json, R"({"phone":"9876500001"})"));
        const HttpReply reply = awaitTask(resilient_http_shim::post(QUrl(base + QStringLiteral("user/LoginWithOtp2")), json,
                                                                    R"({"phone":"9876500001","userOTP":"1234"})"));
        return QString::fromStdString(Json::parse(reply.body.toStdString()).value("token", std::string()));
    }

private slots:
    void init() {
        world_ = std::make_unique<ServicesWorld>(false);
        world_->useRealNetwork();
        sandbox_ = std::make_unique<SandboxProcess>();
        QVERIFY(sandbox_->start());
        previousRoot_ = qgetenv("PELSKORA_API_ROOT");
        qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
        ServiceRoots::reload();
        const QString token = signIn();
        QVERIFY(!token.isEmpty());
        world_->signIn(token);
    }
    void cleanup() {
        if (previousRoot_.isEmpty()) qunsetenv("PELSKORA_API_ROOT");
        else qputenv("PELSKORA_API_ROOT", previousRoot_);
        ServiceRoots::reload();
        sandbox_.reset();
        world_.reset();
    }

    // 1,100 highlights pushed in batches of 50 come back to a device that has seen nothing in
    // three pages, in version order; deletes come back as records with their deletion time.
    void pushedAnnotationsArePulledAcrossPages() {
        AnnotationSyncService sync;
        sync.setConnectivityQuery([]() -> QCoro::Task<QStringList> { co_return QStringList{QStringLiteral("ethernet")}; });
        awaitTask(sync.init());
        const QString content = QStringLiteral("note-card-2");
        for (int i = 0; i < 1100; ++i) {
            const QString id = QStringLiteral("hl-%1").arg(i);
            sync.enqueue(content, id, QStringLiteral("upsert"),
                         Json{{"annotation_id", id.toStdString()}, {"type", "highlight"}, {"type_simple", "highlight"},
                              {"page_index", i % 40}, {"bbox", Json::array({10, 20, 30, 40})}, {"color", "#FFE066"},
                              {"selected_text", "line " + std::to_string(i)}});
        }
        awaitTask(sync.flush(), 120'000);
        QCOMPARE(sync.pendingCount(), 0);
        const qint64 pushedUpTo = v2().getLastSeenVersion(content);
        QVERIFY(pushedUpTo >= 1100);

        v2().setLastSeenVersion(content, 0);  // a device that has seen nothing
        int notified = 0;
        sync.addChangeListener(content, [&](const QList<AnnotationV2>& got) { notified = int(got.size()); });
        const auto pulled = awaitTask(sync.pullAndNotify(content), 60'000);
        QCOMPARE(pulled.size(), 1100);
        QCOMPARE(notified, 1100);
        QCOMPARE(pulled.first().selectedText, QStringLiteral("line 0"));
        QCOMPARE(pulled.last().selectedText, QStringLiteral("line 1099"));
        QCOMPARE(pulled[7].bbox, (QList<double>{10, 20, 30, 40}));
        QVERIFY(pulled[7].updatedAt);
        QCOMPARE(v2().getLastSeenVersion(content), pushedUpTo);

        sync.enqueue(content, QStringLiteral("hl-3"), QStringLiteral("delete"));
        sync.enqueue(content, QStringLiteral("hl-4"), QStringLiteral("delete"));
        awaitTask(sync.flush(), 30'000);
        const auto deleted = awaitTask(sync.pullChanges(content), 30'000);
        QCOMPARE(deleted.size(), 2);
        QVERIFY(deleted[0].deletedAt && deleted[1].deletedAt);
        QVERIFY(v2().getLastSeenVersion(content) > pushedUpTo);
        QVERIFY(awaitTask(sync.pullChanges(content), 30'000).isEmpty());
    }

    // The seeded highlights of the demo notes are listed by tag and counted.
    void tagsOfTheSeededNotes() {
        const auto counts = awaitTask(v2().tagHistogram());
        QVERIFY(counts);
        QMap<QString, qint64> byTag;
        for (const TagCount& c : *counts) byTag.insert(c.tag, c.count);
        QCOMPARE(byTag.value(QStringLiteral("high-yield")), qint64(2));
        const auto page = awaitTask(v2().listByTag(QStringLiteral(" troponin "), QStringLiteral("__any__")));
        QVERIFY(page);
        QCOMPARE(page->total, qint64(1));
        QCOMPARE(page->items.value(0).contentId, QStringLiteral("lnote-card-acs-core"));  // the library note the seeded highlights sit on
    }

    // Progress saved through the recent videos list (under the lecture's content id) and passed
    // on by the study plan is where the next device resumes.
    void savedPositionIsRestored() {
        RecentVideosService recents;
        VideoStudyPlanService plan;
        plan.followProgressOf(recents);
        RecentVideoEntry entry;
        entry.videoId = QStringLiteral("recent-7");
        entry.title = QStringLiteral("Heart failure pillars");
        entry.contentId = QStringLiteral("vid-card-2");
        awaitTask(recents.recordOpen(entry));
        // The demo student's history has this lecture half-watched (its two seconds of four), as
        // the topic's list shows it.
        QCOMPARE(awaitTask(VideoPositionService::instance().fetch(QStringLiteral("vid-card-2")))->positionSeconds, qint64(2));

        awaitTask(recents.updateProgress(QStringLiteral("recent-7"), 600, false, 321));
        QVERIFY(QTest::qWaitFor(
            [] {
                const auto p = awaitTask(VideoPositionService::instance().fetch(QStringLiteral("vid-card-2")));
                return p && p->positionSeconds == 321;
            },
            10'000));
        QCOMPARE(awaitTask(recents.all()).value(0).positionSeconds, std::optional<qint64>(321));
    }
};
REGISTER_TEST(StorageSyncEndToEndTest);

#include "storage_sync_e2e_test.moc"
