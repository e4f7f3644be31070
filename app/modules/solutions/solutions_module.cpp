#include "app/core/module_registry.h"
#include "app/modules/solutions/solutions.h"
#include "app/modules/solutions/view/solution_master_report_screen.h"
#include "app/modules/solutions/view/solution_report_screen.h"
#include "app/services/storage/preferences.h"

namespace solutions_module {

namespace {
namespace solutions_module_detail {

using Rows = QList<solution_reports_model::SolutionReportsModel>;
using Groups = QList<MasterSolutionReportsModel>;

// The rows a caller handed over: absent or null gives none; anything else must be the list.
std::optional<Rows> reportRows(const RouteArgs& args) {
    const QVariant value = args.map().value(QStringLiteral("solutionReport"));
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return args.model<Rows>(QStringLiteral("solutionReport"));
}

// The mock's topic groups: absent or null gives none.
Groups mockGroups(const RouteArgs& args) {
    const QVariant value = args.map().value(QStringLiteral("solutionReport"));
    if (!value.isValid() || value.isNull()) return {};
    return args.model<Groups>(QStringLiteral("solutionReport"));
}

}  // namespace solutions_module_detail
}  // namespace

using namespace solutions_module_detail;

void registerModule(ModuleRegistry& registry) {
    // The explanation a student chose is the one every later review opens with.
    registry.addStore<ExplanationPref>(QStringLiteral("ExplanationPref"), [](AppScope&) {
        auto* pref = new ExplanationPref(Preferences::instance());
        pref->load();
        return pref;
    });
    registry.addRoutes({RouteRow{QString::fromLatin1(SolutionReportScreen::kRoute), ArgumentShape::map, RouteTransition::platform, true,
                                 [](const RouteArgs& args) -> QWidget* {
                                     const std::optional<Rows> rows = reportRows(args);
                                     return new SolutionReportScreen(rows.value_or(Rows()), rows.has_value(), args.text(QStringLiteral("filterVal")));
                                 },
                                 [](const RouteArgs& args) {
                                     reportRows(args);
                                     args.text(QStringLiteral("filterVal"));
                                     args.text(QStringLiteral("userExamId"));
                                 }},
                        RouteRow{QString::fromLatin1(SolutionMasterReportScreen::kRoute), ArgumentShape::map, RouteTransition::platform, true,
                                 [](const RouteArgs& args) -> QWidget* {
                                     return new SolutionMasterReportScreen(mockGroups(args), args.text(QStringLiteral("filterVal")),
                                                                           args.text(QStringLiteral("userExamId")));
                                 },
                                 [](const RouteArgs& args) {
                                     mockGroups(args);
                                     args.text(QStringLiteral("filterVal"));
                                     args.text(QStringLiteral("userExamId"));
                                 }}});
}

}  // namespace solutions_module
