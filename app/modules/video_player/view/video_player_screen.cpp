/*
 * Puts the player page together in one of three layouts around a single VideoPlayerStore, then
 * keeps its widgets in step with that store. Taps, keys and seeks go to the store; its signals
 * come back to refreshState, refreshTick, rebuildChapters and rebuildRail, and the first three of
 * these branch by layout. The widgets are built before the store, because the backend is made on
 * the picture's surface, so builder code may touch store_ only inside callbacks that run later.
 * The lecture opens at the first show, not at construction. Leaving through the back guard closes
 * the store, and the destructor closes it again for the other ways out.
 */
#include "app/modules/video_player/view/video_player_screen.h"

#include <memory>
#include <utility>
#include "app/modules/video_player/view/live_concept_chip.h"
#include "app/modules/video_player/view/picture_back_chip.h"
#include "app/modules/video_player/view/player_rail_chapter_row.h"
#include "app/modules/video_player/view/player_chapters_sheet.h"
#include "app/modules/video_player/view/player_full_screen_pane.h"
#include "app/modules/video_player/view/player_moments_controls.h"
#include "app/modules/video_player/view/player_seek_bar.h"
#include "app/modules/video_player/view/player_settings_sheet.h"
#include "app/modules/video_player/view/player_tour_button.h"
#include "app/helpers/clock.h"
#include "app/modules/video_player/view/speed_suggestion_banner.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/video_player/store/legacy_player_rules.h"
#include "app/modules/video_player/store/video_player_backend.h"
#include "app/modules/video_player/store/video_player_log.h"
#include "app/modules/video_player/view/transcript_search_sheet.h"
#include "app/modules/video_player/view/video_ai_sheets.h"
#include "app/modules/video_player/view/video_ai_toolbar.h"
#include "app/modules/video_player/view/video_bookmark_fab_cluster.h"
#include "app/services/enrichment/video_enrichment_service.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/shell/duzeri_ask_button.h"

namespace vpr = video_player_rules;
using sheet_parts::CtaButton;
namespace vvp = video_view_parts;

namespace {

// The picture's frame stays dark in both themes: the darker of the ink and the page colours.
QColor videoPlayerFrameTone(const QObject* context) {
    // Both colours are read on each call, so the answer follows the theme: ink at lightness 0.1
    // over a page at 0.95 gives the ink, ink at 0.9 over a page at 0.07 gives the page. A tie
    // gives the page.
    const QColor ink = AppTokens::ink(context), page = AppTokens::scaffold(context);
    return ink.lightnessF() < page.lightnessF() ? ink : page;
}

}  // namespace

