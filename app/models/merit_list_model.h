#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// One row of an exam's merit list; `isMyRank` marks the user's own row.
struct APP_EXPORT MeritListModel {
    std::optional<QString> examId;
    std::optional<QString> fullname;  // the candidate's name
    std::optional<double> score;
    std::optional<qint64> rank;
    std::optional<qint64> inCorrect;
    std::optional<qint64> skipped;
    std::optional<qint64> correct;
    std::optional<bool> isMyRank;

    static MeritListModel fromJson(const Json& json);
    Json toJson() const;
};
