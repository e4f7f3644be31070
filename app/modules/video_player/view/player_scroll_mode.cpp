/*
 * Builds the scroll layout as one column whose controls call back through the `Actions` the owner
 * passes in, so a press changes nothing here by itself. State comes the other way: the owner calls
 * `refresh` with a `View`, and the button, progress line, caption and two of the chips are
 * rewritten from it. The constructor creates every widget that `refresh` and `holdPicture` use, so
 * both can be called as soon as it returns. The play button lies outside the layouts and is placed
 * by hand, which is why two resize paths end in `placeMiniPlayer`.
 */
#include "app/modules/video_player/view/player_scroll_mode.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_player/store/video_player_rules.h"
#include "app/modules/video_player/view/player_chrome_parts.h"
#include "app/modules/video_player/view/video_ai_toolbar.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"

using player_chrome_parts::ChromeIcon;
using sheet_parts::CtaButton;

namespace {

// A black strip or box (the bar over the mini player, the mini player itself).
class PlayerBlackBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

// The mini player: a tap returns to the full-screen layout, as an upward swipe faster than
// 320 px/s does; its play button takes its own clicks.
class PlayerMiniBox : public PlayerBlackBox {
public:
    PlayerMiniBox(std::function<void()> toFullScreen, QWidget* parent) : PlayerBlackBox(parent), toFullScreen_(std::move(toFullScreen)) {
        setObjectName(QStringLiteral("miniPlayer"));
        setAccessibleName(QStringLiteral("Mini player, click for full screen"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // The start height and time are kept so that the release can tell a tap from a swipe;
        // nothing happens on the press itself.
        pressY_ = e->position().y();
        pressMs_ = e->timestamp();
        // Accepting the press makes this box the receiver of the matching release, and keeps the
        // click from going on to the parent.
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        e->accept();
        // Qt's y grows downwards, so an upward drag gives a negative travel, and the swipe test
        // compares against a negative limit.
        const double travel = e->position().y() - pressY_;
        // Any other drag leaves the player where it is.
        const bool tap = std::abs(travel) < 24;
        // With the limit at 320 px/s, 80 px upwards in 200 ms is -400 px/s and passes, while the
        // same 80 px in 400 ms is -200 px/s and does nothing.
        const bool swipeUp = video_player_rules::swipeVelocity(travel, qint64(e->timestamp() - pressMs_)) < -video_player_rules::kSwipeVelocity;
        if ((tap || swipeUp) && toFullScreen_) toFullScreen_();
    }

    void resizeEvent(QResizeEvent*) override {
        if (onResize) onResize();
    }

public:
    // Set by the owner after construction and empty until then, hence the check in `resizeEvent`.
    // It lets the owner place the button again when a layout, and not the owner's own resize,
    // changes this box.
    std::function<void()> onResize;

private:
    std::function<void()> toFullScreen_;
    double pressY_ = 0;
    quint64 pressMs_ = 0;
};

// Keeps the picture it holds filling it.
class PlayerPictureSlot : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent*) override {
        // The slot has no layout, so its direct children are sized here. This runs only when the
        // slot itself changes size; a picture added later needs its first geometry from
        // `holdPicture`.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setGeometry(rect());
    }
};

// The played share along the mini player's foot: the accent over a faint white track.
class PlayerProgressLine : public QWidget {
public:
    explicit PlayerProgressLine(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("miniProgressLine"));
        setFixedHeight(3);
        // The line lies over the foot of the mini player; letting the mouse through means a click
        // on those 3 px still counts as a click on the box.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setValue(double played) {
        played = std::clamp(played, 0.0, 1.0);
        // The comparison comes after the clamp, so repeated values past the end, such as 1.2 and
        // then 1.3, both become 1.0 and cause one repaint at most.
        if (played == played_) return;
        played_ = played;
        update();
    }
    double value() const { return played_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), kit_color::at(Qt::white, 0.15));
        p.fillRect(QRectF(0, 0, width() * played_, height()), AppTokens::accent(this));
    }

private:
    double played_ = 0.0;
};

