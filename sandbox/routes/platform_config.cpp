#include <QDate>
#include <QDateTime>

#include "sandbox/src/clock.h"
#include "sandbox/src/exam_calendar.h"
#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"

// The remote-config document and the desktop update feed the program reads at start.

namespace {
// The countdown's value, as the JSON text remote configuration carries: the track's exam, on the
// day every student's coach, planner and profile count to until they pick one of their own.
// Under "exams", each track offered at sign-up has its own name and day: the program counts to
// the one its student prepares for.
std::string examCountdownValue() {
    const QDate seedDay = sandbox::seedInstant().toLocalTime().date();
    const QDateTime moment = sandbox::ExamCalendar::trackMoment(seedDay);
    sandbox::Json exams = sandbox::Json::object();
    for (const QString& exam : sandbox::ExamCalendar::exams())
        exams[exam.toStdString()] = {{"exam_name", exam.toStdString()},
                                     {"target_iso", sandbox::ExamCalendar::trackMoment(seedDay, exam).toString(Qt::ISODate).toStdString()}};
    const sandbox::Json value{{"enabled", true},
                              {"target_iso", moment.toString(Qt::ISODate).toStdString()},
                              {"exam_name", sandbox::ExamCalendar::kExamName},
                              {"allow_dismiss", true},
                              {"motivations", {"One focused hour beats three distracted ones.", "Revise today what you got wrong yesterday."}},
                              {"exams", exams}};
    return value.dump();
}
}  // namespace

SANDBOX_ROUTES(platform_config) {
    sandbox::SandboxState* state = &server.state();
    server.router().add("GET", "/remote-config.json", [state](const sandbox::Request&, sandbox::Response& r) {
        // The oldest version still served is the version check's, so the two never disagree.
        const sandbox::Json version = state->seed().get("platform_services").value("version", sandbox::Json::object());
        sandbox::Json document{
            {"exam_countdown", examCountdownValue()},
            {"ui_skin", "default"},
            {"splash_duration_ms", 1500},
            {"maintenance_mode", false},
            {"min_supported_version", version.value("min_supported_version", std::string("26.0.0"))},
        };
        for (const auto& part : state->remoteConfigParts()) part(document);
        sandbox::reply::json(r, document);
    });
    server.router().add("GET", "/appcast.xml", [](const sandbox::Request&, sandbox::Response& r) {
        // The current version only: the demo never offers an update, and the version check's
        // latest version is this one too.
        r.setBody(QByteArrayLiteral(
                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">\n"
                      "  <channel>\n"
                      "    <title>pelskora_lms</title>\n"
                      "    <item>\n"
                      "      <title>Version 26.0.0</title>\n"
                      "      <description>Current release.</description>\n"
                      "      <enclosure url=\"http://127.0.0.1/downloads/pelskora_lms-26.0.0.msix\" "
                      "sparkle:version=\"26.0.0+72\" sparkle:os=\"windows\" type=\"application/octet-stream\"/>\n"
                      "    </item>\n"
                      "  </channel>\n"
                      "</rss>\n"),
                  QByteArrayLiteral("application/xml"));
    });
}
