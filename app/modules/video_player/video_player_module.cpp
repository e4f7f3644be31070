#include <QTime>
#include <QWidget>

#include "app/core/module_registry.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/video_player.h"
#include "app/modules/video_player/view/video_download_hooks.h"
#include "app/modules/video_player/view/video_player_screen.h"
#include "app/modules/video_player/view/video_player_services.h"

namespace video_player_module {

namespace {

VideoPlayerScreen* videoPlayerScreen(const VideoPlayerInputs& inputs, VideoPlayerStore::Services services,
                                     const video_player_services::ScreenCell& cell) {
    auto* screen = new VideoPlayerScreen(
        inputs, std::move(services), video_player_services::backendFactory(),
        [](const VideoPlayerInputs& in, QWidget* parent) { return video_download_hooks::playerDownloadButton(in, parent); });
    *cell = screen;
    return screen;
}

RouteRow playerRow() {
    return RouteRow{QString::fromLatin1(video_player::kPlayerRoute), ArgumentShape::mapOrNone, RouteTransition::platform, true,
                    [](const RouteArgs& args) -> QWidget* {
                        auto cell = std::make_shared<QPointer<QWidget>>();
                        return videoPlayerScreen(VideoPlayerInputs::from(args.map()), video_player_services::production(cell), cell);
                    },
                    {}};
}

// The older player's arguments: "HH:MM:SS" resume text and its own thumbnail key. It plays in
// the same player as the main route (a real picture that drives saves and seeks), saving every
// 15 s and at each pause.
QVariantMap videoPlayerLegacyArguments(QVariantMap map) {
    const QString pause = map.value(QStringLiteral("pauseTime")).toString().trimmed();
    if (pause.contains(QLatin1Char(':'))) {
        const QTime at = QTime::fromString(pause, pause.count(QLatin1Char(':')) == 2 ? QStringLiteral("H:m:s") : QStringLiteral("m:s"));
        map.insert(QStringLiteral("pauseTime"), at.isValid() ? QString::number(at.msecsSinceStartOfDay() / 1000) : QString());
    }
    if (!map.contains(QStringLiteral("thumbnail"))) map.insert(QStringLiteral("thumbnail"), map.value(QStringLiteral("videoThumbnail")));
    return map;
}

RouteRow legacyPlayerRow() {
    return RouteRow{QString::fromLatin1(video_player::kLegacyPlayerRoute), ArgumentShape::mapOrNone, RouteTransition::platform, true,
                    [](const RouteArgs& args) -> QWidget* {
                        auto cell = std::make_shared<QPointer<QWidget>>();
                        auto services = video_player_services::production(cell);
                        services.saveEveryMs = 15'000;
                        services.saveOnPause = true;
                        return videoPlayerScreen(VideoPlayerInputs::from(videoPlayerLegacyArguments(args.map())), std::move(services), cell);
                    },
                    {}};
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    // The catalogue's lists ask these for their download controls and the smart review; this
    // registration replaces the catalogue's empty default.
    registry.addStore<VideoCatalogueHooks>(QStringLiteral("VideoCatalogueHooks"),
                                           [](AppScope&) { return video_download_hooks::filledHooks(); });
    registry.addRoutes({playerRow(), legacyPlayerRow()});
}

}  // namespace video_player_module
