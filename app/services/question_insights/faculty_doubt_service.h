#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>

#include "app/services/cache/account_http.h"

// What a doubt about a question is about, in the order the sheet offers them.
enum class DoubtCategory { conceptDoubt, answerWrong, explanationUnclear, imageIssue, other };

namespace doubt_category {
// "concept", "answer_wrong", … as the server takes them.
APP_EXPORT QString apiValue(DoubtCategory category);
// "Concept doubt", "Answer looks wrong", … as the sheet shows them.
APP_EXPORT QString label(DoubtCategory category);
APP_EXPORT const QList<DoubtCategory>& all();
}  // namespace doubt_category

// Sends a student's doubt about an MCQ to the faculty (the platform answers with AI first and
// hands it on when unsure). Never throws: every outcome is a message for the student and
// whether the doubt was taken.
class APP_EXPORT FacultyDoubtService {
public:
    struct Result {
        QString message;
        bool ok = false;
    };

    explicit FacultyDoubtService(AccountHttp http = AccountHttp()) : http_(std::move(http)) {}

    // POST "/faculty-doubt/create" with the ids that are known, "question_type" "mcq", the doubt
    // and its category. Refused before sending when signed out, without any id, or without text.
    QCoro::Task<Result> submit(DoubtCategory category, QString doubtText, QString mcqDisplayId, QString questionId) const;

    static QString sentMessage() { return QStringLiteral("Doubt sent to faculty — you'll be notified when it's resolved."); }

private:
    AccountHttp http_;
};
