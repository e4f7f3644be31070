// Bookmark tests: modules built from the student's bookmarked questions (by the exams picked in
// the builder), the pool of all bookmarks of one kind, their question lists and re-attempt pools,
// the user exams that practise or sit them, and the attempt list and analysis of each, all
// derived from the attempt book. A module's questions are fixed when it is made.
#include <QDateTime>
#include <algorithm>
#include <QHash>
#include <QSet>

#include "sandbox/src/attempt_analysis.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/bookmark_test_attempts.h"
#include "sandbox/src/custom_test_book.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/practised_questions.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// The server's ids of the all-bookmarks pseudo-tests: the analysis and practice one, and the one
// timed attempts start from.
const QString kAllSolveId = QStringLiteral("6719b2d0ddf6a41c091c0f90");
const QString kAllTimedId = QStringLiteral("67c46d7f26aedeedd69ba9cf");
constexpr int kMaxQuestionsPerTest = 500;

// The bookmark kind ("McqBookmark", "MockBookmark") of every attempt started here, by user exam.
QHash<QString, QString>& attemptKinds() {
    static QHash<QString, QString> kinds;
    return kinds;
}

bool isPseudoTest(const QString& id) { return id == kAllSolveId || id == kAllTimedId; }
// "McqBookmark" and "McqAllSolve" cover bank tests; every other kind covers mocks.
bool mocksFor(const QString& kind) { return !kind.startsWith(QLatin1String("Mcq")); }

struct BookmarkedQuestion {
    QString examId;
    QString questionId;
};

// The user's bookmarked questions of bank tests or of mocks, oldest first.
QList<BookmarkedQuestion> bookmarked(SandboxState& s, const QString& uid, bool mocks) {
    QList<BookmarkedQuestion> out;
    for (const QuestionBookmarkMark& m : questionBookmarksOf(uid)) {
        const Json* exam = s.content().exam(m.examId);
        if (exam && isMockExam(*exam) == mocks && s.content().question(m.questionId)) out.append({m.examId, m.questionId});
    }
    return out;
}

QStringList textList(const Json& list, const char* key) {
    QStringList out;
    for (const auto& item : list.is_array() ? list : Json::array()) {
        const QString id = item.is_string() ? QString::fromStdString(item.get<std::string>()) : textOf(item, key);
        if (!id.isEmpty() && !out.contains(id)) out << id;
    }
    return out;
}

Json* bookmarkTest(const QString& uid, const QString& id) {
    Json* t = CustomTestBook::shared().find(uid, id);
    return t && !CustomTestBook::isModule(*t) ? t : nullptr;
}

QStringList paperOf(const Json& test) { return textList(test.value("question_id", Json::array()), ""); }

// How the question fared in the attempt: "correct", "incorrect" or "skipped".
QString outcome(SandboxState& s, const AttemptBook::UserExam& ue, const QString& questionId) {
    const auto it = ue.answers.constFind(questionId);
    if (it == ue.answers.constEnd() || it->selected.isEmpty()) return QStringLiteral("skipped");
    if (AttemptBook::isRight(ue, *it, s.content())) return QStringLiteral("correct");
    return AttemptBook::isWrong(ue, *it, s.content()) ? QStringLiteral("incorrect") : QStringLiteral("skipped");
}

// The question ids of one pool: the questions of a bookmark test, of an exam's bookmarks or of
// every bookmark of the kind ("All Questions"); or, for "Correct Questions", "InCorrect Questions"
// and "Skipped Questions", those of the finished attempt `id` that fared so.
QStringList pool(SandboxState& s, const QString& uid, bool mocks, const QString& id, const QString& poolName, bool all) {
    const QString name = poolName.toLower();
    const AttemptBook::UserExam* earlier = s.attempts().find(id);
    if (earlier && earlier->userId == uid && name != QLatin1String("all questions") && name != QLatin1String("all")) {
        const QString wanted = name.startsWith(QLatin1String("correct"))     ? QStringLiteral("correct")
                               : name.startsWith(QLatin1String("incorrect")) ? QStringLiteral("incorrect")
                                                                             : QStringLiteral("skipped");
        QStringList out;
        for (const QString& q : AttemptBook::questionIds(*earlier, s.content()))
            if (earlier->submitted && outcome(s, *earlier, q) == wanted) out << q;
        return out;
    }
    if (const Json* t = CustomTestBook::shared().find(uid, id)) return paperOf(*t);
    QStringList out;
    for (const BookmarkedQuestion& b : bookmarked(s, uid, mocks)) {
        const Json* q = s.content().question(b.questionId);
        const bool under = all || isPseudoTest(id) || b.examId == id || textOf(*q, "topic_id") == id ||
                           textOf(*q, "chapter_id") == id || textOf(*q, "subject_id") == id;
        if (under && !out.contains(b.questionId)) out << b.questionId;
    }
    return out;
}

