#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/platform/platform_http.h"

// One private note of a student on one mock attempt.
struct APP_EXPORT MockReflection {
    QString id;
    QString userExamId;
    QString examId;
    QString text;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<qint64> attemptNumber;

    // Ids and texts take the text form of any value; dates that do not read as ISO-8601 and
    // attempt numbers that are not numbers are absent.
    static MockReflection fromJson(const Json& json);
    // Only spaces count as no reflection.
    bool hasText() const { return !text.trimmed().isEmpty(); }
};

// The reflections of one exam, in the server's order.
struct APP_EXPORT MockReflectionList {
    QList<MockReflection> reflections;
    qint64 total = 0;
};

// The four reflection endpoints. No state; every call takes the token as stored, sends nothing
// without a token or an id, and turns every failure into its failure value (nothing, the empty
// list, false).
class APP_EXPORT ReflectionService {
public:
    static constexpr qint64 kTimeoutMs = 30'000;

    explicit ReflectionService(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}

    QCoro::Task<std::optional<MockReflection>> fetch(QString token, QString userExamId) const;
    // The first 100 reflections of the exam.
    QCoro::Task<MockReflectionList> listForExam(QString token, QString examId) const;
    // Writes the attempt's reflection (creating it or replacing its text).
    QCoro::Task<std::optional<MockReflection>> upsert(QString token, QString text, QString userExamId) const;
    QCoro::Task<bool> remove(QString token, QString userExamId) const;

private:
    PlatformHttp http_;
};
