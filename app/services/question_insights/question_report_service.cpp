/*
 * Turns a student's complaint about a question into one POST and the reply into a message to show.
 * Input that cannot lead to a report is turned away before any request is made. After that, the
 * outcome depends on whether a reply came, then on its status, then on its body. Failures end as a
 * Result with ok false, so callers test ok and show the message either way.
 */
#include "app/services/question_insights/question_report_service.h"

#include "app/services/question_insights/question_insights_log.h"

namespace report_reason {

// The switch has no default, so a compiler can warn when a new reason lacks its text.
QString apiValue(ReportReason reason) {
    switch (reason) {
    case ReportReason::wrongCorrectAnswer: return QStringLiteral("wrong_correct_answer");
    case ReportReason::ambiguous: return QStringLiteral("ambiguous");
    case ReportReason::typo: return QStringLiteral("typo");
    case ReportReason::imageMissing: return QStringLiteral("image_missing");
    case ReportReason::outdated: return QStringLiteral("outdated");
    case ReportReason::duplicate: return QStringLiteral("duplicate");
    case ReportReason::other: return QStringLiteral("other");
    }
    // Reached only by a value outside the enumerators, which gives a null text.
    return {};
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. A new reason must be added here as well as to the enum and apiValue().
const QList<ReportReason>& all() {
    static const QList<ReportReason> list{ReportReason::wrongCorrectAnswer, ReportReason::ambiguous, ReportReason::typo,
                                          ReportReason::imageMissing,       ReportReason::outdated,  ReportReason::duplicate,
                                          ReportReason::other};
    return list;
}

}  // namespace report_reason

namespace {

// The server's own words for a refusal: "message", else "error", when the body is an object.
QString questionReportRefusal(const HttpReply& reply) {
    const std::optional<Json> object = AccountHttp::objectOf(reply);
    // The first non-empty text wins: an empty "message" with "error" set to "closed" gives
    // "closed". A value that is not text is passed over.
    for (const char* key : {"message", "error"}) {
        // Both branches of the conditional yield a value, so the reference binds to a temporary
        // that lasts until the end of this pass of the loop.
        const Json& value = object ? json_kit::valueAt(*object, key) : Json();
        if (value.is_string() && !value.get<std::string>().empty()) return json_kit::toQString(value.get<std::string>());
    }
    return QStringLiteral("Could not submit");
}

}  // namespace

QCoro::Task<QuestionReportService::Result> QuestionReportService::submit(QString questionId, QString mcqDisplayId, QString questionSource,
                                                                         ReportReason reason, QString details, QString userExamId) const {
    const QString network = QStringLiteral("Network error — please try again.");
    if (http_.token().isEmpty()) co_return Result{false, QStringLiteral("Please log in to report."), false};
    // Trimming comes before the test, so an id made only of blanks counts as missing. One of the
    // two ids is enough to go on.
    const QString id = questionId.trimmed();
    const QString displayId = mcqDisplayId.trimmed();
    if (id.isEmpty() && displayId.isEmpty())
        co_return Result{false, QStringLiteral("Cannot identify this MCQ. Please reload and try again."), false};

    // Optional keys are left out rather than sent empty. The source and the reason always go
    // along, even when the source is empty.
    Json body = Json::object();
    if (!id.isEmpty()) body["question_id"] = id.toStdString();
    if (!displayId.isEmpty()) body["mcq_display_id"] = displayId.toStdString();
    body["question_source"] = questionSource.toStdString();
    body["reason"] = report_reason::apiValue(reason).toStdString();
    if (const QString text = details.trimmed(); !text.isEmpty()) body["details"] = text.toStdString();
    if (!userExamId.isEmpty()) body["user_exam_id"] = userExamId.toStdString();
    // The coroutine keeps its own copy of the client and uses no member after the wait, so the
    // reply can be handled even if this service has gone by then.
    const AccountHttp http = http_;
    try {
        auto send = http.send(PlatformRequest::post(QStringLiteral("/question-report"), PlatformHttp::encode(body)));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply) co_return Result{false, network, false};
        // Any status from 200 to 299 counts as taken; 304 or 404 is a refusal and shows the
        // server's words when it gave some.
        if (reply->statusCode < 200 || reply->statusCode >= 300) co_return Result{false, questionReportRefusal(*reply), false};
        const std::optional<Json> object = AccountHttp::objectOf(*reply);
        // Only the JSON value true counts: the text "true" or the number 1 does not. A reply whose
        // body is no object still counts as a new report.
        const bool deduped = object && json_kit::valueAt(*object, "deduped") == true;
        // A repeated report is a success too: ok is true in both cases and only deduped and the
        // message differ.
        co_return Result{deduped,
                         deduped ? QStringLiteral("You already reported this — the team is on it.") : QStringLiteral("Thanks — report received."),
                         true};
    } catch (const std::exception& e) {
        // The exception text goes to the log only; control then falls through to the network
        // message below.
        qCDebug(lcQuestionInsights).noquote() << "question report failed:" << e.what();
    }
    co_return Result{false, network, false};
}
