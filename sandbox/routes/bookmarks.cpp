// Bookmarks: questions bookmarked from reports and solutions (toggled per question and filed
// under their exam's category, sub-category and topic), videos saved for later, and bookmark
// tests built from bookmarked questions. Kept per user in memory until the sandbox is reset.
#include <QDateTime>
#include <QHash>
#include <QSet>

#include "sandbox/src/attempt_analysis.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/lecture_watch_book.h"
#include "sandbox/src/custom_test_book.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/reading_state.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

struct Mark {
    QString examId;
    QString questionId;
    QString note;
    QString at;
};

struct UserBookmarks {
    QList<Mark> questions;  // oldest first
    QSet<QString> contents;
    Json tests = Json::array();
};

struct Store {
    QHash<QString, UserBookmarks> users;
    int nextId = 1;
};

Store& store() {
    static Store s;
    return s;
}

QString now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

bool isMockExam(const Json& exam) { return textOf(exam, "kind") != QLatin1String("test"); }

// "McqBookmark" covers tests, anything else ("MockBookmark") mocks.
bool mocksFor(const QString& kind) { return kind != QLatin1String("McqBookmark"); }

// The user's bookmarked questions of tests or of mocks, with their exams.
QList<QPair<Mark, const Json*>> marks(SandboxState& s, const QString& uid, bool mocks) {
    QList<QPair<Mark, const Json*>> out;
    for (const Mark& m : store().users[uid].questions) {
        const Json* exam = s.content().exam(m.examId);
        if (exam && isMockExam(*exam) == mocks) out.append({m, exam});
    }
    return out;
}

const Json& categories(SandboxState& s) {
    static const Json empty = Json::array();
    const Json& doc = s.seed().get("subjects");
    return doc.is_object() && doc.contains("categories") ? doc["categories"] : empty;
}

int countWhere(SandboxState& s, const QString& uid, bool mocks, const char* key, const QString& id) {
    int n = 0;
    for (const auto& [m, exam] : marks(s, uid, mocks)) n += textOf(*exam, key) == id ? 1 : 0;
    return n;
}

// The nodes of one level (categories, or the children of the given parents) holding bookmarks.
Json nodes(SandboxState& s, const QString& uid, bool mocks, const char* level, const QStringList& parents) {
    Json list = Json::array();
    const auto add = [&](const Json& node, const char* idKey, const char* nameKey, const char* examKey) {
        const QString id = textOf(node, "_id");
        const int n = countWhere(s, uid, mocks, examKey, id);
        if (n > 0)
            list.push_back({{idKey, id.toStdString()}, {nameKey, node.value(nameKey, "")}, {"_id", id.toStdString()},
                            {"questionCount", n}, {"created_at", "2025-01-06T09:00:00.000Z"}});
    };
    for (const auto& c : categories(s)) {
        if (QLatin1String(level) == QLatin1String("category")) {
            add(c, "category_id", "category_name", "category_id");
            continue;
        }
        for (const auto& sub : c.value("subcategories", Json::array())) {
            if (QLatin1String(level) == QLatin1String("subcategory")) {
                if (parents.contains(textOf(c, "_id"))) add(sub, "subcategory_id", "subcategory_name", "subcategory_id");
                continue;
            }
            if (!parents.contains(textOf(sub, "_id"))) continue;
            for (const auto& t : sub.value("topics", Json::array())) add(t, "topic_id", "topic_name", "topic_id");
        }
    }
    return list;
}

// The exams under the given parents (by `key`) that hold bookmarks, with their counts.
Json exams(SandboxState& s, const QString& uid, bool mocks, const char* key, const QStringList& parents) {
    Json list = Json::array();
    QStringList seen;
    for (const auto& [m, exam] : marks(s, uid, mocks)) {
        if (!parents.contains(textOf(*exam, key)) || seen.contains(m.examId)) continue;
        seen << m.examId;
        list.push_back({{"exam_id", m.examId.toStdString()}, {"_id", m.examId.toStdString()},
                        {"exam_name", exam->value("exam_name", "")}, {"topic_id", exam->value("topic_id", "")},
                        {"category_id", exam->value("category_id", "")}, {"instruction", exam->value("instruction", "")},
                        {"bookmarkCount", countWhere(s, uid, mocks, "_id", m.examId)}});
    }
    return list;
}

