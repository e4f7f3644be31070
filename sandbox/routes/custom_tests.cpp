// Custom tests (custom modules): the question pool by subject, chapter and topic, creation from
// the pool with the server's checks, management (rename, duplicate, re-roll, schedule, delete),
// metadata and insights, the user exam of a custom test and its questions.
#include <QRandomGenerator>
#include <limits>

#include "sandbox/src/auth.h"
#include "sandbox/src/bookmark_test_attempts.h"
#include "sandbox/src/custom_test_book.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

CustomTestBook& customTestBook() { return CustomTestBook::shared(); }

// A list of a seed document, by reference (the empty list when it is missing).
const Json& customTestSeedList(SandboxState& s, const char* document, const char* key) {
    static const Json empty = Json::array();
    const Json& doc = s.seed().get(document);
    const auto it = doc.find(key);
    return it != doc.end() && it->is_array() ? *it : empty;
}
// The question bank the builder counts and draws from: the one every MCQ-bank level counts, the
// seeded questions with each topic paper's own, so a chapter's count here is the catalogue's.
const Json& questionsOf(SandboxState& s) { return s.content().questions(); }
const Json& categoriesOf(SandboxState& s) { return customTestSeedList(s, "subjects", "categories"); }

int customTestCountWhere(SandboxState& s, const char* key, const QString& id) {
    int n = 0;
    for (const auto& q : questionsOf(s)) n += textOf(q, key) == id ? 1 : 0;
    return n;
}

QStringList idsOf(const Json& list, const char* key) {
    QStringList out;
    for (const auto& item : list.is_array() ? list : Json::array()) {
        if (item.is_string()) out << QString::fromStdString(item.get<std::string>());
        else out << textOf(item, key);
    }
    out.removeAll(QString());
    return out;
}

// The pool of a request: the questions of the picked tests when the builder sent tests; else the
// questions of the chosen chapters (or subjects), narrowed by topics.
// The lists name ids, or objects that carry them.
QStringList customTestPool(SandboxState& s, const BodyReader& body) {
    // A module made of chosen questions (the bookmarks' "Create custom module") keeps those the
    // bank knows, in the order sent.
    const QStringList chosen = idsOf(body.list("question_ids"), "");
    if (!chosen.isEmpty()) {
        QStringList known;
        for (const auto& q : questionsOf(s)) known << textOf(q, "_id");
        QStringList out;
        for (const QString& id : chosen)
            if (known.contains(id) && !out.contains(id)) out << id;
        return out;
    }
    const QStringList exams = idsOf(body.list("exam"), "exam_id");
    if (!exams.isEmpty()) {
        QStringList out;
        for (const QString& id : exams)
            if (const Json* exam = s.content().exam(id))
                for (const QString& q : s.content().questionIds(*exam))
                    if (!out.contains(q)) out << q;
        if (!out.isEmpty()) return out;
    }
    QStringList chapters = idsOf(body.list("subcategory"), "subcategory_id") + idsOf(body.list("chapter_ids"), "");
    const QStringList subjects = idsOf(body.list("category"), "category_id");
    const QStringList topics = idsOf(body.list("topic_ids"), "");
    // The builder's difficulty filter ("easy", "moderate", "hard") narrows the pool too.
    QStringList difficulty = idsOf(body.list("difficulty"), "");
    if (difficulty.contains(QLatin1String("moderate"))) difficulty << QStringLiteral("medium");  // the bank's word for it
    QStringList out;
    for (const auto& q : questionsOf(s)) {
        const bool inChapter = chapters.isEmpty() ? subjects.contains(textOf(q, "subject_id")) : chapters.contains(textOf(q, "chapter_id"));
        if (inChapter && (topics.isEmpty() || topics.contains(textOf(q, "topic_id"))) && (difficulty.isEmpty() || difficulty.contains(textOf(q, "difficulty"))))
            out << textOf(q, "_id");
    }
    return out;
}

