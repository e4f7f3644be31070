#include "app/core/ai_insights_slot.h"
#include "app/core/attempt_palette_source.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/modules/solutions/solutions.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/api_service/mcq_review_api.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/solutions/store/practice_solution_rows.h"
#include "app/modules/solutions/view/practice_solution_screen.h"
#include "app/modules/solutions/view/solution_master_report_screen.h"
#include "app/modules/solutions/view/solution_report_screen.h"
#include "app/services/settings/solution_font_scale_pref.h"
#include "app/services/storage/preferences.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/widgets/custom_bottom_raise_query_window.h"
#include "app/widgets/image_loader.h"

namespace solutions_module {

namespace {
namespace solutions_module_detail {

// The AI insights panel for modules the review links (the daily review session).
class ReviewAiInsightsFactory : public AiInsightsPanelFactory {
public:
    using AiInsightsPanelFactory::AiInsightsPanelFactory;
    QWidget* create(const AiInsightsSlotInput& in, QWidget* parent) override {
        solutions::AiInsightsPanelInputs panel;
        panel.enrichment = in.enrichment;
        panel.correctOptionKey = in.correctOptionKey;
        panel.selectedOptionKey = in.selectedOptionKey;
        panel.questionId = in.questionId;
        panel.sourceLabel = in.sourceLabel;
        return solutions::createAiInsightsPanel(panel, ContentEnv{ImageLoader::of(parent), nullptr}, parent);
    }
};

using Rows = QList<solution_reports_model::SolutionReportsModel>;
using Groups = QList<MasterSolutionReportsModel>;

// The rows a caller handed over: absent or null gives none; anything else must be the list.
std::optional<Rows> reportRows(const RouteArgs& args) {
    const QVariant value = args.map().value(QStringLiteral("solutionReport"));
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return args.model<Rows>(QStringLiteral("solutionReport"));
}

// The review's heading its opener may name: "examTitle" (the test's own title) and "examType"
// ("custom", "mock" or "normal"); without them the rows' topic and a practice exam head it.
SolutionReportScreen::Heading reportHeading(const RouteArgs& args) {
    SolutionReportScreen::Heading heading;
    heading.examTitle = args.optText(QStringLiteral("examTitle")).value_or(QString());
    const QString type = args.optText(QStringLiteral("examType")).value_or(QString());
    if (type == QLatin1String("custom")) heading.examType = SolutionExamType::custom;
    else if (type == QLatin1String("mock")) heading.examType = SolutionExamType::mock;
    else if (type == QLatin1String("normal")) heading.examType = SolutionExamType::normal;
    return heading;
}

// The mock's topic groups: absent or null gives none.
Groups mockGroups(const RouteArgs& args) {
    const QVariant value = args.map().value(QStringLiteral("solutionReport"));
    if (!value.isValid() || value.isNull()) return {};
    return args.model<Groups>(QStringLiteral("solutionReport"));
}

// A practice review's paper under "testData": absent or null gives none.
template <typename Paper>
std::optional<Paper> paperOf(const RouteArgs& args) {
    const QVariant value = args.map().value(QStringLiteral("testData"));
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return args.model<Paper>(QStringLiteral("testData"));
}

// The review id: "id", else the paper's own id.
QString reviewId(const RouteArgs& args, const std::optional<QString>& paperId) {
    const QString id = args.optText(QStringLiteral("id")).value_or(QString());
    return id.isEmpty() ? paperId.value_or(QString()) : id;
}

// "Raise Query" about a reviewed mock question: the mock's chooser, the options lettered a) to d).
void raiseMockQuery(QWidget* context, const SolutionQuestion& q) {
    QStringList titles;
    for (const SolutionOption& o : q.options) titles << o.text;
    startTask(QStringLiteral("solution raise query"),
              CustomBottomRaiseQueryWindow::show(context, q.questionId, q.questionText, query_controls::letteredOptions(titles),
                                                 kit_sheet_actions::mockQueries()));
}

// The reviewed attempt's wrong answers join the spaced review queue; the server keeps a question
// once, so a second review enrols nothing new. Its answer and failures are the queue's own.
QCoro::Task<void> enrolAttempt(QString userExamId) {
    const McqReviewApi api;
    try {
        auto sent = api.enrollFromAttempt(std::move(userExamId));
        co_await std::move(sent);
    } catch (const std::exception&) {
    }
}

// The practice counts of the attempt, and the stored answer of the start question when the
// review starts on a question the caller named.
struct OpeningRequests {
    bool mock = true;
    QString attemptId;
    std::optional<QString> startQuestionId;

