/*
 * Builds the buttons, texts and seek bar over the picture and keeps them laid out on the pane. The
 * constructor makes three block widgets as children of the pane, each with its own layout inside,
 * then watches the pane so that place() can set the blocks' geometry by hand. Taps and seeks leave
 * through the callbacks in actions_, and state comes back through refresh(), which writes one
 * snapshot into the controls. A tap therefore changes no icon or text here by itself: the play
 * icon turns to pause only when a later refresh() says the player is playing.
 */
#include "app/modules/video_player/view/player_chrome.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_player/view/player_chrome_parts.h"
#include "app/modules/video_player/view/player_seek_bar.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using player_chrome_parts::ChromeIcon;
using player_chrome_parts::ChromePill;

namespace {

// White text over the picture (`opacity` of white), on one line cut with an ellipsis.
KitText* playerChromeText(const QString& text, double opacity, const QString& name, QWidget* parent, bool caption = true) {
    // The style is a function of the widget it is asked for, so it can look the tokens up there.
    // It captures by value because it may be called after this function has returned, when
    // references to the parameters would dangle.
    auto* label = new KitText(text, [opacity, caption](const QObject* o) {
        return (caption ? AppTokens::caption(o) : sheet_parts::weighted(AppTokens::body(o), 600)).withColor(kit_color::at(Qt::white, opacity));
    }, parent);
    label->setObjectName(name);
    label->setMaxLines(1);
    label->setProperty("textMayBeCut", true);
    return label;
}

// The name set here is how a block or control is found from outside, so renaming one breaks
// whatever looks it up.
QWidget* playerChromeBlock(const QString& name, QWidget* pane) {
    auto* block = new QWidget(pane);
    block->setObjectName(name);
    return block;
}

ChromeIcon* playerChromeIcon(const QString& icon, const QString& name, const QString& label, std::function<void()> onTap, QWidget* parent,
                             double size = 24, bool backdrop = false) {
    // The icon button draws no text, so the label is given twice: as the accessible name for
    // screen readers and as the tooltip for the pointer.
    auto* button = new ChromeIcon(icon, name, size, backdrop, std::move(onTap), parent);
    button->setAccessibleName(label);
    button->setToolTip(label);
    return button;
}

}  // namespace

// Being a child of the pane, this object is deleted with it. The three blocks must exist before
// the event filter is installed and place() runs, because place() uses them without a null check.
PlayerChrome::PlayerChrome(QWidget* pane, Actions actions, QWidget* download) : QObject(pane), pane_(pane), actions_(std::move(actions)) {
    top_ = buildTop(download);
    centre_ = buildCentre();
    bottom_ = buildBottom();
    pane->installEventFilter(this);
    place();
}

QWidget* PlayerChrome::buildTop(QWidget* download) {
    QWidget* block = playerChromeBlock(QStringLiteral("chromeTopRow"), pane_);
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
    row->setSpacing(Space::s4);
    // Wraps an action so that one left empty makes its button do nothing instead of throwing
    // std::bad_function_call. The inner lambda holds its own copy of the action, so assigning to
    // actions_ later would not reach buttons already built.
    auto call = [](const std::function<void()>& f) { return [f] { if (f) f(); }; };
    row->addWidget(playerChromeIcon(QStringLiteral("close"), QStringLiteral("closePlayerButton"), QStringLiteral("Close"), call(actions_.close), block));
    row->addWidget(playerChromeIcon(QStringLiteral("view_agenda"), QStringLiteral("viewModeButton"),
                                    QStringLiteral("Switch to scroll mode (info + chapters below)"), call(actions_.viewMode), block));
    row->addWidget(playerChromeIcon(QStringLiteral("help_outline"), QStringLiteral("tourButton"),
                                    QStringLiteral("Tutorial — re-run feature walkthrough"), call(actions_.help), block));
    // The stretch takes the spare width, which pushes the buttons added after it to the right
    // edge.
    row->addStretch(1);
    if (download) {
        // The block becomes the parent and so the owner of the control, which then hides, shows
        // and dies with the top row. With a null download the row simply closes up, with no gap.
        download->setParent(block);
        row->addWidget(download);
    }
    row->addWidget(playerChromeIcon(QStringLiteral("star_border"), QStringLiteral("markMomentButton"), QStringLiteral("Mark this moment"),
                                    call(actions_.star), block));
    // This button and the window button are kept in members because refresh() changes their icons
    // and names. The other buttons of the row look the same in each state, so no pointer to them
    // is kept.
    save_ = playerChromeIcon(QStringLiteral("bookmark_border"), QStringLiteral("saveForLaterButton"), QStringLiteral("Save for later"),
                             call(actions_.saveForLater), block);
    row->addWidget(save_);
    window_ = playerChromeIcon(QStringLiteral("fullscreen"), QStringLiteral("fullScreenButton"), QStringLiteral("Full screen"),
                               call(actions_.windowFullScreen), block);
    row->addWidget(window_);
    row->addWidget(playerChromeIcon(QStringLiteral("settings"), QStringLiteral("settingsButton"), QStringLiteral("Settings"),
                                    call(actions_.settings), block));
    return block;
}

