/*
 * Hands in a mock in the sandbox, opens its detailed analytics and checks the AI panels, the rank
 * insights and the drill pages they open. PanelsWorld puts one ReportsCategoryStore behind the
 * page's feed, so the tests can compare what the page shows with what the store holds. Three tests
 * need no sandbox and call MockExamAiPanels' static helpers directly. The others build a
 * PanelsWorld, check that it is ready, open a page and poll until its loads settle. Widgets are
 * replaced as state changes, so the lookups first flush pending deletions, and pointers are
 * fetched again after a page change.
 */
#include <QScrollArea>
#include <QAbstractButton>
#include <QSet>
#include <QTest>

#include "app/services/storage/preferences.h"

#include "app/core/task_starter.h"

#include "app/core/app_scope.h"
#include "app/modules/exam_report/view/rank_prediction_insights_card.h"
#include "app/modules/mock_report/store/rank_insight_figures.h"
#include "app/modules/mock_report/store/store_mock_report_feed.h"
#include "app/modules/mock_report/view/master_test_report_details_screen.h"
#include "app/modules/mock_report/view/mock_exam_ai_panels.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/modules/mock_report/view/topic_quick_drill_sheet.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/shell/navigator.h"
#include "app/services/mock/mock_services.h"
#include "app/widgets/custom_button.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/tappable.h"
#include "tests/app/modules/mock_report/view/mock_report_world.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"



using testing_support::SandboxScreenWorld;
using namespace mock_report_testing;

namespace {

// The one route these tests register. The drill has no row here: TopicQuickDrillSheet::show is
// given the navigator itself.
RouteRow aiDetailsRow() {
    return RouteRow{QString::fromLatin1(MasterTestReportDetailsScreen::kRoute), ArgumentShape::map, RouteTransition::platform, true,
                    [](const RouteArgs& args) -> QWidget* { return new MasterTestReportDetailsScreen(MockReportArgs::from(args.map())); },
                    {}};
}

// First visible T under root in child order, or null. Without a name, the null string passed to
// findChildren matches children of any name. Each call runs the event loop and frees replaced
// widgets, so a pointer to a widget that may have been replaced must not be used after it.
template <typename T>
T* visibleIn(QWidget* root, const char* name = nullptr) {
    // Replaced widgets go at the next turn of the loop, and new ones show then.
    QCoreApplication::processEvents();
    // A plain processEvents leaves deleteLater requests pending when no event loop is running, so
    // they are delivered by hand. Otherwise a replaced widget would still be a child of root and
    // could be found in place of its successor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (T* w : root->findChildren<T*>(name ? QString::fromLatin1(name) : QString()))
        if (w->isVisible()) return w;
    return nullptr;
}

// Polls until a visible T is under the window and returns the one found by the last poll, or null
// when the wait runs out, so callers check it before use. It goes by visibility alone and does not
// ask the navigator which page is on top.
template <typename T>
T* topPage(SandboxScreenWorld& world) {
    T* page = nullptr;
    SandboxScreenWorld::waitFor([&] {
        page = visibleIn<T>(world.window());
        return page != nullptr;
    });
    return page;
}

// The mock's pages on the app-wide reports store, with the mock services the panels ask.
struct PanelsWorld {
    SandboxScreenWorld world;
    // Members are destroyed in reverse order of declaration, so owner and the stores built on it
    // go before the world whose scope refers to them. Keep it declared after world.
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    ReportsCategoryStore* reports = nullptr;
    StoreMockReportFeed* feed = nullptr;

    // When the sandbox is not ready the constructor stops early and leaves reports and feed null,
    // so each test checks world.ready() before touching them. The stores are provided before any
    // page is opened, and the feed is built on the same reports store that the tests read.
    explicit PanelsWorld(bool dark) : world(QStringLiteral("mock_report"), dark, {900, 1600}) {
        if (!world.ready()) return;
        reports = new ReportsCategoryStore({}, owner.get());
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), reports);
        feed = new StoreMockReportFeed(reports, owner.get());
        world.scope()->provideInstance<MockReportFeed>(QStringLiteral("MockReportFeed"), feed);
        world.scope()->provideInstance<MockServices>(QStringLiteral("MockServices"), new MockServices(owner.get()));
        world.useRoutes({aiDetailsRow()});
        world.window()->show();
    }
};

}  // namespace

