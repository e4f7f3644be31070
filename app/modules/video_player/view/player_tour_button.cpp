/*
 * Runs the guided tour of a player page and lets a button offer that tour by itself some time
 * after it first shows. A press goes through runTour() to runTourOn(), which ties each tour key to
 * a visible control and then starts the one tour object that all pages share. The automatic path
 * leads from showEvent() over a delayed check to offer(), whose coroutine puts the question and
 * calls the page's onYes on agreement. The key strings join the anchor table to the steps in
 * tour(), so the two must change together.
 */
#include "app/modules/video_player/view/player_tour_button.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/video_player/store/video_player_log.h"
#include "app/widgets/shared_views/tutorial_prompt.h"

namespace {

// The tour's steps by the object names of the controls they point at.
struct PlayerTourAnchor {
    // Must equal the key of a step in tour(); nothing checks this when the program is built, so a
    // misspelt key would simply not belong to any step.
    const char* key;
    const char* objectName;
};
// Ten entries for the ten steps of tour(), in the same order. Renaming a control's object name in
// a layout means renaming it here too, or its step loses its target.
constexpr PlayerTourAnchor kPlayerTourAnchors[] = {
    {"video_player.view_mode", "viewModeButton"}, {"video_player.help", "tourButton"},
    {"video_player.save", "saveForLaterButton"},  {"video_player.star", "markMomentButton"},
    {"video_player.window", "fullScreenButton"},  {"video_player.settings", "settingsButton"},
    {"video_player.info", "infoButton"},          {"video_player.chapters", "chaptersButton"},
    {"video_player.speed", "speedButton"},        {"video_player.ai", "videoAiToolbar"},
};

// The AI tool bar's step: its seven tools, a line each, between two empty lines.
QString aiFeaturesDescription() {
    // The "7" in the first line is plain text, as is the one in the question of playerTourOffer(),
    // so adding or removing a tool line means changing both by hand.
    return QStringList{
        QStringLiteral("7 buttons, all powered by Morventa Vidir on the pre-computed enrichment doc:"),
        QString(),
        QStringLiteral("📝 Summary — chapter-by-chapter rollups + key moments"),
        QStringLiteral("🔍 Search — full transcript search, tap to jump"),
        QStringLiteral("🧪 Quiz — 8 MCQs with rewatch-this-section links"),
        QStringLiteral("💡 AI — \"Didn't get that?\" plain-English explainer on the last 30s of audio"),
        QStringLiteral("📌 Concepts — live concept timeline; the active concept also auto-floats top-left while playing"),
        QStringLiteral("🗒️ Notes — auto-generated bullet notes with timestamps (tap any to seek)"),
        QStringLiteral("↔️ vs Book — what's unique to this lecture vs standard textbook content vs gaps to read elsewhere"),
        QString(),
        QStringLiteral("A \"Find every video that covers this concept\" link appears inside the Concepts sheet — surfaces the cross-video tracker."),
    }.join(QLatin1Char('\n'));
}

// Both parameters are taken by value because the coroutine outlives the call that made it:
// references to the caller's objects would dangle once it is suspended.
QCoro::Task<void> playerTourOffer(QPointer<QWidget> host, PlayerTourButton::Offer offer) {
    if (!host) co_return;
    auto answer = maybePromptForTutorial(host, QStringLiteral("video_player"), QStringLiteral("Tour the video player?"),
                                         QStringLiteral("Walk through mode toggle, all 7 AI sheets, Live Concept overlay, Smart Speed, Audio-only, "
                                                        "Picture-in-Picture, and offline downloads — about 30 seconds."),
                                         true, offer.playing);
    const bool yes = co_await std::move(answer);
    // The page may have been closed or covered by another while the question stood, so the host is
    // tested again after the wait. A yes that arrives for a hidden page, or with no onYes set, has
    // no effect.
    if (yes && host && host->isVisible() && offer.onYes) offer.onYes();
}

}  // namespace

// The press handler is built before screen_ is set, which works because it reads screen_ through
// runTour() only when the button is pressed. The page is held as a plain pointer and not owned, so
// it has to outlive the button.
PlayerTourButton::PlayerTourButton(QWidget* screen, QWidget* parent)
    : sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Tour"), QStringLiteral("help_outline"),
                             [this] { runTour(); }, 40, parent),
      screen_(screen) {
    setObjectName(QStringLiteral("tourButton"));
    setAccessibleName(QStringLiteral("Tour the video player"));
    setToolTip(QStringLiteral("Tutorial — re-run feature walkthrough"));
}

