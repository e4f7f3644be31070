// Custom modules the server assembles: ready-made kinds built from the student's own history, a
// free-text request matched against the subject tree, a module of chosen questions, follow-ups
// and reattempts of a module, its analytics with a suggested next step, shares by link and
// templates. Every module made here is a custom test of the custom-test routes, so it is started,
// answered and reported like one built in the module builder.
#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "sandbox/src/auth.h"
#include "sandbox/routes/error_book_entries.h"
#include "sandbox/src/custom_test_book.h"
#include "sandbox/src/practised_questions.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/text_conversions.h"

using namespace sandbox;

namespace {

// All modules go through the one shared book, so a module stored here is found by whatever else
// reads CustomTestBook::shared().
CustomTestBook& book() { return CustomTestBook::shared(); }

// Hands back a reference, so the fallback has to outlive the call: the static empty array serves
// for a missing key or a value that is not an array, and callers can loop over the result without
// a check.
const Json& seedList(SandboxState& s, const char* document, const char* key) {
    static const Json empty = Json::array();
    const Json& doc = s.seed().get(document);
    const auto it = doc.find(key);
    return it != doc.end() && it->is_array() ? *it : empty;
}
const Json& subjectsOf(SandboxState& s) { return seedList(s, "subjects", "categories"); }

// Starting from Json::array() matters for an empty list: the client then gets [] and not null.
Json idArray(const QStringList& ids) {
    Json out = Json::array();
    for (const QString& id : ids) out.push_back(std8(id));
    return out;
}

// Reads the ids back in their stored order. A test without question_id gives an empty list, and an
// entry that is not a string is passed over, so the result can be shorter than the stored array.
QStringList idsOfTest(const Json& test) {
    QStringList out;
    for (const Json& id : test.value("question_id", Json::array()))
        if (id.is_string()) out << QString::fromStdString(id.get<std::string>());
    return out;
}

// The refusal lives in the body: success false, a code for the client and a hint for the student.
// No status is passed, unlike the replies for an unknown kind or a missing module, which pass
// NotFound.
void customModuleRefuse(Response& r, const char* error, const QString& hint) {
    reply::json(r, Json{{"success", false}, {"error", error}, {"hint", std8(hint)}});
}

// ---- the student's history ----------------------------------------------------------------

// What the student did with each question, over every attempt they submitted (bank tests,
// custom modules and quizzes alike), the latest answer last.
struct History {
    // Counts of answers, not of questions. A question answered both ways sits in both maps, and a
    // key is present only once an answer of that sort was given, which is why callers can test
    // with contains().
    QHash<QString, int> correct, wrong;
    QHash<QString, bool> lastWrong;
    bool answeredAny() const { return !correct.isEmpty() || !wrong.isEmpty(); }
};

// One pass over the student's attempts in the order the attempt book gives them. A question
// answered wrong and later right ends with correct 1, wrong 1 and lastWrong false.
History historyOf(SandboxState& s, const QString& uid) {
    History h;
    for (const auto* ue : s.attempts().ofUser(uid)) {
        if (!AttemptBook::judged(*ue)) continue;  // practice judges as it goes, a test once handed in
        for (const auto& a : ue->answers) {
            const Json* q = s.content().question(a.questionId);
            // A blank answer is neither right nor wrong, and a question the bank does not hold has
            // no key to judge by, so neither leaves a trace in the history.
            if (!q || a.selected.isEmpty()) continue;
            const bool right = a.selected == textOf(*q, "correct_option");
            (right ? h.correct : h.wrong)[a.questionId] += 1;
            // Overwritten by each later answer, so it relies on ofUser giving the attempts oldest
            // first.
            h.lastWrong[a.questionId] = !right;
        }
    }
    return h;
}

// Whether a topic the student answered is below 60 %: every judged answer to its questions, of
// any mode, the tally each verdict on a topic reads (the progress page, the coach, a solution
// review's concepts), so a topic this drill calls weak is weak everywhere.
bool belowSixty(const PractisedQuestions::Tally& t) { return t.weak(); }

// The questions taken in turn from each subject, so a mixed module is not one subject first.
QStringList interleaved(SandboxState& s, const std::function<bool(const Json&)>& keep) {
    // A QMap keeps the subjects sorted by id, so the same bank gives the same order on every call;
    // a hash would let the preview and the created module differ.
    QMap<QString, QStringList> bySubject;
    for (const Json& q : s.content().questions())
        if (keep(q)) bySubject[textOf(q, "subject_id")] << textOf(q, "_id");
    QStringList out;
    // Each value of i is one round over the subjects, and a subject that has run out is passed
    // over. With a1, a2, a3 in one subject and b1 in another the result is a1, b1, a2, a3.
    for (int i = 0;; ++i) {
        bool any = false;
        for (const QStringList& ids : bySubject)
            if (i < ids.size()) out << ids[i], any = true;
        // The first round that adds nothing ends the loop. When no question was kept that is round
        // 0, and the list comes back empty.
        if (!any) return out;
    }
}

// ---- modules --------------------------------------------------------------------------------

struct Plan {
    // Plans are built by position as name, description, ids, minutes, so the order of these fields
    // is part of the interface. Swapping the two strings would still compile and would put each in
    // the other's place.
    QString name;
    QString description;
    QStringList ids;
    int minutes = 0;  // 0: a minute a question
    // Why an empty plan is refused when it is not for want of answers: the error code and the
    // student's reason (a kind whose data is enough but holds nothing to build from).
    const char* refusal = nullptr;
    QString refusalHint;
};

// A plan of 50 questions with minutes 75 lasts 75; one of 10 questions with minutes left at 0
// lasts 10.
int minutesOf(const Plan& p) { return p.minutes > 0 ? p.minutes : int(p.ids.size()); }

// The module's topics with how many of its questions each holds and the student's accuracy.
Json breakdownOf(SandboxState& s, const QStringList& ids, const History& h) {
    // Sorted by topic name, which is also the order the breakdown is shown in. Two topics that
    // share a name are merged into one row.
    QMap<QString, std::pair<int, std::pair<int, int>>> byTopic;  // name -> (count, (correct, answered))
    for (const QString& id : ids) {
        const Json* q = s.content().question(id);
        if (!q) continue;
        auto& t = byTopic[textOf(*q, "topicName")];
        ++t.first;
        // Every answer ever given counts, not only the latest. For a topic of two questions, one
        // answered right twice and wrong once and the other never answered, the tuple becomes
        // count 2, correct 2, answered 3.
        t.second.first += h.correct.value(id);
        t.second.second += h.correct.value(id) + h.wrong.value(id);
    }
    Json out = Json::array();
    // The arrow reaches the stored pair, the name comes from key(). Accuracy is an integer
    // division that drops the fraction, so 2 of 3 gives 66, and a topic without answers gives 0
    // instead of dividing by zero.
    for (auto it = byTopic.constBegin(); it != byTopic.constEnd(); ++it)
        out.push_back({{"topic_name", std8(it.key())}, {"count", it->first},
                       {"accuracy", it->second.second ? it->second.first * 100 / it->second.second : 0}});
    return out;
}

// Both the quick-create preview and the reply to a created module come from here, so the card
// shown before and after creation has the same fields.
Json previewOf(SandboxState& s, const Plan& p, const History& h, const QString& type) {
    return Json{{"name", std8(p.name)}, {"description", std8(p.description)}, {"total_questions", p.ids.size()},
                {"estimated_minutes", minutesOf(p)}, {"type", std8(type)}, {"breakdown", breakdownOf(s, p.ids, h)}};
}

// Names of the subject tree's levels that hold the questions.
Json levelIds(SandboxState& s, const QStringList& ids, const char* questionKey, const char* idKey) {
    // Keeps the ids already written, so each level appears once, in the order the questions first
    // mention it. Thirty questions from two chapters give two entries.
    QStringList seen;
    Json out = Json::array();
    for (const QString& id : ids)
        if (const Json* q = s.content().question(id); q && !seen.contains(textOf(*q, questionKey))) {
            seen << textOf(*q, questionKey);
            // The inner pair makes an object such as {"category_id": ...}; the key is the
            // caller's, because the test's field names differ from the question's.
            out.push_back({{idKey, std8(seen.last())}});
        }
    return out;
}

// Stores the plan as the student's custom test and answers the success envelope.
void createModule(SandboxState& s, Response& r, const QString& uid, const Plan& p, const QString& type, const Json& extra = Json::object()) {
    // The history is only needed for the accuracy in the preview's breakdown.
    const History h = historyOf(s, uid);
    // The level lists are derived from the chosen questions and not from what was asked for, so
    // they match the module's content. insightOf later turns these ids back into names.
    Json test{{"_id", std8(book().nextTestId())},
              {"user_id", std8(uid)},
              {"testName", std8(p.name)},
              {"Description", std8(p.description)},
              {"question_id", idArray(p.ids)},
              {"NumberOfQuestions", p.ids.size()},
              {"time_duration", std8(AttemptBook::hms(minutesOf(p) * 60))},
              {"category", levelIds(s, p.ids, "subject_id", "category_id")},
              {"subcategory", levelIds(s, p.ids, "chapter_id", "subcategory_id")},
              {"topic", levelIds(s, p.ids, "topic_id", "topic_id")},
              {"attempt", 0},
              {"marks_awarded", 4},
              {"marks_deducted", 1},
              {"source_kind", std8(type)},
              {"created_at", std8(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))}};
    // Laid over the finished test, so a key in extra wins over a standard field of the same name.
    // Callers use it for what only their kind of module has, such as parent_module_id.
    for (auto it = extra.begin(); it != extra.end(); ++it) test[it.key()] = it.value();
    // Callers that hold a pointer to a parent module read what they need into the plan and extra
    // before this call, and do not touch the pointer once the list has grown. Keep it so, since
    // growing a list can move its elements.
    book().tests().push_back(test);
    reply::json(r, Json{{"success", true}, {"custom_test", test}, {"preview", previewOf(s, p, h, type)}});
}

