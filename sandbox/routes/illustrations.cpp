// Cover illustrations of taxonomy nodes for list screens: POST /api/illustrations/lookup with
// {"refs": [{"scope", "id"}, …]}. A paper or chapter id of the seeded bank gets the pictures of
// its subject (the sandbox draws them at start); an id the bank does not know is left out, so
// its card keeps its status tile.
#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

constexpr size_t kMaxRefs = 200;

struct SubjectArt {
    const char* subject;  // as the exams name it
    const char* file;     // images/illustration-<file>-landscape.png
    const char* colour;   // the picture's main colour
};
const SubjectArt kArt[] = {{"Cardiology", "cardiology", "#7A1F2B"},
                           {"Nephrology", "nephrology", "#7A3A1F"},
                           {"Neurology", "neurology", "#1F3F7A"},
                           {"Gastroenterology", "gastroenterology", "#7A521F"}};
const SubjectArt kMixed{"", "mixed", "#3B1F7A"};

// The picture of an exam: its one subject's, or the mixed one for a paper of several subjects.
const SubjectArt& artOf(const Json& exam) {
    const Json subjects = exam.value("subject_names", Json::array());
    if (subjects.is_array() && subjects.size() == 1 && subjects[0].is_string())
        for (const SubjectArt& art : kArt)
            if (QString::fromStdString(subjects[0].get<std::string>()).compare(QLatin1String(art.subject), Qt::CaseInsensitive) == 0) return art;
    return kMixed;
}

// The picture of a catalogue node (a subject, chapter or topic of the seeded subjects): its
// subject's; none for an id the catalogue does not hold.
const SubjectArt* artOfNode(const SandboxState& s, const QString& id) {
    const Json& doc = s.seed().get("subjects");
    if (!doc.is_object() || !doc.contains("categories") || !doc["categories"].is_array()) return nullptr;
    for (const Json& c : doc["categories"]) {
        bool holds = textOf(c, "_id") == id;
        for (const Json& sub : c.value("subcategories", Json::array())) {
            holds = holds || textOf(sub, "_id") == id;
            for (const Json& t : sub.value("topics", Json::array())) holds = holds || textOf(t, "_id") == id;
        }
        if (!holds) continue;
        for (const SubjectArt& art : kArt)
            if (textOf(c, "category_name").compare(QLatin1String(art.subject), Qt::CaseInsensitive) == 0) return &art;
        return &kMixed;
    }
    return nullptr;
}

Json itemFor(const SandboxState& s, const QString& scope, const QString& id, const SubjectArt& art) {
    const QString base = s.origin() + QStringLiteral("/media/images/illustration-") + QString::fromLatin1(art.file);
    return Json{{"ref", {{"scope", scope.toStdString()}, {"id", id.toStdString()}}},
                {"topic_key", (scope + QLatin1Char('-') + id).toStdString()},
                {"landscape_url", (base + QStringLiteral("-landscape.png")).toStdString()},
                {"portrait_url", (base + QStringLiteral("-portrait.png")).toStdString()},
                {"dominant_color", art.colour}};
}

}  // namespace

SANDBOX_ROUTES(illustrations) {
    SandboxState* s = &server.state();
    server.router().add("POST", "/api/illustrations/lookup", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const BodyReader& body = q.body;
        if (!body.isObject() || !body.value("refs").is_array())
            return reply::fail(r, Status::BadRequest, QStringLiteral("refs is required"));
        const std::vector<BodyReader> refs = body.objects("refs");
        if (refs.size() > kMaxRefs) return reply::fail(r, Status::PayloadTooLarge, QStringLiteral("at most 200 refs per call"));
        Json items = Json::array();
        for (const BodyReader& ref : refs) {
            const QString scope = ref.text("scope"), id = ref.text("id");
            if (id.isEmpty()) continue;
            if (const Json* exam = s->content().exam(id)) items.push_back(itemFor(*s, scope, id, artOf(*exam)));
            else if (const SubjectArt* art = artOfNode(*s, id)) items.push_back(itemFor(*s, scope, id, *art));
        }
        reply::json(r, Json{{"success", true}, {"items", items}});
    });
}
