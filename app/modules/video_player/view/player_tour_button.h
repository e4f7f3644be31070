#pragma once
#include "app/widgets/sheet_parts.h"
#include "app/widgets/screen_tour.h"

// The player's help button and guided tour ("video_player", version 3): the view mode, help,
// save for later, the star, the full-screen window, settings, the Info and Chapters pills, the
// speed pill and the AI tool bar, in that order (those not on screen are passed over). Pressing it keeps the controls up
// and starts the tour; two seconds after the player first shows, it offers the tour once
// ("Tour the video player?").
class PlayerTourButton : public sheet_parts::CtaButton {
    Q_OBJECT
public:
    static constexpr int kOfferDelayMs = 2'000;

    // `screen` is the player page whose controls the tour shows.
    explicit PlayerTourButton(QWidget* screen, QWidget* parent = nullptr);

    static const ScreenTour& tour();
    // Marks the screen's controls and starts the tour; false when nothing was started.
    bool runTour();
    // The same for any player page `screen` (one whose controls carry the tour's names).
    static bool runTourOn(QWidget* screen);
    // Asks "Tour the video player?" once (unless the tour was seen or declined) and calls
    // `onYes` when the student agrees and `host` is still shown.
    static void offer(QWidget* host, std::function<void()> onYes);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* screen_;
    bool offered_ = false;
};