// ---- ready-made kinds -------------------------------------------------------------------------

struct Kind {
    // The path segment that asks for the kind, and also the source_kind stored on the module.
    // insightOf compares that stored value with "timed_challenge", so renaming a wire name means
    // changing it there too.
    const char* wire;
    const char* name;
    const char* description;
    const char* emptyHint;  // why the kind cannot be built yet; nullptr when it always can
    // Fills in the ids, the minutes and, if need be, a refusal. It leaves name and description
    // empty, because kindPlan sets them from this entry afterwards.
    std::function<Plan(SandboxState&, const QString&, const History&)> plan;
};

// mid() stops at the end of the list, so a list shorter than the limit is returned whole.
QStringList capped(QStringList ids, int most) { return ids.mid(0, most); }

// A kind's module is named as the app's quick-create card for the kind is titled: the card
// tapped and the module it makes read the same.
const QList<Kind>& kinds() {
    // Built on the first call and never changed after it, which lets kindNamed hand out pointers
    // into the list.
    static const QList<Kind> kKinds{
        {"weak_topics", "Weak Topics Drill", "Every question of the topics you answer below 60 %.",
         "Answer a few more questions so we can find your weak topics.",
         [](SandboxState& s, const QString& uid, const History&) {
             // Keyed by topic id and taken from the practised-question tallies, not from the
             // History passed in, so the lambda leaves that parameter unnamed.
             const QHash<QString, PractisedQuestions::Tally> accuracy = PractisedQuestions(s.attempts(), s.content(), uid).byTopic();
             // value() gives a default-made tally for a topic the student never answered, so its
             // questions are judged by what weak() says of an empty tally. The cap of 30 comes
             // after the interleaving, so the cut still leaves the subjects mixed.
             Plan plan{{}, {}, capped(interleaved(s, [&](const Json& q) { return belowSixty(accuracy.value(textOf(q, "topic_id"))); }), 30)};
             // Topics measured (one answered twice or more), none of them weak: enough answers,
             // nothing to drill. A single answer shows a topic weak, but not that none is.
             const bool measured = std::any_of(accuracy.cbegin(), accuracy.cend(), [](const PractisedQuestions::Tally& t) { return t.answers >= 2; });
             // Two reasons for an empty plan are told apart here. With topics measured, the
             // student is told none is weak; without, refusal stays null and kindPlan asks for
             // more answers through emptyHint.
             if (plan.ids.isEmpty() && measured) {
                 plan.refusal = "no_weak_topics";
                 plan.refusalHint = QStringLiteral("No topic is below 60 % — every topic you have answered is at 60 % or better.");
             }
             return plan;
         }},
        // The error book's entries stay until the student clears them there (three right in a
        // row), so a question answered right since is still in it: the sentence says no more.
        {"error_book", "Error Book Review", "The questions still in your error book: each one you got wrong and have not cleared yet.",
         "No wrong answers yet: nothing to revise from the error book.",
         [](SandboxState& s, const QString& uid, const History&) {
             // The error book's own active entries: the kind and the book never disagree.
             const QStringList active = error_book_entries::activeQuestionIds(s, uid);
             // The book's ids only serve as a filter. Walking the bank with them mixes the
             // subjects and drops any id the bank no longer holds.
             return Plan{{}, {}, capped(interleaved(s, [&](const Json& q) { return active.contains(textOf(q, "_id")); }), 40)};
         }},
        {"daily_practice", "Daily Practice", "Ten questions across every subject you have not yet got right.", nullptr,
         [](SandboxState& s, const QString&, const History& h) {
             // Only a right answer takes a question out, so one answered wrong can come back. Once
             // every question was answered right the plan is empty, and as this kind has no
             // emptyHint, kindPlan uses its general sentence.
             return Plan{{}, {}, capped(interleaved(s, [&](const Json& q) { return !h.correct.contains(textOf(q, "_id")); }), 10)};
         }},
        {"mock_exam_prep", "Mock Exam Prep", "Forty questions weighted to the hard end, the way the mocks are.", nullptr,
         [](SandboxState& s, const QString&, const History&) {
             // Each question is either hard or not, so the two passes never give the same one
             // twice. With 12 hard questions in a large bank the module holds those 12 and then 28
             // others.
             QStringList hard = interleaved(s, [](const Json& q) { return textOf(q, "difficulty") == QLatin1String("hard"); });
             hard += interleaved(s, [](const Json& q) { return textOf(q, "difficulty") != QLatin1String("hard"); });
             return Plan{{}, {}, capped(hard, 40)};
         }},
        {"exam_simulation", "Mini Simulation", "Fifty questions in the exam's mix, against the exam clock.", nullptr,
         [](SandboxState& s, const QString&, const History&) {
             // The fourth value is the clock: 75 minutes for 50 questions is 90 seconds each. A
             // smaller bank gives fewer questions but the same 75 minutes.
             return Plan{{}, {}, capped(interleaved(s, [](const Json&) { return true; }), 50), 75};
         }},
        {"spaced_review", "Spaced Review", "Questions you got right a while ago, back before you forget them.",
         "Nothing to review yet: answer some questions first.",
         [](SandboxState& s, const QString&, const History& h) {
             return Plan{{}, {}, capped(interleaved(s, [&](const Json& q) { return h.correct.contains(textOf(q, "_id")); }), 25)};
         }},
        {"bookmarked", "My Bookmarks", "The questions you bookmarked, in one sitting.",
         "Bookmark a few questions first: this module is built from them.",
         [](SandboxState&, const QString& uid, const History&) {
             // The student's own bookmarked questions, the ones the bookmarks hub lists.
             QStringList ids;
             // Kept in the order the marks come in and not mixed by subject. A question marked
             // more than once is taken once, at its first place.
             for (const QuestionBookmarkMark& m : questionBookmarksOf(uid))
                 if (!ids.contains(m.questionId)) ids << m.questionId;
             return Plan{{}, {}, capped(ids, 50)};
         }},
        {"exam_pattern", "NEET SS Pattern", "A hundred questions with each subject in its exam share.", nullptr,
         [](SandboxState& s, const QString&, const History&) {
             // 150 minutes for 100 questions, again 90 seconds each; without it minutesOf would
             // allow 100 minutes.
             return Plan{{}, {}, capped(interleaved(s, [](const Json&) { return true; }), 100), 150};
         }},
        {"timed_challenge", "Timed Challenge", "Thirty hard questions, thirty seconds each.", nullptr,
         [](SandboxState& s, const QString&, const History&) {
             QStringList ids = interleaved(s, [](const Json& q) { return textOf(q, "difficulty") == QLatin1String("hard"); });
             ids += interleaved(s, [](const Json& q) { return textOf(q, "difficulty") != QLatin1String("hard"); });
             // 15 minutes over 30 questions is the promised thirty seconds each. Left at 0, the
             // clock would be 30 minutes, so a change to the cap needs a change here as well.
             return Plan{{}, {}, capped(ids, 30), 15};
         }},
    };
    return kKinds;
}

// An exact match, case included. The pointer stays valid because the list behind it is static and
// constant.
const Kind* kindNamed(const QString& wire) {
    for (const Kind& k : kinds())
        if (QLatin1String(k.wire) == wire) return &k;
    return nullptr;
}

