#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

#include "app/models/video_chapterization_list_model.h"
#include "app/models/video_topic_detail_model.h"
#include "app/modules/video_player/store/video_player_inputs.h"
#include "app/modules/video_player/store/video_player_rules.h"
#include "app/modules/video_player/store/watched_share.h"
#include "app/services/enrichment/video_enrichment.h"
#include "app/services/handoff/handoff_state.h"
#include "app/services/recents/recent_video_entry.h"

class HandoffRegistry;
class VideoPlayerBackend;
class VideoSaveForLater;

// The life of one lecture on the player screen: picks the source (the offline copy, the given
// address, the server's list), resumes, saves progress every 8 s while playing and once on
// close, follows the chapters and Smart Speed, keeps the screen awake while playing and offers
// the lecture to the student's other devices.
class VideoPlayerStore : public QObject, public HandoffCapable {
    Q_OBJECT
public:
    static constexpr qint64 kSaveEveryMs = 8'000;
    static constexpr qint64 kListTimeoutMs = 8'000;
    static constexpr qint64 kTickRebuildMs = 100;

    // What the store reaches outside itself; every member may be empty in tests.
    struct Services {
        // The offline copy's path of a title id (may throw); nothing when there is none.
        std::function<std::optional<QString>(const QString& titleId)> downloadedFile;
        // The older route: the stored copy of a title id is gone from the disk (the lecture is
        // not downloaded from then on); it streams instead.
        std::function<void(const QString& titleId)> offlineCopyMissing;
        std::function<QCoro::Task<QList<VideoTopicDetailModel>>(QString key)> topicDetailList;
        std::function<QCoro::Task<QList<VideoChapterizationListModel>>(QString chapterId)> chapterList;
        // The older route: its lecture rows are asked under the effective content id only (at the
        // open, and when it has no source of its own), and its chapter markers are those of the
        // video the first row names ("video_url"), not of a chapter id in the address.
        bool lectureRowsByContentId = false;
        std::function<QCoro::Task<std::optional<VideoEnrichment>>(QString primary, QString fallback)> enrichment;
        std::function<QCoro::Task<void>(RecentVideoEntry entry)> recordOpen;
        std::function<QCoro::Task<void>(QString id, qint64 durationSeconds, bool completed, qint64 positionSeconds)> saveProgress;
        std::function<void(const QString& address, bool hls)> backfillRecentsUrl;
        std::function<void(bool on)> wakeLock;
        // A short note over the player, shown `shownMs` (none: the note's own length).
        std::function<void(const QString& text, std::optional<int> shownMs)> toast;
        HandoffRegistry* handoff = nullptr;
        std::shared_ptr<VideoSaveForLater> saveForLater;
        // The older route: a hosted-video page address resolved to its media address (empty when
        // it cannot be); with it the order is offline copy, proxy link, HLS, then `fallbackUrl`.
        std::function<QCoro::Task<QString>(QString playbackAddress)> proxyLink;
        // The stream rendition picked when the source is chosen (the network known by then
        // counts): its name ("540p", for the log) and its address; empty when there is none.
        std::function<std::pair<QString, QString>()> fallbackStream;
        // The older route without a source of its own: the hosted video's renditions, asked by
        // its id (the lecture list's "video_url"), answered as the address of the rendition it
        // starts with (empty when there is none).
        std::function<QCoro::Task<QString>(QString videoId)> qualitySource;
        QString chapterCdnDomain;
        // The older player's cadence: every 15 s while playing, and at every pause.
        qint64 saveEveryMs = kSaveEveryMs;
        // How long the server's lecture list may take before the lecture counts as having none.
        qint64 listTimeoutMs = kListTimeoutMs;
        // The older player also saves the place at every pause, and books the watched stretch
        // then (its watch event).
        bool saveAtPause = false;
        bool watchEventAtPause = false;
        // The older player's automatic retries after a player failure: at most this many for
        // one opening, the n-th one n × `retryStepMs` after the failure, resuming where it
        // failed (the route's pause time wins). 0: a failure shows its message at once.
        int autoRetries = 0;
        qint64 retryStepMs = 1'500;
        // The older player's own records (each may be empty): the "HH:MM:SS" progress of the
        // lecture at every save tick while playing and on close; the planner's completion check
        // once the lecture is 80 % watched; the planner's "content done" on close after 5 minutes.
        std::function<QCoro::Task<void>(QString contentId, QString clock)> lastWatched;
        std::function<QCoro::Task<void>()> completionCheck;
        std::function<QCoro::Task<void>(QString contentId, qint64 minutes)> contentDone;
        // The older player's last step on close: what it opened for this lecture ends (the
        // connectivity feed) and what it left in the shared stores goes (the catalogue's lecture
        // detail, chapters and renditions, the home's video note history), so that the next
        // lecture never starts from this one's.
        std::function<void()> releaseOnClose;
        // The older player applies a speed other than 1.0 again this long after each seek (its
        // player falls back to 1.0 on a seek); 0: never.
        qint64 speedAfterSeekMs = 0;
        // The older player says in the debug log when its video plays to the end.
        bool endLine = false;
        // The "video_watch" analytics event of a progress save (length, id, watched seconds).
        std::function<QCoro::Task<void>(qint64 durationSeconds, QString contentId, qint64 watchedSeconds)> watchEvent;
        // Whether an address is an HLS playlist; the ".m3u8" test without it.
        std::function<bool(const QString& address)> isHls;
        // Said in a message as well when no source is found (the older player's notice), for
        // `kNoSourceNoticeMs`: it ends the lecture's start, so it stays longer than a passing note.
        QString noSourceNotice;
        // The speed to start at (the student's saved one); 1.0 without it.
        std::optional<double> startSpeed;
        // Where the student left the lecture on any device (the server's record under the
        // effective content id, the older player's under the title id); nothing when it is
        // unknown. The main player asks only when the road that opened it chose no start of its
        // own; the older one always asks, and its road's start still wins.
        std::function<QCoro::Task<std::optional<qint64>>(QString contentId)> savedPosition;
    };
    static constexpr int kNoSourceNoticeMs = 4'000;
    // A saved place this close to the start is no place to resume from.
    static constexpr qint64 kSavedPositionMinSeconds = 5;
    // How long the start waits for the saved place before it plays from the beginning.
    static constexpr qint64 kSavedPositionWaitMs = 7'000;

