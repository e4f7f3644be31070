/*
 * Keeps the accounts in one JSON array and the one-time codes and send times in tables keyed by
 * the trimmed, lower-cased address. A sign-in runs through sendRetryAfter, sendCode and checkCode
 * in that order, and refusal turns a failed check into a reply. The lookups return pointers into
 * the array, so these hold only until the next rebuild or registerUser.
 */
#include "sandbox/src/account_book.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

#include "sandbox/src/content_bank.h"

namespace sandbox {

namespace {
constexpr int kCodeMinutes = 10;

QString normalized(const QString& address) { return address.trimmed().toLower(); }
}  // namespace

QString maskedAddress(const QString& address) {
    if (address.size() <= 4) return QStringLiteral("****");
    // A ten-character number ending in 3210 becomes "******3210"; anything of four characters or
    // fewer is replaced whole, since its last four would show all of it.
    return QString(address.size() - 4, QLatin1Char('*')) + address.right(4);
}

void AccountBook::rebuild(const SeedStore& seed) {
    users_ = seed.get("users").value("users", Json::array());
    codes_.clear();
    sends_.clear();
    registered_ = 0;
    seededIds_.clear();
    // Taken before any registration can add to users_, so the set holds seed ids only and isSeeded
    // stays false for accounts created later.
    for (const auto& u : users_) seededIds_.insert(textOf(u, "_id"));
}

const Json* AccountBook::user(const QString& id) const {
    for (const auto& u : users_)
        if (textOf(u, "_id") == id) return &u;
    return nullptr;
}

Json* AccountBook::mutableUser(const QString& id) { return const_cast<Json*>(user(id)); }

const Json* AccountBook::userByPhone(const QString& phone) const {
    // Only the last ten characters count, so a number matches with or without its country prefix.
    const QString wanted = normalized(phone).right(10);
    if (wanted.isEmpty()) return nullptr;
    for (const auto& u : users_)
        if (textOf(u, "phone").right(10) == wanted) return &u;
    return nullptr;
}

const Json* AccountBook::userByEmail(const QString& email) const {
    const QString wanted = normalized(email);
    if (wanted.isEmpty()) return nullptr;
    for (const auto& u : users_)
        if (normalized(textOf(u, "email")) == wanted) return &u;
    return nullptr;
}

// Only reads the send times; sendCode does not check the limit itself, so callers must ask here
// first.
int AccountBook::sendRetryAfter(const QString& address) const {
    const Json* account = address.contains(QLatin1Char('@')) ? userByEmail(address) : userByPhone(address);
    if (account && account->value("demo", false)) return 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QDateTime> recent;
    for (const QDateTime& at : sends_.value(normalized(address)))
        if (at.secsTo(now) < kSendWindowSeconds) recent << at;
    if (recent.size() < kSendsPerWindow) return 0;
    // Times are appended in order, so the first recent one is the next to leave the window. With
    // five sends at 0, 60, 120, 180 and 240 s, a request at 300 s gets 600 - 300 = 300.
    return int(qMax<qint64>(1, kSendWindowSeconds - recent.first().secsTo(now)));
}

QString AccountBook::sendCode(const QString& address, const char* purpose) {
    // The draw is 0 to 9999 and is padded with zeros, so 42 is sent as "0042".
    const QString code = QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(10000), 4, 10, QLatin1Char('0'));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Replaces any earlier code for the address and starts the wrong tries at 0, which is also
    // what ends a lock.
    codes_.insert(normalized(address), SentCode{code, now.addSecs(kCodeMinutes * 60), 0});
    QList<QDateTime>& sent = sends_[normalized(address)];
    // Drops the times sendRetryAfter would ignore, so the list does not keep growing.
    sent.erase(std::remove_if(sent.begin(), sent.end(), [&](const QDateTime& at) { return at.secsTo(now) >= kSendWindowSeconds; }),
               sent.end());
    sent << now;
    // This line stands in for the text message or mail that carries the code.
    std::printf("[otp] %s code for %s: %s (valid %d minutes)\n", purpose, qPrintable(maskedAddress(address)),
                qPrintable(code), kCodeMinutes);
    // Redirected output is buffered, and the code would otherwise appear late.
    std::fflush(stdout);
    return code;
}