// The kind's plan for the student, or a refusal when the kind is unknown or has nothing yet.
std::optional<Plan> kindPlan(SandboxState& s, const Request& q, Response& r, const QString& uid) {
    // An empty result means the reply has already been sent, so callers must only return.
    const Kind* kind = kindNamed(q.params.value(QStringLiteral("kind")));
    if (!kind) {
        reply::json(r, Json{{"success", false}, {"error", "unknown_type"}}, Status::NotFound);
        return std::nullopt;
    }
    Plan plan = kind->plan(s, uid, historyOf(s, uid));
    plan.name = QString::fromUtf8(kind->name);
    plan.description = QString::fromUtf8(kind->description);
    // Nothing is stored for an empty plan. The plan's own refusal comes first, as it knows more
    // than the kind; only without one does the general insufficient_data code apply.
    if (plan.ids.isEmpty()) {
        if (plan.refusal) customModuleRefuse(r, plan.refusal, plan.refusalHint);
        else customModuleRefuse(r, "insufficient_data", QString::fromUtf8(kind->emptyHint ? kind->emptyHint : "Not enough questions for this module yet."));
        return std::nullopt;
    }
    return plan;
}

// ---- free-text requests -------------------------------------------------------------------------

struct Understood {
    Plan plan;
    // Topics of the questions actually chosen, each once, which can be fewer than the topics the
    // request matched.
    QStringList topics;
    // Unset when the request names no difficulty. The preview then leaves the field out, while the
    // created module stores "mixed".
    std::optional<QString> difficulty;
    QString rationale;
};

// Matches the subject tree's names in the request; the first number from 5 to 200 is the count.
std::optional<Understood> understand(SandboxState& s, const QString& prompt) {
    // Both sides are lowered, so "Heart Failure" in the tree is found in "20 questions on heart
    // failure". It is a plain substring test: a name also matches inside a longer phrase.
    const QString text = prompt.toLower();
    QStringList subjects, chapters, topics, names;
    // Every level is tested whether or not its parent matched, so one request can name a whole
    // subject and a single topic of another. The names are gathered in tree order, a subject
    // before its chapters and a chapter before its topics.
    for (const Json& c : subjectsOf(s)) {
        if (text.contains(textOf(c, "category_name").toLower())) subjects << textOf(c, "_id"), names << textOf(c, "category_name");
        for (const Json& sub : c.value("subcategories", Json::array())) {
            if (text.contains(textOf(sub, "subcategory_name").toLower())) chapters << textOf(sub, "_id"), names << textOf(sub, "subcategory_name");
            for (const Json& t : sub.value("topics", Json::array()))
                if (text.contains(textOf(t, "topic_name").toLower())) topics << textOf(t, "_id"), names << textOf(t, "topic_name");
        }
    }
    // A number or a difficulty alone is not enough to build from; at least one name of the tree
    // must appear.
    if (names.isEmpty()) return std::nullopt;
    int wanted = 20;
    // The word boundaries keep longer numbers whole: 1500 is not read as 150 but skipped.
    const auto numbers = QRegularExpression(QStringLiteral("\\b(\\d{1,3})\\b")).globalMatch(text);
    // The loop works on a copy, since next() moves the iterator and numbers is const. In "2
    // topics, 40 questions" the 2 is below the range and passed over, and 40 is taken; "500
    // questions" finds nothing in range and keeps the default of 20.
    for (auto it = numbers; it.hasNext();) {
        const int n = it.next().captured(1).toInt();
        if (n >= 5 && n <= 200) {
            wanted = n;
            break;
        }
    }
    Understood u;
    // The hard words are tested first, so a request that holds both "hard" and "easy" counts as
    // hard.
    if (text.contains(QLatin1String("hard")) || text.contains(QLatin1String("tough"))) u.difficulty = QStringLiteral("hard");
    else if (text.contains(QLatin1String("easy"))) u.difficulty = QStringLiteral("easy");
    // The three levels are joined by "or" in a single pass over the bank, so a question matched by
    // its subject and by its topic is still taken once.
    QStringList ids = interleaved(s, [&](const Json& q) {
        return subjects.contains(textOf(q, "subject_id")) || chapters.contains(textOf(q, "chapter_id")) || topics.contains(textOf(q, "topic_id"));
    });
    // The partition must be stable, or the turn-taking between subjects would be lost inside each
    // half. The lookups can be dereferenced because every id here came from the bank itself.
    if (u.difficulty)  // the asked difficulty first, the rest after
        std::stable_partition(ids.begin(), ids.end(), [&](const QString& id) { return textOf(*s.content().question(id), "difficulty") == *u.difficulty; });
    // Named after the first match in tree order, so a request matching two names reads like
    // "Cardiology and more". The cut makes a new list and leaves ids whole, as the rationale below
    // still needs the full count.
    u.plan = Plan{names.first() + (names.size() > 1 ? QStringLiteral(" and more") : QString()),
                  QStringLiteral("Built from your request: ") + prompt, ids.mid(0, wanted)};
    for (const QString& id : u.plan.ids)
        if (const QString topic = textOf(*s.content().question(id), "topicName"); !u.topics.contains(topic)) u.topics << topic;
    // With 20 wanted and 57 matching, this reads "20 of the 57 questions there".
    u.rationale = QStringLiteral("Matched %1; %2 of the %3 questions there, about a minute each.")
                      .arg(names.join(QStringLiteral(", ")))
                      .arg(u.plan.ids.size())
                      .arg(ids.size());
    return u;
}

// Shared by the preview and the creating route, so both refuse in the same words.
const QString kPromptHint = QStringLiteral("Name a subject, chapter or topic, for example \"20 questions on heart failure\".");

// Shows what a request would build and stores nothing. The creating route runs understand() again
// on the same text, so the two agree as long as the bank does not change in between.
void parsePreview(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    const QString prompt = q.body.text("prompt").trimmed();
    // Trimmed text of three characters or fewer is not matched at all and falls into the no_match
    // refusal. The creating route has the same condition, and the two must stay alike.
    const auto u = prompt.size() > 3 ? understand(s, prompt) : std::nullopt;
    if (!u) return customModuleRefuse(r, "no_match", kPromptHint);
    Json topics = Json::array();
    for (const QString& t : u->topics) topics.push_back({{"topic_name", std8(t)}});
    Json parsed{{"name", std8(u->plan.name)}, {"question_count", u->plan.ids.size()}, {"estimated_minutes", minutesOf(u->plan)},
                {"topics", topics}, {"books", Json::array()}, {"source", "all"}, {"rationale", std8(u->rationale)}};
    if (u->difficulty) parsed["difficulty"] = std8(*u->difficulty);
    reply::json(r, Json{{"success", true}, {"parsed", parsed}});
}

// ---- one module's follow-ups ------------------------------------------------------------------

Json* ownModule(SandboxState& s, const Request& q, Response& r, QString* uid) {
    // The shared opening of the routes on one module. A null result means the caller has nothing
    // more to do than return, and uid is filled in before any module is handed back.
    const auto user = signedInUser(s, q, r);
    if (!user) return nullptr;
    *uid = *user;
    // Looked up under the signed-in user's id, never by the module id alone; a miss is answered
    // here with not_found.
    Json* t = book().find(*user, q.params.value(QStringLiteral("id")));
    if (!t) reply::json(r, Json{{"success", false}, {"error", "not_found"}}, Status::NotFound);
    return t;
}

// Keeps the order of ofUser, which the callers lean on: front() is read as the first attempt and
// back() as the latest. The pointers lead into the attempt book, so they are for use within one
// request and not for keeping.
std::vector<const AttemptBook::UserExam*> submittedOf(SandboxState& s, const QString& uid, const Json& module) {
    std::vector<const AttemptBook::UserExam*> out;
    for (const auto* ue : s.attempts().ofUser(uid, textOf(module, "_id")))
        if (ue->submitted) out.push_back(ue);
    return out;
}

// A whole percent, halves away from zero: the attempt row's "66.67" reads 67 here, never 66.
int wholePercent(int part, int whole) { return whole > 0 ? int(std::lround(100.0 * part / whole)) : 0; }
// Measured against the questions answered, so 8 right out of 10 answered gives 80 however many of
// the paper were left blank. A paper without an answer gives 0.
int accuracyOf(const AttemptBook::Score& sc) { return wholePercent(sc.correct, sc.attempted); }

