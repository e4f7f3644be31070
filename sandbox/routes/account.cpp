// Accounts: sign-in with one-time codes by phone or e-mail, registration, recovery, profile,
// sign-out, notifications and the app-wide data loaded at sign-up and on the home screen.
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

const Json& home(SandboxState& s) { return s.seed().get("home"); }

Json deletedMarker(const Json& user, const char* addressKey) {
    return Json{{"code", "ERROR_REGISTER_User"},
                {"message", "User previously deleted."},
                {"params", {{"restoreUser", true}, {addressKey, user.value(addressKey, "")}}}};
}

// Refuses a code request for an address that had its share of codes; the refusal is a 5xx with
// an "error" (no "message", which the client reads as a sent code), like the server's others.
bool refuseWhenRateLimited(SandboxState& s, const QString& address, Response& r) {
    const int retryAfter = s.accounts().sendRetryAfter(address);
    if (retryAfter <= 0) return false;
    const int minutes = (retryAfter + 59) / 60;
    const QString text = QStringLiteral("Too many code requests. Please try again in %1 minute%2.").arg(minutes).arg(minutes == 1 ? "" : "s");
    reply::json(r, Json{{"code", "RATE_LIMITED"}, {"error", text.toStdString()}, {"retry_after_s", retryAfter}},
                Status::InternalServerError);
    return true;
}

// A refused code check: wrong, expired, or locked after too many wrong tries.
void refuseCode(const AccountBook::CodeResult& result, Response& r) {
    const auto [body, status] = AccountBook::refusal(result);
    reply::json(r, body, status == 400 ? Status::BadRequest : Status::InternalServerError);
}

// Whether the two sign-in sends refuse a number or address without an account, as they did
// before a change of contact used them (a test switch; off after every reset).
bool& sendsRefuseUnknownAddresses() {
    static bool refuse = false;
    return refuse;
}

bool looksLikePhoneNumber(const QString& phone) {
    static const QRegularExpression digits(QStringLiteral("^\\+?[0-9]{6,15}$"));
    return digits.match(phone).hasMatch();
}

// A name, "@", and a domain of dot-separated labels whose last one has two letters or more.
bool looksLikeEmailAddress(const QString& email) {
    static const QRegularExpression address(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}$"));
    return address.match(email).hasMatch();
}

// POST /sendwhatsappOtp {phone}: the phone sign-in code, and the code of a change of contact to
// a new number. A number without an account gets its code too (the sign-in screen learns "not
// registered" from the registration check first); signing in with it stays refused.
void sendPhoneCode(SandboxState& s, const Request& req, Response& r) {
    const QString phone = req.body.text("phone");
    const Json* user = s.accounts().userByPhone(phone);
    if (phone.isEmpty()) return reply::json(r, Json{{"error", "Phone number is required"}}, Status::InternalServerError);
    if (!user && (sendsRefuseUnknownAddresses() || !looksLikePhoneNumber(phone)))
        return reply::json(r, Json{{"error", "This number is not registered. Please sign up first."}}, Status::InternalServerError);
    if (user && AccountBook::isDeleted(*user)) return reply::json(r, deletedMarker(*user, "phone"), Status::InternalServerError);
    if (refuseWhenRateLimited(s, phone, r)) return;
    s.accounts().sendCode(phone, user ? "sign-in" : "new contact");
    reply::json(r, Json{{"message", "OTP sent by SMS to your phone number"}});
}

// POST /sendRegisterWhatsappOtp {phone, email}
void sendRegisterCode(SandboxState& s, const Request& req, Response& r) {
    const QString phone = req.body.text("phone");
    if (phone.isEmpty()) return reply::json(r, Json{{"success", false}, {"error", "Phone number is required"}}, Status::InternalServerError);
    if (s.accounts().userByPhone(phone))
        return reply::json(r, Json{{"success", false}, {"error", "This number is already registered. Please sign in."}}, Status::InternalServerError);
    if (refuseWhenRateLimited(s, phone, r)) return;
    s.accounts().sendCode(phone, "registration");
    reply::json(r, Json{{"success", true}, {"message", "OTP sent by SMS to your phone number"}});
}

