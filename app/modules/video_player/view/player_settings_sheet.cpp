/*
 * Shows the player's settings as a sheet and carries out what is picked there. The sheet is drawn
 * once from a `State` snapshot and never touches the store: a press closes it with a small map,
 * which `playerSettingsAsk` awaits and hands to `PlayerSettingsControls::apply`. The controls own
 * the full-screen flag, ask for the store anew at each use and keep the audio-only cover in step
 * with it. Window changes go over a method channel in a free coroutine, so that even the
 * destructor can start one.
 */
#include "app/modules/video_player/view/player_settings_sheet.h"

#include <QEvent>
#include <QLocale>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/video_player/store/video_player_store.h"
#include "app/modules/video_player/view/player_audio_only_panel.h"
#include "app/modules/video_player/view/player_info_toast.h"
#include "app/shell/overlays.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/widgets/border_line.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

constexpr int kSettingsBadge = 34;  // the circle each row's icon stands on

// The sheet's result, as `apply` reads it: the 1.5x button gives choice "speed" with speed 1.5.
// Other choices leave the speed at 0, which `apply` then does not look at.
QVariantMap playerSettingsChoice(const QString& choice, double speed = 0) {
    return {{QStringLiteral("choice"), choice}, {QStringLiteral("speed"), speed}};
}

// "0.75x", and whole speeds with one decimal: "1.0x", "2.0x".
QString playerSettingsSpeedLabel(double speed) {
    // A speed is whole when cutting off its fraction changes nothing. The shortest form would
    // print 2.0 as "2", so whole speeds take the fixed format, while 1.25 keeps both its decimals.
    const bool whole = speed == double(qint64(speed));
    return (whole ? QString::number(speed, 'f', 1) : QString::number(speed, 'g', QLocale::FloatingPointShortest)) + QStringLiteral("x");
}

// Takes just the wanted state and uses no object of the player, so it can still run after the
// controls that started it are gone.
QCoro::Task<void> playerSettingsWindow(bool fullScreen) {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kWindowManager));
    try {
        auto call = channel.invoke(QStringLiteral("setFullScreen"), QVariantMap{{QStringLiteral("isFullScreen"), fullScreen}});
        co_await std::move(call);
    } catch (const std::exception&) {
        // A window that cannot change stays as it is; the player works either way.
    }
}

// The controls may be destroyed while the sheet is open, hence the `QPointer` and the second look
// at it after the await. An invalid result means that nothing was chosen.
QCoro::Task<void> playerSettingsAsk(QPointer<PlayerSettingsControls> controls, QWidget* content) {
    auto shown = Overlays::showSheet(controls, content);
    const QVariant choice = co_await std::move(shown);
    if (controls && choice.isValid()) controls->apply(choice);
}

}  // namespace

