// Bookmarks: questions bookmarked from reports and solutions (toggled per question and filed
// under their exam's category, sub-category and topic), videos saved for later, and bookmark
// tests built from bookmarked questions. Kept per user in memory until the sandbox is reset.
#include <QDateTime>
#include <QHash>
#include <QSet>

#include "sandbox/src/attempt_analysis.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/bookmark_test_attempts.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/lecture_watch_book.h"
#include "sandbox/src/custom_test_book.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/question_cohort.h"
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

Store& bookmarkStore() {
    static Store s;
    return s;
}

std::function<void(const QString&)>& seededBookmarkFiler() {
    static std::function<void(const QString&)> filer;
    return filer;
}

// The user's question bookmarks, oldest first, a seeded account's history filed before the first
// read or change: every list, count and toggle then works on the one record, and a seeded
// bookmark removed before the bookmarks list was first opened does not come back with it.
QList<Mark>& questionMarks(const QString& uid) {
    // Filing the history reads no marks itself; the guard keeps a filer that did from looping.
    static bool filing = false;
    if (seededBookmarkFiler() && !filing) {
        filing = true;
        seededBookmarkFiler()(uid);
        filing = false;
    }
    return bookmarkStore().users[uid].questions;
}

// "McqBookmark" covers tests, anything else ("MockBookmark") mocks.
bool bookmarkMocksFor(const QString& kind) { return kind != QLatin1String("McqBookmark"); }

// The user's bookmarked questions of tests or of mocks, with their exams.
QList<QPair<Mark, const Json*>> marks(SandboxState& s, const QString& uid, bool mocks) {
    QList<QPair<Mark, const Json*>> out;
    for (const Mark& m : questionMarks(uid)) {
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
    // A node names its parent ("category_id" of a subcategory, "subcategory_id" of a topic), so
    // the builder's preview can hang the picks under each other.
    const auto add = [&](const Json& node, const char* idKey, const char* nameKey, const char* examKey, const Json& parent = Json::object()) {
        const QString id = textOf(node, "_id");
        const int n = countWhere(s, uid, mocks, examKey, id);
        if (n <= 0) return;
        Json row{{idKey, id.toStdString()}, {nameKey, node.value(nameKey, "")}, {"_id", id.toStdString()},
                 {"questionCount", n}, {"created_at", "2025-01-06T09:00:00.000Z"}};
        row.update(parent);
        list.push_back(row);
    };
    for (const auto& c : categories(s)) {
        if (QLatin1String(level) == QLatin1String("category")) {
            add(c, "category_id", "category_name", "category_id");
            continue;
        }
        for (const auto& sub : c.value("subcategories", Json::array())) {
            if (QLatin1String(level) == QLatin1String("subcategory")) {
                if (parents.contains(textOf(c, "_id")))
                    add(sub, "subcategory_id", "subcategory_name", "subcategory_id", Json{{"category_id", c.value("_id", "")}});
                continue;
            }
            if (!parents.contains(textOf(sub, "_id"))) continue;
            for (const auto& t : sub.value("topics", Json::array()))
                add(t, "topic_id", "topic_name", "topic_id", Json{{"subcategory_id", sub.value("_id", "")}, {"category_id", c.value("_id", "")}});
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
                        {"bookmarkCount", countWhere(s, uid, mocks, "_id", m.examId)},
                        {"questionCount", s.content().questionIds(*exam).size()}});
    }
    return list;
}

QStringList ids(const Request& q) {
    QStringList out = q.query.allQueryItemValues(QStringLiteral("id"), QUrl::FullyDecoded);
    if (out.isEmpty() && q.params.contains(QStringLiteral("id"))) out << q.params.value(QStringLiteral("id"));
    return out;
}

// The student's latest judged attempt of an exam (null when none).
const AttemptBook::UserExam* latestJudged(SandboxState& s, const QString& uid, const QString& examId) {
    const AttemptBook::UserExam* found = nullptr;
    for (const auto* ue : s.attempts().ofUser(uid, examId))
        if (AttemptBook::judged(*ue)) found = ue;
    return found;
}

