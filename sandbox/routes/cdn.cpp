// Question papers published on the content CDN: the API's description of an exam's CDN copy,
// and the copy itself under /cdn/ (outside the API root, fetched without a sign-in token).
#include <QRegularExpression>

#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

int cdnVersion(const Json& exam) {
    const Json v = exam.value("cdn_version", Json());
    return v.is_number_integer() ? v.get<int>() : 0;
}

void cdnMeta(const SandboxState& state, const Request& req, Response& r) {
    const Json* exam = state.content().exam(req.params.value(QStringLiteral("examId")));
    if (!exam) return reply::fail(r, Status::NotFound, QStringLiteral("exam not found"));
    const int version = cdnVersion(*exam);
    if (version <= 0) return reply::ok(r, Json{{"has_cdn", false}, {"cdn_url", ""}, {"cdn_version", 0}});
    const QString url = QStringLiteral("%1/cdn/papers/%2/v%3.json")
                            .arg(state.origin(), QString::fromUtf8(QUrl::toPercentEncoding(textOf(*exam, "_id"))))
                            .arg(version);
    reply::ok(r, Json{{"has_cdn", true}, {"cdn_url", url.toStdString()}, {"cdn_version", version}});
}

// Any published version up to the current one is still on the CDN, with today's questions.
void cdnPaper(const SandboxState& state, const Request& req, Response& r) {
    static const QRegularExpression file(QStringLiteral("^v(\\d+)\\.json$"));
    const Json* exam = state.content().exam(req.params.value(QStringLiteral("examId")));
    const auto m = file.match(req.params.value(QStringLiteral("file")));
    if (!exam || !m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(1).toInt() > cdnVersion(*exam))
        return reply::text(r, "<html><body><h1>404 Not Found</h1></body></html>", "text/html", Status::NotFound);
    reply::json(r, Json{{"exam_id", exam->value("_id", "")},
                        {"version", m.captured(1).toInt()},
                        {"questions", state.content().paper(*exam)}});
}

}  // namespace

SANDBOX_ROUTES(cdn) {
    const SandboxState* state = &server.state();
    server.router().add("GET", "/api/v3/exam/:examId/cdn-meta",
                        [state](const Request& req, Response& r) { cdnMeta(*state, req, r); });
    server.router().add("GET", "/cdn/papers/:examId/:file",
                        [state](const Request& req, Response& r) { cdnPaper(*state, req, r); });
}
