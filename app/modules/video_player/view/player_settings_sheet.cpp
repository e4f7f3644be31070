#include "app/modules/video_player/view/player_settings_sheet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/video_player/store/video_player_store.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

QVariantMap playerSettingsChoice(const QString& choice, double speed = 0) {
    return {{QStringLiteral("choice"), choice}, {QStringLiteral("speed"), speed}};
}

QString playerSettingsSpeedLabel(double speed) { return QString::number(speed) + QStringLiteral("×"); }

QCoro::Task<void> playerSettingsWindow(bool fullScreen) {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kWindowManager));
    try {
        auto call = channel.invoke(QStringLiteral("setFullScreen"), QVariantMap{{QStringLiteral("isFullScreen"), fullScreen}});
        co_await std::move(call);
    } catch (const std::exception&) {
        // A window that cannot change stays as it is; the player works either way.
    }
}

QCoro::Task<void> playerSettingsAsk(QPointer<PlayerSettingsControls> controls, QWidget* content) {
    auto shown = Overlays::showSheet(controls, content);
    const QVariant choice = co_await std::move(shown);
    if (controls && choice.isValid()) controls->apply(choice);
}

QCoro::Task<void> playerSettingsIgnore(QCoro::Task<QVariant> task) { co_await std::move(task); }

}  // namespace

PlayerSettingsSheet::PlayerSettingsSheet(State state, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("playerSettingsSheet"));
    setAccessibleName(QStringLiteral("Player settings"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 8, 16, 16);
    col->setSpacing(8);
    col->addWidget(sheet_parts::text(QStringLiteral("Playback speed"), [](const QObject* c) { return AppTokens::titleSm(c); }, this));
    auto* speeds = new QHBoxLayout;
    speeds->setSpacing(8);
    QWidget* previous = nullptr;
    auto chain = [this, &previous](QWidget* w) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    };
    for (const double speed : {0.5, 0.75, 1.0, 1.25, 1.5, 2.0}) {
        const bool current = qFuzzyCompare(speed, state.speed);
        auto* b = new sheet_parts::CtaButton(current ? sheet_parts::CtaButton::Kind::primary : sheet_parts::CtaButton::Kind::outline,
                                             playerSettingsSpeedLabel(speed), QString(),
                                             [this, speed] { Overlays::close(this, playerSettingsChoice(QStringLiteral("speed"), speed)); }, 40, this);
        b->setAccessibleName(QStringLiteral("Speed ") + playerSettingsSpeedLabel(speed));
        speeds->addWidget(b);
        chain(b);
    }
    col->addLayout(speeds);
    auto row = [&](const QString& name, const QString& label, const QString& icon, const QString& choice) {
        auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, label, icon,
                                             [this, choice] { Overlays::close(this, playerSettingsChoice(choice)); }, 44, this);
        b->setObjectName(name);
        b->setAccessibleName(label);
        col->addWidget(b);
        chain(b);
    };
    row(QStringLiteral("smartSpeedRow"), state.smartSpeedAuto ? QStringLiteral("Smart Speed: AUTO") : QStringLiteral("Smart Speed: MANUAL"),
        QStringLiteral("auto_awesome"), QStringLiteral("smartSpeed"));
    row(QStringLiteral("audioOnlyRow"), state.audioOnly ? QStringLiteral("Audio only: ON") : QStringLiteral("Audio only: OFF"),
        QStringLiteral("headphones"), QStringLiteral("audioOnly"));
    row(QStringLiteral("fullScreenRow"), state.fullScreen ? QStringLiteral("Exit full screen") : QStringLiteral("Full screen window"),
        state.fullScreen ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen"), QStringLiteral("fullScreen"));
    if (state.completed)
        row(QStringLiteral("completionRow"), QStringLiteral("Mark as in-progress"), QStringLiteral("replay"), QStringLiteral("inProgress"));
    else
        row(QStringLiteral("completionRow"), QStringLiteral("Mark as complete"), QStringLiteral("check_circle"), QStringLiteral("complete"));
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

    cover_ = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, picture ? picture : this);
    cover_->setObjectName(QStringLiteral("audioOnlyCover"));
    auto* lines = new QVBoxLayout(cover_);
    lines->addStretch(1);
    lines->addWidget(sheet_parts::text(QStringLiteral("Audio only"), [](const QObject* c) { return AppTokens::titleMd(c); }, cover_, Qt::AlignCenter));
    lines->addWidget(sheet_parts::text(QStringLiteral("The lecture plays on without its picture."),
                                       [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, cover_, Qt::AlignCenter));
    lines->addStretch(1);
    cover_->hide();
}

// A window left in full screen by the player goes back when the player closes.
PlayerSettingsControls::~PlayerSettingsControls() {
    if (fullScreen_) startTask(QStringLiteral("video player leaves full screen"), playerSettingsWindow(false));
}

void PlayerSettingsControls::openSettings() {
    VideoPlayerStore* store = store_ ? store_() : nullptr;
    if (!store) return;
    PlayerSettingsSheet::State state{store->speed(), store->markedComplete(), fullScreen_, store->audioOnly(), store->smartSpeedAuto()};
    startTask(QStringLiteral("video player settings"), playerSettingsAsk(this, new PlayerSettingsSheet(state)));
}

QCoro::Task<void> PlayerSettingsControls::toggleFullScreen() {
    QPointer<PlayerSettingsControls> self(this);
    const bool next = !fullScreen_;
    auto call = playerSettingsWindow(next);
    co_await std::move(call);
    if (self) self->fullScreen_ = next;
}

void PlayerSettingsControls::apply(const QVariant& value) {
    VideoPlayerStore* store = store_ ? store_() : nullptr;
    if (!store) return;
    const QVariantMap map = value.toMap();
    const QString choice = map.value(QStringLiteral("choice")).toString();
    if (choice == QLatin1String("speed")) {
        store->setSpeed(map.value(QStringLiteral("speed")).toDouble());
    } else if (choice == QLatin1String("smartSpeed")) {
        store->setSmartSpeedAuto(!store->smartSpeedAuto());
        say(store->smartSpeedAuto() ? QStringLiteral("Smart Speed: AUTO — playback adjusts as the AI suggests.")
                                    : QStringLiteral("Smart Speed: MANUAL — banner asks you first."));
    } else if (choice == QLatin1String("audioOnly")) {
        store->setAudioOnly(!store->audioOnly());
        refreshCover();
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

void PlayerSettingsControls::refreshCover() {
    VideoPlayerStore* store = store_ ? store_() : nullptr;
    const bool on = store && store->audioOnly();
    if (QWidget* host = cover_->parentWidget(); on && host) cover_->setGeometry(host->rect());
    cover_->setVisible(on);
    if (on) cover_->raise();
}

void PlayerSettingsControls::say(const QString& text) {
    startTask(QStringLiteral("video player settings message"), playerSettingsIgnore(Overlays::showToast(this, text, 2000)));
}