// The "id" query of a catalogue list: the builder joins the picked ids with ",".
QStringList idList(const Request& q) {
    QStringList ids = q.queryValue(QStringLiteral("id")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& id : ids) id = id.trimmed();
    return ids.mid(0, 200);
}

Json toArray(const QStringList& ids) {
    Json out = Json::array();
    for (const auto& id : ids) out.push_back(id.toStdString());
    return out;
}

void create(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const BodyReader& body = req.body;
    if (body.text("testName").trimmed().isEmpty())
        return reply::json(r, Json{{"message", "Give the module a name"}}, Status::UnprocessableEntity);
    // A module's name is kept to what the rename field allows.
    if (body.text("testName").trimmed().size() > 64)
        return reply::json(r, Json{{"message", "Keep the module name to 64 characters"}}, Status::UnprocessableEntity);
    QStringList ids = customTestPool(s, body);
    const int wanted = int(body.integer("NumberOfQuestions", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (ids.isEmpty()) return reply::json(r, Json{{"message", "Pick at least one chapter with questions"}}, Status::UnprocessableEntity);
    if (wanted <= 0) return reply::json(r, Json{{"message", "Choose how many questions the module should have"}}, Status::UnprocessableEntity);
    const bool shuffle = body.flag("shuffle");
    if (shuffle) std::shuffle(ids.begin(), ids.end(), *QRandomGenerator::global());
    ids = ids.mid(0, wanted);
    // The module keeps what the builder sent (the list shows it back), each field the other
    // routes read of it checked for its type.
    Json test = body.json();
    for (const char* key : {"testName", "Description", "time_duration"}) test[key] = body.text(key).left(2000).toStdString();
    for (const char* key : {"category", "subcategory", "topic", "exam", "chapter_ids", "topic_ids", "difficulty"}) test[key] = body.list(key);
    test["shuffle"] = shuffle;
    test["_id"] = customTestBook().nextTestId().toStdString();
    test["user_id"] = uid->toStdString();
    test["question_id"] = toArray(ids);
    test["NumberOfQuestions"] = ids.size();
    test["attempt"] = 0;
    test["marks_awarded"] = body.number("marks_awarded", 4, 0, 1000);
    test["marks_deducted"] = body.number("marks_deducted", 1, 0, 1000);
    test["created_at"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    customTestBook().tests().push_back(test);
    reply::json(r, test, Status::Created);
}

Json customTestQuestionRows(SandboxState& s, const Json& test);

// The names of the subjects, chapters or topics a module was built from, looked up in the tree.
Json namesOf(SandboxState& s, const QStringList& ids, const char* level) {
    Json names = Json::array();
    for (const auto& c : categoriesOf(s)) {
        if (std::string(level) == "category" && ids.contains(textOf(c, "_id"))) names.push_back(c.value("category_name", ""));
        for (const auto& sub : c.value("subcategories", Json::array())) {
            if (std::string(level) == "subcategory" && ids.contains(textOf(sub, "_id")))
                names.push_back(sub.value("subcategory_name", ""));
            for (const auto& t : sub.value("topics", Json::array()))
                if (std::string(level) == "topic" && ids.contains(textOf(t, "_id"))) names.push_back(t.value("topic_name", ""));
        }
    }
    return names;
}

// A module as the list of the user's modules shows it: the chosen subjects, chapters, topics and
// exams as counts, their names as lists, the settings and the questions.
Json listRow(SandboxState& s, const Json& t) {
    Json row = t;
    const QStringList subjects = idsOf(t.value("category", Json::array()), "category_id");
    const QStringList chapters = idsOf(t.value("subcategory", Json::array()), "subcategory_id");
    const QStringList topics = idsOf(t.value("topic", Json::array()), "topic_id") + idsOf(t.value("topic_ids", Json::array()), "");
    row["category"] = subjects.size();
    row["subcategory"] = chapters.size();
    row["topic"] = topics.size();
    row["exam"] = idsOf(t.value("exam", Json::array()), "exam_id").size();
    row["category_names"] = namesOf(s, subjects, "category");
    row["subcategory_names"] = namesOf(s, chapters, "subcategory");
    row["topic_names"] = namesOf(s, topics, "topic");
    row["RemainingAttempts"] = std::max(0, 3 - t.value("attempt", 0));
    row["test"] = customTestQuestionRows(s, t);
    return row;
}

Json* ownTest(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return nullptr;
    Json* t = customTestBook().find(*uid, req.params.value(QStringLiteral("id")));
    if (!t) reply::json(r, Json{{"message", "Module not found"}}, Status::NotFound);
    return t;
}

Json customTestQuestionRows(SandboxState& s, const Json& test) {
    Json rows = Json::array();
    int n = 0;
    for (const auto& id : test.value("question_id", Json::array()))
        if (const Json* q = s.content().question(QString::fromStdString(id.get<std::string>())))
            rows.push_back(ContentBank::paperQuestion(*q, textOf(test, "_id"), ++n));
    return rows;
}

// The custom test a start names: its own id, or, from a module's practice sheet, the id of the
// student's practice attempt of it ("Answered" and "Unanswered" go on from that attempt).
QString customTestOfStart(SandboxState& s, const QString& uid, const QString& id) {
    const AttemptBook::UserExam* ue = id.isEmpty() ? nullptr : s.attempts().find(id);
    return ue && ue->userId == uid && ue->kind == QLatin1String("custom") ? ue->examId : id;
}

// The student's own attempt `id` when it carries a paper of its own (a practice the server made,
// such as one of bookmarks); none otherwise.
const AttemptBook::UserExam* attemptOverOwnPaper(SandboxState& s, const QString& uid, const QString& id) {
    const AttemptBook::UserExam* ue = id.isEmpty() ? nullptr : s.attempts().find(id);
    return ue && ue->userId == uid && !ue->paper.isEmpty() ? ue : nullptr;
}

// POST /customUserExamCreate?type=…: an attempt of one of the user's custom tests ("customTest_id"),
// or a practice retake of a bank test ("exam_id"). The attempt's paper is the test's questions as
// they are now, so a later re-roll does not change an attempt under way.
void createUserExam(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    if (answerBookmarkTestUserExam(s, *uid, q, r)) return;  // a test built from bookmarks
    const BodyReader& body = q.body;
    const QString testId = customTestOfStart(s, *uid, body.text("customTest_id"));
    const QString examId = body.text("exam_id");
    AttemptBook::UserExam* ue = nullptr;
    const AttemptBook::UserExam* ownPaper = attemptOverOwnPaper(s, *uid, body.text("customTest_id"));
    if (ownPaper && !customTestBook().find(*uid, testId)) {
        // A retake of a practice the server made (of bookmarks): a new attempt over its questions.
        const AttemptBook::UserExam source = *ownPaper;
        ue = &s.attempts().createForPaper(*uid, source.examId, source.paper, body);
        ue->kind = QStringLiteral("custom");
        ue->title = source.title;
        ue->duration = source.duration;
    } else if (!testId.isEmpty()) {
        Json* t = customTestBook().find(*uid, testId);
        if (!t) return reply::json(r, Json{{"message", "Module not found"}}, Status::InternalServerError);
        QStringList paper;
        for (const auto& id : t->value("question_id", Json::array())) paper << QString::fromStdString(id.get<std::string>());
        ue = &s.attempts().createForPaper(*uid, testId, paper, body);
        ue->kind = QStringLiteral("custom");
        ue->title = CustomTestBook::isModule(*t) ? textOf(*t, "testName") : textOf(*t, "test_name");
        ue->duration = textOf(*t, "time_duration");
        ue->marksAwarded = t->value("marks_awarded", 4.0);
        ue->marksDeducted = t->value("marks_deducted", 1.0);
        (*t)["attempt"] = t->value("attempt", 0) + 1;
    } else {
        const Json* exam = examId.isEmpty() ? nullptr : s.content().exam(examId);
        if (!exam) return reply::json(r, Json{{"message", "Choose a module or a test to start"}}, Status::InternalServerError);
        ue = &s.attempts().create(*uid, *exam, body);
    }
    // A start that says it is a timed test ("isPractice": false) stays one; every other start
    // of a module is its practice, as before.
    ue->practice = !(body.value("isPractice").is_boolean() && !body.flag("isPractice"));
    Json reply = ExamViews::createReply(*ue);
    reply["customTest_id"] = testId.toStdString();
    reply["type"] = q.queryValue(QStringLiteral("type")).toStdString();
    for (const char* key : {"isAllQSolve", "isAll", "isCustom"})
        if (body.has(key)) reply[key] = body.value(key);
    reply["NumberOfQuestions"] = AttemptBook::questionIds(*ue, s.content()).size();
    reply::json(r, reply, Status::Created);
}

// The topics of a test the user gets wrong most, over every submitted attempt of it: accuracy
// below 60 % on at least two answered questions, weakest first.
Json weakSpots(SandboxState& s, const Json& test) {
    struct Tally { QString name; int correct = 0, answered = 0; };
    QMap<QString, Tally> topics;
    for (const auto* ue : s.attempts().ofUser(textOf(test, "user_id"), textOf(test, "_id"))) {
        if (!ue->submitted) continue;
        for (const auto& a : ue->answers) {
            const Json* q = s.content().question(a.questionId);
            if (!q || a.selected.isEmpty()) continue;
            Tally& t = topics[textOf(*q, "topic_id")];
            t.name = textOf(*q, "topicName");
            ++t.answered;
            t.correct += a.selected == textOf(*q, "correct_option") ? 1 : 0;
        }
    }
    std::vector<std::pair<QString, Tally>> weak;
    for (auto it = topics.constBegin(); it != topics.constEnd(); ++it)
        if (it->answered >= 2 && it->correct * 100 < 60 * it->answered) weak.emplace_back(it.key(), it.value());
    std::stable_sort(weak.begin(), weak.end(), [](const auto& a, const auto& b) {
        return a.second.correct * b.second.answered < b.second.correct * a.second.answered;
    });
    Json out = Json::array();
    for (const auto& [id, t] : weak)
        out.push_back({{"topic_id", id.toStdString()}, {"topic_name", t.name.toStdString()}, {"answered", t.answered},
                       {"correct", t.correct}, {"accuracy_pct", t.correct * 100.0 / t.answered}});
    return out;
}

// POST /__sandbox/custom-modules/duration {"minutes": n}: every custom module made so far lasts n
// minutes (1 to 600), so that a walk of the real program sits a section-wise attempt to its end
// in moments of wall clock. Answers the ids of the modules changed.
void shortenModules(const Request& q, Response& r) {
    constexpr int kMaxMinutes = 600;
    const std::optional<qint64> given = q.body.optionalInteger("minutes", 1, kMaxMinutes);
    if (!given) return reply::fail(r, Status::BadRequest, QStringLiteral("minutes must be a whole number from 1 to 600"));
    const int minutes = int(*given);
    Json changed = Json::array();
    for (auto& t : customTestBook().tests()) {
        if (!CustomTestBook::isModule(t)) continue;
        t["time_duration"] = AttemptBook::hms(minutes * 60).toStdString();
        changed.push_back(t.value("_id", ""));
    }
    reply::ok(r, Json{{"minutes", minutes}, {"modules", changed}});
}

void customTestRegisterRoutes(Router& router, SandboxState* s) {
    router.add("POST", "/__sandbox/custom-modules/duration", [](const Request& q, Response& r) { shortenModules(q, r); });
    // The modules made so far, for a walk that checks their attempts: id, name and duration.
    router.add("GET", "/__sandbox/custom-modules", [](const Request&, Response& r) {
        Json list = Json::array();
        for (const auto& t : customTestBook().tests())
            if (CustomTestBook::isModule(t))
                list.push_back({{"id", t.value("_id", "")}, {"name", t.value("testName", "")}, {"time_duration", t.value("time_duration", "")}});
        reply::ok(r, list);
    });
    router.add("POST", "/api/CustomTest/create", [s](const Request& q, Response& r) { create(*s, q, r); });
    // The bookmarks' module builder spells the path with a small c.
    router.add("POST", "/api/customTest/create", [s](const Request& q, Response& r) { create(*s, q, r); });
    router.add("POST", "/api/CustomTest/pool-count", [s](const Request& q, Response& r) {
        if (signedInUser(*s, q, r)) reply::ok(r, Json{{"pool", customTestPool(*s, q.body).size()}});
    });
    router.add("GET", "/api/getAllMyCustomTest", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        Json mine = Json::array();
        for (const auto& t : customTestBook().tests())
            if (textOf(t, "user_id") == *uid && CustomTestBook::isModule(t) && !CustomTestBook::isFacultyPick(t)) mine.push_back(listRow(*s, t));
        reply::json(r, Json{{"data", mine}});
    });
    router.add("GET", "/api/getCategoryForCusom", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        Json list = Json::array();
        for (const auto& c : categoriesOf(*s))
            list.push_back({{"_id", c.value("_id", "")}, {"category_name", c.value("category_name", "")},
                            {"description", c.value("description", "")}, {"questionCount", customTestCountWhere(*s, "subject_id", textOf(c, "_id"))}});
        reply::json(r, list);
    });
    router.add("GET", "/api/getSubcategoryBycategoryId", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        Json list = Json::array();
        for (const auto& c : categoriesOf(*s))
            if (idList(q).contains(textOf(c, "_id")))
                for (const auto& sub : c.value("subcategories", Json::array()))
                    list.push_back({{"_id", sub.value("_id", "")}, {"subcategory_name", sub.value("subcategory_name", "")},
                                    {"description", sub.value("description", "")}, {"category_id", c.value("_id", "")},
                                    {"questionCount", customTestCountWhere(*s, "chapter_id", textOf(sub, "_id"))}});
        reply::json(r, list);
    });
    router.add("GET", "/api/getTopicBySubCategoryId", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        Json list = Json::array();
        for (const auto& c : categoriesOf(*s))
            for (const auto& sub : c.value("subcategories", Json::array()))
                if (idList(q).contains(textOf(sub, "_id")))
                    for (const auto& t : sub.value("topics", Json::array()))
                        list.push_back({{"_id", t.value("_id", "")}, {"topic_name", t.value("topic_name", "")},
                                        {"description", t.value("description", "")}, {"subcategory_id", sub.value("_id", "")},
                                        {"category_id", c.value("_id", "")}, {"questionCount", customTestCountWhere(*s, "topic_id", textOf(t, "_id"))}});
        reply::json(r, list);
    });
    // The bank tests of a topic, with the student's attempts of each.
    router.add("GET", "/api/getExamByTopicId", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        Json list = Json::array();
        for (const auto& e : s->content().exams()) {
            if (!idList(q).contains(textOf(e, "topic_id"))) continue;
            const int taken = static_cast<int>(s->attempts().ofUser(*uid, textOf(e, "_id")).size());
            list.push_back({{"_id", e.value("_id", "")}, {"exam_name", e.value("exam_name", "")},
                            {"time_duration", e.value("time_duration", "")},
                            {"questionCount", s->content().questionIds(e).size()}, {"remainingAttempts", std::max(0, 3 - taken)},
                            {"isAttempt", taken > 0}, {"isGivenTest", taken > 0}, {"category_id", e.value("category_id", "")},
                            {"subcategory_id", e.value("subcategory_id", "")}, {"topic_id", e.value("topic_id", "")}});
        }
        reply::json(r, list);
    });
    router.add("POST", "/api/CustomTest/reroll/:id", [s](const Request& q, Response& r) {
        Json* t = ownTest(*s, q, r);
        if (!t) return;
        QStringList ids = customTestPool(*s, BodyReader(*t, QString()));
        std::shuffle(ids.begin(), ids.end(), *QRandomGenerator::global());
        (*t)["question_id"] = toArray(ids.mid(0, t->value("NumberOfQuestions", 0)));
        reply::ok(r, *t);
    });
    router.add("POST", "/api/CustomTest/duplicate/:id", [s](const Request& q, Response& r) {
        Json* t = ownTest(*s, q, r);
        if (!t) return;
        Json copy = *t;
        copy["_id"] = customTestBook().nextTestId().toStdString();
        copy["testName"] = textOf(*t, "testName").append(QStringLiteral(" (copy)")).toStdString();
        customTestBook().tests().push_back(copy);
        reply::json(r, copy, Status::Created);
    });
    router.add("PUT", "/api/updateCustomTest/:id", [s](const Request& q, Response& r) {
        Json* t = ownTest(*s, q, r);
        if (!t) return;
        if (q.body.text("testName").trimmed().isEmpty()) return reply::json(r, Json{{"message", "Name required"}}, Status::BadRequest);
        (*t)["testName"] = q.body.text("testName").toStdString();
        reply::json(r, *t);
    });
    router.add("DELETE", "/api/deleteCustomTest/:id", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        Json& tests = customTestBook().tests();
        for (auto it = tests.begin(); it != tests.end(); ++it)
            if (textOf(*it, "_id") == q.params.value(QStringLiteral("id")) && textOf(*it, "user_id") == *uid) {
                tests.erase(it);
                return reply::json(r, Json{{"message", "Deleted"}});
            }
        reply::json(r, Json{{"message", "Module not found"}}, Status::NotFound);
    });
    router.add("POST", "/api/CustomTest/schedule/:id", [s](const Request& q, Response& r) {
        Json* t = ownTest(*s, q, r);
        if (!t) return;
        if (q.body.text("scheduled_at").isEmpty()) return reply::json(r, Json{{"message", "scheduled_at required"}}, Status::BadRequest);
        (*t)["scheduled_at"] = q.body.text("scheduled_at").left(64).toStdString();
        (*t)["repeat_schedule"] = q.body.has("repeat_schedule") ? Json(q.body.text("repeat_schedule").left(64).toStdString()) : Json();
        reply::ok(r, *t);
    });
    router.add("GET", "/api/CustomTest/meta/:id", [s](const Request& q, Response& r) {
        if (Json* t = ownTest(*s, q, r))
            reply::ok(r, Json{{"question_count", t->value("question_id", Json::array()).size()},
                              {"attempts", t->value("attempt", 0)}, {"scheduled_at", t->value("scheduled_at", Json())}});
    });
    router.add("GET", "/api/CustomTest/related/:id", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        Json related = Json::array();
        for (const auto& t : customTestBook().tests())
            if (textOf(t, "user_id") == *uid && CustomTestBook::isModule(t) && !CustomTestBook::isFacultyPick(t) &&
                textOf(t, "_id") != q.params.value(QStringLiteral("id")))
                related.push_back({{"_id", t.value("_id", "")}, {"testName", t.value("testName", "")}});
        reply::ok(r, Json{{"related", related}});
    });
    router.add("GET", "/api/CustomTest/weak-spots/:id", [s](const Request& q, Response& r) {
        if (Json* t = ownTest(*s, q, r)) reply::ok(r, Json{{"weak_spots", weakSpots(*s, *t)}});
    });
    router.add("POST", "/api/customUserExamCreate", [s](const Request& q, Response& r) { createUserExam(*s, q, r); });
    for (const char* path : {"/api/CustomTest/getAllQuestion/:id", "/api/getCustomQuestionList/:id"})
        router.add("GET", path, [s](const Request& q, Response& r) {
            if (Json* t = ownTest(*s, q, r)) reply::json(r, customTestQuestionRows(*s, *t));
        });
}

}  // namespace

SANDBOX_ROUTES(custom_tests) {
    server.state().onReset([] { customTestBook().clear(); });
    customTestRegisterRoutes(server.router(), &server.state());
}