// POST /user/LoginWithOtp2 {phone, userOTP, …} and /user/LoginWithOtp {email, userOTP, …}
void verifySignIn(SandboxState& s, const Request& req, Response& r, const char* addressKey) {
    const BodyReader& body = req.body;
    const QString address = body.text(addressKey);
    const Json* user = std::string(addressKey) == "phone" ? s.accounts().userByPhone(address) : s.accounts().userByEmail(address);
    if (!user) return reply::json(r, Json{{"message", "User not found"}, {"error", "User not found"}}, Status::NotFound);
    if (AccountBook::isDeleted(*user)) return reply::json(r, Json{{"message", "User previously deleted."}, {"err", deletedMarker(*user, addressKey)}}, Status::NotFound);
    const auto check = s.accounts().checkCode(address, body.text("userOTP"));
    if (check.check != AccountBook::CodeCheck::accepted) return refuseCode(check, r);
    const QString token = s.startSession(textOf(*user, "_id"));
    reply::json(r, Json{{"message", "Login successful"}, {"token", token.toStdString()}, {"isActive", user->value("isActive", true)}});
}

// POST /user/LoginWithRegisterOtp2 {phone, userOTP}: proves the number before the sign-up form.
void verifyRegisterCode(SandboxState& s, const Request& req, Response& r) {
    const BodyReader& body = req.body;
    const auto check = s.accounts().checkCode(body.text("phone"), body.text("userOTP"));
    if (check.check != AccountBook::CodeCheck::accepted) {
        // This check's verdict is its "message": a refusal carries only the error.
        auto [refusal, status] = AccountBook::refusal(check);
        refusal.erase("message");
        return reply::json(r, refusal, status == 400 ? Status::BadRequest : Status::InternalServerError);
    }
    reply::json(r, Json{{"message", "OTP verified"}, {"isActive", true}});
}

// POST /user/register. The username is the identity the code went to (a number or an
// address): the account takes it as its phone or e-mail when the body does not name one.
void registerUser(SandboxState& s, const Request& req, Response& r) {
    const BodyReader& body = req.body;
    Json fields = Json::object();
    for (const char* key : {"fullname", "username", "phone", "email", "date_of_birth", "current_data", "preparing_for",
                            "preparing_id", "standerd_for", "standerd_id", "state"})
        fields[key] = body.text(key).toStdString();
    const QString username = body.text("username");
    const char* identity = username.contains(QLatin1Char('@')) ? "email" : "phone";
    if (!username.isEmpty() && body.text(identity).isEmpty()) fields[identity] = username.toStdString();
    if (textOf(fields, "fullname").isEmpty() || (textOf(fields, "phone").isEmpty() && textOf(fields, "email").isEmpty()))
        return reply::json(r, Json{{"created", false}, {"err", {{"code", "VALIDATION"}, {"message", "Name and a phone or e-mail are required"}, {"params", Json::object()}}}}, Status::InternalServerError);
    const Json* user = s.accounts().registerUser(fields);
    if (!user)
        return reply::json(r, Json{{"created", false}, {"err", {{"code", 11000}, {"message", "An account with this phone or e-mail already exists"}, {"params", Json::object()}}}}, Status::InternalServerError);
    const QString token = s.startSession(textOf(*user, "_id"));
    Json account = AccountBook::profile(*user);
    // The platform marks a new account's answer "created": false; the app signs in on exactly that.
    reply::json(r, Json{{"created", false}, {"data", {{"user", account}, {"token", token.toStdString()}}}}, Status::Created);
}

// POST /user/sendOtpMail {email}: the e-mail sign-in and password-recovery code, and the code of
// a change of contact to a new address. An address without an account gets its code too; a
// sign-in or password reset with it stays refused, for want of an account.
void sendMailCode(SandboxState& s, const Request& req, Response& r) {
    const QString email = req.body.text("email");
    const Json* user = s.accounts().userByEmail(email);
    if (!user && (sendsRefuseUnknownAddresses() || !looksLikeEmailAddress(email)))
        return reply::json(r, Json{{"error", "No account uses this e-mail address"}}, Status::NotFound);
    if (user && AccountBook::isDeleted(*user)) return reply::json(r, deletedMarker(*user, "email"), Status::InternalServerError);
    if (refuseWhenRateLimited(s, email, r)) return;
    s.accounts().sendCode(email, user ? "e-mail sign-in" : "new contact");
    reply::json(r, Json{{"message", "OTP sent to your e-mail address"}});
}

