#pragma once
#include <QObject>
#include <QString>

// Told whenever the server refuses a queued-kind write for its token (a 401: the sign-in expired
// while the student was working). The write itself waits in the offline queue under its owner;
// this lets the screen on top ask the student to sign in again instead of saying nothing.
class SignInRefusals : public QObject {
    Q_OBJECT
public:
    static SignInRefusals& instance();

    // One refused write; `tag` is its offline queue tag.
    void report(const QString& tag);

signals:
    void refused(const QString& tag);

private:
    SignInRefusals() = default;
};
