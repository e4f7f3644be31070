// The lecture look of the player screen: the loading and error pages, and the player beside the
// AI rail, whose pane is the full-screen layout or the scroll mode.
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_player/view/live_concept_chip.h"
#include "app/modules/video_player/view/player_download_control.h"
#include "app/modules/video_player/view/player_chapters_sheet.h"
#include "app/modules/video_player/view/player_chrome.h"
#include "app/modules/video_player/view/player_chrome_parts.h"
#include "app/modules/video_player/view/player_full_screen_pane.h"
#include "app/modules/video_player/view/player_keys.h"
#include "app/modules/video_player/view/player_moments_controls.h"
#include "app/modules/video_player/view/player_scroll_mode.h"
#include "app/modules/video_player/view/player_settings_sheet.h"
#include "app/modules/video_player/view/player_tour_button.h"
#include "app/modules/video_player/view/speed_suggestion_banner.h"
#include "app/modules/video_player/view/video_download_hooks.h"
#include "app/modules/video_player/view/video_player_screen.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/modules/video_player/view/player_rail_chapter_row.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/resizable_split_view.h"
#include "app/widgets/sheet_parts.h"

namespace vpr = video_player_rules;

namespace {

// A page on black (the loading and error pages, whatever the theme).
class PlayerBlackPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

// The close buttons of the error page, the chrome and the scroll mode all come through here. It
// asks the navigator with maybePop instead of closing the widget itself, and does nothing when no
// navigator is found for the widget.
void playerLectureClose(QWidget* from) {
    if (Navigator* nav = Navigator::of(from)) nav->maybePop();
}

}  // namespace

// Builds the pages, the picture's surface, both layouts and the key handling, in an order that
// matters: modes_ has to exist before the two builders that add their panes to it, and the surface
// is handed to the full-screen pane only once that pane is built.
void VideoPlayerScreen::buildLecture(const VideoPlayerInputs& inputs, const DownloadControl& download) {
    // The override is read once, here, so a later change to it reaches only screens built
    // afterwards. At 0 or below the screen keeps kHideMs.
    if (hideDelayOverride() > 0) hideDelayMs_ = hideDelayOverride();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("playerPages"));
    column->addWidget(pages_);
    loadingPage_ = buildLoadingPage();
    errorPage_ = buildErrorPage();
    pages_->addWidget(loadingPage_);
    pages_->addWidget(errorPage_);

    // The picture moves between the two layouts; the platform's view is made inside it.
    surface_ = new PlayerBlackPage(this);
    surface_->setObjectName(QStringLiteral("videoSurface"));
    // The margin-free layout lets a view added to it fill the whole surface, and it travels with
    // the surface when the layouts change.
    new QVBoxLayout(surface_);
    surface_->layout()->setContentsMargins(0, 0, 0, 0);

    modes_ = new QStackedWidget();
    modes_->setObjectName(QStringLiteral("playerModes"));
    buildFullScreenPane(inputs, download);
    buildScrollMode(inputs, download);
    buildChapterPanel();
    split_ = new ResizableSplitView(modes_, nullptr, QStringLiteral("video_player"), 0.55, 0.3, 0.78, pages_);
    pages_->addWidget(split_);
    // The player starts behind the spinner; refreshLecture picks the page from the store's state
    // from then on.
    pages_->setCurrentWidget(loadingPage_);
    // The picture has to start in the full-screen pane. That matches the initial
    // fullScreenLayout_, and refreshLayouts hands the surface to the scroll mode only when it
    // finds it in this pane.
    fullPane_->holdPicture(surface_);
    QPointer<VideoPlayerScreen> self(this);
    // The keys use the same togglePlay and seekRelative as the buttons, so a key press also
    // re-arms the hide timer.
    new PlayerKeys(this, modes_, {[self] { if (self) self->togglePlay(); }, [self](int seconds) { if (self) self->seekRelative(seconds); }});
}

