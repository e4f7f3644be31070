#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// Server-made study suggestions. Readers are strict: a text field holding another JSON type, a
// whole-number field holding a real, or a list field holding a non-list throws
// json_kit::ModelReadError (the reply is unreadable); list items that are not objects are skipped.

namespace practice_plans {

struct APP_EXPORT StudyPlanItem {
    QString kind = QStringLiteral("read");
    QString title;
    QString why;
    qint64 estMinutes = 20;
    std::optional<QString> contentId;
    std::optional<QString> contentUrl;
    std::optional<qint64> pageNo;
    static StudyPlanItem fromJson(const Json& json);
};

// Today's reading plan of the notes library.
struct APP_EXPORT StudyPlan {
    QString summary;
    QList<StudyPlanItem> items;
    QString source = QStringLiteral("unknown");
    static StudyPlan fromJson(const Json& json);
};

struct APP_EXPORT McqBankPlanItem {
    QString kind = QStringLiteral("test");
    QString title;
    QString why;
    qint64 estMinutes = 20;
    std::optional<QString> examId;
    std::optional<QString> topicSid;
    std::optional<QString> subcategorySid;
    static McqBankPlanItem fromJson(const Json& json);
};

// Today's practice plan of the MCQ bank.
struct APP_EXPORT McqBankPlan {
    QList<McqBankPlanItem> items;
    static McqBankPlan fromJson(const Json& json);
};

struct APP_EXPORT McqBankSmartPickItem {
    QString questionId;
    QString topicName;
    double predictedPCorrect = 0.5;  // predicted probability of a right answer
    std::optional<qint64> difficultyScore;
    QString difficultyLabel = QStringLiteral("medium");
    static McqBankSmartPickItem fromJson(const Json& json);
};

// Questions picked for the student's level.
struct APP_EXPORT McqBankSmartPickResult {
    QString source = QStringLiteral("fallback");
    QList<McqBankSmartPickItem> items;
    bool isIrt() const { return source == QLatin1String("irt"); }
    static McqBankSmartPickResult fromJson(const Json& json);
};

}  // namespace practice_plans