PlayerSettingsSheet::PlayerSettingsSheet(State state, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("playerSettingsSheet"));
    setAccessibleName(QStringLiteral("Player settings"));
    // The rows scroll when the window is too short for them.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 8, 0, 0);
    outer->setSpacing(4);
    // The handle sits outside the scroll area, so it stays in place while the rows move.
    // `openSettings` looks up both by type to work out the height, so the sheet needs to contain
    // them.
    outer->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after `setWidget`, which switches the fill on for the widget it is given.
    body->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(16, 8, 16, 16);
    col->setSpacing(8);
    col->addWidget(sheet_parts::text(QStringLiteral("Playback speed"), [](const QObject* c) { return AppTokens::titleSm(c); }, this));
    auto* speeds = new QHBoxLayout;
    speeds->setSpacing(8);
    QWidget* previous = nullptr;
    // Links each control to the one before it, so Tab follows the order of creation: the speeds
    // from left to right, then the rows from top to bottom. It refers to a local variable and may
    // only be used inside this constructor.
    auto chain = [this, &previous](QWidget* w) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    };
    for (const double speed : {0.5, 0.75, 1.0, 1.25, 1.5, 2.0}) {
        // A speed that is not among these six, such as 1.1, leaves all the buttons in outline.
        const bool current = qFuzzyCompare(speed, state.speed);
        auto* b = new sheet_parts::CtaButton(current ? sheet_parts::CtaButton::Kind::primary : sheet_parts::CtaButton::Kind::outline,
                                             playerSettingsSpeedLabel(speed), QString(),
                                             [this, speed] { Overlays::close(this, playerSettingsChoice(QStringLiteral("speed"), speed)); }, 40, this);
        b->setAccessibleName(QStringLiteral("Speed ") + playerSettingsSpeedLabel(speed));
        speeds->addWidget(b);
        chain(b);
    }
    col->addLayout(speeds);
    // One row: the icon on a circle of its colour, the title over what it does, a chevron.
    auto row = [&](const QString& name, const QString& title, const QString& subtitle, const QString& icon, VideoTone tone,
                   const QString& choice) {
        // The press handler outlives the constructor, so it copies `choice`, although the lambda
        // around it captures by reference.
        auto* r = new VideoTapRow(title, [this, choice] { Overlays::close(this, playerSettingsChoice(choice)); }, this);
        r->setObjectName(name);
        r->setAccessibleDescription(subtitle);
        auto* line = new QHBoxLayout(r);
        line->setContentsMargins(8, 6, 8, 6);
        line->setSpacing(12);
        // The tone at 12 % fills the badge and at full strength draws the icon. A radius of half
        // the side, 34 / 2 = 17, turns the box into a circle.
        auto* badge = new RoundedBox([tone](const QObject* o) { return kit_color::at(tone(o), 0.12); }, kit_color::fixed(Qt::transparent),
                                     kSettingsBadge / 2.0, r);
        badge->setObjectName(name + QStringLiteral("Badge"));
        badge->setFixedSize(kSettingsBadge, kSettingsBadge);
        auto* centre = new QHBoxLayout(badge);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(new KitIconView(icon, kSettingsBadge * 0.55, tone, badge), 0, Qt::AlignCenter);
        line->addWidget(badge, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(video_view_parts::text(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600); }, r));
        auto* sub = video_view_parts::text(subtitle, video_view_parts::muted(&AppTokens::caption), r, 2);
        sub->setObjectName(name + QStringLiteral("Subtitle"));
        texts->addWidget(sub);
        line->addLayout(texts, 1);
        line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, r), 0, Qt::AlignVCenter);
        col->addWidget(r);
        chain(r);
    };
    auto header = [&](const QString& text) {
        col->addSpacing(4);
        col->addWidget(new BorderLine(body));
        col->addSpacing(4);
        col->addWidget(sheet_parts::text(text, [](const QObject* c) { return AppTokens::titleSm(c); }, this));
    };
    // Both branches send the same choice, because `apply` flips whatever the store holds at that
    // moment. The audio-only and full-screen rows work alike; only their texts depend on the
    // snapshot.
    if (state.smartSpeedAuto)
        row(QStringLiteral("smartSpeedRow"), QStringLiteral("Smart Speed: AUTO"), QStringLiteral("Playback speed adjusts at recap / dense sections"),
            QStringLiteral("motion_photos_auto"), &AppTokens::warning, QStringLiteral("smartSpeed"));
    else
        row(QStringLiteral("smartSpeedRow"), QStringLiteral("Smart Speed: MANUAL"), QStringLiteral("A banner asks before changing speed"),
            QStringLiteral("speed"), &AppTokens::warning, QStringLiteral("smartSpeed"));
    header(QStringLiteral("Display"));
    if (state.audioOnly)
        row(QStringLiteral("audioOnlyRow"), QStringLiteral("Audio-only: ON"), QStringLiteral("Video frame hidden — audio still playing."),
            QStringLiteral("headphones"), &AppTokens::accent, QStringLiteral("audioOnly"));
    else
        row(QStringLiteral("audioOnlyRow"), QStringLiteral("Audio-only mode"), QStringLiteral("Hide the video, keep the audio for low-data commute."),
            QStringLiteral("headset"), &AppTokens::accent, QStringLiteral("audioOnly"));
    if (state.fullScreen)
        row(QStringLiteral("fullScreenRow"), QStringLiteral("Exit fullscreen window"), QStringLiteral("Restore the windowed player size"),
            QStringLiteral("fullscreen_exit"), &AppTokens::accent, QStringLiteral("fullScreen"));
    else
        row(QStringLiteral("fullScreenRow"), QStringLiteral("Fullscreen window"), QStringLiteral("Maximise the OS window for cinematic view"),
            QStringLiteral("fullscreen"), &AppTokens::accent, QStringLiteral("fullScreen"));
    header(QStringLiteral("Progress"));
    // Unlike the toggles above, the two states send different choices, so each press sets a
    // definite value instead of flipping one.
    if (state.completed)
        row(QStringLiteral("completionRow"), QStringLiteral("Mark as in-progress"), QStringLiteral("Undo the manual completion flag"),
            QStringLiteral("refresh"), &AppTokens::muted, QStringLiteral("inProgress"));
    else
        row(QStringLiteral("completionRow"), QStringLiteral("Mark as complete"),
            QStringLiteral("Tag this lecture as done even if you skipped to the end"), QStringLiteral("check_circle"), &AppTokens::success, QStringLiteral("complete"));
}