// Also decides for the creating route, which reads can_regenerate and the suggested strategy from
// this very object.
Json regeneratePreview(SandboxState& s, const QString& uid, const Json& module) {
    const auto attempts = submittedOf(s, uid, module);
    Json p{{"attempt_count", attempts.size()}, {"parent_module_name", module.value("testName", "")}};
    // Has to return here, because front() and back() below need at least one attempt.
    if (attempts.empty()) {
        p.update(Json{{"first_accuracy", 0}, {"latest_accuracy", 0}, {"improvement", 0}, {"strategy", "not_yet"},
                      {"reason", "Attempt this module once to unlock an AI follow-up."}, {"can_regenerate", false}});
        return p;
    }
    // With a single attempt first and last are the same one and the improvement is 0. From 55 to
    // 82 it is 27 with the strategy "harder"; from 70 to 60 it is -10 with "drill_gaps".
    const int first = accuracyOf(s.attempts().score(*attempts.front(), s.content()));
    const AttemptBook::Score last = s.attempts().score(*attempts.back(), s.content());
    const int latest = accuracyOf(last);
    // Mastery is read from the accuracy (right answers over the questions answered), not from the
    // marks: the reason says so, with the attempt's own counts, so a test of few answers all right
    // is not told it "scored" what its marks do not show.
    const bool mastered = latest >= 80;
    const std::string masteredReason = QStringLiteral("You got %1 of %2 answers right (%3 %) in your latest attempt: a harder set from the same chapters is ready.")
                                           .arg(last.correct).arg(last.attempted).arg(latest).toStdString();
    p.update(Json{{"first_accuracy", first}, {"latest_accuracy", latest}, {"improvement", latest - first},
                  {"strategy", mastered ? "harder" : "drill_gaps"},
                  {"reason", mastered ? masteredReason : std::string("A follow-up on the questions and topics you missed is ready.")},
                  {"can_regenerate", true}});
    return p;
}

// The questions a follow-up takes: the missed ones and their topics' others, or for mastery the
// same chapters' questions the module did not hold, hard ones first.
QStringList followUpIds(SandboxState& s, const QString& uid, const Json& module, const QString& strategy) {
    // For "harder" the module's own ids are what must not come back; for the gap drill they are
    // where the missed questions are looked for.
    const QStringList own = idsOfTest(module);
    QStringList chapters, missedTopics, missed;
    const auto attempts = submittedOf(s, uid, module);
    const auto* last = attempts.empty() ? nullptr : attempts.back();
    for (const QString& id : own) {
        const Json* q = s.content().question(id);
        if (!q) continue;
        // Repeats do no harm, as the list is only asked whether it contains a chapter.
        chapters << textOf(*q, "chapter_id");
        if (!last) continue;
        const auto a = last->answers.constFind(id);
        // A blank is different from the key too, so skipped questions count as missed here.
        // reattemptSets, by contrast, keeps skipped and wrong apart.
        if (a == last->answers.constEnd() || a->selected != textOf(*q, "correct_option")) {
            missed << id;
            missedTopics << textOf(*q, "topic_id");
        }
    }
    if (strategy == QLatin1String("harder")) {
        // Leaving out the module's own questions makes this a new set; once the chapters are used
        // up it is empty and the route answers nothing_left.
        QStringList ids = interleaved(s, [&](const Json& q) { return chapters.contains(textOf(q, "chapter_id")) && !own.contains(textOf(q, "_id")); });
        std::stable_partition(ids.begin(), ids.end(), [&](const QString& id) { return textOf(*s.content().question(id), "difficulty") == QLatin1String("hard"); });
        // At least ten are allowed, otherwise as many as the parent had: a module of 6 can lead to
        // 10, one of 40 to 40. The list may be shorter if the chapters hold less.
        return ids.mid(0, std::max<qsizetype>(10, own.size()));
    }
    // The missed questions lead, so the cut below can never drop one. The loop then adds the
    // others of the same topics, with a check because the missed ones belong to those topics as
    // well.
    QStringList ids = missed;
    for (const QString& id : interleaved(s, [&](const Json& q) { return missedTopics.contains(textOf(q, "topic_id")); }))
        if (!ids.contains(id)) ids << id;
    // With 4 missed the result is those 4 and up to 6 from their topics; with 25 missed it is
    // exactly the 25. With none missed there are no topics to draw from either, and the list is
    // empty.
    return ids.mid(0, std::max<qsizetype>(10, missed.size()));
}

// Question ids of the module under each reattempt filter, from its latest submitted attempt
// ("wrong", "skipped") or from every attempt ("error_book", "unattempted").
QHash<QString, QStringList> reattemptSets(SandboxState& s, const QString& uid, const Json& module) {
    // A filter without questions has no key here, so callers read with value() and get an empty
    // list. The sets overlap: one question can be in "all", "wrong" and "bookmarked" together.
    QHash<QString, QStringList> sets;
    const QStringList own = idsOfTest(module);
    const auto attempts = submittedOf(s, uid, module);
    // Gathered over all submitted attempts. A question answered in the first attempt and left
    // blank in the second is therefore in "skipped" but not in "unattempted".
    QSet<QString> everAnswered;
    for (const auto* ue : attempts)
        for (const auto& a : ue->answers) {
            const Json* q = s.content().question(a.questionId);
            if (!q || a.selected.isEmpty()) continue;
            everAnswered << a.questionId;
        }
    // The student's own bookmarked questions, the ones the bookmarks hub lists.
    const QSet<QString> bookmarked = bookmarkedQuestionIdsOf(uid);
    // The error book's own active entries, the ones its page counts.
    const QStringList activeList = error_book_entries::activeQuestionIds(s, uid);
    // A set, because it is asked once for each question of the module.
    const QSet<QString> inErrorBook(activeList.begin(), activeList.end());
    const auto* last = attempts.empty() ? nullptr : attempts.back();
    for (const QString& id : own) {
        const Json* q = s.content().question(id);
        if (!q) continue;
        sets["all"] << id;
        if (!everAnswered.contains(id)) sets["unattempted"] << id;
        if (inErrorBook.contains(id)) sets["error_book"] << id;
        if (bookmarked.contains(id)) sets["bookmarked"] << id;
        // Before the first submitted attempt "wrong" and "skipped" stay empty, while the other
        // filters have already been filled above.
        if (!last) continue;
        const auto a = last->answers.constFind(id);
        // The blank test must come first: an empty answer also differs from the key and would
        // otherwise land in "wrong".
        if (a == last->answers.constEnd() || a->selected.isEmpty()) sets["skipped"] << id;
        else if (a->selected != textOf(*q, "correct_option")) sets["wrong"] << id;
    }
    return sets;
}