// The bookmarked questions of one exam, or of one attempt when the id names the student's
// attempt, as solution rows: the stem, options, key and explanation with the answer given in
// that attempt (else the latest judged one). A question never answered in a judged attempt
// carries no "is_correct", so it counts as neither right nor wrong.
Json bookmarkQuestionRows(SandboxState& s, const QString& uid, const QString& id) {
    QString examId = id;
    const AttemptBook::UserExam* given = nullptr;
    if (const AttemptBook::UserExam* ue = s.attempts().find(id); ue && ue->userId == uid) {
        examId = ue->examId;
        if (AttemptBook::judged(*ue)) given = ue;
    }
    const AttemptBook::UserExam* ue = given ? given : latestJudged(s, uid, examId);
    Json list = Json::array();
    int n = 0;
    for (const Mark& m : questionMarks(uid)) {
        if (m.examId != examId) continue;
        const Json* question = s.content().question(m.questionId);
        if (!question) continue;
        Json row = ue ? ExamViews::solutionRow(*ue, *question, ++n, s.accounts().isSeeded(ue->userId)) : ContentBank::paperQuestion(*question, examId, ++n);
        if (!ue) row.erase("is_correct");
        question_cohort::describeOn(row, *question);
        row["question_id"] = m.questionId.toStdString();
        row["annotation_data"] = Json::array();
        row["isHighlight"] = false;
        row["bookmarks"] = true;
        row["Notes"] = m.note.toStdString();
        list.push_back(row);
    }
    return list;
}

// The exam id of an attempt over the student's bookmarked questions.
constexpr const char* kBookmarkTestExamId = "bookmarks";

// An attempt this server started without a paper of its own (the practice of one MCQ opened
// from its passport) names an exam id that only the attempt book knows; the player bookmarks
// its questions under that id.
bool namesAttemptOnly(SandboxState& s, const QString& uid, const QString& examId) {
    if (examId.isEmpty() || s.content().exam(examId) || CustomTestBook::shared().find(uid, examId)) return false;
    return !s.attempts().ofUser(uid, examId).empty();
}

void toggleQuestion(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    const QString questionId = body.text("question_id");
    QList<Mark>& list = questionMarks(*uid);
    QString examId = body.text("exam_id");
    // A test made of the student's bookmarks names itself ("bookmarks", the all-bookmarks tests'
    // ids or a bookmark test's own id), as does an attempt without a paper: the bookmark stays with the test the question was
    // bookmarked from, or, bookmarked anew, with the first paper that lists it, so every list
    // that groups bookmarks by their test still finds it.
    if (examId == QLatin1String(kBookmarkTestExamId) || namesBookmarkTest(*uid, examId) || namesAttemptOnly(s, *uid, examId)) {
        const auto kept = std::find_if(list.cbegin(), list.cend(), [&](const Mark& m) { return m.questionId == questionId; });
        examId = kept != list.cend() ? kept->examId : s.content().firstExamOf(questionId);
    }
    // A question met outside any exam (the error book's) is bookmarked with an empty exam id;
    // one met in the user's own custom test carries that test's id.
    const bool knownExam = examId.isEmpty() || s.content().exam(examId) || CustomTestBook::shared().find(*uid, examId);
    if (!knownExam || !s.content().question(questionId))
        return reply::json(r, Json{{"err", {{"message", "Question not found in this exam"}}}}, Status::InternalServerError);
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Mark& m) { return m.questionId == questionId; }),
               list.end());
    const bool on = body.flag("bookmarks");
    if (on) list.append({examId, questionId, body.text("Notes"), utcNowText()});
    reply::json(r,
                Json{{"msg", on ? "Bookmark added" : "Bookmark removed"},
                     {"data", {{"_id", questionId.toStdString()}, {"question_id", questionId.toStdString()},
                               {"bookmarks", on}, {"created_at", utcNowText().toStdString()}}}},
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

void bookmarkAttemptsOfExam(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString examId = q.params.value(QStringLiteral("id"));
    const Json* exam = s.content().exam(examId);
    int count = 0;
    for (const Mark& m : questionMarks(*uid)) count += m.examId == examId ? 1 : 0;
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
    const QString id = q.body.text("content_id");
    if (!knownContent(s, id)) return reply::json(r, Json{{"message", "Content not found"}}, Status::InternalServerError);
    const bool added = !bookmarkStore().users[*uid].contents.contains(id);
    bookmarkStore().users[*uid].contents.insert(id);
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
    const bool removed = bookmarkStore().users[*uid].contents.remove(id);
    const bool lecture = LectureWatchBook::of(s).setBookmark(*uid, id, false);
    reply::json(r, Json{{"content_id", id.toStdString()}, {"removed", removed || lecture}});
}

}  // namespace