PlayerSettingsControls::PlayerSettingsControls(std::function<VideoPlayerStore*()> store, QWidget* picture, QWidget* parent)
    : QWidget(parent), store_(std::move(store)), picture_(picture) {
    setObjectName(QStringLiteral("settingsControls"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* settings = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Settings"), QStringLiteral("tune"),
                                                [this] { openSettings(); }, 40, this);
    settings->setObjectName(QStringLiteral("settingsButton"));
    settings->setAccessibleName(QStringLiteral("Settings"));
    auto* window = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Full screen"), QStringLiteral("fullscreen"),
                                              [this] { startTask(QStringLiteral("video player full screen"), toggleFullScreen()); }, 40, this);
    window->setObjectName(QStringLiteral("fullScreenButton"));
    window->setAccessibleName(QStringLiteral("Full screen"));
    row->addWidget(settings);
    row->addWidget(window);

    // Parented to the picture so that it can cover it; without a picture it falls back to this
    // widget.
    cover_ = new PlayerAudioOnlyPanel(picture ? picture : this);
    cover_->hide();
}

// A window left in full screen by the player goes back when the player closes.
PlayerSettingsControls::~PlayerSettingsControls() {
    // Calls the free coroutine and not `setWindowFullScreen`, which would work on members of an
    // object that is being destroyed.
    if (fullScreen_) startTask(QStringLiteral("video player leaves full screen"), playerSettingsWindow(false));
}

void PlayerSettingsControls::openSettings() {
    Haptics::selection();
    // The store is asked for at each use and not kept, and it may be absent; then no sheet opens.
    VideoPlayerStore* store = store_ ? store_() : nullptr;
    if (!store) return;
    // The values are given by position, and three of the booleans come from the store while one is
    // this object's own flag, so the order has to follow the fields of `State`.
    PlayerSettingsSheet::State state{store->speed(), store->markedComplete(), fullScreen_, store->audioOnly(), store->smartSpeedAuto()};
    auto* sheet = new PlayerSettingsSheet(state);
    // As tall as its rows, never over 85 % of the window (then it scrolls).
    const int limit = int(window()->height() * 0.85);
    const auto* handle = sheet->findChild<sheet_parts::GrabHandle*>();
    // The part above the scroll area: top margin, handle and one spacing.
    const int above = sheet->layout()->contentsMargins().top() + handle->height() + sheet->layout()->spacing();
    // The height is taken from the rows, since a scroll area's own size hint is capped and would
    // come out short for a long list. With 16 px above and rows of 500 px the sheet wants 16 + 500
    // + 8 = 524 px; a 1000 px window allows 850 and it gets them, a 600 px window allows 510 and
    // the rows scroll.
    sheet->setFixedHeight(std::min(above + sheet->findChild<QScrollArea*>()->widget()->sizeHint().height() + 8, limit));
    startTask(QStringLiteral("video player settings"), playerSettingsAsk(this, sheet));
}

QCoro::Task<void> PlayerSettingsControls::toggleFullScreen() {
    Haptics::medium();
    // Reads the flag as last requested. As it is updated before the first wait, a second press
    // during a slow change asks for the opposite state and does not repeat the first.
    auto set = setWindowFullScreen(!fullScreen_);
    co_await std::move(set);
}

