#include "app/modules/auth/store/sign_in_completion.h"

#include <exception>

#include "app/core/task_starter.h"
#include "app/modules/auth/store/auth_log.h"
#include "app/services/recovery/data_recovery_service.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

namespace sign_in_completion_detail {

void runStep(const char* name, const std::function<void()>& step) {
    if (!step) return;
    try {
        step();
    } catch (const std::exception& e) {
        qCWarning(lcAuth).noquote() << "sign-in step" << name << "failed:" << e.what();
    }
}

}  // namespace sign_in_completion_detail

SignInCompletion SignInCompletion::app(std::function<void()> confirm, std::function<void()> openHome) {
    SignInCompletion c;
    c.writeToken = [](QString token) -> QCoro::Task<void> {
        auto write = SecureTokenStore::instance().writeToken(token);
        co_await std::move(write);
    };
    c.startWarmUp = [] {
        startTask(QStringLiteral("DataRecoveryService.preloadAfterLogin"), []() -> QCoro::Task<void> {
            auto warm = DataRecoveryService::instance().preloadAfterLogin();
            co_await std::move(warm);
        });
    };
    c.markSignedIn = [] { Preferences::instance().setBool(QStringLiteral("isloggedInEmail"), true); };
    c.confirm = std::move(confirm);
    c.openHome = std::move(openHome);
    return c;
}

QCoro::Task<void> SignInCompletion::run(QString token) const {
    using sign_in_completion_detail::runStep;
    // Copies: the screen that started the run may close while the token is written.
    const SignInCompletion steps = *this;
    if (steps.writeToken) {
        auto write = steps.writeToken(token);
        co_await std::move(write);
    }
    qCInfo(lcAuth) << "signed in (token present)";
    runStep("warm-up", steps.startWarmUp);
    runStep("signed-in flag", steps.markSignedIn);
    runStep("own socket", steps.connectOwnSocket);
    runStep("push connection", steps.connectPush);
    runStep("confirmation", steps.confirm);
    runStep("home", steps.openHome);
    runStep("pending link", steps.drainPendingLink);
}