// The AI panels under a submitted mock's detailed analytics, read through the app-wide reports
// store, and the drill they open: the panels' figures, a topic's drill and the whole drill.
class MockAiPanelsTest : public QObject {
    Q_OBJECT
private slots:
    // Changes are written with one decimal, and only a gain carries a sign of its own: 12 gives
    // "+12.0" while 0 gives "0.0". -3.25 is exact in binary and so a true tie: rounding half to
    // even would give "-3.2", where "-3.3" is expected.
    void deltas_data() {
        QTest::addColumn<double>("delta");
        QTest::addColumn<QString>("text");
        QTest::newRow("gain") << 12.0 << "+12.0";
        QTest::newRow("none") << 0.0 << "0.0";
        QTest::newRow("loss") << -1.5 << "-1.5";
        QTest::newRow("halves away from zero") << -3.25 << "-3.3";
    }
    void deltas() {
        QFETCH(double, delta);
        QFETCH(QString, text);
        QCOMPARE(MockExamAiPanels::deltaText(delta), text);
    }

    // The best scenario is drawn in the success colour whatever its change; of the others only a
    // gain is in the warning colour.
    void scenarioTones_data() {
        // The best scenario is known by an exact match of its title with "Best plan". So "Best
        // plan" at -1.5 is still "success", while "best plan" at 4.0 counts as an ordinary gain
        // and is "warning".
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("delta");
        QTest::addColumn<QString>("tone");
        QTest::newRow("gain") << "Skip guesses" << 12.0 << "warning";
        QTest::newRow("no change") << "Slow down" << 0.0 << "muted";
        QTest::newRow("loss") << "Rush the end" << -3.5 << "muted";
        QTest::newRow("best with a loss") << "Best plan" << -1.5 << "success";
        QTest::newRow("title differs in case") << "best plan" << 4.0 << "warning";
    }
    void scenarioTones() {
        QFETCH(QString, title);
        QFETCH(double, delta);
        QFETCH(QString, tone);
        // The colour tokens are looked up through a widget. The same bare one serves the expected
        // and the actual colour, so both come from the same theme.
        QWidget context;
        MockExamWhatIfScenario scenario;
        scenario.title = title;
        scenario.deltaMarks = delta;
        const QColor expected = tone == "success" ? AppTokens::success(&context) : tone == "warning" ? AppTokens::warning(&context) : AppTokens::muted(&context);
        QCOMPARE(MockExamAiPanels::scenarioTone(scenario, QStringLiteral("Best plan"), &context), expected);
    }

    // The whole drill holds every question once, each with its own source.
    void wholeDrill() {
        // The data covers three edge cases. q2 is in both topics and must be kept once. q3 is
        // second in Cardiac, whose source list has one entry, so it has no source of its own. q9
        // is in no topic at all. The last two fall back to "mock", giving mock, mcq, mock, mock in
        // the order of the top-level ids.
        MockExamPostDrill drill = MockExamPostDrill::fromJson(Json::parse(R"({
            "question_ids":["q1","q2","q3","q9"],
            "breakdown":[{"topic_name":"Renal","question_ids":["q1","q2"],"question_sources":["mock","mcq"]},
                         {"topic_name":"Cardiac","question_ids":["q2","q3"],"question_sources":["mcq"]}]})"));
        const MockExamDrillBreakdown all = MockExamAiPanels::wholeDrill(drill);
        QCOMPARE(all.questionIds, (QStringList{"q1", "q2", "q3", "q9"}));
        QCOMPARE(all.questionSources, (QStringList{"mock", "mcq", "mock", "mock"}));
        QCOMPARE(all.count, 4);
    }

    // Shared by the tests that run in both themes. Qt Test does not run a slot whose name ends in
    // _data as a test, so this one only fills the table when another data slot calls it.
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void submittedMock_data() { theme_data(); }
    void submittedMock() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        PanelsWorld w(dark);
        QVERIFY(w.world.ready());
        const auto [ue, report] = takeMock();
        QVERIFY(!ue.isEmpty());
        w.world.open(QString::fromLatin1(MasterTestReportDetailsScreen::kRoute), arguments(ue, report));
        auto* page = topPage<MasterTestReportDetailsScreen>(w.world);
        QVERIFY(page);
        // The opening loads go through the app-wide store.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.reports->isLoading() && !w.reports->reportbytopicstreght().isEmpty(); }));
        QVERIFY(!page->topicRows().isEmpty());
        // The page must show as many topics as the store holds, which ties what is drawn to the
        // shared store.
        QCOMPARE(page->topicRows().size(), w.reports->reportbytopicname().size());
        auto* panels = page->findChild<MockExamAiPanels*>();
        QVERIFY(panels);
        // The panels have a loading state of their own, apart from the store's, so a settled store
        // is not enough to look for their contents.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !panels->loading(); }));

