#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/core/task_starter.h"
#include "app/helpers/navigator_key.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/custom_tests/view/custom_configuration.h"
#include "app/modules/custom_tests/view/custom_pick_screen.h"
#include "app/modules/custom_tests/view/custom_preview.h"
#include "app/modules/custom_tests/view/custom_test_exam_screen.h"
#include "app/modules/custom_tests/view/custom_test_lists.h"
#include "app/modules/custom_tests/view/custom_test_report_details_screen.h"
#include "app/modules/custom_tests/view/custom_test_report_screen.h"
#include "app/modules/custom_tests/view/custom_test_solution_report_screen.h"
#include "app/modules/custom_tests/view/practice_custom_test_exam_screen.h"
#include "app/widgets/kit_host.h"

namespace custom_tests_module_detail {

// The offline downloads page over the caller's page, or over the navigator's current page when
// the caller has closed since (the delete sheet closes right after it starts a reload).
void openOfflineDownloads(QObject* context) {
    auto* place = qobject_cast<QWidget*>(context);
    if (!place) place = qobject_cast<QWidget*>(appNavigatorKey().currentContext());
    if (place) kit_host::openRoute(place, QStringLiteral("downloadednotescategory"));
}

// The picks of one earlier step: the list that step handed on, or a list of maps. A step opened
// without the picks before it is the caller's slip, so its route fails instead of listing nothing.
void requirePicks(const RouteArgs& a, const char* key) {
    const QString name = QString::fromLatin1(key);
    if (a.map().value(name).metaType() == QMetaType::fromType<custom_wizard_picks::EntryList>()) return;
    for (const QVariant& element : a.list(name))
        if (!RouteArgs::isMap(element)) throw RouteTypeError(QStringLiteral("\"%1\" must be a list of maps").arg(name));
}

// The picks every step after the first carries: the subjects, then the chapters, the topics and
// the tests, as far as the step has come.
constexpr const char* kPickKeys[] = {"selectedCategoryItems", "selectedChapterItems", "selectedTopicItems", "selectedExamItems"};

void requirePicksUpTo(const RouteArgs& a, int count) {
    for (int i = 0; i < count; ++i) requirePicks(a, kPickKeys[i]);
}

// The first level takes no arguments; each later one carries the picks made so far in a map.
RouteRow pickRow(const QString& name, custom_wizard_picks::Level level) {
    const ArgumentShape shape = level == custom_wizard_picks::Level::subject ? ArgumentShape::any : ArgumentShape::map;
    const int before = static_cast<int>(level) - static_cast<int>(custom_wizard_picks::Level::subject);
    return RouteRow{name, shape, RouteTransition::slide, false,
                    [level](const RouteArgs& args) -> QWidget* { return new CustomPickScreen(level, args.map()); },
                    [before](const RouteArgs& a) { requirePicksUpTo(a, before); }};
}

// The configuration step: all four picks with the tests' question total and duration.
void configurationKeys(const RouteArgs& a) {
    requirePicksUpTo(a, 4);
    a.integer(QStringLiteral("totalQuestions"));
    a.text(QStringLiteral("totalDurations"));
}

// The preview: all four picks, the chosen counts, the name and description; shuffling is on
// unless the caller says otherwise.
void previewKeys(const RouteArgs& a) {
    requirePicksUpTo(a, 4);
    for (const char* key : {"counterQuestion", "counterDurations", "testName", "testDesc"}) a.text(QString::fromLatin1(key));
    a.optBoolean(QStringLiteral("shuffleQuestions"));
}

std::optional<CustomTestReportByCategoryModel> reportOf(const QVariantMap& args) {
    const QVariant v = args.value(QStringLiteral("report"));
    if (v.metaType() == QMetaType::fromType<CustomTestReportByCategoryModel>()) return v.value<CustomTestReportByCategoryModel>();
    return std::nullopt;
}

// A report page needs its title and both ids as texts (an id not known yet is an empty text);
// the report row may be absent. A request without one fails instead of showing an empty report.
void reportKeys(const RouteArgs& a) {
    a.text(QStringLiteral("title"));
    a.optModel<CustomTestReportByCategoryModel>(QStringLiteral("report"));
    a.text(QStringLiteral("userexamId"));
    a.text(QStringLiteral("examId"));
}

}  // namespace custom_tests_module_detail

