#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/exam_report.h"
#include "app/models/json_kit.h"
#include "app/services/cache/account_http.h"

// "Re-Attempt Options": practice sets built from a finished attempt (the whole mock, or only
// its wrong, skipped, guessed or rushed questions), and the request that creates one.
namespace reattempt {

struct Option {
    QString icon;
    QString label;
    qint64 count = 0;
    QString filter;  // sent to the server
};

// The options shown for a report: the full mock always, each bucket only when it holds a
// question. "Rushed" counts wrong answers given in under 10 seconds.
QList<Option> optionsFor(const ExamReport& report);

// Asks for a practice attempt of one bucket. The reply's object (with "user_exam_id"), or
// {"error": reason} when the platform refused it, or nothing on any failure. A POST that
// creates an attempt is never repeated by the client.
QCoro::Task<std::optional<Json>> retryFilter(QString userExamId, QString filter, AccountHttp http = AccountHttp());

// The new attempt's id ("" when the reply has none or failed).
QString newAttemptId(const std::optional<Json>& result);
// The message after a failed retry.
QString failureMessage(const std::optional<Json>& result);

}  // namespace reattempt
