#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QString>

#include "app/services/report_services/report_service_client.h"

namespace question_flags {

// One reason a student may give for a faulty question: the key sent and the label shown.
struct APP_EXPORT FlagReason {
    QString key;
    QString label;
};

// The reasons offered, in the order shown; the first is chosen when the sheet opens.
APP_EXPORT const QList<FlagReason>& flagReasons();

// Reports a question of a finished attempt to the content team. Keeps no state.
class APP_EXPORT QuestionFlagService {
public:
    explicit QuestionFlagService(ReportServiceClient client = ReportServiceClient()) : client_(std::move(client)) {}

    // Sends one flag; true when the platform took it (a status below 400). `comment` is sent
    // trimmed, empty when none.
    QCoro::Task<bool> flag(QString comment, QString questionId, QString reason, QString userExamId) const;

private:
    ReportServiceClient client_;
};

}  // namespace question_flags
