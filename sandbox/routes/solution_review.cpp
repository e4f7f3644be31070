// What the solution review shows around one solved question: the lectures and notes that teach
// its topic (lecture chapters as the moments where the concept is taught), the concepts it
// builds on (drawn from the questions of the same chapter), and the similar questions of the
// bank with the student's record on them. Mock questions ("masterquestion") are the same bank
// questions here. An unknown question is a 404; a collection other than the two is a 400.
// Also the student's concept progress over the attempts it submitted, and drill sets of
// questions it has not answered yet.
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "sandbox/src/auth.h"
#include "sandbox/src/practised_questions.h"
#include "sandbox/src/question_topic.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/text_conversions.h"

using namespace sandbox;

namespace {
namespace solution_review_routes {

const Json* questionOf(SandboxState& s, const Request& q, Response& r) {
    const QString collection = q.queryValue(QStringLiteral("collection"));
    if (collection != QLatin1String("question") && collection != QLatin1String("masterquestion")) {
        reply::fail(r, Status::BadRequest, QStringLiteral("collection must be question or masterquestion"));
        return nullptr;
    }
    const Json* question = s.content().question(q.params.value(QStringLiteral("id")));
    if (!question) reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
    return question;
}

QString chapterOf(const Json& question) { return textOf(question, "chapter_id"); }

QString mmss(int seconds) { return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0')); }

// A word with a plural "s" folded away, so that a chapter on "Stress tests" meets a question on
// an exercise test.
QString folded(const QString& word) { return word.size() > 3 && word.endsWith(QLatin1Char('s')) ? word.chopped(1) : word; }

QSet<QString> foldedWords(const QString& text) {
    QSet<QString> out;
    for (const QString& w : QuestionTopic::wordsOf(text)) out.insert(folded(w));
    return out;
}

// The moments of a lecture where the question's concept is taught: the chapters whose titles
// share words with the question's stem (twice the weight) or its explanation, the best match
// first; none when no chapter's title does, as a lecture's first minute is not the concept's
// moment just because it comes first.
Json matchedMoments(const Json& video, const Json& question) {
    const QSet<QString> asked = foldedWords(plainText(textOf(question, "question_text")));
    const QSet<QString> explained =
        foldedWords(plainText(textOf(question, "explanation")) + QLatin1Char(' ') + plainText(textOf(question, "concise_explanation")));
    std::vector<std::pair<int, Json>> scored;
    for (const Json& c : video.value("chapters", Json::array())) {
        const QString title = QString::fromStdString(c.value("title", std::string()));
        int score = 0;
        for (const QString& w : foldedWords(title)) score += asked.contains(w) ? 2 : explained.contains(w) ? 1 : 0;
        if (score == 0) continue;
        scored.emplace_back(score, Json{{"time", mmss(c.value("start", 0)).toStdString()}, {"matched_concept", std8(title)}, {"chapter_title", std8(title)}});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Json moments = Json::array();
    for (const auto& [score, moment] : scored) moments.push_back(moment);
    return moments;
}

// GET /solution-review/question/:id/related-content?collection=
// Each note and lecture carries its id and its address, which the reader and the player open.
void relatedContent(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    const Json* question = questionOf(s, q, r);
    if (!question) return;
    const QString topic = textOf(*question, "topic_id");
    const QString chapter = chapterOf(*question);
    const QString subject = textOf(*question, "subject_id");
    const Json& library = s.seed().get("content");
    Json videos = Json::array();
    for (const Json& v : library.value("videos", Json::array())) {
        const bool sameTopic = textOf(v, "topic_id") == topic;
        if (!sameTopic && textOf(v, "subcategory_id") != chapter) continue;
        videos.push_back(Json{{"_id", v.value("_id", std::string())},
                              {"title", v.value("title", std::string())},
                              {"banner_img", v.value("thumbnail", std::string())},
                              {"video_url", v.value("video_url", std::string())},
                              {"topic_id", v.value("topic_id", std::string())},
                              {"is_featured", false},
                              {"video_provider", "bunny"},
                              {"matched_timestamps", sameTopic ? matchedMoments(v, *question) : Json::array()},
                              {"match_tier", sameTopic ? "same_concept" : "super_concept"}});
    }
    // Lectures of the question's own concept come before the rest of its chapter.
    std::stable_sort(videos.begin(), videos.end(), [](const Json& a, const Json& b) {
        return a.value("match_tier", std::string()) == "same_concept" && b.value("match_tier", std::string()) != "same_concept";
    });
    Json notes = Json::array();
    for (const Json& n : library.value("notes", Json::array())) {
        if (textOf(n, "category_id") != subject) continue;
        notes.push_back(Json{{"_id", n.value("_id", std::string())},
                             {"title", n.value("title", std::string())},
                             {"banner_img", n.value("thumbnail", std::string())},
                             {"content_url", n.value("pdf_url", std::string())},
                             {"is_featured", false},
                             {"match_tier", "same_topic"}});
    }
    reply::json(r, Json{{"success", true}, {"source_topic_name", question->value("topicName", std::string())}, {"notes", notes}, {"videos", videos}});
}

// GET /solution-review/question/:id/prerequisites?collection=
// The subtopic is the concept the question builds on; the other topics of its chapter are
// concepts met alongside it.
void prerequisites(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    const Json* question = questionOf(s, q, r);
    if (!question) return;
    Json items = Json::array();
    const std::string subtopic = question->value("subtopicName", std::string());
    if (!subtopic.empty())
        items.push_back(Json{{"concept", Json{{"_id", "concept-" + question->value("topic_id", std::string())}, {"name", subtopic},
                                              {"topic_id", question->value("topic_id", std::string())}}},
                             {"edge_kind", "prereq"}, {"weight", 0.82}, {"support_count", 41}});
    QStringList seen{QString::fromStdString(question->value("topicName", std::string()))};
    for (const Json& other : s.content().questions()) {
        if (items.size() >= 4) break;
        if (chapterOf(other) != chapterOf(*question)) continue;
        const QString name = textOf(other, "topicName");
        if (name.isEmpty() || seen.contains(name)) continue;
        seen << name;
        items.push_back(Json{{"concept", Json{{"_id", "concept-" + other.value("topic_id", std::string())}, {"name", name.toStdString()},
                                              {"topic_id", other.value("topic_id", std::string())}}},
                             {"edge_kind", "co_occur"}, {"weight", 0.35}, {"support_count", 12}});
    }
    reply::json(r, Json{{"success", true}, {"prerequisites", items}});
}

// GET /solution-review/question/:id/similar?collection=&limit=
// The similar MCQs are the question's concept (its topic), as the practice screen's related list
// reads them: each with the student's latest judged answer to it in any mode; the total and the
// summary count them, how many the student answered and how many were last answered right. The
// chapter's other topics are other concepts, no variants of this one.
void solutionReviewSimilar(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const Json* question = questionOf(s, q, r);
    if (!question) return;
    const int limit = std::clamp(q.queryValue(QStringLiteral("limit")).toInt(), 1, 50);
    const QString id = textOf(*question, "_id");
    const PractisedQuestions practised(s.attempts(), s.content(), *user);
    Json sameConcept = Json::array();
    int attempted = 0, correct = 0;
    for (const Json& other : s.content().questions()) {
        if (int(sameConcept.size()) >= limit) break;
        if (textOf(other, "_id") == id || textOf(other, "topic_id") != textOf(*question, "topic_id")) continue;
        const PractisedQuestions::Verdict verdict = practised.verdict(textOf(other, "_id"));
        const QString status = verdict == PractisedQuestions::Verdict::unjudged ? QStringLiteral("not_attempted")
                               : verdict == PractisedQuestions::Verdict::right  ? QStringLiteral("correct")
                                                                                : QStringLiteral("incorrect");
        if (verdict != PractisedQuestions::Verdict::unjudged) ++attempted;
        if (verdict == PractisedQuestions::Verdict::right) ++correct;
        sameConcept.push_back(Json{{"_id", other.value("_id", std::string())}, {"question_text", other.value("question_text", std::string())},
                                   {"topic_id", other.value("topic_id", std::string())}, {"topic_name", other.value("topicName", std::string())},
                                   {"difficulty", other.value("difficulty", std::string("medium"))}, {"attempt_status", status.toStdString()}});
    }
    reply::json(r, Json{{"success", true},
                      {"source_topic_name", question->value("topicName", std::string())},
                      {"total", sameConcept.size()},
                      {"tiers", Json{{"same_concept", sameConcept}, {"super_concept", Json::array()}, {"exact_topic", Json::array()},
                                     {"same_subcategory", Json::array()}, {"concept_match", Json::array()}}},
                      {"user_summary", Json{{"attempted", attempted}, {"correct", correct}}}});
}

// GET /student/concept-progress?days=30
// A concept per topic the student answered in the window (every judged answer of any mode, as
// every other verdict on a topic counts them): weak below 60 % accuracy (weakest first), strong
// from 75 % (strongest first).
void conceptProgress(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    bool given = false;
    const int days = q.queryValue(QStringLiteral("days")).toInt(&given);
    if (!q.queryValue(QStringLiteral("days")).isEmpty() && (!given || days < 1 || days > 365))
        return reply::fail(r, Status::BadRequest, QStringLiteral("days must be 1 to 365"));
    const QDate since = QDateTime::currentDateTimeUtc().date().addDays(-(given ? days : 30) + 1);
    struct Tally { std::string id, name, topic; int attempted = 0, correct = 0; };
    QMap<QString, Tally> topics;
    const QHash<QString, PractisedQuestions::Tally> answered = PractisedQuestions(s.attempts(), s.content(), *user, since).byTopic();
    // A topic's name, from the first of its questions (one pass over the bank, not one a topic).
    QHash<QString, std::string> names;
    for (const Json& question : s.content().questions()) {
        const QString topic = textOf(question, "topic_id");
        if (answered.contains(topic) && !names.contains(topic)) names.insert(topic, question.value("topicName", std::string()));
    }
    for (auto a = answered.constBegin(); a != answered.constEnd(); ++a) {
        if (!names.contains(a.key()) || a->answers == 0) continue;
        Tally& t = topics[a.key()];
        t.id = "concept-" + a.key().toStdString();
        t.name = names.value(a.key());
        t.topic = a.key().toStdString();
        t.attempted = a->answers;
        t.correct = a->right;
    }
    QList<Tally> weak, strong;
    int attempted = 0, correct = 0;
    for (const Tally& t : topics) {
        attempted += t.attempted;
        correct += t.correct;
        const double accuracy = double(t.correct) / t.attempted;
        if (accuracy < 0.6) weak.append(t);
        else if (accuracy >= 0.75) strong.append(t);
    }
    const auto accuracyOf = [](const Tally& t) { return double(t.correct) / t.attempted; };
    std::sort(weak.begin(), weak.end(), [&](const Tally& a, const Tally& b) { return accuracyOf(a) < accuracyOf(b); });
    std::sort(strong.begin(), strong.end(), [&](const Tally& a, const Tally& b) { return accuracyOf(a) > accuracyOf(b); });
    const auto list = [&](const QList<Tally>& tallies, bool isWeak) {
        Json out = Json::array();
        for (const Tally& t : tallies)
            out.push_back(Json{{"concept_id", t.id}, {"name", t.name}, {"attempted", t.attempted}, {"correct", t.correct},
                               {"accuracy", accuracyOf(t)}, {"weakness", isWeak ? 1.0 - accuracyOf(t) : 0.0},
                               {"slug", t.topic}, {"topic_id", t.topic}, {"super_concept_slug", ""}});
        return out;
    };
    reply::json(r, Json{{"success", true}, {"weak", list(weak, true)}, {"strong", list(strong, false)},
                        {"summary", Json{{"avg_accuracy", attempted ? double(correct) / attempted : 0.0},
                                         {"total_concepts_seen", topics.size()}, {"weak_count", weak.size()}, {"strong_count", strong.size()}}}});
}

// POST /student/concept-drill {"concept_ids", "cross_topic", "limit"}
// Unseen questions of the concepts' topics, then (cross-topic) of their chapters.
void conceptDrill(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const BodyReader& body = q.body;
    if (!body.isObject()) return reply::fail(r, Status::BadRequest, QStringLiteral("Body must be a JSON object"));
    QSet<QString> topics;
    for (QString id : body.texts("concept_ids")) topics.insert(id.remove(QStringLiteral("concept-")));
    const bool crossTopic = body.flag("cross_topic");
    const int limit = int(body.clampedInteger("limit", 15, 1, 50));
    QSet<QString> chapters;
    for (const Json& question : s.content().questions())
        if (topics.contains(textOf(question, "topic_id"))) chapters.insert(textOf(question, "chapter_id"));
    const PractisedQuestions answered(s.attempts(), s.content(), *user);
    Json picked = Json::array();
    for (int pass = 0; pass < (crossTopic ? 2 : 1); ++pass)
        for (const Json& question : s.content().questions()) {
            if (int(picked.size()) >= limit) break;
            const QString id = textOf(question, "_id");
            const bool sameTopic = topics.contains(textOf(question, "topic_id"));
            if (answered.contains(id) || (pass == 0 ? !sameTopic : sameTopic || !chapters.contains(textOf(question, "chapter_id")))) continue;
            picked.push_back(Json{{"_id", id.toStdString()}, {"question_text", question.value("question_text", std::string())}});
        }
    reply::json(r, Json{{"success", true}, {"questions", picked}});
}

// POST /faculty-doubt/create {question_id?, mcq_display_id?, question_type, doubt_text, doubt_category}:
// a doubt needs a question the bank knows (by id, or a display id alone), text and one of the
// five categories. The reply names the doubt and says the AI answers first.
void facultyDoubt(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const BodyReader& body = q.body;
    if (!body.isObject()) return reply::fail(r, Status::BadRequest, QStringLiteral("Body must be a JSON object"));
    const QString questionId = body.text("question_id");
    const QString displayId = body.text("mcq_display_id");
    if (questionId.isEmpty() && displayId.isEmpty())
        return reply::fail(r, Status::BadRequest, QStringLiteral("question_id or mcq_display_id is required"));
    if (!questionId.isEmpty() && !s.content().question(questionId))
        return reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
    if (body.text("doubt_text").trimmed().isEmpty()) return reply::fail(r, Status::BadRequest, QStringLiteral("doubt_text is required"));
    static const QStringList kCategories{"concept", "answer_wrong", "explanation_unclear", "image_issue", "other"};
    if (!kCategories.contains(body.text("doubt_category")))
        return reply::fail(r, Status::BadRequest, QStringLiteral("doubt_category is not known"));
    static int next = 0;
    reply::json(r, Json{{"success", true},
                        {"doubt", {{"_id", QStringLiteral("doubt-%1").arg(++next).toStdString()},
                                   {"user_id", user->toStdString()},
                                   {"question_id", questionId.toStdString()},
                                   {"status", "ai_answering"}}}},
                Status::Created);
}

}  // namespace solution_review_routes
}  // namespace

SANDBOX_ROUTES(solution_review) {
    using namespace solution_review_routes;
    SandboxState* s = &server.state();
    server.router().add("GET", "/api/solution-review/question/:id/related-content", [s](const Request& q, Response& r) { relatedContent(*s, q, r); });
    server.router().add("GET", "/api/solution-review/question/:id/prerequisites", [s](const Request& q, Response& r) { prerequisites(*s, q, r); });
    server.router().add("GET", "/api/solution-review/question/:id/similar", [s](const Request& q, Response& r) { solutionReviewSimilar(*s, q, r); });
    server.router().add("GET", "/api/student/concept-progress", [s](const Request& q, Response& r) { conceptProgress(*s, q, r); });
    server.router().add("POST", "/api/student/concept-drill", [s](const Request& q, Response& r) { conceptDrill(*s, q, r); });
    server.router().add("POST", "/api/faculty-doubt/create", [s](const Request& q, Response& r) { facultyDoubt(*s, q, r); });
}
