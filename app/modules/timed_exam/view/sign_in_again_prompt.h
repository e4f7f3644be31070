#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The timed screens' answer to an expired sign-in. When an answer write of the attempt is refused
// for its token (the write waits in the offline queue under its owner), it asks the student to
// sign in again; "Sign in" opens the sign-in pages with the way back to the screen kept, so the
// attempt goes on where it was. It tells the screen when it is shown again after them.
class SignInAgainPrompt : public QObject {
    Q_OBJECT
public:
    explicit SignInAgainPrompt(QWidget* screen);

    // Asks, unless the question is open, the student is away signing in, or the student chose
    // "Later" before (then only `insist`, a refusal of a later batch, asks again).
    void ask(bool insist);
    // The attempt has ended: nothing is asked any more.
    void stop() { stopped_ = true; }
    bool asking() const { return asking_; }
    bool awaitingSignIn() const { return away_; }

    static inline const QString kTitle = QStringLiteral("Sign in again");

signals:
    // The screen is shown again after the sign-in pages (signed in, or the student came back).
    void returned();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> askNow();

    QPointer<QWidget> screen_;
    bool stopped_ = false;
    bool asking_ = false;
    bool away_ = false;
    bool declined_ = false;
};
