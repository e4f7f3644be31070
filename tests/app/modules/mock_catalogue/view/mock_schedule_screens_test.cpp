#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/modules/mock_catalogue/view/all_select_test_list.h"
#include "app/modules/mock_catalogue/view/master_test_notifications_screen.h"
#include "app/modules/mock_catalogue/view/mock_calendar_screen.h"
#include "app/modules/mock_catalogue/view/mock_discussions_screen.h"
#include "app/modules/mock_catalogue/view/mock_schedule_card.h"
#include "app/modules/test_store/store/test_category_store.h"
#include "app/services/mock/mock_services.h"
#include "app/services/platform/platform_http.h"
#include "app/shell/navigator.h"
#include "app/widgets/rounded_box.h"
#include "app/shell/overlays.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "tests/app/modules/mock_catalogue/view/mock_catalogue_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using mock_catalogue_testing::MockCatalogueWorld;
using testing_support::awaitTask;

namespace {
Tappable* scheduleControl(QWidget* root, const QString& name) {
    for (auto* t : root->findChildren<Tappable*>())
        if (t->accessibleName() == name && t->isVisible()) return t;
    return nullptr;
}
QStringList scheduleTexts(QWidget* root) {
    QStringList out;
    for (auto* t : root->findChildren<KitText*>())
        if (t->isVisibleTo(root)) out << t->text();
    return out;
}
QWidget* topSheet(QWidget* window) {
    const auto sheets = window->findChildren<QWidget*>(QStringLiteral("mockDaySheet"));
    return sheets.isEmpty() ? nullptr : sheets.last();
}
MockScheduleData scheduleWithStatus(const QList<MockScheduleData>& list, const QString& status) {
    for (const auto& s : list)
        if (s.visibility.status == status) return s;
    return {};
}
}  // namespace