    void operator()(QWidget* screen) const {
        if (auto* store = AppScope::find<TestCategoryStore>(screen)) {
            startTask(QStringLiteral("practice solution counts"), mock ? store->onGetMockReportPracticeCountApiCall(attemptId)
                                                                       : store->onGetCustomReportPracticeCountApiCall(attemptId));
            if (startQuestionId)
                startTask(QStringLiteral("practice solution start answer"), mock ? store->questionAnswerById(attemptId, *startQuestionId)
                                                                                 : store->questionAnswerByIdCustomTest(attemptId, *startQuestionId));
        }
        if (mock && !attemptId.isEmpty()) startTask(QStringLiteral("practice solution enrolment"), enrolAttempt(attemptId));
    }
};

template <typename Question>
std::optional<QString> startQuestionId(const QList<Question>& questions, std::optional<int> start) {
    if (!start) return std::nullopt;
    return questions[*start].sId.value_or(QString());
}

// A mock paper taken in practice mode; the times spent and the cohort's average times come from
// the mock's solution report when the reports store holds it.
QWidget* mockPractice(const RouteArgs& args) {
    const std::optional<TestExamPaperListModel> paper = paperOf<TestExamPaperListModel>(args);
    const auto questions = practice_solution_rows::reviewed(paper ? paper->test : std::nullopt, args.optBoolean(QStringLiteral("isCorrect")));
    const std::optional<int> found = practice_solution_rows::startPosition(questions, args.optInteger(QStringLiteral("queNo")));
    const int start = found.value_or(0);
    const QString id = reviewId(args, paper ? paper->sId : std::nullopt);
    const QString title = paper && paper->examName && !paper->examName->isEmpty() ? *paper->examName : QStringLiteral("Mock Exam");
    const QString attempt = args.optText(QStringLiteral("userexamId")).value_or(QString());
    auto* screen = new PracticeSolutionScreen(
        [questions, id, title, attempt](QWidget* screen) {
            auto* store = AppScope::find<ReportsCategoryStore>(screen);
            const QList<MasterSolutionReportsModel> report = store ? store->masterSolutionReportCategory() : QList<MasterSolutionReportsModel>();
            const auto times = practice_solution_rows::timesSpent(report);
            const auto averages = practice_solution_rows::cohortAverages(report);
            QList<RawQuestion> raws;
            for (const auto& q : questions) raws.append(practice_solution_rows::mockQuestion(q, times, averages));
            SolutionReviewBundle bundle = BundleBuilder::build(id, title, SolutionExamType::mock, raws, attempt);
            bundle.studyAids = SolutionStudyAids::mockPractice;
            bundle.insightCards = true;
            bundle.raiseQuery = &raiseMockQuery;
            return bundle;
        },
        start);
    screen->setOnOpen(OpeningRequests{true, attempt, startQuestionId(questions, found)});
    screen->setMockDebrief(id, paper && paper->examName && !paper->examName->isEmpty() ? *paper->examName : QStringLiteral("Mock"), attempt);
    // The fallback page's palette drawer: the paper, the attempt and its mode, as received.
    QVariantMap palette;
    for (const char* key : {"testData", "userexamId", "isPracticeExam"})
        if (args.map().contains(QLatin1String(key))) palette.insert(QLatin1String(key), args.map().value(QLatin1String(key)));
    screen->setPaletteArguments(palette);
    return screen;
}

QWidget* customPractice(const RouteArgs& args) {
    using Paper = my_custom_test_list_model::Data;
    const std::optional<Paper> paper = paperOf<Paper>(args);
    const auto questions = practice_solution_rows::reviewed(paper ? paper->test : std::nullopt, args.optBoolean(QStringLiteral("isCorrect")));
    const std::optional<int> found = practice_solution_rows::startPosition(questions, args.optInteger(QStringLiteral("queNo")));
    const int start = found.value_or(0);
    const QString id = reviewId(args, paper ? paper->sId : std::nullopt);
    const QString title = paper && paper->testName && !paper->testName->isEmpty() ? *paper->testName : QStringLiteral("Custom Test");
    const QString attempt = args.optText(QStringLiteral("userexamId")).value_or(QString());
    auto* screen = new PracticeSolutionScreen(
        [questions, id, title, attempt](QWidget*) {
            QList<RawQuestion> raws;
            for (const auto& q : questions) raws.append(practice_solution_rows::commonFields(q));
            SolutionReviewBundle bundle = BundleBuilder::build(id, title, SolutionExamType::custom, raws, attempt);
            bundle.insightCards = true;
            return bundle;
        },
        start);
    screen->setOnOpen(OpeningRequests{false, attempt, startQuestionId(questions, found)});
    return screen;
}

// The keys every practice review reads (the others are accepted and ignored). Each may be
// absent: a review without its paper opens on its empty page.
void checkPracticeArgs(const RouteArgs& args) {
    args.checkOptional({.texts = {"userexamId", "id", "type"}, .booleans = {"isPracticeExam", "isCorrect", "fromPallete"}, .integers = {"queNo"}});
}

}  // namespace solutions_module_detail
}  // namespace

using namespace solutions_module_detail;

void registerModule(ModuleRegistry& registry) {
    // The fallback page's palette belongs to the mock attempt module; until that module is
    // loaded (its registration replaces this one) the source opens nothing.
    registry.addStore<AttemptPaletteSource>(QString::fromLatin1(AttemptPaletteSource::kStoreName), [](AppScope&) { return new AttemptPaletteSource(); });
    registry.addStore<AiInsightsPanelFactory>(QStringLiteral("AiInsightsPanelFactory"), [](AppScope&) { return new ReviewAiInsightsFactory; });
    // The explanation a student chose is the one every later review opens with.
    registry.addStore<ExplanationPref>(QStringLiteral("ExplanationPref"), [](AppScope&) {
        auto* pref = new ExplanationPref(Preferences::instance());
        pref->load();
        return pref;
    });
    // One text size for every screen that shows solution text: a change on one reaches the others.
    registry.addStore<SolutionFontScalePref>(QStringLiteral("SolutionFontScalePref"), [](AppScope&) {
        auto* pref = new SolutionFontScalePref(Preferences::instance());
        pref->load();
        return pref;
    });
    registry.addRoutes({RouteRow{QString::fromLatin1(SolutionReportScreen::kRoute), ArgumentShape::map, RouteTransition::slide, true,
                                 [](const RouteArgs& args) -> QWidget* {
                                     const std::optional<Rows> rows = reportRows(args);
                                     return new SolutionReportScreen(rows.value_or(Rows()), rows.has_value(), args.text(QStringLiteral("filterVal")),
                                                                     nullptr, reportHeading(args));
                                 },
                                 [](const RouteArgs& args) {
                                     reportRows(args);
                                     args.text(QStringLiteral("filterVal"));
                                     args.text(QStringLiteral("userExamId"));
                                 }},
                        RouteRow{QString::fromLatin1(SolutionMasterReportScreen::kRoute), ArgumentShape::map, RouteTransition::slide, true,
                                 [](const RouteArgs& args) -> QWidget* {
                                     return new SolutionMasterReportScreen(mockGroups(args), args.text(QStringLiteral("filterVal")),
                                                                           args.text(QStringLiteral("userExamId")));
                                 },
                                 [](const RouteArgs& args) {
                                     mockGroups(args);
                                     args.text(QStringLiteral("filterVal"));
                                     args.text(QStringLiteral("userExamId"));
                                 }},
                        RouteRow{QString::fromLatin1(PracticeSolutionScreen::kMockRoute), ArgumentShape::map, RouteTransition::slide, true,
                                 [](const RouteArgs& args) -> QWidget* { return mockPractice(args); },
                                 [](const RouteArgs& args) {
                                     paperOf<TestExamPaperListModel>(args);
                                     checkPracticeArgs(args);
                                 }},
                        RouteRow{QString::fromLatin1(PracticeSolutionScreen::kCustomRoute), ArgumentShape::map, RouteTransition::slide, true,
                                 [](const RouteArgs& args) -> QWidget* { return customPractice(args); },
                                 [](const RouteArgs& args) {
                                     paperOf<my_custom_test_list_model::Data>(args);
                                     checkPracticeArgs(args);
                                 }}});
}

}  // namespace solutions_module
