#include <QElapsedTimer>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QHBoxLayout>
#include <QPalette>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/core/module_registry.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_catalogue/view/video_topic_list_screen.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/store/smart_resume_service.h"
#include "app/modules/video_player/view/player_chapter_row.h"
#include "app/services/storage/preferences.h"
#include "app/modules/video_player/view/player_rail_chapter_row.h"
#include "app/modules/video_player/view/player_chapters_sheet.h"
#include "app/modules/video_player/view/player_chrome_parts.h"
#include "app/modules/video_player/view/player_download_control.h"
#include "app/modules/video_player/view/player_scroll_mode.h"
#include "app/modules/video_player/view/player_full_screen_pane.h"
#include "app/modules/video_player/view/player_moments_controls.h"
#include "app/modules/video_player/view/player_seek_bar.h"
#include "app/modules/video_player/view/speed_suggestion_banner.h"
#include "app/modules/video_player/view/smart_review_player.h"
#include "app/modules/video_player/view/video_queued_snack_bar.h"
#include "app/modules/video_player/view/transcript_search_sheet.h"
#include "app/modules/video_player/store/video_download_rules.h"
#include "app/modules/video_player/view/quality_row.h"
#include "app/modules/video_player/view/video_download_hooks.h"
#include "app/modules/video_player/view/video_download_action_chip.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/video_player/view/player_tour_button.h"
#include "app/modules/video_player/view/video_player_screen.h"
#include "app/modules/video_player/view/video_bookmark_fab_cluster.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/video_bookmarks_sheet.h"
#include "app/widgets/tour_host.h"
#include "app/modules/video_player/view/video_player_services.h"
#include "app/modules/video_player/view/legacy_quality_source.h"
#include "app/modules/video_player/view/legacy_chapter_row.h"
#include "app/modules/video_player/view/player_moments_controls.h"
#include "app/modules/video_player/view/player_settings_sheet.h"
#include "app/modules/video_player/view/player_tour_button.h"
#include "app/modules/video_player/store/legacy_player_connectivity.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/core/network/connectivity_monitor.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/device/device_performance.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "app/widgets/desktop_ai_rail.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/downloads/download_service.h"
#include "app/services/downloads/download_task.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/enrichment/video_enrichment_service.h"
#include "app/services/enrichment/video_study_plan_service.h"
#include "app/services/recents/recent_video_entry.h"
#include "app/services/recents/recent_videos_service.h"
#include "app/services/recents/video_position_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/db_helper.h"
#include "app/shell/navigator.h"
#include "app/shell/overlay_layer.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/video_catalogue/view/video_catalogue_world.h"
#include "tests/app/modules/video_player/store/fake_video_player.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/floating_cover_check.h"
#include "engine/messenger.h"
#include "engine/channel_names.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

namespace video_player_module {
void registerModule(ModuleRegistry& registry);
}
namespace enrichment_registration {
void registerModule(ModuleRegistry& registry);
}

using video_catalogue_testing::VideoCatalogueWorld;

namespace {

// Counts the lines a log capture holds at the moment a page is hidden (it leaves the stack).
class PlayerScreensHideWatch : public QObject {
public:
    PlayerScreensHideWatch(const storage_services_testing::LogCapture& log, QWidget* page) : log_(log) { page->installEventFilter(this); }
    int linesAtHide = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && linesAtHide < 0) linesAtHide = int(log_.lines().size());
        return false;
    }

private:
    const storage_services_testing::LogCapture& log_;
};

// The catalogue's window with the player's routes and hooks in place, and every player the
// routes make a fake one the test can reach.
class PlayerScreensWorld {
public:
    explicit PlayerScreensWorld(bool dark = false) : world(dark) {
        if (!world.ready()) return;
        // The player's tour offer stays out of the way unless a test asks for it.
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("video_player")));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        video_player_module::registerModule(registry);
        Routes::addRows(registry.routes());
        VideoCatalogueHooks* filled = video_download_hooks::filledHooks();
        world.hooks().downloadChip = filled->downloadChip;
        world.hooks().showDownloadManager = filled->showDownloadManager;
        world.hooks().enqueueMultipleVideos = filled->enqueueMultipleVideos;
        world.hooks().openSmartReview = filled->openSmartReview;
        delete filled;
        board = new DuzeriContextBoard(AppScope::of(world.window()));
        AppScope::of(world.window())->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), board);
        video_player_services::backendOverride() = [this](QWidget*, QObject* owner) -> VideoPlayerBackend* {
            auto* player = new FakeVideoPlayer(owner);
            players.append(player);
            return player;
        };
        // The walks here outlast the chrome's 3 s; the hide itself is tested on its own.
        VideoPlayerScreen::hideDelayOverride() = 600'000;
        SmartReviewStore::hideDelayOverride() = 600'000;
    }
    ~PlayerScreensWorld() {
        video_player_services::backendOverride() = {};
        VideoPlayerScreen::hideDelayOverride() = 0;
        SmartReviewStore::hideDelayOverride() = 0;
    }

    // The newest player page (a closed one may linger until its deferred delete).
    VideoPlayerScreen* screen() const {
        const auto all = world.window()->findChildren<VideoPlayerScreen*>();
        return all.isEmpty() ? nullptr : all.last();
    }
    bool shot(const QString& name) {
        const QString dir = build_paths::built(QStringLiteral("screenshots/video_player"));
        QDir().mkpath(dir);
        QTest::qWait(150);
        return testing_support::saveShot(world.window()->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // The control of that name on screen (each layout of the player has its own), else the first.
    template <typename T>
    T* named(const QString& name) const {
        const auto all = world.window()->findChildren<T*>(name);
        for (T* w : all)
            if (w->isVisible()) return w;
        return all.isEmpty() ? nullptr : all.first();
    }

    VideoCatalogueWorld world;
    DuzeriContextBoard* board = nullptr;
    QList<QPointer<FakeVideoPlayer>> players;
};

QString playerScreensText(QWidget* root, const QString& name) {
    auto* text = root->findChild<KitText*>(name);
    return text ? text->text() : QString();
}

}  // namespace

