#include "app/services/session/sign_in_session.h"

#include "app/services/cache/account_tag.h"
#include "app/services/session/session_log.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/stored_token.h"

namespace sign_in_session_detail {

// The token without the scheme word a request may have put in front of it.
QString bareToken(QString value) {
    value = value.trimmed();
    if (value.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive)) value = value.mid(7).trimmed();
    return value;
}

QString currentOwner() { return Preferences::instance().getString(QStringLiteral("user_id")).value_or(QString()).trimmed(); }

QString currentTag() { return AccountTag::of(bareToken(StoredToken::value())); }

}  // namespace sign_in_session_detail

using namespace sign_in_session_detail;

SignInSession& SignInSession::instance() {
    static SignInSession* session = new SignInSession();
    return *session;
}

SignInSession::SignInSession() { load(); }

void SignInSession::load() {
    const Preferences& prefs = Preferences::instance();
    const std::optional<QString> owner = prefs.getString(QString::fromLatin1(kOwnerKey));
    held_ = owner.has_value();
    heldOwner_ = owner.value_or(QString());
    refusedTag_ = prefs.getString(QString::fromLatin1(kRefusedTagKey)).value_or(QString());
    told_ = false;
}

void SignInSession::noteRefused(const QByteArray& authorization) {
    const QString sent = bareToken(QString::fromUtf8(authorization));
    if (sent.isEmpty() || sent != bareToken(StoredToken::value())) return;
    const QString tag = currentTag();
    // This sign-in has ended already, and this run has said so (a run started after the end
    // says it again at the first refusal: its pages know nothing of the earlier run's notice).
    if (held_ && refusedTag_ == tag && told_) return;
    if (!held_ || refusedTag_ != tag) {
        // A sign-in after the end that is refused too keeps the first owner: nobody has been
        // confirmed since, so the writes are still that student's.
        hold(held_ ? heldOwner_ : currentOwner(), tag);
        qCInfo(lcSession) << "the server refused the sign-in (token present); writes wait for the next sign-in";
    }
    told_ = true;
    emit ended();
}

bool SignInSession::hasEnded() const { return held_ && !refusedTag_.isEmpty() && refusedTag_ == currentTag(); }

bool SignInSession::refuses(const QByteArray& authorization) const {
    if (!held_ || refusedTag_.isEmpty() || authorization.isEmpty()) return false;
    const QString sent = bareToken(QString::fromUtf8(authorization));
    return !sent.isEmpty() && AccountTag::of(sent) == refusedTag_;
}

void SignInSession::confirmOwner(const QString& userId) {
    const QString id = userId.trimmed();
    if (!held_ || id.isEmpty() || hasEnded() || id != currentOwner()) return;
    qCInfo(lcSession).noquote() << (id == heldOwner_ ? "the same student signed in again; the waiting writes go"
                                                     : "another student signed in; the waiting writes stay under their owner");
    release();
    emit resumed();
}

void SignInSession::hold(const QString& owner, const QString& refusedTag) {
    held_ = true;
    heldOwner_ = owner;
    refusedTag_ = refusedTag;
    Preferences& prefs = Preferences::instance();
    prefs.setString(QString::fromLatin1(kOwnerKey), owner);
    prefs.setString(QString::fromLatin1(kRefusedTagKey), refusedTag);
}

void SignInSession::release() {
    held_ = false;
    heldOwner_.clear();
    refusedTag_.clear();
    Preferences& prefs = Preferences::instance();
    prefs.remove(QString::fromLatin1(kOwnerKey));
    prefs.remove(QString::fromLatin1(kRefusedTagKey));
}

void SignInSession::resetForTesting() {
    told_ = false;
    held_ = false;
    heldOwner_.clear();
    refusedTag_.clear();
}