        // The summary through the content renderer, the best scenario marked, the drill's topics.
        auto* narrative = visibleIn<SmartContent>(panels, "narrative");
        QVERIFY(narrative);
        QVERIFY(narrative->plainText().startsWith(QStringLiteral("You attempted ")));
        // The tip sits on the soft warning fill, edged in the warning colour.
        auto* tip = qobject_cast<RoundedBox*>(visibleIn<QWidget>(panels, "strategyTip"));
        QVERIFY(tip);
        QCOMPARE(tip->fillColour(), AppTokens::warningSoft(tip));
        // rgb() drops the alpha channel, so the edge is compared by hue alone and may be drawn
        // with any opacity. The fill above is compared in full.
        QCOMPARE(tip->outlineColour().rgb(), AppTokens::warning(tip).rgb());
        QVERIFY(visibleIn<QWidget>(panels, "bestScenario"));
        QVERIFY(visibleIn<KitText>(panels, "scenarioDelta"));
        auto* start = visibleIn<CustomButton>(panels, "startDrill");
        QVERIFY(start);
        Tappable* topic = visibleIn<Tappable>(panels, "drillTopic");
        QVERIFY(topic);
        // Scrolls every scroll area around the panels, nested ones included, so that they are in
        // view for the screenshot. The short wait after it lets the scrolled page repaint first.
        for (QWidget* up = panels->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up)) area->ensureWidgetVisible(panels, 0, 0);
        QTest::qWait(50);
        QVERIFY(w.world.shot(QStringLiteral("mock_ai_panels_") + theme));

        // A drill topic opens its drill with its own questions.
        QTest::mouseClick(topic, Qt::LeftButton);
        auto* drill = topPage<TopicQuickDrillSheet>(w.world);
        QVERIFY(drill);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return drill->state() == TopicQuickDrillSheet::State::list; }));
        const int n = int(drill->questions().size());
        QVERIFY(n > 0);
        drill->toggleReveal(0);
        QVERIFY(drill->revealed(0));
        // A question with no known right answer has a negative correctIndex, and then no option
        // can be marked as correct.
        QVERIFY(visibleIn<QWidget>(drill, "correctOption") || drill->questions()[0].correctIndex() < 0);
        drill->markOutcome(0, true);
        drill->markOutcome(0, false);  // a later choice replaces the earlier one
        QCOMPARE(drill->reviewed(), 1);
        QCOMPARE(drill->confident(), 0);
        auto* counts = visibleIn<KitText>(drill, "drillCounts");
        QVERIFY(counts);
        // One question reviewed and none confident, whatever the drill's length: the second mark
        // replaced the first instead of adding to it.
        QCOMPARE(counts->text(), topic_drill::progressText(1, n, 0));
        QVERIFY(w.world.shot(QStringLiteral("topic_drill_") + theme));
        w.world.back();

        // "Start Post-Mock Drill" opens the whole drill.
        page = topPage<MasterTestReportDetailsScreen>(w.world);
        start = visibleIn<CustomButton>(page, "startDrill");
        QVERIFY(start);
        QTest::mouseClick(start, Qt::LeftButton);
        drill = topPage<TopicQuickDrillSheet>(w.world);
        QVERIFY(drill);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return drill->state() == TopicQuickDrillSheet::State::list; }));
        // The whole drill takes in the topic's questions, so it has at least as many. Equality is
        // allowed, since the mock may have yielded a single topic.
        QVERIFY(drill->questions().size() >= n);
    }

    // The insights under the predicted ranks read this attempt's own marks; without marks of 1 or
    // more there is no card.
    void rankInsights() {
        PanelsWorld w(false);
        QVERIFY(w.world.ready());
        const auto [ue, report] = takeMock();
        QVERIFY(!ue.isEmpty());
        const auto inputs = rank_insight_figures::inputsOf(report);
        // Makes sure this attempt does give the insights their figures, so the card expected below
        // has something to draw from.
        QVERIFY(inputs);
        w.world.open(QString::fromLatin1(MasterTestReportDetailsScreen::kRoute), arguments(ue, report));
        auto* page = topPage<MasterTestReportDetailsScreen>(w.world);
        QVERIFY(page);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.reports->isLoading(); }));
        auto* predictive = visibleIn<CollapsibleInsightCard>(page, "predictiveSection");
        QVERIFY(predictive);
        predictive->toggle();
        RankPredictionInsightsCard* card = nullptr;
        // The card is looked up afresh on each poll, because it may be replaced while it loads.
        // After success, card is the one that has finished loading.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            card = visibleIn<RankPredictionInsightsCard>(page);
            return card && !card->loading();
        }));
        QVERIFY(visibleIn<QWidget>(card, "zoneSection"));
        QVERIFY(visibleIn<QWidget>(card, "topperSection"));
        QVERIFY(visibleIn<QWidget>(card, "rankDisclaimer"));
        for (QWidget* up = card->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up)) area->ensureWidgetVisible(card, 0, 0);
        QTest::qWait(50);
        QVERIFY(w.world.shot(QStringLiteral("rank_insights_light")));
        w.world.back();

        ReportByCategoryModel noMarks = report;
        // Zero is below the least mark of 1 that the insights need. Only the copy is changed, so
        // the marks are the sole difference from the first half of the test.
        noMarks.mymark = Json(0);
        w.world.open(QString::fromLatin1(MasterTestReportDetailsScreen::kRoute), arguments(ue, noMarks));
        page = topPage<MasterTestReportDetailsScreen>(w.world);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.reports->isLoading(); }));
        visibleIn<CollapsibleInsightCard>(page, "predictiveSection")->toggle();
        // The section folds shut before its card goes.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !visibleIn<RankPredictionInsightsCard>(page); }));
    }

    // A drill the server cannot answer shows its error page; a topic with nothing to drill, the
    // empty page.
    void drillStates_data() {
        QTest::addColumn<QString>("topicId");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("state");
        // The expected state is kept as an int, which needs no metatype registration for the enum.
        // An unknown topic id and an unknown question id both end in the empty state, while a
        // known topic id without question ids still fills the list.
        QTest::newRow("topic without questions") << "no-such-topic" << QStringList{} << int(TopicQuickDrillSheet::State::empty);
        QTest::newRow("bank topic") << "top-card-acs" << QStringList{} << int(TopicQuickDrillSheet::State::list);
        QTest::newRow("unknown ids") << "" << QStringList{"nope"} << int(TopicQuickDrillSheet::State::empty);
    }
    void drillStates() {
        QFETCH(QString, topicId);
        QFETCH(QStringList, ids);
        QFETCH(int, state);
        PanelsWorld w(false);
        QVERIFY(w.world.ready());
        MockExamDrillBreakdown topic;
        topic.topicId = topicId;
        topic.questionIds = ids;
        // The task is started and not awaited, so the test can go on to look at the page.
        startTask(QStringLiteral("test.drill"), TopicQuickDrillSheet::show(&w.world.navigator(), topic));
        auto* drill = topPage<TopicQuickDrillSheet>(w.world);
        QVERIFY(drill);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return drill->state() != TopicQuickDrillSheet::State::loading; }));
        QCOMPARE(int(drill->state()), state);
        // These topics have no name, so the page falls back to "Quick Drill". drillReview covers a
        // named topic.
        QCOMPARE(drill->accessibleName(), QStringLiteral("Quick Drill"));
    }

    // The drill's roads: no token is the error state with Retry, which loads once signed in; a
    // reveal offers the two outcomes; a changed mind replaces the earlier choice; the header and
    // the summary count along; "Back to analysis" closes the page.
    void drillReview() {
        PanelsWorld w(false);
        QVERIFY(w.world.ready());
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        QVERIFY(!token.isEmpty());
        // The token has to go before the drill opens, because opening it starts the load. It is
        // kept and put back before Retry is clicked, so the same page can then load.
        Preferences::instance().remove(QStringLiteral("token"));
        MockExamDrillBreakdown topic;
        topic.topicId = QStringLiteral("top-card-acs");
        topic.topicName = QStringLiteral("Acute coronary syndromes");
        startTask(QStringLiteral("test.drill"), TopicQuickDrillSheet::show(&w.world.navigator(), topic));
        auto* drill = topPage<TopicQuickDrillSheet>(w.world);
        QVERIFY(drill);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return drill->state() == TopicQuickDrillSheet::State::failed; }));
        QCOMPARE(drill->accessibleName(), QStringLiteral("Acute coronary syndromes"));
        QVERIFY(drill->findChild<KitText*>(QStringLiteral("appBarTitle"))->text() == QStringLiteral("Acute coronary syndromes"));
        Preferences::instance().setString(QStringLiteral("token"), token);
        auto* retry = drill->findChild<QAbstractButton*>(QStringLiteral("retryButton"));
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return drill->state() == TopicQuickDrillSheet::State::list; }));
        // First button of that name left once replaced ones are freed, or null. With several
        // questions listed this is the first card's, so the steps below all act on one card.
        const auto newest = [&](const char* name) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const auto all = drill->findChildren<QAbstractButton*>(QLatin1String(name));
            return all.isEmpty() ? nullptr : all.first();
        };
        const auto press = [&](const char* name) {
            QAbstractButton* b = newest(name);
            QVERIFY2(b, name);
            // click() triggers the button directly, without a mouse position, so it works even
            // when the button is scrolled out of view.
            b->click();
        };
        const int n = int(drill->findChildren<QWidget*>(QStringLiteral("drillQuestion")).size());
        QVERIFY(n >= 1);
        const auto counts = [&] { return drill->findChild<KitText*>(QStringLiteral("drillCounts"))->text(); };
        QCOMPARE(counts(), QStringLiteral("0/%1 reviewed · 0 confident").arg(n));
        QVERIFY(!newest("gotIt") && !newest("reviewAgain"));
        press("revealAnswer");
        QVERIFY(newest("gotIt") && newest("reviewAgain"));
        QVERIFY(!drill->findChildren<QWidget*>(QStringLiteral("correctOption")).isEmpty());
        // Stems read at 15 on a 1.45 line, the revealed explanation at 13 on a 1.4 line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A set folds repeated styles together, so however many questions there are, exactly two
        // looks must remain. A third style anywhere in the drill would fail the comparison.
        QSet<QPair<double, double>> looks;
        for (auto* view : drill->findChildren<SmartContent*>(QStringLiteral("drillHtml"))) looks.insert({view->props().fontSize, view->props().prose.lineHeight});
        QCOMPARE(looks, (QSet<QPair<double, double>>{{13.0, 1.4}, {15.0, 1.45}}));
        // The first card's edge: the plain border until an outcome is chosen, then heavier.
        const auto firstCard = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // value(0) gives null on an empty list, where an index would assert.
            return drill->findChildren<RoundedBox*>(QStringLiteral("drillQuestion")).value(0);
        };
        QVERIFY(firstCard());
        QCOMPARE(firstCard()->outlineWidth(), 1.0);
        // The pair's look after each choice: the chosen "Got it" filled in the success colour,
        // the chosen "Review again" outlined in the warning colour on a 1.5 edge; unchosen,
        // both keep the accent and "Review again" the plain edge.
        const auto pairLook = [&](const QColor& okFill, const QColor& againEdge, double againWidth) {
            auto* ok = qobject_cast<CustomButton*>(newest("gotIt"));
            auto* again = qobject_cast<CustomButton*>(newest("reviewAgain"));
            QVERIFY(ok && again);
            QCOMPARE(ok->fillColor().rgb(), okFill.rgb());
            QCOMPARE(again->outlineColor().rgb(), againEdge.rgb());
            QCOMPARE(again->props().borderWidth, againWidth);
        };
        pairLook(AppTokens::accent(drill), AppTokens::accent(drill), 1.0);
        press("gotIt");
        QCOMPARE(counts(), QStringLiteral("1/%1 reviewed · 1 confident").arg(n));
        QCOMPARE(firstCard()->outlineWidth(), 1.5);
        pairLook(AppTokens::success(drill), AppTokens::accent(drill), 1.0);
        press("reviewAgain");
        QCOMPARE(counts(), QStringLiteral("1/%1 reviewed · 0 confident").arg(n));
        QCOMPARE(firstCard()->outlineWidth(), 1.5);
        pairLook(AppTokens::accent(drill), AppTokens::warning(drill), 1.5);
        QVERIFY(w.world.shot(QStringLiteral("topic_drill_review_again_light")));
        QCOMPARE(drill->reviewed(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(drill->findChild<KitText*>(QStringLiteral("summaryText"))->text(),
                 QStringLiteral("You reviewed 1 of %1 questions, and felt confident on 0.").arg(n));
        // Closing may delete the page as well as hide it. The QPointer turns null on deletion, so
        // either outcome counts as closed and a freed page is never read.
        QPointer<TopicQuickDrillSheet> open(drill);
        press("backToAnalysis");
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !open || !open->isVisible(); }));
    }
};

// The class is declared with Q_OBJECT in a .cpp, so its generated .moc has to be included after
// it. Without that the meta-object would be missing and the test would not link.
REGISTER_TEST(MockAiPanelsTest);
#include "mock_ai_panels_test.moc"
