#include <QDate>
#include <QDateTime>

#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"

// The remote-config document and the desktop update feed the program reads at start.

namespace {
// The countdown's value, as the JSON text remote configuration carries: the cohort's exam on the
// second Sunday of the month three months from now, 09:00 local time.
std::string examCountdownValue() {
    QDate day = QDate::currentDate().addMonths(3);
    day = QDate(day.year(), day.month(), 1);
    while (day.dayOfWeek() != Qt::Sunday) day = day.addDays(1);
    day = day.addDays(7);
    const sandbox::Json value{{"enabled", true},
                              {"target_iso", QDateTime(day, QTime(9, 0)).toString(Qt::ISODate).toStdString()},
                              {"exam_name", "NEET PG"},
                              {"allow_dismiss", true},
                              {"motivations", {"One focused hour beats three distracted ones.", "Revise today what you got wrong yesterday."}}};
    return value.dump();
}
}  // namespace

SANDBOX_ROUTES(platform_config) {
    server.router().add("GET", "/remote-config.json", [](const sandbox::Request&, sandbox::Response& r) {
        sandbox::reply::json(r, sandbox::Json{
            {"exam_countdown", examCountdownValue()},
            {"ui_skin", "default"},
            {"splash_duration_ms", 1500},
            {"maintenance_mode", false},
            {"min_supported_version", "26.0.0"},
        });
    });
    server.router().add("GET", "/appcast.xml", [](const sandbox::Request&, sandbox::Response& r) {
        // The current version only: the demo never offers an update.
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
