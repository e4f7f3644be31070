#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>

// What an opener tells the hub about a module; fixed for the life of the hub. Absent texts are
// empty, an unknown count is 0, an absent configuration value stays absent.
struct CustomModuleHubArgs {
    QString moduleId;
    QString moduleName;
    qint64 numberOfQuestions = 0;
    QString timeDuration;
    std::optional<QString> questionOrder;
    std::optional<QString> repeatPolicy;
    std::optional<QString> timerMode;
    std::optional<qint64> perQuestionSeconds;
    std::optional<QString> negativeMarkingPreset;
    std::optional<QString> explanationMode;

    // The module home's keys ("id", "name", "questionCount", "duration", …).
    static CustomModuleHubArgs fromHomeArguments(const QVariantMap& map);
    // The handoff's keys ("moduleId", "moduleName", "numberOfQuestions", "timeDuration", …).
    static CustomModuleHubArgs fromHandoffArguments(const QVariantMap& map);
};