// The order here matters: build the layout, which sets surface_, then the store, then what is
// drawn over the picture, then the connections. The builders read inputs before it is moved into
// the store, so nothing after that move may use the parameter again.
VideoPlayerScreen::VideoPlayerScreen(VideoPlayerInputs inputs, VideoPlayerStore::Services services, BackendFactory backend,
                                     DownloadControl download, Layout layout, QWidget* parent)
    : QWidget(parent), layout_(layout) {
    setObjectName(QStringLiteral("videoPlayerScreen"));
    // A plain QWidget takes no keyboard focus by default; with this the page can get it by click
    // or Tab, and keyPressEvent sees Space and the arrows.
    setFocusPolicy(Qt::StrongFocus);
    if (layout_ == Layout::classic) buildClassic(inputs, download);
    else if (layout_ == Layout::legacy) {
        // The download entry joins the lecture's line once the action row is there.
        legacyDownload_ = download;
        // Copies are kept because inputs is moved into the store below, while the download entry
        // is made later, in useLegacyActions.
        legacyInputs_ = inputs;
        buildLegacy();
    } else buildLecture(inputs, download);

    // surface_ must be set by now, as the backend factory is called with it. Without a factory the
    // store is given a null backend.
    store_ = new VideoPlayerStore(std::move(inputs), backend ? backend(surface_, this) : nullptr, std::move(services), this);
    // Over the picture (made after the player's own view, so it stays above it).
    QWidget* overlayHost = fullPane_ ? static_cast<QWidget*>(fullPane_) : surface_;
    liveConcept_ = new LiveConceptChip([this] { openConceptsSheet(toolbarOrigin()); }, overlayHost);
    speedBanner_ = new SpeedSuggestionBanner([this](const VideoSpeedSuggestion& s) { store_->acceptSpeedSuggestion(s); }, overlayHost);
    connect(store_, &VideoPlayerStore::stateChanged, this, &VideoPlayerScreen::refreshState);
    connect(store_, &VideoPlayerStore::ticked, this, &VideoPlayerScreen::refreshTick);
    connect(store_, &VideoPlayerStore::chaptersChanged, this, &VideoPlayerScreen::rebuildChapters);
    connect(store_, &VideoPlayerStore::enrichmentChanged, this, &VideoPlayerScreen::rebuildRail);
    // Slots run in the order they were connected, so the rail is rebuilt first and this tick then
    // feeds the new enrichment to the concept chip and the speed banner without waiting for the
    // playhead to move.
    connect(store_, &VideoPlayerStore::enrichmentChanged, this, &VideoPlayerScreen::refreshTick);
    // Back in the scroll mode returns to the full-screen layout instead of leaving. A back that
    // leaves saves the play head at once: the page below hears the player closed (and a lecture
    // list reloads its resume points) before this page is deleted.
    Navigator::setBackGuard(this, [this] {
        // A refused back must not reach close(), since the lecture goes on in the layout it
        // returns to.
        if (!mayLeave()) return false;
        store_->close();
        return true;
    });
    if (layout_ == Layout::lecture) {
        // settings_ is used for this layout alone; the classic one makes its settings controls
        // inside buildControls and keeps no pointer to them.
        connect(settings_, &PlayerSettingsControls::windowFullScreenChanged, this, &VideoPlayerScreen::refreshTick);
        connect(settings_, &PlayerSettingsControls::audioOnlyChanged, this, &VideoPlayerScreen::refreshLayouts);
    }
    // The signals report changes only, so the first filling of the rail and the controls is done
    // by hand.
    rebuildRail();
    refreshState();
    duzeri_ask_button::attach(this, 110, 16);
}

// Stacks the app bar over a body of two columns: picture, status and controls on the left,
// chapters and AI rail on the right. It runs before store_ exists, so the title and subtitle come
// from inputs.
void VideoPlayerScreen::buildClassic(const VideoPlayerInputs& inputs, const DownloadControl& download) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Stays empty when no download control was given or when it returns null for this lecture; the
    // app bar then gets no trailing widget.
    QList<QWidget*> trailing;
    if (download)
        if (QWidget* chip = download(inputs, this)) trailing.append(chip);
    const QString subtitle = inputs.subtitleLine();
    column->addWidget(vvp::appBar(this, inputs.title, subtitle, trailing));

    auto* body = new QHBoxLayout();
    body->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    body->setSpacing(Space::s16);
    column->addLayout(body, 1);

    auto* left = new QVBoxLayout();
    left->setSpacing(Space::s8);
    // The stretches 3 here and 1 for the right column share the width: of 1200 px left after
    // margins and spacing, 900 go to the picture and 300 to the chapters, as far as the minimum
    // widths allow.
    body->addLayout(left, 3);
    surface_ = vvp::tintedBox(&videoPlayerFrameTone, 1.0, 0.0, 12, this);
    surface_->setObjectName(QStringLiteral("videoSurface"));
    surface_->setMinimumSize(320, 180);
    // Nothing is added to this layout here; with zero margins, a view placed in it reaches the
    // edges of the frame.
    auto* surfaceLayout = new QVBoxLayout(surface_);
    surfaceLayout->setContentsMargins(0, 0, 0, 0);
    left->addWidget(surface_, 1);
    status_ = vvp::text(QStringLiteral("Loading video…"), vvp::muted(&AppTokens::body), this);
    status_->setObjectName(QStringLiteral("playerStatus"));
    left->addWidget(status_);
    left->addWidget(buildControls());
    // Beside the picture: the chapters, then the AI rail.
    auto* right = new QVBoxLayout();
    right->setSpacing(Space::s8);
    right->addWidget(buildChapterPanel());
    railHost_ = new QWidget(this);
    railHost_->setObjectName(QStringLiteral("aiRailHost"));
    auto* railLayout = new QVBoxLayout(railHost_);
    railLayout->setContentsMargins(0, 0, 0, 0);
    right->addWidget(railHost_, 1);
    body->addLayout(right, 1);
}

