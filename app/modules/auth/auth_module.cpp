#include "app/core/module_registry.h"
#include "app/modules/auth/store/login_store.h"
#include "app/modules/auth/view/login_with_phone_screen.h"
#include "app/modules/auth/view/main_splash_screen.h"
#include "app/modules/auth/view/verification_otp_screen.h"

namespace auth_module {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<LoginStore>(QStringLiteral("LoginStore"), [](AppScope&) { return new LoginStore; });
    // The code screens need the address the code went to ("email", also for a phone number).
    const auto needsAddress = [](const RouteArgs& args) { args.text(QStringLiteral("email")); };
    registry.addRoutes({
        RouteRow{QStringLiteral("mainsplash"), ArgumentShape::none, RouteTransition::instant, true,
                 [](const RouteArgs&) -> QWidget* { return new MainSplashScreen; }, {}},
        RouteRow{QStringLiteral("login"), ArgumentShape::none, RouteTransition::platform, true,
                 [](const RouteArgs&) -> QWidget* { return new LoginWithPhoneScreen; }, {}},
        RouteRow{QStringLiteral("loginwithpass"), ArgumentShape::none, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new LoginScreen; }, {}},
        RouteRow{QStringLiteral("verifyotpphone"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new VerificationOtpPhone(args.text(QStringLiteral("email"))); }, needsAddress},
        RouteRow{QStringLiteral("verifyotpmail"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new VerificationOtpMail(args.text(QStringLiteral("email"))); }, needsAddress},
    });
}

}  // namespace auth_module
