// The mock catalogue's categories per exam track. NEET SS lists the grand-mock series and one
// topic-mock category per subject; INI-SS-ET lists whole-subject mocks only. Counts are the
// category's papers and how many of them the student has submitted.
#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace mock_catalogue_routes {

const Json& subjectCategories(SandboxState& s) {
    static const Json empty = Json::array();
    const Json& d = s.seed().get("subjects");
    return d.is_object() && d.contains("categories") && d["categories"].is_array() ? d["categories"] : empty;
}

Json categoryRow(SandboxState& s, const QString& user, const Json& c, const char* type, bool series, const std::string& subtitle,
                 bool neetSs) {
    const QString id = textOf(c, "_id");
    int papers = 0, attempted = 0;
    for (const auto& e : s.content().exams()) {
        if (textOf(e, "category_id") != id) continue;
        ++papers;
        bool done = false;
        for (const auto* ue : s.attempts().ofUser(user, textOf(e, "_id"))) done = done || ue->submitted;
        attempted += done ? 1 : 0;
    }
    return Json{{"_id", c.value("_id", "")},      {"category_id", c.value("_id", "")}, {"category_name", c.value("category_name", "")},
                {"subtitle", subtitle},           {"description", c.value("description", "")},
                {"category_type", type},          {"isSeries", series},
                {"examCount", papers},            {"AllTestCount", papers},
                {"userExamCount", attempted},     {"Neet_SS", neetSs},
                {"INISS_ET", !neetSs},            {"created_at", "2025-01-06T09:00:00.000Z"}};
}

// GET /api/v3/getAllTestCategoryByType?Neet_SS=&INISS_ET=
void categoriesByTrack(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const bool neetSs = q.queryValue(QStringLiteral("Neet_SS")) == QLatin1String("true");
    const bool iniSsEt = q.queryValue(QStringLiteral("INISS_ET")) == QLatin1String("true");
    Json list = Json::array();
    for (const auto& c : subjectCategories(s)) {
        const bool grand = textOf(c, "_id") == QLatin1String("cat-mocks");
        const std::string name = c.value("category_name", std::string());
        if (neetSs && grand)
            list.push_back(categoryRow(s, *user, c, "razirezor", true, "Full-length papers in the DM/DrNB pattern", true));
        else if (neetSs)
            list.push_back(categoryRow(s, *user, c, "topic_mock", false, "Chapter drills in " + name, true));
        else if (iniSsEt && !grand)
            list.push_back(categoryRow(s, *user, c, "subject_mock", false, "The whole of " + name + " in one paper", false));
    }
    reply::json(r, list);
}

}  // namespace mock_catalogue_routes
}  // namespace

SANDBOX_ROUTES(mock_catalogue) {
    SandboxState* s = &server.state();
    server.router().add("GET", "/api/v3/getAllTestCategoryByType",
                        [s](const Request& q, Response& r) { mock_catalogue_routes::categoriesByTrack(*s, q, r); });
}
