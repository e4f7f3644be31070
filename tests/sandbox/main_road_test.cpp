#include <QRegularExpression>
#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// The platform's main road as the app walks it: sign in with a code, start a test, answer
// singly and in a batch, read the palette, submit, and read the report and solutions.
class SandboxMainRoadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(sandbox.start()); }

    void signInWithCodes_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("code");  // "log": the code the sandbox printed
        QTest::addColumn<int>("status");
        QTest::newRow("demo account, demo code") << QStringLiteral("9876500001") << QStringLiteral("1234") << 200;
        QTest::newRow("cohort account, logged code") << QStringLiteral("9876500100") << QStringLiteral("log") << 200;
        QTest::newRow("cohort account, demo code refused") << QStringLiteral("9876500101") << QStringLiteral("1234") << 400;
        QTest::newRow("unknown number") << QStringLiteral("9000000000") << QStringLiteral("1234") << 404;
    }
    void signInWithCodes() {
        QFETCH(QString, phone);
        QFETCH(QString, code);
        QFETCH(int, status);
        const HttpResult sent = http().postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", phone.toStdString()}});
        if (code == QLatin1String("log")) {
            QCOMPARE(sent.status, 200);
            static const QRegularExpression line(QStringLiteral("code for \\*+(\\d{4}): (\\d{4})"));
            QString found;
            for (auto it = line.globalMatch(sandbox.drainOutput(300)); it.hasNext();) {
                const auto m = it.next();
                if (m.captured(1) == phone.right(4)) found = m.captured(2);
            }
            QVERIFY(!found.isEmpty());
            code = found;
        }
        const HttpResult r = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"),
                                             Json{{"phone", phone.toStdString()}, {"userOTP", code.toStdString()},
                                                  {"deviceType", "Windows"}, {"deviceName", "test"}, {"deviceId", "d1"}, {"deviceUniqueId", "d1"}});
        QCOMPARE(r.status, status);
        if (status != 200) return;
        const std::string token = r.json()["token"].get<std::string>();
        // The token opens the account, and a code is good for one sign-in only.
        const HttpResult me = http().get(QStringLiteral("/api/user/getUser"), {{"Authorization", QByteArray::fromStdString(token)}});
        QCOMPARE(me.status, 200);
        QVERIFY(QString::fromStdString(me.json()["phone"].get<std::string>()).endsWith(phone.right(4)));
        if (code != QLatin1String("1234"))
            QCOMPARE(http().postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", phone.toStdString()}, {"userOTP", code.toStdString()}}).status, 400);
    }

    void deletedAccountIsMarked() {
        const HttpResult r = http().postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", "9876500099"}});
        QCOMPARE(r.status, 500);
        QCOMPARE(r.json()["code"].get<std::string>(), std::string("ERROR_REGISTER_User"));
    }

    void examRoadFiguresFollowTheAnswers() {
        const QByteArray token = signIn();
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", token}};
        QCOMPARE(http().get(QStringLiteral("/api/user/getUser")).status, 401);

        const HttpResult created = http().postJson(QStringLiteral("/api/v2/UserExam/create"),
            Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                 {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false}}, auth);
        QCOMPARE(created.status, 201);
        const std::string ue = created.json()["_id"].get<std::string>();
        QCOMPARE(created.json()["start_time"].get<std::string>(), std::string("2025-01-10T10:00:00Z"));

        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        QCOMPARE(paper.size(), size_t(10));
        // Answer: q1 right (B), q2 wrong (A), q3 right after changing from a wrong answer, q4 marked for review.
        const auto answer = [&](int i, const char* option, bool review = false) {
            return Json{{"userExam_id", ue}, {"question_id", paper[i]["_id"]}, {"selected_option", option},
                        {"attempted", std::string(option) != ""}, {"attempted_marked_for_review", false}, {"skipped", false},
                        {"guess", ""}, {"marked_for_review", review}, {"time", "00:00:30"}, {"previousSelected", ""}};
        };
        QCOMPARE(http().postJson(QStringLiteral("/api/UserAnswer/v2/createV2"), answer(0, "B"), auth).status, 201);
        const HttpResult wrong = http().postJson(QStringLiteral("/api/UserAnswer/v2/createV2"), answer(1, "A"), auth);
        QCOMPARE(wrong.json()["is_correct"].get<bool>(), false);
        QCOMPARE(http().postJson(QStringLiteral("/api/UserAnswer/v2/createV2"), answer(2, "A"), auth).status, 201);
        Json batch = Json::array({answer(2, "B"), answer(3, "", true)});
        QCOMPARE(http().postJson(QStringLiteral("/api/createUserAnswerByType?type=MockExam"), batch, auth).status, 201);

        const Json counts = http().get(QStringLiteral("/api/v2/questionPalleteCountV2/") + QString::fromStdString(ue), auth).json();
        QCOMPARE(counts["attempted"].get<int>(), 3);
        QCOMPARE(counts["marked_for_review"].get<int>(), 1);
        QCOMPARE(counts["not_visited"].get<int>(), 6);
        const Json palette = http().get(QStringLiteral("/api/v2/questionPalleteV2/") + QString::fromStdString(ue), auth).json();
        QCOMPARE(palette.size(), size_t(10));
        QCOMPARE(palette[3]["marked_for_review"].get<bool>(), true);

        const Json report = http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth).json();
        QCOMPARE(report["correctAnswers"].get<int>(), 2);
        QCOMPARE(report["incorrectAnswers"].get<int>(), 1);
        QCOMPARE(report["Attemptquetion"].get<int>(), 3);
        QCOMPARE(report["mymark"].get<double>(), 7.0);  // 2 × 4 − 1
        QCOMPARE(report["mark"].get<double>(), 40.0);
        QCOMPARE(report["accuracyPercentage"].get<std::string>(), std::string("66.67"));
        QCOMPARE(report["incorrect_correct"].get<int>(), 1);
        // The paper's national field: thousands of candidates, this one among them.
        const Json field = http().get(QStringLiteral("/__sandbox/figures?phone=9876500001")).json()["data"]["exams"]["exam-card-t1"];
        QCOMPARE(report["candidate"].get<int>(), field.value("field", -1));
        QVERIFY(report["candidate"].get<int>() > 1000);
        QVERIFY(report["userRank"].get<int>() >= 1);

        // Submitted answers are frozen; the solutions show them.
        QCOMPARE(http().postJson(QStringLiteral("/api/UserAnswer/v2/createV2"), answer(4, "C"), auth).status, 400);
        const Json solutions = http().get(QStringLiteral("/api/v2/getSolutionV2/") + QString::fromStdString(ue) + "?type=", auth).json();
        QCOMPARE(solutions[0]["selected_option"].get<std::string>(), std::string("B"));
        QCOMPARE(solutions[0]["is_correct"].get<bool>(), true);
        QCOMPARE(solutions[1]["is_correct"].get<bool>(), false);
        QCOMPARE(solutions[4]["selected_option"].get<std::string>(), std::string(""));

        const Json history = http().get(QStringLiteral("/api/getMcqUserTestList/exam-card-t1"), auth).json();
        QCOMPARE(history["attemptList"].size(), size_t(1));
        QCOMPARE(history["isAttempt"].get<bool>(), true);
        // Another student's token does not reach this attempt.
        QCOMPARE(http().get(QStringLiteral("/api/v2/getSolutionV2/") + QString::fromStdString(ue),
                            {{"Authorization", signIn(QStringLiteral("9876500102"))}}).status, 404);
    }

    // A practice attempt's solutions are there while it is under way (its answers are judged as
    // they come); a timed one's only once it is handed in.
    void solutionsOfAnAttemptUnderWay_data() {
        QTest::addColumn<bool>("practice");
        QTest::addColumn<int>("status");
        QTest::newRow("practice") << true << 200;
        QTest::newRow("timed test") << false << 403;
    }
    void solutionsOfAnAttemptUnderWay() {
        QFETCH(bool, practice);
        QFETCH(int, status);
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", signIn()}};
        const std::string ue = http().postJson(QStringLiteral("/api/v2/UserExam/create"),
            Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                 {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", practice}}, auth)
                                   .json()["_id"].get<std::string>();
        http().postJson(QStringLiteral("/api/UserAnswer/v2/createV2"),
                        Json{{"userExam_id", ue}, {"question_id", "q-card-001"}, {"selected_option", "B"}, {"attempted", true},
                             {"time", "00:00:40"}}, auth);
        const HttpResult solutions = http().get(QStringLiteral("/api/v2/getSolutionV2/") + QString::fromStdString(ue) + "?type=", auth);
        QCOMPARE(solutions.status, status);
        if (!practice) return;
        const Json rows = solutions.json();
        QCOMPARE(rows.size(), size_t(10));
        QCOMPARE(rows[0]["selected_option"].get<std::string>(), std::string("B"));
        QCOMPARE(rows[0]["is_correct"].get<bool>(), true);
    }

    // A guess is scored as the option guessed, whichever form the record takes: the timed exam
    // repeats the choice in "guess", the older screens send the guess alone with no selected
    // option. A bare flag names no option and cannot be scored. (Question 1's key is B.)
    void guessRecordsAreScored_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("guess");  // "flag": the boolean true
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("incorrect");
        QTest::addColumn<int>("correctGuesses");
        QTest::addColumn<int>("wrongGuesses");
        QTest::addColumn<double>("marks");
        QTest::newRow("guess alone, right") << "" << "B" << 1 << 0 << 1 << 0 << 4.0;
        QTest::newRow("guess alone, wrong") << "" << "A" << 0 << 1 << 0 << 1 << -1.0;
        QTest::newRow("guess repeating the choice") << "B" << "B" << 1 << 0 << 1 << 0 << 4.0;
        QTest::newRow("choice without a guess") << "A" << "" << 0 << 1 << 0 << 0 << -1.0;
        QTest::newRow("bare flag, no option") << "" << "flag" << 0 << 0 << 0 << 0 << 0.0;
    }
    void guessRecordsAreScored() {
        QFETCH(QString, selected);
        QFETCH(QString, guess);
        QFETCH(int, correct);
        QFETCH(int, incorrect);
        QFETCH(int, correctGuesses);
        QFETCH(int, wrongGuesses);
        QFETCH(double, marks);
        if (guessToken_.isEmpty()) guessToken_ = signIn(QStringLiteral("9876500104"));
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", guessToken_}};
        const HttpResult created = http().postJson(QStringLiteral("/api/v2/UserExam/create"),
            Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                 {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false}}, auth);
        QCOMPARE(created.status, 201);
        const std::string ue = created.json()["_id"].get<std::string>();
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        const Json guessField = guess == QLatin1String("flag") ? Json(true) : Json(guess.toStdString());
        const HttpResult saved = http().postJson(QStringLiteral("/api/UserAnswer/v2/createV2"),
            Json{{"userExam_id", ue}, {"question_id", paper[0]["_id"]}, {"selected_option", selected.toStdString()},
                 {"attempted", !selected.isEmpty()}, {"attempted_marked_for_review", false}, {"skipped", false},
                 {"guess", guessField}, {"marked_for_review", false}, {"time", "00:00:30"}, {"previousSelected", ""}}, auth);
        QCOMPARE(saved.status, 201);
        const bool answered = correct + incorrect > 0;
        // The stored record keeps the fields as sent; a timed test's answer is judged only once the
        // test is submitted, so the record does not tell yet whether it is right.
        QCOMPARE(saved.json()["selected_option"].get<std::string>(), selected.toStdString());
        QCOMPARE(saved.json()["is_correct"].get<bool>(), false);
        QCOMPARE(saved.json()["skipped"].get<bool>(), false);

        const Json counts = http().get(QStringLiteral("/api/v2/questionPalleteCountV2/") + QString::fromStdString(ue), auth).json();
        QCOMPARE(counts["attempted"].get<int>(), answered ? 1 : 0);
        QCOMPARE(counts["guess"].get<int>(), guess.isEmpty() ? 0 : 1);
        const Json report = http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth).json();
        QCOMPARE(report["correctAnswers"].get<int>(), correct);
        QCOMPARE(report["incorrectAnswers"].get<int>(), incorrect);
        QCOMPARE(report["Attemptquetion"].get<int>(), answered ? 1 : 0);
        QCOMPARE(report["guessedAnswersCount"].get<int>(), correctGuesses + wrongGuesses);
        QCOMPARE(report["correctGuessCount"].get<int>(), correctGuesses);
        QCOMPARE(report["wrongGuessCount"].get<int>(), wrongGuesses);
        QCOMPARE(report["mymark"].get<double>(), marks);
        const Json solutions = http().get(QStringLiteral("/api/v2/getSolutionV2/") + QString::fromStdString(ue) + "?type=", auth).json();
        QCOMPARE(solutions[0]["is_correct"].get<bool>(), correct == 1);
    }

    // The bookmark question lists hold the student's own bookmarks: under one test or all of them,
    // and for practice split by whether a submitted attempt answered them; bulk bookmarking picks
    // the attempt's own questions.
    void bookmarkListsFollowTheBookmarks() {
        // A student of their own: a seeded account's history brings bookmarks of its own to
        // every list from the first read.
        const HttpResult joined = http().postJson(QStringLiteral("/api/user/register"),
                                                  Json{{"fullname", "Dr. Bookmarks"}, {"phone", "9811177003"}, {"username", "9811177003"}});
        QCOMPARE(joined.status, 201);
        const QList<std::pair<QByteArray, QByteArray>> auth{
            {"Authorization", QByteArray::fromStdString(joined.json()["data"].value("token", std::string()))}};
        for (const auto& [exam, question] : {std::pair{"exam-card-t1", "q-card-001"}, std::pair{"exam-neph-t1", "q-neph-001"}})
            QVERIFY(http().postJson(QStringLiteral("/api/Bookmark/create"),
                                    Json{{"bookmarks", true}, {"exam_id", exam}, {"question_id", question}}, auth).status < 300);
        const std::string ue = http().postJson(QStringLiteral("/api/v2/UserExam/create"),
            Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                 {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false}}, auth)
                                   .json()["_id"].get<std::string>();
        http().postJson(QStringLiteral("/api/UserAnswer/v2/createV2"),
                        Json{{"userExam_id", ue}, {"question_id", "q-card-001"}, {"selected_option", "B"}, {"attempted", true},
                             {"time", "00:01:00"}}, auth);
        http().postJson(QStringLiteral("/api/UserAnswer/v2/createV2"),
                        Json{{"userExam_id", ue}, {"question_id", "q-card-002"}, {"selected_option", "A"}, {"attempted", true},
                             {"time", "00:02:00"}}, auth);
        QCOMPARE(http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth).status, 200);
        // The attempt's solutions carry the bookmarks as they stand now.
        const auto bookmarkedInSolutions = [&] {
            QStringList out;
            for (const Json& row : http().get(QStringLiteral("/api/v2/getSolutionV2/") + QString::fromStdString(ue) + "?type=", auth).json())
                if (row.value("bookmarks", false)) out << QString::fromStdString(row.value("question_id", std::string()));
            return out;
        };
        QCOMPARE(bookmarkedInSolutions(), QStringList{"q-card-001"});

        const auto ids = [&](const QString& path) {
            QStringList out;
            for (const Json& q : http().get(path, auth).json()) out << QString::fromStdString(q.value("_id", std::string()));
            return out;
        };
        QCOMPARE(ids(QStringLiteral("/api/getMcqBookmarkQList/exam-card-t1?type=All%20Questions&isAll=false")), QStringList{"q-card-001"});
        QCOMPARE(ids(QStringLiteral("/api/getMcqBookmarkQList/x?type=All%20Questions&isAll=true")),
                 (QStringList{"q-card-001", "q-neph-001"}));
        QCOMPARE(ids(QStringLiteral("/api/getMcqPracticeQuestionList/x?type=Answered&isAll=true")), QStringList{"q-card-001"});
        QCOMPARE(ids(QStringLiteral("/api/getMcqPracticeQuestionList/x?type=Unanswered&isAll=true")), QStringList{"q-neph-001"});
        QVERIFY(ids(QStringLiteral("/api/getMockBookmarkQList/x?type=All%20Questions&isAll=true")).isEmpty());
        // Bulk bookmarking from the report picks the attempt's own questions: its one wrong
        // answer, then the whole paper with that one and the one bookmarked before already saved.
        // They join the student's one list of bookmarks.
        const auto bulk = [&](const char* filter) {
            return http().postJson(QStringLiteral("/api/bookmarks/unified/bulk-from-mock"),
                                   Json{{"attempt_id", ue}, {"filter", filter}}, auth).json()["data"];
        };
        const auto counts = [&](const char* filter) {
            const Json data = bulk(filter);
            return QStringLiteral("%1/%2").arg(data.value("created", -1)).arg(data.value("skipped", -1));
        };
        QCOMPARE(counts("wrong"), QStringLiteral("1/0"));
        QCOMPARE(counts("wrong"), QStringLiteral("0/1"));
        QCOMPARE(bookmarkedInSolutions(), (QStringList{"q-card-001", "q-card-002"}));
        QCOMPARE(counts("all"), QStringLiteral("8/2"));
        QCOMPARE(http().postJson(QStringLiteral("/api/bookmarks/unified/bulk-from-mock"),
                                 Json{{"attempt_id", ue}, {"filter", "loud"}}, auth).status, 400);

        QCOMPARE(ids(QStringLiteral("/api/getMcqBookmarkQList/exam-card-t1?type=All%20Questions&isAll=false")).size(), 10);
    }

    // A test made of the bookmarks names itself as the exam: its bookmark toggles are taken and
    // the bookmark stays with the test it came from (or the first paper that lists it).
    void theBookmarkTestTogglesBookmarks() {
        // A student of their own: the seeded accounts bring bookmarks of their history.
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", registered(QStringLiteral("9811177005"))}};
        const auto toggle = [&](bool on, const char* exam, const char* question) {
            return http().postJson(QStringLiteral("/api/Bookmark/create"),
                                   Json{{"bookmarks", on}, {"exam_id", exam}, {"question_id", question}}, auth).status;
        };
        const auto kept = [&] {
            QStringList out;
            for (const auto& row : http().get(QStringLiteral("/api/getbookmarklist"), auth).json())
                out << QString::fromStdString(row.value("exam_id", std::string()) + "/" + row.value("question_id", std::string()));
            return out;
        };
        QCOMPARE(toggle(true, "exam-neph-t1", "q-neph-001"), 201);
        QCOMPARE(toggle(false, "bookmarks", "q-neph-001"), 201);
        QVERIFY(kept().isEmpty());
        QCOMPARE(toggle(true, "bookmarks", "q-card-001"), 201);
        QCOMPARE(kept(), QStringList{"exam-card-t1/q-card-001"});
        QCOMPARE(toggle(true, "bookmarks", "q-nowhere"), 500);
        QCOMPARE(toggle(true, "exam-nowhere", "q-card-002"), 500);
    }

    // A practice over bookmarked questions shows each one as bookmarked, and one unbookmarked
    // from it as no longer so.
    void aBookmarkPracticeShowsTheTrueBookmarks() {
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", signIn(QStringLiteral("9876500106"))}};
        QCOMPARE(http().postJson(QStringLiteral("/api/Bookmark/create"),
                                 Json{{"bookmarks", true}, {"exam_id", "exam-neph-t1"}, {"question_id", "q-neph-001"}}, auth).status, 201);
        const Json started = http().postJson(QStringLiteral("/api/bookmarks/unified/start-practice"),
                                             Json{{"question_ids", {"q-neph-001", "q-card-009"}}, {"mode", "practice"}}, auth).json();
        // q-card-009 is past the account's seeded bookmarks: the practice's one question not bookmarked.
        const QString attempt = QString::fromStdString(started["data"].value("userExamId", std::string()));
        QVERIFY(!attempt.isEmpty());
        const auto marks = [&] {
            QStringList out;
            for (const auto& row : http().get(QStringLiteral("/api/getPracticeQuestionList/%1?type=All%20Questions").arg(attempt), auth).json())
                out << QString::fromStdString(row.value("_id", std::string())) + (row.value("bookmarks", false) ? "+" : "-");
            return out;
        };
        // The practice's counts say "Bookmarked" for the questions the student bookmarked, on
        // every page that counts an attempt, never for the practice's other questions.
        const auto bookmarked = [&] {
            QList<int> out;
            for (const char* path : {"getReportByPracticeSubmit2", "getBookmarkPracticeReport", "getQuestionCountForPractice2"})
                out << http().get(QStringLiteral("/api/%1/%2").arg(QLatin1String(path), attempt), auth).json().value("bookmarkCount", -1);
            return out;
        };
        QCOMPARE(marks(), (QStringList{"q-neph-001+", "q-card-009-"}));
        QCOMPARE(bookmarked(), (QList<int>{1, 1, 1}));
        QCOMPARE(http().postJson(QStringLiteral("/api/Bookmark/create"),
                                 Json{{"bookmarks", false}, {"exam_id", "bookmarks"}, {"question_id", "q-neph-001"}}, auth).status, 201);
        QCOMPARE(marks(), (QStringList{"q-neph-001-", "q-card-009-"}));
        QCOMPARE(bookmarked(), (QList<int>{0, 0, 0}));
    }

    // Resetting "MCQ Bank Bookmarks" drops the bookmarks on test questions and keeps those on
    // mock questions; "Mock Exam Bookmarks" drops the rest.
    void resetClearsBookmarksByKind() {
        // A student of their own: the seeded accounts bring bookmarks of their history.
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", registered(QStringLiteral("9811177004"))}};
        for (const auto& [exam, question] : {std::pair{"exam-card-t1", "q-card-001"}, std::pair{"mock-grand-1", "q-card-011"}})
            QVERIFY(http().postJson(QStringLiteral("/api/Bookmark/create"),
                                    Json{{"bookmarks", true}, {"exam_id", exam}, {"question_id", question}}, auth).status < 300);
        const auto bookmarked = [&] {
            QStringList out;
            for (const auto& row : http().get(QStringLiteral("/api/getbookmarklist"), auth).json())
                out << QString::fromStdString(row.value("question_id", std::string()));
            return out;
        };
        QCOMPARE(bookmarked(), (QStringList{"q-card-001", "q-card-011"}));
        QCOMPARE(http().get(QStringLiteral("/api/deleteAllHistory?type=video&type=mcqBookmark"), auth).status, 200);
        QCOMPARE(bookmarked(), QStringList{"q-card-011"});
        QCOMPARE(http().get(QStringLiteral("/api/deleteAllHistory?type=mockBookmark"), auth).status, 200);
        QVERIFY(bookmarked().isEmpty());
    }