// Puts together the analytics of one module: the names of its levels, a breakdown by topic, the
// course over the attempts and a suggestion chosen by fixed rules.
Json insightOf(SandboxState& s, const QString& uid, const Json& module) {
    const auto attempts = submittedOf(s, uid, module);
    const QStringList own = idsOfTest(module);
    Json topics = Json::array(), categories = Json::array(), subcategories = Json::array();
    // The module stores only ids, so the names come from walking the tree and comparing each node
    // with the stored references. The lists thus follow the order of the tree, and an id the tree
    // lacks leaves no entry.
    for (const Json& c : subjectsOf(s)) {
        for (const Json& ref : module.value("category", Json::array()))
            if (textOf(ref, "category_id") == textOf(c, "_id")) categories.push_back({{"category_name", c.value("category_name", "")}});
        for (const Json& sub : c.value("subcategories", Json::array())) {
            for (const Json& ref : module.value("subcategory", Json::array()))
                if (textOf(ref, "subcategory_id") == textOf(sub, "_id")) subcategories.push_back({{"subcategory_name", sub.value("subcategory_name", "")}});
            for (const Json& t : sub.value("topics", Json::array()))
                for (const Json& ref : module.value("topic", Json::array()))
                    if (textOf(ref, "topic_id") == textOf(t, "_id")) topics.push_back({{"topic_id", t.value("_id", "")}, {"topic_name", t.value("topic_name", "")}});
        }
    }
    // Per topic, from the latest attempt.
    QMap<QString, std::array<int, 4>> byTopic;  // name -> total, correct, incorrect, skipped
    const auto* last = attempts.empty() ? nullptr : attempts.back();
    // A module never handed in has no breakdown: no other paper's answers stand in for its own.
    for (const QString& id : last ? own : QStringList()) {
        const Json* q = s.content().question(id);
        if (!q) continue;
        // A topic seen for the first time starts at four zeros. Five questions with 2 right, 1
        // wrong and 2 blank end as 5, 2, 1, 2.
        auto& t = byTopic[textOf(*q, "topicName")];
        ++t[0];
        if (!last) continue;
        const auto a = last->answers.constFind(id);
        // No answer and a blank answer are the same here, and both are kept out of the wrong
        // answers.
        if (a == last->answers.constEnd() || a->selected.isEmpty()) ++t[3];
        else ++t[a->selected == textOf(*q, "correct_option") ? 1 : 2];
    }
    Json breakdown = Json::array();
    for (auto it = byTopic.constBegin(); it != byTopic.constEnd(); ++it) {
        // Skipped questions are not part of the base: 2 right and 1 wrong give 67 whatever was
        // left blank, and a topic wholly skipped gives 0.
        const int answered = (*it)[1] + (*it)[2];
        breakdown.push_back({{"topic_name", std8(it.key())}, {"total", (*it)[0]}, {"correct", (*it)[1]}, {"incorrect", (*it)[2]},
                             {"skipped", (*it)[3]}, {"accuracy", wholePercent((*it)[1], answered)}});
    }
    Json trajectory = Json::array();
    int n = 0;
    for (const auto* ue : attempts) {
        const auto sc = s.attempts().score(*ue, s.content());
        // The attempt number counts submitted attempts from 1. The score loses its fraction here,
        // while latest_test below keeps the marks as they are.
        trajectory.push_back({{"attempt_no", ++n}, {"score", int(sc.marks)}, {"accuracy", accuracyOf(sc)}});
    }
    // Left unassigned when there is no attempt, so latest_test goes out as null.
    Json latest;
    Json insight;
    if (!last) {
        insight = {{"summary", "You have not attempted this module yet. One sitting gives you a per-topic picture."},
                   {"tips", Json::array({"Sit it in one go, as in the exam.", "Mark the questions you guess, so the review finds them."})},
                   {"next_action", "attempt_first"}};
    } else {
        const auto sc = s.attempts().score(*last, s.content());
        latest = {{"score", sc.marks}, {"accuracy", accuracyOf(sc)}, {"correct", sc.correct}, {"incorrect", sc.incorrect}, {"skipped", sc.skipped}};
        const int acc = accuracyOf(sc);
        // The same 80 as in regeneratePreview, so "create_followup" appears just when the
        // follow-up would be the harder one; change both together. An accuracy of 60 with wrong
        // answers gives "review_wrong", and a paper handed in blank, with nothing wrong, gives
        // "continue".
        const char* next = acc >= 80 ? "create_followup" : sc.incorrect > 0 ? "review_wrong" : "continue";
        insight = {{"summary", std8(QStringLiteral("Latest attempt: %1 % accuracy with %2 wrong and %3 skipped over %4 attempt%5.")
                                        .arg(acc).arg(sc.incorrect).arg(sc.skipped).arg(attempts.size()).arg(attempts.size() == 1 ? "" : "s"))},
                   {"tips", acc >= 80 ? Json::array({"You have this module: a harder follow-up will stretch you."})
                                      : Json::array({"Read the explanations of the wrong answers before the next attempt.",
                                                     "Reattempt only the wrong ones to close the gaps quickly."})},
                   {"next_action", next}};
    }
    // Set after the two branches, since each of them assigns the whole object.
    insight["source"] = "heuristic";
    // The question count is taken from the ids and not from the stored NumberOfQuestions. The
    // missing difficulty_mode of modules not built from a request reads as "mixed".
    return Json{{"success", true},
                {"module",
                 {{"testName", module.value("testName", "")}, {"NumberOfQuestions", own.size()}, {"time_duration", module.value("time_duration", "")},
                  {"topics", topics}, {"categories", categories}, {"subcategories", subcategories}, {"exams", Json::array()},
                  {"metadata_filters", Json::object()}, {"difficulty_mode", module.value("difficulty_mode", "mixed")},
                  {"is_challenge_mode", module.value("source_kind", "") == "timed_challenge"}}},
                {"attempts_total", attempts.size()}, {"test_attempts", attempts.size()}, {"practice_attempts", 0},
                {"latest_test", latest}, {"latest_practice", nullptr}, {"topic_breakdown", breakdown},
                {"score_trajectory", trajectory}, {"insight", insight}};
}

// ---- shares and templates -------------------------------------------------------------------

struct Share {
    QString ownerId;
    // A copy taken when the share is made, so later changes to the owner's module do not reach
    // those who open the link.
    Json module;  // the module's selection and settings, never its attempts
    QString creatorName;
    // viewed goes up each time the share is opened and imported each time it is taken over; the
    // same student is counted again on a repeat.
    int viewed = 0, imported = 0;
    bool expired = false;
};

// One table for the whole process, kept between requests until seedShares() empties it.
QHash<QString, Share>& shares() {
    static QHash<QString, Share> all;
    return all;
}
// The number the next share will get, so ids run shr-1, shr-2 and so on.
int& nextShare() {
    static int n = 1;
    return n;
}

// A share that ran out of its 90 days, so the import screen's expiry path can be seen.
void seedShares() {
    // The table and the counter are put back together. A counter set to 1 with old shares still in
    // place would give out ids in use, and insert() would replace those shares.
    shares().clear();
    nextShare() = 1;
    Share old;
    old.ownerId = QStringLiteral("u-c01");
    old.creatorName = QStringLiteral("Dr. Kiran Rao");
    old.module = Json{{"testName", "Renal physiology sprint"}, {"question_id", Json::array()}};
    old.expired = true;
    // The id has to fit the pattern in shareOf, letters after "shr-", or it would be refused as
    // malformed before the expiry is looked at.
    shares().insert(QStringLiteral("shr-expired"), old);
}

Json shareView(SandboxState& s, const QString& id, const Share& share) {
    Json topics = Json::array();
    // Topics are told apart by name, so each name is listed once, with the topic id of the first
    // question that has it.
    QStringList seen;
    for (const QString& qid : idsOfTest(share.module))
        if (const Json* q = s.content().question(qid); q && !seen.contains(textOf(*q, "topicName"))) {
            seen << textOf(*q, "topicName");
            topics.push_back({{"topic_id", q->value("topic_id", "")}, {"topic_name", std8(seen.last())}});
        }
    // The settings fall back to defaults because the share route copies only those the module had.
    // per_question_seconds has no default and goes out as null.
    return Json{{"shareId", std8(id)}, {"creatorName", std8(share.creatorName)}, {"testName", share.module.value("testName", "")},
                {"Description", share.module.value("Description", "")}, {"NumberOfQuestions", idsOfTest(share.module).size()},
                {"time_duration", share.module.value("time_duration", "")}, {"topics", topics}, {"imported_count", share.imported},
                {"viewed_count", share.viewed}, {"question_order", share.module.value("question_order", "random")},
                {"repeat_policy", share.module.value("repeat_policy", "all")}, {"timer_mode", share.module.value("timer_mode", "overall")},
                {"per_question_seconds", share.module.value("per_question_seconds", Json())},
                {"negative_marking_preset", share.module.value("negative_marking_preset", "neet_ss")},
                {"explanation_mode", share.module.value("explanation_mode", "after_each")}};
}

// The share named in the path, or a refusal the import screen can explain.
Share* shareOf(const Request& q, Response& r) {
    const QString id = q.params.value(QStringLiteral("shareId"));
    // "shr-" and then 1 to 32 letters or digits, so "shr-12" passes while "shr-" and "shr-a_b" do
    // not. Being static, the pattern is compiled once.
    static const QRegularExpression wellFormed(QStringLiteral("^shr-[A-Za-z0-9]{1,32}$"));
    // The comma sends the refusal and then yields nullptr, so a null result means the reply is
    // already made. The order of the three checks decides which reason the student sees.
    if (!wellFormed.match(id).hasMatch()) return customModuleRefuse(r, "invalid_share_id", QStringLiteral("That link looks malformed.")), nullptr;
    const auto it = shares().find(id);
    if (it == shares().end()) return customModuleRefuse(r, "not_found", QStringLiteral("This share was revoked or never existed.")), nullptr;
    if (it->expired) return customModuleRefuse(r, "expired", QStringLiteral("Shares last 90 days.")), nullptr;
    // Points into the table, so it holds only until a share is added or the table is cleared. The
    // callers use it within the same request and add no share meanwhile.
    return &*it;
}

struct Template {
    const char* id;
    const char* name;
    const char* description;
    const char* icon;
    // What the student must pick first. A template with an entry here is listed like the others,
    // but the creating route refuses it and points to the module builder.
    QStringList needs;
    // An upper limit: a pool with fewer questions gives a shorter module.
    int questions;
    int minutes;
    // When true the questions come only from those the student last answered wrong; otherwise the
    // whole bank is the pool.
    bool needsHistory;
};

