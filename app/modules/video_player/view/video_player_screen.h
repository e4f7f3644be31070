#pragma once
#include "app/modules/video_player/view/player_tour_button.h"
#include <QWidget>
#include <functional>

#include "app/modules/video_player/store/video_player_store.h"
#include "app/modules/video_player/view/legacy_player_actions.h"

namespace sheet_parts { class CtaButton; }
class KitSpinner;
class KitText;
class LiveConceptChip;
class PlayerChrome;
class PlayerFullScreenPane;
class PlayerMomentsControls;
class PlayerScrollMode;
class PlayerSettingsControls;
class QStackedWidget;
class ResizableSplitView;
class PlayerRailChapterRow;
class PlayerSeekBar;
class SpeedSuggestionBanner;
class VideoBookmarkFabCluster;
class QVBoxLayout;
enum class VideoAiAction;

// The lecture player. The store does the work; the screen draws its state and forwards what the
// student does. Two looks:
// - lecture ("videoplaydetail"): a black loading page, an error page, or the player beside the AI
//   rail in a resizable split. The player pane is either the full-screen layout (the picture with
//   its chrome, which hides 3 s after the last playback action) or the scroll mode (a mini player
//   over the lecture's details and the AI tool bar). A back request in the scroll mode returns
//   to the full-screen layout; from there it closes the player. Escape is that back request,
//   except while the window is in full screen: then it only takes the window out of it. Space
//   and the arrows reach the video while the player holds the keys or the pointer (PlayerKeys).
// - classic: the picture, the controls under it and the chapter list beside it.
// - legacy (the older route): the picture with its own few controls over the lecture's line,
//   action row and chapter list (video_player_screen_legacy.cpp).
class VideoPlayerScreen : public QWidget {
    Q_OBJECT
public:
    enum class Layout { lecture, classic, legacy };
    static constexpr qint64 kHideMs = 3'000;
    static constexpr qint64 kTourHideMs = 6'000;

    // Makes the player the store drives; production's is the host's plug-in.
    using BackendFactory = std::function<VideoPlayerBackend*(QWidget* surface, QObject* owner)>;
    // The download control of the lecture (the module's download chip); may be empty.
    using DownloadControl = std::function<QWidget*(const VideoPlayerInputs& inputs, QWidget* parent)>;

    VideoPlayerScreen(VideoPlayerInputs inputs, VideoPlayerStore::Services services, BackendFactory backend,
                      DownloadControl download = {}, Layout layout = Layout::lecture, QWidget* parent = nullptr);
    ~VideoPlayerScreen() override;

    VideoPlayerStore* store() const { return store_; }
    // The older player's lecture line and action row (Chapters, Complete, Bookmark) in place of
    // Mark complete and Save for later.
    // Also lays the floating bookmark buttons over the screen ("Show bookmarks" over "Bookmark")
    // for a lecture with a content id, shown once its player runs.
    void useLegacyActions(LegacyPlayerActions::Actions actions);
    VideoBookmarkFabCluster* bookmarkButtons() const { return bookmarkButtons_; }
    // What the older player's "Back" waits for after the progress save, before it leaves (the
    // topic PDF's last page and annotations).
    void setBeforeBackChipLeave(std::function<QCoro::Task<void>()> steps) { beforeBackChipLeave_ = std::move(steps); }
    // What the status line says ("Loading video…", the error, or nothing while playing).
    QString statusText() const;
    // The concept taught now, pinned over the picture.
    LiveConceptChip* liveConcept() const { return liveConcept_; }
    // The Smart Speed suggestion over the picture.
    SpeedSuggestionBanner* speedBanner() const { return speedBanner_; }

