#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QString>

#include "app/services/cache/account_http.h"

// What is wrong with a question, in the order the report sheet lists them.
enum class ReportReason { wrongCorrectAnswer, ambiguous, typo, imageMissing, outdated, duplicate, other };

namespace report_reason {
// "wrong_correct_answer", "ambiguous", … as the server takes them.
APP_EXPORT QString apiValue(ReportReason reason);
APP_EXPORT const QList<ReportReason>& all();
}  // namespace report_reason

// Reports a problem with a question to the content team. Never throws: every outcome is a
// message for the student, whether the report was taken, and whether the team already had it.
class APP_EXPORT QuestionReportService {
public:
    struct Result {
        bool deduped = false;
        QString message;
        bool ok = false;
    };

    explicit QuestionReportService(AccountHttp http = AccountHttp()) : http_(std::move(http)) {}

    // POST "/question-report" with the ids that are known, the source kind as the caller names
    // it ("Question", "ErrorBook" …), the reason, details (when not blank) and the attempt id
    // (when given). Refused before sending when signed out or without any id.
    QCoro::Task<Result> submit(QString questionId, QString mcqDisplayId, QString questionSource, ReportReason reason,
                               QString details = {}, QString userExamId = {}) const;

private:
    AccountHttp http_;
};
