#include "app/core/module_registry.h"
#include "app/modules/auth/store/login_store.h"
#include "app/modules/auth/store/signup_store.h"
#include "app/modules/auth/view/password_recovery_screens.h"
#include "app/modules/auth/view/preparing_for_screen.h"
#include "app/modules/auth/view/sign_up_with_phone_screen.h"
#include "app/modules/auth/view/login_with_phone_screen.h"
#include "app/modules/auth/view/main_splash_screen.h"
#include "app/modules/auth/view/edit_profile.h"
#include "app/modules/auth/view/google_sign_up_form.h"
#include "app/modules/auth/view/sign_up_screen.h"
#include "app/modules/auth/view/splash_screen.h"
#include "app/modules/auth/view/verification_otp_screen.h"
#include "app/modules/auth/view/verify_change_mobile_otp_screen.h"
#include "app/shell/kit_sheet_actions.h"

namespace auth_module_detail {

// The registration forms' "prefill": a text, or nothing (another type is ignored). The forms
// take any argument value: one that is not a map opens them empty, as no value does.
std::optional<QString> prefillOf(const RouteArgs& args) {
    const QVariant prefill = args.map().value(QStringLiteral("prefill"));
    return prefill.typeId() == QMetaType::QString ? std::optional<QString>(prefill.toString()) : std::nullopt;
}

}  // namespace auth_module_detail

namespace auth_module {

using auth_module_detail::prefillOf;

void registerModule(ModuleRegistry& registry) {
    registry.addStore<LoginStore>(QStringLiteral("LoginStore"), [](AppScope&) { return new LoginStore; });
    registry.addStore<SignupStore>(QStringLiteral("SignupStore"), [](AppScope&) { return new SignupStore; });
    // The code screens need the address the code went to ("email", also for a phone number).
    const auto needsAddress = [](const RouteArgs& args) { args.text(QStringLiteral("email")); };
    registry.addRoutes({
        RouteRow{QStringLiteral("mainsplash"), ArgumentShape::none, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new MainSplashScreen; }, {}},
        RouteRow{QStringLiteral("splash"), ArgumentShape::none, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new SplashScreen; }, {}},
        RouteRow{QStringLiteral("login"), ArgumentShape::none, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new LoginWithPhoneScreen; }, {}},
        RouteRow{QStringLiteral("loginwithpass"), ArgumentShape::none, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new LoginScreen; }, {}},
        RouteRow{QStringLiteral("verifyotpphone"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new VerificationOtpPhone(args.text(QStringLiteral("email"))); }, needsAddress},
        RouteRow{QStringLiteral("verifyotpmail"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new VerificationOtpMail(args.text(QStringLiteral("email"))); }, needsAddress},
        RouteRow{QStringLiteral("forgotemail"), ArgumentShape::none, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new ForgotEmailScreen; }, {}},
        RouteRow{QStringLiteral("forgotpassword"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new ForgotPasswordScreen(args.text(QStringLiteral("email"))); }, needsAddress},
        RouteRow{QStringLiteral("registration"), ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new SignUpWithPhoneScreen(prefillOf(args)); }, {}},
        RouteRow{QStringLiteral("registrationwithpass"), ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new SignUpScreen(prefillOf(args)); }, {}},
        RouteRow{QStringLiteral("googlesignupform"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* {
                     return new GoogleSignUpForm(args.text(QStringLiteral("username")), args.text(QStringLiteral("email")));
                 },
                 [](const RouteArgs& args) {
                     args.text(QStringLiteral("username"));
                     args.text(QStringLiteral("email"));
                 }},
        // A profile to edit, or else the one the home store holds.
        RouteRow{QStringLiteral("editprofile"), ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariant given = args.map().value(QStringLiteral("userprofile"));
                     return new EditProfile(given.metaType() == QMetaType::fromType<GetUserDetailsModel>()
                                                ? std::optional<GetUserDetailsModel>(given.value<GetUserDetailsModel>())
                                                : std::nullopt);
                 },
                 {}},
        // The new number the code went to, when the opener knows it.
        RouteRow{QStringLiteral("verifychangemobileotp"), ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* {
                     return new VerifyChangeMobileOtp(args.optText(QStringLiteral("phone")).value_or(QString()), kit_sheet_actions::contactChange());
                 },
                 {}},
        RouteRow{QStringLiteral("preparingForScreen"), ArgumentShape::mapOrNone, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new PreparingForScreen(args.model<RegistrationData>(QStringLiteral("registrationData"))); },
                 [](const RouteArgs& args) { args.model<RegistrationData>(QStringLiteral("registrationData")); }},
        RouteRow{QStringLiteral("verifyotp"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* {
                     VerificationOtpScreen::Registration r{args.model<RegistrationData>(QStringLiteral("registrationObj")),
                                                           args.text(QStringLiteral("email2")),
                                                           args.optBoolean(QStringLiteral("isProfileUpdate")).value_or(false)};
                     return new VerificationOtp(args.text(QStringLiteral("email")), r);
                 },
                 [](const RouteArgs& args) {
                     args.text(QStringLiteral("email"));
                     args.text(QStringLiteral("email2"));
                     args.model<RegistrationData>(QStringLiteral("registrationObj"));
                 }},
    });
}

}  // namespace auth_module