    VideoPlayerStore(VideoPlayerInputs inputs, VideoPlayerBackend* backend, Services services, QObject* parent = nullptr);
    ~VideoPlayerStore() override;

    // Opening: hand-off, recents, then the player, enrichment and chapters side by side.
    void open();
    // Closing: one last save (position read now), timers stopped, wake lock off, player released.
    void close();
    // Where the lecture is offered to the other devices (before `open`).
    void setHandoffRegistry(HandoffRegistry* registry) {
        if (!opened_) services_.handoff = registry;
    }

    const VideoPlayerInputs& inputs() const { return inputs_; }
    bool loading() const { return loading_; }
    const std::optional<QString>& errorText() const { return error_; }
    // Whether playback started (the backend is live).
    bool ready() const { return ready_; }
    bool playing() const;
    qint64 positionSeconds() const;
    qint64 durationSeconds() const;
    double speed() const { return speed_; }
    bool smartSpeedAuto() const { return smartSpeedAuto_; }
    bool markedComplete() const { return markedComplete_; }
    bool savedForLater() const { return savedForLater_; }
    bool audioOnly() const { return audioOnly_; }
    // The source that plays ("" before it is chosen) and whether it is the offline copy.
    const QString& source() const { return source_; }
    bool playsOffline() const { return offline_; }
    QList<video_player_rules::Chapter> chapters() const;
    // The older player's rows of its lecture as the server sent them (empty until they arrive).
    const QList<VideoTopicDetailModel>& topicDetail() const { return topicDetail_; }
    const std::optional<VideoEnrichment>& enrichment() const { return enrichment_; }
    int currentChapterIndex() const;

    void togglePlay();
    void seekTo(qint64 seconds);
    void seekRelative(qint64 deltaSeconds);
    void setSpeed(double speed);
    // The Smart Speed banner's tap: plays at the suggested speed and says so ("Speed → 1.25×").
    void acceptSpeedSuggestion(const VideoSpeedSuggestion& suggestion);
    // Seeks to `seconds` kept inside the lecture; false without a player or when the seek fails.
    QCoro::Task<bool> seekToSeconds(qint64 seconds);
    // A jump from the AI rail: seeks to `seconds` as given (the player keeps it in range).
    void jumpToSeconds(qint64 seconds);
    // The same jump for a caller that waits until the player is there (an AI sheet that closes
    // after it); false without a player or when the seek fails.
    QCoro::Task<bool> jumpToSecondsAwaited(qint64 seconds);
    // The speed pill: the next speed of the cycle (1 → 1.25 → 1.5 → 2 → 0.75 → 1).
    void cycleSpeed();
    // A tap or drag on the seek bar at `fraction` of the lecture; not awaited, a failing seek is quiet.
    void seekToFraction(double fraction);
    // The played share for the seek bar.
    double progressRatio() const;
    // The share of the lecture watched (not the play head's place): the info sheet's figure.
    double watchedRatio() const { return watched_.ratio(durationSeconds()); }
    void setSmartSpeedAuto(bool on);
    void setAudioOnly(bool on);
    // Marks the lecture finished (or back in progress) and saves at once.
    void setMarkedComplete(bool done);
    // Saves the lecture for later (or removes it), showing the new state at once. One request
    // runs at a time: a second tap waits for the first and then toggles from its result.
    void toggleSaveForLater();
    bool saveForLaterBusy() const { return saveRunning_; }