// The state is the last one asked for, at once: a key pressed while the window changes acts on
// the window it will be.
QCoro::Task<void> PlayerSettingsControls::setWindowFullScreen(bool on) {
    // Only a real change updates the button and emits the signal, but the request to the window
    // goes out each time, so asking again for the same state sends it again.
    const bool changed = fullScreen_ != on;
    fullScreen_ = on;
    if (changed) {
        // A portrait lock while the window fills the screen, the full-screen icon otherwise.
        if (auto* button = findChild<sheet_parts::CtaButton*>(QStringLiteral("fullScreenButton"))) {
            button->setIcon(on ? QStringLiteral("screen_lock_portrait") : QStringLiteral("fullscreen"));
            button->setAccessibleName(on ? QStringLiteral("Leave full screen") : QStringLiteral("Full screen"));
        }
        // Emitted before the window is asked, so listeners hear of the requested state, even if
        // the window then fails to follow.
        emit windowFullScreenChanged(on);
    }
    auto call = playerSettingsWindow(on);
    // No member is used after this wait, during which the object may be destroyed. Code added
    // below it would need a guard.
    co_await std::move(call);
}

void PlayerSettingsControls::apply(const QVariant& value) {
    VideoPlayerStore* store = store_ ? store_() : nullptr;
    // The store is fetched again here because it may have gone away while the sheet was open; the
    // choice is then dropped.
    if (!store) return;
    const QVariantMap map = value.toMap();
    const QString choice = map.value(QStringLiteral("choice")).toString();
    if (choice == QLatin1String("speed")) {
        store->setSpeed(map.value(QStringLiteral("speed")).toDouble());
    } else if (choice == QLatin1String("smartSpeed")) {
        store->setSmartSpeedAuto(!store->smartSpeedAuto());
        // The message is chosen from the store after the change, so it names the new mode.
        say(store->smartSpeedAuto() ? QStringLiteral("Smart Speed: AUTO — playback adjusts as the AI suggests.")
                                    : QStringLiteral("Smart Speed: MANUAL — banner asks you first."));
    } else if (choice == QLatin1String("audioOnly")) {
        store->setAudioOnly(!store->audioOnly());
        // Has to follow the store's change, as the cover is shown or hidden by what the store
        // says. The signal comes last, when the cover is already in its new state.
        refreshCover();
        emit audioOnlyChanged(store->audioOnly());
        say(store->audioOnly() ? QStringLiteral("Audio-only mode ON — saves data + battery.")
                               : QStringLiteral("Audio-only mode OFF — video back."));
    } else if (choice == QLatin1String("fullScreen")) {
        startTask(QStringLiteral("video player full screen"), toggleFullScreen());
    } else if (choice == QLatin1String("complete")) {
        store->setMarkedComplete(true);
    } else if (choice == QLatin1String("inProgress")) {
        store->setMarkedComplete(false);
    }
}

// Removes the two buttons but keeps the object, so the cover, `apply` and the full-screen state go
// on working. A second call is harmless, since deleting null does nothing. The buttons are
// destroyed at once, so this must not be called from one of their own press handlers.
void PlayerSettingsControls::dropButtons() {
    delete findChild<QWidget*>(QStringLiteral("settingsButton"));
    delete findChild<QWidget*>(QStringLiteral("fullScreenButton"));
    hide();
}

void PlayerSettingsControls::refreshCover() {
    VideoPlayerStore* store = store_ ? store_() : nullptr;
    // Without a store the cover counts as off and is hidden, keeping its last title.
    const bool on = store && store->audioOnly();
    if (store) cover_->setTitle(store->inputs().title);
    // The cover is in no layout here, so it takes its host's size each time it is shown.
    if (QWidget* host = cover_->parentWidget(); on && host) cover_->setGeometry(host->rect());
    cover_->setVisible(on);
    // Siblings added to the host after the cover would otherwise lie on top of it.
    if (on) cover_->raise();
}

void PlayerSettingsControls::say(const QString& text) {
    PlayerInfoToast::show(this, text);
}
