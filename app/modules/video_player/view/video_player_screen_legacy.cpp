// The older route's own look: a row of two halves, this screen being the left one (the topic PDF
// is the right one, beside it):
//   ┌──────────────────────────┐
//   │ [Back]   picture (black) │  half the window wide; 0.5 of its height in landscape, 0.27
//   │ ▶  00:12 ━━━━━○── 05:00 ⛶│  in portrait; the controls white on black
//   ├──────────────────────────┤
//   │ Title (225 wide)   ⬇ Download
//   │ 12 min 5 s               │
//   │ ──────────────────────── │
//   │ Chapters Complete Bookmark│
//   │ ──────── #D9D9D9 ─────── │
//   │ (1) Chapter …            │  on #12141A, or light grey
//   └──────────────────────────┘
//   AI tool bar
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/legacy_player_rules.h"
#include "app/modules/video_player/store/video_player_log.h"
#include "app/modules/video_player/store/video_player_rules.h"
#include "app/modules/video_player/view/legacy_chapter_row.h"
#include "app/modules/video_player/view/player_seek_bar.h"
#include "app/modules/video_player/view/video_ai_toolbar.h"
#include "app/modules/video_player/view/video_player_screen.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;
namespace vvp = video_view_parts;

namespace {

// Neither colour depends on the object asked about, so the parameter goes unnamed. They are
// functions all the same, because they are handed over by address where AppTokens::hairline would
// otherwise go.
QColor legacyScreenBlack(const QObject*) { return QColor(Qt::black); }
QColor legacyScreenWhite(const QObject*) { return QColor(Qt::white); }

// The controls over the picture: white on black, text 12 and icons 20.
TextStyle legacyControlText(const QObject* o) {
    // Starting from the caption token keeps its other font settings; only the colour and the size
    // are overridden here.
    TextStyle style = AppTokens::caption(o).withColor(Qt::white);
    style.font.setPixelSize(12);
    return style;
}

// The label is left empty, so the button shows its icon alone. The play button gets its spoken
// name later, in refreshLegacyTick().
CtaButton* legacyPictureButton(const QString& name, const QString& icon, std::function<void()> onTap, QWidget* parent) {
    auto* button = new CtaButton(CtaButton::Kind::link, QString(), icon, std::move(onTap), 32, parent);
    button->setObjectName(name);
    button->setIconSize(20);
    button->setInk(&legacyScreenWhite);
    return button;
}

QWidget* legacyRule(QWidget* parent) {
    auto* rule = vvp::tintedBox(&AppTokens::hairline, 1.0, 0.0, 0, parent);
    rule->setObjectName(QStringLiteral("legacyRule"));
    rule->setFixedHeight(1);
    return rule;
}

}  // namespace