AccountBook::CodeResult AccountBook::checkCode(const QString& address, const QString& code) {
    const Json* account = address.contains(QLatin1Char('@')) ? userByEmail(address) : userByPhone(address);
    // Accepted before the table is consulted, so a code already sent to the demo account stays
    // usable.
    if (account && account->value("demo", false) && code == QLatin1String(kDemoCode)) return {CodeCheck::accepted, 0};
    const auto it = codes_.find(normalized(address));
    if (it == codes_.end()) return {CodeCheck::noCode, 0};
    // Tested before expiry and without erasing, so a locked code keeps answering locked until a
    // new one is sent.
    if (it->wrongTries >= kMaxWrongTries) return {CodeCheck::locked, 0};
    if (it->expires < QDateTime::currentDateTimeUtc()) {
        codes_.erase(it);
        return {CodeCheck::expired, 0};
    }
    if (it->code != code) {
        // The first wrong try leaves 4; the fifth reports locked at once, never wrong with 0 left.
        ++it->wrongTries;
        if (it->wrongTries >= kMaxWrongTries) return {CodeCheck::locked, 0};
        return {CodeCheck::wrong, kMaxWrongTries - it->wrongTries};
    }
    codes_.erase(it);
    return {CodeCheck::accepted, 0};
}

std::pair<Json, int> AccountBook::refusal(const CodeResult& result) {
    const auto body = [](const char* code, const std::string& message) {
        return Json{{"code", code}, {"message", message}, {"error", message}};
    };
    switch (result.check) {
    case CodeCheck::wrong:
        return {body("INVALID_OTP", "Invalid OTP"), 400};
    case CodeCheck::expired:
        return {body("OTP_EXPIRED", "OTP has expired. Please request a new code."), 400};
    case CodeCheck::locked:
        return {body("OTP_LOCKED", "Too many incorrect attempts. Please request a new code."), 400};
    case CodeCheck::noCode:
    case CodeCheck::accepted:
        break;
    }
    // With no code outstanding the reply is the same as for a wrong code.
    return {body("INVALID_OTP", "Invalid OTP"), 400};
}

QString AccountBook::lastCode(const QString& address) const { return codes_.value(normalized(address)).code; }

bool AccountBook::expireCode(const QString& address) {
    const auto it = codes_.find(normalized(address));
    if (it == codes_.end()) return false;
    // One second back, because checkCode compares with a strict "earlier than now".
    it->expires = QDateTime::currentDateTimeUtc().addSecs(-1);
    return true;
}

const Json* AccountBook::registerUser(const Json& fields) {
    const QString phone = textOf(fields, "phone");
    const QString email = textOf(fields, "email");
    // Removed accounts stay in the array with a flag, so their phone and e-mail still count as
    // taken.
    if ((!phone.isEmpty() && userByPhone(phone)) || (!email.isEmpty() && userByEmail(email))) return nullptr;
    Json user = Json::object();
    user["_id"] = QStringLiteral("u-new-%1").arg(++registered_, 3, 10, QLatin1Char('0')).toStdString();
    for (const char* key : {"fullname", "username", "phone", "email", "date_of_birth", "current_data", "preparing_for",
                            "preparing_id", "standerd_for", "standerd_id", "state"})
        user[key] = fields.contains(key) && fields[key].is_string() ? fields[key] : Json("");
    user["Image"] = "";
    user["isActive"] = true;
    user["created_at"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    users_.push_back(user);
    return &users_.back();
}

Json AccountBook::profile(const Json& u) {
    Json out = Json::object();
    out["resetPasswordOtp"] = "";
    out["exams"] = Json::array();
    out["isSignInGoogle"] = false;
    out["isActive"] = u.value("isActive", true);
    for (const char* key : {"Image", "_id", "current_data", "fullname", "username", "preparing_for", "standerd_for",
                            "standerd_id", "preparing_id", "state", "email", "date_of_birth", "phone", "created_at"})
        out[key] = u.contains(key) && u[key].is_string() ? u[key] : Json("");
    // The exam list follows the student's track: the one exam they prepare for.
    if (!out["standerd_for"].get<std::string>().empty()) out["exams"] = Json::array({out["standerd_for"]});
    out["sid"] = "SID-" + u.value("_id", std::string());
    return out;
}

}  // namespace sandbox