QStringList ids(const Request& q) {
    QStringList out = q.query.allQueryItemValues(QStringLiteral("id"), QUrl::FullyDecoded);
    if (out.isEmpty() && q.params.contains(QStringLiteral("id"))) out << q.params.value(QStringLiteral("id"));
    return out;
}

// The bookmarked questions of one exam as solution rows (stem, options, key, explanation).
Json questionRows(SandboxState& s, const QString& uid, const QString& examId) {
    Json list = Json::array();
    int n = 0;
    for (const Mark& m : store().users[uid].questions) {
        if (m.examId != examId) continue;
        const Json* question = s.content().question(m.questionId);
        if (!question) continue;
        Json row = ContentBank::paperQuestion(*question, examId, ++n);
        row["bookmarks"] = true;
        row["Notes"] = m.note.toStdString();
        list.push_back(row);
    }
    return list;
}

void toggleQuestion(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const Json body = q.json();
    const QString examId = bodyText(body, "exam_id");
    const QString questionId = bodyText(body, "question_id");
    // A question met outside any exam (the error book's) is bookmarked with an empty exam id.
    if ((!examId.isEmpty() && !s.content().exam(examId)) || !s.content().question(questionId))
        return reply::json(r, Json{{"err", {{"message", "Question not found in this exam"}}}}, Status::InternalServerError);
    QList<Mark>& list = store().users[*uid].questions;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Mark& m) { return m.questionId == questionId; }),
               list.end());
    const bool on = body.is_object() && body.value("bookmarks", false) == true;
    if (on) list.append({examId, questionId, bodyText(body, "Notes"), now()});
    reply::json(r,
                Json{{"msg", on ? "Bookmark added" : "Bookmark removed"},
                     {"data", {{"_id", questionId.toStdString()}, {"question_id", questionId.toStdString()},
                               {"bookmarks", on}, {"created_at", now().toStdString()}}}},
                Status::Created);
}

void wholeList(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    Json list = Json::array();
    for (bool mocks : {false, true})
        for (const auto& [m, exam] : marks(s, *uid, mocks))
            list.push_back({{"exam_id", m.examId.toStdString()}, {"question_id", m.questionId.toStdString()},
                            {"negative_marking", exam->value("negative_marking", true)},
                            {"exam_name", exam->value("exam_name", "")}, {"subcategory_id", exam->value("subcategory_id", "")},
                            {"category_id", exam->value("category_id", "")}, {"created_at", m.at.toStdString()}});
    reply::json(r, list);
}

void attemptsOfExam(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString examId = q.params.value(QStringLiteral("id"));
    const Json* exam = s.content().exam(examId);
    int count = 0;
    for (const Mark& m : store().users[*uid].questions) count += m.examId == examId ? 1 : 0;
    Json list = Json::array();
    int n = 0;
    for (const auto* ue : s.attempts().ofUser(*uid, examId))
        list.push_back({{"userExam_id", ue->id.toStdString()}, {"isAttemptcount", ++n},
                        {"exam_name", exam ? exam->value("exam_name", "") : ""}, {"bookmarksCount", count}});
    reply::json(r, list);
}

bool knownContent(SandboxState& s, const QString& id) {
    for (const char* kind : {"videos", "notes", "library_notes"})
        for (const auto& item : s.seed().get("content").value(kind, Json::array()))
            if (textOf(item, "_id") == id) return true;
    return false;
}

// Saving a video or note for later sets its bookmark (a second save keeps it): the offline
// queue may deliver a save more than once, and the removal has its own call.
void saveContent(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString id = bodyText(q.json(), "content_id");
    if (!knownContent(s, id)) return reply::json(r, Json{{"message", "Content not found"}}, Status::InternalServerError);
    const bool added = !store().users[*uid].contents.contains(id);
    store().users[*uid].contents.insert(id);
    LectureWatchBook::of(s).setBookmark(*uid, id, true);
    reply::json(r, Json{{"content_id", id.toStdString()}, {"saved", true}}, added ? Status::Created : Status::Ok);
}

