#include <QDateTime>
#include <QHash>
#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// Starting a mock from its list: the paper says whether the start is a practice, the attempt the
// server creates for that start says the same, and a new timed start of a mock closes the one the
// student left running, so only one attempt of it holds answers.
class MockStartTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(sandbox.start());
        http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
    }
    void init() {
        QCOMPARE(http_->postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200);
        http_->postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", "9876500001"}});
        const Json r = http_->postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}}).json();
        auth_ = {{"Authorization", QByteArray::fromStdString(r.value("token", std::string()))}};
    }

    // Every mock of the series carries the flag, and the attempt made with it is a timed one.
    void thePaperAndItsAttemptAgree() {
        const Json list = get(QStringLiteral("/api/getTestByCategory/cat-mocks"));
        QVERIFY(list.is_array() && !list.empty());
        for (const Json& paper : list) {
            QVERIFY2(paper.contains("is_practice_mode") && paper["is_practice_mode"].is_boolean(), paper.value("_id", "").c_str());
            QCOMPARE(paper["is_practice_mode"].get<bool>(), false);
        }
        const Json created = create(QStringLiteral("mock-grand-1"), list[0]["is_practice_mode"]);
        QCOMPARE(created.value("isPractice", true), false);
        // A timed attempt does not tell an answer's result before it is submitted.
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/mock-grand-1"));
        const HttpResult saved = answer(created.value("_id", std::string()), paper[0], paper[0].value("correct_option", std::string()));
        QCOMPARE(saved.status, 201);
        QCOMPARE(saved.json().value("is_correct", true), false);
    }

    // The attempt left running is closed by the next timed start: it takes no answers and is not
    // submitted; the list points at the new one, which is answered and submitted as usual.
    void aNewStartClosesTheAttemptLeftRunning() {
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/mock-grand-1"));
        const std::string left = create(QStringLiteral("mock-grand-1"), false).value("_id", std::string());
        QCOMPARE(answer(left, paper[0], "A").status, 201);
        QCOMPARE(exitAttemptOf(QStringLiteral("mock-grand-1")), left);
        const std::string fresh = create(QStringLiteral("mock-grand-1"), false).value("_id", std::string());
        QVERIFY(!fresh.empty() && fresh != left);
        QCOMPARE(exitAttemptOf(QStringLiteral("mock-grand-1")), fresh);
        QCOMPARE(answer(left, paper[1], "A").status, 400);
        // Asking for its report submits nothing: it stays unjudged and out of the ranks.
        QCOMPARE(http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(left), auth_).status, 200);
        QCOMPARE(submitted(left), false);
        QCOMPARE(answer(fresh, paper[0], "B").status, 201);
        QCOMPARE(http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(fresh), auth_).status, 200);
        QCOMPARE(submitted(fresh), true);
        // Another mock's running attempt is not touched.
        const std::string other = create(QStringLiteral("mock-grand-2"), false).value("_id", std::string());
        create(QStringLiteral("mock-grand-1"), false);
        const Json paper2 = get(QStringLiteral("/api/Exam/getAllQuestion/mock-grand-2"));
        QCOMPARE(answer(other, paper2[0], "A").status, 201);
    }

    // A section-wise mock left running, as a device that keeps nothing of it finds it again: the
    // series row names it as the attempt to go on with, its section's record says when the
    // section began (a later start of the same section reads the first one's time), and the
    // history row counts the questions of its sections.
    void aSectionedAttemptLeftRunningCanBeFoundAgain() {
        QCOMPARE(http_->postJson(QStringLiteral("/api/CreateWatchingTest"), Json{{"exam_id", "mock-sectional-1"}, {"test_type", "mockExam"}}, auth_).status,
                 201);
        const std::string ue = create(QStringLiteral("mock-sectional-1"), false).value("_id", std::string());
        QCOMPARE(exitAttemptOf(QStringLiteral("mock-sectional-1")), ue);
        const std::string section = get(QStringLiteral("/api/getSectionTestList/mock-sectional-1/") + QString::fromStdString(ue))[0].value("section_id", std::string());
        const Json body{{"userExam_id", ue}, {"section_id", section}, {"status", "in_progress"}};
        const Json first = http_->postJson(QStringLiteral("/api/createUserSection"), body, auth_).json();
        QTest::qWait(1100);
        const Json again = http_->postJson(QStringLiteral("/api/createUserSection"), body, auth_).json();
        QVERIFY(!first.value("created_at", std::string()).empty());
        QCOMPARE(again.value("created_at", std::string()), first.value("created_at", std::string()));
        QVERIFY(again.value("updated_at", std::string()) > again.value("created_at", std::string()));
        const Json mocks = get(QStringLiteral("/api/getWatchingHistory"))[3]["mockExamResults"];
        QCOMPARE(int(mocks.size()), 1);
        QCOMPARE(mocks[0].value("totalQuestions", 0), 26);
    }

    // A topic's test sat from its topic-mock category (the full-test start) is a mock sitting:
    // its running attempt is listed with the mocks, and handed in it counts in the day's and the
    // totals' mocks. Started from the MCQ bank it stays a test in both.
    void aTopicTestSatAsAMockIsAMock_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("mock");
        QTest::newRow("topic-mock category") << QStringLiteral("/api/UserExam/createFullTestUserExam") << true;
        QTest::newRow("MCQ bank") << QStringLiteral("/api/v2/UserExam/create") << false;
    }
    void aTopicTestSatAsAMockIsAMock() {
        QFETCH(QString, start);
        QFETCH(bool, mock);
        QCOMPARE(http_->postJson(QStringLiteral("/api/CreateWatchingTest"), Json{{"exam_id", "exam-card-t1"}, {"test_type", "exam"}}, auth_).status,
                 201);
        const HttpResult created = http_->postJson(start, Json{{"exam_id", "exam-card-t1"}, {"start_time", "2026-01-01T09:00:00.000Z"},
                                                               {"end_time", "2026-01-01T09:15:00.000Z"}, {"isPractice", false}},
                                                   auth_);
        QCOMPARE(created.status, 201);
        const std::string ue = created.json().value("_id", std::string());
        const Json history = get(QStringLiteral("/api/getWatchingHistory"));
        QCOMPARE(int(history[2]["examResults"].size()), mock ? 0 : 1);
        QCOMPARE(int(history[3]["mockExamResults"].size()), mock ? 1 : 0);
        QCOMPARE(http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth_).status, 200);
        QCOMPARE(get(QStringLiteral("/api/daily-streak"))["data"].value("mocks_completed", -1), mock ? 1 : 0);
        QCOMPARE(get(QStringLiteral("/api/user/stats"))["data"].value("mocks_attempted", -1), mock ? 1 : 0);
        const Json totals = http_->get(QStringLiteral("/__sandbox/figures?phone=9876500001")).json()["data"]["totals"];
        QCOMPARE(totals.value("mocks_submitted", -1), mock ? 1 : 0);
        QCOMPARE(totals.value("tests_submitted", -1), mock ? 0 : 1);
    }

    // A paused attempt the student discarded leaves every list: the continue list and today's
    // plan no longer offer it, it takes no more answers, and its mirror is let go of. One handed
    // in cannot be discarded, nor another student's.
    void aDiscardedAttemptLeavesEveryList() {
        const auto discard = [this](const std::string& ue, bool signedIn = true) {
            return http_->postJson(QStringLiteral("/api/sessions/") + QString::fromStdString(ue) + QStringLiteral("/discard"), Json::object(),
                                   signedIn ? auth_ : QList<std::pair<QByteArray, QByteArray>>{}).status;
        };
        // A topic's test paused in the MCQ bank.
        QCOMPARE(http_->postJson(QStringLiteral("/api/CreateWatchingTest"), Json{{"exam_id", "exam-card-t1"}, {"test_type", "exam"}}, auth_).status,
                 201);
        const HttpResult created = http_->postJson(QStringLiteral("/api/v2/UserExam/create"),
                                                   Json{{"exam_id", "exam-card-t1"}, {"start_time", "2026-01-01T09:00:00.000Z"},
                                                        {"end_time", "2026-01-01T09:15:00.000Z"}, {"isPractice", false}},
                                                   auth_);
        QCOMPARE(created.status, 201);
        const std::string test = created.json().value("_id", std::string());
        QCOMPARE(int(get(QStringLiteral("/api/getWatchingHistory"))[2]["examResults"].size()), 1);
        QCOMPARE(discard(test, false), 401);
        QCOMPARE(discard(test), 200);
        QCOMPARE(int(get(QStringLiteral("/api/getWatchingHistory"))[2]["examResults"].size()), 0);
        // A mock with an answer: no list offers it, and it takes no more answers.
        QCOMPARE(http_->postJson(QStringLiteral("/api/CreateWatchingTest"), Json{{"exam_id", "mock-grand-1"}, {"test_type", "mockExam"}}, auth_).status,
                 201);
        const std::string mock = create(QStringLiteral("mock-grand-1"), false).value("_id", std::string());
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/mock-grand-1"));
        QCOMPARE(answer(mock, paper[0], "A").status, 201);
        QCOMPARE(exitAttemptOf(QStringLiteral("mock-grand-1")), mock);
        QCOMPARE(discard(mock), 200);
        QCOMPARE(int(get(QStringLiteral("/api/getWatchingHistory"))[3]["mockExamResults"].size()), 0);
        QVERIFY(exitAttemptOf(QStringLiteral("mock-grand-1")).empty());
        QCOMPARE(answer(mock, paper[1], "A").status, 400);
        QCOMPARE(discard("ue-nobody"), 404);
        // Handed in: not to be discarded.
        const std::string done = create(QStringLiteral("mock-grand-2"), false).value("_id", std::string());
        QCOMPARE(http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(done), auth_).status, 200);
        QCOMPARE(discard(done), 409);
    }

    // Today's MCQ plan tells a test sat timed and left running, and one handed in with nothing
    // answered, from one not started.
    void todaysPlanTellsATestBegunFromOneNotStarted() {
        const auto item = [this] {
            const Json plan = get(QStringLiteral("/api/mcq-bank/plan/today"));  // held: the loop reads a member of it
            for (const Json& i : plan.value("plan", Json::object()).value("items", Json::array()))
                if (i.value("examId", std::string()) == "exam-card-t1") return i;
            return Json();
        };
        QCOMPARE(item().value("why", std::string()), std::string("Not started yet"));
        const HttpResult created = http_->postJson(QStringLiteral("/api/v2/UserExam/create"),
                                                   Json{{"exam_id", "exam-card-t1"}, {"start_time", "2026-01-01T09:00:00.000Z"},
                                                        {"end_time", "2026-01-01T09:15:00.000Z"}, {"isPractice", false}},
                                                   auth_);
        QCOMPARE(created.status, 201);
        QCOMPARE(item().value("why", std::string()), std::string("Paused — pick it up where you left it"));
        QCOMPARE(item().value("kind", std::string()), std::string("continue"));
        const QString ue = QString::fromStdString(created.json().value("_id", std::string()));
        QCOMPARE(http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth_).status, 200);
        QCOMPARE(item().value("why", std::string()), std::string("Handed in — try it again"));
        QCOMPARE(item().value("kind", std::string()), std::string("test"));
    }

    // A mock opened whose start the server refused has no attempt: the continue lists offer
    // nothing of it to resume, until a start makes one.
    void aRefusedStartLeavesNothingToContinue() {
        QCOMPARE(http_->postJson(QStringLiteral("/api/CreateWatchingTest"), Json{{"exam_id", "mock-live-1"}, {"test_type", "mockExam"}}, auth_).status, 201);
        QCOMPARE(http_->postJson(QStringLiteral("/__sandbox/faults"),
                                 Json{{"path_prefix", "/api/UserExam/createFullTestUserExam"}, {"mode", "reject"}, {"status", 403}, {"count", 1}}).status, 200);
        QCOMPARE(http_->postJson(QStringLiteral("/api/UserExam/createFullTestUserExam"),
                                 Json{{"exam_id", "mock-live-1"}, {"start_time", "2030-01-01T10:00:00.000"}, {"end_time", "2030-01-01T10:15:00.000"}}, auth_).status,
                 403);
        QCOMPARE(int(get(QStringLiteral("/api/getWatchingHistory"))[3]["mockExamResults"].size()), 0);
        QCOMPARE(int(get(QStringLiteral("/api/getHomePageHistory")).size()), 0);
        create(QStringLiteral("mock-live-1"), false);
        QCOMPARE(int(get(QStringLiteral("/api/getWatchingHistory"))[3]["mockExamResults"].size()), 1);
    }

    // A timed mock's time is its clock's from the start to the submission, which ran on while
    // the mock was left: one answered at once and submitted after its clock ran out has used the
    // whole of it, not the seconds its answer says.
    void aMockWhoseClockRanOutUsedItAll() {
        QCOMPARE(http_->postJson(QStringLiteral("/__sandbox/tests/duration"), Json{{"exam", "mock-grand-1"}, {"seconds", 2}}).status, 200);
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/mock-grand-1"));
        const std::string ue = create(QStringLiteral("mock-grand-1"), false).value("_id", std::string());
        const HttpResult saved = http_->postJson(QStringLiteral("/api/UserAnswer/v2/createFullTestAnswer"),
                                                 Json{{"userExam_id", ue}, {"question_id", paper[0]["_id"]}, {"selected_option", "B"},
                                                      {"attempted", true}, {"time", "00:00:01"}, {"timePerQuestion", "00:00:01"}},
                                                 auth_);
        QCOMPARE(saved.status, 201);
        QTest::qWait(3100);
        const HttpResult sent = http_->postJson(QStringLiteral("/api/mock/mock-grand-1/submit"),
                                                Json{{"userExam_id", ue}, {"auto_submitted", true}, {"auto_submit_reason", "timer_expired"}}, auth_);
        QCOMPARE(sent.status, 200);
        const Json book = http_->get(QStringLiteral("/__sandbox/figures?phone=9876500001")).json();
        int seconds = -1;
        for (const Json& a : book["data"]["attempts"])
            if (a.value("id", std::string()) == ue) seconds = a.value("seconds", -1);
        QCOMPARE(seconds, 2);
    }

    // A timed mock's time is the one its student's clock shows: the time it ran, as the hand-in
    // says (short of the time since the attempt was made when the clock stood still for the
    // paper or the tour), never past the mock's duration; a report asked for after the time ran
    // out while the mock was left hands it in with all of its time used.
    void aMockReportsTheTimeItsClockRan_data() {
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("clockRan");  // -1: a hand-in by the report, saying no time
        QTest::addColumn<int>("seconds");
        QTest::newRow("the clock stood still a while") << 60 << 1 << 1;
        QTest::newRow("the clock claims past its duration") << 2 << 5 << 2;
        QTest::newRow("left past its time, handed in by the report") << 2 << -1 << 2;
    }
    void aMockReportsTheTimeItsClockRan() {
        QFETCH(int, duration);
        QFETCH(int, clockRan);
        QFETCH(int, seconds);
        QCOMPARE(http_->postJson(QStringLiteral("/__sandbox/tests/duration"), Json{{"exam", "mock-grand-1"}, {"seconds", duration}}).status, 200);
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/mock-grand-1"));
        const std::string ue = create(QStringLiteral("mock-grand-1"), false).value("_id", std::string());
        QCOMPARE(answer(ue, paper[0], "B").status, 201);
        QTest::qWait(2300);
        if (clockRan < 0) {
            QCOMPARE(http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth_).status, 200);
        } else {
            const HttpResult sent = http_->postJson(QStringLiteral("/api/mock/mock-grand-1/submit"),
                                                    Json{{"userExam_id", ue}, {"auto_submitted", false}, {"time_used_seconds", clockRan}}, auth_);
            QCOMPARE(sent.status, 200);
        }
        QCOMPARE(attemptSeconds(ue), seconds);
    }

    // A mock is attempted once an attempt of it is handed in: one left running with answers is
    // still to be resumed, for the paper as listed and its attempt list alike.
    void aMockIsAttemptedOnceHandedIn() {
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/mock-grand-1"));
        const auto listed = [this] {
            for (const Json& p : get(QStringLiteral("/api/getTestByCategory/cat-mocks")))
                if (p.value("_id", std::string()) == "mock-grand-1") return p;
            return Json();
        };
        QCOMPARE(listed().value("isAttempt", true), false);
        const std::string ue = create(QStringLiteral("mock-grand-1"), false).value("_id", std::string());
        QCOMPARE(answer(ue, paper[0], "A").status, 201);
        QCOMPARE(listed().value("isAttempt", true), false);
        QCOMPARE(listed().value("exitUserExam_id", std::string()), ue);
        QCOMPARE(http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth_).status, 200);
        QCOMPARE(listed().value("isAttempt", false), true);
    }

    // The two mock series: the grand mocks' ranks are out, the live series' come two days after
    // it closes; each paper says which, as its declaration time implies. The live series holds a
    // mock of a single section.
    void theSeriesSayWhetherTheirRanksAreOut() {
        const Json grand = get(QStringLiteral("/api/getTestByCategory/cat-mocks"));
        const Json live = get(QStringLiteral("/api/getTestByCategory/cat-mocks-live"));
        QVERIFY(grand.is_array() && !grand.empty());
        QVERIFY(live.is_array() && live.size() == 2);
        for (const Json& paper : grand) QCOMPARE(paper.value("isDeclaration", true), false);
        int oneSection = 0;
        for (const Json& paper : live) {
            QCOMPARE(paper.value("isDeclaration", false), true);
            const QDateTime closes = QDateTime::fromString(QString::fromStdString(paper.value("totime", "")), Qt::ISODateWithMs);
            const QDateTime declared = QDateTime::fromString(QString::fromStdString(paper.value("declarationTime", "")), Qt::ISODateWithMs);
            QVERIFY(closes.isValid() && declared > closes);
            QCOMPARE(paper.value("is_practice_mode", true), false);
            oneSection += paper.value("isSection", false) && paper.value("sectiondata", Json::array()).size() == 1;
        }
        QCOMPARE(oneSection, 1);
        // Both are series of the NEET SS track.
        QStringList series;
        for (const Json& c : get(QStringLiteral("/api/v3/getAllTestCategoryByType?Neet_SS=true&INISS_ET=false")))
            if (c.value("isSeries", false)) series << QString::fromStdString(c.value("category_name", ""));
        QCOMPARE(series, (QStringList{"Grand mocks", "Live mock series"}));
    }

    // Each list a mock's page and briefing are opened from gives the paper's marking and the
    // practice flag as the series does: a paper from the leaderboard's list showed "+4 correct"
    // without the "-1 wrong" of its negative marking.
    void everyListOfMocksCarriesTheirMarking_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("series") << QStringLiteral("/api/getTestByCategory/cat-mocks");
        QTest::newRow("series, all tests") << QStringLiteral("/api/v3/getAllTest/cat-mocks");
        QTest::newRow("leaderboard") << QStringLiteral("/api/getLeaderBoardExam/cat-mocks");
    }
    void everyListOfMocksCarriesTheirMarking() {
        QFETCH(QString, path);
        const Json list = get(path);
        QVERIFY2(list.is_array() && !list.empty(), list.dump().c_str());
        for (const Json& paper : list) {
            const std::string id = paper.value("_id", std::string());
            QVERIFY2(paper.contains("marks_awarded") && paper.contains("marks_deducted") && paper.contains("negative_marking"), id.c_str());
            QCOMPARE(paper["marks_awarded"].get<double>(), 4.0);
            QCOMPARE(paper["marks_deducted"].get<double>(), 1.0);
            QCOMPARE(paper["negative_marking"].get<bool>(), true);
            QCOMPARE(paper.value("is_practice_mode", true), false);
        }
    }

    // The leaderboard is the mocks': it lists the mock series and, in a series, its mocks, the
    // papers the home and the progress page count as mocks (a subject's topic tests are no mock
    // and are not listed). A series' question count is the sum of its mocks' as each list shows
    // them (the grand mocks read "79 Qs" over papers of 40 + 40 + 26, where papers share
    // questions).
    void theLeaderboardListsTheMocks() {
        const Json series = get(QStringLiteral("/api/getLeaderBoardCategory"));
        QVERIFY(series.is_array() && !series.empty());
        QStringList ids;
        for (const Json& c : series) {
            const QString id = QString::fromStdString(c.value("_id", std::string()));
            ids << id;
            QHash<std::string, qint64> listed;
            for (const Json& p : get(QStringLiteral("/api/getTestByCategory/") + id))
                listed[p.value("_id", std::string())] = p.value("totalQuestions", qint64(-1));
            qint64 sum = 0;
            for (const Json& p : get(QStringLiteral("/api/getLeaderBoardExam/") + id)) {
                const qint64 n = p.value("totalQuestions", qint64(-1));
                if (listed.contains(p.value("_id", std::string()))) QCOMPARE(n, listed[p.value("_id", std::string())]);
                QVERIFY2(p.value("is_practice_mode", true) == false, p.dump().c_str());
                sum += n;
            }
            QVERIFY2(sum > 0, id.toUtf8().constData());
            QCOMPARE(c.value("questionCount", qint64(-1)), sum);
            if (id == QLatin1String("cat-mocks")) QCOMPARE(sum, qint64(106));
        }
        QVERIFY(ids.contains(QStringLiteral("cat-mocks")));
        for (const char* subject : {"cat-card", "cat-neph", "cat-neuro", "cat-gastro"}) {
            QVERIFY2(!ids.contains(QLatin1String(subject)), subject);
            QVERIFY2(get(QStringLiteral("/api/getLeaderBoardExam/") + QLatin1String(subject)).empty(), subject);
        }
    }

    // The leaderboard's card of a paper carries the paper's top score and its place on the merit
    // list, whatever the student scored: after a low submit it still names the first row.
    void theLeaderboardCardCarriesThePapersTopScore() {
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/mock-grand-2"));
        const std::string ue = create(QStringLiteral("mock-grand-2"), false).value("_id", std::string());
        const std::string key = paper[0].value("correct_option", std::string());
        QCOMPARE(answer(ue, paper[0], key == "A" ? "B" : "A").status, 201);
        QCOMPARE(http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth_).status, 200);
        QVERIFY(submitted(ue));
        int checked = 0;
        for (const Json& card : get(QStringLiteral("/api/getLeaderBoardExam/cat-mocks"))) {
            const std::string id = card.value("_id", std::string());
            const Json merit = get(QStringLiteral("/api/v2/getMeritList2/") + QString::fromStdString(id));
            if (card.value("participantCount", 0) == 0) {
                QCOMPARE(card.value("highestScore", -1), 0);
                continue;
            }
            QVERIFY2(merit.is_array() && !merit.empty(), id.c_str());
            QCOMPARE(card.value("highestScore", -1), merit[0].value("score", -2));
            QCOMPARE(card.value("highestScoreRank", -1), merit[0].value("rank", -2));
            QCOMPARE(card.value("highestScoreRank", -1), 1);
            if (id == "mock-grand-2") ++checked;
        }
        QCOMPARE(checked, 1);
    }

    // One state of a mock on every card: while a real attempt is open the series marks it
    // unfinished; once handed in (with a fifth answered, so scored), the Mock Exams card and the
    // mock's page agree, re-attemptable while attempts are left (the card's start and the page's
    // count) and closed on both after.
    void everyCardTellsTheMocksOneState() {
        const auto seriesStatus = [&] {
            const Json bundle = get(QStringLiteral("/api/exam-series/cat-mocks/list-bundle"));  // kept whole: the loop reads into it
            for (const Json& t : bundle["tests"])
                if (t.value("exam_id", std::string()) == "mock-grand-2") return t.value("status", std::string());
            return std::string("missing");
        };
        const auto schedule = [&] {
            const Json list = get(QStringLiteral("/api/mock/schedule?limit=20"));  // kept whole: the loop reads into it
            for (const Json& c : list["schedules"])
                if (c.value("mock_exam_id", std::string()) == "mock-grand-2") return c["can_attempt"];
            return Json();
        };
        const auto remaining = [&] {
            for (const Json& p : get(QStringLiteral("/api/getTestByCategory/cat-mocks")))
                if (p.value("_id", std::string()) == "mock-grand-2") return p.value("remainingAttempts", -1);
            return -1;
        };
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/mock-grand-2"));
        QVERIFY(schedule().value("ok", false));
        for (int sitting = 1; sitting <= 3; ++sitting) {
            const std::string ue = create(QStringLiteral("mock-grand-2"), false).value("_id", std::string());
            for (int i = 0; i < 8; ++i) QCOMPARE(answer(ue, paper[i], "A").status, 201);
            QCOMPARE(seriesStatus(), std::string("incomplete"));
            QCOMPARE(http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth_).status, 200);
            QVERIFY(submitted(ue));
            QCOMPARE(seriesStatus(), std::string("completed"));
            const Json gate = schedule();
            QCOMPARE(remaining(), 3 - sitting);
            QCOMPARE(gate.value("ok", true), remaining() > 0);
            QCOMPARE(gate.value("reason", std::string()), std::string(remaining() > 0 ? "" : "Attempted"));
        }
    }

