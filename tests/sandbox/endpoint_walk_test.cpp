/*
 * Replays a table of requests against a live sandbox and collects the mismatches, so that one run
 * reports them together. Setup signs in, takes the attempts and stores the ids it gets in a shared
 * map; fill() puts them into the {name} placeholders of paths and bodies, both in later setup
 * steps and in the table's rows. The rows run in table order against the same server with no reset
 * in between, and a row can store parts of its reply for the rows after it, so moving a row can
 * change what later ones see.
 */
#include <QFile>
#include <QTest>
#include <memory>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"

using namespace sandbox_tests;

namespace {

using Headers = QList<std::pair<QByteArray, QByteArray>>;

Json loadRows() {
    QFile file(build_paths::source(QStringLiteral("tests/sandbox/fixtures/endpoint_walk.json")));
    // An unreadable file gives no rows, which the walk's minimum row count turns into a failure
    // instead of an empty pass.
    if (!file.open(QIODevice::ReadOnly)) return Json::array();
    const QByteArray bytes = file.readAll();
    return Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false).value("rows", Json::array());
}

// A member by dotted path ("data._id"); a discarded value when absent.
Json memberAt(const Json& value, const QString& path) {
    // A pointer, because it is moved one level down per part: "data._id" steps to data, then to
    // _id. Only objects are entered, so a part that would index an array ends the search.
    const Json* at = &value;
    for (const QString& part : path.split(QLatin1Char('.'))) {
        if (!at->is_object() || !at->contains(part.toStdString())) return Json(Json::value_t::discarded);
        at = &(*at)[part.toStdString()];
    }
    return *at;
}

// Strings come back without their JSON quotes, since the result is put into paths and bodies:
// "abc" gives abc, while the number 7 gives 7 through dump().
QString text(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

}  // namespace