// Covers a page that is deleted without a back, for example together with its parent. After a back
// that was let through this is the second close, so close() has to bear being called twice.
VideoPlayerScreen::~VideoPlayerScreen() {
    // A window left in full screen gets its normal size back as the settings' controls go with
    // the screen.
    store_->close();
}

void VideoPlayerScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event comes again whenever the page is hidden and shown, so the flag keeps the
    // lecture from being opened and recorded twice. It is set before the work below, so a nested
    // show event finds it set too.
    if (opened_) return;
    opened_ = true;
    // Handed over before open(), so the store has the registry from the start of the opening.
    store_->setHandoffRegistry(AppScope::find<HandoffRegistry>(this));
    // The Ask sheet reads which lecture is open from the board, so a question to the tutor is
    // about this video; the entry goes with the screen.
    if (auto* board = AppScope::find<DuzeriContextBoard>(this)) {
        const QString title = store_->inputs().title.isEmpty() ? QStringLiteral("Video lecture") : store_->inputs().title;
        DuzeriScreenContext context;
        context.screen = QStringLiteral("video_player");
        context.extras = Json{{"video_id", store_->inputs().lectureKey().toStdString()}, {"title", title.toStdString()}};
        context.summary = QStringLiteral("🎥 ") + title;
        board->publish(this, context);
    }
    // Asked for before the video is opened and without waiting for it, so a lecture that then
    // fails to load is still put in the history.
    recordOpening();
    store_->open();
    if (layout_ == Layout::lecture) {
        scheduleHide();
        // Two seconds after the player first shows it offers its tour once.
        QPointer<VideoPlayerScreen> self(this);
        // If the page is hidden when the timer fires, the offer is dropped for this page, not put
        // off: opened_ keeps a later show event from starting the timer again.
        Clock::singleShot(PlayerTourButton::kOfferDelayMs, this, [self] {
            if (self && self->isVisible()) PlayerTourButton::offer(self, self->tourOffer());
        });
    }
}

// The tour's question, from the page or its Tour button. It is not put over the lecture: while
// the lecture plays, or is on its way to play, the student is watching.
PlayerTourButton::Offer VideoPlayerScreen::tourOffer() {
    // Also called from buildControls, when store_ is not there yet, so the store is read only when
    // a callback runs. The second callback answers true while the question must wait; a page that
    // is gone answers false.
    QPointer<VideoPlayerScreen> self(this);
    return {[self] { if (self) self->runWalkthrough(); },
            [self] { return self && (self->store_->playing() || self->store_->loading()); }};
}

// The lecture joins what is in progress (the home's continue strip reads the history), as a
// notes PDF does when it is opened.
void VideoPlayerScreen::recordOpening() {
    const QString id = store_->inputs().effectiveContentId();
    if (id.isEmpty()) {
        qCInfo(lcVideoPlayer).noquote() << "[PLAYER] contentId is empty, skipping video note history";
        return;
    }
    // Without a HomeStore in scope nothing is recorded and the lecture opens as usual. The call
    // runs as a task of its own, so the opening does not wait for it.
    if (auto* home = AppScope::find<HomeStore>(this))
        startTask(QStringLiteral("VideoPlayer.history"), home->onCreateVideoNoteHistoryCall(id, QStringLiteral("video")));
}