// Creates the widgets once and fills in starting values; refreshLegacy() and refreshLegacyTick()
// write the store's state into them, so this has to run before either.
void VideoPlayerScreen::buildLegacy() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    surface_ = vvp::tintedBox(&legacyScreenBlack, 1.0, 0.0, 0, this);
    surface_->setObjectName(QStringLiteral("videoSurface"));
    // The spinner, the status text and the controls stay out of this layout. layLegacyPicture()
    // places them by hand, so they can overlap the picture and each other.
    auto* surfaceLayout = new QVBoxLayout(surface_);
    surfaceLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(surface_);
    // A spinner while the player gets ready (and while it buffers); the reason when it fails.
    legacySpinner_ = new KitSpinner(32, 3, &legacyScreenWhite, surface_);
    legacySpinner_->setObjectName(QStringLiteral("legacyPlayerSpinner"));
    status_ = vvp::text(QString(), &legacyControlText, surface_, 3);
    status_->setObjectName(QStringLiteral("playerStatus"));
    status_->setAlignment(Qt::AlignCenter);
    status_->hide();
    legacyControls_ = new QWidget(surface_);
    legacyControls_->setObjectName(QStringLiteral("legacyPictureControls"));
    auto* controls = new QHBoxLayout(legacyControls_);
    controls->setContentsMargins(Space::s8, 0, Space::s8, Space::s4);
    controls->setSpacing(Space::s8);
    play_ = legacyPictureButton(QStringLiteral("playButton"), QStringLiteral("play_arrow"), [this] { store_->togglePlay(); }, legacyControls_);
    controls->addWidget(play_);
    time_ = vvp::text(QStringLiteral("00:00"), &legacyControlText, legacyControls_);
    time_->setObjectName(QStringLiteral("positionText"));
    controls->addWidget(time_);
    // The bar reports a fraction of the whole length and the store turns it into a position. Its
    // stretch of 1 gives it the width that the buttons and the two times leave over.
    bar_ = new PlayerSeekBar([this](double fraction) { store_->seekToFraction(fraction); }, legacyControls_);
    controls->addWidget(bar_, 1);
    remaining_ = vvp::text(QStringLiteral("00:00"), &legacyControlText, legacyControls_);
    remaining_->setObjectName(QStringLiteral("durationText"));
    controls->addWidget(remaining_);
    controls->addWidget(legacyPictureButton(QStringLiteral("fullScreenButton"), QStringLiteral("fullscreen"), [this] { toggleLegacyFullScreen(); },
                                            legacyControls_));
    // Installed only once the spinner, status and controls exist, because a resize of the surface
    // leads to layLegacyPicture(), which uses all three without a null check.
    surface_->installEventFilter(this);
    // Without tracking, Qt sends move events only while a button is held, and hovering over the
    // picture would not bring the controls back.
    surface_->setMouseTracking(true);

    legacyBody_ = new QWidget(this);
    legacyBody_->setObjectName(QStringLiteral("legacyPlayerBody"));
    controlsColumn_ = new QVBoxLayout(legacyBody_);
    controlsColumn_->setContentsMargins(0, 10, 0, 0);
    controlsColumn_->setSpacing(0);
    column->addWidget(legacyBody_);
    column->addWidget(legacyRule(this));
    // The chapter list fills the rest of the height.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("legacyChapterScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    chapterPanel_ = vvp::tintedBox(&AppTokens::chapterBackdrop, 1.0, 0.0, 0, scroll);
    chapterPanel_->setObjectName(QStringLiteral("legacyChapterList"));
    chapterList_ = new QVBoxLayout(chapterPanel_);
    chapterList_->setContentsMargins(0, 0, 0, 0);
    chapterList_->setSpacing(0);
    // The stretch stays the last item, since rebuildLegacyChapters() inserts its rows before it.
    // It keeps a short list at the top of the panel.
    chapterList_->addStretch(1);
    scroll->setWidget(chapterPanel_);
    column->addWidget(scroll, 1);
    column->addWidget(new VideoAiToolbar([this](VideoAiAction action) { onAiAction(action); }, this));
}

// The picture's height follows the window: half of it in landscape, 0.27 of it in portrait.
void VideoPlayerScreen::layLegacyPicture() {
    // The share is taken of the whole window, because this screen fills only part of it. A 1280 x
    // 800 window gives 0.5 * 800 = 400; an 800 x 1280 one gives 0.27 * 1280 = 345.6, cut to 345. A
    // square window counts as landscape.
    const QSize window = this->window() ? this->window()->size() : size();
    const double share = window.width() >= window.height() ? 0.5 : 0.27;
    // This resizes the surface at once, so the rect read below already has the new height. The
    // resize event it may cause comes back here through eventFilter() and ends there, as setting
    // the same height again changes nothing.
    surface_->setFixedHeight(qMax(1, int(window.height() * share)));
    const QRect area = surface_->rect();
    legacySpinner_->move(area.center() - QPoint(legacySpinner_->width() / 2, legacySpinner_->height() / 2));
    status_->setGeometry(area.adjusted(Space::s24, Space::s24, -Space::s24, -Space::s24));
    // No layout manages the strip, so its height has to come from its size hint; it is then pinned
    // to the bottom edge at full width.
    const int controlsHeight = legacyControls_->sizeHint().height();
    legacyControls_->setGeometry(0, area.height() - controlsHeight, area.width(), controlsHeight);
    // A child added to the surface later stacks above the earlier ones; raising the strip brings
    // it back on top.
    legacyControls_->raise();
}

void VideoPlayerScreen::toggleLegacyFullScreen() {
    QWidget* w = window();
    if (!w) return;
    // The state is read from the window and not kept in a flag, so the toggle stays right when
    // full screen was left some other way.
    if (w->isFullScreen()) {
        w->showNormal();
        return;
    }
    qCDebug(lcVideoPlayer).noquote() << "@@@@@ 123 Video openFullscreen";
    w->showFullScreen();
}