// Walks every path and verb the app's API client and its storage services call (the table in
// fixtures/endpoint_walk.json)
// against a sandbox where one attempt of each kind has been taken, and checks that each one is
// answered with the status and the reply shape (list or object) the client reads.
class EndpointWalkTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(sandbox_.start());
        http_ = std::make_unique<SandboxHttp>(sandbox_.baseUrl());
        const Json signedIn = http_->postJson(QStringLiteral("/api/user/LoginWithOtp2"),
                                              Json{{"phone", "9876500001"}, {"userOTP", "1234"}, {"deviceType", "Windows"},
                                                   {"deviceName", "walk"}, {"deviceId", "d-walk"}, {"deviceUniqueId", "d-walk"}}).json();
        // Has to be set before the steps below, as get() and post() send it with each request.
        auth_ = {{"Authorization", QByteArray::fromStdString(signedIn.value("token", std::string()))}};
        QVERIFY(!auth_.first().second.isEmpty());
        place_.insert(QStringLiteral("uid"), text(get("/api/user/getUser")["_id"]));
        takeTestAndMock();
        takeCustomTest();
        takeQuiz();
        // The setup helpers do not check their replies; a reply without an _id leaves an empty
        // string in the map, and this stops the run with the name of the placeholder concerned.
        for (auto it = place_.constBegin(); it != place_.constEnd(); ++it) QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
    }

    void everyPathAnswersWithTheShapeTheClientReads() {
        const Json rows = loadRows();
        QVERIFY(rows.size() > 200);
        QStringList failures;
        // A row holds verb, path, body, shape, and optionally a status and an object of names to
        // store. Placeholders are filled when the row's turn comes, so it sees what earlier rows
        // stored.
        for (const Json& row : rows) {
            const QString verb = text(row[0]);
            const QString path = fill(text(row[1]));
            const Json body = fill(row[2]);
            const std::string shape = row[3].get<std::string>();
            // Zero means that no particular status is asked for and any 2xx will do; a row that
            // stores names without fixing a status therefore has 0 in this place. With 404 here,
            // only 404 passes.
            const int expected = row.size() > 4 ? row[4].get<int>() : 0;
            // A null body sends the request with no content; an empty object still goes out as
            // JSON.
            const HttpResult r = body.is_null() ? http_->send(verb.toUtf8(), path, {}, auth_)
                                                : http_->postJsonAs(verb.toUtf8(), path, body, auth_);
            const Json reply = r.json();
            const bool statusOk = expected ? r.status == expected : (r.status >= 200 && r.status < 300);
            // "-" asks only for a body that is not empty, "*" for a list or an object, "A" for a
            // list; any other mark is checked as an object.
            const bool shapeOk = shape == "-"   ? !r.body.isEmpty()
                                 : shape == "*" ? (reply.is_array() || reply.is_object())
                                 : shape == "A" ? reply.is_array()
                                                : reply.is_object();
            if (!statusOk || !shapeOk)
                failures << QStringLiteral("%1 %2 -> %3 %4").arg(verb, path).arg(r.status).arg(QString::fromUtf8(r.body.left(160)));
            // An entry such as {"x": "data._id"} stores that member of the reply as {x} for later
            // rows, replacing an earlier value of the same name. This happens even when the row
            // itself has failed.
            if (row.size() > 5)
                for (const auto& [name, member] : row[5].items()) place_.insert(QString::fromStdString(name), text(memberAt(reply, text(member))));
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

private:
    Json get(const char* path) { return http_->get(fill(QString::fromLatin1(path)), auth_).json(); }
    // Fills both path and body, so a setup step can name an id that an earlier step stored. The
    // status is dropped.
    Json post(const char* path, const Json& body) { return http_->postJson(fill(QString::fromLatin1(path)), fill(body), auth_).json(); }
    QString idOf(const Json& reply) { return text(reply.value("_id", Json(""))); }

    // One submitted and one open attempt of a test and of a mock, and a sectioned mock started.
    void takeTestAndMock() {
        const auto start = [this](const char* path, const char* exam) {
            return idOf(post(path, Json{{"exam_id", exam}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                        {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"},
                                        {"isPractice", false}}));
        };
        place_.insert(QStringLiteral("ue"), start("/api/v2/UserExam/create", "exam-card-t1"));
        place_.insert(QStringLiteral("openUe"), start("/api/v2/UserExam/create", "exam-card-t1"));
        // The answers go in before the report is fetched, because fetching it is what submits the
        // attempt; openUe gets neither and stays open.
        post("/api/UserAnswer/v2/createV2", Json{{"userExam_id", "{ue}"}, {"question_id", "q-card-001"}, {"selected_option", "B"},
                                                 {"attempted", true}, {"time", "00:01:00"}});
        post("/api/UserAnswer/v2/createV2", Json{{"userExam_id", "{ue}"}, {"question_id", "q-card-002"}, {"selected_option", "A"},
                                                 {"attempted", true}, {"time", "00:02:00"}});
        get("/api/v2/getReportBySubmitV2/{ue}");
        place_.insert(QStringLiteral("mue"), start("/api/UserExam/createFullTestUserExam", "mock-grand-1"));
        // The mock's question id is read from its paper, and has to be stored before the answer
        // below names {mockQ}.
        place_.insert(QStringLiteral("mockQ"), text(get("/api/v2/getAllQuestion/mock-grand-1")[0]["_id"]));
        post("/api/UserAnswer/v2/createFullTestAnswer", Json{{"userExam_id", "{mue}"}, {"question_id", "{mockQ}"}, {"selected_option", "A"},
                                                            {"attempted", true}, {"time", "00:01:00"}, {"timePerQuestion", "00:01:00"}});
        get("/api/v2/getReportBySubmit/{mue}");
        // Started after the first is submitted: a new timed start closes a running attempt of the mock.
        place_.insert(QStringLiteral("openMue"), start("/api/UserExam/createFullTestUserExam", "mock-grand-1"));
        place_.insert(QStringLiteral("sue"), start("/api/UserExam/createFullTestUserExam", "mock-sectional-1"));
    }

    // Two custom tests (the second is renamed, re-rolled and deleted by the walk), one submitted
    // attempt of the first and one open attempt.
    void takeCustomTest() {
        const auto create = [this](const char* name) {
            // The nested braces of category make a list holding one object, [{"category_id":
            // "cat-card"}]; one pair fewer would send a bare object.
            return post("/api/CustomTest/create", Json{{"testName", name}, {"Description", ""}, {"NumberOfQuestions", 6},
                                                       {"time_duration", "00:10:00"}, {"category", {{{"category_id", "cat-card"}}}},
                                                       {"subcategory", Json::array()}, {"topic", Json::array()}, {"exam", Json::array()},
                                                       {"shuffle", false}});
        };
        const Json first = create("Walk cardio");
        place_.insert(QStringLiteral("ct"), idOf(first));
        place_.insert(QStringLiteral("ctQ"), text(first["question_id"][0]));
        // A separate test for the rows that change or delete one, so that the first keeps its
        // question and its attempts.
        place_.insert(QStringLiteral("ct2"), idOf(create("Walk spare")));
        // Holds the placeholder, not the id: post() fills {ct} on each call, so one body starts
        // both attempts.
        const Json start{{"customTest_id", "{ct}"}, {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:10:00Z"}, {"isPractice", true}};
        place_.insert(QStringLiteral("cue"), idOf(post("/api/customUserExamCreate?type=Custom", start)));
        place_.insert(QStringLiteral("openCue"), idOf(post("/api/customUserExamCreate?type=Custom", start)));
        post("/api/CustomUserAnswer/create", Json{{"customUserExam_id", "{cue}"}, {"question_id", "{ctQ}"}, {"selected_option", "B"},
                                                  {"attempted", true}, {"time", "00:00:30"}});
        get("/api/getCustomReportBySubmit/{cue}");
    }

    // Each step needs the id stored by the one before: the quiz gives its question and its
    // attempt, the answer names both, and the report closes the attempt.
    void takeQuiz() {
        place_.insert(QStringLiteral("quiz"), text(get("/api/QuizUserExam/getTodayQuiz")["quiz_id"]));
        place_.insert(QStringLiteral("quizQ"), text(get("/api/getAllQuestionByQuizId/{quiz}")[0]["_id"]));
        place_.insert(QStringLiteral("que"), idOf(post("/api/QuizUserExam/create", Json{{"quiz_id", "{quiz}"}, {"start_time", "a"}, {"end_time", "b"}})));
        post("/api/QuizUserAnswer/create", Json{{"quizUserExam_id", "{que}"}, {"quizQuestion_id", "{quizQ}"}, {"selected_option", "B"},
                                                {"attempted", true}, {"time", "00:00:20"}});
        get("/api/QuizUserExam/getReportBySubmit/{que}");
    }

    QString fill(QString value) const {
        // The braces are part of the search text, so "ue" replaces {ue} but leaves {mue} and
        // {openUe} alone, and the order of the hash does not matter. A name not in the map stays
        // in the text as written.
        for (auto it = place_.constBegin(); it != place_.constEnd(); ++it) value.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
        return value;
    }
    // Works on a copy and goes down through lists and objects, filling string values at any depth.
    // Object keys, numbers, booleans and null stay as they are.
    Json fill(const Json& value) const {
        if (value.is_string()) return fill(QString::fromStdString(value.get<std::string>())).toStdString();
        Json out = value;
        if (value.is_array() || value.is_object())
            for (auto& item : out.items()) item.value() = fill(item.value());
        return out;
    }

    testing_support::SandboxProcess sandbox_;
    std::unique_ptr<SandboxHttp> http_;
    Headers auth_;
    QHash<QString, QString> place_;
};
REGISTER_TEST(EndpointWalkTest);

#include "endpoint_walk_test.moc"
