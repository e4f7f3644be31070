/*
 * Connects the mock report pages and cards to the rest of the app. The factories give other
 * modules finished cards as plain QWidget pointers, so those modules never name the card classes.
 * registerModule hands the registry the stores that the pages and cards read, along with the
 * routes that build pages or single cards by name. The report route carries callbacks for
 * launching a challenge, building the coaching block and loading the report, and the exam card
 * routes reuse the same factories that direct callers use. The stores and hooks made here are
 * given the app scope, while a card belongs to whoever places it.
 */
#include <QPointer>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/home_cards/home_cards.h"
#include "app/modules/mock_report/mock_report.h"
#include "app/modules/mock_report/view/topic_quick_drill_sheet.h"
#include "app/modules/mock_report/store/store_mock_report_feed.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/mock_report/store/attempt_comparison.h"
#include "app/modules/mock_report/view/attempt_comparison_sheet.h"
#include "app/modules/mock_report/view/master_test_report_details_screen.h"
#include "app/modules/mock_report/view/master_test_report_screen.h"
#include "app/modules/mock_report/view/mock_details_sections.h"
#include "app/modules/mock_report/view/ai_analysis_card.h"
#include "app/modules/mock_report/view/attempt_insight_cards.h"
#include "app/widgets/report_cards/attempt_card_hooks.h"
#include "app/modules/mock_report/view/exam_insight_cards.h"
#include "app/modules/mock_report/view/mock_report_insights.h"
#include "app/modules/mock_report/view/progress_cards.h"
#include "app/modules/mock_report/view/readiness_card.h"
#include "app/modules/mock_report/view/reflection_views.h"

// No parent is passed here or in the factories below, so the caller has to place the card in a
// layout or give it a parent, or else delete it.
QWidget* mock_report::newReadinessCard(const QString& examId) { return new ReadinessCard(examId); }
QWidget* mock_report::newPredictionCard(const QString& examId) { return new PredictionCard(examId); }
QWidget* mock_report::newStrategyCard(const QString& examId) { return new StrategyCard(examId); }
QWidget* mock_report::newRankImprovementCard(const QString& examId) { return new RankImprovementCard(examId); }
QWidget* mock_report::newRetakeRecommendationCard(const QString& examId) { return new RetakeRecommendationCard(examId); }
QWidget* mock_report::newAttemptNarrativeCard(const QString& userExamId) { return new AttemptNarrativeCard(userExamId); }
QWidget* mock_report::newSeriesProgressCard(const QString& seriesId) {
    return new SeriesProgressCard(seriesId, QString(), SeriesProgressCard::Mode::full);
}
QWidget* mock_report::newAiAnalysisCard(const QString& userExamId) { return new AiAnalysisCard(userExamId); }
QWidget* mock_report::newReflectionCard(const QString& userExamId, const QString& examId, std::optional<qint64> attemptNumber) {
    return new ReflectionCard(userExamId, examId, attemptNumber);
}
QCoro::Task<void> mock_report::showAttemptComparison(QWidget* context, QList<exam_attempts_model::Attempt> attempts, QString subtitle,
                                                     bool declared) {
    // This is a plain function that passes on the sheet's own task, not a coroutine with a frame
    // of its own. Both values are moved straight into the sheet's call, and the caller awaits that
    // task directly.
    return AttemptComparisonSheet::show(context, std::move(attempts), std::move(subtitle), declared);
}
qsizetype mock_report::comparableAttempts(const QList<exam_attempts_model::Attempt>& attempts) {
    // Counts what is left after the validity filter, not the attempts passed in: three attempts of
    // which one is invalid give 2, which is still enough to offer the comparison.
    return attempt_comparison::filterValid(attempts).size();
}
QWidget* mock_report::newSinceThisAttemptCard(const QString& examId, qint64 attemptNumber) {
    return new SinceThisAttemptCard(examId, attemptNumber);
}

// The test reports show their award in the tile of every section.
constexpr char kTestSectionPicture[] = "assets/image/award.svg";