const ScreenTour& PlayerTourButton::tour() {
    // Built on the first call and kept until the program ends, so every page works on the same
    // object and the marks set for one page are still there when the next one runs.
    static const ScreenTour tour(
        QStringLiteral("video_player"), 2,
        {{QStringLiteral("video_player.view_mode"), QStringLiteral("Switch view mode"),
          QStringLiteral("Two layouts: FULLSCREEN (immersive black, controls on tap — current default) and SCROLL MODE (mini player with "
                         "chapters + AI features scrolling below it). Tap this icon any time to flip between the two. You can also swipe "
                         "down on the player to enter scroll mode.")},
         {QStringLiteral("video_player.help"), QStringLiteral("Need a refresher?"),
          QStringLiteral("Tap this question-mark anytime to re-run the full walkthrough — covers every button, every AI sheet, and every "
                         "keyboard / gesture shortcut. Always one tap away.")},
         {QStringLiteral("video_player.save"), QStringLiteral("Save for later"),
          QStringLiteral("Different from the star next to it — this bookmarks the WHOLE video to your Watch Later list. Useful for "
                         "queuing a lecture you don't have time for right now.")},
         {QStringLiteral("video_player.star"), QStringLiteral("Mark this moment"),
          QStringLiteral("Star a specific timestamp — perfect for high-yield exam moments. Find them later in the bookmarks list with "
                         "auto-AI context (which concept was being taught).")},
         {QStringLiteral("video_player.window"), QStringLiteral("Fullscreen landscape"),
          QStringLiteral("One tap rotates to landscape for cinematic view; tap again to lock back to portrait. The ⚙ settings sheet has "
                         "the same option plus Picture-in-Picture for multitasking.")},
         {QStringLiteral("video_player.settings"), QStringLiteral("Settings — speed / audio-only / PIP"),
          QStringList{QStringLiteral("⚙ opens the full settings sheet:"), QStringLiteral("• Playback speed (0.5× → 2.0×)"),
                      QStringLiteral("• Smart Speed AUTO toggle (AI auto-applies speed at recap / dense sections)"),
                      QStringLiteral("• Audio-only mode (saves data + battery on commute — keeps audio, hides video)"),
                      QStringLiteral("• Fullscreen / landscape lock"),
                      QStringLiteral("• Picture-in-Picture (keep watching while using other apps)"), QStringLiteral("• Mark as complete")}
              .join(QLatin1Char('\n'))},
         {QStringLiteral("video_player.info"), QStringLiteral("Info — AI summary + key moments"),
          QStringLiteral("Opens the AI summary of this lecture, its top key moments (tap one to jump there), the difficulty rating and "
                         "quick actions for Quiz, Search, AI Explain and Auto-notes.")},
         {QStringLiteral("video_player.chapters"), QStringLiteral("Chapters"),
          QStringLiteral("Surgeon-authored chapter markers from the LMS. Tap any chapter to jump straight to that timestamp.")},
         {QStringLiteral("video_player.speed"), QStringLiteral("Playback speed"),
          QStringLiteral("Tap to cycle through 1× → 1.25× → 1.5× → 2× → 0.75×. Hold ⚙ for the full settings sheet (also covers "
                         "fullscreen rotate, Picture-in-Picture, and Mark as complete).")},
         {QStringLiteral("video_player.ai"), QStringLiteral("AI features for this lecture"), aiFeaturesDescription()}});
    return tour;
}

bool PlayerTourButton::runTour() { return runTourOn(screen_); }

// Does not wait for the answer. The plain host pointer becomes a QPointer as the coroutine is
// created, which is how the coroutine can tell later that the page has gone.
void PlayerTourButton::offer(QWidget* host, Offer offer) {
    startTask(QStringLiteral("video player tour offer"), playerTourOffer(host, std::move(offer)));
}

bool PlayerTourButton::runTourOn(QWidget* screen) {
    // A page inside a hidden parent counts as not visible too, so no tour is started over a page
    // the student cannot see.
    if (!screen || !screen->isVisible()) return false;
    try {
        for (const PlayerTourAnchor& anchor : kPlayerTourAnchors) {
            // The control on screen of that name (a layout that is not shown keeps its own).
            QWidget* target = nullptr;
            // The search goes through all descendants, since two layouts may each hold a control
            // of the same name; the first visible one wins.
            for (QWidget* w : screen->findChildren<QWidget*>(QString::fromLatin1(anchor.objectName)))
                if (!target && w->isVisible()) target = w;
            // Called for every key, with null when no visible control has the name, so that a run
            // hands over the state of this screen for each step and leaves none as an earlier page
            // set it.
            tour().mark(QString::fromLatin1(anchor.key), target);
        }
        return tour().start(screen);
    } catch (const std::exception& e) {
        // An exception from marking or starting ends here as a log line and a false result; it
        // does not travel on into the button's press handler or the timer.
        qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[walkthrough] video player failed: ") + QString::fromUtf8(e.what());
    }
    return false;
}

void PlayerTourButton::showEvent(QShowEvent* event) {
    sheet_parts::CtaButton::showEvent(event);
    if (offered_) return;
    // Set before the delay starts, so hiding and showing the button within the two seconds does
    // not start a second timer. It is not reset: if the button is hidden when the delay ends, this
    // button makes no later offer.
    offered_ = true;
    QPointer<PlayerTourButton> self(this);
    Clock::singleShot(kOfferDelayMs, this, [self] {
        if (!self || !self->isVisible()) return;
        // Copied when the delay ends, so a setOffer() made up to that moment still counts. The
        // default onYes goes into the copy and leaves offer_ as the page set it.
        Offer o = self->offer_;
        if (!o.onYes) o.onYes = [self] { if (self && self->isVisible()) self->runTour(); };
        offer(self, std::move(o));
    });
}
