#include "sandbox/src/account_book.h"

#include <QRandomGenerator>
#include <cstdio>

#include "sandbox/src/content_bank.h"

namespace sandbox {

namespace {
constexpr int kCodeMinutes = 10;
constexpr int kMaxWrongTries = 5;

QString normalized(const QString& address) { return address.trimmed().toLower(); }
}  // namespace

QString maskedAddress(const QString& address) {
    if (address.size() <= 4) return QStringLiteral("****");
    return QString(address.size() - 4, QLatin1Char('*')) + address.right(4);
}

void AccountBook::rebuild(const SeedStore& seed) {
    users_ = seed.get("users").value("users", Json::array());
    codes_.clear();
    registered_ = 0;
}

const Json* AccountBook::user(const QString& id) const {
    for (const auto& u : users_)
        if (textOf(u, "_id") == id) return &u;
    return nullptr;
}

Json* AccountBook::mutableUser(const QString& id) { return const_cast<Json*>(user(id)); }

const Json* AccountBook::userByPhone(const QString& phone) const {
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

QString AccountBook::sendCode(const QString& address, const char* purpose) {
    const QString code = QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(10000), 4, 10, QLatin1Char('0'));
    codes_.insert(normalized(address), SentCode{code, QDateTime::currentDateTimeUtc().addSecs(kCodeMinutes * 60), 0});
    // This line stands in for the text message or mail that carries the code.
    std::printf("[otp] %s code for %s: %s (valid %d minutes)\n", purpose, qPrintable(maskedAddress(address)),
                qPrintable(code), kCodeMinutes);
    std::fflush(stdout);
    return code;
}

bool AccountBook::acceptCode(const QString& address, const QString& code) {
    const Json* account = address.contains(QLatin1Char('@')) ? userByEmail(address) : userByPhone(address);
    if (account && account->value("demo", false) && code == QLatin1String(kDemoCode)) return true;
    const auto it = codes_.find(normalized(address));
    if (it == codes_.end()) return false;
    if (it->expires < QDateTime::currentDateTimeUtc()) {
        codes_.erase(it);
        return false;
    }
    if (it->code != code) {
        if (++it->wrongTries >= kMaxWrongTries) codes_.erase(it);
        return false;
    }
    codes_.erase(it);
    return true;
}

const Json* AccountBook::registerUser(const Json& fields) {
    const QString phone = textOf(fields, "phone");
    const QString email = textOf(fields, "email");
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
    out["sid"] = "SID-" + u.value("_id", std::string());
    return out;
}

}  // namespace sandbox
