#include <QPointer>
#include <QTest>

#include "app/shell/navigator.h"
#include "app/helpers/clock.h"
#include "app/core/app_scope.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/models/master_solution_reports_model.h"
#include "app/modules/mock_report/store/api_mock_report_feed.h"
#include "app/modules/mock_report/view/master_test_report_screen.h"
#include "app/modules/mock_report/view/mock_cta_chip.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/status_strip.h"
#include "tests/app/modules/mock_report/view/mock_report_world.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

using namespace mock_report_testing;

namespace {

RouteRow reportRow(MockReportLinks links) {
    return RouteRow{QString::fromLatin1(MasterTestReportScreen::kRoute), ArgumentShape::map, RouteTransition::slide, true,
                    [links](const RouteArgs& args) -> QWidget* { return new MasterTestReportScreen(MockReportArgs::from(args.map()), links); },
                    {}};
}

// The visible kit button with the label, or null.
sheet_parts::CtaButton* shownButton(QWidget* root, const QString& label) {
    for (auto* b : root->findChildren<sheet_parts::CtaButton*>())
        if (b->isVisible() && b->label() == label) return b;
    return nullptr;
}

// The back arrows on screen: the app bar's and the report page's own header's. One page has one.
int shownBackArrows(QWidget* screen) {
    int shown = 0;
    for (auto* w : screen->findChildren<QWidget*>())
        if ((w->objectName() == QLatin1String("appBarBack") || w->objectName() == QLatin1String("headerBack")) && w->isVisible()) ++shown;
    return shown;
}

MasterTestReportScreen* screenIn(SandboxScreenWorld& world) {
    MasterTestReportScreen* screen = nullptr;
    SandboxScreenWorld::waitFor([&] {
        screen = world.window()->findChild<MasterTestReportScreen*>();
        return screen && screen->isVisible();
    });
    return screen;
}

}  // namespace