bool sandbox::contentBookmarked(const QString& userId, const QString& contentId) {
    const auto it = bookmarkStore().users.constFind(userId);
    return it != bookmarkStore().users.constEnd() && it->contents.contains(contentId);
}

void sandbox::fileSeededBookmarksWith(std::function<void(const QString& userId)> filer) { seededBookmarkFiler() = std::move(filer); }

QList<sandbox::QuestionBookmarkMark> sandbox::questionBookmarksOf(const QString& userId) {
    QList<QuestionBookmarkMark> out;
    for (const Mark& m : questionMarks(userId)) out.append({m.examId, m.questionId, m.at});
    return out;
}

QSet<QString> sandbox::bookmarkedQuestionIdsOf(const QString& userId) {
    QSet<QString> ids;
    for (const Mark& m : questionMarks(userId)) ids.insert(m.questionId);
    return ids;
}

bool sandbox::rememberQuestionBookmark(const QString& userId, const QString& examId, const QString& questionId) {
    QList<Mark>& list = questionMarks(userId);
    if (std::any_of(list.cbegin(), list.cend(), [&](const Mark& m) { return m.questionId == questionId; })) return false;
    list.append({examId, questionId, QString(), utcNowText()});
    return true;
}

void sandbox::seedQuestionBookmark(const QString& userId, const QString& examId, const QString& questionId, const QString& at) {
    QList<Mark>& list = bookmarkStore().users[userId].questions;
    if (std::any_of(list.cbegin(), list.cend(), [&](const Mark& m) { return m.questionId == questionId; })) return;
    // The list runs oldest first: the seeded history comes before what was toggled since.
    const auto later = std::find_if(list.begin(), list.end(), [&](const Mark& m) { return m.at > at; });
    list.insert(later, {examId, questionId, QString(), at});
}

bool sandbox::forgetQuestionBookmark(const QString& userId, const QString& questionId) {
    QList<Mark>& list = questionMarks(userId);
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Mark& m) { return m.questionId == questionId; }), list.end());
    return list.size() != before;
}

int sandbox::forgetQuestionBookmarksOf(SandboxState& s, const QString& userId, bool mocks) {
    QList<Mark>& list = questionMarks(userId);
    const auto before = list.size();
    // A bookmark filed under no catalogue exam (the error book's, a custom test's) is of neither kind and stays.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Mark& m) {
                                  const Json* exam = s.content().exam(m.examId);
                                  return exam && isMockExam(*exam) == mocks;
                              }),
               list.end());
    return int(before - list.size());
}

SANDBOX_ROUTES(bookmarks) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    s->onReset([] { bookmarkStore() = Store(); });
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
        if (uid) reply::json(r, nodes(*s, *uid, bookmarkMocksFor(q.queryValue(QStringLiteral("type"))), "subcategory", ids(q)));
    });
    router.add("GET", "/api/getBookmarkTopicList", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (uid) reply::json(r, nodes(*s, *uid, bookmarkMocksFor(q.queryValue(QStringLiteral("type"))), "topic", ids(q)));
    });
    router.add("GET", "/api/getBookmarkExamList", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        // The mock path of the builder files tests directly under the picked categories.
        const bool mocks = bookmarkMocksFor(q.queryValue(QStringLiteral("type")));
        if (uid) reply::json(r, exams(*s, *uid, mocks, mocks ? "category_id" : "topic_id", ids(q)));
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
    router.add("GET", "/api/getbookmarkAttempt/:id", [s](const Request& q, Response& r) { bookmarkAttemptsOfExam(*s, q, r); });
    for (const char* path : {"/api/getbookmarks/:id", "/api/v2/getbookmarks/:id"})
        router.add("GET", path, [s](const Request& q, Response& r) {
            if (const auto uid = signedInUser(*s, q, r)) reply::json(r, bookmarkQuestionRows(*s, *uid, q.params.value(QStringLiteral("id"))));
        });
    router.add("POST", "/api/createBookmarkContent", [s](const Request& q, Response& r) { saveContent(*s, q, r); });
    router.add("DELETE", "/api/deleteBookmarkContent/:id", [s](const Request& q, Response& r) { removeContent(*s, q, r); });
    // The bookmark tests built from these bookmarks are answered by bookmark_tests.cpp.
}
