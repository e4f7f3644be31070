#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/modules/mock_report/store/api_mock_report_feed.h"
#include "app/modules/mock_report/view/master_test_report_details_screen.h"
#include "app/modules/mock_report/view/mock_details_sections.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/status_strip.h"
#include "tests/app/modules/mock_report/view/mock_report_world.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

using testing_support::SandboxScreenWorld;
using namespace mock_report_testing;

namespace {

RouteRow detailsRow() {
    return RouteRow{QString::fromLatin1(MasterTestReportDetailsScreen::kRoute), ArgumentShape::map, RouteTransition::platform, true,
                    [](const RouteArgs& args) -> QWidget* { return new MasterTestReportDetailsScreen(MockReportArgs::from(args.map())); },
                    {}};
}

MasterTestReportDetailsScreen* pageIn(SandboxScreenWorld& world) {
    MasterTestReportDetailsScreen* page = nullptr;
    SandboxScreenWorld::waitFor([&] {
        page = world.window()->findChild<MasterTestReportDetailsScreen*>();
        return page && page->isVisible();
    });
    return page;
}

QStringList textsOf(QWidget* root, const char* name) {
    QCoreApplication::processEvents();  // new children show on the next turn of the loop
    QStringList out;
    for (auto* t : root->findChildren<KitText*>(QLatin1String(name)))
        if (t->isVisibleTo(root)) out << t->text();
    return out;
}

// The page rebuilds its sections on every change; the replaced ones linger hidden until the
// event loop deletes them, so only a shown widget counts.
template <typename T>
T* shown(QWidget* page, const char* name) {
    QCoreApplication::processEvents();
    for (T* w : page->findChildren<T*>(QLatin1String(name)))
        if (w->isVisibleTo(page)) return w;
    return nullptr;
}

CollapsibleInsightCard* sectionOf(QWidget* page, const char* name) { return shown<CollapsibleInsightCard>(page, name); }

void open(CollapsibleInsightCard* card) {
    if (!card->expanded()) card->toggle();
}

}  // namespace