    // Writes position, duration and completion under the effective content id.
    QCoro::Task<void> saveProgress();
    // The older player's progress record of where the player stands now (nothing under 10 s or
    // near the end), done once the server has it: its back actions wait for it before leaving.
    QCoro::Task<void> saveWatchedNow();
    std::optional<HandoffState> buildHandoffState() const override;

signals:
    // Loading, error, speed or flags changed.
    void stateChanged();
    // Position or playing moved (at most every 100 ms).
    void ticked();
    void chaptersChanged();
    void topicDetailChanged();
    void enrichmentChanged();
    // The server's saved place is known, or could not be learned.
    void savedPositionSettled();

private:
    // Seeks to `seconds` as given and waits for the player; false without one or on failure.
    QCoro::Task<bool> seekAwaited(qint64 seconds);
    QCoro::Task<std::optional<QString>> resolveSource();
    QCoro::Task<QString> addressFromServerList();
    QCoro::Task<void> initPlayer();
    QCoro::Task<void> loadEnrichment();
    QCoro::Task<void> loadApiChapters();
    QCoro::Task<void> loadChaptersOfLectureRows();
    QCoro::Task<void> recordOpenInRecents();
    void askSavedPosition();
    QCoro::Task<void> fetchSavedPosition(QString key);
    // The second the first seek goes to: the road's own start, else where a failed start
    // stopped, else the server's saved place; nothing for the beginning.
    std::optional<qint64> startSeconds() const;
    void onTick();
    // The older player's save tick and close: its progress record and the planner's checks.
    void recordWatched(qint64 positionSeconds);
    QCoro::Task<void> saveWatched(qint64 positionSeconds);
    void legacySaveTick();
    void legacyClose();
    bool hlsAddress(const QString& address) const;
    // A seek was asked: the older player's speed comes back a moment later.
    void reapplySpeedAfterSeek();
    QCoro::Task<void> firstSeek(qint64 seconds);
    void logReadyProbe() const;
    // The lecture's length: the older player takes its detail row's "duration" over what the
    // player reports, which a stream's playlist can get wrong or leave at zero.
    qint64 lengthMs() const;
    void emitTickThrottled();
    void applySmartSpeed();
    void armSaveTimer();
    void fail(const QString& text);
    QCoro::Task<void> runSaveForLater();
    QCoro::Task<void> saveMarkedByHand(bool done);

    VideoPlayerInputs inputs_;
    QPointer<VideoPlayerBackend> backend_;
    Services services_;
    bool opened_ = false;
    bool closed_ = false;
    bool loading_ = true;
    bool ready_ = false;
    std::optional<QString> error_;
    QString source_;
    bool offline_ = false;
    double speed_ = 1.0;
    bool smartSpeedAuto_ = false;
    QString lastSuggestionKey_;
    bool markedComplete_ = false;
    // Finished: left at its end before this opening, or played to its end or marked during it;
    // only the student's own un-marking takes it back.
    bool finished_ = false;
    bool savedForLater_ = false;
    bool audioOnly_ = false;
    bool wakeLockOn_ = false;
    bool wasPlaying_ = false;
    bool sawEnd_ = false;
    bool saveRunning_ = false;
    int saveTapsWaiting_ = 0;
    qint64 lastTickRebuildMs_ = 0;
    bool trailingTick_ = false;
    bool completionChecked_ = false;
    qint64 lastTrackedSecond_ = 0;
    bool maybeAutoRetry();
    std::unique_ptr<QObject> retryTimer_;  // alive while a retry waits
    int retryCount_ = 0;
    std::optional<qint64> retryPositionSeconds_;
    bool savedPositionPending_ = false;
    std::optional<qint64> savedPositionSeconds_;
    // The start position the player was sent to and has not reported yet: a real player goes on
    // reporting the place it loaded at for a moment after the seek, and a save from then would
    // overwrite the place the lecture was left at.
    std::optional<qint64> startNotShown_;
    std::unique_ptr<QObject> saveTimer_;  // alive while the 8 s save is armed
    QList<VideoChapterizationListModel> serverChapters_;
    // The older player's detail rows of its lecture, kept until the screen closes.
    QList<VideoTopicDetailModel> topicDetail_;
    std::optional<VideoEnrichment> enrichment_;
    WatchedShare watched_;
};
