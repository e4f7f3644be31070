// A student's marks on a question surface (highlights, ink strokes, sticky notes): one bundle
// per student, collection, question and surface, read with one GET and written back whole with
// one PUT (large bodies arrive gzip-compressed; the server inflates them before routing).
#include <QHash>

#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// Bounds of one bundle, so no request can make the server hold more than a student could draw.
constexpr qsizetype kAnnotationMaxField = 200;
constexpr std::size_t kAnnotationMaxHighlights = 2000;
constexpr std::size_t kAnnotationMaxInks = 5000;
constexpr std::size_t kAnnotationMaxNotes = 500;

QHash<QString, Json>& annotationBundles() {
    static QHash<QString, Json> bundles;  // "user|collection|question|surface" -> bundle
    return bundles;
}

bool annotationFieldOk(const QString& value) {
    return !value.isEmpty() && value.size() <= kAnnotationMaxField && !value.contains(QLatin1Char('|'));
}

bool annotationCollectionOk(const QString& collection) {
    return collection == QLatin1String("question") || collection == QLatin1String("masterquestion");
}

QString annotationKey(const QString& user, const QString& collection, const QString& questionId, const QString& surface) {
    return user + QLatin1Char('|') + collection + QLatin1Char('|') + questionId + QLatin1Char('|') + surface;
}

// The stored bundle with only the parts the client reads, each list bounded.
std::optional<Json> annotationBundleOf(const BodyReader& data) {
    if (!data.isObject()) return std::nullopt;
    Json out = Json::object();
    const std::pair<const char*, std::size_t> lists[] = {
        {"highlights", kAnnotationMaxHighlights}, {"inks", kAnnotationMaxInks}, {"sticky_notes", kAnnotationMaxNotes}};
    for (const auto& [key, limit] : lists) {
        const Json value = data.list(key);
        if (value.size() > limit) return std::nullopt;
        out[key] = value;
    }
    if (const Json legacy = data.value("legacy"); legacy.is_object()) out["legacy"] = legacy;
    return out;
}

// GET /solution-annotation?question_id=&collection=&surface=
void loadAnnotation(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString questionId = req.queryValue(QStringLiteral("question_id"));
    const QString collection = req.queryValue(QStringLiteral("collection"));
    const QString surface = req.queryValue(QStringLiteral("surface"));
    if (!annotationFieldOk(questionId) || !annotationCollectionOk(collection) || !annotationFieldOk(surface))
        return reply::json(r, Json{{"success", false}, {"message", "question_id, collection and surface are required"}}, Status::BadRequest);
    Json body = annotationBundles().value(annotationKey(*uid, collection, questionId, surface),
                                          Json{{"highlights", Json::array()}, {"inks", Json::array()}, {"sticky_notes", Json::array()}});
    body["success"] = true;
    reply::json(r, body);
}

// PUT /solution-annotation {question_id, collection, surface, annotation_data}
void saveQuestionAnnotation(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const BodyReader& body = req.body;
    const QString questionId = body.text("question_id");
    const QString collection = body.text("collection");
    const QString surface = body.text("surface");
    if (!annotationFieldOk(questionId) || !annotationCollectionOk(collection) || !annotationFieldOk(surface))
        return reply::json(r, Json{{"success", false}, {"message", "question_id, collection and surface are required"}}, Status::BadRequest);
    const std::optional<Json> bundle = body.value("annotation_data").is_object() ? annotationBundleOf(body.object("annotation_data")) : std::nullopt;
    if (!bundle) return reply::json(r, Json{{"success", false}, {"message", "annotation_data is not a bundle"}}, Status::BadRequest);
    annotationBundles().insert(annotationKey(*uid, collection, questionId, surface), *bundle);
    reply::json(r, Json{{"success", true}});
}

}  // namespace

SANDBOX_ROUTES(question_annotations) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    s->onReset([] { annotationBundles().clear(); });
    router.add("GET", "/api/solution-annotation", [s](const Request& q, Response& r) { loadAnnotation(*s, q, r); });
    router.add("PUT", "/api/solution-annotation", [s](const Request& q, Response& r) { saveQuestionAnnotation(*s, q, r); });
}