QWidget* VideoPlayerScreen::buildLoadingPage() {
    auto* page = new PlayerBlackPage(this);
    page->setObjectName(QStringLiteral("playerLoadingPage"));
    auto* column = new QVBoxLayout(page);
    // The colour is fixed instead of taken from the theme, because the page behind it is black in
    // every theme.
    auto* spinner = new KitSpinner(36, 3, [](const QObject*) { return QColor(Qt::white); }, page);
    // The spinner shows no text, so this name is what a screen reader has to announce.
    spinner->setAccessibleName(QStringLiteral("Loading video…"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
    return page;
}

// Black: a close button at the top left, then in the centre an error icon, "Couldn't play this
// video" and the reason ("Unknown error" without one).
QWidget* VideoPlayerScreen::buildErrorPage() {
    auto* page = new PlayerBlackPage(this);
    page->setObjectName(QStringLiteral("playerErrorPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    // This page needs a close button of its own: the chrome and the scroll mode sit inside split_,
    // which is not the current page while the error shows.
    auto* close = new player_chrome_parts::ChromeIcon(QStringLiteral("close"), QStringLiteral("errorCloseButton"), 24, false,
                                                      [this] { playerLectureClose(this); }, page);
    close->setAccessibleName(QStringLiteral("Close"));
    column->addWidget(close, 0, Qt::AlignLeft | Qt::AlignTop);
    // This stretch of 1 and the 2 at the bottom share the spare height: with 300 px left over, 100
    // go above the icon and 200 below the message, so the group sits a little above the middle.
    column->addStretch(1);
    auto* icon = new KitIconView(QStringLiteral("error_outline"), 48, &AppTokens::danger, page);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(Space::s12);
    auto* title = new KitText(QStringLiteral("Couldn't play this video"), [](const QObject* o) {
        return AppTokens::titleMd(o).withColor(Qt::white);
    }, page);
    title->setObjectName(QStringLiteral("errorTitle"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    // Created empty; refreshLecture sets the text just before it shows this page.
    errorText_ = new KitText(QString(), [](const QObject* o) { return AppTokens::body(o).withColor(kit_color::at(Qt::white, 0.7)); }, page);
    errorText_->setObjectName(QStringLiteral("errorMessage"));
    errorText_->setAlignment(Qt::AlignHCenter);
    column->addWidget(errorText_);
    column->addStretch(2);
    return page;
}

// The pane is made first because the moments, the settings and the chrome are all built on it. The
// callbacks hold the screen through a QPointer, so one that arrives after the screen is gone does
// nothing.
void VideoPlayerScreen::buildFullScreenPane(const VideoPlayerInputs& inputs, const DownloadControl& download) {
    QPointer<VideoPlayerScreen> self(this);
    PlayerFullScreenPane::Gestures gestures;
    gestures.tap = [self] { if (self) self->toggleControls(); };
    gestures.doubleTap = [self](double x, double windowWidth) {
        if (self) self->seekRelative(vpr::doubleTapSeekDelta(x, windowWidth));
    };
    // Only a swipe faster than kSwipeVelocity changes the layout; one at exactly that value, or
    // slower, is ignored.
    gestures.swipe = [self](double velocity) {
        if (self && velocity > vpr::kSwipeVelocity) self->enterScrollMode();
    };
    gestures.pointerMoved = [self] { if (self) self->showControlsForPointer(); };
    fullPane_ = new PlayerFullScreenPane(std::move(gestures), modes_);
    modes_->addWidget(fullPane_);
    // The helpers get a getter instead of the pointer: store_ is read at each call, and the answer
    // is null once the screen is gone.
    auto store = [self]() -> VideoPlayerStore* { return self ? self->store_ : nullptr; };
    // The star, the moments and the settings keep their work here; the chrome draws the buttons.
    moments_ = new PlayerMomentsControls(store, fullPane_, {}, this);
    moments_->dropButtons();
    settings_ = new PlayerSettingsControls(store, fullPane_, this);
    settings_->dropButtons();

    PlayerChrome::Actions a;
    a.close = [self] { if (self) playerLectureClose(self); };
    // The direction is decided at the click from fullScreenLayout_, so one button serves both
    // ways.
    a.viewMode = [self] { if (self) self->fullScreenLayout_ ? self->enterScrollMode() : self->enterFullScreen(); };
    a.help = [self] { if (self) self->runWalkthrough(); };
    a.star = [self] { if (self) self->moments_->markMoment(); };
    a.saveForLater = [self] { if (self) self->store_->toggleSaveForLater(); };
    a.windowFullScreen = [self] {
        if (self) startTask(QStringLiteral("video player window full screen"), self->settings_->toggleFullScreen());
    };
    a.settings = [self] { if (self) self->settings_->openSettings(); };
    a.rewind = [self] { if (self) self->seekRelative(-10); };
    a.playPause = [self] { if (self) self->togglePlay(); };
    a.forward = [self] { if (self) self->seekRelative(10); };
    a.info = [self] { if (self) self->openInfoSheet(); };
    a.chapters = [self] { if (self) self->openChaptersSheet(); };
    a.speed = [self] { if (self) self->cycleSpeed(); };
    // The seek bar gives a fraction of the lecture and goes straight to the store, not through
    // seekRelative, so the hide timer has to be re-armed here as well.
    a.seek = [self](double f) {
        if (!self) return;
        self->store_->seekToFraction(f);
        self->scheduleHide();
    };
    // Over the picture the download control is a white icon like the row's other buttons.
    QWidget* downloadButton = download ? download(inputs, fullPane_) : nullptr;
    // The factory may be empty or return some other widget. The cast then gives null and the
    // widget, if there is one, keeps its own look.
    if (auto* control = qobject_cast<PlayerDownloadControl*>(downloadButton)) control->setLook(PlayerDownloadControl::Look::chrome);
    chrome_ = new PlayerChrome(fullPane_, std::move(a), downloadButton);
}

void VideoPlayerScreen::buildScrollMode(const VideoPlayerInputs& inputs, const DownloadControl& download) {
    QPointer<VideoPlayerScreen> self(this);
    PlayerScrollMode::Actions a;
    a.close = [self] { if (self) playerLectureClose(self); };
    a.fullScreen = [self] { if (self) self->enterFullScreen(); };
    a.playPause = [self] { if (self) self->togglePlay(); };
    // The moments object built with the full-screen pane serves this layout too, so
    // buildFullScreenPane has to have run before this button can be used.
    a.markMoment = [self] { if (self) self->moments_->markMoment(); };
    a.saveForLater = [self] { if (self) self->store_->toggleSaveForLater(); };
    a.moments = [self] { if (self) self->moments_->openMoments(); };
    a.manager = [self] { if (self) self->openDownloadManager(); };
    a.info = [self] { if (self) self->openInfoSheet(); };
    a.speed = [self] { if (self) self->cycleSpeed(); };
    a.aiAction = [self](VideoAiAction action) { if (self) self->onAiAction(action); };
    // The factory is called a second time, so each layout owns a separate download control; this
    // one keeps its default look.
    scroll_ = new PlayerScrollMode(inputs.title, std::move(a), download ? download(inputs, modes_) : nullptr, modes_);
    modes_->addWidget(scroll_);
}

// Which page shows: the spinner while loading, the player once it plays, else the error.
void VideoPlayerScreen::refreshLecture() {
    // An error wins over both loading and ready. A store that has no error but is neither loading
    // nor ready also lands on the error page. A reason made only of spaces trims to nothing and
    // reads "Unknown error".
    const auto& error = store_->errorText();
    if (!error && store_->loading()) {
        pages_->setCurrentWidget(loadingPage_);
    } else if (!error && store_->ready()) {
        pages_->setCurrentWidget(split_);
    } else {
        const QString reason = error ? error->trimmed() : QString();
        errorText_->setText(reason.isEmpty() ? QStringLiteral("Unknown error") : reason);
        pages_->setCurrentWidget(errorPage_);
    }
    // Has to follow the choice of page, because refreshLayouts shows the chrome only while split_
    // is the current page.
    refreshLayouts();
}

// Brings the widgets in line with fullScreenLayout_ and controlsVisible_. It changes neither flag,
// so callers set them first and then call this.
void VideoPlayerScreen::refreshLayouts() {
    const bool audioOnly = store_->audioOnly();
    // Assistive tools (and the student who asks them) can tell the offline copy plays.
    fullPane_->setAccessibleName(store_->playsOffline() ? QStringLiteral("Lecture picture (the downloaded copy)") : QStringLiteral("Lecture picture"));
    if (fullScreenLayout_) {
        // The parent check keeps repeated refreshes from handing over a picture that is already in
        // place.
        if (surface_->parentWidget() != fullPane_) fullPane_->holdPicture(surface_);
        modes_->setCurrentWidget(fullPane_);
        // Audio only replaces the picture of this layout by its panel; the mini player keeps it.
        surface_->setVisible(!audioOnly);
    } else {
        if (surface_->parentWidget() == fullPane_) scroll_->holdPicture(surface_);
        modes_->setCurrentWidget(scroll_);
        // There is one surface for both layouts, so a picture hidden by audio only in the
        // full-screen layout has to be shown again here.
        surface_->setVisible(true);
    }
    // All three must hold: the full-screen layout, controls not hidden, and the player page in
    // front. In the scroll mode the chrome stays away even while controlsVisible_ is true.
    const bool chromeShown = fullScreenLayout_ && controlsVisible_ && pages_->currentWidget() == split_;
    chrome_->setShown(chromeShown);
    // The dimming belongs to the chrome over a picture; with audio only there is no picture to
    // darken.
    fullPane_->setDimmed(chromeShown && !audioOnly);
    // Comes last because the tick reads chrome_->shown() to decide on the concept chip and the
    // speed banner.
    refreshLectureTick();
}

// Redraws what follows the position and the store's state, without moving the picture or changing
// the page.
void VideoPlayerScreen::refreshLectureTick() {
    const qint64 p = store_->positionSeconds(), d = store_->durationSeconds();
    const auto chapters = store_->chapters();
    const QString speed = vpr::fmtSpeed(store_->speed()) + QStringLiteral("x");
    PlayerChrome::View chrome;
    chrome.playing = store_->playing();
    chrome.elapsed = vpr::fmtPosition(p);
    // At 90 s of a 600 s lecture this formats the 510 s still to come, with a minus sign in front.
    chrome.remaining = QStringLiteral("-") + vpr::fmtPosition(d - p);
    chrome.positionName = QStringLiteral("Position ") + vpr::fmtPosition(p) + QStringLiteral(" of ") + vpr::fmtPosition(d);
    chrome.chapterLabel = vpr::chapterLabel(chapters, store_->currentChapterIndex());
    chrome.played = store_->progressRatio();
    chrome.chapterMarks = vpr::chapterRatios(chapters, d);
    chrome.speedText = speed;
    chrome.savedForLater = store_->savedForLater();
    chrome.windowFullScreen = settings_->windowFullScreen();
    chrome_->refresh(chrome);
    // Both layouts are refreshed each time, though one of them is hidden, so a switch shows
    // current values at once.
    PlayerScrollMode::View scroll;
    scroll.playing = chrome.playing;
    scroll.played = chrome.played;
    scroll.caption = vpr::scrollCaption(store_->inputs().subtitleLine(), p, d);
    scroll.speedText = speed;
    scroll.savedForLater = chrome.savedForLater;
    scroll_->refresh(scroll);
    const int railCurrent = vpr::railCurrentChapter(chapters, p);
    // Each row is set, not just the new one, so the previous mark is cleared. An index that
    // matches no row leaves the list unmarked.
    for (int i = 0; i < chapterRows_.size(); ++i) chapterRows_[i]->setCurrent(i == railCurrent);
    // The concept chip and the Smart Speed banner come with the chrome; they wait while a sheet
    // is open over the picture.
    const bool over = chrome_->shown() && Overlays::openCount(this) == 0;
    const auto& enrichment = store_->enrichment();
    // The chip is still called when it must not show, but with an empty timeline; the banner
    // likewise gets no suggestion.
    liveConcept_->follow(over && enrichment ? enrichment->conceptTimeline : QList<VideoConcept>{}, p);
    speedBanner_->follow(over ? vpr::speedBannerSuggestion(enrichment, p, store_->speed(), store_->smartSpeedAuto()) : std::nullopt);
}

// Leaving is allowed from the full-screen layout (and from the loading and error pages); a back
// request in the scroll mode switches to the full-screen layout instead.
bool VideoPlayerScreen::mayLeave() {
    if (layout_ != Layout::lecture) return true;
    if (pages_->currentWidget() != split_ || fullScreenLayout_) return true;
    enterFullScreen();
    return false;
}

// Escape takes a window in full screen out of it, and only that: the layout and the rail stay
// as they are. Otherwise it is the player's back request (from the scroll mode to the
// full-screen layout, from there out of the player).
void VideoPlayerScreen::escapeLecture() {
    // From the full-screen layout in a full-screen window it takes two presses to leave: the first
    // ends here, the second reaches the back request below.
    if (settings_->windowFullScreen()) {
        startTask(QStringLiteral("video player leaves the window full screen"), settings_->setWindowFullScreen(false));
        return;
    }
    // With nothing to pop back to, Escape does nothing.
    if (Navigator* nav = Navigator::of(this); nav && nav->canPop()) nav->maybePop();
}

// mayLeave comes here too, so a back request turned down in the scroll mode also puts the window
// into full screen.
void VideoPlayerScreen::enterFullScreen() {
    if (layout_ != Layout::lecture) return;
    Haptics::selection();
    fullScreenLayout_ = true;
    controlsVisible_ = true;
    scheduleHide();
    refreshLayouts();
    startTask(QStringLiteral("video player layout window"), settings_->setWindowFullScreen(true));
}

void VideoPlayerScreen::enterScrollMode() {
    if (layout_ != Layout::lecture) return;
    Haptics::selection();
    fullScreenLayout_ = false;
    controlsVisible_ = true;
    // Outdates a hide still pending from the full-screen layout, which scheduleHide's callback
    // detects by its number.
    ++hideGeneration_;
    refreshLayouts();
    startTask(QStringLiteral("video player layout window"), settings_->setWindowFullScreen(false));
}

void VideoPlayerScreen::toggleControls() {
    if (controlsVisible_) {
        controlsVisible_ = false;
        // The pending hide has nothing left to do once the controls are hidden by hand, so it is
        // outdated.
        ++hideGeneration_;
    } else {
        controlsVisible_ = true;
        scheduleHide();
    }
    refreshLayouts();
}

// The pointer moved over the picture: the controls show, and hide 3 s after it stops.
void VideoPlayerScreen::showControlsForPointer() {
    if (layout_ != Layout::lecture || !fullScreenLayout_) return;
    const bool wasVisible = controlsVisible_;
    controlsVisible_ = true;
    // Each move re-arms the delay, but the layouts are redrawn only when the controls were hidden,
    // because moves arrive in quick succession.
    scheduleHide();
    if (!wasVisible) refreshLayouts();
}

// Timers are not cancelled, only outdated by the counter. With the 3 s delay, actions at 0 s and 2
// s start two timers: the one firing at 3 s finds a newer number and returns, the one firing at 5
// s hides the controls. Whether the video is playing is not considered.
void VideoPlayerScreen::scheduleHide() {
    if (layout_ != Layout::lecture) return;
    const int generation = ++hideGeneration_;
    QPointer<VideoPlayerScreen> self(this);
    Clock::singleShot(hideDelayMs_, this, [self, generation] {
        if (!self || generation != self->hideGeneration_) return;
        // This can also run in the scroll mode, where play and speed arm the timer too. It has no
        // visible effect there, and enterFullScreen sets the flag back to true.
        self->controlsVisible_ = false;
        self->refreshLayouts();
    });
}

// One value shared by all screens and returned by reference, so a caller changes it by assigning
// to the result.
qint64& VideoPlayerScreen::hideDelayOverride() {
    static qint64 delay = 0;
    return delay;
}

void VideoPlayerScreen::setHideDelayMs(qint64 ms) {
    hideDelayMs_ = ms;
    // A running timer keeps the delay it was started with, so visible controls get a new one;
    // hidden controls use the new delay the next time they show.
    if (controlsVisible_) scheduleHide();
}

// The tour keeps the controls up while it points at them, then lets them hide again.
void VideoPlayerScreen::runWalkthrough() {
    if (layout_ != Layout::lecture) return;
    controlsVisible_ = true;
    // Outdates the hide already pending, which could otherwise take the controls away as the tour
    // begins.
    ++hideGeneration_;
    refreshLayouts();
    // The tour's start records it as seen, once, with its version.
    PlayerTourButton::runTourOn(this);
    QPointer<VideoPlayerScreen> self(this);
    // This starts the usual delay instead of hiding at once: with 3 s and no other action in
    // between, the controls go 9 s after the help button.
    Clock::singleShot(kTourHideMs, this, [self] {
        if (self) self->scheduleHide();
    });
}

void VideoPlayerScreen::togglePlay() {
    Haptics::selection();
    store_->togglePlay();
    scheduleHide();
}

// The delta is in seconds, negative for backwards. The rewind and forward buttons, the double tap
// and the arrow keys all meet here.
void VideoPlayerScreen::seekRelative(qint64 delta) {
    Haptics::selection();
    store_->seekRelative(delta);
    scheduleHide();
}

void VideoPlayerScreen::cycleSpeed() {
    Haptics::selection();
    store_->cycleSpeed();
    scheduleHide();
}

void VideoPlayerScreen::openChaptersSheet() {
    Haptics::selection();
    QPointer<VideoPlayerScreen> self(this);
    // The sheet gets the chapters and the position as they are on opening. Its callback reports
    // the seek's result, or false when the screen has gone.
    PlayerChaptersSheet::open(this, store_->chapters(), store_->positionSeconds(), [self](qint64 s) -> QCoro::Task<bool> {
        if (!self) co_return false;
        // The task is taken from the store first and nothing of the screen is read after the wait,
        // so self needs no second check.
        auto seek = self->store_->seekToSeconds(s);
        co_return co_await std::move(seek);
    });
}

void VideoPlayerScreen::openDownloadManager() {
    Haptics::selection();
    // The hook returns a task, and startTask runs it from this plain click handler, which does not
    // wait for it.
    startTask(QStringLiteral("video player download manager"), video_download_hooks::showDownloadManager(this));
}
