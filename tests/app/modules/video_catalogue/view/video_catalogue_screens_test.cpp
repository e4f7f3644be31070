#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRawFont>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include "app/widgets/cross_fade_cover.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"
#include <cstdlib>
#include <memory>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_context.h"
#include "app/models/video_category_model.h"
#include "app/modules/home_cards/view/auto_taxonomy_thumbnail.h"
#include "app/widgets/asset_image_button.h"
#include "app/widgets/border_line.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/models/files.h"
#include "app/modules/video_catalogue/store/video_title_id.h"
#include "app/widgets/sideways_row.h"
#include "app/widgets/smart_asset_image.h"

#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_catalogue/store/video_home_figures.h"
#include "app/models/video_sub_category_model.h"
#include "app/modules/video_catalogue/view/legacy_catalogue_list_screen.h"
#include "app/modules/video_catalogue/view/video_lectures_screen.h"
#include "app/modules/video_catalogue/view/video_subject_detail.h"
#include "app/modules/video_catalogue/view/video_topic_category_screen.h"
#include "app/services/storage/db_helper.h"
#include "app/modules/video_catalogue/view/study_session_screen.h"
#include "app/modules/video_catalogue/view/video_chapter_detail_screen.h"
#include "app/modules/video_catalogue/view/video_home_cards.h"
#include "app/modules/video_catalogue/view/video_home_screen.h"
#include "app/modules/video_catalogue/view/video_subject_tree.h"
#include "app/modules/video_catalogue/view/video_topic_list_screen.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"
#include "app/services/enrichment/video_study_plan.h"
#include "app/services/enrichment/video_study_plan_service.h"
#include "app/services/platform/platform_http.h"
#include "app/models/json_kit.h"
#include "app/services/recents/recent_videos_service.h"
#include "tests/support/await_task.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/custom_dynamic_height_grid_view.h"
#include "tests/support/cut_text_check.h"
#include "app/services/storage/preferences.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"
#include "app/widgets/emoji_button.h"
#include "tests/app/modules/video_catalogue/view/video_catalogue_world.h"
#include "tests/support/test_registry.h"

using video_catalogue_testing::VideoCatalogueWorld;

namespace {

template <typename T = QWidget>
T* videoScreensFind(QWidget* root, const QString& objectName, const QString& accessibleName = {}) {
    for (T* w : root->findChildren<T*>(objectName))
        if (w->isVisible() && (accessibleName.isEmpty() || w->accessibleName() == accessibleName)) return w;
    return nullptr;
}

// Walks a running tour to its end, answering the keys of its steps in order.
QStringList videoScreensWalkTour(TourHost* tour) {
    QStringList keys;
    for (int guard = 0; tour->running() && guard < 20; ++guard) {
        keys << tour->currentKey();
        tour->next();
    }
    return keys;
}

QStringList videoScreensTexts(QWidget* root, const QString& objectName) {
    QStringList out;
    for (KitText* t : root->findChildren<KitText*>(objectName))
        if (t->isVisible()) out << t->text();
    return out;
}

// Every visible button of the window: named for assistive technology and reachable by Tab.
QStringList videoScreensUnnamedOrUnreachable(QWidget* root) {
    QStringList out;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->isVisible() && (b->accessibleName().isEmpty() || !(b->focusPolicy() & Qt::TabFocus)))
            out << b->metaObject()->className() + QStringLiteral(":") + b->objectName();
    return out;
}

bool videoScreensClick(QWidget* root, const QString& objectName, const QString& accessibleName = {}) {
    QWidget* w = VideoCatalogueWorld::waitFor([&] { return videoScreensFind(root, objectName, accessibleName) != nullptr; })
                     ? videoScreensFind(root, objectName, accessibleName)
                     : nullptr;
    if (!w) return false;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    return true;
}

}  // namespace