// Removes a video's or note's bookmark; removing one that is not there answers the same, so a
// replayed removal does no harm.
void removeContent(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString id = q.params.value(QStringLiteral("id"));
    if (id.isEmpty() || id.size() > 200 || !knownContent(s, id))
        return reply::json(r, Json{{"message", "Content not found"}}, Status::NotFound);
    const bool removed = store().users[*uid].contents.remove(id);
    const bool lecture = LectureWatchBook::of(s).setBookmark(*uid, id, false);
    reply::json(r, Json{{"content_id", id.toStdString()}, {"removed", removed || lecture}});
}

// A bookmark test takes the user's bookmarked questions of its kind (all of them, or the
// "question_ids" it names); a test without questions is refused.
void createTest(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString kind = q.queryValue(QStringLiteral("type"));
    const Json body = q.json();
    if (!body.is_object()) return reply::json(r, Json{{"message", "JSON body required"}}, Status::BadRequest);
    QStringList chosen;
    for (const auto& id : body.value("question_ids", Json::array()))
        if (id.is_string()) chosen << QString::fromStdString(id.get<std::string>());
    Json paper = Json::array();
    for (const auto& [m, exam] : marks(s, *uid, mocksFor(kind)))
        if (chosen.isEmpty() || chosen.contains(m.questionId)) paper.push_back(m.questionId.toStdString());
    const int count = static_cast<int>(paper.size());
    if (count == 0) return reply::json(r, Json{{"message", "No bookmarked questions for this test"}}, Status::InternalServerError);
    // The list of bookmark tests reads "testName" and "Description"; older clients send the
    // snake-case spellings, which are kept as well.
    const Json name = body.value("testName", body.value("test_name", body.value("name", Json("Bookmark test"))));
    const Json description = body.value("Description", body.value("description", Json("")));
    Json test{{"_id", QStringLiteral("bmt-%1").arg(store().nextId++).toStdString()},
              {"testName", name}, {"test_name", name}, {"Description", description}, {"description", description},
              {"time_duration", body.value("time_duration", "00:30:00")}, {"questionCount", count},
              {"type", kind.toStdString()}};
    store().users[*uid].tests.push_back(test);
    // Its attempts run through the custom-test attempt calls, on the questions chosen now.
    Json attemptable = test;
    attemptable["user_id"] = uid->toStdString();
    attemptable["bookmark_kind"] = kind.toStdString();
    attemptable["question_id"] = paper;
    CustomTestBook::shared().tests().push_back(attemptable);
    reply::json(r, test);
}

void deleteTest(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    Json& tests = store().users[*uid].tests;
    Json kept = Json::array();
    for (const auto& t : tests)
        if (textOf(t, "_id") != q.params.value(QStringLiteral("id"))) kept.push_back(t);
    const bool found = kept.size() != tests.size();
    tests = kept;
    if (!found) return reply::fail(r, Status::NotFound, QStringLiteral("Bookmark test not found"));
    CustomTestBook::shared().remove(*uid, q.params.value(QStringLiteral("id")));
    reply::json(r, Json{{"success", true}});
}

// Whether the student has answered the question in any submitted attempt.
bool answeredBefore(SandboxState& s, const QString& uid, const QString& questionId) {
    for (const auto* ue : s.attempts().ofUser(uid)) {
        if (!ue->submitted) continue;
        const auto it = ue->answers.constFind(questionId);
        if (it != ue->answers.constEnd() && !it->selected.isEmpty()) return true;
    }
    return false;
}

