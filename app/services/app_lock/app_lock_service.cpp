/*
 * Runs the start-up lock: runBootGate moves the state to checking, waits for decide to question
 * the biometric and PIN services, and turns the answer into unlocked or locked. Listeners hear of
 * each step through stateChanged, which stays quiet when the state is set to the value it already
 * has.
 */
#include "app/services/app_lock/app_lock_service.h"

#include <QPointer>

#include "app/services/app_lock/biometric_auth_service.h"
#include "app/services/app_lock/pin_lock_service.h"

AppLockService::AppLockService(BiometricAuthService& biometric, PinLockService& pin, QObject* parent)
    : QObject(parent), biometric_(biometric), pin_(pin) {}

void AppLockService::setState(State state) {
    if (state_ == state) return;
    state_ = state;
    emit stateChanged(state);
}

QCoro::Task<bool> AppLockService::runBootGate(Screen screen) {
    // The service may be destroyed while the gate waits for the student; the guarded pointer then
    // skips the final state change.
    QPointer<AppLockService> self(this);
    setState(State::checking);
    bool open = false;
    try {
        auto decision = decide(std::move(screen));
        open = co_await std::move(decision);
    } catch (const std::exception&) {
        open = false;  // a store that cannot be read keeps the app locked
    }
    if (self) setState(open ? State::unlocked : State::locked);
    co_return open;
}

QCoro::Task<bool> AppLockService::decide(Screen screen) {
    auto gateTask = biometric_.shouldGate();
    const bool biometricGate = co_await std::move(gateTask);
    auto pinTask = pin_.isSet();
    const bool pinSet = co_await std::move(pinTask);
    if (!biometricGate && !pinSet) co_return true;
    if (biometricGate) {
        auto prompt = biometric_.authenticate();
        if (co_await std::move(prompt)) co_return true;
        // With no PIN to fall back on, a refused prompt is final; otherwise the PIN entry below
        // gets its turn.
        if (!pinSet) co_return false;
    }
    // The prompt may have taken a while, so the screen is asked again before a PIN entry opens on
    // it. A missing stillShown counts as still shown, a missing enterPin as a refusal.
    if (screen.stillShown && !screen.stillShown()) co_return false;
    if (!screen.enterPin) co_return false;
    auto entry = screen.enterPin();
    co_return co_await std::move(entry);
}
