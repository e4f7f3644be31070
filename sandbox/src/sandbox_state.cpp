/*
 * Holds the data the routes share and puts it back to its seeded state on demand. load() reads the
 * seed documents, fills in their markers and only then rebuilds the content, accounts and attempts
 * from them, so that order matters. reset() runs load(), then drops the sessions and the write log
 * before it calls the registered hooks. The origin is unknown until the server listens, so
 * setOrigin() fills it in later and load() applies it again after a reload.
 */
#include "sandbox/src/sandbox_state.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include "sandbox/src/clock.h"
#include "sandbox/src/content_bank.h"
#include "sandbox/src/exam_calendar.h"

namespace sandbox {

SandboxState::SandboxState(QString dataDir) : dataDir_(std::move(dataDir)) {
    seedInstant();
    // The student's exam is the one their profile names (picked at sign-up or changed since).
    examCalendar_.setStandardOf([this](const QString& userId) {
        const Json* user = accounts_.user(userId);
        return user ? textOf(*user, "standerd_for") : QString();
    });
}

QStringList SandboxState::load() {
    const QStringList failed = seed_.load(dataDir_);
    // The documents were just read afresh, so any markers are back in their text and must be
    // filled in before the rebuilds below copy it.
    seed_.setExamYear(ExamCalendar::trackDay(seedInstant().toLocalTime().date()).year());
    if (!origin_.isEmpty()) seed_.setOrigin(origin_);
    content_.rebuild(seed_);
    accounts_.rebuild(seed_);
    attempts_.rebuild(seed_);
    examCalendar_.clear();
    studyTime_.clear();
    ownFlashcards_.clear();
    questionCards_.clear();
    return failed;
}

void SandboxState::reset() {
    load();
    sessions_.clear();
    writes_ = Json::array();
    writeCounts_.clear();
    // The hooks run last, so they already see the reseeded books, no sessions and an empty write
    // log.
    for (const auto& hook : resetHooks_) hook();
}

void SandboxState::seedLargeAccount(const QString& userId, const LargeAccount& sizes) {
    seedLargeAttempts(*this, userId, sizes.attempts);
    for (const auto& seeder : largeAccountSeeders_) seeder(userId, sizes);
}

void SandboxState::setOrigin(const QString& origin) {
    origin_ = origin;
    seed_.setOrigin(origin);
    // The copies made from the seed before the origin was known still hold "{{origin}}".
    content_.rebuild(seed_);
    accounts_.rebuild(seed_);
}

int SandboxState::endSessionsOf(const QString& userId) {
    int ended = 0;
    // erase() already returns the next entry, so the iterator is stepped only when nothing was
    // removed.
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        if (it.value() == userId) {
            it = sessions_.erase(it);
            ++ended;
        } else {
            ++it;
        }
    }
    return ended;
}

QString SandboxState::startSession(const QString& userId) {
    // Shaped like a JSON Web Token (the app reads the user id from its middle part), signed with
    // random bytes: the sandbox only ever looks tokens up, it never trusts their content.
    const QByteArray header = QByteArray(R"({"alg":"HS256","typ":"JWT"})").toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const Json claims{{"id", userId.toStdString()}, {"_id", userId.toStdString()}, {"iat", QDateTime::currentSecsSinceEpoch()}};
    const QByteArray payload = QByteArray::fromStdString(claims.dump()).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QByteArray random(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    // Two sign-ins of one user within the same second share header and claims; this random part
    // keeps their tokens apart.
    const QByteArray signature = QCryptographicHash::hash(random, QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QString token = QString::fromLatin1(header + '.' + payload + '.' + signature);
    sessions_.insert(token, userId);
    return token;
}

void SandboxState::recordWrite(const QString& method, const QString& path, const QByteArray& idempotencyKey, int status) {
    writes_.push_back({{"method", method.toStdString()},
                       {"path", path.toStdString()},
                       {"idempotency_key", idempotencyKey.toStdString()},
                       {"status", status}});
    // Counted by exact path, while writes() matches by prefix; the two must be cleared together,
    // as reset() does.
    ++writeCounts_[path];
}

Json SandboxState::writes(const QString& pathPrefix) const {
    Json out = Json::array();
    for (const auto& w : writes_)
        if (QString::fromStdString(w["path"].get<std::string>()).startsWith(pathPrefix)) out.push_back(w);
    return out;
}

}  // namespace sandbox