// Whether the student has answered the question in any submitted attempt.
bool answeredBefore(SandboxState& s, const QString& uid, const QString& questionId) {
    for (const auto* ue : s.attempts().ofUser(uid)) {
        const auto it = ue->answers.constFind(questionId);
        if (ue->submitted && it != ue->answers.constEnd() && !it->selected.isEmpty()) return true;
    }
    return false;
}

// The pool's questions as paper rows; each says whether the user still has it bookmarked (a
// built test keeps a question the user has since unbookmarked).
Json questionRows(SandboxState& s, const QString& uid, const QStringList& ids, const QString& examId) {
    const QSet<QString> held = bookmarkedQuestionIdsOf(uid);
    Json rows = Json::array();
    int number = 0;
    for (const QString& id : ids)
        if (const Json* q = s.content().question(id)) {
            Json row = ContentBank::paperQuestion(*q, examId, ++number);
            row["bookmarks"] = held.contains(id);
            rows.push_back(row);
        }
    return rows;
}

// GET /get{Mcq,Mock}BookmarkQList/:id and /get{Mcq,Mock}PracticeQuestionList/:id?type=…&isAll=…:
// the questions of a pool; the practice lists also split them into "Answered" (in a submitted
// attempt) and "Unanswered".
void questionList(SandboxState& s, const Request& q, Response& r, bool mocks, bool practice) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString id = q.params.value(QStringLiteral("id"));
    const QString type = q.queryValue(QStringLiteral("type"));
    const bool split = practice && (type == QLatin1String("Answered") || type == QLatin1String("Unanswered"));
    QStringList ids = pool(s, *uid, mocks, id, split ? QStringLiteral("All Questions") : type,
                           q.queryValue(QStringLiteral("isAll")) == QLatin1String("true"));
    if (split) {
        const bool answered = type == QLatin1String("Answered");
        ids.erase(std::remove_if(ids.begin(), ids.end(), [&](const QString& qid) { return answeredBefore(s, *uid, qid) != answered; }),
                  ids.end());
    }
    reply::json(r, questionRows(s, *uid, ids, id));
}

// POST /createTest?type=…: a module of the bookmarked questions of the picked exams (every
// bookmark of the kind when none is picked, or the "question_ids" named), cut to
// "NumberOfQuestions". Refused with 422 and the reason when it would hold no question.
void createTest(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString kind = q.queryValue(QStringLiteral("type"));
    const BodyReader& body = q.body;
    if (!body.isObject()) return reply::json(r, Json{{"message", "JSON body required"}}, Status::BadRequest);
    // Exams come as ids or as {"exam_id"} objects.
    const QStringList exams = textList(body.list("exam"), "exam_id");
    const QStringList chosen = body.texts("question_ids");
    QStringList paper;
    for (const BookmarkedQuestion& b : bookmarked(s, *uid, mocksFor(kind)))
        if ((exams.isEmpty() || exams.contains(b.examId)) && (chosen.isEmpty() || chosen.contains(b.questionId)) && !paper.contains(b.questionId))
            paper << b.questionId;
    const int wanted = int(body.integer("NumberOfQuestions", std::min<qsizetype>(paper.size(), kMaxQuestionsPerTest), 0, kMaxQuestionsPerTest));
    paper = paper.mid(0, wanted);
    if (paper.isEmpty())
        return reply::json(r, Json{{"message", "No bookmarked questions for this test"}}, Status::UnprocessableEntity);
    // The list of bookmark tests reads "testName" and "Description"; older clients send the
    // snake-case spellings, which are kept as well.
    const std::string name = body.text("testName", body.text("test_name", body.text("name", QStringLiteral("Bookmark test")))).left(200).toStdString();
    const std::string description = body.text("Description", body.text("description")).left(2000).toStdString();
    Json test{{"_id", QString(CustomTestBook::shared().nextTestId()).replace(QStringLiteral("ct-"), QStringLiteral("bmt-")).toStdString()},
              {"testName", name}, {"test_name", name}, {"Description", description}, {"description", description},
              {"time_duration", body.text("time_duration", QStringLiteral("00:30:00")).left(16).toStdString()}, {"questionCount", paper.size()},
              {"type", kind.toStdString()}, {"user_id", uid->toStdString()}, {"bookmark_kind", kind.toStdString()}};
    Json ids = Json::array();
    for (const QString& id : paper) ids.push_back(id.toStdString());
    test["question_id"] = ids;
    for (const char* level : {"category", "subcategory", "topic", "exam"}) test[level] = body.list(level);
    CustomTestBook::shared().tests().push_back(test);
    Json shown = test;
    shown.erase("question_id");
    reply::json(r, shown);
}