private:
    // The token of a student registered just now under `phone`; empty when refused.
    QByteArray registered(const QString& phone) {
        const HttpResult joined = http().postJson(QStringLiteral("/api/user/register"),
                                                  Json{{"fullname", "Dr. New"}, {"phone", phone.toStdString()}, {"username", phone.toStdString()}});
        return QByteArray::fromStdString(joined.json()["data"].value("token", std::string()));
    }
    QByteArray signIn(const QString& phone = QStringLiteral("9876500001")) {
        http().postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", phone.toStdString()}});
        QString code = QStringLiteral("1234");
        if (phone != QLatin1String("9876500001")) {
            static const QRegularExpression line(QStringLiteral("code for \\*+(\\d{4}): (\\d{4})"));
            for (auto it = line.globalMatch(sandbox.drainOutput(300)); it.hasNext();) {
                const auto m = it.next();
                if (m.captured(1) == phone.right(4)) code = m.captured(2);
            }
        }
        const Json r = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", phone.toStdString()}, {"userOTP", code.toStdString()}}).json();
        return QByteArray::fromStdString(r.value("token", std::string()));
    }
    SandboxHttp& http() {
        if (!http_) http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
        return *http_;
    }
    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
    QByteArray guessToken_;  // one sign-in for every row (codes per number are limited)
};
REGISTER_TEST(SandboxMainRoadTest);

#include "main_road_test.moc"
