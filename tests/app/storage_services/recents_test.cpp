/*
 * Exercises the two recents services with awaited calls and checks each result twice where it
 * matters, through the service's own reads and in the text kept under the preference key. Small
 * helpers build entries with few fields set and reduce lists to their ids, so one comparison
 * covers order, membership and duplicates. Each test gets its own world, whose clock supplies the
 * open times, and its own pair of services built after it. Video progress also leaves through a
 * sink, which the fixture collects for the tests to inspect.
 */
#include <QTest>
#include <memory>

#include "app/services/recents/recent_notes_service.h"
#include "app/services/recents/recent_videos_service.h"
#include "app/services/storage/preferences.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using storage_services_testing::ServicesWorld;
using testing_support::awaitTask;

namespace {

// Sets only the id, the title and perhaps the content id; the other fields keep their defaults,
// which is what lets a test see how unset values are stored. video("v1") is titled "Lecture v1".
RecentVideoEntry video(const QString& id, std::optional<QString> contentId = std::nullopt) {
    RecentVideoEntry e;
    e.videoId = id;
    e.title = QStringLiteral("Lecture ") + id;
    e.contentId = std::move(contentId);
    return e;
}

// The content address is built from the id, and three of the four rows of effectivePdfUrl_data
// expect exactly this form for "n1". Change the pattern here and those rows have to follow.
RecentNoteEntry note(const QString& id, std::optional<qint64> page = std::nullopt) {
    RecentNoteEntry e;
    e.titleId = id;
    e.title = QStringLiteral("Notes ") + id;
    e.contentUrl = QStringLiteral("https://cdn.test/") + id + QStringLiteral(".pdf");
    e.lastPage = page;
    return e;
}

// Keeps the list's order and any repeated id, so comparing the result also shows a wrong position
// or a second copy.
QStringList videoIds(const QList<RecentVideoEntry>& list) {
    QStringList ids;
    for (const auto& e : list) ids << e.videoId;
    return ids;
}

QStringList noteIds(const QList<RecentNoteEntry>& list) {
    QStringList ids;
    for (const auto& e : list) ids << e.titleId;
    return ids;
}

// Writes straight to the preferences, past the service, so a test can plant text that no
// recordOpen call produced.
void storeRaw(const char* key, const QString& text) { Preferences::instance().setString(QString::fromLatin1(key), text); }

}  // namespace

// The recent videos and notes lists: their cap, order and top slices, progress in place, the
// study-plan hand-off, lists that were stored damaged, and changes that overlap.
class RecentsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;
    // Declared after the world, so that even without cleanup the services are destroyed before it.
    std::unique_ptr<RecentVideosService> videos_;
    std::unique_ptr<RecentNotesService> notes_;
    // What the video service passed to its progress sink in the current test, in the order it was
    // passed.
    QList<RecentVideosService::Progress> sent_;

    // Each call asks the service again. A list fetched earlier is a plain value and doesn't follow
    // later changes, so tests fetch anew after every change they check.
    QList<RecentVideoEntry> allVideos() { return awaitTask(videos_->all()); }
    QList<RecentNoteEntry> allNotes() { return awaitTask(notes_->all()); }