// The mock report after a submitted mock, against the sandbox: the loads, the attempt card, the
// challenge row and where each control leads.
class MasterTestReportScreenTest : public QObject {
    Q_OBJECT
private slots:
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void submittedMock_data() { theme_data(); }
    void submittedMock() {
        QFETCH(bool, dark);
        SandboxScreenWorld world(QStringLiteral("mock_report"), dark, {900, 820});
        QVERIFY(world.ready());
        auto* feed = new ApiMockReportFeed(ApiService());
        world.scope()->provideInstance<MockReportFeed>(QStringLiteral("MockReportFeed"), feed);
        QList<ChallengeSource> launched;
        MockReportLinks links;
        links.launchChallenge = [&launched](QWidget*, const ChallengeSource& source) { launched << source; };
        world.useRoutes({reportRow(links)});
        world.window()->show();
        const auto [ue, report] = takeMock();
        QVERIFY(!ue.isEmpty());

        world.open(QString::fromLatin1(MasterTestReportScreen::kRoute), arguments(ue, report));
        MasterTestReportScreen* screen = screenIn(world);
        QVERIFY(screen);
        // The loads run; the loading view gives way once the feed is idle and the rows are in.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !feed->isLoading() && !screen->topicRows().isEmpty(); }));
        QVERIFY(!screen->showingLoading());
        QVERIFY(!feed->meritList().isEmpty());
        QCOMPARE(feed->strength().size(), 1);
        auto* card = screen->findChild<CollapsibleInsightCard*>(QStringLiteral("attemptCard"));
        QVERIFY(card && card->expanded());
        QVERIFY(report.isAttemptcount);
        QVERIFY(screen->attemptLine().startsWith(QStringLiteral("Attempt %1 | ").arg(*report.isAttemptcount)));

        // Both chips: the wrong answers of this mock, and the weakest topic by name.
        auto* wrong = screen->findChild<MockCtaChip*>(QStringLiteral("challengeWrong"));
        auto* topic = screen->findChild<MockCtaChip*>(QStringLiteral("challengeTopic"));
        QVERIFY(wrong && topic);
        QVERIFY(world.shot(QStringLiteral("master_test_report_") + (dark ? "dark" : "light")));
        wrong->setFocus(Qt::TabFocusReason);
        QTest::keyClick(wrong, Qt::Key_Return);
        QTest::mouseClick(topic, Qt::LeftButton);
        QCOMPARE(launched.size(), 2);
        QCOMPARE(launched[0], ChallengeSource::mockWrong(kMock, kTitle));
        const auto weakest = mock_report_figures::weakestTopic(screen->topicRows());
        QVERIFY(weakest);
        QCOMPARE(launched[1], ChallengeSource::mcqTopic(*weakest->topicName, *weakest->topicName));

        // "Detailed Analytics" hands on every argument as received.
        auto* details = screen->findChild<CustomButton*>(QStringLiteral("detailsButton"));
        QVERIFY(details);
        QTest::mouseClick(details, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, QString::fromLatin1(MasterTestReportScreen::kDetailsRoute));
        const QVariantMap sent = world.opened.last().second;
        QCOMPARE(sent.value("userexamId").toString(), ue);
        QCOMPARE(sent.value("category_id").toString(), QStringLiteral("cat-mocks"));
        QVERIFY(sent.value("isTrend").toBool() && sent.value("showPredictive").toBool());
        QCOMPARE(sent.value("report").value<ReportByCategoryModel>().userExamId, report.userExamId);
        world.back();

        // "Solutions" loads the attempt's solutions and opens them with "View all".
        screen = screenIn(world);
        QVERIFY(screen);
        awaitTask(screen->openSolutions());
        QCOMPARE(world.opened.last().first, QStringLiteral("solutionmasterreport"));
        const QVariantMap solutions = world.opened.last().second;
        QCOMPARE(solutions.value("filterVal").toString(), QStringLiteral("View all"));
        QCOMPARE(solutions.value("userExamId").toString(), ue);
        QVERIFY(!solutions.value("solutionReport").value<QList<MasterSolutionReportsModel>>().isEmpty());
        world.back();

        // The header's arrow closes the report: the page it was opened over is shown again,
        // and nothing else is opened.
        screen = screenIn(world);
        const int depth = world.navigator().depth();
        const int opened = world.opened.size();
        auto* back = screen->findChild<IconButton*>(QStringLiteral("headerBack"));
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return world.navigator().depth() == depth - 1; }));
        QCOMPARE(world.opened.size(), opened);
    }

    // Right after the hand-in the attempt card tells what the attempt scored out of the paper's
    // marks and the time its clock ran, whether or not it has answers enough to be scored; its
    // rank shows only when it is scored (a fifth of the paper answered), as the mock's page and
    // the rank lists count it.
    void theAttemptCardTellsWhatTheHandInScored_data() {
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("ranked");
        QTest::newRow("24 of 40 answered") << 24 << true;
        QTest::newRow("5 of 40 answered") << 5 << false;
    }
    void theAttemptCardTellsWhatTheHandInScored() {
        QFETCH(int, answers);
        QFETCH(bool, ranked);
        SandboxScreenWorld world(QStringLiteral("mock_report"));
        QVERIFY(world.ready());
        world.scope()->provideInstance<MockReportFeed>(QStringLiteral("MockReportFeed"), new ApiMockReportFeed(ApiService()));
        world.useRoutes({reportRow({})});
        world.window()->show();
        const auto [ue, report] = takeMock(answers);
        QVERIFY(report.Question && report.mymark && report.mark && report.Time);
        world.open(QString::fromLatin1(MasterTestReportScreen::kRoute), arguments(ue, report));
        MasterTestReportScreen* screen = screenIn(world);
        QVERIFY(screen);
        const auto shown = [&](const char* name) {
            auto* t = screen->findChild<KitText*>(QLatin1String(name));
            return t && t->isVisibleTo(screen) ? t->text() : QString();
        };
        QCOMPARE(shown("attemptMarks"), QStringLiteral("%1/%2").arg(report.mymark->get<double>()).arg(*report.Question * 4));
        QVERIFY(!report.Time->isEmpty());
        QCOMPARE(shown("attemptTime"), *report.Time);
        QCOMPARE(!shown("attemptRank").isEmpty(), ranked);
        if (ranked) QCOMPARE(shown("attemptRank"), QStringLiteral("#%1").arg(report.userRank->get<qint64>()));
    }

    // Without a report row, a way to ask for one or a challenge launcher: no attempt card
    // without figures, but the error state with Retry; no challenge row shows, and an unknown
    // attempt leaves the topics empty.
    // The rows shown are the feed's own: a later topic-wise load (one that fails and empties the
    // list, then this attempt's again) redraws the challenge row without the screen asking.
    void topicRowsFollowTheFeed() {
        SandboxScreenWorld world(QStringLiteral("mock_report"));
        QVERIFY(world.ready());
        auto* feed = new ApiMockReportFeed(ApiService());
        world.scope()->provideInstance<MockReportFeed>(QStringLiteral("MockReportFeed"), feed);
        MockReportLinks links;
        links.launchChallenge = [](QWidget*, const ChallengeSource&) {};
        world.useRoutes({reportRow(links)});
        world.window()->show();
        const auto [ue, report] = takeMock();
        world.open(QString::fromLatin1(MasterTestReportScreen::kRoute), arguments(ue, report));
        MasterTestReportScreen* screen = screenIn(world);
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !feed->isLoading() && !screen->topicRows().isEmpty(); }));
        const int rows = screen->topicRows().size();
        QVERIFY(screen->findChild<MockCtaChip*>(QStringLiteral("challengeTopic")));

        awaitTask(feed->loadTopicRows(QStringLiteral("no-such-attempt"), QStringLiteral("0")));
        QVERIFY(feed->topicRows().isEmpty());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->topicRows().isEmpty(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->findChild<MockCtaChip*>(QStringLiteral("challengeTopic")); }));
        QVERIFY(screen->findChild<MockCtaChip*>(QStringLiteral("challengeWrong")));

        awaitTask(feed->loadTopicRows(ue, QStringLiteral("0")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->topicRows().size() == rows; }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->findChild<MockCtaChip*>(QStringLiteral("challengeTopic")) != nullptr; }));
    }

    void bareArguments() {
        SandboxScreenWorld world(QStringLiteral("mock_report"));
        QVERIFY(world.ready());
        auto* feed = new ApiMockReportFeed(ApiService());
        world.scope()->provideInstance<MockReportFeed>(QStringLiteral("MockReportFeed"), feed);
        world.useRoutes({reportRow({})});
        world.window()->show();
        world.open(QString::fromLatin1(MasterTestReportScreen::kRoute), arguments(QStringLiteral("no-such-attempt"), std::nullopt));
        MasterTestReportScreen* screen = screenIn(world);
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !feed->isLoading(); }));
        QVERIFY(screen->showingError());
        QVERIFY(!screen->findChild<CollapsibleInsightCard*>(QStringLiteral("attemptCard"))->isVisible());
        QVERIFY(shownButton(screen, QStringLiteral("Retry")));
        QVERIFY(screen->topicRows().isEmpty());
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("challengeRow")));
        // With no report there is nothing for the action bar to act on: it is not shown.
        QVERIFY(screen->findChild<ReportActionBar*>(QStringLiteral("reportActionBar")));
        QVERIFY(!screen->findChild<ReportActionBar*>(QStringLiteral("reportActionBar"))->isVisible());

        // "Retake" says it is setting the practice attempt up; with no attempt engine in this
        // window none can start, and the student is told so (over a report in hand).
        ReportByCategoryModel given;
        given.isAttemptcount = 1;
        QPointer<MasterTestReportScreen> refused(screen);
        world.open(QString::fromLatin1(MasterTestReportScreen::kRoute), arguments(QStringLiteral("no-such-attempt"), given));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            screen = nullptr;
            for (auto* s : world.window()->findChildren<MasterTestReportScreen*>())
                if (s != refused && s->isVisible()) screen = s;
            return screen != nullptr;
        }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !feed->isLoading() && !screen->showingLoading(); }));
        auto* bar = screen->findChild<ReportActionBar*>(QStringLiteral("reportActionBar"));
        QVERIFY(bar && bar->isVisible());
        report_action_bar::SecondaryPill* retake = nullptr;
        for (auto* pill : bar->pills())
            if (pill->accessibleName() == QStringLiteral("Retake")) retake = pill;
        QVERIFY(retake);
        const auto toastsShow = [&](const QString& text) {
            for (auto* toast : BottomToast::visibleToasts(world.window()))
                if (toast->message() == text) return true;
            return false;
        };
        retake->setFocus(Qt::TabFocusReason);
        QTest::keyClick(retake, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return toastsShow(QStringLiteral("Setting up practice attempt…")); }, 2000));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return toastsShow(QStringLiteral("Could not start practice attempt — please try again.")); }, 4000));
    }

    // A page opened without the attempt's report asks for it; a reply that does not come, comes
    // empty or is another attempt's shows the error state (never "Attempt  |"), and Retry asks
    // again until this attempt's report is in, whose number then shows on the card.
    void aMissingReportIsAskedForUntilItComes_data() {
        QTest::addColumn<QString>("firstReply");
        QTest::newRow("none came") << QString();
        QTest::newRow("empty") << QStringLiteral("{}");
        QTest::newRow("another attempt's") << QStringLiteral(R"({"isAttemptcount": 3, "userExamId": "ue-older"})");
    }
    void aMissingReportIsAskedForUntilItComes() {
        QFETCH(QString, firstReply);
        SandboxScreenWorld world(QStringLiteral("mock_report"));
        QVERIFY(world.ready());
        auto* feed = new ApiMockReportFeed(ApiService());
        world.scope()->provideInstance<MockReportFeed>(QStringLiteral("MockReportFeed"), feed);
        const auto [ue, report] = takeMock();
        QVERIFY(!ue.isEmpty());
        QStringList asked;
        MockReportLinks links;
        links.loadReport = [&asked, ue, report, firstReply](QWidget*, QString userExamId) -> QCoro::Task<std::optional<ReportByCategoryModel>> {
            asked << userExamId;
            if (asked.size() > 1) co_return report;
            if (firstReply.isEmpty()) co_return std::nullopt;
            co_return ReportByCategoryModel::fromJson(json_kit::parse(firstReply.toUtf8()));
        };
        world.useRoutes({reportRow(links)});
        world.window()->show();
        world.open(QString::fromLatin1(MasterTestReportScreen::kRoute), arguments(ue, std::nullopt));
        MasterTestReportScreen* screen = screenIn(world);
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->showingError(); }));
        QCOMPARE(asked, QStringList{ue});
        auto* bar = screen->findChild<ReportActionBar*>(QStringLiteral("reportActionBar"));
        QVERIFY(bar && !bar->isVisible());
        QVERIFY(world.shot(QStringLiteral("master_test_report_error_light")));
        // One header on each of the report's pages: the refused one's, then the report's own.
        QCOMPARE(shownBackArrows(screen), 1);

        QTest::mouseClick(shownButton(screen, QStringLiteral("Retry")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->showingError() && !screen->showingLoading(); }));
        QCOMPARE(asked, (QStringList{ue, ue}));
        // The bar comes back with the report.
        QVERIFY(bar->isVisible());
        QCOMPARE(shownBackArrows(screen), 1);
        QVERIFY(report.isAttemptcount);
        QVERIFY(screen->attemptLine().startsWith(QStringLiteral("Attempt %1 | ").arg(*report.isAttemptcount)));
        QStringList drawn;
        for (auto* text : screen->findChild<CollapsibleInsightCard*>(QStringLiteral("attemptCard"))->findChildren<KitText*>())
            if (text->isVisible()) drawn << text->text();
        QVERIFY2(drawn.contains(screen->attemptLine()), qPrintable(drawn.join(QLatin1String(" | "))));
        // The report that came is the one handed on.
        QTest::mouseClick(screen->findChild<CustomButton*>(QStringLiteral("detailsButton")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().second.value("report").value<ReportByCategoryModel>().userExamId, std::optional<QString>(ue));
    }
};

REGISTER_TEST(MasterTestReportScreenTest);
#include "master_test_report_screen_test.moc"
