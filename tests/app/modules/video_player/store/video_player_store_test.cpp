/*
 * Runs the player's store, the smart review store and the rule functions beside them without a
 * real video, network or wall clock. A PlayerWorld holds a fake player, a virtual clock and
 * service callbacks that record what the store asks for; a test sets the callbacks, calls open
 * with route arguments, then moves the player or the clock and reads the records. Callbacks have
 * to be in place before open, since they are handed over there. The clock source and the haptics
 * player are process-wide, so tests that replace them also put them back. Table-driven tests cover
 * the pure rules directly.
 */
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "app/core/signal_wait.h"
#include "app/models/get_video_quality_data_model.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/video_player/store/legacy_player_rules.h"
#include "app/modules/video_player/store/smart_review_store.h"
#include "app/modules/video_player/store/video_download_rules.h"
#include "app/modules/video_player/store/video_player_inputs.h"
#include "app/modules/video_player/store/video_player_rules.h"
#include "app/modules/video_player/store/video_player_store.h"
#include "app/services/handoff/handoff_registry.h"
#include "tests/app/modules/video_player/store/fake_video_player.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace vpr = video_player_rules;

namespace {

// One recorded saveProgress call. Duration and position are whole seconds, while the player works
// in milliseconds: a player at 4'000 is saved as 4. The member order matters, because records are
// appended as {id, d, done, p}.
struct PlayerSave {
    QString id;
    qint64 duration = 0;
    bool completed = false;
    qint64 position = 0;
};

// One lecture on the player: a fake player, a virtual clock, and every save, list call, wake
// lock switch and toast recorded.
class PlayerWorld {
public:
    // The virtual clock goes in before a store exists, so timers made by the store run on it. The
    // callbacks capture `this`, which ties them to this object's address.
    PlayerWorld() {
        Clock::setSource(&clock);
        // A lecture counts as downloaded when its title id equals offlineId. The path is returned
        // unchecked, so a test can name a file that does not exist.
        services.downloadedFile = [this](const QString& titleId) -> std::optional<QString> {
            if (titleId == offlineId) return offlinePath;
            return std::nullopt;
        };
        // The key is recorded before the reply, which lets a test check under which id the list
        // was asked and how many times.
        services.topicDetailList = [this](QString key) -> QCoro::Task<QList<VideoTopicDetailModel>> {
            listKeys.append(key);
            // A copy: the reply is moved out of the coroutine, and a later call must see the rows too.
            QList<VideoTopicDetailModel> reply = rows;
            co_return reply;
        };
        // The parameters are taken by value because a coroutine keeps its own copies of them in
        // its frame; a reference could outlive the caller's object if the body ever suspended.
        services.saveProgress = [this](QString id, qint64 d, bool done, qint64 p) -> QCoro::Task<void> {
            saves.append({id, d, done, p});
            co_return;
        };
        services.recordOpen = [this](RecentVideoEntry e) -> QCoro::Task<void> {
            opens.append(e.videoId);
            co_return;
        };
        services.wakeLock = [this](bool on) { wakeLocks.append(on); };
        // Text and length go into two lists with matching indexes. A test that clears `toasts`
        // alone breaks that match, so toastMs is read in worlds where nothing was cleared.
        services.toast = [this](const QString& t, std::optional<int> ms) {
            toasts.append(t);
            toastMs.append(ms);
        };
        services.handoff = &handoff;
    }
    // The store is dropped by hand, because the body of a destructor runs before the members are
    // destroyed: without the reset the store would still exist when the clock source is taken
    // away.
    ~PlayerWorld() {
        store.reset();
        Clock::setSource(nullptr);
    }
    // Builds a store from route arguments, opens it and lets queued work run once. The returned
    // reference is valid until the next open, which replaces the store, or until the world ends.
    // Work that needs more turns of the event loop is not finished on return; such tests wait with
    // QTRY macros.
    VideoPlayerStore& open(const QVariantMap& args) {
        store = std::make_unique<VideoPlayerStore>(VideoPlayerInputs::from(args), &player, services);
        store->open();
        QCoreApplication::processEvents();
        return *store;
    }

    VirtualClock clock;
    FakeVideoPlayer player;
    HandoffRegistry handoff;
    VideoPlayerStore::Services services;
    // Both are empty unless a test describes a downloaded copy.
    QString offlineId;
    QString offlinePath;
    // What the lecture list answers, whatever key it is asked with; choosing the right row is left
    // to the store.
    QList<VideoTopicDetailModel> rows;
    QStringList listKeys;
    QList<PlayerSave> saves;
    // The ids under which an opening was recorded, in order.
    QStringList opens;
    QList<bool> wakeLocks;
    QStringList toasts;
    QList<std::optional<int>> toastMs;  // each note's length as asked (none: the note's own)
    // Declared last so that it would be destroyed first: it holds a pointer to `player` and uses
    // the callbacks above.
    std::unique_ptr<VideoPlayerStore> store;
};

// An empty argument leaves its key out, so the row lacks the field instead of holding an empty
// text. The first two arguments become "_id" and "content_id", the two fields a lecture can be
// matched by.
Json playerRow(const QString& id, const QString& content, const QString& contentUrl, const QString& videoUrl) {
    Json r = Json::object();
    if (!id.isEmpty()) r["_id"] = id.toStdString();
    if (!content.isEmpty()) r["content_id"] = content.toStdString();
    if (!contentUrl.isEmpty()) r["content_url"] = contentUrl.toStdString();
    if (!videoUrl.isEmpty()) r["video_url"] = videoUrl.toStdString();
    return r;
}

// Turns rows into JSON bytes for a table column; the test parses them again and builds models with
// fromJson, so the field names are exercised as well.
QByteArray playerRows(std::initializer_list<Json> rows) {
    Json list = Json::array();
    for (const Json& r : rows) list.push_back(r);
    return QByteArray::fromStdString(list.dump());
}

// Two playable addresses of different kinds: opening kMp4 gives an HLS hint of false, opening kHls
// gives true.
const QString kMp4 = QStringLiteral("https://media.example/lec.mp4");
const QString kHls = QStringLiteral("https://media.example/lec/master.m3u8");

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name with "_data" supplies; a
// pair must keep matching names. A slot without such a partner runs once. The bodies follow below,
// in about the same order.
class VideoPlayerStoreTest : public QObject {
    Q_OBJECT
private slots:
    void chooseSource_data();
    void chooseSource();
    void offlineCopyWinsAndAMissingFileFallsBack();
    void aSlowLectureListCountsAsNone();
    void theOlderRouteWithoutASourcePlaysTheHostedVideosRendition();
    void theOlderRouteTakesItsChaptersFromTheLectureRows_data();
    void theOlderRouteTakesItsChaptersFromTheLectureRows();
    void theOlderPlayerTakesTheLengthFromTheLectureRow_data();
    void theOlderPlayerTakesTheLengthFromTheLectureRow();
    void resume_data();
    void resume();
    void aRoadWithoutAStartOpensAtTheSavedPlace_data();
    void aRoadWithoutAStartOpensAtTheSavedPlace();
    void nothingPlaysBeforeTheSavedPlaceIsKnown();
    void theOlderPlayerAsksTheSavedPlaceByTitleId_data();
    void theOlderPlayerAsksTheSavedPlaceByTitleId();
    void completion_data();
    void completion();
    void savesEveryEightSecondsWhilePlayingAndOnceOnClose();
    void aShortLecturePlayedToItsEndIsSavedComplete();
    void aFinishedLectureStaysFinished_data();
    void aFinishedLectureStaysFinished();
    void playStartingIsReportedWhereItStarts();
    void aStartNotYetShownByThePlayerIsWhatIsSaved_data();
    void aStartNotYetShownByThePlayerIsWhatIsSaved();
    void olderPlayerSavesEveryFifteenSecondsAndAtPause();
    void noContentIdRecordsAndSavesNothing();
    void markedCompleteSendsCompletedOnEverySave();
    void smartSpeedAppliesOnceAndReturnsToNormal();
    void handoffOffersTheLectureWithItsPosition();
    void playerErrorShowsItsText();
    void chaptersFromServerElseEnrichment();
    void saveForLaterRunsOneRequestAtATime();
    void smartReviewPlaysEachMomentForItsClipLength();
    void smartReviewSkipsAFailedClipAndEnds();
    void smartReviewCountdownFollowsThePicture_data();
    void smartReviewCountdownFollowsThePicture();
    void smartReviewControlsHideAndSteps();
    void legacyQualityPick_data();
    void legacyQualityPick();
    void legacyAddresses();
    void downloadTitleId_data();
    void downloadTitleId();
    void downloadQualities_data();
    void downloadQualities();
    void playerDownloadOffers_data();
    void playerDownloadOffers();
    void qualityRowLabels_data();
    void qualityRowLabels();
    void bulkAndInitialPicks_data();
    void bulkAndInitialPicks();
    void effectiveContentId_data();
    void effectiveContentId();
    void speedCycle_data();
    void speedCycle();
    void speedBanner_data();
    void speedBanner();
    void clockAndSpeedTexts_data();
    void clockAndSpeedTexts();
    void currentChapterAndLabel_data();
    void currentChapterAndLabel();
    void seekBarShares_data();
    void seekBarShares();
    void speedPillBannerAndSeeksReachThePlayer();
    void theLastPositionIsShownAfterTheThrottle();
    void legacyProgressRules_data();
    void legacyProgressRules();
    void legacyHlsTest_data();
    void legacyHlsTest();
    void olderPlayerRecordsWatchedTimeAndTellsThePlanner();
    void olderPlayerWatchEventsEveryThirtySeconds();
    void olderPlayerSaysWhenNothingCanPlay();
    void subtitleLine_data();
    void subtitleLine();
    void scrollCaption_data();
    void scrollCaption();
    void watchedShare_data();
    void watchedShare();
};

// Where the lecture plays from, given its addresses, ids and the server's list.
void VideoPlayerStoreTest::chooseSource_data() {
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("source");  // "" = "No video URL provided."
    QTest::addColumn<bool>("hls");
    // The ids the lecture list is expected to be asked with, in order. An empty list means an
    // address was at hand, or that there was no id to ask with.
    QTest::addColumn<QStringList>("listKeys");
    QTest::newRow("given address") << QVariantMap{{"videoPlayUrl", kMp4}, {"titleId", "t1"}} << QByteArray("[]") << kMp4 << false << QStringList{};
    QTest::newRow("HLS link alone") << QVariantMap{{"hlsLink", kHls}} << QByteArray("[]") << kHls << true << QStringList{};
    QTest::newRow("capital M3U8 plays as HLS")
        << QVariantMap{{"videoUrl", "https://media.example/A.M3U8"}} << QByteArray("[]") << QStringLiteral("https://media.example/A.M3U8") << true
        << QStringList{};
    // The "?second" suffix only makes the two addresses distinguishable, so the row shows which
    // argument was used.
    QTest::newRow("videoPlayUrl before videoUrl")
        << QVariantMap{{"videoUrl", kMp4 + "?second"}, {"videoPlayUrl", kMp4}} << QByteArray("[]") << kMp4 << false << QStringList{};
    // An empty address does not hide the next one: the lecture plays from what was given.
    QTest::newRow("an empty videoPlayUrl gives way") << QVariantMap{{"videoPlayUrl", ""}, {"videoUrl", kMp4}} << QByteArray("[]") << kMp4
                                                      << false << QStringList{};
    // Without an id there is nothing to look up, so the error comes without a list call.
    QTest::newRow("no address, no id: no server call") << QVariantMap{{"title", "x"}} << QByteArray("[]") << QString() << false << QStringList{};
    // The list is asked by content id, but the row is found by title id: "t1" matches the second
    // row, so the first row's address is passed over. Within the row the HLS address wins over the
    // plain one.
    QTest::newRow("matching row: HLS video_url over plain content_url")
        << QVariantMap{{"titleId", "t1"}, {"contentId", "c1"}}
        << playerRows({playerRow("t0", "", kMp4 + "?other", ""), playerRow("t1", "", kMp4, kHls)}) << kHls << true << QStringList{"c1"};
    // Rows listed under a content id belong to this lecture, so a row that matches no id is still
    // usable, here through its video_url.
    QTest::newRow("by content id, no row matches: first row with any address")
        << QVariantMap{{"contentId", "c9"}} << playerRows({playerRow("x", "", "", kMp4)}) << kMp4 << false << QStringList{"c9"};
    // By topic id the list holds the other lectures of the topic: none of them may play here.
    QTest::newRow("by topic id, no row matches: nothing")
        << QVariantMap{{"topicId", "topic7"}} << playerRows({playerRow("other", "", kMp4, "")}) << QString() << false << QStringList{"topic7"};
    // The second row has no "_id"; it is found because its "content_id" equals the title id.
    QTest::newRow("by topic id, own row plays")
        << QVariantMap{{"topicId", "topic7"}, {"titleId", "t2"}} << playerRows({playerRow("other", "", kMp4 + "?o", ""), playerRow("", "t2", kMp4, "")})
        << kMp4 << false << QStringList{"topic7"};
    // A refused address counts as not given. With no id either, the outcome is the same as for no
    // address.
    QTest::newRow("a path from a link is refused") << QVariantMap{{"videoPlayUrl", "/etc/passwd"}} << QByteArray("[]") << QString() << false << QStringList{};
    QTest::newRow("another scheme is refused") << QVariantMap{{"videoPlayUrl", "javascript:alert(1)"}} << QByteArray("[]") << QString() << false << QStringList{};
}

// Opens a lecture with the table's arguments and rows and checks which address reached the player.
// The list keys are compared first, so an unneeded or missing server call fails the row even when
// the right address plays.
void VideoPlayerStoreTest::chooseSource() {
    QFETCH(QVariantMap, args);
    QFETCH(QByteArray, rows);
    QFETCH(QString, source);
    QFETCH(bool, hls);
    QFETCH(QStringList, listKeys);
    PlayerWorld w;
    for (const auto& row : json_kit::parse(rows)) w.rows.append(VideoTopicDetailModel::fromJson(row));
    auto& store = w.open(args);
    QCOMPARE(w.listKeys, listKeys);
    // Failure has to end the loading state as well as show the text; otherwise the screen would
    // keep waiting. The player must not have been touched.
    if (source.isEmpty()) {
        QVERIFY(w.player.sources.isEmpty());
        QCOMPARE(store.errorText().value_or(QString()), QStringLiteral("No video URL provided."));
        QVERIFY(!store.loading());
        return;
    }
    QCOMPARE(w.player.sources, QStringList{source});
    // value(0) gives false for an empty list instead of asserting; the check above has already
    // proved there is one entry.
    QCOMPARE(w.player.hlsHints.value(0), hls);
    QVERIFY(store.ready());
    QVERIFY(store.playing());
}

// Opens the same lecture twice, once with a downloaded file that exists and once with one that
// does not, to show that the store looks at the disk and does not trust the returned path.
void VideoPlayerStoreTest::offlineCopyWinsAndAMissingFileFallsBack() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("video_t1_540p.mp4"));
    QFile f(file);
    // The file must really exist for the first case, so one byte is written and the file is closed
    // before the store looks for it. The fake player does not read it.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    {
        PlayerWorld w;
        w.offlineId = QStringLiteral("t1");
        w.offlinePath = file;
        auto& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}});
        // The local path is preferred although a network address was given too.
        QCOMPARE(w.player.sources, QStringList{file});
        QVERIFY(store.playsOffline());
    }
    {
        PlayerWorld w;
        w.offlineId = QStringLiteral("t1");
        // This name is never created in the folder, so the service reports a copy that the disk
        // does not have.
        w.offlinePath = dir.filePath(QStringLiteral("gone.mp4"));
        QStringList missing;
        w.services.offlineCopyMissing = [&missing](const QString& id) { missing << id; };
        auto& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}});
        QCOMPARE(w.player.sources, QStringList{kMp4});
        QVERIFY(!store.playsOffline());
        // The older route hears of the lost copy, so the lecture no longer shows as downloaded.
        QCOMPARE(missing, QStringList{QStringLiteral("t1")});
    }
}

