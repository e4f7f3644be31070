#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The timed screens' answer to an expired sign-in. When the server refuses the sign-in (an answer
// write of the attempt, or any call, refused for its token; the writes wait under their owner),
// it asks the student to sign in again; "Sign in" opens the sign-in pages with the way back to
// the screen kept, so the attempt goes on where it was, and "Later" lets the student go on
// (and finish) first. While it watches, the screen answers an ended sign-in itself: the app's
// notice waits until the screen has gone. It tells the screen when it is shown again after the
// sign-in pages.
class SignInAgainPrompt : public QObject {
    Q_OBJECT
public:
    explicit SignInAgainPrompt(QWidget* screen);

    // Asks, unless the question is open, the student is away signing in, or the student chose
    // "Later" before (then only `insist`, a refusal of a later batch, asks again).
    void ask(bool insist);
    // The attempt has ended: nothing is asked any more, an open question closes, and the app's
    // notice tells of an ended sign-in once the screen has gone.
    void stop();
    bool asking() const { return asking_; }
    bool awaitingSignIn() const { return away_; }

    static inline const QString kTitle = QStringLiteral("Sign in again");
    static inline const QString kMessage =
        QStringLiteral("Your session has ended. Please sign in again. Your answers are kept on this device and are sent once you "
                       "sign in again; you will come back to this question. The timer keeps running.");

signals:
    // The screen is shown again after the sign-in pages (signed in, or the student came back).
    void returned();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> askNow();

    QPointer<QWidget> screen_;
    QPointer<QWidget> question_;
    bool stopped_ = false;
    bool asking_ = false;
    bool away_ = false;
    bool declined_ = false;
};
