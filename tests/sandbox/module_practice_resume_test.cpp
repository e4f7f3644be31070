#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// A custom module's practice goes on from the practice attempt its page shows: the practice
// sheet names that attempt (not the module) when it counts, drills and creates "Answered" and
// "Unanswered" practice, and a reattempt module (made by the server itself) is no exception.
class ModulePracticeResumeTest : public QObject {
    Q_OBJECT
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    Headers newAccount(const char* phone) {
        const HttpResult r = http().postJson(QStringLiteral("/api/user/register"),
                                             Json{{"fullname", "Dr. Module Student"}, {"phone", phone}, {"username", phone}});
        if (r.status != 201) return {};
        return {{"Authorization", QByteArray::fromStdString(r.json()["data"].value("token", std::string()))}};
    }
    HttpResult start(const QString& customTestId, bool practice, const Headers& auth) {
        return http().postJson(QStringLiteral("/api/customUserExamCreate?type=Custom"),
                               Json{{"customTest_id", customTestId.toStdString()}, {"start_time", "2026-01-01T10:00:00.000"},
                                    {"end_time", "2026-01-01T11:00:00.000"}, {"isAllQSolve", false}, {"isPractice", practice}},
                               auth);
    }
    static QString idOf(const HttpResult& r) { return QString::fromStdString(r.json().value("_id", std::string())); }
    void answer(const QString& attempt, const std::string& question, const Headers& auth) {
        http().postJson(QStringLiteral("/api/CustomUserAnswer/create"),
                        Json{{"customUserExam_id", attempt.toStdString()}, {"question_id", question}, {"selected_option", "A"},
                             {"attempted", true}, {"time", "00:00:20"}},
                        auth);
    }
    QStringList drill(const QString& id, const char* type, const Headers& auth) {
        QStringList out;
        const Json rows = http().get(QStringLiteral("/api/getCustomPracticeQsList/%1?type=%2&isAll=false").arg(id, QLatin1String(type)), auth).json();
        for (const Json& q : rows) out << QString::fromStdString(q.value("_id", std::string()));
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(sandbox.start()); }

    // A module of four questions, sat with two answered; its "skipped" reattempt holds the other
    // two. One answer into the reattempt's practice: the sheet's counts, both drills and the new
    // practice, all named by that practice attempt, agree with it. Another student's attempt id
    // names nothing.
    // A module's test is handed in with the time its clock ran: its report's time is that
    // clock's, also when an answer's save never arrived (the last answer saved says the clock read
    // 20 s); a hand-in that does not say keeps the time its answers carry; a clock that is not a
    // number of seconds is refused.
    void aHandInCarriesItsClock_data() {
        QTest::addColumn<QString>("clock");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("timeTaken");
        QTest::newRow("the clock ran 73 s") << QStringLiteral("73") << 200 << QStringLiteral("00:01:13");
        QTest::newRow("no clock sent") << QString() << 200 << QStringLiteral("00:00:20");
        QTest::newRow("not seconds") << QStringLiteral("7x") << 400 << QString();
        QTest::newRow("negative") << QStringLiteral("-5") << 400 << QString();
    }
    void aHandInCarriesItsClock() {
        QFETCH(QString, clock);
        QFETCH(int, status);
        QFETCH(QString, timeTaken);
        static int account = 0;
        const Headers auth = newAccount(QByteArray::number(9813300100LL + ++account).constData());
        QVERIFY(!auth.isEmpty());
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        const Json ids{paper[0]["_id"], paper[1]["_id"], paper[2]["_id"]};
        const Json made = http().postJson(QStringLiteral("/api/custom-module/quick-create-from-ids"), Json{{"question_ids", ids}}, auth).json();
        const QString module = QString::fromStdString(made["custom_test"].value("_id", std::string()));
        QVERIFY2(!module.isEmpty(), made.dump().c_str());
        const QString sat = idOf(start(module, false, auth));
        answer(sat, ids[0], auth);
        answer(sat, ids[1], auth);
        const QString query = clock.isNull() ? QString() : QStringLiteral("?time_used_seconds=") + clock;
        const HttpResult handIn = http().get(QStringLiteral("/api/getCustomReportBySubmit/") + sat + query, auth);
        QCOMPARE(handIn.status, status);
        if (status != 200) return;
        QCOMPARE(QString::fromStdString(handIn.json().value("Time", std::string())), timeTaken);
        // The figure stays with the attempt: its report read again says the same.
        const Json again = http().get(QStringLiteral("/api/getCustomReportBySubmit/") + sat, auth).json();
        QCOMPARE(QString::fromStdString(again.value("Time", std::string())), timeTaken);
    }