QWidget* PlayerChrome::buildCentre() {
    QWidget* block = playerChromeBlock(QStringLiteral("chromeTransport"), pane_);
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    // The spacing lies between the buttons' boxes, which are 12 px wider than their icons. The row
    // is thus 60 + 28 + 76 + 28 + 60 = 252 px wide plus its margins, and neighbouring icons stand
    // 28 + 6 + 6 = 40 px apart.
    row->setSpacing(28);
    auto call = [](const std::function<void()>& f) { return [f] { if (f) f(); }; };
    row->addWidget(playerChromeIcon(QStringLiteral("replay_10"), QStringLiteral("rewindButton"), QStringLiteral("Back 10 s"),
                                    call(actions_.rewind), block, 48, true), 0, Qt::AlignVCenter);
    play_ = playerChromeIcon(QStringLiteral("play_arrow"), QStringLiteral("playButton"), QStringLiteral("Play"), call(actions_.playPause), block,
                             64, true);
    row->addWidget(play_, 0, Qt::AlignVCenter);
    row->addWidget(playerChromeIcon(QStringLiteral("forward_10"), QStringLiteral("forwardButton"), QStringLiteral("Forward 10 s"),
                                    call(actions_.forward), block, 48, true), 0, Qt::AlignVCenter);
    return block;
}

QWidget* PlayerChrome::buildBottom() {
    QWidget* block = playerChromeBlock(QStringLiteral("chromeBottom"), pane_);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s12);
    column->setSpacing(Space::s6);
    chapter_ = playerChromeText(QString(), 1.0, QStringLiteral("chapterLabel"), block, false);
    // Hidden until refresh() brings a label. A layout skips hidden widgets, so without a chapter
    // the block is shorter and the times row moves up against its top margin.
    chapter_->hide();
    column->addWidget(chapter_);
    auto* times = new QHBoxLayout();
    times->setSpacing(Space::s8);
    elapsed_ = playerChromeText(QStringLiteral("00:00"), 1.0, QStringLiteral("positionText"), block);
    times->addWidget(elapsed_);
    // Unlike the buttons, the bar reads actions_.seek at the moment of the seek, through this
    // object. The bar passes on a fraction, and turning it into a time is left to the action.
    bar_ = new PlayerSeekBar([this](double f) { if (actions_.seek) actions_.seek(f); }, block);
    // Stretch 1 gives the bar the width the two times leave, so it shrinks a little when a time
    // grows from "59:59" to "1:00:00".
    times->addWidget(bar_, 1);
    remaining_ = playerChromeText(QStringLiteral("-00:00"), 0.7, QStringLiteral("remainingText"), block);
    times->addWidget(remaining_);
    column->addLayout(times);
    auto* pills = new QHBoxLayout();
    pills->setSpacing(Space::s8);
    auto call = [](const std::function<void()>& f) { return [f] { if (f) f(); }; };
    auto* info = new ChromePill(QStringLiteral("Info"), call(actions_.info), block);
    info->setObjectName(QStringLiteral("infoButton"));
    pills->addWidget(info);
    auto* chapters = new ChromePill(QStringLiteral("Chapters"), call(actions_.chapters), block);
    chapters->setObjectName(QStringLiteral("chaptersButton"));
    pills->addWidget(chapters);
    pills->addStretch(1);
    // Only the starting text: refresh() replaces it with the speed in use, and the pointer is kept
    // for that.
    speed_ = new ChromePill(QStringLiteral("1x"), call(actions_.speed), block);
    speed_->setObjectName(QStringLiteral("speedButton"));
    pills->addWidget(speed_);
    column->addLayout(pills);
    return block;
}