// POST /user/sendRegisterOtpMail {email, fullname}
void sendRegisterMailCode(SandboxState& s, const Request& req, Response& r) {
    const QString email = req.body.text("email");
    if (email.isEmpty() || !email.contains(QLatin1Char('@'))) return reply::json(r, Json{{"error", "A valid e-mail address is required"}}, Status::InternalServerError);
    if (s.accounts().userByEmail(email)) return reply::json(r, Json{{"error", "This e-mail is already registered"}}, Status::InternalServerError);
    if (refuseWhenRateLimited(s, email, r)) return;
    s.accounts().sendCode(email, "registration");
    reply::json(r, Json{{"message", "OTP sent to your e-mail address"}});
}

// POST /user/checkRegistration {email?, phone?}
void checkRegistration(SandboxState& s, const Request& req, Response& r) {
    const BodyReader& body = req.body;
    const QString phone = body.text("phone"), email = body.text("email");
    const Json* user = !phone.isEmpty() ? s.accounts().userByPhone(phone) : s.accounts().userByEmail(email);
    reply::json(r, Json{{"registered", user != nullptr},
                        {"deleted", user && AccountBook::isDeleted(*user)},
                        {"method", user ? (phone.isEmpty() ? "email" : "phone") : Json()}});
}

// POST /user/forgot-password {newPassword, confirmPassword, email}: only the session that the
// e-mail code just opened for that same address may set its password.
void forgotPassword(SandboxState& s, const Request& req, Response& r) {
    const BodyReader& body = req.body;
    const Json* user = s.accounts().userByEmail(body.text("email"));
    if (!user)
        return reply::json(r, Json{{"err", {{"code", 404}, {"message", "User not found"}, {"params", Json::object()}}}}, Status::InternalServerError);
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    if (*uid != textOf(*user, "_id"))
        return reply::json(r, Json{{"err", {{"code", 403}, {"message", "Verify the code sent to this e-mail address first"}, {"params", Json::object()}}}}, Status::InternalServerError);
    if (body.text("newPassword").size() < 6 || body.text("newPassword") != body.text("confirmPassword"))
        return reply::json(r, Json{{"err", {{"code", 400}, {"message", "Passwords must match and have at least 6 characters"}, {"params", Json::object()}}}}, Status::InternalServerError);
    s.accounts().mutableUser(*uid)->operator[]("password_set_at") = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    reply::json(r, Json{{"message", "Password updated"}});
}

void restoreUser(SandboxState& s, const Request& req, Response& r) {
    const BodyReader& body = req.body;
    const Json* user = !body.text("phone").isEmpty() ? s.accounts().userByPhone(body.text("phone")) : s.accounts().userByEmail(body.text("email"));
    if (!user) return reply::json(r, Json{{"success", false}, {"message", "User not found"}}, Status::NotFound);
    s.accounts().restore(textOf(*user, "_id"));
    reply::json(r, Json{{"success", true}, {"message", "Your account has been restored. Please sign in."}});
}

void getUser(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (uid) reply::json(r, AccountBook::profile(*s.accounts().user(*uid)));
}

void updateUser(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    if (req.params.value(QStringLiteral("userId")) != *uid)
        return reply::json(r, Json{{"msg", "You can only update your own profile"}}, Status::Forbidden);
    const BodyReader& body = req.body;
    // A track change names a listed stream and one of its own exams; anything else is refused
    // so the student's track never points at an exam the catalogue does not know.
    if (const QString examId = body.text("standerd_id"); !examId.isEmpty()) {
        const QString streamId = body.text("preparing_id");
        bool known = false;
        for (const auto& st : home(s).value("standards", Json::array()))
            if (textOf(st, "_id") == examId && (streamId.isEmpty() || textOf(st, "preparing_id") == streamId)) known = true;
        if (!known) return reply::json(r, Json{{"msg", "Unknown exam track"}}, Status::BadRequest);
    }
    Json* user = s.accounts().mutableUser(*uid);
    for (const char* key : {"fullname", "date_of_birth", "preparing_for", "standerd_for", "current_data", "phone", "email", "standerd_id", "preparing_id"})
        if (body.has(key)) (*user)[key] = body.text(key).toStdString();
    reply::json(r, Json{{"msg", "Successfully update user..."}, {"data", AccountBook::profile(*user)}});
}

