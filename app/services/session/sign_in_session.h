#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <QObject>
#include <QString>

// Whether the server still takes this computer's sign-in, and whose writes wait when it stopped.
//
// A reply 401 to a call that carried the current token means the server no longer accepts the
// sign-in (it expired, or was ended elsewhere): the session ends, once per token. From then on
// every write of the student it belonged to waits on this computer (none is dropped or sent with
// a token the server refuses). A new sign-in may be another student's, so the writes wait on
// until the profile the server gives for the new token names its student: the same student's
// writes then go with the new token; another student's sign-in leaves them waiting under their
// owner. A 401 to a call without a token, or with an older one, says nothing about the current
// sign-in.
//
// The hold outlives a restart (a program closed between the new sign-in and its profile still
// waits): the owner and a one-way tag of the refused token are kept in the preferences, which a
// sign-out clears with everything else it does not hold itself.
class APP_EXPORT SignInSession : public QObject {
    Q_OBJECT
public:
    static SignInSession& instance();

    static constexpr const char* kOwnerKey = "sign_in.ended_owner";
    static constexpr const char* kRefusedTagKey = "sign_in.refused_tag";

    // A reply 401 to a request whose "Authorization" header held `authorization` (every
    // transport reports here). Ends the session when that was the current token.
    void noteRefused(const QByteArray& authorization);
    // The server refused the token held now (no new sign-in since).
    bool hasEnded() const;
    // Whether `authorization` (a request's "Authorization" header) holds the token the server
    // refused: such a request is answered here and never sent.
    bool refuses(const QByteArray& authorization) const;
    // Writes of the signed-in student must wait: the session ended and no sign-in since has been
    // confirmed as a student's.
    bool holdsWrites() const { return held_; }
    // The student whose writes wait (the owner when the session ended); empty while none wait.
    QString heldOwner() const { return heldOwner_; }
    // The profile of the current token named its student (now the owner of new writes): what
    // waited is that student's to send again when it is the same one, and stays under its owner
    // when it is another. Nothing waits for this sign-in after it. Ignored while the session has
    // ended (the refused token names nobody) or nothing is held.
    void confirmOwner(const QString& userId);

    // Forgets the state held in memory (tests; the kept one stays in the preferences).
    void resetForTesting();
    // Reads the state again from the preferences, as a new run would (tests).
    void reloadForTesting() { load(); }

signals:
    // The server refused the current token; once per ended sign-in and run.
    void ended();
    // Writes may go again (a sign-in after the end was confirmed): the queues send what waits.
    void resumed();

private:
    SignInSession();
    void load();
    void hold(const QString& owner, const QString& refusedTag);
    void release();

    bool held_ = false;
    bool told_ = false;  // `ended` was emitted in this run for the refused token
    QString heldOwner_;
    QString refusedTag_;
};