// Opened with no rendition, HLS link or playback address, the older route asks the hosted
// video's renditions by the lecture list's video id and plays the one chosen; the newer route
// never asks.
void VideoPlayerStoreTest::theOlderRouteWithoutASourcePlaysTheHostedVideosRendition() {
    // In this setup the presence of proxyLink is what makes the store follow the older route; the
    // second pass leaves it out and is otherwise the same.
    for (const bool older : {true, false}) {
        PlayerWorld w;
        // The row's video_url is a bare number and its content_url is missing, so it offers no
        // playable address, but it does name the hosted video.
        w.rows.append(VideoTopicDetailModel::fromJson(json_kit::parse(playerRows({playerRow("t1", "c1", "", "987654")}))[0]));
        QStringList asked;
        if (older) w.services.proxyLink = [](QString address) -> QCoro::Task<QString> { co_return address; };
        w.services.qualitySource = [&asked](QString videoId) -> QCoro::Task<QString> {
            asked << videoId;
            co_return kMp4;
        };
        auto& store = w.open({{"titleId", "t1"}, {"contentId", "c1"}});
        // The newer route ends without a source: neither the rendition service nor the player may
        // have been called.
        if (!older) {
            QVERIFY(asked.isEmpty());
            QVERIFY(w.player.sources.isEmpty());
            continue;
        }
        // One entry means the renditions were asked for once, with the number from the row.
        QCOMPARE(asked, QStringList{QStringLiteral("987654")});
        QCOMPARE(w.player.sources, QStringList{kMp4});
        QVERIFY(store.ready());
    }
    // The renditions read from the reply's "files", each with its four keys.
    GetVideoQualityDataModel quality = GetVideoQualityDataModel::fromJson(json_kit::parse(QByteArray(
        R"({"files": [{"rendition": "720p", "quality": "hd", "link": "https://cdn.example/720.mp4"}, {"rendition": "540p", "link": "https://cdn.example/540.mp4", "size_short": "80 MB"}]})")));
    // streamSources reduces the rows to pairs of rendition and link, kept in the order of the
    // reply.
    const auto sources = legacy_player_rules::streamSources(legacy_player_rules::qualityFileRows(quality));
    QCOMPARE(sources.size(), 2);
    // Wifi with a 720p device still picks 540p, although 720p is on offer.
    QCOMPARE(legacy_player_rules::autoSelectQuality(sources, {QStringLiteral("wifi")}, QStringLiteral("720p")), QStringLiteral("540p"));
    // The missing "size_short" of the first file does not disturb the second row, whose size is
    // passed on as sent.
    QCOMPARE(legacy_player_rules::qualityFileRows(quality).value(1).toMap().value(QStringLiteral("size_short")).toString(), QStringLiteral("80 MB"));
}

// Each row gives the route arguments, the lecture rows, the expected list calls and the ids the
// chapters are asked with. An empty last column means no chapter call at all.
void VideoPlayerStoreTest::theOlderRouteTakesItsChaptersFromTheLectureRows_data() {
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("listKeys");
    QTest::addColumn<QStringList>("chapterIds");
    // The rows are asked under the content id, even with a topic and a playable address given;
    // the chapter id is the first row's "video_url", not an id in the address.
    const QString cdn = QStringLiteral("https://cdn.example/chapters/abc123/playlist.m3u8");
    // The video id is trimmed, " 987654 " becoming "987654". The topic id and the "abc123" inside
    // the HLS address are both there as wrong candidates.
    QTest::newRow("content id, first row's video")
        << QVariantMap{{"contentId", "c1"}, {"titleId", "t1"}, {"topicId", "topic1"}, {"videoPlayUrl", kMp4}, {"hlsLink", cdn}}
        << playerRows({playerRow("t1", "c1", "", " 987654 "), playerRow("t2", "c2", "", "111")}) << QStringList{"c1"}
        << QStringList{"987654"};
    // The list is asked twice with the same key: once to find something to play, since no address
    // was given, and once for the chapters.
    QTest::newRow("no source: the fallback asks by content id too")
        << QVariantMap{{"contentId", "c1"}, {"topicId", "topic1"}} << playerRows({playerRow("t1", "c1", kMp4, "55")})
        << QStringList{"c1", "c1"} << QStringList{"55"};
    QTest::newRow("title id when no content id") << QVariantMap{{"titleId", "t1"}, {"videoPlayUrl", kMp4}}
                                                 << playerRows({playerRow("t1", "", "", "42")}) << QStringList{"t1"} << QStringList{"42"};
    QTest::newRow("no rows, no chapter call") << QVariantMap{{"contentId", "c1"}, {"videoPlayUrl", kMp4}} << playerRows({})
                                              << QStringList{"c1"} << QStringList{};
    // The second row names video 7, but just the first row is looked at, so no chapters are asked
    // for.
    QTest::newRow("first row names no video") << QVariantMap{{"contentId", "c1"}, {"videoPlayUrl", kMp4}}
                                              << playerRows({playerRow("t1", "c1", kMp4, ""), playerRow("t2", "", "", "7")})
                                              << QStringList{"c1"} << QStringList{};
    QTest::newRow("no id at all asks nothing") << QVariantMap{{"videoPlayUrl", kMp4}} << playerRows({playerRow("t1", "", "", "7")})
                                               << QStringList{} << QStringList{};
}

// Runs the older route over the table and compares three things: the list calls, the chapter
// calls, and the chapters the store ends up with.
void VideoPlayerStoreTest::theOlderRouteTakesItsChaptersFromTheLectureRows() {
    QFETCH(QVariantMap, args);
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, listKeys);
    QFETCH(QStringList, chapterIds);
    PlayerWorld w;
    for (const auto& row : json_kit::parse(rows)) w.rows.append(VideoTopicDetailModel::fromJson(row));
    w.services.proxyLink = [](QString address) -> QCoro::Task<QString> { co_return address; };
    // Together with proxyLink this turns on the lookup of lecture rows that the chapters depend
    // on.
    w.services.lectureRowsByContentId = true;
    // The domain equals that of the HLS address in the first table row, so an id could be taken
    // from that address; the expected id shows that the row wins.
    w.services.chapterCdnDomain = QStringLiteral("cdn.example");
    QStringList asked;
    w.services.chapterList = [&asked](QString id) -> QCoro::Task<QList<VideoChapterizationListModel>> {
        asked << id;
        co_return QList<VideoChapterizationListModel>{
            VideoChapterizationListModel::fromJson(json_kit::parse(QByteArray(R"({"title": "Glomerulus", "timecode": 95})")))};
    };
    auto& store = w.open(args);
    // More coroutines run before the player is ready than the single event pass in open may
    // finish, so the test waits for the state.
    QTRY_VERIFY(store.ready());
    QCOMPARE(w.listKeys, listKeys);
    QCOMPARE(asked, chapterIds);
    // No id and no row lead to an empty chapter list, not to an error; the lecture plays all the
    // same.
    if (chapterIds.isEmpty()) {
        QVERIFY(store.chapters().isEmpty());
        return;
    }
    QCOMPARE(store.chapters().size(), 1);
    QCOMPARE(store.chapters().first().title, QStringLiteral("Glomerulus"));
    // The timecode of 95 is taken as seconds.
    QCOMPARE(store.chapters().first().startSeconds, qint64(95));
}

// The older player takes the lecture's length from its detail row when the row gives one above
// zero, over the 300 s the player reports; the main player keeps the player's own.
void VideoPlayerStoreTest::theOlderPlayerTakesTheLengthFromTheLectureRow_data() {
    QTest::addColumn<bool>("older");
    QTest::addColumn<QVariant>("rowDuration");
    QTest::addColumn<qint64>("length");
    QTest::newRow("older, row of 1200 s") << true << QVariant(1200) << qint64(1200);
    QTest::newRow("older, row of zero") << true << QVariant(0) << qint64(300);
    QTest::newRow("older, row without one") << true << QVariant() << qint64(300);
    QTest::newRow("main player") << false << QVariant(1200) << qint64(300);
}

// Opens a lecture whose row may carry a length and checks that the reported duration, the progress
// bar and a seek by fraction agree on the same one.
void VideoPlayerStoreTest::theOlderPlayerTakesTheLengthFromTheLectureRow() {
    QFETCH(bool, older);
    QFETCH(QVariant, rowDuration);
    QFETCH(qint64, length);
    PlayerWorld w;
    Json row = playerRow("t1", "c1", kMp4, "");
    // The key is left out when the table has no value, which keeps "no length" apart from "length
    // 0".
    if (rowDuration.isValid()) row["duration"] = rowDuration.toLongLong();
    w.rows.append(VideoTopicDetailModel::fromJson(row));
    if (older) {
        w.services.proxyLink = [](QString address) -> QCoro::Task<QString> { co_return address; };
        w.services.lectureRowsByContentId = true;
    }
    auto& store = w.open({{"contentId", "c1"}, {"videoPlayUrl", kMp4}});
    QTRY_VERIFY(store.ready());
    QCOMPARE(store.durationSeconds(), length);
    // The bar and a seek by fraction follow the same length.
    w.player.moveTo(150'000);
    // At 150 s the bar stands at 0.125 for a length of 1200 s and at 0.5 for 300 s.
    QCOMPARE(store.progressRatio(), 150.0 / double(length));
    store.seekToFraction(0.5);
    // Half of the length in milliseconds is length * 1000 / 2: 600'000 for 1200 s, which is beyond
    // the 300'000 the fake player itself reports.
    QTRY_COMPARE(w.player.seeks.last(), length * 500);
}

// The list service hangs; after its time limit the store has to go on as if the list were empty
// and end in the usual error.
void VideoPlayerStoreTest::aSlowLectureListCountsAsNone() {
    PlayerWorld w;
    FakeSaveForLater never;  // its signal never comes
    // The virtual clock is not advanced in this test. The limit runs out while the wait below
    // spins the event loop, so it is kept short.
    w.services.listTimeoutMs = 50;
    w.services.topicDetailList = [&never](QString) -> QCoro::Task<QList<VideoTopicDetailModel>> {
        // Awaiting a signal that is not emitted leaves this coroutine suspended; the rows after it
        // are not returned.
        auto wait = qCoro(&never, &FakeSaveForLater::release);
        co_await std::move(wait);
        co_return QList<VideoTopicDetailModel>{};
    };
    auto& store = w.open({{"contentId", "c1"}});
    // Before the limit there is neither an error nor a source, just the loading state.
    QVERIFY(store.loading());
    QTRY_COMPARE_WITH_TIMEOUT(store.errorText().value_or(QString()), QStringLiteral("No video URL provided."), 2000);
    QVERIFY(w.player.sources.isEmpty());
}

// A start is used when it lies above zero and more than 5 s before the end. For 300 s that makes
// 294 the last second that resumes: 300 - 294 = 6, while 300 - 295 = 5 starts over.
void VideoPlayerStoreTest::resume_data() {
    QTest::addColumn<QVariant>("pauseTime");
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<QList<qint64>>("seeks");
    QTest::newRow("inside") << QVariant(QStringLiteral("100")) << qint64(300'000) << QList<qint64>{100'000};
    QTest::newRow("within 5 s of the end") << QVariant(QStringLiteral("296")) << qint64(300'000) << QList<qint64>{};
    QTest::newRow("5 s from the end starts over") << QVariant(QStringLiteral("295")) << qint64(300'000) << QList<qint64>{};
    QTest::newRow("just over 5 s from the end resumes") << QVariant(QStringLiteral("294")) << qint64(300'000) << QList<qint64>{294'000};
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << qint64(300'000) << QList<qint64>{};
    QTest::newRow("absent") << QVariant() << qint64(300'000) << QList<qint64>{};
    // Text that does not parse counts as no start, not as an error.
    QTest::newRow("not a number") << QVariant(QStringLiteral("soon")) << qint64(300'000) << QList<qint64>{};
}

// Opens with a pause time and looks at the seeks the player received; starting from the beginning
// sends none, rather than a seek to 0.
void VideoPlayerStoreTest::resume() {
    QFETCH(QVariant, pauseTime);
    QFETCH(qint64, durationMs);
    QFETCH(QList<qint64>, seeks);
    PlayerWorld w;
    w.player.durationMs = durationMs;
    QVariantMap args{{"videoPlayUrl", kMp4}, {"titleId", "t1"}};
    // Inserted just when the table has a value, so that "absent" is a missing argument and not an
    // empty one.
    if (pauseTime.isValid()) args.insert("pauseTime", pauseTime);
    w.open(args);
    QCOMPARE(w.player.seeks, seeks);
    // Opening sends the speed once, also when it is the normal one and whether or not a seek was
    // needed.
    QCOMPARE(w.player.speeds, QList<double>{1.0});
}

// Where the lecture starts when the server holds a place (594 s of 900): a road that chose no
// start (the topic list, the search, a recent without a place) opens there; a road that chose one
// (a bookmark, a key moment, a plan step, the tutor's link) keeps its own, even the beginning.
void VideoPlayerStoreTest::aRoadWithoutAStartOpensAtTheSavedPlace_data() {
    QTest::addColumn<QVariantMap>("extra");
    QTest::addColumn<std::optional<qint64>>("saved");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QList<qint64>>("seeks");
    // 594 s lies well inside the 900 s lecture, clear of both limits.
    const std::optional<qint64> place = 594;
    QTest::newRow("no start: the saved place") << QVariantMap{} << place << true << QList<qint64>{594'000};
    // An argument that is present but empty counts as no choice, so the server is asked.
    QTest::newRow("an empty pause time: the saved place") << QVariantMap{{"pauseTime", ""}} << place << true << QList<qint64>{594'000};
    // Just whole seconds are understood; "12.5" is dropped like an absent value and does not
    // become 12.
    QTest::newRow("a pause time that is no number: the saved place") << QVariantMap{{"pauseTime", "12.5"}} << place << true
                                                                      << QList<qint64>{594'000};
    QTest::newRow("no start, nothing saved") << QVariantMap{} << std::optional<qint64>() << true << QList<qint64>{};
    // A saved place has a lower limit of its own: 5 s starts over and 6 s resumes.
    QTest::newRow("a saved place of 5 s is the beginning") << QVariantMap{} << std::optional<qint64>(5) << true << QList<qint64>{};
    QTest::newRow("a saved place of 6 s") << QVariantMap{} << std::optional<qint64>(6) << true << QList<qint64>{6'000};
    // The saved place equals the length, so the rule about the last 5 s applies and no seek is
    // sent.
    QTest::newRow("a saved place at the end: the beginning") << QVariantMap{} << std::optional<qint64>(900) << true << QList<qint64>{};
    QTest::newRow("a bookmark's moment") << QVariantMap{{"pauseTime", "95"}, {"startAt", "95"}} << place << false << QList<qint64>{95'000};
    // "0" is a real choice, unlike an empty text: the server is not asked and play begins at 0.
    QTest::newRow("a plan step from the beginning") << QVariantMap{{"pauseTime", "0"}} << place << false << QList<qint64>{};
    QTest::newRow("the tutor's link") << QVariantMap{{"startAt", "300"}} << place << false << QList<qint64>{300'000};
    QTest::newRow("the tutor's link at 0") << QVariantMap{{"startAt", "0"}} << place << false << QList<qint64>{};
}

// Combines a fixed set of arguments with the row's extra ones, then checks whether the server was
// asked, where the player was sent and what the first save reports.
void VideoPlayerStoreTest::aRoadWithoutAStartOpensAtTheSavedPlace() {
    QFETCH(QVariantMap, extra);
    QFETCH(std::optional<qint64>, saved);
    QFETCH(bool, asked);
    QFETCH(QList<qint64>, seeks);
    PlayerWorld w;
    w.player.durationMs = 900'000;
    QStringList asks;
    // `saved` is copied into the lambda, while `asks` is shared by reference so the test can read
    // it afterwards.
    w.services.savedPosition = [&asks, saved](QString id) -> QCoro::Task<std::optional<qint64>> {
        asks.append(id);
        co_return saved;
    };
    QVariantMap args{{"videoPlayUrl", kMp4}, {"titleId", "vid-card-5"}, {"contentId", "vid-card-5"}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) args.insert(it.key(), it.value());
    VideoPlayerStore& store = w.open(args);
    QTRY_VERIFY_WITH_TIMEOUT(store.ready(), 2000);
    // The id is asked once when the road gave no start, and not at all when it did.
    QCOMPARE(asks, asked ? QStringList{"vid-card-5"} : QStringList{});
    QCOMPARE(w.player.seeks, seeks);
    // The first report (play starting) names where play starts, never the beginning over a place.
    QVERIFY(!w.saves.isEmpty());
    // A lecture left at its end is still finished, and says so from its end.
    QCOMPARE(w.saves.first().position, saved == 900 ? qint64(900) : seeks.value(0, 0) / 1000);
}

// The title id and the content id differ here, so the recorded question shows which one was used.
void VideoPlayerStoreTest::theOlderPlayerAsksTheSavedPlaceByTitleId_data() {
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QStringList>("asks");
    QTest::addColumn<QList<qint64>>("seeks");
    const QVariantMap both{{"videoPlayUrl", kMp4}, {"titleId", "t-legacy"}, {"contentId", "c-legacy"}};
    QVariantMap paused = both;
    paused.insert(QStringLiteral("pauseTime"), QStringLiteral("95"));
    QTest::newRow("the title id, not the content id") << both << QStringList{"t-legacy"} << QList<qint64>{594'000};
    // The main player skips the question when the road gives a start; the older one asks and then
    // ignores the answer, so both the call and the seek to 95 s are expected.
    QTest::newRow("a pause time: asked, and the pause time wins") << paused << QStringList{"t-legacy"} << QList<qint64>{95'000};
    // A content id does not stand in for a missing title id, so play begins at 0 although the
    // service would have answered 594.
    QTest::newRow("no title id: not asked")
        << QVariantMap{{"videoPlayUrl", kMp4}, {"contentId", "c-legacy"}} << QStringList{} << QList<qint64>{};
}

// The older player's server record is kept under the lecture's title id: it asks with that id
// whenever there is one, and a pause time from the road still decides where play starts.
void VideoPlayerStoreTest::theOlderPlayerAsksTheSavedPlaceByTitleId() {
    QFETCH(QVariantMap, args);
    QFETCH(QStringList, asks);
    QFETCH(QList<qint64>, seeks);
    PlayerWorld w;
    w.player.durationMs = 900'000;
    // A proxy that returns the address unchanged, set just to select the older route.
    w.services.proxyLink = [](QString address) -> QCoro::Task<QString> { co_return address; };
    QStringList asked;
    w.services.savedPosition = [&asked](QString id) -> QCoro::Task<std::optional<qint64>> {
        asked.append(id);
        co_return qint64(594);
    };
    VideoPlayerStore& store = w.open(args);
    QTRY_VERIFY_WITH_TIMEOUT(store.ready(), 2000);
    QCOMPARE(asked, asks);
    QCOMPARE(w.player.seeks, seeks);
}

// The server answers late: the player waits for it, so no report from the beginning overwrites
// the place; a server that never answers lets the lecture start from the beginning in the end.
void VideoPlayerStoreTest::nothingPlaysBeforeTheSavedPlaceIsKnown() {
    // First half: an answer that comes late. The service hangs on a signal the test emits itself,
    // which gives full control over the moment of the answer.
    PlayerWorld w;
    w.player.durationMs = 900'000;
    // A plain QObject is enough as the trigger, because changing its name emits objectNameChanged.
    QObject answer;
    w.services.savedPosition = [&answer](QString) -> QCoro::Task<std::optional<qint64>> {
        SignalWait reply(&answer, &QObject::objectNameChanged);
        co_await reply;
        co_return 594;
    };
    VideoPlayerStore& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "vid-card-5"}});
    // Several passes give the store the chance to start too early; if it did not wait, one of the
    // three checks below would fail.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QVERIFY(!store.ready());
    QVERIFY(w.saves.isEmpty());
    QVERIFY(w.player.seeks.isEmpty());
    // The name changes from empty to a text, which emits the signal and lets the service return
    // 594.
    answer.setObjectName(QStringLiteral("answered"));
    QTRY_VERIFY_WITH_TIMEOUT(store.ready(), 2000);
    QCOMPARE(w.player.seeks, QList<qint64>{594'000});
    // The first save is made as play starts, and that comes after the seek, so it carries the
    // server's place and not 0.
    QCOMPARE(w.saves.first().position, qint64(594));

    // Second half: no answer at all. The clock source is process-wide, so this constructor takes
    // it over from `w`; from here on silent.clock is the one that drives timers.
    PlayerWorld silent;
    silent.player.durationMs = 900'000;
    QObject never;
    silent.services.savedPosition = [&never](QString) -> QCoro::Task<std::optional<qint64>> {
        SignalWait reply(&never, &QObject::objectNameChanged);
        co_await reply;
        co_return 594;
    };
    VideoPlayerStore& waiting = silent.open({{"videoPlayUrl", kMp4}, {"titleId", "vid-card-5"}});
    QCoreApplication::processEvents();
    QVERIFY(!waiting.ready());
    // The wait is limited on the virtual clock. Once it is used up the lecture starts without a
    // seek, as if nothing had been saved.
    silent.clock.advance(VideoPlayerStore::kSavedPositionWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(waiting.ready(), 2000);
    QVERIFY(silent.player.seeks.isEmpty());
}

void VideoPlayerStoreTest::completion_data() {
    // Columns in the order of isCompleted's arguments: marked by hand, duration, position, whether
    // it plays; then the expected result.
    QTest::addColumn<bool>("byHand");
    QTest::addColumn<qint64>("d");
    QTest::addColumn<qint64>("p");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("done");
    // 58 of 59 s is about 98 %, yet it does not count: this close-to-the-end rule does not apply
    // to so short a video.
    QTest::newRow("59 s video at its end") << false << qint64(59) << qint64(58) << true << false;
    // 14 s before the end counts while playing, but the next row shows that the same place does
    // not count when paused.
    QTest::newRow("586 of 600 playing") << false << qint64(600) << qint64(586) << true << true;
    QTest::newRow("586 of 600 paused") << false << qint64(600) << qint64(586) << false << false;
    // A high share alone is not enough: 95 % of 1000 s still leaves 50 s.
    QTest::newRow("95 % but 50 s to go") << false << qint64(1000) << qint64(950) << true << false;
    // Stopped exactly at the end counts for a short lecture too, which is how one below the length
    // limit can be finished at all; 3 of 4 s does not.
    QTest::newRow("4 s lecture stopped at its end") << false << qint64(4) << qint64(4) << false << true;
    QTest::newRow("600 s lecture stopped at its end") << false << qint64(600) << qint64(600) << false << true;
    QTest::newRow("4 s lecture a second short") << false << qint64(4) << qint64(3) << false << false;
    QTest::newRow("by hand at the start") << true << qint64(600) << qint64(3) << false << true;
}

void VideoPlayerStoreTest::completion() {
    QFETCH(bool, byHand);
    QFETCH(qint64, d);
    QFETCH(qint64, p);
    QFETCH(bool, playing);
    QFETCH(bool, done);
    QCOMPARE(vpr::isCompleted(byHand, d, p, playing), done);
}

// Follows the saves through one whole session: opening, two timed saves, a pause, playing again
// and closing. The running total of saves is checked after each step, so an extra save fails at
// the step that caused it.
void VideoPlayerStoreTest::savesEveryEightSecondsWhilePlayingAndOnceOnClose() {
    PlayerWorld w;
    auto& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}, {"contentId", "c1"}});
    // The opening is recorded under the content id, which is preferred to the title id.
    QCOMPARE(w.opens, QStringList{"c1"});
    QCOMPARE(w.wakeLocks, QList<bool>{true});
    // While open, the store is registered as the lecture that can be handed off; closing takes it
    // out again, as checked below.
    QCOMPARE(w.handoff.current(), &store);
    // Play starting is reported first, where it starts.
    QCOMPARE(w.saves.size(), 1);
    QCOMPARE(w.saves[0].position, 0);
    w.player.moveTo(4'000);
    // One millisecond before the interval there is no save yet; the next step completes the 8 s.
    w.clock.advance(7'999);
    QCOMPARE(w.saves.size(), 1);
    w.clock.advance(1);
    QCOMPARE(w.saves.size(), 2);
    QCOMPARE(w.saves[1].id, QStringLiteral("c1"));
    // The save carries the position at the moment the timer fires, moved to 4 s in the meantime,
    // not the one at which it was armed.
    QCOMPARE(w.saves[1].position, 4);
    QCOMPARE(w.saves[1].duration, 300);
    // The next tick arms the next save; a pause saves nothing, and paused, nothing is saved on
    // a timer either.
    w.player.moveTo(9'000);
    w.clock.advance(8'000);
    QCOMPARE(w.saves.size(), 3);
    // Pausing releases the wake lock at once but adds no save with the default services; compare
    // the older player's settings below.
    w.player.setPlaying(false);
    QCOMPARE(w.wakeLocks, (QList<bool>{true, false}));
    QCOMPARE(w.saves.size(), 3);
    w.clock.advance(60'000);
    QCOMPARE(w.saves.size(), 3);
    // Playing again is reported immediately, without waiting for the interval.
    w.player.setPlaying(true);
    QCOMPARE(w.saves.size(), 4);
    w.player.moveTo(20'000);
    // Closing while it plays makes a last save with the current place, 20 s, turns the wake lock
    // off and ends the timers: a further minute adds nothing.
    store.close();
    QCOMPARE(w.saves.size(), 5);
    QCOMPARE(w.saves[4].position, 20);
    QCOMPARE(w.wakeLocks.last(), false);
    QVERIFY(!w.handoff.current());
    w.clock.advance(60'000);
    QCOMPARE(w.saves.size(), 5);
}

// A four-second lecture played to its end stops there: the save at its end, and the one on
// closing, tell the server it is finished, so no list keeps it "In progress" at 0 %.
void VideoPlayerStoreTest::aShortLecturePlayedToItsEndIsSavedComplete() {
    PlayerWorld w;
    // 4 s is too short for the rule that counts the last seconds while playing, so completion must
    // come from standing still at the end.
    w.player.durationMs = 4'000;
    auto& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}, {"contentId", "c1"}});
    w.player.moveTo(4'000);
    // The order matches a real player at its end: the position reaches the length first, then
    // playing stops.
    w.player.setPlaying(false);
    store.close();
    QVERIFY(!w.saves.isEmpty());
    QCOMPARE(w.saves.last().position, 4);
    QVERIFY(w.saves.last().completed);
}

// A finished lecture stays finished in every save of a later opening, and its place is its end
// until something of it is played again: reopened at its end it starts over, and the save as
// play starts (or on leaving straight away) says finished at its end, never "0:00, unfinished".
void VideoPlayerStoreTest::aFinishedLectureStaysFinished_data() {
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<qint64>("playedToMs");  // where the student leaves it; -1: straight away
    QTest::addColumn<qint64>("position");
    // A pause time of 4 in a 4 s lecture means it was left at its end.
    const QVariantMap atItsEnd{{"videoPlayUrl", kMp4}, {"titleId", "t1"}, {"pauseTime", "4"}};
    QTest::newRow("a short lecture reopened at its end, left at once") << atItsEnd << qint64(4'000) << qint64(-1) << qint64(4);
    // Replaying moves the saved place to 1 s but does not take the finished state away.
    QTest::newRow("a short lecture reopened at its end, replayed a second") << atItsEnd << qint64(4'000) << qint64(1'000) << qint64(1);
    // 902 is 3 s before the end, so the lecture starts over. The place is then saved as 905, the
    // whole length, and not as the 902 that was passed in.
    QTest::newRow("a lecture reopened in its last seconds") << QVariantMap{{"videoPlayUrl", kMp4}, {"titleId", "t1"}, {"pauseTime", "902"}}
                                                            << qint64(905'000) << qint64(-1) << qint64(905);
    // Here the finished state comes from the argument and not from a pause time at the end.
    QTest::newRow("a lecture the list says is finished, replayed a minute")
        << QVariantMap{{"videoPlayUrl", kMp4}, {"titleId", "t1"}, {"isCompleted", true}} << qint64(905'000) << qint64(60'000) << qint64(60);
}

// Opens a finished lecture, optionally plays a part of it, leaves, and checks the first and the
// last save.
void VideoPlayerStoreTest::aFinishedLectureStaysFinished() {
    QFETCH(QVariantMap, args);
    QFETCH(qint64, durationMs);
    QFETCH(qint64, playedToMs);
    QFETCH(qint64, position);
    PlayerWorld w;
    w.player.durationMs = durationMs;
    auto& store = w.open(args);
    QVERIFY(!w.saves.isEmpty());
    QVERIFY2(w.saves.first().completed, "the save as play starts");
    // With -1 the player is left where it loaded, at 0, yet the expected place is the end: an
    // untouched replay must not be read as "left at 0:00".
    if (playedToMs >= 0) w.player.moveTo(playedToMs);
    w.player.setPlaying(false);
    store.close();
    QCOMPARE(w.saves.last().position, position);
    QVERIFY2(w.saves.last().completed, "the save on leaving");
}

// Each time play starts (the opening, after its resume seek, and again after a pause) the
// position it starts from is reported at once, before the player has played anything: a seek
// made before the first timed save, or while paused, lands in that report and not in the next
// one, which then moves on only by what was played.
void VideoPlayerStoreTest::playStartingIsReportedWhereItStarts() {
    PlayerWorld w;
    w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}, {"pauseTime", "100"}});
    // Opening involves a seek and a start, but gives a single save, and it already names 100 s.
    QCOMPARE(w.saves.size(), 1);
    QCOMPARE(w.saves[0].position, 100);
    QVERIFY(!w.saves[0].completed);
    // A seek while playing is left to the timed saves.
    w.player.moveTo(240'000);
    QCOMPARE(w.saves.size(), 1);
    // Neither a pause nor a seek while paused is reported: the next start is.
    w.player.setPlaying(false);
    QCOMPARE(w.saves.size(), 1);
    w.player.moveTo(200'000);
    QCOMPARE(w.saves.size(), 1);
    // Paused time passes without a timed save.
    w.clock.advance(30'000);
    // The count is taken here, so the next checks state exactly one more save for the new start
    // and none for the tick after it.
    const qsizetype paused = w.saves.size();
    w.player.setPlaying(true);
    QCOMPARE(w.saves.size(), paused + 1);
    // 200 is where the seek during the pause went; the earlier 240 was not saved, since neither
    // the seek nor the pause reports by itself.
    QCOMPARE(w.saves.last().position, 200);
    // A tick while it plays on is no new start.
    w.player.moveTo(201'000);
    QCOMPARE(w.saves.size(), paused + 1);
}

// The player is sent to the start but still reports the place it loaded at: what is saved
// meanwhile (play starting, the close) is the start, never the beginning over it; once the
// player shows a place of its own, that place is saved.
void VideoPlayerStoreTest::aStartNotYetShownByThePlayerIsWhatIsSaved_data() {
    // The start can come from the road or from the server, and the rule has to hold for both.
    QTest::addColumn<bool>("serverSaved");
    QTest::newRow("a start passed by the road") << false;
    QTest::newRow("the place the server saved") << true;
}

void VideoPlayerStoreTest::aStartNotYetShownByThePlayerIsWhatIsSaved() {
    QFETCH(bool, serverSaved);
    PlayerWorld w;
    w.player.durationMs = 900'000;
    // The fake records the seek but goes on reporting 0, so the store cannot learn the start from
    // the player.
    w.player.seeksLand = false;
    QVariantMap args{{"videoPlayUrl", kMp4}, {"contentId", "vid-card-5"}};
    // Either the server gives 313 or the pause time does, not both, so each row covers one source.
    if (serverSaved)
        w.services.savedPosition = [](QString) -> QCoro::Task<std::optional<qint64>> { co_return qint64(313); };
    else
        args.insert(QStringLiteral("pauseTime"), QStringLiteral("313"));
    VideoPlayerStore& store = w.open(args);
    QTRY_VERIFY_WITH_TIMEOUT(store.ready(), 2000);
    QCOMPARE(w.player.seeks, QList<qint64>{313'000});
    QVERIFY(!w.saves.isEmpty());
    // as_const keeps the range loop from detaching the list. The check covers the saves made so
    // far: none may carry the 0 the player reports.
    for (const auto& save : std::as_const(w.saves)) QCOMPARE(save.position, 313);
    // Pausing and playing again while the seek is still not visible is a new start, and it too has
    // to be saved as 313 and not as 0.
    w.player.setPlaying(false);
    w.player.setPlaying(true);
    QCOMPARE(w.saves.last().position, 313);
    // The player now shows places of its own, so the remembered start gives way and the last save
    // follows the player to 330.
    w.player.moveTo(314'000);
    w.player.moveTo(330'000);
    w.player.setPlaying(false);
    store.close();
    QCOMPARE(w.saves.last().position, 330);
}

// The same kind of session as the 8 s one, with the older player's settings: a longer interval and
// a save on pausing.
void VideoPlayerStoreTest::olderPlayerSavesEveryFifteenSecondsAndAtPause() {
    PlayerWorld w;
    w.services.saveEveryMs = 15'000;
    w.services.saveAtPause = true;
    // No watchEvent callback is set here, so the saves are what this test observes.
    w.services.watchEventAtPause = true;
    w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}});
    QCOMPARE(w.saves.size(), 1);  // play starting
    w.player.moveTo(5'000);
    // The move to 5 s changes nothing about the interval: 14'999 ms is still too early and one
    // more makes 15 s.
    w.clock.advance(14'999);
    QCOMPARE(w.saves.size(), 1);
    w.clock.advance(1);
    QCOMPARE(w.saves.size(), 2);
    w.player.moveTo(31'000);
    // The third save comes from the pause itself, with the place reached, 31 s.
    w.player.setPlaying(false);
    QCOMPARE(w.saves.size(), 3);
    QCOMPARE(w.saves[2].position, 31);
    // Without a content id the title id is what the save goes under.
    QCOMPARE(w.saves[2].id, QStringLiteral("t1"));
}

// A lecture with an address but no content, title or topic id plays, but there is nothing to file
// its progress under, so recording, saving and handoff are all skipped.
void VideoPlayerStoreTest::noContentIdRecordsAndSavesNothing() {
    PlayerWorld w;
    auto& store = w.open({{"videoPlayUrl", kMp4}});
    w.clock.advance(30'000);
    store.close();
    QVERIFY(w.opens.isEmpty());
    QVERIFY(w.saves.isEmpty());
    QVERIFY(!store.buildHandoffState());
}

// Covers the mark set by hand: that later saves carry it, that removing it is saved, what is shown
// when a save fails, and what happens without an id. Each part opens its own store in the same
// world.
void VideoPlayerStoreTest::markedCompleteSendsCompletedOnEverySave() {
    PlayerWorld w;
    auto& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}});
    w.player.moveTo(10'000);
    store.setMarkedComplete(true);
    QCOMPARE(w.saves.size(), 2);  // play starting, then the mark
    QVERIFY(w.saves[1].completed);
    // 10 of 300 s is far from the end, so the flag in this timed save can come just from the mark.
    w.clock.advance(8'000);
    QCOMPARE(w.saves.size(), 3);
    QVERIFY(w.saves[2].completed);
    store.setMarkedComplete(false);
    // Removing the mark saves again at once; the place alone does not make the lecture complete,
    // so the flag is false.
    QVERIFY(!w.saves.last().completed);
    QCOMPARE(w.toasts, (QStringList{"Marked as complete", "Marked as in-progress"}));
    // A failed save: the completion asks to try again and stays marked; un-marking stays quiet.
    w.toasts.clear();
    // The replacement is made before the next open, which hands the services to the new store.
    w.services.saveProgress = [](QString, qint64, bool, qint64) -> QCoro::Task<void> {
        throw std::runtime_error("offline");
        co_return;
    };
    // This open destroys the first store, so `store` is dangling from here on and `failing` has to
    // be used.
    auto& failing = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}});
    failing.setMarkedComplete(true);
    QVERIFY(failing.markedComplete());
    failing.setMarkedComplete(false);
    // One note in all: the save as play starts failed too, and so did the un-marking, but neither
    // shows anything.
    QCOMPARE(w.toasts, QStringList{"Couldn't mark — try again"});
    // Without any id it says so, and only for the completion.
    w.toasts.clear();
    auto& anonymous = w.open({{"videoPlayUrl", kMp4}});
    QList<Haptics::Kind> ticks;
    // The lambda writes to a local list, so the player is cleared again below before that list
    // goes out of scope.
    Haptics::setPlayer([&](Haptics::Kind k) { ticks.append(k); });
    anonymous.setMarkedComplete(true);
    anonymous.setMarkedComplete(false);
    anonymous.toggleSaveForLater();
    Haptics::setPlayer({});
    QCOMPARE(w.toasts, (QStringList{"Cannot mark — no content id", "Cannot save this video."}));
    // Marking is felt heavy, un-marking and saving for later medium, even without an id.
    QCOMPARE(ticks, (QList<Haptics::Kind>{Haptics::Kind::heavy, Haptics::Kind::medium, Haptics::Kind::medium}));
}

// Walks through one suggested span, from 60 to 120 s at 1.5, and checks that Smart Speed acts once
// on entering, respects a choice made by hand and goes back to 1.0 after the span.
void VideoPlayerStoreTest::smartSpeedAppliesOnceAndReturnsToNormal() {
    PlayerWorld w;
    VideoEnrichment e;
    // Start and end in seconds, the suggested speed and the reason shown in the note.
    e.speedSuggestions.append({60, 120, 1.5, QStringLiteral("recap")});
    w.services.enrichment = [e](QString, QString) -> QCoro::Task<std::optional<VideoEnrichment>> { co_return e; };
    auto& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}});
    w.player.moveTo(70'000);
    QCOMPARE(store.speed(), 1.0);  // off: suggestions never act on their own
    // Turning it on acts on the current place at once, 70 s being inside the span; it does not
    // wait for the next move.
    store.setSmartSpeedAuto(true);
    QCOMPARE(store.speed(), 1.5);
    QCOMPARE(w.toasts, QStringList{QStringLiteral("Smart Speed: 1.5× — recap")});
    // Still inside the same span: no second note, so the suggestion is not applied again on each
    // tick.
    w.player.moveTo(80'000);
    QCOMPARE(w.toasts.size(), 1);
    store.setSpeed(1.25);  // the student's own choice inside the span holds
    w.player.moveTo(90'000);
    QCOMPARE(store.speed(), 1.25);
    // 121 is past the end. The speed returns to 1.0 even though the student had set 1.25 inside
    // the span, and this return shows no note.
    w.player.moveTo(121'000);
    QCOMPARE(store.speed(), 1.0);
    QCOMPARE(w.player.speeds.last(), 1.0);
    QCOMPARE(w.toasts.size(), 1);
}

// The handoff state carries the lecture, its place and a line of text. The text is checked for a
// lecture longer than an hour and for one whose length is unknown.
void VideoPlayerStoreTest::handoffOffersTheLectureWithItsPosition() {
    PlayerWorld w;
    // 3725 s is 62 minutes and 5 s; the preview does not carry minutes over into hours, so it
    // reads 62:05.
    w.player.durationMs = 3'725'000;
    auto& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}, {"title", "Murmurs"}, {"topicId", "tp"}});
    w.player.moveTo(65'000);
    const auto state = store.buildHandoffState();
    QVERIFY(state);
    QCOMPARE(state->type, HandoffType::videoWatching);
    QCOMPARE(state->previewText, QStringLiteral("Murmurs · 1:05 / 62:05"));
    // The position is passed on in seconds: 65'000 ms becomes 65.
    QCOMPARE(state->data.at("timestamp_seconds").get<qint64>(), 65);
    QCOMPARE(QString::fromStdString(state->data.at("video_id").get<std::string>()), QStringLiteral("t1"));
    PlayerWorld zero;
    zero.player.durationMs = 0;
    auto& z = zero.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}, {"title", "Murmurs"}});
    // With a duration of 0 the total and its slash are left out.
    QCOMPARE(z.buildHandoffState()->previewText, QStringLiteral("Murmurs · 0:00"));
}

// A player that fails to start must end the loading state, show the player's own text and leave no
// trace on the server, not even when closed afterwards.
void VideoPlayerStoreTest::playerErrorShowsItsText() {
    PlayerWorld w;
    w.player.failWith = QStringLiteral("unsupported codec");
    auto& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}});
    QCOMPARE(store.errorText().value_or(QString()), QStringLiteral("unsupported codec"));
    QVERIFY(!store.loading());
    QVERIFY(!store.ready());
    store.close();
    // Play did not start, so there was no starting save, and closing adds none that would
    // overwrite an earlier place with 0.
    QVERIFY(w.saves.isEmpty());
}

// Server chapters win over the enrichment's summaries; these are used when the server sends none.
// The second half covers reading a chapter id out of an address.
void VideoPlayerStoreTest::chaptersFromServerElseEnrichment() {
    VideoEnrichment e;
    e.chapterSummaries.append({QStringLiteral("Intro"), QStringLiteral("0:00"), 0, QStringLiteral("s"), {}, {}});
    // Creates two default rows. The second one gets no timecode, which counts as 0.
    QList<VideoChapterizationListModel> server(2);
    server[0].title = QStringLiteral("B");
    server[0].timecode = 90;
    server[1].title = QStringLiteral("A");
    const auto fromServer = vpr::chapters(server, e);
    QCOMPARE(fromServer.size(), 2);
    // "A" comes first although it was sent second: the chapters are sorted by start.
    QCOMPARE(fromServer[0].title, QStringLiteral("A"));
    QCOMPARE(fromServer[1].startSeconds, 90);
    QCOMPARE(vpr::chapters({}, e).value(0).title, QStringLiteral("Intro"));
    QCOMPARE(vpr::currentChapter(fromServer, 100), 1);
    const QString id = QStringLiteral("0a1b2c3d-0000-4abc-8def-0123456789ab");
    // The empty first address is skipped and the next one is searched. The domain must match
    // exactly: with the host in capitals, below, no id is found.
    QCOMPARE(vpr::chapterIdIn({QString(), "https://cdn.x/" + id + "/index.m3u8"}, "cdn.x"), std::optional<QString>(id));
    QCOMPARE(vpr::chapterIdIn({"https://CDN.X/" + id + "/index.m3u8"}, "cdn.x"), std::optional<QString>());
}

// Two quick taps must not overlap on the server. The fake holds each request until `release` is
// emitted, so the test decides when one ends and can look at the state in between.
void VideoPlayerStoreTest::saveForLaterRunsOneRequestAtATime() {
    PlayerWorld w;
    auto writer = std::make_shared<FakeSaveForLater>();
    w.services.saveForLater = writer;
    auto& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}, {"contentId", "c1"}});
    store.toggleSaveForLater();
    QVERIFY(store.savedForLater());  // shown at once
    store.toggleSaveForLater();      // waits for the first
    // The second tap is remembered but not sent: the writer has seen a single call.
    QCOMPARE(writer->calls.size(), 1);
    emit writer->release(false);
    // The signal resumes a coroutine, so the event loop has to run before the outcome can be seen.
    QTest::qWait(1);
    QCOMPARE(w.toasts.value(0), QStringLiteral("Saved for later"));
    // Ending the first request lets the waiting one go out, and the flag now shows the removal it
    // asks for.
    QCOMPARE(writer->calls.size(), 2);
    QVERIFY(!store.savedForLater());
    emit writer->release(false);
    QTest::qWait(1);
    QCOMPARE(w.toasts.value(1), QStringLiteral("Removed from Watch Later"));
    // The "remove:" prefix is added by the fake to tell removals from saves.
    QCOMPARE(writer->calls, (QStringList{QStringLiteral("c1"), QStringLiteral("remove:c1")}));
    QCOMPARE(writer->maxInFlight, 1);
    // The unified entry received false after the save and true after the removal, so this value is
    // not the new saved state.
    QCOMPARE(writer->unified, (QList<bool>{false, true}));
    // A refused request puts the flag back and says so; the unified entry is left alone.
    store.toggleSaveForLater();
    // `true` makes the fake's pending request throw.
    emit writer->release(true);
    QTest::qWait(1);
    QVERIFY(!store.savedForLater());
    QCOMPARE(w.toasts.last(), QStringLiteral("Couldn't update — try again."));
    QCOMPARE(writer->unified.size(), 2);
    // No id: nothing is sent.
    PlayerWorld none;
    // The same writer is shared with the second world, so its call count can show that nothing
    // more was sent: the three calls are the save, the removal and the refused one.
    none.services.saveForLater = writer;
    none.open({{"videoPlayUrl", kMp4}}).toggleSaveForLater();
    QCOMPARE(none.toasts, QStringList{QStringLiteral("Cannot save this video.")});
    QCOMPARE(writer->calls.size(), 3);
}

namespace {

// Builds a review set from addresses and moments in seconds. The title is the last part of the
// address, and a moment at 30 s is labelled "m30".
VideoReviewDueSet reviewSet(const QList<QPair<QString, QList<qint64>>>& lectures) {
    VideoReviewDueSet set;
    for (const auto& [url, moments] : lectures) {
        VideoReviewDueItem item;
        item.title = url.section('/', -1);
        item.contentUrl = url;
        item.urgency = QStringLiteral("high");
        for (qint64 s : moments) item.keyMoments.append({s, QStringLiteral("m%1").arg(s), {}});
        set.items.append(item);
    }
    return set;
}

}  // namespace

// Goes through a whole review: playing, the change to the next clip, pausing, stepping back and
// forth, and the end message. Each clip gets a player of its own from the factory.
void VideoPlayerStoreTest::smartReviewPlaysEachMomentForItsClipLength() {
    VirtualClock clock;
    Clock::setSource(&clock);
    // A QPointer turns null when its object is deleted, which is how the test sees that an old
    // player was released.
    QList<QPointer<FakeVideoPlayer>> made;
    // The moments give 2 + 0 + 1 = 3 clips, and 30 is the clip length in seconds. The factory is
    // called when a clip starts, not for the whole set in advance.
    SmartReviewStore store(reviewSet({{kMp4, {30, 90}}, {QStringLiteral("https://m.example/none.mp4"), {}}, {kHls, {10}}}), 30,
                           [&](QObject* owner) {
                               // The owner passed in becomes the parent, so the player is deleted
                               // along with it.
                               auto* p = new FakeVideoPlayer(owner);
                               made.append(p);
                               return p;
                           });
    QCOMPARE(store.clips().size(), 3);  // the lecture without moments gives none
    store.start();
    QCoreApplication::processEvents();
    QCOMPARE(made.size(), 1);
    QCOMPARE(made[0]->seeks, QList<qint64>{30'000});
    QVERIFY(store.playing());
    QCOMPARE(store.remainingSeconds(), 30);
    // The clock alone does not move the countdown; it follows the position, 40 - 30 = 10 s played,
    // which leaves 20.
    clock.advance(10'000);
    made[0]->moveTo(40'000);  // ten seconds played from the moment at 30 s
    QCOMPARE(store.remainingSeconds(), 20);
    // Together with the 10 s above this makes the 30 s after which the clip ends by the clock.
    clock.advance(20'000);
    QCoreApplication::processEvents();
    QCOMPARE(store.index(), 1);
    QCOMPARE(made.last()->seeks, QList<qint64>{90'000});
    QVERIFY(!made[0]);  // the previous clip's player is released
    // Paused, the clip waits; playing again gives it the whole length.
    store.togglePlay();
    clock.advance(60'000);
    QCOMPARE(store.index(), 1);
    store.togglePlay();
    // The clip had its full 30 s again after the pause: 29 s are not enough and one more ends it.
    clock.advance(29'000);
    QCOMPARE(store.index(), 1);
    clock.advance(1'000);
    QCoreApplication::processEvents();
    QCOMPARE(store.index(), 2);
    // The third clip's address is an HLS one, and the hint reaches the player.
    QCOMPARE(made.last()->hlsHints, QList<bool>{true});
    // Going back starts the previous clip anew; the following two steps lead to the last clip and
    // then past it.
    store.previous();
    QCoreApplication::processEvents();
    QCOMPARE(store.index(), 1);
    store.next();
    QCoreApplication::processEvents();
    // Stepping past the last clip does not wrap around: it ends the review with the closing text.
    store.next();
    QCOMPARE(store.message().value_or(QString()), QStringLiteral("Smart Review complete — well done."));
    // Closed before the clock source is taken away, since the store's timers run on it.
    store.close();
    Clock::setSource(nullptr);
}

// A clip that cannot play shows its error for 2 s and is then skipped, so one bad address does not
// stop the review.
void VideoPlayerStoreTest::smartReviewSkipsAFailedClipAndEnds() {
    VirtualClock clock;
    Clock::setSource(&clock);
    int made = 0;
    SmartReviewStore store(reviewSet({{kMp4, {5}}, {kHls, {7}}}), 30, [&](QObject* owner) {
        auto* p = new FakeVideoPlayer(owner);
        // Just the first player made is told to fail; the counter goes up with each player.
        if (made++ == 0) p->failWith = QStringLiteral("404 Not Found");
        return p;
    });
    store.start();
    QCoreApplication::processEvents();
    QCOMPARE(store.message().value_or(QString()), QStringLiteral("404 Not Found"));
    QVERIFY(store.failed());  // the end screen shows it as a failure, not as the closing text
    clock.advance(1'999);
    QCOMPARE(store.index(), 0);
    clock.advance(1);
    QCoreApplication::processEvents();
    QCOMPARE(store.index(), 1);
    // Moving on clears both the message and the failure flag, so the second clip does not start
    // under the old error.
    QVERIFY(!store.message());
    QVERIFY(!store.failed());
    QVERIFY(store.playing());
    // An empty set needs no player, so an empty factory is enough: it is not called before the
    // message is shown. An empty review is an ordinary message, not a failure.
    SmartReviewStore empty(VideoReviewDueSet{}, 30, {});
    empty.start();
    QCOMPARE(empty.message().value_or(QString()), QStringLiteral("Nothing due for review right now."));
    QVERIFY(!empty.failed());
    store.close();
    Clock::setSource(nullptr);
}

// The countdown reads the video's position against the clip's start second, within 0…length.
void VideoPlayerStoreTest::smartReviewCountdownFollowsThePicture_data() {
    QTest::addColumn<qint64>("positionMs");
    // The clip starts at 90 s and lasts 30. The remaining time is 30 minus the whole seconds
    // played: at 119'000 that is 30 - 29 = 1, and at 90'900 no whole second has passed, so it is
    // still 30.
    QTest::addColumn<qint64>("remaining");
    QTest::newRow("at the moment") << qint64(90'000) << qint64(30);
    QTest::newRow("before the moment") << qint64(60'000) << qint64(30);
    QTest::newRow("one second in") << qint64(91'000) << qint64(29);
    QTest::newRow("part of a second counts nothing") << qint64(90'900) << qint64(30);
    QTest::newRow("29 s in") << qint64(119'000) << qint64(1);
    QTest::newRow("30 s in") << qint64(120'000) << qint64(0);
    QTest::newRow("past the clip") << qint64(200'000) << qint64(0);
}

void VideoPlayerStoreTest::smartReviewCountdownFollowsThePicture() {
    QFETCH(qint64, positionMs);
    QFETCH(qint64, remaining);
    VirtualClock clock;
    Clock::setSource(&clock);
    QPointer<FakeVideoPlayer> player;
    // The QPointer only watches the player; its owner deletes it. With a single moment there is
    // just one player to watch.
    SmartReviewStore store(reviewSet({{kMp4, {90}}}), 30, [&](QObject* owner) { return player = new FakeVideoPlayer(owner); });
    // Without a player there is no position to read, so the countdown shows the full length.
    QCOMPARE(store.remainingSeconds(), 30);  // no player yet
    store.start();
    QCoreApplication::processEvents();
    QVERIFY(player);
    player->moveTo(positionMs);
    QCOMPARE(store.remainingSeconds(), remaining);
    store.close();
    Clock::setSource(nullptr);
}

// The controls hide 4 s after the last action and a tap brings them back; a 10 s step moves the
// picture and the countdown at once but not the clip's end.
void VideoPlayerStoreTest::smartReviewControlsHideAndSteps() {
    VirtualClock clock;
    Clock::setSource(&clock);
    QList<Haptics::Kind> ticks;
    Haptics::setPlayer([&](Haptics::Kind k) { ticks.append(k); });
    QPointer<FakeVideoPlayer> player;
    // Three clips: one at 100 s, then two from another entry, at 100 and 400 s. Moments in
    // different entries with the same address are not merged.
    SmartReviewStore store(reviewSet({{kMp4, {100}}, {kMp4, {100, 400}}}), 30, [&](QObject* owner) {
        player = new FakeVideoPlayer(owner);
        // 420 s puts the last moment close to the end, which the step limit below needs.
        player->durationMs = 420'000;
        return player;
    });
    QCOMPARE(store.clips().size(), 3);
    QVERIFY(store.chromeVisible());
    store.start();
    QCoreApplication::processEvents();
    clock.advance(3'999);
    QVERIFY(store.chromeVisible());
    clock.advance(1);
    QVERIFY(!store.chromeVisible());
    store.toggleChrome();
    QVERIFY(store.chromeVisible());
    clock.advance(2'000);
    store.seekRelative(10);  // an action re-arms the 4 s
    QCoreApplication::processEvents();
    // A step counts from the current place: 100 + 10 = 110 s. The countdown follows, with 20 s
    // left.
    QCOMPARE(player->seeks.last(), 110'000);
    QCOMPARE(store.remainingSeconds(), 20);
    clock.advance(3'999);
    QVERIFY(store.chromeVisible());
    clock.advance(1);
    QVERIFY(!store.chromeVisible());
    // The controls are hidden at this point, so the first tap shows them and the second hides
    // them.
    store.toggleChrome();
    store.toggleChrome();  // hidden by a tap: the timer no longer shows it again
    clock.advance(5'000);
    QVERIFY(!store.chromeVisible());
    // The step left the clip's end where it was: 30 s after it started.
    QCOMPARE(store.index(), 0);
    // The advances so far add up to 15'000 ms, so this one, 14'999, stops 1 ms before the clip's
    // 30 s. Had the step moved the end, the clip would not change on the next millisecond.
    clock.advance(30'000 - 3'999 - 1 - 2'000 - 3'999 - 1 - 5'000 - 1);
    QCOMPARE(store.index(), 0);
    clock.advance(1);
    QCoreApplication::processEvents();
    QCOMPARE(store.index(), 1);
    // Steps stay inside the video; back from the start goes to 0.
    store.seekRelative(-200);
    QCoreApplication::processEvents();
    QCOMPARE(player->seeks.last(), 0);
    store.next();
    QCoreApplication::processEvents();
    QCOMPARE(store.index(), 2);
    // 400 + 60 = 460 s is past the end and is cut to the length, 420 s.
    store.seekRelative(60);
    QCoreApplication::processEvents();
    QCOMPARE(player->seeks.last(), 420'000);
    QCOMPARE(player->seeks.first(), 400'000);  // the second moment of the same lecture opens at its own second
    ticks.clear();
    store.previous();
    store.togglePlay();
    store.seekRelative(10);
    store.next();
    // Going back and stepping inside the clip are medium, play and pause is a selection tick, and
    // going on to the next clip is heavy.
    QCOMPARE(ticks, (QList<Haptics::Kind>{Haptics::Kind::medium, Haptics::Kind::selection, Haptics::Kind::medium, Haptics::Kind::heavy}));
    Haptics::setPlayer({});
    store.close();
    Clock::setSource(nullptr);
}

void VideoPlayerStoreTest::legacyQualityPick_data() {
    QTest::addColumn<QStringList>("offered");
    // The list form of the connectivity and the device's top rendition are both inputs; the result
    // is one of the offered renditions or empty.
    QTest::addColumn<QStringList>("connectivity");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("picked");
    const QStringList all{"360p", "480p", "540p", "720p"};
    QTest::newRow("before the first check: 480p") << all << QStringList{"none"} << "720p" << "480p";
    QTest::newRow("wifi, high tier: 540p") << all << QStringList{"wifi"} << "720p" << "540p";
    // On wifi the pick is the lower of 540p and what the device can show.
    QTest::newRow("wifi, low tier: the lower, 360p") << all << QStringList{"wifi"} << "360p" << "360p";
    QTest::newRow("mobile: 360p") << all << QStringList{"mobile"} << "720p" << "360p";
    // 540p is wanted but not offered, so the fallback 480p is taken although 720p stands first in
    // the list.
    QTest::newRow("pick not offered: 480p first") << QStringList{"720p", "480p"} << QStringList{"wifi"} << "720p" << "480p";
    QTest::newRow("none of the fallbacks: the first") << QStringList{"240p", "144p"} << QStringList{"wifi"} << "720p" << "240p";
    QTest::newRow("nothing offered") << QStringList{} << QStringList{"wifi"} << "720p" << "";
}

// The offered names are turned into rows with made-up links, because a row without a link would be
// dropped before the choice is made.
void VideoPlayerStoreTest::legacyQualityPick() {
    QFETCH(QStringList, offered);
    QFETCH(QStringList, connectivity);
    QFETCH(QString, device);
    QFETCH(QString, picked);
    QVariantList rows;
    for (const QString& r : offered) rows.append(QVariantMap{{"rendition", r}, {"link", "https://m.example/" + r + ".mp4"}});
    QCOMPARE(legacy_player_rules::autoSelectQuality(legacy_player_rules::streamSources(rows), connectivity, device), picked);
}

void VideoPlayerStoreTest::legacyAddresses() {
    namespace lpr = legacy_player_rules;
    // The first two rows name the same rendition once it is trimmed; the third has no link and the
    // fourth no rendition, so one source is left.
    const auto sources = lpr::streamSources({QVariantMap{{"rendition", "480p"}, {"link", "a"}}, QVariantMap{{"rendition", " 480p "}, {"link", "b"}},
                                             QVariantMap{{"rendition", "720p"}}, QVariantMap{{"link", "c"}}});
    QCOMPARE(sources.size(), 1);
    QCOMPARE(sources[0].second, QStringLiteral("b"));  // a later row of the same rendition wins
    // The id is the numeric part after "playback"; letters in that place give no id.
    QCOMPARE(lpr::vimeoIdIn("https://h.example/playback/76979871/index"), std::optional<QString>("76979871"));
    QCOMPARE(lpr::vimeoIdIn("https://h.example/playback/abc/x"), std::optional<QString>());
    // 1 * 3600 + 2 * 60 + 5 = 3725. All three parts are needed, so "2:05" is refused and not read
    // as minutes and seconds.
    QCOMPARE(lpr::clockSeconds("01:02:05"), std::optional<qint64>(3725));
    QCOMPARE(lpr::clockSeconds("2:05"), std::optional<qint64>());
    QCOMPARE(lpr::clockSeconds("aa:00:10"), std::optional<qint64>());
    // Negative input is shown as zero, and the hour part appears from 3600 s on.
    QCOMPARE(vpr::formatSeconds(-5), QStringLiteral("0:00"));
    QCOMPARE(vpr::formatSeconds(3599), QStringLiteral("59:59"));
    QCOMPARE(vpr::formatSeconds(3600), QStringLiteral("1:00:00"));
}

// The key a lecture downloads under: its trimmed "_id", else its numeric "id", else its "topic_id".
void VideoPlayerStoreTest::downloadTitleId_data() {
    QTest::addColumn<QByteArray>("lecture");
    QTest::addColumn<QString>("titleId");
    QTest::newRow("the _id, trimmed, first") << QByteArray(R"({"_id":" a1 ","id":7,"topic_id":"t9"})") << "a1";
    // An id of blanks counts as missing, and the number is turned into text.
    QTest::newRow("a blank _id: the numeric id") << QByteArray(R"({"_id":"  ","id":7,"topic_id":"t9"})") << "7";
    QTest::newRow("no id: the topic id") << QByteArray(R"({"topic_id":"t9"})") << "t9";
    QTest::newRow("nothing") << QByteArray(R"({"topic_id":"","title":"Valves"})") << "";
}

void VideoPlayerStoreTest::downloadTitleId() {
    QFETCH(QByteArray, lecture);
    QFETCH(QString, titleId);
    QCOMPARE(video_download_rules::resolveTitleId(VideoTopicModel::fromJson(json_kit::parse(lecture))), titleId);
}

void VideoPlayerStoreTest::downloadQualities_data() {
    QTest::addColumn<QByteArray>("lecture");
    QTest::addColumn<QStringList>("offered");  // "quality|url"
    // The stream renditions in "videoFiles" are not offered once the download list has a usable
    // entry.
    QTest::newRow("download renditions only")
        << QByteArray(R"({"downloadVideo":[{"quality":"540p","link":"u1"}],"videoFiles":[{"quality":"720p","link":"u2"}]})")
        << QStringList{"540p|u1"};
    // The first two entries are the same after trimming and give one choice. The third has no link
    // and is dropped; the last has a link but no quality and is named "Default".
    QTest::newRow("duplicates once, no link never, no label Default")
        << QByteArray(R"({"downloadVideo":[{"quality":"540p","link":"u1"},{"quality":" 540p ","link":"u1"},{"quality":"x"},{"link":"u3"}]})")
        << QStringList{"540p|u1", "Default|u3"};
    QTest::newRow("only the HLS link") << QByteArray(R"({"hlsLink":"h"})") << QStringList{"Default|h"};
    // An empty HLS link is passed over, but a "videoLink" that is present ends the search even
    // when it is empty, so "content_url" is not reached.
    QTest::newRow("empty HLS, empty but present videoLink")
        << QByteArray(R"({"hlsLink":"","videoLink":"","content_url":"c"})") << QStringList{};
}

void VideoPlayerStoreTest::downloadQualities() {
    QFETCH(QByteArray, lecture);
    QFETCH(QStringList, offered);
    const auto options = video_download_rules::resolveQualities(VideoTopicModel::fromJson(json_kit::parse(lecture)));
    QStringList got;
    // Both fields are joined into one text so that a mismatch prints the whole choice; the order
    // of the choices counts as well.
    for (const auto& o : options) got.append(o.quality + "|" + o.url);
    QCOMPARE(got, offered);
}

// The player's own download offers the renditions it was opened with: the download list,
// else the stream list, else its stream address (the HLS one first); every row as sent, the size
// untouched, a row without a link or that is no map left out.
void VideoPlayerStoreTest::playerDownloadOffers_data() {
    QTest::addColumn<QByteArray>("arguments");
    QTest::addColumn<QStringList>("offered");  // "quality|url|size"
    // Repeated entries stay, unlike in the list for a single lecture above. The quality is
    // trimmed, but the size keeps its leading space, and the entry without a link goes.
    QTest::newRow("download renditions over the stream ones, duplicates kept")
        << QByteArray(R"({"hlsLink":"h","downloadVideoData":[{"quality":" 540p ","link":"u1","size_short":" 80 MB"},)"
                      R"({"quality":"540p","link":"u1"},{"quality":"720p"}],"videoQuality":[{"quality":"360p","link":"s1"}]})")
        << QStringList{"540p|u1| 80 MB", "540p|u1|"};
    // The download list is not empty, but its one entry has no usable link, so it counts as none.
    // In the stream list the 7 is not a map and is skipped.
    QTest::newRow("no download rendition: the stream ones")
        << QByteArray(R"({"videoPlayUrl":"v","downloadVideoData":[{"link":""}],"videoQuality":[{"link":"s1","size_short":"20 MB"},7]})")
        << QStringList{"Default|s1|20 MB"};
    QTest::newRow("no renditions: the HLS address") << QByteArray(R"({"videoPlayUrl":"v","hlsLink":"h"})") << QStringList{"Default|h|"};
    // A text and a map where lists are expected are treated as no list and not as an error.
    QTest::newRow("lists of the wrong type: the video address")
        << QByteArray(R"({"videoPlayUrl":"v","videoQuality":"540p","downloadVideoData":{"link":"d"}})") << QStringList{"Default|v|"};
    QTest::newRow("nothing to download") << QByteArray(R"({"title":"Valves"})") << QStringList{};
}

void VideoPlayerStoreTest::playerDownloadOffers() {
    QFETCH(QByteArray, arguments);
    QFETCH(QStringList, offered);
    // Going through JSON gives the variant map that the route arguments also take, with numbers
    // and nested lists as they would arrive.
    const VideoPlayerInputs in = VideoPlayerInputs::from(QJsonDocument::fromJson(arguments).object().toVariantMap());
    // The single address is the last resort and is used when neither list gives a row; the HLS one
    // is preferred when it is not empty.
    const auto options =
        video_download_rules::playerQualities(in.downloadList, in.qualityList, in.hlsUrl.isEmpty() ? in.videoUrl : in.hlsUrl);
    QStringList got;
    for (const auto& o : options) got.append(o.quality + "|" + o.url + "|" + o.size);
    QCOMPARE(got, offered);
}

// A quality row's label and band: the rendition (720P written 720p) or else the quality label; the
// band from an SD/HD/4K label, else from the rendition's first matching number.
void VideoPlayerStoreTest::qualityRowLabels_data() {
    QTest::addColumn<QString>("quality");
    QTest::addColumn<QString>("rendition");  // "-" for none
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("band");
    // Just a capital P at the end is lowered; the "4K" rendition further down keeps its K.
    QTest::newRow("720P") << "hd" << "720P" << "720p" << "HD";
    QTest::newRow("no rendition") << " Mobile " << "-" << "Mobile" << "";
    // A rendition of blanks counts as missing, so the quality is used both as label and for the
    // band.
    QTest::newRow("blank rendition") << "sd" << "  " << "sd" << "SD";
    QTest::newRow("not ending in p") << "x" << " 1080i " << "1080i" << "HD";
    QTest::newRow("1440") << "x" << "1440p" << "1440p" << "HD";
    QTest::newRow("540") << "x" << "540p" << "540p" << "SD";
    QTest::newRow("480") << "x" << "480p" << "480p" << "SD";
    QTest::newRow("360") << "x" << "360p" << "360p" << "SD";
    QTest::newRow("2160") << "x" << "2160p" << "2160p" << "4K";
    QTest::newRow("4k rendition") << "x" << "4K" << "4K" << "4K";
    // The quality says 4k and the rendition 720p: the label still shows the rendition, while the
    // band follows the quality.
    QTest::newRow("4k label wins") << "4k" << "720p" << "720p" << "4K";
    QTest::newRow("no band") << "x" << "240p" << "240p" << "";
}

void VideoPlayerStoreTest::qualityRowLabels() {
    QFETCH(QString, quality);
    QFETCH(QString, rendition);
    QFETCH(QString, label);
    QFETCH(QString, band);
    // The members are quality, address, size and rendition, in that order; "-" becomes an absent
    // rendition, not an empty one.
    const video_download_rules::QualityOption option{quality, "u", {}, rendition == "-" ? std::nullopt : std::optional<QString>(rendition)};
    QCOMPARE(video_download_rules::primaryLabel(option), label);
    QCOMPARE(video_download_rules::bandTag(option), band);
    // One video takes the singular form.
    QCOMPARE(video_download_rules::bulkTitle(1), QStringLiteral("Download 1 video?"));
    QCOMPARE(video_download_rules::bulkTitle(3), QStringLiteral("Download 3 videos?"));
}

void VideoPlayerStoreTest::bulkAndInitialPicks_data() {
    QTest::addColumn<QStringList>("qualities");
    QTest::addColumn<int>("bulk");
    QTest::addColumn<int>("initial");
    // Both picks are indexes into the offered list. Each prefers a 540 entry wherever it stands;
    // without one the bulk pick looks for 360, while the initial pick takes the first entry. For
    // 1080 and 360 that gives 1 and 0.
    QTest::newRow("720p, 540p") << QStringList{"720p", "540p"} << 1 << 1;
    QTest::newRow("HD 360, 720") << QStringList{"HD 360", "720"} << 0 << 0;
    // Neither 540 nor 360 is offered, so both fall back to the first entry.
    QTest::newRow("720, 1080") << QStringList{"720", "1080"} << 0 << 0;
    QTest::newRow("1080, 360") << QStringList{"1080", "360"} << 1 << 0;
    QTest::newRow("360p before 540p") << QStringList{"360p", "540p"} << 1 << 1;
}

void VideoPlayerStoreTest::bulkAndInitialPicks() {
    QFETCH(QStringList, qualities);
    QFETCH(int, bulk);
    QFETCH(int, initial);
    QList<video_download_rules::QualityOption> options;
    for (const QString& q : qualities) options.append({q, "u" + q, {}, std::nullopt});
    QCOMPARE(video_download_rules::bulkPick(options), bulk);
    QCOMPARE(video_download_rules::initialPick(options), initial);
}

// The id the player saves under: a non-empty content id, else the title id when present (even
// empty), else the topic id; "-" marks an argument left out.
void VideoPlayerStoreTest::effectiveContentId_data() {
    QTest::addColumn<QString>("contentId");
    QTest::addColumn<QString>("titleId");
    QTest::addColumn<QString>("topicId");
    QTest::addColumn<QString>("effective");
    QTest::newRow("content id") << "c1" << "t1" << "p1" << "c1";
    QTest::newRow("empty content id falls back") << "" << "t1" << "p1" << "t1";
    QTest::newRow("no content id") << "-" << "t1" << "p1" << "t1";
    // A title id that is present but empty stops the search, so the topic id is not used and the
    // result is empty. A content id is treated differently: an empty one is passed over.
    QTest::newRow("empty title id stays") << "-" << "" << "p1" << "";
    QTest::newRow("topic id last") << "-" << "-" << "p1" << "p1";
    QTest::newRow("nothing") << "-" << "-" << "-" << "";
}

void VideoPlayerStoreTest::effectiveContentId() {
    QFETCH(QString, contentId);
    QFETCH(QString, titleId);
    QFETCH(QString, topicId);
    QFETCH(QString, effective);
    // Turns the "-" marker into an absent value, which has to stay apart from an empty text here.
    auto given = [](const QString& v) { return v == QLatin1String("-") ? std::nullopt : std::optional<QString>(v); };
    VideoPlayerInputs in;
    in.contentId = given(contentId);
    in.titleId = given(titleId);
    in.topicId = given(topicId);
    QCOMPARE(in.effectiveContentId(), effective);
}

// The speed pill's cycle: 1 → 1.25 → 1.5 → 2 → 0.75 → 1; a speed off the cycle starts it again.
void VideoPlayerStoreTest::speedCycle_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::newRow("1 → 1.25") << 1.0 << 1.25;
    QTest::newRow("1.25 → 1.5") << 1.25 << 1.5;
    QTest::newRow("1.5 → 2") << 1.5 << 2.0;
    QTest::newRow("2 → 0.75") << 2.0 << 0.75;
    QTest::newRow("0.75 wraps to 1") << 0.75 << 1.0;
    // 0.5 can be set elsewhere but is not part of the cycle, so the next tap goes to 1 and not to
    // the nearest speed.
    QTest::newRow("0.5 from the settings sheet → 1") << 0.5 << 1.0;
    QTest::newRow("1.75 off the cycle → 1") << 1.75 << 1.0;
}

void VideoPlayerStoreTest::speedCycle() {
    QFETCH(double, from);
    QFETCH(double, to);
    QCOMPARE(vpr::nextCycleSpeed(from), to);
}

// The banner offers the suggestion at the position (both ends of its span count) unless Smart
// Speed applies it itself or the player already runs within 0.05 of it.
void VideoPlayerStoreTest::speedBanner_data() {
    QTest::addColumn<qint64>("position");
    QTest::addColumn<double>("speed");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("enriched");
    QTest::addColumn<bool>("shown");
    QTest::newRow("at the start 120 s") << qint64(120) << 1.0 << false << true << true;
    QTest::newRow("at the end 180 s") << qint64(180) << 1.0 << false << true << true;
    QTest::newRow("119 s, before") << qint64(119) << 1.0 << false << true << false;
    QTest::newRow("181 s, after") << qint64(181) << 1.0 << false << true << false;
    QTest::newRow("already at 1.25") << qint64(150) << 1.25 << false << true << false;
    // The distance of 0.05 itself still shows the banner; 1.21, at a distance of 0.04, hides it.
    QTest::newRow("1.2 is 0.05 away") << qint64(150) << 1.2 << false << true << true;
    QTest::newRow("1.21 is closer") << qint64(150) << 1.21 << false << true << false;
    QTest::newRow("1.24 is closer") << qint64(150) << 1.24 << false << true << false;
    // The distance counts in both directions: a player running faster than suggested is offered
    // the slower speed too.
    QTest::newRow("1.3 above") << qint64(150) << 1.3 << false << true << true;
    QTest::newRow("Smart Speed automatic") << qint64(150) << 1.0 << true << true << false;
    QTest::newRow("no enrichment") << qint64(150) << 1.0 << false << false << false;
}

void VideoPlayerStoreTest::speedBanner() {
    QFETCH(qint64, position);
    QFETCH(double, speed);
    QFETCH(bool, automatic);
    QFETCH(bool, enriched);
    QFETCH(bool, shown);
    std::optional<VideoEnrichment> e;
    if (enriched) {
        // Creates an empty enrichment. Without this step the optional stays empty, which is the
        // "no enrichment" case.
        e.emplace();
        // A suggestion for another span, so the test also shows that the choice is made by
        // position and not by taking the first entry.
        e->speedSuggestions.append({10, 20, 2.0, QStringLiteral("intro")});
        e->speedSuggestions.append({120, 180, 1.25, QStringLiteral("recap")});
    }
    const auto got = vpr::speedBannerSuggestion(e, position, speed, automatic);
    QCOMPARE(got.has_value(), shown);
    if (shown) QCOMPARE(got->reason, QStringLiteral("recap"));
}

void VideoPlayerStoreTest::clockAndSpeedTexts_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("clock");
    QTest::newRow("nothing yet") << qint64(0) << "00:00";
    // fmtPosition pads the minutes, unlike formatSeconds, which writes "0:00" for zero.
    QTest::newRow("minutes padded") << qint64(330) << "05:30";
    QTest::newRow("59:59") << qint64(3599) << "59:59";
    QTest::newRow("one hour and five seconds") << qint64(3605) << "1:00:05";
    // 36'061 = 10 * 3600 + 1 * 60 + 1.
    QTest::newRow("hours unpadded") << qint64(36'061) << "10:01:01";
    QTest::newRow("negative counts as 0") << qint64(-4) << "00:00";
}

void VideoPlayerStoreTest::clockAndSpeedTexts() {
    QFETCH(qint64, seconds);
    QFETCH(QString, clock);
    QCOMPARE(vpr::fmtPosition(seconds), clock);
    // Speeds: whole ones without decimals, others in their shortest exact form.
    QCOMPARE(vpr::fmtSpeed(2.0), QStringLiteral("2"));
    QCOMPARE(vpr::fmtSpeed(1.25), QStringLiteral("1.25"));
    QCOMPARE(vpr::fmtSpeed(0.75), QStringLiteral("0.75"));
    // Three decimals survive, so the text is not rounded to two.
    QCOMPARE(vpr::fmtSpeed(1.125), QStringLiteral("1.125"));
}

// The chapter playing: the last started, the first before any has; "Ch. n: title".
void VideoPlayerStoreTest::currentChapterAndLabel_data() {
    QTest::addColumn<QList<qint64>>("starts");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("rail");  // the list beside the picture marks nothing before the first start
    QTest::addColumn<int>("sheet");  // the chapters sheet: the same index unless the list is out of order
    // The starts shared by the rows below; the titles C0, C1 and C2 follow from their order.
    const QList<qint64> three{10, 60, 120};
    QTest::newRow("no chapters") << QList<qint64>{} << qint64(50) << -1 << "" << -1 << -1;
    QTest::newRow("one chapter, before it") << QList<qint64>{30} << qint64(0) << 0 << "Ch. 1: C0" << -1 << 0;
    QTest::newRow("one chapter, at it") << QList<qint64>{30} << qint64(30) << 0 << "Ch. 1: C0" << 0 << 0;
    QTest::newRow("one chapter, long after") << QList<qint64>{30} << qint64(9999) << 0 << "Ch. 1: C0" << 0 << 0;
    // The three rules differ before the first start: the label and the sheet show the first
    // chapter, the rail shows none.
    QTest::newRow("before the first start") << three << qint64(5) << 0 << "Ch. 1: C0" << -1 << 0;
    QTest::newRow("a second before the second") << three << qint64(59) << 0 << "Ch. 1: C0" << 0 << 0;
    QTest::newRow("at the second's start") << three << qint64(60) << 1 << "Ch. 2: C1" << 1 << 1;
    QTest::newRow("inside the last") << three << qint64(130) << 2 << "Ch. 3: C2" << 2 << 2;
    // The enrichment's summaries keep their own order: the chapters sheet still marks the last
    // one in the list that has started, past a later start met first.
    QTest::newRow("out of order") << QList<qint64>{10, 120, 60} << qint64(70) << 0 << "Ch. 1: C0" << 0 << 2;
}

void VideoPlayerStoreTest::currentChapterAndLabel() {
    QFETCH(QList<qint64>, starts);
    QFETCH(qint64, position);
    QFETCH(int, index);
    QFETCH(QString, label);
    QList<vpr::Chapter> chapters;
    // The title takes the list's size before the new entry is added, so the first chapter is C0.
    // The label counts from 1, hence "Ch. 1: C0".
    for (qint64 s : starts) chapters.append({QStringLiteral("C%1").arg(chapters.size()), s, {}});
    // With starts 10, 120, 60 at second 70 this search stops at 120, the first start not yet
    // reached, and stays at 0. The sheet's rule looks on through the list and gives 2.
    QCOMPARE(vpr::currentChapter(chapters, position), index);
    // An index of -1, the result for an empty list, gives an empty label.
    QCOMPARE(vpr::chapterLabel(chapters, index), label);
    QFETCH(int, rail);
    QCOMPARE(vpr::railCurrentChapter(chapters, position), rail);
    QFETCH(int, sheet);
    QCOMPARE(vpr::sheetCurrentChapter(chapters, position), sheet);
}

// The seek bar's chapter dots and played share, and where a fraction of it lands.
void VideoPlayerStoreTest::seekBarShares_data() {
    QTest::addColumn<QList<qint64>>("starts");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<QList<double>>("dots");
    // Without a duration no share can be worked out, so there are no dots instead of a division by
    // zero.
    QTest::newRow("no duration yet") << QList<qint64>{0, 50} << qint64(0) << QList<double>{};
    QTest::newRow("no chapters") << QList<qint64>{} << qint64(200) << QList<double>{};
    QTest::newRow("one chapter, one dot") << QList<qint64>{50} << qint64(200) << QList<double>{0.25};
    // 250 of 200 s would be 1.25 and is cut to 1.0, so the dot stays on the bar.
    QTest::newRow("a start past the end stays on the bar") << QList<qint64>{0, 100, 250} << qint64(200) << QList<double>{0.0, 0.5, 1.0};
}

void VideoPlayerStoreTest::seekBarShares() {
    QFETCH(QList<qint64>, starts);
    QFETCH(qint64, duration);
    QFETCH(QList<double>, dots);
    QList<vpr::Chapter> chapters;
    for (qint64 s : starts) chapters.append({QString(), s, {}});
    QCOMPARE(vpr::chapterRatios(chapters, duration), dots);
    // The first argument says whether the player is ready; until then the bar stays empty whatever
    // the numbers are.
    QCOMPARE(vpr::progressRatio(false, 100, 200), 0.0);
    QCOMPARE(vpr::progressRatio(true, 100, 0), 0.0);
    QCOMPARE(vpr::progressRatio(true, 100, 200), 0.5);
    QCOMPARE(vpr::progressRatio(true, 300, 200), 1.0);
    QCOMPARE(vpr::seekTargetMs(300'000, 0.5), 150'000);
    // 1'001 * 0.5 = 500.5, which rounds up to 501.
    QCOMPARE(vpr::seekTargetMs(1'001, 0.5), 501);  // to the nearest millisecond
}

// The store's side: the pill cycles the player's speed, the banner's tap plays the suggestion
// and says so, a bar fraction seeks, and a seek to a second stays inside the lecture and reports
// a refused seek as false.
void VideoPlayerStoreTest::speedPillBannerAndSeeksReachThePlayer() {
    PlayerWorld w;
    auto& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}});
    store.cycleSpeed();
    store.cycleSpeed();
    QCOMPARE(store.speed(), 1.5);
    // Opening already sent 1.0, so the two speeds from the taps are read from the end of the list.
    QCOMPARE(w.player.speeds.mid(w.player.speeds.size() - 2), (QList<double>{1.25, 1.5}));
    QList<Haptics::Kind> ticks;
    Haptics::setPlayer([&](Haptics::Kind k) { ticks.append(k); });
    // Taken from a suggestion for 120 to 180 s while the player stands at 0: accepting it sets the
    // speed without looking at the position.
    store.acceptSpeedSuggestion({120, 180, 1.25, QStringLiteral("recap")});
    Haptics::setPlayer({});
    QCOMPARE(ticks, QList<Haptics::Kind>{Haptics::Kind::selection});
    QCOMPARE(store.speed(), 1.25);
    QCOMPARE(w.toasts, QStringList{QStringLiteral("Speed → 1.25×")});
    store.seekToFraction(0.25);
    // A quarter of 300'000 ms.
    QCOMPARE(w.player.seeks.last(), 75'000);
    QCOMPARE(store.progressRatio(), 0.25);
    // 9'999 s is beyond the lecture and is cut to its 300 s; the call still counts as a success.
    // Below, -5 becomes 0 in the same way.
    QVERIFY(testing_support::awaitTask(store.seekToSeconds(9'999)));
    QCOMPARE(w.player.seeks.last(), 300'000);
    QVERIFY(testing_support::awaitTask(store.seekToSeconds(-5)));
    QCOMPARE(w.player.seeks.last(), 0);
    // The rail's awaited jump goes as given: the player keeps it in range.
    QVERIFY(testing_support::awaitTask(store.jumpToSecondsAwaited(9'999)));
    // Unlike seekToSeconds, this call does not cut the value: 9'999 s arrives as 9'999'000 ms.
    QCOMPARE(w.player.seeks.last(), 9'999'000);
    // The fake now throws on a seek. Both awaited calls have to turn that into false and not let
    // the exception through.
    w.player.failSeeks = true;
    QVERIFY(!testing_support::awaitTask(store.seekToSeconds(30)));
    QVERIFY(!testing_support::awaitTask(store.jumpToSecondsAwaited(30)));
    // Without a player nothing moves.
    VideoPlayerStore idle(VideoPlayerInputs::from({{"videoPlayUrl", kMp4}}), nullptr, {});
    QVERIFY(!testing_support::awaitTask(idle.seekToSeconds(30)));
    QVERIFY(!testing_support::awaitTask(idle.jumpToSecondsAwaited(30)));
}

// The screen rebuilds at most every 100 ms, and a move inside that window is shown when it ends
// (a seek while paused brings no later move that would show it).
void VideoPlayerStoreTest::theLastPositionIsShownAfterTheThrottle() {
    PlayerWorld w;
    auto& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}});
    // Opening has already caused updates; a second later its 100 ms window is over, so the next
    // move is shown at once.
    w.clock.advance(1'000);
    int ticks = 0;
    connect(&store, &VideoPlayerStore::ticked, this, [&] { ++ticks; });
    w.player.moveTo(10'000);
    QCOMPARE(ticks, 1);
    // Two more moves inside the window are held back together.
    w.player.moveTo(20'000);
    w.player.moveTo(30'000);
    QCOMPARE(ticks, 1);
    w.clock.advance(99);
    QCOMPARE(ticks, 1);
    // At 100 ms the held moves are shown by one update, which makes two in all.
    w.clock.advance(1);
    QCOMPARE(ticks, 2);
    w.clock.advance(1'000);
    QCOMPARE(ticks, 2);  // one trailing rebuild, not one per move
}

// The older player's progress record and the planner's two thresholds.
void VideoPlayerStoreTest::legacyProgressRules_data() {
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<bool>("cameCompleted");
    QTest::addColumn<QString>("clock");  // "" when nothing is saved
    QTest::addColumn<bool>("check");
    // 10 s is the lower limit for a record.
    QTest::newRow("9 s is too early") << qint64(9) << qint64(1000) << false << "" << false;
    QTest::newRow("10 s saves") << qint64(10) << qint64(1000) << false << "00:00:10" << false;
    QTest::newRow("hours, minutes, seconds") << qint64(3725) << qint64(7200) << false << "01:02:05" << false;
    QTest::newRow("just under 80 %") << qint64(799) << qint64(1000) << false << "00:13:19" << false;
    // The completion check starts at 80 %, which is 800 of 1000 s; it does not depend on whether a
    // record is saved.
    QTest::newRow("80 % reaches the check") << qint64(800) << qint64(1000) << false << "00:13:20" << true;
    QTest::newRow("just under 95 % saves") << qint64(949) << qint64(1000) << false << "00:15:49" << true;
    // From 95 % on no clock text is saved, while the check stays due.
    QTest::newRow("95 % is left to completion") << qint64(950) << qint64(1000) << false << "" << true;
    // With a duration of 0 there is no share, so the upper limit cannot apply and the record is
    // saved; for the same reason the check is not due.
    QTest::newRow("unknown duration saves") << qint64(950) << qint64(0) << false << "00:15:50" << false;
    // A lecture that came in completed keeps its record untouched; 100 of 1000 s is too early for
    // the check in any case.
    QTest::newRow("came in completed") << qint64(100) << qint64(1000) << true << "" << false;
}

void VideoPlayerStoreTest::legacyProgressRules() {
    namespace lpr = legacy_player_rules;
    QFETCH(qint64, position);
    QFETCH(qint64, duration);
    QFETCH(bool, cameCompleted);
    QFETCH(QString, clock);
    QFETCH(bool, check);
    QCOMPARE(lpr::lastWatchedClock(position, duration, cameCompleted).value_or(QString()), clock);
    QCOMPARE(lpr::completionCheckDue(position, duration), check);
    // The planner's minutes on close: from 300 s, rounded half up.
    QCOMPARE(lpr::doneMinutes(299), std::optional<qint64>());
    // 300 / 60 = 5. 329 s is about 5.48 and stays 5, while 330 s is exactly 5.5 and becomes 6; 299
    // s is under the limit and gives nothing.
    QCOMPARE(lpr::doneMinutes(300), std::optional<qint64>(5));
    QCOMPARE(lpr::doneMinutes(329), std::optional<qint64>(5));
    QCOMPARE(lpr::doneMinutes(330), std::optional<qint64>(6));
}

void VideoPlayerStoreTest::legacyHlsTest_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("hls");
    QTest::newRow("capitals") << "https://c.example/v/LECTURE.M3U8" << true;
    // A query after the ending does not hide it.
    QTest::newRow("query after the playlist") << "https://c.example/v/a.m3u8?token=1" << true;
    // The folder name decides here, although the file itself ends in mp4.
    QTest::newRow("an hls segment") << "https://c.example/hls/lecture.mp4" << true;
    // The name "master.m3u8" is recognised even with a letter after it, whereas the last row shows
    // that another name with the same ending is not.
    QTest::newRow("master playlist") << "https://c.example/v/master.m3u8x" << true;
    QTest::newRow("playlist.m3u8") << "https://c.example/v/playlist.m3u8#t" << true;
    QTest::newRow("manifest") << "https://c.example/manifest/video/77" << true;
    QTest::newRow("plain mp4") << "https://c.example/v/lecture.mp4" << false;
    QTest::newRow("m3u8 inside a word") << "https://c.example/v/a.m3u8x" << false;
}

void VideoPlayerStoreTest::legacyHlsTest() {
    QFETCH(QString, address);
    QFETCH(bool, hls);
    QCOMPARE(legacy_player_rules::isHlsUrl(address), hls);
}

// Every 15 s tick while playing records the clock text; a paused tick sends nothing; the
// completion check runs once from 80 %; closing records the position and tells the planner the
// rounded minutes from 5 minutes on.
void VideoPlayerStoreTest::olderPlayerRecordsWatchedTimeAndTellsThePlanner() {
    // One older-player session with recording callbacks for the clock text, the completion check
    // and the planner. The length is 400 s, so that 320 s is exactly 80 %.
    PlayerWorld w;
    QStringList watched, done;
    int checks = 0;
    // This interval also paces the clock text and the check, which is why the test steps the clock
    // by 15 s.
    w.services.saveEveryMs = 15'000;
    w.services.lastWatched = [&watched](QString id, QString clock) -> QCoro::Task<void> {
        watched.append(id + "@" + clock);
        co_return;
    };
    w.services.completionCheck = [&checks]() -> QCoro::Task<void> {
        ++checks;
        co_return;
    };
    w.services.contentDone = [&done](QString id, qint64 minutes) -> QCoro::Task<void> {
        done.append(id + "@" + QString::number(minutes));
        co_return;
    };
    w.player.durationMs = 400'000;
    auto& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}, {"contentId", "c1"}});
    QVERIFY(store.playing());
    // 100 s is written as 00:01:40 and is 25 % of the lecture, too early for the check.
    w.player.moveTo(100'000);
    w.clock.advance(15'000);
    QCOMPARE(watched, QStringList{"c1@00:01:40"});
    QCOMPARE(checks, 0);
    w.player.moveTo(320'000);  // 80 %
    w.clock.advance(15'000);
    QCOMPARE(watched.last(), QStringLiteral("c1@00:05:20"));
    QCOMPARE(checks, 1);
    w.player.moveTo(330'000);
    w.clock.advance(15'000);
    // 330 of 400 s is still above 80 %, but the check has been made and is not repeated.
    QCOMPARE(checks, 1);  // once per opening
    QCOMPARE(watched.size(), 3);
    store.togglePlay();
    QVERIFY(!store.playing());
    w.clock.advance(30'000);
    QCOMPARE(watched.size(), 3);  // paused: nothing
    store.close();
    // Closing records the place although the player is paused: the last two entries are the same
    // text, and just the size of the list would tell them apart.
    QCOMPARE(watched.last(), QStringLiteral("c1@00:05:30"));
    // 330 s is 5.5 minutes and is rounded up to 6.
    QCOMPARE(done, QStringList{"c1@6"});
    // Under 5 minutes, or without a content id of its own, the planner hears nothing.
    PlayerWorld short_;
    // The callback is shared with the first world and writes to the same list, so the last check
    // can show that neither world added an entry.
    short_.services.contentDone = w.services.contentDone;
    auto& early = short_.open({{"videoPlayUrl", kMp4}, {"contentId", "c2"}});
    // One second under the 300 s limit.
    short_.player.moveTo(299'000);
    early.close();
    PlayerWorld noContent;
    noContent.services.contentDone = w.services.contentDone;
    // A title id is enough for saves, but the planner needs a content id, so 310 s are not
    // reported.
    auto& titled = noContent.open({{"videoPlayUrl", kMp4}, {"titleId", "t3"}});
    noContent.player.moveTo(310'000);
    titled.close();
    QCOMPARE(done, QStringList{"c1@6"});
}

// The watch event rides on the saves: at most one per 30 s of progress, again when the position
// went back; a lecture that came in completed sends the events but no progress record; a pause
// saves too.
void VideoPlayerStoreTest::olderPlayerWatchEventsEveryThirtySeconds() {
    namespace lpr = legacy_player_rules;
    // Seconds alone below a minute, then minutes and seconds; from an hour on the seconds are left
    // out.
    QCOMPARE(lpr::formatVideoTime(59), QStringLiteral("59 s"));
    QCOMPARE(lpr::formatVideoTime(60), QStringLiteral("1 min 0 s"));
    QCOMPARE(lpr::formatVideoTime(125), QStringLiteral("2 min 5 s"));
    QCOMPARE(lpr::formatVideoTime(3660), QStringLiteral("1 hr 1 min"));
    PlayerWorld w;
    QStringList watched, events;
    w.services.saveAtPause = true;
    w.services.watchEventAtPause = true;
    w.services.lastWatched = [&watched](QString id, QString clock) -> QCoro::Task<void> {
        watched.append(id + "@" + clock);
        co_return;
    };
    w.services.watchEvent = [&events](qint64 total, QString id, qint64 at) -> QCoro::Task<void> {
        events.append(QStringLiteral("%1@%2/%3").arg(id).arg(at).arg(total));
        co_return;
    };
    // "isCompleted" stops the progress record but not the watch events.
    auto& store = w.open({{"videoPlayUrl", kMp4}, {"titleId", "t1"}, {"isCompleted", true}});
    // Plays if paused, moves to the given second and pauses there, so each call ends with one
    // pause that saves. On the first call the store is already playing.
    auto pauseAt = [&](qint64 seconds) {
        if (!store.playing()) store.togglePlay();
        w.player.moveTo(seconds * 1000);
        store.togglePlay();
    };
    // From the start at 0, second 20 is too little progress and 40 sends an event. 69 is 29 s
    // further and sends none, 70 is 30 s further and does. 15 lies behind the last event and sends
    // one at once.
    for (qint64 at : {20, 40, 69, 70, 15}) pauseAt(at);
    QCOMPARE(events, (QStringList{"t1@40/300", "t1@70/300", "t1@15/300"}));
    QVERIFY(watched.isEmpty());  // came in completed: no progress record
    // Without "isCompleted" the pause saves the clock text; under 10 s nothing goes.
    PlayerWorld fresh;
    fresh.services.saveAtPause = true;
    fresh.services.watchEventAtPause = true;
    // The callback still fills the list of the first world, which is known to be empty at this
    // point.
    fresh.services.lastWatched = w.services.lastWatched;
    auto& again = fresh.open({{"videoPlayUrl", kMp4}, {"contentId", "c9"}});
    // 9 s is below the 10 s limit, so the pause leaves no record; the one at 10 s does.
    fresh.player.moveTo(9'000);
    again.togglePlay();
    QVERIFY(watched.isEmpty());
    again.togglePlay();
    fresh.player.moveTo(10'000);
    again.togglePlay();
    QCOMPARE(watched, QStringList{"c9@00:00:10"});
}

// With no address at all the older player says so in a message, for four seconds; the main one
// only shows its error. The player's passing notes keep their own length.
void VideoPlayerStoreTest::olderPlayerSaysWhenNothingCanPlay() {
    // The notice text is the one setting that differs between the two passes; its presence makes
    // the store show a message beside the error.
    for (const bool older : {true, false}) {
        PlayerWorld w;
        if (older) w.services.noSourceNotice = QStringLiteral("Video not available for playback.");
        auto& store = w.open({{"titleId", "t-none"}});
        QTRY_VERIFY_WITH_TIMEOUT(store.errorText().has_value(), 2000);
        QCOMPARE(w.toasts, older ? QStringList{QStringLiteral("Video not available for playback.")} : QStringList{});
        // The length is passed with the note in milliseconds.
        if (older) QCOMPARE(w.toastMs, (QList<std::optional<int>>{4'000}));
    }
    PlayerWorld noted;
    auto& store = noted.open({{"videoPlayUrl", kMp4}, {"contentId", "c-note"}});
    store.toggleSaveForLater();
    QTRY_VERIFY_WITH_TIMEOUT(!noted.toasts.isEmpty(), 2000);
    // An empty optional means that the store asked for no length of its own for this note.
    QCOMPARE(noted.toastMs.value(0), std::optional<int>());
}

void VideoPlayerStoreTest::subtitleLine_data() {
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QString>("line");
    // The order is fixed by meaning, from narrow to wide, not by the order of the arguments.
    QTest::newRow("all three, topic first") << QVariantMap{{"topic_name", "Valves"}, {"subcategory_name", "Cardiology"}, {"category_name", "Medicine"}}
                                            << "Valves · Cardiology · Medicine";
    // An empty part is dropped together with its separator, so the line does not begin with a dot.
    QTest::newRow("an empty one is left out") << QVariantMap{{"topic_name", ""}, {"subcategory_name", "Cardiology"}, {"category_name", "Medicine"}}
                                              << "Cardiology · Medicine";
    QTest::newRow("only the category") << QVariantMap{{"category_name", "Medicine"}} << "Medicine";
    QTest::newRow("none") << QVariantMap{} << "";
}

void VideoPlayerStoreTest::subtitleLine() {
    QFETCH(QVariantMap, args);
    QFETCH(QString, line);
    QCOMPARE(VideoPlayerInputs::from(args).subtitleLine(), line);
}

// The caption under the title: no separator beside an empty subtitle.
void VideoPlayerStoreTest::scrollCaption_data() {
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("caption");
    // 95 s and 300 s are written with padded minutes, 01:35 and 05:00. The separator before the
    // clock has two spaces on both sides, wider than the one inside the subtitle.
    QTest::newRow("with a subtitle") << "Valves · Cardiology" << "Valves · Cardiology  ·  01:35 / 05:00";
    QTest::newRow("none") << "" << "01:35 / 05:00";
    // Blanks count as no subtitle, so no separator is left standing in front.
    QTest::newRow("blank") << "  " << "01:35 / 05:00";
}

void VideoPlayerStoreTest::scrollCaption() {
    QFETCH(QString, subtitle);
    // QTEST fetches the expected value from the column named in its second argument and compares
    // it, so no QFETCH is needed for it.
    QTEST(vpr::scrollCaption(subtitle, 95, 300), "caption");
}

// The watched share counts the seconds played through, not the head's place: readings of the
// player (position in seconds, playing or not, "r" a resume point) over a 100 s lecture.
void VideoPlayerStoreTest::watchedShare_data() {
    // A reading is a second and a word separated by a space, such as "81 pause" or "40 r".
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<double>("ratio");
    // Makes one playing reading per second, both ends included: played(0, 30) gives 31 readings
    // and 30 played seconds between them.
    const auto played = [](int from, int to) {
        QStringList out;
        for (int s = from; s <= to; ++s) out << QStringLiteral("%1 play").arg(s);
        return out;
    };
    QTest::newRow("nothing yet") << QStringList{} << 0.0;
    QTest::newRow("a seek to 81 % while paused") << QStringList{"81 pause"} << 0.0;
    // A jump of 81 s between two playing readings is taken as a seek and not as watched time.
    QTest::newRow("a seek to 81 % while playing") << (QStringList{"0 play"} << "81 play") << 0.0;
    QTest::newRow("the first 30 s played") << played(0, 30) << 0.30;
    // 30 s and 10 s count; the jump from 30 to 70 between them does not, so the share is 0.40.
    QTest::newRow("30 s played, a seek, 10 s more") << (played(0, 30) + played(70, 80)) << 0.40;
    // Seconds are counted by their place in the lecture, so the second pass over the same 20 adds
    // nothing.
    QTest::newRow("the same 20 s played twice") << (played(0, 20) + played(0, 20)) << 0.20;
    // A stretch counts when the player was playing at both of its ends; here each of the two
    // stretches touches the paused reading.
    QTest::newRow("paused between readings") << QStringList{"0 play", "5 pause", "10 play"} << 0.0;
    // The resume point credits the 40 s before it as watched, and the 10 s played make it 0.50.
    QTest::newRow("resumed at 40 s, 10 s played") << (QStringList{"40 r"} + played(40, 50)) << 0.50;
    QTest::newRow("never past the whole") << (played(0, 100) + played(0, 100)) << 1.0;
}

// Feeds the readings in order to one WatchedShare; the order matters, because a reading is judged
// against the one before it.
void VideoPlayerStoreTest::watchedShare() {
    QFETCH(QStringList, readings);
    QFETCH(double, ratio);
    WatchedShare share;
    for (const QString& r : readings) {
        const qint64 at = r.section(QLatin1Char(' '), 0, 0).toLongLong();
        const QString what = r.section(QLatin1Char(' '), 1);
        // watchedUpTo takes seconds, while observe takes milliseconds, hence the factor in the
        // other branch.
        if (what == QLatin1String("r")) share.watchedUpTo(at);
        else share.observe(at * 1000, what == QLatin1String("play"));
    }
    QCOMPARE(share.ratio(100), ratio);
    // A length of zero gives 0 and not a division by zero, whatever was watched.
    QCOMPARE(share.ratio(0), 0.0);
}

// The class is declared with Q_OBJECT inside a .cpp, so the generated .moc file has to be included
// after it; without that include its meta-object code would be missing at link time.
REGISTER_TEST(VideoPlayerStoreTest);
#include "video_player_store_test.moc"