// The scheduled mocks' card, calendar, discussions and the submitted notice, driven through the
// keyboard and the mouse against the sandbox.
class MockScheduleScreensTest : public QObject {
    Q_OBJECT
private slots:
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // The demo road: the calendar shows the month with its mocks, a day opens its cards, and
    // registering for the upcoming mock is kept by the server.
    void calendarRegistersForAScheduledMock_data() { theme_data(); }
    void calendarRegistersForAScheduledMock() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        QVERIFY(world.scheduleVariety());
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        auto* screen = new MockCalendarScreen;
        world.showPage(screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !screen->loading(); }));
        QVERIFY(world.shot(QStringLiteral("calendar_") + theme));

        const auto listed = awaitTask(world.services().schedule().list(100));
        const MockScheduleData upcoming = scheduleWithStatus(listed, QStringLiteral("scheduled"));
        QVERIFY(upcoming.attempt.goLiveAt);
        QVERIFY(!upcoming.isRegistered);
        const QDate day = upcoming.attempt.goLiveAt->date();

        // Month navigation from the keyboard: Tab to "Next month", Space presses it.
        if (day.month() != screen->month().month()) {
            Tappable* next = scheduleControl(screen, QStringLiteral("Next month"));
            QVERIFY(next);
            next->setFocus(Qt::TabFocusReason);
            QTest::keyClick(next, Qt::Key_Space);
            QCOMPARE(screen->month(), QDate(day.year(), day.month(), 1));
            QTest::qWait(50);
        }
        // Only "Registered" keeps nothing yet; "All" shows the day again.
        QTest::mouseClick(scheduleControl(screen, QStringLiteral("Registered")), Qt::LeftButton);
        QCOMPARE(screen->filterKey(), QStringLiteral("registered"));
        QTest::qWait(50);
        const QString dayName = QLocale::c().toString(day, QStringLiteral("d MMMM"));
        QVERIFY(scheduleControl(screen, dayName));
        QTest::mouseClick(scheduleControl(screen, QStringLiteral("All")), Qt::LeftButton);
        QTest::qWait(50);
        Tappable* cell = scheduleControl(screen, dayName + QStringLiteral(", 1 mock"));
        QVERIFY2(cell, qPrintable(dayName));
        QVERIFY(cell->focusPolicy() & Qt::TabFocus);
        cell->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cell, Qt::Key_Return);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return topSheet(world.window()) != nullptr; }));
        QWidget* sheet = topSheet(world.window());
        QVERIFY(scheduleTexts(sheet).contains(QStringLiteral("%1/%2/%3 - 1 mock").arg(day.day()).arg(day.month()).arg(day.year())));
        auto* card = sheet->findChild<MockScheduleCard*>();
        QVERIFY(card);
        QCOMPARE(card->state().badge, QStringLiteral("Upcoming"));
        QVERIFY(card->state().headline.startsWith(QStringLiteral("Opens in ")));
        QVERIFY(world.shot(QStringLiteral("calendar_day_") + theme));
        // The sheet opens at 60 % of the window; its top edge drags it between 30 % and 90 %.
        {
            QWidget* grip = nullptr;
            for (QWidget* w = sheet->parentWidget(); w && !grip; w = w->parentWidget())
                for (QWidget* g : w->findChildren<QWidget*>(QStringLiteral("sheetGrip"), Qt::FindDirectChildrenOnly)) grip = g;
            QVERIFY(grip);
            QWidget* panel = grip->parentWidget();
            const int h = world.window()->height();
            QVERIFY(std::abs(panel->height() - int(h * 0.6 + 0.5)) <= 1);
            const auto drag = [grip](int dy) {
                QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(20, 10));
                QMouseEvent move(QEvent::MouseMove, QPointF(20, 10 + dy), grip->mapToGlobal(QPointF(20, 10 + dy)), Qt::NoButton, Qt::LeftButton, {});
                QCoreApplication::sendEvent(grip, &move);
                QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(20, 10 + dy));
            };
            drag(-h);  // far up: held at 90 %
            QVERIFY(std::abs(panel->height() - int(h * 0.9 + 0.5)) <= 1);
            drag(int(h * 0.65));  // down past 30 % but not far enough to put it away: held at 30 %
            QVERIFY(std::abs(panel->height() - int(h * 0.3 + 0.5)) <= 1);
            drag(-int(h * 0.3));  // back to 60 % for the rest
        }

        auto* registerButton = qobject_cast<CustomButton*>(scheduleControl(sheet, QStringLiteral("Register")));
        QVERIFY(registerButton);
        QTest::mouseClick(registerButton, Qt::LeftButton, {}, registerButton->boxRect().center().toPoint());
        QVERIFY(MockCatalogueWorld::waitFor([&] { return card->state().action == ScheduleCardState::Action::registered; }));
        QVERIFY(card->state().meta.contains(QStringLiteral("%1 registered").arg(upcoming.registration.registrationCount + 1)));
        QVERIFY(world.shot(QStringLiteral("calendar_registered_") + theme));
        const auto after = awaitTask(world.services().schedule().list(100));
        QVERIFY(scheduleWithStatus(after, QStringLiteral("scheduled")).isRegistered);
        // Escape closes the sheet, then the calendar.
        QVERIFY(Overlays::dismissTop(world.window()));
    }

    // Each status of the card against the sandbox's live, upcoming and declared mocks, with the
    // host's actions.
    void cardActionsReachTheHost_data() { theme_data(); }
    void cardActionsReachTheHost() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        QVERIFY(world.scheduleVariety());
        const auto listed = awaitTask(world.services().schedule().list(20));
        QStringList called;
        MockScheduleCard::Actions actions;
        actions.onStart = [&](const MockScheduleData& s) { called << "start " + s.mockExamId; };
        actions.onViewResults = [&](const MockScheduleData& s) { called << "results " + s.mockExamId; };
        actions.onOpenLeaderboard = [&](const MockScheduleData& s) { called << "leaderboard " + s.id; };
        actions.onOpenSolutions = [&](const MockScheduleData& s) { called << "solutions " + s.id; };
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(16, 16, 16, 16);
        QList<MockScheduleCard*> cards;
        for (const QString status : {"live", "results_declared", "scheduled"}) {
            cards << new MockScheduleCard(scheduleWithStatus(listed, status), actions, nullptr, page);
            column->addWidget(cards.last());
        }
        column->addStretch();
        world.showPage(page);
        QVERIFY(world.shot(QStringLiteral("cards_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));

        QCOMPARE(cards[0]->state().badge, QStringLiteral("Live now"));
        Tappable* start = scheduleControl(cards[0], QStringLiteral("Start Mock"));
        QVERIFY(start);
        start->setFocus(Qt::TabFocusReason);
        QTest::keyClick(start, Qt::Key_Return);
        QTest::mouseClick(scheduleControl(cards[1], QStringLiteral("View results")), Qt::LeftButton, {},
                          qobject_cast<CustomButton*>(scheduleControl(cards[1], QStringLiteral("View results")))->boxRect().center().toPoint());
        auto* leaderboard = qobject_cast<CustomButton*>(scheduleControl(cards[1], QStringLiteral("Leaderboard")));
        QTest::mouseClick(leaderboard, Qt::LeftButton, {}, leaderboard->boxRect().center().toPoint());
        Tappable* solutions = scheduleControl(cards[1], QStringLiteral("Solutions available"));
        QVERIFY(solutions);
        QTest::keyClick(solutions, Qt::Key_Space);
        const MockScheduleData live = scheduleWithStatus(listed, QStringLiteral("live"));
        const MockScheduleData declared = scheduleWithStatus(listed, QStringLiteral("results_declared"));
        QCOMPARE(called, (QStringList{"start " + live.mockExamId, "results " + declared.mockExamId, "leaderboard " + declared.id,
                                      "solutions " + declared.id}));
        // A row without a host action does nothing and is not a Tab stop.
        QVERIFY(!(scheduleControl(cards[1], QStringLiteral("Discussions open"))->focusPolicy() & Qt::TabFocus) ||
                scheduleControl(cards[1], QStringLiteral("Discussions open"))->tappable());
    }

    // A closed sitting's button keeps the quiet second surface with its reason in the muted
    // colour, readable as bold text, in both themes: after the window closes and when a live
    // mock turns the student away.
    void lockedButtonSaysWhy_data() { theme_data(); }
    void lockedButtonSaysWhy() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        const Json closed{{"_id", "m1"}, {"display_name", "Grand Mock 3"}, {"visibility", Json{{"status", "window_closed"}}}};
        const Json turnedAway{{"_id", "m2"}, {"display_name", "Grand Mock 4"}, {"visibility", Json{{"status", "live"}}},
                              {"can_attempt", Json{{"ok", false}, {"reason", "late_entry"}}}};
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(16, 16, 16, 16);
        QList<MockScheduleCard*> cards;
        for (const Json& j : {closed, turnedAway}) {
            cards << new MockScheduleCard(MockScheduleData::fromJson(j), MockScheduleCard::Actions{}, nullptr, page);
            column->addWidget(cards.last());
        }
        column->addStretch();
        world.showPage(page);
        QVERIFY(world.shot(QStringLiteral("cards_locked_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        const QStringList reasons{QStringLiteral("Awaiting results"), QStringLiteral("Late entry closed")};
        for (int i = 0; i < cards.size(); ++i) {
            auto* button = qobject_cast<CustomButton*>(scheduleControl(cards[i], reasons[i]));
            QVERIFY2(button, qPrintable(reasons[i]));
            QVERIFY(!button->tappable());
            QCOMPARE(button->fillColor(), AppTokens::surface2(button));
            QCOMPARE(button->foregroundColor(), AppTokens::muted(button));
            QCOMPARE(button->outlineColor().alpha(), 0);
            const double ratio = AppTokens::contrast(button->foregroundColor(), button->fillColor());
            QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1: %2").arg(reasons[i]).arg(ratio)));
        }
    }

    // One status for one mock: the sectional mock, open for attempts, is live on its schedule
    // card too (Start Mock, not View results), and the mock's page opened from the card offers
    // the attempt; with each kind of window (open, opening in two days, closed with its ranks
    // out) the card's buttons follow the status and the page offers the attempt only when live,
    // and the server takes a start only then.
    void oneStatusForOneMock_data() {
        QTest::addColumn<bool>("variety");
        QTest::newRow("seeded") << false;
        QTest::newRow("every window") << true;
    }
    void oneStatusForOneMock() {
        QFETCH(bool, variety);
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        if (variety) QVERIFY(world.scheduleVariety());
        const auto listed = awaitTask(world.services().schedule().list(20));
        QCOMPARE(listed.size(), 5);  // the grand series' three mocks and the live series' two
        for (const MockScheduleData& schedule : listed) {
            const QString status = schedule.visibility.status;
            const bool live = status == QLatin1String("live");
            if (schedule.displayName == QLatin1String("Sectional Mock: Cardio-renal-neuro"))
                QCOMPARE(status, variety ? QStringLiteral("results_declared") : QStringLiteral("live"));
            // The seed's sittings are open now, but for the one still to open in a few days.
            if (!variety)
                QCOMPARE(status, schedule.displayName.startsWith(QLatin1String("Live Mock 2")) ? QStringLiteral("scheduled") : QStringLiteral("live"));
            auto* card = new MockScheduleCard(schedule, MockScheduleCard::Actions{}, nullptr);
            world.showPage(card);
            QCOMPARE(scheduleControl(card, QStringLiteral("Start Mock")) != nullptr, live);
            QCOMPARE(scheduleControl(card, QStringLiteral("View results")) != nullptr, status == QLatin1String("results_declared"));
            QCOMPARE(scheduleControl(card, QStringLiteral("Register")) != nullptr, status == QLatin1String("scheduled"));

            // The mock's page as the card opens it: one sitting, open when the schedule says so.
            TestExamPaperListModel paper;
            paper.sId = schedule.mockExamId;
            paper.examName = schedule.displayName;
            paper.remainingAttempts = schedule.canAttempt ? 1 : 0;
            paper.isAttempt = false;
            world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{"id", schedule.mockExamId}, {"type", "exam"}, {"showPredictive", !live},
                                                                       {"isTrend", false}, {"testExamPaperListModel", QVariant::fromValue(paper)}});
            AllSelectTestList* page = nullptr;
            QVERIFY(MockCatalogueWorld::waitFor([&] {
                for (auto* p : world.window()->findChildren<AllSelectTestList*>())
                    if (p->isVisible()) page = p;
                return page && world.categories().examAttemptsModel().has_value() && !world.categories().isLoading();
            }));
            QTest::qWait(60);
            QVERIFY2(page->startShown() == live, qPrintable(schedule.displayName + QStringLiteral(" ") + status));
            world.navigator().pop();

            // The server's rule is the same.
            const Json start{{"exam_id", schedule.mockExamId.toStdString()}, {"start_time", "00:50:00"}, {"end_time", "00:00:00"}};
            const auto created = awaitTask(PlatformHttp().send(PlatformRequest::post(QStringLiteral("/UserExam/createFullTestUserExam"), PlatformHttp::encode(start))));
            QVERIFY(created);
            QCOMPARE(created->statusCode == 201, live);
        }
    }

    // A live mock's card and the page it opens tell one state: an attempt left paused is taken
    // up from the card and resumed on the page; a mock handed in with attempts left offers its
    // results and a re-attempt on the card, as the page re-attempts it; once the three attempts
    // are used, the card says why beside the results and the page offers no attempt.
    void aMocksCardAndPageAgree_data() {
        QTest::addColumn<int>("sittings");
        QTest::addColumn<bool>("submit");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("answered");
        QTest::newRow("left paused") << 1 << false << true << "Start Mock" << 12;
        QTest::newRow("handed in once") << 1 << true << true << "Re-Attempt Mock" << 12;
        QTest::newRow("handed in too thin to score") << 1 << true << true << "Re-Attempt Mock" << 3;
        QTest::newRow("every attempt used") << 3 << true << false << "Attempted" << 12;
    }
    void aMocksCardAndPageAgree() {
        QFETCH(int, sittings);
        QFETCH(bool, submit);
        QFETCH(bool, open);
        QFETCH(QString, start);
        QFETCH(int, answered);
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        const auto grandMock1 = [&world] {
            for (const MockScheduleData& s : awaitTask(world.services().schedule().list(20)))
                if (s.displayName.startsWith(QLatin1String("Grand Mock 1"))) return s;
            return MockScheduleData{};
        };
        const QString examId = grandMock1().mockExamId;
        QVERIFY(!examId.isEmpty());
        for (int i = 0; i < sittings; ++i) QVERIFY(!world.takeMock(examId, answered, submit).isEmpty());
        const MockScheduleData schedule = grandMock1();
        QCOMPARE(schedule.visibility.status, QStringLiteral("live"));
        auto* card = new MockScheduleCard(schedule, MockScheduleCard::Actions{}, nullptr);
        world.showPage(card);
        QVERIFY(scheduleControl(card, start));
        QCOMPARE(scheduleControl(card, QStringLiteral("Start Mock")) != nullptr, !submit);
        QCOMPARE(scheduleControl(card, QStringLiteral("View results")) != nullptr, submit);
        QCOMPARE(scheduleControl(card, QStringLiteral("Attempted")) != nullptr, !open);
        // Too thin to be scored, it reads as its page reads it, with no score of 0.
        QCOMPARE(scheduleControl(card, QStringLiteral("Incomplete attempt")) != nullptr, submit && answered < 8);
        QCOMPARE(scheduleControl(card, QStringLiteral("Your score")) != nullptr, submit && answered >= 8);
        // The reason reads: its label is not drawn in the colour of the box it sits on.
        if (auto* closed = qobject_cast<CustomButton*>(scheduleControl(card, QStringLiteral("Attempted"))))
            QVERIFY(closed->shownForeground() != closed->shownFill());

        // The page opens with the paper as its series lists it, attempts left included.
        awaitTask(world.categories().onAllTestExamByCategoryApiCall(QStringLiteral("cat-mocks")));
        TestExamPaperListModel paper;
        for (const TestExamPaperListModel& p : world.categories().alltestexam())
            if (p.sId == examId) paper = p;
        QVERIFY(paper.remainingAttempts.has_value());
        world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{"id", schedule.mockExamId}, {"type", "exam"}, {"showPredictive", false},
                                                                   {"isTrend", false}, {"testExamPaperListModel", QVariant::fromValue(paper)}});
        AllSelectTestList* page = nullptr;
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            for (auto* p : world.window()->findChildren<AllSelectTestList*>())
                if (p->isVisible()) page = p;
            return page && world.categories().examAttemptsModel().has_value() && !world.categories().isLoading();
        }));
        QTest::qWait(60);
        QCOMPARE(page->startShown(), open);
    }

    void discussions_data() {
        QTest::addColumn<Json>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("shot");
        const QDateTime at(QDate(2027, 3, 7), QTime(20, 5), Qt::LocalTime);
        QTest::newRow("open") << Json{{"display_name", "Grand Mock 2"}, {"results", {{"discussions_opened", true}}}} << "Discussions - Grand Mock 2"
                              << "Discussions are open" << "discussions_open";
        QTest::newRow("waiting with a time")
            << Json{{"display_name", "Grand Mock 3"}, {"results", {{"discussions_open_at", at.toUTC().toString(Qt::ISODate).toStdString()}}}}
            << "Discussions - Grand Mock 3" << "Discussions open at 7 Mar 20:05" << "discussions_waiting";
        QTest::newRow("no name, no paper") << Json{{"display_name", ""}} << "Discussions - Mock"
                                           << "Discussions will open once the moderators clear them." << "";
        QTest::newRow("paper without a name") << Json{{"exam_meta", {{"exam_name", ""}}}} << "Discussions - " << "Discussions not yet open" << "";
    }
    void discussions() {
        QFETCH(Json, record);
        QFETCH(QString, body);
        QFETCH(QString, shot);
        const MockScheduleData schedule = MockScheduleData::fromJson(record);
        QTEST(MockDiscussionsScreen::titleFor(schedule), "title");
        for (bool dark : {false, true}) {
            MockCatalogueWorld world(dark);
            QVERIFY(world.ready());
            // Through the route, as the mock home opens it.
            world.open(mock_catalogue::kDiscussionsRoute, QVariantMap{{QStringLiteral("schedule"), QVariant::fromValue(schedule)}});
            QVERIFY(MockCatalogueWorld::waitFor([&] { return world.window()->findChild<MockDiscussionsScreen*>() != nullptr; }));
            auto* screen = world.window()->findChild<MockDiscussionsScreen*>();
            QTest::qWait(50);
            QVERIFY2(scheduleTexts(screen).contains(body), qPrintable(scheduleTexts(screen).join(" / ")));
            if (!shot.isEmpty()) QVERIFY(world.shot(shot + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"))));
            QVERIFY(scheduleControl(screen, QStringLiteral("Back")));
        }
    }

    // The notice shows the declaration time it is given; without one it says so plainly.
    void notification() {
        const QDateTime at(QDate(2027, 3, 7), QTime(18, 30), Qt::LocalTime);
        QCOMPARE(MasterTestNotificationsScreen::noticeFor(at),
                 QStringLiteral("Your Responses have been Submitted. Result And Solutions Shall be Available on 7 Mar 2027 at 6:30 PM."));
        QVERIFY(!MasterTestNotificationsScreen::noticeFor(std::nullopt).contains(QStringLiteral(" on ")));
        for (bool dark : {false, true}) {
            MockCatalogueWorld world(dark);
            QVERIFY(world.ready());
            world.open(mock_catalogue::kNotificationRoute, QVariantMap{{QStringLiteral("declarationTime"), at.toUTC().toString(Qt::ISODate)}});
            auto* screen = world.window()->findChild<MasterTestNotificationsScreen*>();
            QVERIFY(screen);
            QCOMPARE(screen->findChild<KitText*>(QStringLiteral("notice"))->text(), MasterTestNotificationsScreen::noticeFor(at));
            // The sheet under the header: rounded at the top only, as it runs past the bottom edge.
            auto* sheet = screen->findChild<RoundedBox*>(QStringLiteral("notificationSheet"));
            QVERIFY(sheet && sheet->topCornersOnly());
            QVERIFY(world.shot(QStringLiteral("notification_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
            Tappable* back = scheduleControl(screen, QStringLiteral("Back"));
            QVERIFY(back);
            back->setFocus(Qt::TabFocusReason);
            QTest::keyClick(back, Qt::Key_Return);
            QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
            QCOMPARE(world.opened.last().first, QStringLiteral("dashboard"));
        }
    }

};
REGISTER_TEST(MockScheduleScreensTest);

#include "mock_schedule_screens_test.moc"
