#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "app/modules/video_player/view/player_audio_only_panel.h"

class VideoPlayerStore;

// The player's settings sheet: the speeds (0.5× to 2×), then Smart Speed, audio only, the
// full-screen window and mark complete (or, once complete, mark in progress). It shows the
// state as it was when it opened; every row closes it with its choice:
// {"choice": "speed" | "smartSpeed" | "audioOnly" | "fullScreen" | "complete" | "inProgress",
//  "speed": the chosen speed}.
class PlayerSettingsSheet : public QWidget {
    Q_OBJECT
public:
    struct State {
        double speed = 1.0;
        bool completed = false;
        bool fullScreen = false;
        bool audioOnly = false;
        bool smartSpeedAuto = false;
    };
    explicit PlayerSettingsSheet(State state, QWidget* parent = nullptr);
};

// The player's "Settings" and "Full screen" buttons and what their choices do: the speed on the
// player, Smart Speed and audio only with the message that says what changed, the application
// window in and out of full screen (taken out again when the player closes), and the lecture
// marked complete or in progress. Audio only covers the picture with a panel; playback goes on.
class PlayerSettingsControls : public QWidget {
    Q_OBJECT
public:
    PlayerSettingsControls(std::function<VideoPlayerStore*()> store, QWidget* picture, QWidget* parent = nullptr);
    ~PlayerSettingsControls() override;

    void openSettings();
    QCoro::Task<void> toggleFullScreen();
    // Puts the application window into (or out of) full screen and keeps the state: the one
    // place that knows how the window stands, whichever control or layout asked.
    QCoro::Task<void> setWindowFullScreen(bool on);
    // Applies one choice of the sheet (its closing value).
    void apply(const QVariant& choice);
    bool windowFullScreen() const { return fullScreen_; }
    // For a layout that draws its own settings and window buttons: this control keeps the work.
    void dropButtons();

signals:
    // The application window went into or out of full screen.
    void windowFullScreenChanged(bool on);
    // Audio only was switched (the cover shows or goes).
    void audioOnlyChanged(bool on);

public:
    QWidget* audioOnlyCover() const { return cover_; }

private:
    void say(const QString& text);
    void refreshCover();

    std::function<VideoPlayerStore*()> store_;
    QPointer<QWidget> picture_;
    PlayerAudioOnlyPanel* cover_ = nullptr;
    bool fullScreen_ = false;
};

