#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/services/platform/platform_http.h"

// Where the student stopped reading an attempt in review mode, kept by the server per attempt,
// filter and order under API root + "/student/review-progress".
class APP_EXPORT ReviewProgressApi {
public:
    struct Position {
        QString scopeId, filter, mode;
        int lastIndex = 0;
        std::optional<QString> lastQuestionId;
        int total = 0;
    };

    explicit ReviewProgressApi(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}
    QString token() const { return http_.token(); }

    // The saved index; nothing when none is saved, signed out, or on any failure.
    QCoro::Task<std::optional<int>> loadLastIndex(QString filter, QString mode, QString scopeId) const;
    // PATCHes the position; true when the server took it. Never throws.
    QCoro::Task<bool> savePosition(Position position) const;

private:
    PlatformHttp http_;
};
