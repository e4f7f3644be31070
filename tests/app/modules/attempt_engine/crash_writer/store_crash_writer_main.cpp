// A child process for the crash test of the feature stores that keep the student's work: the
// offline queue (where flashcard and recall ratings and book orders wait), the discussion
// drafts, the notes-annotation queue, the unsaved solution annotations, the download records and
// the unsent challenge results. It writes record <n> to each store in turn and prints "ack <n>"
// once every store has reported it saved. The test kills it with SIGKILL at random moments and
// checks what the stores hold afterwards.
#include <QCoreApplication>
#include <QUrl>
#include <cstdio>

#include "app/helpers/end_points.h"
#include "app/models/video_offline_data_model.h"
#include "app/modules/challenges/store/challenge_result_queue.h"
#include "app/services/analytics/discussion_draft_service.h"
#include "app/services/annotations/annotation_outbox.h"
#include "app/services/annotations/annotation_sync_service.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/db_helper.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "tests/support/await_task.h"

using testing_support::awaitTask;

namespace {

// Kept out of the network: nothing here is sent.
QCoro::Task<QStringList> offline() { co_return QStringList{QStringLiteral("none")}; }

void writeAll(int seq, AnnotationSyncService& annotations, ChallengeResultQueue& results) {
    const QString n = QString::number(seq);
    OfflineQueue::instance().enqueue(QStringLiteral("fc_review:card-") + n, QueuedMethod::post, QStringLiteral("flashcard_review"),
                                     QUrl(EndPoints::api(QStringLiteral("/flashcards/review"))),
                                     Json{{"card_id", ("card-" + n).toStdString()}, {"rating", "good"}});
    awaitTask(DiscussionDraftService::instance().save(QStringLiteral("draft ") + n, QString(), QStringLiteral("q-") + n));
    annotations.enqueue(QStringLiteral("note-crash"), QStringLiteral("ann-") + n, QStringLiteral("upsert"), Json{{"seq", seq}});
    solution_annotation::AnnotationBundle bundle;
    bundle.inks = {Json{{"seq", seq}}};
    bundle.inksDirty = true;
    solution_annotation::AnnotationOutbox().put(QStringLiteral("u-crash"), QStringLiteral("k") + n, bundle);
    VideoOfflineDataModel video;
    video.titleId = QStringLiteral("vid-") + n;
    video.title = QStringLiteral("Video ") + n;
    DbHelper().insertVideo(video);
    results.keep(QStringLiteral("sess-") + n, {}, seq, QStringLiteral("completed"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    qputenv("PELSKORA_API_ROOT", "http://127.0.0.1:9/api");
    AppSupportFolder::setPath(folder);
    Preferences::instance().open(folder + QStringLiteral("/preferences.json"));
    Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-crash"));
    BoxStore::instance().setFolder(folder);

    AnnotationSyncService annotations;
    annotations.setConnectivityQuery(offline);
    awaitTask(annotations.init());
    // The sender is never called: nothing is flushed.
    ChallengeResultQueue results(&Preferences::instance(), [](QList<ChallengeAnswer>, qint64, QString, QString) -> QCoro::Task<ChallengeResultSummary> {
        co_return ChallengeResultSummary{};
    });
    std::printf("ready\n");
    std::fflush(stdout);

    for (int seq = 1;; ++seq) {
        writeAll(seq, annotations, results);
        std::printf("ack %d\n", seq);
        std::fflush(stdout);
    }
}