const QList<Template>& templates() {
    // Static and constant, so the creating route can keep a pointer to the entry it finds.
    static const QList<Template> kTemplates{
        {"tpl-rapid-revision", "Rapid revision", "Thirty mixed questions across every subject, a minute each.", "bolt", {}, 30, 30, false},
        {"tpl-full-mock", "Full-length practice", "Sixty questions in the exam's subject mix against a 90-minute clock.", "assignment", {}, 60, 90, false},
        {"tpl-error-sweep", "Error sweep", "Every question you got wrong, once more before the exam.", "healing", {}, 40, 40, true},
        {"tpl-chapter-mastery", "Chapter mastery", "Twenty-five questions from one chapter, hard ones last.", "menu_book", {QStringLiteral("subcategory")}, 25, 30, false},
        {"tpl-topic-drill", "Topic drill", "Fifteen questions on a single topic.", "track_changes", {QStringLiteral("topic")}, 15, 15, false},
    };
    return kTemplates;
}

// Order, timer and explanation mode are the same for every template; only the question count in
// the config varies.
Json templateView(const Template& t) {
    return Json{{"id", t.id},
                {"name", t.name},
                {"description", t.description},
                {"icon_hint", t.icon},
                {"needs", idArray(t.needs)},
                {"requires_attempt_history", t.needsHistory},
                {"config", {{"question_count", t.questions}, {"question_order", "shuffled"}, {"timer_mode", "total"}, {"explanation_mode", "after_submit"}}},
                {"estimated_minutes", t.minutes}};
}


// ---- faculty picks, share codes and group challenges ----------------------------------------

// A pick per subject (the first three): its hardest questions first, sized to the subject.
struct FacultyPick {
    // "curated-" followed by the subject id. It does not depend on the student and serves as the
    // module id of each student's copy, which is how attempts are found again for a pick.
    QString id;
    QString name;
    QString curator;
    QStringList ids;
};
QList<FacultyPick> facultyPicks(SandboxState& s) {
    // One entry for each possible pick, taken by position. The limit of three in the loop below
    // must not exceed the length of this array.
    static const char* const kFaculty[] = {"Dr. Meera Nair", "Dr. Arvind Rao", "Dr. Sana Qureshi"};
    QList<FacultyPick> out;
    for (const Json& c : subjectsOf(s)) {
        if (out.size() >= 3) break;
        const QString subject = textOf(c, "_id");
        // Filtered to one subject, the interleaving has a single queue and simply keeps the bank's
        // order. With 10 hard questions and 30 others the pick is the 10 hard ones and 15 of the
        // rest.
        QStringList ids = interleaved(s, [&](const Json& q) { return textOf(q, "subject_id") == subject && textOf(q, "difficulty") == QLatin1String("hard"); });
        ids += interleaved(s, [&](const Json& q) { return textOf(q, "subject_id") == subject && textOf(q, "difficulty") != QLatin1String("hard"); });
        ids = ids.mid(0, 25);
        // A subject without questions takes no place, so a later subject can still become the
        // third pick.
        if (ids.isEmpty()) continue;
        // out.size() is read before the append and is therefore the index of the pick being added.
        out.append({QStringLiteral("curated-") + subject, textOf(c, "category_name") + QStringLiteral(" — faculty essentials"),
                    QString::fromLatin1(kFaculty[out.size()]), ids});
    }
    return out;
}
const char* const kFacultyNotes = "The questions our faculty see missed most often, hardest first.";

// The student's accuracy on a pick: their judged answers in their own copy of it (practice at
// once, a test once handed in), each question by its latest answer, so the figure sits on the
// same base as the pick's "Qs practised". None before a judged answer.
std::optional<double> ownAccuracyOn(SandboxState& s, const QString& uid, const QString& pickId) {
    // One verdict for each question, so answering the same question five times does not weigh more
    // than answering it once.
    QHash<QString, bool> rightByQuestion;
    // Only attempts on the pick itself count, since the student's copy carries the pick's id. A
    // blank in a later attempt is passed over and leaves the earlier verdict standing.
    for (const auto* ue : s.attempts().ofUser(uid, pickId)) {
        if (!AttemptBook::judged(*ue)) continue;
        for (const AttemptBook::Answer& a : ue->answers)
            if (!a.selected.isEmpty()) rightByQuestion[a.questionId] = AttemptBook::isRight(*ue, a, s.content());
    }
    // Tells "no answer yet" apart from 0 % and keeps the division below from a zero base. With 3
    // of 4 questions right at the latest answer the result is 75.0.
    if (rightByQuestion.isEmpty()) return std::nullopt;
    int right = 0;
    for (bool r : rightByQuestion) right += r ? 1 : 0;
    return double(right) * 100.0 / rightByQuestion.size();
}

// The picks as the custom module home lists them, each with the accuracy the signed-in student
// reached on it: other students' answers would show "100%" on a card the student never opened.
Json curatedPicks(SandboxState& s, const QString& uid) {
    Json out = Json::array();
    for (const FacultyPick& p : facultyPicks(s)) {
        Json pick{{"_id", std8(p.id)},
                  {"testName", std8(p.name)},
                  {"numberOfQuestions", p.ids.size()},
                  {"timeDuration", std8(AttemptBook::hms(int(p.ids.size()) * 60))},
                  {"curatedByName", std8(p.curator)},
                  {"facultyNotes", kFacultyNotes}};
        // Without a judged answer the field is left out altogether, so the client does not take it
        // for an accuracy of 0.
        if (const auto accuracy = ownAccuracyOn(s, uid, p.id)) pick["averageAccuracy"] = *accuracy;
        out.push_back(pick);
    }
    return out;
}

// The student's own copy of the pick with this id, made the first time they open it: the
// pick's questions, a minute each, marked +4 / -1 like every module.
std::optional<Json> facultyPickModule(SandboxState& s, const QString& uid, const QString& id) {
    // The cheap prefix test comes first, so that any other id is turned away without building the
    // picks.
    if (!id.startsWith(QLatin1String("curated-"))) return std::nullopt;
    for (const FacultyPick& p : facultyPicks(s)) {
        if (p.id != id) continue;
        // Takes the pick's own id and not a new one from the book; copies of different students
        // differ by user_id. The level lists are derived just as in createModule, so the copy
        // works with the same analytics.
        return Json{{"_id", std8(p.id)},
                    {"user_id", std8(uid)},
                    {"testName", std8(p.name)},
                    {"Description", kFacultyNotes},
                    {"curatedByName", std8(p.curator)},
                    {"question_id", idArray(p.ids)},
                    {"NumberOfQuestions", p.ids.size()},
                    {"time_duration", std8(AttemptBook::hms(int(p.ids.size()) * 60))},
                    {"category", levelIds(s, p.ids, "subject_id", "category_id")},
                    {"subcategory", levelIds(s, p.ids, "chapter_id", "subcategory_id")},
                    {"topic", levelIds(s, p.ids, "topic_id", "topic_id")},
                    {"attempt", 0},
                    {"marks_awarded", 4},
                    {"marks_deducted", 1},
                    {"source_kind", "curated"},
                    {"created_at", std8(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))}};
    }
    return std::nullopt;
}

struct Challenge {
    QString ownerId;
    QString moduleId;
    // Copied when the challenge is made, so the board keeps scoring the same questions even if the
    // module is changed afterwards.
    QStringList questionIds;
    QDateTime deadline;
};
// Held in memory between requests and emptied when the sandbox is reset.
QHash<QString, Challenge>& challenges() {
    static QHash<QString, Challenge> all;
    return all;
}

// The board: every account that has answered the module's questions (the owner's friends from
// the seeded cohort and the owner), scored +4 / -1 on them, best first.
Json challengeBoard(SandboxState& s, const Challenge& c) {
    struct Row {
        int correct = 0, wrong = 0;
        // One point less for each wrong answer and four more for each right one: 7 right and 3
        // wrong score 25.
        int score() const { return correct * 4 - wrong; }
    };
    QList<Row> rows;
    for (const Json& u : s.accounts().users()) {
        // The whole history of the account, so an answer to one of the questions counts even when
        // it was given in another module or test.
        const History h = historyOf(s, textOf(u, "_id"));
        Row row;
        // Each question counts once. One right answer at any time makes it right; it is wrong only
        // if it was never answered right. A question answered both ways adds 1 to correct and
        // nothing to wrong.
        for (const QString& id : c.questionIds) row.correct += h.correct.contains(id) ? 1 : 0, row.wrong += h.wrong.contains(id) && !h.correct.contains(id) ? 1 : 0;
        // Leaving out accounts with no answer also guarantees that the accuracy below never
        // divides by zero.
        if (row.correct + row.wrong > 0) rows.append(row);
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score() > b.score(); });
    Json board = Json::array();
    // The rank is the place in the sorted list, so two equal scores get successive ranks. Accuracy
    // is over the questions answered, total over all of the challenge: 7 right and 3 wrong out of
    // 20 show 70.
    for (int i = 0; i < rows.size(); ++i)
        board.push_back({{"rank", i + 1}, {"score", rows[i].score()}, {"correct", rows[i].correct}, {"total", c.questionIds.size()},
                         {"accuracy", double(rows[i].correct) * 100.0 / (rows[i].correct + rows[i].wrong)}});
    return Json{{"challenge", {{"participants_count", rows.size()}, {"total_questions", c.questionIds.size()},
                               {"deadline", std8(c.deadline.toString(Qt::ISODateWithMs))}}},
                {"leaderboard", board}};
}

