#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <utility>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

// The progress dashboard's endpoints read the one attempt book: a new account is zero
// everywhere, answers show up in this week's activity, the topic rows and the plan, a submitted
// mock on the trajectory and among the peers; the weekly summary's states; the bounds.
class ProgressDashboardRoutesTest : public QObject {
    Q_OBJECT
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    using Json = sandbox_tests::Json;

    Headers newAccount(const char* phone) {
        const auto r = http().postJson(QStringLiteral("/api/user/register"), Json{{"fullname", "Dr. Progress"}, {"phone", phone}, {"username", phone}});
        if (r.status != 201) return {};
        return {{"Authorization", QByteArray::fromStdString(r.json()["data"].value("token", std::string()))}};
    }
    Json data(const QString& path, const Headers& auth) { return http().get(path, auth).json()["data"]; }
    // A timed sitting of `examId` with the first `right` answers right and the rest wrong, submitted.
    bool sit(const char* examId, bool mock, int right, int wrong, const Headers& auth) {
        const std::string ue = start(examId, mock, right, wrong, auth);
        return !ue.empty() && http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth).status == 200;
    }
    // The same sitting left running (not submitted); its attempt id, empty when it failed.
    std::string start(const char* examId, bool mock, int right, int wrong, const Headers& auth) {
        const auto created = http().postJson(mock ? QStringLiteral("/api/UserExam/createFullTestUserExam") : QStringLiteral("/api/v2/UserExam/create"),
            Json{{"exam_id", examId}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""}, {"start_time", "2025-01-10T10:00:00Z"},
                 {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", false}}, auth);
        if (created.status != 201) return {};
        const std::string ue = created.json()["_id"].get<std::string>();
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/") + QLatin1String(examId), auth).json();
        Json batch = Json::array();
        for (int i = 0; i < right + wrong && i < int(paper.size()); ++i) {
            const std::string key = paper[i]["correct_option"].get<std::string>();
            batch.push_back({{"userExam_id", ue}, {"question_id", paper[i]["_id"]}, {"selected_option", i < right ? key : key == "A" ? "B" : "A"},
                             {"attempted", true}, {"time", "00:00:30"}});
        }
        if (http().postJson(QStringLiteral("/api/createUserAnswerByType?type=McqExam"), batch, auth).status != 201) return {};
        return ue;
    }

private slots:
    void initTestCase() { QVERIFY(sandbox.start()); }

    void aNewAccountIsZeroEverywhere() {
        const Headers auth = newAccount("9811200001");
        QVERIFY(!auth.isEmpty());
        const Json a = data(QStringLiteral("/api/user/activity-summary"), auth);
        for (const char* key : {"questions_answered", "time_spent_minutes", "mocks_taken", "videos_watched"}) QCOMPARE(a["week"].value(key, -1), 0);
        QCOMPARE(a["daily_series"].size(), std::size_t(7));
        QVERIFY(data(QStringLiteral("/api/user/topic-mastery"), auth)["topics"].empty());
        const Json quiet = data(QStringLiteral("/api/user/weekly-summary"), auth);
        QCOMPARE(quiet.value("status", std::string()), std::string("skipped"));
        // A student who never had a streak is not told the day's work restarts one.
        QCOMPARE(quiet["action_plan"][0].value("rationale", std::string()), std::string("Starts your first streak."));
        QCOMPARE(data(QStringLiteral("/api/user/peers"), auth).value("cohort_size", -1), 0);
        QVERIFY(data(QStringLiteral("/api/user/mock-trajectory"), auth)["series"].empty());
        QVERIFY(data(QStringLiteral("/api/user/action-plan"), auth)["steps"].empty());
        QVERIFY(data(QStringLiteral("/api/student/insights/what-helps-you-most"), auth)["my_stats"].is_null());
    }

    // The day's work the home's nudge and the quiet week's summary ask for is the student's one
    // daily target, the coach's MCQs a day: 30 at first, and the number the smart planner was
    // given once it has been.
    void oneDailyTarget() {
        const Headers auth = newAccount("9811200011");
        QVERIFY(!auth.isEmpty());
        const auto named = [&] {
            QStringList texts;
            const Json cards = data(QStringLiteral("/api/ui/home-cards"), auth)["cards"];
            for (const Json& card : cards)
                if (card.value("_id", std::string()) == "card-streak") texts << QString::fromStdString(card.value("body", std::string()));
            const Json summary = data(QStringLiteral("/api/user/weekly-summary"), auth);
            texts << QString::fromStdString(summary.value("summary_text", std::string()));
            texts << QString::fromStdString(summary["action_plan"][0].value("title", std::string()));
            return texts;
        };
        QCOMPARE(named(), (QStringList{"Your plan asks for 30 questions a day.",
                                       "No MCQs or mocks this week yet. Your plan's 30 questions a day keep your recall alive.",
                                       "Answer 30 MCQs today"}));
        const auto made = http().postJson(QStringLiteral("/api/brain/smart-planner/generate"),
                                          Json{{"inputs", {{"exam_date", "2027-03-01T00:00:00.000Z"}, {"hours_per_day", 4}, {"mcqs_per_day", 75},
                                                           {"total_mocks", 4}, {"study_days_per_week", 6}, {"off_days", Json::array()},
                                                           {"include_textbooks", Json::array()}}}},
                                          auth);
        QCOMPARE(made.status, 200);
        QCOMPARE(named(), (QStringList{"Your plan asks for 75 questions a day.",
                                       "No MCQs or mocks this week yet. Your plan's 75 questions a day keep your recall alive.",
                                       "Answer 75 MCQs today"}));
    }

    // "Welcome back" is for a student coming back: a student on the day of sign-up has none, the
    // demo student of long standing has it.
    void welcomeBackOnlyToReturningStudents() {
        const auto welcomed = [&](const Headers& auth) {
            const Json cards = data(QStringLiteral("/api/ui/home-cards"), auth)["cards"];
            for (const Json& card : cards)
                if (card.value("title", std::string()) == "Welcome back") return true;
            return false;
        };
        const Headers fresh = newAccount("9811200031");
        QVERIFY(!fresh.isEmpty());
        QVERIFY(!welcomed(fresh));
        http().postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", "9876500001"}});
        const Json demo = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}}).json();
        const Headers returning{{"Authorization", QByteArray::fromStdString(demo.value("token", std::string()))}};
        QVERIFY(welcomed(returning));
    }

    // A test left paused begins its subject, chapter and topic, as it begins its own row ("3/10
    // answered"), so no level reads "Not Started" above it; their counts of tests taken wait for
    // it to be handed in.
    void aPausedTestBeginsItsLevelsButCountsOnlyOnceHandedIn() {
        const Headers auth = newAccount("9811200032");
        QVERIFY(!auth.isEmpty());
        const auto level = [&](const QString& path, const char* key, const char* id) {
            const Json list = http().get(path, auth).json();
            for (const Json& row : list)
                if (row.value(key, std::string()) == id) return row;
            return Json::object();
        };
        const auto begun = [&] {
            const Json subject = level(QStringLiteral("/api/v3/getByCategory"), "category_id", "cat-card");
            const Json chapter = level(QStringLiteral("/api/v3/getBySubcategory/cat-card"), "subcategory_id", "sub-card-1");
            const Json topic = level(QStringLiteral("/api/v3/getByTopic/sub-card-1"), "topic_id", "top-card-acs");
            return QList<int>{subject.value("isAttempt", false), chapter.value("isAttempt", false), chapter.value("userExamCount", -1),
                              topic.value("isAttempt", false), topic.value("userExamCount", -1)};
        };
        QCOMPARE(begun(), (QList<int>{0, 0, 0, 0, 0}));
        const std::string paused = start("exam-card-t1", false, 1, 1, auth);
        QVERIFY(!paused.empty());
        QCOMPARE(begun(), (QList<int>{1, 1, 0, 1, 0}));
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(paused), auth).status, 200);
        QCOMPARE(begun(), (QList<int>{1, 1, 1, 1, 1}));
    }

    // A readiness too thin to rate names no weakest topic: three wrong answers on one topic leave
    // the card asking for more practice, and no retake tip beside it may call that topic 0 %.
    void aThinReadinessNamesNoWeakestTopic() {
        const Headers auth = newAccount("9811200034");
        QVERIFY(!auth.isEmpty());
        const std::string sat = start("exam-card-t1", false, 0, 3, auth);
        QVERIFY(!sat.empty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(sat), auth).status, 200);
        const Json thin = http().get(QStringLiteral("/api/student/exam/mock-grand-2/readiness"), auth).json();
        QCOMPARE(thin.value("total_mcqs_attempted", -1), 3);
        QCOMPARE(thin.value("insufficient_data", false), true);
        QVERIFY(thin["weakest_topic"].is_null());
        const std::string more = start("exam-card-t1", false, 0, 3, auth);
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(more), auth).status, 200);
        const Json rated = http().get(QStringLiteral("/api/student/exam/mock-grand-2/readiness"), auth).json();
        QCOMPARE(rated.value("insufficient_data", true), false);
        QCOMPARE(rated["weakest_topic"].value("accuracy_pct", -1), 0);
    }

    // A paper handed in and begun again reads "Completed" with the handed-in attempt's figures
    // until the new one is judged: its row never puts a running attempt's answers beside the
    // verdict of another.
    void aCompletedPaperBegunAgainShowsTheAttemptThatCompletedIt() {
        const Headers auth = newAccount("9811200035");
        QVERIFY(!auth.isEmpty());
        const auto row = [&] {
            for (const Json& p : http().get(QStringLiteral("/api/gettestBySubcategory/sub-card-1"), auth).json())
                if (p.value("_id", std::string()) == "exam-card-t1") return p;
            return Json::object();
        };
        const std::string first = start("exam-card-t1", false, 1, 2, auth);
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(first), auth).status, 200);
        QVERIFY(!start("exam-card-t1", false, 1, 0, auth).empty());  // begun again, one answer, running
        const Json shown = row();
        QCOMPARE(shown.value("isCompleted", false), true);
        QCOMPARE(shown.value("answered_count", -1), 3);
        QCOMPARE(shown.value("correct_count", -1), 1);
    }

    // The home's card inviting to Grand Mock 2 stays while the mock is left running and goes
    // once an attempt is handed in, even one too thin to be scored: the mock is then taken.
    void aMockCardGoesOnceTheMockIsHandedIn() {
        const Headers auth = newAccount("9811200021");
        QVERIFY(!auth.isEmpty());
        const auto shown = [&] {
            const Json cards = data(QStringLiteral("/api/ui/home-cards"), auth)["cards"];
            for (const Json& card : cards)
                if (card.value("_id", std::string()) == "card-mock4") return true;
            return false;
        };
        QVERIFY(shown());
        const std::string thin = start("mock-grand-2", true, 1, 1, auth);  // 2 of 40 answered
        QVERIFY(!thin.empty());
        QVERIFY(shown());  // left running
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(thin), auth).status, 200);
        QVERIFY(!shown());
    }

    // The profile and the bank count questions practised, each once; the week's activity counts
    // the answers given, as the day's does and its recap's "You answered" says: a paper of three
    // questions sat twice is six answers this week and today, three questions on the profile and
    // in the bank.
    void practisedCountsQuestionsTheWeekCountsAnswers() {
        const Headers auth = newAccount("9811200019");
        QVERIFY(sit("exam-card-t1", false, 2, 1, auth));
        QVERIFY(sit("exam-card-t1", false, 3, 0, auth));
        const Json a = data(QStringLiteral("/api/user/activity-summary"), auth);
        QCOMPARE(a["week"].value("questions_answered", -1), 6);
        QCOMPARE(a["daily_series"].back().value("questions_answered", -1), 6);
        const std::string summary = data(QStringLiteral("/api/user/weekly-summary"), auth).value("summary_text", std::string());
        QVERIFY2(summary.rfind("You answered 6 MCQs", 0) == 0, summary.c_str());
        QCOMPARE(data(QStringLiteral("/api/user/stats"), auth).value("questions_attempted", -1), 3);
        const Json bank = http().get(QStringLiteral("/__sandbox/figures?phone=9811200019"), {}).json()["data"]["bank"];
        QCOMPARE(bank.value("practised", -1), 3);
    }

    // The weekly summary counts in words that fit the number: one answer is "1 question", and
    // the only topic answered is not called the weakest of anything.
    void aWeekOfOneAnswerReadsAsOne() {
        const Headers auth = newAccount("9811200071");
        QVERIFY(sit("exam-card-t1", false, 1, 0, auth));
        const Json summary = data(QStringLiteral("/api/user/weekly-summary"), auth);
        QCOMPARE(summary.value("headline", std::string()), std::string("1 question this week"));
        const std::string text = summary.value("summary_text", std::string());
        QVERIFY2(text.rfind("You answered 1 MCQ,", 0) == 0, text.c_str());
        QCOMPARE(summary["action_plan"][0].value("rationale", std::string()), std::string("The one topic you have answered so far, at 100%."));
    }

    // The profile's and the progress page's MCQ accuracy is the one the same page's "You
    // average" line and the coach give: right answers over every judged answer. A question
    // answered wrongly and then rightly does not wipe out the wrong answer, while the count beside
    // it is of questions practised, each once.
    void accuracyIsOverEveryAnswer_data() {
        QTest::addColumn<int>("firstRight");
        QTest::addColumn<int>("secondRight");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("accuracy");
        QTest::newRow("mended on the second sitting") << 2 << 3 << 3 << 83;  // answers: 5 of 6
        QTest::newRow("lost on the second sitting") << 3 << 1 << 1 << 67;    // answers: 4 of 6
    }
    void accuracyIsOverEveryAnswer() {
        QFETCH(int, firstRight);
        QFETCH(int, secondRight);
        static int account = 0;
        const Headers auth = newAccount(QStringLiteral("98112001%1").arg(40 + account++).toLatin1().constData());
        QVERIFY(sit("exam-card-t1", false, firstRight, 3 - firstRight, auth));
        QVERIFY(sit("exam-card-t1", false, secondRight, 3 - secondRight, auth));
        const Json stats = data(QStringLiteral("/api/user/stats"), auth);
        QCOMPARE(stats.value("questions_attempted", -1), 3);
        QTEST(stats.value("questions_correct", -1), "correct");
        QTEST(stats.value("accuracy_percent", -1), "accuracy");
        const Json helps = data(QStringLiteral("/api/student/insights/what-helps-you-most"), auth);
        QTEST(helps["my_stats"].value("avg_accuracy", -1), "accuracy");
    }

    void answersAndAMockShowUp() {
        const Headers auth = newAccount("9811200002");
        QVERIFY(sit("exam-card-t1", false, 2, 1, auth));
        // A fifth of the mock's 40 answered: scored. The second mock, handed in with 3 answered,
        // is an incomplete attempt: a mock taken, with its answers, but no point of the
        // trajectory, which plots marks.
        QVERIFY(sit("mock-grand-1", true, 6, 2, auth));
        QVERIFY(sit("mock-grand-2", true, 2, 1, auth));
        const Json stats = data(QStringLiteral("/api/user/stats"), auth);
        const Json a = data(QStringLiteral("/api/user/activity-summary"), auth);
        // Answers given, and the questions among them: the second mock opens on the test's three.
        QCOMPARE(a["week"].value("questions_answered", -1), 14);
        QCOMPARE(stats.value("questions_attempted", -1), 11);
        QCOMPARE(a["week"].value("mocks_taken", -1), stats.value("mocks_attempted", -2));
        QCOMPARE(a["week"].value("mocks_taken", -1), 2);
        QCOMPARE(data(QStringLiteral("/api/daily-streak"), auth).value("mocks_completed", -1), 2);
        QCOMPARE(a["daily_series"].back().value("questions_answered", -1), 14);
        const Json trajectory = data(QStringLiteral("/api/user/mock-trajectory"), auth);
        QCOMPARE(trajectory["series"].size(), std::size_t(1));
        QCOMPARE(trajectory["series"][0].value("accuracy_pct", -1), 75);
        QVERIFY(trajectory["prediction"].is_object());
        QVERIFY(data(QStringLiteral("/api/user/peers"), auth).value("cohort_size", 0) > 1);
        const Json mastery = data(QStringLiteral("/api/user/topic-mastery"), auth);
        QVERIFY(!mastery["topics"].empty());
        QVERIFY(mastery["topics"][0].value("attempted", 0) > 0);  // weakest first, untouched last
        QVERIFY(!data(QStringLiteral("/api/user/action-plan"), auth)["steps"].empty());
        QCOMPARE(data(QStringLiteral("/api/user/weekly-summary"), auth).value("status", std::string()), std::string("ready"));
        // A first week: the answers and the mock have nothing before them to be a percentage
        // of, so those changes are null, the untouched videos' change is 0, and the summary
        // names no "+100%".
        QVERIFY(a["deltas"]["questions_answered_pct"].is_null());
        QVERIFY(a["deltas"]["mocks_taken_pct"].is_null());
        QCOMPARE(a["deltas"].value("videos_watched_pct", -1), 0);
        const std::string summary = data(QStringLiteral("/api/user/weekly-summary"), auth).value("summary_text", std::string());
        QVERIFY2(summary.find('%') == std::string::npos && summary.find("none the week before") != std::string::npos, summary.c_str());
    }

    // A timed test still running is judged only once it is submitted: its answers make no topic
    // weak or strong, no drill of the action plan and no answer of the week; submitted, they do.
    void aRunningTestJudgesNoTopic() {
        const Headers auth = newAccount("9811200009");
        const std::string ue = start("exam-card-t1", false, 1, 2, auth);
        QVERIFY(!ue.empty());
        const auto answeredThisWeek = [&] { return data(QStringLiteral("/api/user/activity-summary"), auth)["week"].value("questions_answered", -1); };
        QCOMPARE(answeredThisWeek(), 0);
        const auto touched = [&] {
            int n = 0;
            const Json mastery = data(QStringLiteral("/api/user/topic-mastery"), auth);
            for (const Json& t : mastery["topics"]) n += t.value("status", std::string()) != "untouched";
            return n;
        };
        QCOMPARE(touched(), 0);
        const auto drills = [&] {
            int n = 0;
            const Json plan = data(QStringLiteral("/api/user/action-plan"), auth);
            for (const Json& step : plan["steps"])
                n += QString::fromStdString(step.value("rationale", std::string())).contains(QLatin1String("accuracy over"));
            return n;
        };
        QCOMPARE(drills(), 0);
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth).status, 200);
        QVERIFY(touched() > 0);
        QVERIFY(drills() > 0);
        QCOMPARE(answeredThisWeek(), 3);
    }

    // Once the student has answered, Topic Mastery lists the topics of their course: the subjects
    // the bank offers for their exam (nephrology is no INI-SS-ET subject, gastroenterology no
    // NEET SS one), and any other topic they answered all the same (not its subject's others).
    void topicMasteryIsTheStudentsCourse_data() {
        QTest::addColumn<QByteArray>("phone");
        QTest::addColumn<QString>("track");
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("left");
        QTest::newRow("NEET SS") << QByteArray("9811990121") << "NEET SS" << "exam-card-t1" << "Glomerulonephritis" << "Pancreatitis";
        QTest::newRow("INI-SS-ET") << QByteArray("9811990122") << "INI-SS-ET" << "exam-card-t1" << "Pancreatitis" << "Glomerulonephritis";
        QTest::newRow("NEET SS, a gastroenterology paper answered") << QByteArray("9811990123") << "NEET SS" << "exam-gastro-t1" << "Cirrhosis and portal hypertension" << "Pancreatitis";
    }
    void topicMasteryIsTheStudentsCourse() {
        QFETCH(QByteArray, phone);
        QFETCH(QString, track);
        QFETCH(QString, exam);
        QFETCH(QString, listed);
        QFETCH(QString, left);
        const auto r = http().postJson(QStringLiteral("/api/user/register"), Json{{"fullname", "Dr. Course"}, {"phone", phone.constData()}, {"username", phone.constData()}});
        QCOMPARE(r.status, 201);
        const Headers auth{{"Authorization", QByteArray::fromStdString(r.json()["data"].value("token", std::string()))}};
        const QString id = QString::fromStdString(r.json()["data"]["user"].value("_id", std::string()));
        // The track as the profile's exam picker sends it: the stream, the exam's id and its name.
        const std::string trackId = track == QLatin1String("NEET SS") ? "std-neetss-2026" : "std-iniss-2026";
        QCOMPARE(http().postJsonAs("PUT", QStringLiteral("/api/updateuser/") + id,
                                   Json{{"preparing_id", "prep-ss"}, {"standerd_id", trackId}, {"standerd_for", (track + QStringLiteral(" 2026")).toStdString()}}, auth).status,
                 200);
        QVERIFY(data(QStringLiteral("/api/user/topic-mastery"), auth)["topics"].empty());  // nothing answered yet
        QVERIFY(sit(exam.toLatin1().constData(), false, 2, 1, auth));
        const Json mastery = data(QStringLiteral("/api/user/topic-mastery"), auth);
        QSet<QString> names;
        int touched = 0;
        for (const Json& t : mastery["topics"]) {
            names << QString::fromStdString(t.value("topic_name", std::string()));
            touched += t.value("attempted", 0) > 0;
        }
        QVERIFY(touched > 0);
        QCOMPARE(mastery.value("total_topics", -1), int(mastery["topics"].size()));
        QVERIFY2(names.contains(listed), qPrintable(QStringList(names.begin(), names.end()).join(QStringLiteral(", "))));
        QVERIFY2(left.isEmpty() || !names.contains(left), qPrintable(QStringList(names.begin(), names.end()).join(QStringLiteral(", "))));
        // Every row is a topic of the bank: none of the card's own first-steps examples.
        for (const char* example : {"Shock", "Burns", "Infections"}) QVERIFY(!names.contains(QLatin1String(example)));
    }

    // This week's focus names each topic whose accuracy moved with the week's own answers on it:
    // three wrong answers ten days ago, the same three right today, so each topic of them went
    // from 0 % to 100 % on this week's answers to it.
    void theWeeksFocusCountsTheWeeksAnswers() {
        const Headers auth = newAccount("9811990125");
        QVERIFY(!auth.isEmpty());
        const std::string past = start("exam-card-t1", false, 0, 3, auth);
        QVERIFY(!past.empty());
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(past), auth).status, 200);
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/attempts/age"), Json{{"attempt", past}, {"days", 10}}).status, 200);
        QVERIFY(data(QStringLiteral("/api/student/insights/recent-changes"), auth)["topics"].empty());  // nothing this week yet
        QVERIFY(sit("exam-card-t1", false, 3, 0, auth));
        QMap<QString, int> answered;  // this week's answers by topic
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        for (int i = 0; i < 3; ++i) ++answered[QString::fromStdString(paper[i].value("topicName", std::string()))];
        QMap<QString, int> listed;
        const Json changes = data(QStringLiteral("/api/student/insights/recent-changes"), auth);
        for (const Json& t : changes["topics"]) {
            const QString name = QString::fromStdString(t.value("topic_name", std::string()));
            listed[name] = t.value("recent_attempts", -1);
            QVERIFY2(t.value("recent_accuracy", -1) == 100 && t.value("after_pct", -1) == 100 && t.value("before_pct", -1) == 0 && t.value("delta_pct", -1) == 100,
                     t.dump().c_str());
        }
        QCOMPARE(listed, answered);
    }

    // A new student's first week has its focus too: the topics answered this week, with the week's
    // answers and accuracy, and no change where no earlier week compares.
    void aFirstWeekHasItsFocusWithoutAChange() {
        const Headers auth = newAccount("9811990126");
        QVERIFY(!auth.isEmpty());
        QVERIFY(sit("exam-card-t1", false, 2, 2, auth));
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        QMap<QString, int> answered;
        for (int i = 0; i < 4; ++i) ++answered[QString::fromStdString(paper[i].value("topicName", std::string()))];
        QMap<QString, int> listed;
        int attempts = 0;
        const Json changes = data(QStringLiteral("/api/student/insights/recent-changes"), auth);
        for (const Json& t : changes["topics"]) {
            listed[QString::fromStdString(t.value("topic_name", std::string()))] = t.value("recent_attempts", -1);
            attempts += t.value("recent_attempts", 0);
            QVERIFY2(t.contains("recent_accuracy") && !t.contains("delta_pct") && !t.contains("before_pct"), t.dump().c_str());
        }
        QCOMPARE(attempts, 4);
        QCOMPARE(listed, answered);
    }

    // A topic's place among peers needs peers: none while no one else has answered the topic, a
    // percentile among those who have once another student answers it.
    void aTopicsPeerPlaceNeedsPeers() {
        const Headers first = newAccount("9811990127");
        QVERIFY(!first.isEmpty());
        QVERIFY(sit("exam-neph-t1", false, 2, 0, first));
        QString topic;  // a topic the sitting answered
        const Json mastery = data(QStringLiteral("/api/user/topic-mastery"), first);
        for (const Json& t : mastery["topics"])
            if (t.value("attempted", 0) > 0) topic = QString::fromStdString(t.value("topic_id", std::string()));
        QVERIFY(!topic.isEmpty());
        const auto peers = [&](const Headers& auth) {
            return data(QStringLiteral("/api/student/insights/topic/") + QString::fromUtf8(QUrl::toPercentEncoding(topic)) + QStringLiteral("/peer-comparison"), auth);
        };
        const Json alone = peers(first);
        QVERIFY2(alone["percentile"].is_null(), alone.dump().c_str());
        const Headers second = newAccount("9811990128");
        QVERIFY(!second.isEmpty());
        QVERIFY(sit("exam-neph-t1", false, 0, 2, second));
        const Json ahead = peers(first);
        QVERIFY2(ahead.value("percentile", -1) == 100, ahead.dump().c_str());
        const Json behind = peers(second);
        QVERIFY2(behind.value("percentile", -1) == 0, behind.dump().c_str());
    }

    // The plan's "take a full mock" step is timed by the mock it leads to: the mock home's next
    // full-length paper, not a fixed hour and a half.
    void theFullMockStepTakesTheMocksMinutes() {
        const Headers auth = newAccount("9811990129");
        QVERIFY(!auth.isEmpty());
        QVERIFY(sit("exam-card-t1", false, 1, 2, auth));
        int minutes = -1;
        const Json plan = data(QStringLiteral("/api/user/action-plan"), auth);
        for (const Json& step : plan["steps"])
            if (step.value("kind", std::string()) == "mock") minutes = step.value("estimated_minutes", -1);
        const Json bundle = http().get(QStringLiteral("/api/mock-exam/home-bundle?scope=neet"), auth).json();
        QVERIFY2(bundle.contains("nextRecommended"), bundle.dump().c_str());
        QCOMPARE(minutes, bundle["nextRecommended"].value("est_minutes", -2));
    }

    // The mock home's two scopes hold the mocks the progress page's track lines count: the
    // INI-SS-ET scope lists no NEET SS series mock, upcoming or in its totals.
    void theMockHomeScopesHoldTheirTracksMocks_data() {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("count");
        QTest::newRow("NEET SS") << "neet" << "Neet_SSExamCount";
        QTest::newRow("INI-SS-ET") << "ini" << "INISS_ETExamCount";
    }
    void theMockHomeScopesHoldTheirTracksMocks() {
        QFETCH(QString, scope);
        QFETCH(QString, count);
        const Headers auth = newAccount(scope == QLatin1String("ini") ? "9811990130" : "9811990131");
        QVERIFY(!auth.isEmpty());
        const Json details = http().get(QStringLiteral("/api/getAllProgress"), auth).json();
        const Json bundle = http().get(QStringLiteral("/api/mock-exam/home-bundle?scope=") + scope, auth).json();
        const int mocks = details.value(count.toStdString(), -1);
        QCOMPARE(bundle["performance"].value("exams_total", -2), mocks);
        QVERIFY2(int(bundle["upcoming"].size()) <= mocks, bundle["upcoming"].dump().c_str());
    }

    // The Mock Exams card's INI-SS-ET line counts the papers that track's tab lists, the ones the
    // student can sit there, and a subject's paper sat from the mock catalogue is one of them taken;
    // the card's header still adds up the two lines.
    void theIniSsEtLineCountsThePapersItsTabLists() {
        const Headers auth = newAccount("9811990177");
        QVERIFY(!auth.isEmpty());
        int listed = 0;
        for (const Json& row : http().get(QStringLiteral("/api/v3/getAllTestCategoryByType?Neet_SS=false&INISS_ET=true"), auth).json())
            listed += row.value("examCount", 0);
        QVERIFY(listed > 0);
        const auto details = [&] { return http().get(QStringLiteral("/api/getAllProgress"), auth).json(); };
        QCOMPARE(details().value("INISS_ETExamCount", -1), listed);
        QCOMPARE(details().value("INISS_ETUserExamCount", -1), 0);
        QVERIFY(sit("exam-card-t2", true, 3, 1, auth));
        const Json after = details();
        QCOMPARE(after.value("INISS_ETUserExamCount", -1), 1);
        QCOMPARE(after.value("INISS_ETExamCount", -1), listed);
        QCOMPARE(after.value("Neet_SSUserExamCount", -1) + after.value("INISS_ETUserExamCount", -1),
                 http().get(QStringLiteral("/api/user/stats"), auth).json()["data"].value("mocks_attempted", -1));
        const Json bundle = http().get(QStringLiteral("/api/mock-exam/home-bundle?scope=ini"), auth).json();
        QCOMPARE(bundle["performance"].value("exams_taken", -1), 1);
    }

    // The Mock Exams card's INI-SS-ET line counts that track's mocks: a bank test its catalogue
    // tab lists is one of the MCQ bank's sets, counted once, as a set attempted, whether it was
    // handed in or practised to its last question; a practice left part-way is no set attempted.
    void theIniSsEtMocksAreNotTheBanksSets() {
        const Headers auth = newAccount("9811990124");
        QVERIFY(!auth.isEmpty());
        const auto details = [&] { return http().get(QStringLiteral("/api/getAllProgress"), auth).json(); };
        const auto practise = [&](const char* examId, int answers) {
            const auto created = http().postJson(QStringLiteral("/api/v2/UserExam/create"),
                Json{{"exam_id", examId}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""}, {"start_time", "2025-01-10T10:00:00Z"},
                     {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", true}}, auth);
            QCOMPARE(created.status, 201);
            const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/") + QLatin1String(examId), auth).json();
            Json batch = Json::array();
            for (int i = 0; i < answers && i < int(paper.size()); ++i)
                batch.push_back({{"userExam_id", created.json()["_id"]}, {"question_id", paper[i]["_id"]}, {"selected_option", paper[i]["correct_option"]},
                                 {"attempted", true}, {"time", "00:00:30"}});
            QCOMPARE(http().postJson(QStringLiteral("/api/createUserAnswerByType?type=McqExam"), batch, auth).status, 201);
        };
        const Json before = details();
        QCOMPARE(before.value("McqAttemptExamCount", -1), 0);
        QCOMPARE(before.value("INISS_ETUserExamCount", -1), 0);
        QVERIFY(sit("exam-card-t1", false, 3, 1, auth));
        practise("exam-neph-t1", 10);
        practise("exam-neuro-t1", 4);
        const Json after = details();
        QCOMPARE(after.value("McqAttemptExamCount", -1), 2);
        QCOMPARE(after.value("INISS_ETUserExamCount", -1), 0);
        QCOMPARE(after.value("INISS_ETExamCount", -1), before.value("INISS_ETExamCount", -2));
        // The card's header counts the mocks taken the two track lines add up to.
        QCOMPARE(after.value("Neet_SSUserExamCount", -1) + after.value("INISS_ETUserExamCount", -1),
                 http().get(QStringLiteral("/api/user/stats"), auth).json()["data"].value("mocks_attempted", -1));
    }

    void weeklySummaryStates() {
        const Headers auth = newAccount("9811200003");
        const auto refreshed = http().postJson(QStringLiteral("/api/user/weekly-summary/refresh"), Json::object(), auth);
        QCOMPARE(refreshed.json()["data"].value("status", std::string()), std::string("generating"));
        QCOMPARE(data(QStringLiteral("/api/user/weekly-summary"), auth).value("status", std::string()), std::string("generating"));
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/weekly-summary"), Json{{"state", "failed"}}).status, 200);
        QCOMPARE(data(QStringLiteral("/api/user/weekly-summary"), auth).value("status", std::string()), std::string("failed"));
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/weekly-summary"), Json{{"state", "ready"}}).status, 200);
        QCOMPARE(data(QStringLiteral("/api/user/weekly-summary"), auth).value("status", std::string()), std::string("skipped"));
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/weekly-summary"), Json{{"state", "sleeping"}}).status, 400);
    }

    void boundsAndPaths() {
        const Headers auth = newAccount("9811200004");
        for (const char* limit : {"0", "51", "ten"})
            QCOMPARE(http().get(QStringLiteral("/api/student/insights/trap-quiz?limit=") + QLatin1String(limit), auth).status, 400);
        QCOMPARE(http().get(QStringLiteral("/api/student/insights/trap-quiz?limit=10"), auth).status, 200);
        Json many = Json::array();
        for (int i = 0; i < 101; ++i) many.push_back({{"topic_name", "x"}, {"mock_accuracy", 10}});
        QCOMPARE(http().postJson(QStringLiteral("/api/student/insights/mock-coaching"), Json{{"topicScores", many}}, auth).status, 400);
        const auto coached = http().postJson(QStringLiteral("/api/student/insights/mock-coaching"),
                                             Json{{"topicScores", Json::array({{{"topic_name", "Shock"}, {"mock_accuracy", 40}}, {{"topic_name", "Burns"}, {"mock_accuracy", 80}}})}}, auth);
        QCOMPARE(coached.json()["data"]["coaching"].size(), std::size_t(1));
        QCOMPARE(http().get(QStringLiteral("/api/student/insights/topic/top-card-acs/peer-comparison"), auth).status, 200);
        QCOMPARE(http().get(QStringLiteral("/api/student/insights/topic/a%2Fb%3Fc/peer-comparison"), auth).status, 200);
        QCOMPARE(http().get(QStringLiteral("/api/student/insights/topic/top-card-acs"), auth).status, 404);
        QCOMPARE(http().get(QStringLiteral("/api/user/peers")).status, 401);
    }

private:
    sandbox_tests::SandboxHttp& http() {
        if (!http_) http_ = std::make_unique<sandbox_tests::SandboxHttp>(sandbox.baseUrl());
        return *http_;
    }
    testing_support::SandboxProcess sandbox;
    std::unique_ptr<sandbox_tests::SandboxHttp> http_;
};

REGISTER_TEST(ProgressDashboardRoutesTest);
#include "progress_dashboard_test.moc"
