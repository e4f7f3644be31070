#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <QScopeGuard>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/build_paths.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// One world: every figure the sandbox serves of a student's attempts (scores, ranks, field sizes,
// top scores, counts, streaks, times) is read from the one attempt book, so the replies of the
// test page, the report, the mock page, the leaderboards and the home agree with each other and
// with the book's own test-only read. A new account starts at zero, and a timed test's answers
// are judged only once it is submitted.
class OneWorldTest : public QObject {
    Q_OBJECT
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    // Registers a new account; its sign-in header.
    Headers newAccount(const char* phone) {
        const HttpResult r = http().postJson(QStringLiteral("/api/user/register"),
                                             Json{{"fullname", "Dr. New Student"}, {"phone", phone}, {"username", phone}});
        if (r.status != 201) return {};
        return {{"Authorization", QByteArray::fromStdString(r.json()["data"].value("token", std::string()))}};
    }
    Json get(const QString& path, const Headers& auth) { return http().get(path, auth).json(); }
    // The demo student's sign-in header.
    Headers demoAuth() {
        const HttpResult r = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}});
        return {{"Authorization", QByteArray::fromStdString(r.json().value("token", std::string()))}};
    }
    // Starts a timed attempt of the paper and answers its questions by `plan` ('r' right, 'w'
    // wrong, '-' left); the attempt's id.
    QString sit(const QString& examId, const QByteArray& plan, const Headers& auth, bool practice = false) {
        // A mock starts as a full test.
        const QString start = examId.startsWith(QLatin1String("mock-")) ? QStringLiteral("/api/UserExam/createFullTestUserExam")
                                                                         : QStringLiteral("/api/v2/UserExam/create");
        const HttpResult created = http().postJson(start,
            Json{{"exam_id", examId.toStdString()}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                 {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", practice}}, auth);
        if (created.status != 201) return {};
        const std::string ue = created.json()["_id"].get<std::string>();
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/") + examId, auth);
        Json batch = Json::array();
        for (int i = 0; i < plan.size() && i < int(paper.size()); ++i) {
            if (plan[i] == '-') continue;
            const std::string key = paper[i]["correct_option"].get<std::string>();
            const std::string chosen = plan[i] == 'r' ? key : key == "A" ? "B" : "A";
            batch.push_back({{"userExam_id", ue}, {"question_id", paper[i]["_id"]}, {"selected_option", chosen}, {"attempted", true},
                             {"attempted_marked_for_review", false}, {"skipped", false}, {"guess", ""}, {"marked_for_review", false},
                             {"time", QStringLiteral("00:01:%1").arg(i * 5, 2, 10, QLatin1Char('0')).toStdString()}, {"previousSelected", ""}});
        }
        if (http().postJson(QStringLiteral("/api/createUserAnswerByType?type=McqExam"), batch, auth).status != 201) return {};
        return QString::fromStdString(ue);
    }
    Json figures(const char* phone) { return get(QStringLiteral("/__sandbox/figures?phone=") + QLatin1String(phone), {})["data"]; }

private slots:
    void initTestCase() { QVERIFY(sandbox.start()); }

    // Every count of a brand-new account is zero: the streak card, the profile's numbers, the MCQ
    // bank's solved questions and the student's own row of the study leaderboard.
    void aNewAccountStartsAtZero() {
        const Headers auth = newAccount("9811100001");
        QVERIFY(!auth.isEmpty());
        const Json streak = get(QStringLiteral("/api/daily-streak"), auth)["data"];
        for (const char* key : {"mcqs_solved", "mocks_completed", "notes_pages_read", "videos_minutes", "study_minutes",
                                "current_streak_days", "longest_streak_days", "today_answered", "today_correct"})
            QVERIFY2(streak.value(key, -1) == 0, key);
        QVERIFY(streak["today_accuracy"].is_null());
        const Json stats = get(QStringLiteral("/api/user/stats"), auth)["data"];
        for (const char* key : {"questions_attempted", "accuracy_percent", "current_streak_days", "mocks_attempted"})
            QVERIFY2(stats.value(key, -1) == 0, key);
        int solved = 0;
        for (const Json& subject : get(QStringLiteral("/api/v3/getByCategory"), auth)) solved += subject.value("practiceAnswersCount", 0);
        QCOMPARE(solved, 0);
        const Json me = get(QStringLiteral("/api/leaderboard/study?period=day&scope=all"), auth)["me"];
        QCOMPARE(me.value("total_min", -1), 0);
        QCOMPARE(me.value("streak", -1), 0);
        // Nothing was sent to the new account: no announcement, no order, no streak warning.
        const Json inbox = get(QStringLiteral("/api/user/notifications?limit=50"), auth)["data"];
        QCOMPARE(inbox.value("total_count", -1), 0);
        QCOMPARE(inbox.value("unread_count", -1), 0);
        QVERIFY(get(QStringLiteral("/api/getUsernotification"), auth).empty());
        // The demo student's seeded inbox is theirs alone.
        const Json demoInbox = get(QStringLiteral("/api/user/notifications?limit=50"), demoAuth())["data"];
        QVERIFY(demoInbox.value("total_count", 0) > 0);
        // An announcement of an evening long past ("Live class tonight") comes read, not as news.
        int pastEvenings = 0;
        for (const Json& n : demoInbox["notifications"])
            if (n.value("title", std::string()) == "Live class tonight") {
                ++pastEvenings;
                QVERIFY(!n.value("opened_at", Json()).is_null());
            }
        QCOMPARE(pastEvenings, 1);
        // A live mock's sitting closes when its paper does: one closing time on every page.
        // The reply is kept whole: a loop over a field of a temporary reads freed memory.
        const Json schedules = get(QStringLiteral("/api/mock/schedule?limit=20"), auth);
        for (const Json& schedule : schedules["schedules"])
            if (schedule["mock_exam_id"] == "mock-grand-1")
                QCOMPARE(QString::fromStdString(schedule["attempt"].value("window_close_at", std::string())).left(10), QStringLiteral("2030-12-31"));
    }

    // The study board masks other students' names on the All board and names the ones the
    // student follows on the Friends board; the student's own row keeps the account's name.
    void theStudyBoardMasksNamesOnlyOnTheAllBoard() {
        const Headers auth = newAccount("9811100191");
        QVERIFY(!auth.isEmpty());
        const Json all = get(QStringLiteral("/api/leaderboard/study?period=day&scope=all"), auth);
        QVERIFY(all["top"].size() > 0);
        std::string followed;
        for (const Json& row : all["top"]) {
            const std::string name = row.value("name", std::string());
            if (row.value("is_me", false)) continue;
            QVERIFY2(name.ends_with("•••") && name.size() <= std::string("Kav•••").size(), name.c_str());
            if (followed.empty()) followed = row.value("user_id", std::string());
        }
        QVERIFY(!followed.empty());
        QCOMPARE(http().postJson(QStringLiteral("/api/leaderboard/follow"), Json{{"target_user_id", followed}}, auth).status, 200);
        const Json friends = get(QStringLiteral("/api/leaderboard/study?period=day&scope=friends"), auth);
        bool seen = false;
        for (const Json& row : friends["top"]) {
            if (row.value("user_id", std::string()) != followed) continue;
            seen = true;
            const QString name = QString::fromStdString(row.value("name", std::string()));
            QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z][a-z]+ [A-Z]\\.$")).match(name).hasMatch(), qPrintable(name));
        }
        QVERIFY(seen);
        QCOMPARE(friends["me"].value("name", std::string()), all["me"].value("name", std::string()));
        QVERIFY(all["me"].value("name", std::string()).find("•••") == std::string::npos);
    }

    // The study board's week is the last seven days, today's so far included, for the other
    // students as for the student's own row, and its range says so; the others' minutes are
    // their days added up, each day a day of its own around their usual one.
    void theStudyBoardsWeekIsItsDaysAddedUp() {
        const Headers auth = newAccount("9811100199");
        QVERIFY(!auth.isEmpty());
        const Json day = get(QStringLiteral("/api/leaderboard/study?period=day&scope=all"), auth);
        const Json week = get(QStringLiteral("/api/leaderboard/study?period=week&scope=all"), auth);
        const QDate today = QDateTime::currentDateTimeUtc().date();
        QCOMPARE(QString::fromStdString(day.value("ymd_start", std::string())), today.toString(Qt::ISODate));
        QCOMPARE(QString::fromStdString(week.value("ymd_start", std::string())), today.addDays(-6).toString(Qt::ISODate));
        QCOMPARE(QString::fromStdString(week.value("ymd_end", std::string())), today.toString(Qt::ISODate));
        const auto minutesOf = [](const Json& board, const char* id) {
            for (const char* list : {"top", "neighbors"})
                for (const Json& row : board[list])
                    if (row.value("user_id", std::string()) == id) return row.value("total_min", -1);
            return -1;
        };
        // The first seeded student's usual day is 3 h 15 min; today holds some of a day of theirs.
        constexpr int kUsual = 195;
        const int ofToday = minutesOf(day, "u-c01"), seven = minutesOf(week, "u-c01");
        QVERIFY2(ofToday > 0 && ofToday <= kUsual * 14 / 10, qPrintable(QString::number(ofToday)));
        const int pastSix = seven - ofToday;
        QVERIFY2(pastSix >= 6 * kUsual * 6 / 10 - 3 && pastSix <= 6 * kUsual * 14 / 10 + 3, qPrintable(QStringLiteral("%1 %2").arg(ofToday).arg(seven)));
    }

    // One topic has one verdict: the progress page's topic mastery, the coach's action plan, a
    // solution review's concepts and the weak-topics module read the same answers (a practice's
    // and a handed-in test's alike, every answer counted), so the topic one calls weak the others
    // call weak at the same accuracy. A solution's "Related" figure counts the question's own
    // concept, by each question's latest answer in any mode.
    void oneTopicHasOneVerdict() {
        const Headers auth = newAccount("9811100194");
        QVERIFY(!auth.isEmpty());
        // Practice: the first coronary-syndrome question and the first chronic-disease one wrong;
        // then a timed test of the paper's five coronary-syndrome questions, three right.
        QVERIFY(!sit(QStringLiteral("exam-card-t1"), "w----w", auth, true).isEmpty());
        const QString test = sit(QStringLiteral("exam-card-t1"), "rrrww", auth);
        QVERIFY(!test.isEmpty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + test, auth).status, 200);
        // Coronary syndromes: 3 right of 6 answers; chronic coronary disease: 0 of 1.
        QMap<std::string, std::pair<int, int>> mastery;  // topic id -> accuracy, answers
        const Json topics = get(QStringLiteral("/api/user/topic-mastery"), auth);  // kept whole for the loop
        for (const Json& row : topics["data"]["topics"])
            mastery[row.value("topic_id", std::string())] = {row.value("accuracy_pct", -1), row.value("attempted", -1)};
        QCOMPARE(mastery["top-card-acs"].first, 50);
        QCOMPARE(mastery["top-card-cad"].first, 0);
        const Json concepts = get(QStringLiteral("/api/student/concept-progress?days=30"), auth);
        QCOMPARE(concepts["weak"].size(), 2u);
        QCOMPARE(concepts["strong"].size(), 0u);
        QCOMPARE(concepts["weak"][0].value("topic_id", std::string()), std::string("top-card-cad"));
        QCOMPARE(concepts["weak"][1].value("topic_id", std::string()), std::string("top-card-acs"));
        QCOMPARE(concepts["weak"][1].value("attempted", -1), 6);
        QCOMPARE(concepts["weak"][1].value("correct", -1), 3);
        QCOMPARE(concepts["weak"][1].value("accuracy", -1.0), 0.5);
        // The coach drills the weakest first, at the same figures.
        const Json steps = get(QStringLiteral("/api/user/action-plan"), auth)["data"]["steps"];
        QVERIFY(steps.size() >= 2);
        QCOMPARE(steps[0].value("id", std::string()), std::string("drill-top-card-cad"));
        QCOMPARE(steps[1].value("rationale", std::string()), std::string("50% accuracy over 6 answers."));
        // Both are below 60 %: the weak-topics module takes every question of both topics.
        const Json drill = get(QStringLiteral("/api/custom-module/quick-create/weak_topics/preview"), auth);
        QVERIFY2(drill.value("success", false), drill.dump().c_str());
        QCOMPARE(drill["preview"].value("total_questions", -1), 5 + 5);
        // Related to a chronic-disease question: its concept's other questions, of which the
        // student answered one (wrong, in practice), and no more; the coronary-syndrome questions
        // of the same chapter are another concept's.
        const Json related = get(QStringLiteral("/api/solution-review/question/q-card-007/similar?collection=question&limit=20"), auth);
        QCOMPARE(related.value("total", -1), 4);  // the topic's five questions but this one
        QCOMPARE(related["user_summary"].value("attempted", -1), 1);
        QCOMPARE(related["user_summary"].value("correct", -1), 0);
        QCOMPARE(related["tiers"]["same_concept"].size(), 4u);
        QVERIFY(related["tiers"]["same_subcategory"].empty());
    }

    // A lecture is a weak-topic pick only when its topic has answers to weigh: before the first
    // answer the batch's popular lectures stand in, and after answers on one topic only that
    // topic's lectures are offered as matched to the student's MCQs.
    void videoWeakPicksAreTopicsWithAnswers() {
        const Headers auth = newAccount("9811100251");
        QVERIFY(!auth.isEmpty());
        const Json before = get(QStringLiteral("/api/video/recommendations"), auth);
        QVERIFY(!before.value("has_mcq_data", true));
        QVERIFY(!before["items"].empty());
        for (const Json& item : before["items"]) QCOMPARE(item.value("source", std::string()), std::string("heuristic"));
        // Practice: the paper's first coronary-syndrome question, wrong.
        QVERIFY(!sit(QStringLiteral("exam-card-t1"), "w", auth, true).isEmpty());
        const Json after = get(QStringLiteral("/api/video/recommendations"), auth);
        QVERIFY(after.value("has_mcq_data", false));
        QCOMPARE(after["items"].size(), 1u);
        const Json pick = after["items"][0];
        QCOMPARE(pick.value("title", std::string()), std::string("STEMI: from ECG to reperfusion"));
        QCOMPARE(pick.value("source", std::string()), std::string("mcq_weakest"));
        QCOMPARE(pick.value("mcq_attempted", -1), 1);
        // The home bundle carries the same list.
        QVERIFY(get(QStringLiteral("/api/video/home-bundle"), auth)["recommendations"] == after);
    }

    // A topic answered well is nobody's weak area: after a paper answered all right no lecture is
    // a weak-topic pick, and a second visit reads the same card.
    void aTopicAnsweredWellIsNoWeakPick() {
        const Headers auth = newAccount("9811100252");
        QVERIFY(!auth.isEmpty());
        QVERIFY(!sit(QStringLiteral("exam-card-t1"), "rrrrrrrrrr", auth, true).isEmpty());
        const Json first = get(QStringLiteral("/api/video/recommendations"), auth);
        QVERIFY(!first["items"].empty());
        for (const Json& item : first["items"])
            QVERIFY2(item.value("source", std::string()) != "mcq_weakest", item.dump().c_str());
        QVERIFY(get(QStringLiteral("/api/video/home-bundle"), auth)["recommendations"] == first);
        QVERIFY(get(QStringLiteral("/api/video/recommendations"), auth) == first);
    }

    // The search counts what the student has, one count per bucket on every reply: a word of an
    // explanation finds its question, the error and saved buckets list the error book's entries
    // and the saved questions the text stands for (a paper's name stands for its questions), once
    // each, and the topic card's Errors and Saved count the same ones.
    void theSearchCountsWhatTheStudentHas() {
        const Headers auth = newAccount("9811100195");
        QVERIFY(!auth.isEmpty());
        // The fractional-flow-reserve question of the grand mock answered wrong, and saved.
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/mock-grand-1"), auth);
        QByteArray plan;
        for (const Json& q : paper) plan += q.value("_id", std::string()) == "q-card-020" ? 'w' : '-';
        QVERIFY(plan.contains('w'));
        const QString ue = sit(QStringLiteral("mock-grand-1"), plan.left(plan.indexOf('w') + 1), auth);
        QVERIFY(!ue.isEmpty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
        QCOMPARE(http().postJson(QStringLiteral("/api/Bookmark/create"), Json{{"exam_id", "mock-grand-1"}, {"question_id", "q-card-020"}, {"bookmarks", true}},
                                 auth).status / 100, 2);
        const auto counts = [&](const char* query) {
            const Json found = get(QStringLiteral("/api/v2/search?q=") + QString::fromLatin1(QUrl::toPercentEncoding(query)) + QStringLiteral("&limit=50"), auth);
            const Json card = get(QStringLiteral("/api/v2/search/topic-overview?topic=") + QString::fromLatin1(QUrl::toPercentEncoding(query)), auth);
            const Json& grouped = found["data"]["grouped"];
            const int errors = grouped.value("error", Json::object()).value("count", 0), saved = grouped.value("bookmark", Json::object()).value("count", 0);
            // The card beside the chips counts the same questions.
            if (card["data"]["counts"].value("error", -1) != errors || card["data"]["counts"].value("bookmark", -1) != saved) return std::array<int, 3>{-1, -1, -1};
            int explained = 0;
            for (const Json& hit : grouped.value("mcq", Json::object()).value("results", Json::array()))
                explained += hit.value("_id", std::string()) == "q-card-020" ? 1 : 0;
            return std::array<int, 3>{explained, errors, saved};
        };
        // Only its explanation says "FFR".
        QCOMPARE(counts("FFR"), (std::array<int, 3>{1, 1, 1}));
        // The mock's name stands for its questions: its one error and its one saved question.
        QCOMPARE(counts("Grand Mock 1"), (std::array<int, 3>{0, 1, 1}));
    }

    // "Add to Error Book" on a question answered right puts it in the error book, not only in the
    // review queue: the book's list and counts, a bookmark's tag and the search's Errors all hold
    // it. A question the book holds already (answered wrongly) stays one entry.
    void aQuestionAddedByHandIsInTheErrorBookEverywhere() {
        const Headers auth = newAccount("9811100198");
        QVERIFY(!auth.isEmpty());
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/mock-grand-1"), auth);
        QByteArray plan;
        for (const Json& q : paper) plan += q.value("_id", std::string()) == "q-card-020" ? 'r' : '-';
        const QString ue = sit(QStringLiteral("mock-grand-1"), plan.left(plan.indexOf('r') + 1), auth);
        QVERIFY(!ue.isEmpty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
        // A slow right answer (the grand mock's FFR question) is kept aside, no error; a right
        // answer in good time (the test's second) has no entry at all.
        const QString test = sit(QStringLiteral("exam-card-t1"), "wr", auth);
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + test, auth).status, 200);
        const Json testPaper = get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth);
        const std::string wrongOne = testPaper[0].value("_id", std::string()), rightOne = testPaper[1].value("_id", std::string());
        QCOMPARE(get(QStringLiteral("/api/student/error-book/summary"), auth)["summary"].value("active", -1), 1);
        QCOMPARE(http().postJson(QStringLiteral("/api/Bookmark/create"), Json{{"exam_id", "mock-grand-1"}, {"question_id", "q-card-020"}, {"bookmarks", true}},
                                 auth).status / 100, 2);
        const auto enrol = [&](const std::string& id) { return http().postJson(QStringLiteral("/api/review-queue/enroll"), Json{{"question_id", id}}, auth).status; };
        QCOMPARE(enrol(wrongOne), 201);  // in the book already: still one entry
        QCOMPARE(enrol("q-card-020"), 201);
        QCOMPARE(enrol("q-card-020"), 409);
        QCOMPARE(enrol(rightOne), 201);

        const Json summary = get(QStringLiteral("/api/student/error-book/summary"), auth)["summary"];
        QCOMPARE(summary.value("active", -1), 3);
        QCOMPARE(summary.value("total", -1), 3);
        QMap<std::string, std::string> listed;  // question → its source
        const Json book = get(QStringLiteral("/api/student/error-book?status=active"), auth);  // kept whole: the loop reads into it
        for (const Json& item : book["items"])
            listed.insert(item.value("question_id", std::string()), item.value("source_type", std::string()));
        QVERIFY(listed.contains("q-card-020"));
        QCOMPARE(listed.value(rightOne), std::string("manual"));
        QCOMPARE(get(QStringLiteral("/api/bookmarks/unified/filter-facets"), auth)["data"]["mcq_tags"].value("error_book", -1), 1);
        const Json found = get(QStringLiteral("/api/v2/search?q=FFR&limit=50"), auth);
        QCOMPARE(found["data"]["grouped"].value("error", Json::object()).value("count", -1), 1);
        QCOMPARE(get(QStringLiteral("/api/v2/search/topic-overview?topic=FFR"), auth)["data"]["counts"].value("error", -1), 1);
    }

    // Each bucket searches what its own screen holds: a subject's name finds the lectures and
    // notes filed under it and the chapters of its printed book, and a word of a paper's name
    // finds the paper, not every saved question of it; only the paper's name stands for those.
    void eachBucketSearchesWhatItsScreenHolds() {
        const Headers auth = newAccount("9811100197");
        QVERIFY(!auth.isEmpty());
        // The rhythm-strip question of the first cardiology paper, whose text never says "heart".
        QCOMPARE(http().postJson(QStringLiteral("/api/Bookmark/create"), Json{{"exam_id", "exam-card-t1"}, {"question_id", "q-card-003"}, {"bookmarks", true}},
                                 auth).status / 100, 2);
        const auto grouped = [&](const char* query) {
            return get(QStringLiteral("/api/v2/search?q=") + QString::fromLatin1(QUrl::toPercentEncoding(query)) + QStringLiteral("&limit=50"), auth)["data"]["grouped"];
        };
        const auto titles = [](const Json& bucket) {
            QStringList out;
            for (const Json& hit : bucket.value("results", Json::array()))
                out << QString::fromStdString(hit.value("title", std::string()) + "|" + hit.value("textbook_title", std::string()));
            return out;
        };
        const Json cardiology = grouped("cardiology");
        // Every count is the hits its list holds once nothing is held back.
        for (const auto& [name, bucket] : cardiology.items())
            QCOMPARE(bucket.value("count", -1), int(bucket.value("results", Json::array()).size()));
        // As many lectures as the Videos screen files under Cardiology.
        QFile file(build_paths::source(QStringLiteral("sandbox/data/content.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        int lectures = 0;
        for (const Json& v : Json::parse(file.readAll().toStdString()).value("videos", Json::array()))
            lectures += v.value("category_id", std::string()) == "cat-card" ? 1 : 0;
        const Json videos = cardiology.value("video", Json::object());
        QVERIFY(lectures > 0);
        QVERIFY2(videos.value("count", 0) == lectures, qPrintable(titles(videos).join(QLatin1Char(','))));
        QVERIFY2(titles(videos).join(QLatin1Char(',')).contains(QLatin1String("Stable angina")), qPrintable(titles(videos).join(QLatin1Char(','))));
        QVERIFY2(titles(cardiology.value("textbook", Json::object())).join(QLatin1Char(',')).contains(QLatin1String("|Cardiology printed notes")),
                 qPrintable(titles(cardiology.value("textbook", Json::object())).join(QLatin1Char(','))));
        QCOMPARE(grouped("cardiology").value("bookmark", Json::object()).value("count", 0), 1);
        QCOMPARE(grouped("heart").value("bookmark", Json::object()).value("count", 0), 0);
        QCOMPARE(grouped("Cardiology Test 1").value("bookmark", Json::object()).value("count", 0), 1);
    }

    // A search finds a word by its start, as an index does: "stemi" finds the STEMI questions and
    // not the multiple-sclerosis one whose explanation speaks of "systemic" inflammation.
    void theSearchMatchesWordsByTheirStart_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("foundId");  // a display id among the MCQ hits
        QTest::addColumn<QString>("notId");    // a display id the hits must not hold ("" none)
        QTest::newRow("stemi, not systemic") << "stemi" << "CARD-001" << "NEURO-104";
        QTest::newRow("a word's start") << "cardio" << "CARD-001" << "";
    }
    void theSearchMatchesWordsByTheirStart() {
        QFETCH(QString, query);
        QFETCH(QString, foundId);
        QFETCH(QString, notId);
        static const Headers auth = newAccount("9811100196");  // one student for the table's rows
        QVERIFY(!auth.isEmpty());
        const Json found = get(QStringLiteral("/api/v2/search?q=") + QString::fromLatin1(QUrl::toPercentEncoding(query)) +
                                   QStringLiteral("&type=mcq&limit=50"),
                               auth);
        const Json& mcqs = found["data"]["grouped"].value("mcq", Json::object());
        QVERIFY2(!mcqs.value("has_more", true), "the hits are not all listed");
        QStringList ids;
        for (const Json& hit : mcqs.value("results", Json::array()))
            ids << QString::fromStdString(hit.value("mcq_display_id", std::string()));
        QVERIFY2(ids.contains(foundId), qPrintable(ids.join(QLatin1Char(' '))));
        if (!notId.isEmpty()) QVERIFY2(!ids.contains(notId), qPrintable(ids.join(QLatin1Char(' '))));
    }

    // The coach's weekly plan and the progress page's weekly recap name one week.
    void theCoachAndTheRecapNameOneWeek() {
        const Headers auth = newAccount("9811100192");
        QVERIFY(!auth.isEmpty());
        const std::string weekOf = get(QStringLiteral("/api/brain/weekly-plan"), auth)["plan"].value("week_of", std::string());
        const Json recap = get(QStringLiteral("/api/user/weekly-summary"), auth)["data"];
        QVERIFY2(!weekOf.empty(), "no week in the plan");
        QCOMPARE(QString::fromStdString(weekOf), QString::fromStdString(recap.value("week_start_iso", std::string())));
        const QDate start = QDate::fromString(QString::fromStdString(weekOf), Qt::ISODate);
        QCOMPARE(start.addDays(6).toString(Qt::ISODate), QString::fromStdString(recap.value("week_end_iso", std::string())));
    }

    // A bookmarked question's right or wrong tag is its latest judged answer in any mode: a
    // question answered wrong in a test and then right in a custom test is tagged right.
    void aBookmarksTagIsItsLatestAnswerInAnyMode() {
        const Headers auth = newAccount("9811100193");
        QVERIFY(!auth.isEmpty());
        const QString test = sit(QStringLiteral("exam-card-t1"), "wr", auth);
        QVERIFY(!test.isEmpty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + test, auth).status, 200);
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(http().postJson(QStringLiteral("/api/Bookmark/create"),
                                     Json{{"exam_id", "exam-card-t1"}, {"question_id", paper[i]["_id"]}, {"bookmarks", true}}, auth).status, 201);
        const auto tags = [&] { return get(QStringLiteral("/api/bookmarks/unified/filter-facets"), auth)["data"]["mcq_tags"]; };
        QCOMPARE(tags().value("wrong", -1), 1);
        QCOMPARE(tags().value("correct", -1), 1);

        const Json made = http().postJson(QStringLiteral("/api/custom-module/quick-create-from-ids"), Json{{"question_ids", Json::array({paper[0]["_id"]})}}, auth).json();
        const std::string custom = made["custom_test"].value("_id", std::string());
        QVERIFY2(!custom.empty(), made.dump().c_str());
        const HttpResult started = http().postJson(QStringLiteral("/api/customUserExamCreate?type=Custom"),
            Json{{"customTest_id", custom}, {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false},
                 {"isAllQSolve", false}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""}}, auth);
        QCOMPARE(started.status, 201);
        const std::string ue = started.json().value("_id", std::string());
        const Json batch = Json::array({{{"userExam_id", ue}, {"question_id", paper[0]["_id"]}, {"selected_option", paper[0]["correct_option"]},
                                         {"attempted", true}, {"skipped", false}, {"guess", ""}, {"time", "00:01:00"}}});
        QCOMPARE(http().postJson(QStringLiteral("/api/customUserAnswerCreate?type=Custom"), batch, auth).status, 201);
        QCOMPARE(http().get(QStringLiteral("/api/getCustomReportBySubmit/") + QString::fromStdString(ue), auth).status, 200);
        QCOMPARE(tags().value("wrong", -1), 0);
        QCOMPARE(tags().value("correct", -1), 2);
    }

    // Answers of a test still running carry no verdict anywhere: the save reply, the test page's
    // history, the chapter's topic accuracy, the readiness, the streak's accuracy. Once the test is
    // submitted every one of them shows the same right and wrong.
    void aRunningTestIsJudgedOnlyOnceSubmitted() {
        const Headers auth = newAccount("9811100002");
        const QString ue = sit(QStringLiteral("exam-card-t1"), "rrrrwr", auth);
        QVERIFY(!ue.isEmpty());
        const Json saved = get(QStringLiteral("/api/UserAnswer/getquestionAns/") + ue + QStringLiteral("/") +
                                   QString::fromStdString(get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth)[0]["_id"].get<std::string>()),
                               auth);
        QCOMPARE(saved.value("is_correct", true), false);
        const auto history = [&] { return get(QStringLiteral("/api/getMcqUserTestList/exam-card-t1"), auth)["attemptList"][0]; };
        QCOMPARE(history().value("correctAnswersCount", -1), 0);
        QCOMPARE(history().value("incorrectAnswersCount", -1), 0);
        QCOMPARE(history().value("attemptedQuestion", -1), 6);
        const auto topics = [&] { return get(QStringLiteral("/api/practice/topic-accuracy?subcategory_id=sub-card-1"), auth)["topics"]; };
        // The questions count nowhere yet: no topic of the chapter is practised, no subject,
        // chapter or paper counts them solved, the day has no answer and no streak.
        QVERIFY(topics().empty());
        const auto solvedInBank = [&] {
            int solved = 0;
            for (const Json& subject : get(QStringLiteral("/api/v3/getByCategory"), auth)) solved += subject.value("practiceAnswersCount", 0);
            return solved;
        };
        QCOMPARE(solvedInBank(), 0);
        const auto paperRow = [&] {
            for (const Json& p : get(QStringLiteral("/api/gettestBySubcategory/sub-card-1"), auth))
                if (p.value("_id", std::string()) == "exam-card-t1") return p;
            return Json();
        };
        QCOMPARE(paperRow().value("practiceAnswersCount", -1), 0);
        QCOMPARE(paperRow().value("answered_count", -1), 6);  // where it stops, for the resume
        QVERIFY(!paperRow().contains("correct_count"));
        QCOMPARE(get(QStringLiteral("/api/student/exam/mock-grand-1/readiness"), auth).value("total_mcqs_attempted", -1), 0);
        const Json streak = get(QStringLiteral("/api/daily-streak"), auth)["data"];
        QCOMPARE(streak.value("mcqs_solved", -1), 0);
        QCOMPARE(streak.value("current_streak_days", -1), 0);
        QVERIFY(streak["today_accuracy"].is_null());
        const Json running = figures("9811100002")["attempts"][0];
        QCOMPARE(running.value("judged", true), false);
        QCOMPARE(running.value("marks", -1.0), 0.0);
        // The coach knows nothing of the running test: its briefing, its weekly look back and a
        // question's place in the attempt tell no answer count and no accuracy.
        const auto briefing = [&] { return get(QStringLiteral("/api/brain/daily-briefing"), auth)["briefing"].value("headline", std::string()); };
        QCOMPARE(briefing(), std::string("No questions answered yet"));
        const auto digestAnswered = [&] {
            return get(QStringLiteral("/api/brain/weekly-digest?weeks=1"), auth)["digest"]["accuracy"].value("questions_attempted", 0);
        };
        QCOMPARE(digestAnswered(), 0);
        const QString firstQuestion = QString::fromStdString(get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth)[0]["_id"].get<std::string>());
        const auto context = [&] { return get(QStringLiteral("/api/question/%1/mock-context?userExamId=%2").arg(firstQuestion, ue), auth)["data"]; };
        QCOMPARE(context().value("has_data", true), false);

        const Json report = get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth);
        QCOMPARE(report.value("mymark", 0.0), 19.0);  // 5 right, 1 wrong
        QCOMPARE(history().value("correctAnswersCount", -1), 5);
        QCOMPARE(history().value("incorrectAnswersCount", -1), 1);
        QCOMPARE(history().value("mymark", -1), 19);
        QCOMPARE(solvedInBank(), 6);
        QCOMPARE(paperRow().value("correct_count", -1), 5);
        QCOMPARE(get(QStringLiteral("/api/daily-streak"), auth)["data"].value("mcqs_solved", -1), 6);
        QCOMPARE(get(QStringLiteral("/api/daily-streak"), auth)["data"].value("today_accuracy", -1), 83);
        QCOMPARE(get(QStringLiteral("/api/daily-streak"), auth)["data"].value("current_streak_days", -1), 1);
        QCOMPARE(get(QStringLiteral("/api/user/stats"), auth)["data"].value("accuracy_percent", -1), 83);
        QCOMPARE(topics()["top-card-acs"].value("error_book", -1), 1);
        QCOMPARE(briefing(), std::string("6 questions answered, 83% correct"));
        QCOMPARE(digestAnswered(), 6);
        QCOMPARE(context().value("mymark", 0), 4);
        // One cohort per question: the solution's option bars and pace, the practice paper's
        // bars and the question's statistics ("77% of 1992 students got this right") agree.
        const Json solutions = get(QStringLiteral("/api/v2/getSolutionV2/") + ue + QStringLiteral("?type="), auth);
        const Json practice = get(QStringLiteral("/api/getPracticeQuestionList/exam-card-t1"), auth);
        QVERIFY(solutions.is_array() && !solutions.empty() && practice.is_array() && !practice.empty());
        for (int i = 0; i < 3; ++i) {
            const Json& row = solutions[i];
            const QString id = QString::fromStdString(row.value("_id", row.value("question_id", std::string())));
            const Json stats = get(QStringLiteral("/api/question/%1/stats").arg(id), auth)["data"];
            const auto keyShare = [](const Json& question) {
                for (const Json& o : question["options"])
                    if (o.value("value", std::string()) == question.value("correct_option", std::string("?")))
                        return QString::fromStdString(o.value("percentage", std::string())).toDouble();
                return -1.0;
            };
            QCOMPARE(keyShare(row), double(stats.value("accuracy_percent", -2)));
            QCOMPARE(keyShare(practice[i]), keyShare(row));
            QCOMPARE(row.value("cohort_avg_time_ms", qint64(-1)), stats.value("avg_time_ms", qint64(-2)));
        }
        // The content CDN's copy of the paper, which a practice reads first, carries the same
        // shares option by option (a copy without them drew every bar at 0 %).
        const Json meta = get(QStringLiteral("/api/v3/exam/exam-card-t1/cdn-meta"), auth)["data"];
        const QString cdnUrl = QString::fromStdString(meta.value("cdn_url", std::string()));
        const Json cdn = get(cdnUrl.mid(cdnUrl.indexOf(QLatin1String("/cdn/"))), {})["questions"];
        QVERIFY(cdn.is_array() && cdn.size() == practice.size());
        for (size_t i = 0; i < cdn.size(); ++i)
            for (size_t k = 0; k < cdn[i]["options"].size(); ++k)
                QCOMPARE(cdn[i]["options"][k].value("percentage", std::string()), practice[i]["options"][k].value("percentage", std::string("?")));
    }

    // One topic accuracy: a paper sat twice (first 2 of 4 right, then all 4) reads the same on
    // the chapter, on the progress page's topic mastery, on the paper's question pool and in the
    // record: every judged answer counted, so the later right answers do not erase the first
    // wrong ones (6 of 8, not 4 of 4).
    void aTopicHasOneAccuracy() {
        const Headers auth = newAccount("9811100032");
        for (const QByteArray plan : {QByteArray("wwrr"), QByteArray("rrrr")}) {
            const QString ue = sit(QStringLiteral("exam-card-t1"), plan, auth);
            QVERIFY(!ue.isEmpty());
            QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
        }
        const Json chapter = get(QStringLiteral("/api/practice/topic-accuracy?subcategory_id=sub-card-1"), auth)["topics"]["top-card-acs"];
        int mastery = -1;
        const Json rows = get(QStringLiteral("/api/user/topic-mastery"), auth);
        for (const Json& t : rows["data"]["topics"])
            if (t.value("topic_id", std::string()) == "top-card-acs") mastery = t.value("accuracy_pct", -2);
        const Json recorded = figures("9811100032")["topics"]["top-card-acs"];
        QCOMPARE(chapter.value("accuracy", -1), 75);
        QCOMPARE(chapter.value("answered", -1), 4);  // questions practised, each once
        QCOMPARE(chapter.value("correct", -1), 6);
        QCOMPARE(chapter.value("wrong", -1), 2);
        QCOMPARE(mastery, chapter.value("accuracy", -1));
        QCOMPARE(recorded.value("accuracy", -1), chapter.value("accuracy", -1));
        QCOMPARE(recorded.value("judged", -1), 8);
        const Json pool = get(QStringLiteral("/api/getMcqUserTestList/exam-card-t1"), auth)["practiceReport"];
        QCOMPARE(pool.value("attemptedQuestion", -1), 4);
        QCOMPARE(pool.value("correctAnswersCount", -1), 6);
        QCOMPARE(pool.value("incorrectAnswersCount", -1), 2);
    }

    // A thread has one count of its posts: its card in the list, its own record (the heading's),
    // the discuss buttons' counts and the question's preview count the same posts, replies
    // included, and none of them a post its author deleted.
    void aThreadHasOneCount() {
        // No AI answer or peer reply arrives while the counts are read.
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/discussion"), Json{{"ai_start_ms", 600000}, {"peer_reply_ms", 600000}}).status, 200);
        const auto restore = qScopeGuard([this] {
            http().postJson(QStringLiteral("/__sandbox/discussion"), Json{{"ai_start_ms", 600}, {"peer_reply_ms", 5000}});
        });
        const Headers auth = newAccount("9811100041");
        const QString question = QStringLiteral("q-card-004");
        const auto post = [&](const Json& body) {
            const HttpResult r = http().postJson(QStringLiteral("/api/discussion/question/%1/post-v4").arg(question), body, auth);
            return QString::fromStdString(r.json()["data"]["post"].value("_id", std::string()));
        };
        const QString doubt = post(Json{{"content", "Why is B right and not C here?"}});
        QVERIFY(!doubt.isEmpty());
        QVERIFY(!post(Json{{"content", "I read it again: the timing decides it."}, {"parent_post_id", doubt.toStdString()}}).isEmpty());
        const QString slip = post(Json{{"content", "Posted twice by mistake"}});
        QVERIFY(!slip.isEmpty());
        QCOMPARE(http().send("DELETE", QStringLiteral("/api/discussion/post/") + slip, {}, auth).status, 200);

        const int thread = get(QStringLiteral("/api/discussion/q/%1?sort=new").arg(question), auth)["data"]["discussion"].value("post_count", -1);
        int card = -1;
        const Json list = get(QStringLiteral("/api/discussion/trending"), auth);
        for (const Json& t : list["data"]["items"])
            if (t.value("question_id", std::string()) == question.toStdString()) card = t.value("post_count", -1);
        const int counted = get(QStringLiteral("/api/discussion/counts?question_ids=") + question, auth)["data"].value(question.toStdString(), -1);
        const int preview = get(QStringLiteral("/api/question/%1/discussion-preview").arg(question), auth)["data"].value("post_count", -1);
        // The seeded two, the doubt and its reply.
        QCOMPARE(thread, 4);
        QCOMPARE(card, thread);
        QCOMPARE(counted, thread);
        QCOMPARE(preview, thread);
    }

    // A module's reattempt sheet counts the student's own lists: "Error Book" the module's questions
    // the error book holds now (not every one ever answered wrong), "Bookmarked" the ones the
    // student bookmarked (not the module's own questions).
    void aModuleReattemptCountsTheStudentsLists() {
        const Headers auth = newAccount("9811100034");
        const QString ue = sit(QStringLiteral("exam-card-t1"), "wwrr", auth);
        QVERIFY(!ue.isEmpty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth);
        Json ids = Json::array();
        for (int i = 0; i < 4; ++i) ids.push_back(paper[i]["_id"]);
        const Json made = http().postJson(QStringLiteral("/api/custom-module/quick-create-from-ids"), Json{{"question_ids", ids}}, auth).json();
        const QString module = QString::fromStdString(made["custom_test"].value("_id", std::string()));
        QVERIFY2(!module.isEmpty(), made.dump().c_str());
        const auto counts = [&] { return get(QStringLiteral("/api/custom-module/%1/reattempt/preview").arg(module), auth)["preview"]["counts"]; };
        QCOMPARE(counts().value("bookmarked", -1), 0);
        QCOMPARE(counts().value("error_book", -1), figures("9811100034")["errors"].value("active", -2));
        QCOMPARE(counts().value("error_book", -1), 2);
        // One of the module's questions bookmarked: the sheet counts it.
        http().postJson(QStringLiteral("/api/Bookmark/create"), Json{{"question_id", ids[2]}, {"exam_id", "exam-card-t1"}, {"bookmarks", true}}, auth);
        QCOMPARE(counts().value("bookmarked", -1), 1);
    }

    // A paper's page opened from its topic's list asks for a filtered reattempt under the topic's
    // id: the server answers from that topic's papers, and the test it makes can be started.
    void aReattemptUnderTheTopicsIdDrawsFromItsPapers() {
        const Headers auth = newAccount("9811100038");
        const auto reattempt = [&](const char* id, const char* filter) {
            return http().postJson(QStringLiteral("/api/exam/%1/reattempt").arg(QLatin1String(id)), Json{{"filter", filter}}, auth);
        };
        const HttpResult fresh = reattempt("top-card-acs", "new");
        QCOMPARE(fresh.status, 200);
        QCOMPARE(fresh.json()["preview"].value("total_questions", -1), 10);
        const QString ue = sit(QStringLiteral("exam-card-t1"), "wwrr", auth);
        QVERIFY(!ue.isEmpty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
        for (const char* filter : {"new", "skipped"}) {
            const Json made = reattempt("top-card-acs", filter).json();
            QVERIFY2(made.value("success", false), made.dump().c_str());
            QCOMPARE(made["preview"].value("total_questions", -1), 6);
            const std::string test = made.value("customTest_id", std::string());
            const HttpResult started = http().postJson(QStringLiteral("/api/customUserExamCreate?type=Custom"),
                Json{{"customTest_id", test}, {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false},
                     {"isAllQSolve", false}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""}}, auth);
            QCOMPARE(started.status, 201);
        }
        QCOMPARE(reattempt("top-card-acs", "wrong").json()["preview"].value("total_questions", -1), 2);
        QCOMPARE(reattempt("no-such-list", "new").status, 404);
    }

    // A module's insight rounds its accuracy as the attempt row does: two right of three answered
    // is "66.67" on the row and 67 in the insight's line and figures, never 66.
    void aModuleInsightRoundsItsAccuracy() {
        const Headers auth = newAccount("9811100036");
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth);
        Json ids = Json::array();
        for (int i = 0; i < 4; ++i) ids.push_back(paper[i]["_id"]);
        const Json made = http().postJson(QStringLiteral("/api/custom-module/quick-create-from-ids"), Json{{"question_ids", ids}}, auth).json();
        const std::string module = made["custom_test"].value("_id", std::string());
        QVERIFY2(!module.empty(), made.dump().c_str());
        const HttpResult started = http().postJson(QStringLiteral("/api/customUserExamCreate?type=Custom"),
            Json{{"customTest_id", module}, {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false},
                 {"isAllQSolve", false}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""}}, auth);
        QCOMPARE(started.status, 201);
        const std::string ue = started.json().value("_id", std::string());
        Json batch = Json::array();
        for (int i = 0; i < 3; ++i) {
            const std::string key = paper[i]["correct_option"].get<std::string>();
            batch.push_back({{"userExam_id", ue}, {"question_id", paper[i]["_id"]}, {"selected_option", i < 2 ? key : key == "A" ? "B" : "A"},
                             {"attempted", true}, {"skipped", false}, {"guess", ""}, {"time", "00:01:00"}});
        }
        QCOMPARE(http().postJson(QStringLiteral("/api/customUserAnswerCreate?type=Custom"), batch, auth).status, 201);
        QCOMPARE(http().get(QStringLiteral("/api/getCustomReportBySubmit/") + QString::fromStdString(ue), auth).status, 200);
        const Json insight = get(QStringLiteral("/api/custom-module/%1/insight").arg(QString::fromStdString(module)), auth);
        QCOMPARE(insight["latest_test"].value("accuracy", -1), 67);
        QCOMPARE(insight["score_trajectory"][0].value("accuracy", -1), 67);
        const std::string line = insight["insight"].value("summary", std::string());
        QVERIFY2(line.starts_with("Latest attempt: 67 % accuracy"), line.c_str());
    }

    // A ready-made module holds the questions its card promises: a quick 10 for today, 50 for the
    // simulation, 100 for the exam pattern, 30 for the timed challenge, and the bookmarked kind
    // the student's own bookmarks.
    void aReadyMadeModuleHoldsWhatItsCardPromises() {
        const Headers auth = newAccount("9811100035");
        const auto size = [&](const char* kind) {
            const Json reply = get(QStringLiteral("/api/custom-module/quick-create/%1/preview").arg(QLatin1String(kind)), auth);
            return reply.contains("preview") && reply["preview"].is_object() ? reply["preview"].value("total_questions", -1) : -1;
        };
        QCOMPARE(size("daily_practice"), 10);
        QCOMPARE(size("exam_simulation"), 50);
        QCOMPARE(size("exam_pattern"), 100);
        QCOMPARE(size("timed_challenge"), 30);
        QCOMPARE(size("bookmarked"), -1);  // nothing bookmarked: refused
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth);
        for (int i = 0; i < 2; ++i)
            http().postJson(QStringLiteral("/api/Bookmark/create"), Json{{"question_id", paper[i]["_id"]}, {"exam_id", "exam-card-t1"}, {"bookmarks", true}}, auth);
        QCOMPARE(size("bookmarked"), 2);
    }

    // A ready-made module is named as the card that makes it is titled.
    void aReadyMadeModuleIsNamedAsItsCard_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("daily") << "daily_practice" << "Daily Practice";
        QTest::newRow("mock prep") << "mock_exam_prep" << "Mock Exam Prep";
        QTest::newRow("simulation") << "exam_simulation" << "Mini Simulation";
        QTest::newRow("pattern") << "exam_pattern" << "NEET SS Pattern";
        QTest::newRow("timed") << "timed_challenge" << "Timed Challenge";
    }
    void aReadyMadeModuleIsNamedAsItsCard() {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        static const Headers auth = newAccount("9811100047");
        QVERIFY(!auth.isEmpty());
        const Json reply = get(QStringLiteral("/api/custom-module/quick-create/%1/preview").arg(kind), auth);
        QVERIFY2(reply.contains("preview") && reply["preview"].is_object(), reply.dump().c_str());
        QCOMPARE(QString::fromStdString(reply["preview"].value("name", std::string())), title);
        const Json made = http().postJson(QStringLiteral("/api/custom-module/quick-create/%1").arg(kind), Json::object(), auth).json();
        QVERIFY2(made.contains("custom_test") && made["custom_test"].is_object(), made.dump().c_str());
        QCOMPARE(QString::fromStdString(made["custom_test"].value("testName", std::string())), title);
    }

    // The coach reads a topic as the chapter does (every judged answer counted), names one weak
    // topic on its readiness card, its briefing and the record, and gives one verdict: no
    // readiness before five MCQ bank answers, "on track" only when the readiness predicted for
    // the exam day reaches the target, and a runway whose word follows the days it names.
    void theCoachGivesOneVerdict() {
        const Headers auth = newAccount("9811100033");
        const auto readiness = [&] { return get(QStringLiteral("/api/brain/readiness"), auth); };
        const auto readinessStatus = [&] { return http().get(QStringLiteral("/api/brain/readiness"), auth).status; };
        const auto prediction = [&] { return get(QStringLiteral("/api/brain/exam-plan"), auth)["plan"]["prediction"]; };
        const auto onTrack = [&] { return prediction().value("on_track", true); };
        // Nothing answered, then one right answer: no readiness to show (no ring of 100 after one
        // answer), and neither the record nor the countdown is on track.
        QCOMPARE(readinessStatus(), 404);
        QCOMPARE(figures("9811100033")["coach"].value("readiness_shown", true), false);
        QCOMPARE(onTrack(), false);
        QCOMPARE(figures("9811100033")["coach"].value("on_track", true), false);
        const QString first = sit(QStringLiteral("exam-card-t1"), QByteArray("r"), auth);
        QVERIFY(!first.isEmpty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + first, auth).status, 200);
        QCOMPARE(readinessStatus(), 404);
        QCOMPARE(onTrack(), false);
        // A paper sat twice more (first 0 of 4 right, then all 4): 5 of 9 answers right, a
        // readiness of 56 (55.6, rounded as every accuracy is) whichever answer came last, and a prediction under the target of 80
        // is not on track.
        for (const QByteArray plan : {QByteArray("wwww"), QByteArray("rrrr")}) {
            const QString ue = sit(QStringLiteral("exam-card-t1"), plan, auth);
            QVERIFY(!ue.isEmpty());
            QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
        }
        const Json card = readiness();
        QCOMPARE(card["readiness"].value("score", -1), 56);
        QCOMPARE(card["readiness"].value("band", std::string()), std::string("yellow"));
        QVERIFY(prediction().value("predicted_readiness_at_exam", 100) < prediction().value("target_readiness", 0));
        QCOMPARE(onTrack(), false);
        // The runway's word follows its own days, as the projections page's does: the slowest
        // topic needs a few days at this pace, well inside the exam's runway.
        const Json runway = card["runway"];
        const Json projected = get(QStringLiteral("/api/brain/projections"), auth);
        QVERIFY(runway.value("days_required", 1000) <= runway.value("days_remaining", 0));
        QCOMPARE(runway.value("days_required", -1), projected.value("days_required_bottleneck", -2));
        QCOMPARE(runway.value("feasible", false), true);
        QCOMPARE(projected.value("feasible", false), true);
        int acs = -1;
        const Json plan = get(QStringLiteral("/api/brain/weekly-plan"), auth);
        for (const Json& t : plan["plan"]["focus_topics"])
            if (t.value("topic_id", std::string()) == "top-card-acs") acs = t.value("accuracy", -2);
        QVERIFY(acs == -1 || acs == 56);  // 5 of 9; listed only when among the three weakest
        const Json coach = figures("9811100033")["coach"];
        const std::string focus = coach.value("focus", std::string());
        QVERIFY(!focus.empty());
        QCOMPARE(card["readiness"].value("recommendation", std::string()), "Work on " + focus);
        QCOMPARE(get(QStringLiteral("/api/brain/daily-briefing"), auth)["briefing"].value("focus", std::string()), focus);
        QCOMPARE(coach.value("band", std::string()), std::string("yellow"));
        QCOMPARE(coach.value("on_track", true), onTrack());
        QCOMPARE(coach.value("runway_on_track", false), runway.value("feasible", true));
    }

    // The coach's briefing counts one question in the singular.
    void theBriefingCountsOneQuestion() {
        const Headers auth = newAccount("9811100091");
        const QString ue = sit(QStringLiteral("exam-card-t1"), QByteArray("r"), auth);
        QVERIFY(!ue.isEmpty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
        QCOMPARE(get(QStringLiteral("/api/brain/daily-briefing"), auth)["briefing"].value("headline", std::string()),
                 std::string("1 question answered, 100% correct"));
    }

    // The place on accuracy reads one field whichever mocks a student sat, so a higher accuracy
    // never places lower; and with no record of notes or lectures studied, "What helps you most"
    // names no best combination.
    void aHigherAccuracyNeverPlacesLower() {
        struct Sitting { const char* phone; const char* exam; QByteArray plan; };
        const Sitting sittings[] = {{"9811100061", "mock-grand-1", "rrrrrrrrww"}, {"9811100062", "mock-grand-2", "rrrrrrrrrw"},
                                    {"9811100063", "mock-grand-2", "rrrrrwwwww"}, {"9811100064", "mock-grand-1", "rrwwwwwwww"},
                                    {"9811100065", "mock-live-1", "rrrrrrrwww"}};
        std::vector<std::pair<int, int>> placed;  // (accuracy, its place)
        for (const Sitting& t : sittings) {
            const Headers auth = newAccount(t.phone);
            const QString ue = sit(QString::fromLatin1(t.exam), t.plan, auth);
            QVERIFY2(!ue.isEmpty(), t.phone);
            QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
            const int accuracy = get(QStringLiteral("/api/user/stats"), auth)["data"].value("accuracy_percent", -1);
            placed.emplace_back(accuracy, get(QStringLiteral("/api/user/peers"), auth)["data"]["percentiles"].value("accuracy_percent", -1));
            const Json helps = get(QStringLiteral("/api/student/insights/what-helps-you-most"), auth)["data"];
            QVERIFY2(!helps["global_insights"].contains("best_combination"), t.phone);
        }
        std::sort(placed.begin(), placed.end());
        for (size_t i = 1; i < placed.size(); ++i)
            QVERIFY2(placed[i - 1].first == placed[i].first ? placed[i - 1].second == placed[i].second : placed[i - 1].second <= placed[i].second,
                     qPrintable(QStringLiteral("%1% placed %2, %3% placed %4").arg(placed[i - 1].first).arg(placed[i - 1].second)
                                    .arg(placed[i].first).arg(placed[i].second)));
    }

    // The tutor's weak-topic moment counts its wrong answers in English, every judged one: a
    // practice's answers are judged as they are given, as the Error Book counts them.
    void theTutorsMomentCountsInEnglish_data() {
        QTest::addColumn<QByteArray>("phone");
        QTest::addColumn<QByteArray>("practised");
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<QString>("body");
        QTest::newRow("one") << QByteArray("9811100051") << QByteArray() << QByteArray("w") << QStringLiteral("1 wrong answer so far. Let's fix the pattern.");
        QTest::newRow("none") << QByteArray("9811100052") << QByteArray() << QByteArray("r") << QString();
        QTest::newRow("a practice miss and a test miss") << QByteArray("9811100053") << QByteArray("-w") << QByteArray("rrw")
                                                         << QStringLiteral("2 wrong answers so far. Let's fix the pattern.");
    }
    void theTutorsMomentCountsInEnglish() {
        QFETCH(QByteArray, phone);
        QFETCH(QByteArray, practised);
        QFETCH(QByteArray, plan);
        QFETCH(QString, body);
        const Headers auth = newAccount(phone.constData());
        if (!practised.isEmpty()) QVERIFY(!sit(QStringLiteral("exam-card-t1"), practised, auth, true).isEmpty());
        const QString ue = sit(QStringLiteral("exam-card-t1"), plan, auth);
        QVERIFY(!ue.isEmpty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
        QString seen;
        const Json reply = get(QStringLiteral("/api/duzeri/moments"), auth);
        for (const Json& m : reply["data"]["moments"])
            if (m.value("kind", std::string()) == "weak_topic") seen = QString::fromStdString(m.value("body", std::string()));
        QCOMPARE(seen, body);
    }

    // "Explain my mistakes in <topic>" goes through the student's wrong answers in that topic,
    // each question once however often it was missed, and none they only got right.
    void theTutorExplainsTheStudentsOwnMistakes() {
        const Headers auth = newAccount("9811100201");
        // Two practices of one paper, CARD-007 missed in both, CARD-006 right in both.
        for (int i = 0; i < 2; ++i) QVERIFY(!sit(QStringLiteral("exam-card-t1"), "-----rw", auth, true).isEmpty());
        const Json chat = http().postJson(QStringLiteral("/api/duzeri/chat"), Json{{"context_kind", "general"}}, auth).json();
        const QString chatId = QString::fromStdString(chat["data"]["chat"].value("_id", std::string()));
        QVERIFY(!chatId.isEmpty());
        Headers post = auth;
        post.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
        const HttpResult sent = http().send("POST", QStringLiteral("/api/duzeri/chat/%1/message").arg(chatId),
                                            R"({"content":"Explain my mistakes in Chronic coronary disease"})", post, 20'000);
        QCOMPARE(sent.status, 200);
        const Json messages = get(QStringLiteral("/api/duzeri/chat/") + chatId, auth)["data"]["messages"];
        QVERIFY(!messages.empty());
        const QString text = QString::fromStdString(messages.back().value("content", std::string()));
        QCOMPARE(text.count(QStringLiteral("CARD-")), 1);
        QVERIFY2(text.contains(QStringLiteral("CARD-007: you chose A, the answer is B")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("You have 2 of 4 right in Chronic coronary disease")), qPrintable(text));
        // An explanation quotes each point once: a question's concise line is not a second
        // bullet beside the explanation that already says it.
        QCOMPARE(http().send("POST", QStringLiteral("/api/duzeri/chat/%1/message").arg(chatId),
                             R"({"content":"Why do statins and aspirin matter in chronic coronary disease?"})", post, 20'000).status, 200);
        const Json again = get(QStringLiteral("/api/duzeri/chat/") + chatId, auth)["data"]["messages"];
        QStringList bullets;
        for (const QString& line : QString::fromStdString(again.back().value("content", std::string())).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("- "))) bullets << line.mid(2, line.indexOf(QLatin1String(" _(")) - 2);
        QVERIFY(bullets.size() >= 2);
        for (int i = 0; i < bullets.size(); ++i)
            for (int j = 0; j < bullets.size(); ++j)
                QVERIFY2(i == j || !bullets[i].contains(bullets[j]), qPrintable(bullets.join(QLatin1Char('|'))));
    }

    // A question about the student's errors that names no topic is about all of them: where the
    // wrong answers fall, not a topic one of whose stems holds a word of the question.
    void theTutorReadsThePatternOfAllTheErrors() {
        const Headers auth = newAccount("9811100203");
        QVERIFY(!sit(QStringLiteral("exam-card-t1"), "-----rw", auth, true).isEmpty());  // CARD-007 missed
        const Json chat = http().postJson(QStringLiteral("/api/duzeri/chat"), Json{{"context_kind", "general"}}, auth).json();
        const QString chatId = QString::fromStdString(chat["data"]["chat"].value("_id", std::string()));
        QVERIFY(!chatId.isEmpty());
        Headers post = auth;
        post.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
        QCOMPARE(http().send("POST", QStringLiteral("/api/duzeri/chat/%1/message").arg(chatId), R"({"content":"What's the pattern in my errors?"})", post,
                             20'000).status, 200);
        const Json messages = get(QStringLiteral("/api/duzeri/chat/") + chatId, auth)["data"]["messages"];
        QVERIFY(!messages.empty());
        const QString text = QString::fromStdString(messages.back().value("content", std::string()));
        QVERIFY2(text.contains(QStringLiteral("- Chronic coronary disease: 1 wrong answer")), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral(" wrong answer")), 1);
        QVERIFY2(!text.contains(QStringLiteral("Glomerulonephritis")), qPrintable(text));
    }

    // A free question is answered from the lines that speak of it: a line that shares one word
    // with it ("septal" of a cardiomyopathy's scan) is not quoted beside the ones on its subject.
    void aFreeAnswerKeepsToItsSubject() {
        const Headers auth = newAccount("9811100204");
        const Json chat = http().postJson(QStringLiteral("/api/duzeri/chat"), Json{{"context_kind", "general"}}, auth).json();
        const QString chatId = QString::fromStdString(chat["data"]["chat"].value("_id", std::string()));
        QVERIFY(!chatId.isEmpty());
        Headers post = auth;
        post.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
        QCOMPARE(http().send("POST", QStringLiteral("/api/duzeri/chat/%1/message").arg(chatId),
                             R"({"content":"How do I manage a patient with septal rupture?"})", post, 20'000).status, 200);
        const Json messages = get(QStringLiteral("/api/duzeri/chat/") + chatId, auth)["data"]["messages"];
        QVERIFY(!messages.empty());
        int bullets = 0;
        for (const QString& line : QString::fromStdString(messages.back().value("content", std::string())).split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("- "))) continue;
            ++bullets;
            QVERIFY2(line.contains(QStringLiteral("septal rupture")), qPrintable(line));
        }
        QVERIFY(bullets > 0);
    }

    // A question's textbook passage is a line of its chapter that speaks of it: the chapter's
    // first line ("Troponin rises …") is quoted under no question that shares nothing with it,
    // and the line that does speak of a question is still pointed out.
    void aTextbookPassageSpeaksOfItsQuestion_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("passage");  // empty: none
        QTest::newRow("V4R") << "q-card-001" << "";
        QTest::newRow("septal rupture") << "q-card-004" << "";
        QTest::newRow("FFR") << "q-card-020" << "An FFR of 0.80 or less";
        // A stem that points at its own table ("summarised above") shares that word with no line.
        QTest::newRow("exercise test") << "q-card-006" << "On an exercise test";
    }
    void aTextbookPassageSpeaksOfItsQuestion() {
        QFETCH(QString, question);
        QFETCH(QString, passage);
        const Headers auth = demoAuth();
        const Json refs = get(QStringLiteral("/api/question/%1/textbook-refs").arg(question), auth)["data"];
        QVERIFY2(refs.is_array() && !refs.empty(), refs.dump().c_str());
        for (const Json& ref : refs) {
            const QString quoted = QString::fromStdString(ref.value("highlight_text", std::string()));
            QVERIFY2(passage.isEmpty() ? !quoted.contains(QStringLiteral("Troponin")) : quoted.startsWith(passage), qPrintable(quoted));
        }
    }

    // A question's citation names the place "Read in textbook" opens: the chapter by its number
    // (the citation reads "Ch." and the chapter) and the page the reader lands on, in the
    // question's insights and in its paper alike.
    void aCitationNamesThePlaceTheReaderOpens_data() {
        QTest::addColumn<QString>("question");
        QTest::newRow("FFR") << "q-card-020";
        QTest::newRow("exercise test") << "q-card-006";
    }
    void aCitationNamesThePlaceTheReaderOpens() {
        QFETCH(QString, question);
        const Headers auth = demoAuth();
        const Json place = get(QStringLiteral("/api/question/%1/textbook-refs").arg(question), auth)["data"];
        QVERIFY2(place.is_array() && !place.empty(), place.dump().c_str());
        const std::string chapter = std::to_string(place[0].value("chapter_number", 0)), page = std::to_string(place[0].value("book_page", 0));
        const Json cited = get(QStringLiteral("/api/question/%1/insights").arg(question), auth)["data"]["textbook_references"];
        QVERIFY2(cited.is_array() && !cited.empty(), cited.dump().c_str());
        QCOMPARE(cited[0].value("chapter", std::string()), chapter);
        QCOMPARE(cited[0].value("page", std::string()), page);
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/mock-grand-1"), auth);
        for (const Json& q : paper) {
            if (q.value("_id", std::string()) != question.toStdString()) continue;
            QCOMPARE(q["textbook_references"][0].value("chapter", std::string()), chapter);
            QCOMPARE(q["textbook_references"][0].value("page", std::string()), page);
        }
    }

    // The lecture catalogue's subjects are the ones that file lectures: no mock series stands
    // among them with "No lectures", and their lectures are every seeded lecture, so the
    // coverage "across N subjects" is taken over subjects.
    void theLectureCatalogueListsSubjectsNotMockSeries() {
        const Headers auth = newAccount("9811100301");
        QVERIFY(!auth.isEmpty());
        const Json categories = get(QStringLiteral("/api/v3/getAllVideoCategory"), auth);
        QVERIFY(categories.is_array() && !categories.empty());
        int lectures = 0;
        for (const Json& c : categories) {
            const std::string id = c.value("_id", std::string());
            QVERIFY2(id != "cat-mocks" && id != "cat-mocks-live", id.c_str());
            lectures += c.value("video", 0);
        }
        QCOMPARE(lectures, int(get(QStringLiteral("/api/getAllProgress"), auth).value("videoCount", -1)));
    }

    // A related question's line is its stem's own words, cut after a whole word: a table above
    // the question (an exercise test's stages) does not run its cells together into the line.
    void aRelatedQuestionReadsAsItsStem() {
        const Headers auth = newAccount("9811100202");
        const Json related = get(QStringLiteral("/api/question/q-card-007/related"), auth)["data"]["related"];
        QString preview;
        for (const Json& row : related)
            if (row.value("mcq_display_id", std::string()) == "CARD-006") preview = QString::fromStdString(row.value("question_preview", std::string()));
        QVERIFY2(preview.startsWith(QStringLiteral("In the exercise test summarised above")), qPrintable(preview));
        QVERIFY2(!preview.contains(QStringLiteral("Stage")), qPrintable(preview));
    }

    // A lecture's "matched" moments are the chapters that teach the question's concept, best
    // first: the chapter on stress tests for an exercise-test question, not the lecture's first
    // minute; no moment when no chapter matches.
    void aLecturesMomentIsTheQuestionsConcept_data() {
        QTest::addColumn<QByteArray>("phone");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("moment");  // empty: none
        QTest::newRow("exercise test") << QByteArray("9811100211") << "q-card-006" << "05:00 Stress tests";
        QTest::newRow("angina drug") << QByteArray("9811100212") << "q-card-007" << "00:00 Typical angina";
        QTest::newRow("fractional flow reserve") << QByteArray("9811100213") << "q-card-020" << "";
    }
    void aLecturesMomentIsTheQuestionsConcept() {
        QFETCH(QByteArray, phone);
        QFETCH(QString, question);
        QFETCH(QString, moment);
        const Headers auth = newAccount(phone.constData());
        QVERIFY(!auth.isEmpty());
        const Json reply = get(QStringLiteral("/api/solution-review/question/%1/related-content?collection=question").arg(question), auth);
        bool seen = false;
        for (const Json& v : reply["videos"]) {
            if (v.value("_id", std::string()) != "vid-card-5") continue;
            seen = true;
            const Json& moments = v["matched_timestamps"];
            if (moment.isEmpty()) {
                QVERIFY2(moments.empty(), moments.dump().c_str());
            } else {
                QVERIFY(!moments.empty());
                QCOMPARE(QString::fromStdString(moments[0].value("time", std::string()) + " " + moments[0].value("matched_concept", std::string())), moment);
            }
        }
        QVERIFY(seen);
    }

    // A chapter whose questions were answered in a mock is begun, not "Not Started", beside the
    // questions it counts solved; its own papers are still unattempted.
    void aChapterPractisedElsewhereIsBegun() {
        const Headers auth = newAccount("9811100031");
        const QString ue = sit(QStringLiteral("mock-grand-1"), "rr", auth);
        QVERIFY(!ue.isEmpty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
        int elsewhere = 0;
        for (const Json& subject : get(QStringLiteral("/api/v3/getByCategory"), auth))
            for (const Json& row : get(QStringLiteral("/api/v3/getBySubcategory/") + QString::fromStdString(subject.value("_id", std::string())), auth)) {
                if (row.value("practiceAnswersCount", 0) < 1 || row.value("userExamCount", -1) != 0) continue;
                ++elsewhere;
                QVERIFY2(row.value("isAttempt", false), row.value("subcategory_name", std::string()).c_str());
            }
        QVERIFY(elsewhere > 0);
    }

    // The coach's readiness is the student's exam's, read as the exam pages read theirs: none
    // before enough judged answers (the coach's card is then not answered at all), then the
    // bank's accuracy over its answers, the same on the coach's card, its countdown's "now", the
    // paper's readiness card and the record.
    void theCoachAndTheExamPagesReadOneReadiness() {
        const Headers auth = newAccount("9811100007");
        QVERIFY(!auth.isEmpty());
        // -1 while the coach answers no readiness at all.
        const auto coach = [&] {
            const Json reply = get(QStringLiteral("/api/brain/readiness"), auth);
            return reply.contains("readiness") ? reply["readiness"].value("score", -1) : -1;
        };
        const auto countdownNow = [&] {
            return get(QStringLiteral("/api/brain/exam-plan"), auth)["plan"]["prediction"].value("current_readiness", -1);
        };
        const auto paper = [&] { return get(QStringLiteral("/api/student/exam/exam-card-t1/readiness"), auth); };
        // No readiness yet: the countdown names no "now" and no prediction either, rather than a
        // 0 % the card beside it does not give.
        const auto countdownNamesNone = [&] {
            const Json p = get(QStringLiteral("/api/brain/exam-plan"), auth)["plan"]["prediction"];
            return !p.contains("current_readiness") && !p.contains("predicted_readiness_at_exam") && !p.contains("predicted_band_pct");
        };
        QCOMPARE(coach(), -1);
        QVERIFY(countdownNamesNone());
        QCOMPARE(figures("9811100007")["readiness"].value("pct", -1), 0);
        const QString ue = sit(QStringLiteral("exam-card-t1"), "rrrrwr", auth);
        QVERIFY(!ue.isEmpty());
        QCOMPARE(coach(), -1);  // a running paper has no verdict yet
        QVERIFY(countdownNamesNone());
        QCOMPARE(get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).value("mymark", 0.0), 19.0);
        const Json record = figures("9811100007");
        QCOMPARE(record["readiness"].value("pct", -1), 83);
        QCOMPARE(record["readiness"].value("attempted", -1), 6);
        QCOMPARE(coach(), 83);
        QCOMPARE(countdownNow(), 83);
        QCOMPARE(paper().value("overall_pct", -1), 83);
        QCOMPARE(paper().value("total_mcqs_attempted", -1), 6);
        QCOMPARE(record["exams"]["exam-card-t1"]["readiness"].value("pct", -1), 83);
    }

    // The readiness follows every answer, whatever the mode: a custom module's wrong answers pull
    // the coach's ring, the countdown's "Now" and the exam page's readiness down together, and
    // "Based on N" counts them.
    void theReadinessFollowsEveryMode() {
        const Headers auth = newAccount("9811100151");
        QVERIFY(!auth.isEmpty());
        const QString ue = sit(QStringLiteral("exam-card-t1"), "rrrrwr", auth);
        QVERIFY(!ue.isEmpty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
        const auto paper = [&] { return get(QStringLiteral("/api/student/exam/exam-card-t1/readiness"), auth); };
        QCOMPARE(paper().value("overall_pct", -1), 83);
        // A module of the paper's first four questions, three of them answered wrongly.
        const Json questions = get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth);
        Json ids = Json::array();
        for (int i = 0; i < 4; ++i) ids.push_back(questions[i]["_id"]);
        const Json made = http().postJson(QStringLiteral("/api/custom-module/quick-create-from-ids"), Json{{"question_ids", ids}}, auth).json();
        const std::string module = made["custom_test"].value("_id", std::string());
        QVERIFY2(!module.empty(), made.dump().c_str());
        const HttpResult started = http().postJson(QStringLiteral("/api/customUserExamCreate?type=Custom"),
            Json{{"customTest_id", module}, {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false},
                 {"isAllQSolve", false}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""}}, auth);
        QCOMPARE(started.status, 201);
        const std::string moduleAttempt = started.json().value("_id", std::string());
        Json batch = Json::array();
        for (int i = 0; i < 3; ++i) {
            const std::string key = questions[i]["correct_option"].get<std::string>();
            batch.push_back({{"userExam_id", moduleAttempt}, {"question_id", questions[i]["_id"]}, {"selected_option", key == "A" ? "B" : "A"},
                             {"attempted", true}, {"skipped", false}, {"guess", ""}, {"time", "00:01:00"}});
        }
        QCOMPARE(http().postJson(QStringLiteral("/api/customUserAnswerCreate?type=Custom"), batch, auth).status, 201);
        QCOMPARE(http().get(QStringLiteral("/api/getCustomReportBySubmit/") + QString::fromStdString(moduleAttempt), auth).status, 200);
        // 5 right of 9 answers: 56 everywhere.
        QCOMPARE(paper().value("overall_pct", -1), 56);
        QCOMPARE(paper().value("total_mcqs_attempted", -1), 9);
        QCOMPARE(get(QStringLiteral("/api/brain/readiness"), auth)["readiness"].value("score", -1), 56);
        QCOMPARE(get(QStringLiteral("/api/brain/exam-plan"), auth)["plan"]["prediction"].value("current_readiness", -1), 56);
        QCOMPARE(figures("9811100151")["readiness"].value("pct", -1), 56);
    }

    // The paper's two cards each keep their own figure, read by one rule: the question pool
    // counts every judged answer to the paper's questions (a later test's too), the practice card
    // every answer of its own practice (a question missed and retaken right is one of each),
    // which no test handed in since rewrites.
    void aPapersCardsKeepTheirOwnFigures_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QByteArray>("since");   // handed in after the practice
        QTest::addColumn<bool>("sincePractice"); // ... as a practice retake rather than a test
        QTest::addColumn<int>("right");          // right answers in the pool
        QTest::addColumn<int>("wrong");          // wrong answers in the pool
        QTest::addColumn<int>("practiceRight");
        QTest::addColumn<int>("practiceWrong");
        QTest::addColumn<int>("practiceAccuracy");
        QTest::newRow("left as practised") << "9811177401" << QByteArray() << false << 1 << 1 << 1 << 1 << 50;
        QTest::newRow("the wrong one put right") << "9811177402" << QByteArray("-r") << false << 2 << 1 << 1 << 1 << 50;
        QTest::newRow("the right one got wrong") << "9811177403" << QByteArray("w") << false << 1 << 2 << 1 << 1 << 50;
        QTest::newRow("the wrong one retaken right") << "9811177404" << QByteArray("-r") << true << 2 << 1 << 2 << 1 << 67;
        QTest::newRow("the right one retaken wrong") << "9811177405" << QByteArray("w") << true << 1 << 2 << 1 << 2 << 33;
    }
    void aPapersCardsKeepTheirOwnFigures() {
        QFETCH(QString, phone);
        QFETCH(QByteArray, since);
        QFETCH(bool, sincePractice);
        QFETCH(int, right);
        QFETCH(int, wrong);
        QFETCH(int, practiceRight);
        QFETCH(int, practiceWrong);
        QFETCH(int, practiceAccuracy);
        const Headers auth = newAccount(qPrintable(phone));
        QVERIFY(!auth.isEmpty());
        // Practised: the first question right, the second wrong.
        QVERIFY(!sit(QStringLiteral("exam-card-t1"), "rw", auth, true).isEmpty());
        if (!since.isEmpty()) {
            const QString ue = sit(QStringLiteral("exam-card-t1"), since, auth, sincePractice);
            QVERIFY(!ue.isEmpty());
            if (!sincePractice) QVERIFY(get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).is_object());
        }
        const Json pool = get(QStringLiteral("/api/getMcqUserTestList/exam-card-t1"), auth)["practiceReport"];
        const Json practice = get(QStringLiteral("/api/practice/active?exam_id=exam-card-t1"), auth)["data"];
        QCOMPARE(pool.value("attemptedQuestion", -1), 2);
        QCOMPARE(pool.value("correctAnswersCount", -1), right);
        QCOMPARE(pool.value("incorrectAnswersCount", -1), wrong);
        QCOMPARE(practice.value("answered_count", -1), 2);
        QCOMPARE(practice.value("correct_count", -1), practiceRight);
        QCOMPARE(practice.value("wrong_count", -1), practiceWrong);
        QCOMPARE(practice.value("accuracy", -1), practiceAccuracy);
        if (sincePractice) {
            QCOMPARE(pool.value("correctAnswersCount", -1), practiceRight);
            QCOMPARE(pool.value("incorrectAnswersCount", -1), practiceWrong);
        }
    }

    // What is due today is one thing to both decks: the questions whose flashcards are due are
    // the questions the daily recall deals today (the error book's active entries), a practice's
    // wrong answer as much as a handed-in test's, and a right answer waits in both. Each counts in
    // its own unit: a flashcard per question, a recall item per question and card mode.
    void bothDecksDueTheSameQuestions_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QByteArray>("test");      // a timed test handed in first
        QTest::addColumn<QByteArray>("practice");  // then a practice of the same paper
        QTest::addColumn<int>("due");              // questions due today
        QTest::newRow("a practice's wrong answer") << "9811177411" << QByteArray() << QByteArray("rw") << 1;
        QTest::newRow("a test's wrong answers") << "9811177412" << QByteArray("rww") << QByteArray() << 2;
        QTest::newRow("right answers wait") << "9811177413" << QByteArray("rr") << QByteArray("--r") << 0;
        QTest::newRow("wrong in the test, right in practice") << "9811177414" << QByteArray("w") << QByteArray("r") << 1;
    }
    void bothDecksDueTheSameQuestions() {
        QFETCH(QString, phone);
        QFETCH(QByteArray, test);
        QFETCH(QByteArray, practice);
        QFETCH(int, due);
        const Headers auth = newAccount(qPrintable(phone));
        QVERIFY(!auth.isEmpty());
        if (!test.isEmpty()) {
            const QString ue = sit(QStringLiteral("exam-card-t1"), test, auth);
            QVERIFY(!ue.isEmpty());
            QVERIFY(get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).is_object());
        }
        if (!practice.isEmpty()) QVERIFY(!sit(QStringLiteral("exam-card-t1"), practice, auth, true).isEmpty());
        QSet<QString> flashcards, recall;
        const Json cards = get(QStringLiteral("/api/flashcards/due?limit=200"), auth)["data"]["cards"];
        for (const Json& c : cards)
            if (c.value("family", std::string()) == "mcq") flashcards << QString::fromStdString(c.value("card_id", std::string())).mid(4);
        const Json items = get(QStringLiteral("/api/vozaza/daily?target=50"), auth)["data"]["items"];
        for (const Json& item : items)
            if (item.value("source", std::string()) == "error_book") recall << QString::fromStdString(item.value("_id", std::string())).section(QLatin1Char(':'), 0, 0);
        QCOMPARE(flashcards, recall);
        QCOMPARE(int(flashcards.size()), due);
        QCOMPARE(get(QStringLiteral("/api/flashcards/due"), auth)["data"].value("total_due", -1), due);
    }

    // The seeded student's recall deck holds its bookmarked questions from the very first read
    // (the home card right after sign-in), not only once the bookmarks list has been opened:
    // "Mastered 0 of 0" first and "0 of 9" later, with nothing done between, is two decks.
    void theDemoDeckIsWholeFromItsFirstRead() {
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200);
        const Headers auth = demoAuth();
        QVERIFY(!auth.isEmpty());
        const Json first = get(QStringLiteral("/api/vozaza/stats"), auth)["data"];
        QVERIFY2(first.value("total", 0) > 0, first.dump().c_str());
        get(QStringLiteral("/api/bookmarks/unified?limit=50"), auth);
        const Json later = get(QStringLiteral("/api/vozaza/stats"), auth)["data"];
        QCOMPARE(first.value("total", -1), later.value("total", -2));
        QCOMPARE(first["due"].value("total", -1), later["due"].value("total", -2));
        QCOMPARE(first["due"]["by_source"].dump(), later["due"]["by_source"].dump());
    }

    // The demo student's seeded bookmarks are one record from the first call on, whichever list
    // or toggle comes first: the MCQ bank's bookmark lists hold them before the bookmarks list
    // has been opened, and one taken off first stays off once that list files the history.
    void theDemoBookmarksAreOneRecordFromTheFirstCall() {
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200);
        const Headers auth = demoAuth();
        QVERIFY(!auth.isEmpty());
        QVERIFY(http().postJson(QStringLiteral("/api/Bookmark/create"),
                                Json{{"bookmarks", false}, {"exam_id", "exam-card-t1"}, {"question_id", "q-card-001"}}, auth).status < 300);
        const auto questionsIn = [&](const Json& list) {
            QStringList out;
            for (const Json& row : list) out << QString::fromStdString(row.value("question_id", std::string()));
            return out;
        };
        const QStringList first = questionsIn(get(QStringLiteral("/api/getbookmarklist"), auth));
        QCOMPARE(first.size(), 7);
        QVERIFY(!first.contains(QStringLiteral("q-card-001")));
        get(QStringLiteral("/api/bookmarks/unified?limit=50"), auth);
        QCOMPARE(questionsIn(get(QStringLiteral("/api/getbookmarklist"), auth)), first);
    }

    // A module the seeded student builds from his bookmarks before any bookmark list has been
    // read holds every one of them, and its reattempt sheet counts them all as bookmarked: a
    // "Bookmarked 0" for a module of bookmarked questions is two records of one thing.
    void theDemoBookmarksModuleIsWholeFromTheFirstCall() {
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200);
        const Headers auth = demoAuth();
        QVERIFY(!auth.isEmpty());
        const Json made = http().postJson(QStringLiteral("/api/custom-module/quick-create/bookmarked"), Json::object(), auth).json();
        const QString module = QString::fromStdString(made.value("custom_test", Json::object()).value("_id", std::string()));
        QVERIFY2(!module.isEmpty(), made.dump().c_str());
        const Json counts = get(QStringLiteral("/api/custom-module/%1/reattempt/preview").arg(module), auth)["preview"]["counts"];
        QCOMPARE(counts.value("all", -1), 8);
        QCOMPARE(counts.value("bookmarked", -1), 8);
        QCOMPARE(get(QStringLiteral("/api/getbookmarklist"), auth).size(), std::size_t(8));
    }

    // The recall statistics' retention counts an item's reviews wherever the card was reviewed: a
    // question's card rated in the flashcard deck is the recall item's review too.
    void theRecallRetentionCountsEveryDeck() {
        const Headers auth = newAccount("9811100018");
        QVERIFY(!auth.isEmpty());
        const QString ue = sit(QStringLiteral("exam-card-t1"), "wwwrrr", auth);
        QVERIFY(!ue.isEmpty());
        get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth);
        const Json items = get(QStringLiteral("/api/vozaza/daily?target=10"), auth)["data"]["items"];
        QCOMPARE(int(items.size()), 3);
        const auto retention = [&] { return get(QStringLiteral("/api/vozaza/stats"), auth)["data"].value("retention_pct", -1); };
        QCOMPARE(retention(), 0);  // nothing reviewed yet
        for (int i : {0, 1})
            QCOMPARE(http().postJson(QStringLiteral("/api/flashcards/review"), Json{{"card_id", "mcq-" + items[i].value("_id", std::string())}, {"rating", "good"},
                                                                                   {"mode_used", "classic"}, {"time_spent_ms", 3000}}, auth).status, 200);
        QCOMPARE(retention(), 100);
        QCOMPARE(http().postJson(QStringLiteral("/api/vozaza/review"), Json{{"item_id", items[2]["_id"]}, {"rating", "again"}, {"was_correct", false},
                                                                           {"mode_used", items[2]["type"]}, {"time_spent_ms", 3000}}, auth).status, 200);
        QCOMPARE(retention(), 66);  // two of three remembered, each review counted once
    }

    // A wrong answer's card reviewed as a recall item is a flashcard reviewed that day: the
    // flashcard library's streak and the recall streak both start on it, and the smart decks the
    // library promises "after your first session" are assembled from it.
    void aRecallReviewIsAFlashcardReviewDay() {
        const Headers auth = newAccount("9811100009");
        QVERIFY(!auth.isEmpty());
        const QString ue = sit(QStringLiteral("exam-card-t1"), "w", auth);
        QVERIFY(!ue.isEmpty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
        const Json items = get(QStringLiteral("/api/vozaza/daily?target=10"), auth)["data"]["items"];
        QVERIFY(!items.empty());
        QCOMPARE(get(QStringLiteral("/api/flashcards/library"), auth)["data"]["stats"].value("streak_days", -1), 0);
        QVERIFY(get(QStringLiteral("/api/flashcards/smart-decks"), auth)["data"]["decks"].empty());
        QCOMPARE(http().postJson(QStringLiteral("/api/vozaza/review"), Json{{"item_id", items[0]["_id"]}, {"rating", "good"}, {"was_correct", true},
                                                                           {"mode_used", items[0]["type"]}, {"time_spent_ms", 3000}}, auth).status, 200);
        QVERIFY(!get(QStringLiteral("/api/flashcards/smart-decks"), auth)["data"]["decks"].empty());
        QCOMPARE(get(QStringLiteral("/api/vozaza/stats"), auth)["data"].value("streak", -1), 1);
        QCOMPARE(get(QStringLiteral("/api/flashcards/library"), auth)["data"]["stats"].value("streak_days", -1), 1);
        QCOMPARE(get(QStringLiteral("/api/flashcards/analytics"), auth)["data"]["stats"].value("streak_days", -1), 1);
    }

    // The recall cards count one unit everywhere: the statistics' "Mastered x of y", the summary's
    // items still to master and the daily queue all count the items, one a wrong answer (each
    // asked in one card mode), and an item mastered leaves the summary and the queue at once.
    void theRecallCountsAgree() {
        const Headers auth = newAccount("9811100008");
        QVERIFY(!auth.isEmpty());
        const QString ue = sit(QStringLiteral("exam-card-t1"), "wwwrrr", auth);
        QVERIFY(!ue.isEmpty());
        QCOMPARE(get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).value("mymark", 0.0), 9.0);  // 3 right, 3 wrong
        const auto stats = [&] { return get(QStringLiteral("/api/vozaza/stats"), auth)["data"]; };
        const auto toMaster = [&] { return get(QStringLiteral("/api/vozaza/summary"), auth)["data"].value("total", -1); };
        const auto queue = [&] { return get(QStringLiteral("/api/vozaza/daily?target=50"), auth)["data"]; };
        const int cards = stats().value("total", -1);
        QCOMPARE(cards, 3);  // three wrong answers, one item each
        QCOMPARE(stats().value("mastered", -1), 0);
        QCOMPARE(toMaster(), cards);
        QCOMPARE(queue().value("total", -1), cards);
        // The home card's "3 items due" beside its "Mastered 0 of 3": both count the items.
        QCOMPARE(stats()["due"].value("total", -1), cards);
        // Each topic's figure is the items it lists, one line a card, and the lines add up to the
        // items still to master: a group that says 9 and lists 2 sends the student hunting.
        const auto summaryAgrees = [&](int expected) -> QString {
            const Json summary = get(QStringLiteral("/api/vozaza/summary"), auth)["data"];
            int listed = 0;
            for (const Json& g : summary["groups"]) {
                const int count = g.value("count", -1);
                if (count != int(g["items"].size()))
                    return QStringLiteral("%1 says %2, lists %3").arg(QString::fromStdString(g.value("topic", std::string()))).arg(count).arg(g["items"].size());
                listed += count;
            }
            if (listed != expected || summary.value("total", -1) != expected)
                return QStringLiteral("lists %1, total %2, expected %3").arg(listed).arg(summary.value("total", -1)).arg(expected);
            return {};
        };
        QVERIFY2(summaryAgrees(cards).isEmpty(), qPrintable(summaryAgrees(cards)));
        // The summary files its lines under the student's topics, the statistics' "By topic",
        // with the same count in each: a picture card goes under the topic that dealt it, not
        // under its picture's caption.
        QMap<QString, int> grouped, byTopic;
        const Json summary = get(QStringLiteral("/api/vozaza/summary"), auth), topics = get(QStringLiteral("/api/vozaza/stats/by-topic"), auth);
        for (const Json& g : summary["data"]["groups"]) grouped[QString::fromStdString(g.value("topic", std::string()))] = g.value("count", -1);
        for (const Json& t : topics["data"]["topics"]) byTopic[QString::fromStdString(t.value("topic", std::string()))] = t.value("total", -1);
        QVERIFY(!byTopic.isEmpty());
        QCOMPARE(grouped, byTopic);
        QVERIFY(!grouped.contains(QStringLiteral("Lead II rhythm strip")));
        // The items are the three wrong answers: the error chips of the queue and of the deck's
        // due counts say three, as the error book holds them.
        const int active = figures("9811100008")["errors"].value("active", -1);
        QCOMPARE(active, 3);
        QCOMPARE(queue()["counts_by_source"].value("error_book", -1), active);
        QCOMPARE(stats()["due"]["by_source"].value("error_book", -1), active);
        const Json first = queue()["items"][0];
        const HttpResult reviewed = http().postJson(QStringLiteral("/api/vozaza/review"),
            Json{{"item_id", first["_id"]}, {"rating", "easy"}, {"mode_used", first["type"]}, {"was_correct", true}}, auth);
        QCOMPARE(reviewed.status, 200);
        QCOMPARE(stats().value("mastered", -1), 1);
        QCOMPARE(toMaster(), cards - 1);
        QVERIFY2(summaryAgrees(cards - 1).isEmpty(), qPrintable(summaryAgrees(cards - 1)));
        QCOMPARE(queue().value("total", -1), cards - 1);
        // The record the end-to-end walks compare the screens with counts the same deck.
        const Json recall = figures("9811100008")["recall"];
        QCOMPARE(recall.value("cards", -1), cards);
        QCOMPARE(recall.value("mastered", -1), 1);
        QCOMPARE(recall.value("to_master", -1), cards - 1);
        // What is due counts the items left to review, its rows by source the same items: the
        // mastered wrong answer is due no more.
        QCOMPARE(recall.value("due", -1), cards - 1);
        QCOMPARE(stats()["due"].value("total", -1), cards - 1);
        QCOMPARE(stats()["due"].value("total", -1), stats().value("total", -1) - stats().value("mastered", -1));
        QCOMPARE(recall["due_sources"].value("error_book", -1), active - 1);
        QCOMPARE(stats()["due"]["by_source"].value("error_book", -1), active - 1);
    }

    // The recall deck's rows of what is due by source follow each new error: two wrong answers
    // are two, four more make six; the due count itself is the items the daily queue deals, one
    // a wrong answer.
    void theRecallDueRowsFollowEachNewError() {
        const Headers auth = newAccount("9811177091");
        QVERIFY(!auth.isEmpty());
        const auto dueAgrees = [&](int errors) -> QString {
            const Json stats = get(QStringLiteral("/api/vozaza/stats"), auth);
            const Json& due = stats["data"]["due"];
            int rows = 0;
            for (const auto& source : due["by_source"].items()) rows += source.value().get<int>();
            const int total = due.value("total", -1), book = due["by_source"].value("error_book", -1);
            const int dealt = get(QStringLiteral("/api/vozaza/daily?target=50"), auth)["data"].value("total", -2);
            if (total != dealt || total != errors || rows != errors || book != errors)
                return QStringLiteral("due %1, dealt %2, rows %3, error book %4, errors %5").arg(total).arg(dealt).arg(rows).arg(book).arg(errors);
            return {};
        };
        QString ue = sit(QStringLiteral("exam-card-t1"), "wwrr", auth);
        QVERIFY(get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).contains("mymark"));
        QVERIFY2(dueAgrees(2).isEmpty(), qPrintable(dueAgrees(2)));
        ue = sit(QStringLiteral("exam-neph-t1"), "wwwwr", auth);
        QVERIFY(get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).contains("mymark"));
        QVERIFY2(dueAgrees(6).isEmpty(), qPrintable(dueAgrees(6)));
        QCOMPARE(figures("9811177091")["recall"]["due_sources"].value("error_book", -1), 6);
    }

    // The session summary's "Start with X — it held most of your misses" names the topic the
    // student missed most in that session, whatever order the topics were met in; misses spread
    // evenly name every topic they fell on and claim no "most"; a session with no miss names none.
    void theRecallSummaryNamesTheMostMissedTopic_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("plan");  // per review, in order: topic letter, 'r' or 'w'
        QTest::addColumn<QString>("expected");  // topic letters in the order of their first miss, or '-' for none
        QTest::newRow("met first, missed less") << "9811177041" << "AwBwBw" << "B";
        QTest::newRow("remembered first") << "9811177042" << "ArArBw" << "B";
        QTest::newRow("a tie names both") << "9811177043" << "AwBwBwAw" << "AB";
        QTest::newRow("one miss each") << "9811177045" << "BwArAw" << "BA";
        QTest::newRow("nothing missed") << "9811177044" << "ArBr" << "-";
    }
    void theRecallSummaryNamesTheMostMissedTopic() {
        QFETCH(QString, phone);
        QFETCH(QString, plan);
        QFETCH(QString, expected);
        const Headers auth = newAccount(qPrintable(phone));
        QVERIFY(!auth.isEmpty());
        for (const char* paper : {"exam-card-t1", "exam-neph-t1"}) {
            const QString ue = sit(QString::fromLatin1(paper), "wwwwww", auth);
            QVERIFY(!ue.isEmpty());
            QVERIFY(get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).contains("mymark"));  // handed in
        }
        // Two topics of the deck, with a few cards each.
        QHash<QString, QList<Json>> byTopic;
        const Json daily = get(QStringLiteral("/api/vozaza/daily?target=50"), auth);  // kept whole: the loop reads into it
        for (const Json& item : daily["data"]["items"])
            byTopic[QString::fromStdString(item.value("topic", std::string()))].append(item);
        QStringList topics = byTopic.keys();
        topics.removeAll(QString());
        // The two with the most cards (a picture's topic holds one), by name on a tie.
        std::sort(topics.begin(), topics.end(), [&](const QString& a, const QString& b) {
            return byTopic[a].size() != byTopic[b].size() ? byTopic[a].size() > byTopic[b].size() : a < b;
        });
        QVERIFY2(topics.size() >= 2, qPrintable(topics.join(u',')));
        const QHash<QChar, QString> topicOf{{u'A', topics[0]}, {u'B', topics[1]}};
        const HttpResult started = http().postJson(QStringLiteral("/api/vozaza/session/start"), Json::object(), auth);
        QCOMPARE(started.status, 201);
        const std::string session = started.json()["data"].value("session_id", std::string());
        QHash<QChar, int> used;
        for (int i = 0; i + 1 < plan.size(); i += 2) {
            const QChar letter = plan[i];
            const bool right = plan[i + 1] == u'r';
            QVERIFY(used[letter] < byTopic[topicOf[letter]].size());
            const Json item = byTopic[topicOf[letter]][used[letter]++];
            QCOMPARE(http().postJson(QStringLiteral("/api/vozaza/review"),
                                     Json{{"item_id", item["_id"]}, {"rating", right ? "good" : "again"}, {"mode_used", item["type"]}, {"was_correct", right}}, auth)
                         .status,
                     200);
        }
        // The client lists the topics it met in its own order: the first one is not the answer.
        const Json met = Json::array({topics[0].toStdString(), topics[1].toStdString()});
        QCOMPARE(http().postJson(QStringLiteral("/api/vozaza/session/end"),
                                 Json{{"session_id", session}, {"items_reviewed", plan.size() / 2}, {"items_correct", 0}, {"items_wrong", 0},
                                      {"items_mastered", 0}, {"duration_seconds", 60}, {"topics_covered", met}}, auth)
                     .status,
                 200);
        Json summary;
        QVERIFY(QTest::qWaitFor([&] {
            summary = get(QStringLiteral("/api/vozaza/session/%1/summary").arg(QString::fromStdString(session)), auth)["data"];
            return summary.value("ok", false);
        }, 10000));
        const QString focus = QString::fromStdString(summary.value("tomorrow_focus", std::string()));
        if (expected == QLatin1String("-")) {
            QVERIFY2(!focus.contains(QStringLiteral("most of your misses")), qPrintable(focus));
        } else if (expected.size() == 1) {
            QCOMPARE(focus, QStringLiteral("Start with %1 — it held most of your misses.").arg(topicOf[expected[0]]));
        } else {
            QCOMPARE(focus, QStringLiteral("Your misses were spread evenly over %1 and %2 — go over each of them once more.")
                                .arg(topicOf[expected[0]], topicOf[expected[1]]));
        }
    }

    // A seeded discussion is about the question of its thread: its posts, taken together, share
    // more words with that question than with any other question of the bank.
    void theSeededPostsDiscussTheirOwnQuestion_data() {
        QTest::addColumn<QString>("question");
        QTest::newRow("the demo student's own doubt") << "q-card-008";
        QTest::newRow("a mechanical complication") << "q-card-004";
        QTest::newRow("a poll on a biopsy") << "q-neph-002";
    }
    void theSeededPostsDiscussTheirOwnQuestion() {
        QFETCH(QString, question);
        const auto wordsOf = [](const QString& text) {
            static const QRegularExpression word(QStringLiteral("[a-z0-9]{5,}"));
            QSet<QString> out;
            for (auto it = word.globalMatch(QTextDocumentFragment::fromHtml(text).toPlainText().toLower()); it.hasNext();)
                out.insert(it.next().captured());
            return out;
        };
        QFile file(build_paths::source(QStringLiteral("sandbox/data/questions.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json bank = Json::parse(file.readAll().toStdString());
        const Json& list = bank.is_array() ? bank : bank["questions"];
        QHash<QString, QSet<QString>> wordsByQuestion;
        for (const Json& q : list) {
            QString text = QString::fromStdString(q.value("question_text", std::string()) + " " + q.value("explanation", std::string()));
            for (const Json& o : q["options"]) text += QLatin1Char(' ') + QString::fromStdString(o.value("answer_title", std::string()));
            wordsByQuestion.insert(QString::fromStdString(q.value("_id", std::string())), wordsOf(text));
        }
        QVERIFY(wordsByQuestion.contains(question));
        const Json data = get(QStringLiteral("/api/discussion/q/%1?page=1").arg(question), demoAuth())["data"];
        QString said;
        for (const Json& p : data["posts"]) said += QLatin1Char(' ') + QString::fromStdString(p.value("content", std::string()));
        QVERIFY2(!said.trimmed().isEmpty(), qPrintable(question));
        const QSet<QString> words = wordsOf(said);
        const qsizetype own = QSet<QString>(words).intersect(wordsByQuestion[question]).size();
        for (auto it = wordsByQuestion.cbegin(); it != wordsByQuestion.cend(); ++it) {
            if (it.key() == question) continue;
            const qsizetype other = QSet<QString>(words).intersect(it.value()).size();
            QVERIFY2(other < own, qPrintable(QStringLiteral("%1 shares %2 words with its posts, %3 shares %4: %5")
                                                 .arg(question).arg(own).arg(it.key()).arg(other).arg(said)));
        }
    }

    // Each of the demo student's tagged highlights is drawn in a tint of its tag's colour (the
    // colours of the six tags), so a mark on the page and its tag in My Highlights agree.
    void aHighlightsTagFollowsItsColour() {
        const QHash<QString, QColor> tagColour{{"high-yield", QColor(0xFFB300)}, {"neet-pg", QColor(0x3949AB)}, {"inicet", QColor(0xB71C1C)},
                                               {"confusion", QColor(0xE53935)}, {"revise", QColor(0x6A1B9A)}, {"mnemonic", QColor(0x00897B)}};
        const Json page = get(QStringLiteral("/api/notes-annotations-v2/by-tag?tag=__any__&limit=200"), demoAuth());
        QVERIFY(page["items"].size() >= 3);
        for (const Json& item : page["items"]) {
            const QString tag = QString::fromStdString(item.value("tag", std::string()));
            const QColor drawn(QString::fromStdString(item.value("color", std::string())));
            QVERIFY2(tagColour.contains(tag) && drawn.isValid(), qPrintable(tag));
            // Hues on the colour circle, the nearer way round.
            const int apart = std::abs(drawn.hsvHue() - tagColour[tag].hsvHue()) % 360;
            QVERIFY2(std::min(apart, 360 - apart) <= 25,
                     qPrintable(QStringLiteral("%1 drawn %2 under the tag %3").arg(QString::fromStdString(item.value("selected_text", std::string())), drawn.name(), tag)));
        }
    }

    // A stem that names its picture's stain names the one the picture's own title carries.
    void aStemAndItsPictureNameOneStain() {
        const Headers auth = demoAuth();
        static const QRegularExpression stain(QStringLiteral("\\b(\\w+) stain\\b"));
        int named = 0;
        for (const char* exam : {"exam-card-t1", "exam-neph-t1", "exam-neuro-t1", "exam-gastro-t1"}) {
            const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/") + QLatin1String(exam), auth);
            for (const Json& q : paper) {
                const QRegularExpressionMatch said = stain.match(QString::fromStdString(q.value("question_text", std::string())));
                if (!said.hasMatch()) continue;
                for (const Json& url : q.value("question_image", Json::array())) {
                    const HttpResult png = http().get(QUrl(QString::fromStdString(url.get<std::string>())).path());
                    QImage picture;
                    QVERIFY(picture.loadFromData(png.body));
                    const QString title = picture.text(QStringLiteral("Title"));
                    QVERIFY2(title.contains(said.captured(0), Qt::CaseInsensitive), qPrintable(title + QStringLiteral(" / ") + said.captured(0)));
                    ++named;
                }
            }
        }
        QVERIFY(named > 0);
    }

    // A flashcard of a question shows that question's own picture: the pictured question is an
    // image card with its picture, and no card of an unpictured question borrows another's; the
    // vignette card carries the whole case, its question included.
    void aFlashcardShowsItsOwnQuestionsPicture_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("pictured");  // the paper's one pictured question
        QTest::addColumn<QString>("picture");
        QTest::newRow("nephrology") << "9811177051" << "exam-neph-t1" << "NEPH-002" << "/media/images/renal-biopsy.png";
        QTest::newRow("cardiology") << "9811177052" << "exam-card-t1" << "CARD-003" << "/media/images/ecg-strip.png";
    }
    void aFlashcardShowsItsOwnQuestionsPicture() {
        QFETCH(QString, phone);
        QFETCH(QString, exam);
        QFETCH(QString, pictured);
        QFETCH(QString, picture);
        const Headers auth = newAccount(qPrintable(phone));
        QVERIFY(!auth.isEmpty());
        const QString ue = sit(exam, "wwwwwwwwww", auth);  // every question answered, no score to crowd the field's top
        QVERIFY(!ue.isEmpty());
        QVERIFY(get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).contains("mymark"));  // handed in
        QHash<QString, QString> stems, answers, answerWords;
        const auto plain = [](const std::string& html) {
            return QTextDocumentFragment::fromHtml(QString::fromStdString(html)).toPlainText().simplified();
        };
        for (const Json& q : get(QStringLiteral("/api/Exam/getAllQuestion/") + exam, auth)) {
            const QString id = QString::fromStdString(q.value("mcq_display_id", std::string()));
            stems.insert(id, QString::fromStdString(q.value("question_text", std::string())));
            const std::string key = q.value("correct_option", std::string());
            for (const Json& o : q.value("options", Json::array()))
                if (o.value("value", std::string()) == key) {
                    answers.insert(id, QString::fromStdString(key) + QStringLiteral(". ") + plain(o.value("answer_title", std::string())));
                    answerWords.insert(id, plain(o.value("answer_title", std::string())));
                }
        }
        int cards = 0, vignettes = 0, traps = 0;
        bool picturedSeen = false;
        const Json library = get(QStringLiteral("/api/flashcards/library"), auth);  // kept whole: the loops read into it
        for (const Json& deck : library["data"]["decks"]) {
            const QString deckId = QString::fromStdString(deck.value("deck_id", std::string()));
            const Json listed = get(QStringLiteral("/api/flashcards/deck/") + deckId, auth);
            for (const Json& card : listed["data"]["cards"]) {
                const QString id = QString::fromStdString(card.value("mcq_display_id", std::string()));
                const QString type = QString::fromStdString(card.value("card_type", std::string()));
                const QString image = QString::fromStdString(card.value("image_url", std::string()));
                ++cards;
                // Every face asks the whole question (its last words are the sentence that asks)
                // and every back gives the key's letter with its answer's text, never a bare letter;
                // a trap, which names the wrong answer by its words, names the right one so too.
                // A pair to tell apart shows the pair on its face, in columns A and B, and asks on
                // its back, naming the answer by the column that holds it.
                const QString front = QString::fromStdString(card.value("front", std::string())).simplified();
                const QString back = QString::fromStdString(card.value("back", std::string()));
                const QString asked = plain(stems.value(id).toStdString());
                const bool versus = type == QLatin1String("versus");
                if (asked.size() <= 600)
                    QVERIFY2((versus ? back.simplified() : front).contains(asked.right(40)),
                             qPrintable(type + QStringLiteral(" ") + id + QStringLiteral(": ") + front + QStringLiteral(" | ") + asked));
                traps += type == QLatin1String("trap_buster");
                if (versus) {
                    const QStringList columns = front.split(QStringLiteral(" vs "));
                    QCOMPARE(columns.size(), 2);
                    const int column = columns[0] == answerWords.value(id) ? 0 : 1;
                    QVERIFY2(columns[column] == answerWords.value(id), qPrintable(id + QStringLiteral(": ") + front));
                    QVERIFY2(back.contains(QString(QChar(u'A' + column)) + QStringLiteral(". ") + answerWords.value(id)), qPrintable(id + QStringLiteral(": ") + back));
                } else if (type == QLatin1String("trap_buster"))
                    QVERIFY2(back.startsWith(QStringLiteral("False. The answer is ") + answerWords.value(id)) && !back.contains(answers.value(id)),
                             qPrintable(id + QStringLiteral(": ") + back));
                else
                    QVERIFY2(back.contains(answers.value(id)), qPrintable(type + QStringLiteral(" ") + id + QStringLiteral(": ") + back));
                if (id == pictured) {
                    picturedSeen = true;
                    QCOMPARE(type, QStringLiteral("image_label"));
                    QVERIFY2(image.endsWith(picture), qPrintable(image));
                } else {
                    QVERIFY2(type != QLatin1String("image_label") && image.isEmpty(), qPrintable(id + QLatin1Char(' ') + image));
                }
                if (type == QLatin1String("vignette")) {
                    ++vignettes;
                    const QString front = QString::fromStdString(card.value("front", std::string()));
                    QVERIFY2(front.endsWith(QLatin1Char('?')) || front.endsWith(QLatin1Char(':')) || front.endsWith(QChar(0x2026)),
                             qPrintable(id + QStringLiteral(": ") + front + QStringLiteral(" | ") + stems.value(id)));
                }
            }
        }
        QCOMPARE(cards, 10);
        QVERIFY(picturedSeen);
        QVERIFY(vignettes > 0);
        QVERIFY(traps > 0);
    }

    // The bell says what the student's record holds: no order line before an order is placed
    // and one naming the book after; no streak warning without a streak, nor on a day with
    // answers.
    void theInboxIsTheStudentsRecord() {
        const auto titles = [&](const Headers& auth, const char* category = "all") {
            QStringList out;
            const Json inbox = get(QStringLiteral("/api/user/notifications?limit=50&category=") + QLatin1String(category), auth);
            for (const Json& n : inbox["data"]["notifications"])
                out << QString::fromStdString(n.value("title", std::string())) + QLatin1Char('|') + QString::fromStdString(n.value("body", std::string()));
            return out;
        };
        const Headers demo = demoAuth();
        QVERIFY(titles(demo, "orders").isEmpty());
        QVERIFY2(!titles(demo).join(u'\n').contains(QStringLiteral("streak is at risk")), qPrintable(titles(demo).join(u'\n')));
        // A student who answered today keeps a streak that is not at risk.
        const Headers auth = newAccount("9811177061");
        QVERIFY(!auth.isEmpty());
        const QString ue = sit(QStringLiteral("exam-card-t1"), "rw", auth);
        QVERIFY(get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).contains("mymark"));
        QCOMPARE(get(QStringLiteral("/api/daily-streak"), auth)["data"].value("current_streak_days", -1), 1);
        QVERIFY2(titles(auth).isEmpty(), qPrintable(titles(auth).join(u'\n')));
        // An order placed: its line, in the orders category, with the book's name.
        const Json addresses = http().get(QStringLiteral("/api/getAllUserAddress"), demo).json();
        QVERIFY(!addresses.empty());
        const std::string address = addresses[0].value("_id", std::string());
        const HttpResult started = http().postJson(QStringLiteral("/api/v2/checkout/init"),
            Json{{"hardcopy_book_ids", {"book-card"}}, {"quantities", {1}}, {"shipping_address_id", address}, {"delivery_type", "standard"},
                 {"include_hardcopy", true}}, demo);
        QCOMPARE(started.status, 200);
        const std::string gateway = started.json().value("razorpay_order_id", std::string());
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/printed-notes/pay"), Json{{"razorpay_order_id", gateway}}).status, 200);
        const Json row{{"Book_id", "book-card"}, {"Address_id", address}, {"quantity", 1}, {"razorpay_order_id", gateway}, {"courier_id", "std"}};
        QCOMPARE(http().postJson(QStringLiteral("/api/createBookOrderV2"), Json::array({row}), demo).status, 201);
        const Json orders = http().get(QStringLiteral("/api/getAllUserBookOrder"), demo).json();
        QCOMPARE(int(orders.size()), 1);
        const QString book = QString::fromStdString(orders[0].value("bookName", std::string()));
        QVERIFY(!book.isEmpty());
        QCOMPARE(titles(demo, "orders"), QStringList{QStringLiteral("Order placed|%1: we will tell you as it moves.").arg(book)});
        QCOMPARE(get(QStringLiteral("/api/user/notifications?limit=50"), demo)["data"]["notifications"][0].value("category", std::string()), "orders");
    }

    // The practice card's average time is the mean of the seconds it counts, rounded (65 s over
    // two answers is 33 s, not the 32 s a whole-number division leaves).
    void aPracticesAverageTimeIsRounded() {
        const Headers auth = newAccount("9811177961");
        QVERIFY(!auth.isEmpty());
        QVERIFY(!sit(QStringLiteral("exam-neuro-t1"), "rr", auth, true).isEmpty());
        const Json card = get(QStringLiteral("/api/practice/active?exam_id=exam-neuro-t1"), auth)["data"];
        const int total = card.value("total_time_seconds", -1), answered = card.value("answered_count", 0);
        QCOMPARE(answered, 2);
        QVERIFY2(total % 2 == 1, "the fixture needs an odd total to tell rounding from truncation");
        QCOMPARE(card.value("avg_time_seconds", -1), (total + 1) / 2);
    }

    // A practice left part-way names one resume point on the chapter's paper row and on the
    // paper's practice card: the question after the furthest one answered (a skipped question
    // stays behind it).
    void aPracticeHasOneResumePoint_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<int>("resumeAt");
        QTest::newRow("in order") << "9811177071" << QByteArray("rw") << 2;
        QTest::newRow("one skipped") << "9811177072" << QByteArray("r-r") << 3;
        QTest::newRow("the first skipped") << "9811177073" << QByteArray("-rrw") << 4;
    }
    void aPracticeHasOneResumePoint() {
        QFETCH(QString, phone);
        QFETCH(QByteArray, plan);
        QFETCH(int, resumeAt);
        const Headers auth = newAccount(qPrintable(phone));
        QVERIFY(!auth.isEmpty());
        QVERIFY(!sit(QStringLiteral("exam-neuro-t1"), plan, auth, true).isEmpty());
        int listed = -1;
        for (const Json& paper : get(QStringLiteral("/api/gettestBySubcategory/sub-neuro-1"), auth))
            if (paper.value("_id", std::string()) == "exam-neuro-t1") listed = paper.value("next_unanswered_index", -1);
        const Json card = get(QStringLiteral("/api/practice/active?exam_id=exam-neuro-t1"), auth)["data"];
        QCOMPARE(card.value("resume_question_index", -1), resumeAt);
        QCOMPARE(listed, resumeAt);
    }

    // A card remembered is done for now: the daily queue, the items due and the record drop it
    // at once (it comes back after days), and so does the error chip, one a wrong answer: each
    // wrong answer is one card. A wrong answer's card missed is due again at once, in the recall
    // items as in the flashcards (one schedule), so it stays in every count.
    void aReviewedCardLeavesTheDueCount_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<bool>("correct");
        QTest::newRow("missed") << "9811177031" << "again" << false;
        QTest::newRow("hard") << "9811177032" << "hard" << true;
        QTest::newRow("good") << "9811177033" << "good" << true;
        QTest::newRow("easy") << "9811177034" << "easy" << true;
    }
    void aReviewedCardLeavesTheDueCount() {
        QFETCH(QString, phone);
        QFETCH(QString, rating);
        QFETCH(bool, correct);
        const int left = correct ? 1 : 0;
        const Headers auth = newAccount(qPrintable(phone));
        QVERIFY(!auth.isEmpty());
        const QString ue = sit(QStringLiteral("exam-card-t1"), "wwrr", auth);
        QVERIFY(!ue.isEmpty());
        QVERIFY(get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).contains("mymark"));  // handed in
        const auto due = [&] { return get(QStringLiteral("/api/vozaza/stats"), auth)["data"]["due"].value("total", -1); };
        const auto queued = [&] { return get(QStringLiteral("/api/vozaza/daily?target=50"), auth)["data"].value("total", -1); };
        const auto recorded = [&] { return figures(qPrintable(phone))["recall"].value("due", -1); };
        const auto errorChip = [&] { return get(QStringLiteral("/api/vozaza/stats"), auth)["data"]["due"]["by_source"].value("error_book", -1); };
        // Two wrong answers, one card each, both due.
        const int before = queued();
        QCOMPARE(before, 2);
        QCOMPARE(due(), before);
        QCOMPARE(recorded(), before);
        QCOMPARE(errorChip(), 2);
        const Json first = get(QStringLiteral("/api/vozaza/daily?target=50"), auth)["data"]["items"][0];
        QCOMPARE(http().postJson(QStringLiteral("/api/vozaza/review"),
                                 Json{{"item_id", first["_id"]}, {"rating", rating.toStdString()}, {"mode_used", first["type"]}, {"was_correct", correct}}, auth)
                     .status,
                 200);
        QCOMPARE(queued(), before - left);
        QCOMPARE(due(), before - left);
        QCOMPARE(recorded(), before - left);
        // Remembered, its wrong answer is due no more: one error left to review.
        QCOMPARE(errorChip(), 2 - left);
    }

    // The timed exam writes each answer alone (with the countdown's reading, without the time on
    // the question) and in its batch (with it). A held attempt's writes reach the server in
    // either order: the time taken stays the time the countdown used on the report and the merit
    // list, and each question's row keeps its own time, whichever write came last.
    void theTimeTakenIsTheTimeSpentWhateverTheOrderOfTheWrites() {
        const Headers auth = newAccount("9811100006");
        const QString ue = sit(QStringLiteral("exam-card-t1"), "", auth);
        QVERIFY(!ue.isEmpty());
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth);
        // 55 s on each question: the countdown read 14:05, 13:10 and 12:15 as they were saved.
        const char* left[] = {"00:14:05", "00:13:10", "00:12:15"};
        const auto record = [&](int i) {
            return Json{{"userExam_id", ue.toStdString()}, {"question_id", paper[i]["_id"]}, {"selected_option", paper[i]["correct_option"]},
                        {"attempted", true}, {"attempted_marked_for_review", false}, {"skipped", false}, {"guess", ""},
                        {"marked_for_review", false}, {"time", left[i]}, {"previousSelected", ""}};
        };
        Json batch = Json::array();
        for (int i = 0; i < 3; ++i) {
            Json r = record(i);
            r["timePerQuestion"] = "00:00:55";
            batch.push_back(r);
        }
        QCOMPARE(http().postJson(QStringLiteral("/api/createUserAnswerByType?type=McqExam"), batch, auth).status, 201);
        // The lone writes of the same answers arrive after their batch (as a held queue may send
        // them): they carry the countdown's reading and no time on the question.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(http().postJson(QStringLiteral("/api/UserAnswer/v2/createV2"), record(i), auth).status, 201);
        const Json report = get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth);
        QCOMPARE(report.value("Time", std::string()), std::string("00:02:45"));
        bool ranked = false;
        for (const Json& row : get(QStringLiteral("/api/v2/getMeritList2/exam-card-t1"), auth))
            if (row.value("isMyRank", false)) {
                ranked = true;
                QCOMPARE(row.value("time", std::string()), std::string("00:02:45"));
            }
        QVERIFY(ranked);
        const Json solutions = get(QStringLiteral("/api/v2/getSolutionV2/") + ue, auth);
        for (int i = 0; i < 3; ++i) QCOMPARE(solutions[i].value("timePerQuestion", std::string()), std::string("00:00:55"));
    }

    // The report, the test page's lists, the merit list, the leaderboard preview, the prediction's
    // field and the paper list all show one attempt with the marks, rank, field size and top score
    // of the attempt book. A second attempt of the same student does not join the field.
    void everyReplyTellsTheSameStory() {
        const Headers auth = newAccount("9811100003");
        const QString first = sit(QStringLiteral("exam-card-t1"), "rrrrrrrrrr", auth);  // 40: best of the field
        const Json report = get(QStringLiteral("/api/v2/getReportBySubmitV2/") + first, auth);
        const QString second = sit(QStringLiteral("exam-card-t1"), "rw--------", auth);
        get(QStringLiteral("/api/v2/getReportBySubmitV2/") + second, auth);

        const Json book = figures("9811100003");
        const Json mine = book["attempts"][0];
        const Json paper = book["exams"]["exam-card-t1"];
        QCOMPARE(mine.value("marks", 0.0), 40.0);
        QCOMPARE(report.value("mymark", 0.0), mine.value("marks", 0.0));
        QCOMPARE(report.value("userRank", 0), mine.value("rank", -1));
        QCOMPARE(report.value("candidate", 0), mine.value("candidates", -1));
        QCOMPARE(report.value("Time", std::string()), mine.value("time", std::string("?")));
        QCOMPARE(report.value("isDeclaration", true), paper.value("results_pending", true));

        const Json list = get(QStringLiteral("/api/getUserAttemptList/exam-card-t1"), auth)["attemptList"];
        QCOMPARE(list.size(), size_t(2));
        QCOMPARE(list[0].value("userRank", 0), mine.value("rank", -1));
        QCOMPARE(list[0].value("mymark", 0), 40);
        QCOMPARE(list[1].value("userRank", 0), book["attempts"][1].value("rank", -1));

        const Json merit = get(QStringLiteral("/api/v2/getMeritList2/exam-card-t1"), auth);
        // A national field lists its first hundred, and the student's own place below them.
        QCOMPARE(int(merit.size()), std::min(paper.value("field", -1), 100) + (mine.value("rank", 0) > 100 ? 1 : 0));
        int meritRank = 0, meritRows = 0;
        for (const Json& row : merit)
            if (row.value("isMyRank", false)) meritRank = row.value("rank", 0), ++meritRows;
        QCOMPARE(meritRows, 1);  // the second attempt does not rank again
        QCOMPARE(meritRank, mine.value("rank", -1));
        QCOMPARE(merit[0].value("score", 0), int(paper.value("top_marks", 0.0)));

        const Json preview = get(QStringLiteral("/api/student/exam/exam-card-t1/leaderboard-preview"), auth);
        QCOMPARE(preview.value("your_rank", 0), mine.value("rank", -1));
        QCOMPARE(preview.value("your_best", 0), 40);
        QCOMPARE(preview.value("top_score", 0), int(paper.value("top_marks", 0.0)));
        QCOMPARE(preview.value("total_attempters", 0), paper.value("field", -1));
        // The merit lists tell the field's own average with their rows, the one the paper's page
        // shows, not the average of the hundred best they list.
        for (const char* list : {"/api/v2/getMeritList2/exam-card-t1", "/api/v2/getMeritList/exam-card-t1"}) {
            const Json rows = get(QLatin1String(list), auth);
            QVERIFY(rows.is_array() && !rows.empty());
            for (const Json& row : rows) QCOMPARE(row.value("avg_score", -999), preview.value("avg_score", -998));
        }

        const Json cohort = get(QStringLiteral("/api/student/exam/exam-card-t1/prediction"), auth)["cohort"];
        QCOMPARE(cohort.value("top_score", 0.0), paper.value("top_marks", -1.0));
        QCOMPARE(cohort.value("total_attempters", 0), paper.value("field", -1));

        for (const Json& item : get(QStringLiteral("/api/v4/getTestByTopic/top-card-acs"), auth))
            if (item.value("_id", std::string()) == "exam-card-t1") {
                QCOMPARE(item.value("participantCount", 0), paper.value("field", -1));
                QCOMPARE(item.value("isDeclaration", true), paper.value("results_pending", true));
            }
    }

    // A mock handed in with a fifth of its paper answered is scored by every reply, one with
    // fewer by none: the report's rank, the mock page's list, the series page and the mock's
    // rank lists all agree. Its participants are one count on every screen, the ranked field: a
    // thin hand-in is an incomplete attempt and no participant of the schedule card's
    // "submitted", the leaderboard card, the mock page's preview or the rank list's rows.
    // Whoever sat the mock counts once among its registrations, so they never fall below its
    // submissions.
    void aMockIsScoredEverywhereOrNowhere_data() {
        QTest::addColumn<QByteArray>("phone");
        QTest::addColumn<int>("answered");
        QTest::addColumn<bool>("scored");
        QTest::newRow("a fifth of 40 answered") << QByteArray("9811100011") << 8 << true;
        QTest::newRow("one short of a fifth") << QByteArray("9811100012") << 7 << false;
        QTest::newRow("5 of 40 answered") << QByteArray("9811100013") << 5 << false;
    }
    void aMockIsScoredEverywhereOrNowhere() {
        QFETCH(QByteArray, phone);
        QFETCH(int, answered);
        QFETCH(bool, scored);
        const Headers auth = newAccount(phone.constData());
        QVERIFY(!auth.isEmpty());
        const QString mock = QStringLiteral("mock-grand-1");
        // The mock page's preview ("<n> students").
        const auto previewCount = [&] {
            return get(QStringLiteral("/api/student/exam/mock-grand-1/leaderboard-preview"), auth).value("total_attempters", -1);
        };
        // The leaderboard tab's card and the rank list's rows ("Participants").
        const auto leaderboardCount = [&] {
            for (const Json& paper : get(QStringLiteral("/api/getLeaderBoardExam/cat-mocks"), auth))
                if (paper.value("_id", std::string()) == "mock-grand-1") return paper.value("participantCount", -1);
            return -1;
        };
        const auto meritCounts = [&] {
            QSet<int> counts;
            for (const char* list : {"/api/v2/getMeritList2/mock-grand-1", "/api/v2/getMeritList/mock-grand-1"})
                for (const Json& row : get(QLatin1String(list), auth)) counts.insert(row.value("total_attempters", -1));
            return counts;
        };

        // The sitting's registrations: everyone who sat it registered, the student once.
        const auto registered = [&] {
            const Json list = get(QStringLiteral("/api/mock/schedule?limit=20"), auth)["schedules"];
            for (const Json& row : list)
                if (row.value("_id", std::string()) == "sch-mock-grand-1") return row["registration"].value("registration_count", -1);
            return -1;
        };
        // The schedule card's "submitted": everyone whose hand-in was scored.
        const auto submitted = [&] {
            const Json list = get(QStringLiteral("/api/mock/schedule?limit=20"), auth)["schedules"];
            for (const Json& row : list)
                if (row.value("_id", std::string()) == "sch-mock-grand-1") return row["stats"].value("total_submissions", -1);
            return -1;
        };
        const int before = submitted(), registeredBefore = registered();
        // Some who registered never sat it: the two counts are not one number.
        QVERIFY2(registeredBefore > before, qPrintable(QStringLiteral("%1 registered, %2 submitted").arg(registeredBefore).arg(before)));
        const QString ue = sit(mock, QByteArray(answered, 'r'), auth);
        QVERIFY(!ue.isEmpty());
        const Json report = get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth);
        QCOMPARE(report.value("Attemptquetion", -1), answered);
        QCOMPARE(report.value("userRank", -1) > 0, scored);

        const Json list = get(QStringLiteral("/api/getUserAttemptList/") + mock, auth)["attemptList"];
        QCOMPARE(list.size(), size_t(1));
        QCOMPARE(list[0].value("userRank", -1), report.value("userRank", -2));

        Json seriesRow;
        const Json series = get(QStringLiteral("/api/exam-series/cat-mocks/list-bundle"), auth)["tests"];
        for (const Json& t : series)
            if (t.value("exam_id", std::string()) == mock.toStdString()) seriesRow = t;
        QVERIFY(seriesRow.is_object());
        QCOMPARE(seriesRow["attempts"].size(), size_t(scored ? 1 : 0));
        if (scored) {
            QCOMPARE(seriesRow["attempts"][0].value("score", -1), int(report.value("mymark", -2.0)));
            QCOMPARE(seriesRow["attempts"][0].value("rank", -1), report.value("userRank", -2));
        }

        QCOMPARE(submitted(), before + (scored ? 1 : 0));
        QCOMPARE(previewCount(), submitted());
        QCOMPARE(leaderboardCount(), submitted());
        QCOMPARE(meritCounts(), QSet<int>{submitted()});
        // The ranked field holds a scored attempt only, and it is the count of participants.
        QCOMPARE(figures(phone.constData())["exams"]["mock-grand-1"].value("field", -1), submitted());
        QCOMPARE(registered(), registeredBefore + 1);
        QVERIFY(registered() >= submitted());
        // The card's own result of the sitting is the attempt's marks; an attempt too thin to be
        // scored has none, and says so as its page does ("Not enough data for scoring"), with
        // the same answered count: the card knows it was sat either way.
        Json myResult;
        // The reply is held for the loop: a range over a member of a temporary would read it freed.
        const Json schedules = get(QStringLiteral("/api/mock/schedule?limit=20"), auth)["schedules"];
        for (const Json& row : schedules)
            if (row.value("_id", std::string()) == "sch-mock-grand-1") myResult = row.value("my_result", Json());
        QVERIFY(myResult.is_object());
        QCOMPARE(myResult.contains("score"), scored);
        QCOMPARE(myResult.value("status", std::string()) == "incomplete", !scored);
        if (scored) QCOMPARE(myResult.value("score", -1.0), report.value("mymark", -2.0));
        else QCOMPARE(myResult.value("answered", -1), answered);
        // The Mock Exams home counts it taken and averages it only when scored: with nothing
        // scored there is no average at all, not one of 0 %.
        const Json performance = get(QStringLiteral("/api/mock-exam/home-bundle?scope=neet&category_id=cat-mocks"), auth)["performance"];
        QCOMPARE(performance.value("exams_taken", -1), 1);
        QCOMPARE(performance.contains("avg_percent"), scored);
        http().postJson(QStringLiteral("/api/mock/schedule/sch-mock-grand-1/register"), Json::object(), auth);
        QCOMPARE(registered(), registeredBefore + 1);
        int mine = 0;
        for (const Json& row : get(QStringLiteral("/api/v2/getMeritList2/") + mock, auth))
            if (row.value("isMyRank", false)) mine = row.value("rank", 0);
        QCOMPARE(mine, scored ? report.value("userRank", -1) : 0);
        const Json preview = get(QStringLiteral("/api/student/exam/") + mock + QStringLiteral("/leaderboard-preview"), auth);
        QCOMPARE(preview.value("your_rank", 0), scored ? report.value("userRank", -1) : 0);
        // Handed in, the mock is completed, scored or not: the series page's "Completed" tab
        // lists its attempted paper, and its overview, the home's Today "Mocks" and the progress
        // page's "taken" count it with the tab. Its next recommended mock is another one; too thin
        // to be scored, its row is incomplete, with no marks to its overview's best or average.
        const Json bundle = get(QStringLiteral("/api/exam-series/cat-mocks/list-bundle"), auth);
        QCOMPARE(bundle["overview"].value("completed", -1), 1);
        QCOMPARE(bundle["overview"].value("best_score", -1) > 0, scored && report.value("mymark", 0.0) > 0);
        QVERIFY(bundle["recommendation"].value("exam_id", std::string()) != mock.toStdString());
        QCOMPARE(QString::fromStdString(seriesRow.value("status", std::string())), scored ? QStringLiteral("completed") : QStringLiteral("incomplete"));
        int attempted = 0;
        for (const Json& paper : get(QStringLiteral("/api/v3/getAllTest/cat-mocks"), auth))
            attempted += paper.value("isAttempt", false) ? 1 : 0;
        QCOMPARE(attempted, 1);
        // The Mock Exams tab's series row counts it among the series' attempted mocks too.
        int seriesAttempted = -1;
        const Json categories = get(QStringLiteral("/api/v3/getAllTestCategoryByType?Neet_SS=true&INISS_ET=false"), auth);
        for (const Json& row : categories)
            if (row.value("_id", std::string()) == "cat-mocks") seriesAttempted = row.value("userExamCount", -1);
        QCOMPARE(seriesAttempted, 1);
        QCOMPARE(get(QStringLiteral("/api/daily-streak"), auth)["data"].value("mocks_completed", -1), 1);
        QCOMPARE(get(QStringLiteral("/api/user/stats"), auth)["data"].value("mocks_attempted", -1), 1);
        QCOMPARE(figures(phone.constData())["totals"].value("mocks_submitted", -1), 1);
        // Its answers are the day's answers either way: they were handed in and judged.
        QCOMPARE(get(QStringLiteral("/api/daily-streak"), auth)["data"].value("mcqs_solved", -1), answered);
    }

    // An attempt has one predicted rank: its report, its row on the mock's page, the series
    // trend and the rank-prediction service (asked with the marks on the national paper's
    // scale to the whole mark, as the report's banner shows them and the screens ask it) all
    // give the same rank for each year, also when the scaled marks fall between two.
    void anAttemptHasOnePredictedRank_data() {
        QTest::addColumn<QByteArray>("answers");
        QTest::newRow("76/160, a whole 285 national") << QByteArray(20, 'r') + QByteArray(4, 'w');
        QTest::newRow("81/160, 303.75 national") << QByteArray(21, 'r') + QByteArray(3, 'w');
        QTest::newRow("87/160, 326.25 national") << QByteArray(22, 'r') + QByteArray(1, 'w');
    }
    void anAttemptHasOnePredictedRank() {
        QFETCH(QByteArray, answers);
        static int account = 0;
        const Headers auth = newAccount(("981110072" + QByteArray::number(account++)).constData());
        QVERIFY(!auth.isEmpty());
        const QString ue = sit(QStringLiteral("mock-grand-1"), answers, auth);
        QVERIFY(!ue.isEmpty());
        const Json report = get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth);
        const double national = std::round(report.value("mymark", 0.0) * 600 / report.value("mark", 1.0));
        const Json analysis = get(QStringLiteral("/api/getAnalysis/") + ue, auth);
        const Json row = get(QStringLiteral("/api/getUserAttemptList/mock-grand-1"), auth)["attemptList"][0];
        Json trendRow;
        const Json trend = get(QStringLiteral("/api/getTrendAnalysis/cat-mocks"), auth);
        for (const Json& t : trend.is_array() ? trend : trend.value("data", Json::array()))
            if (t.value("userExam_id", std::string()) == ue.toStdString()) trendRow = t;
        const Json byMarks = http().postJson(QStringLiteral("/predict/predict_by_marks"), Json{{"total_marks", QString::number(national).toStdString()}}, auth).json();
        const Json plan = http().postJson(QStringLiteral("/predict/improvement_planner"), Json{{"current_score", national}}, auth).json();
        const auto leading = [](const Json& v) {
            if (v.is_number()) return v.get<int>();
            return v.is_string() ? QString::fromStdString(v.get<std::string>()).section(QLatin1Char(' '), 0, 0).toInt() : -1;
        };
        for (const char* year : {"predicted_rank_2022", "predicted_rank_2023", "predicted_rank_2024", "predicted_rank_2025"}) {
            const int rank = leading(analysis[year]);
            QVERIFY2(rank > 0, year);
            QCOMPARE(leading(row[year]), rank);
            QCOMPARE(leading(byMarks[year]), rank);
            if (trendRow.is_object()) QCOMPARE(leading(trendRow[year]), rank);
        }
        QVERIFY(trendRow.is_object());
        QCOMPARE(plan.value("rank_numeric", -1), leading(analysis["predicted_rank_2025"]));
    }

    // A student's mock figures take one set of attempts. The Mock Exams home, the series page's
    // overview and the series progress count the same mocks (the handed-in ones, as the series
    // page's "Completed" tab does) and average the same bests (the exact shares, rounded once);
    // a mock handed in too thin to be scored is taken, with no marks to any best or average.
    void theMockFiguresTakeOneSetOfAttempts() {
        const Headers auth = newAccount("9844400001");
        QVERIFY(!auth.isEmpty());
        const QString thin = sit(QStringLiteral("mock-grand-1"), QByteArray(4, 'r') + "ww", auth);  // 14/160, too few to be ranked
        const QString ranked = sit(QStringLiteral("mock-grand-2"), QByteArray(9, 'r') + "w", auth);  // 35/160
        QVERIFY(!thin.isEmpty() && !ranked.isEmpty());
        QCOMPARE(get(QStringLiteral("/api/v2/getReportBySubmitV2/") + thin, auth).value("userRank", -1), 0);
        const Json report = get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ranked, auth);
        const int rank = report.value("userRank", 0);
        QVERIFY(rank > 0);

        const Json bundle = get(QStringLiteral("/api/mock-exam/home-bundle?scope=neet&category_id=cat-mocks"), auth);
        const Json performance = bundle["performance"];
        QCOMPARE(performance.value("exams_taken", -1), 2);
        QCOMPARE(performance.value("avg_percent", -1.0), 21.9);  // 21.875 %; the thin 8.75 % left out
        QVERIFY2(bundle["trajectory"]["points"] == Json::array({21.9}), bundle["trajectory"].dump().c_str());
        // The home's best rank is the report's, in the report's field.
        QCOMPARE(performance.value("best_rank", -1), rank);
        QCOMPARE(performance.value("total_candidates", -1), report.value("candidate", 0));
        const Json overview = get(QStringLiteral("/api/exam-series/cat-mocks/list-bundle"), auth)["overview"];
        QCOMPARE(overview.value("completed", -1), 2);
        QCOMPARE(overview.value("best_score", -1), 35);
        QCOMPARE(overview.value("avg_score", -1), 35);
        QCOMPARE(overview.value("best_rank", -1), rank);
        const Json summary = get(QStringLiteral("/api/student/exam-series/cat-mocks/progress"), auth)["summary"];
        QCOMPARE(summary.value("attempted_count", -1), 2);
        QCOMPARE(summary.value("avg_pct", -1), 22);  // the same 21.9 %, in whole percent
    }

    // The Mock Exams home's weak topics read every mock handed in, one too thin to be scored as
    // well: after the first mock, its wrong answers name their topics with their accuracy.
    void weakTopicsFollowTheFirstMockHandedIn_data() {
        QTest::addColumn<QByteArray>("plan");
        QTest::newRow("scored") << QByteArray(9, 'r') + "w";
        QTest::newRow("too thin to be scored") << QByteArray("rw");
    }
    void weakTopicsFollowTheFirstMockHandedIn() {
        QFETCH(QByteArray, plan);
        static int account = 0;
        const Headers auth = newAccount(("98444001" + QByteArray::number(10 + account++)).constData());
        QVERIFY(!auth.isEmpty());
        QVERIFY(get(QStringLiteral("/api/mock-exam/home-bundle?scope=neet"), auth)["weakTopics"].empty());
        const QString attempt = sit(QStringLiteral("mock-grand-2"), plan, auth);
        QVERIFY(!attempt.isEmpty());
        get(QStringLiteral("/api/v2/getReportBySubmitV2/") + attempt, auth);  // hands it in
        const Json weak = get(QStringLiteral("/api/mock-exam/home-bundle?scope=neet"), auth)["weakTopics"];
        QVERIFY2(weak.size() == 1, weak.dump().c_str());
        QCOMPARE(weak[0].value("wrong_count", -1), 1);
        QVERIFY(!weak[0].value("topic", std::string()).empty());
        QVERIFY(weak[0].value("accuracy_pct", 100.0) < 100.0);
    }

    // The Mock Exams home's upcoming mocks are the sittings whose window has not opened, the
    // same ones the schedule calls scheduled, each named by when it opens (never "Live now"):
    // sitting a live mock leaves the list as it was. One handed in too thin to be scored has been
    // sat too, and the home's featured card moves on from it.
    void aMockHandedInIsNoLongerUpcoming() {
        const Headers auth = newAccount("9844400009");
        QVERIFY(!auth.isEmpty());
        const auto upcoming = [&] {
            QStringList ids;
            const Json bundle = get(QStringLiteral("/api/mock-exam/home-bundle?scope=neet"), auth);  // kept whole: the loop reads into it
            for (const Json& u : bundle["upcoming"])
                ids << QString::fromStdString(u.value("exam_id", std::string()));
            return ids;
        };
        const QStringList before = upcoming();
        QStringList toOpen;
        const Json schedules = get(QStringLiteral("/api/mock/schedule?limit=20"), auth)["schedules"];
        for (const Json& schedule : schedules)
            if (schedule["visibility"].value("status", std::string()) == "scheduled")
                toOpen << QString::fromStdString(schedule.value("mock_exam_id", std::string()));
        QVERIFY2(!toOpen.isEmpty() && !toOpen.contains(QStringLiteral("mock-grand-2")), qPrintable(toOpen.join(u',')));
        QCOMPARE(before, toOpen);
        const Json listed = get(QStringLiteral("/api/mock-exam/home-bundle?scope=neet"), auth)["upcoming"];
        for (const Json& u : listed)
            QVERIFY2(QString::fromStdString(u.value("scheduled_label", std::string())).startsWith(QStringLiteral("Opens ")), u.dump().c_str());
        // The mock the home's featured card opens ("Start mock" leads to that mock's page).
        const auto featured = [&] {
            const Json card = get(QStringLiteral("/api/hero-card"), auth)["data"]["card"];
            const Json payload = card.value("link_payload", Json());
            const bool toItsPage = card.value("link_route", std::string()) == "allselecttestlist" && payload.is_object();
            return toItsPage ? payload.value("id", std::string()) : std::string();
        };
        QCOMPARE(featured(), std::string("mock-grand-1"));
        const QString thin = sit(QStringLiteral("mock-grand-1"), QByteArray("rrw"), auth);
        QVERIFY(get(QStringLiteral("/api/v2/getReportBySubmitV2/") + thin, auth).contains("mymark"));  // handed in, 3 of 40
        QCOMPARE(upcoming(), before);
        QCOMPARE(featured(), std::string("mock-grand-2"));
        const QString ue = sit(QStringLiteral("mock-grand-2"), QByteArray(9, 'r') + "w", auth);
        QVERIFY(!ue.isEmpty());
        QCOMPARE(upcoming(), before);  // answered but not handed in: still to finish
        QVERIFY(get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).contains("mymark"));  // handed in
        QCOMPARE(upcoming(), before);
    }

    // The home's featured mock offers to go on with an attempt left open (in progress, its clock
    // ran on: never "Paused"), naming its answers,
    // and to start one otherwise; once handed in with enough answers to score, the card moves on
    // to the next mock.
    void theFeaturedMockResumesAPausedAttempt() {
        const Headers auth = newAccount("9844400011");
        QVERIFY(!auth.isEmpty());
        const auto hero = [&] { return get(QStringLiteral("/api/hero-card"), auth)["data"]["card"]; };
        const Json fresh = hero();
        QCOMPARE(fresh.value("footer_cta_label", std::string()), std::string("Start mock"));
        const std::string headline = fresh.value("headline", std::string());
        QCOMPARE(headline, std::string("Grand Mock 1: DM/DrNB super-speciality pattern"));  // the catalogue's first mock
        const QString examId = QStringLiteral("mock-grand-1");
        const QString ue = sit(examId, QByteArray("rrw-rrrrr"), auth);
        QVERIFY(!ue.isEmpty());
        const Json paused = hero();
        QCOMPARE(paused.value("headline", std::string()), headline);
        QCOMPARE(paused.value("footer_cta_label", std::string()), std::string("Resume mock"));
        QVERIFY2(QString::fromStdString(paused.value("footer_subtitle", std::string())).startsWith(QStringLiteral("In progress · 8 of ")),
                 paused.dump().c_str());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
        const Json next = hero();
        QVERIFY(next.value("headline", std::string()) != headline);
        QCOMPARE(next.value("footer_cta_label", std::string()), std::string("Start mock"));

        // A later mock of the catalogue left part-way is the one the card names, ahead of the first.
        const Headers other = newAccount("9844400019");
        QVERIFY(!other.isEmpty());
        QVERIFY(!sit(QStringLiteral("mock-grand-2"), QByteArray("rrw"), other).isEmpty());
        const Json later = get(QStringLiteral("/api/hero-card"), other)["data"]["card"];
        QVERIFY2(QString::fromStdString(later.value("headline", std::string())).startsWith(QStringLiteral("Grand Mock 2")), later.dump().c_str());
        QCOMPARE(later.value("footer_cta_label", std::string()), std::string("Resume mock"));
        QCOMPARE(later["link_payload"].value("id", std::string()), std::string("mock-grand-2"));
    }

    // A featured mock whose window has not opened yet is not offered to start: its card says when
    // it opens.
    void theFeaturedMockSaysWhenItOpens() {
        const Headers auth = newAccount("9844400023");
        QVERIFY(!auth.isEmpty());
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/mocks/window"), Json{{"exam", "mock-grand-1"}, {"opens_in_days", 2}, {"closes_in_days", 5}}, {}).status,
                 200);
        const auto restore = qScopeGuard([this] { http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()); });
        const Json card = get(QStringLiteral("/api/hero-card"), auth)["data"]["card"];
        QCOMPARE(card.value("headline", std::string()), std::string("Grand Mock 1: DM/DrNB super-speciality pattern"));
        const QDateTime opens = QDateTime::currentDateTimeUtc().addDays(2).toLocalTime();
        QCOMPARE(QString::fromStdString(card.value("footer_cta_label", std::string())), QStringLiteral("Opens ") + opens.toString(QStringLiteral("d MMM")));
        QVERIFY2(QString::fromStdString(card.value("footer_subtitle", std::string())).startsWith(QStringLiteral("Opens ") + opens.toString(QStringLiteral("d MMM"))),
                 card.dump().c_str());
    }

    // An attempt is named by its hand-in on every page: the test page's attempt row ("updatedAt")
    // and the mock page's "last attempt" line give the same moment, in the local 24-hour clock.
    void anAttemptIsNamedByItsHandIn_data() {
        QTest::addColumn<QString>("exam");
        QTest::newRow("chapter test") << QStringLiteral("exam-card-t1");
        QTest::newRow("mock") << QStringLiteral("mock-grand-2");
    }
    void anAttemptIsNamedByItsHandIn() {
        QFETCH(QString, exam);
        const Headers auth = newAccount(exam.startsWith(QLatin1String("mock")) ? "9844400012" : "9844400013");
        QVERIFY(!auth.isEmpty());
        const QString ue = sit(exam, "rrwrrwrrrw", auth);
        QVERIFY(!ue.isEmpty());
        QTest::qWait(30);  // the hand-in comes after the start
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth).status, 200);
        const Json row = get(QStringLiteral("/api/getMcqUserTestList/") + exam, auth)["attemptList"][0];
        const QDateTime started = QDateTime::fromString(QString::fromStdString(row.value("createdAt", std::string())), Qt::ISODateWithMs);
        const QDateTime changed = QDateTime::fromString(QString::fromStdString(row.value("updatedAt", std::string())), Qt::ISODateWithMs);
        QVERIFY2(started.isValid() && changed.isValid(), row.dump().c_str());
        QVERIFY2(changed > started, row.dump().c_str());
        const QString last = QString::fromStdString(get(QStringLiteral("/api/getUserAttemptList/") + exam, auth).value("lastTime", std::string()));
        QCOMPARE(last, QLocale::c().toString(changed.toLocalTime(), QStringLiteral("d MMM yyyy, HH:mm")));
    }

    // The predicted rank range is the predicted score range read through the paper's field: the
    // students who scored inside the score range rank inside the rank range, those who scored
    // outside it rank outside. The prediction is read from the student's MCQ bank answers on
    // the paper's topics, before they sit it.
    void aPredictedScoreRangeIsARankRangeInTheField() {
        const Headers auth = newAccount("9844400002");
        QVERIFY(!auth.isEmpty());
        const QString mock = QStringLiteral("mock-grand-2");
        for (const char* test : {"exam-card-t1", "exam-neph-t1", "exam-neuro-t1", "exam-gastro-t1"}) {
            const QString ue = sit(QLatin1String(test), "rrwrrwrrrw", auth);
            QVERIFY(!ue.isEmpty());
            get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth);
        }
        const QString path = QStringLiteral("/api/student/exam/") + mock + QStringLiteral("/prediction");
        const Json first = get(path, auth);
        QVERIFY2(!first.value("insufficient_data", true), first.dump().c_str());
        const int low = first["predicted_score"].value("low", 0), high = first["predicted_score"].value("high", 0);
        const int middle = (low + high) / 2;
        QVERIFY2(high - low >= 12, first.dump().c_str());
        // A plan scoring `marks` (+4 right, −1 wrong) with enough answers to be ranked.
        const auto planFor = [](int marks) {
            int right = std::max(0, (marks + 3) / 4), wrong = 4 * right - marks;
            while (right + wrong < 10) ++right, wrong += 4;
            return QByteArray(right, 'r') + QByteArray(wrong, 'w');
        };
        // Others above the range, inside it above and below its middle, below it; a few marks
        // clear of its ends, which the four sittings move by a hair through the field's average.
        QList<int> ranks;
        const QList<std::pair<const char*, int>> others{
            {"9844400003", high + 4}, {"9844400004", middle + 3}, {"9844400005", middle - 3}, {"9844400006", low - 4}};
        for (const auto& [phone, marks] : others) {
            const Headers other = newAccount(phone);
            const QString theirs = sit(mock, planFor(marks), other);
            QVERIFY(!theirs.isEmpty());
            ranks << get(QStringLiteral("/api/v2/getReportBySubmitV2/") + theirs, other).value("userRank", 0);
        }
        const Json prediction = get(path, auth);
        const double scoreLow = prediction["predicted_score"].value("low", 0.0), scoreHigh = prediction["predicted_score"].value("high", 0.0);
        QVERIFY2(std::abs(scoreLow - low) <= 1 && std::abs(scoreHigh - high) <= 1, prediction.dump().c_str());
        const int rankLow = prediction["predicted_rank"].value("low", 0), rankHigh = prediction["predicted_rank"].value("high", 0);
        const QString seen = QStringLiteral("%1: #%2, %3: #%4, %5: #%6, %7: #%8; predicted %9-%10, #%11-#%12")
                                 .arg(others[0].second).arg(ranks[0]).arg(others[1].second).arg(ranks[1])
                                 .arg(others[2].second).arg(ranks[2]).arg(others[3].second).arg(ranks[3])
                                 .arg(scoreLow).arg(scoreHigh).arg(rankLow).arg(rankHigh);
        QVERIFY2(ranks[0] < rankLow && rankLow <= ranks[1] && ranks[1] < ranks[2] && ranks[2] <= rankHigh && rankHigh < ranks[3],
                 qPrintable(seen));
    }

    // A sitting's card tells its rank as the attempt's report does: a report that shows the rank
    // has a card whose ranks are declared, never one still counting down to them; a report
    // waiting on the declaration has a card naming that same moment, the report's own. The
    // answer keys are out to the student who sat it (its page opens their review), and wait for
    // that moment only for one who has not.
    void aSittingsResultsComeOutAsItsReportSays_data() {
        QTest::addColumn<QString>("examId");
        QTest::newRow("declared while its window is open") << QStringLiteral("mock-grand-1");
        QTest::newRow("declared after its window") << QStringLiteral("mock-live-1");
    }
    void aSittingsResultsComeOutAsItsReportSays() {
        QFETCH(QString, examId);
        static int account = 0;
        const Headers auth = newAccount(("981110073" + QByteArray::number(account++)).constData());
        QVERIFY(!auth.isEmpty());
        const QString ue = sit(examId, QByteArray(8, 'r') + "ww", auth);
        QVERIFY(!ue.isEmpty());
        const Json report = get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth);
        QVERIFY(report.contains("isDeclaration"));
        const bool pending = report.value("isDeclaration", false);
        Json card;
        const Json schedules = get(QStringLiteral("/api/mock/schedule?limit=20"), auth)["schedules"];
        for (const Json& schedule : schedules)
            if (schedule.value("mock_exam_id", std::string()) == examId.toStdString()) card = schedule;
        QVERIFY(card.is_object());
        const Json results = card["results"];
        QCOMPARE(results.value("rank_declared", pending), !pending);
        QCOMPARE(results.value("solutions_released", false), true);
        QCOMPARE(card["result_visibility"].value("rank", pending), !pending);
        QCOMPARE(card["result_visibility"].value("solutions", false), true);
        const QDateTime reveals = QDateTime::fromString(QString::fromStdString(results.value("rank_declaration_at", std::string())), Qt::ISODate);
        const QDateTime keys = QDateTime::fromString(QString::fromStdString(results.value("solutions_release_at", std::string())), Qt::ISODate);
        QVERIFY(reveals.isValid() && keys.isValid());
        QCOMPARE(keys, reveals);
        QCOMPARE(reveals > QDateTime::currentDateTimeUtc(), pending);
        if (pending) {
            const Json paper = get(QStringLiteral("/api/getUserAttemptList/") + examId, auth);
            QCOMPARE(reveals, QDateTime::fromString(QString::fromStdString(paper.value("declarationTime", std::string())), Qt::ISODate));
        }
        // One who has not sat it sees the keys locked exactly while the ranks are.
        const Headers stranger = newAccount(("981110075" + QByteArray::number(account)).constData());
        const Json theirs = get(QStringLiteral("/api/mock/schedule?limit=20"), stranger)["schedules"];
        QVERIFY(!theirs.empty());
        for (const Json& schedule : theirs)
            if (schedule.value("mock_exam_id", std::string()) == examId.toStdString()) {
                QCOMPARE(schedule["results"].value("solutions_released", pending), !pending);
                QCOMPARE(schedule["result_visibility"].value("solutions", pending), !pending);
            }
        // Its leaderboard lists the top of the field exactly when ranks are out.
        const Json board = get(QStringLiteral("/api/mock/schedule/") + QString::fromStdString(card.value("_id", std::string())) +
                                   QStringLiteral("/leaderboard"),
                               auth);
        QCOMPARE(board.value("rank_declared", pending), !pending);
    }

    // The texts a pending declaration is shown in name a weekday, or a day and month without a
    // year, so a live sitting's results are declared within days of it closing: a declaration
    // years away would read as one already past, or as this week's. The paper's page, its report
    // and its card name that one moment.
    void aLiveSittingDeclaresWithinDaysOfClosing() {
        const Headers auth = newAccount("9811100761");
        QVERIFY(!auth.isEmpty());
        const QString ue = sit(QStringLiteral("mock-live-1"), QByteArray(8, 'r') + "ww", auth);
        QVERIFY(!ue.isEmpty());
        const Json report = get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth);
        QCOMPARE(report.value("isDeclaration", false), true);
        const Json paper = get(QStringLiteral("/api/getUserAttemptList/mock-live-1"), auth);
        const QDateTime declares = QDateTime::fromString(QString::fromStdString(paper.value("declarationTime", std::string())), Qt::ISODate);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QVERIFY2(declares > now && declares < now.addDays(7), paper.value("declarationTime", std::string()).c_str());
        Json card;
        const Json schedules = get(QStringLiteral("/api/mock/schedule?limit=20"), auth)["schedules"];
        for (const Json& schedule : schedules)
            if (schedule.value("mock_exam_id", std::string()) == "mock-live-1") card = schedule;
        QVERIFY(card.is_object());
        const QDateTime closes = QDateTime::fromString(QString::fromStdString(card["attempt"].value("window_close_at", std::string())), Qt::ISODate);
        QVERIFY(closes.isValid() && closes > now && closes <= declares);
        QCOMPARE(QDateTime::fromString(QString::fromStdString(card["results"].value("rank_declaration_at", std::string())), Qt::ISODate), declares);
    }

    // The scheduled mocks: a mock whose window has not opened counts no submissions and no top
    // score; the others count the ranked field and its best marks, never above the paper's marks.
    void scheduledMocksCountTheirField() {
        const Headers auth = newAccount("9811100004");
        // Every seeded mock is open now: one is moved to open in three days (the last test of the
        // class, so the others keep the seeded windows).
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/mocks/window"), Json{{"exam", "mock-grand-2"}, {"opens_in_days", 3}, {"closes_in_days", 6}}, {}).status, 200);
        const Json list = get(QStringLiteral("/api/mock/schedule?limit=20"), auth)["schedules"];
        QVERIFY(!list.empty());
        bool sawUpcoming = false;
        for (const Json& schedule : list) {
            const Json stats = schedule["stats"];
            const std::string status = schedule["visibility"].value("status", std::string());
            const Json paper = get(QStringLiteral("/api/mock/schedule/") + QString::fromStdString(schedule.value("_id", std::string())) +
                                       QStringLiteral("/leaderboard"),
                                   auth);
            QCOMPARE(paper.value("total_submissions", -1), stats.value("total_submissions", -2));
            QCOMPARE(paper.value("top_score", -1.0), stats.value("top_score", -2.0));
            if (status == "scheduled") {
                sawUpcoming = true;
                QCOMPARE(stats.value("total_submissions", -1), 0);
                QCOMPARE(stats.value("top_score", -1.0), 0.0);
                continue;
            }
            const QString examId = QString::fromStdString(schedule.value("mock_exam_id", std::string()));
            const Json preview = get(QStringLiteral("/api/student/exam/") + examId + QStringLiteral("/leaderboard-preview"), auth);
            // One count of who took part: the ranked field.
            QCOMPARE(stats.value("total_submissions", -1), preview.value("total_attempters", -2));
            QCOMPARE(stats.value("top_score", -1.0), double(preview.value("top_score", -2)));
            QVERIFY(stats.value("top_score", 0.0) <= preview.value("max_score", 0));
        }
        QVERIFY(sawUpcoming);
        // The Mock Exams home names when each upcoming sitting opens, the first to open first:
        // the one moved three days out by its own opening, not a fixed text, ahead of the seeded
        // one that opens later; the open ones are not upcoming.
        const Json upcoming = get(QStringLiteral("/api/mock-exam/home-bundle?scope=neet"), auth)["upcoming"];
        QVERIFY2(upcoming.size() == 2, upcoming.dump().c_str());
        QCOMPARE(upcoming.front().value("exam_id", std::string()), std::string("mock-grand-2"));
        QCOMPARE(upcoming.front().value("scheduled_label", std::string()), std::string("Opens in 3 days"));
        QCOMPARE(upcoming.back().value("scheduled_label", std::string()), std::string("Opens in 4 days"));
        // The home's featured mock counts the same participants as its schedule card's
        // "submitted"; a hand-in too thin to be scored (another student's, 3 of 40 answered)
        // is in neither.
        const auto heroExam = [&](const Json& schedules) {
            const Json hero = get(QStringLiteral("/api/hero-card"), auth)["data"]["card"];
            for (const Json& schedule : schedules)
                if (schedule.value("display_name", std::string()) == hero.value("headline", std::string())) return schedule;
            return Json();
        };
        const Json featured = heroExam(list);
        QVERIFY(featured.is_object());
        const QString examId = QString::fromStdString(featured.value("mock_exam_id", std::string()));
        const int countedBefore = get(QStringLiteral("/api/student/exam/") + examId + QStringLiteral("/leaderboard-preview"), auth).value("total_attempters", -1);
        const Headers other = newAccount("9811100005");
        const QString thin = sit(examId, QByteArray("rrr"), other);
        QVERIFY(!thin.isEmpty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + thin, other).status, 200);
        const Json after = heroExam(get(QStringLiteral("/api/mock/schedule?limit=20"), auth)["schedules"]);
        QVERIFY(after.is_object());
        QCOMPARE(get(QStringLiteral("/api/student/exam/") + examId + QStringLiteral("/leaderboard-preview"), auth).value("total_attempters", -1), countedBefore);
        const Json hero = get(QStringLiteral("/api/hero-card"), auth)["data"]["card"];
        QCOMPARE(QString::fromStdString(hero.value("footer_title", std::string())),
                 QStringLiteral("Rank against %1 students").arg(after["stats"].value("total_submissions", -1)));
    }

private:
    SandboxHttp& http() {
        if (!http_) http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
        return *http_;
    }
    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
};
REGISTER_TEST(OneWorldTest);

#include "one_world_test.moc"