void deleteTest(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString id = q.params.value(QStringLiteral("id"));
    if (!bookmarkTest(*uid, id)) return reply::fail(r, Status::NotFound, QStringLiteral("Bookmark test not found"));
    CustomTestBook::shared().remove(*uid, id);
    reply::json(r, Json{{"success", true}});
}

void testsOfKind(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString kind = q.queryValue(QStringLiteral("type"));
    Json data = Json::array();
    for (const auto& t : CustomTestBook::shared().tests())
        if (textOf(t, "user_id") == *uid && textOf(t, "bookmark_kind") == kind)
            data.push_back({{"_id", t["_id"]}, {"testName", t["testName"]}, {"Description", t["Description"]},
                            {"time_duration", t["time_duration"]}, {"questionCount", t["questionCount"]}});
    reply::json(r, Json{{"bookmarkQCount", bookmarked(s, *uid, mocksFor(kind)).size()}, {"data", data}});
}

QString shownTime(const QDateTime& at) { return at.toLocalTime().toString(QStringLiteral("dd MMM yyyy, hh:mm")); }

// A handed-in attempt was last changed when it was handed in: the moment its report, the
// launcher's "Last attempt" and the module's session history name it by.
QDateTime changedAt(const AttemptBook::UserExam& ue) {
    return ue.submitted && ue.submittedAt.isValid() ? ue.submittedAt : ue.createdAt;
}

Json attemptRow(SandboxState& s, const AttemptBook::UserExam& ue) {
    const AttemptBook::Score sc = s.attempts().score(ue, s.content());
    return Json{{"userExam_id", ue.id.toStdString()}, {"userExamType", ue.userExamType.isEmpty() ? "All Questions" : ue.userExamType.toStdString()},
                {"mainUserExam_id", ue.mainUserExamId.toStdString()}, {"mymark", static_cast<int>(sc.marks)},
                {"totalMarks", static_cast<int>(sc.maxMarks)}, {"accuracyPercentage", ExamViews::percent(sc.correct, sc.attempted).toStdString()},
                {"attemptedQuestion", sc.attempted}, {"skippedAnswersCount", sc.questions - sc.attempted},
                {"correctAnswersCount", sc.correct}, {"incorrectAnswersCount", sc.incorrect},
                {"isAttemptcount", ue.attemptNo}, {"isPracticeMode", ue.practice},
                {"createdAt", ue.createdAt.toString(Qt::ISODateWithMs).toStdString()},
                {"updatedAt", changedAt(ue).toString(Qt::ISODateWithMs).toStdString()}};
}

// The attempts a test's list covers: those of the test, or for the all-bookmarks kinds
// ("McqAllSolve", "MockAllSolve") those of either pseudo-test started for that kind.
std::vector<AttemptBook::UserExam*> attemptsOf(SandboxState& s, const QString& uid, const QString& id, const QString& type) {
    const bool allSolve = type.endsWith(QLatin1String("AllSolve"));
    std::vector<AttemptBook::UserExam*> out;
    for (const auto* seen : s.attempts().ofUser(uid)) {
        const bool mine = allSolve ? isPseudoTest(seen->examId) && mocksFor(attemptKinds().value(seen->id)) == mocksFor(type)
                                   : seen->examId == id;
        if (mine) out.push_back(s.attempts().find(seen->id));
    }
    return out;
}

