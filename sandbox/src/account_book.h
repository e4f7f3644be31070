#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

#include "sandbox/src/sandbox_json.h"
#include "sandbox/src/seed_store.h"

namespace sandbox {

// The platform's accounts: seeded users, accounts registered while the sandbox runs, and the
// one-time codes sent to phones and e-mail addresses. Each code is 4 digits, single use, valid
// for ten minutes and lost after five wrong tries; the demo account also accepts "1234".
class AccountBook {
public:
    static constexpr const char* kDemoCode = "1234";

    void rebuild(const SeedStore& seed);

    // The user record (a copy of the seed's, changed by updates), or nullptr.
    const Json* user(const QString& id) const;
    Json* mutableUser(const QString& id);
    const Json* userByPhone(const QString& phone) const;
    const Json* userByEmail(const QString& email) const;
    const Json& users() const { return users_; }
    static bool isDeleted(const Json& user) { return user.value("deleted", false); }

    // Sends a code to the address (a phone number or an e-mail address): prints it to the log,
    // standing in for the text message or mail, and returns it.
    QString sendCode(const QString& address, const char* purpose);
    // Whether the code is the one last sent to the address (or the demo code for the demo
    // account); a matching code is used up.
    bool acceptCode(const QString& address, const QString& code);

    // Creates an account; nullptr when the phone or e-mail is already taken.
    const Json* registerUser(const Json& fields);
    void remove(const QString& id) { if (Json* u = mutableUser(id)) (*u)["deleted"] = true; }
    void restore(const QString& id) { if (Json* u = mutableUser(id)) (*u)["deleted"] = false; }

    // The profile reply of a user record (no codes, passwords or internal flags).
    static Json profile(const Json& user);

private:
    struct SentCode {
        QString code;
        QDateTime expires;
        int wrongTries = 0;
    };
    Json users_ = Json::array();
    QHash<QString, SentCode> codes_;
    int registered_ = 0;
};

// An address written for the log: all but the last four characters masked.
QString maskedAddress(const QString& address);

}  // namespace sandbox