// The callback is copied into the chip when it is built, so a later change to `actions_` would not
// reach it. An empty callback is allowed and makes the press do nothing.
CtaButton* playerScrollChip(const QString& label, const QString& icon, const QString& name, std::function<void()> onTap, QWidget* parent) {
    auto* chip = new CtaButton(CtaButton::Kind::outline, label, icon, [onTap] { if (onTap) onTap(); }, 36, parent);
    // Half of the 36 px height given above; the two have to change together for the ends to stay
    // round.
    chip->setCornerRadius(18);  // fully rounded
    chip->setObjectName(name);
    chip->setAccessibleName(label);
    return chip;
}

}  // namespace

PlayerScrollMode::PlayerScrollMode(const QString& title, Actions actions, QWidget* download, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("scrollMode"));
    setAutoFillBackground(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar(title));
    column->addWidget(buildMiniPlayer());
    // The stretch of 1 gives the body all the height left over by the bar, the mini player and the
    // tool bar.
    column->addWidget(buildBody(title, download), 1);
    auto* toolbar = new VideoAiToolbar([this](VideoAiAction a) { if (actions_.aiAction) actions_.aiAction(a); }, this);
    column->addWidget(toolbar);
}

QWidget* PlayerScrollMode::buildTopBar(const QString& title) {
    auto* bar = new PlayerBlackBox(this);
    bar->setObjectName(QStringLiteral("scrollTopBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    row->setSpacing(Space::s4);
    auto* close = new ChromeIcon(QStringLiteral("close"), QStringLiteral("scrollCloseButton"), 24, false,
                                 [this] { if (actions_.close) actions_.close(); }, bar);
    close->setAccessibleName(QStringLiteral("Close"));
    close->setToolTip(QStringLiteral("Close"));
    row->addWidget(close);
    auto* name = new KitText(title, [](const QObject* o) {
        return sheet_parts::weighted(AppTokens::body(o), 600).withColor(Qt::white);
    }, bar);
    name->setObjectName(QStringLiteral("scrollTopTitle"));
    name->setMaxLines(1);
    name->setProperty("textMayBeCut", true);
    row->addWidget(name, 1);
    auto* full = new ChromeIcon(QStringLiteral("fullscreen"), QStringLiteral("enterFullScreenButton"), 24, false,
                                [this] { if (actions_.fullScreen) actions_.fullScreen(); }, bar);
    full->setAccessibleName(QStringLiteral("Full-screen layout"));
    full->setToolTip(QStringLiteral("Switch back to fullscreen"));
    row->addWidget(full);
    return bar;
}

QWidget* PlayerScrollMode::buildMiniPlayer() {
    auto* mini = new PlayerMiniBox([this] { if (actions_.fullScreen) actions_.fullScreen(); }, this);
    // `mini_` is a plain `QWidget*`, so the hook is set through the typed local pointer.
    mini->onResize = [this] { placeMiniPlayer(); };
    mini_ = mini;
    auto* column = new QVBoxLayout(mini_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    slot_ = new PlayerPictureSlot(mini_);
    slot_->setObjectName(QStringLiteral("miniPlayerPicture"));
    column->addWidget(slot_, 1);
    // The played share along the foot: the accent over a faint white track.
    auto* line = new PlayerProgressLine(mini_);
    // The closure keeps the line's type out of the header. It holds a bare pointer, valid as long
    // as the mini player that owns the line.
    line_ = [line](double played) { line->setValue(played); };
    column->addWidget(line);
    // Deliberately not added to the column, which would give it a row of its own instead of
    // letting it float over the picture.
    play_ = new ChromeIcon(QStringLiteral("play_arrow"), QStringLiteral("miniPlayButton"), 42, true,
                           [this] { if (actions_.playPause) actions_.playPause(); }, mini_);
    play_->setAccessibleName(QStringLiteral("Play"));
    play_->setToolTip(play_->accessibleName());
    return mini_;
}

QWidget* PlayerScrollMode::buildBody(const QString& title, QWidget* download) {
    PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s12), Space::s8);
    // The body fills its pane of the player's split view, whose divider sets its width.
    PageScroll::keepOwnWidth(page.area);
    page.area->setObjectName(QStringLiteral("scrollBody"));
    auto* name = new KitText(title, [](const QObject* o) { return AppTokens::titleMd(o); }, page.body);
    name->setObjectName(QStringLiteral("scrollTitle"));
    page.column->addWidget(name);
    caption_ = new KitText(QString(), [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, page.body);
    caption_->setObjectName(QStringLiteral("scrollCaption"));
    page.column->addWidget(caption_);
    // The chips wrap onto a second line when the pane is narrow: each stays whole and in sight,
    // none is cut at the edge.
    auto* chips = new QWidget(page.body);
    chips->setObjectName(QStringLiteral("scrollChips"));
    chips->setAutoFillBackground(false);
    auto* row = new ChipFlowLayout(chips, Space::s8);
    row->setContentsMargins(0, Space::s4, 0, Space::s8);
    row->addWidget(playerScrollChip(QStringLiteral("Mark moment"), QStringLiteral("star_border"), QStringLiteral("scrollMarkMoment"),
                                    actions_.markMoment, chips));
    // This chip and the speed chip are kept in members because `refresh` rewrites their labels;
    // the others never change.
    later_ = playerScrollChip(QStringLiteral("Save for later"), QStringLiteral("bookmark_border"), QStringLiteral("scrollSaveForLater"),
                              actions_.saveForLater, chips);
    row->addWidget(later_);
    row->addWidget(playerScrollChip(QStringLiteral("Moments"), QStringLiteral("bookmarks"), QStringLiteral("scrollMoments"), actions_.moments, chips));
    if (download) {
        // The new parent takes ownership, so the download chip is deleted together with this
        // widget.
        download->setParent(chips);
        row->addWidget(download);
    }
    row->addWidget(playerScrollChip(QStringLiteral("Manager"), QStringLiteral("download_for_offline"), QStringLiteral("scrollManager"),
                                    actions_.manager, chips));
    row->addWidget(playerScrollChip(QStringLiteral("Info"), QStringLiteral("info_outline"), QStringLiteral("scrollInfo"), actions_.info, chips));
    speed_ = playerScrollChip(QStringLiteral("1x"), QStringLiteral("speed"), QStringLiteral("scrollSpeed"), actions_.speed, chips);
    row->addWidget(speed_);
    page.column->addWidget(chips);
    page.column->addStretch(1);
    return page.area;
}

void PlayerScrollMode::holdPicture(QWidget* picture) {
    // Null is accepted and only clears the pointer; a picture already in the slot stays there.
    picture_ = picture;
    if (!picture) return;
    picture->setParent(slot_);
    picture->setGeometry(slot_->rect());
    // `setParent` hides a widget, so without this call the picture would stay invisible after the
    // move.
    picture->show();
    play_->raise();
}

void PlayerScrollMode::refresh(const View& v) {
    play_->setIcon(v.playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
    play_->setAccessibleName(v.playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    // Read back from the accessible name, so the two texts cannot differ; the name has to be set
    // first.
    play_->setToolTip(play_->accessibleName());
    line_(v.played);
    caption_->setText(v.caption);
    speed_->setLabel(v.speedText);
    // The label alone would be read out as "1.5x"; this makes it "Playback speed 1.5x".
    speed_->setAccessibleName(QStringLiteral("Playback speed ") + v.speedText);
    later_->setLabel(v.savedForLater ? QStringLiteral("Saved for later") : QStringLiteral("Save for later"));
    later_->setIcon(v.savedForLater ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"));
    later_->setAccessibleName(later_->label());
}

// The mini player is 32 % of the window's height; the picture fills it, the button sits in its centre.
void PlayerScrollMode::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeMiniPlayer();
}

void PlayerScrollMode::placeMiniPlayer() {
    // A resize can come through the hook before the button exists, while the mini player is still
    // being built.
    if (!play_) return;
    const QWidget* win = window();
    const int h = int((win ? win->height() : height()) * 0.32);
    // Changing the height resizes the box, which calls this method again through `onResize`. The
    // check ends that round trip, since the second pass finds the height already right.
    if (mini_->height() != h) mini_->setFixedHeight(h);
    const QSize s = play_->sizeHint();
    // The 3 is the progress line's height, so the button is centred on the picture and not on the
    // whole box. In a 900 px window the box is 288 px, and a 42 px button starts at (288 - 3 - 42)
    // / 2 = 121.
    play_->setGeometry((mini_->width() - s.width()) / 2, (mini_->height() - 3 - s.height()) / 2, s.width(), s.height());
}
