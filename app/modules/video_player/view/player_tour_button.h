#pragma once
#include "app/widgets/sheet_parts.h"
#include "app/widgets/screen_tour.h"

#include <functional>

// The player's help button and guided tour ("video_player", version 2): the view mode, help,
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
    // What the page tells the question: `playing` whether the lecture plays or is about to (then
    // the question is not put: it would stand over the lecture), `onYes` what the student's
    // agreement does while the page is still shown.
    struct Offer {
        std::function<void()> onYes;
        std::function<bool()> playing;
    };
    // Asks "Tour the video player?" once (unless the tour was seen or declined).
    static void offer(QWidget* host, Offer offer);
    // What this button's own offer does around its question (by default it only runs the tour).
    void setOffer(Offer offer) { offer_ = std::move(offer); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* screen_;
    bool offered_ = false;
    Offer offer_;
};