// The catalogue's screens through QTest against the sandbox: the road from the video home to a
// lecture, today's study session played back to back, the older chain of lists, and offline.
class VideoCatalogueScreensTest : public QObject {
    Q_OBJECT
private slots:
    void homeLeadsToALectureOfASubject_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The topic list opens on the tab of the home's filter at the tap: a subject listed under
    // "In progress" opens on "in_progress" even when the demo student only finished one of its
    // two lectures and left none part-way (the tab then shows its own empty state).
    void aSubjectOpensOnTheTabOfTheHomesFilter() {
        VideoCatalogueWorld world(false);
        QVERIFY(world.ready());
        world.open(QStringLiteral("videolectures"));
        QWidget* win = world.window();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(win, QStringLiteral("categoryName")).isEmpty(); }));
        QVERIFY(videoScreensClick(win, QStringLiteral("chip_In progress"), QString()));
        QVERIFY(videoScreensClick(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensTexts(win, QStringLiteral("subcategoryName")).contains(QStringLiteral("Ischaemic heart disease")); }));
        QVERIFY(videoScreensClick(win, QStringLiteral("subcategoryRow"), QStringLiteral("Ischaemic heart disease")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.top() == QLatin1String("videotopiclist"); }));
        QCOMPARE(world.opened.last().second.value(QStringLiteral("initialTab")).toString(), QStringLiteral("in_progress"));
        using video_home_figures::VideoFilter;
        QCOMPARE(video_home_figures::initialTabOf(VideoFilter::all), QStringLiteral("all"));
        QCOMPARE(video_home_figures::initialTabOf(VideoFilter::bookmarked), QStringLiteral("bookmarked"));
        QCOMPARE(video_home_figures::initialTabOf(VideoFilter::inProgress), QStringLiteral("in_progress"));
        QCOMPARE(video_home_figures::initialTabOf(VideoFilter::completed), QStringLiteral("completed"));
    }

    // Videos → a subject's chapter → its topic list → a lecture opens the player with the
    // lecture's map; the home's counts come from the sandbox's watch book.
    void homeLeadsToALectureOfASubject() {
        QFETCH(bool, dark);
        VideoCatalogueWorld world(dark);
        QVERIFY(world.ready());
        world.open(QStringLiteral("videolectures"));
        QWidget* win = world.window();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(win, QStringLiteral("categoryName")).isEmpty(); }));
        QVERIFY(videoScreensTexts(win, QStringLiteral("categoryName")).contains(QStringLiteral("Cardiology")));
        // The demo history: one lecture finished of the seeded thirteen.
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            return videoScreensTexts(win, QStringLiteral("cardSubtitle")).contains(QStringLiteral("8% · 1 / 13 lectures"));
        }));
        // The correlation card's arrow is drawn by a text face that has it, not boxed by the
        // colour-emoji font.
        KitText* correlation = nullptr;
        for (KitText* t : win->findChildren<KitText*>(QStringLiteral("cardTitle")))
            if (t->text() == QStringLiteral("Watch ↔ MCQ correlation")) correlation = t;
        QVERIFY(correlation);
        bool drawn = false;
        for (const QString& family : correlation->textStyle().font.families())
            drawn = drawn || (!family.contains(QLatin1String("Emoji")) && QRawFont::fromFont(QFont(family)).supportsCharacter(QChar(0x2194)));
        QVERIFY(drawn);
        QVERIFY(videoScreensClick(win, QStringLiteral("cardHeader"), QStringLiteral("Your progress")));
        QVERIFY(videoScreensClick(win, QStringLiteral("cardHeader"), QStringLiteral("Today's plan")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensFind(win, QStringLiteral("playAllButton")) != nullptr; }));
        QVERIFY(videoScreensClick(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(win, QStringLiteral("subcategoryName")).isEmpty(); }));
        QVERIFY(world.shot(dark ? QStringLiteral("home_dark") : QStringLiteral("home_light")));
        QCOMPARE(videoScreensUnnamedOrUnreachable(win), QStringList());
        if (auto* area = win->findChild<QScrollArea*>(); area && videoScreensFind(win, QStringLiteral("subcategoryRow")))
            area->ensureWidgetVisible(videoScreensFind(win, QStringLiteral("subcategoryRow")), 0, 200);
        QVERIFY(world.shot(dark ? QStringLiteral("home_tree_dark") : QStringLiteral("home_tree_light")));
        QVERIFY(videoScreensClick(win, QStringLiteral("subcategoryRow"), QStringLiteral("Ischaemic heart disease")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.top() == QLatin1String("videotopiclist"); }));
        const QVariantMap listArgs = world.opened.last().second;
        QCOMPARE(listArgs.value(QStringLiteral("subcategoryId")).toString(), QStringLiteral("sub-card-1"));
        QCOMPARE(listArgs.value(QStringLiteral("categoryName")).toString(), QStringLiteral("Cardiology"));
        QCOMPARE(listArgs.value(QStringLiteral("initialTab")).toString(), QStringLiteral("all"));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensTexts(win, QStringLiteral("lectureTitle")).size() >= 2; }));
        QVERIFY(videoScreensTexts(win, QStringLiteral("topicLine")).first().endsWith(QStringLiteral("% complete")));
        QVERIFY(world.shot(dark ? QStringLiteral("topic_list_dark") : QStringLiteral("topic_list_light")));
        QCOMPARE(videoScreensUnnamedOrUnreachable(win), QStringList());
        QVERIFY(videoScreensClick(win, QStringLiteral("lectureCard"), QStringLiteral("STEMI: from ECG to reperfusion")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.top() == QLatin1String("videoplaydetail"); }));
        const QVariantMap player = world.opened.last().second;
        QCOMPARE(player.value(QStringLiteral("titleId")).toString(), QStringLiteral("vid-card-1"));
        QCOMPARE(player.value(QStringLiteral("contentId")).toString(), QStringLiteral("vid-card-1"));
        QCOMPARE(player.value(QStringLiteral("isCompleted")).toBool(), true);
        QVERIFY(player.value(QStringLiteral("videoPlayUrl")).toString().endsWith(QStringLiteral("/media/lectures/vid-card-1.mp4")));
        QVERIFY(!player.value(QStringLiteral("downloadVideoData")).toList().isEmpty());
        // Back from the player the list reloads and keeps its filter.
        world.navigator().pop();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.top() == QLatin1String("videotopiclist"); }));
    }

    // A recent video shows in "Continue Watching" with where the student stopped, and its row
    // opens the player there with the lecture's addresses. A finished lecture stays listed and
    // says it is finished, at its end when its last save had the player back at the start. The
    // thumbnail's bar (-1: none) follows the position shown; without a length there is neither
    // a position line nor a bar, finished or not.
    void continueWatchingResumes_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("barWidth");
        QTest::newRow("part-way") << "vid-card-2" << qint64(65) << qint64(600) << false << "1:05 / 10:00" << 10;
        QTest::newRow("finished, saved back at its start") << "vid-card-1" << qint64(0) << qint64(4) << true << "0:04 / 0:04" << 96;
        QTest::newRow("finished, a minute replayed") << "vid-card-5" << qint64(60) << qint64(905) << true << "1:00 / 15:05" << 6;
        QTest::newRow("no length, part-way") << "vid-card-2" << qint64(65) << qint64(-1) << false << "" << -1;
        QTest::newRow("no length, finished") << "vid-card-1" << qint64(65) << qint64(-1) << true << "" << -1;
    }
    void continueWatchingResumes() {
        QFETCH(QString, id);
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(bool, completed);
        QFETCH(QString, shown);
        QFETCH(int, barWidth);
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        RecentVideoEntry e;
        e.videoId = id;
        e.title = QStringLiteral("Heart failure pillars");
        e.positionSeconds = position;
        if (duration >= 0) e.durationSeconds = duration;
        e.isCompleted = completed;
        e.lastSeenAt = Clock::now();
        e.contentUrl = QStringLiteral("https://cdn.example/hf.mp4");
        e.categoryName = QStringLiteral("Cardiology");
        testing_support::awaitTask(RecentVideosService::instance().recordOpen(e));
        world.open(QStringLiteral("videolectures"));
        QWidget* win = world.window();
        QVERIFY(videoScreensClick(win, QStringLiteral("cardHeader"), QStringLiteral("Continue Watching")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensFind(win, QStringLiteral("resumeRowLarge")) != nullptr; }));
        QWidget* large = videoScreensFind(win, QStringLiteral("resumeRowLarge"));
        auto* at = large->findChild<KitText*>(QStringLiteral("resumePosition"));
        QCOMPARE(at ? at->text() : QString(), shown);
        QCOMPARE(large->findChild<QWidget*>(QStringLiteral("resumeCompleted")) != nullptr, completed && duration >= 1);
        QWidget* bar = large->findChild<QWidget*>(QStringLiteral("resumeProgress"));
        QCOMPARE(bar ? bar->width() : -1, barWidth);
        QVERIFY(videoScreensClick(win, QStringLiteral("resumeRowLarge")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.top() == QLatin1String("videoplaydetail"); }));
        const QVariantMap args = world.opened.last().second;
        QCOMPARE(args.value(QStringLiteral("pauseTime")).toString(), QString::number(position));
        QCOMPARE(args.value(QStringLiteral("titleId")).toString(), id);
        QCOMPARE(args.value(QStringLiteral("videoPlayUrl")).toString(), QStringLiteral("https://cdn.example/hf.mp4"));
        QCOMPARE(args.value(QStringLiteral("category_name")).toString(), QStringLiteral("Cardiology"));
        QVERIFY(!args.contains(QStringLiteral("hlsLink")));
        // No download manager until the player's feature brings one.
        QVERIFY(!videoScreensFind(win, QStringLiteral("downloadButton")));
    }

    // One world: a lecture the player reports as finished counts as completed in the
    // catalogue's counts and leaves the study plan, a bookmark shows in the subject's counts.
    void theCatalogueFollowsTheStudentsProgress() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        VideoStudyPlanService plan;
        const auto cardiology = [&] {
            testing_support::awaitTask(world.store().onRegisterApiCall(nullptr, true));
            for (const VideoCategoryModel& c : world.store().videocategory())
                if (c.sId == QStringLiteral("cat-card")) return c;
            return VideoCategoryModel();
        };
        QCOMPARE(cardiology().completedVideoCount.value_or(-1), qint64(1));
        testing_support::awaitTask(plan.upsertProgress(QStringLiteral("vid-card-3"), 1120, 1120, true));
        QVERIFY(testing_support::awaitTask(world.store().onCreateBookmarkContentApiCall(QStringLiteral("vid-card-4"))));
        const VideoCategoryModel after = cardiology();
        QCOMPARE(after.completedVideoCount.value_or(-1), qint64(2));
        QCOMPARE(after.bookmarkVideoCount.value_or(-1), qint64(1));
        const auto today = testing_support::awaitTask(plan.today());
        QVERIFY(today);
        for (const VideoStudyPlanItem& item : today->items) QVERIFY(item.contentId != QStringLiteral("vid-card-3"));
    }

    // A paper answered all right makes no topic weak: the home's picks card stays the batch's
    // suggestions, on the first visit and on the next.
    void picksAfterRightAnswersAreNoWeakTopics() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        const PlatformHttp http;
        const Json start{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                         {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", true}};
        const auto created = testing_support::awaitTask(http.send(PlatformRequest::post(QStringLiteral("/v2/UserExam/create"), PlatformHttp::encode(start))));
        QVERIFY(created && created->statusCode == 201);
        const auto paper = testing_support::awaitTask(http.send(PlatformRequest::get(QStringLiteral("/Exam/getAllQuestion/exam-card-t1"))));
        QVERIFY(paper && paper->statusCode == 200);
        Json batch = Json::array();
        for (const Json& q : json_kit::parse(paper->body))
            batch.push_back({{"userExam_id", json_kit::parse(created->body).value("_id", "")}, {"question_id", q.value("_id", "")},
                             {"selected_option", q.value("correct_option", "")}, {"attempted", true}, {"time", "00:00:30"}});
        const auto saved = testing_support::awaitTask(
            http.send(PlatformRequest::post(QStringLiteral("/createUserAnswerByType?type=McqExam"), QByteArray::fromStdString(batch.dump()))));
        QVERIFY(saved && saved->statusCode == 201);
        QWidget* win = world.window();
        const auto suggested = [&] {
            for (const QString& line : videoScreensTexts(win, QStringLiteral("cardSubtitle")))
                if (line.endsWith(QStringLiteral(" · suggested next subject"))) return true;
            return false;
        };
        for (int visit = 0; visit < 2; ++visit) {
            world.open(QStringLiteral("videolectures"));
            QVERIFY2(VideoCatalogueWorld::waitFor(suggested), qPrintable(videoScreensTexts(win, QStringLiteral("cardSubtitle")).join(QLatin1Char('|'))));
            QVERIFY(!videoScreensTexts(win, QStringLiteral("cardTitle")).contains(QStringLiteral("Weak topics — for you")));
            world.navigator().pop();
        }
    }

    // Back on the library after a lecture was finished on a page over it, the library counts it
    // without its refresh button, and an open subject row still lists its subjects. The refresh
    // button drops the lists: the open row stays open and asks to be tapped, and closing and
    // opening it again lists its subjects afresh.
    void theLibraryCountsWorkDoneOverIt() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(QStringLiteral("videolectures"));
        QWidget* win = world.window();
        const auto cardiology = [&] {
            for (const QString& t : videoScreensTexts(win, QStringLiteral("categoryCounts")))
                if (t.contains(QStringLiteral(" / 5 lectures"))) return t.section(QStringLiteral(" · "), 0, 0);
            return QString();
        };
        const auto openRowListsItsSubjects = [&] {
            return videoScreensTexts(win, QStringLiteral("subcategoryName")).contains(QStringLiteral("Ischaemic heart disease")) &&
                   !videoScreensTexts(win, QStringLiteral("treeMessage")).contains(QStringLiteral("Tap to load subjects"));
        };
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return cardiology() == QStringLiteral("1 / 5 lectures"); }));
        QVERIFY(videoScreensClick(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology")));
        QVERIFY(VideoCatalogueWorld::waitFor(openRowListsItsSubjects));

        world.open(QStringLiteral("videoplaydetail"));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.top() == QLatin1String("videoplaydetail"); }));
        VideoStudyPlanService plan;
        testing_support::awaitTask(plan.upsertProgress(QStringLiteral("vid-card-3"), 1120, 1120, true));
        world.navigator().pop();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.top() == QLatin1String("videolectures"); }));
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            return videoScreensTexts(win, QStringLiteral("cardSubtitle")).contains(QStringLiteral("15% · 2 / 13 lectures"));
        }));
        QCOMPARE(cardiology(), QStringLiteral("2 / 5 lectures"));
        QVERIFY(VideoCatalogueWorld::waitFor(openRowListsItsSubjects));

        QVERIFY(videoScreensClick(win, QStringLiteral("refreshButton")));
        QTest::qWait(50);
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            return videoScreensTexts(win, QStringLiteral("treeMessage")).contains(QStringLiteral("Tap to load subjects"));
        }));
        QVERIFY(!videoScreensTexts(win, QStringLiteral("subcategoryName")).contains(QStringLiteral("Ischaemic heart disease")));
        QCOMPARE(cardiology(), QStringLiteral("2 / 5 lectures"));
        QVERIFY(videoScreensClick(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology")));
        QVERIFY(!videoScreensTexts(win, QStringLiteral("subcategoryName")).contains(QStringLiteral("Ischaemic heart disease")));
        QVERIFY(videoScreensClick(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology")));
        QVERIFY(VideoCatalogueWorld::waitFor(openRowListsItsSubjects));
    }

    // The filter chips of the topic list: completed shows the finished lecture, bookmarked has
    // nothing yet and says so with its own line.
    void topicListFilters() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(QStringLiteral("videotopiclist"),
                   QVariantMap{{QStringLiteral("subcategoryId"), QStringLiteral("sub-card-1")}, {QStringLiteral("initialTab"), QStringLiteral("completed")}});
        QWidget* win = world.window();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(win, QStringLiteral("lectureTitle")).isEmpty(); }));
        QCOMPARE(videoScreensTexts(win, QStringLiteral("lectureTitle")), QStringList{QStringLiteral("STEMI: from ECG to reperfusion")});
        QVERIFY(videoScreensClick(win, QStringLiteral("chip_Bookmarked")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(win, QStringLiteral("emptyLine")).isEmpty(); }));
        QCOMPARE(videoScreensTexts(win, QStringLiteral("emptyLine")).first(),
                 QStringLiteral("No bookmarked videos in this subject — long-press a card to bookmark."));
        // No arguments: the default title.
        world.open(QStringLiteral("videotopiclist"));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensTexts(win, QStringLiteral("appBarTitle")).contains(QStringLiteral("Videos")); }));
    }

    // A subject's subjects are asked for once: opening, closing and opening its row again while
    // they are on their way sends no second request, and a row closed and opened once they are
    // in lists them at once.
    void aRowAsksForItsSubjectsOnce() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(QStringLiteral("videolectures"));
        QWidget* win = world.window();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensTexts(win, QStringLiteral("categoryName")).contains(QStringLiteral("Cardiology")); }));
        const qsizetype before = world.sandbox().drainOutput(300).size();
        for (int i = 0; i < 3; ++i) QVERIFY(videoScreensClick(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            return videoScreensTexts(win, QStringLiteral("subcategoryName")).contains(QStringLiteral("Ischaemic heart disease"));
        }));
        QVERIFY(videoScreensClick(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology")));
        QVERIFY(videoScreensClick(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology")));
        QVERIFY(videoScreensTexts(win, QStringLiteral("subcategoryName")).contains(QStringLiteral("Ischaemic heart disease")));
        QVERIFY(!videoScreensFind(win, QStringLiteral("subcatSpinner")));
        const QString log = world.sandbox().drainOutput(500).mid(before);
        QCOMPARE(log.count(QStringLiteral("/v3/getVideoCategoryId/")), 1);
        QTest::qWait(400);  // the row's opening has ended
    }

    // A subcategory row opens its topic list by "_id", else by "subcategory_id".
    void subjectTreeSubcategoryId() {
        auto sub = [](const char* json) { return VideoSubCategoryModel::fromJson(Json::parse(json)); };
        QCOMPARE(video_subject_tree::subcategoryId(sub(R"({"_id": "a", "subcategory_id": "b"})")), QStringLiteral("a"));
        QCOMPARE(video_subject_tree::subcategoryId(sub(R"({"subcategory_id": "b"})")), QStringLiteral("b"));
        QCOMPARE(video_subject_tree::subcategoryId(sub("{}")), QString());
    }

    // "Play session" plays every row, one player page after another; a row plays from itself on.
    void studySessionPlaysBackToBack() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        auto* screen = new StudySessionScreen();
        world.showPage(screen);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !screen->isLoading(); }));
        QVERIFY(screen->session());
        const int n = screen->session()->items.size();
        QVERIFY(n >= 2);
        QWidget* win = world.window();
        QVERIFY(videoScreensTexts(win, QStringLiteral("sessionHeader")).first().startsWith(QStringLiteral("%1 videos · ").arg(n)));
        QVERIFY(world.shot(QStringLiteral("study_session_light")));
        int selections = 0;
        Haptics::setPlayer([&selections](Haptics::Kind k) { selections += k == Haptics::Kind::selection; });
        const auto noPlayer = qScopeGuard([] { Haptics::setPlayer({}); });
        QVERIFY(videoScreensClick(win, QStringLiteral("playSession")));
        QCOMPARE(selections, 1);
        for (int i = 0; i < n; ++i) {
            QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.opened.size() == i + 1 && world.top() == QLatin1String("videoplaydetail"); }));
            QCOMPARE(world.opened.last().second.value(QStringLiteral("contentId")).toString(), screen->session()->items[i].contentId);
            world.navigator().pop();
        }
        QTest::qWait(100);
        QCOMPARE(world.opened.size(), n);
        world.opened.clear();
        QVERIFY(videoScreensClick(win, QStringLiteral("sessionRow"), screen->session()->items[n - 1].title));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.opened.size() == 1; }));
        QCOMPARE(world.opened.first().second.value(QStringLiteral("contentId")).toString(), screen->session()->items[n - 1].contentId);
    }

    // A reason pill holds an 11-point icon and its reason on one line: a reason longer than the
    // row is cut with an ellipsis inside the row, a short one hugs its text.
    void studySessionReasonPillStaysInItsRow() {
        const QString longReason = QStringLiteral("Targets a concept you missed twice in the last cardiology mock: "
                                                  "the haemodynamics of aortic stenosis and how the murmur changes with manoeuvres");
        for (const QString& reason : {longReason, QStringLiteral("Cross-topic match: ECG"), QStringLiteral("Resume where you left off")}) {
            QWidget row;
            row.resize(260, 80);
            auto* column = new QVBoxLayout(&row);
            column->setContentsMargins(0, 0, 0, 0);
            QWidget* pill = study_session_view::reasonBadge(reason, &row);
            column->addWidget(pill, 0, Qt::AlignLeft);
            column->addStretch();
            row.show();
            QVERIFY(QTest::qWaitForWindowExposed(&row));
            QCOMPARE(pill->objectName(), QStringLiteral("reasonBadge"));
            auto* icon = pill->findChild<KitIconView*>(QStringLiteral("reasonIcon"));
            QVERIFY2(icon, qPrintable(reason));
            QCOMPARE(icon->size(), QSize(11, 11));
            auto* text = pill->findChild<KitText*>(QStringLiteral("reasonText"));
            QVERIFY(text);
            QCOMPARE(text->text(), reason);
            QVERIFY2(pill->geometry().right() < row.width(), qPrintable(reason));
            QCOMPARE(text->elided(), reason == longReason);
            if (reason != longReason) QVERIFY(pill->width() < row.width() - 20);
        }
    }

    // A chip tap counts the downloads again: a lecture saved while the page stays open shows
    // under "Offline Videos" and on its card. Each route opens its own page class, and the
    // app bar carries no refresh control.
    void olderListsChipTapRecounts() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(QStringLiteral("videoLecturesLegacy"));
        QWidget* win = world.window();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensFind(win, QStringLiteral("legacyCard"), QStringLiteral("Cardiology")); }));
        auto* page = win->findChild<VideoLecturesScreen*>();
        QVERIFY(page);
        QVERIFY(!videoScreensFind(page, QStringLiteral("refreshButton")));
        QVERIFY(world.shot(QStringLiteral("legacy_subjects_light")));
        // Three counts to a card a third of the page wide: each keeps its whole word.
        QCOMPARE(testing_support::cutTexts(win), QStringList());
        QVERIFY(videoScreensTexts(win, QString()).filter(QStringLiteral("Offline Downloaded")).isEmpty());
        VideoOfflineDataModel row;
        row.titleId = QStringLiteral("saved-meanwhile");
        row.categoryId = QStringLiteral("cat-card");
        DbHelper().insertVideo(row);
        QVERIFY(videoScreensClick(win, QStringLiteral("chip_Offline Videos")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return page->filteredNodes().size() == 1; }, 2000));
        QVERIFY(videoScreensFind(win, QStringLiteral("legacyCard"), QStringLiteral("Cardiology")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensTexts(win, QString()).contains(QStringLiteral("1 Offline Downloaded")); }, 2000));
        QVERIFY(videoScreensClick(win, QStringLiteral("legacyCard"), QStringLiteral("Cardiology")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return win->findChild<VideoSubjectDetail*>() != nullptr; }));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensFind(win, QStringLiteral("legacyCard")) != nullptr; }));
        QVERIFY(videoScreensClick(win, QStringLiteral("legacyCard")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return win->findChild<VideoTopicCategoryScreen*>() != nullptr; }));
    }

    // The older subjects page draws its cards in the kit's grid, the cards of a row stretched
    // to its tallest so their frames end level; losing the connection with cards shown puts the
    // offline page (with its own "Offline" bar) in place of the grid.
    void olderListsGridRowsAndOffline() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        // A lecture kept on the device gives one card a line more than its neighbours.
        VideoOfflineDataModel kept;
        kept.titleId = QStringLiteral("kept-lecture");
        kept.categoryId = QStringLiteral("cat-card");
        DbHelper().insertVideo(kept);
        world.open(QStringLiteral("videoLecturesLegacy"));
        QWidget* win = world.window();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensTexts(win, QString()).contains(QStringLiteral("1 Offline Downloaded")); }));
        auto* page = win->findChild<VideoLecturesScreen*>();
        auto* grid = page->findChild<CustomDynamicHeightGridView*>(QStringLiteral("legacyGrid"));
        QVERIFY(grid);
        QTest::qWait(50);
        QMap<int, QList<QWidget*>> rows;
        for (QWidget* card : grid->findChildren<QWidget*>(QStringLiteral("legacyCard")))
            rows[card->mapTo(grid, QPoint()).y()].append(card);
        QVERIFY(!rows.isEmpty());
        const auto frameHeight = [](QWidget* card) { return card->findChild<RoundedBox*>(QString(), Qt::FindDirectChildrenOnly)->height(); };
        for (const QList<QWidget*>& row : rows)
            for (QWidget* card : row) QCOMPARE(frameHeight(card), frameHeight(row.first()));
        world.connectivity = QStringList{QStringLiteral("none")};
        testing_support::awaitTask(world.store().checkConnectionStatus());
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            auto* offline = page->findChild<NoInternetScreen*>(QStringLiteral("legacyOffline"));
            return offline && offline->isVisible();
        }));
        QVERIFY(!page->findChild<CustomDynamicHeightGridView*>(QStringLiteral("legacyGrid")));
        QVERIFY(world.shot(QStringLiteral("legacy_subjects_offline_light")));
    }

    // The older chain: subjects → chapters → topics → the chapter's lectures; a bookmark tap
    // flips the card and the server keeps it; a lecture opens the player by its title id.
    void olderListsChain() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(QStringLiteral("videoLecturesLegacy"));
        QWidget* win = world.window();
        // Each card shows the level's picture and the status pictures the app ships.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !win->findChildren<SmartAssetImage*>(QStringLiteral("legacyTile")).isEmpty(); }));
        for (auto* picture : win->findChildren<SmartAssetImage*>())
            if (picture->objectName() == QLatin1String("legacyTile") || picture->objectName() == QLatin1String("legacyStatusIcon"))
                QCOMPARE(picture->source(), SmartAssetImage::Source::shipped);
        QVERIFY(videoScreensClick(win, QStringLiteral("legacyCard"), QStringLiteral("Cardiology")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.top() == QLatin1String("videosubjectdetail"); }));
        QCOMPARE(world.opened.last().second.value(QStringLiteral("vid")).toString(), QStringLiteral("cat-card"));
        // A chapter of one lecture counts it as "1 Videos", as every count there reads.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensTexts(win, QStringLiteral("legacyVideoCount")).contains(QStringLiteral("1 Videos")); }));
        QVERIFY(videoScreensClick(win, QStringLiteral("legacyCard"), QStringLiteral("Ischaemic heart disease")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.top() == QLatin1String("Videotopiccategory"); }));
        QVERIFY(videoScreensClick(win, QStringLiteral("legacyCard"), QStringLiteral("Acute coronary syndromes")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.top() == QLatin1String("videochapterdetail"); }));
        QCOMPARE(world.opened.last().second.value(QStringLiteral("subcatId")).toString(), QStringLiteral("top-card-acs"));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(win, QStringLiteral("chapterTitle")).isEmpty(); }));
        QVERIFY(world.shot(QStringLiteral("chapter_list_light")));
        for (auto* picture : win->findChildren<SmartAssetImage*>(QStringLiteral("chapterStatusIcon")))
            QCOMPARE(picture->source(), SmartAssetImage::Source::shipped);
        {
            // The bookmark stands at the right of the title, the download control at the right
            // under the status line; while the queue fetches the lecture a ring shows how far.
            QWidget* card = videoScreensFind(win, QStringLiteral("chapterCard"));
            QVERIFY(card);
            QWidget* title = card->findChild<QWidget*>(QStringLiteral("chapterTitle"));
            QWidget* status = card->findChild<QWidget*>(QStringLiteral("chapterStatus"));
            QWidget* mark = card->findChild<QWidget*>(QStringLiteral("bookmarkToggle"));
            QWidget* download = card->findChild<QWidget*>(QStringLiteral("downloadControl"));
            QVERIFY(title && status && mark && download);
            const QRect t(title->mapTo(card, QPoint()), title->size()), st(status->mapTo(card, QPoint()), status->size());
            const QRect m(mark->mapTo(card, QPoint()), mark->size()), d(download->mapTo(card, QPoint()), download->size());
            QVERIFY(m.left() >= t.right() && m.top() <= t.bottom());
            QVERIFY(d.right() > st.right() && d.top() >= st.bottom());
            QVERIFY(d.top() > m.bottom());
            world.store().startDownload(QStringLiteral("vid-card-1"));
            world.store().setDownloadProgress(QStringLiteral("vid-card-1"), 40);
            QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensFind(win, QStringLiteral("downloadRing")) != nullptr; }));
            QVERIFY(videoScreensFind(win, QStringLiteral("downloadControl"), QStringLiteral("Downloading 40%")));
            world.store().cancelDownload(QStringLiteral("vid-card-1"));
            QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensFind(win, QStringLiteral("downloadRing")) == nullptr; }));
        }
        QCOMPARE(videoScreensUnnamedOrUnreachable(win), QStringList());
        // The toggle draws the shipped outline picture, and the filled one once bookmarked.
        const auto togglePicture = [&]() -> QString {
            auto* mark = qobject_cast<AssetImageButton*>(videoScreensFind(win, QStringLiteral("bookmarkToggle")));
            return mark && mark->hasPicture() && mark->size() == QSize(25, 25) ? mark->assetPath() : QString();
        };
        QCOMPARE(togglePicture(), QStringLiteral("assets/image/bookmark_video_icon.svg"));
        QVERIFY(videoScreensClick(win, QStringLiteral("bookmarkToggle"), QStringLiteral("Bookmark")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensFind(win, QStringLiteral("bookmarkToggle"), QStringLiteral("Remove bookmark")); }));
        QCOMPARE(togglePicture(), QStringLiteral("assets/image/bookmarkfill_video_icon.svg"));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !world.store().isBookmarkPending(QStringLiteral("vid-card-1")); }));
        QVERIFY(videoScreensClick(win, QStringLiteral("chapterLecture")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.top() == QLatin1String("videoplaydetail"); }));
        QCOMPARE(world.opened.last().second.value(QStringLiteral("titleId")).toString(), QStringLiteral("vid-card-1"));
        // Back on the list, the reload brings the server's bookmark.
        world.navigator().pop();
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            return world.store().videotopic().size() == 1 && world.store().videotopic().first().isBookmark.value_or(false);
        }));
    }

    // A card's picture: the lecture's thumbnail when it has one, else the shipped chapter
    // picture, drawn as shipped in the light theme and white in the dark one.
    void chapterThumbnailFallsBackToTheChapterPicture_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void chapterThumbnailFallsBackToTheChapterPicture() {
        QFETCH(bool, dark);
        QWidget host;
        theme_context::setDark(&host, dark);
        VideoTopicModel withThumb;
        withThumb.thumbnail = QStringLiteral("http://127.0.0.1:1/thumb.png");
        QWidget* shown = VideoChapterDetailScreen::thumbnail(withThumb, &host);
        QCOMPARE(shown->size(), QSize(92, 64));
        QVERIFY(!shown->findChild<QWidget*>(QStringLiteral("chapterFallbackPicture")));
        QWidget* plain = VideoChapterDetailScreen::thumbnail(VideoTopicModel{}, &host);
        auto* picture = plain->findChild<QWidget*>(QStringLiteral("chapterFallbackPicture"));
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(92, 64));
        // The play mark's middle is drawn: the accent blue as shipped, white when dark.
        QImage drawn(picture->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        picture->render(&drawn);
        const QColor middle = drawn.pixelColor(45, 28);
        QCOMPARE(middle.alpha(), 255);
        if (dark) QCOMPARE(middle.rgb(), QColor(Qt::white).rgb());
        else QVERIFY2(middle.blue() > 200 && middle.red() < 100, qPrintable(middle.name()));
    }

    // A bookmark the server refuses is undone on the card.
    void aRefusedBookmarkIsUndone() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(QStringLiteral("videochapterdetail"),
                   QVariantMap{{QStringLiteral("chapter"), QStringLiteral("ACS")}, {QStringLiteral("subcatId"), QStringLiteral("top-card-acs")}});
        QWidget* win = world.window();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(win, QStringLiteral("chapterTitle")).isEmpty(); }));
        // Signed out meanwhile: the call fails and the flip goes back.
        Preferences::instance().remove(QStringLiteral("token"));
        QVERIFY(videoScreensClick(win, QStringLiteral("bookmarkToggle"), QStringLiteral("Bookmark")));
        QTest::qWait(300);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensFind(win, QStringLiteral("bookmarkToggle"), QStringLiteral("Bookmark")); }));
    }

    // The chapter's own row: the queue icon opens the download manager and the six chips scroll
    // sideways; a download that cannot start says why for longer than the "Queued" note.
    void chapterListActions() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        int sheets = 0;
        world.hooks().showDownloadManager = [&sheets](QWidget*) -> QCoro::Task<void> {
            ++sheets;
            co_return;
        };
        world.open(QStringLiteral("videochapterdetail"),
                   QVariantMap{{QStringLiteral("chapter"), QStringLiteral("ACS")}, {QStringLiteral("subcatId"), QStringLiteral("top-card-acs")}});
        QWidget* win = world.window();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(win, QStringLiteral("chapterTitle")).isEmpty(); }));
        QVERIFY(videoScreensClick(win, QStringLiteral("downloadManagerButton")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return sheets == 1; }));
        auto* chips = win->findChild<SidewaysRow*>(QStringLiteral("chapterFilterChips"));
        QVERIFY(chips && chips->findChild<QWidget*>(QStringLiteral("chip_Bookmarked Videos")));
        auto* screen = win->findChild<VideoChapterDetailScreen*>();
        QVERIFY(screen && !world.store().videotopic().isEmpty());
        QCOMPARE(screen->downloadVideo({}, QStringLiteral("540p"), world.store().videotopic().first()), QStringLiteral("No download URL available."));
        const auto shown = [&] {
            for (auto* label : win->findChildren<QLabel*>())
                if (label->text() == QLatin1String("No download URL available.") && label->isVisible()) return true;
            return false;
        };
        QVERIFY(VideoCatalogueWorld::waitFor(shown));
        QTest::qWait(3300);
        QVERIFY(shown());
    }

    void downloadDialogWrapsAndSetsDeleteApart_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Many renditions wrap onto further lines of the dialog, none cut at its edge; "Delete" for
    // a lecture on disk has a row of its own across the dialog in the danger colour, and the
    // deletion is told in the accent colour.
    void downloadDialogWrapsAndSetsDeleteApart() {
        QFETCH(bool, dark);
        VideoCatalogueWorld world(dark);
        QVERIFY(world.ready());
        world.open(QStringLiteral("videochapterdetail"),
                   QVariantMap{{QStringLiteral("chapter"), QStringLiteral("ACS")}, {QStringLiteral("subcatId"), QStringLiteral("top-card-acs")}});
        QWidget* win = world.window();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(win, QStringLiteral("chapterTitle")).isEmpty(); }));
        auto* screen = win->findChild<VideoChapterDetailScreen*>();
        QVERIFY(screen && !world.store().videotopic().isEmpty());
        VideoTopicModel lecture = world.store().videotopic().first();
        const QString id = video_title_id::of(lecture);
        QVERIFY(!id.isEmpty());
        QList<files::Download> renditions;
        for (const char* r : {"144p", "240p", "360p", "480p", "540p", "720p", "1080p", "1440p"})
            renditions.append({.quality = QStringLiteral("hd"), .rendition = QString::fromLatin1(r),
                               .link = QStringLiteral("https://files.example/%1.mp4").arg(QLatin1String(r)), .sizeShort = QStringLiteral("123.4 MB")});
        lecture.downloadVideo = renditions;
        world.store().markDownloaded(id);
        auto dialog = screen->showQualityOptions(lecture);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensFind(win, QStringLiteral("deleteChoice")) != nullptr; }));
        QTest::qWait(400);
        auto* box = videoScreensFind(win, QStringLiteral("downloadChoices"));
        QVERIFY(box);
        const QList<QWidget*> cells = box->findChildren<QWidget*>(QStringLiteral("downloadChoiceCell"));
        QCOMPARE(cells.size(), 8);
        QSet<int> rows;
        for (QWidget* cell : cells) {
            rows.insert(cell->y());
            QVERIFY2(box->rect().contains(cell->geometry()), qPrintable(cell->findChild<VideoFilterChip*>()->label()));
            QVERIFY(cell->findChild<VideoFilterChip*>()->width() >= cell->findChild<VideoFilterChip*>()->sizeHint().width());
        }
        QVERIFY2(rows.size() > 1, "the choices stand on one line");
        QWidget* dialogContent = videoScreensFind(win, QStringLiteral("downloadDialog"));
        QVERIFY(dialogContent && dialogContent->rect().contains(QRect(box->mapTo(dialogContent, QPoint()), box->size())));
        auto* download = videoScreensFind<CustomButton>(win, QStringLiteral("downloadChoice"));
        auto* remove = videoScreensFind<CustomButton>(win, QStringLiteral("deleteChoice"));
        QVERIFY(download && remove);
        QVERIFY(remove->y() >= download->geometry().bottom());
        // The dialog is as tall as its lines of choices: no empty band above the buttons.
        QVERIFY2(download->y() - box->geometry().bottom() <= 3 * Space::s12, qPrintable(QString::number(download->y() - box->geometry().bottom())));
        QCOMPARE(remove->width(), box->width());
        QCOMPARE(remove->fillColor(), AppTokens::danger(remove));
        QVERIFY(world.shot(dark ? QStringLiteral("chapter_download_dialog_dark") : QStringLiteral("chapter_download_dialog_light")));
        QVERIFY(videoScreensClick(win, QStringLiteral("deleteChoice")));
        QVERIFY(videoScreensClick(win, QStringLiteral("confirmDelete")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !BottomToast::visibleToasts(win).isEmpty(); }));
        BottomToastOverlayContainer* toast = BottomToast::visibleToasts(win).last();
        QCOMPARE(toast->message(), QStringLiteral("Offline downloaded video has been deleted successfully!"));
        QCOMPARE(toast->background(), AppTokens::accent(win));
        QVERIFY(!world.store().isVideoDownloadedCached(id));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return dialog.isReady(); }));
    }

    // "Start Smart Review" sits on the server's review card once the player's feature offers it,
    // and opens it over the review-due set with 30-second clips.
    void smartReviewIsReachable() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        int clips = 0;
        qsizetype items = 0;
        world.hooks().openSmartReview = [&](QWidget*, VideoReviewDueSet set, int clipSeconds) -> QCoro::Task<void> {
            clips = clipSeconds;
            items = set.items.size();
            co_return;
        };
        world.open(QStringLiteral("videolectures"));
        QWidget* win = world.window();
        QVERIFY(videoScreensClick(win, QStringLiteral("cardHeader"), QStringLiteral("Review due")));
        QVERIFY(videoScreensClick(win, QStringLiteral("smartReviewButton")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return clips == 30; }));
        QVERIFY(items >= 1);
    }

    // Select mode: a long press starts it, a tap toggles, "Select all" adds every visible
    // lecture (folded blocks too) and removing the last one leaves the mode.
    void topicListSelection() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        auto* screen = new VideoTopicListScreen(VideoTopicListScreen::Args::from({{QStringLiteral("subcategoryId"), QStringLiteral("sub-card-1")}}));
        world.showPage(screen);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !screen->isLoading() && screen->flatVisible().size() == 2; }));
        const QList<VideoTopicModel> lectures = screen->flatVisible();
        // An open block rules its header off from its cards; a folded one is the header alone.
        const qsizetype blocks = screen->findChildren<QWidget*>(QStringLiteral("topicBlock")).size();
        QVERIFY(blocks >= 1);
        QCOMPARE(screen->findChildren<BorderLine*>(QStringLiteral("topicDivider")).size(), blocks);
        screen->toggleCategory(QString());  // fold the blocks (both keyless): their lectures still count
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return screen->findChildren<BorderLine*>(QStringLiteral("topicDivider")).isEmpty(); }));
        screen->enterSelectMode(lectures[0]);
        QVERIFY(screen->selectMode());
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensTexts(world.window(), QStringLiteral("selectedCount")).contains(QStringLiteral("1 selected")); }));
        screen->selectAll();
        QCOMPARE(screen->selectedKeys().size(), 2);
        screen->toggleSelect(lectures[0]);
        screen->toggleSelect(lectures[1]);
        QVERIFY(!screen->selectMode());
        // A lecture with no key enters select mode with an empty key; tapping it does nothing.
        VideoTopicModel keyless;
        screen->enterSelectMode(keyless);
        screen->toggleSelect(keyless);
        QVERIFY(screen->selectMode());
        QCOMPARE(screen->selectedKeys().size(), 1);
    }

    // Changes of look take 160 ms: a chosen filter's chip and the one it replaces blend into
    // their new looks (the same chips, the row not rebuilt), and a card's frame fades from its
    // old look when it is selected or let go.
    void topicListChangesAnimate() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        auto* screen = new VideoTopicListScreen(VideoTopicListScreen::Args::from({{QStringLiteral("subcategoryId"), QStringLiteral("sub-card-1")}}));
        world.showPage(screen);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !screen->isLoading() && screen->flatVisible().size() == 2; }));
        auto* all = screen->findChild<VideoFilterChip*>(QStringLiteral("chip_All"));
        auto* done = screen->findChild<VideoFilterChip*>(QStringLiteral("chip_Completed"));
        QVERIFY(all && done);
        QCOMPARE(all->selectedness(), 1.0);
        QPointer<VideoFilterChip> kept(done);
        QVERIFY(videoScreensClick(world.window(), QStringLiteral("chip_Completed")));
        QVERIFY(kept);
        QVERIFY(done->isSelected() && !all->isSelected());
        QVERIFY(done->changing() && all->changing());
        QTest::qWait(60);
        QVERIFY(done->selectedness() > 0.0 && done->selectedness() < 1.0);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !done->changing(); }, 1000));
        QCOMPARE(done->selectedness(), 1.0);
        QCOMPARE(all->selectedness(), 0.0);
        QCOMPARE(VideoFilterChip::kChangeMs, 160);

        QVERIFY(videoScreensClick(world.window(), QStringLiteral("chip_All")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return screen->flatVisible().size() == 2; }));
        screen->enterSelectMode(screen->flatVisible().first());
        auto* fade = screen->findChild<CrossFadeCover*>();
        QVERIFY(fade && fade->running());
        QCOMPARE(fade->durationMs(), VideoTopicListScreen::kFrameChangeMs);
        QCOMPARE(VideoTopicListScreen::kFrameChangeMs, 160);
    }

    // Every tap on the home and the topic list gives its tick before it acts: a selection tick
    // for a card, a chip, a subject and a lecture, a heavy one for entering the selection.
    void everyTapTicks() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        QList<Haptics::Kind> ticks;
        Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks.append(k); });
        const auto noPlayer = qScopeGuard([] { Haptics::setPlayer({}); });
        world.open(QStringLiteral("videolectures"));
        QWidget* win = world.window();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(win, QStringLiteral("categoryName")).isEmpty(); }));
        const QList<Haptics::Kind> one{Haptics::Kind::selection};
        const auto tapped = [&](const QString& name, const QString& label) {
            ticks.clear();
            return videoScreensClick(win, name, label) && ticks == one;
        };
        QVERIFY(tapped(QStringLiteral("cardHeader"), QStringLiteral("Your progress")));
        QVERIFY(tapped(QStringLiteral("chip_Completed"), {}));
        QVERIFY(tapped(QStringLiteral("chip_All"), {}));
        QVERIFY(tapped(QStringLiteral("categoryHeader"), QStringLiteral("Cardiology")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(win, QStringLiteral("subcategoryName")).isEmpty(); }));
        QVERIFY(tapped(QStringLiteral("subcategoryRow"), QStringLiteral("Ischaemic heart disease")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.top() == QLatin1String("videotopiclist"); }));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensTexts(win, QStringLiteral("lectureTitle")).size() >= 2; }));
        QVERIFY(tapped(QStringLiteral("chip_Offline"), {}));
        QVERIFY(tapped(QStringLiteral("chip_All"), {}));
        auto* list = win->findChild<VideoTopicListScreen*>();
        QVERIFY(list);
        ticks.clear();
        list->enterSelectMode(list->flatVisible().first());
        QCOMPARE(ticks, QList<Haptics::Kind>{Haptics::Kind::heavy});
        QVERIFY(tapped(QStringLiteral("selectAllButton"), {}));
        ticks.clear();
        list->exitSelectMode();
        QCOMPARE(ticks, one);
        QVERIFY(tapped(QStringLiteral("lectureCard"), QStringLiteral("STEMI: from ECG to reperfusion")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.top() == QLatin1String("videoplaydetail"); }));
    }

    // The local plan's start step and the local pick tick when tapped even when their subject
    // has no id to open.
    void localStepsTickWithoutACategoryId_data() {
        QTest::addColumn<QString>("row");
        QTest::newRow("plan start step") << "planStep";
        QTest::newRow("local pick") << "localPick";
    }
    void localStepsTickWithoutACategoryId() {
        QFETCH(QString, row);
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(QStringLiteral("videolectures"));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return world.window()->findChild<VideoHomeScreen*>() != nullptr; }));
        QPointer<VideoHomeScreen> home = world.window()->findChild<VideoHomeScreen*>();
        VideoHomeCardInput in;
        in.visible = {VideoCategoryModel::fromJson(Json::parse(R"({"category_name": "Genetics", "video": 4})"))};
        in.expandedCards = {QStringLiteral("plan"), QStringLiteral("recommend")};
        VideoHomeCardActions act;
        act.toggleCategory = [home](const QString& id) { if (home) home->toggleCategory(id); };
        // The card in a column as tall as it needs, as on the home.
        auto host = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(host.get());
        QWidget* card = row == QLatin1String("planStep") ? video_home_cards::planCard(in, act, host.get())
                                                         : video_home_cards::recommendCard(in, act, host.get());
        QVERIFY(card);
        column->addWidget(card);
        column->addStretch(1);
        host->resize(400, 900);
        host->show();
        QList<Haptics::Kind> ticks;
        Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks.append(k); });
        const auto noPlayer = qScopeGuard([] { Haptics::setPlayer({}); });
        QVERIFY(videoScreensClick(card, row));
        QCOMPARE(ticks, QList<Haptics::Kind>{Haptics::Kind::selection});
        // Nothing opened below the chips for a subject without an id.
        QVERIFY(world.window()->findChildren<QWidget*>(QStringLiteral("subcategoryRow")).isEmpty());
    }

    // The local pick of the for-you card counts the subject's lectures in the plural, one as well.
    void localPickCountsLectures() {
        VideoHomeCardInput in;
        in.visible = {VideoCategoryModel::fromJson(Json::parse(R"({"_id": "c1", "category_name": "Genetics", "video": 1})"))};
        in.expandedCards = {QStringLiteral("recommend")};
        std::unique_ptr<QWidget> card(video_home_cards::recommendCard(in, {}, nullptr));
        QVERIFY(card);
        QStringList texts;
        for (const KitText* t : card->findChildren<KitText*>()) texts << t->text();
        QVERIFY2(texts.contains(QStringLiteral("1 lectures · foundation for the syllabus")), qPrintable(texts.join('|')));
    }

    // The plan's steps and the picks say why in muted text; only the review rows say how far a
    // lecture has faded in the row's own colour.
    void stepLinesAreMutedButTheReviewRows_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("inTone");
        QTest::newRow("local plan") << "plan" << "planStep" << false;
        QTest::newRow("server plan") << "serverPlan" << "serverPlanStep" << false;
        QTest::newRow("server picks") << "recommend" << "recRow" << false;
        QTest::newRow("local pick") << "localPick" << "localPick" << false;
        QTest::newRow("server review") << "review" << "reviewRow" << true;
    }
    void stepLinesAreMutedButTheReviewRows() {
        QFETCH(QString, card);
        QFETCH(QString, row);
        QFETCH(bool, inTone);
        VideoHomeCardInput in;
        in.visible = {VideoCategoryModel::fromJson(Json::parse(R"({"_id": "c1", "category_name": "Genetics", "video": 4})"))};
        in.expandedCards = {QStringLiteral("plan"), QStringLiteral("recommend"), QStringLiteral("review")};
        if (card == QLatin1String("serverPlan"))
            in.serverPlan = VideoStudyPlan::fromJson(Json::parse(R"({"items": [{"kind": "review", "title": "Shock", "why": "Fading", "contentId": "v1"}]})"));
        if (card == QLatin1String("recommend"))
            in.serverRecs = VideoRecommendationSet::fromJson(Json::parse(R"({"items": [{"title": "Shock", "reason": "Weakest", "source": "mcq_weakest"}]})"));
        if (card == QLatin1String("review"))
            in.serverReviewDue = VideoReviewDueSet::fromJson(Json::parse(R"({"items": [{"title": "Shock", "urgency": "high", "ageDays": 9}]})"));
        std::unique_ptr<QWidget> built(card == QLatin1String("review") ? video_home_cards::reviewCard(in, {}, nullptr)
                                       : card.endsWith(QLatin1String("lan"))  ? video_home_cards::planCard(in, {}, nullptr)
                                                                                 : video_home_cards::recommendCard(in, {}, nullptr));
        QVERIFY(built);
        QWidget* tile = built->findChild<QWidget*>(row);
        QVERIFY2(tile, qPrintable(row));
        auto* line = tile->findChild<KitText*>(QStringLiteral("stepSubtitle"));
        QVERIFY(line);
        // The review row here is of high urgency: the danger colour.
        QCOMPARE(line->textStyle().color, inTone ? AppTokens::danger(line) : AppTokens::muted(line));
    }

    // The local pick sits on the success colour's soft fill; the cohort's lift is one outlined
    // box holding its "cohort" chip.
    void pickAndCohortLook() {
        VideoHomeCardInput in;
        in.visible = {VideoCategoryModel::fromJson(Json::parse(R"({"_id": "c1", "category_name": "Genetics", "video": 4})"))};
        in.expandedCards = {QStringLiteral("recommend"), QStringLiteral("correlation")};
        std::unique_ptr<QWidget> pick(video_home_cards::recommendCard(in, {}, nullptr));
        auto* box = pick->findChild<QWidget*>(QStringLiteral("localPick"))->findChild<QWidget*>(QStringLiteral("stepBox"));
        QVERIFY(box);
        box->resize(320, 56);
        const QColor fill = box->grab().toImage().pixelColor(160, 4);
        const QColor soft = AppTokens::successSoft(box);
        QVERIFY2(std::abs(fill.red() - soft.red()) + std::abs(fill.green() - soft.green()) + std::abs(fill.blue() - soft.blue()) < 12 &&
                     fill.alpha() > 240,
                 qPrintable(fill.name(QColor::HexArgb) + QStringLiteral(" vs ") + soft.name(QColor::HexArgb)));

        in.serverCorrelation = VideoMcqCorrelation::fromJson(Json::parse(R"({"has_data": false, "population_delta_pct": 22})"));
        std::unique_ptr<QWidget> cohort(video_home_cards::correlationCard(in, {}, nullptr));
        auto* cohortBox = cohort->findChild<QWidget*>(QStringLiteral("cohortBox"));
        QVERIFY(cohortBox);
        QVERIFY(cohortBox->findChild<QWidget*>(QStringLiteral("cohortChip")));
        QStringList texts;
        for (const KitText* t : cohortBox->findChildren<KitText*>()) texts << t->text();
        QVERIFY2(texts.contains(QStringLiteral("+22% accuracy lift")) && texts.contains(QStringLiteral("cohort")), qPrintable(texts.join('|')));
    }

    // The chips of the home, the topic list and the older lists keep their whole labels in a narrow window:
    // the row scrolls sideways instead.
    void chipRowsScrollSideways() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        const std::pair<const char*, const char*> rows[] = {
            {"videolectures", "filterChips"}, {"videotopiclist", "topicFilterChips"}, {"videoLecturesLegacy", "legacyChips"}};
        for (const auto& [route, chipsName] : rows) {
            world.open(QString::fromLatin1(route), QVariantMap{{QStringLiteral("subcategoryId"), QStringLiteral("sub-card-1")}});
            QWidget* win = world.window();
            const QString name = QString::fromLatin1(chipsName);
            QScrollArea* area = nullptr;
            QVERIFY2(VideoCatalogueWorld::waitFor([&] { return (area = videoScreensFind<QScrollArea>(win, name)) != nullptr; }), route);
            area->resize(200, area->height());
            QVERIFY2(area->horizontalScrollBar()->maximum() > 0, route);
            const QList<VideoFilterChip*> chips = area->widget()->findChildren<VideoFilterChip*>();
            QVERIFY(chips.size() >= 4);
            for (const VideoFilterChip* chip : chips) {
                QCOMPARE(chip->y(), chips.first()->y());
                QCOMPARE(chip->width(), chip->sizeHint().width());
            }
        }
    }

    // The home offers its tour a moment after it opens; "Yes" walks the controls on screen in
    // their order (the download button is there only with the player's feature, the review card
    // only with lectures due) and records the tour as seen, version 2.
    void homeTourWalksItsControls() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        WalkthroughService::instance().clearOne(QStringLiteral("video_home"));
        world.open(QStringLiteral("videolectures"));
        TutorialPromptDialog* prompt = nullptr;
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return (prompt = world.window()->findChild<TutorialPromptDialog*>()) != nullptr; }, 5000));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(world.window(), QStringLiteral("categoryName")).isEmpty(); }));
        prompt->choose(TutorialPromptChoice::yes);
        TourHost* tour = TourHost::of(world.window());
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return tour->running(); }, 3000));
        QVERIFY(world.shot(QStringLiteral("home_tour_light")));
        const QStringList walked = videoScreensWalkTour(tour);
        QCOMPARE(walked.first(), QStringLiteral("video_home.search"));
        QVERIFY(!walked.contains(QStringLiteral("video_home.downloads")));
        for (const char* key : {"video_home.hero", "video_home.plan", "video_home.for_you", "video_home.correlation", "video_home.subjects"})
            QVERIFY2(walked.contains(QLatin1String(key)), key);
        QCOMPARE(walked.last(), QStringLiteral("video_home.subjects"));
        // The steps keep the tour's order.
        int last = -1;
        const QStringList all{"video_home.search", "video_home.downloads", "video_home.hero", "video_home.plan", "video_home.review",
                              "video_home.for_you", "video_home.correlation", "video_home.continue", "video_home.subjects"};
        for (const QString& key : walked) {
            QVERIFY2(all.indexOf(key) > last, qPrintable(key));
            last = all.indexOf(key);
        }
        QCOMPARE(Preferences::instance().getString(WalkthroughService::seenKey(QStringLiteral("video_home"))), std::optional<QString>("2"));
    }

    // The lecture list never opens a tour by itself over the lectures (no one asked for it): on
    // the first visit the tour is only recorded as seen, and no later visit starts it either.
    void topicListTourIsNotStartedUnasked() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        WalkthroughService::instance().clearOne(QStringLiteral("video_topic_list"));
        world.open(QStringLiteral("videotopiclist"), QVariantMap{{QStringLiteral("subcategoryId"), QStringLiteral("sub-card-1")}});
        TourHost* tour = TourHost::of(world.window());
        QVERIFY(VideoCatalogueWorld::waitFor(
            [&] { return Preferences::instance().getString(WalkthroughService::seenKey(QStringLiteral("video_topic_list"))) == std::optional<QString>("1"); },
            5000));
        QTest::qWait(800);
        QVERIFY2(!tour->running(), qPrintable(tour->currentKey()));
        world.navigator().pop();
        world.open(QStringLiteral("videotopiclist"), QVariantMap{{QStringLiteral("subcategoryId"), QStringLiteral("sub-card-1")}});
        QTest::qWait(2000);
        QVERIFY(!tour->running());
    }

    // The home's body and a topic list read a step smaller than their bar, at the student's text
    // size: every text under the page's scroll grows with it, as the bar's title does, and none
    // is cut at 175 %.
    void theBodyFollowsTheTextSize_data() {
        QTest::addColumn<bool>("topicList");
        QTest::newRow("home") << false;
        QTest::newRow("topic list") << true;
    }
    void theBodyFollowsTheTextSize() {
        QFETCH(bool, topicList);
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        QWidget* win = world.window();
        win->resize(1280, 720);
        theme_context::setTextScale(win, 1.75);
        if (topicList) {
            auto* screen = new VideoTopicListScreen(VideoTopicListScreen::Args::from({{QStringLiteral("subcategoryId"), QStringLiteral("sub-card-1")}}));
            world.showPage(screen);
            QVERIFY(VideoCatalogueWorld::waitFor([&] { return !screen->isLoading() && !screen->flatVisible().isEmpty(); }));
        } else {
            world.open(QStringLiteral("videolectures"));
            QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensFind(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology")) != nullptr; }));
        }
        QTest::qWait(50);
        int body = 0;
        for (KitText* text : win->findChildren<KitText*>()) {
            if (!text->isVisible()) continue;
            bool inScroll = false;
            for (QWidget* up = text->parentWidget(); up && !inScroll; up = up->parentWidget()) inScroll = qobject_cast<QScrollArea*>(up) != nullptr;
            if (!inScroll) continue;
            ++body;
            QVERIFY2(qAbs(theme_context::textScale(text) - 1.75 * 0.9) < 1e-6,
                     qPrintable(QStringLiteral("\"%1\" at %2").arg(text->text()).arg(theme_context::textScale(text))));
        }
        QVERIFY(body > 0);
        QCOMPARE(testing_support::cutTexts(win), QStringList());
    }

    // A subject opened (or closed) down the page keeps the page where it was: its header stays
    // under the pointer or the keys, by a click as by Space, while its subjects load and unfold.
    void aSubjectOpensInPlace_data() {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("a click") << false;
        QTest::newRow("Space") << true;
    }
    void aSubjectOpensInPlace() {
        QFETCH(bool, byKeys);
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        QWidget* win = world.window();
        win->resize(1000, 400);
        world.open(QStringLiteral("videolectures"));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensFind(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology")) != nullptr; }));
        QWidget* header = videoScreensFind(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology"));
        QScrollArea* area = nullptr;
        for (QWidget* up = header->parentWidget(); up && !area; up = up->parentWidget()) area = qobject_cast<QScrollArea*>(up);
        QVERIFY(area);
        area->ensureWidgetVisible(header, 0, area->viewport()->height() / 2);
        QTest::qWait(50);
        QVERIFY2(area->verticalScrollBar()->value() > 0, "the subjects are not down the page at this size");
        const auto headerTop = [&] {
            QWidget* now = videoScreensFind(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology"));
            return now ? now->mapTo(win, QPoint()).y() : -1;
        };
        const int before = headerTop();
        if (byKeys) {
            header->setFocus(Qt::TabFocusReason);
            QTest::keyClick(header, Qt::Key_Space);
        } else {
            QTest::mouseClick(header, Qt::LeftButton, {}, header->rect().center());
        }
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(win, QStringLiteral("subcategoryName")).isEmpty(); }));
        QTest::qWait(300);
        QVERIFY2(std::abs(headerTop() - before) <= 4, qPrintable(QStringLiteral("%1 then %2").arg(before).arg(headerTop())));
        // Closed again, it stays put too.
        QWidget* again = videoScreensFind(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology"));
        if (byKeys) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        else QTest::mouseClick(again, Qt::LeftButton, {}, again->rect().center());
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensTexts(win, QStringLiteral("subcategoryName")).isEmpty(); }));
        QTest::qWait(300);
        QVERIFY2(std::abs(headerTop() - before) <= 4, qPrintable(QStringLiteral("%1 then %2").arg(before).arg(headerTop())));
    }

    // A card opened from the header turns its chevron half a turn and grows its body over 180 ms;
    // a subject row turns its chevron a quarter turn. The coach button carries its name.
    void cardsAnimateOpen() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        Navigator::setAnimationsEnabled(true);
        const auto still = qScopeGuard([] { Navigator::setAnimationsEnabled(false); });
        world.open(QStringLiteral("videolectures"));
        QWidget* win = world.window();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(win, QStringLiteral("categoryName")).isEmpty(); }));
        auto* coach = videoScreensFind<EmojiButton>(win, QStringLiteral("coachButton"));
        QVERIFY(coach);
        QCOMPARE(coach->accessibleName(), QStringLiteral("Corvane"));
        QCOMPARE(coach->glyph(), QStringLiteral("🧠"));
        QVERIFY(videoScreensClick(win, QStringLiteral("cardHeader"), QStringLiteral("Your progress")));
        // Right after the tap the new, open card still points its chevron as the closed one did.
        VideoCollapsibleCard* card = nullptr;
        for (VideoCollapsibleCard* c : win->findChildren<VideoCollapsibleCard*>(QStringLiteral("card_hero")))
            if (c->isOpen()) card = c;
        QVERIFY(card);
        QPointer<VideoChevron> chevron = card->findChild<VideoChevron*>(QStringLiteral("cardChevron"));
        QVERIFY(chevron);
        QVERIFY(chevron->angle() < 180);
        // Then it turns and the body grows to its full height (a later rebuild draws it open too).
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            for (VideoCollapsibleCard* c : win->findChildren<VideoCollapsibleCard*>(QStringLiteral("card_hero"))) {
                auto* turned = c->findChild<VideoChevron*>(QStringLiteral("cardChevron"));
                auto* body = c->findChild<QWidget*>(QStringLiteral("cardBody"));
                if (c->isVisible() && c->isOpen() && turned->angle() == 180 && body->isVisible() &&
                    body->maximumHeight() == QWIDGETSIZE_MAX && body->height() > 40)
                    return true;
            }
            return false;
        }, 2000));
        // A subject row turns its chevron a quarter turn and its subjects unfold; closed again,
        // they fold away.
        const auto rowState = [win](double angle, bool bodyShown) {
            for (QWidget* row : win->findChildren<QWidget*>(QStringLiteral("categoryRow"))) {
                auto* header = row->findChild<QWidget*>(QStringLiteral("categoryHeader"));
                if (!header || header->accessibleName() != QLatin1String("Cardiology")) continue;
                auto* turned = row->findChild<VideoChevron*>(QStringLiteral("categoryChevron"));
                auto* body = row->findChild<QWidget*>(QStringLiteral("categoryBody"));
                if (!row->isVisible() || !turned || turned->angle() != angle) continue;
                if (bodyShown == (body && body->isVisible() && body->maximumHeight() == QWIDGETSIZE_MAX && body->height() > 10)) return true;
            }
            return false;
        };
        // The seeded subject's cover illustration replaces its plain tile.
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            for (auto* thumb : win->findChildren<AutoTaxonomyThumbnail*>(QStringLiteral("categoryThumbnail")))
                if (thumb->isVisible() && thumb->showsIllustration()) return true;
            return false;
        }, 4000));
        QVERIFY(videoScreensClick(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return rowState(90, true); }, 3000));
        QVERIFY(videoScreensClick(win, QStringLiteral("categoryHeader"), QStringLiteral("Cardiology")));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return rowState(0, false); }, 3000));
    }

    // The session, the older chapter list and an empty state in the dark theme, for the eye.
    void darkScreens() {
        VideoCatalogueWorld world(true);
        QVERIFY(world.ready());
        auto* screen = new StudySessionScreen();
        world.showPage(screen);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !screen->isLoading(); }));
        QVERIFY(world.shot(QStringLiteral("study_session_dark")));
        world.open(QStringLiteral("videochapterdetail"),
                   QVariantMap{{QStringLiteral("chapter"), QStringLiteral("Heart failure")}, {QStringLiteral("subcatId"), QStringLiteral("top-card-hf")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return videoScreensTexts(world.window(), QStringLiteral("chapterTitle")).size() == 2; }));
        QVERIFY(world.shot(QStringLiteral("chapter_list_dark")));
        world.open(QStringLiteral("videotopiclist"), QVariantMap{{QStringLiteral("subcategoryId"), QStringLiteral("sub-card-1")},
                                                                 {QStringLiteral("initialTab"), QStringLiteral("offline")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !videoScreensTexts(world.window(), QStringLiteral("emptyLine")).isEmpty(); }));
        QVERIFY(world.shot(QStringLiteral("topic_list_empty_dark")));
    }

    // Offline, Videos opens the downloaded notes instead of loading.
    void offlineOpensTheDownloads() {
        VideoCatalogueWorld world;
        QVERIFY(world.ready());
        world.connectivity = QStringList{QStringLiteral("none")};
        world.open(QStringLiteral("videolectures"));
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            for (const auto& o : world.opened)
                if (o.first == VideoCategoryStore::offlineRoute()) return true;
            return false;
        }));
        QVERIFY(world.store().videocategory().isEmpty());
    }
};

REGISTER_TEST(VideoCatalogueScreensTest);
#include "video_catalogue_screens_test.moc"