// POST /verifyUpdateUser {phone|email, userOTP}: a code sent to a new contact moves the
// signed-in account to it. Only a well-formed number or address, a code the server sent to it
// and a session pass, and the contact must not be another account's; the reply is a success
// only when the account now has the contact, with the profile as it stands.
void verifyUpdate(SandboxState& s, const Request& req, Response& r) {
    const BodyReader& body = req.body;
    const bool email = body.has("email");
    const char* key = email ? "email" : "phone";
    const QString address = body.text(key);
    if (email ? !looksLikeEmailAddress(address) : !looksLikePhoneNumber(address))
        return reply::json(r, Json{{"message", email ? "Enter a valid e-mail address" : "Enter a valid mobile number"}}, Status::BadRequest);
    QString token = QString::fromUtf8(req.header("authorization")).trimmed();
    if (token.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive)) token = token.mid(7).trimmed();
    const QString uid = token.isEmpty() ? QString() : s.userIdForToken(token);
    Json* user = uid.isEmpty() ? nullptr : s.accounts().mutableUser(uid);
    if (!user) return reply::json(r, Json{{"message", "Sign in again to change your contact details"}}, Status::BadRequest);
    const AccountBook::CodeResult check = s.accounts().checkCode(address, body.text("userOTP"));
    if (check.check != AccountBook::CodeCheck::accepted) return reply::json(r, Json{{"message", "Invalid OTP"}}, Status::BadRequest);
    const Json* owner = email ? s.accounts().userByEmail(address) : s.accounts().userByPhone(address);
    if (owner && owner != user) return reply::json(r, Json{{"message", "This contact belongs to another account"}}, Status::BadRequest);
    (*user)[key] = address.toStdString();
    reply::json(r, Json{{"message", "Verified"}, {"data", AccountBook::profile(*user)}});
}

// The inbox: the seeded announcements plus one "result ready" line per submitted attempt,
// newest first; clearing hides everything up to that moment, so only later activity shows again.
QHash<QString, QDateTime>& clearedAt() {
    static QHash<QString, QDateTime> cleared;
    return cleared;
}

void notificationList(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    QList<QPair<QDateTime, Json>> rows;
    // The seeded announcements are the seeded accounts' history; a new account has only its own.
    const Json seeded = s.accounts().isSeeded(*uid) ? home(s).value("notifications", Json::array()) : Json::array();
    for (const auto& n : seeded)
        rows.append({QDateTime::fromString(textOf(n, "createdAt"), Qt::ISODate), n});
    for (const auto* attempt : s.attempts().ofUser(*uid)) {
        if (!attempt->submitted) continue;
        const Json* exam = s.content().exam(attempt->examId);
        const std::string name = !attempt->title.isEmpty() ? attempt->title.toStdString()
                                 : exam                    ? exam->value("exam_name", std::string("your test"))
                                                           : std::string("your test");
        const std::string when = attempt->submittedAt.toUTC().toString(Qt::ISODateWithMs).toStdString();
        rows.append({attempt->submittedAt,
                     Json{{"_id", ("n-result-" + attempt->id).toStdString()}, {"notification_type", "result"},
                          {"title", "Result ready: " + name},
                          {"notification", "Your score and solutions are waiting in Reports."},
                          {"createdAt", when}, {"updatedAt", when}}});
    }
    const QDateTime cleared = clearedAt().value(*uid);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Json list = Json::array();
    for (const auto& [when, row] : rows)
        if (!cleared.isValid() || when > cleared) list.push_back(row);
    reply::json(r, list);
}

void clearNotifications(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    clearedAt().insert(*uid, QDateTime::currentDateTimeUtc());
    reply::json(r, Json{{"message", "Notifications cleared"}});
}

void signOut(SandboxState& s, const Request& req, Response& r) {
    if (!signedInUser(s, req, r)) return;
    s.endSession(QString::fromUtf8(req.header("authorization")).trimmed());
    reply::json(r, Json{{"message", "Logged out"}});
}

}  // namespace