// The handlers keep the pointer s for as long as they are registered, so the state must live at
// least as long as the router.
void registerSocialRoutes(Router& router, SandboxState* s) {
    router.add("GET", "/api/CustomTest/curated", [s](const Request& q, Response& r) {
        if (const auto uid = signedInUser(*s, q, r)) reply::json(r, Json{{"data", curatedPicks(*s, *uid)}});
    });
    router.add("POST", "/api/CustomTest/share/:id", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const QString type = q.body.text("share_type");
        // Checked before the module is looked up, so a bad share_type is a BadRequest even when
        // the module does not exist either.
        if (type != QLatin1String("exact_questions") && type != QLatin1String("config_only"))
            return reply::json(r, Json{{"message", "share_type must be exact_questions or config_only"}}, Status::BadRequest);
        Json* m = book().find(*uid, q.params.value(QStringLiteral("id")));
        if (!m) return reply::json(r, Json{{"message", "Module not found"}}, Status::NotFound);
        // A short code from the module and the mode, the same each time it is asked for.
        const QByteArray seed = (textOf(*m, "_id") + type).toUtf8();
        const QString code = QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex().left(6)).toUpper();
        reply::json(r, Json{{"data", {{"share_code", std8(code)}, {"share_type", std8(type)}}}});
    });
    router.add("POST", "/api/challenge", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const BodyReader& body = q.body;
        const std::optional<qint64> hours = body.optionalInteger("deadline_hours", 1, 168);
        // 168 hours are seven days. A value that optionalInteger does not accept ends here, so the
        // dereference further down is sound.
        if (!hours) return reply::json(r, Json{{"message", "deadline_hours must be 1 to 168"}}, Status::BadRequest);
        Json* m = book().find(*uid, body.text("module_id"));
        if (!m) return reply::json(r, Json{{"message", "Module not found"}}, Status::NotFound);
        // The count can serve as the number because challenges are never removed one by one: a
        // reset clears them all, and numbering starts again at chl-1. Deleting single entries
        // would make ids repeat.
        const QString id = QStringLiteral("chl-%1").arg(challenges().size() + 1);
        // The hours become seconds, so 24 puts the deadline 86400 seconds from now, in UTC.
        challenges().insert(id, Challenge{*uid, textOf(*m, "_id"), idsOfTest(*m), QDateTime::currentDateTimeUtc().addSecs(*hours * 3600)});
        reply::json(r, Json{{"data", {{"_id", std8(id)}, {"module_id", m->value("_id", "")}, {"deadline_hours", *hours}}}}, Status::Created);
    });
    router.add("GET", "/api/challenge/:id/leaderboard", [s](const Request& q, Response& r) {
        // Any signed-in student may read a board; the challenge's owner is not compared.
        if (!signedInUser(*s, q, r)) return;
        const auto it = challenges().constFind(q.params.value(QStringLiteral("id")));
        if (it == challenges().constEnd()) return reply::json(r, Json{{"message", "Challenge not found"}}, Status::NotFound);
        reply::json(r, Json{{"data", challengeBoard(*s, *it)}});
    });
}

// ---- routes ---------------------------------------------------------------------------------