// The detailed analytics of a submitted mock against the sandbox: the opening loads, the marks and
// predicted ranks of the attempt, and the comparison with rank 1 turned on, off and on again.
class MasterTestReportDetailsScreenTest : public QObject {
    Q_OBJECT
private slots:
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void declaredMock_data() { theme_data(); }
    void declaredMock() {
        QFETCH(bool, dark);
        SandboxScreenWorld world(QStringLiteral("mock_report"), dark, {900, 1500});
        QVERIFY(world.ready());
        auto* feed = new ApiMockReportFeed(ApiService());
        world.scope()->provideInstance<MockReportFeed>(QStringLiteral("MockReportFeed"), feed);
        world.useRoutes({detailsRow()});
        world.window()->show();
        auto [ue, report] = takeMock();
        QVERIFY(!ue.isEmpty());
        report.isDeclaration = true;

        world.open(QString::fromLatin1(MasterTestReportDetailsScreen::kRoute), arguments(ue, report));
        MasterTestReportDetailsScreen* page = pageIn(world);
        QVERIFY(page);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !feed->isLoading() && !feed->strength().isEmpty(); }));
        QVERIFY(!page->showingLoading());
        QVERIFY(!page->topicRows().isEmpty());

        // The sections open closed; the attempt's marks and ranks for its own marks.
        auto* marks = sectionOf(page, "marksSection");
        auto* predictive = sectionOf(page, "predictiveSection");
        QVERIFY(marks && predictive && !marks->expanded() && !predictive->expanded());
        open(marks);
        open(predictive);
        const auto block = mock_details_figures::attemptMarks(report);
        QCOMPARE(textsOf(page, "myMarks"), QStringList{block.marks + "/" + block.maximum});
        QCOMPARE(textsOf(page, "myPercentage"), QStringList{block.percentage + "%"});
        QCOMPARE(textsOf(page, "rankValue").size(), mock_details_figures::predictedRankRows(feed->predictive()).size());
        QVERIFY(!textsOf(page, "rankValue").isEmpty());
        QVERIFY(shown<CustomButton>(page, "seriesAnalysis"));

        // Compare: rank 1's block under the attempt's; Reset hides it; again loads it again.
        auto* compare = shown<CustomButton>(page, "compareButton");
        QVERIFY(compare);
        QTest::mouseClick(compare, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return feed->rankOneReport().has_value() && !feed->isLoading(); }));
        QVERIFY(page->comparing());
        open(sectionOf(page, "marksSection"));
        open(sectionOf(page, "predictiveSection"));
        QCOMPARE(textsOf(page, "myMarks").size(), 2);
        QCOMPARE(textsOf(page, "myMarks").last(), QString::number(*feed->rankOneReport()->mymark) + "/" + block.maximum);
        QVERIFY(shown<CustomButton>(page, "compareButton")->accessibleName() == QStringLiteral("Reset"));
        QVERIFY(world.shot(QStringLiteral("master_test_report_details_") + (dark ? "dark" : "light")));
        page->toggleCompare();
        QCOMPARE(textsOf(page, "myMarks").size(), 1);
        QVERIFY(feed->rankOneReport());  // kept, only hidden
        page->toggleCompare();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !feed->isLoading(); }));

        // A topic: its own figures, and rank 1's taken by this choice while comparing.
        const QString first = page->topicRows().first()->topicName.value_or(QString());
        page->chooseTopic(first);
        auto* topics = sectionOf(page, "topicSection");
        open(topics);
        QCoreApplication::processEvents();
        int blocks = 0;
        for (QWidget* b : topics->findChildren<QWidget*>(QStringLiteral("topicBlock"))) blocks += b->isVisibleTo(topics);
        QCOMPARE(blocks, 2);
        QVERIFY(!shown<QWidget>(topics, "noTopic"));
        QCOMPARE(qobject_cast<QComboBox*>(shown<QWidget>(topics, "topicChooser"))->currentText(), first);

        // A strength chip opens its topic's graph; Escape comes back.
        auto* strength = sectionOf(page, "strengthSection");
        open(strength);
        open(sectionOf(page, "guessSection"));
        open(sectionOf(page, "evolveSection"));
        QVERIFY(world.shot(QStringLiteral("master_test_report_details_sections_") + (dark ? "dark" : "light")));
        auto* chip = shown<QAbstractButton>(strength, "topicChip");
        QVERIFY(chip);
        const QString chipTopic = chip->accessibleName();
        QTest::mouseClick(chip, Qt::LeftButton);
        StrengthWeaknessGraph* graph = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (graph = world.window()->findChild<StrengthWeaknessGraph*>()) && graph->isVisible(); }));
        QCOMPARE(graph->topicName(), chipTopic);
        QTest::qWait(400);  // the ring grows in
        QVERIFY(world.shot(QStringLiteral("strength_graph_") + (dark ? "dark" : "light")));
        QTest::keyClick(graph, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return page->isVisible(); }));

        // The app bar's arrow opens the mock report categories over the page.
        auto* back = page->findChild<IconButton*>(QStringLiteral("appBarBack"));
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, QStringLiteral("masterreportscategorylist"));
    }

    // Results not declared, no predictions asked for, not a series: none of those parts shows.
    void undeclaredPlainMock() {
        SandboxScreenWorld world(QStringLiteral("mock_report"));
        QVERIFY(world.ready());
        auto* feed = new ApiMockReportFeed(ApiService());
        world.scope()->provideInstance<MockReportFeed>(QStringLiteral("MockReportFeed"), feed);
        world.useRoutes({detailsRow()});
        world.window()->show();
        auto [ue, report] = takeMock();
        report.isDeclaration = false;
        QVariantMap args = arguments(ue, report);
        args.remove("isTrend");
        args.insert("showPredictive", false);
        world.open(QString::fromLatin1(MasterTestReportDetailsScreen::kRoute), args);
        MasterTestReportDetailsScreen* page = pageIn(world);
        QVERIFY(page);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !feed->isLoading() && !page->topicRows().isEmpty(); }));
        QVERIFY(!shown<CustomButton>(page, "compareButton"));
        QVERIFY(!shown<CustomButton>(page, "seriesAnalysis"));
        QVERIFY(!sectionOf(page, "predictiveSection"));
        QVERIFY(!feed->predictive().empty());  // loaded all the same
        QVERIFY(sectionOf(page, "marksSection"));
    }
};

REGISTER_TEST(MasterTestReportDetailsScreenTest);
#include "master_test_report_details_screen_test.moc"
