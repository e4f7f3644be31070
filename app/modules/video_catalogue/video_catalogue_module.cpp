#include <QPointer>
#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/navigator_key.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_catalogue/view/video_chapter_detail_screen.h"
#include "app/modules/video_catalogue/view/video_home_screen.h"
#include "app/modules/video_catalogue/view/video_lectures_screen.h"
#include "app/modules/video_catalogue/view/video_subject_detail.h"
#include "app/modules/video_catalogue/view/video_topic_category_screen.h"
#include "app/modules/video_catalogue/view/video_topic_list_screen.h"
#include "app/services/cache/account_reset.h"
#include "app/services/downloads/download_service.h"
#include "app/shell/navigator.h"

namespace video_catalogue_module {

namespace {

QWidget* videoCatalogueViewFor(QObject* context) {
    if (auto* widget = qobject_cast<QWidget*>(context)) return widget;
    return qobject_cast<QWidget*>(appNavigatorKey().currentContext());
}

VideoCategoryStore::Host videoCatalogueStoreHost() {
    VideoCategoryStore::Host host;
    host.openRoute = [](QObject* context, const QString& route) {
        QWidget* place = videoCatalogueViewFor(context);
        Navigator* navigator = place ? Navigator::of(place) : nullptr;
        if (!navigator) return;
        QPointer<Navigator> guard(navigator);
        startTask(QStringLiteral("video catalogue opens ") + route, [guard, route]() -> QCoro::Task<void> {
            if (!guard) co_return;
            auto push = guard->pushNamed(route);
            co_await std::move(push);
        });
    };
    return host;
}

RouteRow homeRow(const char* name) {
    return RouteRow{QString::fromLatin1(name), ArgumentShape::none, RouteTransition::platform, true,
                    [](const RouteArgs&) -> QWidget* { return new VideoHomeScreen(); }, {}};
}

RouteRow topicListRow() {
    return RouteRow{QString::fromLatin1(video_catalogue::kTopicListRoute), ArgumentShape::mapOrNone, RouteTransition::platform, true,
                    [](const RouteArgs& args) -> QWidget* { return new VideoTopicListScreen(VideoTopicListScreen::Args::from(args.map())); },
                    {}};
}

// The older lists need their title and id as texts; a page asked for without them is refused
// (the route table shows its empty page) rather than listing the children of nothing.
template <typename Page>
RouteRow legacyRow(const char* name, const char* titleKey, const char* idKey) {
    const QString title = QString::fromLatin1(titleKey), id = QString::fromLatin1(idKey);
    return RouteRow{QString::fromLatin1(name), ArgumentShape::map, RouteTransition::slide, true,
                    [title, id](const RouteArgs& args) -> QWidget* { return new Page(args.text(title), args.text(id)); },
                    [title, id](const RouteArgs& args) {
                        args.text(title);
                        args.text(id);
                    }};
}

RouteRow legacySubjectsRow() {
    return RouteRow{QStringLiteral("videoLecturesLegacy"), ArgumentShape::none, RouteTransition::slide, true,
                    [](const RouteArgs&) -> QWidget* { return new VideoLecturesScreen(); }, {}};
}

RouteRow chapterRow() {
    return RouteRow{QString::fromLatin1(video_catalogue::kLegacyChapterRoute), ArgumentShape::map, RouteTransition::slide, true,
                    [](const RouteArgs& args) -> QWidget* {
                        return new VideoChapterDetailScreen(args.text(QStringLiteral("chapter")), args.text(QStringLiteral("subcatId")));
                    },
                    [](const RouteArgs& args) {
                        args.text(QStringLiteral("chapter"));
                        args.text(QStringLiteral("subcatId"));
                        args.optText(QStringLiteral("subject"));
                    }};
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    // One store for the app: wired to the download queue once, and told at once which lectures
    // are already on disk, so no list offers them for download again after a restart.
    registry.addStore<VideoCategoryStore>(QStringLiteral("VideoCategoryStore"), [](AppScope&) {
        auto* store = new VideoCategoryStore(videoCatalogueStoreHost());
        store->wireDownloadService(DownloadService::instance());
        store->restoreDownloadedIds();
        // One student's catalogue progress never shows to the next one.
        AccountReset::watch(store, [store] { store->clearCatalogue(); });
        return store;
    });
    // The player's module fills these; until then the controls that call them are not shown.
    registry.addStore<VideoCatalogueHooks>(QStringLiteral("VideoCatalogueHooks"), [](AppScope&) { return new VideoCatalogueHooks(); });
    registry.addRoutes({homeRow("videolectures"), homeRow("videohome"), topicListRow(), legacySubjectsRow(),
                        legacyRow<VideoSubjectDetail>(video_catalogue::kLegacySubjectRoute, "subject", "vid"),
                        legacyRow<VideoTopicCategoryScreen>(video_catalogue::kLegacyTopicRoute, "chapter", "subcatId"),
                        chapterRow()});
}

}  // namespace video_catalogue_module
