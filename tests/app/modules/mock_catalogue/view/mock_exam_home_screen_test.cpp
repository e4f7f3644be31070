#include <cmath>

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/models/test_exam_paper_list_model.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/challenges/challenges.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/modules/mock_catalogue/view/insight_card.h"
#include "app/modules/mock_catalogue/view/all_select_test_list.h"
#include "app/modules/mock_catalogue/view/mock_exam_home_screen.h"
#include "app/core/task_starter.h"
#include "app/shell/overlays.h"
#include "app/modules/mock_catalogue/view/mock_home_card_bodies.h"
#include "app/modules/mock_catalogue/view/mock_schedule_card.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/progress/student_activity.h"
#include "app/shell/navigator.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/status_strip.h"
#include "tests/app/modules/mock_report/view/mock_report_world.h"
#include "tests/app/modules/mock_catalogue/view/mock_catalogue_world.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"
#include "tests/support/test_registry.h"

using mock_catalogue_testing::MockCatalogueWorld;

namespace {
Tappable* homeControl(QWidget* root, const QString& name) {
    for (auto* t : root->findChildren<Tappable*>())
        if (t->accessibleName() == name && t->isVisible()) return t;
    return nullptr;
}
Tappable* homeControlStartingWith(QWidget* root, const QString& prefix) {
    for (auto* t : root->findChildren<Tappable*>())
        if (t->accessibleName().startsWith(prefix) && t->isVisible()) return t;
    return nullptr;
}
QStringList homeTexts(QWidget* root, const QString& objectName = {}) {
    QStringList out;
    for (auto* t : root->findChildren<KitText*>())
        if (t->isVisibleTo(root) && (objectName.isEmpty() || t->objectName() == objectName)) out << t->text();
    return out;
}
QWidget* homeNamed(QWidget* root, const QString& name) {
    for (auto* w : root->findChildren<QWidget*>())
        if (w->accessibleName() == name && w->isVisible()) return w;
    return nullptr;
}
// Space on the focused control, then a moment for the widgets it shows.
void homePress(Tappable* t) {
    QVERIFY(t);
    t->setFocus(Qt::TabFocusReason);
    QTest::keyClick(t, Qt::Key_Space);
    QTest::qWait(30);
}
MockExamHomeScreen* homeOf(MockCatalogueWorld& world) {
    auto* page = world.window()->findChild<MockExamHomeScreen*>();
    return page && page->isVisible() ? page : nullptr;
}
bool settled(MockCatalogueWorld& world, MockExamHomeScreen* home) {
    return MockCatalogueWorld::waitFor([&] {
        return !home->bundleLoading() && !world.categories().isLoading() && !world.categories().alltestcategory().isEmpty() &&
               !home->schedules().isEmpty();
    });
}
}  // namespace

// The mock home against the sandbox: its cards, scope switch, rails and ways out, from the
// keyboard.
class MockExamHomeScreenTest : public QObject {
    Q_OBJECT
private slots:
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // The route opens on NEET SS with both rails headed, every card closed; each card opens from
    // the keyboard with the bundle's figures.
    void opensOnNeetSsWithCardsAndRails_data() { theme_data(); }
    void opensOnNeetSsWithCardsAndRails() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        world.open(mock_catalogue::kHomeRoute);
        MockExamHomeScreen* home = homeOf(world);
        QVERIFY(home);
        QVERIFY(settled(world, home));
        QVERIFY(home->neetSs());
        QCOMPARE(home->filterId(), QString());
        const QStringList rails = homeTexts(home, QStringLiteral("railTitle"));
        QCOMPARE(rails, (QStringList{QStringLiteral("Topic Mocks"), QStringLiteral("Razirezor Series")}));
        QVERIFY(homeControlStartingWith(home, QStringLiteral("Grand mocks, 3 exams · ")));
        // The schedule section is drawn a turn after its rows arrive.
        QVERIFY(MockCatalogueWorld::waitFor([&] { return homeTexts(home, QStringLiteral("sectionHeading")).contains(QStringLiteral("Scheduled mocks")); }));
        for (auto* card : home->findChildren<InsightCard*>()) QVERIFY(!card->open());
        QVERIFY(world.shot(QStringLiteral("home_") + theme));
        auto* scroll = home->findChild<QScrollArea*>();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(world.shot(QStringLiteral("home_rails_") + theme));
        scroll->verticalScrollBar()->setValue(0);

