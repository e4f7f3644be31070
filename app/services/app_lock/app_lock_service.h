#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <functional>

class BiometricAuthService;
class PinLockService;

// The start-up lock: biometric prompt, PIN entry, or both, before the dashboard opens.
//   unknown → checking → unlocked (no lock set, prompt passed, PIN accepted)
//                      → locked   (prompt failed without a PIN, PIN screen closed otherwise)
// While it is not unlocked, links that need a signed-in student wait (the deep-link router
// asks `isUnlocked`).
class APP_EXPORT AppLockService : public QObject {
    Q_OBJECT
public:
    enum class State { unknown, checking, locked, unlocked };
    Q_ENUM(State)

    struct Screen {
        std::function<bool()> stillShown;              // the calling screen is still up
        std::function<QCoro::Task<bool>()> enterPin;  // opens the PIN entry; true when accepted
    };

    AppLockService(BiometricAuthService& biometric, PinLockService& pin, QObject* parent = nullptr);

    // True when the student may go on; false sends the app to sign-in.
    QCoro::Task<bool> runBootGate(Screen screen);
    State state() const { return state_; }
    bool isUnlocked() const { return state_ == State::unlocked; }
    // Sign-out: the next start-up gate decides again.
    void reset() { setState(State::unknown); }

signals:
    void stateChanged(AppLockService::State state);

private:
    QCoro::Task<bool> decide(Screen screen);
    void setState(State state);

    BiometricAuthService& biometric_;
    PinLockService& pin_;
    State state_ = State::unknown;
};
