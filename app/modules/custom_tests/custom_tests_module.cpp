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

// The first level takes no arguments; each later one carries the picks made so far in a map.
RouteRow pickRow(const QString& name, custom_wizard_picks::Level level) {
    const ArgumentShape shape = level == custom_wizard_picks::Level::subject ? ArgumentShape::any : ArgumentShape::map;
    return RouteRow{name, shape, RouteTransition::slide, false,
                    [level](const RouteArgs& args) -> QWidget* { return new CustomPickScreen(level, args.map()); }, {}};
}

std::optional<CustomTestReportByCategoryModel> reportOf(const QVariantMap& args) {
    const QVariant v = args.value(QStringLiteral("report"));
    if (v.metaType() == QMetaType::fromType<CustomTestReportByCategoryModel>()) return v.value<CustomTestReportByCategoryModel>();
    return std::nullopt;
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
                 [](const RouteArgs& args) -> QWidget* { return new CustomConfiguration(args.map()); }, {}},
        RouteRow{custom_tests::previewRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* { return new CustomPreview(args.map()); }, {}},
        RouteRow{custom_tests::examRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     return new CustomTestExamScreen(custom_exam_session::Launch::fromArguments(args.map()));
                 },
                 {}},
        RouteRow{custom_tests::practiceRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     return new PracticeCustomTestExamScreen(custom_exam_session::Launch::fromArguments(args.map()));
                 },
                 {}},
        RouteRow{custom_tests::reportRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariantMap& m = args.map();
                     return new CustomTestReportScreen(reportOf(m), m.value(QStringLiteral("title")).toString(),
                                                       m.value(QStringLiteral("userexamId")).toString(),
                                                       m.value(QStringLiteral("examId")).toString());
                 },
                 {}},
        RouteRow{custom_tests::reportDetailsRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariantMap& m = args.map();
                     return new CustomTestReportDetailsScreen(reportOf(m), m.value(QStringLiteral("title")).toString(),
                                                              m.value(QStringLiteral("userexamId")).toString(),
                                                              m.value(QStringLiteral("examId")).toString());
                 },
                 {}},
        RouteRow{custom_tests::attemptListRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariantMap& m = args.map();
                     return new CustomTestReportSubCategory(m.value(QStringLiteral("id")).toString(), m.value(QStringLiteral("title")).toString());
                 },
                 {}},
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
                 {}},
    });
}

}  // namespace custom_tests_module