// GET /getCustomUserExamList/:id?type=…: the practice session and the timed attempts of one test.
// The timed exam of a bookmark test has no submit call of its own: its attempt counts as handed
// in once its answers are saved and the launcher asks for this list again. Only submitted
// attempts are listed.
void examList(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString id = q.params.value(QStringLiteral("id"));
    const QString type = q.queryValue(QStringLiteral("type"));
    const AttemptBook::UserExam* practice = nullptr;
    const AttemptBook::UserExam* lastTimed = nullptr;
    Json attempts = Json::array();
    // A custom module's test is handed in by its own submit call: one left paused is not judged.
    const Json* ownModule = CustomTestBook::shared().find(*uid, id);
    const bool moduleAttempt = ownModule && CustomTestBook::isModule(*ownModule);
    for (AttemptBook::UserExam* ue : attemptsOf(s, *uid, id, type)) {
        if (ue->practice) {
            practice = ue;
            continue;
        }
        if (!ue->submitted && !ue->answers.isEmpty() && attemptKinds().contains(ue->id) && !moduleAttempt) {
            ue->submitted = true;
            ue->submittedAt = QDateTime::currentDateTimeUtc();
        }
        if (!ue->submitted) continue;
        attempts.push_back(attemptRow(s, *ue));
        lastTimed = ue;
    }
    Json report{{"userExam_id", ""}, {"attemptedQuestion", 0}, {"skippedAnswersCount", 0},
                {"correctAnswersCount", 0}, {"incorrectAnswersCount", 0}, {"bookmarkCount", 0}};
    if (practice) {
        report = attemptRow(s, *practice);
        // The practice's questions the student has bookmarked now: a reattempt of a module runs
        // here too, and its questions are bookmarked only where the student bookmarked them.
        const QSet<QString> marked = bookmarkedQuestionIdsOf(*uid);
        int count = 0;
        for (const QString& qid : AttemptBook::questionIds(*practice, s.content())) count += marked.contains(qid) ? 1 : 0;
        report["bookmarkCount"] = count;
    }
    // The practice session's own totals: the practice card's figures, whatever the pool below
    // goes on to count.
    const Json session = report;
    const Json* test = bookmarkTest(*uid, id);
    const int total = test ? int(paperOf(*test).size()) : int(bookmarked(s, *uid, mocksFor(type)).size());
    // The marking its attempts are scored with: a custom module's own, else the attempt book's
    // +4 / -1 of a test of bookmarks; the instructions of a timed attempt show it.
    const Json* module = CustomTestBook::shared().find(*uid, id);
    // A custom module's pool as the student has worked it in this module: the questions answered
    // in its own judged attempts (its practice, its handed-in tests), each once, right and wrong
    // counting every answer given there. An answer given in another paper is not this module's:
    // a module built from the error book would otherwise read as attempted and wrong before it
    // was opened.
    if (module) {
        const QStringList pool = paperOf(*module);
        const auto own = attemptsOf(s, *uid, id, type);
        const PractisedQuestions::Tally worked = PractisedQuestions::within({own.begin(), own.end()}, s.content());
        report["attemptedQuestion"] = worked.practised;
        report["correctAnswersCount"] = worked.right;
        report["incorrectAnswersCount"] = worked.wrong();
        report["skippedAnswersCount"] = std::max(0, int(pool.size()) - worked.practised);
    }
    const double awarded = module ? module->value("marks_awarded", 4.0) : 4.0;
    const double deducted = module ? module->value("marks_deducted", 1.0) : 1.0;
    reply::json(r, Json{{"isPractice", practice == nullptr}, {"isAttempt", lastTimed == nullptr},
                        {"marks_awarded", awarded}, {"marks_deducted", deducted},
                        {"lastPracticeTime", practice ? shownTime(practice->createdAt).toStdString() : ""},
                        {"lastPracticeId", practice ? practice->id.toStdString() : ""},
                        {"lastTestModeTime", lastTimed ? shownTime(lastTimed->submittedAt).toStdString() : ""},
                        {"lastTestModeId", lastTimed ? lastTimed->id.toStdString() : ""},
                        {"totalQuestions", total}, {"practiceReport", report},
                        {"practiceSession", practice ? session : Json(nullptr)}, {"attemptList", attempts}});
}

// GET /getCustomAnalysis/:userExamId?type=…: the analysis of one finished attempt.
void attemptAnalysis(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const AttemptBook::UserExam* ue = s.attempts().find(q.params.value(QStringLiteral("id")));
    if (ue && ue->userId == *uid && AttemptBook::judged(*ue))
        return reply::json(r, AttemptAnalysis(s.attempts(), *ue, s.content()).toJson());
    // An attempt not handed in yet reveals nothing of the key: every figure is 0.
    reply::json(r, Json{{"totalQuestions", ue ? AttemptBook::questionIds(*ue, s.content()).size() : 0}, {"correctAnswers", 0},
                        {"incorrectAnswers", 0}, {"skippedAnswers", 0}, {"accuracyPercentage", "0"}, {"totalTime", ""}});
}

}  // namespace