// Builds the rows under the picture from top to bottom. store_ is still unset here, so the buttons
// reach it through this when they are tapped, and their changing labels are written later by
// refreshState and refreshTick.
QWidget* VideoPlayerScreen::buildControls() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s8);
    // Kept so that useLegacyActions can put its action row in at the top of this column later.
    controlsColumn_ = column;

    // The chapter playing now, over the bar ("Ch. 2: Valve murmurs"); hidden without chapters.
    chapterLabel_ = vvp::text(QString(), &AppTokens::body, box, 1);
    chapterLabel_->setObjectName(QStringLiteral("chapterLabel"));
    chapterLabel_->setProperty("textMayBeCut", true);
    chapterLabel_->hide();
    column->addWidget(chapterLabel_);
    // Elapsed, the bar with its chapter dots, then what is left ("-04:18").
    auto* barRow = new QHBoxLayout();
    barRow->setSpacing(Space::s8);
    time_ = vvp::text(QStringLiteral("00:00"), &AppTokens::caption, box);
    time_->setObjectName(QStringLiteral("positionText"));
    barRow->addWidget(time_);
    bar_ = new PlayerSeekBar([this](double fraction) { store_->seekToFraction(fraction); }, box);
    barRow->addWidget(bar_, 1);
    remaining_ = vvp::text(QStringLiteral("-00:00"), vvp::muted(&AppTokens::caption), box);
    remaining_->setObjectName(QStringLiteral("remainingText"));
    barRow->addWidget(remaining_);
    column->addLayout(barRow);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(Space::s8);
    // buttons is captured by reference. Once it points to the second row further down, the same
    // helper fills that row; captured by value, it would go on adding to the first.
    auto add = [&](CtaButton::Kind kind, const QString& label, const QString& icon, const QString& name, std::function<void()> onTap) {
        auto* button = new CtaButton(kind, label, icon, std::move(onTap), 40, box);
        button->setObjectName(name);
        button->setAccessibleName(label);
        buttons->addWidget(button);
        return button;
    };
    add(CtaButton::Kind::ghost, QStringLiteral("Back 10 s"), QStringLiteral("replay_10"), QStringLiteral("rewindButton"),
        [this] { store_->seekRelative(-10); });
    play_ = add(CtaButton::Kind::primary, QStringLiteral("Play"), QStringLiteral("play_arrow"), QStringLiteral("playButton"),
                [this] { store_->togglePlay(); });
    add(CtaButton::Kind::ghost, QStringLiteral("Forward 10 s"), QStringLiteral("forward_10"), QStringLiteral("forwardButton"),
        [this] { store_->seekRelative(10); });
    buttons->addStretch(1);
    speed_ = add(CtaButton::Kind::outline, QStringLiteral("1x"), QStringLiteral("speed"), QStringLiteral("speedButton"),
                 [this] { store_->cycleSpeed(); });
    // The tap flips what the store holds at that moment and leaves the label alone; the label
    // changes when refreshState reads the store again.
    smart_ = add(CtaButton::Kind::outline, QStringLiteral("Smart Speed off"), QStringLiteral("auto_awesome"),
                 QStringLiteral("smartSpeedButton"), [this] { store_->setSmartSpeedAuto(!store_->smartSpeedAuto()); });
    column->addLayout(buttons);
    // The tools get a row of their own, so no label is cut when the chapter list takes width.
    buttons = new QHBoxLayout();
    buttons->setSpacing(Space::s8);
    complete_ = add(CtaButton::Kind::outline, QStringLiteral("Mark complete"), QStringLiteral("check_circle"),
                    QStringLiteral("completeButton"), [this] { store_->setMarkedComplete(!store_->markedComplete()); });
    add(CtaButton::Kind::outline, QStringLiteral("Info"), QStringLiteral("info"), QStringLiteral("infoButton"), [this] { openInfoSheet(); });
    // The chapters and the position are read at the tap, so the sheet opens at the present
    // playhead. The result of the seek is passed back to the sheet.
    add(CtaButton::Kind::outline, QStringLiteral("Chapters"), QStringLiteral("list"), QStringLiteral("chaptersButton"),
        [this] { PlayerChaptersSheet::open(this, store_->chapters(), store_->positionSeconds(), [this](qint64 s) { return store_->seekToSeconds(s); }); });
    later_ = add(CtaButton::Kind::outline, QStringLiteral("Save for later"), QStringLiteral("bookmark_border"),
                 QStringLiteral("saveForLaterButton"), [this] { store_->toggleSaveForLater(); });
    later_->setToolTip(QStringLiteral("Save for later"));
    buttons->addStretch(1);
    column->addLayout(buttons);
    // The AI study tools of the enrichment get a bar of their own.
    column->addWidget(new VideoAiToolbar([this](VideoAiAction action) { onAiAction(action); }, box));
    auto* extras = new QHBoxLayout();
    extras->setSpacing(Space::s8);
    // The store is passed as a getter because store_ is not set until this builder has returned;
    // its plain value would be captured too early.
    extras->addWidget(new PlayerMomentsControls([this] { return store_; }, surface_, {}, box));
    extras->addWidget(new PlayerSettingsControls([this] { return store_; }, surface_, box));
    auto* tourButton = new PlayerTourButton(this, box);
    tourButton->setOffer(tourOffer());
    extras->addWidget(tourButton);
    extras->addStretch(1);
    column->addLayout(extras);
    return box;
}

