#pragma once
#include <QSet>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>
#include <utility>

#include "sandbox/src/sandbox_json.h"
#include "sandbox/src/seed_store.h"

namespace sandbox {

// The platform's accounts: seeded users, accounts registered while the sandbox runs, and the
// one-time codes sent to phones and e-mail addresses. Each code is 4 digits, single use, valid
// for ten minutes and lost after five wrong tries; the demo account also accepts "1234". An
// address gets at most five codes in ten minutes (the demo account is exempt, so the demo and
// the tests can sign in as often as they like).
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
    // Whether the account comes from the seed (the demo accounts, the seeded cohort), which brings
    // a history of its own (bookmarks, saves); an account registered while the sandbox runs
    // starts with none.
    bool isSeeded(const QString& id) const { return seededIds_.contains(id); }

    static constexpr int kMaxWrongTries = 5;
    static constexpr int kSendsPerWindow = 5;
    static constexpr int kSendWindowSeconds = 600;

    // Seconds until the address may be sent another code; 0 when it may now.
    int sendRetryAfter(const QString& address) const;
    // Sends a code to the address (a phone number or an e-mail address): prints it to the log,
    // standing in for the text message or mail, counts it against the send limit and returns it.
    QString sendCode(const QString& address, const char* purpose);

    // How a code check ended.
    enum class CodeCheck { accepted, wrong, expired, locked, noCode };
    struct CodeResult {
        CodeCheck check = CodeCheck::noCode;
        int triesLeft = 0;  // after a wrong code
    };
    // Checks the code against the one last sent to the address (the demo account also takes the
    // demo code); a matching code is used up, the fifth wrong one locks it.
    CodeResult checkCode(const QString& address, const QString& code);
    bool acceptCode(const QString& address, const QString& code) { return checkCode(address, code).check == CodeCheck::accepted; }
    // The reply body and status of a refused check, shared by every route that takes a code.
    static std::pair<Json, int> refusal(const CodeResult& result);

    // Test switches: the code last sent to the address (empty when none), and making it expire.
    QString lastCode(const QString& address) const;
    bool expireCode(const QString& address);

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
    QHash<QString, QList<QDateTime>> sends_;
    int registered_ = 0;
    QSet<QString> seededIds_;
};

// An address written for the log: all but the last four characters masked.
QString maskedAddress(const QString& address);

}  // namespace sandbox