    void aReattemptsPracticeGoesOnFromItsAttempt() {
        const Headers auth = newAccount("9813300001");
        QVERIFY(!auth.isEmpty());
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        const Json ids{paper[0]["_id"], paper[1]["_id"], paper[2]["_id"], paper[3]["_id"]};
        const Json made = http().postJson(QStringLiteral("/api/custom-module/quick-create-from-ids"), Json{{"question_ids", ids}}, auth).json();
        const QString module = QString::fromStdString(made["custom_test"].value("_id", std::string()));
        QVERIFY2(!module.isEmpty(), made.dump().c_str());
        const QString sat = idOf(start(module, false, auth));
        QVERIFY(!sat.isEmpty());
        answer(sat, ids[0], auth);
        answer(sat, ids[1], auth);
        QCOMPARE(http().get(QStringLiteral("/api/getCustomReportBySubmit/") + sat, auth).status, 200);

        const Json reattempt = http().postJson(QStringLiteral("/api/custom-module/%1/reattempt").arg(module), Json{{"filter", "skipped"}}, auth).json();
        const QString skipped = QString::fromStdString(reattempt["custom_test"].value("_id", std::string()));
        QVERIFY2(!skipped.isEmpty(), reattempt.dump().c_str());
        const QString practice = idOf(start(skipped, true, auth));
        QVERIFY(!practice.isEmpty());
        answer(practice, ids[2], auth);

        const Json counts = http().get(QStringLiteral("/api/getCustomCountTestMode/%1?type=CustomPractice").arg(practice), auth).json();
        QCOMPARE(counts.value("attempted", -1), 1);
        QCOMPARE(counts.value("not_visited", -1), 1);
        const QString third = QString::fromStdString(ids[2].get<std::string>());
        const QString fourth = QString::fromStdString(ids[3].get<std::string>());
        QCOMPARE(drill(practice, "Answered", auth), QStringList{third});
        QCOMPARE(drill(practice, "Unanswered", auth), QStringList{fourth});

        const HttpResult resumed = start(practice, true, auth);
        QCOMPARE(resumed.status, 201);
        QCOMPARE(resumed.json().value("customTest_id", std::string()), skipped.toStdString());
        QCOMPARE(resumed.json().value("NumberOfQuestions", -1), 2);

        const Headers other = newAccount("9813300002");
        QCOMPARE(start(practice, true, other).status, 500);
        QVERIFY(drill(practice, "Unanswered", other).isEmpty());
    }

