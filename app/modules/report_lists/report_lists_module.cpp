#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/models/report_by_category_model.h"
#include "app/modules/report_lists/report_lists.h"
#include "app/modules/report_lists/view/attempt_revision_screen.h"
#include "app/modules/report_lists/view/kvr_report_screens.h"
#include "app/modules/report_lists/view/master_report_main_screen.h"
#include "app/modules/report_lists/view/result_notice_screen.h"
#include "app/modules/report_lists/view/report_attempts_screen.h"
#include "app/modules/report_lists/view/report_level_screen.h"
#include "app/modules/report_lists/view/report_list_screen.h"
#include "app/modules/report_lists/view/report_main_screen.h"

namespace report_lists_module_detail {

// Route values are read as text: the keys a row needs were checked when its route was made, an
// optional one that is absent reads as empty.
QString argText(const QVariantMap& m, const char* key) {
    const QVariant v = m.value(QString::fromLatin1(key));
    return v.metaType() == QMetaType::fromType<QString>() ? v.toString() : QString();
}

// The keys each level cannot open without: a request that lacks one (or gives it another type)
// is the caller's slip, so the navigation fails instead of listing an empty level.
std::function<void(const RouteArgs&)> levelKeys(ReportLevelScreen::Level level) {
    using Level = ReportLevelScreen::Level;
    switch (level) {
    case Level::subcategory:
        return [](const RouteArgs& a) {
            a.text(QStringLiteral("categoryName"));
            a.optText(QStringLiteral("categoryId"));
        };
    case Level::topic:
        return [](const RouteArgs& a) {
            a.text(QStringLiteral("subCateName"));
            a.text(QStringLiteral("subcatId"));
        };
    case Level::test:
        return [](const RouteArgs& a) {
            a.text(QStringLiteral("id"));
            a.text(QStringLiteral("type"));
        };
    case Level::mockSeries:
        return [](const RouteArgs& a) {
            a.text(QStringLiteral("id"));
            a.boolean(QStringLiteral("showPredictive"));
            a.optText(QStringLiteral("title"));
            a.text(QStringLiteral("type"));
        };
    case Level::category:
    case Level::mockCategory:
        return [](const RouteArgs& a) { a.optBoolean(QStringLiteral("fromhome")); };
    }
    return {};
}

// Every level takes an argument map; the category list reads only "fromhome" from it and opens
// as well with none at all.
RouteRow levelRow(const QString& name, ReportLevelScreen::Level level) {
    const ArgumentShape shape = level == ReportLevelScreen::Level::category ? ArgumentShape::mapOrNone : ArgumentShape::map;
    return RouteRow{name, shape, RouteTransition::slide, false,
                    [level](const RouteArgs& args) -> QWidget* { return new ReportLevelScreen(level, args.map()); }, levelKeys(level)};
}

// A main report page needs its title; the report row and the exam id may be absent.
void mainReportKeys(const RouteArgs& a) {
    a.optModel<ReportByCategoryModel>(QStringLiteral("report"));
    a.text(QStringLiteral("title"));
    a.optText(QStringLiteral("examId"));
}

std::optional<ReportByCategoryModel> reportOf(const QVariantMap& m) {
    const QVariant v = m.value(QStringLiteral("report"));
    if (v.metaType() == QMetaType::fromType<ReportByCategoryModel>()) return v.value<ReportByCategoryModel>();
    return std::nullopt;
}

}  // namespace report_lists_module_detail

namespace report_lists_module {

void registerModule(ModuleRegistry& registry) {
    using namespace report_lists_module_detail;
    using Level = ReportLevelScreen::Level;
    registry.addRoutes({
        levelRow(report_lists::categoryRoute(), Level::category),
        levelRow(report_lists::subcategoryRoute(), Level::subcategory),
        levelRow(report_lists::topicRoute(), Level::topic),
        levelRow(report_lists::testListRoute(), Level::test),
        levelRow(report_lists::mockCategoryRoute(), Level::mockCategory),
        levelRow(report_lists::mockSeriesRoute(), Level::mockSeries),
        RouteRow{report_lists::mockAttemptsRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* { return ReportAttemptsScreen::forMock(args.map()); },
                 [](const RouteArgs& a) {
                     a.text(QStringLiteral("id"));
                     a.text(QStringLiteral("title"));
                     a.optText(QStringLiteral("category_id"));
                     // The series list hands on no trend flag: absent reads as false.
                     a.optBoolean(QStringLiteral("isTrend"));
                     a.optBoolean(QStringLiteral("showPredictive"));
                     a.optText(QStringLiteral("type"));
                 }},
        RouteRow{report_lists::attemptsRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     return new ReportAttemptsScreen(argText(args.map(), "id"), argText(args.map(), "title"));
                 },
                 [](const RouteArgs& a) {
                     a.text(QStringLiteral("id"));
                     a.text(QStringLiteral("title"));
                     a.optText(QStringLiteral("type"));
                 }},
        RouteRow{report_lists::allReportsRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     return new ReportListScreen(args.map().value(QStringLiteral("fromhome")).toBool());
                 },
                 [](const RouteArgs& a) { a.optBoolean(QStringLiteral("fromhome")); }},
        RouteRow{report_lists::mainRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariantMap& m = args.map();
                     return new ReportMainScreen(reportOf(m), argText(m, "title"), argText(m, "examId"));
                 },
                 &mainReportKeys},
        // Reached by name only; a missing report opens the page with empty figures.
        RouteRow{report_lists::mockMainRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariantMap& m = args.map();
                     return new MasterReportMainScreen(reportOf(m), argText(m, "title"), argText(m, "examId"));
                 },
                 &mainReportKeys},
        // Reached by name only; a missing or unreadable time shows the notice without a date.
        RouteRow{report_lists::resultNoticeRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* { return new SolutionTestNotificationsScreen(argText(args.map(), "declarationTime")); }, {}},
        // Fixed sample pages: their arguments are ignored.
        RouteRow{report_lists::kvrListRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new KVRReportsListScreen; }, {}},
        RouteRow{report_lists::kvrDetailRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new KVRReportDetailScreen; }, {}},
        // The map may be absent; each key, when given, is text.
        RouteRow{report_lists::revisionRoute(), ArgumentShape::mapOrNone, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* { return new AttemptRevisionScreen(args.map()); },
                 [](const RouteArgs& args) { args.checkOptional({.texts = {"userExamId", "examTitle", "type", "mode"}}); }},
    });
}

}  // namespace report_lists_module
