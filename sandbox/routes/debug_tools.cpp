// The QA screen catalogue: every signed-in device reads the shared entries; only admin accounts
// may change them. The admin check is made here, for every write, whatever the client shows.
#include <QProcessEnvironment>
#include <QSet>
#include <map>

#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// The default admin is an account id no seeded user has: a demo account is never an admin.
constexpr char kDefaultAdminIds[] = "65f1c0a7e4b0d2a9c3f81e52";

QSet<QString> adminIds() {
    QString raw = QProcessEnvironment::systemEnvironment().value(QStringLiteral("SANDBOX_ADMIN_USER_IDS"));
    if (raw.trimmed().isEmpty()) raw = QString::fromLatin1(kDefaultAdminIds);
    QSet<QString> ids;
    for (const QString& part : raw.split(QLatin1Char(','), Qt::SkipEmptyParts)) ids.insert(part.trimmed());
    return ids;
}

struct Catalogue {
    std::map<std::string, Json> entries;  // route name → entry, in name order
};

const char* const kFields[] = {"route_name", "widget_type", "file_path", "display_name", "deep_link", "category", "description"};

// The entry as stored: the known text fields only (others dropped), "" when missing.
std::optional<Json> cleanEntry(const BodyReader& in) {
    if (!in.isObject()) return std::nullopt;
    Json out = Json::object();
    for (const char* f : kFields) out[f] = in.text(f).left(2000).toStdString();
    if (out["route_name"].get<std::string>().empty()) return std::nullopt;
    if (in.has("last_edited_via")) out["last_edited_via"] = in.text("last_edited_via").left(200).toStdString();
    return out;
}

// The signed-in admin, or nothing (401 for no session, 403 for a non-admin account).
std::optional<QString> signedInAdmin(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return std::nullopt;
    if (!adminIds().contains(*user)) {
        reply::json(r, Json{{"success", false}, {"message", "Forbidden: admin account required"}}, Status::Forbidden);
        return std::nullopt;
    }
    return user;
}

void upsert(Catalogue& c, const Request& q, Response& r) {
    const auto entry = cleanEntry(q.body);
    if (!entry) return reply::json(r, Json{{"success", false}, {"message", "route_name is required"}}, Status::BadRequest);
    c.entries[(*entry)["route_name"].get<std::string>()] = *entry;
    reply::json(r, Json{{"success", true}, {"data", *entry}});
}

// Adds the entries the catalogue does not hold yet; existing ones (edited by an admin) stay.
void bulkSeed(Catalogue& c, const Request& q, Response& r) {
    const BodyReader& body = q.body;
    if (!body.isObject() || !body.value("entries").is_array())
        return reply::json(r, Json{{"success", false}, {"message", "entries must be a list"}}, Status::BadRequest);
    int upserted = 0, skipped = 0;
    const std::vector<BodyReader> entries = body.objects("entries");
    for (const BodyReader& item : entries) {
        const auto entry = cleanEntry(item);
        if (!entry) continue;
        const std::string key = (*entry)["route_name"].get<std::string>();
        if (c.entries.count(key)) {
            ++skipped;
        } else {
            c.entries[key] = *entry;
            ++upserted;
        }
    }
    reply::json(r, Json{{"success", true},
                        {"data", {{"upserted", upserted}, {"skipped", skipped}, {"total", entries.size()}}}});
}

}  // namespace

SANDBOX_ROUTES(debug_tools) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    auto catalogue = std::make_shared<Catalogue>();
    s->onReset([catalogue] { catalogue->entries.clear(); });

    router.add("GET", "/api/screen-catalog", [s, catalogue](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        Json list = Json::array();
        for (const auto& [name, entry] : catalogue->entries) list.push_back(entry);
        reply::json(r, Json{{"success", true}, {"data", {{"entries", list}}}});
    });
    router.add("POST", "/api/admin/screen-catalog", [s, catalogue](const Request& q, Response& r) {
        if (signedInAdmin(*s, q, r)) upsert(*catalogue, q, r);
    });
    router.add("POST", "/api/admin/screen-catalog/bulk-seed", [s, catalogue](const Request& q, Response& r) {
        if (signedInAdmin(*s, q, r)) bulkSeed(*catalogue, q, r);
    });
}