void registerRoutes(Router& router, SandboxState* s) {
    router.add("GET", "/api/custom-module/quick-create/:kind/preview", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        // The preview builds the plan but stores nothing. Creation works the plan out anew, so
        // answers given in between can change which questions are taken.
        if (const auto plan = kindPlan(*s, q, r, *uid))
            reply::json(r, Json{{"success", true}, {"preview", previewOf(*s, *plan, historyOf(*s, *uid), q.params.value(QStringLiteral("kind")))}});
    });
    router.add("POST", "/api/custom-module/quick-create/:kind", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        if (const auto plan = kindPlan(*s, q, r, *uid)) createModule(*s, r, *uid, *plan, q.params.value(QStringLiteral("kind")));
    });
    router.add("POST", "/api/custom-module/parse-prompt/preview", [s](const Request& q, Response& r) { parsePreview(*s, q, r); });
    router.add("POST", "/api/custom-module/parse-prompt", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const QString prompt = q.body.text("prompt").trimmed();
        const auto u = prompt.size() > 3 ? understand(*s, prompt) : std::nullopt;
        if (!u) return customModuleRefuse(r, "no_match", kPromptHint);
        // The difficulty is stored with the module because insightOf reads it back as
        // difficulty_mode.
        createModule(*s, r, *uid, u->plan, QStringLiteral("prompt"), Json{{"difficulty_mode", std8(u->difficulty.value_or(QStringLiteral("mixed")))}});
    });
    router.add("POST", "/api/custom-module/quick-create-from-ids", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const BodyReader& body = q.body;
        QStringList ids;
        // Keeps the order of the request, takes a repeated id once and leaves out ids the bank
        // does not know. Everything left is used, with no upper limit, at a minute a question.
        for (const QString& id : body.texts("question_ids"))
            if (s->content().question(id) && !ids.contains(id)) ids << id;
        if (ids.isEmpty()) return customModuleRefuse(r, "no_questions", QStringLiteral("None of those questions could be found."));
        QString title = body.text("title").trimmed();
        // Only a title that is empty after trimming is replaced, and the count in it is of the
        // questions kept, not of those sent.
        if (title.isEmpty()) title = QStringLiteral("Quick drill · %1 questions").arg(ids.size());
        createModule(*s, r, *uid, Plan{title, QStringLiteral("Questions picked for you by the study coach."), ids}, QStringLiteral("from_ids"));
    });

    router.add("GET", "/api/custom-module/:id/regenerate/preview", [s](const Request& q, Response& r) {
        QString uid;
        if (Json* m = ownModule(*s, q, r, &uid)) reply::json(r, Json{{"success", true}, {"preview", regeneratePreview(*s, uid, *m)}});
    });
    router.add("POST", "/api/custom-module/:id/regenerate", [s](const Request& q, Response& r) {
        QString uid;
        Json* m = ownModule(*s, q, r, &uid);
        if (!m) return;
        const Json preview = regeneratePreview(*s, uid, *m);
        // The same test the preview screen shows, made again here because the request can arrive
        // without a preview. It also ensures that followUpIds has a latest attempt to read.
        if (!preview.value("can_regenerate", false)) return customModuleRefuse(r, "no_attempts", QStringLiteral("Attempt this module once to unlock an AI follow-up."));
        QString strategy = q.body.text("strategy");
        // The student may choose either strategy against the suggestion. Any other text, or none,
        // falls back to the suggested one.
        if (strategy != QLatin1String("harder") && strategy != QLatin1String("drill_gaps")) strategy = QString::fromStdString(preview.value("strategy", ""));
        const QStringList ids = followUpIds(*s, uid, *m, strategy);
        // Reached when the chapters hold nothing new for "harder", or when "drill_gaps" is asked
        // for and nothing was missed.
        if (ids.isEmpty()) return customModuleRefuse(r, "nothing_left", QStringLiteral("The chapters of this module have no further questions yet."));
        const bool harder = strategy == QLatin1String("harder");
        const Plan plan{textOf(*m, "testName") + (harder ? QStringLiteral(" · Mastery") : QStringLiteral(" · Gap drill")),
                        harder ? QStringLiteral("Harder questions from the same chapters.") : QStringLiteral("The questions you missed and their topics."), ids};
        // The arguments are built before createModule runs, so the parent is read before the new
        // module joins the list.
        createModule(*s, r, uid, plan, QStringLiteral("regenerate"), Json{{"parent_module_id", m->value("_id", "")}, {"strategy", std8(strategy)}});
    });
    router.add("GET", "/api/custom-module/:id/reattempt/preview", [s](const Request& q, Response& r) {
        QString uid;
        Json* m = ownModule(*s, q, r, &uid);
        if (!m) return;
        const auto sets = reattemptSets(*s, uid, *m);
        Json counts = Json::object();
        // All six filters are written out, so the client always finds each key; a filter missing
        // from the sets shows as 0.
        for (const char* filter : {"wrong", "error_book", "unattempted", "bookmarked", "skipped", "all"}) counts[filter] = sets.value(QString::fromLatin1(filter)).size();
        reply::json(r, Json{{"success", true},
                            {"preview", {{"has_attempts", !submittedOf(*s, uid, *m).empty()}, {"counts", counts}, {"parent_module_name", m->value("testName", "")}}}});
    });
    router.add("POST", "/api/custom-module/:id/reattempt", [s](const Request& q, Response& r) {
        QString uid;
        Json* m = ownModule(*s, q, r, &uid);
        if (!m) return;
        const QString filter = q.body.text("filter");
        // The keys of reattemptSets are the accepted filters. An unknown name finds no entry and
        // gets the same refusal as a known filter with no questions.
        const QStringList ids = reattemptSets(*s, uid, *m).value(filter);
        if (ids.isEmpty()) return customModuleRefuse(r, "empty_filter", QStringLiteral("No questions of this module match that filter."));
        // The filter becomes part of the name, which then ends in "Reattempt (wrong)" for
        // instance.
        const Plan plan{textOf(*m, "testName") + QStringLiteral(" · Reattempt (%1)").arg(filter), QStringLiteral("A reattempt of the questions you chose."), ids};
        createModule(*s, r, uid, plan, QStringLiteral("reattempt"), Json{{"parent_module_id", m->value("_id", "")}, {"filter", std8(filter)}});
    });
    // The module's session history for its analytics page: every submitted timed attempt, its
    // accuracy and counts from the attempt book, with the best and average accuracy.
    router.add("GET", "/api/CustomTest/analytics/:id", [s](const Request& q, Response& r) {
        QString uid;
        Json* m = ownModule(*s, q, r, &uid);
        if (!m) return;
        Json sessions = Json::array();
        double best = 0, sum = 0;
        int timed = 0;
        for (const auto* ue : submittedOf(*s, uid, *m)) {
            // Practice runs are passed over before anything is added up, so count, best and
            // average all rest on the same attempts.
            if (ue->practice) continue;
            const AttemptBook::Score sc = s->attempts().score(*ue, s->content());
            // Not rounded, unlike the whole percents of the insight: 2 right of 3 answered is
            // 66.67 here and 67 there. An attempt without answers counts as 0 and lowers the
            // average.
            const double accuracy = sc.attempted ? 100.0 * sc.correct / sc.attempted : 0.0;
            best = std::max(best, accuracy);
            sum += accuracy;
            ++timed;
            sessions.push_back(Json{{"accuracy", accuracy}, {"correct", sc.correct}, {"incorrect", sc.incorrect}, {"skipped", sc.skipped},
                                    {"attemptedAt", ue->submittedAt.toUTC().toString(Qt::ISODate).toStdString()}});
        }
        reply::json(r, Json{{"success", true},
                            {"data", {{"module", {{"timesCompleted", timed}, {"bestAccuracy", best}, {"averageAccuracy", timed ? sum / timed : 0.0}}},
                                      {"sessions", sessions}}}});
    });
    router.add("GET", "/api/custom-module/:id/insight", [s](const Request& q, Response& r) {
        QString uid;
        if (Json* m = ownModule(*s, q, r, &uid)) reply::json(r, insightOf(*s, uid, *m));
    });

    router.add("POST", "/api/custom-module/share", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        Json* m = book().find(*uid, q.body.text("customTest_id"));
        // A missing module and a test that isModule turns down get the same refusal, so the reply
        // does not tell which it was.
        if (!m || !CustomTestBook::isModule(*m)) return customModuleRefuse(r, "not_found", QStringLiteral("Only your own modules can be shared."));
        const QString id = QStringLiteral("shr-%1").arg(nextShare()++);
        const Json* user = s->accounts().user(*uid);
        Json module{{"testName", m->value("testName", "")}, {"Description", m->value("Description", "")}, {"question_id", m->value("question_id", Json::array())},
                    {"time_duration", m->value("time_duration", "")}};
        // Only settings the module has are copied; shareView fills the gaps with its defaults.
        for (const char* key : {"question_order", "repeat_policy", "timer_mode", "per_question_seconds", "negative_marking_preset", "explanation_mode"})
            if (m->contains(key)) module[key] = (*m)[key];
        // The account may be missing, and the creator's name is then empty. The values follow the
        // order of the fields of Share, ending with both counters at 0 and not expired.
        shares().insert(id, Share{*uid, module, user ? textOf(*user, "fullname") : QString(), 0, 0, false});
        reply::json(r, Json{{"success", true}, {"shareId", std8(id)},
                            {"expires_at", std8(QDateTime::currentDateTimeUtc().addDays(90).toString(Qt::ISODateWithMs))}});
    });
    router.add("GET", "/api/custom-module/share/:shareId", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        if (Share* share = shareOf(q, r)) {
            // Counted before the reply is built, so viewed_count already includes this visit.
            ++share->viewed;
            reply::json(r, Json{{"success", true}, {"share", shareView(*s, q.params.value(QStringLiteral("shareId")), *share)}});
        }
    });
    router.add("POST", "/api/custom-module/share/:shareId/import", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        Share* share = shareOf(q, r);
        if (!share) return;
        ++share->imported;
        // The stored clock goes back to whole minutes: 1800 seconds give 30. Less than a minute
        // gives 0, which minutesOf takes as a minute a question.
        const Plan plan{textOf(share->module, "testName"), textOf(share->module, "Description"), idsOfTest(share->module),
                        AttemptBook::seconds(textOf(share->module, "time_duration")) / 60};
        // The importing student gets a module with an id of its own. The share pointer is still
        // good here, as createModule adds to the book and not to the shares.
        createModule(*s, r, *uid, plan, QStringLiteral("import"), Json{{"imported_from", std8(q.params.value(QStringLiteral("shareId")))}});
    });
    router.add("GET", "/api/custom-module/templates", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        Json list = Json::array();
        for (const Template& t : templates()) list.push_back(templateView(t));
        reply::json(r, Json{{"success", true}, {"templates", list}});
    });
    router.add("POST", "/api/custom-module/templates/:id", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const Template* t = nullptr;
        for (const Template& candidate : templates())
            if (QLatin1String(candidate.id) == q.params.value(QStringLiteral("id"))) t = &candidate;
        if (!t) return customModuleRefuse(r, "not_found", QStringLiteral("That template is no longer offered."));
        // Comes before the history is read, because such a template cannot be built here whatever
        // the student has answered.
        if (!t->needs.isEmpty()) return customModuleRefuse(r, "needs_selection", QStringLiteral("Pick a chapter or topic in the module builder to use this template."));
        const History h = historyOf(*s, *uid);
        // The latest answer decides, so a question got right since is no longer in the sweep.
        // value() gives false for one never answered, which keeps it out too.
        const QStringList ids = t->needsHistory ? interleaved(*s, [&](const Json& qn) { return h.lastWrong.value(textOf(qn, "_id")); })
                                                : interleaved(*s, [](const Json&) { return true; });
        if (ids.isEmpty()) return customModuleRefuse(r, "insufficient_data", QStringLiteral("No wrong answers yet: this template has nothing to sweep."));
        // The minutes belong to the template and do not shrink with the list: an error sweep of 6
        // questions still has 40 minutes.
        createModule(*s, r, *uid, Plan{QString::fromUtf8(t->name), QString::fromUtf8(t->description), ids.mid(0, t->questions), t->minutes},
                     QStringLiteral("template"), Json{{"template_id", t->id}});
    });
}

}  // namespace

// Runs once for the server: it fills the shares, ties the faculty picks to the test book, sets
// what a reset must restore and only then adds the routes.
SANDBOX_ROUTES(custom_modules) {
    seedShares();
    SandboxState* state = &server.state();
    // Lets the book make a student's copy of a faculty pick from its id. The lambda holds the
    // state's pointer by value, so it does not depend on any local of this function later on.
    book().setAdopter([state](const QString& uid, const QString& id) { return facultyPickModule(*state, uid, id); });
    // Shares and challenges live in this code's own statics and not in the state, so without this
    // hook they would outlast a reset and name questions and modules of the earlier run.
    server.state().onReset([] {
        seedShares();
        challenges().clear();
    });
    registerRoutes(server.router(), &server.state());
    registerSocialRoutes(server.router(), &server.state());
}
