#pragma once
#include "app/core/app_export.h"
// The server's reply to the creation of a user exam (one attempt): the new attempt's id on
// success, the server's message under "err" on failure.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

namespace create_exam_model {

// The error of a failed creation. Each creation reply family has its own class of this name.
class APP_EXPORT errMsg {
public:
    std::optional<QString> message;

    static errMsg fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace create_exam_model

class APP_EXPORT CreateExamModel {
public:
    std::optional<Json> score;  // number, integer or real as received
    std::optional<qint64> isAttemptcount;
    std::optional<bool> isPractice;
    std::optional<QString> sId;  // id of the new attempt
    std::optional<QString> examId;
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<QString> userId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> id;
    std::optional<create_exam_model::errMsg> err;

    static CreateExamModel fromJson(const Json& json);
    Json toJson() const;
};