// Adds the older player's actions to a page that is already built, so it needs the store, the
// surface and the controls column from the constructor. In the lecture layout it does nothing.
void VideoPlayerScreen::useLegacyActions(LegacyPlayerActions::Actions actions) {
    if (layout_ == Layout::lecture) return;
    // Taken out first, because actions is moved into LegacyPlayerActions below while the bookmarks
    // are needed at the very end.
    video_bookmarks::VideoBookmarkActions bookmarks = std::move(actions.bookmarks);
    if (!actions.showChapters)
        actions.showChapters = [this] {
            PlayerChaptersSheet::open(this, store_->chapters(), store_->positionSeconds(), [this](qint64 s) { return store_->seekToSeconds(s); });
        };
    // Only the legacy layout asks for the entry here; the classic one already has it in its app
    // bar. A null pointer means no entry.
    QWidget* download = layout_ == Layout::legacy && legacyDownload_ ? legacyDownload_(legacyInputs_, this) : nullptr;
    auto* legacy = new LegacyPlayerActions(store_, std::move(actions), this, download);
    legacyActions_ = legacy;
    // Must come after legacyActions_ is set: the classic rows choose their time format by that
    // pointer, and rows built earlier have to be made again to change it.
    rebuildChapters();
    controlsColumn_->insertWidget(0, legacy);
    connect(store_, &VideoPlayerStore::ticked, legacy, &LegacyPlayerActions::refresh);
    if (layout_ == Layout::classic) {
        // Chapters, Complete and Bookmark take the place of these three.
        complete_->hide();
        // Hidden, not deleted, since refreshState goes on writing to complete_ and later_. The
        // chapters button has no field of its own and is therefore found by its object name.
        later_->hide();
        if (auto* chapters = findChild<QWidget*>(QStringLiteral("chaptersButton"))) chapters->hide();
    }
    // "Back" over the picture leaves as the app bar's arrow does; closing saves the position.
    auto* back = new PictureBackChip([this] { startTask(QStringLiteral("older player back chip"), leaveByBackChip()); }, surface_);
    back->show();
    addBookmarkButtons(std::move(bookmarks));
}