// The bookmarked questions under a parent (an exam, topic, chapter or subject id, or a bookmark
// test), or all of them with "isAll=true". The practice lists split them by "type": "Answered"
// holds those the student has answered in a submitted attempt, "Unanswered" the others.
void bookmarkedQuestions(SandboxState& s, const Request& q, Response& r, bool mocks, bool practice) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString id = q.params.value(QStringLiteral("id"));
    const bool all = q.queryValue(QStringLiteral("isAll")) == QLatin1String("true");
    const QString type = q.queryValue(QStringLiteral("type"));
    QStringList inTest;  // the questions of a bookmark test named by the id
    if (const Json* test = CustomTestBook::shared().find(*uid, id))
        for (const auto& qid : test->value("question_id", Json::array()))
            if (qid.is_string()) inTest << QString::fromStdString(qid.get<std::string>());
    Json rows = Json::array();
    int number = 0;
    for (const auto& [m, exam] : marks(s, *uid, mocks)) {
        const Json* question = s.content().question(m.questionId);
        if (!question) continue;
        const bool under = all || m.examId == id || inTest.contains(m.questionId) || textOf(*question, "topic_id") == id ||
                           textOf(*question, "chapter_id") == id || textOf(*question, "subject_id") == id;
        if (!under) continue;
        if (practice && type == QLatin1String("Answered") && !answeredBefore(s, *uid, m.questionId)) continue;
        if (practice && type == QLatin1String("Unanswered") && answeredBefore(s, *uid, m.questionId)) continue;
        Json row = ContentBank::paperQuestion(*question, m.examId, ++number);
        row["bookmarks"] = true;
        rows.push_back(row);
    }
    reply::json(r, rows);
}

void testsOfKind(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString kind = q.queryValue(QStringLiteral("type"));
    Json data = Json::array();
    for (const auto& t : store().users[*uid].tests)
        if (textOf(t, "type") == kind)
            data.push_back({{"_id", t["_id"]}, {"testName", t["testName"]}, {"Description", t["Description"]},
                            {"time_duration", t["time_duration"]}, {"questionCount", t["questionCount"]}});
    reply::json(r, Json{{"bookmarkQCount", marks(s, *uid, mocksFor(kind)).size()}, {"data", data}});
}

// A bookmark test's (or all bookmarks') analysis: its bookmarked questions and attempts so far.
void analysis(SandboxState& s, const Request& q, Response& r, bool examData) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString type = q.queryValue(QStringLiteral("type"));
    // The analysis of one finished attempt of a bookmark test follows its answers.
    const AttemptBook::UserExam* ue = s.attempts().find(q.params.value(QStringLiteral("id")));
    if (!examData && ue && ue->userId == *uid && ue->submitted)
        return reply::json(r, AttemptAnalysis(s.attempts(), *ue, s.content()).toJson());
    const bool mocks = type.startsWith(QLatin1String("Mock"));
    const int total = marks(s, *uid, mocks).size();
    if (examData)
        return reply::json(r, Json{{"isPractice", false}, {"isAttempt", false}, {"totalQuestions", total},
                                   {"attempts", Json::array()}, {"practiceReports", Json::array()}});
    reply::json(r, Json{{"total_questions", total}, {"correct", 0}, {"incorrect", 0}, {"skipped", total},
                        {"accuracy", 0.0}, {"topic_breakdown", Json::array()}});
}

}  // namespace

bool sandbox::contentBookmarked(const QString& userId, const QString& contentId) {
    const auto it = store().users.constFind(userId);
    return it != store().users.constEnd() && it->contents.contains(contentId);
}

QList<sandbox::QuestionBookmarkMark> sandbox::questionBookmarksOf(const QString& userId) {
    QList<QuestionBookmarkMark> out;
    for (const Mark& m : store().users.value(userId).questions) out.append({m.examId, m.questionId, m.at});
    return out;
}

bool sandbox::forgetQuestionBookmark(const QString& userId, const QString& questionId) {
    auto it = store().users.find(userId);
    if (it == store().users.end()) return false;
    QList<Mark>& list = it->questions;
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Mark& m) { return m.questionId == questionId; }), list.end());
    return list.size() != before;
}

