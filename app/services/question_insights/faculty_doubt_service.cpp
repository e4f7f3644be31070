/*
 * Turns a student's doubt into one JSON POST and turns every outcome into a message plus a
 * taken-or-not flag. submit checks the sign-in, then the ids, then the text, and the first check
 * that fails decides the message without any request. The category goes out through apiValue,
 * while label gives the wording for people. Nothing is kept between calls.
 */
#include "app/services/question_insights/faculty_doubt_service.h"

#include "app/services/question_insights/question_insights_log.h"

namespace doubt_category {

QString apiValue(DoubtCategory category) {
    switch (category) {
    case DoubtCategory::conceptDoubt: return QStringLiteral("concept");
    case DoubtCategory::answerWrong: return QStringLiteral("answer_wrong");
    case DoubtCategory::explanationUnclear: return QStringLiteral("explanation_unclear");
    case DoubtCategory::imageIssue: return QStringLiteral("image_issue");
    case DoubtCategory::other: return QStringLiteral("other");
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // branch, compilers can warn when a new category has no case here.
    return {};
}

QString label(DoubtCategory category) {
    switch (category) {
    case DoubtCategory::conceptDoubt: return QStringLiteral("Concept doubt");
    case DoubtCategory::answerWrong: return QStringLiteral("Answer looks wrong");
    case DoubtCategory::explanationUnclear: return QStringLiteral("Explanation unclear");
    case DoubtCategory::imageIssue: return QStringLiteral("Image issue");
    case DoubtCategory::other: return QStringLiteral("Other");
    }
    return {};
}

const QList<DoubtCategory>& all() {
    // Built on the first call and alive until exit, so the returned reference stays valid. A new
    // category must be added here by hand, as the compiler does not compare this list with the
    // enum.
    static const QList<DoubtCategory> list{DoubtCategory::conceptDoubt, DoubtCategory::answerWrong, DoubtCategory::explanationUnclear,
                                           DoubtCategory::imageIssue, DoubtCategory::other};
    return list;
}

}  // namespace doubt_category

// The arguments are taken by value because the coroutine outlives the caller's statement. After
// the await no member is touched.
QCoro::Task<FacultyDoubtService::Result> FacultyDoubtService::submit(DoubtCategory category, QString doubtText, QString mcqDisplayId,
                                                                     QString questionId) const {
    if (http_.token().isEmpty()) co_return Result{QStringLiteral("Please log in to send a doubt."), false};
    const QString id = questionId.trimmed();
    const QString displayId = mcqDisplayId.trimmed();
    if (id.isEmpty() && displayId.isEmpty())
        co_return Result{QStringLiteral("Cannot identify this MCQ. Please reload and try again."), false};
    const QString text = doubtText.trimmed();
    if (text.isEmpty()) co_return Result{QStringLiteral("Please type your doubt before sending."), false};

    Json body = Json::object();
    // An unknown id is left out, not sent empty. With questionId "  " and mcqDisplayId " Q12 ",
    // only "mcq_display_id": "Q12" goes out.
    if (!id.isEmpty()) body["question_id"] = id.toStdString();
    if (!displayId.isEmpty()) body["mcq_display_id"] = displayId.toStdString();
    body["question_type"] = "mcq";
    body["doubt_text"] = text.toStdString();
    body["doubt_category"] = doubt_category::apiValue(category).toStdString();
    try {
        auto send = http_.send(PlatformRequest::post(QStringLiteral("/faculty-doubt/create"), PlatformHttp::encode(body), 15000));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply) co_return Result{QStringLiteral("Network error — please try again."), false};
        if (reply->statusCode >= 200 && reply->statusCode < 300) co_return Result{sentMessage(), true};
        const std::optional<Json> object = AccountHttp::objectOf(*reply);
        // A refusal shows the server's own words only when "error" is a non-empty string. An
        // absent key, an object or "" falls back to the stock text.
        const Json error = object ? object->value("error", Json()) : Json();
        co_return Result{error.is_string() && !error.get<std::string>().empty() ? QString::fromStdString(error.get<std::string>())
                                                                                : QStringLiteral("Could not send doubt"),
                         false};
    } catch (...) {
        // The student is told to try again; the reason goes to the debug log only.
        qCDebug(lcQuestionInsights).noquote() << "faculty doubt failed";
    }
    // An exception ends with the same message as a request that got no reply.
    co_return Result{QStringLiteral("Network error — please try again."), false};
}