// The older player's "Back": the position reaches the server first, then the topic PDF keeps
// its page and annotations, and only then does the page go. A step that fails is logged and the
// student still leaves (a back button that stays put would trap them on the page).
QCoro::Task<void> VideoPlayerScreen::leaveByBackChip() {
    // The saves take time, and a second tap on the chip meanwhile must not start another round of
    // saving and a second pop.
    if (leaving_) co_return;
    leaving_ = true;
    // The page can be deleted during either wait. After each one self is checked before a member
    // is touched.
    QPointer<VideoPlayerScreen> self(this);
    try {
        auto save = store_->saveWatchedNow();
        co_await std::move(save);
        if (self && beforeBackChipLeave_) {
            auto pdf = beforeBackChipLeave_();
            co_await std::move(pdf);
        }
    } catch (const std::exception& e) {
        qCWarning(lcVideoPlayer).noquote() << "back chip save failed:" << e.what();
    }
    if (!self) co_return;
    // Cleared before the pop, so the chip works again if the page stays.
    leaving_ = false;
    if (Navigator* nav = Navigator::of(this); nav && nav->canPop()) nav->maybePop();
}

// The floating bookmark buttons of the older player: for a lecture with a content id, once its
// player runs (before that there is no position to bookmark).
void VideoPlayerScreen::addBookmarkButtons(video_bookmarks::VideoBookmarkActions actions) {
    // A missing content id counts as an empty one. bookmarkButtons_ is then not made, which is why
    // refreshState tests the pointer before using it.
    const QString contentId = store_->inputs().contentId.value_or(QString());
    if (contentId.isEmpty()) return;
    // The cluster's callbacks hold a guarded pointer: once the store is gone the position reads
    // 0.0 and a jump does nothing.
    QPointer<VideoPlayerStore> store(store_);
    bookmarkButtons_ = new VideoBookmarkFabCluster(
        contentId, store_->inputs().videoUrl, [store] { return store ? double(store->positionSeconds()) : 0.0; },
        [store](qint64 seconds) {
            if (store) store->seekTo(seconds);
        },
        std::move(actions), this);
    bookmarkButtons_->setVisible(store_->ready());
}

// Builds only the frame of the panel. rebuildChapters fills the list, sets the count and shows or
// hides the empty box; the stretch at the end keeps it all at the top.
QWidget* VideoPlayerScreen::buildChapterPanel() {
    chapterPanel_ = vvp::tintedBox(&AppTokens::border, 0.08, 0.4, 12, this);
    chapterPanel_->setObjectName(QStringLiteral("chapterPanel"));
    chapterPanel_->setMinimumWidth(220);
    auto* column = new QVBoxLayout(chapterPanel_);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s4);
    // "☰ CHAPTERS                 3"
    auto* header = new QHBoxLayout();
    header->setSpacing(Space::s6);
    header->addWidget(new KitIconView(QStringLiteral("list"), 16, &AppTokens::muted, chapterPanel_));
    header->addWidget(vvp::text(QStringLiteral("CHAPTERS"), vvp::muted(&AppTokens::overline), chapterPanel_), 1);
    chapterCount_ = vvp::text(QStringLiteral("0"), vvp::muted(&AppTokens::caption), chapterPanel_);
    chapterCount_->setObjectName(QStringLiteral("chapterCount"));
    header->addWidget(chapterCount_);
    column->addLayout(header);
    // The rows get a layout of their own, so appending one always lands it between the header and
    // the empty box.
    chapterList_ = new QVBoxLayout();
    chapterList_->setSpacing(Space::s2);
    column->addLayout(chapterList_);
    // Without chapters a small box says so.
    noChapters_ = vvp::tintedBox(&AppTokens::border, 0.06, 0.0, 10, chapterPanel_);
    noChapters_->setObjectName(QStringLiteral("noChapters"));
    auto* empty = new QHBoxLayout(noChapters_);
    empty->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    empty->setSpacing(Space::s8);
    empty->addWidget(new KitIconView(QStringLiteral("bookmark_border"), 16, &AppTokens::muted, noChapters_));
    empty->addWidget(vvp::text(QStringLiteral("No chapters for this video."), vvp::muted(&AppTokens::caption), noChapters_), 1);
    column->addWidget(noChapters_);
    column->addStretch(1);
    return chapterPanel_;
}

