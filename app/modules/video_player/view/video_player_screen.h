#pragma once
#include <QWidget>
#include <functional>

#include "app/modules/video_player/store/video_player_store.h"
#include "app/modules/video_player/view/legacy_player_actions.h"

namespace sheet_parts { class CtaButton; }
class KitText;
class LiveConceptChip;
class PlayerChapterRow;
class PlayerSeekBar;
class SpeedSuggestionBanner;
class QVBoxLayout;
enum class VideoAiAction;

// The lecture player ("videoplaydetail"): the picture, the controls under it (play, ±10 s,
// the position bar, speed, Smart Speed, mark complete, download) and the chapter list beside
// it. The store does the work; the screen draws its state and forwards what the student does.
class VideoPlayerScreen : public QWidget {
    Q_OBJECT
public:
    // Makes the player the store drives; production's is the host's plug-in.
    using BackendFactory = std::function<VideoPlayerBackend*(QWidget* surface, QObject* owner)>;
    // The download control of the lecture (the module's download chip); may be empty.
    using DownloadControl = std::function<QWidget*(const VideoPlayerInputs& inputs, QWidget* parent)>;

    VideoPlayerScreen(VideoPlayerInputs inputs, VideoPlayerStore::Services services, BackendFactory backend,
                      DownloadControl download = {}, QWidget* parent = nullptr);
    ~VideoPlayerScreen() override;

    VideoPlayerStore* store() const { return store_; }
    // The older player's lecture line and action row (Chapters, Complete, Bookmark) in place of
    // Mark complete and Save for later.
    void useLegacyActions(LegacyPlayerActions::Actions actions);
    // What the status line says ("Loading video…", the error, or nothing while playing).
    QString statusText() const;
    // The concept taught now, pinned over the picture.
    LiveConceptChip* liveConcept() const { return liveConcept_; }
    // The Smart Speed suggestion over the picture.
    SpeedSuggestionBanner* speedBanner() const { return speedBanner_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void recordOpening();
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
    void openConceptsSheet();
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
    QWidget* chapterPanel_ = nullptr;
    QWidget* railHost_ = nullptr;
    QVBoxLayout* chapterList_ = nullptr;
    KitText* chapterCount_ = nullptr;
    QWidget* noChapters_ = nullptr;
    QList<PlayerChapterRow*> chapterRows_;
    bool opened_ = false;
};
