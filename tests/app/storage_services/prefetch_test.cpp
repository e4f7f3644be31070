/*
 * Runs the notes and mock exam prefetchers against a fake network, a fake disk reading and a
 * temporary documents folder. PrefetchWorld sets these up, signs in and resets both singleton
 * services around each test. A test puts recent chapters or a schedule into the preferences,
 * scripts the server's answers by path and runs a pass to its end. It then checks the requests
 * made, the files written, the saved index or schedule and the count of cached bytes, which both
 * prefetchers share and which decides whether another download may begin.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "app/services/storage/app_documents_folder.h"
#include "app/services/device/device_capacity_service.h"
#include "app/services/device/disk_space_probe.h"
#include "app/services/prefetch/mock_prefetch_service.h"
#include "app/services/prefetch/notes_prefetch_service.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/safe_file_name.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using storage_services_testing::ServicesWorld;
using storage_services_testing::writeFile;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// The LL suffix makes the product 64-bit; the multiples used below don't fit in 32 bits.
constexpr qint64 kGiB = 1024LL * 1024 * 1024;
// Has to agree with the budget the capacity service works out from the faked disk in
// PrefetchWorld. If that rule or the fake reading changes, leaveRoomFor() no longer leaves the
// room it is asked for.
constexpr qint64 kAbundantBudget = 4 * kGiB;  // the app's cache budget on a disk with 10 GiB free

Preferences& prefs() { return Preferences::instance(); }

// 1,000 bytes that start like a PDF.
QByteArray pdfBytes(const QString& id) {
    // The id is part of the content, so two notes with their files swapped would not compare
    // equal.
    QByteArray bytes = "%PDF-1.4\n% notes " + id.toUtf8() + '\n';
    // Fills up to the fixed size: the header with id "n1" takes 20 bytes, so 980 dots follow. The
    // id must be short enough for the header to stay below 1,000 bytes.
    bytes.append(QByteArray(1000 - bytes.size(), '.'));
    return bytes;
}

QString adjacentPath(const QString& chapter) { return ServicesWorld::apiPath(QStringLiteral("/notes/adjacent/") + chapter); }
QString pdfPath(const QString& id) { return ServicesWorld::apiPath(QStringLiteral("/notes/") + id + QStringLiteral("/pdf")); }
QString paperPath(const QString& id) { return ServicesWorld::apiPath(QStringLiteral("/masterExam/") + id + QStringLiteral("/questions")); }

QByteArray adjacentReply(const QStringList& ids) {
    // Starts as an array and not as a null value, so an empty id list is sent as [].
    Json list = Json::array();
    for (const QString& id : ids) list.push_back(id.toStdString());
    return QByteArray::fromStdString(Json{{"success", true}, {"data", {{"adjacent", list}}}}.dump());
}

// Gives a null Json when no index is stored. A test can thus tell a missing index from an empty
// one, which reads as {}.
Json storedIndex() {
    const auto text = prefs().getString(QString::fromLatin1(NotesPrefetchService::kIndexKey));
    return text ? json_kit::parse(text->toUtf8()) : Json();
}

// A missing file and an empty file both give empty bytes, so check existence separately where that
// matters.
QByteArray readPrefetchFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under `root`, relative to it.
QStringList filesUnder(const QString& root) {
    QStringList files;
    // Hidden files and subfolders are included, so a file with an odd name or in a nested folder
    // is still found.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting makes the list comparable.
    files.sort();
    return files;
}

// Counts requests of any method whose path begins with `prefix`.
int requestsStartingWith(const testing_support::FakeTransport& net, const QString& prefix) {
    int n = 0;
    for (const HttpRequest& r : net.requests) n += r.url.path().startsWith(prefix) ? 1 : 0;
    return n;
}

// A clean world with a roomy disk and the prefetchers forgotten.
struct PrefetchWorld {
    // The default initializer runs before the constructor's body, so preferences, clock and
    // network are in place when the services are reset.
    std::unique_ptr<ServicesWorld> world = std::make_unique<ServicesWorld>();
    PrefetchWorld() {
        // Gives the same reading for every path. It is installed before the capacity service is
        // reset, so a later disk reading can't come from the real machine.
        DiskSpaceProbe::setReaderForTesting([](const QString&) { return std::optional<DiskSpace>(DiskSpace{10 * kGiB, 100 * kGiB}); });
        DeviceCapacityService::instance().resetForTesting();
        NotesPrefetchService::instance().resetForTesting();
        MockPrefetchService::instance().resetForTesting();
        // The token given here is what the tests expect to see in the Authorization header of each
        // request.
        world->signIn(QStringLiteral("tok-1"));
    }
    // Runs before the `world` member is destroyed, so the services are reset while it still
    // exists. The empty function at the end removes the fake disk reader, which is shared and
    // would otherwise outlive the test.
    ~PrefetchWorld() {
        NotesPrefetchService::instance().resetForTesting();
        MockPrefetchService::instance().resetForTesting();
        DiskSpaceProbe::setReaderForTesting({});
    }
    // Leaves room in the cache budget for exactly `bytes` more.
    void leaveRoomFor(qint64 bytes) { prefs().setInt(QString::fromLatin1(DeviceCapacityService::kCachedBytesKey), kAbundantBudget - bytes); }
};

}  // namespace

// The notes prefetcher: the recent chapters, the window, one pass (adjacent notes, downloads,
// index, capacity) and emptying its folder.
class NotesPrefetchTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PrefetchWorld> w_;
    NotesPrefetchService& notes() { return NotesPrefetchService::instance(); }
    testing_support::FakeTransport& net() { return w_->world->net(); }

    // Writes the list directly, without recordChapterOpen(), so the order is exactly as given:
    // newest first.
    void setRecent(const QStringList& ids) { prefs().setStringList(QString::fromLatin1(NotesPrefetchService::kRecentKey), ids); }
    // Answers a note's PDF request with its 1,000 bytes, the size that the index and capacity
    // checks count on.
    void servePdf(const QString& id) { net().on("GET", pdfPath(id), Answer{200, pdfBytes(id), {}, {}, 0}); }
    // Waits for the whole pass, so files, index and byte count are final when it returns.
    void pass() { awaitTask(notes().runPrefetchPass()); }

private slots:
    // cleanup() has already dropped the previous world, so its destructor can't undo the fake disk
    // reader and resets made here.
    void init() { w_ = std::make_unique<PrefetchWorld>(); }
    void cleanup() { w_.reset(); }

    // In the program's own documents folder, never loose in the user's Documents.
    void filesLiveInTheProgramsDocumentsFolder() {
        const QString documents = AppDocumentsFolder::path();
        QCOMPARE(documents, w_->world->documents());
        QCOMPARE(NotesPrefetchService::folder(), documents + QStringLiteral("/notes_prefetch"));
        QCOMPARE(MockPrefetchService::folder(), documents + QStringLiteral("/mock_prefetch"));
    }

    void recordingAnOpen_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("after");
        QStringList fifty;
        for (int i = 1; i <= 50; ++i) fifty << QStringLiteral("ch%1").arg(i);
        QTest::newRow("first") << QStringList{} << "a" << QStringList{"a"};
        // An opened chapter moves to the front and the others keep their order; it is never listed
        // twice.
        QTest::newRow("third moves to the front") << QStringList{"a", "b", "c", "d"} << "c" << QStringList{"c", "a", "b", "d"};
        QTest::newRow("already first") << QStringList{"a", "b"} << "a" << QStringList{"a", "b"};
        // ch1 is the newest and ch50 the oldest, so the result is "new" followed by ch1 to ch49,
        // still 50 entries.
        QTest::newRow("a 51st drops the oldest") << fifty << "new" << (QStringList{"new"} + fifty.mid(0, 49));
        QTest::newRow("empty id does nothing") << QStringList{"a"} << "" << QStringList{"a"};
    }
    void recordingAnOpen() {
        QFETCH(QStringList, before);
        QFETCH(QString, opened);
        QFETCH(QStringList, after);
        // With an empty list nothing is written, so that row starts from a preference that was
        // never set.
        if (!before.isEmpty()) setRecent(before);
        awaitTask(notes().recordChapterOpen(opened));
        QCOMPARE(awaitTask(notes().recentChapters()), after);
    }

    void anUnreadableRecentListCountsAsEmpty() {
        // Stores plain text under a key that should hold a list. Reading it must not fail, and the
        // next recorded open replaces it with a proper list.
        prefs().setString(QString::fromLatin1(NotesPrefetchService::kRecentKey), QStringLiteral("not a list"));
        QCOMPARE(awaitTask(notes().recentChapters()), QStringList{});
        awaitTask(notes().recordChapterOpen(QStringLiteral("x")));
        QCOMPARE(awaitTask(notes().recentChapters()), QStringList{QStringLiteral("x")});
    }

    void theWindowBoundsTheAdjacentRequests_data() {
        QTest::addColumn<int>("window");  // -1: never set
        QTest::addColumn<int>("requests");
        QTest::newRow("default") << -1 << 5;
        QTest::newRow("0 keeps 1") << 0 << 1;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("25 keeps 20") << 25 << 20;
    }
    void theWindowBoundsTheAdjacentRequests() {
        QFETCH(int, window);
        QFETCH(int, requests);
        QStringList recent;
        // Thirty chapters are more than the largest window of 20, so the number of requests is set
        // by the window and not by the length of the list.
        for (int i = 0; i < 30; ++i) recent << QStringLiteral("ch%1").arg(i);
        setRecent(recent);
        // The -1 row skips this call and so tests the default of 5.
        if (window >= 0) NotesPrefetchService::setPrefetchWindow(window);
        pass();
        QCOMPARE(requestsStartingWith(net(), ServicesWorld::apiPath(QStringLiteral("/notes/adjacent/"))), requests);
        // The window is held between 1 and 20: 0 becomes 1, 3 stays 3 and 25 becomes 20.
        QCOMPARE(NotesPrefetchService::resolveWindow(), qBound(1, window < 0 ? 5 : window, 20));
        QVERIFY(net().requests.first().url.path().endsWith(QLatin1String("/ch0")));  // newest first
    }

    void aPassWithNoRecentChaptersAsksNothing() {
        pass();
        QCOMPARE(net().requests.size(), 0);
    }

    void overlappingNeighboursAreFetchedOnceAndIndexed() {
        setRecent({QStringLiteral("ch1"), QStringLiteral("ch2")});
        // The two replies overlap in n2, and ch1 names ch2, itself a recent chapter. Joined
        // without duplicates and without recent chapters, they leave n1, n2 and n3.
        net().on("GET", adjacentPath(QStringLiteral("ch1")), Answer::json(200, adjacentReply({"n1", "n2", "ch2"})));
        net().on("GET", adjacentPath(QStringLiteral("ch2")), Answer::json(200, adjacentReply({"n2", "n3"})));
        for (const char* id : {"n1", "n2", "n3"}) servePdf(QString::fromLatin1(id));
        pass();
        for (const char* id : {"n1", "n2", "n3"}) {
            // Exactly one request each, n2 included, though both chapters named it.
            QCOMPARE(net().count("GET", pdfPath(QString::fromLatin1(id))), 1);
            QCOMPARE(readPrefetchFile(NotesPrefetchService::folder() + QLatin1Char('/') + QLatin1String(id) + QStringLiteral(".pdf")),
                     pdfBytes(QString::fromLatin1(id)));
        }
        QCOMPARE(net().count("GET", pdfPath(QStringLiteral("ch2"))), 0);  // a recent chapter is not its own neighbour
        // The index maps each note id to the size of its stored file in bytes.
        QCOMPARE(QString::fromStdString(storedIndex().dump()), QStringLiteral(R"({"n1":1000,"n2":1000,"n3":1000})"));
        // Three downloads of 1,000 bytes are added to the shared count.
        QCOMPARE(DeviceCapacityService::instance().cachedBytes(), qint64(3000));
        // The header holds the bare token, with no scheme word in front. This goes for the
        // adjacent requests as well as the PDFs.
        for (const HttpRequest& r : net().requests) QCOMPARE(r.headers.value("Authorization"), QByteArray("tok-1"));

        // A stored id is never asked for again.
        pass();
        QCOMPARE(net().count("GET", pdfPath(QStringLiteral("n1"))), 1);
    }

    void aFailedNeighbourOrPdfIsTriedAgainNextPass() {
        setRecent({QStringLiteral("ch1"), QStringLiteral("ch2")});
        // A lost connection for ch1 must not keep the pass from asking about ch2.
        net().on("GET", adjacentPath(QStringLiteral("ch1")), Answer::fail(testing_support::FakeTransport::Fault::Connection));
        net().on("GET", adjacentPath(QStringLiteral("ch2")), Answer::json(200, adjacentReply({"n9"})));
        // The answers are used in order: the first pass gets the 404 and the second the PDF.
        net().on("GET", pdfPath(QStringLiteral("n9")), QList<Answer>{Answer::json(404, "{}"), Answer{200, pdfBytes("n9"), {}, {}, 0}});
        pass();
        // An error reply leaves no file behind, so nothing on disk could be taken for a finished
        // download.
        QVERIFY(!QFile::exists(NotesPrefetchService::folder() + QStringLiteral("/n9.pdf")));
        QCOMPARE(QString::fromStdString(storedIndex().dump()), QStringLiteral("{}"));  // written even when nothing was stored
        pass();
        // Two requests after two passes means one try per pass: the failure is not remembered as a
        // stored note, nor repeated within the pass.
        QCOMPARE(net().count("GET", pdfPath(QStringLiteral("n9"))), 2);
        QCOMPARE(QString::fromStdString(storedIndex().dump()), QStringLiteral(R"({"n9":1000})"));
    }

    void lowCapacityStopsThePassAtTheFirstRefusal() {
        setRecent({QStringLiteral("ch1")});
        net().on("GET", adjacentPath(QStringLiteral("ch1")), Answer::json(200, adjacentReply({"n1", "n2", "n3", "n4"})));
        for (const char* id : {"n1", "n2", "n3", "n4"}) servePdf(QString::fromLatin1(id));
        // Room for the 6 MiB allowance twice, once each download of 1,000 bytes is counted.
        w_->leaveRoomFor(NotesPrefetchService::kDownloadAllowanceBytes + 2 * 1000 - 1);
        // The room is the allowance plus 1,999 bytes. Before n1 that is enough; after n1 the
        // allowance plus 999 is left, still enough for n2; after n2 the room is one byte below the
        // allowance, so n3 is refused.
        pass();
        QCOMPARE(net().count("GET", pdfPath(QStringLiteral("n1"))), 1);
        QCOMPARE(net().count("GET", pdfPath(QStringLiteral("n2"))), 1);
        QCOMPARE(net().count("GET", pdfPath(QStringLiteral("n3"))), 0);
        // n4 is never tried either: the first refusal ends the pass instead of skipping one note.
        QCOMPARE(net().count("GET", pdfPath(QStringLiteral("n4"))), 0);
        // The notes stored before the refusal are still indexed, so the next pass won't fetch them
        // again.
        QCOMPARE(QString::fromStdString(storedIndex().dump()), QStringLiteral(R"({"n1":1000,"n2":1000})"));
    }

    void unsafeIdsStayInsideTheFolder() {
        setRecent({QStringLiteral("ch1")});
        // "a/b" and "a_b" are a pair on purpose: a name that merely swapped the slash for an
        // underscore would let one overwrite the other.
        const QStringList ids{QStringLiteral("../../escape"), QStringLiteral("a/b"), QStringLiteral("a_b"), QStringLiteral("ok-1")};
        net().on("GET", adjacentPath(QStringLiteral("ch1")), Answer::json(200, adjacentReply(ids)));
        for (const QString& id : ids) servePdf(id);
        pass();
        const QStringList inFolder = filesUnder(NotesPrefetchService::folder());
        // Four ids give four files, so no two ids ended up with the same name.
        QCOMPARE(inFolder.size(), 4);
        // The names are relative to the folder, so a slash would mean that an id had created a
        // subfolder.
        for (const QString& name : inFolder) QVERIFY2(!name.contains(QLatin1Char('/')), qPrintable(name));
        QVERIFY(inFolder.contains(QStringLiteral("ok-1.pdf")));
        // Searches the whole temporary world, which would also turn up a PDF written above or next
        // to the prefetch folder.
        QCOMPARE(filesUnder(w_->world->path()).filter(QStringLiteral(".pdf")).size(), 4);  // nothing landed beside the folder
        QCOMPARE(storedIndex().size(), size_t(4));                 // the index keeps the server's ids
        QVERIFY(storedIndex().contains("../../escape"));
    }

    void safeBaseNames_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("object id") << "64f1c0a7e4b0a1b2c3d4e5f6" << true;
        // Single dots inside a name are kept; two in a row are not, as the "a..b" row shows.
        QTest::newRow("dashes and dots") << "note-card-1.v2" << true;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("separator") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("drive") << "C:evil" << false;
        // "con" is a reserved device name on Windows, with or without an extension, so it can't be
        // used as a file name there.
        QTest::newRow("device name") << "con" << false;
        QTest::newRow("spaces") << "my notes" << false;
        QTest::newRow("double dot inside") << "a..b" << false;
        // 81 characters is one more than the 80 that may stay as they are.
        QTest::newRow("too long") << QString(81, QLatin1Char('a')) << false;
        QTest::newRow("empty") << "" << false;
    }
    void safeBaseNames() {
        QFETCH(QString, id);
        QFETCH(bool, unchanged);
        const QString base = SafeFileName::part(id);
        // An acceptable id is used as it stands; every other id must come out different from its
        // input.
        QCOMPARE(base == id, unchanged);
        // Even the empty id needs a name, or its file would be called just ".pdf".
        QVERIFY(!base.isEmpty());
        // isLetterOrNumber() also accepts letters outside ASCII; path separators, colons and
        // spaces all fail this check.
        for (QChar c : base) QVERIFY(c.isLetterOrNumber() || QStringLiteral("-_.~").contains(c));
        QVERIFY(!base.startsWith(QLatin1Char('.')));
        QVERIFY(!base.contains(QLatin1String("..")));
        // A changed name may be up to 13 characters longer than the 80 allowed for the id's own
        // part.
        QVERIFY(base.size() <= 80 + 13);
        const auto path = SafeFileName::pathFor(QStringLiteral("/docs/notes_prefetch"), id, QStringLiteral(".pdf"));
        QVERIFY(path);
        // The parent of the full path equals the given folder only if the name added no folder
        // level of its own.
        QCOMPARE(QFileInfo(*path).absolutePath(), QStringLiteral("/docs/notes_prefetch"));
    }

    void wipeEmptiesTheFolderAndTheIndex() {
        setRecent({QStringLiteral("ch1")});
        writeFile(NotesPrefetchService::folder() + QStringLiteral("/n1.pdf"), QByteArray(700, 'a'));
        writeFile(NotesPrefetchService::folder() + QStringLiteral("/n2.pdf"), QByteArray(300, 'b'));
        // A file in a subfolder is put there to be left alone: wipe() removes only the files
        // directly in the folder.
        writeFile(NotesPrefetchService::folder() + QStringLiteral("/sub/keep.pdf"), QByteArray(50, 'c'));
        prefs().setString(QString::fromLatin1(NotesPrefetchService::kIndexKey), QStringLiteral(R"({"n1":700,"n2":300})"));
        prefs().setInt(QString::fromLatin1(DeviceCapacityService::kCachedBytesKey), 5000);
        // 700 + 300 bytes are freed; the 50 bytes in the subfolder are not counted.
        QCOMPARE(awaitTask(notes().wipe()), qint64(1000));
        QCOMPARE(filesUnder(NotesPrefetchService::folder()), QStringList{QStringLiteral("sub/keep.pdf")});
        // The key itself is removed, unlike after a pass without downloads, which stores {}.
        QVERIFY(!prefs().contains(QString::fromLatin1(NotesPrefetchService::kIndexKey)));
        // Only the freed bytes are taken off, 5000 - 1000, because the count also covers what
        // other services have cached.
        QCOMPARE(DeviceCapacityService::instance().cachedBytes(), qint64(4000));
        // The recent chapters survive a wipe, so the next pass can find the notes again.
        QCOMPARE(awaitTask(notes().recentChapters()), QStringList{QStringLiteral("ch1")});
    }

    void wipeWithoutAFolderFreesNothing() {
        prefs().setString(QString::fromLatin1(NotesPrefetchService::kIndexKey), QStringLiteral(R"({"n1":700})"));
        prefs().setInt(QString::fromLatin1(DeviceCapacityService::kCachedBytesKey), 5000);
        // The index claims 700 bytes but there is no file, so nothing is freed: the result comes
        // from the files found and not from the index.
        QCOMPARE(awaitTask(notes().wipe()), qint64(0));
        QVERIFY(!prefs().contains(QString::fromLatin1(NotesPrefetchService::kIndexKey)));
        QCOMPARE(DeviceCapacityService::instance().cachedBytes(), qint64(5000));
        // wipe() must not create the folder just to empty it.
        QVERIFY(!QDir(NotesPrefetchService::folder()).exists());
    }

    void onlyWifiStartsAPass_data() {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<bool>("starts");
        QTest::newRow("wifi") << QStringList{"wifi"} << true;
        // Wi-Fi only has to be among the reported kinds; its place in the list doesn't matter.
        QTest::newRow("wifi and vpn") << QStringList{"vpn", "wifi"} << true;
        QTest::newRow("ethernet") << QStringList{"ethernet"} << false;
        QTest::newRow("mobile") << QStringList{"mobile"} << false;
        QTest::newRow("none") << QStringList{"none"} << false;
    }
    void onlyWifiStartsAPass() {
        QFETCH(QStringList, kinds);
        QFETCH(bool, starts);
        // Without a recent chapter a pass would ask nothing, and a started pass would look the
        // same as one that never began.
        setRecent({QStringLiteral("ch1")});
        // The reply names no neighbours, so a started pass makes exactly this one request; the
        // delay keeps it open for a while.
        net().on("GET", adjacentPath(QStringLiteral("ch1")), Answer::json(200, adjacentReply({})).after(50));
        notes().handleConnectivity(kinds);
        // The mock prefetcher gets the same report, but its schedule is empty, so it adds no
        // request to the count below.
        MockPrefetchService::instance().handleConnectivity(kinds);
        // Lets the event loop run first, so that a pass begun by the report can show up before the
        // wait for its end.
        QTest::qWait(20);
        QVERIFY(QTest::qWaitFor([this] { return !notes().isPassRunning(); }, 5000));
        QCOMPARE(net().requests.size(), starts ? 1 : 0);
    }
};

// Lets QTest carry this type as a data column. It must stand at global scope and before the first
// use of the type with addColumn() or QFETCH.
Q_DECLARE_METATYPE(std::optional<MockPrefetchEntry>)

// The mock prefetcher: the schedule's records, the download run, the stored papers and
// unscheduling.
class MockPrefetchTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PrefetchWorld> w_;
    MockPrefetchService& mocks() { return MockPrefetchService::instance(); }
    testing_support::FakeTransport& net() { return w_->world->net(); }

    // Makes an entry without a caching time or size, even when `ready` is true, so such tests rest
    // on the flag alone. The scheduled time is fixed and in UTC.
    static MockPrefetchEntry entry(const QString& id, bool ready = false) {
        return MockPrefetchEntry{id, QStringLiteral("Grand Mock ") + id, QDateTime::fromMSecsSinceEpoch(1'690'000'000'000, Qt::UTC), ready,
                                 std::nullopt, 0};
    }
    // Stores the entries first and then calls initialize(), since that is what loads them. Going
    // through the saved form means that toJson() and fromJson() are both used on the way.
    void schedule(const QList<MockPrefetchEntry>& entries) {
        Json array = Json::array();
        for (const auto& e : entries) array.push_back(e.toJson());
        prefs().setString(QString::fromLatin1(MockPrefetchService::kScheduleKey), QString::fromStdString(array.dump()));
        awaitTask(mocks().initialize());
    }
    // The whole reply is what gets stored, so tests compare files and sizes with these exact
    // bytes.
    static QByteArray paper(const QString& id) {
        return QByteArray::fromStdString(
            Json{{"success", true}, {"data", {{"exam_id", id.toStdString()}, {"questions", Json::array({Json{{"_id", "q1"}}})}}}}.dump());
    }
    // Puts the id into the name unchanged, which holds for plain ids such as "m1" that need no
    // replacement.
    static QString paperFile(const QString& id) { return MockPrefetchService::folder() + QLatin1Char('/') + id + QStringLiteral(".json"); }

private slots:
    void init() { w_ = std::make_unique<PrefetchWorld>(); }
    void cleanup() { w_.reset(); }

    void entryRecords_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<MockPrefetchEntry>>("expected");
        // The time expected wherever a date can't be read. It has to match what the test world's
        // clock shows when the record is read.
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
        const QDateTime at = QDateTime::fromString(QStringLiteral("2024-05-01T08:00:00.000Z"), Qt::ISODateWithMs);
        QTest::newRow("whole") << QByteArray(R"({"exam_id":"m1","exam_name":"Grand","scheduled_at":"2024-05-01T08:00:00.000Z","ready":true,"cached_at":"2024-05-01T08:00:00.000Z","file_bytes":2048})")
                               << std::optional(MockPrefetchEntry{"m1", "Grand", at, true, at, 2048});
        // "ready" given as text doesn't count as true, and an unreadable cached_at becomes no time
        // at all instead of now. The missing name and size become "" and 0.
        QTest::newRow("bad date reads now, no bytes read 0")
            << QByteArray(R"({"exam_id":"m1","scheduled_at":"yesterday","ready":"true","cached_at":"soon"})")
            << std::optional(MockPrefetchEntry{"m1", "", now, false, std::nullopt, 0});
        // The number 7 as exam_id is not turned into text and reads as an empty id; 12.9 bytes are
        // cut to 12.
        QTest::newRow("real bytes truncated, null cached") << QByteArray(R"({"exam_id":7,"file_bytes":12.9,"cached_at":null})")
                                                          << std::optional(MockPrefetchEntry{"", "", now, false, std::nullopt, 12});
        // Text in file_bytes is the one wrong field type in these rows that rejects the whole
        // record, where the others fall back to a default.
        QTest::newRow("text bytes refuse the record") << QByteArray(R"({"exam_id":"m1","file_bytes":"12"})")
                                                     << std::optional<MockPrefetchEntry>();
        QTest::newRow("not an object") << QByteArray(R"(["m1"])") << std::optional<MockPrefetchEntry>();
    }
    void entryRecords() {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<MockPrefetchEntry>, expected);
        const auto read = MockPrefetchEntry::fromJson(json_kit::parse(json));
        QCOMPARE(read.has_value(), expected.has_value());
        // Both are empty here, because the comparison above has passed; going on would read from
        // an empty optional.
        if (!read) return;
        QCOMPARE(read->examId, expected->examId);
        QCOMPARE(read->examName, expected->examName);
        QCOMPARE(read->scheduledAt.toMSecsSinceEpoch(), expected->scheduledAt.toMSecsSinceEpoch());
        QCOMPARE(read->ready, expected->ready);
        QCOMPARE(read->cachedAt.has_value(), expected->cachedAt.has_value());
        QCOMPARE(read->fileBytes, expected->fileBytes);
    }

    void entryWritesAllSixKeysInOrder() {
        const QString text = QString::fromStdString(entry(QStringLiteral("m1")).toJson().dump());
        // All six keys are written even for a new entry, with cached_at as null instead of left
        // out. 1,690,000,000,000 ms after the epoch is 04:26:40 UTC on 22 July 2023.
        QCOMPARE(text, QStringLiteral(R"({"exam_id":"m1","exam_name":"Grand Mock m1","scheduled_at":"2023-07-22T04:26:40.000Z",)"
                                      R"("ready":false,"cached_at":null,"file_bytes":0})"));
    }

    void theStoredScheduleLoads_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("ids");
        // A null string stands for a key that was never set, which differs from storing an empty
        // text.
        QTest::newRow("absent") << QString() << QStringList{};
        QTest::newRow("not JSON") << "[{" << QStringList{};
        QTest::newRow("an object") << R"({"exam_id":"m1"})" << QStringList{};
        QTest::newRow("non-objects skipped") << R"([1,"m0",{"exam_id":"m1"},null])" << QStringList{"m1"};
        // The later m1 replaces the content of the first but keeps its place, so the order is m1,
        // m2 and not m2, m1.
        QTest::newRow("a later record replaces an earlier") << R"([{"exam_id":"m1","exam_name":"old"},{"exam_id":"m2"},{"exam_id":"m1","exam_name":"new"}])"
                                                            << QStringList{"m1", "m2"};
        // One damaged record costs only itself.
        QTest::newRow("damaged record dropped alone") << R"([{"exam_id":"m1"},{"exam_id":"m2","file_bytes":"x"},{"exam_id":"m3"}])"
                                                      << QStringList{"m1", "m3"};
    }
    void theStoredScheduleLoads() {
        QFETCH(QString, stored);
        QFETCH(QStringList, ids);
        if (!stored.isNull()) prefs().setString(QString::fromLatin1(MockPrefetchService::kScheduleKey), stored);
        awaitTask(mocks().initialize());
        QStringList seen;
        for (const auto& e : mocks().schedule()) seen << e.examId;
        QCOMPARE(seen, ids);
        // The ids alone can't show which of the two m1 records won, so this row also checks the
        // name.
        if (QTest::currentDataTag() == QByteArray("a later record replaces an earlier"))
            QCOMPARE(mocks().schedule().first().examName, QStringLiteral("new"));
    }

    void aRunDownloadsEachPaperOnceAndMarksItReady() {
        // An entry that is already ready stands between the two that need work, so the run has to
        // step over it and go on.
        MockPrefetchEntry done = entry(QStringLiteral("m0"), true);
        schedule({entry(QStringLiteral("m1")), done, entry(QStringLiteral("m2"))});
        net().on("GET", paperPath(QStringLiteral("m1")), Answer::json(200, paper(QStringLiteral("m1"))));
        net().on("GET", paperPath(QStringLiteral("m2")), Answer::json(500, "{}"));
        // Created after the schedule has loaded, so signals from loading are not counted.
        QSignalSpy changed(&mocks(), &MockPrefetchService::scheduleChanged);
        // Moves the clock on by a minute, so the caching time checked below has to be that of the
        // download and not of loading.
        w_->world->clock().advance(60'000);
        awaitTask(mocks().runScheduledDownloads());

        QCOMPARE(net().count("GET", paperPath(QStringLiteral("m0"))), 0);
        // At least one, because the number of tries within a run is not what this test fixes.
        QVERIFY(net().count("GET", paperPath(QStringLiteral("m2"))) >= 1);  // failed: skipped, tried again next run
        const auto& now = mocks().schedule();
        QCOMPARE(now.size(), 3);
        QVERIFY(now[0].ready);
        QCOMPARE(now[0].cachedAt->toMSecsSinceEpoch(), Clock::nowMs());
        // The recorded size is that of the reply as received, the same number that is added to the
        // shared byte count.
        QCOMPARE(now[0].fileBytes, qint64(paper(QStringLiteral("m1")).size()));
        QCOMPARE(now[0].scheduledAt, entry(QStringLiteral("m1")).scheduledAt);
        QVERIFY(!now[2].ready);
        QCOMPARE(readPrefetchFile(paperFile(QStringLiteral("m1"))), paper(QStringLiteral("m1")));
        QCOMPARE(DeviceCapacityService::instance().cachedBytes(), now[0].fileBytes);
        // One signal for the whole run: the paper that failed and the one skipped cause none.
        QCOMPARE(changed.count(), 1);
        for (const HttpRequest& r : net().requests) QCOMPARE(r.headers.value("Authorization"), QByteArray("tok-1"));

        // Saved: a fresh load reads the ready entry back.
        mocks().resetForTesting();
        awaitTask(mocks().initialize());
        QVERIFY(mocks().schedule().first().ready);
        // Reads the paper back from its file; the schedule holds only the record about it.
        const auto payload = awaitTask(mocks().loadCachedPayload(QStringLiteral("m1")));
        QVERIFY(payload.has_value());
        QCOMPARE((*payload)["data"]["exam_id"].get<std::string>(), std::string("m1"));

        // A ready entry is never fetched again.
        awaitTask(mocks().runScheduledDownloads());
        QCOMPARE(net().count("GET", paperPath(QStringLiteral("m1"))), 1);
    }

    void aRunWithoutRoomDownloadsNothing() {
        schedule({entry(QStringLiteral("m1")), entry(QStringLiteral("m2"))});
        // One byte less than the allowance, so the check before the first download already
        // refuses.
        w_->leaveRoomFor(MockPrefetchService::kDownloadAllowanceBytes - 1);
        awaitTask(mocks().runScheduledDownloads());
        QCOMPARE(net().requests.size(), 0);
        QVERIFY(!mocks().schedule()[0].ready && !mocks().schedule()[1].ready);
    }

    void anExamUnscheduledDuringARunStaysUnscheduled() {
        schedule({entry(QStringLiteral("m1")), entry(QStringLiteral("m2"))});
        // The slow reply for m1 leaves time to unschedule m2 before the run gets to it.
        net().on("GET", paperPath(QStringLiteral("m1")), Answer::json(200, paper(QStringLiteral("m1"))).after(1000));
        net().on("GET", paperPath(QStringLiteral("m2")), Answer::json(200, paper(QStringLiteral("m2"))));
        // Held and not awaited yet, so that m2 can be unscheduled before the run has ended.
        auto run = mocks().runScheduledDownloads();
        awaitTask(mocks().unschedule(QStringLiteral("m2")));
        awaitTask(std::move(run));
        // The run must not write back the list as it stood at its start, or m2 would return when
        // m1 is marked ready.
        QCOMPARE(mocks().schedule().size(), 1);
        QVERIFY(mocks().schedule()[0].ready);
    }

    void storedPapers_data() {
        QTest::addColumn<QByteArray>("file");  // empty: no file
        QTest::addColumn<bool>("read");
        QTest::newRow("no file") << QByteArray() << false;
        QTest::newRow("an array") << QByteArray("[1,2]") << false;
        QTest::newRow("not JSON") << QByteArray("{\"data\":") << false;
        QTest::newRow("an object") << QByteArray(R"({"data":{"questions":[]}})") << true;
    }
    void storedPapers() {
        QFETCH(QByteArray, file);
        QFETCH(bool, read);
        // No schedule is stored in this test, so whether a paper can be loaded depends on its file
        // alone.
        if (!file.isEmpty()) writeFile(paperFile(QStringLiteral("m1")), file);
        QCOMPARE(awaitTask(mocks().loadCachedPayload(QStringLiteral("m1"))).has_value(), read);
    }

    void unscheduleRemovesTheEntryAndItsPaper() {
        MockPrefetchEntry ready = entry(QStringLiteral("m1"), true);
        // Matches the size of the file written below; this is the amount that unscheduling gives
        // back.
        ready.fileBytes = 400;
        schedule({ready, entry(QStringLiteral("m2"))});
        // The content is not valid JSON, which doesn't matter here: removing a paper never
        // requires reading it.
        writeFile(paperFile(QStringLiteral("m1")), QByteArray(400, '{'));
        prefs().setInt(QString::fromLatin1(DeviceCapacityService::kCachedBytesKey), 1000);
        awaitTask(mocks().unschedule(QStringLiteral("m1")));
        QVERIFY(!QFile::exists(paperFile(QStringLiteral("m1"))));
        // 1000 - 400 leaves 600, so the space can be used for other downloads.
        QCOMPARE(DeviceCapacityService::instance().cachedBytes(), qint64(600));
        QCOMPARE(mocks().schedule().size(), 1);
        // Reads the stored text and not the loaded list, to show that the removal was saved at
        // once.
        const Json saved = json_kit::parse(prefs().getString(QString::fromLatin1(MockPrefetchService::kScheduleKey))->toUtf8());
        QCOMPARE(saved.size(), size_t(1));
        QCOMPARE(saved[0]["exam_id"].get<std::string>(), std::string("m2"));
        // An unknown exam changes nothing but still saves.
        awaitTask(mocks().unschedule(QStringLiteral("zz")));
        QCOMPARE(mocks().schedule().size(), 1);
        // With no entry there is no size to give back, so the count stays where it was.
        QCOMPARE(DeviceCapacityService::instance().cachedBytes(), qint64(600));
    }

    void papersNeverLiveInThePreferences() {
        schedule({entry(QStringLiteral("m1"))});
        net().on("GET", paperPath(QStringLiteral("m1")), Answer::json(200, paper(QStringLiteral("m1"))));
        awaitTask(mocks().runScheduledDownloads());
        // Reads the preferences file as raw bytes. "questions" is a key in every paper() reply but
        // not in a schedule entry, so finding it would mean that the paper itself had been stored
        // there.
        QVERIFY(!readPrefetchFile(prefs().filePath()).contains("questions"));
        QVERIFY(QFile::exists(paperFile(QStringLiteral("m1"))));
    }
};

// As both Q_OBJECT classes are defined in this .cpp, the .moc include below must stay after them.
REGISTER_TEST(NotesPrefetchTest);
REGISTER_TEST(MockPrefetchTest);
#include "prefetch_test.moc"
