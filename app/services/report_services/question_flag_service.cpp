/*
 * Offers the fixed list of flag reasons and posts a student's flag on a question through the
 * report client.
 */
#include "app/services/report_services/question_flag_service.h"

using namespace json_kit;

namespace question_flags {

const QList<FlagReason>& flagReasons() {
    // Built once, on the first call, and handed out by reference, so callers need no copy.
    static const QList<FlagReason> reasons{
        {QStringLiteral("wrong_answer_key"), QStringLiteral("Wrong answer key")},
        {QStringLiteral("ambiguous"), QStringLiteral("Ambiguous question")},
        {QStringLiteral("outdated"), QStringLiteral("Outdated information")},
        {QStringLiteral("typo"), QStringLiteral("Typo / formatting")},
        {QStringLiteral("image_broken"), QStringLiteral("Image not loading")},
        {QStringLiteral("other"), QStringLiteral("Other")},
    };
    return reasons;
}

QCoro::Task<bool> QuestionFlagService::flag(QString comment, QString questionId, QString reason, QString userExamId) const {
    const ReportServiceClient client = client_;
    // An empty id would leave the path as /question//flag, so nothing is sent. An empty reason or
    // attempt id is passed on as it is.
    if (questionId.isEmpty()) co_return false;
    const Json body{{"user_exam_id", toStd(userExamId)}, {"reason", toStd(reason)}, {"comment", toStd(comment.trimmed())}};
    auto task = client.write(QStringLiteral("/question/") + ReportServiceClient::seg(questionId) + QStringLiteral("/flag"), body);
    co_return co_await std::move(task);
}

}  // namespace question_flags