private slots:
    // Qt Test calls this before every test function and again for every data row, so no row sees
    // lists left by another. The world has to exist before the services that are used inside it.
    void init() {
        world_ = std::make_unique<ServicesWorld>();
        videos_ = std::make_unique<RecentVideosService>();
        notes_ = std::make_unique<RecentNotesService>();
        // One fixture object serves all the tests, so members that aren't rebuilt have to be
        // emptied by hand.
        sent_.clear();
        videos_->setProgressSink([this](const RecentVideosService::Progress& p) { sent_.append(p); });
    }
    void cleanup() {
        // The reverse of init: both services go while the world they were built in still exists.
        videos_.reset();
        notes_.reset();
        world_.reset();
    }

    // The ratio is position over duration, held between 0 and 1: 300 of 600 gives 0.5, while 700
    // of 600 stops at 1.0 instead of about 1.17. A missing or zero duration gives 0.0 rather than
    // a division by zero.
    void entryValues_data() {
        QTest::addColumn<std::optional<qint64>>("position");
        QTest::addColumn<std::optional<qint64>>("duration");
        QTest::addColumn<double>("ratio");
        QTest::newRow("no duration") << std::optional<qint64>(120) << std::optional<qint64>() << 0.0;
        QTest::newRow("zero duration") << std::optional<qint64>(120) << std::optional<qint64>(0) << 0.0;
        QTest::newRow("past the end") << std::optional<qint64>(700) << std::optional<qint64>(600) << 1.0;
        QTest::newRow("half way") << std::optional<qint64>(300) << std::optional<qint64>(600) << 0.5;
        QTest::newRow("no position") << std::optional<qint64>() << std::optional<qint64>(600) << 0.0;
    }
    void entryValues() {
        QFETCH(std::optional<qint64>, position);
        QFETCH(std::optional<qint64>, duration);
        QFETCH(double, ratio);
        RecentVideoEntry e = video(QStringLiteral("v"));
        e.positionSeconds = position;
        e.durationSeconds = duration;
        QCOMPARE(e.progressRatio(), ratio);
    }

    // The CDN address wins only when both conditions hold: the provider is "bunny" and the address
    // is there and not empty. In the last row the address is present but the provider differs, so
    // the entry's own address is used.
    void effectivePdfUrl_data() {
        QTest::addColumn<std::optional<QString>>("provider");
        QTest::addColumn<std::optional<QString>>("cdnUrl");
        QTest::addColumn<QString>("expected");
        const QString cdn = QStringLiteral("https://b-cdn.test/n.pdf");
        const QString own = QStringLiteral("https://cdn.test/n1.pdf");
        QTest::newRow("bunny with a CDN copy") << std::optional<QString>(QStringLiteral("bunny")) << std::optional<QString>(cdn) << cdn;
        QTest::newRow("bunny, empty CDN address") << std::optional<QString>(QStringLiteral("bunny")) << std::optional<QString>(QString()) << own;
        QTest::newRow("bunny, no CDN address") << std::optional<QString>(QStringLiteral("bunny")) << std::optional<QString>() << own;
        QTest::newRow("other provider") << std::optional<QString>(QStringLiteral("s3")) << std::optional<QString>(cdn) << own;
    }
    void effectivePdfUrl() {
        QFETCH(std::optional<QString>, provider);
        QFETCH(std::optional<QString>, cdnUrl);
        QFETCH(QString, expected);
        // The id has to be "n1", because the expected address in the data rows is spelled out for
        // it.
        RecentNoteEntry e = note(QStringLiteral("n1"));
        e.pdfProvider = provider;
        e.pdfCdnUrl = cdnUrl;
        QCOMPARE(e.effectivePdfUrl(), expected);
    }

    // The stored form: keys in their order, unset values as null, the open time as local
    // ISO-8601 text, read back to the same entry.
    void storedFormRoundTrips() {
        // Some fields are filled and others left alone, so the one stored element shows both real
        // values and nulls.
        RecentVideoEntry e = video(QStringLiteral("v1"), QStringLiteral("c1"));
        e.topicName = QStringLiteral("ACS");
        e.positionSeconds = 42;
        awaitTask(videos_->recordOpen(e));
        // Reads the preference text itself, since a service that wrote and read the same wrong
        // format would still pass a check made only through its own reads.
        const Json stored = Json::parse(Preferences::instance().getString(QStringLiteral("recent_videos_v1"))->toStdString());
        QCOMPARE(stored.size(), size_t(1));
        QStringList keys;
        // The expected order isn't alphabetical, so this holds only while Json keeps keys in the
        // order they were written.
        for (const auto& [key, value] : stored[0].items()) keys << QString::fromStdString(key);
        QCOMPARE(keys, (QStringList{"videoId", "title", "thumbnail", "topicId", "topicName", "subcategoryId", "subcategoryName",
                                    "categoryId", "categoryName", "positionSeconds", "durationSeconds", "isCompleted", "lastSeenAt",
                                    "contentUrl", "hlsUrl", "contentId"}));
        QVERIFY(stored[0]["thumbnail"].is_null());
        // The entry was built without an open time, so this value comes from recordOpen. The two
        // sides are compared as moments, to the millisecond, and match only if the clock hasn't
        // moved since the open.
        QCOMPARE(QDateTime::fromString(QString::fromStdString(stored[0]["lastSeenAt"].get<std::string>()), Qt::ISODateWithMs),
                 QDateTime::fromMSecsSinceEpoch(world_->clock().nowMs()));

        // value(0) yields a default entry when the list is empty, so a lost entry shows up as a
        // failed comparison and not as an access out of range.
        const RecentVideoEntry back = allVideos().value(0);
        QCOMPARE(back.topicName, std::optional<QString>(QStringLiteral("ACS")));
        QCOMPARE(back.positionSeconds, std::optional<qint64>(42));
        QCOMPARE(back.contentId, std::optional<QString>(QStringLiteral("c1")));
        // A null in the stored text comes back as unset and not as 0.
        QVERIFY(!back.durationSeconds);
    }

    // Thirteen distinct opens keep the twelve newest; reopening moves an entry to the front
    // without a copy; `top` is the first 6 videos or 8 notes; an open without an id is ignored.
    void listsAreCappedAndMostRecentFirst() {
        // One more than the cap: after v13 the list would hold thirteen entries, so v1, the
        // oldest, drops out and v2 is last.
        for (int i = 1; i <= 13; ++i) {
            awaitTask(videos_->recordOpen(video(QStringLiteral("v%1").arg(i))));
            awaitTask(notes_->recordOpen(note(QStringLiteral("n%1").arg(i))));
            // Puts a second between rounds, so no two of them share an open time.
            world_->clock().advance(1000);
        }
        // Had this been stored, it would stand in front of v13 and push v2 off the end, and the
        // next comparison would fail.
        awaitTask(videos_->recordOpen(video(QString())));
        awaitTask(notes_->recordOpen(note(QString())));
        QCOMPARE(videoIds(allVideos()), (QStringList{"v13", "v12", "v11", "v10", "v9", "v8", "v7", "v6", "v5", "v4", "v3", "v2"}));
        QCOMPARE(noteIds(allNotes()).size(), 12);
        QCOMPARE(noteIds(allNotes()).last(), QStringLiteral("n2"));

        // v5 stands at index 8 here. Moving it to the front adds nothing, so the length stays 12
        // and no entry is dropped.
        awaitTask(videos_->recordOpen(video(QStringLiteral("v5"))));
        const auto list = allVideos();
        QCOMPARE(videoIds(list).mid(0, 3), (QStringList{"v5", "v13", "v12"}));
        QCOMPARE(videoIds(list).count(QStringLiteral("v5")), 1);
        QCOMPARE(list.size(), 12);
        // Reopening also renews the time: v5 was first opened in round five, nine seconds of clock
        // time before this.
        QCOMPARE(list[0].lastSeenAt, std::optional<QDateTime>(Clock::now()));

        QCOMPARE(videoIds(awaitTask(videos_->top())), videoIds(list).mid(0, 6));
        QCOMPARE(noteIds(awaitTask(notes_->top())), noteIds(allNotes()).mid(0, 8));
    }

    // Progress changes the entry where it stands and is passed on under the entry's content id;
    // a video not in the list changes nothing here and is passed on under its own id.
    void videoProgressInPlaceAndPassedOn() {
        // Opened in this order, with v0 last, the list reads v0, v3, v2, v1, which puts v2 at
        // index 2.
        for (const char* id : {"v1", "v2", "v3"}) awaitTask(videos_->recordOpen(video(QString::fromLatin1(id))));
        awaitTask(videos_->recordOpen(video(QStringLiteral("v0"), QStringLiteral("content-0"))));
        // Separates the opens from the update; otherwise the check of lastSeenAt would pass even
        // if updateProgress left the time alone.
        world_->clock().advance(5000);
        // The arguments run id, duration, completed, position: 600 is the length and 300 the place
        // reached.
        awaitTask(videos_->updateProgress(QStringLiteral("v2"), 600, false, 300));  // third of four
        auto list = allVideos();
        QCOMPARE(videoIds(list), (QStringList{"v0", "v3", "v2", "v1"}));
        QCOMPARE(list[2].positionSeconds, std::optional<qint64>(300));
        QCOMPARE(list[2].durationSeconds, std::optional<qint64>(600));
        QCOMPARE(list[2].lastSeenAt, std::optional<QDateTime>(Clock::now()));

        awaitTask(videos_->updateProgress(QStringLiteral("v0"), 600, true, 600));
        // Comparing the whole stored text also catches a change to a field or an entry that the
        // test doesn't name.
        const QString before = *Preferences::instance().getString(QStringLiteral("recent_videos_v1"));
        awaitTask(videos_->updateProgress(QStringLiteral("elsewhere"), 900, false, 10));
        // Unlike the unknown id above, an empty one isn't even passed on, so four calls and this
        // one leave three records in the sink.
        awaitTask(videos_->updateProgress(QString(), 900, false, 10));
        QCOMPARE(*Preferences::instance().getString(QStringLiteral("recent_videos_v1")), before);
        QVERIFY(allVideos()[0].isCompleted);

        QCOMPARE(sent_.size(), 3);
        // v2 was opened without a content id, so its video id stands in for it.
        QCOMPARE(sent_[0].contentId, QStringLiteral("v2"));
        QCOMPARE(sent_[1].contentId, QStringLiteral("content-0"));
        QVERIFY(sent_[1].completed);
        QCOMPARE(sent_[2].contentId, QStringLiteral("elsewhere"));
        QCOMPARE(sent_[2].durationSeconds, qint64(900));
        QCOMPARE(sent_[2].positionSeconds, qint64(10));
    }

    // A page update keeps the entry's place and completion; without a page the stored page stays
    // and only the time moves.
    void notePageProgress() {
        RecentNoteEntry done = note(QStringLiteral("n1"), 3);
        done.isCompleted = true;
        awaitTask(notes_->recordOpen(done));
        // Opened after n1, which therefore sits at index 1. If a page update moved n1 to the
        // front, the order check would fail.
        awaitTask(notes_->recordOpen(note(QStringLiteral("n2"), 1)));
        world_->clock().advance(60'000);
        // The call carries no completion flag, so the true checked below can only come from the
        // stored entry.
        awaitTask(notes_->updateProgress(QStringLiteral("n1"), 17));
        auto list = allNotes();
        QCOMPARE(noteIds(list), (QStringList{"n2", "n1"}));
        QCOMPARE(list[1].lastPage, std::optional<qint64>(17));
        QVERIFY(list[1].isCompleted);

        // A second minute makes this update's time differ from the one before, so the last check
        // shows that the time moved although the page did not.
        world_->clock().advance(60'000);
        awaitTask(notes_->updateProgress(QStringLiteral("n1"), std::nullopt));
        list = allNotes();
        QCOMPARE(list[1].lastPage, std::optional<qint64>(17));
        QCOMPARE(list[1].lastSeenAt, std::optional<QDateTime>(Clock::now()));
    }

    // One damaged element costs only itself; text that is no JSON array reads as empty and the
    // next open writes a fresh list.
    void damagedStoredLists_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("kept");
        const QString good = QStringLiteral(R"({"videoId":"a","title":"A"})");
        // The unreadable date costs this entry only its date. A wrong type, as in the rows below,
        // costs the whole entry.
        const QString good2 = QStringLiteral(R"({"videoId":"c","title":"C","lastSeenAt":"not a date"})");
        // 12.5 isn't cut to 12, nor is only the position dropped: b goes entirely and a and c keep
        // their order.
        QTest::newRow("real number for an integer") << QStringLiteral(R"([%1,{"videoId":"b","positionSeconds":12.5},%2])").arg(good, good2)
                                                    << QStringList{"a", "c"};
        QTest::newRow("element not an object") << QStringLiteral(R"([%1,7,%2])").arg(good, good2) << QStringList{"a", "c"};
        // The number 5 isn't turned into the text "5"; the element is dropped.
        QTest::newRow("number for a text") << QStringLiteral(R"([{"videoId":5},%1])").arg(good) << QStringList{"a"};
        QTest::newRow("text for a flag") << QStringLiteral(R"([%1,{"videoId":"b","isCompleted":"yes"}])").arg(good) << QStringList{"a"};
        QTest::newRow("not JSON") << QStringLiteral("[{\"videoId\":") << QStringList{};
        // A single well-formed entry outside an array isn't taken as a list of one.
        QTest::newRow("an object, not a list") << good << QStringList{};
        QTest::newRow("empty text") << QString() << QStringList{};
    }
    void damagedStoredLists() {
        QFETCH(QString, stored);
        QFETCH(QStringList, kept);
        // Planted before the service is first asked for its list in this test.
        storeRaw(RecentVideosService::kPrefsKey, stored);
        const auto list = allVideos();
        QCOMPARE(videoIds(list), kept);
        for (const auto& e : list) QVERIFY(!e.lastSeenAt);  // "not a date" reads as none

        // The open builds on what could be read: with a and c kept the result is new, a, c, and
        // with nothing kept just new.
        awaitTask(videos_->recordOpen(video(QStringLiteral("new"))));
        QCOMPARE(videoIds(allVideos()), QStringList{"new"} + kept);
    }

    // Changes started together, without waiting for one another, all land: none works on a
    // stale copy of the list.
    void overlappingChangesAreAllKept() {
        // Awaited, so v1 and n1 are already stored when the overlapping updates look for them.
        awaitTask(videos_->recordOpen(video(QStringLiteral("v1"))));
        awaitTask(notes_->recordOpen(note(QStringLiteral("n1"), 1)));
        // A QCoro task starts running when it is called, not when it is awaited, so all six
        // changes are under way before the first wait below.
        std::vector<QCoro::Task<void>> running;
        running.push_back(videos_->recordOpen(video(QStringLiteral("v2"))));
        running.push_back(videos_->updateProgress(QStringLiteral("v1"), 100, false, 40));
        running.push_back(notes_->updateProgress(QStringLiteral("n1"), 9));
        running.push_back(videos_->recordOpen(video(QStringLiteral("v3"))));
        running.push_back(notes_->recordOpen(note(QStringLiteral("n2"))));
        // v2 was added by a change from this same batch. The update finds it only if the changes
        // to one list take effect in the order they were started.
        running.push_back(videos_->updateProgress(QStringLiteral("v2"), 200, true, 200));
        // A task can't be copied, so each one is moved into its wait and the vector isn't used
        // afterwards.
        for (auto& task : running) awaitTask(std::move(task));

        const auto list = allVideos();
        // Only opens set the order: v2 and then v3 went in front of v1, and the two progress
        // updates moved nothing.
        QCOMPARE(videoIds(list), (QStringList{"v3", "v2", "v1"}));
        QCOMPARE(list[1].isCompleted, true);
        QCOMPARE(list[2].positionSeconds, std::optional<qint64>(40));
        const auto notes = allNotes();
        QCOMPARE(noteIds(notes), (QStringList{"n2", "n1"}));
        QCOMPARE(notes[1].lastPage, std::optional<qint64>(9));
    }
};
REGISTER_TEST(RecentsTest);

#include "recents_test.moc"