SANDBOX_ROUTES(bookmarks) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    s->onReset([] { store() = Store(); });
    router.add("POST", "/api/Bookmark/create", [s](const Request& q, Response& r) { toggleQuestion(*s, q, r); });
    router.add("GET", "/api/getbookmarklist", [s](const Request& q, Response& r) { wholeList(*s, q, r); });
    for (bool mocks : {false, true}) {
        router.add("GET", mocks ? "/api/v2/getbookmarklistcategory" : "/api/getbookmarklistcategory",
                   [s, mocks](const Request& q, Response& r) {
                       if (const auto uid = signedInUser(*s, q, r)) reply::json(r, nodes(*s, *uid, mocks, "category", {}));
                   });
    }
    router.add("GET", "/api/getbookmarklistSubcategory/:id", [s](const Request& q, Response& r) {
        if (const auto uid = signedInUser(*s, q, r)) reply::json(r, nodes(*s, *uid, false, "subcategory", ids(q)));
    });
    router.add("GET", "/api/getbookmarklistTopic/:id", [s](const Request& q, Response& r) {
        if (const auto uid = signedInUser(*s, q, r)) reply::json(r, nodes(*s, *uid, false, "topic", ids(q)));
    });
    router.add("GET", "/api/getBookmarkSubcategoryList", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (uid) reply::json(r, nodes(*s, *uid, mocksFor(q.queryValue(QStringLiteral("type"))), "subcategory", ids(q)));
    });
    router.add("GET", "/api/getBookmarkTopicList", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (uid) reply::json(r, nodes(*s, *uid, mocksFor(q.queryValue(QStringLiteral("type"))), "topic", ids(q)));
    });
    router.add("GET", "/api/getBookmarkExamList", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (uid) reply::json(r, exams(*s, *uid, mocksFor(q.queryValue(QStringLiteral("type"))), "topic_id", ids(q)));
    });
    const std::pair<const char*, const char*> levels[] = {{"/api/getbooklistcategory/:id", "category_id"},
                                                          {"/api/getbooklistSubcategory/:id", "subcategory_id"},
                                                          {"/api/getbooklistTopic/:id", "topic_id"}};
    for (const auto& [path, key] : levels) {
        const char* k = key;
        router.add("GET", path, [s, k](const Request& q, Response& r) {
            if (const auto uid = signedInUser(*s, q, r)) reply::json(r, exams(*s, *uid, false, k, ids(q)));
        });
    }
    router.add("GET", "/api/v2/getBookmarkExamList/:id", [s](const Request& q, Response& r) {
        if (const auto uid = signedInUser(*s, q, r)) reply::json(r, exams(*s, *uid, true, "category_id", ids(q)));
    });
    router.add("GET", "/api/getbookmarkAttempt/:id", [s](const Request& q, Response& r) { attemptsOfExam(*s, q, r); });
    for (const char* path : {"/api/getbookmarks/:id", "/api/v2/getbookmarks/:id"})
        router.add("GET", path, [s](const Request& q, Response& r) {
            if (const auto uid = signedInUser(*s, q, r)) reply::json(r, questionRows(*s, *uid, q.params.value(QStringLiteral("id"))));
        });
    router.add("POST", "/api/createBookmarkContent", [s](const Request& q, Response& r) { saveContent(*s, q, r); });
    router.add("DELETE", "/api/deleteBookmarkContent/:id", [s](const Request& q, Response& r) { removeContent(*s, q, r); });
    router.add("GET", "/api/getMcqBookmarkQList/:id", [s](const Request& q, Response& r) { bookmarkedQuestions(*s, q, r, false, false); });
    router.add("GET", "/api/getMockBookmarkQList/:id", [s](const Request& q, Response& r) { bookmarkedQuestions(*s, q, r, true, false); });
    router.add("GET", "/api/getMcqPracticeQuestionList/:id", [s](const Request& q, Response& r) { bookmarkedQuestions(*s, q, r, false, true); });
    router.add("GET", "/api/getMockPracticeQuestionList/:id", [s](const Request& q, Response& r) { bookmarkedQuestions(*s, q, r, true, true); });
    router.add("POST", "/api/createTest", [s](const Request& q, Response& r) { createTest(*s, q, r); });
    router.add("DELETE", "/api/deleteBookmarkTest/:id", [s](const Request& q, Response& r) { deleteTest(*s, q, r); });
    router.add("GET", "/api/v2/getAllMyCustomTest", [s](const Request& q, Response& r) { testsOfKind(*s, q, r); });
    router.add("GET", "/api/getCustomAnalysis/:id", [s](const Request& q, Response& r) { analysis(*s, q, r, false); });
    router.add("GET", "/api/getCustomUserExamList/:id", [s](const Request& q, Response& r) { analysis(*s, q, r, true); });
}