    // A module's test taken from its page and left with one answer is listed nowhere, however
    // often the page asks; once handed in it is listed once, as attempt 1.
    void aPausedModuleTestIsNotListedUntilHandedIn() {
        const Headers auth = newAccount("9813300003");
        QVERIFY(!auth.isEmpty());
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        const Json ids{paper[0]["_id"], paper[1]["_id"], paper[2]["_id"]};
        const Json made = http().postJson(QStringLiteral("/api/custom-module/quick-create-from-ids"), Json{{"question_ids", ids}}, auth).json();
        const QString module = QString::fromStdString(made["custom_test"].value("_id", std::string()));
        QVERIFY2(!module.isEmpty(), made.dump().c_str());
        const HttpResult started = http().postJson(
            QStringLiteral("/api/customUserExamCreate?type=Custom"),
            Json{{"customTest_id", module.toStdString()}, {"start_time", "2026-01-01T10:00:00.000"}, {"end_time", "2026-01-01T11:00:00.000"},
                 {"isAllQSolve", false}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""}},
            auth);
        const QString sat = idOf(started);
        QVERIFY2(!sat.isEmpty(), started.body.constData());
        answer(sat, ids[0], auth);
        const QString list = QStringLiteral("/api/getCustomUserExamList/%1?type=Custom").arg(module);
        for (int ask = 0; ask < 2; ++ask) {
            const Json page = http().get(list, auth).json();
            QVERIFY2(page["attemptList"].empty(), page.dump().c_str());
            QCOMPARE(page.value("lastTestModeId", std::string("?")), std::string());
        }
        QCOMPARE(http().get(QStringLiteral("/api/getCustomReportBySubmit/") + sat, auth).status, 200);
        const Json page = http().get(list, auth).json();
        QCOMPARE(int(page["attemptList"].size()), 1);
        QCOMPARE(page["attemptList"][0].value("userExam_id", std::string()), sat.toStdString());
    }

    // A module's question pool counts the answers given in the module itself: its handed-in test
    // and its practice, each question once, every answer judged; an answer to one of its
    // questions given in a bank test before, or a test of it still running, counts nothing here.
    // The module's attempt row keeps its own counts.
    void aModulesPoolCountsOnlyItsOwnAnswers() {
        const Headers auth = newAccount("9813300004");
        QVERIFY(!auth.isEmpty());
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        const Json ids{paper[0]["_id"], paper[1]["_id"], paper[2]["_id"], paper[3]["_id"]};
        const std::string bank = http().postJson(QStringLiteral("/api/v2/UserExam/create"),
                                                 Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                                      {"start_time", "2026-01-01T09:00:00Z"}, {"end_time", "2026-01-01T09:15:00Z"}, {"isPractice", false}},
                                                 auth)
                                     .json()
                                     .value("_id", std::string());
        const std::string key3 = paper[3]["correct_option"].get<std::string>();
        http().postJson(QStringLiteral("/api/UserAnswer/v2/createV2"),
                        Json{{"userExam_id", bank}, {"question_id", ids[3]}, {"selected_option", key3 == "A" ? "B" : "A"},
                             {"attempted", true}, {"time", "00:14:00"}},
                        auth);
        http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(bank), auth);

        const Json made = http().postJson(QStringLiteral("/api/custom-module/quick-create-from-ids"), Json{{"question_ids", ids}}, auth).json();
        const QString module = QString::fromStdString(made["custom_test"].value("_id", std::string()));
        QVERIFY2(!module.isEmpty(), made.dump().c_str());
        const auto pool = [&] {
            return http().get(QStringLiteral("/api/getCustomUserExamList/%1?type=Custom").arg(module), auth).json();
        };
        // Nothing answered in the module yet: the bank test's wrong answer is not the module's.
        QCOMPARE(pool()["practiceReport"].value("attemptedQuestion", -1), 0);
        QCOMPARE(pool()["practiceReport"].value("incorrectAnswersCount", -1), 0);
        const QString sat = idOf(start(module, false, auth));
        QVERIFY(!sat.isEmpty());
        answer(sat, ids[0], auth);
        answer(sat, ids[1], auth);
        // Unsubmitted, the test's answers count nowhere.
        QCOMPARE(pool()["practiceReport"].value("attemptedQuestion", -1), 0);
        QCOMPARE(http().get(QStringLiteral("/api/getCustomReportBySubmit/") + sat, auth).status, 200);
        const auto rightOf = [&](int i) { return paper[i]["correct_option"].get<std::string>() == "A"; };
        const int rightInTest = (rightOf(0) ? 1 : 0) + (rightOf(1) ? 1 : 0);

        const QString practice = idOf(start(module, true, auth));
        QVERIFY(!practice.isEmpty());
        http().postJson(QStringLiteral("/api/CustomUserAnswer/create"),
                        Json{{"customUserExam_id", practice.toStdString()}, {"question_id", ids[2]}, {"selected_option", paper[2]["correct_option"]},
                             {"attempted", true}, {"time", "00:00:20"}},
                        auth);

        const Json after = pool();
        const Json report = after["practiceReport"];
        QCOMPARE(report.value("attemptedQuestion", -1), 3);
        QCOMPARE(report.value("correctAnswersCount", -1), rightInTest + 1);
        QCOMPARE(report.value("incorrectAnswersCount", -1), 2 - rightInTest);
        QCOMPARE(report.value("skippedAnswersCount", -1), 1);
        QCOMPARE(after["attemptList"].size(), size_t(1));
        QCOMPARE(after["attemptList"][0].value("attemptedQuestion", -1), 2);
    }

    // A practice is no attempt of its test: the first timed sitting after one is attempt 1, of a
    // bank test and of a custom module alike. The module's analysis keeps the practice's own
    // totals apart from its pool's, and its toppers list holds the one student who sat it.
    void aPracticeIsNoAttemptOfTheTest() {
        const Headers auth = newAccount("9813300006");
        QVERIFY(!auth.isEmpty());
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        const auto bankExam = [&](bool practice) {
            return http().postJson(QStringLiteral("/api/v2/UserExam/create"),
                                   Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                        {"start_time", "2026-01-01T09:00:00Z"}, {"end_time", "2026-01-01T09:15:00Z"}, {"isPractice", practice}},
                                   auth).json().value("_id", std::string());
        };
        const std::string bankPractice = bankExam(true);
        http().postJson(QStringLiteral("/api/UserAnswer/v2/createV2"),
                        Json{{"userExam_id", bankPractice}, {"question_id", paper[0]["_id"]}, {"selected_option", "A"}, {"attempted", true},
                             {"time", "00:00:20"}},
                        auth);
        const std::string bankTest = bankExam(false);
        const Json bankReport = http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(bankTest), auth).json();
        QCOMPARE(bankReport.value("isAttemptcount", -1), 1);

        const Json ids{paper[0]["_id"], paper[1]["_id"], paper[2]["_id"]};
        const Json made = http().postJson(QStringLiteral("/api/custom-module/quick-create-from-ids"), Json{{"question_ids", ids}}, auth).json();
        const QString module = QString::fromStdString(made["custom_test"].value("_id", std::string()));
        QVERIFY2(!module.isEmpty(), made.dump().c_str());
        const QString practice = idOf(start(module, true, auth));
        answer(practice, ids[0], auth);
        const QString sat = idOf(start(module, false, auth));
        answer(sat, ids[1], auth);
        answer(sat, ids[2], auth);
        const Json report = http().get(QStringLiteral("/api/getCustomReportBySubmit/") + sat, auth).json();
        QCOMPARE(report.value("isAttemptcount", -1), 1);

        const Json page = http().get(QStringLiteral("/api/getCustomUserExamList/%1?type=Custom").arg(module), auth).json();
        QCOMPARE(page["practiceReport"].value("attemptedQuestion", -1), 3);
        QCOMPARE(page["practiceSession"].value("attemptedQuestion", -1), 1);
        QCOMPARE(page["practiceSession"].value("userExam_id", std::string()), practice.toStdString());
        QCOMPARE(page["attemptList"][0].value("isAttemptcount", -1), 1);

        const Headers other = newAccount("9813300007");
        for (const char* path : {"/api/v2/getMeritList2/", "/api/FindMaxScore/"}) {
            const HttpResult toppers = http().get(QLatin1String(path) + module, auth);
            QCOMPARE(toppers.status, 200);
            const Json rows = toppers.json();
            QCOMPARE(int(rows.size()), 1);
            QCOMPARE(rows[0].value("rank", -1), 1);
            QCOMPARE(rows[0].value("isMyRank", false), true);
            QCOMPARE(rows[0].value("inCorrect", -1) + rows[0].value("correct", -1), 2);
            QCOMPARE(rows[0].value("totalMarks", -1), 12);
            // Nobody else's toppers list shows the student's own paper.
            QCOMPARE(http().get(QLatin1String(path) + module, other).status, 404);
        }
    }

    // The error book's ready-made module holds the book's active entries, and says so: two
    // questions got wrong in a bank test, then right in a module of them, are still in the book,
    // so its sentence does not call them wrong the last time they were met.
    void theErrorBookModuleSaysWhatItHolds() {
        const Headers auth = newAccount("9813300008");
        QVERIFY(!auth.isEmpty());
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        const std::string bank = http().postJson(QStringLiteral("/api/v2/UserExam/create"),
                                                 Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                                      {"start_time", "2026-01-01T09:00:00Z"}, {"end_time", "2026-01-01T09:15:00Z"}, {"isPractice", false}},
                                                 auth).json().value("_id", std::string());
        const auto wrongOf = [&](int i) { return paper[i]["correct_option"].get<std::string>() == "A" ? "B" : "A"; };
        for (int i = 0; i < 2; ++i)
            http().postJson(QStringLiteral("/api/UserAnswer/v2/createV2"),
                            Json{{"userExam_id", bank}, {"question_id", paper[i]["_id"]}, {"selected_option", wrongOf(i)}, {"attempted", true},
                                 {"time", "00:00:30"}},
                            auth);
        http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(bank), auth);
        const Json ids{paper[0]["_id"], paper[1]["_id"]};
        const Json made = http().postJson(QStringLiteral("/api/custom-module/quick-create-from-ids"), Json{{"question_ids", ids}}, auth).json();
        const QString module = QString::fromStdString(made["custom_test"].value("_id", std::string()));
        QVERIFY2(!module.isEmpty(), made.dump().c_str());
        const QString sat = idOf(start(module, false, auth));
        for (int i = 0; i < 2; ++i)
            http().postJson(QStringLiteral("/api/CustomUserAnswer/create"),
                            Json{{"customUserExam_id", sat.toStdString()}, {"question_id", ids[i]}, {"selected_option", paper[i]["correct_option"]},
                                 {"attempted", true}, {"time", "00:00:20"}},
                            auth);
        QCOMPARE(http().get(QStringLiteral("/api/getCustomReportBySubmit/") + sat, auth).status, 200);

        const Json preview = http().get(QStringLiteral("/api/custom-module/quick-create/error_book/preview"), auth).json()["preview"];
        QCOMPARE(preview.value("total_questions", -1), 2);
        // Named as the card that makes it ("Error Book Review"), not a second name.
        QCOMPARE(QString::fromStdString(preview.value("name", std::string())), QStringLiteral("Error Book Review"));
        const QString description = QString::fromStdString(preview.value("description", std::string()));
        QVERIFY2(!description.contains(QStringLiteral("last time")), qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("error book")), qPrintable(description));
    }

    // The bookmarks' practice dashboard counts the bookmarked questions answered in sessions over
    // bookmarks: a bookmarked question answered only in its bank test is not practised there.
    void theBookmarksPracticeCountsItsOwnAnswers() {
        const Headers auth = newAccount("9813300005");
        QVERIFY(!auth.isEmpty());
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        for (int i = 0; i < 3; ++i)
            http().postJson(QStringLiteral("/api/Bookmark/create"), Json{{"exam_id", "exam-card-t1"}, {"question_id", paper[i]["_id"]}, {"bookmarks", true}}, auth);
        const std::string bank = http().postJson(QStringLiteral("/api/v2/UserExam/create"),
                                                 Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                                      {"start_time", "2026-01-01T09:00:00Z"}, {"end_time", "2026-01-01T09:15:00Z"}, {"isPractice", true}},
                                                 auth)
                                     .json()
                                     .value("_id", std::string());
        http().postJson(QStringLiteral("/api/UserAnswer/v2/createV2"),
                        Json{{"userExam_id", bank}, {"question_id", paper[0]["_id"]}, {"selected_option", paper[0]["correct_option"]},
                             {"attempted", true}, {"time", "00:00:20"}},
                        auth);
        const auto answered = [&] {
            return http().get(QStringLiteral("/api/bookmarks/unified/practice-dashboard"), auth).json()["data"]["practice"].value("answered", -1);
        };
        QCOMPARE(answered(), 0);
        const Json started = http().postJson(QStringLiteral("/api/bookmarks/unified/start-practice"),
                                             Json{{"mode", "practice"}, {"title", "Bookmarked MCQs"}, {"question_ids", Json{paper[1]["_id"]}}}, auth).json();
        answer(QString::fromStdString(started["data"].value("userExamId", std::string())), paper[1]["_id"], auth);
        QCOMPARE(answered(), 1);
    }

private:
    SandboxHttp& http() {
        if (!http_) http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
        return *http_;
    }
    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
};
REGISTER_TEST(ModulePracticeResumeTest);

#include "module_practice_resume_test.moc"