class VideoPlayerScreensTest : public QObject {
    Q_OBJECT
private slots:
    // The seek bar hands over the fraction under the pointer, kept on the bar at both ends, and
    // says nothing while it has no width to measure against.
    void seekBarSeeksWithinItsWidthOnly() {
        QList<double> seeks;
        PlayerSeekBar bar([&](double f) { seeks.append(f); });
        bar.resize(212, 14);
        bar.show();
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(0, 7));
        QCOMPARE(seeks, (QList<double>{0.0}));
        QTest::mouseMove(&bar, QPoint(400, 7));
        QCOMPARE(seeks.last(), 1.0);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(400, 7));
        seeks.clear();
        bar.resize(0, 14);
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(0, 7));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(0, 7));
        QVERIFY(seeks.isEmpty());
    }

    // Topic list → a lecture plays; closing saves where it stopped; the continue-watching row
    // reopens it there.
    void lecturePlaysFromTheTopicListAndResumes() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("videotopiclist"), QVariantMap{{QStringLiteral("subcategoryId"), QStringLiteral("sub-card-1")}});
        VideoTopicListScreen* list = nullptr;
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            list = w.world.window()->findChild<VideoTopicListScreen*>();
            return list && !list->isLoading() && !list->flatVisible().isEmpty();
        }));
        const VideoTopicModel first = list->flatVisible().first();
        const QString firstTitle = first.title.value_or(first.topic.value_or(QString()));
        VideoTapRow* lecture = nullptr;
        for (auto* row : list->findChildren<VideoTapRow*>())
            if (!lecture && row->accessibleName() == firstTitle) lecture = row;
        QVERIFY(lecture);
        const QString title = lecture->accessibleName();
        QTest::mouseClick(lecture, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.world.top() == QLatin1String("videoplaydetail"); }));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        VideoPlayerStore* store = w.screen()->store();
        QVERIFY(!w.players.isEmpty() && w.players.last());
        QVERIFY2(w.players.last()->sources.value(0).startsWith(QStringLiteral("http://127.0.0.1")), qPrintable(w.players.last()->sources.value(0)));
        QVERIFY(store->playing());
        const QString contentId = store->inputs().effectiveContentId();
        QVERIFY(!contentId.isEmpty());
        w.players.last()->moveTo(42'000);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return playerScreensText(w.world.window(), QStringLiteral("positionText")) == QStringLiteral("00:42"); }));
        QVERIFY(w.shot(QStringLiteral("player_light")));
        // The star marks the moment: its toast floats over the picture.
        auto* moments = w.screen()->findChild<PlayerMomentsControls*>(QStringLiteral("momentsControls"));
        QVERIFY(moments);
        QWidget* star = w.named<QWidget>(QStringLiteral("markMomentButton"));
        QVERIFY2(star->isVisible(), "star hidden");
        QTest::mouseClick(star, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return moments->toastText().startsWith(QStringLiteral("Saved at 00:42")); }));
        QVERIFY(w.shot(QStringLiteral("player_moment_light")));
        // The speed pill cycles: 1 → 1.25 → 1.5.
        auto* speedPill = w.named<player_chrome_parts::ChromePill>(QStringLiteral("speedButton"));
        QCOMPARE(speedPill->text(), QStringLiteral("1x"));
        QTest::mouseClick(speedPill, Qt::LeftButton);
        QTest::mouseClick(speedPill, Qt::LeftButton);
        QCOMPARE(store->speed(), 1.5);
        QCOMPARE(w.players.last()->speeds.last(), 1.5);
        QCOMPARE(speedPill->text(), QStringLiteral("1.5x"));
        // The summary sheet (from the scroll mode's tool bar) from the lecture's enrichment: a key moment jumps the player there.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return store->enrichment().has_value() && !store->enrichment()->keyMoments.isEmpty(); }));
        QCOMPARE(store->chapters().size(), store->enrichment()->chapterSummaries.size());
        w.screen()->enterScrollMode();
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("summaryButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("summarySheet")) != nullptr; }));
        QVERIFY(w.shot(QStringLiteral("summary_sheet_light")));
        auto* moment = w.named<QWidget>(QStringLiteral("summarySheet"))->findChild<VideoTapRow*>(QStringLiteral("momentTile"));
        QVERIFY(moment);
        const qint64 momentAt = store->enrichment()->keyMoments.first().seconds;
        QTest::mouseClick(moment, Qt::LeftButton);
        QVERIFY(momentAt >= 0);
        QCOMPARE(w.players.last()->seeks.last(), qMin<qint64>(momentAt, store->durationSeconds()) * 1000);
        QVERIFY(Overlays::dismissTop(w.world.window()));
        w.players.last()->moveTo(42'000);
        // Back in the scroll mode returns to the full-screen layout; from there it closes the
        // player: one save with the position.
        QPointer<FakeVideoPlayer> player = w.players.last();
        QVERIFY(!w.world.navigator().maybePop());
        QVERIFY(w.screen()->fullScreenLayout());
        QCOMPARE(w.world.top(), QStringLiteral("videoplaydetail"));
        QVERIFY(w.world.navigator().maybePop());
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.world.top() == QLatin1String("videotopiclist"); }));
        std::optional<RecentVideoEntry> recent;
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            for (const auto& e : testing_support::awaitTask(RecentVideosService::instance().all()))
                if (e.videoId == contentId && e.positionSeconds.value_or(0) == 42) recent = e;
            return recent.has_value();
        }));
        QCOMPARE(recent->title, title);
        // Continue watching hands the position back; the player resumes there.
        QVariantMap again{{QStringLiteral("videoPlayUrl"), recent->contentUrl.value_or(QString())},
                          {QStringLiteral("contentId"), contentId},
                          {QStringLiteral("titleId"), contentId},
                          {QStringLiteral("pauseTime"), QString::number(*recent->positionSeconds)},
                          {QStringLiteral("title"), recent->title}};
        w.world.open(QStringLiteral("videoplaydetail"), again);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        QCOMPARE(w.players.last()->seeks, QList<qint64>{42'000});
    }

    // A seek, a few seconds played, then back: the lecture list, reloading as the player closes,
    // says "Resume from" the play head (not an older save), and the lecture opened from the list
    // starts there.
    void leavingAfterASeekKeepsThePlayHeadAsTheResumePoint() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        // Progress reaches the server as in the app: through the study plan's client.
        auto* plan = AppScope::find<VideoStudyPlanService>(w.world.window());
        QVERIFY(plan);
        plan->followProgressOf(RecentVideosService::instance());
        w.world.open(QStringLiteral("videotopiclist"), QVariantMap{{QStringLiteral("subcategoryId"), QStringLiteral("sub-card-1")}});
        VideoTopicListScreen* list = nullptr;
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            list = w.world.window()->findChild<VideoTopicListScreen*>();
            return list && !list->isLoading() && !list->flatVisible().isEmpty();
        }));
        // A lecture the student has not started.
        QString title;
        for (const VideoTopicModel& v : list->flatVisible())
            if (title.isEmpty() && !v.isCompleted.value_or(false) && v.notStart.value_or(true)) title = v.title.value_or(v.topic.value_or(QString()));
        QVERIFY(!title.isEmpty());
        const auto rowOf = [&]() -> VideoTapRow* {
            for (auto* row : list->findChildren<VideoTapRow*>())
                if (row->accessibleName() == title && row->findChild<KitText*>(QStringLiteral("resumeFrom"))) return row;
            for (auto* row : list->findChildren<VideoTapRow*>())
                if (row->accessibleName() == title) return row;
            return nullptr;
        };
        QVERIFY(rowOf());
        QVERIFY2(!rowOf()->findChild<KitText*>(QStringLiteral("resumeFrom")), "a fresh lecture has no resume point");
        QTest::mouseClick(rowOf(), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        QPointer<FakeVideoPlayer> player = w.players.last();
        QVERIFY(w.screen()->store()->playing());
        player->moveTo(16'000);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return playerScreensText(w.screen(), QStringLiteral("positionText")) == QStringLiteral("00:16"); }));
        w.screen()->store()->seekTo(240);
        QCOMPARE(player->seeks, QList<qint64>{240'000});
        player->moveTo(245'000);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return playerScreensText(w.screen(), QStringLiteral("positionText")) == QStringLiteral("04:05"); }));
        QVERIFY(w.world.navigator().maybePop());
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.world.top() == QLatin1String("videotopiclist"); }));
        QString resume;
        const bool shown = VideoCatalogueWorld::waitFor([&] {
            VideoTapRow* row = rowOf();
            auto* text = row ? row->findChild<KitText*>(QStringLiteral("resumeFrom")) : nullptr;
            resume = text ? text->text() : QString();
            return resume.startsWith(QStringLiteral("Resume from 4:05"));
        });
        QVERIFY2(shown, qPrintable(resume));
        // The list's card reopens the lecture where it says.
        QTest::mouseClick(rowOf(), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready() && w.players.last() != player; }));
        QCOMPARE(w.players.last()->seeks, QList<qint64>{245'000});
    }

    // A lecture opened straight by its id (search, a bookmark, a note, a link), in an app where
    // no page of the catalogue has looked up the study plan yet, which is what passes the
    // lecture's progress on to the server: the player's open sees to it, so the place saved
    // after it reaches the server, and the next opening starts there.
    void aLectureOpenedByAnyRoadReportsItsPlaceToTheServer() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        enrichment_registration::registerModule(registry);
        RecentVideosService::instance().setProgressSink({});
        // The app's own scope, whose study plan is made on its first lookup.
        AppScope scope;
        QWidget page;
        AppScope::attach(&page, &scope);
        auto cell = std::make_shared<QPointer<QWidget>>(&page);
        const VideoPlayerStore::Services services = video_player_services::production(cell);
        const QString lecture = QStringLiteral("vid-card-5");
        RecentVideoEntry entry;
        entry.videoId = lecture;
        entry.contentId = lecture;
        entry.title = QStringLiteral("Stable angina");
        testing_support::awaitTask(services.recordOpen(entry));
        testing_support::awaitTask(services.saveProgress(lecture, 1200, false, 313));
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            const std::optional<VideoPosition> at = testing_support::awaitTask(VideoPositionService::instance().fetch(lecture));
            return at && at->positionSeconds == 313;
        }));
    }

    // The player opens in the full-screen layout, its chrome up. The view-mode button leads to the
    // scroll mode: the bar with the title, the mini player, the caption with the position, the
    // chips and the AI tool bar. There Escape and the close button come back to the full-screen
    // layout (the window follows each switch) and the page stays; from the full-screen layout
    // Escape closes the player.
    // In a small window the tutor's Ask button stands beside the AI rail, never on it: no row,
    // chevron or text of the rail lies under it wherever the rail is scrolled, with every row
    // closed and with the Notes row open.
    void askButtonLeavesTheRailClear_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1024 x 700") << QSize(1024, 700);
    }
    void askButtonLeavesTheRailClear() {
        QFETCH(QSize, size);
        PlayerScreensWorld w(true);
        QVERIFY(w.world.ready());
        // The tutor's button as the app builds it, at the distances the screen asks for.
        Routes::addRows({RouteRow{QStringLiteral("duzeriAskButton"), ArgumentShape::any, RouteTransition::slide, false,
                                  [](const RouteArgs& args) -> QWidget* {
                                      return new DuzeriAware(int(args.optInteger(QStringLiteral("bottom")).value_or(130)),
                                                             int(args.optInteger(QStringLiteral("right")).value_or(16)));
                                  },
                                  {}}});
        w.world.window()->resize(size);
        w.world.open(QStringLiteral("videoplaydetail"),
                     QVariantMap{{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/a.mp4")},
                                 {QStringLiteral("title"), QStringLiteral("Stable angina")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        VideoPlayerScreen* screen = w.screen();
        DuzeriAware* ask = nullptr;
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return (ask = screen->findChild<DuzeriAware*>()) && ask->isVisible(); }));
        DesktopAIRail* rail = nullptr;
        const auto clearWhereverScrolled = [&](const char* state) {
            rail = w.named<DesktopAIRail>(QStringLiteral("videoAiRail"));
            if (!rail || !rail->isVisible()) return false;
            int checked = 0;
            for (QScrollArea* area : rail->findChildren<QScrollArea*>()) {
                if (!area->isVisibleTo(screen)) continue;
                QScrollBar* bar = area->verticalScrollBar();
                for (int stop = 0;; stop = std::min(bar->maximum(), stop + std::max(1, bar->pageStep() / 2))) {
                    bar->setValue(stop);
                    QTest::qWait(20);
                    const QStringList hidden = testing_support::hiddenUnder(screen, ask->geometry(), {ask});
                    if (!hidden.isEmpty()) {
                        qWarning("%s, scrolled to %d: %s", state, stop, qPrintable(hidden.join(QStringLiteral("; "))));
                        return false;
                    }
                    ++checked;
                    if (stop >= bar->maximum()) break;
                }
            }
            return checked > 0;
        };
        QTest::qWait(200);
        QVERIFY(clearWhereverScrolled("rows closed"));
        // The lecture's AI notes come in after the button stood: the rail is built again, with
        // the same room.
        Q_EMIT screen->store()->enrichmentChanged();
        QTest::qWait(100);
        QVERIFY(clearWhereverScrolled("rail built again"));
        desktop_ai_rail::RailButton* notes = nullptr;
        for (auto* button : rail->buttons())
            if (button->topRow()->accessibleName() == QLatin1String("Notes")) notes = button;
        QVERIFY(notes && notes->hasPanel());
        notes->tap();
        QTest::qWait(400);  // the row opens over 240 ms
        QVERIFY(clearWhereverScrolled("Notes open"));
        QVERIFY(w.shot(QStringLiteral("player_ask_button_%1_dark").arg(size.width())));
    }

    void layoutsSwitchAndBackReturnsToFullScreen() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        QList<bool> windowCalls;
        testing_support::setFakeHandler(w.world.messenger(), QString::fromLatin1(engine::channels::kWindowManager),
                                        [&windowCalls](const engine::MethodCall& call) -> QVariant {
                                            windowCalls.append(call.arguments.toMap().value(QStringLiteral("isFullScreen")).toBool());
                                            return {};
                                        });
        w.world.open(QStringLiteral("home"));  // a page to come back to
        w.world.open(QStringLiteral("videoplaydetail"),
                     QVariantMap{{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/a.mp4")},
                                 {QStringLiteral("title"), QStringLiteral("Cardiac cycle")},
                                 {QStringLiteral("topic_name"), QStringLiteral("Valves")},
                                 {QStringLiteral("subcategory_name"), QStringLiteral("Cardiac")},
                                 {QStringLiteral("category_name"), QStringLiteral("Cardiology")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        VideoPlayerScreen* screen = w.screen();
        QVERIFY(screen->fullScreenLayout() && screen->controlsVisible());
        QVERIFY(w.named<QWidget>(QStringLiteral("chromeTopRow"))->isVisible());
        QVERIFY(w.named<QWidget>(QStringLiteral("playerDimLayer"))->isVisible());
        QVERIFY(!w.named<QWidget>(QStringLiteral("scrollMode"))->isVisible());
        QCOMPARE(w.named<QWidget>(QStringLiteral("viewModeButton"))->toolTip(), QStringLiteral("Switch to scroll mode (info + chapters below)"));
        w.players.last()->moveTo(95'000);
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("viewModeButton")), Qt::LeftButton);
        QVERIFY(!screen->fullScreenLayout());
        QVERIFY(w.named<QWidget>(QStringLiteral("scrollMode"))->isVisible());
        QVERIFY(!w.named<QWidget>(QStringLiteral("chromeTopRow"))->isVisible());
        QCOMPARE(playerScreensText(w.world.window(), QStringLiteral("scrollTopTitle")), QStringLiteral("Cardiac cycle"));
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            return playerScreensText(w.world.window(), QStringLiteral("scrollCaption")) == QStringLiteral("Valves · Cardiac · Cardiology  ·  01:35 / 05:00");
        }));
        // The mini player is 32 % of the window high and holds the picture.
        QWidget* mini = w.named<QWidget>(QStringLiteral("miniPlayer"));
        QCOMPARE(mini->height(), int(w.world.window()->height() * 0.32));
        QVERIFY(mini->isAncestorOf(w.named<QWidget>(QStringLiteral("videoSurface"))));
        QStringList chips;
        for (const char* name : {"scrollMarkMoment", "scrollSaveForLater", "scrollMoments", "scrollManager", "scrollInfo", "scrollSpeed"}) {
            auto* chip = w.named<sheet_parts::CtaButton>(QString::fromLatin1(name));
            chips << chip->label();
            QCOMPARE(chip->cornerRadius(), chip->sizeHint().height() / 2.0);  // fully rounded
        }
        QCOMPARE(chips, (QStringList{"Mark moment", "Save for later", "Moments", "Manager", "Info", "1x"}));
        // Every chip is whole and in sight, on a narrow window too: the row wraps, none is cut
        // at the pane's edge.
        const auto chipsInSight = [&] {
            auto* area = w.named<QAbstractScrollArea>(QStringLiteral("scrollBody"));
            if (!area) return false;
            const QRect seen = area->viewport()->rect();
            for (const char* name : {"scrollMarkMoment", "scrollSaveForLater", "scrollMoments", "scrollManager", "scrollInfo", "scrollSpeed"}) {
                QWidget* chip = w.named<QWidget>(QString::fromLatin1(name));
                if (!chip || !chip->isVisible()) return false;
                const QRect at(chip->mapTo(area->viewport(), QPoint(0, 0)), chip->size());
                if (at.left() < seen.left() || at.right() > seen.right()) return false;
            }
            return true;
        };
        QVERIFY(VideoCatalogueWorld::waitFor(chipsInSight));
        const QSize wide = w.world.window()->size();
        w.world.window()->resize(420, wide.height());
        QVERIFY(VideoCatalogueWorld::waitFor(chipsInSight));
        w.world.window()->resize(wide);
        QVERIFY(w.named<QWidget>(QStringLiteral("videoAiToolbar"))->isVisible());
        QVERIFY(w.shot(QStringLiteral("player_scroll_mode_light")));
        // Escape (the system back) in the scroll mode: back to the full-screen layout, still here.
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(screen->fullScreenLayout());
        QCOMPARE(w.world.top(), QStringLiteral("videoplaydetail"));
        QVERIFY(w.named<QWidget>(QStringLiteral("fullScreenPane"))->isAncestorOf(w.named<QWidget>(QStringLiteral("videoSurface"))));
        // The close button of the scroll mode does the same.
        screen->enterScrollMode();
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("scrollCloseButton")), Qt::LeftButton);
        QVERIFY(screen->fullScreenLayout());
        QCOMPARE(w.world.top(), QStringLiteral("videoplaydetail"));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return windowCalls == QList<bool>{false, true, false, true}; }));
        QVERIFY(w.shot(QStringLiteral("player_full_screen_light")));
        const QSize size = w.world.window()->size();
        w.world.window()->resize(800, 600);
        QVERIFY(w.shot(QStringLiteral("player_full_screen_800_light")));
        w.world.window()->resize(size);
        // The full-screen layout put the window in full screen: Escape only takes it out of it,
        // the layout and the rail stay. The next Escape is the back request, which closes the
        // player (the window is already back to its size).
        QCOMPARE(w.named<QWidget>(QStringLiteral("fullScreenButton"))->accessibleName(), QStringLiteral("Leave full screen"));
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return windowCalls.size() == 5 && !windowCalls.last(); }));
        QCOMPARE(w.world.top(), QStringLiteral("videoplaydetail"));
        QVERIFY(screen->fullScreenLayout());
        QVERIFY(w.named<QWidget>(QStringLiteral("videoAiRail"))->isVisible());
        QCOMPARE(w.named<QWidget>(QStringLiteral("fullScreenButton"))->accessibleName(), QStringLiteral("Full screen"));
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.world.top() != QLatin1String("videoplaydetail"); }));
        QTest::qWait(50);
        QCOMPARE(windowCalls.size(), 5);
    }

    // The player's keys (Space, Left, Right) reach the video while the player holds the keys or
    // the pointer: after a click on a control of its chrome (which the key does not press again),
    // once the chrome has hidden with the keys on it, and with the pointer on the picture while
    // the side panel holds the keys. A control reached by Tab keeps Space for its own press; the
    // pointer on the side panel leaves the keys there. The chrome's full-screen button and
    // Escape: Escape takes the window out of full screen and leaves the player in place.
    void keysReachTheVideo_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void keysReachTheVideo() {
        QFETCH(bool, dark);
        PlayerScreensWorld w(dark);
        QVERIFY(w.world.ready());
        QList<bool> windowCalls;
        testing_support::setFakeHandler(w.world.messenger(), QString::fromLatin1(engine::channels::kWindowManager),
                                        [&windowCalls](const engine::MethodCall& call) -> QVariant {
                                            windowCalls.append(call.arguments.toMap().value(QStringLiteral("isFullScreen")).toBool());
                                            return {};
                                        });
        w.world.open(QStringLiteral("home"));
        w.world.open(QStringLiteral("videoplaydetail"), QVariantMap{{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/a.mp4")},
                                                                    {QStringLiteral("title"), QStringLiteral("Cardiac cycle")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        VideoPlayerScreen* screen = w.screen();
        FakeVideoPlayer* player = w.players.last();
        player->moveTo(60'000);
        const auto press = [](Qt::Key key) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, key);
        };
        const auto railRow = [&]() -> QWidget* {
            auto* rail = w.named<DesktopAIRail>(QStringLiteral("videoAiRail"));
            return rail && !rail->buttons().isEmpty() ? rail->buttons().first()->topRow() : nullptr;
        };
        QVERIFY(railRow());
        // A click on the speed: Space then plays or pauses, and the speed moved once.
        QWidget* speed = w.named<QWidget>(QStringLiteral("speedButton"));
        QTest::mouseClick(speed, Qt::LeftButton);
        const double clicked = screen->store()->speed();
        QVERIFY(clicked != 1.0);
        bool playing = screen->store()->playing();
        press(Qt::Key_Space);
        QTRY_COMPARE(screen->store()->playing(), !playing);
        QCOMPARE(screen->store()->speed(), clicked);
        press(Qt::Key_Right);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !player->seeks.isEmpty() && player->seeks.last() == 70'000; }));
        // The chrome hides with the keys on its button: they stay with the player.
        screen->setHideDelayMs(50);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !screen->controlsVisible(); }));
        QVERIFY(QApplication::focusWidget() && !railRow()->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != railRow());
        playing = screen->store()->playing();
        press(Qt::Key_Space);
        QTRY_COMPARE(screen->store()->playing(), !playing);
        screen->setHideDelayMs(600'000);
        // The side panel holds the keys since a click there; the pointer on the picture brings
        // them to the video, and no sheet of the panel opens.
        QWidget* pane = w.named<QWidget>(QStringLiteral("fullScreenPane"));
        railRow()->setFocus(Qt::MouseFocusReason);
        QTest::mouseMove(pane, QPoint(pane->width() / 4, pane->height() / 3));
        QTRY_VERIFY(pane->underMouse());
        playing = screen->store()->playing();
        press(Qt::Key_Space);
        QTRY_COMPARE(screen->store()->playing(), !playing);
        press(Qt::Key_Left);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return player->seeks.last() == 60'000; }));
        QCOMPARE(Overlays::openCount(screen), 0);
        // With the pointer on the side panel the keys stay there.
        QTest::mouseMove(railRow(), QPoint(4, 4));
        QTRY_VERIFY(!pane->underMouse());
        const qsizetype seeks = player->seeks.size();
        press(Qt::Key_Right);
        QTest::qWait(50);
        QCOMPARE(player->seeks.size(), seeks);
        // Reached by Tab, the speed takes Space itself: the speed moves on and the player plays
        // on as it was.
        if (!screen->controlsVisible()) screen->toggleControls();  // the pointer may have brought them up
        QVERIFY(screen->controlsVisible());
        speed->setFocus(Qt::TabFocusReason);
        playing = screen->store()->playing();
        press(Qt::Key_Space);
        QTRY_VERIFY(screen->store()->speed() != clicked);
        QCOMPARE(screen->store()->playing(), playing);
        QVERIFY(w.shot(dark ? QStringLiteral("player_keys_dark") : QStringLiteral("player_keys_light")));
        // The chrome's full-screen button, then Escape: out of full screen, still on the player.
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("fullScreenButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return windowCalls == QList<bool>{true}; }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return windowCalls == (QList<bool>{true, false}); }));
        QCOMPARE(w.world.top(), QStringLiteral("videoplaydetail"));
        QVERIFY(screen->fullScreenLayout());
    }

    // Gestures on the full-screen pane: a tap hides the controls and another brings them back; a
    // double tap right of the window's centre seeks +10 s, left of it -10 s (the pane's own right
    // half included); a fast downward swipe leads to the scroll mode, where a tap on the mini
    // player or a fast upward swipe comes back. The controls hide after the delay.
    void fullScreenGestures() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        auto* screen = new VideoPlayerScreen(VideoPlayerInputs::from({{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/a.mp4")},
                                                                      {QStringLiteral("title"), QStringLiteral("Cardiac cycle")}}),
                                             {}, video_player_services::backendFactory());
        w.world.showPage(screen);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return screen->store()->ready(); }));
        FakeVideoPlayer* player = w.players.last();
        player->moveTo(60'000);
        QWidget* pane = screen->findChild<QWidget*>(QStringLiteral("fullScreenPane"));
        const int windowWidth = w.world.window()->width();
        QVERIFY(pane->width() < windowWidth);
        // A tap away from the controls (between the top row and the transport).
        const QPoint spot(pane->width() / 4, pane->height() / 3);
        QTest::mouseClick(pane, Qt::LeftButton, {}, spot);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !screen->controlsVisible(); }));
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("chromeTopRow"))->isVisible());
        QTest::mouseClick(pane, Qt::LeftButton, {}, spot);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return screen->controlsVisible(); }));
        // Right half of the pane, still left of the window's centre: back 10 s.
        const QPoint paneRight(int(pane->width() * 0.8), pane->height() / 3);
        QVERIFY(pane->mapTo(w.world.window(), paneRight).x() < windowWidth / 2);
        QTest::mouseDClick(pane, Qt::LeftButton, {}, paneRight);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !player->seeks.isEmpty(); }));
        QCOMPARE(player->seeks.last(), 50'000);
        QVERIFY(screen->controlsVisible());  // a double tap is no tap
        // Past half the window's width (its x inside the pane): forward 10 s.
        player->moveTo(60'000);
        QTest::mouseDClick(pane, Qt::LeftButton, {}, QPoint(windowWidth / 2, pane->height() / 3));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return player->seeks.size() == 2; }));
        QCOMPARE(player->seeks.last(), 70'000);
        // A slow downward drag does nothing; a swipe of 300 px in 100 ms leads to the scroll mode.
        const int x = pane->width() / 5;
        QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(x, 70));
        QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(x, 370), 1000);
        QVERIFY(screen->fullScreenLayout());
        QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(x, 70));
        QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(x, 370), 100);
        QVERIFY(!screen->fullScreenLayout());
        QWidget* mini = screen->findChild<QWidget*>(QStringLiteral("miniPlayer"));
        QTest::mouseClick(mini, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(screen->fullScreenLayout());
        screen->enterScrollMode();
        QTest::mousePress(mini, Qt::LeftButton, {}, QPoint(20, mini->height() - 10));
        QTest::mouseRelease(mini, Qt::LeftButton, {}, QPoint(20, mini->height() - 110), 100);
        QVERIFY(screen->fullScreenLayout());
        // The hide timer: the controls go once the delay passes without a playback action.
        screen->setHideDelayMs(200);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !screen->controlsVisible(); }));
        // Space plays or pauses and brings nothing up by itself.
        screen->setFocus();
        const bool playing = screen->store()->playing();
        QTest::keyClick(screen, Qt::Key_Space);
        QCOMPARE(screen->store()->playing(), !playing);
    }

    // Loading shows a white spinner on black; a lecture that cannot play shows the error page,
    // whose close button leaves the player.
    void errorPageSaysWhyAndCloses() {
        PlayerScreensWorld w(true);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("home"));  // a page to come back to
        w.world.open(QStringLiteral("videoplaydetail"), QVariantMap{{QStringLiteral("title"), QStringLiteral("Nothing")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->statusText().startsWith(QStringLiteral("Couldn't")); }));
        QCOMPARE(playerScreensText(w.world.window(), QStringLiteral("errorTitle")), QStringLiteral("Couldn't play this video"));
        QCOMPARE(playerScreensText(w.world.window(), QStringLiteral("errorMessage")), QStringLiteral("No video URL provided."));
        QVERIFY(w.shot(QStringLiteral("player_error_page_dark")));
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("errorCloseButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.world.top() != QLatin1String("videoplaydetail"); }));
    }

    // A lecture row's download chip follows the catalogue store: on the device, downloading with
    // its percentage, or to download; downloading, a tap opens the manager, otherwise the
    // qualities. Without a title id it draws nothing. The player's own button says the same.
    void downloadChipFollowsTheStore() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        auto* page = new QWidget();
        w.world.showPage(page);
        VideoTopicModel lecture;
        lecture.sId = QStringLiteral("chip-1");
        lecture.title = QStringLiteral("Heart sounds");
        lecture.hlsLink = QStringLiteral("https://m.example/a.m3u8");
        auto* chip = new VideoDownloadActionChip(lecture, {}, {}, page);
        VideoPlayerInputs inputs = VideoPlayerInputs::from({{QStringLiteral("titleId"), QStringLiteral("chip-1")},
                                                            {QStringLiteral("hlsLink"), QStringLiteral("https://m.example/a.m3u8")}});
        auto* button = qobject_cast<PlayerDownloadControl*>(video_download_hooks::playerDownloadButton(inputs, page));
        QVERIFY(button);
        QCOMPARE(chip->state(), VideoDownloadActionChip::State::idle);
        QCOMPARE(chip->accessibleName(), QStringLiteral("Download Heart sounds"));
        QCOMPARE(button->label(), QStringLiteral("Download"));
        VideoCategoryStore& store = w.world.store();
        store.startDownload(QStringLiteral("chip-1"));
        store.setDownloadProgress(QStringLiteral("chip-1"), 42);
        QCOMPARE(chip->state(), VideoDownloadActionChip::State::downloading);
        QCOMPARE(chip->progress(), 42);
        QCOMPARE(chip->accessibleName(), QStringLiteral("Downloading Heart sounds, 42%"));
        QCOMPARE(button->label(), QStringLiteral("Downloading 42%"));
        QCOMPARE(button->tone(), AppTokens::warning(button));
        chip->show();
        QTest::mouseClick(chip, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("downloadManagerSheet")) != nullptr; }));
        QVERIFY(Overlays::dismissTop(w.world.window()));
        store.markDownloaded(QStringLiteral("chip-1"));
        QCOMPARE(chip->state(), VideoDownloadActionChip::State::downloaded);
        QCOMPARE(button->label(), QStringLiteral("Downloaded"));
        QCOMPARE(button->tone(), AppTokens::success(button));
        store.markNotDownloaded(QStringLiteral("chip-1"));
        store.cancelDownload(QStringLiteral("chip-1"));
        QCOMPARE(chip->state(), VideoDownloadActionChip::State::idle);
        // On screen, the pill eases into its new look over 160 ms: the ring climbs from what it
        // drew and the circle widens into the pill.
        store.startDownload(QStringLiteral("chip-1"));
        QTRY_COMPARE_WITH_TIMEOUT(chip->width(), chip->sizeHint().width(), 1000);
        store.setDownloadProgress(QStringLiteral("chip-1"), 80);
        QCOMPARE(chip->progress(), 80);
        QVERIFY(chip->shownProgress() < 80);
        QTRY_COMPARE_WITH_TIMEOUT(chip->shownProgress(), 80.0, 1000);
        store.cancelDownload(QStringLiteral("chip-1"));
        QTRY_COMPARE_WITH_TIMEOUT(chip->size(), chip->sizeHint(), 1000);
        QCOMPARE(chip->state(), VideoDownloadActionChip::State::idle);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return Overlays::openCount(w.world.window()) == 0; }));
        QTest::mouseClick(chip, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("qualitySheet")) != nullptr; }));
        QVERIFY(Overlays::dismissTop(w.world.window()));
        // No id, no chip.
        auto* none = new VideoDownloadActionChip(VideoTopicModel{}, {}, {}, page);
        QVERIFY(none->isHidden());
    }

    // The compact layout's chip row: the download chip stands beside the kit's chips with their
    // height and on their middle line, at the standard text size and at a large one (where the
    // kit's chips grow with the text and a chip kept at its drawn height stood short and high).
    void scrollModeChipsShareOneHeight_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("dark");
        QTest::newRow("standard text, light") << 1.0 << false;
        QTest::newRow("175 % text, dark") << 1.75 << true;
        QTest::newRow("175 % text, light") << 1.75 << false;
    }
    void scrollModeChipsShareOneHeight() {
        QFETCH(double, scale);
        QFETCH(bool, dark);
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        auto* page = new QWidget();
        theme_context::setTextScale(page, scale);
        theme_context::setDark(page, dark);
        page->setAutoFillBackground(true);
        QPalette back = page->palette();
        back.setColor(QPalette::Window, AppTokens::scaffold(page));
        page->setPalette(back);
        auto* column = new QVBoxLayout(page);
        const VideoPlayerInputs inputs = VideoPlayerInputs::from({{QStringLiteral("titleId"), QStringLiteral("chips-1")},
                                                                  {QStringLiteral("hlsLink"), QStringLiteral("https://m.example/b.m3u8")}});
        QWidget* download = video_download_hooks::playerDownloadButton(inputs, page);
        QVERIFY(qobject_cast<PlayerDownloadControl*>(download));
        auto* scroll = new PlayerScrollMode(QStringLiteral("Stable angina"), {}, download, page);
        column->addWidget(scroll);
        w.world.showPage(page);
        w.world.window()->resize(760, 900);
        QTest::qWait(100);
        QList<QWidget*> chips{download};
        for (const char* name : {"scrollMarkMoment", "scrollSaveForLater", "scrollMoments", "scrollManager", "scrollInfo", "scrollSpeed"})
            chips << scroll->findChild<QWidget*>(QString::fromLatin1(name));
        const QWidget* kit = chips.last();
        QVERIFY(kit);
        for (QWidget* chip : chips) {
            QVERIFY(chip && chip->isVisible());
            QVERIFY2(chip->height() == kit->height(), qPrintable(QStringLiteral("%1: %2 high, the kit's chip %3").arg(chip->objectName()).arg(chip->height()).arg(kit->height())));
        }
        // Chips on one line share their middle line.
        for (QWidget* chip : chips) {
            const QRect at(chip->mapTo(scroll, QPoint(0, 0)), chip->size());
            for (QWidget* other : chips) {
                const QRect there(other->mapTo(scroll, QPoint(0, 0)), other->size());
                if (at.intersects(QRect(0, there.top(), scroll->width(), there.height())))
                    QVERIFY2(at.center().y() == there.center().y(), qPrintable(chip->objectName() + QStringLiteral(" / ") + other->objectName()));
            }
        }
        QVERIFY(w.shot(QStringLiteral("player_scroll_chips_%1_%2").arg(int(scale * 100)).arg(dark ? "dark" : "light")));
    }

    // The player's download control in both its places. In the scroll mode a chip says the
    // state in words and in its colour, with the ring as its lead while the copy comes; over
    // the full-screen picture it is a white icon like the chrome's others, the ring with the
    // bare percentage while the copy comes, the done icon in green once on the device. The ring
    // eases to a new percentage; a tap offers the qualities in every state.
    void playerDownloadControlLooks() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        auto* page = new QWidget();
        auto* column = new QVBoxLayout(page);
        w.world.showPage(page);  // the controls find the catalogue store through the page
        const VideoPlayerInputs inputs = VideoPlayerInputs::from({{QStringLiteral("titleId"), QStringLiteral("look-1")},
                                                                  {QStringLiteral("hlsLink"), QStringLiteral("https://m.example/b.m3u8")}});
        auto* chip = qobject_cast<PlayerDownloadControl*>(video_download_hooks::playerDownloadButton(inputs, page));
        auto* icon = qobject_cast<PlayerDownloadControl*>(video_download_hooks::playerDownloadButton(inputs, page));
        QVERIFY(chip && icon);
        icon->setLook(PlayerDownloadControl::Look::chrome);
        // The icon stands on black, as over the picture.
        auto* picture = new QWidget(page);
        picture->setAutoFillBackground(true);
        QPalette black = picture->palette();
        black.setColor(QPalette::Window, Qt::black);
        picture->setPalette(black);
        auto* pictureRow = new QHBoxLayout(picture);
        icon->setParent(picture);
        pictureRow->addWidget(icon);
        column->addWidget(chip);
        column->addWidget(picture);
        column->addStretch(1);
        picture->show();
        chip->show();
        icon->show();
        QVERIFY(QTest::qWaitForWindowExposed(chip->window()));
        QCOMPARE(icon->sizeHint(), QSize(40, 40));
        QCOMPARE(chip->sizeHint().height(), 36);
        QCOMPARE(chip->tone(), AppTokens::accent(chip));
        QCOMPARE(icon->tone(), QColor(Qt::white));
        QCOMPARE(icon->accessibleName(), QStringLiteral("Download"));
        // A transfer the queue paused is still on its way, at its percentage; a cancelled one
        // leaves nothing.
        DownloadTask paused;
        paused.titleId = QStringLiteral("look-1");
        paused.status = DownloadStatus::paused;
        paused.totalBytes = 1000;
        paused.downloadedBytes = 250;
        emit DownloadService::instance().updates(paused);
        QCOMPARE(chip->label(), QStringLiteral("Downloading 25%"));
        QCOMPARE(icon->state(), PlayerDownloadControl::State::downloading);
        paused.status = DownloadStatus::cancelled;
        emit DownloadService::instance().updates(paused);
        QCOMPARE(chip->label(), QStringLiteral("Download"));
        VideoCategoryStore& store = w.world.store();
        store.startDownload(QStringLiteral("look-1"));
        store.setDownloadProgress(QStringLiteral("look-1"), 40);
        QCOMPARE(chip->state(), PlayerDownloadControl::State::downloading);
        QCOMPARE(chip->label(), QStringLiteral("Downloading 40%"));
        QCOMPARE(icon->accessibleName(), QStringLiteral("Downloading 40%"));
        QVERIFY(chip->shownProgress() < 40);
        QTRY_COMPARE_WITH_TIMEOUT(chip->shownProgress(), 40.0, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(chip->tone(), AppTokens::warning(chip), 1000);
        QCOMPARE(icon->tone(), QColor(Qt::white));
        QVERIFY(w.shot(QStringLiteral("player_download_control_light")));
        store.markDownloaded(QStringLiteral("look-1"));
        QTRY_COMPARE_WITH_TIMEOUT(icon->tone(), AppTokens::success(icon), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(chip->tone(), AppTokens::success(chip), 1000);
        QCOMPARE(chip->label(), QStringLiteral("Downloaded"));
        QTest::mouseClick(icon, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return Overlays::openCount(w.world.window()) > 0; }));
        QVERIFY(Overlays::dismissTop(w.world.window()));
    }

    // Chapters come from the enrichment when the server has no marks; a chapter row of the rail
    // seeks. The rail marks no row before the first chapter starts (the sheet marks the first),
    // and names an untitled chapter by its number.
    void chapterRowSeeks() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        VideoPlayerStore::Services services;
        services.enrichment = [](QString, QString) -> QCoro::Task<std::optional<VideoEnrichment>> {
            VideoEnrichment e;
            e.chapterSummaries.append({QStringLiteral("Pressure loops"), QStringLiteral("0:30"), 30, {}, {}, {}});
            e.chapterSummaries.append({QStringLiteral("Valve murmurs"), QStringLiteral("1:30"), 90, {}, {}, {}});
            e.chapterSummaries.append({QString(), QStringLiteral("2:30"), 150, {}, {}, {}});
            co_return e;
        };
        auto* screen = new VideoPlayerScreen(VideoPlayerInputs::from({{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/a.mp4")},
                                                                      {QStringLiteral("title"), QStringLiteral("Cardiac cycle")}}),
                                             services, video_player_services::backendFactory());
        w.world.showPage(screen);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return screen->store()->ready(); }));
        QList<PlayerRailChapterRow*> rows;
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            rows = screen->findChild<QWidget*>(QStringLiteral("chapterPanel"))->findChildren<PlayerRailChapterRow*>();
            return rows.size() == 3 && rows[1]->isVisible();
        }));
        PlayerRailChapterRow* murmurs = rows[1];
        QCOMPARE(playerScreensText(screen, QStringLiteral("chapterCount")), QStringLiteral("3"));
        QCOMPARE(murmurs->title(), QStringLiteral("Valve murmurs"));
        QCOMPARE(murmurs->timecode(), QStringLiteral("1:30"));
        QCOMPARE(rows[2]->title(), QStringLiteral("Chapter 3"));
        w.players.last()->moveTo(5'000);
        QTest::qWait(150);
        for (auto* row : rows) QVERIFY(!row->isCurrent());
        QCOMPARE(screen->store()->currentChapterIndex(), 0);
        QTest::mouseClick(murmurs, Qt::LeftButton);
        QCOMPARE(w.players.last()->seeks.last(), 90'000);
        QCOMPARE(screen->store()->currentChapterIndex(), 1);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return murmurs->isCurrent(); }));
        QVERIFY(!rows[0]->isCurrent() && !rows[2]->isCurrent());
        // Keys: Space pauses, Left goes back 10 s.
        screen->setFocus();
        QTest::keyClick(screen, Qt::Key_Space);
        QVERIFY(!screen->store()->playing());
        QTest::keyClick(screen, Qt::Key_Left);
        QCOMPARE(w.players.last()->seeks.last(), 80'000);
        QVERIFY(w.shot(QStringLiteral("player_chapters_light")));
    }

    // The lecture's AI sheets before the player holds its enrichment: the rail (and the older
    // player's tool bar) look it up by the lecture's content id as well as its address, the
    // main player's tool bar by the address alone. A lookup by id is kept under "id::" + the id
    // beside the address, so the service's keys tell the two apart.
    void aiSheetsLookTheLectureUpByItsId_data() {
        QTest::addColumn<bool>("fromRail");
        QTest::addColumn<bool>("olderPlayer");
        QTest::addColumn<int>("keys");
        QTest::newRow("rail") << true << false << 2;
        QTest::newRow("tool bar") << false << false << 1;
        QTest::newRow("older player's tool bar") << false << true << 2;
    }
    void aiSheetsLookTheLectureUpByItsId() {
        QFETCH(bool, fromRail);
        QFETCH(bool, olderPlayer);
        QFETCH(int, keys);
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        VideoPlayerStore::Services services;
        services.enrichment = [](QString, QString) -> QCoro::Task<std::optional<VideoEnrichment>> { co_return std::nullopt; };
        auto* screen = new VideoPlayerScreen(VideoPlayerInputs::from({{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/by-id.mp4")},
                                                                      {QStringLiteral("contentId"), QStringLiteral("65a1b2c3d4e5f60718293a4b")},
                                                                      {QStringLiteral("title"), QStringLiteral("Cardiac cycle")}}),
                                             services, video_player_services::backendFactory(), {},
                                             olderPlayer ? VideoPlayerScreen::Layout::classic : VideoPlayerScreen::Layout::lecture);
        if (olderPlayer) screen->useLegacyActions({});
        w.world.showPage(screen);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return screen->store()->ready(); }));
        QPointer<VideoEnrichmentService> service = AppScope::find<VideoEnrichmentService>(screen);
        QVERIFY(service);
        service->clearAll();
        if (fromRail) {
            auto* rail = w.named<DesktopAIRail>(QStringLiteral("videoAiRail"));
            QVERIFY(rail);
            desktop_ai_rail::RailButton* summary = nullptr;
            for (auto* button : rail->buttons())
                if (button->topRow()->accessibleName() == QLatin1String("Summary")) summary = button;
            QVERIFY(summary && !summary->hasPanel());
            summary->tap();
        } else {
            screen->enterScrollMode();
            QTest::mouseClick(w.named<QWidget>(QStringLiteral("summaryButton")), Qt::LeftButton);
        }
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("summarySheet")) != nullptr; }));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return service->cachedKeyCount() > 0; }));
        QTest::qWait(100);
        QCOMPARE(service->cachedKeyCount(), keys);
        QVERIFY(Overlays::dismissTop(w.world.window()));
    }

    // Over the bar the chapter playing ("Ch. 2: …"), beside it the time left; the bar's dots sit at
    // the chapter starts and a press on it seeks; a row of the Chapters pill's sheet closes the
    // sheet and seeks; the Smart Speed banner offers its span's speed until the player runs at it.
    void chromeFollowsThePosition() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        QStringList toasts;
        VideoPlayerStore::Services services;
        services.toast = [&toasts](const QString& text, std::optional<int>) { toasts.append(text); };
        services.enrichment = [](QString, QString) -> QCoro::Task<std::optional<VideoEnrichment>> {
            VideoEnrichment e;
            e.chapterSummaries.append({QStringLiteral("Pressure loops"), QStringLiteral("0:00"), 0, {}, {}, {}});
            e.chapterSummaries.append({QStringLiteral("Valve murmurs"), QStringLiteral("1:30"), 90, {}, {}, {}});
            e.speedSuggestions.append({120, 180, 1.25, QStringLiteral("recap of the loops")});
            co_return e;
        };
        auto* screen = new VideoPlayerScreen(VideoPlayerInputs::from({{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/a.mp4")},
                                                                      {QStringLiteral("title"), QStringLiteral("Cardiac cycle")}}),
                                             services, video_player_services::backendFactory());
        w.world.showPage(screen);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return screen->store()->ready() && screen->store()->chapters().size() == 2; }));
        FakeVideoPlayer* player = w.players.last();
        player->moveTo(95'000);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return playerScreensText(screen, QStringLiteral("chapterLabel")) == QStringLiteral("Ch. 2: Valve murmurs"); }));
        QCOMPARE(playerScreensText(screen, QStringLiteral("positionText")), QStringLiteral("01:35"));
        QCOMPARE(playerScreensText(screen, QStringLiteral("remainingText")), QStringLiteral("-03:25"));
        auto* bar = screen->findChild<PlayerSeekBar*>(QStringLiteral("positionBar"));
        QVERIFY(bar);
        QCOMPARE(bar->chapterMarks(), (QList<double>{0.0, 0.3}));
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
        QVERIFY(qAbs(player->seeks.last() - 150'000) < 3'000);
        // The tour's help button and save for later say what they do.
        QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("tourButton"))->toolTip(), QStringLiteral("Tutorial — re-run feature walkthrough"));
        QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("saveForLaterButton"))->toolTip(), QStringLiteral("Save for later"));
        // The centre button's hint names what a click does now, by click and by Space, both ways.
        QWidget* play = screen->findChild<QWidget*>(QStringLiteral("playButton"));
        QVERIFY(play);
        for (const bool byKey : {false, true, false, true}) {
            const bool wasPlaying = player->value().playing;
            const QString now = wasPlaying ? QStringLiteral("Pause") : QStringLiteral("Play");
            QCOMPARE(play->toolTip(), now);
            QCOMPARE(play->accessibleName(), now);
            if (byKey) QTest::keyClick(screen, Qt::Key_Space);
            else QTest::mouseClick(play, Qt::LeftButton);
            QTRY_COMPARE(player->value().playing, !wasPlaying);
            QTRY_COMPARE(play->toolTip(), wasPlaying ? QStringLiteral("Play") : QStringLiteral("Pause"));
        }
        // The chapters sheet: a tapped row closes the sheet at once and seeks (a seek the stream
        // never confirms must not leave the sheet over the player).
        QTest::mouseClick(screen->findChild<QWidget*>(QStringLiteral("chaptersButton")), Qt::LeftButton);
        PlayerChaptersSheet* sheet = nullptr;
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return (sheet = w.named<PlayerChaptersSheet>(QStringLiteral("chaptersSheet"))) && sheet->isVisible(); }));
        QCOMPARE(sheet->rows().size(), 2);
        QCOMPARE(sheet->currentRow(), 1);
        // A sheet of the player: its grab handle above the header.
        QVERIFY(sheet->findChild<sheet_parts::GrabHandle*>());
        // It opens at 55 % of the window, drags between 30 % and 85 %, over a 45 % black barrier.
        QWidget* up = sheet;
        while (up && !qobject_cast<OverlayLayer*>(up)) up = up->parentWidget();
        auto* layer = qobject_cast<OverlayLayer*>(up);
        QVERIFY(layer);
        QCOMPARE(layer->sheetShare(), 0.55);
        QCOMPARE(layer->backdropColor(), QColor(0, 0, 0, 115));
        QCOMPARE(sheet->property(kit_host::kSheetMinHeightProperty).toDouble(), 0.3);
        QCOMPARE(sheet->property(kit_host::kSheetMaxHeightProperty).toDouble(), 0.85);
        QVERIFY(w.shot(QStringLiteral("player_chapters_sheet_light")));
        QPointer<PlayerChaptersSheet> open = sheet;
        QTest::mouseClick(sheet->rows().first(), Qt::LeftButton);
        QCOMPARE(player->seeks.last(), 0);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return open.isNull() || !open->isVisible(); }));
        // The label follows the player's next position report.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return playerScreensText(screen, QStringLiteral("chapterLabel")) == QStringLiteral("Ch. 1: Pressure loops"); }));
        // Its close button closes it without a seek.
        const int seeksBefore = player->seeks.size();
        QTest::mouseClick(screen->findChild<QWidget*>(QStringLiteral("chaptersButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return (sheet = w.named<PlayerChaptersSheet>(QStringLiteral("chaptersSheet"))) && sheet->isVisible(); }));
        open = sheet;
        QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("chaptersSheetClose")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return open.isNull() || !open->isVisible(); }));
        QCOMPARE(player->seeks.size(), seeksBefore);
        // The banner inside the suggestion's span, gone once its speed plays.
        SpeedSuggestionBanner* banner = screen->speedBanner();
        QVERIFY(!banner->isVisible());
        player->moveTo(120'000);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return banner->isVisible(); }));
        QCOMPARE(banner->text(), QStringLiteral("Try 1.25× — recap of the loops"));
        QVERIFY(w.shot(QStringLiteral("player_speed_banner_light")));
        QTest::mouseClick(banner, Qt::LeftButton);
        QCOMPARE(screen->store()->speed(), 1.25);
        QCOMPARE(player->speeds.last(), 1.25);
        QCOMPARE(toasts, QStringList{QStringLiteral("Speed → 1.25×")});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !banner->isVisible(); }));
        player->moveTo(181'000);
        screen->store()->setSpeed(1.0);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !banner->isVisible(); }));
        // With Smart Speed on, the store applies the span itself and the banner stays away.
        screen->store()->setSmartSpeedAuto(true);
        player->moveTo(150'000);
        QTest::qWait(150);
        QVERIFY(!banner->isVisible());
    }

    // The older player's row: Complete and Bookmark flip their labels at once and every tap sends
    // its request (the completion with its watch event); the lecture line names the server's
    // topic row (not the route's "title") and its length, "4 min 5 s"; without any id nothing is
    // sent, and without rows the line stays empty at "0 s".
    void legacyActionRowFlipsAndTellsTheServer() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        QStringList sent;
        LegacyPlayerActions::Actions actions;
        actions.createHistory = [&sent](QString id) -> QCoro::Task<void> {
            sent << "history " + id;
            co_return;
        };
        actions.toggleBookmark = [&sent](QString id) -> QCoro::Task<bool> {
            sent << "bookmark " + id;
            co_return true;
        };
        actions.watchEvent = [&sent](qint64 total, QString id, qint64 watched) -> QCoro::Task<void> {
            sent << QStringLiteral("watch %1 %2/%3").arg(id).arg(watched).arg(total);
            co_return;
        };
        VideoPlayerStore::Services services;
        services.enrichment = [](QString, QString) -> QCoro::Task<std::optional<VideoEnrichment>> {
            VideoEnrichment e;
            e.chapterSummaries.append({QStringLiteral("Reperfusion"), QStringLiteral("4:05"), 245, {}, {}, {}});
            co_return e;
        };
        services.lectureRowsByContentId = true;
        services.topicDetailList = [](QString) -> QCoro::Task<QList<VideoTopicDetailModel>> {
            VideoTopicDetailModel first, second;
            first.title = QStringLiteral("Acute coronary syndromes");
            first.duration = 245;
            second.title = QStringLiteral("Heart failure");
            second.duration = 3600;
            co_return QList<VideoTopicDetailModel>{first, second};
        };
        auto open = [&](const QVariantMap& args) {
            auto* screen = new VideoPlayerScreen(VideoPlayerInputs::from(args), services, video_player_services::backendFactory(), {},
                                                 VideoPlayerScreen::Layout::classic);
            screen->useLegacyActions(actions);
            w.world.showPage(screen);
            return screen;
        };
        VideoPlayerScreen* screen = open({{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/old.mp4")},
                                          {QStringLiteral("titleId"), QStringLiteral("old-7")},
                                          {QStringLiteral("title"), QStringLiteral("Older lecture")},
                                          {QStringLiteral("isBookmark"), true}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return screen->store()->ready(); }));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return playerScreensText(screen, QStringLiteral("legacyLength")) == QStringLiteral("4 min 5 s"); }));
        QCOMPARE(playerScreensText(screen, QStringLiteral("legacyTitle")), QStringLiteral("Acute coronary syndromes"));
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("completeButton"))->isVisible());
        // Its chapters print their starts as a clock of hours, minutes and seconds.
        PlayerRailChapterRow* chapter = nullptr;
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return (chapter = screen->findChild<PlayerRailChapterRow*>(QStringLiteral("chapterRow"))); }));
        QCOMPARE(chapter->timecode(), QStringLiteral("00:04:05"));
        auto* complete = screen->findChild<sheet_parts::CtaButton*>(QStringLiteral("legacyCompleteButton"));
        auto* bookmark = screen->findChild<sheet_parts::CtaButton*>(QStringLiteral("legacyBookmarkButton"));
        QCOMPARE(complete->label(), QStringLiteral("Complete"));
        QCOMPARE(bookmark->label(), QStringLiteral("Bookmarked"));
        // Each state in its colour: grey until done, green once; a kept lecture in the accent.
        QCOMPARE(complete->labelColour(), AppTokens::muted(complete));
        QCOMPARE(bookmark->labelColour(), AppTokens::accent(bookmark));
        QTest::mouseClick(complete, Qt::LeftButton);
        QCOMPARE(complete->label(), QStringLiteral("Completed"));
        QCOMPARE(complete->labelColour(), AppTokens::success(complete));
        // At 0 s the watch event counts the whole length.
        QCOMPARE(sent, (QStringList{"history old-7", "watch old-7 300/300"}));
        w.players.last()->moveTo(42'000);
        QTest::mouseClick(complete, Qt::LeftButton);
        QCOMPARE(complete->label(), QStringLiteral("Complete"));
        QCOMPARE(sent.mid(2), (QStringList{"history old-7", "watch old-7 42/300"}));
        QTest::mouseClick(bookmark, Qt::LeftButton);
        QCOMPARE(bookmark->label(), QStringLiteral("Bookmark"));
        QCOMPARE(bookmark->labelColour(), AppTokens::muted(bookmark));
        QCOMPARE(sent.last(), QStringLiteral("bookmark old-7"));
        QVERIFY(w.shot(QStringLiteral("legacy_actions_light")));
        // No id at all: the labels still flip, nothing is sent.
        sent.clear();
        VideoPlayerScreen* bare = open({{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/old.mp4")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return bare->store()->ready(); }));
        auto* bareComplete = bare->findChild<sheet_parts::CtaButton*>(QStringLiteral("legacyCompleteButton"));
        QTest::mouseClick(bareComplete, Qt::LeftButton);
        QTest::mouseClick(bare->findChild<sheet_parts::CtaButton*>(QStringLiteral("legacyBookmarkButton")), Qt::LeftButton);
        QCOMPARE(bareComplete->label(), QStringLiteral("Completed"));
        QVERIFY(sent.isEmpty());
        QCOMPARE(playerScreensText(bare, QStringLiteral("legacyTitle")), QString());
        QCOMPARE(playerScreensText(bare, QStringLiteral("legacyLength")), QStringLiteral("0 s"));
    }

    // Two seconds after the player first shows, it offers its tour once, with its own words,
    // but never over the lecture: while it plays the question is not put (nothing recorded,
    // the lecture plays on); a lecture the student paused first is asked, and "Not now"
    // leaves the tour unstarted.
    void offersItsTourOnlyOverAStillLecture_data() {
        QTest::addColumn<bool>("pausedFirst");
        QTest::newRow("the lecture plays") << false;
        QTest::newRow("the lecture paused") << true;
    }
    void offersItsTourOnlyOverAStillLecture() {
        QFETCH(bool, pausedFirst);
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        WalkthroughService::instance().clearOne(QStringLiteral("video_player"));
        const auto away = qScopeGuard([] {
            testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("video_player")));
        });
        auto* screen = new VideoPlayerScreen(VideoPlayerInputs::from({{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/a.mp4")}}),
                                             {}, video_player_services::backendFactory());
        w.world.showPage(screen);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return screen->store()->ready() && screen->store()->playing(); }));
        if (pausedFirst) {
            screen->store()->togglePlay();
            QTRY_VERIFY(!w.players.last()->value().playing);
        }
        TutorialPromptDialog* dialog = nullptr;
        const bool asked = VideoCatalogueWorld::waitFor([&] { return (dialog = w.world.window()->findChild<TutorialPromptDialog*>()) != nullptr; },
                                                        PlayerTourButton::kOfferDelayMs + 1500);
        QCOMPARE(asked, pausedFirst);
        if (!asked) {
            QVERIFY(w.players.last()->value().playing);
            QVERIFY(testing_support::awaitTask(WalkthroughService::instance().shouldShow(QStringLiteral("video_player"))));
            QVERIFY(!WalkthroughService::instance().declinedForNow(QStringLiteral("video_player")));
            return;
        }
        QStringList texts;
        for (auto* t : dialog->findChildren<KitText*>()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("Tour the video player?")));
        QVERIFY(texts.contains(QStringLiteral("Walk through mode toggle, all 7 AI sheets, Live Concept overlay, Smart Speed, Audio-only, "
                                              "Picture-in-Picture, and offline downloads — about 30 seconds.")));
        QVERIFY(!w.players.last()->value().playing);
        dialog->choose(TutorialPromptChoice::no);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return Overlays::openCount(w.world.window()) == 0; }));
        QVERIFY(!screen->findChild<TourHost*>() || !screen->findChild<TourHost*>()->running());
    }

    // The help button keeps the controls up and starts the tour, which is recorded as seen
    // once, as "video_player" version 2: one stored version, one set of counters.
    void helpRecordsTheTourOnceAtItsVersion() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        WalkthroughService::instance().clearOne(QStringLiteral("video_player"));
        Preferences::instance().remove(QStringLiteral("walkthrough_analytics_v1"));
        const auto away = qScopeGuard([] {
            testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("video_player")));
        });
        auto* screen = new VideoPlayerScreen(VideoPlayerInputs::from({{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/a.mp4")}}),
                                             {}, video_player_services::backendFactory());
        w.world.showPage(screen);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return screen->store()->ready(); }));
        QWidget* help = nullptr;
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            for (QWidget* b : screen->findChildren<QWidget*>(QStringLiteral("tourButton")))
                if (b->isVisible()) help = b;
            return help != nullptr;
        }));
        QTest::mouseClick(help, Qt::LeftButton);
        TourHost* host = nullptr;
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return (host = TourHost::of(screen)) && host->running(); }));
        QCOMPARE(Preferences::instance().getString(WalkthroughService::seenKey(QStringLiteral("video_player"))), std::optional<QString>("2"));
        QStringList keys;
        QVariantMap counters;
        for (const auto& [key, entry] : WalkthroughService::instance().analyticsSnapshot())
            if (key.startsWith(QLatin1String("video_player:"))) {
                keys << key;
                counters = entry;
            }
        QCOMPARE(keys, QStringList{QStringLiteral("video_player:v2")});
        QCOMPARE(counters.value(QStringLiteral("completed")).toInt(), 1);
        QCOMPARE(counters.value(QStringLiteral("shown")).toInt(), 1);
        host->skip();
    }

    // The older route with a topic PDF: the lecture on the left, the PDF of "pdfContents" from
    // the server's "getPDF/" on the right; an older app's annotated copy carried in the
    // lecture's annotation data is shown in its place from a temporary file, which goes with
    // the view. Any other annotation data leaves the server's PDF.
    void legacyRouteShowsTheTopicPdf_data() {
        QTest::addColumn<QVariant>("annotationData");
        QTest::addColumn<bool>("annotatedCopy");
        const QString pdf = QString::fromLatin1(QByteArray("%PDF-1.4\n1 0 obj << >> endobj\n%%EOF\n").toBase64());
        QTest::newRow("no annotation data") << QVariant() << false;
        QTest::newRow("annotated copy") << QVariant(QStringLiteral(R"({"raw":"%1"})").arg(pdf)) << true;
        QTest::newRow("instant json") << QVariant(QStringLiteral(R"({"instantJson":"{}"})")) << false;
        QTest::newRow("raw that is no pdf") << QVariant(QStringLiteral(R"({"raw":"%1"})").arg(QString::fromLatin1(QByteArray("hello").toBase64())))
                                            << false;
    }
    void legacyRouteShowsTheTopicPdf() {
        QFETCH(QVariant, annotationData);
        QFETCH(bool, annotatedCopy);
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        QVariantMap args{{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/old.mp4")},
                         {QStringLiteral("titleId"), QStringLiteral("old-pdf")},
                         {QStringLiteral("pdfId"), QStringLiteral("pdf-1")},
                         {QStringLiteral("pdfContents"), QStringLiteral("https://cdn.example/media/pdf/cardiology-notes.pdf")}};
        if (annotationData.isValid()) args.insert(QStringLiteral("annotationData"), annotationData);
        w.world.open(QStringLiteral("videoplaydetaillegacy"), args);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        auto* pdf = w.world.window()->findChild<NotesPdfView*>();
        QVERIFY(pdf);
        QVERIFY(w.screen()->x() < pdf->x());
        const QString source = pdf->source();
        if (!annotatedCopy) {
            QVERIFY2(source.endsWith(QStringLiteral("/getPDF/cardiology-notes.pdf")), qPrintable(source));
            QVERIFY(!source.startsWith(QStringLiteral("https://cdn.example")));
            return;
        }
        QVERIFY2(QFileInfo(source).fileName().startsWith(QStringLiteral("temp_pdf_")), qPrintable(source));
        QFile copy(source);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll().startsWith("%PDF-1.4"));
        copy.close();
        delete pdf;
        QVERIFY(!QFile::exists(source));
    }

    // The older route's floating bookmark buttons, in the screen's bottom-right corner once the
    // lecture plays: "Bookmark" saves the position of the press with the typed label (Enter in
    // the label dialog saves) and says so; "Show bookmarks" (keys or a click) lists the lecture's
    // bookmarks from the server, and a row seeks the player there and closes the list. A lecture
    // without a content id has no such buttons.
    void legacyRouteBookmarksAMomentAndJumpsBack() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("videoplaydetaillegacy"),
                     QVariantMap{{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/old.mp4")},
                                 {QStringLiteral("titleId"), QStringLiteral("old-bm")},
                                 {QStringLiteral("contentId"), QStringLiteral("content-old-bm")},
                                 {QStringLiteral("title"), QStringLiteral("Older lecture")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        VideoPlayerScreen* screen = w.screen();
        VideoBookmarkFabCluster* cluster = screen->bookmarkButtons();
        QVERIFY(cluster && cluster->isVisible());
        QCOMPARE(cluster->listButton()->toolTip(), QStringLiteral("Show bookmarks"));
        QCOMPARE(cluster->listHeroTag(), QStringLiteral("bm_list_content-old-bm"));
        QCOMPARE(cluster->bookmarkButton()->heroTag(), QStringLiteral("video_bookmark_fab_content-old-bm"));
        // Stacked in the bottom-right corner: the list button over "Bookmark".
        QVERIFY(cluster->listButton()->geometry().bottom() <= cluster->bookmarkButton()->geometry().top());
        const QRect inScreen(cluster->mapTo(screen, QPoint(0, 0)), cluster->size());
        QVERIFY2(screen->rect().contains(inScreen) && inScreen.right() > screen->width() - 40 && inScreen.bottom() > screen->height() - 40,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(inScreen.x()).arg(inScreen.y()).arg(inScreen.width()).arg(inScreen.height())));
        QVERIFY(w.shot(QStringLiteral("legacy_player_bookmark_buttons_light")));

        w.players.last()->moveTo(42'000);
        QTest::mouseClick(cluster->bookmarkButton(), Qt::LeftButton);
        KitTextField* field = nullptr;
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return (field = w.world.window()->findChild<KitTextField*>()) && field->isVisible(); }));
        w.players.last()->moveTo(50'000);  // the lecture plays on while the label is typed
        QTest::keyClicks(field->lineEdit(), QStringLiteral(" Preload "));
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            const auto toasts = BottomToast::visibleToasts(w.world.window());
            return !toasts.isEmpty() && toasts.last()->message() == QStringLiteral("Bookmark saved at 00:42");
        }));

        cluster->listButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cluster->listButton(), Qt::Key_Space);
        video_bookmarks::VideoBookmarksSheet* sheet = nullptr;
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            return (sheet = w.world.window()->findChild<video_bookmarks::VideoBookmarksSheet*>()) && !sheet->loading() && sheet->rowViews().size() == 1;
        }));
        QCOMPARE(sheet->rows().first().label, QStringLiteral("Preload"));
        QCOMPARE(sheet->rows().first().positionSeconds, qint64(42));
        QPointer<video_bookmarks::VideoBookmarksSheet> open(sheet);
        const int seeksBefore = int(w.players.last()->seeks.size());
        QTest::mouseClick(sheet->rowViews().first(), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.players.last()->seeks.size() > seeksBefore; }));
        QCOMPARE(w.players.last()->seeks.last(), qint64(42'000));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !open || !open->isVisible(); }));

        // No content id, no bookmark buttons.
        w.world.open(QStringLiteral("videoplaydetaillegacy"),
                     QVariantMap{{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/old.mp4")},
                                 {QStringLiteral("titleId"), QStringLiteral("old-bm-2")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen() != screen && w.screen()->store()->ready(); }));
        QVERIFY(!w.screen()->bookmarkButtons());
        QVERIFY(!w.screen()->findChild<VideoBookmarkFab*>());
    }

    // The older route plays in the same player: "HH:MM:SS" resume text, its thumbnail key.
    void legacyRouteResumesFromItsClockText() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("videoplaydetaillegacy"),
                     QVariantMap{{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/old.mp4")},
                                 {QStringLiteral("titleId"), QStringLiteral("old-1")},
                                 {QStringLiteral("title"), QStringLiteral("Older lecture")},
                                 {QStringLiteral("pauseTime"), QStringLiteral("00:01:40")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        QCOMPARE(w.players.last()->sources, QStringList{QStringLiteral("https://m.example/old.mp4")});
        QCOMPARE(w.players.last()->seeks, QList<qint64>{100'000});
        // The opening leaves the home's "continue" card of a video under the title id.
        const auto card = SmartResumeService(Preferences::instance()).latest();
        QVERIFY(card && card->kind == ResumeKind::video);
        QCOMPARE(card->primaryId, QStringLiteral("old-1"));
        QCOMPARE(card->title, QStringLiteral("Older lecture"));
        QVERIFY(w.screen()->findChild<QWidget*>(QStringLiteral("pictureBackChip"))->isVisible());
        // The tutor's board names the open lecture.
        QCOMPARE(w.board->current().value_or(DuzeriScreenContext{}).screen, QStringLiteral("video_player"));
        QCOMPARE(w.board->current()->summary, QStringLiteral("🎥 Older lecture"));
        QVERIFY(w.shot(QStringLiteral("legacy_player_light")));
        // A hosted-video page plays through the server's proxy, not as an address of its own.
        w.world.open(QStringLiteral("videoplaydetaillegacy"),
                     QVariantMap{{QStringLiteral("videoPlayUrl"), QStringLiteral("https://player.example/playback/76979871/page")},
                                 {QStringLiteral("titleId"), QStringLiteral("old-2")},
                                 {QStringLiteral("videoQuality"), QVariantList{QVariantMap{{QStringLiteral("rendition"), QStringLiteral("480p")},
                                                                                          {QStringLiteral("link"), QStringLiteral("https://m.example/480.mp4")}}}}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        QCOMPARE(w.players.last()->sources, QStringList{w.world.sandbox().baseUrl().toString() + QStringLiteral("/media/video/sample.mp4")});
        // Without a page or HLS link: the stream rendition picked for the network plays.
        w.world.open(QStringLiteral("videoplaydetaillegacy"),
                     QVariantMap{{QStringLiteral("videoPlayUrl"), QString()},
                                 {QStringLiteral("titleId"), QStringLiteral("old-3")},
                                 {QStringLiteral("videoQuality"), QVariantList{QVariantMap{{QStringLiteral("rendition"), QStringLiteral("480p")},
                                                                                          {QStringLiteral("link"), QStringLiteral("https://m.example/480.mp4")}}}}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->inputs().lectureKey() == QLatin1String("old-3") &&
                                                          w.screen()->store()->ready(); }));
        QCOMPARE(w.players.last()->sources, QStringList{QStringLiteral("https://m.example/480.mp4")});
        // "Back" over the picture leaves this lecture for the one before it.
        QPointer<VideoPlayerScreen> third = w.screen();
        QTest::mouseClick(third->findChild<QWidget*>(QStringLiteral("pictureBackChip")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !third || !third->isVisible(); }));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->inputs().lectureKey() == QLatin1String("old-2"); }));
    }

    // The older route's own look: the picture half the window's height in landscape (0.27 in
    // portrait) with only play, the bar and full screen over it; the title 225 wide; the
    // chapter rows with their 30 x 30 circle and #D9D9D9 rule on the list's backdrop; none of the
    // main player's extra controls.
    void legacyRouteHasItsOwnLayout_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void legacyRouteHasItsOwnLayout() {
        QFETCH(bool, dark);
        PlayerScreensWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("videoplaydetaillegacy"),
                     QVariantMap{{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/old.mp4")},
                                 {QStringLiteral("titleId"), QStringLiteral("vid-card-1")},
                                 {QStringLiteral("contentId"), QStringLiteral("vid-card-1")},
                                 {QStringLiteral("title"), QStringLiteral("Older lecture")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        VideoPlayerScreen* screen = w.screen();
        QWidget* window = screen->window();
        window->resize(1000, 800);
        auto* surface = screen->findChild<QWidget*>(QStringLiteral("videoSurface"));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return surface->height() == 400; }));
        for (const char* name : {"rewindButton", "forwardButton", "speedButton", "smartSpeedButton", "infoButton", "saveForLaterButton",
                                 "completeButton", "chaptersButton", "aiRailHost", "videoAiRail"})
            QVERIFY2(!screen->findChild<QWidget*>(QString::fromLatin1(name)), name);
        QVERIFY(!screen->findChild<PlayerMomentsControls*>() && !screen->findChild<PlayerSettingsControls*>() &&
                !screen->findChild<PlayerTourButton*>());
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("playButton"))->isVisible());
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("fullScreenButton")));
        QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("legacyTitle"))->width(), 225);
        // The line names the server's row of the lecture, not the route's "title".
        QVERIFY(VideoCatalogueWorld::waitFor(
            [&] { return playerScreensText(screen, QStringLiteral("legacyTitle")) == QStringLiteral("STEMI: from ECG to reperfusion"); }));
        LegacyChapterRow* row = nullptr;
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return (row = screen->findChild<LegacyChapterRow*>()) && row->isVisible(); }));
        QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("legacyChapterNumber"))->size(), QSize(30, 30));
        QCOMPARE(row->circleColour(), dark ? QColor(255, 255, 255, 26) : QColor(0x91, 0x91, 0x9F, 26));
        const QImage rowShot = row->grab().toImage();
        QCOMPARE(rowShot.pixelColor(row->width() / 2, rowShot.height() - 1).rgb(), QColor(0xD9, 0xD9, 0xD9).rgb());
        auto* list = screen->findChild<QWidget*>(QStringLiteral("legacyChapterList"));
        const QImage listShot = list->grab().toImage();
        QCOMPARE(listShot.pixelColor(listShot.width() - 2, listShot.height() - 2).rgb(),
                 (dark ? QColor(0x12, 0x14, 0x1A) : QColor(0xEE, 0xEE, 0xEE)).rgb());
        // A chapter row seeks the player to its start.
        const int seeks = int(w.players.last()->seeks.size());
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.players.last()->seeks.size() > seeks; }));
        QVERIFY(w.shot(dark ? QStringLiteral("legacy_layout_dark") : QStringLiteral("legacy_layout_light")));
        // Portrait: the picture takes 0.27 of the height.
        window->resize(700, 1000);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return surface->height() == 270; }));
        window->resize(1000, 800);
    }

    // The picture's "Back" leaves only once the server has the position: the saved line is in
    // the log before the page goes (the close's own save answers only after it has gone). The
    // lecture runs 18:40 by its detail row, so two minutes in is a place worth saving.
    void legacyBackChipWaitsForTheProgressSave() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("brainhome"));
        w.world.open(QStringLiteral("videoplaydetaillegacy"),
                     QVariantMap{{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/old.mp4")},
                                 {QStringLiteral("titleId"), QStringLiteral("vid-card-3")},
                                 {QStringLiteral("contentId"), QStringLiteral("vid-card-3")},
                                 {QStringLiteral("title"), QStringLiteral("Older lecture")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        QPointer<VideoPlayerScreen> page = w.screen();
        w.players.last()->moveTo(120'000);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return page->store()->positionSeconds() == 120; }));
        storage_services_testing::LogCapture log(QStringLiteral("[PLAYER] progress saved successfully: 00:02:00"));
        PlayerScreensHideWatch watch(log, page);
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("pictureBackChip")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !page || !page->isVisible(); }));
        QVERIFY2(watch.linesAtHide >= 1, qPrintable(QString::number(watch.linesAtHide)));
    }

    // The older player loads its lecture's rows and chapter markers into the catalogue's store
    // and reads them there, and saves the watch position through it: a failed save is logged
    // by the store, and the lecture's rows then go with the close.
    void legacyPlayerLoadsAndSavesThroughTheCatalogue() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        VideoCategoryStore& catalogue = w.world.store();
        QVERIFY(catalogue.videotopicdetail().isEmpty());
        QSignalSpy chapterLoads(&catalogue, &VideoCategoryStore::isLoadingChapterChanged);
        w.world.open(QStringLiteral("brainhome"));
        w.world.open(QStringLiteral("videoplaydetaillegacy"),
                     QVariantMap{{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/old.mp4")},
                                 {QStringLiteral("titleId"), QStringLiteral("vid-neph-2")},
                                 {QStringLiteral("contentId"), QStringLiteral("vid-neph-2")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        // The rows are asked under the content id even though the lecture already has an address.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !catalogue.videotopicdetail().isEmpty(); }));
        QCOMPARE(catalogue.videotopicdetail().first().sId.value_or(QString()), QStringLiteral("vid-neph-2"));
        // The chapter markers of the video the first row names load through the store as well.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return chapterLoads.count() >= 2; }));
        QCOMPARE(chapterLoads.first().first().toBool(), true);
        QVERIFY(!catalogue.isLoadingChapter());

        // Two minutes into the 19:30 lecture, the close saves the place; the server refuses it.
        const QUrl faults(w.world.sandbox().baseUrl().toString() + QStringLiteral("/__sandbox/faults"));
        const auto lift = qScopeGuard([&] { testing_support::awaitTask(resilient_http_shim::del(faults)); });
        const HttpReply set = testing_support::awaitTask(resilient_http_shim::post(
            faults, HttpHeaders{{"Content-Type", "application/json"}},
            QByteArray(R"({"path_prefix": "/api/ContentProgress", "mode": "503", "count": 1000})")));
        QCOMPARE(set.statusCode / 100, 2);
        storage_services_testing::LogCapture log(QStringLiteral("Error video progress: "));
        w.players.last()->moveTo(120'000);
        QPointer<VideoPlayerScreen> page = w.screen();
        QVERIFY(w.world.navigator().maybePop());
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !log.lines().isEmpty(); }));
        QVERIFY(log.lines().first().size() > QStringLiteral("Error video progress: ").size());
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !page || !w.world.navigator().holds(page); }));
        QVERIFY(catalogue.videotopicdetail().isEmpty());
        QVERIFY(catalogue.videoChapterizationList().isEmpty());
    }

    // Leaving the older player lets go of what the lecture left in the shared stores (the
    // catalogue's lecture rows, chapters and renditions, the home's video note history), so a
    // next lecture whose rendition call fails never starts with this lecture's rendition.
    void legacyCloseLetsGoOfTheLecturesDetail() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        AppScope* scope = AppScope::of(w.world.window());
        auto* home = new HomeStore({}, scope);
        scope->provideInstance<HomeStore>(QStringLiteral("HomeStore"), home);
        VideoCategoryStore& catalogue = w.world.store();
        auto cell = std::make_shared<QPointer<QWidget>>(w.world.window());
        const auto renditionOf = legacy_quality_source::make(cell, std::make_shared<LegacyPlayerConnectivity>());
        const QUrl faults(w.world.sandbox().baseUrl().toString() + QStringLiteral("/__sandbox/faults"));
        const auto lift = qScopeGuard([&] { testing_support::awaitTask(resilient_http_shim::del(faults)); });
        const auto failRenditions = [&] {
            const HttpReply set = testing_support::awaitTask(resilient_http_shim::post(
                faults, HttpHeaders{{"Content-Type", "application/json"}},
                QByteArray(R"({"path_prefix": "/api/getVimeoVideo", "mode": "503", "count": 1000})")));
            return set.statusCode / 100 == 2;
        };

        // Lecture A's renditions and rows, as its list left them.
        const QString aRendition = testing_support::awaitTask(renditionOf(QStringLiteral("vid-neph-1")));
        QVERIFY(aRendition.endsWith(QStringLiteral("vid-neph-1.mp4")));
        testing_support::awaitTask(catalogue.onTopicDetailApiCall(QStringLiteral("vid-neph-1")));
        QVERIFY(!catalogue.videotopicdetail().isEmpty());
        // While they stay, a failing call for B answers A's rendition: the fault the close mends.
        QVERIFY(failRenditions());
        QCOMPARE(testing_support::awaitTask(renditionOf(QStringLiteral("vid-neph-2"))), aRendition);
        testing_support::awaitTask(resilient_http_shim::del(faults));

        w.world.open(QStringLiteral("brainhome"));
        w.world.open(QStringLiteral("videoplaydetaillegacy"),
                     QVariantMap{{QStringLiteral("videoPlayUrl"), aRendition},
                                 {QStringLiteral("titleId"), QStringLiteral("vid-neph-1")},
                                 {QStringLiteral("contentId"), QStringLiteral("vid-neph-1")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return home->createVideoNoteHistory().has_value(); }));
        QPointer<VideoPlayerScreen> a = w.screen();
        QVERIFY(w.world.navigator().maybePop());
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !a || !w.world.navigator().holds(a); }));
        QVERIFY(!catalogue.videoQualityDetail());
        QVERIFY(catalogue.videotopicdetail().isEmpty());
        QVERIFY(catalogue.videoChapterizationList().isEmpty());
        QVERIFY(!home->createVideoNoteHistory());

        // Lecture B's rendition call fails: nothing to start with, and never A's rendition.
        QVERIFY(failRenditions());
        QCOMPARE(testing_support::awaitTask(renditionOf(QStringLiteral("vid-neph-2"))), QString());
    }

    // The network the feed reports counts when the rendition is chosen: Wi-Fi 540p, mobile
    // 360p, anything else 480p (the device's own quality may lower it).
    void theConnectivityFeedChoosesTheRendition() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        const QList<QPair<QString, QString>> sources{{QStringLiteral("360p"), QStringLiteral("https://m.example/360.mp4")},
                                                     {QStringLiteral("480p"), QStringLiteral("https://m.example/480.mp4")},
                                                     {QStringLiteral("540p"), QStringLiteral("https://m.example/540.mp4")}};
        LegacyPlayerConnectivity net;
        QCOMPARE(net.kinds(), QStringList{QStringLiteral("none")});
        QCOMPARE(legacy_quality_source::pick(sources, net.kinds()).first, QStringLiteral("480p"));
        // The one check answers what the world reports (Wi-Fi).
        net.subscribe();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return net.kinds() == QStringList{QStringLiteral("wifi")}; }));
        const QString device = DevicePerformance::defaultVideoQuality();
        if (device != QLatin1String("360p") && device != QLatin1String("480p"))
            QCOMPARE(legacy_quality_source::pick(sources, net.kinds()), std::make_pair(QStringLiteral("540p"), QStringLiteral("https://m.example/540.mp4")));
        // A change arrives through the feed; after the close the feed no longer reaches the list.
        emit ConnectivityMonitor::instance().changed({QStringLiteral("mobile")});
        QCOMPARE(net.kinds(), QStringList{QStringLiteral("mobile")});
        QCOMPARE(legacy_quality_source::pick(sources, net.kinds()).first, QStringLiteral("360p"));
        net.cancel();
        emit ConnectivityMonitor::instance().changed({QStringLiteral("wifi")});
        QCOMPARE(net.kinds(), QStringList{QStringLiteral("mobile")});
    }

    // The catalogue's "Start Smart Review" opens the review player; next runs through the clips
    // to the end screen, whose "Done" closes it.
    void smartReviewRunsToItsEndScreen() {
        PlayerScreensWorld w(true);
        QVERIFY(w.world.ready());
        VideoReviewDueSet set;
        VideoReviewDueItem item;
        item.title = QStringLiteral("Heart failure essentials");
        item.contentUrl = w.world.sandbox().baseUrl().toString() + QStringLiteral("/media/video/sample.mp4");
        item.urgency = QStringLiteral("medium");
        item.keyMoments = {{12, QStringLiteral("NYHA classes"), {}}, {48, QStringLiteral("Diuretics first"), {}}};
        set.items.append(item);
        auto* home = new QWidget();
        w.world.showPage(home);
        startTask(QStringLiteral("test smart review"), w.world.hooks().openSmartReview(home, set, 30));
        SmartReviewPlayer* review = nullptr;
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            review = w.world.window()->findChild<SmartReviewPlayer*>();
            return review && !review->store()->loading();
        }));
        QCOMPARE(w.players.last()->seeks, QList<qint64>{12'000});
        QCOMPARE(playerScreensText(w.world.window(), QStringLiteral("clipCounter")), QStringLiteral("Clip 1 of 2  ·  "));
        QCOMPARE(playerScreensText(w.world.window(), QStringLiteral("urgencyText")), QStringLiteral("MEDIUM"));
        QCOMPARE(playerScreensText(w.world.window(), QStringLiteral("clipRemaining")), QStringLiteral("30s"));
        QCOMPARE(playerScreensText(w.world.window(), QStringLiteral("clipMoment")), QStringLiteral("NYHA classes"));
        QCOMPARE(playerScreensText(w.world.window(), QStringLiteral("clipLecture")), QStringLiteral("Heart failure essentials"));
        QVERIFY(!w.named<QWidget>(QStringLiteral("previousButton"))->isEnabled());
        QVERIFY(w.shot(QStringLiteral("smart_review_dark")));
        // Keys: Right steps 10 s (the countdown drops at once), Space pauses.
        QTest::keyClick(review, Qt::Key_Right);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.players.last()->seeks.value(1) == 22'000; }));
        QTRY_COMPARE(playerScreensText(w.world.window(), QStringLiteral("clipRemaining")), QStringLiteral("20s"));
        QTest::keyClick(review, Qt::Key_Space);
        QTRY_VERIFY(!w.players.last()->value().playing);
        QCOMPARE(w.named<QWidget>(QStringLiteral("playButton"))->accessibleName(), QStringLiteral("Play"));
        QTest::keyClick(review, Qt::Key_Space);
        QTRY_VERIFY(w.players.last()->value().playing);
        // A tap on the picture hides the controls, another brings them back; the veil under
        // them eases out to nothing and back in to 40 % black.
        QWidget* top = w.named<QWidget>(QStringLiteral("reviewTopBar"));
        auto* pane = w.named<PlayerFullScreenPane>(QStringLiteral("fullScreenPane"));
        QTRY_COMPARE(pane->shownDim(), 0.4);
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(40, 300));
        QTRY_VERIFY(!top->isVisible());
        QVERIFY(pane->shownDim() > 0.0);
        QTRY_COMPARE(pane->shownDim(), 0.0);
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(40, 300));
        QTRY_VERIFY(top->isVisible());
        QVERIFY(pane->shownDim() < 0.4);
        QTRY_COMPARE(pane->shownDim(), 0.4);
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("nextButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return review->store()->index() == 1 && !review->store()->loading(); }));
        QCOMPARE(playerScreensText(w.world.window(), QStringLiteral("clipMoment")), QStringLiteral("Diuretics first"));
        QCOMPARE(playerScreensText(w.world.window(), QStringLiteral("clipCounter")), QStringLiteral("Clip 2 of 2  ·  "));
        QVERIFY(w.named<QWidget>(QStringLiteral("previousButton"))->isEnabled());
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("nextButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            return playerScreensText(w.world.window(), QStringLiteral("reviewMessage")) == QStringLiteral("Smart Review complete — well done.");
        }));
        QVERIFY(w.shot(QStringLiteral("smart_review_end_dark")));
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("doneButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.world.top() != QLatin1String("smartreview"); }));
    }

    // Nothing due: the end screen at once, with "Done"; Escape closes the review as Done does.
    void smartReviewWithNothingDueEndsAtOnce() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        VideoReviewDueSet set;
        VideoReviewDueItem bare;
        bare.title = QStringLiteral("No moments");
        bare.contentUrl = w.world.sandbox().baseUrl().toString() + QStringLiteral("/media/video/sample.mp4");
        set.items.append(bare);
        auto* home = new QWidget();
        w.world.showPage(home);
        startTask(QStringLiteral("test smart review"), w.world.hooks().openSmartReview(home, set, 30));
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            return playerScreensText(w.world.window(), QStringLiteral("reviewMessage")) == QStringLiteral("Nothing due for review right now.");
        }));
        QVERIFY(w.players.isEmpty());
        QVERIFY(w.named<QWidget>(QStringLiteral("doneButton"))->isVisible());
        QVERIFY(!w.named<QWidget>(QStringLiteral("reviewTopBar"))->isVisible());
        QVERIFY(w.shot(QStringLiteral("smart_review_nothing_due_light")));
        QTest::keyClick(w.world.window()->findChild<SmartReviewPlayer*>(), Qt::Key_Escape);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.world.top() != QLatin1String("smartreview"); }));
    }

    void smartReviewUrgencyChip_data() {
        QTest::addColumn<QString>("urgency");
        QTest::addColumn<QString>("fill");
        QTest::newRow("high: red accent") << "high" << "#ff5252";
        QTest::newRow("medium: orange accent") << "medium" << "#ffab40";
        QTest::newRow("low: green accent") << "low" << "#69f0ae";
        QTest::newRow("another word: green accent") << "critical" << "#69f0ae";
        QTest::newRow("empty: green accent") << "" << "#69f0ae";
    }
    void smartReviewUrgencyChip() {
        QFETCH(QString, urgency);
        QFETCH(QString, fill);
        QCOMPARE(SmartReviewPlayer::urgencyColor(urgency).name(), fill);
    }

    // What the field sends: typing reaches the service from three characters on (spaces
    // included, as typed), Enter from two; shorter text on Enter clears back to the hint. The
    // no-match line quotes the query as typed; a hit without a chapter reads "(transcript)".
    void transcriptSearchThresholdsAndTexts() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        w.world.showPage(new QWidget());
        QStringList asked;
        QList<TranscriptHit> answer;
        auto* sheet = new TranscriptSearchSheet(QStringLiteral("https://m.example/a.mp4"),
                                                [&](QString, QString query) -> QCoro::Task<QList<TranscriptHit>> {
                                                    asked.append(query);
                                                    co_return answer;
                                                },
                                                {});
        startTask(QStringLiteral("test search sheet"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                        Overlays::showSheet(w.world.window(), sheet)));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return sheet->isVisible(); }));
        auto* edit = sheet->findChild<QLineEdit*>();
        QTRY_VERIFY(edit->hasFocus());
        auto hint = [&] { return playerScreensText(sheet, QStringLiteral("searchHint")); };
        QVERIFY(hint().startsWith(QStringLiteral("Type a phrase from the lecture (e.g. \"hemorrhagic shock\", \"Class III\")")));
        QTest::keyClicks(edit, QStringLiteral("ab"));
        QVERIFY(asked.isEmpty());
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(asked, QStringList{QStringLiteral("ab")});
        QTRY_COMPARE(hint(), QStringLiteral("No matches for \"ab\""));
        QTest::keyClicks(edit, QStringLiteral("c "));
        QCOMPARE(asked, (QStringList{QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("abc ")}));
        QTRY_COMPARE(hint(), QStringLiteral("No matches for \"abc \""));
        edit->setText(QStringLiteral(" a  "));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(asked.size(), 3);
        QVERIFY(hint().startsWith(QStringLiteral("Type a phrase")));
        answer = {{75, QString(), QStringLiteral("the third heart sound"), QString()}};
        edit->setText(QStringLiteral("heart"));
        QTRY_VERIFY(sheet->findChild<VideoTapRow*>(QStringLiteral("transcriptHit")));
        QCOMPARE(playerScreensText(sheet, QStringLiteral("hitChapter")), QStringLiteral("(transcript)"));
        QCOMPARE(playerScreensText(sheet, QStringLiteral("timeChipText")), QStringLiteral("1:15"));
        QVERIFY(w.shot(QStringLiteral("transcript_search_hits_light")));
        QVERIFY(Overlays::dismissTop(w.world.window()));
    }

    // Overlapping searches: the older one answering last does not replace the newest hits. A hit
    // seeks there and the sheet stays up until the player has moved, then closes; further taps
    // while it waits seek nothing more.
    void transcriptSearchShowsTheNewestQuery() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        w.world.showPage(new QWidget());
        FakeSaveForLater older, newer, seeked;  // each releases one pending search or the seek
        QStringList asked;
        QList<qint64> seeks;
        auto* sheet = new TranscriptSearchSheet(
            QStringLiteral("https://m.example/a.mp4"),
            [&](QString, QString query) -> QCoro::Task<QList<TranscriptHit>> {
                asked.append(query);
                auto released = qCoro(query.size() == 3 ? &older : &newer, &FakeSaveForLater::release);
                co_await std::move(released);
                co_return QList<TranscriptHit>{{query.size() * 10LL, {}, QStringLiteral("said ") + query, {}}};
            },
            [&](qint64 s) -> QCoro::Task<void> {
                seeks.append(s);
                auto moved = qCoro(&seeked, &FakeSaveForLater::release);
                co_await std::move(moved);
            });
        startTask(QStringLiteral("test search sheet"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                        Overlays::showSheet(w.world.window(), sheet)));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return sheet->isVisible(); }));
        auto* edit = sheet->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("sh"));
        QVERIFY(asked.isEmpty());  // two letters send nothing until Enter
        QTest::keyClicks(edit, QStringLiteral("oc"));
        QCOMPARE(asked, (QStringList{QStringLiteral("sho"), QStringLiteral("shoc")}));
        emit newer.release(false);  // the newest answers first, the older one after it
        QTest::qWait(20);
        emit older.release(false);
        QTest::qWait(20);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !sheet->loading(); }));
        QCOMPARE(sheet->lastQuery(), QStringLiteral("shoc"));
        QCOMPARE(sheet->hits().value(0).snippet, QStringLiteral("said shoc"));
        QVERIFY(w.shot(QStringLiteral("transcript_search_light")));
        QPointer<TranscriptSearchSheet> open(sheet);
        auto* hit = sheet->findChild<VideoTapRow*>(QStringLiteral("transcriptHit"));
        QTest::mouseClick(hit, Qt::LeftButton);
        QCOMPARE(seeks, QList<qint64>{40});
        QTest::qWait(100);
        QVERIFY(open && open->isVisible() && open->seeking());  // still up while the player moves
        QTest::mouseClick(hit, Qt::LeftButton);
        QCOMPARE(seeks, QList<qint64>{40});
        emit seeked.release(false);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !open || !open->isVisible(); }));
    }

    // A player that never reports its seek does not leave the sheet over it: it closes after
    // its wait runs out.
    void transcriptSearchClosesWhenTheSeekNeverEnds() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        w.world.showPage(new QWidget());
        FakeSaveForLater never;
        auto* sheet = new TranscriptSearchSheet(
            QStringLiteral("https://m.example/a.mp4"),
            [](QString, QString) -> QCoro::Task<QList<TranscriptHit>> { co_return QList<TranscriptHit>{{12, {}, QStringLiteral("S3 gallop"), {}}}; },
            [&never](qint64) -> QCoro::Task<void> {
                auto moved = qCoro(&never, &FakeSaveForLater::release);
                co_await std::move(moved);
            });
        startTask(QStringLiteral("test search sheet"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                        Overlays::showSheet(w.world.window(), sheet)));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return sheet->isVisible(); }));
        sheet->run(QStringLiteral("gallop"));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return sheet->findChild<VideoTapRow*>(QStringLiteral("transcriptHit")) != nullptr; }));
        QPointer<TranscriptSearchSheet> open(sheet);
        QElapsedTimer waited;
        waited.start();
        QTest::mouseClick(sheet->findChild<VideoTapRow*>(QStringLiteral("transcriptHit")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!open || !open->isVisible(), TranscriptSearchSheet::kSeekWaitMs + 2000);
        // The wait is a coarse timer, which may fire up to 5 % early.
        QVERIFY(waited.elapsed() >= TranscriptSearchSheet::kSeekWaitMs * 95 / 100 - 50);
    }

    // No address and no id: the screen says so.
    void noSourceSaysSo() {
        PlayerScreensWorld w(true);
        QVERIFY(w.world.ready());
        auto* screen = new VideoPlayerScreen(VideoPlayerInputs::from({{QStringLiteral("title"), QStringLiteral("Nothing")}}), {},
                                             video_player_services::backendFactory());
        w.world.showPage(screen);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return screen->statusText().contains(QStringLiteral("No video URL provided.")); }));
        QVERIFY(w.shot(QStringLiteral("player_error_dark")));
    }

    // The queued note's "Manage" reads on the bar in both themes (the dark theme's bar is pale).
    void queuedNoteActionReads_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void queuedNoteActionReads() {
        QFETCH(bool, dark);
        PlayerScreensWorld w(dark);
        QVERIFY(w.world.ready());
        auto* page = new QWidget();
        w.world.showPage(page);
        VideoQueuedSnackBar* bar = VideoQueuedSnackBar::show(page, QStringLiteral("\u201CValve murmurs\u201D queued for offline"), {});
        QVERIFY(bar);
        const double contrast = AppTokens::contrast(VideoQueuedSnackBar::actionColour(bar), AppTokens::ink(bar));
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        if (dark) QVERIFY(w.shot(QStringLiteral("queued_note_dark")));
        VideoQueuedSnackBar::hideCurrent(page);
    }

    // Queueing one lecture: the quality sheet's switch sets Wi-Fi only at once; the note that it
    // was queued stays until it is used, and "Manage" opens the download manager; a newer
    // message takes its place.
    void queuedNoteStaysAndLeadsToTheManager() {
        PlayerScreensWorld w;
        QVERIFY(w.world.ready());
        QTemporaryDir docs;
        DownloadService::instance().setDocumentsFolder(docs.path());
        const bool wifiBefore = DownloadService::instance().wifiOnly();
        auto* page = new QWidget();
        w.world.showPage(page);
        VideoTopicModel lecture;
        lecture.sId = QStringLiteral("lec-queued-1");
        lecture.title = QStringLiteral("Valve murmurs");
        lecture.videoLink = QStringLiteral("https://m.example/v.mp4");
        bool queued = false;
        startTask(QStringLiteral("test enqueue"), [](QCoro::Task<bool> t, bool* out) -> QCoro::Task<void> { *out = co_await std::move(t); }(
                                                    video_download_hooks::enqueueVideoDownload(page, lecture, {}, {}), &queued));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("qualitySheet")) != nullptr; }));
        QCOMPARE(playerScreensText(w.world.window(), QStringLiteral("sheetLine")), QStringLiteral("Valve murmurs"));
        auto* wifi = w.named<QAbstractButton>(QStringLiteral("wifiOnlySwitch"));
        QCOMPARE(wifi->isChecked(), wifiBefore);
        QTest::mouseClick(wifi, Qt::LeftButton);
        QTRY_COMPARE(DownloadService::instance().wifiOnly(), !wifiBefore);
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("startDownloadButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return queued; }));
        VideoQueuedSnackBar* bar = VideoQueuedSnackBar::current(w.world.window());
        QVERIFY(bar);
        QCOMPARE(bar->message(), QStringLiteral("\u201CValve murmurs\u201D queued for offline"));
        QVERIFY(w.shot(QStringLiteral("queued_note_light")));
        QTest::qWait(3'200);  // longer than a toast lives
        QCOMPARE(VideoQueuedSnackBar::current(w.world.window()), bar);
        QTest::mouseClick(bar->findChild<QWidget*>(QStringLiteral("queuedSnackManage")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("downloadManagerSheet")) != nullptr; }));
        QVERIFY(!VideoQueuedSnackBar::current(w.world.window()));
        QVERIFY(Overlays::dismissTop(w.world.window()));
        // Asked again while it downloads: the manager, no second task.
        startTask(QStringLiteral("test enqueue again"), [](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                          video_download_hooks::enqueueVideoDownload(page, lecture, {}, {})));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("downloadManagerSheet")) != nullptr; }));
        QVERIFY(Overlays::dismissTop(w.world.window()));
        // A lecture without a key: the short message, and no note left behind.
        VideoQueuedSnackBar::show(page, QStringLiteral("x queued for offline"), {});
        VideoTopicModel nameless;
        startTask(QStringLiteral("test nameless"), [](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                     video_download_hooks::enqueueVideoDownload(page, nameless, {}, {})));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !VideoQueuedSnackBar::current(w.world.window()); }));
        // A lecture with no title of its own is named by its topic in the sheet and the queue; the
        // note quotes the lecture's own title, which it does not have.
        VideoTopicModel untitled;
        untitled.sId = QStringLiteral("lec-queued-2");
        untitled.topic = QStringLiteral("Aortic stenosis");
        untitled.videoLink = QStringLiteral("https://m.example/w.mp4");
        bool queuedUntitled = false;
        startTask(QStringLiteral("test enqueue untitled"), [](QCoro::Task<bool> t, bool* out) -> QCoro::Task<void> { *out = co_await std::move(t); }(
                                                             video_download_hooks::enqueueVideoDownload(page, untitled, {}, {}), &queuedUntitled));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("qualitySheet")) != nullptr; }));
        QCOMPARE(playerScreensText(w.world.window(), QStringLiteral("sheetLine")), QStringLiteral("Aortic stenosis"));
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("startDownloadButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return queuedUntitled; }));
        QVERIFY(VideoQueuedSnackBar::current(w.world.window()));
        QCOMPARE(VideoQueuedSnackBar::current(w.world.window())->message(), QStringLiteral("\u201C\u201D queued for offline"));
        QCOMPARE(DownloadService::instance().getTask(QStringLiteral("lec-queued-2")).value_or(DownloadTask{}).title, QStringLiteral("Aortic stenosis"));
        VideoQueuedSnackBar::hideCurrent(page);
        DownloadService::instance().cancel(QStringLiteral("lec-queued-2"));
        DownloadService::instance().cancel(QStringLiteral("lec-queued-1"));
        startTask(QStringLiteral("test wifi back"), DownloadService::instance().setWifiOnly(wifiBefore));
        DownloadService::instance().setDocumentsFolder(QString());
    }

    // The bulk confirmation: a download icon beside "Download n video(s)?", the explanation, and
    // Cancel (one part) beside "Queue n" (two parts), both 46 high; Cancel queues nothing.
    void bulkConfirmationAsksWithItsIcon_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("count");
        QTest::newRow("light, one") << false << 1;
        QTest::newRow("dark, two") << true << 2;
    }
    void bulkConfirmationAsksWithItsIcon() {
        QFETCH(bool, dark);
        QFETCH(int, count);
        PlayerScreensWorld w(dark);
        QVERIFY(w.world.ready());
        auto* page = new QWidget();
        w.world.showPage(page);
        QList<VideoTopicModel> lectures;
        for (int i = 0; i < count; ++i) {
            VideoTopicModel l;
            l.sId = QStringLiteral("lec-bulk-%1").arg(i);
            l.title = QStringLiteral("Lecture %1").arg(i);
            l.videoLink = QStringLiteral("https://m.example/b%1.mp4").arg(i);
            lectures << l;
        }
        int queued = -1;
        startTask(QStringLiteral("test bulk"), [](QCoro::Task<int> t, int* out) -> QCoro::Task<void> { *out = co_await std::move(t); }(
                                                 video_download_hooks::enqueueMultipleVideos(page, lectures), &queued));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("bulkConfirmSheet")) != nullptr; }));
        QWidget* sheet = w.named<QWidget>(QStringLiteral("bulkConfirmSheet"));
        auto* icon = sheet->findChild<QWidget*>(QStringLiteral("sheetIcon"));
        QVERIFY(icon);
        auto* glyph = icon->findChild<KitIconView*>();
        QVERIFY(glyph);
        QCOMPARE(glyph->name(), QStringLiteral("download"));
        QCOMPARE(glyph->color(), AppTokens::accent(glyph));
        bool titled = false;
        for (auto* t : sheet->findChildren<KitText*>())
            titled |= t->text() == (count == 1 ? QStringLiteral("Download 1 video?") : QStringLiteral("Download 2 videos?"));
        QVERIFY(titled);
        auto* cancel = sheet->findChild<sheet_parts::CtaButton*>(QStringLiteral("cancelBulkButton"));
        auto* queue = sheet->findChild<sheet_parts::CtaButton*>(QStringLiteral("confirmBulkButton"));
        QVERIFY(cancel && queue);
        QCOMPARE(queue->label(), QStringLiteral("Queue %1").arg(count));
        QTRY_COMPARE(cancel->height(), 46);
        QCOMPARE(queue->height(), 46);
        QVERIFY2(qAbs(queue->width() - 2 * cancel->width()) <= 12, qPrintable(QStringLiteral("%1 vs %2").arg(queue->width()).arg(cancel->width())));
        QVERIFY(w.shot(QStringLiteral("bulk_confirm_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return queued == 0; }));
        QVERIFY(!DownloadService::instance().getTask(QStringLiteral("lec-bulk-0")).has_value());
    }

    // The picker's rows: the rendition as the bold label, the band tag (from the label, else the
    // rendition), the size chip only when the size is known, and the round mark filled on the
    // chosen row only; 540p is chosen at first, and a tap moves the choice and the button's text.
    void qualityPickerRows() {
        using video_download_rules::QualityOption;
        const QList<QualityOption> options{{QStringLiteral("sd"), QStringLiteral("https://m.example/360.mp4"), QString(), QStringLiteral("360P")},
                                           {QStringLiteral("540p"), QStringLiteral("https://m.example/540.mp4"), QStringLiteral("80 MB"), QStringLiteral("540p")},
                                           {QStringLiteral("Ultra"), QStringLiteral("https://m.example/2160.mp4"), QStringLiteral("1.2 GB"), QStringLiteral("2160p")}};
        std::unique_ptr<QWidget> sheet(video_download_hooks::qualitySheet(options, QStringLiteral("Valve murmurs")));
        sheet->resize(420, 520);
        sheet->show();
        const QList<QualityRow*> rows = sheet->findChildren<QualityRow*>();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0]->label(), QStringLiteral("360p"));
        QCOMPARE(rows[0]->band(), QStringLiteral("SD"));
        QVERIFY(rows[0]->sizeText().isEmpty());
        QCOMPARE(rows[2]->band(), QStringLiteral("4K"));
        QCOMPARE(rows[2]->sizeText(), QStringLiteral("~1.2 GB"));
        QCOMPARE((QList<bool>{rows[0]->selected(), rows[1]->selected(), rows[2]->selected()}), (QList<bool>{false, true, false}));
        // The chosen row's mark is filled in the accent; another's is an empty ring.
        const auto markCentre = [](QualityRow* row) {
            const QImage image = row->grab().toImage();
            // Above the check, inside the 22-px circle that ends 14 px from the right edge.
            return image.pixelColor(QPoint(row->width() - 14 - 11, row->height() / 2 - 8) * image.devicePixelRatio());
        };
        QCOMPARE(markCentre(rows[1]).rgb(), AppTokens::accent(rows[1]).rgb());
        QVERIFY(markCentre(rows[0]).rgb() != AppTokens::accent(rows[0]).rgb());
        auto* start = sheet->findChild<sheet_parts::CtaButton*>(QStringLiteral("startDownloadButton"));
        QCOMPARE(start->label(), QStringLiteral("Download · ~80 MB"));
        // The main button stands 48 high across the sheet's whole width.
        QCOMPARE(start->height(), 48);
        QCOMPARE(start->width(), rows[0]->width());
        QTest::mouseClick(rows[0], Qt::LeftButton);
        QVERIFY(rows[0]->selected() && !rows[1]->selected());
        QCOMPARE(start->label(), QStringLiteral("Start download"));
    }

    // Download → quality → queued; the manager lists it; once on disk the player plays the file.
    void downloadThenPlayOffline() {
        PlayerScreensWorld w(true);
        QVERIFY(w.world.ready());
        QTemporaryDir docs;
        DownloadService::instance().setDocumentsFolder(docs.path());
        QVariantMap args{{QStringLiteral("videoPlayUrl"), QStringLiteral("https://m.example/a.mp4")},
                         {QStringLiteral("titleId"), QStringLiteral("lec-offline-1")},
                         {QStringLiteral("title"), QStringLiteral("Heart sounds")}};
        w.world.open(QStringLiteral("videoplaydetail"), args);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        auto* download = w.named<QWidget>(QStringLiteral("downloadButton"));
        QVERIFY(download);
        QTest::mouseClick(download, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("qualitySheet")) != nullptr; }));
        QVERIFY(w.shot(QStringLiteral("quality_sheet_dark")));
        auto* start = w.named<sheet_parts::CtaButton>(QStringLiteral("startDownloadButton"));
        QCOMPARE(start->label(), QStringLiteral("Start download"));
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return DownloadService::instance().getTask(QStringLiteral("lec-offline-1")).has_value(); }));
        QCOMPARE(DownloadService::instance().getTask(QStringLiteral("lec-offline-1"))->url, QStringLiteral("https://m.example/a.mp4"));
        QVERIFY(w.world.store().isDownloading(QStringLiteral("lec-offline-1")));
        DownloadService::instance().cancel(QStringLiteral("lec-offline-1"));
        startTask(QStringLiteral("test manager"), video_download_hooks::showDownloadManager(w.world.window()));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("downloadManagerSheet")) != nullptr; }));
        // A cancelled task belongs to no section of the manager.
        QVERIFY(playerScreensText(w.world.window(), QStringLiteral("taskState_lec-offline-1")).isEmpty());
        QVERIFY(w.shot(QStringLiteral("download_manager_dark")));
        QVERIFY(Overlays::dismissTop(w.world.window()));
        w.world.navigator().maybePop();
        // The offline copy as the queue records it: a file in the documents folder and its row.
        const QString file = docs.filePath(QStringLiteral("video_lec-offline-1_Default.mp4"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mp4");
        f.close();
        VideoOfflineDataModel row;
        row.titleId = QStringLiteral("lec-offline-1");
        row.videoPath = file;
        row.title = QStringLiteral("Heart sounds");
        DbHelper().insertVideo(row);
        w.world.open(QStringLiteral("videoplaydetail"), args);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        QCOMPARE(w.players.last()->sources, QStringList{file});
        QVERIFY(w.screen()->store()->playsOffline());
        // A row that points outside the documents folder never plays.
        QTemporaryDir elsewhere;
        QFile outside(elsewhere.filePath(QStringLiteral("x.mp4")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        QVERIFY(!video_player_services::downloadedFile(QStringLiteral("lec-outside")));
        VideoOfflineDataModel stray;
        stray.titleId = QStringLiteral("lec-outside");
        stray.videoPath = outside.fileName();
        DbHelper().insertVideo(stray);
        QVERIFY(!video_player_services::downloadedFile(QStringLiteral("lec-outside")));
        QCOMPARE(video_player_services::downloadedFile(QStringLiteral("lec-offline-1")), std::optional<QString>(file));
        // Removing the offline copies: the file inside the documents folder goes with its row;
        // the stray row goes, its file outside stays.
        w.world.store().restoreDownloadedIds();
        for (const QString& id : {QStringLiteral("lec-outside"), QStringLiteral("lec-offline-1")}) {
            QVERIFY(w.world.store().isVideoDownloadedCached(id));
            VideoTopicModel lecture;
            lecture.sId = id;
            lecture.title = QStringLiteral("Heart sounds");
            startTask(QStringLiteral("test remove"), [](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                       video_download_hooks::enqueueVideoDownload(w.world.window(), lecture, {}, {})));
            QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("removeButton")) != nullptr; }));
            // "Keep" and "Remove": two equal buttons, 46 high.
            auto* keep = w.named<QWidget>(QStringLiteral("keepButton"));
            auto* remove = w.named<QWidget>(QStringLiteral("removeButton"));
            QTRY_COMPARE(keep->height(), 46);
            QCOMPARE(remove->height(), 46);
            QVERIFY2(qAbs(keep->width() - remove->width()) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(keep->width()).arg(remove->width())));
            QTest::mouseClick(w.named<QWidget>(QStringLiteral("removeButton")), Qt::LeftButton);
            QVERIFY(VideoCatalogueWorld::waitFor([&] { return !DbHelper().getVideoByTitleId(id).has_value(); }));
            QVERIFY(VideoCatalogueWorld::waitFor([&] { return Overlays::openCount(w.world.window()) == 0; }));
        }
        QVERIFY(QFile::exists(outside.fileName()));
        QVERIFY(!QFile::exists(file));
        DownloadService::instance().setDocumentsFolder(QString());
    }
};

REGISTER_TEST(VideoPlayerScreensTest);
#include "video_player_screens_test.moc"