// Writes the whole snapshot each time, without comparing it with the last one, so callers can pass
// a fresh View whenever something may have changed. A View field left at its default is shown as
// such: an empty elapsed text clears the label.
void PlayerChrome::refresh(const View& v) {
    play_->setIcon(v.playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
    play_->setAccessibleName(v.playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    play_->setToolTip(play_->accessibleName());  // the pointer's hint names what a click does now
    elapsed_->setText(v.elapsed);
    elapsed_->setAccessibleName(v.positionName);
    remaining_->setText(v.remaining);
    bar_->setState(v.played, v.chapterMarks);
    chapter_->setText(v.chapterLabel);
    // An empty label hides the line instead of leaving a blank one, which changes the height the
    // bottom block asks for.
    chapter_->setVisible(!v.chapterLabel.isEmpty());
    speed_->setText(v.speedText);
    speed_->setAccessibleName(QStringLiteral("Playback speed ") + v.speedText);
    save_->setIcon(v.savedForLater ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"));
    // The saved colour is handed over as a token role, which the icon resolves against itself at
    // each paint, while white is fixed because the picture behind stays dark.
    save_->setColor(v.savedForLater ? ColorRole(&AppTokens::warning) : kit_color::fixed(Qt::white));
    save_->setToolTip(v.savedForLater ? QStringLiteral("Saved for later") : QStringLiteral("Save for later"));
    // The tooltip states only the state, so the accessible name adds what a press does now: it
    // removes the saved lecture.
    save_->setAccessibleName(v.savedForLater ? QStringLiteral("Saved for later, remove") : QStringLiteral("Save for later"));
    window_->setIcon(v.windowFullScreen ? QStringLiteral("screen_lock_portrait") : QStringLiteral("fullscreen"));
    window_->setAccessibleName(v.windowFullScreen ? QStringLiteral("Leave full screen") : QStringLiteral("Full screen"));
    window_->setToolTip(window_->accessibleName());
    // The texts set above can change the blocks' size hints, above all when the chapter line comes
    // or goes, so the geometry is worked out again. Otherwise a taller bottom block would stay
    // squeezed into its old height.
    place();
}

void PlayerChrome::setShown(bool shown) {
    shown_ = shown;
    // A control going with the keys on it hands them to the pane, so they stay with the player
    // instead of passing on to the next control of the page (the side panel's).
    QWidget* focus = QApplication::focusWidget();
    // The focus is moved before the blocks are hidden, since Qt itself passes the focus on once
    // the focused widget hides. Focus that lies outside the blocks is left alone, and so is the
    // focus while the pane is not visible.
    if (!shown && pane_ && pane_->isVisible() && focus)
        for (QWidget* block : blocks())
            if (block->isAncestorOf(focus)) pane_->setFocus(Qt::OtherFocusReason);
    for (QWidget* block : blocks()) {
        block->setVisible(shown);
        // Raising puts the block above siblings on the pane that were added or raised while it was
        // hidden.
        if (shown) block->raise();
    }
    // Text that changed while the blocks were hidden may have altered their sizes, so they are
    // placed afresh on showing.
    if (shown) place();
}

// The top row across the pane, the transport in its centre, the bottom block along its foot.
void PlayerChrome::place() {
    // The pointer clears itself when the pane is destroyed, and the blocks, being its children, go
    // with it, so nothing below may be touched then.
    if (!pane_) return;
    const int w = pane_->width(), h = pane_->height();
    const int topH = top_->sizeHint().height();
    top_->setGeometry(0, 0, w, topH);
    const QSize c = centre_->sizeHint();
    // Centres the transport at its preferred size: on a 1280 by 720 pane, a 268 by 92 block lands
    // at x 506, y 314. On a pane narrower than the block, x goes negative and both ends are cut
    // about equally.
    centre_->setGeometry((w - c.width()) / 2, (h - c.height()) / 2, c.width(), c.height());
    const int bottomH = bottom_->sizeHint().height();
    // Anchored by its lower edge, so a chapter line makes the block grow upwards while the pills
    // stay where they are.
    bottom_->setGeometry(0, h - bottomH, w, bottomH);
}

// The filter only listens. It returns the base result, which is false, so the pane still receives
// its own resize and show events.
bool PlayerChrome::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pane_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) place();
    return QObject::eventFilter(watched, event);
}
