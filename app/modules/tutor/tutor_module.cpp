#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/modules/tutor/view/duzeri_chat_screen.h"
#include "app/modules/tutor/view/duzeri_home_screen.h"
#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "app/modules/tutor/view/duzeri_memory_screen.h"
#include "app/services/cache/account_reset.h"

namespace tutor_module_detail {

QWidget* chatScreen(const RouteArgs& args) {
    const QString chatId = args.text(QStringLiteral("chat_id"));
    return new DuzeriChatScreen(chatId, args.optModel<DuzeriChat>(QStringLiteral("initial_chat")));
}

}  // namespace tutor_module_detail

namespace tutor_module {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<DuzeriStore>(QStringLiteral("DuzeriStore"), [](AppScope&) {
        auto* store = new DuzeriStore();
        // Another student's chats, memory and quota never show after a sign-out.
        AccountReset::watch(store, [store] { store->clearAll(); });
        return store;
    });
    registry.addRoutes({
        RouteRow{tutor::kHomeRoute, ArgumentShape::none, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new DuzeriHomeScreen; }, {}},
        // Without a "chat_id" the request fails (no chat to open).
        RouteRow{tutor::kChatRoute, ArgumentShape::mapOrNone, RouteTransition::slide, true, &tutor_module_detail::chatScreen,
                 [](const RouteArgs& args) { (void)args.text(QStringLiteral("chat_id")); }},
        // The Ask button a screen lays over itself: map keys "bottom" and "right" (its default
        // distance from those edges); the caller makes it a child of the screen.
        RouteRow{tutor::kAskButtonRoute, ArgumentShape::mapOrNone, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     return new DuzeriAware(int(args.optInteger(QStringLiteral("bottom")).value_or(130)),
                                            int(args.optInteger(QStringLiteral("right")).value_or(16)));
                 },
                 {}},
        RouteRow{QStringLiteral("duzeriMemory"), ArgumentShape::none, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new DuzeriMemoryScreen; }, {}},
        RouteRow{QStringLiteral("duzeriSnippets"), ArgumentShape::none, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new DuzeriSnippetsScreen; }, {}},
    });
}

}  // namespace tutor_module
