// The student's private reflection on each mock attempt: one per attempt, written, read, listed
// per exam (newest attempt first) and deleted. Only the attempt's owner reaches it.
#include <QHash>
#include <algorithm>

#include "sandbox/src/clock.h"
#include "sandbox/src/exam_access.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace reflections_detail {

// Compared with QString::size() after trimming, so it counts UTF-16 units: 2000 pass, 2001 are
// refused, and a character outside the basic plane, such as most emoji, counts as two.
constexpr int kMaxLength = 2000;

struct Reflection {
    QString id;
    QString text;
    QString createdAt;
    QString updatedAt;
};

// The hash key keeps it to one reflection per attempt. `next` only goes up between resets, so
// deleting a reflection and writing it again gives it a new id.
struct ReflectionBook {
    QHash<QString, Reflection> byAttempt;  // user exam id -> its reflection
    int next = 1;
};

ReflectionBook& reflectionBook() {
    static ReflectionBook b;
    return b;
}

// The exam id and attempt number are read from the attempt on each call, so a Reflection holds no
// copy of them and must be paired with its own attempt.
Json toJson(const Reflection& r, const AttemptBook::UserExam& ue) {
    return Json{{"id", r.id.toStdString()},           {"user_exam_id", ue.id.toStdString()},
                {"exam_id", ue.examId.toStdString()}, {"reflection_text", r.text.toStdString()},
                {"created_at", r.createdAt.toStdString()}, {"updated_at", r.updatedAt.toStdString()},
                {"attempt_number", ue.attemptNo}};
}

// GET /student/attempt/:userExamId/reflection: the reflection, or null.
void fetch(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    // No reply is added here: on null the response stays as ownAttempt left it.
    if (!ue) return;
    const auto it = reflectionBook().byAttempt.constFind(ue->id);
    // constFind adds no entry for an unknown attempt, and a missing reflection is a success with
    // null, not a 404.
    reply::json(r, Json{{"success", true}, {"reflection", it == reflectionBook().byAttempt.constEnd() ? Json() : toJson(*it, *ue)}});
}

// PUT /student/attempt/:userExamId/reflection {reflection_text}: writes it (trimmed, not empty,
// at most 2000 characters) on a submitted attempt.
void reflectionUpsert(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    const std::optional<QString> text = req.body.optionalText("reflection_text");
    if (!text) return reply::json(r, Json{{"success", false}, {"message", "reflection_text is required"}}, Status::BadRequest);
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) return reply::json(r, Json{{"success", false}, {"message", "Reflection cannot be empty"}}, Status::BadRequest);
    if (trimmed.size() > kMaxLength) return reply::json(r, Json{{"success", false}, {"message", "Reflection too long"}}, Status::BadRequest);
    if (!ue->submitted) return reply::json(r, Json{{"success", false}, {"message", "Attempt not submitted"}}, Status::BadRequest);
    // operator[] inserts a blank entry when there is none, so every refusal must come before this
    // line; otherwise a rejected PUT would leave an empty reflection for fetch and the list to
    // show.
    Reflection& stored = reflectionBook().byAttempt[ue->id];
    // An empty id marks an entry just inserted. A later PUT skips this block and so keeps the id
    // and creation time.
    if (stored.id.isEmpty()) {
        stored.id = QStringLiteral("refl-%1").arg(reflectionBook().next++);
        stored.createdAt = utcNowText();
    }
    stored.text = trimmed;
    stored.updatedAt = utcNowText();
    reply::json(r, Json{{"success", true}, {"reflection", toJson(stored, *ue)}});
}

// DELETE /student/attempt/:userExamId/reflection
void remove(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    // remove reports whether an entry was there, so a second DELETE gets a 404.
    if (!reflectionBook().byAttempt.remove(ue->id)) return reply::json(r, Json{{"success", false}, {"message", "No reflection"}}, Status::NotFound);
    reply::json(r, Json{{"success", true}});
}

// GET /student/exam/:examId/reflections?limit&offset: the student's reflections on the exam's
// attempts, newest attempt first.
void listForExam(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString examId = req.params.value(QStringLiteral("examId"));
    std::vector<const AttemptBook::UserExam*> attempts = s.attempts().ofUser(*uid, examId);
    std::reverse(attempts.begin(), attempts.end());  // the book keeps them oldest first
    // Gathered in full before paging, so limit and offset count reflections, not attempts, and
    // total covers all pages.
    Json all = Json::array();
    for (const auto* ue : attempts) {
        const auto it = reflectionBook().byAttempt.constFind(ue->id);
        if (it != reflectionBook().byAttempt.constEnd()) all.push_back(toJson(*it, *ue));
    }
    // Absent gives 20; 500 becomes 100; 0 or unreadable text, which toInt turns into 0, becomes 1.
    const int limit = req.query.hasQueryItem(QStringLiteral("limit")) ? qBound(1, req.queryValue(QStringLiteral("limit")).toInt(), 100) : 20;
    const int offset = qMax(0, req.queryValue(QStringLiteral("offset")).toInt());
    Json page = Json::array();
    // With 5 reflections, offset 3 and limit 20, this sends indexes 3 and 4. An offset past the
    // end gives an empty page.
    for (int i = offset; i < int(all.size()) && i < offset + limit; ++i) page.push_back(all[size_t(i)]);
    reply::json(r, Json{{"success", true}, {"reflections", page}, {"total", all.size()}});
}

}  // namespace reflections_detail
}  // namespace

SANDBOX_ROUTES(reflections) {
    using namespace reflections_detail;
    Router& router = server.router();
    SandboxState* s = &server.state();
    // Replacing the whole book also puts `next` back to 1, so ids start again at refl-1.
    s->onReset([] { reflectionBook() = ReflectionBook(); });
    const char* attempt = "/api/student/attempt/:userExamId/reflection";
    router.add("GET", attempt, [s](const Request& q, Response& r) { fetch(*s, q, r); });
    router.add("PUT", attempt, [s](const Request& q, Response& r) { reflectionUpsert(*s, q, r); });
    router.add("DELETE", attempt, [s](const Request& q, Response& r) { remove(*s, q, r); });
    router.add("GET", "/api/student/exam/:examId/reflections", [s](const Request& q, Response& r) { listForExam(*s, q, r); });
}
