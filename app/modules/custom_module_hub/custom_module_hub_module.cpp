/*
 * Turns route names into the custom module pages. Registration first declares the account data of
 * a section-wise attempt, then adds four routes whose lambdas unpack the opener's argument map and
 * build a widget. Two of them go through CustomModuleHubArgs to the same detail screen; the other
 * two use the helper functions here, which fill the target screen's Input struct. Absent keys
 * become empty texts, zero or false, or keep a default, so an incomplete map is not refused here.
 */
#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/custom_module_hub/custom_module_hub.h"
#include "app/modules/custom_module_hub/store/module_sectioned_resume.h"
#include "app/modules/custom_module_hub/view/custom_module_detail_screen.h"
#include "app/modules/custom_module_hub/view/custom_module_instruction_screen.h"
#include "app/modules/custom_module_hub/view/custom_module_play_screen.h"

namespace custom_module_hub_module_detail {

// An empty or absent preset leaves the default that Input itself carries, so an opener need not
// know it. The count is floored at 0: "25" gives 25, while -3 or a text that is no number gives 0.
QWidget* instructionPage(const QVariantMap& m) {
    CustomModuleInstructionScreen::Input in;
    in.moduleId = m.value(QStringLiteral("moduleId")).toString();
    in.moduleName = m.value(QStringLiteral("moduleName")).toString();
    const QString preset = m.value(QStringLiteral("negativeMarkingPreset")).toString();
    if (!preset.isEmpty()) in.negativeMarkingPreset = preset;
    in.numberOfQuestions = std::max<qint64>(0, m.value(QStringLiteral("numberOfQuestions")).toLongLong());
    in.timeDuration = m.value(QStringLiteral("timeDuration")).toString();
    return new CustomModuleInstructionScreen(in);
}

QWidget* playPage(const QVariantMap& m) {
    CustomModulePlayScreen::Input in;
    in.moduleId = m.value(QStringLiteral("moduleId")).toString();
    in.moduleName = m.value(QStringLiteral("moduleName")).toString();
    in.timeDuration = m.value(QStringLiteral("timeDuration")).toString();
    in.questionCount = m.value(QStringLiteral("numberOfQuestions")).toString();
    // The default "Custom" applies only when the key is absent; a "type" sent as empty text
    // reaches the screen empty.
    in.type = m.value(QStringLiteral("type"), QStringLiteral("Custom")).toString();
    in.isAll = m.value(QStringLiteral("isAll")).toBool();
    return new CustomModulePlayScreen(in);
}

}  // namespace custom_module_hub_module_detail

namespace custom_module_hub_module {

// Two names for one page: the module home and the related-modules card use their own keys,
// the handoff from another device uses the record's.
void registerModule(ModuleRegistry& registry) {
    // A section-wise attempt left part-way is the student's unsent work: a sign-out holds it.
    AccountDataRegistry::declare(ModuleSectionedResume::accountData());
    // Registering builds no page: each lambda reads its arguments and creates the widget when it
    // is called, so two openings do not share a screen.
    registry.addRoutes({
        RouteRow{custom_module_hub::hubRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* { return new CustomModuleDetailScreen(CustomModuleHubArgs::fromHomeArguments(a.map())); }, {}},
        RouteRow{custom_module_hub::handoffRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* { return new CustomModuleDetailScreen(CustomModuleHubArgs::fromHandoffArguments(a.map())); }, {}},
        RouteRow{custom_module_hub::instructionRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* { return custom_module_hub_module_detail::instructionPage(a.map()); }, {}},
        RouteRow{custom_module_hub::playRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* { return custom_module_hub_module_detail::playPage(a.map()); }, {}},
    });
}

}  // namespace custom_module_hub_module