// The lecture layout tells its state by which page of the stack is current, the other two by the
// status label.
QString VideoPlayerScreen::statusText() const {
    if (layout_ == Layout::lecture) {
        if (pages_->currentWidget() == loadingPage_) return QStringLiteral("Loading video…");
        if (pages_->currentWidget() == errorPage_) return QStringLiteral("Couldn't play this video\n") + errorText_->text();
        return QString();
    }
    // isVisible() is also false while a parent is hidden, so before the page is shown this returns
    // an empty string even if the label has text.
    return status_->isVisible() ? status_->text() : QString();
}

// Brings the classic controls in line with the store after a change of state. The cases are
// ranked: an error hides loading, and loading hides the note about the downloaded copy.
void VideoPlayerScreen::refreshState() {
    if (layout_ == Layout::lecture) return refreshLecture();
    if (layout_ == Layout::legacy) return refreshLegacy();
    if (store_->errorText()) {
        // A set error counts even when its text is blank: two spaces trim to nothing and the line
        // reads "Unknown error".
        const QString reason = store_->errorText()->trimmed();
        status_->setText(QStringLiteral("Couldn't play this video\n") + (reason.isEmpty() ? QStringLiteral("Unknown error") : reason));
        status_->show();
    } else if (store_->loading()) {
        status_->setText(QStringLiteral("Loading video…"));
        status_->show();
    } else if (store_->playsOffline()) {
        status_->setText(QStringLiteral("Playing the downloaded copy"));
        status_->show();
    } else {
        status_->hide();
    }
    status_->setAccessibleName(status_->text());
    if (bookmarkButtons_) bookmarkButtons_->setVisible(store_->ready());
    speed_->setLabel(vpr::fmtSpeed(store_->speed()) + QStringLiteral("x"));
    speed_->setAccessibleName(QStringLiteral("Playback speed ") + vpr::fmtSpeed(store_->speed()));
    smart_->setLabel(store_->smartSpeedAuto() ? QStringLiteral("Smart Speed on") : QStringLiteral("Smart Speed off"));
    smart_->setAccessibleName(smart_->label());
    complete_->setLabel(store_->markedComplete() ? QStringLiteral("Mark in progress") : QStringLiteral("Mark complete"));
    complete_->setAccessibleName(complete_->label());
    later_->setLabel(store_->savedForLater() ? QStringLiteral("Saved for later") : QStringLiteral("Save for later"));
    later_->setToolTip(later_->label());
    later_->setIcon(store_->savedForLater() ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"));
    later_->setAccessibleName(store_->savedForLater() ? QStringLiteral("Saved for later, remove") : QStringLiteral("Save for later"));
    // The search goes through all levels below the page, so each CtaButton in a nested panel is
    // switched as well. Until the player is ready they are inactive, except later_, which does not
    // depend on a running player.
    for (CtaButton* b : findChildren<CtaButton*>()) b->setActive(store_->ready() || b == later_);
    refreshTick();
}

// Runs on every tick of the playhead, so it changes the existing widgets in place and leaves the
// making of chapter rows to rebuildChapters.
void VideoPlayerScreen::refreshTick() {
    if (layout_ == Layout::lecture) return refreshLectureTick();
    if (layout_ == Layout::legacy) return refreshLegacyTick();
    const qint64 p = store_->positionSeconds(), d = store_->durationSeconds();
    time_->setText(vpr::fmtPosition(p));
    time_->setAccessibleName(QStringLiteral("Position ") + vpr::fmtPosition(p) + QStringLiteral(" of ") + vpr::fmtPosition(d));
    // At 42 s of a 300 s lecture 258 s are left, shown as "-04:18".
    remaining_->setText(QStringLiteral("-") + vpr::fmtPosition(d - p));
    remaining_->setAccessibleName(vpr::fmtPosition(d - p) + QStringLiteral(" left"));
    const auto chapters = store_->chapters();
    bar_->setState(store_->progressRatio(), vpr::chapterRatios(chapters, d));
    const bool playing = store_->playing();
    play_->setLabel(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    play_->setIcon(playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
    play_->setAccessibleName(play_->label());
    const int current = store_->currentChapterIndex();
    // The rail's mark and the label over the bar use separate indexes: this one comes from the
    // chapters and the position, current from the store. The two need not agree, so keep each with
    // its own widget.
    const int railCurrent = vpr::railCurrentChapter(chapters, p);
    for (int i = 0; i < chapterRows_.size(); ++i) chapterRows_[i]->setCurrent(i == railCurrent);
    chapterLabel_->setText(vpr::chapterLabel(chapters, current));
    // A negative index means no chapter is current, and the label gives up its place.
    chapterLabel_->setVisible(current >= 0);
    const auto& enrichment = store_->enrichment();
    // The chip and the banner wait while a sheet is open over the picture.
    const bool covered = Overlays::openCount(this) > 0;
    // While covered, or before there is any enrichment, the chip is given an empty list. The test
    // is made afresh at each refresh, so the first one after the sheet has closed brings the
    // concept back.
    liveConcept_->follow(enrichment && !covered ? enrichment->conceptTimeline : QList<VideoConcept>{}, p);
    if (covered) speedBanner_->follow(std::nullopt);
    else speedBanner_->follow(vpr::speedBannerSuggestion(enrichment, p, store_->speed(), store_->smartSpeedAuto()));
}

// Throws the old rows away and makes new ones. It runs when the store's chapters change, and once
// more when the older player's actions arrive.
void VideoPlayerScreen::rebuildChapters() {
    if (layout_ == Layout::legacy) return rebuildLegacyChapters();
    qDeleteAll(chapterRows_);
    // Must follow the deletion at once: refreshTick walks this list and would otherwise reach
    // deleted rows.
    chapterRows_.clear();
    const auto chapters = store_->chapters();
    for (int i = 0; i < chapters.size(); ++i) {
        // Copied per row, so the row's callback keeps its own start and does not depend on the
        // local chapter list, which ends with this function.
        const qint64 start = chapters[i].startSeconds;
        // The older player prints its chapters' starts as 00:04:05.
        const QString timecode = legacyActions_ ? legacy_player_rules::clockText(start) : QString();
        // The row's seek goes to its start as given; the player keeps it in range.
        auto* row = new PlayerRailChapterRow(i, chapters[i], [this, start] { store_->jumpToSeconds(start); }, chapterPanel_, timecode,
                                             !legacyActions_);
        chapterList_->addWidget(row);
        chapterRows_.append(row);
    }
    chapterCount_->setText(QString::number(chapters.size()));
    noChapters_->setVisible(chapters.isEmpty());
    // New rows carry no mark yet; this sets the current one and gives the bar the dots of the new
    // chapters.
    refreshTick();
}

void VideoPlayerScreen::openAiSheet(QWidget* sheet) {
    // The small coroutine waits for the sheet to close and drops its result, which turns the
    // QVariant task into a void one. The task goes in as a parameter because parameters live in
    // the coroutine's frame, whereas a capture would die with the temporary lambda.
    startTask(QStringLiteral("video player AI sheet"), [](QCoro::Task<QVariant> shown) -> QCoro::Task<void> {
        co_await std::move(shown);
    }(Overlays::showSheet(this, sheet)));
}

void VideoPlayerScreen::keyPressEvent(QKeyEvent* event) {
    // Escape counts only without modifiers and only in the lecture layout; elsewhere it falls
    // through to the base class.
    if (layout_ == Layout::lecture && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) return escapeLecture();
    // key() carries no modifiers, so Shift+Left also goes back 10 s, and a held arrow repeats the
    // step with each auto-repeat event. Keys not listed go to QWidget, which ignores them so that
    // the parent can have them.
    switch (event->key()) {
    case Qt::Key_Space: togglePlay(); return;
    case Qt::Key_Left: seekRelative(-10); return;
    case Qt::Key_Right: seekRelative(10); return;
    default: QWidget::keyPressEvent(event);
    }
}