SANDBOX_ROUTES(account) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    const auto on = [&](const char* method, const char* path, void (*f)(SandboxState&, const Request&, Response&)) {
        router.add(method, path, [s, f](const Request& req, Response& r) { f(*s, req, r); });
    };
    on("POST", "/api/sendwhatsappOtp", sendPhoneCode);
    on("POST", "/api/sendRegisterWhatsappOtp", sendRegisterCode);
    router.add("POST", "/api/user/LoginWithOtp2", [s](const Request& q, Response& r) { verifySignIn(*s, q, r, "phone"); });
    router.add("POST", "/api/user/LoginWithOtp", [s](const Request& q, Response& r) { verifySignIn(*s, q, r, "email"); });
    on("POST", "/api/user/LoginWithRegisterOtp2", verifyRegisterCode);
    on("POST", "/api/user/register", registerUser);
    on("POST", "/api/user/sendOtpMail", sendMailCode);
    on("POST", "/api/user/sendRegisterOtpMail", sendRegisterMailCode);
    on("POST", "/api/user/checkRegistration", checkRegistration);
    on("POST", "/api/user/forgot-password", forgotPassword);
    on("PUT", "/api/restoreUser", restoreUser);
    on("GET", "/api/user/getUser", getUser);
    // Test switches: the code last sent to an address, and making it expire now.
    router.add("GET", "/__sandbox/otp/last", [s](const Request& q, Response& r) {
        reply::json(r, Json{{"code", s->accounts().lastCode(q.queryValue(QStringLiteral("address"))).toStdString()}});
    });
    router.add("POST", "/__sandbox/otp/expire", [s](const Request& q, Response& r) {
        reply::json(r, Json{{"expired", s->accounts().expireCode(q.body.text("address"))}});
    });
    // {"refuse": true}: the sign-in sends refuse numbers and addresses without an account again,
    // for the tests of the sign-in screens' own "not registered" fallback; a reset turns it off.
    router.add("POST", "/__sandbox/otp/unknown-addresses", [](const Request& q, Response& r) {
        const std::optional<bool> refuse = q.body.optionalFlag("refuse");
        if (!refuse) return reply::json(r, Json{{"success", false}, {"message", "refuse must be true or false"}}, Status::BadRequest);
        sendsRefuseUnknownAddresses() = *refuse;
        reply::json(r, Json{{"refuse", sendsRefuseUnknownAddresses()}});
    });
    on("PUT", "/api/updateuser/:userId", updateUser);
    on("POST", "/api/verifyUpdateUser", verifyUpdate);
    on("POST", "/api/user/logOutUser", signOut);
    s->onReset([] {
        clearedAt().clear();
        sendsRefuseUnknownAddresses() = false;
    });
    on("GET", "/api/getUsernotification", notificationList);
    on("DELETE", "/api/CleareNotification", clearNotifications);
    on("GET", "/api/Setting/getSetting", [](SandboxState& st, const Request&, Response& r) { reply::json(r, home(st).value("settings", Json::object())); });
    on("GET", "/api/getDeclarationTest", [](SandboxState& st, const Request& q, Response& r) {
        if (signedInUser(st, q, r)) reply::json(r, home(st).value("declaration", Json::object()));
    });
    on("GET", "/api/getStanderd", [](SandboxState& st, const Request&, Response& r) { reply::json(r, home(st).value("standards", Json::array())); });
    on("GET", "/api/preparing/getpreparing", [](SandboxState& st, const Request&, Response& r) { reply::json(r, home(st).value("preparing", Json::array())); });
    on("GET", "/api/Banner/getBanner", [](SandboxState& st, const Request& q, Response& r) {
        if (signedInUser(st, q, r)) reply::json(r, home(st).value("banners", Json::object()));
    });
    on("GET", "/api/Razorpaykey/getRazorpaykey", [](SandboxState& st, const Request& q, Response& r) {
        if (signedInUser(st, q, r)) reply::json(r, home(st).value("payment", Json::object()));
    });
    router.add("GET", "/api/getStanderdByPreparingId/:id", [s](const Request& q, Response& r) {
        Json list = Json::array();
        for (const auto& st : home(*s).value("standards", Json::array()))
            if (textOf(st, "preparing_id") == q.params.value(QStringLiteral("id"))) list.push_back(st);
        reply::json(r, list);
    });
}
