/*
 * Turns a finished attempt's report into a list of practice choices, and asks the platform to
 * create one of them. The filter text an option carries is what retryFilter posts. Its result
 * keeps three outcomes apart by shape: an object without "error" is the new attempt, an object
 * with "error" is a refusal, and nothing is a failure. newAttemptId and failureMessage read that
 * shape.
 */
#include "app/modules/exam_report/store/reattempt_options.h"

#include "app/modules/exam_report/store/time_behaviour_content.h"
#include "app/services/report_services/report_service_client.h"

using namespace json_kit;

namespace reattempt {

QList<Option> optionsFor(const ExamReport& r) {
    // A time that is missing or can't be read counts as 0 seconds here, so a wrong answer without
    // a time counts as rushed.
    qint64 rushed = 0;
    for (const TimeAnalytics& t : r.timeAnalytics.value_or(QList<TimeAnalytics>()))
        if (t.incorrect.value_or(false) && TimeBehaviourContent::hmsToSeconds(t.timePerQuestion) < 10) ++rushed;
    QList<Option> all{{QStringLiteral("refresh"), QStringLiteral("Retry Full Mock"), r.Question.value_or(0), QStringLiteral("all")},
                      {QStringLiteral("close"), QStringLiteral("Wrong Only"), r.incorrectAnswers.value_or(0), QStringLiteral("wrong")},
                      {QStringLiteral("skip_next"), QStringLiteral("Skipped Only"), r.skippedAnswers.value_or(0), QStringLiteral("skipped")},
                      {QStringLiteral("help_outline"), QStringLiteral("Guessed Only"), r.guessedAnswersCount.value_or(0), QStringLiteral("guessed")},
                      {QStringLiteral("timer"), QStringLiteral("Rushed Only"), rushed, QStringLiteral("rushed")}};
    // The full mock goes in without a look at its count, so the list is never empty.
    QList<Option> shown{all.first()};
    for (int i = 1; i < all.size(); ++i)
        if (all[i].count >= 1) shown << all[i];
    return shown;
}

QCoro::Task<std::optional<Json>> retryFilter(QString userExamId, QString filter, AccountHttp http) {
    // Without an id or a token nothing is sent, and the result is the same as for a failed
    // request.
    if (userExamId.isEmpty() || http.token().isEmpty()) co_return std::nullopt;
    PlatformRequest request = PlatformRequest::post(QStringLiteral("/mock-attempt/") + ReportServiceClient::seg(userExamId) + QStringLiteral("/retry"),
                                                    PlatformHttp::encode(Json{{"filter", toStd(filter)}}), ReportServiceClient::kTimeoutMs);
    // A lost reply does not tell whether the attempt was created, so sending again could create a
    // second one.
    request.retrying = false;
    try {
        auto task = http.send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(task);
        if (!reply || reply->statusCode >= 400) co_return std::nullopt;
        const Json decoded = parse(reply->body);
        if (decoded.is_discarded()) co_return std::nullopt;
        const Json& payload = ReportServiceClient::envelope(decoded);
        if (!payload.is_object()) co_return std::nullopt;
        // Only a literal false is a refusal; any other "ok" lets the payload through as the
        // result. A refusal without a reason still gets a code, so "error" is never empty.
        if (valueAt(payload, "ok") == Json(false)) {
            const QString reason = textForm(valueAt(payload, "reason"));
            co_return Json{{"error", toStd(reason.isEmpty() ? QStringLiteral("retry_failed") : reason)}};
        }
        co_return payload;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QString newAttemptId(const std::optional<Json>& result) {
    if (!result || result->contains("error")) return QString();
    return textForm(valueAt(*result, "user_exam_id"));
}

// The code "network" matches neither known reason, so a missing result gets the general message,
// as does a reason not listed here.
QString failureMessage(const std::optional<Json>& result) {
    const QString code = result ? textForm(valueAt(*result, "error")) : QStringLiteral("network");
    if (code == QLatin1String("no_questions_match_filter")) return QStringLiteral("Nothing to re-attempt in this bucket.");
    if (code == QLatin1String("not_your_attempt")) return QStringLiteral("This attempt isn't yours.");
    return QStringLiteral("Couldn't start the retry. Try again in a moment.");
}

}  // namespace reattempt
