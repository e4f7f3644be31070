// Home lists built from the seed: featured videos, notes and tests and the mock count (today's
// quiz lives with the quiz of the day's routes).
#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

const Json& homeListSeedList(SandboxState& s, const char* doc, const char* key) {
    static const Json empty = Json::array();
    const Json& d = s.seed().get(doc);
    return d.is_object() && d.contains(key) && d[key].is_array() ? d[key] : empty;
}

Json paperRow(const Json& e, int questions) {
    return Json{{"_id", e.value("_id", "")}, {"exam_name", e.value("exam_name", "")},
                {"category_id", e.value("category_id", "")}, {"time_duration", e.value("time_duration", "")},
                {"marks_awarded", e.value("marks_awarded", 4)}, {"marks_deducted", e.value("marks_deducted", 1)},
                {"negative_marking", e.value("negative_marking", true)}, {"totalQuestions", questions},
                {"created_at", e.value("created_at", "")}};
}

// A featured test travels with its questions (and their options) so it can be taken from the
// home; the key and the explanations stay on the server until the attempt's report.
Json featuredTest(SandboxState& s, const Json& e) {
    const QStringList ids = s.content().questionIds(e);
    Json row = paperRow(e, ids.size());
    row["sid"] = e.value("_id", "");
    Json questions = Json::array();
    int number = 0;
    for (const QString& id : ids) {
        const Json* q = s.content().question(id);
        if (!q) continue;
        Json paper = ContentBank::paperQuestion(*q, textOf(e, "_id"), ++number);
        for (const char* hidden : {"correct_option", "explanation", "concise_explanation", "concise_source", "solution_enrichment"})
            paper.erase(hidden);
        paper["question_number"] = number;
        questions.push_back(paper);
    }
    row["questions"] = questions;
    return row;
}

void featured(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    Json videos = Json::array(), pdfs = Json::array(), tests = Json::array();
    for (const auto& v : homeListSeedList(s, "content", "videos"))
        // A featured video plays in the hosted player's embed page: its "video_url" is the
        // hosted-video id, "content_url" the lecture's own address.
        videos.push_back({{"_id", v.value("_id", "")}, {"isfeatured", true}, {"video_url", v.value("hosted_video_id", "")},
                          {"content_type", "video"}, {"content_url", v.value("video_url", "")},
                          {"topic_id", v.value("topic_id", "")}, {"topic_name", v.value("title", "")},
                          {"Banner_img", v.value("thumbnail", "")}});
    for (const auto& n : homeListSeedList(s, "content", "notes"))
        pdfs.push_back({{"_id", n.value("_id", "")}, {"isfeatured", true}, {"content_type", "pdf"},
                        {"content_url", n.value("pdf_url", "")}, {"topic_name", n.value("title", "")},
                        {"pdf_provider", "cdn"}, {"pdf_cdn_url", n.value("pdf_url", "")}});
    for (const auto& e : s.content().exams())
        if (textOf(e, "kind") == QLatin1String("test")) tests.push_back(featuredTest(s, e));
    reply::json(r, Json{{"video", videos}, {"PDF", pdfs}, {"test", tests}});
}

}  // namespace

SANDBOX_ROUTES(home_lists) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("GET", "/api/getFindFeatured", [s](const Request& q, Response& r) { featured(*s, q, r); });
    router.add("GET", "/api/v3/getExamCount", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        int mocks = 0;
        for (const auto& e : s->content().exams()) mocks += textOf(e, "kind") != QLatin1String("test");
        reply::json(r, Json{{"examCounts", mocks}});
    });
}
