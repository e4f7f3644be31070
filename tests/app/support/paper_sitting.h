/*
 * Plays one student's whole attempt as plain HTTP calls: it opens the attempt, fetches the paper,
 * posts an answer for each question with the option the paper marks correct, then asks for the
 * report. The order matters, because the id from the first reply goes into the answers and into
 * the report's path.
 */
#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/json_kit.h"
#include "tests/support/await_task.h"

namespace testing_support {

// Sits a paper wholly right and hands it in through the sandbox under `apiRoot` (with or without
// its trailing slash), as the student of `token`; false when the attempt could not be started.
inline bool sitPaperWhollyRight(QString apiRoot, const QString& token, const QString& examId) {
    if (!apiRoot.endsWith(QLatin1Char('/'))) apiRoot += QLatin1Char('/');
    // A null body goes out as no bytes at all, which suits the GET calls; the reply comes back
    // parsed whatever its status, so success is judged from the JSON's shape.
    const auto call = [&](const QByteArray& method, const QString& path, const Json& body = Json()) {
        const HttpReply reply = awaitTask(resilient_http_shim::send(
            method, QUrl(apiRoot + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    };
    const Json started = call("POST", QStringLiteral("v2/UserExam/create"),
                              Json{{"exam_id", examId.toStdString()}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                   {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false}});
    const Json paper = call("GET", QStringLiteral("Exam/getAllQuestion/") + examId);
    // A started attempt is an object and a paper a non-empty array; anything else ends here,
    // before an answer is posted.
    if (!started.is_object() || !paper.is_array() || paper.empty()) return false;
    const std::string attempt = started.value("_id", std::string());
    Json answers = Json::array();
    for (const Json& q : paper)
        answers.push_back({{"userExam_id", attempt}, {"question_id", q["_id"]}, {"selected_option", q["correct_option"]},
                           {"attempted", true}, {"skipped", false}, {"guess", ""}, {"time", "00:00:30"}});
    call("POST", QStringLiteral("createUserAnswerByType?type=McqExam"), answers);
    call("GET", QStringLiteral("v2/getReportBySubmitV2/") + QString::fromStdString(attempt));
    return true;
}

}  // namespace testing_support