// Fills in only the fields set here and leaves the rest of the state at its defaults. Of the three
// section builders this is the only one that passes a width, because the overview's legend depends
// on it.
QWidget* mock_report::report_row::newOverviewSection(const std::optional<ReportByCategoryModel>& report, int contentWidth, QWidget* parent) {
    mock_details_sections::DetailsState state;
    state.report = report;
    state.contentWidth = contentWidth;
    state.sectionPicture = QString::fromLatin1(kTestSectionPicture);
    return mock_details_sections::overviewSection(state, parent);
}
// A report that is absent is passed on as an empty optional, so the case of having nothing to show
// is left to the section itself.
QWidget* mock_report::report_row::newGuessSection(const std::optional<ReportByCategoryModel>& report, QWidget* parent) {
    mock_details_sections::DetailsState state;
    state.report = report;
    state.sectionPicture = QString::fromLatin1(kTestSectionPicture);
    return mock_details_sections::guessSection(state, parent);
}
QWidget* mock_report::report_row::newAnswerEvolveSection(const std::optional<ReportByCategoryModel>& report, QWidget* parent) {
    mock_details_sections::DetailsState state;
    state.report = report;
    state.sectionPicture = QString::fromLatin1(kTestSectionPicture);
    return mock_details_sections::answerEvolveSection(state, parent);
}