        // The upcoming card counts in the NEET SS words the sittings still to open, the same
        // ones the schedule's cards below badge "Upcoming", and names when the next one opens:
        // a live mock is to sit now, not "next Live now".
        auto* upcoming = home->findChild<InsightCard*>(QStringLiteral("upcomingCard"));
        QVERIFY(upcoming->title().startsWith(QStringLiteral("Upcoming NEET SS mock")));
        QStringList toOpen, live;
        for (auto* card : home->findChildren<MockScheduleCard*>()) {
            if (card->state().badge == QLatin1String("Upcoming")) toOpen << card->state().title;
            if (card->state().badge == QLatin1String("Live now")) live << card->state().title;
        }
        QVERIFY2(toOpen.size() == 1 && !live.isEmpty(), qPrintable(toOpen.join(u',') + QStringLiteral(" / ") + live.join(u',')));
        QCOMPARE(upcoming->title(), QStringLiteral("Upcoming NEET SS mock"));
        QCOMPARE(upcoming->subtitle(), toOpen.front() + QStringLiteral(" · Opens in 4 days"));
        for (const QString& title : {QStringLiteral("Upcoming NEET SS mock"), QStringLiteral("Your mock performance"),
                                     QStringLiteral("Next recommended mock"), QStringLiteral("Score trajectory"),
                                     QStringLiteral("Weak topics from mocks")}) {
            Tappable* header = homeControlStartingWith(home, title);
            QVERIFY2(header, qPrintable(title));
            homePress(header);
        }
        for (auto* card : home->findChildren<InsightCard*>()) QVERIFY2(card->open(), qPrintable(card->title()));
        QVERIFY(homeNamed(home, QStringLiteral("Exams taken: ") + QStringLiteral("%1 / %2")
                                                                    .arg(home->bundle()->performance->examsTaken)
                                                                    .arg(home->bundle()->performance->examsTotal)));
        QVERIFY(homeControl(home, QStringLiteral("Attempt now")));
        // The four performance tiles share the grid's two columns, each 2.6 times as wide as high.
        const QList<QWidget*> tiles = home->findChildren<QWidget*>(QStringLiteral("statTile"));
        QCOMPARE(tiles.size(), 4);
        QTest::qWait(50);
        for (QWidget* tile : tiles) {
            QVERIFY2(std::abs(tile->width() - tiles.front()->width()) <= 1, qPrintable(QString::number(tile->width())));
            QVERIFY2(std::abs(tile->height() - tile->width() / 2.6) <= 1.5,
                     qPrintable(QStringLiteral("%1 x %2").arg(tile->width()).arg(tile->height())));
        }
        QVERIFY(world.shotOf(home, QStringLiteral("home_cards_") + theme));
        // The same header closes its card again.
        homePress(homeControlStartingWith(home, QStringLiteral("Your mock performance")));
        QVERIFY(!home->findChild<InsightCard*>(QStringLiteral("performanceCard"))->open());
    }

    // The weak-topic card ends with "Practice weak topics"; its sheet lists the first five: a
    // tagged topic closes it with its place, one without a topic id says so and stays.
    void weakTopicSheetOffersTaggedTopics() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        auto* page = new QWidget;
        world.showPage(page);
        QList<MockExamWeakTopic> topics;
        for (int i = 0; i < 6; ++i) topics.append({QStringLiteral("Topic %1").arg(i), 40.4 + i, 3 + i, i == 1 ? QString() : QStringLiteral("top-%1").arg(i)});
        int practised = 0;
        std::unique_ptr<QWidget> body(mock_home_card_bodies::weakTopics(topics, false, [&] { ++practised; }, nullptr));
        body->show();
        homePress(homeControl(body.get(), QStringLiteral("Practice weak topics")));
        QCOMPARE(practised, 1);
        QVariant closedWith = QStringLiteral("open");
        QWidget* sheet = mock_home_card_bodies::weakTopicSheet(topics);
        startTask(QStringLiteral("test weak sheet"), [](QCoro::Task<QVariant> t, QVariant* out) -> QCoro::Task<void> { *out = co_await std::move(t); }(
                                                       Overlays::showSheet(page, sheet), &closedWith));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return sheet->isVisible(); }));
        QCOMPARE(sheet->findChildren<Tappable*>(QStringLiteral("weakTopicDrill")).size(), 4);
        QCOMPARE(sheet->findChildren<Tappable*>(QStringLiteral("weakTopicUntagged")).size(), 1);
        QStringList details;
        for (auto* t : sheet->findChildren<KitText*>(QStringLiteral("weakTopicDetail"))) details << t->text();
        QCOMPARE(details.value(0), QStringLiteral("40% accuracy · 3 wrong"));
        QCOMPARE(details.value(1), QStringLiteral("Topic not yet tagged — admin tagger run pending"));
        QVERIFY(world.shot(QStringLiteral("weak_topic_sheet_light")));
        homePress(homeControl(sheet, QStringLiteral("Topic 1")));  // untagged: nothing happens
        QTest::qWait(50);
        QCOMPARE(closedWith, QVariant(QStringLiteral("open")));
        homePress(homeControl(sheet, QStringLiteral("Topic 2")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return closedWith == QVariant(2); }));
    }

    // From the card's "Practice weak topics" to the drill: the sheet of the student's own weak
    // topics, and a tagged one opens its drill page with that topic's name and id.
    void choosingATaggedTopicOpensItsDrill() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.takeMock(QStringLiteral("mock-grand-1"), 24);
        world.open(mock_catalogue::kHomeRoute);
        MockExamHomeScreen* home = homeOf(world);
        QVERIFY(home && settled(world, home));
        QVERIFY(home->bundle().has_value());
        MockExamWeakTopic tagged;
        for (const MockExamWeakTopic& t : home->bundle()->weakTopics.mid(0, 5))
            if (!t.topicId.trimmed().isEmpty()) {
                tagged = t;
                break;
            }
        QVERIFY2(!tagged.topicId.isEmpty(), "the sitting leaves a tagged weak topic");
        homePress(homeControlStartingWith(home, QStringLiteral("Weak topics from mocks")));
        world.opened.clear();
        homePress(homeControl(home, QStringLiteral("Practice weak topics")));
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            auto* sheet = world.window()->findChild<QWidget*>(QStringLiteral("weakTopicSheet"));
            return sheet && sheet->isVisible();
        }));
        QWidget* sheet = world.window()->findChild<QWidget*>(QStringLiteral("weakTopicSheet"));
        QVERIFY(world.opened.isEmpty());
        homePress(homeControl(sheet, tagged.topic));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, QStringLiteral("topicQuickDrill"));
        QCOMPARE(world.opened.last().second.value("topicName").toString(), tagged.topic);
        QCOMPARE(world.opened.last().second.value("topicId").toString(), tagged.topicId);
        // The sheet closed on the way.
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            auto* open = world.window()->findChild<QWidget*>(QStringLiteral("weakTopicSheet"));
            return !open || !open->isVisible();
        }));
    }

    // The scope switch reloads categories and the bundle once; the scope shown does nothing.
    void scopeSwitchReloadsOnce() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(mock_catalogue::kHomeRoute);
        MockExamHomeScreen* home = homeOf(world);
        QVERIFY(home && settled(world, home));
        const int loads = home->bundleLoads();
        homePress(homeControl(home, QStringLiteral("NEET SS")));
        QTest::qWait(50);
        QCOMPARE(home->bundleLoads(), loads);

        homePress(homeControl(home, QStringLiteral("INI-SS-ET")));
        QVERIFY(!home->neetSs());
        QCOMPARE(home->bundleLoads(), loads + 1);
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            const auto& all = world.categories().alltestcategory();
            return !home->bundleLoading() && !all.isEmpty() && all.first().categoryType == QStringLiteral("subject_mock");
        }));
        QTest::qWait(50);
        // INI-SS-ET has only subject mocks: one rail, so no headers.
        QVERIFY(homeTexts(home, QStringLiteral("railTitle")).isEmpty());
        QVERIFY(homeControlStartingWith(home, QStringLiteral("Cardiology, ")));
        QVERIFY(!homeControlStartingWith(home, QStringLiteral("Grand mocks, ")));
        QVERIFY(home->findChild<InsightCard*>(QStringLiteral("upcomingCard"))->title().contains(QStringLiteral("INI-SS-ET")));
        QVERIFY(world.shot(QStringLiteral("home_ini_light")));
    }

    // F5 and Ctrl+R reload the bundle (past its cache) and the categories together: the accent
    // spinner, stroke 2.5, stays up until both are back. The app bar's "Refresh" runs the same
    // loads without waiting, so it shows no spinner.
    void pullRefreshWaitsForBothLoads_data() { theme_data(); }
    void pullRefreshWaitsForBothLoads() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        world.open(mock_catalogue::kHomeRoute);
        MockExamHomeScreen* home = homeOf(world);
        QVERIFY(home && settled(world, home));
        auto* pull = home->findChild<AppRefresh*>(QStringLiteral("homePull"));
        QVERIFY(pull);
        KitSpinner* indicator = pull->indicator();
        QCOMPARE(indicator->stroke(), 2.5);
        QCOMPARE(indicator->color(), AppTokens::accent(indicator));
        QVERIFY(!indicator->isVisibleTo(home));

        home->window()->activateWindow();
        for (const QKeySequence& keys : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}) {
            const int loads = home->bundleLoads();
            QTest::keySequence(home, keys);
            QVERIFY2(home->refreshing(), qPrintable(keys.toString()));
            QVERIFY(indicator->isVisibleTo(home));
            QVERIFY(home->bundleLoading());
            if (keys == QKeySequence(Qt::Key_F5)) {
                // Drawn at once: the loads may be back within a few turns of the event loop.
                indicator->setPhase(0.3);
                const QString dir = build_paths::built(QStringLiteral("screenshots/mock_catalogue"));
                QDir().mkpath(dir);
                QVERIFY(testing_support::saveShot(home->window()->grab(),
                                                  dir + (dark ? QStringLiteral("/home_refreshing_dark.png") : QStringLiteral("/home_refreshing_light.png"))));
            }
            QCOMPARE(home->bundleLoads(), loads + 1);
            // A second press while it runs starts nothing more.
            QTest::keySequence(home, keys);
            QCOMPARE(home->bundleLoads(), loads + 1);
            // Whenever the spinner is gone both loads are over.
            bool early = false;
            QVERIFY(MockCatalogueWorld::waitFor([&] {
                if (!home->refreshing() && (home->bundleLoading() || world.categories().isLoading())) early = true;
                return !home->refreshing();
            }));
            QVERIFY(!early);
            QVERIFY(!indicator->isVisibleTo(home));
            QVERIFY(!world.categories().alltestcategory().isEmpty());
        }

        const int loads = home->bundleLoads();
        IconButton* reload = nullptr;
        for (auto* b : home->findChildren<IconButton*>())
            if (b->toolTip() == QStringLiteral("Refresh")) reload = b;
        homePress(reload);
        QCOMPARE(home->bundleLoads(), loads + 1);
        QVERIFY(!home->refreshing());
        QVERIFY(!indicator->isVisibleTo(home));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !home->bundleLoading(); }));
    }

    // The bolt opens the challenge setup over the wrong answers of every mock, named as the
    // challenge source names a mock's wrong answers.
    void speedChallengeOverEveryWrongMockAnswer() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(mock_catalogue::kHomeRoute);
        MockExamHomeScreen* home = homeOf(world);
        QVERIFY(home && settled(world, home));
        world.opened.clear();
        homePress(home->findChild<IconButton*>(QStringLiteral("speedChallengeButton")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, challenges::launcherRoute());
        const ChallengeSource source = ChallengeSource::fromArguments(world.opened.last().second);
        QCOMPARE(source, ChallengeSource::mockWrong(QString(), QStringLiteral("Mock Wrong Answers")));
        QCOMPARE(source.title, QStringLiteral("Mock Wrong Answers — Wrong Answers"));
        QCOMPARE(source.sourceId, std::optional<QString>(QString()));
    }

    // A category opens its series list; a scheduled mock and the recommended one open their
    // own exam's page with that exam's id and paper, not a series list keyed by an exam id.
    void waysOutCarryTheRightIds() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(mock_catalogue::kHomeRoute);
        MockExamHomeScreen* home = homeOf(world);
        QVERIFY(home && settled(world, home));

        world.opened.clear();
        homePress(homeControlStartingWith(home, QStringLiteral("Grand mocks, ")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, mock_catalogue::kSeriesListRoute);
        const QVariantMap series = world.opened.last().second;
        QCOMPARE(series.value("id").toString(), QStringLiteral("cat-mocks"));
        QCOMPARE(series.value("type").toString(), QStringLiteral("topic"));
        QCOMPARE(series.value("showPredictive").toBool(), true);
        QCOMPARE(series.value("isTrend").toBool(), true);
        world.navigator().maybePop();
        QTest::qWait(50);

        MockScheduleCard* live = nullptr;
        for (auto* card : home->findChildren<MockScheduleCard*>())
            if (card->state().badge == QStringLiteral("LIVE") || homeControl(card, QStringLiteral("Start Mock"))) live = card;
        QVERIFY(live);
        auto* start = qobject_cast<CustomButton*>(homeControl(live, QStringLiteral("Start Mock")));
        QVERIFY(start);
        world.opened.clear();
        QTest::mouseClick(start, Qt::LeftButton, {}, start->boxRect().center().toPoint());
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, mock_catalogue::kExamDetailRoute);
        const QVariantMap exam = world.opened.last().second;
        const QString examId = exam.value("id").toString();
        QVERIFY(examId.startsWith(QStringLiteral("mock-")));
        const auto paper = exam.value("testExamPaperListModel").value<TestExamPaperListModel>();
        QCOMPARE(paper.sId.value_or(QString()), examId);
        QVERIFY(!paper.examName.value_or(QString()).isEmpty());
        QCOMPARE(exam.value("showPredictive").toBool(), false);
        // A live mock the student may sit: its page offers the one attempt, the timed one.
        QCOMPARE(paper.remainingAttempts, std::optional<qint64>(1));
        QCOMPARE(paper.isPracticeMode, std::optional<bool>(false));
        // Its ranks are pending exactly while the schedule has not declared them, so the page
        // names no rank before the declaration.
        QCOMPARE(paper.isDeclaration, std::optional<bool>(!live->schedule().results.rankDeclared));
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            auto* page = world.window()->findChild<AllSelectTestList*>();
            return page && page->startShown();
        }));
        // The page reads the paper its series lists: the same marking, sections and timed start
        // as when the mock is opened from the series, so "Exam at a glance" shows the deduction.
        QVERIFY(!paper.categoryId.value_or(QString()).isEmpty());
        testing_support::awaitTask(world.categories().onAllTestExamByCategoryApiCall(*paper.categoryId));
        std::optional<TestExamPaperListModel> row;
        for (const TestExamPaperListModel& p : world.categories().alltestexam())
            if (p.sId == paper.sId) row = p;
        QVERIFY(row && row->marksDeducted.value_or(0) > 0);
        auto* page = world.window()->findChild<AllSelectTestList*>();
        QVERIFY(MockCatalogueWorld::waitFor([&] { return page->shownPaper().marksAwarded == row->marksAwarded; }));
        const TestExamPaperListModel shown = page->shownPaper();
        QCOMPARE(shown.marksDeducted, row->marksDeducted);
        QCOMPARE(shown.negativeMarking, row->negativeMarking);
        QCOMPARE(shown.isSection, row->isSection);
        QCOMPARE(shown.sectiondata.value_or(QList<SectionData>()).size(), row->sectiondata.value_or(QList<SectionData>()).size());
        QCOMPARE(shown.totalQuestions, row->totalQuestions);
        QCOMPARE(shown.isPracticeMode, std::optional<bool>(false));
        // Ranks are declared when the catalogue says so: the word the attempt's report reads.
        QCOMPARE(shown.isDeclaration, row->isDeclaration);
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            for (auto* pill : page->findChildren<QWidget*>(QStringLiteral("markingPill")))
                if (pill->accessibleName().contains(QStringLiteral("wrong")) || pill->findChild<KitText*>()) return true;
            return false;
        }));
        world.navigator().maybePop();
        QTest::qWait(50);

        homePress(homeControlStartingWith(home, QStringLiteral("Next recommended mock")));
        world.opened.clear();
        auto* attempt = qobject_cast<CustomButton*>(homeControl(home, QStringLiteral("Attempt now")));
        QVERIFY(attempt);
        QTest::mouseClick(attempt, Qt::LeftButton, {}, attempt->boxRect().center().toPoint());
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, mock_catalogue::kExamDetailRoute);
        QCOMPARE(world.opened.last().second.value("id").toString(), home->bundle()->nextRecommended->examPaperId);
        // The recommendation says how many attempts are left, so its page offers the start.
        const auto recommended = world.opened.last().second.value("testExamPaperListModel").value<TestExamPaperListModel>();
        QVERIFY(recommended.remainingAttempts.value_or(0) > 0);
        QVERIFY(!recommended.timeDuration.value_or(QString()).isEmpty());
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            auto* page = world.window()->findChild<AllSelectTestList*>();
            return page && page->startShown();
        }));
    }

    // A mock still to open is not offered to attempt: with every mock of the scope two days
    // away, the recommendation says when it opens and its one button opens its page.
    void aRecommendedMockStillToOpenIsNotOfferedToAttempt() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        for (const char* id : {"mock-grand-1", "mock-grand-2", "mock-sectional-1", "mock-live-1", "mock-live-2"})
            QVERIFY(world.placeMockWindow(QString::fromLatin1(id), 2, 5));
        world.open(mock_catalogue::kHomeRoute);
        MockExamHomeScreen* home = homeOf(world);
        QVERIFY(home && settled(world, home));
        QVERIFY(home->bundle() && home->bundle()->nextRecommended);
        homePress(homeControlStartingWith(home, QStringLiteral("Next recommended mock")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return homeControl(home, QStringLiteral("View mock")); }));
        QVERIFY(!homeControl(home, QStringLiteral("Attempt now")));
        QCOMPARE(homeTexts(home, QStringLiteral("recommendedOpensIn")), QStringList{QStringLiteral("Opens in 1d 23h")});
        world.opened.clear();
        auto* view = qobject_cast<CustomButton*>(homeControl(home, QStringLiteral("View mock")));
        QVERIFY(view);
        QTest::mouseClick(view, Qt::LeftButton, {}, view->boxRect().center().toPoint());
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, mock_catalogue::kExamDetailRoute);
        QCOMPARE(world.opened.last().second.value("id").toString(), home->bundle()->nextRecommended->examPaperId);
    }

    // Back from a mock's page (where a mock is submitted or paused) the scheduled mocks and the
    // categories are read again, so their registered and submitted figures, their buttons and
    // the series' attempted count follow the attempt.
    void backFromAMockReadsTheSchedulesAgain() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(mock_catalogue::kHomeRoute);
        MockExamHomeScreen* home = homeOf(world);
        QVERIFY(home && settled(world, home));
        // A card's buttons are on show from the event loop after the card: a busy machine gets there late.
        CustomButton* start = nullptr;
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            for (auto* card : home->findChildren<MockScheduleCard*>())
                if (!start) start = qobject_cast<CustomButton*>(homeControl(card, QStringLiteral("Start Mock")));
            return start != nullptr;
        }));
        const int loads = home->scheduleLoads();
        QTest::mouseClick(start, Qt::LeftButton, {}, start->boxRect().center().toPoint());
        QVERIFY(MockCatalogueWorld::waitFor([&] { return world.window()->findChild<AllSelectTestList*>() && !home->isVisible(); }));
        QCOMPARE(home->scheduleLoads(), loads);
        const auto seriesRow = [&] {
            for (auto* row : home->findChildren<QWidget*>(QStringLiteral("categoryRow")))
                if (row->accessibleName().startsWith(QStringLiteral("Grand mocks, "))) return row->accessibleName();
            return QString();
        };
        QVERIFY2(seriesRow().endsWith(QStringLiteral(" · 0 attempted")), qPrintable(seriesRow()));
        const auto taken = [&] {
            for (const QString& t : homeTexts(home))
                if (t.contains(QStringLiteral(" taken · avg "))) return t.section(QLatin1Char(' '), 0, 0);
            return QString();
        };
        const QString takenBefore = taken();
        QVERIFY2(takenBefore.contains(QLatin1Char('/')), qPrintable(takenBefore));
        const int bundles = home->bundleLoads();
        // The mock is sat and handed in while the home lies under its page; the app hears of the
        // submission as it does when it reads the report.
        QVERIFY(!mock_report_testing::takeMock(10).first.isEmpty());
        StudentActivity::instance().recordAttemptSubmitted();
        world.navigator().maybePop();
        QVERIFY(MockCatalogueWorld::waitFor([&] { return home->isVisible(); }));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return home->scheduleLoads() == loads + 1; }));
        QVERIFY2(MockCatalogueWorld::waitFor([&] { return seriesRow().endsWith(QStringLiteral(" · 1 attempted")); }), qPrintable(seriesRow()));
        // The performance card counts the mock at once, not after a refresh.
        QCOMPARE(home->bundleLoads(), bundles + 1);
        const int before = takenBefore.section(QLatin1Char('/'), 0, 0).toInt();
        QVERIFY2(MockCatalogueWorld::waitFor([&] { return taken().section(QLatin1Char('/'), 0, 0).toInt() == before + 1; }), qPrintable(taken()));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !home->findChildren<MockScheduleCard*>().isEmpty(); }));
        QVERIFY(settled(world, home));
        QTest::qWait(400);  // the page's reveal has ended
    }

    // A scheduled mock left open on the server: its card's "Start Mock" opens the mock's page
    // offering that attempt ("ATTEMPT IN PROGRESS" and its Resume), not a start that silently
    // goes on with it.
    void aScheduledMockLeftOpenIsOfferedToResume() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.attempts();
        world.open(mock_catalogue::kHomeRoute);
        MockExamHomeScreen* home = homeOf(world);
        QVERIFY(home && settled(world, home));
        MockScheduleCard* card = nullptr;
        CustomButton* start = nullptr;
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            for (auto* c : home->findChildren<MockScheduleCard*>())
                if (!start && (start = qobject_cast<CustomButton*>(homeControl(c, QStringLiteral("Start Mock"))))) card = c;
            return start != nullptr;
        }));
        const QString examId = card->schedule().mockExamId;
        const QString ue = world.takeMock(examId, 2, false);
        QVERIFY(!ue.isEmpty());
        world.opened.clear();
        QTest::mouseClick(start, Qt::LeftButton, {}, start->boxRect().center().toPoint());
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        const auto paper = world.opened.last().second.value("testExamPaperListModel").value<TestExamPaperListModel>();
        QCOMPARE(paper.exitUserExamId.value_or(QString()), ue);
        AllSelectTestList* page = nullptr;
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            page = world.window()->findChild<AllSelectTestList*>();
            return page && page->isVisible() && page->findChild<CustomButton*>(QStringLiteral("openAttemptResume"));
        }, 15000));
        QCOMPARE(page->openServerAttempt().value_or(QString()), ue);
    }

    // The trajectory filter reloads the bundle for one category; clearing it goes back to all.
    void trajectoryFilter() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(mock_catalogue::kHomeRoute);
        MockExamHomeScreen* home = homeOf(world);
        QVERIFY(home && settled(world, home));
        homePress(homeControlStartingWith(home, QStringLiteral("Score trajectory")));
        homePress(homeControl(home, QStringLiteral("Filter trajectory: All categories")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return world.window()->findChild<QWidget*>(QStringLiteral("trajectoryFilterSheet")); }));
        QWidget* sheet = world.window()->findChild<QWidget*>(QStringLiteral("trajectoryFilterSheet"));
        QVERIFY(homeControl(sheet, QStringLiteral("All categories"))->isChecked());
        QVERIFY(world.shot(QStringLiteral("home_filter_sheet_light")));
        // The sheet stands at most 60 % of the window's height: in a short window its list is
        // cut to that and scrolls; back in a tall one every row shows again.
        const QSize full = world.window()->size();
        auto* list = sheet->findChild<QScrollArea*>();
        QVERIFY(list);
        const int rows = list->widget()->sizeHint().height();
        QVERIFY(sheet->height() <= int(full.height() * 0.6) + 1);
        world.window()->resize(full.width(), 260);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return sheet->height() <= int(260 * 0.6) + 1; }));
        QVERIFY(list->height() < rows);
        world.window()->resize(full.width(), 2000);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return list->height() == rows; }));
        world.window()->resize(full);
        const int loads = home->bundleLoads();
        homePress(homeControl(sheet, QStringLiteral("Cardiology")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return home->filterId() == QStringLiteral("cat-card") && !home->filterLoading(); }));
        QCOMPARE(home->bundleLoads(), loads + 1);
        QTest::qWait(50);
        // No mock of Cardiology is attempted: the card says so, naming the filter.
        QVERIFY(homeTexts(home, QStringLiteral("emptyText")).contains(
            QStringLiteral("No attempts yet in \"Cardiology\". Pick another category or attempt a mock here.")));
        // Choosing the same filter again does nothing; "Clear filter" reloads the whole bundle.
        home->setTrajectoryCategory(QStringLiteral("cat-card"), QStringLiteral("Cardiology"));
        QCOMPARE(home->bundleLoads(), loads + 1);
        homePress(homeControl(home, QStringLiteral("Clear filter")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return home->filterId().isEmpty() && !home->filterLoading(); }));
        QCOMPARE(home->bundleLoads(), loads + 2);
        QVERIFY(homeControl(home, QStringLiteral("Filter trajectory: All categories")));
    }
};

REGISTER_TEST(MockExamHomeScreenTest);
#include "mock_exam_home_screen_test.moc"