namespace custom_tests_module {

void registerModule(ModuleRegistry& registry) {
    using namespace custom_tests_module_detail;
    using custom_wizard_picks::Level;
    registry.addStore<CustomTestCategoryStore>(QStringLiteral("CustomTestCategoryStore"), [](AppScope&) {
        return new CustomTestCategoryStore(CustomTestCategoryStore::Host{&openOfflineDownloads});
    });
    registry.addRoutes({
        RouteRow{custom_tests::listRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new CustomTestLists; }, {}},
        pickRow(custom_tests::selectCategoryRoute(), Level::subject),
        pickRow(custom_tests::selectChapterRoute(), Level::chapter),
        pickRow(custom_tests::selectTopicRoute(), Level::topic),
        pickRow(custom_tests::selectTestRoute(), Level::test),
        RouteRow{custom_tests::configurationRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* { return new CustomConfiguration(args.map()); }, &configurationKeys},
        RouteRow{custom_tests::previewRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* { return new CustomPreview(args.map()); }, &previewKeys},
        RouteRow{custom_tests::examRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     return new CustomTestExamScreen(custom_exam_session::Launch::fromArguments(args.map()));
                 },
                 [](const RouteArgs& args) {
                     args.checkOptional({.texts = {"userexamId", "id", "type"}, .booleans = {"isPracticeExam", "fromPallete"}, .integers = {"queNo"}});
                 }},
        RouteRow{custom_tests::practiceRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     return new PracticeCustomTestExamScreen(custom_exam_session::Launch::fromArguments(args.map()));
                 },
                 [](const RouteArgs& args) {
                     args.checkOptional({.texts = {"userexamId", "id", "type"},
                                         .booleans = {"isPracticeExam", "fromPallete", "isCorrect"},
                                         .integers = {"queNo"}});
                 }},
        RouteRow{custom_tests::reportRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariantMap& m = args.map();
                     return new CustomTestReportScreen(reportOf(m), m.value(QStringLiteral("title")).toString(),
                                                       m.value(QStringLiteral("userexamId")).toString(),
                                                       m.value(QStringLiteral("examId")).toString());
                 },
                 &reportKeys},
        RouteRow{custom_tests::reportDetailsRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariantMap& m = args.map();
                     return new CustomTestReportDetailsScreen(reportOf(m), m.value(QStringLiteral("title")).toString(),
                                                              m.value(QStringLiteral("userexamId")).toString(),
                                                              m.value(QStringLiteral("examId")).toString());
                 },
                 &reportKeys},
        RouteRow{custom_tests::attemptListRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariantMap& m = args.map();
                     return new CustomTestReportSubCategory(m.value(QStringLiteral("id")).toString(), m.value(QStringLiteral("title")).toString());
                 },
                 [](const RouteArgs& a) {
                     a.text(QStringLiteral("id"));
                     a.text(QStringLiteral("title"));
                     a.optText(QStringLiteral("type"));
                 }},
        RouteRow{custom_tests::solutionRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariantMap& m = args.map();
                     using Rows = QList<CustomTestSolutionReportsModel>;
                     const QVariant v = m.value(QStringLiteral("solutionReport"));
                     std::optional<Rows> rows;
                     if (v.metaType() == QMetaType::fromType<Rows>()) rows = v.value<Rows>();
                     return new CustomTestSolutionReportScreen(rows, m.value(QStringLiteral("filterVal")).toString(),
                                                               m.value(QStringLiteral("userExamId")).toString());
                 },
                 // The rows are handed on when they are this list and fetched otherwise.
                 [](const RouteArgs& a) {
                     a.text(QStringLiteral("filterVal"));
                     a.text(QStringLiteral("userExamId"));
                 }},
    });
}

}  // namespace custom_tests_module
