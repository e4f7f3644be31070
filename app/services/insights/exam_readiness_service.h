#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/platform/platform_http.h"

// How ready the student is for one exam's topics, measured on their MCQ Bank practice.
enum class ReadinessBucket { strong, developing, weak, noData };

struct APP_EXPORT TopicReadiness {
    QString topicId;
    QString topicName;
    qint64 totalAttempted = 0;
    qint64 accuracyPct = 0;
    double weight = 0;
    ReadinessBucket bucket = ReadinessBucket::noData;
    bool isWeakest = false;
    static TopicReadiness fromJson(const Json& json);
};

struct APP_EXPORT ExamReadiness {
    qint64 overallPct = 0;
    QList<TopicReadiness> topics;
    std::optional<TopicReadiness> weakestTopic;
    bool insufficientData = false;
    qint64 totalMcqsAttempted = 0;
    static ExamReadiness fromJson(const Json& json);
};

// The client of the readiness endpoint. No state, no cache, no log line; every failure (no
// token or id, a status other than 200, "success" not true, a malformed body, a network error)
// delivers nothing.
class APP_EXPORT ExamReadinessService {
public:
    explicit ExamReadinessService(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}
    QCoro::Task<std::optional<ExamReadiness>> fetch(QString token, QString examId) const;

private:
    PlatformHttp http_;
};