    // The lecture look's layouts and controls.
    bool fullScreenLayout() const { return fullScreenLayout_; }
    bool controlsVisible() const { return controlsVisible_; }
    // Into the full-screen layout (controls up, hide armed, the window into full screen).
    void enterFullScreen();
    // Into the scroll mode (controls up, hide cancelled, the window out of full screen).
    void enterScrollMode();
    void toggleControls();
    void showControlsForPointer();
    // Hides the controls after the hide delay unless another playback action comes first.
    void scheduleHide();
    // The controls' hide delay (kHideMs; a test that drives the chrome for longer sets its own).
    void setHideDelayMs(qint64 ms);
    // The delay new screens start with when above 0 (tests whose walk outlasts 3 s).
    static qint64& hideDelayOverride();
    // The help button: controls up for 6 s, the tour started (where the platform shows one).
    void runWalkthrough();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recordOpening();
    QCoro::Task<void> leaveByBackChip();
    void buildClassic(const VideoPlayerInputs& inputs, const DownloadControl& download);
    // The older route's look (video_player_screen_legacy.cpp).
    void buildLegacy();
    void layLegacyPicture();
    void toggleLegacyFullScreen();
    void showLegacyControls();
    void refreshLegacy();
    void refreshLegacyTick();
    void rebuildLegacyChapters();
    void addBookmarkButtons(video_bookmarks::VideoBookmarkActions actions);
    void buildLecture(const VideoPlayerInputs& inputs, const DownloadControl& download);
    QWidget* buildLoadingPage();
    QWidget* buildErrorPage();
    void buildFullScreenPane(const VideoPlayerInputs& inputs, const DownloadControl& download);
    void buildScrollMode(const VideoPlayerInputs& inputs, const DownloadControl& download);
    void refreshLecture();
    void refreshLectureTick();
    void refreshLayouts();
    bool mayLeave();
    void escapeLecture();
    // Playback actions of the lecture look: each re-arms the hide timer.
    void togglePlay();
    void seekRelative(qint64 delta);
    void cycleSpeed();
    void openChaptersSheet();
    void openDownloadManager();
    QWidget* buildControls();
    QWidget* buildChapterPanel();
    void refreshState();
    void refreshTick();
    void rebuildChapters();
    void openAiSheet(QWidget* sheet);
    // The study tools (video_player_screen_study.cpp): the sheet of one AI tool, the live concepts
    // at the current position (a concept's text button opens the videos across the library that
    // cover it) and the lecture's information sheet with its actions.
    void onAiAction(VideoAiAction action);
    // How a sheet finds the lecture and moves the player. The toolbar and the live concept chip
    // look it up by address alone and seek; the rail and the older player also give its content
    // id (the service then asks by id first), and the rail jumps. Either move can be awaited:
    // a sheet that closes after its tap waits for the player to get there.
    struct AiSheetOrigin {
        QString contentId;
        std::function<QCoro::Task<void>(qint64)> seek;
    };
    AiSheetOrigin toolbarOrigin();
    void openAiTool(VideoAiAction action, const AiSheetOrigin& origin);
    void openConceptsSheet(const AiSheetOrigin& origin);
    // What an AI sheet shows: the enrichment the player already holds, else the service's answer.
    std::function<QCoro::Task<std::optional<VideoEnrichment>>()> enrichmentLoad(const QString& contentId);
    void openInfoSheet();
    // The AI rail beside the picture: inline panels once the enrichment is there, else the
    // sheets (video_player_screen_rail.cpp).
    void rebuildRail();

    VideoPlayerStore* store_ = nullptr;
    QWidget* surface_ = nullptr;
    LiveConceptChip* liveConcept_ = nullptr;
    KitText* status_ = nullptr;
    SpeedSuggestionBanner* speedBanner_ = nullptr;
    KitText* chapterLabel_ = nullptr;
    KitText* time_ = nullptr;
    KitText* remaining_ = nullptr;
    PlayerSeekBar* bar_ = nullptr;
    sheet_parts::CtaButton* play_ = nullptr;
    sheet_parts::CtaButton* speed_ = nullptr;
    sheet_parts::CtaButton* smart_ = nullptr;
    sheet_parts::CtaButton* complete_ = nullptr;
    sheet_parts::CtaButton* later_ = nullptr;
    QVBoxLayout* controlsColumn_ = nullptr;
    LegacyPlayerActions* legacyActions_ = nullptr;
    VideoBookmarkFabCluster* bookmarkButtons_ = nullptr;
    QWidget* chapterPanel_ = nullptr;
    QWidget* railHost_ = nullptr;
    QVBoxLayout* chapterList_ = nullptr;
    KitText* chapterCount_ = nullptr;
    QWidget* noChapters_ = nullptr;
    QList<PlayerRailChapterRow*> chapterRows_;
    // The older route's own pieces.
    QWidget* legacyControls_ = nullptr;
    QWidget* legacyBody_ = nullptr;
    KitSpinner* legacySpinner_ = nullptr;
    QList<QWidget*> legacyChapterRows_;
    bool legacyShownOnce_ = false;
    DownloadControl legacyDownload_;
    VideoPlayerInputs legacyInputs_;
    bool opened_ = false;
    bool leaving_ = false;
    std::function<QCoro::Task<void>()> beforeBackChipLeave_;
    PlayerTourButton::Offer tourOffer();
    // The lecture look.
    Layout layout_ = Layout::classic;
    QStackedWidget* pages_ = nullptr;
    QWidget* loadingPage_ = nullptr;
    QWidget* errorPage_ = nullptr;
    KitText* errorText_ = nullptr;
    ResizableSplitView* split_ = nullptr;
    QStackedWidget* modes_ = nullptr;
    PlayerFullScreenPane* fullPane_ = nullptr;
    PlayerChrome* chrome_ = nullptr;
    PlayerScrollMode* scroll_ = nullptr;
    PlayerMomentsControls* moments_ = nullptr;
    PlayerSettingsControls* settings_ = nullptr;
    bool fullScreenLayout_ = true;
    bool controlsVisible_ = true;
    qint64 hideDelayMs_ = kHideMs;
    int hideGeneration_ = 0;
};