// The controls show while the pointer moves over the picture and hide 3 s after it stops.
void VideoPlayerScreen::showLegacyControls() {
    // Pointer moves arrive in a stream; the check limits the log line to the moment the controls
    // really appear.
    if (!legacyControls_->isVisible()) {
        legacyControls_->show();
        qCDebug(lcVideoPlayer).noquote() << "@@@@@ 345 Video controlsVisible";
    }
    // Each call outdates the timers before it. With a 3 s delay, a move at 0 s takes number 5 and
    // one at 2 s takes number 6: the timer firing at 3 s finds 6 instead of 5 and does nothing,
    // and the one at 5 s hides the controls.
    const int generation = ++hideGeneration_;
    QPointer<VideoPlayerScreen> self(this);
    Clock::singleShot(hideDelayMs_, this, [self, generation] {
        // While playback is paused the controls stay up, and no new timer starts until
        // showLegacyControls() runs again.
        if (!self || generation != self->hideGeneration_ || !self->store_->playing()) return;
        self->legacyControls_->hide();
        qCDebug(lcVideoPlayer).noquote() << "@@@@@ Video controlsHiddenEnd";
    });
}

// The filter only watches: it passes every event on to the base class, so the surface still
// handles its own resizes and clicks.
bool VideoPlayerScreen::eventFilter(QObject* watched, QEvent* event) {
    if (layout_ == Layout::legacy && watched == surface_) {
        if (event->type() == QEvent::Resize) layLegacyPicture();
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Enter)
            showLegacyControls();
    }
    return QWidget::eventFilter(watched, event);
}

void VideoPlayerScreen::refreshLegacy() {
    const bool failed = store_->errorText().has_value();
    if (failed) {
        const QString reason = store_->errorText()->trimmed();
        // The text is replaced only on a failure, and a blank reason becomes "Unknown error".
        // After a recovery the old text stays in the label, hidden.
        status_->setText(QStringLiteral("Couldn't play this video\n") + (reason.isEmpty() ? QStringLiteral("Unknown error") : reason));
    }
    status_->setVisible(failed);
    // An error wins over loading, so the spinner never turns behind the failure text.
    legacySpinner_->setVisible(!failed && store_->loading());
    status_->setAccessibleName(status_->text());
    // This can hide the controls but never bring them up: hidden ones stay hidden, and visible
    // ones go when the player is not ready. Showing is left to showLegacyControls().
    legacyControls_->setVisible(store_->ready() && legacyControls_->isVisible());
    // The first time the player is ready the controls appear without a pointer move; the flag
    // keeps later refreshes from bringing them up again.
    if (store_->ready() && !legacyShownOnce_) {
        legacyShownOnce_ = true;
        showLegacyControls();
    }
    // buildLegacy() does not create these buttons, hence the null check.
    if (bookmarkButtons_) bookmarkButtons_->setVisible(store_->ready());
    play_->setActive(store_->ready());
    refreshLegacyTick();
}

// Updates what changes during playback: times, bar, play icon and spinner. refreshLegacy() ends
// with it, so a full refresh covers these too.
void VideoPlayerScreen::refreshLegacyTick() {
    const qint64 p = store_->positionSeconds(), d = store_->durationSeconds();
    time_->setText(video_player_rules::fmtPosition(p));
    // In this layout remaining_ shows the total length, not the time left, as the "of" in the
    // spoken text below says.
    remaining_->setText(video_player_rules::fmtPosition(d));
    time_->setAccessibleName(QStringLiteral("Position ") + time_->text() + QStringLiteral(" of ") + remaining_->text());
    bar_->setState(store_->progressRatio(), {});
    const bool playing = store_->playing();
    play_->setIcon(playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
    play_->setAccessibleName(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    legacySpinner_->setVisible(!store_->errorText() && store_->loading());
    // This player shows neither the live concept nor a speed suggestion over the picture.
    liveConcept_->follow({}, p);
    speedBanner_->follow(std::nullopt);
}

void VideoPlayerScreen::rebuildLegacyChapters() {
    // Deleting a widget also takes it out of its layout, so only the stretch is left and the new
    // rows can count from 0 again. Three chapters take places 0, 1 and 2, with the stretch at 3.
    qDeleteAll(legacyChapterRows_);
    legacyChapterRows_.clear();
    const auto chapters = store_->chapters();
    for (int i = 0; i < chapters.size(); ++i) {
        const qint64 start = chapters[i].startSeconds;
        // The start second is copied into the tap handler, so a row does not depend on the chapter
        // list after this loop.
        auto* row = new LegacyChapterRow(i, chapters[i].title, start, [this, start] { store_->jumpToSeconds(start); }, chapterPanel_);
        chapterList_->insertWidget(i, row);
        legacyChapterRows_.append(row);
    }
}
