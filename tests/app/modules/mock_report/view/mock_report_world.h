/*
 * Gives tests an exam that was really sat: call() sends one request to the sandbox API, takeMock()
 * chains several into an answered and reported attempt, and arguments() packs the outcome for a
 * report page. The token is read from the preferences at each request, so the student must be
 * signed in before takeMock() runs.
 */
#pragma once
// A submitted grand mock of the demo student in the sandbox, and the report pages' arguments.
#include <QVariantMap>
#include <utility>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/models/report_by_category_model.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"

namespace mock_report_testing {

using testing_support::awaitTask;


inline const QString kMock = QStringLiteral("mock-grand-1");
inline const QString kTitle = QStringLiteral("Grand Mock 1: DM/DrNB super-speciality pattern");

// Waits for the reply and hands back its parsed body alone, without the HTTP status. A null body
// goes out as no bytes, not as the text "null".
inline Json call(const QByteArray& method, const QString& path, const Json& body = Json()) {
    // Trailing slashes go first, so a root written with or without one gives a single slash before
    // the path.
    QString root = ServiceRoots::apiRoot();
    while (root.endsWith(QLatin1Char('/'))) root.chop(1);
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    const HttpReply reply = awaitTask(resilient_http_shim::send(
        method, QUrl(root + QLatin1Char('/') + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
        body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    return json_kit::parse(reply.body);
}

// Takes the grand mock as the demo student (the first `answers` questions answered) and submits
// it: the attempt's id and its report row as the linear mock hands it on.
inline std::pair<QString, ReportByCategoryModel> takeMock(int answers = 24) {
    const Json created = call("POST", "UserExam/createFullTestUserExam",
                              Json{{"exam_id", kMock.toStdString()}, {"start_time", "2026-01-01T09:00:00.000Z"},
                                   {"end_time", "2026-01-01T10:00:00.000Z"}});
    const QString ue = json_kit::textForm(json_kit::valueAt(created, "_id"));
    const Json paper = call("GET", "Exam/getAllQuestion/" + kMock);
    int n = 0;
    for (const Json& q : json_kit::asArray(paper)) {
        // With 24, the 25th question ends the loop; a shorter paper is answered whole.
        if (++n > answers) break;
        // Every third question gets B and the others A: 8 B and 16 A among 24.
        call("POST", "UserAnswer/v2/createFullTestAnswer",
             Json{{"userExam_id", ue.toStdString()}, {"question_id", json_kit::valueAt(q, "_id")},
                  {"selected_option", n % 3 ? "A" : "B"}, {"timePerQuestion", "00:00:45"}});
    }
    return {ue, ReportByCategoryModel::fromJson(call("GET", "v2/getReportBySubmitV2/" + ue))};
}

inline QVariantMap arguments(const QString& ue, const std::optional<ReportByCategoryModel>& report) {
    QVariantMap map{{"title", kTitle}, {"userexamId", ue}, {"examId", kMock}, {"category_id", "cat-mocks"},
                    {"isTrend", true}, {"showPredictive", true}};
    // Without a report the key is absent, not present with an empty value.
    if (report) map.insert("report", QVariant::fromValue(*report));
    return map;
}

}  // namespace mock_report_testing