namespace mock_report_module {

namespace {

// The values read are dropped, since the calls are made only for the checks they do on the
// arguments. Both the report route and the details route use this function, so a key added here
// applies to both pages.
void validateReportArguments(const RouteArgs& args) {
    args.text(QStringLiteral("title"));
    args.optBoolean(QStringLiteral("isTrend"));
    args.text(QStringLiteral("userexamId"));
    args.text(QStringLiteral("examId"));
    args.optText(QStringLiteral("category_id"));
    args.optBoolean(QStringLiteral("showPredictive"));
}

// The attempt's report as the server gives it once the attempt is submitted (asking for it
// submits an attempt still open there, as the linear mock's own submission does).
QCoro::Task<std::optional<ReportByCategoryModel>> askForTheReport(QWidget* context, QString userExamId) {
    // The widget is used only here, before the wait, so it may be destroyed while the request is
    // running.
    AppScope* scope = AppScope::of(context);
    // Held through a QPointer because the store can be destroyed during the wait below. It is
    // tested once for a scope or store that was never there, and again after the wait.
    QPointer<TestCategoryStore> store = scope ? scope->get<TestCategoryStore>() : nullptr;
    if (!store) co_return std::nullopt;
    auto asking = store->onReportMasterExamApiCall(userExamId);
    co_await std::move(asking);
    if (!store) co_return std::nullopt;
    // The finished call hands back no report itself, so the result is read from the store, which
    // is shared by the whole app and not kept per page.
    co_return store->reportsMasterExam();
}

RouteRow reportRow() {
    return RouteRow{QString::fromLatin1(MasterTestReportScreen::kRoute), ArgumentShape::map, RouteTransition::slide, true,
                    [](const RouteArgs& args) -> QWidget* {
                        // A fresh set of links is built for each page and moved into it, so two
                        // open report pages share no callback objects.
                        MockReportLinks links;
                        // The challenge chips open the timed challenge's setup sheet.
                        links.launchChallenge = [](QWidget* context, const ChallengeSource& source) { challenges::launch(context, source); };
                        // "What would have helped" over the attempt's topic scores; none without topics.
                        links.coachingBlock = [](const QList<mock_report_figures::CoachingTopic>& topics, QWidget* parent) -> QWidget* {
                            // A null result means there is no block at all, so the page has to
                            // test the pointer before placing it.
                            if (topics.isEmpty()) return nullptr;
                            Json scores = Json::array();
                            // The coaching block reads JSON and not the report's own type. A topic
                            // named Anatomy with an accuracy of 45 becomes an object with
                            // topic_name "Anatomy" and mock_accuracy 45, and the order of the
                            // topics is kept.
                            for (const auto& t : topics) scores.push_back(Json{{"topic_name", json_kit::toStd(t.topicName)}, {"mock_accuracy", t.mockAccuracy}});
                            return home_card_views::createMockCoachingBlock(scores, parent);
                        };
                        links.loadReport = &askForTheReport;
                        return new MasterTestReportScreen(MockReportArgs::from(args.map()), std::move(links));
                    },
                    &validateReportArguments};
}

// Takes the same arguments and check as the report route, so one argument map can open either
// page, but this page is given no links.
RouteRow detailsRow() {
    return RouteRow{QString::fromLatin1(MasterTestReportDetailsScreen::kRoute), ArgumentShape::map, RouteTransition::slide, true,
                    [](const RouteArgs& args) -> QWidget* { return new MasterTestReportDetailsScreen(MockReportArgs::from(args.map())); },
                    &validateReportArguments};
}

// The readiness and strategy cards of a mock, built in place by name (the briefing before an
// attempt places them), never pushed.
// The one-topic drill page, for pages that offer a drill by route name: "topicName" and "topicId".
RouteRow topicDrillRow() {
    return RouteRow{QStringLiteral("topicQuickDrill"), ArgumentShape::any, RouteTransition::slide, false,
                    [](const RouteArgs& args) -> QWidget* {
                        MockExamDrillBreakdown topic;
                        // This route has no argument check, so a missing key does not stop the
                        // page: the field simply becomes empty text.
                        topic.topicName = args.map().value(QStringLiteral("topicName")).toString();
                        topic.topicId = args.map().value(QStringLiteral("topicId")).toString();
                        return new TopicQuickDrillSheet(topic);
                    },
                    {}};
}

// Turns a card factory into a route. The plain function pointer is copied into the builder, so
// nothing has to outlive this call, and a missing examId reaches the factory as empty text.
RouteRow examCardRow(const QString& route, QWidget* (*make)(const QString& examId)) {
    return RouteRow{route, ArgumentShape::any, RouteTransition::instant, false,
                    [make](const RouteArgs& args) -> QWidget* { return make(args.map().value(QStringLiteral("examId")).toString()); }, {}};
}

}  // namespace

// The exam page's insights with their cards replace the catalogue's plain ones (this module
// registers after the catalogue). The report data outlives the report pages, so it is app-wide.
void registerModule(ModuleRegistry& registry) {
    registry.addStore<ExamDetailInsights>(QStringLiteral("ExamDetailInsights"),
                                          [](AppScope& scope) { return new MockReportInsights(AccountHttp(), &scope); });
    // The mock pages read the app-wide reports store, as the other report pages do.
    registry.addStore<MockReportFeed>(QStringLiteral("MockReportFeed"), [](AppScope& scope) {
        // The feed behind the pages is the one built on the shared reports store, not
        // ApiMockReportFeed, so that store has to be obtainable from the scope when this builder
        // runs.
        return new StoreMockReportFeed(scope.get<ReportsCategoryStore>(), &scope);
    });
    // The exam report's header places the narrative, AI analysis and reflection cards through
    // these hooks.
    registry.addStore<AttemptCardHooks>(QStringLiteral("AttemptCardHooks"), [](AppScope& scope) {
        // Given the scope as parent, so the hooks live as long as the scope does and need no
        // deletion elsewhere.
        auto* hooks = new AttemptCardHooks(&scope);
        hooks->attemptNarrativeCard = [](const QString& userExamId, QWidget* parent) -> QWidget* {
            QWidget* card = mock_report::newAttemptNarrativeCard(userExamId);
            // The factory returned a card without a parent. From here on the given parent owns it
            // and deletes it along with itself.
            card->setParent(parent);
            return card;
        };
        hooks->reflectionCard = [](const QString& userExamId, const QString& examId, QWidget* parent) -> QWidget* {
            // No attempt number is passed, so the card gets an empty optional and cannot name the
            // attempt by its number.
            QWidget* card = mock_report::newReflectionCard(userExamId, examId);
            card->setParent(parent);
            return card;
        };
        hooks->aiAnalysisCard = [](const QString& userExamId, QWidget* parent) -> QWidget* {
            auto* card = new AiAnalysisCard(userExamId);
            card->setParent(parent);
            return card;
        };
        return hooks;
    });
    // The card routes use the name constants from the public header, so a page that builds a card
    // by name and this registration cannot drift apart.
    registry.addRoutes({reportRow(), detailsRow(), topicDrillRow(), examCardRow(mock_report::kReadinessCardRoute, &mock_report::newReadinessCard),
                        examCardRow(mock_report::kStrategyCardRoute, &mock_report::newStrategyCard)});
}

}  // namespace mock_report_module