bool sandbox::namesBookmarkTest(const QString& userId, const QString& id) {
    return isPseudoTest(id) || bookmarkTest(userId, id) != nullptr;
}

bool sandbox::answerBookmarkTestUserExam(SandboxState& s, const QString& uid, const Request& q, Response& r) {
    const BodyReader& body = q.body;
    QString testId = body.text("customTest_id");
    // The practice sheet's drills name the practice session instead of its test.
    const AttemptBook::UserExam* session = s.attempts().find(testId);
    if (session && session->userId != uid) session = nullptr;
    if (session) testId = session->examId;
    const Json* test = CustomTestBook::shared().find(uid, testId);
    const bool bookmarkOwned = (test && !CustomTestBook::isModule(*test)) || isPseudoTest(testId);
    // A custom module's timed attempt from the launcher names its pool; other module attempts
    // are the custom-test route's.
    const bool timedModule = test && CustomTestBook::isModule(*test) && body.has("userExamType") && !session;
    if (!bookmarkOwned && !timedModule) return false;
    const QString type = q.queryValue(QStringLiteral("type"));
    const QString kind = test && !CustomTestBook::isModule(*test) ? textOf(*test, "bookmark_kind") : type;
    const QString poolName = body.text("userExamType");
    const QString main = body.text("mainUserExam_id");
    const bool all = AttemptBook::isTrue(body.has("isAllQSolve") ? body.value("isAllQSolve") : body.value("isAll"));
    // A re-attempt runs the pool of the earlier attempt it names; a first attempt the whole test.
    const QString from = main.isEmpty() || poolName.isEmpty() || poolName == QLatin1String("All Questions") ? testId : main;
    const QStringList paper = session ? AttemptBook::questionIds(*session, s.content())
                                      : pool(s, uid, mocksFor(kind), from, poolName.isEmpty() ? QStringLiteral("All Questions") : poolName, all);
    if (paper.isEmpty()) {
        reply::json(r, Json{{"message", "No questions in this pool"}}, Status::UnprocessableEntity);
        return true;
    }
    AttemptBook::UserExam& ue = s.attempts().createForPaper(uid, testId, paper, body);
    ue.kind = QStringLiteral("custom");
    ue.title = test ? textOf(*test, "testName") : QStringLiteral("All Questions");
    ue.duration = test ? textOf(*test, "time_duration") : QStringLiteral("03:00:00");
    if (test && CustomTestBook::isModule(*test)) {
        ue.marksAwarded = test->value("marks_awarded", 4.0);
        ue.marksDeducted = test->value("marks_deducted", 1.0);
    }
    attemptKinds().insert(ue.id, kind);
    Json out = ExamViews::createReply(ue);
    out["customTest_id"] = testId.toStdString();
    out["type"] = type.toStdString();
    out["userExamType"] = ue.userExamType.toStdString();
    out["NumberOfQuestions"] = paper.size();
    reply::json(r, out, Status::Created);
    return true;
}

SANDBOX_ROUTES(bookmark_tests) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    s->onReset([] { attemptKinds().clear(); });
    router.add("GET", "/api/getMcqBookmarkQList/:id", [s](const Request& q, Response& r) { questionList(*s, q, r, false, false); });
    router.add("GET", "/api/getMockBookmarkQList/:id", [s](const Request& q, Response& r) { questionList(*s, q, r, true, false); });
    router.add("GET", "/api/getMcqPracticeQuestionList/:id", [s](const Request& q, Response& r) { questionList(*s, q, r, false, true); });
    router.add("GET", "/api/getMockPracticeQuestionList/:id", [s](const Request& q, Response& r) { questionList(*s, q, r, true, true); });
    router.add("POST", "/api/createTest", [s](const Request& q, Response& r) { createTest(*s, q, r); });
    router.add("DELETE", "/api/deleteBookmarkTest/:id", [s](const Request& q, Response& r) { deleteTest(*s, q, r); });
    router.add("GET", "/api/v2/getAllMyCustomTest", [s](const Request& q, Response& r) { testsOfKind(*s, q, r); });
    router.add("GET", "/api/getCustomAnalysis/:id", [s](const Request& q, Response& r) { attemptAnalysis(*s, q, r); });
    router.add("GET", "/api/getCustomUserExamList/:id", [s](const Request& q, Response& r) { examList(*s, q, r); });
}