private:
    Json get(const QString& path) { return http_->get(path, auth_).json(); }
    // The seconds the sandbox's record of the student gives the attempt: what its report shows.
    int attemptSeconds(const std::string& ue) {
        const Json book = http_->get(QStringLiteral("/__sandbox/figures?phone=9876500001")).json();
        for (const Json& a : book["data"]["attempts"])
            if (a.value("id", std::string()) == ue) return a.value("seconds", -1);
        return -1;
    }
    Json create(const QString& examId, const Json& practice) {
        return http_->postJson(QStringLiteral("/api/UserExam/createFullTestUserExam"),
                               Json{{"exam_id", examId.toStdString()}, {"start_time", "2026-01-01T09:00:00.000Z"},
                                    {"end_time", "2026-01-01T10:00:00.000Z"}, {"isPractice", practice}},
                               auth_)
            .json();
    }
    HttpResult answer(const std::string& ue, const Json& question, const std::string& option) {
        return http_->postJson(QStringLiteral("/api/UserAnswer/v2/createFullTestAnswer"),
                               Json{{"userExam_id", ue}, {"question_id", question["_id"]}, {"selected_option", option}, {"attempted", true},
                                    {"time", "00:59:00"}, {"timePerQuestion", "00:00:30"}},
                               auth_);
    }
    bool submitted(const std::string& userExamId) {
        const Json book = http_->get(QStringLiteral("/__sandbox/figures?phone=9876500001")).json();
        for (const Json& a : book["data"]["attempts"])
            if (a.value("id", std::string()) == userExamId) return a.value("submitted", false);
        return false;
    }
    std::string exitAttemptOf(const QString& examId) {
        for (const Json& paper : get(QStringLiteral("/api/getTestByCategory/cat-mocks")))
            if (paper.value("_id", std::string()) == examId.toStdString()) return paper.value("exitUserExam_id", std::string());
        return {};
    }

    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
    QList<std::pair<QByteArray, QByteArray>> auth_;
};

REGISTER_TEST(MockStartTest);
#include "mock_start_test.moc"
