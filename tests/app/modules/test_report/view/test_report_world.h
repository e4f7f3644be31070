/*
 * Opens a sandbox window wired with two category stores and the test report module's routes, and
 * gives a test the means to create, answer and read back an attempt over HTTP. Requests travel
 * through resilient_http_shim to the sandbox, and call signs them with the token held in the
 * preferences. finishAttempt builds on sitAttempt and then fetches the report, arguments packs the
 * result into a route's argument map, and top waits for the page that appears. When the sandbox
 * isn't ready the constructor stops early and both store pointers stay null, so a test must check
 * world.ready() before it goes on.
 */
#pragma once
// The test report pages against the sandbox: the module's routes, the app-wide stores they read,
// and a submitted attempt of the demo student at a ten-question cardiology test.
#include <QDateTime>
#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/models/report_by_category_model.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"

namespace test_report_module {
void registerModule(ModuleRegistry& registry);
}

namespace test_report_testing {

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

inline const QString kExam = QStringLiteral("exam-card-t1");  // ten cardiology questions, key B except Q8 (A)
inline const QString kTitle = QStringLiteral("Cardiology Test 1");

// Member order matters: owner is declared after world, so it and the stores parented to it are
// destroyed first, while the scope that was given those stores still exists.
struct ReportWorld {
    SandboxScreenWorld world;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    ReportsCategoryStore* reports = nullptr;
    TestCategoryStore* tests = nullptr;

    explicit ReportWorld(bool dark = false, QSize size = {1000, 820}) : world(QStringLiteral("test_report"), dark, size) {
        if (!world.ready()) return;
        reports = new ReportsCategoryStore({}, owner.get());
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), reports);
        tests = new TestCategoryStore({}, owner.get());
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), tests);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        test_report_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.window()->show();
    }
    // Runs before the members are destroyed, so the pages leave while their stores are alive. The
    // predicate is false for every route, which keeps the pop from stopping at one, and the short
    // wait lets the event loop handle deferred deletions.
    ~ReportWorld() {
        if (!world.ready()) return;
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // A null body is sent as an empty payload, not as the text "null". Without a stored token the
    // Authorization header is still there, but empty.
    Json call(const QByteArray& method, const QString& path, const Json& body = Json()) {
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const HttpReply reply = awaitTask(resilient_http_shim::send(
            method, QUrl(ServiceRoots::apiRoot() + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }

    // A call to the sandbox's own switches ("/__sandbox/…"), beside the API root.
    Json admin(const QByteArray& method, const QString& path, const Json& body = Json()) {
        const QString api = ServiceRoots::apiRoot();
        // Drops the last segment of the API root before adding the path, so a root ending in
        // "/api" loses just that part.
        const HttpReply reply = awaitTask(resilient_http_shim::send(method, QUrl(api.left(api.lastIndexOf(QLatin1Char('/'))) + path),
                                                                    HttpHeaders{{"Content-Type", "application/json"}},
                                                                    body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // Whether the sandbox holds the attempt `ue` of the test as handed in.
    bool submittedOnServer(const QString& ue) {
        const Json listed = admin("GET", QStringLiteral("/__sandbox/attempts?exam=") + kExam);
        for (const Json& a : listed.value("data", Json::array()))
            if (a.value("id", std::string()) == ue.toStdString()) return a.value("submitted", false);
        // An attempt absent from the list counts as not handed in.
        return false;
    }

    // A submitted attempt: Q1, Q3 and Q6 right, Q2 wrong (guessed), Q4 wrong, the rest skipped. Its
    // id and the report row the timed test hands on.
    std::pair<QString, ReportByCategoryModel> finishAttempt() {
        const QString id = sitAttempt();
        // This request is the only step added to sitAttempt.
        const Json report = call("GET", QStringLiteral("/v2/getReportBySubmitV2/") + id);
        return {id, ReportByCategoryModel::fromJson(report)};
    }
    // The same attempt, answered and not handed in yet.
    QString sitAttempt() {
        const std::string now = Clock::now().toUTC().toString(Qt::ISODate).toStdString();
        const Json created = call("POST", QStringLiteral("/v2/UserExam/create"),
                                  Json{{"exam_id", kExam.toStdString()}, {"start_time", now}, {"end_time", now}});
        const std::string id = created.value("_id", std::string());
        // A guess repeats the chosen option under "guess"; for other answers the key is left out.
        auto answer = [&](const char* question, const char* option, const char* time, bool guess = false) {
            Json body{{"userExam_id", id}, {"question_id", question}, {"selected_option", option}, {"timePerQuestion", time}, {"attempted", true}};
            if (guess) body["guess"] = option;
            call("POST", QStringLiteral("/UserAnswer/v2/createV2"), body);
        };
        // With key B, the A for Q2 and the C for Q4 are wrong. Five answers are posted, so Q5 and
        // Q7 to Q10 stay skipped.
        answer("q-card-001", "B", "00:00:35");
        answer("q-card-002", "A", "00:02:40", true);
        answer("q-card-003", "B", "00:01:05");
        answer("q-card-004", "C", "00:00:12");
        answer("q-card-006", "B", "00:00:50");
        return QString::fromStdString(id);
    }

    static QVariantMap arguments(const QString& ue, const std::optional<ReportByCategoryModel>& report) {
        QVariantMap map{{"title", kTitle}, {"userexamId", ue}, {"examId", kExam}};
        // Without a report the key is missing from the map, not present with an empty value.
        if (report) map.insert("report", QVariant::fromValue(*report));
        return map;
    }

    template <typename Page>
    Page* top() {
        Page* page = nullptr;
        SandboxScreenWorld::waitFor([&] {
            // Starting from null on each poll drops a page found earlier that has since gone. With
            // several visible matches the last one found wins.
            page = nullptr;
            for (auto* p : world.window()->findChildren<Page*>())
                if (p->isVisible()) page = p;
            return page != nullptr;
        });
        return page;
    }
};

}  // namespace test_report_testing
