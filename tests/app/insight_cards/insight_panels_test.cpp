#include <QTest>

#include "app/models/json_kit.h"
#include "app/modules/solutions/solutions.h"
#include "app/modules/solutions/view/ai_insights_panel.h"
#include "app/widgets/insight_cards/concise_explanation_panel.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/smart_content.h"
#include "tests/support/test_registry.h"

// The two panels solved questions of other screens show: the AI insights card read from the raw
// enrichment, and the concise explanation with its switch to the long form.
class InsightPanelsTest : public QObject {
    Q_OBJECT
private slots:
    void aiPanelShowsOnlyWithContent_data() {
        QTest::addColumn<QString>("enrichment");
        QTest::addColumn<bool>("shown");
        QTest::newRow("only a trap analysis") << R"({"trap_analysis":{"why_tempting":"x"}})" << true;
        QTest::newRow("empty texts and list") << R"({"tldr":"","memory_aid":"","key_concepts":[]})" << false;
        QTest::newRow("trap analysis as text") << R"({"trap_analysis":"often B"})" << false;
        QTest::newRow("empty object") << "{}" << false;
        QTest::newRow("not an object") << R"(["tldr"])" << false;
        QTest::newRow("summary") << R"({"tldr":"Beta blockers first"})" << true;
    }
    void aiPanelShowsOnlyWithContent() {
        QFETCH(QString, enrichment);
        QFETCH(bool, shown);
        solutions::AiInsightsPanelInputs in;
        in.enrichment = json_kit::parse(enrichment.toUtf8());
        std::unique_ptr<QWidget> panel(solutions::createAiInsightsPanel(in));
        QCOMPARE(bool(panel), shown);
        solutions::AiInsightsPanelInputs absent;
        QVERIFY(!solutions::createAiInsightsPanel(absent));
    }

    void aiPanelReadsTheRecord() {
        const Json record = json_kit::parse(QByteArray(
            R"({"solutionEnrichment":{"key_concepts":[1,"Frank-Starling"],"trap_analysis":{"selection_rate":"42","most_selected_wrong_option_key":"C"}}})"));
        AiInsightsPanel::Inputs in;
        in.enrichment = AiInsightsPanel::enrichmentOf(record);
        in.correctOptionKey = QStringLiteral("B");
        in.selectedOptionKey = QStringLiteral("C");
        in.questionId = QStringLiteral("q-7");
        const std::optional<SolutionEnrichment> e = BundleBuilder::mapEnrichment(in.enrichment);
        QVERIFY(e);
        QCOMPARE(e->keyConcepts, (QStringList{"1", "Frank-Starling"}));
        QCOMPARE(e->trapAnalysis->selectionRate, 0.0);  // a rate sent as text counts as none
        const SolutionQuestion q = AiInsightsPanel::questionFor(in, *e);
        QCOMPARE(q.questionId, QStringLiteral("q-7"));
        QCOMPARE(q.correctOption, QStringLiteral("B"));
        QCOMPARE(q.selectedOption, std::optional<QString>(QStringLiteral("C")));
        QCOMPARE(q.status, AttemptStatus::skipped);
        QCOMPARE(q.index, 0);
        QVERIFY(q.options.isEmpty() && q.explanation.isEmpty());
        const Json number = json_kit::parse(QByteArray(R"({"trap_analysis":{"selection_rate":0.42}})"));
        QCOMPARE(BundleBuilder::mapEnrichment(number)->trapAnalysis->selectionRate, 0.42);
        // The snake_case key wins when both are there.
        const Json both = json_kit::parse(QByteArray(R"({"solution_enrichment":{"tldr":"a"},"solutionEnrichment":{"tldr":"b"}})"));
        QCOMPARE(BundleBuilder::mapEnrichment(AiInsightsPanel::enrichmentOf(both))->tldr, QStringLiteral("a"));
    }

    void concisePanelToggles() {
        int built = 0;
        auto longForm = [&built](QWidget* context) {
            ++built;
            auto* view = new KitText(QStringLiteral("The long explanation"), [](const QObject* c) { return AppTokens::body(c); }, context);
            view->setObjectName(QStringLiteral("LongForm"));
            return view;
        };
        ConciseExplanationPanel panel(QStringLiteral("  Short and AI-made.  "), longForm, {});
        panel.resize(420, 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(panel.conciseShown());
        QCOMPARE(panel.modeLabel(), QStringLiteral("Concise (AI)"));
        QCOMPARE(panel.toggleLabel(), QStringLiteral("Show original"));
        QCOMPARE(panel.findChild<SmartContent*>(QStringLiteral("ConciseText"))->props().text, QStringLiteral("Short and AI-made."));
        QCOMPARE(built, 0);
        auto press = [&panel] {
            auto* swap = panel.findChild<QAbstractButton*>(QStringLiteral("ExplanationSwap"));
            QVERIFY(swap);
            QTest::mouseClick(swap, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        press();
        QVERIFY(!panel.conciseShown());
        QCOMPARE(panel.modeLabel(), QStringLiteral("Original (long form)"));
        QCOMPARE(panel.toggleLabel(), QStringLiteral("Show concise"));
        QCOMPARE(built, 1);
        QVERIFY(panel.findChild<QWidget*>(QStringLiteral("LongForm")));
        press();
        QVERIFY(panel.conciseShown());
        QCOMPARE(panel.toggleLabel(), QStringLiteral("Show original"));
        QVERIFY(!panel.findChild<QWidget*>(QStringLiteral("LongForm")));
    }

    void conciseBlankShowsTheLongFormAlone() {
        ConciseExplanationPanel panel(QStringLiteral("    "), [](QWidget* c) { return new QWidget(c); }, {});
        QVERIFY(!panel.hasToggle());
        QVERIFY(!panel.findChild<QAbstractButton*>(QStringLiteral("ExplanationSwap")));
        QVERIFY(panel.modeLabel().isEmpty());
    }
};

REGISTER_TEST(InsightPanelsTest);
#include "insight_panels_test.moc"
