#include "app/modules/video_player/view/player_tour_button.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/video_player/store/video_player_log.h"
#include "app/widgets/shared_views/tutorial_prompt.h"

namespace {

// The tour's steps by the object names of the controls they point at.
struct PlayerTourAnchor {
    const char* key;
    const char* objectName;
};
constexpr PlayerTourAnchor kPlayerTourAnchors[] = {
    {"video_player.help", "tourButton"},           {"video_player.save", "saveForLaterButton"},
    {"video_player.star", "markMomentButton"},     {"video_player.moments", "momentsButton"},
    {"video_player.window", "fullScreenButton"},   {"video_player.settings", "settingsButton"},
    {"video_player.speed", "speedButton"},         {"video_player.chapters", "chapterPanel"},
    {"video_player.ai", "summaryButton"},
};

QCoro::Task<void> playerTourOffer(QPointer<PlayerTourButton> button) {
    if (!button) co_return;
    auto asked = maybePromptForTutorial(button, QStringLiteral("video_player"), QStringLiteral("Tour the video player?"),
                                        QStringLiteral("30 seconds. Moments, settings, full screen, speed, chapters and the AI tools."));
    const bool yes = co_await std::move(asked);
    if (yes && button && button->isVisible()) button->runTour();
}

}  // namespace

PlayerTourButton::PlayerTourButton(QWidget* screen, QWidget* parent)
    : sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Tour"), QStringLiteral("help_outline"),
                             [this] { runTour(); }, 40, parent),
      screen_(screen) {
    setObjectName(QStringLiteral("tourButton"));
    setAccessibleName(QStringLiteral("Tour the video player"));
}

const ScreenTour& PlayerTourButton::tour() {
    static const ScreenTour tour(
        QStringLiteral("video_player"), 2,
        {{QStringLiteral("video_player.help"), QStringLiteral("Help"), QStringLiteral("Replay this tour any time.")},
         {QStringLiteral("video_player.save"), QStringLiteral("Save for later"),
          QStringLiteral("Keep the lecture in Watch Later to come back to it.")},
         {QStringLiteral("video_player.star"), QStringLiteral("Mark a moment"),
          QStringLiteral("Star the second you are at; it is saved with its chapter.")},
         {QStringLiteral("video_player.moments"), QStringLiteral("Your moments"),
          QStringLiteral("Every moment you starred in this lecture; tap one to jump back to it.")},
         {QStringLiteral("video_player.window"), QStringLiteral("Full screen"), QStringLiteral("Fill the screen with the lecture.")},
         {QStringLiteral("video_player.settings"), QStringLiteral("Settings"),
          QStringLiteral("Speed, Smart Speed, audio only, full screen and marking the lecture complete.")},
         {QStringLiteral("video_player.speed"), QStringLiteral("Speed"), QStringLiteral("From 0.5× to 2×.")},
         {QStringLiteral("video_player.chapters"), QStringLiteral("Chapters"), QStringLiteral("Jump straight to a part of the lecture.")},
         {QStringLiteral("video_player.ai"), QStringLiteral("AI study tools"),
          QStringLiteral("Summary, notes and transcript search built from the lecture.")}});
    return tour;
}

bool PlayerTourButton::runTour() {
    if (!screen_ || !screen_->isVisible()) return false;
    try {
        for (const PlayerTourAnchor& anchor : kPlayerTourAnchors)
            tour().mark(QString::fromLatin1(anchor.key), screen_->findChild<QWidget*>(QString::fromLatin1(anchor.objectName)));
        return tour().start(screen_);
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[walkthrough] video player failed: ") + QString::fromUtf8(e.what());
    }
    return false;
}

void PlayerTourButton::showEvent(QShowEvent* event) {
    sheet_parts::CtaButton::showEvent(event);
    if (offered_) return;
    offered_ = true;
    QPointer<PlayerTourButton> self(this);
    Clock::singleShot(kOfferDelayMs, this, [self] {
        if (self && self->isVisible()) startTask(QStringLiteral("video player tour offer"), playerTourOffer(self));
    });
}
