#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/rank_list/rank_list.h"
#include "app/modules/rank_list/view/rank_list_screen.h"
#include "app/modules/rank_list/view/trend_analysis_screen.h"

namespace rank_list_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        // The mock's id travels as "examId"; the mock test list has sent it as "id", still read
        // when "examId" is missing. A missing or mistyped id opens an empty leaderboard.
        RouteRow{rank_list::route(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariantMap& m = args.map();
                     QVariant id = m.value(rank_list::examIdKey());
                     if (id.metaType() != QMetaType::fromType<QString>()) id = m.value(QStringLiteral("id"));
                     return new RankListScreen(id.metaType() == QMetaType::fromType<QString>() ? id.toString() : QString());
                 },
                 {}},
        // A series' trend views; the series (mock category) id travels as "id". Missing or
        // mistyped: the empty series, which the server answers with no rows.
        RouteRow{rank_list::trendRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariant id = args.map().value(QStringLiteral("id"));
                     return new GetTrendAnalysisList(id.metaType() == QMetaType::fromType<QString>() ? id.toString() : QString());
                 },
                 {}},
    });
}

}  // namespace rank_list_module
