#include "app/modules/attempt_engine/store/session_window_claims.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

namespace {

// A lock never turns stale by age: an attempt stays open in a window for hours. Only a lock
// whose process has ended is stale (QLockFile checks the process).
std::unique_ptr<QLockFile> lockAt(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

}  // namespace

SessionWindowClaims::SessionWindowClaims(QString folder) : folder_(std::move(folder)) {}

SessionWindowClaims::~SessionWindowClaims() { letGo(); }

QString SessionWindowClaims::pathFor(const QString& sessionId) const {
    // Ids come from the server: hashed, any of them makes a file name.
    const QByteArray name = QCryptographicHash::hash(sessionId.toUtf8(), QCryptographicHash::Sha1).toHex();
    return folder_ + QStringLiteral("/open_attempts/") + QString::fromLatin1(name) + QStringLiteral(".lock");
}

bool SessionWindowClaims::hold(const QString& sessionId) {
    if (sessionId.isEmpty() || folder_.isEmpty()) return true;
    if (held_ && heldId_ == sessionId) return true;
    QDir().mkpath(folder_ + QStringLiteral("/open_attempts"));
    auto lock = lockAt(pathFor(sessionId));
    if (!lock->tryLock(0)) {
        // The attempt held so far stays held. A folder the lock cannot be written to never keeps
        // the student from the attempt.
        if (lock->error() == QLockFile::LockFailedError) return false;
        letGo();
        return true;
    }
    letGo();
    held_ = std::move(lock);
    heldId_ = sessionId;
    return true;
}

void SessionWindowClaims::letGo() {
    if (held_) held_->unlock();
    held_.reset();
    heldId_.clear();
}

bool SessionWindowClaims::heldElsewhere(const QString& sessionId) const {
    if (sessionId.isEmpty() || folder_.isEmpty() || (held_ && heldId_ == sessionId)) return false;
    auto probe = lockAt(pathFor(sessionId));
    if (probe->tryLock(0)) {
        probe->unlock();
        return false;
    }
    return probe->error() == QLockFile::LockFailedError;
}
